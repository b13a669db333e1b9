// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "activities/decimals/NotationScientifique.h"
#include "app/Echelle.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "tests/support/Aides.h"
#include "tests/support/Fenetre.h"

namespace {

// Draws of one question whose tests all pass at once: size, units digit, two decimals kept as
// drawn, then the sign draw.
std::vector<float> Tirages(int e, int m, int f, float r3) {
  return {R(e, 3, 1), R(m, 8, 1), R(f, 87, 11), 0.7f, 0.5f, r3};
}

// A window whose activity 8 is asked directly, without the question cycle around it.
struct Question8 {
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f{clock, random};
  Activity* activite = nullptr;

  Question8(int bonnes = 0, int demandees = 10) {
    f.state.Activite = 7;
    f.state.Zoom = 1;
    f.state.NbBonnes = static_cast<short>(bonnes);
    f.state.BonnesDemandees = static_cast<short>(demandees);
    f.state.TailleCommentaire = 12;
    f.Commentaire.setFontSize(12);
    activite = f.activite(7);
  }
  // As the question cycle does before every question: the line emptied and hidden, the two
  // markers of the expected and read values.
  void pose() {
    for (Label& n : f.Nb) {
      n.hide();
      n.setCaption(QString());
    }
    f.state.ValeurLue = "F";
    f.state.EcritureAttendue = "G";
    activite->ask(f);
  }
  QStringList corrige() {
    f.Commentaire.cls();
    activite->correct(f);
    return f.Commentaire.printedLines();
  }
};

TEST(NotationScientifique, WorkedExamplesAndTheirCorrections) {
  struct Exemple {
    int e, m, f;
    float r3;
    int bonnes;
    float d;
    int n;
    QString valeur;  // display form of the value
    QStringList ligne;  // captions of Nb(0) to Nb(3)
    QString attendue, ecriture;
    QStringList correction;
  };
  const QString moins2 = Tiret + " 2", moins1 = Tiret + " 1", moins3 = Tiret + " 3";
  const std::vector<Exemple> exemples = {
      {2, 3, 45, 0.1f, 3, 3.45f, -2, "0,0345", {"3,45", "×10", moins2, "="}, ".0345", "0,0345",
       {"Pour donner l'écriture décimale de  3,45 × 10" + moins2 + "  tu peux, au choix :  ",
        " •  Savoir que 10" + moins2 + " est égal à 0,01 et calculer 3,45 × 0,01",
        " •  Partir de 3,45 et reculer la virgule de 2 rangs",
        "(comme l'exposant " + moins2 + " est négatif, la virgule recule)",
        "Tu dois ainsi trouver que    3,45 × 10" + moins2 + "= 0,0345"}},
      {3, 7, 20, 0.5f, 0, 7.2f, 3, "7200", {"7,2", "×10", "3", "="}, "7200", "7200",
       {"Pour donner l'écriture décimale de  7,2 × 103  tu peux, au choix :  ",
        " •  Savoir que 103 est égal à 1000 et calculer 7,2 × 1000",
        " •  Partir de 7,2 et avancer la virgule de 3 rangs",
        "(comme l'exposant 3 est positif, la virgule avance)",
        "Tu dois ainsi trouver que    7,2 × 103= 7200"}},
      {1, 4, 86, 0.5f, 5, 4.86f, -1, "0,486", {"4,86", "×10", moins1, "="}, ".486", "0,486",
       {"Pour donner l'écriture décimale de  4,86 × 10" + moins1 + "  tu peux, au choix :  ",
        " •  Savoir que 10" + moins1 + " est égal à 0,1 et calculer 4,86 × 0,1",
        " •  Partir de 4,86 et reculer la virgule de 1 rang",
        "(comme l'exposant " + moins1 + " est négatif, la virgule recule)",
        "Tu dois ainsi trouver que    4,86 × 10" + moins1 + "= 0,486"}},
      {4, 2, 63, 0.5f, 6, 2.63f, 4, "26300", {"26300", "=", "", "×10"}, "2.63×10^4", "G",
       {"Donner l'écriture scientifique d'un nombre décimal non nul, c'est le",
        "mettre sous la forme  d × 10n  où d est un nombre décimal qui a un seul",
        "chiffre non nul avant la virgule, et n est un entier relatif.",
        "Pour écrire 26300 avec la notation scientifique,",
        "      tu dois prendre d = 2,63 et le multiplier par 10000 = 104",
        "      donc écrire   26300 = 2,63 × 104"}},
      {3, 5, 17, 0.05f, 8, 5.17f, -3, "0,00517", {"0,00517", "=", "", "×10"}, "5.17×10^-3", "G",
       {"Donner l'écriture scientifique d'un nombre décimal non nul, c'est le",
        "mettre sous la forme  d × 10n  où d est un nombre décimal qui a un seul",
        "chiffre non nul avant la virgule, et n est un entier relatif.",
        "Pour écrire 0,00517 avec la notation scientifique,",
        "      tu dois prendre d = 5,17 et le multiplier par 0,001 = 10" + moins3,
        "      donc écrire   0,00517 = 5,17 × 10" + moins3}},
  };
  for (const Exemple& x : exemples) {
    SCOPED_TRACE(x.valeur.toStdString());
    Question8 q(x.bonnes);
    const std::vector<float> tirages = Tirages(x.e, x.m, x.f, x.r3);
    q.random.push(tirages);
    q.pose();
    const ProgramState& s = q.f.state;
    EXPECT_EQ(q.random.drawn(), tirages.size());
    EXPECT_EQ(s.Nombre1, x.d);
    EXPECT_EQ(s.Nombre2, x.n);
    EXPECT_EQ(s.Nombre3, static_cast<float>(std::pow(10.0, x.n) * x.d));
    EXPECT_EQ(AfficheNombre(s.Nombre3, 0, 0), x.valeur);
    EXPECT_EQ(s.Precedent1, x.e);
    QStringList ligne;
    for (int i = 0; i <= 3; ++i) ligne << q.f.Nb[i].caption();
    EXPECT_EQ(ligne, x.ligne);
    EXPECT_EQ(s.ValeurAttendue, x.attendue);
    EXPECT_EQ(s.EcritureAttendue, x.ecriture);
    EXPECT_EQ(q.corrige(), x.correction);
  }
}

// Values whose single-precision d x 10^n misses the decimal by a unit of its seventh digit
// (956,0001, 0,007900001, 83100,01): both kinds write the digits of d with the comma moved, in
// the question, the expected answer and the correction.
TEST(NotationScientifique, ValueIsWrittenFromTheDigitsOfD) {
  const struct {
    int e, m, f;
    float r3;
    QString d, n, valeur, attendue;
  } cas[] = {
      {2, 9, 56, 0.5f, "9,56", "2", "956", "956"},
      {3, 7, 90, 0.1f, "7,9", Tiret + " 3", "0,0079", ".0079"},
      {4, 8, 31, 0.5f, "8,31", "4", "83100", "83100"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.valeur.toStdString());
    Question8 decimale(0);
    decimale.random.push(Tirages(c.e, c.m, c.f, c.r3));
    decimale.pose();
    const ProgramState& s = decimale.f.state;
    EXPECT_EQ(decimale.f.Nb[0].caption(), c.d);
    EXPECT_EQ(decimale.f.Nb[2].caption(), c.n);
    EXPECT_EQ(s.EcritureAttendue, c.valeur);
    EXPECT_EQ(s.ValeurAttendue, c.attendue);
    EXPECT_EQ(NormaliseNombre(LitNombre(c.valeur)), c.attendue);  // the right answer is judged right
    EXPECT_EQ(decimale.corrige().last(), "Tu dois ainsi trouver que    " + c.d + " × 10" + c.n + "= " + c.valeur);

    Question8 scientifique(6);
    scientifique.random.push(Tirages(c.e, c.m, c.f, c.r3));
    scientifique.pose();
    EXPECT_EQ(scientifique.f.Nb[0].caption(), c.valeur);
    const QStringList lignes = scientifique.corrige();
    EXPECT_EQ(lignes[3], "Pour écrire " + c.valeur + " avec la notation scientifique,");
    EXPECT_EQ(lignes[5], "      donc écrire   " + c.valeur + " = " + c.d + " × 10" + c.n);
  }
}

// The kind turns from the decimal writing to the scientific writing once the good answers are
// more than 51 % of those required, and the correction follows the kind.
TEST(NotationScientifique, KindSwitchesAfterFiftyOnePercent) {
  struct Cas {
    int demandees, bonnes;
    bool decimale;
  };
  const Cas cas[] = {{10, 0, true},  {10, 5, true},  {10, 6, false}, {10, 9, false},
                     {3, 0, true},   {3, 1, true},   {3, 2, false},  {40, 20, true},
                     {40, 21, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.bonnes) + " of " + std::to_string(c.demandees));
    Question8 q(c.bonnes, c.demandees);
    q.pose();
    EXPECT_EQ(q.f.LblEnonceQuestion.caption(),
              c.decimale ? "Donne l'écriture décimale du nombre suivant :"
                         : "Donne l'écriture scientifique du nombre suivant :");
    EXPECT_EQ(q.f.Nb[1].caption(), c.decimale ? "×10" : "=");
    EXPECT_NEAR(q.f.state.TempsLimite, (c.decimale ? 30 : 40) * Seconde, 1e-12);
    EXPECT_TRUE(q.corrige()[0].startsWith(c.decimale ? "Pour donner l'écriture décimale de  "
                                                     : "Donner l'écriture scientifique"));
  }
}

