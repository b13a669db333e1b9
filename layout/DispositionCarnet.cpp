// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook screen's layout: the same scale as the other screens, between the two strips. A
// title; one line per activity (its name, its runs and rate), and beside the nine lines the chart
// of the chosen activity's last runs; the box of its errors; the keys to use.
#include <algorithm>

#include "app/Disposition.h"
#include "app/Form1.h"

void placeCarnet(Form1& f) {
  const float Z = f.state.Zoom;
  const float TC = f.state.TailleCommentaire;
  const float SW = f.scaleWidth();
  const float marge = 240 * Z;

  const float haut = f.Bandeau[1].height() + 45 + 30 * Z;
  f.PicCarnet.move(45 + 30 * Z, haut, SW - 2 * (45 + 30 * Z),
                   std::max(0.f, f.Bandeau[0].top() - 45 - 30 * Z - haut));
  const float L = f.PicCarnet.scaleWidth(), H = f.PicCarnet.scaleHeight();

  auto ajuste = [](Label& l, float taille) {
    l.setFontSize(taille);
    l.setAutoSize(true);
    l.setAutoSize(false);
  };
  ajuste(f.TitreCarnet, TC);
  f.TitreCarnet.move(marge, 120 * Z, f.TitreCarnet.width(), f.TitreCarnet.height());

  // The columns: the widest name, then the widest figures a line can show.
  float nom = 0, hauteurLigne = 0;
  for (Label& l : f.LigneCarnet) {
    ajuste(l, TC);
    nom = std::max(nom, l.width());
    hauteurLigne = std::max(hauteurLigne, l.height());
  }
  for (Label& b : f.BilanCarnet) ajuste(b, TC);
  const float bilan = largeurTexte(f.BilanCarnet[0].font(),
                                   QStringLiteral("8888 séries · 100 % de réponses justes"));
  const float pas = hauteurLigne * 1.15f;
  const float xBilan = marge + nom + marge, xCourbe = xBilan + bilan + marge;
  const float y0 = f.TitreCarnet.top() + f.TitreCarnet.height() + 120 * Z;
  for (int i = 0; i < NombreActivites; ++i) {
    const float y = y0 + i * pas;
    f.LigneCarnet[i].move(marge, y, nom, hauteurLigne);
    f.BilanCarnet[i].move(xBilan, y, bilan, hauteurLigne);
  }
  // The chart takes the rest of the width, as high as the nine lines, its texts a little smaller.
  f.CourbeCarnet.move(xCourbe, y0, std::max(0.f, L - marge - xCourbe),
                      (NombreActivites - 1) * pas + hauteurLigne);
  f.CourbeCarnet.setFontSize(0.75f * TC);
  f.CourbeCarnet.setDrawWidth(std::max(1, static_cast<int>(std::nearbyint(1.5f * Z))));

  ajuste(f.AideCarnet, TC);
  f.AideCarnet.setWidth(L - 2 * marge);
  f.AideCarnet.setLeft(marge);
  f.AideCarnet.setTop(H - f.AideCarnet.height() - 90 * Z);

  const float yErreurs = y0 + NombreActivites * pas + 120 * Z;
  f.ErreursCarnet.setFontSize(TC);
  f.ErreursCarnet.move(marge, yErreurs, L - 2 * marge,
                       std::max(0.f, f.AideCarnet.top() - 90 * Z - yErreurs));
}

void Disposition::disposeCarnet() { placeCarnet(m_f); }
