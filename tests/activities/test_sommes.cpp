// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "numbers/Nombres.h"
#include "tests/support/Aides.h"
#include "tests/support/Fenetre.h"

namespace {

const QString T = QString(QChar(0x2013));  // the long dash of signs and operators

// Reads a number written in display form ("– 3,6", "0,4", "12"), independently of the program.
double lu(QString s) {
  bool negatif = false;
  if (s.startsWith(T + QStringLiteral(" "))) {
    negatif = true;
    s = s.mid(2);
  }
  s.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = s.toDouble(&ok);
  EXPECT_TRUE(ok) << s.toStdString();
  return negatif ? -v : v;
}

// The terms of a chain like "– 3,9 – 1,2  + 2,1": a sign token applies to the number after it.
std::vector<double> termes(const QString& chaine) {
  std::vector<double> v;
  double signe = 1;
  for (const QString& jeton : chaine.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (jeton == T) signe = -1;
    else if (jeton == QStringLiteral("+")) signe = 1;
    else {
      v.push_back(signe * lu(jeton));
      signe = 1;
    }
  }
  return v;
}

// Thousandths as a whole number, to compare sizes written with at most three decimals.
long long milliemes(double x) { return std::llround(std::fabs(x) * 1000); }

// Rnd values that give a chosen result of round(Rnd x n) + c.
float pour(int voulu, float n, float c = 0) { return (static_cast<float>(voulu) - c) / n; }

struct Sommes : ::testing::Test {
  void prepare(int activite, short bonnes, short demandees = 10) {
    f->state.Activite = static_cast<short>(activite);
    f->state.NbBonnes = bonnes;
    f->state.BonnesDemandees = demandees;
    f->state.Zoom = 1;
    for (Label& n : f->Nb) {
      n.hide();
      n.setCaption(QString());
    }
  }
  void pose(int activite) { f->activite(activite)->ask(*f); }
  // Forgets what earlier questions left behind, so that no scripted draw is rejected for them.
  void oublie() {
    f->state.Precedent1 = f->state.Precedent2 = 0;
    f->state.Texte2 = QString();
    f->state.Nombre1 = 0;
  }
  // Puts a script after what is left and tells how many draws the next question takes from it.
  std::size_t tirages(const std::vector<float>& script) {
    f.random.push(script);
    return f.random.drawn();
  }
  QStringList corrige(int activite) {
    f->Commentaire.cls();
    f->activite(activite)->correct(*f);
    return f->Commentaire.printedLines();
  }
  Fenetre f;
};

// ---------------------------------------------------------------- sums of two relatives

TEST_F(Sommes, WorkedExamplesOfTwoTerms) {
  const QString marge(12, QLatin1Char(' '));
  struct Cas {
    const char* nom;
    int activite;
    short bonnes;
    std::vector<float> tirages;  // a, b, r and for activity 2 the scale
    QString premier, signe, second, attendue, valeur;
    double base;
    QStringList corrige;  // lines 2 to 4 of the thermometer, when checked
    float a, b;           // the terms the figure is drawn for
  };
  const Cas cas[] = {
      {"activity 1, start of a run", 0, 0, {0.25f, 0.99f, 0.9f},
       "2", T, "5", T + " 3", "-3", 15,
       {marge + "• Il fait 2 °C ", marge + "• La température baisse de 5 °C ",
        marge + "• Donc elle passe à  " + T + " 3 °C. "}, 2, -5},
      {"activity 1, one good answer", 0, 1, {pour(6, 9), pour(3, 9), 0.5f},
       T + " 7", T, "4", T + " 11", "-11", 15,
       {marge + "• Il fait " + T + " 7 °C ", marge + "• La température baisse de 4 °C ",
        marge + "• Donc elle passe à  " + T + " 11 °C. "}, -7, -4},
      {"activity 2, three good answers", 1, 3, {pour(11, 15), pour(4, 15), 0.2f, 0.25f},
       T + " 3,6", "+", "1,5", T + " 2,1", "-2.1", 25,
       {marge + "• Il fait " + T + " 3,6 °C ", marge + "• La température monte de 1,5 °C ",
        marge + "• Donc elle passe à  " + T + " 2,1 °C. "}, -3.6f, 1.5f},
      {"activity 2, scale one half: a whole result", 1, 0, {0.99f, 0.5f, 0.1f, 0.5f},
       T + " 2,5", "+", "1,5", T + " 1", "-1", 25, {}, -2.5f, 1.5f},
      {"activity 2, scale one tenth: leading zeros", 1, 0, {0.75f, 0.0f, 0.1f, 0.0f},
       T + " 0,4", "+", "0,1", T + " 0,3", "-.3", 25, {}, -0.4f, 0.1f},
      {"positive first term written without a sign", 0, 0, {0.5f, 0.0f, 0.97f},
       "3", "+", "1", "4", "4", 15, {}, 3, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    oublie();
    const std::size_t avant = tirages(c.tirages);
    prepare(c.activite, c.bonnes);
    pose(c.activite);
    EXPECT_EQ(f.random.drawn() - avant, c.tirages.size());
    EXPECT_EQ(f->Nb[0].caption(), c.premier);
    EXPECT_EQ(f->Nb[1].caption(), c.signe);
    EXPECT_EQ(f->Nb[2].caption(), c.second);
    EXPECT_EQ(f->Nb[3].caption(), "=");
    const QString ligne = c.premier + " " + c.signe + " " + c.second;
    EXPECT_EQ(f->state.Texte1, ligne);
    EXPECT_EQ(f->state.EcritureAttendue, c.attendue);
    EXPECT_EQ(f->state.ValeurAttendue, c.valeur);
    EXPECT_EQ(f->BonneRéponse.caption(), ligne + " = " + c.attendue);
    EXPECT_NEAR(f->state.TempsLimite / Seconde, c.base, 1e-6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f->Nb[i].visible(), i < 4) << i;

    // Each label one gap after the one before; the answer box takes the hidden fifth place.
    for (int i = 1; i <= 4; ++i)
      EXPECT_FLOAT_EQ(f->Nb[i].left(), f->Nb[i - 1].left() + f->Nb[i - 1].width() + 120) << i;
    EXPECT_FLOAT_EQ(f->RéponseBox.left(), f->Nb[3].left() + f->Nb[3].width() + 120);

    const QStringList lignes = corrige(c.activite);
    ASSERT_EQ(lignes.size(), 6);
    EXPECT_EQ(lignes[0], "Pour calculer  " + ligne + "   tu peux utiliser “le thermomètre” :");
    if (!c.corrige.isEmpty()) {
      EXPECT_EQ(lignes.mid(1, 3), c.corrige);
    }
    EXPECT_EQ(lignes[2].contains("monte de "), c.signe == "+");
    EXPECT_EQ(lignes[4], "Pour calculer  " + ligne + "   tu peux aussi utiliser “l'ascenseur” :");
    EXPECT_EQ(lignes[5], "               Observe le dessin ci-contre.");

    // The figure is drawn for the two signed terms: its labels name them.
    EXPECT_TRUE(f->Dessin.visible());
    const QStringList etiquettes = f->Dessin.printedLines();
    ASSERT_EQ(etiquettes.size(), 3);
    EXPECT_TRUE(etiquettes[0].endsWith(AfficheNombre(c.a, -1, -1))) << etiquettes[0].toStdString();
    EXPECT_TRUE(etiquettes[1].endsWith(AfficheNombre(c.b, -1, -1))) << etiquettes[1].toStdString();
  }
}

TEST_F(Sommes, SpeedScalesTheTimeLimit) {
  const struct {
    int activite;
    short rapidite;
    double secondes;
  } cas[] = {{0, 10, 7.5}, {0, 1, 75}, {1, 10, 12.5}, {2, 5, 60}, {2, 1, 300}};
  for (const auto& c : cas) {
    prepare(c.activite, 0);
    f->state.Rapidite = c.rapidite;
    pose(c.activite);
    EXPECT_NEAR(f->state.TempsLimite / Seconde, c.secondes, 1e-6) << c.activite << " " << c.rapidite;
  }
}

TEST_F(Sommes, SizeBoundFollowsTheGoodAnswersRoundedToEven) {
  // The largest first term: a drawn as big as it can be, b = 1, pattern "– a – b".
  const struct {
    short bonnes, demandees;
    const char* premier;
  } cas[] = {
      {0, 10, "5"},  {1, 10, "10"}, {2, 10, "16"}, {9, 10, "16"},
      {1, 20, "5"},   // 0.5 rounds to 0
      {3, 20, "16"},  // 1.5 rounds to 2
      {5, 40, "10"},  // 1.25 rounds to 1
  };
  for (const auto& c : cas) {
    oublie();
    const std::size_t avant = tirages({0.99999f, 0.0f, 0.5f});
    prepare(0, c.bonnes, c.demandees);
    pose(0);
    EXPECT_EQ(f->Nb[0].caption(), T + " " + c.premier) << c.bonnes << "/" << c.demandees;
    EXPECT_EQ(f.random.drawn() - avant, 3u);
  }
}

TEST_F(Sommes, RejectedDrawsAreMadeAgainWithFreshValues) {
  // Results of the last two questions 3 and -1 (sizes 3 and 1), previous first term 2.
  f->state.Precedent1 = 3;
  f->state.Precedent2 = -1;
  f->state.Texte2 = QStringLiteral(" 2");
  const std::size_t avant0 = tirages({
      0.5f,  0.5f,  0.9f,   // 3 – 3: equal sizes
      0.25f, 0.75f, 0.9f,   // 2 – 4: the second twice the first
      0.75f, 0.25f, 0.9f,   // 4 – 2: the first twice the second
      0.0f,  0.75f, 0.9f,   // 1 – 4 = – 3: the size of the last result
      0.5f,  0.75f, 0.9f,   // 3 – 4 = – 1: the size of the result before
      0.25f, 0.99f, 0.99f,  // 2 + 5: the previous first term again
      0.99f, 0.0f,  0.5f,   // – 5 – 1 = – 6: accepted
  });
  prepare(0, 0);
  pose(0);
  EXPECT_EQ(f.random.drawn() - avant0, 21u);
  EXPECT_EQ(f->state.Texte1, T + " 5 " + T + " 1");
  EXPECT_EQ(f->state.ValeurAttendue, "-6");
  EXPECT_EQ(f->state.Precedent1, -6);
  EXPECT_EQ(f->state.Precedent2, 3);
  EXPECT_EQ(f->state.Texte2, "-5");
  EXPECT_EQ(f->state.Nombre1, -5);
  EXPECT_EQ(f->state.Nombre2, -1);
  EXPECT_EQ(f->state.Nombre3, 1);

  // A text left by another activity reads as 0 and excludes nothing.
  oublie();
  f->state.Texte2 = QStringLiteral("ap");
  const std::size_t avant = tirages({0.25f, 0.99f, 0.99f});
  prepare(0, 0);
  pose(0);
  EXPECT_EQ(f.random.drawn() - avant, 3u);
  EXPECT_EQ(f->state.Texte1, "2 + 5");
}

TEST_F(Sommes, TwoTermInvariantsOverManyQuestions) {
  for (int activite : {0, 1}) {
    SCOPED_TRACE(activite);
    double premierAvant = NAN;
    std::vector<long long> resultats;  // sizes of results in units, latest last
    std::set<int> echelles, tailles[3];
    std::set<QString> formes;
    for (int n = 0; n < 20000; ++n) {
      const short bonnes = static_cast<short>(n % 12);
      prepare(activite, bonnes);
      const short precedent1 = f->state.Precedent1;
      pose(activite);
      const QString a = f->Nb[0].caption(), op = f->Nb[1].caption(), b = f->Nb[2].caption();
      ASSERT_TRUE(op == "+" || op == T) << op.toStdString();
      ASSERT_FALSE(b.startsWith(T)) << b.toStdString();
      ASSERT_FALSE(a.contains('-') || b.contains('-')) << "a hyphen for a sign";
      const double x = lu(a), y = op == T ? -lu(b) : lu(b);
      const double valeur = x + y;
      ASSERT_NE(milliemes(valeur), 0);
      ASSERT_NEAR(ValeurTexte(f->state.ValeurAttendue), valeur, 1e-9) << a.toStdString();
      ASSERT_NEAR(LitNombre(f->state.EcritureAttendue), valeur, 1e-9);
      ASSERT_EQ(f->state.Texte1, a + " " + op + " " + b);
      ASSERT_EQ(f->BonneRéponse.caption(), f->state.Texte1 + " = " + f->state.EcritureAttendue);

      // No equal sizes, no size twice the other.
      const long long sa = milliemes(x), sb = milliemes(y);
      ASSERT_NE(sa, sb);
      ASSERT_NE(sa, 2 * sb);
      ASSERT_NE(2 * sa, sb);

      // The scale, and the terms in units within the bound of this point of the run.
      const int k = activite == 0 ? 10 : static_cast<int>(std::lround(f->state.Nombre3 * 10));
      const double echelle = k / 10.0;
      if (activite == 1) {
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 9);
        echelles.insert(k);
      }
      const long long ua = std::llround(x / echelle), ub = std::llround(y / echelle);
      ASSERT_NEAR(ua * echelle, x, 1e-9);
      ASSERT_NEAR(ub * echelle, y, 1e-9);
      const int palier = bonnes == 0 ? 0 : bonnes == 1 ? 1 : 2;
      const long long borne = palier == 0 ? 5 : palier == 1 ? 10 : 16;
      ASSERT_GE(std::llabs(ua), 1);
      ASSERT_GE(std::llabs(ub), 1);
      ASSERT_LE(std::llabs(ua), borne);
      ASSERT_LE(std::llabs(ub), borne);
      tailles[palier].insert(static_cast<int>(std::llabs(ua)));
      tailles[palier].insert(static_cast<int>(std::llabs(ub)));
      formes.insert(QString(x < 0 ? "-" : "+") + op);

      // No repeat of the previous first term, nor of the result sizes of the last two questions.
      ASSERT_NE(static_cast<double>(ua), premierAvant);
      const long long us = std::llabs(ua + ub);
      for (long long r : resultats) ASSERT_NE(us, r);
      ASSERT_EQ(f->state.Precedent1, ua + ub);
      ASSERT_EQ(f->state.Precedent2, precedent1);
      premierAvant = static_cast<double>(ua);
      resultats.push_back(us);
      if (resultats.size() > 2) resultats.erase(resultats.begin());
    }
    // Every size of each bound is reached, every sign pattern and every scale.
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(tailles[p].size(), p == 0 ? 5u : p == 1 ? 10u : 16u) << p;
    EXPECT_EQ(formes.size(), 4u);
    if (activite == 1) {
      EXPECT_EQ(echelles.size(), 9u);
    }
  }
}

// Sums whose single-precision value misses the decimal the pupil reads by a unit of its seventh
// digit: the figure writes the decimal (– 8,1 and not – 8,099999; + 5,4 and not + 5,400001).
TEST_F(Sommes, FigureWritesTheSumOfTheDecimalsShown) {
  const struct {
    std::vector<float> tirages;  // a, b, r, scale
    QString ligne, attendue;
    QStringList etiquettes;
  } cas[] = {
      {{pour(0, 9), pour(7, 9), 0.5f, 0.99f}, T + " 0,9 " + T + " 7,2", T + " 8,1",
       {T + " 0,9", T + " 7,2", T + " 8,1"}},
      {{pour(1, 9), pour(6, 9), 0.97f, pour(5, 8)}, "1,2 + 4,2", "5,4", {"+ 1,2", "+ 4,2", "+ 5,4"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne.toStdString());
    oublie();
    const std::size_t avant = tirages(c.tirages);
    prepare(1, 1);
    pose(1);
    EXPECT_EQ(f.random.drawn() - avant, c.tirages.size());
    EXPECT_EQ(f->state.Texte1, c.ligne);
    EXPECT_EQ(f->state.EcritureAttendue, c.attendue);
    corrige(1);
    EXPECT_EQ(f->Dessin.printedLines(), c.etiquettes);
  }
}

// ---------------------------------------------------------------- sum of several relatives

TEST_F(Sommes, WorkedExamplesOfSeveralTerms) {
  struct Cas {
    const char* nom;
    short bonnes;
    std::vector<float> tirages;
    QString chaine, valeur, attendue;
    QStringList conseil;
    QString regroupement;
    float echelle;  // Nombre5 afterwards
  };
  const Cas cas[] = {
      {"three decimals, one positive", 0,
       {pour(4, 9, 1), pour(13, 19, 1), pour(7, 9, 1), 0.5f, 0.5f, pour(1, 6), 0.9f, pour(3, 9, 1)},
       T + " 3,9 " + T + " 1,2  + 2,1", "-3", T + " 3",
       {"tu peux placer en tête le terme positif,", "et regrouper les termes négatifs :"},
       T + " 3,9 " + T + " 1,2  + 2,1 = 2,1 " + T + " ( 3,9 + 1,2 ) = 2,1 " + T + " 5,1 = " + T + " 3",
       3},
      {"four integers, two positive", 8,
       {pour(6, 9, 1), pour(15, 19, 1), pour(2, 9, 1), 0.5f, 0.9f, pour(9, 9, 1), 0.0f, 0.9f},
       T + " 15 + 6 " + T + " 2 + 9", "-2", T + " 2",
       {"tu peux regrouper les termes positifs", "et les termes négatifs :"},
       T + " 15 + 6 " + T + " 2 + 9 = ( 6 + 9 ) " + T + " ( 15 + 2 ) = 15 " + T + " 17 = " + T + " 2",
       7},
      {"three decimals, all negative", 0,
       {pour(5, 9, 1), pour(8, 19, 1), pour(3, 9, 1), 0.5f, 0.5f, 0.5f, 0.1f, pour(5, 9, 1)},
       T + " 4 " + T + " 2,5 " + T + " 1,5", "-8", T + " 8", {"tu peux regrouper les termes négatifs :"},
       T + " 4 " + T + " 2,5 " + T + " 1,5 =  " + T + " ( 4 + 2,5 + 1,5 ) = " + T + " 8", 5},
      {"three whole numbers at scale 10, positive first term", 0,
       {pour(2, 9, 1), pour(12, 19, 1), pour(5, 9, 1), 0.5f, 0.5f, pour(2, 6), 0.9f, 0.99999f},
       "12 " + T + " 2 " + T + " 5", "5", "5", {"tu peux regrouper les termes négatifs :"},
       "12 " + T + " 2 " + T + " 5 = 12 " + T + " ( 2 + 5 ) = 12 " + T + " 7 = 5", 10},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    oublie();
    f->state.Nombre5 = 7;
    f->state.Precedent1 = 1;
    f->state.Precedent2 = 2;
    const std::size_t avant = tirages(c.tirages);
    prepare(2, c.bonnes);
    pose(2);
    EXPECT_EQ(f.random.drawn() - avant, c.tirages.size());
    EXPECT_EQ(f->Nb[0].caption(), c.chaine);
    EXPECT_EQ(f->state.Texte1, c.chaine);
    EXPECT_EQ(f->Nb[1].caption(), "=");
    EXPECT_EQ(f->state.ValeurAttendue, c.valeur);
    EXPECT_EQ(f->state.EcritureAttendue, c.attendue);
    EXPECT_EQ(f->BonneRéponse.caption(), c.chaine + " = " + c.attendue);
    EXPECT_EQ(f->state.Nombre5, c.echelle);
    EXPECT_EQ(f->state.Precedent2, 1);
    EXPECT_EQ(f->state.Precedent1, std::lround(ValeurTexte(c.valeur) * (c.echelle == 7 ? 1 : 10 / c.echelle)));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f->Nb[i].visible(), i < 3) << i;
    for (int i = 1; i <= 2; ++i)
      EXPECT_FLOAT_EQ(f->Nb[i].left(), f->Nb[i - 1].left() + f->Nb[i - 1].width() + 120) << i;
    EXPECT_FLOAT_EQ(f->RéponseBox.left(), f->Nb[2].left());

    QStringList attendu = {"", "Pour calculer  " + c.chaine};
    attendu += c.conseil;
    attendu += QStringList{"", c.regroupement};
    EXPECT_EQ(corrige(2), attendu);
    EXPECT_FALSE(f->Dessin.visible());
  }
}

TEST_F(Sommes, SeveralTermsRejectsRepeatsAndDrawsEachTermAgainAlone) {
  f->state.Precedent1 = -10;
  f->state.Precedent2 = -16;
  f->state.Nombre1 = 13;
  f->state.Nombre5 = 7;
  const float t4 = pour(4, 9, 1), t7 = pour(7, 9, 1), t9 = pour(9, 9, 1), t13 = pour(13, 19, 1);
  const std::size_t avant = tirages({
      t4, pour(4, 19, 1), t13, t4, t4, t7, 0.5f, 0.9f, pour(1, 6), 0.9f,  // -4 - 13 + 7 = -10
      t4, t13, t7, 0.5f, 0.9f, 0.0f, 0.9f,                               // 4 - 13 - 7 = -16
      t4, t13, t7, 0.5f, 0.9f, pour(2, 6), 0.9f,                         // first term 13 again
      t4, t13, t7, 0.5f, 0.1f, t4, t7, t9, 0.5f, 0.1f,                   // accepted
  });
  prepare(2, 1);
  pose(2);
  EXPECT_EQ(f.random.drawn() - avant, 34u);
  EXPECT_EQ(f->state.Texte1, T + " 13 " + T + " 4 " + T + " 7 + 9");
  EXPECT_EQ(f->state.ValeurAttendue, "-15");
  EXPECT_EQ(f->state.Precedent1, -15);
  EXPECT_EQ(f->state.Precedent2, -10);
  EXPECT_EQ(f->state.Nombre4, 9);
  EXPECT_EQ(f->state.Nombre5, 7);  // a four-term question keeps the scale of the last three-term one
  EXPECT_EQ(corrige(2), (QStringList{"", "Pour calculer  " + f->state.Texte1,
                                     "tu peux placer en tête le terme positif,",
                                     "et regrouper les termes négatifs :", "",
                                     f->state.Texte1 + " = 9 " + T + " ( 13 + 4 + 7 ) = 9 " + T +
                                         " 24 = " + T + " 15"}));
}

TEST_F(Sommes, FourthTermChance) {
  const struct {
    short bonnes, demandees;
    float r1, r2;
    bool quatre;
  } cas[] = {
      {0, 10, 0.9f, 0.1f, false},   // no fourth term before the first good answer
      {1, 10, 0.9f, 0.1f, true},    // r2 < 0.2 once a good answer is given
      {1, 10, 0.9f, 0.2f, false},
      {7, 10, 0.9f, 0.5f, false},   // q = 7
      {8, 10, 0.31f, 0.5f, true},   // q = 8 and r1 > 0.3
      {8, 10, 0.29f, 0.5f, false},
      {15, 20, 0.9f, 0.5f, true},   // 7.5 rounds to 8
      {13, 20, 0.9f, 0.5f, false},  // 6.5 rounds to 6
  };
  for (const auto& c : cas) {
    std::vector<float> script = {pour(4, 9, 1), pour(13, 19, 1), pour(7, 9, 1), c.r1, c.r2};
    if (c.quatre) script.push_back(pour(9, 9, 1));
    script.insert(script.end(), {0.5f, 0.9f});
    if (!c.quatre) script.push_back(pour(3, 9, 1));
    oublie();
    const std::size_t avant = tirages(script);
    prepare(2, c.bonnes, c.demandees);
    pose(2);
    EXPECT_EQ(f.random.drawn() - avant, script.size()) << c.bonnes << "/" << c.demandees;
    EXPECT_EQ(f->state.Texte1, c.quatre ? T + " 13 " + T + " 4 " + T + " 7 + 9"
                                        : T + " 3,9 " + T + " 1,2 " + T + " 2,1")
        << c.bonnes << "/" << c.demandees;
  }
}

TEST_F(Sommes, SeveralTermInvariantsOverManyQuestions) {
  std::vector<long long> sommes;  // sums in units of the last two questions
  std::set<int> echelles;
  int quatreTermes = 0, quatrièmeNégatif = 0;
  for (int n = 0; n < 20000; ++n) {
    const short bonnes = static_cast<short>(n % 11);
    prepare(2, bonnes);
    const double nombre1Avant = f->state.Nombre1;
    pose(2);
    const QString chaine = f->Nb[0].caption();
    const std::vector<double> t = termes(chaine);
    ASSERT_TRUE(t.size() == 3 || t.size() == 4) << chaine.toStdString();
    ASSERT_FALSE(chaine.contains('-')) << "a hyphen for a sign";
    ASSERT_EQ(f->state.Texte1, chaine);
    ASSERT_EQ(f->BonneRéponse.caption(), chaine + " = " + f->state.EcritureAttendue);

    // Two blanks only before a positive third term.
    ASSERT_EQ(chaine.contains("  "), t[2] > 0) << chaine.toStdString();
    ASSERT_EQ(chaine.count("  "), t[2] > 0 ? 1 : 0);

    double valeur = 0;
    for (double x : t) valeur += x;
    ASSERT_NEAR(ValeurTexte(f->state.ValeurAttendue), valeur, 1e-9) << chaine.toStdString();
    ASSERT_NEAR(LitNombre(f->state.EcritureAttendue), valeur, 1e-9);

    // Terms in units: whole numbers in a four-term question, tenths of the scale otherwise.
    std::vector<long long> u;
    if (t.size() == 4) {
      ASSERT_EQ(bonnes == 0, false) << "a fourth term before the first good answer";
      ++quatreTermes;
      if (t[3] < 0) ++quatrièmeNégatif;
      for (double x : t) {
        ASSERT_EQ(x, std::round(x));
        u.push_back(std::llround(x));
      }
    } else {
      const int d = static_cast<int>(f->state.Nombre5);
      ASSERT_GE(d, 1);
      ASSERT_LE(d, 10);
      echelles.insert(d);
      for (double x : t) {
        u.push_back(std::llround(x * 10 / d));
        ASSERT_NEAR(static_cast<double>(u.back()) * d / 10, x, 1e-9) << chaine.toStdString();
      }
    }
    std::set<long long> vues;
    for (std::size_t i = 0; i < u.size(); ++i) {
      ASSERT_NE(u[i], 0);
      ASSERT_LE(std::llabs(u[i]), i == 0 ? 20 : 10);
      ASSERT_TRUE(vues.insert(std::llabs(u[i])).second) << "equal sizes in " << chaine.toStdString();
    }
    const int negatifsEnTete = (u[0] < 0) + (u[1] < 0) + (u[2] < 0);
    ASSERT_GE(negatifsEnTete, 2);
    if (u.size() == 4 && negatifsEnTete == 3) {
      ASSERT_GT(u[3], 0) << "four negative terms";
    }

    long long somme = 0;
    for (long long x : u) somme += x;
    ASSERT_NE(somme, 0);
    for (long long s : sommes) ASSERT_NE(somme, s);
    ASSERT_NE(static_cast<double>(u[0]), nombre1Avant);
    ASSERT_EQ(f->state.Precedent1, somme);
    sommes.push_back(somme);
    if (sommes.size() > 2) sommes.erase(sommes.begin());
  }
  EXPECT_EQ(echelles.size(), 10u);
  EXPECT_GT(quatreTermes, 0);
  EXPECT_GT(quatrièmeNégatif, 0);
}

}  // namespace

