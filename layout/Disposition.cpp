// The window's layout on every size change: the size limits, the freeze during a run, the size
// memory, the scale factor, and the places and sizes of every control of the strips, the menu, the
// question screens, the logo and the frame drawn on the window's background.
#include "app/Echelle.h"
#include "app/Form1.h"

#include <algorithm>
#include <cmath>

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

// Counts the passes of one chain of nested layout passes: the outermost pass opens the chain and
// forgets which limits were corrected before.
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
}  // namespace

void Form1::restaureTailleRetenue() {
  if (state.LargeurFenetre <= 0 || state.HauteurFenetre <= 0) return;  // nothing kept yet
  setWidth(state.LargeurFenetre);
  setHeight(state.HauteurFenetre);
  setLeft(state.GaucheFenetre);
  setTop(state.HautFenetre);
}

void Form1::corrigeLimites() {
  const float W = width(), H = height();
  const float ecranL = screenWidth(), ecranH = screenHeight();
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
  if (m_limitesCorrigees & bit) return;
  m_limitesCorrigees |= bit;
  switch (limite) {
    case 1: setWidth(6000); break;
    case 2: setHeight(4485); break;
    case 3: setHeight(ecranH - 15); break;
    case 4: setWidth(ecranL); break;
    case 5: setHeight(0.75f * W - 15); break;
    case 6: setWidth((H + 15) * 16 / 9); break;
  }
}

void Form1::Form_Resize() {
  if (windowState() == EtatFenetre::Reduit || state.FormePrete == 0) return;
  Passe passe(m_passesLayout, m_limitesCorrigees);

  // During a run the window keeps its size and place; only leaving the maximized state is laid
  // out again, at the size it had before.
  if (!Menu.visible()) {
    if (windowState() == EtatFenetre::Normal && PictZoom.tag() == MarqueurAgrandi) {
      restaureTailleRetenue();
    } else {
      if (windowState() != EtatFenetre::Normal) setWindowState(EtatFenetre::Normal);
      else restaureTailleRetenue();
      return;
    }
  }

  if (windowState() == EtatFenetre::Normal) corrigeLimites();

  if (windowState() == EtatFenetre::Agrandi) {
    PictZoom.setTag(MarqueurAgrandi);
    Options.hide();
    PictZoom.hide();
  } else {
    // The options label belongs to the menu screen: it stays hidden during a run.
    if (Menu.visible()) Options.show();
    state.LargeurFenetre = width();
    state.HauteurFenetre = height();
    state.GaucheFenetre = left();
    state.HautFenetre = top();
    if (state.RedimEnCours == 0) {
      // Resized by hand: no size or format shows as the current choice any more.
      for (int i = 1; i <= 10; ++i) LblZoom[i].setForeColor(Gris);
      for (int i = 1; i <= 3; ++i) LblForme[i].setForeColor(Gris);
    }
    PictZoom.setTag(QString());
  }
  disposeControles();
}