// The question lines: gaps of 90 x Zoom, the raised and smaller exponent, the answer box.
TEST(NotationScientifique, QuestionLines) {
  const float Z = 1.25f, gap = 90 * Z;
  Question8 q(0, 10);
  q.f.state.Zoom = Z;
  q.f.state.Rapidite = 10;
  for (Label& n : q.f.Nb) {
    n.setTop(3000);
    n.setFontSize(TaillePolice(Z, 32));
  }
  q.f.RéponseBox.setTop(3000);
  Label* Nb = q.f.Nb;

  q.pose();  // decimal writing: d, ×10, raised n, =, [answer]
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(Nb[i].left(), Nb[i - 1].left() + Nb[i - 1].width() + gap) << i;
  EXPECT_FLOAT_EQ(q.f.RéponseBox.left(), Nb[4].left());
  EXPECT_FLOAT_EQ(Nb[2].top(), 3000 - gap);
  EXPECT_FLOAT_EQ(Nb[2].fontSize(), TaillePolice(Z, 27));
  EXPECT_LT(Nb[2].fontSize(), Nb[0].fontSize());
  EXPECT_FLOAT_EQ(q.f.RéponseBox.width(), 3690 * Z);
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Nb[i].visible()) << i;
  EXPECT_FALSE(Nb[4].visible());
  EXPECT_EQ(Nb[4].caption(), "");
  EXPECT_EQ(q.f.BonneRéponse.caption(), "");
  EXPECT_NEAR(q.f.state.TempsLimite, 15 * Seconde, 1e-12);

  // The exponent step of the keyboard raises the box and shrinks its font; the next question
  // puts everything back.
  q.f.RéponseBox.setTop(3000 - gap);
  q.f.RéponseBox.setFontSize(TaillePolice(Z, 27));
  q.f.state.Texte2 = "3.5";
  q.f.state.NbBonnes = 6;
  q.pose();  // scientific writing: value, =, [d], ×10 and the raised place of n, hidden
  EXPECT_FLOAT_EQ(Nb[1].left(), Nb[0].left() + Nb[0].width() + gap);
  EXPECT_FLOAT_EQ(Nb[2].left(), Nb[1].left() + Nb[1].width() + gap);
  EXPECT_FLOAT_EQ(q.f.RéponseBox.left(), Nb[2].left());
  EXPECT_FLOAT_EQ(q.f.RéponseBox.top(), 3000);
  EXPECT_FLOAT_EQ(q.f.RéponseBox.fontSize(), TaillePolice(Z, 32));
  EXPECT_FLOAT_EQ(q.f.RéponseBox.width(), 1800 * Z);
  EXPECT_EQ(q.f.RéponseBox.maxLength(), 6);
  EXPECT_FLOAT_EQ(Nb[2].top(), 3000);
  EXPECT_FLOAT_EQ(Nb[2].fontSize(), TaillePolice(Z, 32));
  EXPECT_FLOAT_EQ(Nb[4].top(), 3000 - gap);
  EXPECT_FLOAT_EQ(Nb[4].fontSize(), TaillePolice(Z, 27));
  EXPECT_EQ(Nb[3].caption(), "×10");
  EXPECT_TRUE(Nb[0].visible() && Nb[1].visible());
  EXPECT_FALSE(Nb[2].visible() || Nb[3].visible() || Nb[4].visible());
  EXPECT_EQ(q.f.state.Texte2, "");
  EXPECT_EQ(q.f.state.ValeurLue, "F");
  EXPECT_NEAR(q.f.state.TempsLimite, 20 * Seconde, 1e-12);
}

