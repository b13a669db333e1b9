// SPDX-License-Identifier: GPL-3.0-or-later
// A teacher's work session run from the menu: its activities in order, each until its share of
// the right answers, or mixed; its speed and time setting for the run only; one run for the
// records, told the session's id.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/PlanDeSerie.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"
#include "support/Aides.h"
#include "support/Fenetre.h"

namespace {

struct Temoin : Registre {
  void debutSerie(const DebutDeSerie& d) override { debuts.push_back(d); }
  void questionJugee(const QuestionJugee& q) override { activites.push_back(q.activite); }
  void finSerie(FinDeSerie fin, const QString&) override { fins.push_back(fin); }
  std::vector<DebutDeSerie> debuts;
  std::vector<int> activites;
  std::vector<FinDeSerie> fins;
};

// Answers the question on screen right, or wrong, and goes on to the next one.
void repondEtSuit(Fenetre& w, bool juste) {
  const QString attendue = w->question().acceptees.front();
  repond(*w, juste ? attendue : attendue + QStringLiteral("1"));
  w.attends(juste ? 3 : 4);
  if (!juste) w->Form_KeyUp(touche::Espace, 0);
}

TEST(Seance, LesPartsDesActivitesEnOrdre) {
  const struct {
    QList<int> activites;
    int bonnes;
    std::vector<int> parts;
    int demandees;
  } cas[] = {
      {{0, 3, 8}, 10, {4, 3, 3}, 10},
      {{2, 5}, 7, {4, 3}, 7},
      // At least one right answer for each.
      {{0, 1, 2}, 2, {1, 1, 1}, 3},
      // Indexes that name no activity are left out.
      {{-1, 4, 9}, 5, {}, 5},
  };
  for (const auto& c : cas) {
    const PlanDeSerie p = PlanDeSerie::seance(c.activites, false, c.bonnes);
    EXPECT_EQ(p.parts(), c.parts);
    EXPECT_EQ(p.bonnesDemandees(), c.demandees);
  }
  EXPECT_TRUE(PlanDeSerie::seance({9, -2}, true, 5).vide());
}

// In order: each activity in turn until its share, a wrong answer keeping it; the title names the
// activity of the question; the run ends on the required right answers in all.
TEST(Seance, EnOrdreChaqueActiviteJusquaSaPart) {
  Fenetre w({}, 1366 * 15, 768 * 15);
  Form1& f = *w;
  Temoin t;
  f.setRegistre(&t);
  SeanceDeTravail s;
  s.id = QStringLiteral("seance-42");
  s.activites = {3, 0};
  s.bonnes = 4;
  s.vitesse = 8;
  s.temps = ReglageTemps::TiersTemps;
  s.fin = QDate::currentDate();
  ASSERT_TRUE(f.lanceSeance(s));
  ASSERT_EQ(t.debuts.size(), 1u);
  EXPECT_EQ(t.debuts[0].seance, s.id);
  EXPECT_EQ(t.debuts[0].activite, 3);
  EXPECT_TRUE(t.debuts[0].plusieurs);
  EXPECT_FALSE(t.debuts[0].revision);
  EXPECT_EQ(f.state.BonnesDemandees, 4);
  // Not twice at once.
  EXPECT_FALSE(f.lanceSeance(s));

  const bool justes[] = {true, false, true, true, true};
  const int activites[] = {3, 3, 3, 0, 0};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(f.ecran(), Ecran::Question);
    EXPECT_EQ(f.state.Activite, activites[i]);
    EXPECT_EQ(f.LabelTitreExo.caption(), texte::Milieu(f.EtiMenu[activites[i]].caption(), 5));
    // The activity's own question screen, set up when the activity changes.
    const FicheActivite& fiche = f.ficheActivite(activites[i]);
    EXPECT_EQ(f.RéponseBox.maxLength(), fiche.longueurReponse);
    EXPECT_FLOAT_EQ(f.Nb[0].left(), fiche.gaucheQuestion * f.scaleWidth());
    EXPECT_EQ(f.state.Rapidite, 8);
    EXPECT_EQ(f.tempsDeLaQuestion(), ReglageTemps::TiersTemps);
    repondEtSuit(w, justes[i]);
  }
  EXPECT_EQ(f.ecran(), Ecran::Resume);
  EXPECT_EQ(t.activites, (std::vector<int>{3, 3, 3, 0, 0}));
  EXPECT_EQ(t.fins, std::vector<FinDeSerie>{FinDeSerie::Complete});
  // The pupil's own speed and time setting come back with the menu.
  f.Form_KeyUp(82, 0);
  EXPECT_EQ(f.ecran(), Ecran::Menu);
  EXPECT_EQ(f.state.Rapidite, 5);
  EXPECT_EQ(f.Rapide[2].caption(), QStringLiteral("Rapidité :") + EcritNombre(5));
  EXPECT_EQ(f.reglageTemps(), ReglageTemps::Normal);
  EXPECT_FALSE(f.EtiTemps.visible());
}

// Mixed: each question from one of the activities named, more than one of them asked, until the
// right answers required; then a session whose last day is past, or that names no activity, is
// not started.
TEST(Seance, MelangeeJusquAuxBonnesReponses) {
  Fenetre w({}, 1366 * 15, 768 * 15);
  Form1& f = *w;
  Temoin t;
  f.setRegistre(&t);
  SeanceDeTravail s;
  s.id = QStringLiteral("m");
  s.activites = {0, 3, 8};
  s.melange = true;
  s.bonnes = 8;
  ASSERT_TRUE(f.lanceSeance(s));
  EXPECT_EQ(f.LabelTitreExo.caption(), QStringLiteral(" Séance de travail"));
  int questions = 0;
  while (f.ecran() == Ecran::Question && questions < 20) {
    const FicheActivite& fiche = f.ficheActivite(f.state.Activite);
    EXPECT_EQ(f.RéponseBox.maxLength(), fiche.longueurReponse);
    EXPECT_EQ(f.LabelTitreExo.caption(), QStringLiteral(" Séance de travail"));
    repondEtSuit(w, questions % 3 != 1);
    ++questions;
  }
  EXPECT_EQ(f.ecran(), Ecran::Resume);
  EXPECT_EQ(f.state.NbBonnes, 8);
  EXPECT_EQ(questions, 12);
  std::vector<int> vues = t.activites;
  for (int a : vues) EXPECT_TRUE(a == 0 || a == 3 || a == 8) << a;
  std::sort(vues.begin(), vues.end());
  vues.erase(std::unique(vues.begin(), vues.end()), vues.end());
  EXPECT_GT(vues.size(), 1u);
  f.Form_KeyUp(82, 0);

  SeanceDeTravail finie = s;
  finie.fin = QDate::currentDate().addDays(-1);
  EXPECT_FALSE(f.lanceSeance(finie));
  SeanceDeTravail vide = s;
  vide.activites = {9};
  EXPECT_FALSE(f.lanceSeance(vide));
  EXPECT_EQ(f.ecran(), Ecran::Menu);
  EXPECT_EQ(t.debuts.size(), 1u);
}

}  // namespace
