// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window and the hidden command that leaves the current screen.
#include "app/Form1.h"
#include "numbers/Nombres.h"

void Form1::Form_Load() {
  // The three commands work as focus targets, screen markers and click actions, out of sight.
  Quitter.setTop(-2 * Quitter.height());
  Vu.setLeft(-Vu.width() - 15);
  EntréeRéponse.setLeft(-EntréeRéponse.width() - 15);

  PictLogo.setBorder(false);
  Dessin.setBorder(false);
  Commentaire.setBorder(false);
  Temps.setWidth(0);
  videBoiteReponse();  // the box's text at design time, while it is hidden

  PicNbQ.setTop(30);
  PicNbQ.setLeft(30);
  const char* activites[9] = {"(1) Somme de deux entiers",      "(2) Somme de deux décimaux",
                              "(3) Somme de plusieurs relatifs", "(4) Produit de deux entiers",
                              "(5) Multiplications à trous …",  "(6) Produit de deux décimaux",
                              "(7) Valeurs approchées",         "(8) Notation scientifique",
                              "(9) Calculs numériques"};
  QString liste;
  for (const char* a : activites)
    liste += QStringLiteral("\r") + QChar(0x00A0) + QStringLiteral(" ") + QString::fromUtf8(a);
  NbQLabel1.setCaption(liste);

  for (int i = 0; i < 9; ++i)
    state.BonnesParActivite[i] = static_cast<short>(std::nearbyint(ValeurTexte(EtiMenu[i].tag())));

  setTop(0);
  setLeft(0);
  state.ChoixFormat = 1;
  state.ChoixZoom = 1;
  state.FormePrete = 0;
  AfficheNbqt();
  state.TempsLimite = 1;
  state.Activite = -1;
  m_ecran = Ecran::Menu;
  state.Rapidite = 5;

  // Sizes of the window the screen cannot hold are disabled.
  const double W = screenWidth(), H = screenHeight();
  const struct {
    double f;
    Label* controle;
  } tests[5] = {{0.5, &LblZoom[10]}, {0.6, &LblZoom[5]}, {0.65, &LblZoom[9]},
                {0.7, &LblZoom[4]},  {0.75, &Options}};
  for (const auto& t : tests)
    if (!(W * t.f >= 6000 && H * t.f >= 4500)) t.controle->setEnabled(false);

  state.RedimEnCours = -1;
  setWidth(screenWidth());
  setHeight(screenHeight() - 15);
  state.FormePrete = 1;
  state.RedimEnCours = 0;
}

void Form1::Quitter_Click() {
  if (ecran() == Ecran::Reglages) {
    PicNbQ.hide();
    return;
  }
  if (!Faux.visible() && !Menu.visible()) AfficheMenu();
}