void Form1::disposeControles() {
  const float W = width(), H = height();
  const float parHauteur = (H + 15) / 7200.0f, parLargeur = W / 9600.0f;
  const float Z = std::min(parHauteur, parLargeur);
  state.Zoom = Z;
  state.TailleCommentaire = TaillePolice(Z, 54, 0.15f);
  const float TC = state.TailleCommentaire;
  const float SW = scaleWidth(), SH = scaleHeight();

  Fin.setFontSize(TC);
  // The answer box keeps the width the activity start gave it: it holds that activity's longest
  // answer without covering what stands to its right.
  RéponseBox.setFontSize(TaillePolice(Z, 32));

  // Top strip.
  PictureBox& B1 = Bandeau[1];
  B1.setHeight(315 * Z);
  B1.setWidth(SW);
  LabelTitreExo.setFontSize(TaillePolice(Z, 54, 0.15f));
  ajusteALegende(LabelTitreExo);
  LabelTitreExo.setLeft(60 * Z);
  LabelTitreExo.setWidth(0.4f * SW);
  LabelTitreExo.setTop((B1.scaleHeight() - LabelTitreExo.height()) / 2);
  const float petite = Z * 45 * 0.15f;
  Rapide[0].setFontSize(petite);
  Rapide[1].setFontSize(petite);
  Rapide[2].setAlignment(Alignement::Gauche);
  Rapide[2].setFontSize(petite);
  if (state.Rapidite < 10) Rapide[2].setCaption(Rapide[2].caption() + QStringLiteral("  "));
  for (Label& r : Rapide) {
    ajusteALegende(r);
    r.setTop((B1.scaleHeight() - r.height()) / 2);
  }
  Rapide[0].setLeft(B1.scaleWidth() - 2 * Rapide[0].width());
  Rapide[2].setLeft(Rapide[0].left() - Rapide[2].width() - 15 * Z);
  Rapide[1].setLeft(Rapide[2].left() - Rapide[1].width() - 15 * Z);
  Rapide[2].setCaption(QStringLiteral("Rapidité : ") + QString::number(state.Rapidite));
  Rapide[2].setAlignment(Alignement::Centre);
  Options.setFontSize(Rapide[2].fontSize());
  ajusteALegende(Options);
  Options.setTop(Rapide[2].top());
  Options.setLeft(Rapide[1].left() - Options.width() - 60 * Z);

  // Bottom strip, attached to the bottom edge and as wide as the window.
  PictureBox& B0 = Bandeau[0];
  B0.move(0, SH - 360 * Z, SW, 360 * Z);
  for (Label& e : EtiBarre) e.setFontSize(petite);
  for (int i = 0; i < 3; ++i) {
    ajusteALegende(EtiBarre[i]);
    EtiBarre[i].setTop((B0.scaleHeight() - EtiBarre[i].height()) / 3);
  }
  for (PictureBox& b : Barre) {
    b.setHeight(B0.scaleHeight() / 2);
    b.setTop((B0.scaleHeight() - b.height()) / 3);
    b.setWidth(B0.scaleWidth() / 10);
  }
  const float gauchesBarres[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) Barre[i].setLeft(gauchesBarres[i] * SW);
  for (int i = 0; i < 3; ++i)
    EtiBarre[i].setLeft(Barre[i].left() - Rapide[0].width() - EtiBarre[i].width());
  Progression.setHeight(EtiBarre[0].height());
  Temps.setHeight(EtiBarre[1].height());
  Score.setHeight(EtiBarre[2].height());

  // Menu: the entries form one left-aligned column, centred in the box.
  Menu.setWidth(7260 * Z);
  Menu.setHeight(5475 * Z);
  Menu.setTop(615 * Z);
  Menu.setLeft((SW - Menu.width()) / 2);
  TitreMenu.setFontSize(TC);
  ajusteALegende(TitreMenu);
  TitreMenu.setLeft(1740 * Z);
  TitreMenu.setTop(5130 * Z);
  // The class's status, small, in the menu's top left corner.
  EtatClasse.setFontSize(TaillePolice(Z, 50, 0.15f));
  ajusteALegende(EtatClasse);
  EtatClasse.setLeft(120 * Z);
  EtatClasse.setTop(90 * Z);
  float plusLarge = 50;
  for (int i = 0; i < 9; ++i) {
    EtiMenu[i].setFontSize(TC);
    ajusteALegende(EtiMenu[i]);
    EtiMenu[i].setTop((495.0f * i + 450) * Z);
    plusLarge = std::max(plusLarge, EtiMenu[i].width());
  }
  for (Label& e : EtiMenu) e.setLeft((Menu.scaleWidth() - plusLarge) / 2);

  // Sentences and boxes of the question, verdict and summary screens.
  Label2.setFontSize(TC);
  Label2.setWidth(5670 * Z);
  Label2.setHeight(315 * Z);
  Label2.setLeft(SW / 2 - Label2.width() / 2);
  Label2.setAlignment(Alignement::Centre);
  Label1.setTop(SH - B0.height() - Label2.height() - 270 * Z);
  Label1.setWidth(0.6f * SW);
  Label1.setHeight(255 * Z);
  Label1.setFontSize(TC);
  Label1.setLeft(W / 2 - Label1.width() / 2);
  Label1.setAlignment(Alignement::Centre);
  LblEnonceQuestion.setFontSize(TC);
  ajusteALegende(LblEnonceQuestion);
  Bravo.setFontSize(TC);
  ajusteALegende(Bravo);
  Bravo.setTop(4605 * Z);
  Bravo.setWidth(0.5f * SW);
  Bravo.setLeft(SW / 2 - Bravo.width() / 2);
  Bravo.setAlignment(Alignement::Centre);
  Faux.setWidth(5175 * Z);
  Faux.setHeight(345 * Z);
  Faux.setFontSize(TC);
  Commentaire.setFontSize(TC);
  Fin.move(2430 * Z, 3795 * Z, 5280 * Z, 1785 * Z);
  Fin.setBorder(false);
  PictZoom.setTop(0);
  PictZoom.setLeft(SW - PictZoom.width() - 30 * Z);
  if (PictZoom.left() > Options.left()) PictZoom.setLeft(Options.left() - 30);

  // Logo box, in the bottom right corner above the bottom strip.
  PictLogo.setForeColor(Pervenche);
  PictLogo.setBackColor(Creme);
  PictLogo.setBorder(false);
  PictLogo.setFontName(QStringLiteral("Comic Sans MS"));
  PictLogo.setAutoRedraw(true);
  PictLogo.cls();
  PictLogo.setWidth(495 * Z + 15);
  PictLogo.setHeight((PictLogo.width() - 15) * 4 / 3 + 15);
  const float u = (PictLogo.width() - 60) / 4;
  PictLogo.setDrawWidth(1);
  PictLogo.line(2 * u, 0, 4 * u, 0);
  PictLogo.lineTo(0, 4 * u);
  PictLogo.lineTo(2 * u, 4 * u);
  PictLogo.lineTo(3 * u, 3 * u);
  PictLogo.line(2 * u, 0, 2 * u, 2 * u);
  PictLogo.lineTo(4 * u, 4 * u);
  PictLogo.lineTo(4 * u, 2 * u);
  PictLogo.lineTo(3 * u, u);
  PictLogo.setFontSize(TaillePolice(Z, 33, 0.15f));
  PictLogo.setCurrentY(PictLogo.scaleHeight() - PictLogo.textHeight(QStringLiteral("g")));
  PictLogo.setCurrentX(PictLogo.scaleWidth() / 2 - PictLogo.textWidth(Credit) / 2);
  PictLogo.printLine(QStringLiteral(" ") + Credit);
  PictLogo.setAutoRedraw(false);
  PictLogo.setTop(B0.top() - PictLogo.height() - 90 * Z);
  PictLogo.setLeft(SW - PictLogo.width() - 180 * Z);

  // Figure box of the corrections.
  Dessin.setHeight(4065 * Z);
  Dessin.setWidth(1815 * Z);
  Dessin.setTop((SH - Dessin.height()) / 2);
  Dessin.setLeft(SW - Dessin.width() - 180 * Z);
  Dessin.setFontSize(TaillePolice(Z, 12));

  // Two-colour frame on the window's background, just inside the two strips.
  Fond.setAutoRedraw(true);
  Fond.setDrawWidth(static_cast<int>(std::nearbyint(3 * Z)));
  Fond.cls();
  const float x1 = 15, y1 = B1.height() + 15, x2 = SW - 30, y2 = SH - B0.height() - 30;
  Fond.rectangle(x1, y1, x2, y2, Lavande);
  Fond.setDrawWidth(1);
  Fond.rectangle(x1, y1, x2, y2, Pervenche);
  Fond.setAutoRedraw(false);
}

