// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, leaving a screen, the menu and the start of a run.
#include <gtest/gtest.h>

#include "support/Fenetre.h"

namespace {

TEST(Demarrage, EtatInitialEtEcranDuMenu) {
  Fenetre w;
  const ProgramState& s = w->state;
  EXPECT_EQ(s.Activite, -1);
  EXPECT_EQ(s.Rapidite, 5);
  EXPECT_EQ(s.TempsLimite, 1.0);
  EXPECT_EQ(s.FormePrete, 1);
  EXPECT_EQ(s.RedimEnCours, 0);
  EXPECT_EQ(s.ChoixZoom, 1.0f);
  EXPECT_EQ(s.ChoixFormat, 1.0f);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s.BonnesParActivite[i], 10) << i;
  EXPECT_EQ(s.BonnesParActivite[8], 16);

  EXPECT_TRUE(w->Menu.visible());
  EXPECT_FALSE(w->LblEnonceQuestion.visible());
  EXPECT_FALSE(w->RéponseBox.visible());
  EXPECT_FALSE(w->PicNbQ.visible());
  EXPECT_EQ(w->LabelTitreExo.caption(), QStringLiteral(" Au menu ..."));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Zepharo 4e"));
  EXPECT_FALSE(w->windowIcon().isNull());
  // The window fills the screen, less 15 twips of height, at the top left corner.
  EXPECT_EQ(w->left(), 0);
  EXPECT_EQ(w->top(), 0);
  EXPECT_EQ(w->width(), 15360);
  EXPECT_EQ(w->height(), 11505);
  // The hidden commands stand out of sight.
  EXPECT_LT(w->Quitter.top() + w->Quitter.height(), 0);
  EXPECT_LT(w->Vu.left() + w->Vu.width(), 0);
  EXPECT_LT(w->EntréeRéponse.left() + w->EntréeRéponse.width(), 0);
  // The settings panel lists the counts in force.
  EXPECT_EQ(w->NbQLabel2.caption(), QStringLiteral("\r10\r10\r10\r10\r10\r10\r10\r10\r16"));
  EXPECT_TRUE(w->NbQLabel1.caption().startsWith(QStringLiteral("\r\u00a0 (1) Somme de deux entiers\r")));
}

// The sizes the screen cannot hold are disabled: a window below 6000 x 4500 twips.
TEST(Demarrage, TaillesRefuseesSelonLEcran) {
  struct Cas {
    float l, h;
    bool z50, z60, z65, z70, options;
  };
  const Cas cas[] = {
      {12000, 9000, true, true, true, true, true},
      {9600, 7200, false, false, true, true, true},
      {7900, 9000, false, false, false, false, false},
      {12000, 5900, false, false, false, false, false},
  };
  for (const Cas& c : cas) {
    Fenetre w({}, c.l, c.h);
    EXPECT_EQ(w->LblZoom[10].enabled(), c.z50) << c.l << "x" << c.h;
    EXPECT_EQ(w->LblZoom[5].enabled(), c.z60) << c.l << "x" << c.h;
    EXPECT_EQ(w->LblZoom[9].enabled(), c.z65) << c.l << "x" << c.h;
    EXPECT_EQ(w->LblZoom[4].enabled(), c.z70) << c.l << "x" << c.h;
    EXPECT_EQ(w->Options.enabled(), c.options) << c.l << "x" << c.h;
    EXPECT_TRUE(w->LblZoom[1].enabled());
  }
}

TEST(Quitter, SelonLEcranAffiche) {
  Fenetre w;
  // The settings panel only closes, even during a run.
  w->EtiMenu_Click(0);
  w->PicNbQ.show();
  w->Quitter_Click();
  EXPECT_FALSE(w->PicNbQ.visible());
  EXPECT_EQ(w->state.Activite, 0);
  // With a verdict on screen nothing happens.
  w->Faux.show();
  w->Quitter_Click();
  EXPECT_EQ(w->state.Activite, 0);
  // On the question screen without a verdict: back to the menu.
  w->Faux.hide();
  w->Quitter_Click();
  EXPECT_EQ(w->state.Activite, -1);
  EXPECT_TRUE(w->Menu.visible());
  // On the menu nothing happens.
  w->Quitter_Click();
  EXPECT_TRUE(w->Menu.visible());
}

