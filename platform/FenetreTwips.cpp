// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FenetreTwips.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

// The program's sizes and places are those of the outer frame, title bar and borders included.
// Qt places the inner area; the frame's margins are known only once the window system has
// decorated the window. The layout is made for the inner size the window system last gave.

namespace {
// A frame the window system reports while it is still being made (a side below zero, a frame
// larger than the window it holds) is not taken.
bool margesPlausibles(const QMargins& m, const QSize& interieur) {
  return m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 &&
         m.left() + m.right() <= std::max(64, interieur.width() / 4) &&
         m.top() + m.bottom() <= std::max(96, interieur.height() / 4);
}
bool surEcranReel() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

struct LibereXcb {
  void operator()(void* p) const { std::free(p); }
};
template <class T>
using ReponseXcb = std::unique_ptr<T, LibereXcb>;
}  // namespace

FenetreTwips::FenetreTwips(QWidget& fenetre) : m_w(fenetre) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    m_ecranLargeur = versTwips(s->geometry().width());
    m_ecranHauteur = versTwips(s->geometry().height());
  } else {
    m_ecranLargeur = 15360;
    m_ecranHauteur = 11520;
  }
  m_verification.setSingleShot(true);
  m_verification.setInterval(300);
  QObject::connect(&m_verification, &QTimer::timeout, &m_verification,
                   [this] { verifieFenetre(); });
}

float FenetreTwips::margeLargeur() const {
  if (!m_w.isVisible() || m_etat == EtatFenetre::Reduit) return 0;
  return versTwips(m_marges.left() + m_marges.right());
}
float FenetreTwips::margeHauteur() const {
  if (!m_w.isVisible() || m_etat == EtatFenetre::Reduit) return 0;
  return versTwips(m_marges.top() + m_marges.bottom());
}

float FenetreTwips::scaleWidth() const {
  if (m_dejaMontree && m_w.isVisible() && m_etat == EtatFenetre::Normal)
    return versTwips(m_w.width());
  return std::max(0.f, m_width - margeLargeur());
}
float FenetreTwips::scaleHeight() const {
  if (m_dejaMontree && m_w.isVisible() && m_etat == EtatFenetre::Normal)
    return versTwips(m_w.height());
  return std::max(0.f, m_height - margeHauteur());
}

bool FenetreTwips::litMarges() {
  if (!m_w.isVisible() || m_etat != EtatFenetre::Normal || !m_w.windowHandle()) return false;
  const QMargins m = m_w.windowHandle()->frameMargins();
  if (!margesPlausibles(m, m_w.size()) || m == m_marges) return false;
  m_marges = m;
  return true;
}

QRect FenetreTwips::zoneEcran() const {
  if (!surEcranReel()) return {};
  QScreen* s = m_w.screen() ? m_w.screen() : QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect();
}

void FenetreTwips::appliqueFenetre() {
  m_appliqueEnCours = true;
  if (m_etat == EtatFenetre::Normal) {
    // The outer frame, kept inside the screen's free area with its title bar in sight.
    int x = versPixels(m_left), y = versPixels(m_top);
    int w = std::max(1, versPixels(m_width)), h = std::max(1, versPixels(m_height));
    const QRect zone = zoneEcran();
    if (zone.isValid() && m_w.isVisible()) {
      // A frame larger than the free area is given the free area's size: the model says so, and
      // the layout that follows is made for it.
      if (w > zone.width()) m_width = versTwips(w = zone.width());
      if (h > zone.height()) m_height = versTwips(h = zone.height());
      const int x2 = std::clamp(x, zone.left(), zone.left() + zone.width() - w);
      const int y2 = std::clamp(y, zone.top(), zone.top() + zone.height() - h);
      if (x2 != x) m_left = versTwips(x2);
      if (y2 != y) m_top = versTwips(y2);
      x = x2;
      y = y2;
    }
    const QRect client(x + m_marges.left(), y + m_marges.top(),
                       std::max(1, w - m_marges.left() - m_marges.right()),
                       std::max(1, h - m_marges.top() - m_marges.bottom()));
    m_margesAppliquees = m_marges;
    if (m_suitSysteme) {
      // The window system keeps giving the window another size than asked: the window keeps
      // the one it was given, and the frame stays the one it has.
      m_appliqueEnCours = false;
      return;
    }
    if (m_dejaMontree && m_w.isVisible()) noteDemande(client.size());
    m_w.setGeometry(client);
    // A widget whose size has not changed for Qt moves its window only, with the size Qt's
    // window last had from the window system, which may be older than the one asked here: the
    // window is given the whole geometry.
    QWindow* fenetre = m_w.windowHandle();
    if (fenetre && fenetre->handle() && m_w.isVisible() && fenetre->geometry() != client)
      fenetre->setGeometry(client);
  }
  place();
  m_appliqueEnCours = false;
}

