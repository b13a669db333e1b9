// SPDX-License-Identifier: GPL-3.0-or-later
// What the teacher's window reads, from a real server: the figures against the rows sent, the
// pupils who did not work, one pupil's weeks, runs and errors, the group's misses, and the rows
// received live counted once each, the figures kept up to date equal to those read again.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "records/ClasseAdresse.h"
#include "records/ClasseInit.h"
#include "records/ClasseProfesseur.h"
#include "records/ClasseSchema.h"
#include "support/Serveur.h"

namespace {

using namespace records;

// A row of the class: its pupil (index in the list), the days before the test's instant, and
// what was judged.
struct Rangee {
  int eleve, activite;
  double jours;
  const char* verdict;
  int secondes;
  const char *question, *attendue, *erreur;
};

// The list: Alice Martin and Bruno Durand of 4e B, who work; Zoé Petit of 4e B, who never does;
// Chloé Lefèvre of 4e A.
constexpr const char* Liste =
    "nom;prénom;groupe\nMartin;Alice;4e B\nDurand;Bruno;4e B\nPetit;Zoé;4e B\nLefèvre;Chloé;4e A\n";
const char* const Noms[] = {"Alice Martin", "Bruno Durand", "Zoé Petit", "Chloé Lefèvre"};
const char* const Groupes[] = {"4e B", "4e B", "4e B", "4e A"};

// Alice misses "3 + (– 5) =" twice, Bruno once, Chloé (of the other group) once.
const Rangee Rangees[] = {
    {0, 0, 1, "juste", 2, "1 + 1 =", "2", ""},
    {0, 0, 1, "juste", 4, "2 + 2 =", "4", ""},
    {0, 0, 1, "faux", 6, "3 + (– 5) =", "– 2", "signe"},
    {0, 0, 10, "juste", 3, "4 + 4 =", "8", ""},
    {0, 0, 10, "faux", 5, "3 + (– 5) =", "– 2", "signe"},
    {0, 0, 10.2, "corrige", 0, "– 1 + 7 =", "6", ""},
    {0, 2, 20, "hors_delai", 20, "1 – 2 + 3 =", "2", "operation"},
    {1, 0, 2, "juste", 3, "6 + 1 =", "7", ""},
    {1, 0, 2, "juste", 3, "6 + 2 =", "8", ""},
    {1, 0, 9, "faux", 7, "3 + (– 5) =", "– 2", "signe"},
    {3, 0, 0.5, "faux", 1, "3 + (– 5) =", "– 2", "signe"},
};

const QString ValeurCorrection = QStringLiteral(R"({"v":1,"lignes":[]})");

struct Professeur : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0) << e.toStdString();
    ASSERT_TRUE(s.donneMotsDePasse());
    logins = s.inscrit(QString::fromUtf8(Liste));
    ASSERT_EQ(logins.size(), 4) << s.erreur.toStdString();
    // Each row its own run, dated from the test's instant; two of Alice's runs with their grades.
    QStringList sql;
    int n = 0;
    for (const Rangee& r : Rangees)
      sql << QStringLiteral(
                 "INSERT INTO zepharo.question (serie, numero, login, eleve, groupe, moment,"
                 " activite, question, reponse, attendue, verdict, secondes, erreur,"
                 " valeur_correction) VALUES (gen_random_uuid(), %1, %2, %3, %4, %5::timestamptz"
                 " - interval '%6 hours', %7, %8, '?', %9, %10, %11, %12, %13)")
                 .arg(++n)
                 .arg(litteral(logins[r.eleve]), litteral(QString::fromUtf8(Noms[r.eleve])),
                      litteral(QString::fromLatin1(Groupes[r.eleve])), litteral(instant()))
                 .arg(r.jours * 24)
                 .arg(r.activite)
                 .arg(litteral(QString::fromUtf8(r.question)),
                      litteral(QString::fromUtf8(r.attendue)),
                      litteral(QString::fromLatin1(r.verdict)))
                 .arg(r.secondes)
                 .arg(litteral(QString::fromLatin1(r.erreur)),
                      litteral(QString::fromLatin1(r.verdict) == QLatin1String("juste")
                                   ? QString()
                                   : ValeurCorrection));
    for (const auto& [jours, note] : {std::pair{1, "Très bien."}, std::pair{10, "Bien."}})
      sql << QStringLiteral(
                 "INSERT INTO zepharo.serie (serie, login, eleve, groupe, activite, debut, fin,"
                 " maniere, note) VALUES (gen_random_uuid(), %1, 'Alice Martin', '4e B', 0,"
                 " %2::timestamptz - interval '%3 days 5 minutes', %2::timestamptz - interval"
                 " '%3 days', 'complete', %4)")
                 .arg(litteral(logins[0]), litteral(instant()))
                 .arg(jours)
                 .arg(litteral(QString::fromUtf8(note)));
    ASSERT_FALSE(
        s.psql(sql.join(QStringLiteral(";\n")), QStringLiteral("admin"), QStringLiteral("zepharo"))
            .isNull())
        << s.erreur.toStdString();
    QString erreur;
    db = ouvreServeur(AdresseClasse::lue(s.url(QStringLiteral("zepharo_prof"))),
                      QStringLiteral("professeur"), {}, erreur);
    ASSERT_TRUE(db.isValid()) << erreur.toStdString();
  }
  void TearDown() override {
    db = {};
    QSqlDatabase::removeDatabase(QStringLiteral("professeur"));
  }
  QString instant() const { return maintenant.toUTC().toString(Qt::ISODateWithMs); }
  QString admin(const QString& sql) {
    // Its last line; null when it failed.
    const QString t = s.psql(sql, QStringLiteral("admin"), QStringLiteral("zepharo"));
    return t.isNull() ? t : t.section(QLatin1Char('\n'), -1) + QStringLiteral("");
  }
  std::vector<ChiffresEleve> chiffres(const FiltreProfesseur& f) {
    std::vector<ChiffresEleve> lignes;
    QString erreur;
    EXPECT_TRUE(chiffresGroupe(db, f, maintenant, lignes, erreur)) << erreur.toStdString();
    return lignes;
  }

  ServeurPostgres s;
  QStringList logins;
  QSqlDatabase db;
  const QDateTime maintenant = QDateTime::currentDateTime();
};