void Form1::reporteEcranEnCours(float SWa, float SHa) {
  const float SW = scaleWidth(), SH = scaleHeight();
  if (SWa <= 0 || SHa <= 0 || SW <= 0 || SH <= 0) return;
  const float fx = SW / SWa, fy = SH / SHa;
  // The summary box keeps the size and height the end of the run gave it, centred again.
  const float finL = Fin.left(), finH = Fin.top(), finW = Fin.width(), finHt = Fin.height();
  disposeControles();
  Fin.move(finL + (SW - SWa) / 2, finH * fy, finW, finHt);
  // Places that are fractions of the inner area keep their fractions; the question line (numbers,
  // answer box, expected line, correction) moves as a whole with its first number.
  const float dx = Nb[0].left() * (fx - 1), dy = Nb[0].top() * (fy - 1);
  for (Label& n : Nb) n.move(n.left() + dx, n.top() + dy, n.width(), n.height());
  RéponseBox.move(RéponseBox.left() + dx, RéponseBox.top() + dy, RéponseBox.width(),
                  RéponseBox.height());
  BonneRéponse.move(BonneRéponse.left() + dx, BonneRéponse.top() * fy, BonneRéponse.width(),
                    BonneRéponse.height());
  Commentaire.move(Commentaire.left() + dx, Commentaire.top() * fy, Commentaire.width() * fx,
                   Commentaire.height());
  LblEnonceQuestion.move(LblEnonceQuestion.left() * fx, LblEnonceQuestion.top() * fy,
                         LblEnonceQuestion.width(), LblEnonceQuestion.height());
  Faux.move(Faux.left() * fx, Faux.top() * fy, Faux.width(), Faux.height());
  Label2.setTop(Label2.top() + SH - SHa);
}

void Form1::Bandeau_MouseMove(int) {
  Options.setBackColor(Bandeau[0].backColor());
  Rapide[0].setBackColor(Bandeau[0].backColor());
  Rapide[1].setBackColor(Bandeau[0].backColor());
  if (windowState() == EtatFenetre::Normal && Menu.visible()) Options.show();
}