void FenetreTwips::place() {
  if (onSurface) onSurface();
}

void FenetreTwips::noteDemande(QSize s) {
  if (m_demandes.empty() || m_demandes.back() != s) m_demandes.push_back(s);
  while (m_demandes.size() > 16) m_demandes.pop_front();
  // Whether or not an answer comes, the size reached is checked a moment later.
  m_verification.start();
}

void FenetreTwips::signaleRedimension() {
  if (onRedimension) onRedimension();
  const QSize interieur(versPixels(scaleWidth()), versPixels(scaleHeight()));
  // During a run the window keeps its size, yet its inner area may still change under it (the
  // frame is drawn after the window is shown): what stands on it is told.
  if (m_interieurDispose.isValid() && interieur != m_interieurDispose &&
      m_etat != EtatFenetre::Reduit && onInterieurDeplace)
    onInterieurDeplace(versTwips(m_interieurDispose.width()),
                       versTwips(m_interieurDispose.height()));
  m_interieurDispose = interieur;
}

void FenetreTwips::setLeft(float v) {
  if (v == m_left) return;
  m_left = v;
  appliqueFenetre();
}
void FenetreTwips::setTop(float v) {
  if (v == m_top) return;
  m_top = v;
  appliqueFenetre();
}
void FenetreTwips::setWidth(float v) {
  if (v == m_width) return;
  m_width = v;
  appliqueFenetre();
  signaleRedimension();
}
void FenetreTwips::setHeight(float v) {
  if (v == m_height) return;
  m_height = v;
  appliqueFenetre();
  signaleRedimension();
}

void FenetreTwips::setWindowState(EtatFenetre e) {
  if (e == m_etat) return;
  const EtatFenetre avant = m_etat;
  m_etat = e;
  m_appliqueEnCours = true;
  if (e == EtatFenetre::Agrandi) {
    m_normalLeft = m_left;
    m_normalTop = m_top;
    m_normalWidth = m_width;
    m_normalHeight = m_height;
    m_left = 0;
    m_top = 0;
    m_width = m_ecranLargeur;
    m_height = m_ecranHauteur;
    place();
    if (m_w.isVisible()) m_w.showMaximized();
  } else if (e == EtatFenetre::Reduit) {
    if (m_w.isVisible()) m_w.showMinimized();
  } else {
    // Back to the frame it had before it was maximized.
    if (avant == EtatFenetre::Agrandi && m_normalWidth > 0 && m_normalHeight > 0) {
      m_left = m_normalLeft;
      m_top = m_normalTop;
      m_width = m_normalWidth;
      m_height = m_normalHeight;
    }
    if (m_w.isVisible()) m_w.showNormal();
  }
  m_appliqueEnCours = false;
  if (e == EtatFenetre::Normal) appliqueFenetre();
  signaleRedimension();
}

void FenetreTwips::setScreenSize(float w, float h) {
  m_ecranLargeur = w;
  m_ecranHauteur = h;
}

void FenetreTwips::resizeEvent(QResizeEvent* e) {
  // The program's own size changes are laid out where they are made; only the window system's
  // answers are looked at here.
  if (m_appliqueEnCours || !e->spontaneous()) return;
  // Qt hands on the window system's answers one at a time, but gives the window the size of the
  // latest one already received, and tells of none that leaves that size unchanged: when answers
  // come close together, the one told of may carry an older size (the answer to a size the program
  // asked) than the window has (a size given from outside just after), which nothing would tell of
  // again. The size the window has is the one met.
  const QSize taille = m_w.size();
  if (m_etat != EtatFenetre::Normal) {
    if (m_etat == EtatFenetre::Agrandi) {
      m_width = versTwips(taille.width()) + margeLargeur();
      m_height = versTwips(taille.height()) + margeHauteur();
    }
    place();
    signaleRedimension();
    return;
  }
  const bool margesNeuves = litMarges();
  m_verification.start();
  const auto demande = std::find(m_demandes.begin(), m_demandes.end(), taille);
  if (demande != m_demandes.end()) {
    m_reprises = 0;
    // The answer to one of the program's own requests. An answer to an older one, arriving
    // after a newer request was made, is not the size the window ends with: the newer answer
    // follows, or, if none comes, the size reached is checked a moment later.
    const bool derniere = demande + 1 == m_demandes.end();
    m_demandes.erase(m_demandes.begin(), demande + 1);
    if (!derniere && !margesNeuves) {
      m_verification.start();
      return;
    }
  } else {
    // The window system (or the pupil) gave the window another size: it is met as the program's
    // own sizes are, within the layout's limits and on the screen.
    suitInterieur(m_w.geometry());
    return;
  }
  termineRapport(margesNeuves);
}

