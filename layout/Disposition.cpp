// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout on every size change: the size limits, the freeze during a run, the size
// memory, the scale factor, and the places and sizes of every control of the strips, the menu, the
// question screens, the logo and the frame drawn on the window's background.
#include "app/Disposition.h"

#include "app/Echelle.h"
#include "app/Form1.h"

#include <algorithm>
#include <cmath>

// The notebook screen's places (layout/DispositionCarnet.cpp).
void placeCarnet(Form1& f);

namespace {
const QColor Lavande = RGB(200, 204, 255);
const QColor Pervenche = RGB(149, 157, 255);
const QColor Creme = RGB(255, 251, 240);
const QColor Gris = RGB(64, 64, 64);
const QString Credit = QStringLiteral("Zepharo");
const QString MarqueurAgrandi = QStringLiteral("2");

// A label takes the size of its caption in its current font, then keeps it.
void ajusteALegende(Label& l) {
  l.setAutoSize(true);
  l.setAutoSize(false);
}

// The guard of the resize loop. A pass that changes the window's size raises another pass at
// once, nested in it: together they make one chain, which the outermost pass opens, forgetting the
// limits corrected before. Within a chain each size limit is corrected at most once: a limit that
// fails again was undone by another one, the screen cannot hold both, and the window keeps its
// size instead of being resized forever. Every other size change of a pass (the size kept for a
// run, the normal state) sets a size that the passes nested in it find already set, so a chain
// ends after at most one pass per limit and those few.
class Passe {
 public:
  Passe(int& profondeur, unsigned& corrigees) : m_profondeur(profondeur) {
    if (m_profondeur++ == 0) corrigees = 0;
  }
  ~Passe() { --m_profondeur; }
  Passe(const Passe&) = delete;
  Passe& operator=(const Passe&) = delete;

