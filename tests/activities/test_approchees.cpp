// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <algorithm>
#include <vector>

#include "activities/decimals/ValeursApprochees.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "tests/support/Aides.h"
#include "tests/support/Fenetre.h"

namespace {

// Draws of the ten digits: leading pair, d2, d3, d4, group, closing pair.
std::vector<float> Chiffres(int A, int d2, int d3, int d4, int B, int C) {
  return {R(A, 87, 11), R(d2, 8, 1), R(d3, 8, 1), R(d4, 8, 1), R(B, 887, 111), R(C, 87, 11)};
}

// Draws choosing a rank of k decimals for a magnitude u.
std::vector<float> Rang(int u, int k) {
  std::vector<float> v;
  int premier = u == 1 ? 2 : u == 2 ? 1 : 0;
  for (int i = premier; i < k; ++i) v.push_back(0.75f);
  if (k < 3) v.push_back(0.25f);
  return v;
}

// Draws of a kind: j and the further value r.
std::vector<float> Sorte(const QString& k, float r = 0.5f) {
  int j = 1;
  if (k == "ap") j = 0;
  if (k == "ar") j = 2;
  if (k == "a+") j = 4;
  if (k == "a-") j = 5;
  return {R(j, 5, 0), r};
}

void Ajoute(std::vector<float>& a, const std::vector<float>& b) { a.insert(a.end(), b.begin(), b.end()); }

// A window whose activity 7 is asked directly, without the question cycle around it.
struct Question7 {
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f{clock, random};
  Activity* activite = nullptr;