void FenetreTwips::termineRapport(bool margesNeuves) {
  if (margesNeuves || m_marges != m_margesAppliquees) {
    // The frame is known now: the inner area shrinks so that the outer frame keeps the size and
    // place the program gave it, and the window is laid out once more.
    appliqueFenetre();
    signaleRedimension();
    return;
  }
  place();
  if (m_w.size() != m_interieurDispose) signaleRedimension();
}

void FenetreTwips::verifieFenetre() {
  if (m_etat != EtatFenetre::Normal || !m_w.isVisible()) return;
  const bool margesNeuves = litMarges();
  // Qt tells the window of the window system's answers, except where answers that came
  // together are folded into one whose size is the one Qt last reported: the window is then left
  // with the size it asked, which it does not have. The window system itself is asked.
  const auto reel = interieurReel();
  if (reel && reel->isValid() && *reel != m_w.geometry()) {
    const std::pair<QRect, QRect> ecart{*reel, m_w.geometry()};
    if (m_ecart != ecart) {
      // Answers may still be on their way: the difference is looked at again in a moment.
      m_ecart = ecart;
      m_verification.start();
      return;
    }
    m_ecart.reset();
    suitInterieur(*reel);
    return;
  }
  m_ecart.reset();
  // The window system shows what Qt has: the sizes given from outside until now were settled, and
  // when that is the size last asked, the window system grants what is asked.
  m_imposes.clear();
  if (!m_demandes.empty() && m_w.size() == m_demandes.back()) m_reprises = 0;
  const bool enAttente = m_limitesEnAttente;
  m_limitesEnAttente = false;
  // No answer came for the size last asked: the size the window has is met as one given from
  // outside.
  if (!m_demandes.empty() && m_w.size() != m_demandes.back()) {
    suitInterieur(m_w.geometry());
  } else {
    m_demandes.clear();
    termineRapport(margesNeuves);
    // Sizes followed without asking (many came in a row, as from a border dragged, or the same
    // one came back, as from a window system slow to answer on a loaded machine or refusing):
    // now that they have stopped, the layout's limits are asked for the size shown, twice at
    // most until the window system is seen to grant a size asked.
    if (enAttente && m_reprises < 2) {
      ++m_reprises;
      signaleRedimension();
    }
    if (!dansLaZone()) {
      appliqueFenetre();
      signaleRedimension();
    }
  }
  // A window manager that frames the window late (on a loaded machine) may do it without moving
  // or sizing the inner area, so that no event tells of it: until its margins are known, they
  // are looked for again, for a few seconds (without a window manager none ever come).
  if (m_marges.isNull() && surEcranReel() && m_recherchesMarges < 20) {
    ++m_recherchesMarges;
    m_verification.start();
  }
}

void FenetreTwips::suitInterieur(const QRect& interieur) {
  // Qt's window is given the geometry it has on the screen (no change there) and the frame
  // follows it; then it is met as a size the program asked: the layout runs for it (its limits,
  // the size kept during a run, which ask other sizes), and a frame left off the screen is brought
  // back. The window system's answers come back here when they differ again. The guard of that
  // loop: the same frame given again and again before the window has been seen to agree with the
  // program (a window system that refuses the sizes asked, or gives its own back at once), or
  // too many frames so, are followed without asking any other size.
  m_demandes.clear();
  if (m_w.geometry() != interieur) {
    m_appliqueEnCours = true;
    m_w.setGeometry(interieur);
    m_appliqueEnCours = false;
  }
  int memes = 0;
  for (const QRect& r : m_imposes) memes += r == interieur;
  m_imposes.push_back(interieur);
  m_suitSysteme = memes >= 3 || m_imposes.size() > 12;
  if (m_suitSysteme) {
    // Once they stop, a moment later, the limits are asked again.
    m_limitesEnAttente = true;
    m_verification.start();
  }
  const auto prendCadre = [this, &interieur] {
    const QPoint cadre = interieur.topLeft() - QPoint(m_marges.left(), m_marges.top());
    m_left = versTwips(cadre.x());
    m_top = versTwips(cadre.y());
    m_width = versTwips(interieur.width() + m_marges.left() + m_marges.right());
    m_height = versTwips(interieur.height() + m_marges.top() + m_marges.bottom());
  };
  prendCadre();
  m_margesAppliquees = m_marges;
  place();
  if (m_w.size() != m_interieurDispose) signaleRedimension();
  if (m_suitSysteme) {
    // The layout may have asked other sizes, which were not sent: the frame is the one shown.
    m_suitSysteme = false;
    prendCadre();
    return;
  }
  if (!dansLaZone()) {
    appliqueFenetre();
    signaleRedimension();
  }
}