 private:
  int& m_profondeur;
};

void restaureTailleRetenue(Form1& f) {
  if (f.state.LargeurFenetre <= 0 || f.state.HauteurFenetre <= 0) return;  // nothing kept yet
  f.setWidth(f.state.LargeurFenetre);
  f.setHeight(f.state.HauteurFenetre);
  f.setLeft(f.state.GaucheFenetre);
  f.setTop(f.state.HautFenetre);
}

void corrigeLimites(Form1& f, unsigned& corrigees) {
  const float W = f.width(), H = f.height();
  const float ecranL = f.screenWidth(), ecranH = f.screenHeight();
  int limite = 0;
  if (W < 6000) limite = 1;
  else if (H < 4485) limite = 2;
  else if (H + 15 > ecranH) limite = 3;
  else if (W > ecranL) limite = 4;
  else if (0.75f * W < H + 15) limite = 5;
  else if (0.5625f * W > H + 15) limite = 6;
  if (limite == 0) return;
  // A limit that fails again in the same chain of passes was undone by another one: the screen
  // cannot hold both, so the window keeps its size instead of being resized forever.
  const unsigned bit = 1u << limite;
  if (corrigees & bit) return;
  corrigees |= bit;
  switch (limite) {
    case 1: f.setWidth(6000); break;
    case 2: f.setHeight(4485); break;
    case 3: f.setHeight(ecranH - 15); break;
    case 4: f.setWidth(ecranL); break;
    case 5: f.setHeight(0.75f * W - 15); break;
    case 6: f.setWidth((H + 15) * 16 / 9); break;
  }
}

// The menu's line of the session of work (its whole text in its Tag), centred in the bottom strip
// in the menu's type. A line too long for the strip (several activities) takes a smaller type,
// down to the strip's captions'; still too long, it goes on two lines, broken after the comma
// nearest its middle, in a type the strip's height holds.
void placeSeance(Form1& f) {
  const float Z = f.state.Zoom;
  PictureBox& B0 = f.Bandeau[0];
  const float place = B0.scaleWidth() - 2 * 240 * Z;
  const float petite = Z * 45 * 0.15f;
  const QString ligne = f.EtiSeance.tag();
  auto essaie = [&f, place, petite](const QString& texte, float depuis) {
    float taille = depuis;
    f.EtiSeance.setCaption(texte);
    f.EtiSeance.setFontSize(taille);
    ajusteALegende(f.EtiSeance);
    while (f.EtiSeance.width() > place && taille > petite) {
      taille = std::max(petite, std::floor(taille * place / f.EtiSeance.width() * 4) / 4);
      f.EtiSeance.setFontSize(taille);
      ajusteALegende(f.EtiSeance);
    }
    return f.EtiSeance.width() <= place;
  };
  if (!essaie(ligne, f.state.TailleCommentaire)) {
    const qsizetype milieu = ligne.size() / 2;
    qsizetype coupure = -1;
    for (qsizetype i = ligne.indexOf(QStringLiteral(", ")); i >= 0;
         i = ligne.indexOf(QStringLiteral(", "), i + 1))
      if (coupure < 0 || std::abs(i - milieu) < std::abs(coupure - milieu)) coupure = i;
    if (coupure > 0)
      essaie(ligne.left(coupure + 1) + QLatin1Char('\r') + ligne.mid(coupure + 2), petite);
    // Two lines as high as the strip holds.
    if (f.EtiSeance.height() > B0.scaleHeight()) {
      f.EtiSeance.setFontSize(
          std::floor(f.EtiSeance.fontSize() * B0.scaleHeight() / f.EtiSeance.height() * 4) / 4);
      ajusteALegende(f.EtiSeance);
    }
  }
  f.EtiSeance.setWidth(std::min(f.EtiSeance.width(), place));
  f.EtiSeance.setLeft((B0.scaleWidth() - f.EtiSeance.width()) / 2);
  f.EtiSeance.setTop((B0.scaleHeight() - f.EtiSeance.height()) / 2);
}

// The controls' places for the current size.
void disposeControles(Form1& f) {
  const float W = f.width(), H = f.height();
  const float parHauteur = (H + 15) / 7200.0f, parLargeur = W / 9600.0f;
  const float Z = std::min(parHauteur, parLargeur);
  f.state.Zoom = Z;
  f.state.TailleCommentaire = TaillePolice(Z, 54, 0.15f);
  const float TC = f.state.TailleCommentaire;
  const float SW = f.scaleWidth(), SH = f.scaleHeight();

  f.Fin.setFontSize(TC);
  // The answer box keeps the width the activity start gave it: it holds that activity's longest
  // answer without covering what stands to its right.
  f.RéponseBox.setFontSize(TaillePolice(Z, 32));

  // Top strip.
  PictureBox& B1 = f.Bandeau[1];
  B1.setHeight(315 * Z);
  B1.setWidth(SW);
  f.LabelTitreExo.setFontSize(TaillePolice(Z, 54, 0.15f));
  ajusteALegende(f.LabelTitreExo);
  f.LabelTitreExo.setLeft(60 * Z);
  f.LabelTitreExo.setWidth(0.4f * SW);
  f.LabelTitreExo.setTop((B1.scaleHeight() - f.LabelTitreExo.height()) / 2);
  const float petite = Z * 45 * 0.15f;
  f.Rapide[0].setFontSize(petite);
  f.Rapide[1].setFontSize(petite);
  f.Rapide[2].setAlignment(Alignement::Gauche);
  f.Rapide[2].setFontSize(petite);
  if (f.state.Rapidite < 10) f.Rapide[2].setCaption(f.Rapide[2].caption() + QStringLiteral("  "));
  for (Label& r : f.Rapide) {
    ajusteALegende(r);
    r.setTop((B1.scaleHeight() - r.height()) / 2);
  }
  f.Rapide[0].setLeft(B1.scaleWidth() - 2 * f.Rapide[0].width());
  f.Rapide[2].setLeft(f.Rapide[0].left() - f.Rapide[2].width() - 15 * Z);
  f.Rapide[1].setLeft(f.Rapide[2].left() - f.Rapide[1].width() - 15 * Z);
  f.Rapide[2].setCaption(QStringLiteral("Rapidité : ") + QString::number(f.state.Rapidite));
  f.Rapide[2].setAlignment(Alignement::Centre);
  f.Options.setFontSize(f.Rapide[2].fontSize());
  ajusteALegende(f.Options);
  f.Options.setTop(f.Rapide[2].top());
  f.Options.setLeft(f.Rapide[1].left() - f.Options.width() - 60 * Z);
  // The time setting, when shown, left of the options' place (kept whether they show or not).
  if (f.EtiTemps.visible()) {
    f.EtiTemps.setFontSize(petite);
    ajusteALegende(f.EtiTemps);
    f.EtiTemps.setTop(f.Rapide[2].top());
    f.EtiTemps.setLeft(f.Options.left() - f.EtiTemps.width() - 120 * Z);
  }

  // Bottom strip, attached to the bottom edge and as wide as the window.
  PictureBox& B0 = f.Bandeau[0];
  B0.move(0, SH - 360 * Z, SW, 360 * Z);
  for (Label& e : f.EtiBarre) e.setFontSize(petite);
  for (int i = 0; i < 3; ++i) {
    ajusteALegende(f.EtiBarre[i]);
    f.EtiBarre[i].setTop((B0.scaleHeight() - f.EtiBarre[i].height()) / 3);
  }
  for (PictureBox& b : f.Barre) {
    b.setHeight(B0.scaleHeight() / 2);
    b.setTop((B0.scaleHeight() - b.height()) / 3);
    b.setWidth(B0.scaleWidth() / 10);
  }
  const float gauchesBarres[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) f.Barre[i].setLeft(gauchesBarres[i] * SW);
  for (int i = 0; i < 3; ++i)
    f.EtiBarre[i].setLeft(f.Barre[i].left() - f.Rapide[0].width() - f.EtiBarre[i].width());
  f.Progression.setHeight(f.EtiBarre[0].height());
  f.Temps.setHeight(f.EtiBarre[1].height());
  f.Score.setHeight(f.EtiBarre[2].height());

  // Menu: the entries form one left-aligned column, centred in the box.
  // With the notebook asked for, its entry is a tenth line of the column, and the box grows by
  // that line.
  const float ligneCarnet = f.carnetDemande() ? 450.0f : 0.0f;
  f.Menu.setWidth(7260 * Z);
  f.Menu.setHeight((5475 + ligneCarnet) * Z);
  f.Menu.setTop(615 * Z);
  f.Menu.setLeft((SW - f.Menu.width()) / 2);
  f.TitreMenu.setFontSize(TC);
  ajusteALegende(f.TitreMenu);
  f.TitreMenu.setLeft(1740 * Z);
  f.TitreMenu.setTop((5130 + ligneCarnet) * Z);
  // The class's status, small, in the menu's top left corner.
  f.EtatClasse.setFontSize(TaillePolice(Z, 50, 0.15f));
  ajusteALegende(f.EtatClasse);
  f.EtatClasse.setLeft(120 * Z);
  f.EtatClasse.setTop(90 * Z);
  float plusLarge = 50;
  for (int i = 0; i < NombreActivites; ++i) {
    f.EtiMenu[i].setFontSize(TC);
    ajusteALegende(f.EtiMenu[i]);
    f.EtiMenu[i].setTop((495.0f * i + 450) * Z);
    plusLarge = std::max(plusLarge, f.EtiMenu[i].width());
  }
  for (Label& e : f.EtiMenu) e.setLeft((f.Menu.scaleWidth() - plusLarge) / 2);
  f.EtiCarnet.setFontSize(TC);
  ajusteALegende(f.EtiCarnet);
  f.EtiCarnet.setTop((495.0f * 9 + 450) * Z);
  f.EtiCarnet.setLeft(f.EtiMenu[0].left());
  f.EtiCarnet.setVisible(f.carnetDemande());
  // The reviews' line, while shown, on the notebook's row after its entry.
  f.EtiRevisions.setFontSize(TC);
  ajusteALegende(f.EtiRevisions);
  f.EtiRevisions.setTop(f.EtiCarnet.top());
  f.EtiRevisions.setLeft(f.EtiCarnet.left() + f.EtiCarnet.width() + 495 * Z);

  // Sentences and boxes of the question, verdict and summary screens.
  f.Label2.setFontSize(TC);
  f.Label2.setWidth(5670 * Z);
  f.Label2.setHeight(315 * Z);
  f.Label2.setLeft(SW / 2 - f.Label2.width() / 2);
  f.Label2.setAlignment(Alignement::Centre);
  f.Label1.setTop(SH - B0.height() - f.Label2.height() - 270 * Z);
  f.Label1.setWidth(0.6f * SW);
  f.Label1.setHeight(255 * Z);
  f.Label1.setFontSize(TC);
  f.Label1.setLeft(W / 2 - f.Label1.width() / 2);
  f.Label1.setAlignment(Alignement::Centre);
  f.LblEnonceQuestion.setFontSize(TC);
  ajusteALegende(f.LblEnonceQuestion);
  f.Bravo.setFontSize(TC);
  ajusteALegende(f.Bravo);
  f.Bravo.setTop(4605 * Z);
  f.Bravo.setWidth(0.5f * SW);
  f.Bravo.setLeft(SW / 2 - f.Bravo.width() / 2);
  f.Bravo.setAlignment(Alignement::Centre);
  f.Faux.setWidth(5175 * Z);
  f.Faux.setHeight(345 * Z);
  f.Faux.setFontSize(TC);
  f.Commentaire.setFontSize(TC);
  f.Fin.move(2430 * Z, 3795 * Z, 5280 * Z, 1785 * Z);
  f.Fin.setBorder(false);
  f.PictZoom.setTop(0);
  f.PictZoom.setLeft(SW - f.PictZoom.width() - 30 * Z);
  if (f.PictZoom.left() > f.Options.left()) f.PictZoom.setLeft(f.Options.left() - 30);

  // Logo box, in the bottom right corner above the bottom strip.
  f.PictLogo.setForeColor(Pervenche);
  f.PictLogo.setBackColor(Creme);
  f.PictLogo.setBorder(false);
  f.PictLogo.setFontName(QStringLiteral("Comic Sans MS"));
  f.PictLogo.setAutoRedraw(true);
  f.PictLogo.cls();
  f.PictLogo.setWidth(495 * Z + 15);
  f.PictLogo.setHeight((f.PictLogo.width() - 15) * 4 / 3 + 15);
  const float u = (f.PictLogo.width() - 60) / 4;
  f.PictLogo.setDrawWidth(1);
  f.PictLogo.line(2 * u, 0, 4 * u, 0);
  f.PictLogo.lineTo(0, 4 * u);
  f.PictLogo.lineTo(2 * u, 4 * u);
  f.PictLogo.lineTo(3 * u, 3 * u);
  f.PictLogo.line(2 * u, 0, 2 * u, 2 * u);
  f.PictLogo.lineTo(4 * u, 4 * u);
  f.PictLogo.lineTo(4 * u, 2 * u);
  f.PictLogo.lineTo(3 * u, u);
  f.PictLogo.setFontSize(TaillePolice(Z, 33, 0.15f));
  f.PictLogo.setCurrentY(f.PictLogo.scaleHeight() - f.PictLogo.textHeight(QStringLiteral("g")));
  f.PictLogo.setCurrentX(f.PictLogo.scaleWidth() / 2 - f.PictLogo.textWidth(Credit) / 2);
  f.PictLogo.printLine(QStringLiteral(" ") + Credit);
  f.PictLogo.setAutoRedraw(false);
  f.PictLogo.setTop(B0.top() - f.PictLogo.height() - 90 * Z);
  f.PictLogo.setLeft(SW - f.PictLogo.width() - 180 * Z);

  // Figure box of the corrections.
  f.Dessin.setHeight(4065 * Z);
  f.Dessin.setWidth(1815 * Z);
  f.Dessin.setTop((SH - f.Dessin.height()) / 2);
  f.Dessin.setLeft(SW - f.Dessin.width() - 180 * Z);
  f.Dessin.setFontSize(TaillePolice(Z, 12));

  // Two-colour frame on the window's background, just inside the two strips.
  f.Fond.setAutoRedraw(true);
  f.Fond.setDrawWidth(static_cast<int>(std::nearbyint(3 * Z)));
  f.Fond.cls();
  const float x1 = 15, y1 = B1.height() + 15, x2 = SW - 30, y2 = SH - B0.height() - 30;
  f.Fond.rectangle(x1, y1, x2, y2, Lavande);
  f.Fond.setDrawWidth(1);
  f.Fond.rectangle(x1, y1, x2, y2, Pervenche);
  f.Fond.setAutoRedraw(false);

  placeCarnet(f);
  placeSeance(f);
}

// The run's screen moved to a new inner area while the window keeps its size.
void reporteEcranEnCours(Form1& f, float SWa, float SHa) {
  const float SW = f.scaleWidth(), SH = f.scaleHeight();
  if (SWa <= 0 || SHa <= 0 || SW <= 0 || SH <= 0) return;
  const float fx = SW / SWa, fy = SH / SHa;
  // The summary box keeps the size and height the end of the run gave it, centred again.
  const float finL = f.Fin.left(), finH = f.Fin.top(), finW = f.Fin.width(), finHt = f.Fin.height();
  disposeControles(f);
  f.Fin.move(finL + (SW - SWa) / 2, finH * fy, finW, finHt);
  // Places that are fractions of the inner area keep their fractions; the question line (numbers,
  // answer box, expected line, correction) moves as a whole with its first number.
  const float dx = f.Nb[0].left() * (fx - 1), dy = f.Nb[0].top() * (fy - 1);
  for (Label& n : f.Nb) n.move(n.left() + dx, n.top() + dy, n.width(), n.height());
  f.RéponseBox.move(f.RéponseBox.left() + dx, f.RéponseBox.top() + dy, f.RéponseBox.width(),
                    f.RéponseBox.height());
  f.BonneRéponse.move(f.BonneRéponse.left() + dx, f.BonneRéponse.top() * fy, f.BonneRéponse.width(),
                      f.BonneRéponse.height());
  f.Commentaire.move(f.Commentaire.left() + dx, f.Commentaire.top() * fy,
                     f.Commentaire.width() * fx, f.Commentaire.height());
  f.LblEnonceQuestion.move(f.LblEnonceQuestion.left() * fx, f.LblEnonceQuestion.top() * fy,
                           f.LblEnonceQuestion.width(), f.LblEnonceQuestion.height());
  f.Faux.move(f.Faux.left() * fx, f.Faux.top() * fy, f.Faux.width(), f.Faux.height());
  f.Label2.setTop(f.Label2.top() + SH - SHa);
}
}  // namespace

