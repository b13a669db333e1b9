// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A top-level window's frame in twips over Qt: the program speaks of the outer frame (title bar and
// borders included), Qt places the inner area. The frame's margins are known only once the window
// system has decorated the window, and its answers to size requests arrive later, sometimes out of
// date; this class keeps the twips model true to what the window system shows.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Base.h"

class QEvent;
class QMoveEvent;
class QResizeEvent;
class QWidget;

class FenetreTwips {
 public:
  // The model of `fenetre`, a top-level widget that forwards its events to it.
  explicit FenetreTwips(QWidget& fenetre);
  FenetreTwips(const FenetreTwips&) = delete;
  FenetreTwips& operator=(const FenetreTwips&) = delete;

  // The outer frame, in twips.
  float left() const { return m_left; }
  float top() const { return m_top; }
  float width() const { return m_width; }
  float height() const { return m_height; }
  void setLeft(float v);
  void setTop(float v);
  void setWidth(float v);
  void setHeight(float v);
  // The inner area, in twips.
  float scaleWidth() const;
  float scaleHeight() const;
  EtatFenetre windowState() const { return m_etat; }
  void setWindowState(EtatFenetre e);
  // The screen, in twips.
  float screenWidth() const { return m_ecranLargeur; }
  float screenHeight() const { return m_ecranHauteur; }
  void setScreenSize(float widthTwips, float heightTwips);

  // The window's size or state changed: it is laid out for its inner size now.
  std::function<void()> onRedimension;
  // The inner area changed since the last layout pass while the window was laid out for the
  // former one (given in twips): what stands on it follows.
  std::function<void(float ancienneLargeur, float ancienneHauteur)> onInterieurDeplace;
  // The inner area was given a new size or the outer frame changed: the window's own surface
  // follows it.
  std::function<void()> onSurface;

  // The window's events, forwarded by it after its own handling.
  void resizeEvent(QResizeEvent* e);
  void moveEvent(QMoveEvent* e);
  void changeEvent(QEvent* e);
  // The window is shown; true the first time, when its first layout is made.
  bool showEvent();

 private:
  void appliqueFenetre();
  void signaleRedimension();
  void place();
  float margeLargeur() const;
  float margeHauteur() const;
  // Reads the frame's margins once the window system has decorated the window; true when they
  // changed.
  bool litMarges();
  // The screen's free area, in pixels, the frame is kept in (none without a real screen).
  QRect zoneEcran() const;
  void noteDemande(QSize interieur);
  void termineRapport(bool margesNeuves);
  void verifieFenetre();
  // The inner area as the window system has it now, in pixels (none before the window exists).
  std::optional<QRect> interieurReel() const;
  // The inner area the window system shows (pixels) was given without the program asking: the
  // frame follows it, then is kept within the layout's limits and on the screen.
  void suitInterieur(const QRect& interieur);
  // The frame, as the model has it, is inside the screen's free area (or there is none).
  bool dansLaZone() const;

  QWidget& m_w;
  float m_left = 0, m_top = 0, m_width = 9480, m_height = 6795;
  EtatFenetre m_etat = EtatFenetre::Normal;
  float m_ecranLargeur = 0, m_ecranHauteur = 0;
  // The frame's share of the outer size, and that share when the geometry was last applied.
  QMargins m_marges, m_margesAppliquees;
  // Inner sizes, in pixels, asked of the window system and not answered yet, oldest first.
  std::deque<QSize> m_demandes;
  QTimer m_verification;
  // A difference between the window system's inner area and Qt's, seen once by the verification:
  // the window system's, then Qt's. Seen again the next time, it is the window's real state.
  std::optional<std::pair<QRect, QRect>> m_ecart;
  // The inner areas given from outside since the window system was last seen to agree with the
  // program. The same one given a fourth time, or a thirteenth one, is kept without asking another.
  std::vector<QRect> m_imposes;
  // Sizes were followed so: once they stop, the layout's limits are asked, twice at most until
  // the window system grants a size the program asked (so that one that refuses cannot start a
  // slow loop either).
  bool m_limitesEnAttente = false;
  int m_reprises = 0;
  // Verifications that found no frame yet, while the window manager may still be framing it.
  int m_recherchesMarges = 0;
  bool m_suitSysteme = false;
  // The inner size, in pixels, the last layout pass was made for.
  QSize m_interieurDispose;
  // The normal frame of the window while it is maximized, given back when it leaves that state.
  float m_normalLeft = 0, m_normalTop = 0, m_normalWidth = 0, m_normalHeight = 0;
  bool m_appliqueEnCours = false;
  bool m_dejaMontree = false;
};
