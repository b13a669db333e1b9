// The options panel: the window's size, as a fraction of the screen, and its format.
#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {
const QColor Choisi = RGB(0, 0, 192);
const QColor Gris = RGB(64, 64, 64);
const QColor Survol = RGB(149, 157, 255);
}  // namespace

void Form1::Options_Click() { PictZoom.show(); }

void Form1::Options_MouseMove() {
  Options.setBackColor(Survol);
  Rapide[0].setBackColor(Bandeau[0].backColor());
  Rapide[1].setBackColor(Bandeau[0].backColor());
}

void Form1::LblZoom_Click(int index) {
  if (index <= 0 || index > 10) return;  // the title "Taille"
  if (!LblZoom[index].enabled()) return;  // a size the screen cannot hold
  for (int i = 1; i <= 10; ++i) LblZoom[i].setForeColor(Gris);
  state.RedimEnCours = -1;
  LblZoom[index].setForeColor(Choisi);
  state.ChoixZoom = static_cast<float>(ValeurTexte(LblZoom[index].caption())) / 100.0f;
  AppliqueZoom();
  state.RedimEnCours = 0;
}

void Form1::LblForme_Click(int index) {
  if (index == state.ChoixFormat) return;
  state.RedimEnCours = -1;
  if (index < 1 || index > 3) {  // the title "Format"
    state.RedimEnCours = 0;
    return;
  }
  for (int i = 1; i <= 3; ++i) LblForme[i].setForeColor(i == index ? Choisi : Gris);
  state.ChoixFormat = static_cast<float>(index);
  AppliqueZoom();
  state.RedimEnCours = 0;
}

void Form1::AppliqueZoom() {
  if (windowState() != EtatFenetre::Normal) return;
  const float SW = screenWidth(), SH = screenHeight(), z = state.ChoixZoom;
  const int format = static_cast<int>(state.ChoixFormat);
  // The first of the two size changes is not laid out: only the final size is.
  state.FormePrete = 0;
  if (format == 2 && !(SH * 4 / 3 > SW)) {
    setHeight(z * SH - 15);
    state.FormePrete = 1;
    setWidth((height() + 15) * 4 / 3);
  } else if (format == 3 && !(SW * 9 / 16 < SH)) {
    setHeight(z * SH - 15);
    state.FormePrete = 1;
    setWidth((height() + 15) * 16 / 9);
  } else {
    setWidth(z * SW);
    state.FormePrete = 1;
    if (format == 2) setHeight(width() * 3 / 4 - 15);
    else if (format == 3) setHeight(width() * 9 / 16 - 15);
    else setHeight(z * SH - 15);
  }
  Form_Resize();
  // Back inside the screen: each call moves at most one edge, and two edges may be out.
  for (int i = 0; i < 4; ++i) {
    Form_MouseMove();
    if (left() >= 0 && top() >= 0 && left() + width() <= SW && top() + height() <= SH - 15) break;
  }
}
