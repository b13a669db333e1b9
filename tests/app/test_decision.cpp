// SPDX-License-Identifier: GPL-3.0-or-later
// Judging on its own, with no window: the read answer, the criterion and the expected writings
// in; the verdict and its texts out. Then the texts of the end of a run.
#include <gtest/gtest.h>

#include "app/Cycle.h"
#include "support/Aides.h"

namespace {

using Critere = Activity::Critere;

const char* const PasBonne = "Tu n'as pas donné la bonne réponse.";
const char* const PasCorrecte = "Tu n'as pas donné la réponse correctement.";
const char* const Demande = "Tu as demandé le corrigé par la touche Fin.";
const char* const Tard = "Tu n'as pas répondu à temps. Voici la réponse.";
const char* const Simple = "Tu aurais pu répondre plus simplement … ";
const char* const Bravo = "Très Bien. C'est juste, on continue ...";
const char* const Prepare = "Prépare-toi pour la question suivante ...";

TEST(Decision, VerdictEtTextesSelonLeCritere) {
  const struct {
    const char *tapee, *valeur;
    bool horsDelai;
    const char *valeurAttendue, *ecritureAttendue;
    Critere critere;
    const char* propre;
    bool montre;
    Verdict verdict;
    const char *phrase, *bravo;
  } cas[] = {
      // The value decides: another writing of it is right, and told so.
      {"2,5", "2.5", false, "2.5", "2,5", Critere::Valeur, "", false, Verdict::Juste, "", Bravo},
      {"2,50", "2.5", false, "2.5", "2,5", Critere::Valeur, "", false, Verdict::Juste, Simple,
       Prepare},
      {"2,50", "2.5", false, "2.5", "2,5", Critere::Valeur, "", true, Verdict::Juste,
       "Tu aurais pu répondre plus simplement … 2,5", Prepare},
      {"2,4", "2.4", false, "2.5", "2,5", Critere::Valeur, "", false, Verdict::Faux, PasBonne, ""},
      // Late, a right value still counts; a wrong one says it was late.
      {"2,5", "2.5", true, "2.5", "2,5", Critere::Valeur, "", false, Verdict::Juste, "", Bravo},
      {"", "0", true, "2.5", "2,5", Critere::Valeur, "", false, Verdict::HorsDelai, Tard, ""},
      // The correction asked for, even late.
      {"?", "Fin", true, "2.5", "2,5", Critere::Valeur, "", false, Verdict::Corrige, Demande, ""},
      // The writing decides: the same value written otherwise is not right.
      {"– 3", "-3", false, "-3", "( – 3 )", Critere::Ecriture, "", false, Verdict::Faux,
       PasCorrecte, ""},
      {"( – 3 )", "-3", false, "-3", "( – 3 )", Critere::Ecriture, "", false, Verdict::Juste, "",
       Bravo},
      {"( – 4 )", "-4", false, "-3", "( – 3 )", Critere::Ecriture, "", false, Verdict::Faux,
       PasBonne, ""},
      // Either decides; the activity's own sentence comes before the common ones, after the
      // request and the time.
      {"3,15", "3.15", false, "3.14", "3,15", Critere::ValeurOuEcriture, "", false, Verdict::Juste,
       "", Bravo},
      {"3,14", "3.14", false, "3.14", "3,15", Critere::ValeurOuEcriture, "", true, Verdict::Juste,
       "Tu aurais pu répondre plus simplement … 3,15", Prepare},
      {"3,2", "3.2", false, "3.14", "3,15", Critere::ValeurOuEcriture,
       "Tu n'as pas donné une des valeurs approchées au centième.", false, Verdict::Faux,
       "Tu n'as pas donné une des valeurs approchées au centième.", ""},
      {"3,2", "3.2", true, "3.14", "3,15", Critere::ValeurOuEcriture, "Propre.", false,
       Verdict::HorsDelai, Tard, ""},
      // Two-part answers: a right mantissa with a wrong exponent is "not correctly".
      {"4", "3.5×10^4", false, "3.5×10^3", "3", Critere::Valeur, "", true, Verdict::Faux,
       PasCorrecte, ""},
  };
  for (const auto& c : cas) {
    const cycle::Decision d =
        cycle::decide({QString::fromUtf8(c.tapee), QString::fromUtf8(c.valeur), c.horsDelai},
                      {QString::fromUtf8(c.valeurAttendue), QString::fromUtf8(c.ecritureAttendue),
                       c.critere, QString::fromUtf8(c.propre), c.montre});
    const std::string cle = std::string(c.tapee) + " / " + c.ecritureAttendue;
    EXPECT_EQ(d.verdict, c.verdict) << cle;
    EXPECT_EQ(d.juste(), c.verdict == Verdict::Juste) << cle;
    EXPECT_EQ(d.phrase, QString::fromUtf8(c.phrase)) << cle;
    EXPECT_EQ(d.bravo, QString::fromUtf8(c.bravo)) << cle;
    EXPECT_EQ(d.autreEcriture, d.juste() && *c.phrase != 0) << cle;
  }
}

// The request of the correction reads as "Fin" and shows as "?"; any other text, even empty, is
// read by the activity's reading.
TEST(Decision, Lecture) {
  const auto valeurDe = [](const QString& t) { return QStringLiteral("lu:") + t; };
  const struct {
    const char *tapee, *montree, *valeur;
  } cas[] = {
      {"Fin", "?", "Fin"}, {"fin", "fin", "lu:fin"}, {"", "", "lu:"}, {"– 7", "– 7", "lu:– 7"}};
  for (const auto& c : cas) {
    const cycle::Copie l = cycle::lit(QString::fromUtf8(c.tapee), true, valeurDe);
    EXPECT_EQ(l.tapee, QString::fromUtf8(c.montree)) << c.tapee;
    EXPECT_EQ(l.valeur, QString::fromUtf8(c.valeur)) << c.tapee;
    EXPECT_TRUE(l.horsDelai);
  }
}

TEST(Decision, TextesDeLaFinDeSerie) {
  const struct {
    int bonnes, questions;
    const char *reussite, *note;
  } cas[] = {
      {10, 10, "Ta réussite est de 100 %", "C'est très bien, tu maîtrises la situation."},
      {10, 12, "Ta réussite est de 83,3 %", " C'est bien, tu as bien su répondre. "},
      {9, 10, "Ta réussite est de 90 %", " C'est bien, tu as bien su répondre. "},
      {3, 4, "Ta réussite est de 75 %", "Il semble que tu l'as assez bien réussi."},
      {3, 5, "Ta réussite est de 60 %", "Il semble que tu l'as assez bien réussi."},
      {9, 20, "Ta réussite est de 45 %", "Tu devrais encore t'entraîner pour mieux réussir."},
      {10, 23, "Ta réussite est de 43,5 %", "Ne penses-tu pas que tu aurais pu mieux faire ?"},
      {2, 3, "Ta réussite est de 66,7 %", "Il semble que tu l'as assez bien réussi."},
      {40, 41, "Ta réussite est de 97,6 %", "C'est très bien, tu maîtrises la situation."},
      {0, 0, "Ta réussite est de 0 %", "Ne penses-tu pas que tu aurais pu mieux faire ?"},
  };
  for (const auto& c : cas) {
    const float rapport =
        c.questions == 0 ? 0.f : static_cast<float>(c.bonnes) / static_cast<float>(c.questions);
    EXPECT_EQ(cycle::texteReussite(c.bonnes, c.questions), QString::fromUtf8(c.reussite))
        << c.bonnes << "/" << c.questions;
    EXPECT_EQ(cycle::phraseDeNote(rapport), QString::fromUtf8(c.note))
        << c.bonnes << "/" << c.questions;
  }
  EXPECT_EQ(cycle::texteReste(1), QStringLiteral("Il te reste une bonne réponse à donner"));
  EXPECT_EQ(cycle::texteReste(2), QStringLiteral("Il te reste 2 bonnes réponses à donner"));
  EXPECT_EQ(cycle::texteReste(15), QStringLiteral("Il te reste 15 bonnes réponses à donner"));
}

}  // namespace
