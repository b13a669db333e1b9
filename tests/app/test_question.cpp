// SPDX-License-Identifier: GPL-3.0-or-later
// The question frame: time limits, time-outs, confirming, the speed arrows, keys through Qt.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>

#include "support/Fenetre.h"

namespace {

// A question with a known base time and expected answer.
struct QuestionFixe : Activity {
  explicit QuestionFixe(double base) : base(base) {}
  void ask(Form1& f) override {
    f.state.ValeurAttendue = QStringLiteral("7");
    f.state.EcritureAttendue = QStringLiteral("7");
    f.state.TempsLimite = base * 5 / f.state.Rapidite / 86400.0;
    ++questions;
  }
  void correct(Form1&) override {}
  double base;
  int questions = 0;
};

QuestionFixe* installe(Fenetre& w, int index, double base) {
  auto q = std::make_unique<QuestionFixe>(base);
  QuestionFixe* p = q.get();
  w->remplaceActivite(index, std::move(q));
  return p;
}

TEST(Question, LimitesDeTemps) {
  const struct {
    int index;
    double base;
    short rapidite;
    double secondes[3];
  } cas[] = {
      {0, 15, 5, {25, 17, 15}},
      {8, 45, 10, {32.5, 24.5, 22.5}},
      {2, 60, 1, {310, 302, 300}},
  };
  for (const auto& c : cas) {
    Fenetre w;
    installe(w, c.index, c.base);
    w->state.Rapidite = c.rapidite;
    w->EtiMenu_Click(c.index);
    for (int q = 0; q < 3; ++q) {
      EXPECT_NEAR(w->state.TempsLimite * 86400, c.secondes[q], 1e-6) << c.index << " " << q;
      w->NouvelleQuestion();
    }
  }
}

// The first question of a run of activity 1 at speed 5 times out after 25 s, the second after
// 17 s, the third after 15 s; the bar is then full red and stays so.
TEST(Question, FinDuTemps) {
  Fenetre w;
  installe(w, 0, 15);
  w->EtiMenu_Click(0);
  for (int limite : {25, 17, 15}) {
    w.attends(limite - 1);
    EXPECT_EQ(w->state.TempsEcoule, 0) << limite;
    EXPECT_TRUE(w->RéponseBox.visible());
    EXPECT_GT(w->Temps.width(), 0);
    EXPECT_LT(w->Temps.width(), w->Barre[1].scaleWidth());
    w.attends(1);
    EXPECT_EQ(w->state.TempsEcoule, -1) << limite;
    EXPECT_FALSE(w->RéponseBox.visible());
    EXPECT_EQ(w->Temps.width(), w->Barre[1].scaleWidth());
    w->Timer1_Timer();
    EXPECT_EQ(w->Temps.width(), w->Barre[1].scaleWidth());
    w->Faux.hide();
    w->state.AttenteSuite = 0;
    w->NouvelleQuestion();
  }
}

// The time bar grows in whole-second steps, from the clock read when the question was shown.
TEST(Question, BarreDuTemps) {
  Fenetre w;
  installe(w, 0, 15);
  w->EtiMenu_Click(0);
  w.clock.advanceSeconds(0.6);
  w->Timer1_Timer();
  EXPECT_EQ(w->Temps.width(), 0);
  w.clock.advanceSeconds(9.4);
  w->Timer1_Timer();
  EXPECT_FLOAT_EQ(w->Temps.width(), 10.0f / 25.0f * w->Barre[1].scaleWidth());
}

TEST(Question, EntreeSurUneReponseVide) {
  Fenetre w;
  installe(w, 0, 15);
  w->EtiMenu_Click(0);
  w->EntréeRéponse_Click();
  EXPECT_TRUE(w->RéponseBox.visible());
  EXPECT_EQ(w->Timer1.interval(), 200);
  EXPECT_TRUE(w->Timer1.enabled());
}

TEST(Question, FlechesDeRapidite) {
  Fenetre w;
  for (int i = 0; i < 7; ++i) w->Rapide_Click(0);
  EXPECT_EQ(w->state.Rapidite, 10);
  EXPECT_FALSE(w->Rapide[0].visible());
  EXPECT_TRUE(w->Rapide[1].visible());
  EXPECT_EQ(w->Rapide[2].caption(), QStringLiteral("Rapidité : 10"));
  w->Rapide_Click(1);
  EXPECT_EQ(w->state.Rapidite, 9);
  EXPECT_TRUE(w->Rapide[0].visible());
  EXPECT_TRUE(w->Rapide[1].visible());
  for (int i = 0; i < 12; ++i) w->Rapide_Click(1);
  EXPECT_EQ(w->state.Rapidite, 1);
  EXPECT_FALSE(w->Rapide[1].visible());
  EXPECT_TRUE(w->Rapide[0].visible());
  // The speed label itself changes nothing.
  w->Rapide_Click(2);
  EXPECT_EQ(w->state.Rapidite, 1);
  EXPECT_EQ(w->Rapide[2].caption(), QStringLiteral("Rapidité : 1"));
}

// A change of speed during a question keeps that question's limit.
TEST(Question, RapiditeChangeeEnCoursDeQuestion) {
  Fenetre w;
  installe(w, 0, 15);
  w->EtiMenu_Click(0);
  w->NouvelleQuestion();
  w->NouvelleQuestion();
  w->Rapide_Click(0);
  EXPECT_NEAR(w->state.TempsLimite * 86400, 15, 1e-6);
  w->NouvelleQuestion();
  EXPECT_NEAR(w->state.TempsLimite * 86400, 12.5, 1e-6);
}

// A digit key on the menu starts its activity, through real key events.
TEST(Clavier, ChiffreDuMenuParDesEvenementsQt) {
  Fenetre w;
  QTest::keyClick(w.f.get(), Qt::Key_3, Qt::NoModifier);
  EXPECT_EQ(w->state.Activite, 2);
  QTest::keyClick(w.f.get(), Qt::Key_Escape);
  EXPECT_EQ(w->state.Activite, -1);
  QTest::keyClick(w.f.get(), Qt::Key_7, Qt::KeypadModifier);
  EXPECT_EQ(w->state.Activite, 6);
  QTest::keyClick(w.f.get(), Qt::Key_Escape);
  EXPECT_FALSE(w.termine);
  QTest::keyClick(w.f.get(), Qt::Key_Escape);
  EXPECT_TRUE(w.termine);
}

}  // namespace

namespace {

// The typed answer is written on the question line: the answer box stands level with the number
// labels, and its text must start at its top as theirs does, not be centred in the box's height
// (which would lift it several pixels above the numbers), and the box must be high enough for the
// whole line.
TEST(Question, LaReponseSEcritSurLaLigneDesNombres) {
  Fenetre f;
  for (const int activite : {0, 3, 8}) {
    f->EtiMenu_Click(activite);
    f->RéponseBox.setText(QStringLiteral("– 5"));
    QLineEdit* e = f->RéponseBox.edit();
    e->grab();  // the line edit places its text when it paints
    const int hautTexte = e->mapTo(f->Fond.widget(), e->inputMethodQuery(Qt::ImCursorRectangle).toRect().topLeft()).y();
    const int hautNombres = f->Nb[0].widget()->mapTo(f->Fond.widget(), QPoint(0, 0)).y();
    EXPECT_NEAR(hautTexte, hautNombres, 2) << "activity " << activite + 1;
    // The box shows a whole line of its text, the feet of the comma and the brackets included.
    EXPECT_GE(e->height(), QFontMetrics(e->font()).height()) << "activity " << activite + 1;
    f->AfficheMenu();
  }
}

}  // namespace