// A line as the window shows it: pupil, activity, questions, right answers, rate, mean seconds,
// trend ("" when there is none), the last work's days before the test's instant.
struct Vue {
  std::string eleve;
  int activite;
  qint64 questions, justes;
  double taux, moyenne;
  std::string tendance;
  double jours;
  bool operator==(const Vue&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Vue& v) {
  return o << v.eleve << " " << v.activite << ": " << v.questions << " " << v.justes << " "
           << v.taux << "% " << v.moyenne << "s " << v.tendance << " " << v.jours << "j";
}
std::vector<Vue> vues(const std::vector<ChiffresEleve>& lignes, const QDateTime& maintenant) {
  std::vector<Vue> v;
  for (const ChiffresEleve& l : lignes) {
    const auto t = l.tendance();
    v.push_back(
        {l.nomAffiche().toStdString(), l.activite, l.questions, l.justes,
         std::round(l.taux() * 10) / 10, std::round(l.moyenne() * 10) / 10,
         t ? QString::number(*t, 'f', 1).toStdString() : std::string(),
         l.derniere.isValid() ? std::round(l.derniere.secsTo(maintenant) / 3600.0) / 24 : -1});
  }
  return v;
}

TEST_F(Professeur, LesChiffresDuGroupeSontCeuxDesLignesEnvoyees) {
  QStringList groupes;
  QString erreur;
  ASSERT_TRUE(groupesClasse(db, groupes, erreur)) << erreur.toStdString();
  EXPECT_EQ(groupes, QStringList({QStringLiteral("4e A"), QStringLiteral("4e B")}));
  const QDate ilYACinqJours = maintenant.date().addDays(-5);
  // Worked out by hand from the rows: the rate over every question, the mean seconds over the
  // answered ones, the trend the last week's rate minus the week before's.
  const struct {
    FiltreProfesseur filtre;
    std::vector<Vue> attendues;
  } cas[] = {
      {{QStringLiteral("4e B"), {}, -1},
       {{"Bruno Durand", 0, 3, 2, 66.7, 4.3, "100.0", 2},
        {"Alice Martin", 0, 6, 3, 50, 4, "33.3", 1},
        {"Alice Martin", 2, 1, 0, 0, -1, "", 20},
        {"Zoé Petit", -1, 0, 0, 0, -1, "", -1}}},
      // From five days ago: the activity left before keeps its line and its last work.
      {{QStringLiteral("4e B"), ilYACinqJours, -1},
       {{"Bruno Durand", 0, 2, 2, 100, 3, "100.0", 2},
        {"Alice Martin", 0, 3, 2, 66.7, 4, "33.3", 1},
        {"Alice Martin", 2, 0, 0, 0, -1, "", 20},
        {"Zoé Petit", -1, 0, 0, 0, -1, "", -1}}},
      {{QStringLiteral("4e B"), {}, 2},
       {{"Bruno Durand", -1, 0, 0, 0, -1, "", -1},
        {"Alice Martin", 2, 1, 0, 0, -1, "", 20},
        {"Zoé Petit", -1, 0, 0, 0, -1, "", -1}}},
      {{QStringLiteral("4e A"), {}, -1}, {{"Chloé Lefèvre", 0, 1, 0, 0, 1, "", 0.5}}},
      {{QStringLiteral("4e C"), {}, -1}, {}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(vues(chiffres(c.filtre), maintenant), c.attendues)
        << c.filtre.groupe.toStdString() << " " << c.filtre.activite;

  const struct {
    int jours;
    QStringList absents;
  } sansTravail[] = {
      {0, {logins[1], logins[0], logins[2]}},  // Alice's last question is from yesterday
      {1, {logins[1], logins[2]}},
      {2, {logins[2]}},
      {30, {logins[2]}},
  };
  for (const auto& c : sansTravail) {
    std::vector<EleveClasse> eleves;
    ASSERT_TRUE(elevesSansTravail(db, QStringLiteral("4e B"), maintenant.date().addDays(-c.jours),
                                  eleves, erreur))
        << erreur.toStdString();
    QStringList absents;
    for (const EleveClasse& e : eleves) absents << e.login;
    EXPECT_EQ(absents, c.absents) << c.jours;
  }
}

// The server keeps the figures per pupil, activity and day; the days the window's bounds fall in
// are counted from their rows. Rows of Bruno's in activity 4 a second either side of each bound
// (the day counted from, the trend's week and the week before), then the rows deleted and
// changed by the administrator: the figures stay those of the rows, and the summary the one made
// from the rows left.
TEST_F(Professeur, LesChiffresAuxBornesDesJoursEtApresUnEffacement) {
  const QDateTime depuis(maintenant.date().addDays(-3), QTime(0, 0));
  const QDateTime semaine = maintenant.addDays(-JoursTendance),
                  quinzaine = maintenant.addDays(-2 * JoursTendance);
  const struct {
    QDateTime moment;
    const char* verdict;
    int secondes;
  } bornes[] = {
      {quinzaine.addSecs(-1), "juste", 3}, {quinzaine.addSecs(1), "faux", 5},
      {semaine.addSecs(-1), "juste", 4},   {semaine.addSecs(1), "juste", 2},
      {depuis.addSecs(-1), "faux", 6},     {depuis, "corrige", 0},
      {depuis.addSecs(1), "juste", 2},     {maintenant.addDays(-5), "juste", 1},
  };
  QStringList sql;
  int n = 100;
  for (const auto& b : bornes)
    sql << QStringLiteral(
               "INSERT INTO zepharo.question (serie, numero, login, eleve, groupe, moment,"
               " activite, question, reponse, attendue, verdict, secondes) VALUES"
               " (gen_random_uuid(), %1, %2, 'Bruno Durand', '4e B', %3, 4, '2 + 2 =', '4',"
               " '4', %4, %5)")
               .arg(++n)
               .arg(litteral(logins[1]),
                    litteral(b.moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))),
                    litteral(QString::fromLatin1(b.verdict)))
               .arg(b.secondes);
  ASSERT_FALSE(
      s.psql(sql.join(QStringLiteral(";\n")), QStringLiteral("admin"), QStringLiteral("zepharo"))
          .isNull())
      << s.erreur.toStdString();
  // The summary kept as rows come and went is the one made from the rows there are.
  const QString verifie =
      QStringLiteral(
          "CREATE TEMP TABLE garde AS TABLE zepharo.resume_jour; DELETE FROM zepharo.resume_jour; "
          "%1; SELECT (SELECT count(*) FROM zepharo.resume_jour) || ' ' || (SELECT count(*) FROM"
          " ((TABLE garde EXCEPT ALL TABLE zepharo.resume_jour) UNION ALL (TABLE"
          " zepharo.resume_jour EXCEPT ALL TABLE garde)) x)")
          .arg(remplitResume());
  auto bruno = [&](const QDate& jour) {
    std::vector<ChiffresEleve> lignes = chiffres({QStringLiteral("4e B"), jour, 4});
    const auto l = std::find_if(lignes.begin(), lignes.end(),
                                [&](const ChiffresEleve& c) { return c.login == logins[1]; });
    EXPECT_NE(l, lignes.end());
    return l == lignes.end() ? ChiffresEleve{} : *l;
  };
  // questions, right, answered, seconds; the last week's questions and right ones, the week
  // before's; the last work.
  using Chiffres =
      std::tuple<qint64, qint64, qint64, qint64, qint64, qint64, qint64, qint64, QDateTime>;
  auto chiffresDe = [](const ChiffresEleve& c) {
    return Chiffres{c.questions,       c.justes,         c.repondues,   c.secondes,
                    c.recentes,        c.justesRecentes, c.anterieures, c.justesAnterieures,
                    c.derniere.toUTC()};
  };
  const QDateTime derniere = depuis.addSecs(1).toUTC();
  EXPECT_EQ(chiffresDe(bruno({})), Chiffres(8, 5, 7, 23, 5, 3, 2, 1, derniere));
  EXPECT_EQ(chiffresDe(bruno(depuis.date())), Chiffres(2, 1, 1, 2, 5, 3, 2, 1, derniere));
  EXPECT_EQ(admin(verifie).section(QLatin1Char(' '), 1), QStringLiteral("0"));

  // The purge of the days before the day counted from, a right answer made wrong: what is left.
  ASSERT_FALSE(admin(QStringLiteral("DELETE FROM zepharo.question WHERE activite = 4 AND moment"
                                    " < %1; UPDATE zepharo.question SET verdict = 'faux' WHERE"
                                    " activite = 4 AND moment > %1")
                         .arg(litteral(depuis.toUTC().toString(Qt::ISODateWithMs))))
                   .isNull())
      << s.erreur.toStdString();
  EXPECT_EQ(chiffresDe(bruno({})), Chiffres(2, 0, 1, 2, 2, 0, 0, 0, derniere));
  EXPECT_EQ(admin(verifie).section(QLatin1Char(' '), 1), QStringLiteral("0"));
  // Every row gone: every pupil a line of no question.
  ASSERT_FALSE(admin(QStringLiteral("TRUNCATE zepharo.question")).isNull())
      << s.erreur.toStdString();
  EXPECT_EQ(admin(verifie), QStringLiteral("0 0"));
  for (const ChiffresEleve& l : chiffres({QStringLiteral("4e B"), {}, -1}))
    EXPECT_EQ(l.activite, -1) << l.login.toStdString();
}

TEST_F(Professeur, UnEleveSesSemainesSesNotesEtSesErreurs) {
  QString erreur;
  std::vector<Semaine> semaines;
  ASSERT_TRUE(semainesEleve(db, logins[0], semaines, erreur)) << erreur.toStdString();
  // Alice's rows by activity and Monday of their week in this machine's calendar.
  std::map<std::pair<int, QDate>, std::pair<qint64, qint64>> attendues;
  for (const Rangee& r : Rangees) {
    if (r.eleve != 0) continue;
    const QDate jour = maintenant.addSecs(-qint64(r.jours * 86400)).date();
    auto& [questions, justes] = attendues[{r.activite, jour.addDays(1 - jour.dayOfWeek())}];
    ++questions;
    if (qstrcmp(r.verdict, "juste") == 0) ++justes;
  }
  ASSERT_EQ(semaines.size(), attendues.size());
  auto a = attendues.begin();
  for (const Semaine& w : semaines) {
    EXPECT_EQ(w.activite, a->first.first);
    EXPECT_EQ(w.lundi, a->first.second);
    EXPECT_EQ(w.lundi.dayOfWeek(), 1);
    EXPECT_EQ(std::pair(w.questions, w.justes), a->second);
    ++a;
  }

  std::vector<Serie> series;
  ASSERT_TRUE(seriesEleve(db, logins[0], 10, series, erreur)) << erreur.toStdString();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0].note, QStringLiteral("Très bien."));
  EXPECT_EQ(series[1].note, QStringLiteral("Bien."));
  EXPECT_EQ(series[0].fin.daysTo(maintenant), 1);
  EXPECT_EQ(series[0].debut.secsTo(series[0].fin), 300);
  EXPECT_EQ(series[0].nature, QStringLiteral("libre"));
  ASSERT_TRUE(seriesEleve(db, logins[0], 1, series, erreur));
  EXPECT_EQ(series.size(), 1u);
  ASSERT_TRUE(seriesEleve(db, logins[1], 10, series, erreur));
  EXPECT_TRUE(series.empty());

  // The errors, the latest first, with their stored values; a right answer is none.
  std::vector<ErreurEleve> erreurs;
  ASSERT_TRUE(erreursEleve(db, logins[0], 50, erreurs, erreur)) << erreur.toStdString();
  QStringList vues;
  for (const ErreurEleve& e : erreurs)
    vues << e.verdict + QLatin1Char(' ') + e.question + QLatin1Char(' ') + e.erreur;
  EXPECT_EQ(vues, QStringList({QStringLiteral("faux 3 + (– 5) = signe"),
                               QStringLiteral("faux 3 + (– 5) = signe"),
                               QStringLiteral("corrige – 1 + 7 = "),
                               QStringLiteral("hors_delai 1 – 2 + 3 = operation")}));
  ASSERT_FALSE(erreurs.empty());
  EXPECT_EQ(erreurs[0].valeurCorrection, ValeurCorrection);
  EXPECT_EQ(erreurs[0].attendue, QStringLiteral("– 2"));
  EXPECT_EQ(erreurs[0].activite, 0);
}

