// SPDX-License-Identifier: GPL-3.0-or-later
// The review run (key V on the menu): the missed questions due are asked again exactly as they
// were first asked, judged by their activity's own rules and corrected as they were then; each
// answer moves the question's own entry of the schedule, and the run is kept as a review.
#include <QSqlQuery>

#include "records/Carnets.h"

namespace {

constexpr double Jour = 86400;

// Types a written answer with the keys a pupil presses: digits, the comma, the sign, the brackets
// of a missing factor, and for a scientific writing the × key between the mantissa and its raised
// exponent; then Enter.
void tape(Form1& f, const QString& ecrit) {
  static const QString eleves = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString touches = ecrit;
  touches.replace(QStringLiteral(" × 10"), QStringLiteral("×"));
  for (QChar c : touches) {
    int k = 0;
    if (c.isDigit()) k = 96 + c.digitValue();
    else if (eleves.contains(c)) k = 96 + static_cast<int>(eleves.indexOf(c));
    else if (c == QLatin1Char(',')) k = 110;
    else if (c == QChar(0x2013) || c == QChar(0x207B)) k = 109;
    else if (c == QChar(0x00D7)) k = 106;
    else if (c == QLatin1Char('(')) k = 53;
    else if (c == QLatin1Char(')')) k = 219;
    if (k) f.Form_KeyUp(k, 0);
  }
  f.Form_KeyUp(touche::Entree, 0);
}

// What the pupil reads and what judging reads on a question's screen.
struct Ecran {
  question::Question question;
  QString valeurAttendue, ecritureAttendue, enonce;
  QStringList etiquettes;  // the visible labels of the line, with their left edges
  float gaucheReponse = 0, largeurReponse = 0;
  int longueurReponse = 0;
  double tempsLimite = 0;
  bool operator==(const Ecran&) const = default;
};

Ecran ecran(Form1& f) {
  Ecran e;
  e.question = f.question();
  e.valeurAttendue = f.state.ValeurAttendue;
  e.ecritureAttendue = f.state.EcritureAttendue;
  e.enonce = f.LblEnonceQuestion.caption();
  for (const Label& l : f.Nb)
    if (l.visible()) e.etiquettes << QStringLiteral("%1@%2").arg(l.caption()).arg(l.left());
  e.gaucheReponse = f.RéponseBox.left();
  e.largeurReponse = f.RéponseBox.width();
  e.longueurReponse = f.RéponseBox.maxLength();
  e.tempsLimite = f.state.TempsLimite;
  return e;
}

void PrintTo(const Ecran& e, std::ostream* os) {
  *os << question::ligneBrute(e.question).toStdString() << " → " << e.ecritureAttendue.toStdString()
      << " [" << e.etiquettes.join(' ').toStdString() << "]";
}

qint64 compte(carnet::CarnetSqlite& c, const QString& requete) {
  return litUne(c.base(), requete).toLongLong();
}

// Four questions of an activity missed in a run: each read as the pupil saw it, with the
// correction it was given. In scientific notation the second half of a run asks for scientific
// writings: the run is brought there for the last two.
struct Manquee {
  Ecran ecran;
  QString faute;
  QString verdict;
  question::Correction correction;
};

std::vector<Manquee> manqueQuatre(Fenetre& w, int activite) {
  Form1& f = *w;
  std::vector<Manquee> r;
  f.EtiMenu[activite].setTag(QStringLiteral("10"));
  f.EtiMenu_Click(activite);
  for (int i = 0; i < 4; ++i) {
    Manquee m;
    m.ecran = ecran(f);
    // A wrong value in the activity's own writing: the expected one with its last digit moved by
    // five (never the other accepted value, one unit of the rank apart); a scientific writing
    // with an exponent of 9.
    const QString& attendue = m.ecran.question.acceptees.front();
    QString faute = attendue;
    for (qsizetype k = faute.size() - 1; k >= 0; --k)
      if (faute[k].isDigit()) {
        faute[k] = QChar('0' + (faute[k].digitValue() + 5) % 10);
        break;
      }
    if (attendue.contains(QStringLiteral(" × 10")))
      faute = attendue.left(attendue.indexOf(QStringLiteral(" × 10"))) + QStringLiteral(" × 10⁹");
    m.faute = faute;
    tape(f, faute);
    EXPECT_EQ(f.ecran(), ::Ecran::Verdict) << activite << " " << faute.toStdString();
    m.verdict = f.Faux.caption();
    m.correction = f.correction();
    r.push_back(m);
    if (i == 1 && activite == 7) f.state.NbBonnes = 9;
    // Past the first question, approximate values draw their kind among all of them.
    if (i == 0 && activite == 6) f.state.NbBonnes = 3;
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
  }
  f.Form_KeyUp(touche::Echap, 0);
  return r;
}

// For every activity, questions missed one day come back the next as they were asked: the same
// line in the same places, the same statement, expected value and writing, the same answer box
// and time; the expected answer typed as the activity takes it is right, the same wrong answer
// wrong with the verdict and the correction it had the first time (a sum's elevator figure with
// it). Approximate values are asked every kind, scientific notation both writings.
TEST(SerieRevision, UneQuestionRevueSeLitEtSeJugeCommeSaPremiereFois) {
  for (int activite = 0; activite < NombreActivites; ++activite) {
    SCOPED_TRACE(activite + 1);
    DossierCarnet d;
    ManualClock jours(9 * 3600);
    QString message;
    auto c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &jours);
    ASSERT_TRUE(c) << message.toStdString();
    std::vector<Manquee> manquees;
    {
      Fenetre w({}, 1366 * 15, 768 * 15);
      w->setCarnet(c.get());
      w->setRegistre(c.get());
      manquees = manqueQuatre(w, activite);
    }
    ASSERT_EQ(compte(*c, QStringLiteral("SELECT count(*) FROM revisions")), 4);
    // Scientific notation has missed both writings, the second with its raised exponent.
    if (activite == 7) {
      EXPECT_EQ(manquees[0].ecran.question.ligne.size(), 3u);
      EXPECT_TRUE(manquees[3].ecran.question.acceptees.front().contains(QStringLiteral(" × 10")));
    }
    jours.advanceSeconds(Jour);

    Fenetre w({}, 1366 * 15, 768 * 15);
    Form1& f = *w;
    f.setCarnet(c.get());
    f.setRegistre(c.get());
    f.AfficheMenu();
    ASSERT_TRUE(f.EtiRevisions.visible());
    f.Form_KeyUp(86, 0);
    ASSERT_EQ(f.ecran(), ::Ecran::Question);
    EXPECT_EQ(f.LabelTitreExo.caption(), QStringLiteral(" Révisions"));
    for (size_t i = 0; i < manquees.size(); ++i) {
      SCOPED_TRACE(i);
      const Manquee& m = manquees[i];
      EXPECT_EQ(ecran(f), m.ecran);
      const bool juste = i == 0 || i == 3;
      tape(f, juste ? m.ecran.question.acceptees.front() : m.faute);
      if (juste) {
        EXPECT_NE(f.ecran(), ::Ecran::Verdict);
        w.attends(3);
      } else {
        ASSERT_EQ(f.ecran(), ::Ecran::Verdict);
        EXPECT_EQ(f.Faux.caption(), m.verdict);
        EXPECT_EQ(f.correction(), m.correction);
        EXPECT_EQ(f.Dessin.visible(), m.correction.ascenseur.has_value());
        w.attends(4);
        f.Form_KeyUp(touche::Espace, 0);
      }
    }
    // The run ends on its last question, with the summary of any run.
    EXPECT_EQ(f.ecran(), ::Ecran::Resume);
    EXPECT_TRUE(f.Fin.visible());
    EXPECT_EQ(f.state.NbQuestions, 4);
    EXPECT_EQ(f.state.NbBonnes, 2);
    f.Form_KeyUp(82, 0);
    EXPECT_EQ(f.ecran(), ::Ecran::Menu);

    // Kept as a review; its questions name the rows they asked again, and no miss of it entered
    // the schedule on its own: the first two moved up a box, the others stayed in the first.
    EXPECT_EQ(compte(*c, QStringLiteral("SELECT count(*) FROM series WHERE genre = 'revision' "
                                        "AND questions = 4 AND justes = 2")),
              1);
    EXPECT_EQ(compte(*c, QStringLiteral("SELECT count(*) FROM revisions")), 4);
    QSqlQuery q(c->base());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT r.revoit, b.boite FROM questions r JOIN revisions b "
                                      "ON b.question = r.revoit ORDER BY r.id")));
    std::vector<int> boites;
    while (q.next()) boites.push_back(q.value(1).toInt());
    EXPECT_EQ(boites, (std::vector<int>{2, 1, 1, 2}));
    // The activity's own figures count no review among its runs.
    EXPECT_EQ(c->bilans()[static_cast<size_t>(activite)].series, 1);
  }
}

