// SPDX-License-Identifier: GPL-3.0-or-later
// The time setting through the real cycle and the real activities, with the manual clock: the
// program's own limits unchanged by default, a third more with "tiers-temps", no bar and no time
// out without a limit, and the setting kept with each judged question.
#include <gtest/gtest.h>

#include <cmath>

#include "support/Fenetre.h"

namespace {

constexpr double Jour = 86400;

struct Journal : Registre {
  void questionJugee(const QuestionJugee& q) override { questions.push_back(q); }
  std::vector<QuestionJugee> questions;
};

// The worked examples of the limits, for each setting: the activity's base, the speed, the
// allowance of the first two questions of a run.
TEST(ReglageTemps, LimitesDesExemplesPourChaqueReglage) {
  const struct {
    int index;
    short rapidite;
    double secondes[3];
  } exemples[] = {
      {0, 5, {25, 17, 15}},
      {8, 10, {32.5, 24.5, 22.5}},
      {2, 1, {310, 302, 300}},
  };
  const struct {
    ReglageTemps reglage;
    double facteur;
  } reglages[] = {{ReglageTemps::Normal, 1}, {ReglageTemps::TiersTemps, 4.0 / 3.0}};
  for (const auto& r : reglages)
    for (const auto& e : exemples) {
      Fenetre w;
      w->setReglageTemps(r.reglage);
      w->state.Rapidite = e.rapidite;
      w->EtiMenu_Click(e.index);
      for (int q = 0; q < 3; ++q) {
        EXPECT_NEAR(w->state.TempsLimite * Jour, e.secondes[q] * r.facteur, 1e-6)
            << nomDuReglageTemps(r.reglage).toStdString() << " " << e.index << " " << q;
        EXPECT_TRUE(w->Barre[1].visible());
        EXPECT_TRUE(w->Timer1.enabled());
        w.attends(1);
        w->EntréeRéponse_Click();  // the box is empty: nothing happens, the clock runs
        EXPECT_EQ(w->ecran(), Ecran::Question);
        w->NouvelleQuestion();
      }
    }
}

// Activity 1 at speed 5 under "tiers-temps": 25, 17 and 15 s become 33 ⅓, 22 ⅔ and 20 s; the
// clock reads whole seconds, so the time runs out at the first reading past the limit.
TEST(ReglageTemps, TiersTempsFinitUnTiersPlusTard) {
  Fenetre w;
  Journal j;
  w->setRegistre(&j);
  w->setReglageTemps(ReglageTemps::TiersTemps);
  w->EtiMenu_Click(0);
  for (int fin : {34, 23, 20}) {
    w.attends(fin - 1);
    EXPECT_EQ(w->state.TempsEcoule, 0) << fin;
    EXPECT_EQ(w->ecran(), Ecran::Question);
    w.attends(1);
    EXPECT_EQ(w->state.TempsEcoule, -1) << fin;
    EXPECT_EQ(w->ecran(), Ecran::Verdict);
    EXPECT_EQ(w->Faux.caption(), QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse."));
    ASSERT_FALSE(j.questions.empty());
    EXPECT_EQ(j.questions.back().secondes, fin);
    EXPECT_EQ(j.questions.back().temps, QStringLiteral("tiers-temps"));
    w.attends(4);
    w->Form_KeyUp(touche::Espace, 0);
  }
  w->setRegistre(nullptr);
}

// Without a limit: no time bar, nothing ticks, no time out however long the pupil thinks; the
// seconds are measured and kept all the same. The setting is taken at each new question.
TEST(ReglageTemps, SansLimiteNiBarreNiFinDuTemps) {
  Fenetre w;
  Journal j;
  w->setRegistre(&j);
  w->setReglageTemps(ReglageTemps::SansLimite);
  for (int activite : {0, 7, 8}) {
    w->EtiMenu_Click(activite);
    EXPECT_FALSE(w->Barre[1].visible()) << activite;
    EXPECT_FALSE(w->EtiBarre[1].visible()) << activite;
    EXPECT_FALSE(w->Timer1.enabled()) << activite;
    w.clock.advanceSeconds(3600);
    w->Timer1_Timer();
    EXPECT_EQ(w->state.TempsEcoule, 0);
    EXPECT_EQ(w->ecran(), Ecran::Question);
    EXPECT_TRUE(w->RéponseBox.visible());
    repond(*w, w->state.EcritureAttendue);
    ASSERT_FALSE(j.questions.empty());
    EXPECT_EQ(j.questions.back().verdict, Verdict::Juste) << activite;
    EXPECT_EQ(j.questions.back().secondes, 3600);
    EXPECT_EQ(j.questions.back().temps, QStringLiteral("sans-limite"));
    w->AfficheMenu();
  }
  // Back to the program's timing: the next run has its bar and its limit again.
  w->setReglageTemps(ReglageTemps::Normal);
  w->EtiMenu_Click(0);
  EXPECT_TRUE(w->Barre[1].visible());
  EXPECT_NEAR(w->state.TempsLimite * Jour, 25, 1e-6);
  w.attends(25);
  EXPECT_EQ(w->state.TempsEcoule, -1);
  EXPECT_EQ(j.questions.back().temps, QStringLiteral("normal"));
  w->setRegistre(nullptr);
}

// The top strip tells a setting that is not the default, left of the options and the speed,
// inside the strip, at every window size; the default shows nothing.
TEST(ReglageTemps, LeBandeauLeDit) {
  for (const auto& [l, h] : {std::pair{20490.f, 11520.f}, std::pair{28800.f, 16200.f},
                             std::pair{12000.f, 9000.f}}) {
    Fenetre w({}, l, h);
    EXPECT_FALSE(w->EtiTemps.visible());
    for (ReglageTemps r : {ReglageTemps::TiersTemps, ReglageTemps::SansLimite}) {
      w->setReglageTemps(r);
      const Label& e = w->EtiTemps;
      ASSERT_TRUE(e.visible());
      EXPECT_EQ(e.caption(), legendeDuReglageTemps(r));
      EXPECT_GE(e.width(), largeurTexte(e.font(), e.caption()));
      EXPECT_GT(e.left(), w->LabelTitreExo.left() + w->LabelTitreExo.width()) << l;
      EXPECT_LT(e.left() + e.width(), w->Options.left()) << l;
      EXPECT_GE(e.top(), 0);
      EXPECT_LE(e.top() + e.height(), w->Bandeau[1].scaleHeight()) << l;
    }
    w->setReglageTemps(ReglageTemps::Normal);
    EXPECT_FALSE(w->EtiTemps.visible());
  }
}

}  // namespace