// Raised pieces are smaller and a fifth of a line up, and the text goes on on the line; the
// explanation of the sign starts under "Savoir".
TEST(NotationScientifique, CorrectionRaisesItsExponents) {
  for (int bonnes : {0, 6}) {
    SCOPED_TRACE(bonnes);
    Question8 q(bonnes);
    q.random.push(Tirages(2, 3, 45, 0.1f));
    q.pose();
    q.corrige();
    const float h = q.f.Commentaire.textHeight("|");
    const auto& morceaux = q.f.Commentaire.printedTexts();
    ASSERT_FALSE(morceaux.empty());
    EXPECT_FLOAT_EQ(morceaux.front().y, bonnes == 0 ? h / 2 : 0);
    int eleves = 0;
    for (size_t i = 0; i < morceaux.size(); ++i) {
      const auto& m = morceaux[i];
      const double taille = m.font.pointSizeF();
      if (taille >= 12) {
        EXPECT_FLOAT_EQ(taille, 12) << m.texte.toStdString();
        continue;
      }
      ++eleves;
      EXPECT_NEAR(taille, 12 * 0.81, 0.01);
      ASSERT_GT(i, 0u);
      const auto& avant = morceaux[i - 1];
      EXPECT_NEAR(m.y, avant.y - 0.2f * h, 0.01) << m.texte.toStdString();
      EXPECT_GT(m.x, avant.x);
      if (i + 1 < morceaux.size() && morceaux[i + 1].y < avant.y + h / 2) {
        EXPECT_NEAR(morceaux[i + 1].y, avant.y, 0.01);  // back on the line
        EXPECT_GT(morceaux[i + 1].x, m.x);
      }
    }
    EXPECT_EQ(eleves, 3);
    if (bonnes == 0) {
      float xSavoir = -1, xComme = -2;
      for (const auto& m : morceaux) {
        if (m.texte.startsWith("Savoir")) xSavoir = m.x;
        if (m.texte.startsWith("(comme")) xComme = m.x;
      }
      EXPECT_GT(xSavoir, 0);
      EXPECT_FLOAT_EQ(xComme, xSavoir);
    }
  }
}