  Question7() {
    f.state.Activite = 6;
    f.state.Zoom = 1;
    f.state.Precedent1 = 0;
    f.state.Precedent2 = 0;
    activite = f.activite(6);
  }
  // As the question cycle does before every question: the line emptied and hidden.
  void pose() {
    for (Label& n : f.Nb) {
      n.hide();
      n.setCaption(QString());
    }
    f.BonneRéponse.hide();
    activite->ask(f);
  }
  QStringList corrige() {
    f.Commentaire.cls();
    activite->correct(f);
    return f.Commentaire.printedLines();
  }
};

struct Exemple {
  int A, d2, d3, d4, B, C, u, k;
  QString sorte;
  QString question, nombre, valeur, ecriture, etiquette, texte5, texte6;
  int nombre3;
  QStringList correction;  // empty: not checked
};

TEST(ValeursApprochees, WorkedExamplesAndTheirCorrections) {
  const std::vector<Exemple> exemples = {
      {45, 7, 2, 9, 381, 56, 1, 2, "ar", "Donne l'arrondi au centième de 0,045729381", "0,045729381",
       ".05", "0,05", "0,05", "4", "5", 5,
       {"", "0,045729381 est compris entre 4 centièmes et 5 centièmes.", "",
        "Le chiffre des millièmes de 0,045729381 étant 5, pour donner",
        "l'arrondi au centième, tu prends la plus grande valeur “5 centièmes”", "c'est à dire 0,05"}},
      {31, 6, 4, 8, 259, 73, 1, 2, "t", "Donne la troncature au centième de 0,031648259", "0,031648259",
       ".03", "0,03", "0,03", "3", "4", 1, {}},
      {19, 5, 6, 2, 734, 81, 2, 3, "t", "Donne la troncature au millième de 0,195627348", "0,195627348",
       ".195", "0,195", "0,195", "195", "196", 6,
       {"", "0,195627348 est compris entre 195 millièmes et 196 millièmes.", "",
        "Pour donner la troncature au millième, tu gardes la plus petite valeur",
        "“195 millièmes” c'est à dire 0,195"}},
      {63, 8, 1, 4, 527, 39, 3, 1, "a+",
       "Donne la valeur approchée au dixième par excès de 6,381452739", "6,381452739", "6.4", "6,4",
       "6,4", "63", "64", 8,
       {"", "6,381452739 est compris entre 63 dixièmes et 64 dixièmes.", "",
        "Pour donner la valeur approchée au dixième par excès, tu prends",
        "la plus grande valeur “64 dixièmes” c'est à dire 6,4"}},
      {82, 4, 7, 1, 965, 23, 3, 2, "a-",
       "Donne la valeur approchée au centième par défaut de 8,247196523", "8,247196523", "8.24",
       "8,24", "8,24", "824", "825", 7, {}},
      {27, 3, 9, 6, 148, 52, 4, 0, "ap", "Donne une valeur approchée à l'unité de 27,39614852",
       "27,39614852", "27", "27", "27  et  28", "27", "28", 3,
       {"", "27,39614852 est compris entre 27 unités et 28 unités.", "",
        "Il y a donc deux valeurs approchées de 27,39614852 à l'unité :",
        "“27 unités” et “28 unités”, c'est à dire 27  et  28"}},
      {53, 8, 1, 6, 427, 19, 4, 3, "ar", "Donne l'arrondi au millième de 53,81642719", "53,81642719",
       "53.816", "53,816", "53,816", "53816", "53817", 4,
       {"", "53,81642719 est compris entre 53816 millièmes et 53817 millièmes.", "",
        "Le chiffre des dix-millièmes de 53,81642719 étant 4, pour donner",
        "l'arrondi au millième, tu gardes la plus petite valeur “53816 millièmes”",
        "c'est à dire 53,816"}},
      {89, 3, 6, 2, 415, 27, 3, 1, "ar", "Donne l'arrondi au dixième de 8,936241527", "8,936241527", "8.9",
       "8,9", "8,9", "89", "90", 3,
       {"", "8,936241527 est compris entre 89 dixièmes et 90 dixièmes.", "",
        "Le chiffre des centièmes de 8,936241527 étant 3, pour donner",
        "l'arrondi au dixième, tu gardes la plus petite valeur “89 dixièmes”", "c'est à dire 8,9"}},
      // One rank unit below: the singular after the lower count, the plural after the upper one
      // even when it is 2.
      {14, 6, 2, 3, 851, 23, 1, 2, "a-",
       "Donne la valeur approchée au centième par défaut de 0,014623851", "0,014623851", ".01", "0,01",
       "0,01", "1", "2", 4,
       {"", "0,014623851 est compris entre 1 centième et 2 centièmes.", "",
        "Pour donner la valeur approchée au centième par défaut, tu gardes",
        "la plus petite valeur “1 centième” c'est à dire 0,01"}},
      {14, 6, 2, 3, 851, 23, 1, 2, "a+",
       "Donne la valeur approchée au centième par excès de 0,014623851", "0,014623851", ".02", "0,02",
       "0,02", "1", "2", 4,
       {"", "0,014623851 est compris entre 1 centième et 2 centièmes.", "",
        "Pour donner la valeur approchée au centième par excès, tu prends",
        "la plus grande valeur “2 centièmes” c'est à dire 0,02"}},
      {14, 6, 2, 3, 851, 23, 1, 2, "ar", "Donne l'arrondi au centième de 0,014623851", "0,014623851",
       ".01", "0,01", "0,01", "1", "2", 4,
       {"", "0,014623851 est compris entre 1 centième et 2 centièmes.", "",
        "Le chiffre des millièmes de 0,014623851 étant 4, pour donner",
        "l'arrondi au centième, tu gardes la plus petite valeur “1 centième”", "c'est à dire 0,01"}},
      {14, 6, 2, 3, 851, 23, 1, 2, "t", "Donne la troncature au centième de 0,014623851", "0,014623851",
       ".01", "0,01", "0,01", "1", "2", 4,
       {"", "0,014623851 est compris entre 1 centième et 2 centièmes.", "",
        "Pour donner la troncature au centième, tu gardes la plus petite valeur",
        "“1 centième” c'est à dire 0,01"}},
      {14, 6, 2, 3, 851, 23, 1, 2, "ap", "Donne une valeur approchée au centième de 0,014623851",
       "0,014623851", ".01", "0,01", "0,01  et  0,02", "1", "2", 4,
       {"", "0,014623851 est compris entre 1 centième et 2 centièmes.", "",
        "Il y a donc deux valeurs approchées de 0,014623851 au centième :",
        "“1 centième” et “2 centièmes”, c'est à dire 0,01  et  0,02"}},
      // The upper value is written from its digits: the sum 0,064 + 0,001 in single precision
      // would be written 0,06500001.
      {64, 1, 2, 3, 578, 91, 1, 3, "ap", "Donne une valeur approchée au millième de 0,064123578",
       "0,064123578", ".064", "0,064", "0,064  et  0,065", "64", "65", 1,
       {"", "0,064123578 est compris entre 64 millièmes et 65 millièmes.", "",
        "Il y a donc deux valeurs approchées de 0,064123578 au millième :",
        "“64 millièmes” et “65 millièmes”, c'est à dire 0,064  et  0,065"}},
  };
  const float unites[4] = {1.0f, 0.1f, 0.01f, 0.001f};
  for (const Exemple& e : exemples) {
    SCOPED_TRACE(e.question.toStdString());
    Question7 q;
    std::vector<float> tirages = Chiffres(e.A, e.d2, e.d3, e.d4, e.B, e.C);
    tirages.push_back(R(e.u, 3, 1));
    Ajoute(tirages, Rang(e.u, e.k));
    if (e.sorte != "t") {
      // A run already under way, whose history leaves this kind free.
      q.f.state.NbBonnes = 1;
      q.f.state.Texte2 = e.sorte == "a-" ? "ap" : "a-";
      Ajoute(tirages, Sorte(e.sorte));
    }
    q.random.push(tirages);
    q.pose();
    EXPECT_EQ(q.random.drawn(), tirages.size());
    EXPECT_EQ(q.f.LblEnonceQuestion.caption(), e.question);
    EXPECT_EQ(q.f.Nb[0].caption(), e.nombre);
    EXPECT_EQ(q.f.state.ValeurAttendue, e.valeur);
    EXPECT_EQ(q.f.state.EcritureAttendue, e.ecriture);
    EXPECT_EQ(q.f.BonneRéponse.tag(), e.etiquette);
    EXPECT_EQ(q.f.state.Texte2, e.sorte);
    EXPECT_EQ(q.f.state.Texte5, e.texte5);
    EXPECT_EQ(q.f.state.Texte6, e.texte6);
    EXPECT_EQ(q.f.state.Nombre3, e.nombre3);
    EXPECT_EQ(q.f.state.Nombre1, unites[e.k]);
    EXPECT_EQ(q.f.state.Precedent1, e.u);
    EXPECT_EQ(q.f.Vu.tag(), " " + QString::number(e.A));
    if (!e.correction.isEmpty()) {
      EXPECT_EQ(q.corrige(), e.correction);
    }
  }
}

// Each refused draw is made again, part by part, in the order of the digits.
TEST(ValeursApprochees, RefusedDrawsAreDrawnAgain) {
  Question7 q;
  q.f.Vu.setTag(" 45");
  q.f.state.Precedent1 = 3;
  q.f.state.Precedent2 = 4;
  std::vector<float> tirages = {
      R(45, 87, 11), R(50, 87, 11), R(33, 87, 11), R(27, 87, 11),  // same as before, 0, twin digits
      R(2, 8, 1),    R(7, 8, 1),    R(5, 8, 1),                    // d2: not A1 nor A2
      R(7, 8, 1),    R(5, 8, 1),    R(2, 8, 1),    R(1, 8, 1),     // d3: not A2, d2 nor A1
      R(7, 8, 1),    R(1, 8, 1),    R(5, 8, 1),    R(2, 8, 1),     // d4: not A2, d3, d2; A1 allowed
      R(450, 887, 111), R(205, 887, 111), R(305, 887, 111), R(316, 887, 111),  // no 0, B1 not d4
      R(60, 87, 11), R(61, 87, 11), R(66, 87, 11),                 // C2 not 0, C1 not B3
      R(3, 3, 1),    R(4, 3, 1),    R(1, 3, 1),                    // not the last two magnitudes
      0.25f};                                                      // the hundredth
  q.random.push(tirages);
  q.pose();
  EXPECT_EQ(q.random.drawn(), tirages.size());
  EXPECT_EQ(q.f.Nb[0].caption(), "0,027512316");
  EXPECT_EQ(q.f.Vu.tag(), " 27");
  EXPECT_EQ(q.f.state.Precedent1, 1);
  EXPECT_EQ(q.f.state.Precedent2, 3);
}

// The upper value carries over into the next rank.
TEST(ValeursApprochees, UpperValueCarriesOver) {
  struct Cas {
    int A, d2, u, k;
    QString nombreDebut, valeur, ecriture, texte5, texte6;
  };
  const Cas cas[] = {
      {98, 2, 1, 2, "0,098", ".1", "0,1", "9", "10"},
      {89, 2, 3, 1, "8,92", "9", "9", "89", "90"},
      {45, 9, 3, 2, "4,59", "4.6", "4,6", "459", "460"},
      {98, 2, 4, 0, "98,2", "99", "99", "98", "99"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nombreDebut.toStdString());
    Question7 q;
    q.f.state.NbBonnes = 2;
    q.f.state.Texte2 = "t";
    std::vector<float> tirages = Chiffres(c.A, c.d2, 3, 4, 567, 12);
    tirages.push_back(R(c.u, 3, 1));
    Ajoute(tirages, Rang(c.u, c.k));
    Ajoute(tirages, Sorte("a+"));
    q.random.push(tirages);
    q.pose();
    EXPECT_TRUE(q.f.Nb[0].caption().startsWith(c.nombreDebut));
    EXPECT_EQ(q.f.state.ValeurAttendue, c.valeur);
    EXPECT_EQ(q.f.state.EcritureAttendue, c.ecriture);
    EXPECT_EQ(q.f.BonneRéponse.tag(), c.ecriture);
    EXPECT_EQ(q.f.state.Texte5, c.texte5);
    EXPECT_EQ(q.f.state.Texte6, c.texte6);
  }
}

// The question line: the number, two tildes one a little below the other, the answer box.
TEST(ValeursApprochees, QuestionLineAndTimeLimit) {
  Question7 q;
  q.f.state.Zoom = 1.25f;
  q.f.state.Rapidite = 10;
  for (Label& n : q.f.Nb) n.setTop(3000);
  q.f.BonneRéponse.setCaption("ancienne");
  q.pose();
  Label* Nb = q.f.Nb;
  EXPECT_FLOAT_EQ(Nb[1].left(), Nb[0].left() + Nb[0].width() + 150);
  EXPECT_FLOAT_EQ(Nb[2].left(), Nb[1].left() + Nb[1].width() + 150);
  EXPECT_EQ(Nb[1].caption(), "~");
  EXPECT_EQ(Nb[3].caption(), "~");
  EXPECT_EQ(Nb[2].caption(), "");
  EXPECT_FLOAT_EQ(Nb[3].left(), Nb[1].left());
  EXPECT_FLOAT_EQ(Nb[3].top(), Nb[1].top() + 0.2f * Nb[1].height());
  EXPECT_GT(Nb[1].height(), 0);
  EXPECT_FLOAT_EQ(q.f.RéponseBox.left(), Nb[2].left());
  EXPECT_FLOAT_EQ(q.f.BonneRéponse.left(), Nb[0].left());
  EXPECT_EQ(q.f.BonneRéponse.caption(), "");
  EXPECT_TRUE(Nb[0].visible() && Nb[1].visible() && Nb[3].visible());
  EXPECT_FALSE(Nb[2].visible());
  EXPECT_NEAR(q.f.state.TempsLimite, 17.5 * Seconde, 1e-12);
}

// Over many questions of many runs: the shown number, its digits, the magnitudes, the ranks, the
// expected values, and the history of the kinds.
TEST(ValeursApprochees, InvariantsOverManyQuestions) {
  Question7 q;
  ProgramState& s = q.f.state;
  const float unites[4] = {1.0f, 0.1f, 0.01f, 0.001f};
  QString pairesAvant[2];
  int deuxArrondis = 0, paireRevenue = 0, sortes[5] = {};
  const QStringList noms = {"t", "a-", "a+", "ar", "ap"};
  int bonnesDuTour = 0;
  const QRegularExpression zerosDeTete("^0+");
  for (int i = 0; i < 20000; ++i) {
    // A new run every 12 questions; a good answer now and then; another activity sometimes
    // leaves its own values in the shared magnitude memory.
    if (i % 12 == 0) bonnesDuTour = 0;
    else if (i % 3 == 0) ++bonnesDuTour;
    s.NbBonnes = static_cast<short>(bonnesDuTour);
    if (i % 97 == 0) {
      s.Precedent1 = static_cast<short>(i % 7 - 1);
      s.Precedent2 = static_cast<short>(i % 5);
    }
    const short p1 = s.Precedent1, p2 = s.Precedent2;
    const QString t2 = s.Texte2, t3 = s.Texte3, t4 = s.Texte4;
    q.pose();

    const QString N = q.f.Nb[0].caption();
    ASSERT_EQ(N.size(), 11) << N.toStdString();
    const int u = s.Precedent1;
    ASSERT_TRUE(u >= 1 && u <= 4);
    ASSERT_TRUE(u != p1 && u != p2) << u << " after " << p1 << ", " << p2;
    ASSERT_EQ(s.Precedent2, p1);
    const int virgule = N.indexOf(',');
    ASSERT_EQ(virgule, u == 4 ? 2 : 1) << N.toStdString();
    for (int c = 0; c < N.size(); ++c) {
      if (c == virgule) continue;
      const bool zeroPermis = (c == 0 && u <= 2) || (c == 2 && u == 1);
      ASSERT_TRUE(N[c].isDigit()) << N.toStdString();
      if (!zeroPermis) {
        ASSERT_NE(N[c], QChar('0')) << N.toStdString();
      }
    }
    // The leading pair: the first two significant digits, never the pair of the question before.
    const QString paire = QString(N).remove(',').remove(zerosDeTete).left(2);
    ASSERT_EQ(q.f.Vu.tag(), " " + paire);
    ASSERT_NE(paire, pairesAvant[1]);
    if (paire == pairesAvant[0]) ++paireRevenue;
    pairesAvant[0] = pairesAvant[1];
    pairesAvant[1] = paire;

    // The rank, and what is read from the digits.
    const int k = static_cast<int>(std::find(unites, unites + 4, s.Nombre1) - unites);
    ASSERT_LT(k, 4);
    ASSERT_GE(k, u == 1 ? 2 : u == 2 ? 1 : 0);
    const QString coupe = N.left(virgule + (k > 0 ? k + 1 : 0));
    ASSERT_EQ(s.Texte5, QString::number(QString(coupe).remove(',').toInt()));
    ASSERT_EQ(s.Texte6, QString::number(s.Texte5.toInt() + 1));
    ASSERT_EQ(s.Nombre3, N.mid(virgule + k + 1, 1).toInt());
    ASSERT_TRUE(s.Nombre3 >= 1 && s.Nombre3 <= 9);
    const QString bas = AfficheNombre(static_cast<float>(LitNombre(coupe)), 0, 0);
    ASSERT_EQ(bas, coupe);
    const QString hautAffiche =
        AfficheNombre(static_cast<float>(s.Texte6.toInt() / std::pow(10.0, k)), 0, 0);

    // The kind: truncations until the first good answer of the run, then the history rule.
    const QString sorte = s.Texte2;
    if (bonnesDuTour == 0) {
      ASSERT_EQ(sorte, "t");
      ASSERT_TRUE(s.Texte3.isEmpty() && s.Texte4.isEmpty());
      ASSERT_TRUE(q.f.LblEnonceQuestion.caption().startsWith("Donne la troncature "));
    } else {
      ASSERT_NE(sorte, t3);
      ASSERT_NE(sorte, t4);
      if (sorte == t2) {
        ASSERT_EQ(sorte, "ar");
        ++deuxArrondis;
      }
      ASSERT_EQ(s.Texte3, t2);
      ASSERT_EQ(s.Texte4, t3);
    }
    ASSERT_GE(noms.indexOf(sorte), 0);
    ++sortes[noms.indexOf(sorte)];
    ASSERT_TRUE(q.f.LblEnonceQuestion.caption().endsWith(" de " + N));
    const bool prendHaut = sorte == "a+" || (sorte == "ar" && s.Nombre3 >= 5);
    ASSERT_EQ(s.EcritureAttendue, prendHaut ? hautAffiche : bas);
    ASSERT_EQ(s.ValeurAttendue, NormaliseNombre(LitNombre(s.EcritureAttendue)));
    ASSERT_EQ(q.f.BonneRéponse.tag(),
              sorte == "ap" ? bas + "  et  " + hautAffiche : s.EcritureAttendue);
  }
  EXPECT_GT(deuxArrondis, 0);
  EXPECT_GT(paireRevenue, 0);
  for (int n : sortes) EXPECT_GT(n, 0);
}

// Judging reads the expected values this activity leaves: for either approximate value, both the
// lower and the upper value written as the pupil would write them.
TEST(ValeursApprochees, JudgingAcceptsEitherApproximateValue) {
  struct Cas {
    QString reponse;
    bool juste;
  };
  const Cas cas[] = {{"0,064", true}, {"0,065", true}, {"0,0650", true}, {"0,066", false}, {"0,0641", false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.reponse.toStdString());
    Question7 q;
    q.f.state.NbBonnes = 1;
    q.f.state.BonnesDemandees = 10;
    q.f.state.NbQuestions = 2;
    q.f.state.Texte2 = "t";
    std::vector<float> tirages = Chiffres(64, 1, 2, 3, 578, 91);
    tirages.push_back(R(1, 3, 1));
    Ajoute(tirages, Rang(1, 3));
    Ajoute(tirages, Sorte("ap"));
    q.random.push(tirages);
    q.pose();
    q.f.state.ReponseTapee = c.reponse;
    q.f.CorrigeReponse();
    EXPECT_EQ(q.f.state.NbBonnes, c.juste ? 2 : 1);
    if (!c.juste) {
      EXPECT_EQ(q.f.Faux.caption(), "Tu n'as pas donné une des valeurs approchées au millième.");
      EXPECT_EQ(q.f.Commentaire.printedLines().size(), 5);
    }
  }
}

// A broken random source that always gives the same value must not freeze the window: the
// question is still asked, with admissible digits.
TEST(ValeursApprochees, ConstantRandomSourceStillAsks) {
  for (float v : {0.0f, 0.5f, 0.999f}) {
    SCOPED_TRACE(v);
    ManualClock clock{1000};
    HasardConstant random(v);
    Form1 f(clock, random);
    f.state.Zoom = 1;
    for (int bonnes : {0, 1, 2, 3}) {
      f.state.NbBonnes = static_cast<short>(bonnes);
      f.activite(6)->ask(f);
      const QString N = f.Nb[0].caption();
      EXPECT_EQ(N.size(), 11);
      EXPECT_FALSE(N.mid(3).contains('0')) << N.toStdString();
      EXPECT_NE(f.state.Precedent1, f.state.Precedent2);
      EXPECT_FALSE(f.state.Texte2.isEmpty());
    }
  }
}

// Through the menu, the first question of a run is a truncation.
TEST(ValeursApprochees, FirstQuestionOfARunFromTheMenu) {
  Fenetre w;
  w->EtiMenu_Click(6);
  EXPECT_TRUE(w->LblEnonceQuestion.caption().startsWith("Donne la troncature "));
  EXPECT_EQ(w->state.Texte2, "t");
  EXPECT_EQ(w->Nb[0].caption().size(), 11);
}

}  // namespace