void Disposition::Form_Resize() {
  Form1& f = m_f;
  if (f.windowState() == EtatFenetre::Reduit || f.state.FormePrete == 0) return;
  Passe passe(m_passes, m_limitesCorrigees);

  // During a run the window keeps its size and place; only leaving the maximized state is laid
  // out again, at the size it had before. The notebook screen is laid out again like the menu it
  // is opened from.
  if (!f.Menu.visible() && f.ecran() != Ecran::Carnet) {
    if (f.windowState() == EtatFenetre::Normal && f.PictZoom.tag() == MarqueurAgrandi) {
      restaureTailleRetenue(f);
    } else {
      if (f.windowState() != EtatFenetre::Normal) f.setWindowState(EtatFenetre::Normal);
      else restaureTailleRetenue(f);
      return;
    }
  }

  if (f.windowState() == EtatFenetre::Normal) corrigeLimites(f, m_limitesCorrigees);

  if (f.windowState() == EtatFenetre::Agrandi) {
    f.PictZoom.setTag(MarqueurAgrandi);
    f.Options.hide();
    f.PictZoom.hide();
  } else {
    // The options label belongs to the menu screen: it stays hidden during a run.
    if (f.Menu.visible()) f.Options.show();
    f.state.LargeurFenetre = f.width();
    f.state.HauteurFenetre = f.height();
    f.state.GaucheFenetre = f.left();
    f.state.HautFenetre = f.top();
    if (f.state.RedimEnCours == 0) {
      // Resized by hand: no size or format shows as the current choice any more.
      for (int i = 1; i <= 10; ++i) f.LblZoom[i].setForeColor(Gris);
      for (int i = 1; i <= 3; ++i) f.LblForme[i].setForeColor(Gris);
    }
    f.PictZoom.setTag(QString());
  }
  disposeControles(f);
}