// Over many questions: the sizes, the exponents, the digits of d, the values and their texts.
TEST(NotationScientifique, InvariantsOverManyQuestions) {
  Question8 q;
  ProgramState& s = q.f.state;
  int unSeulDecimal[2] = {}, total[2] = {};
  for (int i = 0; i < 20000; ++i) {
    s.NbBonnes = static_cast<short>(i % 10);
    if (i % 89 == 0) {  // another activity leaves its own values in the shared memory
      s.Precedent1 = static_cast<short>(i % 6);
      s.Precedent2 = static_cast<short>(i % 4 - 1);
    }
    const short p1 = s.Precedent1, p2 = s.Precedent2;
    q.pose();
    const int e = s.Precedent1;
    ASSERT_TRUE(e >= 1 && e <= 4);
    ASSERT_TRUE(e != p1 && e != p2) << e << " after " << p1 << ", " << p2;
    ASSERT_EQ(s.Precedent2, p1);
    const int n = static_cast<int>(s.Nombre2);
    ASSERT_EQ(std::abs(n), e);
    ASSERT_TRUE(n != 0 && n != 1 && n != -4) << n;
    ASSERT_TRUE((e != 1 || n == -1) && (e != 4 || n == 4)) << e << ", " << n;

    // d: one non-zero digit before the comma, one or two after, all different and not |n|.
    const QString D = AfficheNombre(s.Nombre1, 0, 0);
    ASSERT_TRUE(D.size() == 3 || D.size() == 4) << D.toStdString();
    ASSERT_EQ(D[1], QChar(','));
    QString chiffres = QString(D).remove(',');
    for (int a = 0; a < chiffres.size(); ++a) {
      ASSERT_NE(chiffres[a], QChar('0')) << D.toStdString();
      ASSERT_NE(chiffres[a].digitValue(), e) << D.toStdString();
      for (int b = a + 1; b < chiffres.size(); ++b) ASSERT_NE(chiffres[a], chiffres[b]) << D.toStdString();
    }
    ++total[e == 2];
    if (D.size() == 3) ++unSeulDecimal[e == 2];

    const float valeur = static_cast<float>(std::pow(10.0, n) * static_cast<double>(s.Nombre1));
    ASSERT_EQ(s.Nombre3, valeur);
    ASSERT_TRUE(s.Nombre3 >= 0.0012f && s.Nombre3 <= 98700.0f);
    ASSERT_FALSE(AfficheNombre(s.Nombre3, 0, 0).contains('E'));
    // The value the pupil reads: the digits of d with the comma moved n places, never the noise
    // that d x 10^n leaves in single precision (956 and not 956,0001).
    QString V = chiffres;
    int virgule = 1 + n;
    while (virgule < 1) V.prepend('0'), ++virgule;
    while (virgule > V.size()) V.append('0');
    if (virgule < V.size()) V.insert(virgule, ',');
    if (scientifique::EcritureDecimale(s)) {
      ASSERT_EQ(s.EcritureAttendue, V);
      ASSERT_EQ(s.ValeurAttendue, NormaliseNombre(LitNombre(V)));
      ASSERT_EQ(q.f.Nb[0].caption(), D);
    } else {
      ASSERT_EQ(q.f.Nb[0].caption(), V);
      ASSERT_EQ(s.ValeurAttendue, NormaliseNombre(LitNombre(D)) + "×10^" + QString::number(n));
    }
  }
  // With the size 2 the mantissa has most often a single decimal.
  EXPECT_GT(unSeulDecimal[1], 0.7 * total[1]);
  EXPECT_LT(unSeulDecimal[0], 0.5 * total[0]);
  EXPECT_GT(unSeulDecimal[0], 0.25 * total[0]);
}

