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
  QString liste;
  for (int i = 0; i < NombreActivites; ++i)
    liste += QStringLiteral("\r") + QChar(0x00A0) + QStringLiteral(" ") +
             numerote(i, ficheActivite(i).nomCourt);
  NbQLabel1.setCaption(liste);

  for (int i = 0; i < NombreActivites; ++i)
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
