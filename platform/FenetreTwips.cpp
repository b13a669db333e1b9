#include "platform/FenetreTwips.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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
      w = std::min(w, zone.width());
      h = std::min(h, zone.height());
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
    if (m_dejaMontree && m_w.isVisible()) noteDemande(client.size());
    m_margesAppliquees = m_marges;
    m_w.setGeometry(client);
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
  if (m_etat != EtatFenetre::Normal) {
    if (m_etat == EtatFenetre::Agrandi) {
      m_width = versTwips(e->size().width()) + margeLargeur();
      m_height = versTwips(e->size().height()) + margeHauteur();
    }
    place();
    signaleRedimension();
    return;
  }
  const bool margesNeuves = litMarges();
  const auto demande = std::find(m_demandes.begin(), m_demandes.end(), e->size());
  if (demande != m_demandes.end()) {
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
    // The window system (or the pupil) gave the window another size: the frame follows it.
    m_demandes.clear();
    m_width = versTwips(e->size().width() + m_marges.left() + m_marges.right());
    m_height = versTwips(e->size().height() + m_marges.top() + m_marges.bottom());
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
  // No answer came for the size last asked: the size the window has is the one it keeps.
  if (m_etat != EtatFenetre::Normal || !m_w.isVisible()) return;
  const bool margesNeuves = litMarges();
  if (!m_demandes.empty() && m_w.size() != m_demandes.back()) {
    m_width = versTwips(m_w.width() + m_marges.left() + m_marges.right());
    m_height = versTwips(m_w.height() + m_marges.top() + m_marges.bottom());
  }
  m_demandes.clear();
  termineRapport(margesNeuves);
}

void FenetreTwips::moveEvent(QMoveEvent* e) {
  if (m_appliqueEnCours || !e->spontaneous() || m_etat != EtatFenetre::Normal) return;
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
  const QRect zone = zoneEcran();
  const QRect rect(cadre, QSize(versPixels(m_width), versPixels(m_height)));
  if (zone.isValid() && !zone.contains(rect)) appliqueFenetre();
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