// Decimals drawn again when a digit repeats, and the multiple of ten that replaces them.
TEST(NotationScientifique, RefusedDecimalsAreDrawnAgain) {
  Question8 q;
  q.f.state.Precedent1 = 3;
  q.f.state.Precedent2 = 1;
  const std::vector<float> tirages = {
      R(3, 3, 1), R(1, 3, 1), R(2, 3, 1),  // sizes 3 and 1 were the last two
      R(2, 8, 1), R(6, 8, 1),              // the units digit is not the size
      R(44, 87, 11), 0.7f, 0.5f,           // twin digits
      R(56, 87, 11), 0.7f, 0.5f,           // 6 is the units digit
      R(52, 87, 11), 0.7f, 0.5f,           // 2 is the size
      R(71, 87, 11), 0.5f, 0.5f, R(6, 8, 1),  // replaced by 60: 6 is the units digit
      R(71, 87, 11), 0.9f, 0.1f, R(4, 8, 1),  // replaced by 40
      0.9f};
  q.random.push(tirages);
  q.pose();
  EXPECT_EQ(q.random.drawn(), tirages.size());
  EXPECT_EQ(q.f.state.Nombre1, 6.4f);
  EXPECT_EQ(q.f.state.Nombre2, 2);
  EXPECT_EQ(q.f.Nb[0].caption(), "6,4");
  EXPECT_EQ(q.f.state.ValeurAttendue, "640");
}