// `n` questions of the sums of two relatives left to their correction with End, in one run.
void laisseAuCorrige(Fenetre& w, int n) {
  Form1& f = *w;
  f.EtiMenu_Click(0);
  for (int i = 0; i < n; ++i) {
    f.Form_KeyUp(touche::Fin, 0);
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
  }
  f.Form_KeyUp(touche::Echap, 0);
}

struct Revue {
  DossierCarnet d;
  ManualClock jours{9 * 3600};
  std::unique_ptr<carnet::CarnetSqlite> c;
  Fenetre w{{}, 1366 * 15, 768 * 15};
  Revue() {
    QString message;
    c = carnet::CarnetSqlite::ouvre(d.chemin(), message, &jours);
    EXPECT_TRUE(c) << message.toStdString();
    w->setCarnet(c.get());
    w->setRegistre(c.get());
  }
  // The question the notebook keeps in row `rangee`.
  question::Question gardee(qint64 rangee) {
    QSqlQuery q(c->base());
    q.exec(QStringLiteral("SELECT valeur_question FROM questions WHERE id = %1").arg(rangee));
    return q.next() ? question::questionDeJson(q.value(0).toString().toUtf8())
                          .value_or(question::Question{})
                    : question::Question{};
  }
};

// Twenty-two questions due: a review asks twenty, the one due for the longest first, each once
// whatever the answer, then ends on the summary; the two others are still due.
TEST(SerieRevision, VingtQuestionsAuPlusLesPlusAnciennesDAbord) {
  Revue r;
  ASSERT_TRUE(r.c);
  Form1& f = *r.w;
  laisseAuCorrige(r.w, 22);
  // The next day the first one missed is answered right: it is due three days later, after all
  // the others.
  r.jours.advanceSeconds(Jour);
  const std::vector<qint64> jour1 = r.c->revisions().dues(30);
  ASSERT_EQ(jour1.size(), 22u);
  ASSERT_TRUE(r.c->revisions().revue(jour1[0], true));
  r.jours.advanceSeconds(4 * Jour);
  const std::vector<qint64> attendues = r.c->revisions().dues();
  ASSERT_EQ(attendues.size(), 20u);
  EXPECT_EQ(attendues.front(), jour1[1]);

  f.AfficheMenu();
  EXPECT_EQ(f.EtiRevisions.caption(), QStringLiteral("(V) Révisions : 22 questions à revoir"));
  f.Form_KeyUp(86, 0);
  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(f.ecran(), ::Ecran::Question);
    EXPECT_EQ(f.question(), r.gardee(attendues[static_cast<size_t>(i)]));
    EXPECT_EQ(f.etape().revue ? f.etape().revue->rangee : 0, attendues[static_cast<size_t>(i)]);
    f.Form_KeyUp(touche::Fin, 0);
    r.w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
  }
  EXPECT_EQ(f.ecran(), ::Ecran::Resume);
  EXPECT_EQ(f.state.NbQuestions, 20);
  f.Form_KeyUp(82, 0);
  EXPECT_EQ(f.EtiRevisions.caption(), QStringLiteral("(V) Révisions : 2 questions à revoir"));
  // The twenty left to their correction again wait a day in the first box, without a new entry.
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT count(*) FROM revisions")), 22);
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT count(*) FROM questions WHERE revoit <> 0")), 20);
}

