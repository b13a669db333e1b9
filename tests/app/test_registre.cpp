// SPDX-License-Identifier: GPL-3.0-or-later
// What the question cycle tells the records: a run starts, each question is judged with the
// texts the pupil saw, the run ends once, and how.
#include <gtest/gtest.h>

#include "numbers/Nombres.h"
#include "question/Valeur.h"
#include "support/Fenetre.h"

namespace {

struct Journal : Registre {
  void debutSerie(const DebutDeSerie& d) override {
    evenements << QStringLiteral("debut %1").arg(d.activite);
  }
  void questionJugee(const QuestionJugee& q) override {
    questions.push_back(q);
    evenements << QStringLiteral("question %1").arg(q.numero);
  }
  void finSerie(FinDeSerie fin, const QString& n) override {
    fins.push_back(fin);
    note = n;
    evenements << QStringLiteral("fin");
  }
  QStringList evenements;
  std::vector<QuestionJugee> questions;
  std::vector<FinDeSerie> fins;
  QString note;
};

// The expected answer of a sum with the other sign.
QString signeContraire(const QString& attendue) {
  const QString moins = QStringLiteral("– ");
  return attendue.startsWith(moins) ? attendue.mid(2) : moins + attendue;
}

TEST(Registre, UneErreurTapeeAVecSaSorteEtRienPourLeReste) {
  Fenetre w;
  Form1& f = *w;
  Journal j;
  f.setRegistre(&j);
  f.EtiMenu[0].setTag(QStringLiteral("5"));
  f.EtiMenu_Click(0);
  const auto suivante = [&] {
    w.attends(4);
    if (f.ecran() == Ecran::Verdict) f.Form_KeyUp(touche::Espace, 0);
  };
  // The right size with the wrong sign, confirmed.
  repond(f, signeContraire(f.state.EcritureAttendue));
  suivante();
  // The correction asked with End.
  f.Form_KeyUp(touche::Fin, 0);
  suivante();
  // The time runs out on a typed answer, then on nothing typed.
  f.state.ReponseTapee = signeContraire(f.state.EcritureAttendue);
  f.RéponseBox.setText(f.state.ReponseTapee);
  w.attends(60);
  suivante();
  w.attends(60);
  suivante();
  // The right answer.
  repond(f, f.state.EcritureAttendue);
  const struct {
    Verdict verdict;
    const char* erreur;
  } attendus[] = {{Verdict::Faux, "signe"},
                  {Verdict::Corrige, ""},
                  {Verdict::HorsDelai, "signe"},
                  {Verdict::HorsDelai, ""},
                  {Verdict::Juste, ""}};
  ASSERT_EQ(j.questions.size(), std::size(attendus));
  for (std::size_t i = 0; i < std::size(attendus); ++i) {
    EXPECT_EQ(j.questions[i].verdict, attendus[i].verdict) << i;
    EXPECT_EQ(j.questions[i].erreur.toStdString(), attendus[i].erreur) << i;
  }
}

// The correction of the scientific notation prints its exponents raised: the records keep them
// in raised characters, the rest of each line as printed.
TEST(Registre, LesExposantsDeLaCorrectionRestentEleves) {
  Fenetre w;
  Form1& f = *w;
  Journal j;
  f.setRegistre(&j);
  f.EtiMenu_Click(7);
  int eleves = 0;
  for (int q = 0; q < 6; ++q) {
    f.Form_KeyUp(touche::Fin, 0);
    ASSERT_EQ(j.questions.size(), static_cast<size_t>(q + 1));
    const QStringList imprimees = f.Commentaire.printedLines();
    const QStringList gardees = j.questions.back().correction;
    // The records keep the correction's plain text.
    EXPECT_EQ(gardees, question::lignesBrutes(f.correction()));
    ASSERT_EQ(gardees.size(), imprimees.size());
    const QString exposant = EcritExposant(f.Nb[2].caption());
    for (qsizetype i = 0; i < gardees.size(); ++i) {
      // Each line is the printed one but for the exponent after "10", written raised (and the
      // blanks of its tab stops).
      EXPECT_EQ(QString(gardees[i]).remove(QStringLiteral("10") + exposant).simplified(),
                QString(imprimees[i]).remove(QStringLiteral("10") + f.Nb[2].caption()).simplified())
          << gardees[i].toStdString() << " | " << imprimees[i].toStdString();
      if (gardees[i].contains(QStringLiteral("10") + exposant)) ++eleves;
    }
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
  }
  EXPECT_GE(eleves, 6);
  f.setRegistre(nullptr);
}

TEST(Registre, ChaqueQuestionJugeeAvecSesTextes) {
  Fenetre w;
  Form1& f = *w;
  Journal j;
  f.setRegistre(&j);
  f.EtiMenu[0].setTag(QStringLiteral("2"));
  f.EtiMenu_Click(0);

  // A wrong answer: the line as shown, the answer, the expected writing, the correction.
  const QString ligne = f.ligneQuestion();
  EXPECT_EQ(ligne, f.Nb[0].caption() + " " + f.Nb[1].caption() + " " + f.Nb[2].caption() + " =");
  const QString attendue = f.state.EcritureAttendue;
  const QString fausse = f.state.ValeurAttendue == "7" ? QStringLiteral("8") : QStringLiteral("7");
  w.attends(3);
  repond(f, fausse);
  ASSERT_EQ(j.questions.size(), 1u);
  EXPECT_EQ(j.questions[0].activite, 0);
  EXPECT_EQ(j.questions[0].numero, 1);
  EXPECT_EQ(j.questions[0].question, ligne);
  EXPECT_EQ(j.questions[0].reponse, fausse);
  EXPECT_EQ(j.questions[0].attendue, attendue);
  EXPECT_EQ(j.questions[0].verdict, Verdict::Faux);
  EXPECT_EQ(j.questions[0].secondes, 3);
  EXPECT_EQ(j.questions[0].correction, f.Commentaire.printedLines());
  EXPECT_FALSE(j.questions[0].correction.isEmpty());

  // The correction asked with End, then a question left to its time.
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  f.Form_KeyUp(touche::Fin, 0);
  ASSERT_EQ(j.questions.size(), 2u);
  EXPECT_EQ(j.questions[1].verdict, Verdict::Corrige);
  EXPECT_EQ(j.questions[1].reponse, QString());
  w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  w.attends(60);
  ASSERT_EQ(j.questions.size(), 3u);
  EXPECT_EQ(j.questions[2].verdict, Verdict::HorsDelai);

  // Two right answers end the run with its grade sentence, once.
  for (int i = 0; i < 2; ++i) {
    w.attends(4);
    if (f.ecran() == Ecran::Verdict) f.Form_KeyUp(touche::Espace, 0);
    repond(f, f.state.EcritureAttendue);
    w.attends(2);
  }
  ASSERT_EQ(j.questions.size(), 5u);
  EXPECT_EQ(j.questions[4].verdict, Verdict::Juste);
  EXPECT_TRUE(j.questions[4].correction.isEmpty());
  EXPECT_EQ(f.ecran(), Ecran::Resume);
  ASSERT_EQ(j.fins.size(), 1u);
  EXPECT_EQ(j.fins[0], FinDeSerie::Complete);
  EXPECT_EQ(j.note, QStringLiteral("Ne penses-tu pas que tu aurais pu mieux faire ?"));
  f.Form_KeyUp(82, 0);
  EXPECT_EQ(j.fins.size(), 1u);

  // A run left with Escape, and one whose window closes.
  f.EtiMenu_Click(3);
  f.Form_KeyUp(touche::Echap, 0);
  f.EtiMenu_Click(3);
  f.close();
  ASSERT_EQ(j.fins.size(), 3u);
  EXPECT_EQ(j.fins[1], FinDeSerie::Abandon);
  EXPECT_EQ(j.fins[2], FinDeSerie::Fermeture);
  EXPECT_EQ(j.evenements.first(), QStringLiteral("debut 0"));
  EXPECT_EQ(j.evenements.filter(QStringLiteral("debut")).size(), 3);
}

TEST(Registre, LesPuissancesDeDixSEcriventAvecLeurExposant) {
  EXPECT_EQ(EcritExposant(QStringLiteral("2")), QStringLiteral("²"));
  EXPECT_EQ(EcritExposant(QStringLiteral("– 3")), QStringLiteral("⁻³"));
  EXPECT_EQ(EcritExposant(QStringLiteral("-10")), QStringLiteral("⁻¹⁰"));

  // The decimal writing of d × 10ⁿ: the line reads the exponent raised.
  Fenetre w;
  Form1& f = *w;
  f.EtiMenu_Click(7);
  const QString ligne = f.ligneQuestion();
  EXPECT_EQ(ligne, f.Nb[0].caption() + " × 10" + EcritExposant(f.Nb[2].caption()) + " =");
}

}  // namespace