bool FenetreTwips::dansLaZone() const {
  const QRect zone = zoneEcran();
  if (!zone.isValid() || !m_w.isVisible() || m_etat != EtatFenetre::Normal) return true;
  return zone.contains(QRect(versPixels(m_left), versPixels(m_top), versPixels(m_width),
                             versPixels(m_height)));
}

std::optional<QRect> FenetreTwips::interieurReel() const {
  QWindow* fenetre = m_w.windowHandle();
  if (!fenetre || !fenetre->handle()) return std::nullopt;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return fenetre->geometry();
  // The inner window's size, and its place on the screen (it sits in the window manager's
  // frame, so its own place is within that frame).
  xcb_connection_t* c = x11->connection();
  const auto id = static_cast<xcb_window_t>(m_w.winId());
  const ReponseXcb<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
  if (!g) return std::nullopt;
  const ReponseXcb<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr));
  if (!t) return std::nullopt;
  const qreal r = fenetre->devicePixelRatio();
  return QRect(qRound(t->dst_x / r), qRound(t->dst_y / r), qRound(g->width / r),
               qRound(g->height / r));
}

void FenetreTwips::moveEvent(QMoveEvent* e) {
  if (m_appliqueEnCours || !e->spontaneous() || m_etat != EtatFenetre::Normal) return;
  m_verification.start();
  if (litMarges()) {
    termineRapport(true);
    return;
  }
  // Only a place other than the one asked for is a move by the pupil (or the window system).
  const QPoint interieur = m_w.geometry().topLeft();
  const QPoint cadre = interieur - QPoint(m_marges.left(), m_marges.top());
  if (cadre == QPoint(versPixels(m_left), versPixels(m_top))) return;
  m_left = versTwips(cadre.x());
  m_top = versTwips(cadre.y());
  // After a move the frame is still kept on the screen.
  if (dansLaZone()) return;
  const float largeur = m_width, hauteur = m_height;
  appliqueFenetre();
  if (m_width != largeur || m_height != hauteur) signaleRedimension();
}

void FenetreTwips::changeEvent(QEvent* e) {
  if (e->type() != QEvent::WindowStateChange || m_appliqueEnCours) return;
  const Qt::WindowStates s = m_w.windowState();
  const EtatFenetre etat = (s & Qt::WindowMinimized)   ? EtatFenetre::Reduit
                           : (s & Qt::WindowMaximized) ? EtatFenetre::Agrandi
                                                       : EtatFenetre::Normal;
  if (etat == m_etat) return;
  const EtatFenetre avant = m_etat;
  m_etat = etat;
  if (etat == EtatFenetre::Agrandi) {
    if (avant == EtatFenetre::Normal) {
      m_normalLeft = m_left;
      m_normalTop = m_top;
      m_normalWidth = m_width;
      m_normalHeight = m_height;
    }
    m_left = versTwips(m_w.frameGeometry().left());
    m_top = versTwips(m_w.frameGeometry().top());
    m_width = versTwips(m_w.frameGeometry().width());
    m_height = versTwips(m_w.frameGeometry().height());
  } else if (etat == EtatFenetre::Normal && avant == EtatFenetre::Agrandi && m_normalWidth > 0) {
    // The window system gives the window back its normal frame; the model does the same at once.
    m_left = m_normalLeft;
    m_top = m_normalTop;
    m_width = m_normalWidth;
    m_height = m_normalHeight;
  } else if (etat == EtatFenetre::Normal && avant == EtatFenetre::Reduit) {
    // A size given while the window was minimized is met now, as any size given from outside.
    m_verification.start();
    const auto reel = interieurReel();
    const QSize attendue(versPixels(m_width) - m_marges.left() - m_marges.right(),
                         versPixels(m_height) - m_marges.top() - m_marges.bottom());
    if (reel && reel->isValid() && reel->size() != attendue) {
      suitInterieur(*reel);
      return;
    }
  }
  signaleRedimension();
}

bool FenetreTwips::showEvent() {
  if (m_dejaMontree) return false;
  // The first layout is made when the window is first shown.
  m_dejaMontree = true;
  appliqueFenetre();
  signaleRedimension();
  // The frame may be drawn without a size or place change to tell of it: it is looked for again.
  m_verification.start();
  return true;
}