TEST(Menu, DebutDUneActivite) {
  const struct {
    int index;
    const char* titre;
    int demandees;
    int longueur;
  } cas[] = {
      {0, "Somme de deux entiers relatifs", 10, 6},
      {1, "Somme de deux nombres décimaux (relatifs)", 10, 8},
      {4, "Multiplications à trous (avec calcul du signe)", 10, 8},
      {7, "Notation scientifique", 10, 12},
      {8, "Calculs numériques", 16, 8},
  };
  for (const auto& c : cas) {
    Fenetre w;
    w->EtiMenu_Click(c.index);
    EXPECT_EQ(w->state.Activite, c.index);
    EXPECT_EQ(w->LabelTitreExo.caption(), QString::fromUtf8(c.titre));
    EXPECT_EQ(w->state.BonnesDemandees, c.demandees);
    EXPECT_EQ(w->LabelTitreExo.toolTip(),
              QStringLiteral("Tu as %1 bonnes réponses à donner").arg(c.demandees));
    EXPECT_EQ(w->RéponseBox.maxLength(), c.longueur);
    EXPECT_EQ(w->state.NbQuestions, 1);
    EXPECT_FALSE(w->Menu.visible());
    EXPECT_TRUE(w->LblEnonceQuestion.visible());
    EXPECT_TRUE(w->RéponseBox.visible());
    EXPECT_TRUE(w->Timer1.enabled());
    EXPECT_EQ(w->Timer1.interval(), 200);
    EXPECT_EQ(w->Rapide[2].toolTip(), QStringLiteral("Une pause est possible (touche Pause)"));
  }
}

TEST(Menu, ClicPendantLePanneauDeReglages) {
  Fenetre w;
  w->PicNbQ.show();
  w->EtiMenu_Click(2);
  EXPECT_EQ(w->state.Activite, -1);
  EXPECT_TRUE(w->Menu.visible());
}

TEST(Menu, PolicesSelonLeZoom) {
  for (const auto& [zoom, chiffres, attendue] :
       {std::tuple{1.0f, 24.0f, 19.5f}, std::tuple{0.5f, 12.0f, 9.75f}}) {
    Fenetre w;
    w->state.Zoom = zoom;
    w->EtiMenu_Click(0);
    EXPECT_EQ(w->Nb[0].fontSize(), chiffres);
    EXPECT_EQ(w->RéponseBox.fontSize(), chiffres);
    EXPECT_EQ(w->BonneRéponse.fontSize(), attendue);
  }
}

TEST(Menu, CouleursDeSurvol) {
  Fenetre w;
  const QColor survol = RGB(0, 0, 255), repos = RGB(0, 0, 64);
  w->EtiMenu_MouseMove(2);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(w->EtiMenu[i].foreColor(), i == 2 ? survol : repos);
  // The entry of the activity just played stays highlighted back on the menu...
  w->Menu_MouseMove(0);
  w->EtiMenu_Click(3);
  w->AfficheMenu();
  EXPECT_EQ(w->EtiMenu[3].foreColor(), survol);
  // ...until the mouse passes over the menu box.
  w->Menu_MouseMove(0);
  EXPECT_EQ(w->EtiMenu[3].foreColor(), repos);
}

TEST(Menu, PanneauDOptionsFermeSousLaPremiereEntree) {
  Fenetre w;
  w->PictZoom.show();
  w->Menu_MouseMove(w->EtiMenu[0].top() - 1);
  EXPECT_TRUE(w->PictZoom.visible());
  w->Menu_MouseMove(w->EtiMenu[0].top() + 1);
  EXPECT_FALSE(w->PictZoom.visible());
}

TEST(Menu, FenetreRameneeSurLEcran) {
  Fenetre w;
  w->setWidth(9600);
  w->setHeight(7185);
  w->setLeft(10000);
  w->Form_MouseMove();
  EXPECT_EQ(w->left() + w->width(), w->screenWidth());
  w->setTop(-300);
  w->Form_MouseMove();
  EXPECT_EQ(w->top(), 0);
}

}  // namespace