// Judging reads the expected values this activity leaves: the value of a decimal writing, and
// the mantissa and exponent of a scientific writing together.
TEST(NotationScientifique, JudgingOfBothKinds) {
  struct Cas {
    int bonnes;
    std::vector<float> tirages;
    QString mantisse;  // Texte2 once the exponent step is taken, empty for the decimal writing
    QString reponse;
    bool juste;
    QString verdict;
  };
  const std::vector<float> decimale = Tirages(2, 3, 45, 0.1f);    // 3,45 x 10^-2
  const std::vector<float> scientifique = Tirages(4, 2, 63, 0.5f);  // 26300
  const Cas cas[] = {
      {3, decimale, "", "0,0345", true, ""},
      {3, decimale, "", "0,03450", true, "Tu aurais pu répondre plus simplement … 0,0345"},
      {3, decimale, "", "0,345", false, "Tu n'as pas donné la bonne réponse."},
      {6, scientifique, "2.63", "4", true, ""},
      {6, scientifique, "2.63", "3", false, "Tu n'as pas donné la réponse correctement."},
      {6, scientifique, "26.3", "3", false, "Tu n'as pas donné la bonne réponse."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE((c.mantisse + " " + c.reponse).toStdString());
    Question8 q(c.bonnes);
    q.f.state.NbQuestions = static_cast<short>(c.bonnes + 1);
    q.random.push(c.tirages);
    q.pose();
    q.f.state.Texte2 = c.mantisse;
    q.f.state.ReponseTapee = c.reponse;
    q.f.CorrigeReponse();
    EXPECT_EQ(q.f.state.NbBonnes, c.juste ? c.bonnes + 1 : c.bonnes);
    if (!c.verdict.isEmpty()) {
      EXPECT_EQ(q.f.Faux.caption(), c.verdict);
    }
  }
}

// A broken random source that always gives the same value must not freeze the window: the
// question is still asked, with admissible digits and exponent.
TEST(NotationScientifique, ConstantRandomSourceStillAsks) {
  for (float v : {0.0f, 0.5f, 0.999f}) {
    SCOPED_TRACE(v);
    ManualClock clock{1000};
    HasardConstant random(v);
    Form1 f(clock, random);
    f.state.Zoom = 1;
    f.state.BonnesDemandees = 10;
    for (int i = 0; i < 3; ++i) {
      const short p1 = f.state.Precedent1, p2 = f.state.Precedent2;
      f.activite(7)->ask(f);
      const int e = f.state.Precedent1;
      EXPECT_TRUE(e != p1 && e != p2 && e >= 1 && e <= 4);
      const QString D = QString(AfficheNombre(f.state.Nombre1, 0, 0)).remove(',');
      EXPECT_FALSE(D.contains(QString::number(e))) << D.toStdString();
      EXPECT_FALSE(D.contains('0')) << D.toStdString();
    }
  }
}

// Through the menu, the first question of a run asks for the decimal writing.
TEST(NotationScientifique, FirstQuestionOfARunFromTheMenu) {
  Fenetre w;
  w->EtiMenu_Click(7);
  EXPECT_EQ(w->LblEnonceQuestion.caption(), "Donne l'écriture décimale du nombre suivant :");
  EXPECT_EQ(w->Nb[1].caption(), "×10");
  EXPECT_EQ(w->Nb[3].caption(), "=");
}

}  // namespace