// A question reviewed right moves up a box; missed at its next review it goes back to the first,
// still one entry of the schedule, not a second one for the new miss. With nothing due, or with
// no notebook, the key V does nothing and nothing is written.
TEST(SerieRevision, UneFauteEnRevisionRemetLaQuestionDansLaPremiereBoite) {
  Revue r;
  ASSERT_TRUE(r.c);
  Form1& f = *r.w;
  laisseAuCorrige(r.w, 1);
  // Nothing is due the day of the miss.
  EXPECT_TRUE(r.c->revisions().dues().empty());
  const auto series = [&] { return compte(*r.c, QStringLiteral("SELECT count(*) FROM series")); };
  const qint64 avant = series();
  f.AfficheMenu();
  f.Form_KeyUp(86, 0);
  EXPECT_EQ(f.ecran(), ::Ecran::Menu);
  EXPECT_TRUE(f.Menu.visible());
  EXPECT_EQ(series(), avant);

  r.jours.advanceSeconds(Jour);
  const qint64 q = r.c->revisions().dues().at(0);
  EXPECT_EQ(r.c->revisions().boite(q), 1);
  f.AfficheMenu();
  f.Form_KeyUp(86, 0);
  ASSERT_EQ(f.ecran(), ::Ecran::Question);
  tape(f, f.question().acceptees.front());
  r.w.attends(3);
  EXPECT_EQ(f.ecran(), ::Ecran::Resume);
  f.Form_KeyUp(82, 0);
  EXPECT_EQ(r.c->revisions().boite(q), 2);
  EXPECT_FALSE(f.EtiRevisions.visible());

  // Three days later: wrong.
  r.jours.advanceSeconds(3 * Jour);
  f.AfficheMenu();
  f.Form_KeyUp(86, 0);
  ASSERT_EQ(f.ecran(), ::Ecran::Question);
  const QString juste = f.question().acceptees.front();
  tape(f, juste == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1"));
  ASSERT_EQ(f.ecran(), ::Ecran::Verdict);
  EXPECT_EQ(r.c->revisions().boite(q), 1);
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT count(*) FROM revisions")), 1);
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT count(*) FROM questions")), 3);
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT revoit FROM questions ORDER BY id DESC")), q);
  EXPECT_EQ(compte(*r.c, QStringLiteral("SELECT count(*) FROM series WHERE genre = 'revision'")),
            2);
  r.w.attends(4);
  f.Form_KeyUp(touche::Espace, 0);
  EXPECT_EQ(f.ecran(), ::Ecran::Resume);
  f.Form_KeyUp(82, 0);
  // Due again the next day, not before.
  EXPECT_FALSE(f.EtiRevisions.visible());
  r.jours.advanceSeconds(Jour);
  EXPECT_EQ(r.c->revisions().dues(), std::vector<qint64>{q});

  // The notebook off: no line, and V starts nothing.
  f.setCarnet(nullptr, QStringLiteral("Le carnet n’est pas tenu."));
  f.AfficheMenu();
  const qint64 toutes = series();
  f.Form_KeyUp(86, 0);
  EXPECT_EQ(f.ecran(), ::Ecran::Menu);
  EXPECT_EQ(series(), toutes);
}

// What a run is, as its start told it, is kept with it: a work session's id, and whether it went
// over several activities; such a run is none of an activity's runs, while a session's run of one
// activity is.
TEST(SerieRevision, LeGenreEtLaSeanceDUneSerieSontGardes) {
  DossierCarnet d;
  auto c = d.ouvre();
  ASSERT_TRUE(c);
  DebutDeSerie plusieurs(3);
  plusieurs.plusieurs = true;
  plusieurs.seance = QStringLiteral("seance-7");
  DebutDeSerie une(3);
  une.seance = QStringLiteral("seance-8");
  for (const DebutDeSerie& debut : {plusieurs, une}) {
    c->debutSerie(debut);
    QuestionJugee q;
    q.activite = 3;
    q.numero = 1;
    q.question = QStringLiteral("2 × 3 =");
    q.reponse = q.attendue = QStringLiteral("6");
    q.verdict = Verdict::Juste;
    c->questionJugee(q);
    c->finSerie(FinDeSerie::Complete, QString());
  }
  QSqlQuery q(c->base());
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT genre, seance, intitule FROM series ORDER BY id")));
  QStringList lues;
  while (q.next())
    lues << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') +
                q.value(2).toString();
  EXPECT_EQ(lues, QStringList({QStringLiteral("plusieurs|seance-7|Séance de travail"),
                               QStringLiteral("|seance-8|Activité 4")}));
  EXPECT_EQ(c->bilans()[3].series, 1);
  EXPECT_EQ(c->bilans()[3].questions, 1);
}

}  // namespace
