// SPDX-License-Identifier: GPL-3.0-or-later
// Judging of an answer: the decision, the verdict texts and colours, the bars, the pause after a
// good answer, the wait after a bad one, and the end-of-run summary.
#include <gtest/gtest.h>

#include <functional>

#include "support/Fenetre.h"

namespace {

// Negative numbers are written with an en dash and a space, while the expected value uses an ASCII
// minus: "-7" is the value and Tiret + "7" the writing of the same answer. Mixing the two forms in
// a case changes what is compared.
const QString Tiret = QString(QChar(0x2013)) + QLatin1Char(' ');
// Rouge is for the verdict line and RougeClair for the correct answer under it. Bleu replaces both
// when the answer is right but could be written more simply.
const QColor Rouge = RGB(128, 0, 0), RougeClair = RGB(192, 0, 0), Bleu = RGB(0, 0, 128);
const QString TresBien = QStringLiteral("Très Bien. C'est juste, on continue ...");
const QString Prepare = QStringLiteral("Prépare-toi pour la question suivante ...");
const QString PlusSimple = QStringLiteral("Tu aurais pu répondre plus simplement … ");

// A run started on the menu entry of an activity, whose question expects what a test says.
struct Juge : Fenetre {
  // The click must come first: asking the question fills in the expected answer, so values set
  // before it would be overwritten by the question drawn. The test then works with a known 2.5,
  // whatever the activity asked.
  explicit Juge(int index) {
    f->EtiMenu_Click(index);
    f->state.ValeurAttendue = QStringLiteral("2.5");
    f->state.EcritureAttendue = QStringLiteral("2,5");
    f->BonneRéponse.setCaption(QStringLiteral("ligne attendue"));
  }
  // Replaces the expected answer of the current question. A new question brings its own, so a test
  // that goes on to another question has to call this again before answering.
  void attendu(const QString& valeur, const QString& ecriture) {
    f->state.ValeurAttendue = valeur;
    f->state.EcritureAttendue = ecriture;
  }
  // Fills both the recorded answer and the box, as typing would, but confirms nothing. The
  // time-out test relies on that difference.
  void tape(const QString& t) {
    f->state.ReponseTapee = t;
    f->RéponseBox.setText(t);
  }
  void repond(const QString& t) {
    tape(t);
    f->EntréeRéponse_Click();
  }
};

// One answer and the whole verdict it must produce. The fields are given in order in the table, so
// a field added in the middle shifts the rows.
struct CasVerdict {
  const char* nom;
  int activite;                       // index 0..8
  // Runs once the activity has asked its question, so it has the last word on the expected answer.
  std::function<void(Juge&)> prepare;  // expected answer and question fields
  QString tape;
  bool juste;
  // A right answer can fill this too: "2,50" for "2,5" is counted as good and still shows the
  // remark about a simpler writing.
  QString faux;    // caption of Faux, empty when it stays hidden
  QString bravo;   // caption of Bravo after a good answer
  int place;       // Nb label that shows the typed answer
  QString montre;  // what that label shows
};

TEST(Jugement, VerdictsAcrossActivities) {
  // The returned function outlives this call, so it holds its own copy of the writing. The value
  // is kept as a bare pointer, which is enough for the string literals passed here.
  auto attend = [](const char* v, QString e) {
    return [v, e](Juge& j) { j.attendu(QString::fromUtf8(v), e); };
  };
  // Two answers are good here: 3,14 is the expected one, and 3,15 is accepted although it appears
  // in the tag alone. 3,16 gets an error text that speaks of hundredths, in line with the 0.01 set
  // here.
  auto approchees = [](Juge& j) {
    j.attendu(QStringLiteral("3.14"), QStringLiteral("3,14"));
    j->state.Texte2 = QStringLiteral("ap");
    j->state.Nombre1 = 0.01f;
    j->BonneRéponse.setTag(QStringLiteral("3,14159 : 3,14  et  3,15"));
  };
  // With the mantissa 3.45 already held in Texte2, what is typed is the exponent alone: Tiret +
  // "2" completes 3,45×10^– 2 and is right, Tiret + "3" is wrong.
  auto scientifique = [](Juge& j) {
    j.attendu(QStringLiteral("3.45×10^-2"), QStringLiteral("3,45×10^– 2"));
    j->state.NbBonnes = 6;
    j->state.Texte2 = QStringLiteral("3.45");
  };
  // Value and writing are judged apart. For an expected -3 written in parentheses, a bare – 3 has
  // the right value and is "not given correctly", while ( – 4 ) is "not the good answer". A
  // request for the correction counts as a wrong answer and shows "?" in place of the typed text.
  const CasVerdict cas[] = {
      {"same writing", 1, attend("2.5", "2,5"), "2,5", true, "", TresBien, 4, "2,5"},
      {"trailing zero", 1, attend("2.5", "2,5"), "2,50", true, PlusSimple, Prepare, 4, "2,50"},
      {"other value", 1, attend("2.5", "2,5"), "2,6", false,
       "Tu n'as pas donné la bonne réponse.", "", 4, "2,6"},
      {"negative sum", 0, attend("-7", Tiret + "7"), Tiret + "7", true, "", TresBien, 4,
       Tiret + "7"},
      {"end request", 0, attend("-7", Tiret + "7"), "Fin", false,
       "Tu as demandé le corrigé par la touche Fin.", "", 4, "?"},
      {"product", 3, attend("-12", Tiret + "12"), "12", false,
       "Tu n'as pas donné la bonne réponse.", "", 2, "12"},
      {"factor in parentheses", 4, attend("-3", "( " + Tiret + "3 )"), "( " + Tiret + "3 )", true,
       "", TresBien, 1, "( " + Tiret + "3 )"},
      {"factor without its parentheses", 4, attend("-3", "( " + Tiret + "3 )"), Tiret + "3", false,
       "Tu n'as pas donné la réponse correctement.", "", 1, Tiret + "3"},
      {"other factor", 4, attend("-3", "( " + Tiret + "3 )"), "( " + Tiret + "4 )", false,
       "Tu n'as pas donné la bonne réponse.", "", 1, "( " + Tiret + "4 )"},
      {"positive factor in parentheses", 4, attend("3", "3"), "( 3 )", false,
       "Tu n'as pas donné la réponse correctement.", "", 1, "( 3 )"},
      {"first approximate value", 6, approchees, "3,14", true, "", TresBien, 2, "3,14"},
      {"second approximate value", 6, approchees, "3,15", true, "", TresBien, 2, "3,15"},
      {"neither approximate value", 6, approchees, "3,16", false,
       "Tu n'as pas donné une des valeurs approchées au centième.", "", 2, "3,16"},
      {"truncation written longer", 6,
       [](Juge& j) {
         // 3,10 has the value 3.1 but not its writing, so it is good and the remark ends with the
         // shorter "3,1". In activity index 1 the same remark stands without the writing.
         j.attendu(QStringLiteral("3.1"), QStringLiteral("3,1"));
         j->state.Texte2 = QStringLiteral("t");
         j->state.Nombre1 = 0.1f;
       },
       "3,10", true, PlusSimple + "3,1", Prepare, 2, "3,10"},
      {"approximate value judged on its writing", 6,
       [](Juge& j) {
         // The value is slightly off 0.03 on purpose: a comparison of numbers alone would refuse
         // "0,03", so the case passes through the match on the writing.
         j.attendu(QStringLiteral(".0300001"), QStringLiteral("0,03"));
         j->state.Texte2 = QStringLiteral("t");
       },
       "0,03", true, "", TresBien, 2, "0,03"},
      {"decimal writing written longer", 7, attend(".0345", "0,0345"), "0,03450", true,
       PlusSimple + "0,0345", Prepare, 4, "0,03450"},
      {"scientific writing", 7, scientifique, Tiret + "2", true, "", TresBien, 4, Tiret + "2"},
      {"scientific writing, wrong exponent", 7, scientifique, Tiret + "3", false,
       "Tu n'as pas donné la réponse correctement.", "", 4, Tiret + "3"},
      {"scientific writing, end request after the mantissa", 7, scientifique, "Fin", false,
       "Tu as demandé le corrigé par la touche Fin.", "", 4, "?"},
      {"scientific writing, one part", 7,
       [](Juge& j) {
         j.attendu(QStringLiteral("3.45×10^-2"), QStringLiteral("3,45×10^– 2"));
         j->state.NbBonnes = 6;
         // An empty Texte2 means that no mantissa has been given yet. Confirming 3,45 alone is
         // then judged as an incomplete answer, and it shows in label 2 instead of label 4.
         j->state.Texte2 = QString();
       },
       "3,45", false, "Tu n'as pas donné la réponse correctement.", "", 2, "3,45"},
      {"calculation", 8, attend("-9", Tiret + "9"), Tiret + "9", true, "", TresBien, 2,
       Tiret + "9"},
  };
  for (const CasVerdict& c : cas) {
    SCOPED_TRACE(c.nom);
    // A fresh window for each case, so counts, captions and a running pause do not leak into the
    // next one.
    Juge j(c.activite);
    c.prepare(j);
    // Read after prepare, because the scientific cases set the count to 6; a good answer must then
    // give 7 and a bad one leave 6.
    const short bonnes = j->state.NbBonnes;
    j.repond(c.tape);
    Form1& f = *j;
    EXPECT_FALSE(f.RéponseBox.visible());
    EXPECT_FALSE(f.RéponseBox.enabled());
    EXPECT_EQ(f.Nb[c.place].caption(), c.montre);
    EXPECT_TRUE(f.Nb[c.place].visible());
    EXPECT_EQ(f.state.NbBonnes, bonnes + (c.juste ? 1 : 0));
    // Visibility follows the text and not the verdict, since a right answer with a simpler writing
    // shows Faux as well, in blue.
    EXPECT_EQ(f.Faux.visible(), !c.faux.isEmpty());
    if (!c.faux.isEmpty()) {
      EXPECT_EQ(f.Faux.caption(), c.faux);
      EXPECT_TRUE(f.BonneRéponse.visible());
      EXPECT_EQ(f.Faux.foreColor(), c.juste ? Bleu : Rouge);
      EXPECT_EQ(f.BonneRéponse.foreColor(), c.juste ? Bleu : RougeClair);
    }
    EXPECT_EQ(f.Bravo.visible(), c.juste);
    if (c.juste) {
      EXPECT_EQ(f.Bravo.caption(), c.bravo);
    }
    EXPECT_EQ(f.Vu.visible(), !c.juste);
    // A good answer moves on by itself after a pause; a bad one leaves the correction on screen
    // and waits for the pupil.
    EXPECT_EQ(f.enPause(), c.juste);
  }
}

TEST(Jugement, MissingFactorMovesTheRestOfTheLineBehindTheAnswer) {
  Juge j(4);
  j.attendu(QStringLiteral("-3"), "( " + Tiret + "3 )");
  j.repond("( " + Tiret + "3 )");
  EXPECT_FLOAT_EQ(j->Nb[2].left(), j->Nb[1].left() + j->Nb[1].width());
  // Without a real width, the equality above would also hold for an empty label that moved
  // nothing.
  EXPECT_GT(j->Nb[1].width(), 0.f);
}

TEST(Jugement, TimeOutJudgesWhatIsInTheBox) {
  {
    SCOPED_TRACE("empty box");
    Juge j(0);
    j.attendu(QStringLiteral("-7"), Tiret + "7");
    // Time limits are fractions of a day: 15 / 86400 is 15 seconds. The waits of 14 and then 1
    // second check both sides of the limit.
    j->state.TempsLimite = 15.0 / 86400;
    j.attends(14);
    EXPECT_TRUE(j->RéponseBox.visible());
    j.attends(1);
    // An empty box is read as 0 when time runs out. The expected -7 keeps that 0 from passing as a
    // good answer.
    EXPECT_EQ(j->state.ValeurLue, QStringLiteral("0"));
    EXPECT_EQ(j->Faux.caption(), QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse."));
    EXPECT_EQ(j->Faux.foreColor(), Rouge);
    EXPECT_EQ(j->state.NbBonnes, 0);
  }
  {
    SCOPED_TRACE("right answer typed, not confirmed");
    Juge j(0);
    j.attendu(QStringLiteral("-7"), Tiret + "7");
    // Typed but not confirmed: the time-out has to judge the text in the box and count it as good,
    // with no late message.
    j.tape(Tiret + "7");
    j->state.TempsLimite = 15.0 / 86400;
    j.attends(15);
    EXPECT_EQ(j->state.NbBonnes, 1);
    EXPECT_TRUE(j->Bravo.visible());
    EXPECT_FALSE(j->Faux.visible());
  }
}

TEST(Jugement, WrongAnswerClearsTheCorrectionAndHintsAtSpaceAfterFourSeconds) {
  Juge j(0);
  // Leaves a line from an earlier question in the box, so that the check below can tell a cleared
  // box from one that was empty anyway.
  j->Commentaire.printLine(QStringLiteral("reste de la question d'avant"));
  j.attendu(QStringLiteral("-7"), Tiret + "7");
  j.repond(QStringLiteral("7"));
  EXPECT_TRUE(j->Commentaire.visible());
  // The box is cleared before the activity prints its correction into it.
  EXPECT_FALSE(j->Commentaire.printedLines().contains(QStringLiteral("reste de la question d'avant")));
  EXPECT_FALSE(j->Commentaire.autoRedraw());
  // AttenteSuite stays at -1 while the hint is still to come and returns to 0 once it is shown, 3
  // + 1 = 4 seconds after the answer.
  EXPECT_EQ(j->state.AttenteSuite, -1);
  EXPECT_FALSE(j->enPause());
  j.attends(3);
  EXPECT_FALSE(j->Label2.visible());
  j.attends(1);
  EXPECT_TRUE(j->Label2.visible());
  EXPECT_EQ(j->Label2.caption(),
            QStringLiteral("Tape la barre d'espace pour passer à la question suivante"));
  EXPECT_EQ(j->state.AttenteSuite, 0);
  EXPECT_FALSE(j->Timer1.enabled());
  // The hint does not move the run on: the question count stays at 1 until the pupil acts.
  EXPECT_EQ(j->state.NbQuestions, 1);
}

TEST(Jugement, BarsFollowTheCounts) {
  Juge j(0);
  j.attendu(QStringLiteral("-7"), Tiret + "7");
  j.repond(QStringLiteral("7"));
  Form1& f = *j;
  EXPECT_TRUE(f.Barre[0].visible() && f.Barre[2].visible());
  EXPECT_TRUE(f.EtiBarre[0].visible() && f.EtiBarre[2].visible());
  // With no good answer yet, the frames are shown but the success bar stays hidden.
  EXPECT_FALSE(f.Score.visible());

  // Second question, answered right: one good answer out of two questions, one of ten required.
  j.attends(4);
  f.NouvelleQuestion();
  // The new question has drawn its own expected answer, so the known one is put back before
  // answering.
  j.attendu(QStringLiteral("-7"), Tiret + "7");
  j.repond(Tiret + "7");
  EXPECT_TRUE(f.Score.visible() && f.Progression.visible());
  EXPECT_FLOAT_EQ(f.Score.width(), 0.5f * f.Barre[2].scaleWidth());
  EXPECT_FLOAT_EQ(f.Progression.width(), 0.1f * f.Barre[0].scaleWidth());

  // Third question, wrong: the success bar shrinks to one in three and stays shown.
  j.attends(2);
  j.attendu(QStringLiteral("-7"), Tiret + "7");
  j.repond(QStringLiteral("8"));
  EXPECT_TRUE(f.Score.visible());
  EXPECT_FLOAT_EQ(f.Score.width(), 1.f / 3.f * f.Barre[2].scaleWidth());
  // Progress is good answers over the ten required, so a wrong answer leaves it at 1/10 while
  // success falls from 1/2 to 1/3.
  EXPECT_FLOAT_EQ(f.Progression.width(), 0.1f * f.Barre[0].scaleWidth());
}

TEST(Jugement, GoodAnswerTellsWhatIsLeft) {
  // The advice counts the answer just given: with 7 before it, 8 of 10 are done and 2 are left.
  // From 8 it drops to one, which takes the singular sentence.
  const struct {
    short avant;
    const char* conseil;
  } cas[] = {{0, "Il te reste 9 bonnes réponses à donner"},
             {7, "Il te reste 2 bonnes réponses à donner"},
             {8, "Il te reste une bonne réponse à donner"}};
  for (const auto& c : cas) {
    Juge j(0);
    j->state.NbBonnes = c.avant;
    j.repond(QStringLiteral("2,5"));
    EXPECT_EQ(j->LabelTitreExo.toolTip(), QString::fromUtf8(c.conseil)) << c.avant;
  }
}

TEST(Jugement, PauseHoldsInputsForTheNextQuestion) {
  Juge j(0);
  j.repond(QStringLiteral("2,5"));
  Form1& f = *j;
  ASSERT_TRUE(f.enPause());
  EXPECT_TRUE(f.Bravo.visible());
  EXPECT_EQ(f.Timer1.interval(), 200);
  EXPECT_TRUE(f.Timer1.enabled());

  // Something the pupil does meanwhile waits, and finds the next question when it runs.
  short questionsVues = -1;
  bool boiteVue = false;
  // The action is kept and run later, during the second wait below. It writes to locals by
  // reference, so they have to live until then.
  f.entree([&] {
    questionsVues = f.state.NbQuestions;
    boiteVue = f.RéponseBox.visible();
  });
  EXPECT_EQ(questionsVues, -1);
  j.attends(1);
  EXPECT_TRUE(f.enPause());
  EXPECT_EQ(f.state.NbQuestions, 1);
  EXPECT_EQ(questionsVues, -1);
  j.attends(1);
  EXPECT_FALSE(f.enPause());
  EXPECT_EQ(f.state.NbQuestions, 2);
  // Seeing question 2 and a visible box proves the order: the next question is set up first, then
  // the held action runs.
  EXPECT_EQ(questionsVues, 2);
  EXPECT_TRUE(boiteVue);
  EXPECT_FALSE(f.Bravo.visible());
  EXPECT_EQ(f.state.AttenteSuite, 0);
}

// A run brought to its last question: `requises` good answers required, all but one given, and
// `questions` questions asked with this one.
void finitLaSerie(Juge& j, short requises, short questions) {
  j->state.BonnesDemandees = requises;
  j->state.NbBonnes = static_cast<short>(requises - 1);
  j->state.NbQuestions = questions;
}

TEST(Jugement, SummaryGradesTheRun) {
  // The rows surround the grade steps: 97,6 gets the top sentence but exactly 90 does not, 75 and
  // 60 share the third, 45 and 40 fall on different ones. Rates are rounded to one decimal with a
  // comma, dropped for whole numbers: 8 / 3000 gives 0,3. The spaces around the second sentence
  // are part of the expected text.
  const struct {
    short requises, questions;
    const char* reussite;
    const char* phrase;
  } cas[] = {
      {10, 10, "Ta réussite est de 100 %", "C'est très bien, tu maîtrises la situation."},
      {10, 12, "Ta réussite est de 83,3 %", " C'est bien, tu as bien su répondre. "},
      {9, 10, "Ta réussite est de 90 %", " C'est bien, tu as bien su répondre. "},
      {3, 4, "Ta réussite est de 75 %", "Il semble que tu l'as assez bien réussi."},
      {3, 5, "Ta réussite est de 60 %", "Il semble que tu l'as assez bien réussi."},
      {9, 20, "Ta réussite est de 45 %", "Tu devrais encore t'entraîner pour mieux réussir."},
      {8, 20, "Ta réussite est de 40 %", "Ne penses-tu pas que tu aurais pu mieux faire ?"},
      {40, 41, "Ta réussite est de 97,6 %", "C'est très bien, tu maîtrises la situation."},
      {8, 3000, "Ta réussite est de 0,3 %", "Ne penses-tu pas que tu aurais pu mieux faire ?"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.reussite);
    Juge j(0);
    finitLaSerie(j, c.requises, c.questions);
    j.repond(QStringLiteral("2,5"));
    Form1& f = *j;
    // A last answer in the expected writing goes straight to the summary, with no pause in
    // between.
    EXPECT_FALSE(f.enPause());
    EXPECT_EQ(f.state.NbBonnes, c.requises);
    EXPECT_EQ(f.LabelTitreExo.toolTip(), QString::fromUtf8(c.reussite));
    const QString phrase = QString::fromUtf8(c.phrase);
    EXPECT_EQ(f.Fin.printedLines(),
              QStringList({QStringLiteral("Tu as maintenant terminé cet exercice."), QString(),
                           phrase}));
    EXPECT_TRUE(f.Fin.visible());
    EXPECT_TRUE(f.Vu.visible());
    EXPECT_FALSE(f.Faux.visible());
    EXPECT_FALSE(f.BonneRéponse.visible());
    EXPECT_FALSE(f.Bravo.visible());
    EXPECT_TRUE(f.Rapide[2].toolTip().isEmpty());
    EXPECT_TRUE(f.Label2.visible());
    EXPECT_EQ(f.Label2.caption(), QStringLiteral("Tape la touche R pour revenir au menu"));
  }
}

TEST(Jugement, SummaryBoxHoldsItsLongestLineAndIsCentred) {
  // Second sentence: shorter than the first line; first sentence: longer than it.
  for (short questions : {12, 10}) {
    SCOPED_TRACE(questions);
    Juge j(0);
    finitLaSerie(j, 10, questions);
    j.repond(QStringLiteral("2,5"));
    Form1& f = *j;
    const float h = f.Commentaire.textHeight(QStringLiteral("|"));
    // The two margins are measured in different fonts: the left one in that of Commentaire, the
    // right one in that of Fin.
    const float a = f.Commentaire.textWidth(QStringLiteral("AAAA"));
    const QStringList lignes = f.Fin.printedLines();
    ASSERT_EQ(lignes.size(), 3);
    const float plusLongue = std::max(f.Fin.textWidth(lignes[0]), f.Fin.textWidth(lignes[2]));
    EXPECT_NEAR(f.Fin.width(), a + plusLongue + f.Fin.textWidth(QStringLiteral("AAAA")), 0.5f);
    EXPECT_NEAR(f.Fin.top(), f.Commentaire.top() + h, 0.5f);
    // Grade line: 0.7 h from the top, after one printed line and one empty line.
    const float yNote = 0.7f * h + 2 * hauteurLigne(f.Fin.font());
    EXPECT_NEAR(f.Fin.height(), 1.8f * h + yNote, 0.5f);
    // Twice the left edge plus the width equals the window's width exactly when the margins on
    // both sides are the same.
    EXPECT_NEAR(f.Fin.left() * 2 + f.Fin.width(), f.scaleWidth(), 1.f);
    ASSERT_EQ(f.Fin.drawOps().size(), 1u);
    const DrawOp& cadre = f.Fin.drawOps()[0];
    EXPECT_EQ(cadre.kind, DrawOp::Kind::Rectangle);
    EXPECT_EQ(cadre.color, RGB(0, 192, 0));
    EXPECT_FLOAT_EQ(cadre.x1, 0.f);
    EXPECT_FLOAT_EQ(cadre.y1, 0.f);
    EXPECT_FLOAT_EQ(cadre.x2, f.Fin.scaleWidth() - 15);
    EXPECT_FLOAT_EQ(cadre.y2, f.Fin.scaleHeight() - 15);
    EXPECT_FALSE(f.Fin.autoRedraw());
  }
}

// Here the summary must wait, or the remark on the simpler writing would be hidden before it could
// be read. The pause lasts two seconds with a slower timer than the usual 200, and Bravo stays
// hidden because no question follows.
TEST(Jugement, LastAnswerWrittenOtherwiseShowsTheSimplerWritingBeforeTheSummary) {
  Juge j(1);
  finitLaSerie(j, 10, 10);
  j.repond(QStringLiteral("2,50"));
  Form1& f = *j;
  EXPECT_TRUE(f.enPause());
  EXPECT_EQ(f.Faux.caption(), PlusSimple);
  EXPECT_EQ(f.Faux.foreColor(), Bleu);
  EXPECT_FALSE(f.Bravo.visible());
  EXPECT_FALSE(f.Fin.visible());
  EXPECT_EQ(f.Timer1.interval(), 1000);
  j.attends(1);
  EXPECT_FALSE(f.Fin.visible());
  j.attends(1);
  EXPECT_FALSE(f.enPause());
  EXPECT_TRUE(f.Fin.visible());
  EXPECT_FALSE(f.Faux.visible());
  EXPECT_EQ(f.LabelTitreExo.toolTip(), QStringLiteral("Ta réussite est de 100 %"));
  // Still 10: the end of this pause opens the summary instead of asking another question.
  EXPECT_EQ(f.state.NbQuestions, 10);
}

// An activity whose questions all expect 4, and whose correction notes how it found the box.
struct Quatre : Activity {
  void ask(Form1& f) override {
    f.state.ValeurAttendue = QStringLiteral("4");
    f.state.EcritureAttendue = QStringLiteral("4");
    f.state.TempsLimite = 15.0 / 86400;
    f.BonneRéponse.setCaption(QStringLiteral("2 + 2 = 4"));
    ++questions;
  }
  void correct(Form1& f) override {
    ++corrections;
    // Noted before printing, as the line below would itself make the box look used. The box must
    // arrive empty, with its cursor at the origin and autoRedraw on.
    propre = f.Commentaire.printedLines().isEmpty() && f.Commentaire.currentX() == 0 &&
             f.Commentaire.currentY() == 0 && f.Commentaire.autoRedraw();
    f.Commentaire.printLine(QStringLiteral("2 et 2 font 4"));
  }
  int questions = 0, corrections = 0;
  bool propre = false;
};

TEST(Jugement, WholeRunThroughTheWindowCycle) {
  Fenetre w;
  auto a = std::make_unique<Quatre>();
  // The window takes ownership of the activity in the next line, so this plain pointer has to be
  // taken first. It stays usable as long as the window keeps the activity.
  Quatre* q = a.get();
  w->remplaceActivite(0, std::move(a));
  // The tag sets how many good answers the run requires and must be in place before the click.
  // With 3 required, the run below is right, wrong, right, right: 3 out of 4, hence 75 %.
  w->EtiMenu[0].setTag(QStringLiteral("3"));
  w->EtiMenu_Click(0);
  Form1& f = *w;
  auto repond = [&](const QString& t) {
    f.state.ReponseTapee = t;
    f.RéponseBox.setText(t);
    f.EntréeRéponse_Click();
  };

  repond(QStringLiteral("4"));
  // A good answer does not call the correction, and the next question comes by itself after the
  // pause.
  EXPECT_EQ(q->corrections, 0);
  w.attends(2);
  EXPECT_EQ(q->questions, 2);

  // A wrong answer: the correction prints into a cleared box, Space waits for the hint.
  f.Commentaire.printLine(QStringLiteral("reste"));
  repond(QStringLiteral("5"));
  EXPECT_EQ(q->corrections, 1);
  EXPECT_TRUE(q->propre);
  EXPECT_EQ(f.Commentaire.printedLines(), QStringList({QStringLiteral("2 et 2 font 4")}));
  EXPECT_FALSE(f.Commentaire.autoRedraw());
  // Too early: Space has no effect until the hint appears, so the question count stays at 2. The
  // same key works after four seconds.
  f.Form_KeyUp(touche::Espace, 0);
  EXPECT_EQ(q->questions, 2);
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  EXPECT_EQ(q->questions, 3);

  repond(QStringLiteral("4"));
  EXPECT_EQ(f.LabelTitreExo.toolTip(), QStringLiteral("Il te reste une bonne réponse à donner"));
  w.attends(2);
  repond(QStringLiteral("4"));
  // The last good answer asks no fifth question; the summary opens at once and the timer stops.
  EXPECT_EQ(q->questions, 4);
  EXPECT_TRUE(f.Fin.visible());
  EXPECT_EQ(f.LabelTitreExo.toolTip(), QStringLiteral("Ta réussite est de 75 %"));
  // value(2) gives an empty string if the line is absent, so a short summary fails the comparison
  // instead of stopping the program.
  EXPECT_EQ(f.Fin.printedLines().value(2), QStringLiteral("Il semble que tu l'as assez bien réussi."));
  EXPECT_FALSE(f.Timer1.enabled());

  // R leaves the summary for the menu.
  f.Form_KeyUp(82, 0);
  EXPECT_TRUE(f.Menu.visible());
  EXPECT_FALSE(f.Fin.visible());
}

}  // namespace