namespace {

// The whole road of one question in the window: the menu entry asks it, a wrong answer brings
// the verdict, the expected line, the correction and, for a sum of two, the figure.
TEST(SommesDansLaFenetre, WrongAnswerShowsTheCorrection) {
  const struct {
    int activite;
    std::vector<float> tirages;
    QString attendue, premiereLigne;
    int lignes, reponse;  // lines of the correction, label that shows the typed answer
    bool figure;
    double secondes;      // the first question's limit, with its allowance
  } cas[] = {
      {0, {0.25f, 0.99f, 0.9f}, "2 – 5 = – 3",
       "Pour calculer  2 – 5   tu peux utiliser “le thermomètre” :", 6, 4, true, 25},
      {2, {pour(4, 9, 1), pour(13, 19, 1), pour(7, 9, 1), 0.5f, 0.5f, pour(1, 6), 0.9f,
           pour(3, 9, 1)},
       "– 3,9 – 1,2  + 2,1 = – 3", "", 6, 2, false, 70},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.activite);
    Fenetre w(c.tirages);
    w->EtiMenu_Click(c.activite);
    EXPECT_EQ(w.random.drawn(), c.tirages.size());
    EXPECT_EQ(w->BonneRéponse.caption(), c.attendue);
    EXPECT_NEAR(w->state.TempsLimite * 86400, c.secondes, 1e-6);
    EXPECT_FLOAT_EQ(w->RéponseBox.left(), w->Nb[c.reponse].left());
    EXPECT_FLOAT_EQ(w->RéponseBox.top(), w->Nb[0].top());

    w->state.ReponseTapee = QStringLiteral("7");
    w->RéponseBox.setText(QStringLiteral("7"));
    w->EntréeRéponse_Click();
    EXPECT_TRUE(w->Faux.visible());
    EXPECT_EQ(w->Faux.caption(), "Tu n'as pas donné la bonne réponse.");
    EXPECT_EQ(w->Nb[c.reponse].caption(), "7");
    EXPECT_TRUE(w->Commentaire.visible());
    const QStringList lignes = w->Commentaire.printedLines();
    ASSERT_EQ(lignes.size(), c.lignes);
    EXPECT_EQ(lignes[0], c.premiereLigne);
    EXPECT_EQ(w->Dessin.visible(), c.figure);
    EXPECT_EQ(w->Dessin.drawOps().size(), c.figure ? 12u : 0u);

    // The next question hides the figure and the correction again.
    w.attends(4);
    w->NouvelleQuestion();
    EXPECT_FALSE(w->Dessin.visible());
    EXPECT_FALSE(w->Commentaire.visible());
  }
}

}  // namespace