TEST_F(Professeur, CeQueLeGroupeManqueLePlus) {
  QString erreur;
  std::vector<QuestionManquee> questions;
  ASSERT_TRUE(questionsManquees(db, {QStringLiteral("4e B"), {}, -1}, 10, questions, erreur))
      << erreur.toStdString();
  // Of the other group's misses, none; the most missed first.
  ASSERT_EQ(questions.size(), 3u);
  EXPECT_EQ(questions[0].question, QStringLiteral("3 + (– 5) ="));
  EXPECT_EQ(questions[0].fois, 3);
  EXPECT_EQ(questions[0].eleves, 2);
  EXPECT_EQ(questions[0].valeurCorrection, ValeurCorrection);
  for (size_t i = 1; i < questions.size(); ++i) EXPECT_EQ(questions[i].fois, 1);
  // From five days ago, Alice's one miss of it.
  ASSERT_TRUE(questionsManquees(db, {QStringLiteral("4e B"), maintenant.date().addDays(-5), -1}, 10,
                                questions, erreur));
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].fois, 1);

  std::vector<SorteManquee> sortes;
  ASSERT_TRUE(sortesManquees(db, {QStringLiteral("4e B"), {}, -1}, sortes, erreur))
      << erreur.toStdString();
  ASSERT_EQ(sortes.size(), 2u);
  EXPECT_EQ(std::tuple(sortes[0].activite, sortes[0].erreur, sortes[0].fois, sortes[0].eleves),
            std::tuple(0, QStringLiteral("signe"), qint64(3), qint64(2)));
  EXPECT_EQ(std::tuple(sortes[1].activite, sortes[1].erreur, sortes[1].fois, sortes[1].eleves),
            std::tuple(2, QStringLiteral("operation"), qint64(1), qint64(1)));
}