void Disposition::disposeSeance() { placeSeance(m_f); }

void Disposition::interieurDeplace(float ancienneLargeur, float ancienneHauteur) {
  if (!m_f.Menu.visible() && m_f.ecran() != Ecran::Carnet && m_f.state.FormePrete != 0)
    reporteEcranEnCours(m_f, ancienneLargeur, ancienneHauteur);
}

void Disposition::Bandeau_MouseMove(int) {
  Form1& f = m_f;
  f.Options.setBackColor(f.Bandeau[0].backColor());
  f.Rapide[0].setBackColor(f.Bandeau[0].backColor());
  f.Rapide[1].setBackColor(f.Bandeau[0].backColor());
  if (f.windowState() == EtatFenetre::Normal && f.Menu.visible()) f.Options.show();
}

void Disposition::Form_MouseMove() {
  Form1& f = m_f;
  f.Rapide[0].setBackColor(f.Bandeau[0].backColor());
  f.Rapide[1].setBackColor(f.Bandeau[0].backColor());
  f.Options.setBackColor(f.Bandeau[0].backColor());
  if (f.windowState() != EtatFenetre::Normal) return;
  if (f.Menu.visible()) f.Options.show();
  // The window is brought back inside the screen, one edge at a time.
  const float SW = f.screenWidth(), SH = f.screenHeight();
  if (f.left() + f.width() > SW) f.setLeft(SW - f.width());
  else if (f.top() + f.height() > SH - 15) f.setTop(SH - f.height() - 15);
  else if (f.left() < 0) f.setLeft(0);
  else if (f.top() < 0) f.setTop(0);
}
