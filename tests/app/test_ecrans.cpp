// SPDX-License-Identifier: GPL-3.0-or-later
// The screen the window shows, as the cycle sets it, and the rules that follow the activity
// rather than its place in the menu: no colour, caption or menu number decides what a key or a
// tick does.
#include <gtest/gtest.h>

#include "activities/decimals/NotationScientifique.h"
#include "support/Fenetre.h"

namespace {

// A question expecting 4, with the rules every activity shares.
struct Quatre : Activity {
  void ask(Form1& f) override {
    f.state.ValeurAttendue = QStringLiteral("4");
    f.state.EcritureAttendue = QStringLiteral("4");
    f.state.TempsLimite = 15.0 / 86400;
  }
  void correct(Form1&) override {}
};

TEST(Ecrans, LeCycleNommeChaqueEcran) {
  Fenetre w;
  Form1& f = *w;
  w->remplaceActivite(0, std::make_unique<Quatre>());
  f.EtiMenu[0].setTag(QStringLiteral("2"));
  EXPECT_EQ(f.ecran(), Ecran::Menu);
  f.Form_KeyUp(80, touche::Ctrl);
  EXPECT_EQ(f.ecran(), Ecran::Reglages);
  f.Quitter_Click();
  EXPECT_EQ(f.ecran(), Ecran::Menu);

  f.EtiMenu_Click(0);
  EXPECT_EQ(f.ecran(), Ecran::Question);
  repond(f, QStringLiteral("5"));
  EXPECT_EQ(f.ecran(), Ecran::Verdict);
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  EXPECT_EQ(f.ecran(), Ecran::Question);
  repond(f, QStringLiteral("4"));
  EXPECT_EQ(f.ecran(), Ecran::Pause);
  w.attends(2);
  EXPECT_EQ(f.ecran(), Ecran::Question);
  // The last good answer in another writing: its pause, then the summary.
  repond(f, QStringLiteral("4,0"));
  EXPECT_EQ(f.ecran(), Ecran::Pause);
  w.attends(2);
  EXPECT_EQ(f.ecran(), Ecran::Resume);
  EXPECT_TRUE(f.Fin.visible());
  f.Form_KeyUp(82, 0);
  EXPECT_EQ(f.ecran(), Ecran::Menu);
}

// The wait after a wrong answer lasts four seconds and ends with the hint, whatever colour the
// verdict is painted in; the praise lasts two, whatever colour its line has.
TEST(Ecrans, LesAttentesNeLisentPasLesCouleurs) {
  Fenetre w;
  Form1& f = *w;
  w->remplaceActivite(0, std::make_unique<Quatre>());
  f.EtiMenu_Click(0);
  repond(f, QStringLiteral("5"));
  f.Faux.setForeColor(RGB(0, 0, 128));
  w.attends(2);
  EXPECT_TRUE(f.Timer1.enabled());
  EXPECT_FALSE(f.Label2.visible());
  w.attends(2);
  EXPECT_TRUE(f.Label2.visible());
  EXPECT_EQ(f.ecran(), Ecran::Verdict);

  f.Form_KeyUp(touche::Espace, 0);
  repond(f, QStringLiteral("4,0"));  // right value, other writing: the blue line
  f.Faux.setForeColor(RGB(128, 0, 0));
  const short questions = f.state.NbQuestions;
  w.attends(2);
  EXPECT_EQ(f.state.NbQuestions, questions + 1);
  EXPECT_EQ(f.ecran(), Ecran::Question);
}

// The settings panel's button changes mode on each click, whatever its caption says.
TEST(Ecrans, LesModesDuPanneauNeLisentPasLeBouton) {
  Fenetre w;
  Form1& f = *w;
  f.PicNbQ.show();
  EXPECT_EQ(f.modeReglages(), ModeReglages::Consultation);
  f.NbqCommand3.setCaption(QStringLiteral("Changer"));
  f.NbqCommand3_Click();
  EXPECT_EQ(f.modeReglages(), ModeReglages::Modification);
  EXPECT_TRUE(f.NbqCombo1.visible());
  f.NbqCommand3.setCaption(QStringLiteral("Modifier"));
  f.NbqCommand3_Click();
  EXPECT_EQ(f.modeReglages(), ModeReglages::Consultation);
  EXPECT_FALSE(f.NbqCombo1.visible());
  EXPECT_EQ(f.NbqCommand3.caption(), QStringLiteral("Modifier"));
}

// The exponent step of the scientific writing belongs to the question, not to the text "×10".
TEST(Ecrans, LEtapeDeLExposantNeLitPasLaLegende) {
  Fenetre w;
  Form1& f = *w;
  f.EtiMenu_Click(7);
  f.state.NbBonnes = 6;  // the second half of the run: scientific writings
  f.NouvelleQuestion();
  ASSERT_EQ(f.LblEnonceQuestion.caption(),
            QStringLiteral("Donne l'écriture scientifique du nombre suivant :"));
  f.Nb[3].setCaption(QStringLiteral("x 10"));
  for (int k : {96 + 3, 110, 96 + 5}) f.Form_KeyUp(k, 0);
  f.Form_KeyUp(106, 0);
  EXPECT_EQ(f.Nb[2].caption(), QStringLiteral("3,5"));
  EXPECT_TRUE(f.Nb[3].visible());
  EXPECT_TRUE(f.RéponseBox.text().isEmpty());
  f.Form_KeyUp(touche::Retour, 0);
  EXPECT_EQ(f.RéponseBox.text(), QStringLiteral("3,5"));
  EXPECT_FALSE(f.Nb[3].visible());
}

// An activity put in the place of the missing-factor products keeps the common rules: no
// parentheses, the value judged, the answer at the end of the line; and the missing-factor
// products keep theirs in another place.
TEST(Ecrans, LesReglesSuiventLActiviteEtNonSaPlace) {
  {
    Fenetre w;
    Form1& f = *w;
    w->remplaceActivite(4, std::make_unique<Quatre>());
    f.EtiMenu_Click(4);
    f.Form_KeyUp(53, 0);
    EXPECT_TRUE(f.state.ReponseTapee.isEmpty());
    f.Form_KeyUp(96 + 4, 0);
    f.Form_KeyUp(touche::Entree, 0);
    EXPECT_EQ(f.Nb[2].caption(), QStringLiteral("4"));
    EXPECT_EQ(f.ecran(), Ecran::Pause);
  }
  {
    Fenetre w;
    Form1& f = *w;
    w->remplaceActivite(0, creeActivite(4));
    f.EtiMenu_Click(0);
    f.Form_KeyUp(53, 0);
    EXPECT_EQ(f.state.ReponseTapee, QStringLiteral("( "));
    EXPECT_EQ(f.RéponseBox.width(), f.state.Zoom * 180 + f.Bandeau[0].textWidth(QStringLiteral("( ")));
  }
}

}  // namespace