TEST_F(Professeur, LesLignesRecuesSontCompteesUneFoisEtDonnentLesChiffresRelus) {
  const FiltreProfesseur f{QStringLiteral("4e B"), {}, -1};
  std::vector<ChiffresEleve> lignes = chiffres(f);
  QString erreur;
  std::vector<LigneRecue> comptees;
  ASSERT_TRUE(dernieresRecues(db, f.groupe, MargeRecus, comptees, erreur)) << erreur.toStdString();
  EXPECT_EQ(comptees.size(), 10u);  // sent at once
  SuiviRecus suivi;
  suivi.part(comptees);
  // Sent by the pupils' own logins: a right answer of Bruno in a new activity, a miss of Zoé
  // (her first question), one of Chloé in the other group, then in a second transaction one
  // more of Bruno's.
  const QString question = QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question,"
      " reponse, attendue, verdict, secondes) VALUES (gen_random_uuid(), 1, '', '', now(), %1,"
      " '2 + 2 =', %2, '4', %3, %4)");
  ASSERT_FALSE(s.psql(question.arg(3).arg(QStringLiteral("'4'"), QStringLiteral("'juste'")).arg(5),
                      logins[1], QStringLiteral("zepharo"))
                   .isNull())
      << s.erreur.toStdString();
  ASSERT_FALSE(s.psql(question.arg(0).arg(QStringLiteral("'5'"), QStringLiteral("'faux'")).arg(8),
                      logins[2], QStringLiteral("zepharo"))
                   .isNull())
      << s.erreur.toStdString();
  ASSERT_FALSE(s.psql(question.arg(0).arg(QStringLiteral("'5'"), QStringLiteral("'faux'")).arg(8),
                      logins[3], QStringLiteral("zepharo"))
                   .isNull());
  std::vector<LigneRecue> lues;
  ASSERT_TRUE(lignesRecues(db, f.groupe, suivi.aLire(), 100, lues, erreur)) << erreur.toStdString();
  // Read again from before the last point, the rows already counted come back and are left out.
  std::vector<LigneRecue> neuves = suivi.nouvelles(lues);
  ASSERT_EQ(neuves.size(), 2u);
  EXPECT_EQ(neuves[0].login, logins[1]);
  EXPECT_EQ(neuves[1].login, logins[2]);
  EXPECT_EQ(neuves[1].verdict, QStringLiteral("faux"));
  EXPECT_EQ(neuves[1].secondes, 8);
  bool nouvelle = false;
  EXPECT_EQ(ajouteLigne(lignes, f, maintenant, neuves[0], &nouvelle), 1);  // after Bruno's 1st
  EXPECT_TRUE(nouvelle);
  EXPECT_EQ(ajouteLigne(lignes, f, maintenant, neuves[1], &nouvelle), 4);  // Zoé's line
  EXPECT_FALSE(nouvelle);
  ASSERT_TRUE(lignesRecues(db, f.groupe, suivi.aLire(), 100, lues, erreur));
  EXPECT_TRUE(suivi.nouvelles(lues).empty());

  ASSERT_FALSE(s.psql(question.arg(3).arg(QStringLiteral("'3'"), QStringLiteral("'faux'")).arg(6),
                      logins[1], QStringLiteral("zepharo"))
                   .isNull());
  ASSERT_TRUE(lignesRecues(db, f.groupe, suivi.aLire(), 100, lues, erreur));
  neuves = suivi.nouvelles(lues);
  ASSERT_EQ(neuves.size(), 1u);
  EXPECT_EQ(ajouteLigne(lignes, f, maintenant, neuves[0]), 1);
  // A row of a pupil not in the group's lines changes nothing.
  LigneRecue autre = neuves[0];
  autre.login = logins[3];
  EXPECT_EQ(ajouteLigne(lignes, f, maintenant, autre), -1);
  // The figures kept up to date are those read again.
  EXPECT_EQ(vues(lignes, maintenant), vues(chiffres(f), maintenant));
  // The rows in bounded reads, in order: one at a time gives each once.
  SuiviRecus pasAPas;
  pasAPas.part({});
  int vus = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(lignesRecues(db, f.groupe, pasAPas.dernier(), 1, lues, erreur));
    if (lues.empty()) break;
    vus += static_cast<int>(pasAPas.nouvelles(lues).size());
  }
  EXPECT_EQ(vus, 10 + 3);
}

}  // namespace
