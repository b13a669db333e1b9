// SPDX-License-Identifier: GPL-3.0-or-later
// The options panel: the window's size, as a fraction of the screen, and its format.
#include "app/Disposition.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {
const QColor Choisi = RGB(0, 0, 192);
const QColor Gris = RGB(64, 64, 64);
const QColor Survol = RGB(149, 157, 255);
}  // namespace

void Disposition::Options_Click() { m_f.PictZoom.show(); }

void Disposition::Options_MouseMove() {
  Form1& f = m_f;
  f.Options.setBackColor(Survol);
  f.Rapide[0].setBackColor(f.Bandeau[0].backColor());
  f.Rapide[1].setBackColor(f.Bandeau[0].backColor());
}

void Disposition::LblZoom_Click(int index) {
  Form1& f = m_f;
  if (index <= 0 || index > 10) return;     // the title "Taille"
  if (!f.LblZoom[index].enabled()) return;  // a size the screen cannot hold
  for (int i = 1; i <= 10; ++i) f.LblZoom[i].setForeColor(Gris);
  f.state.RedimEnCours = -1;
  f.LblZoom[index].setForeColor(Choisi);
  f.state.ChoixZoom = static_cast<float>(ValeurTexte(f.LblZoom[index].caption())) / 100.0f;
  AppliqueZoom();
  f.state.RedimEnCours = 0;
}

void Disposition::LblForme_Click(int index) {
  Form1& f = m_f;
  if (index == f.state.ChoixFormat) return;
  f.state.RedimEnCours = -1;
  if (index < 1 || index > 3) {  // the title "Format"
    f.state.RedimEnCours = 0;
    return;
  }
  for (int i = 1; i <= 3; ++i) f.LblForme[i].setForeColor(i == index ? Choisi : Gris);
  f.state.ChoixFormat = static_cast<float>(index);
  AppliqueZoom();
  f.state.RedimEnCours = 0;
}

void Disposition::AppliqueZoom() {
  Form1& f = m_f;
  if (f.windowState() != EtatFenetre::Normal) return;
  const float SW = f.screenWidth(), SH = f.screenHeight(), z = f.state.ChoixZoom;
  const int format = static_cast<int>(f.state.ChoixFormat);
  // The first of the two size changes is not laid out: only the final size is.
  f.state.FormePrete = 0;
  if (format == 2 && !(SH * 4 / 3 > SW)) {
    f.setHeight(z * SH - 15);
    f.state.FormePrete = 1;
    f.setWidth((f.height() + 15) * 4 / 3);
  } else if (format == 3 && !(SW * 9 / 16 < SH)) {
    f.setHeight(z * SH - 15);
    f.state.FormePrete = 1;
    f.setWidth((f.height() + 15) * 16 / 9);
  } else {
    f.setWidth(z * SW);
    f.state.FormePrete = 1;
    if (format == 2) f.setHeight(f.width() * 3 / 4 - 15);
    else if (format == 3) f.setHeight(f.width() * 9 / 16 - 15);
    else f.setHeight(z * SH - 15);
  }
  Form_Resize();
  // Back inside the screen: each call moves at most one edge, and two edges may be out.
  for (int i = 0; i < 4; ++i) {
    Form_MouseMove();
    if (f.left() >= 0 && f.top() >= 0 && f.left() + f.width() <= SW &&
        f.top() + f.height() <= SH - 15)
      break;
  }
}
