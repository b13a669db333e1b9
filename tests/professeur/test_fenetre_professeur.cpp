// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window driven offscreen on a real server: the table's figures against the rows
// sent, sorted and filtered by keys, the pupils with no work set apart in words; a row sent by a
// pupil's own login on screen within two seconds with no new reading of the group; one pupil's
// grades and errors with their corrections drawn from the stored values; the server stopped and
// started again, said in the status line, and the live news going on; the export equal to the
// report's.
#include <gtest/gtest.h>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXYSeries>

#include "activities/relatives/Ascenseur.h"
#include "professeur/FenetreProfesseur.h"
#include "professeur/ModeleGroupe.h"
#include "professeur/VueCorrection.h"
#include "question/Valeur.h"
#include "records/ClasseBilan.h"
#include "records/ClasseInit.h"
#include "records/ClasseSchema.h"
#include "records/ClasseSeances.h"
#include "support/Serveur.h"

namespace {

using namespace professeur;

// A sum's correction as the pupil's machine stores it: a line with an exponent, the elevator
// figure beside.
QString correctionDeSomme() {
  question::Redaction r;
  r.texte(QStringLiteral("3 + (– 5) = – (5 – 3)")).ligne();
  r.texte(QStringLiteral("= – 2")).ligne();
  r.texte(QStringLiteral("10")).exposant(QStringLiteral("2")).ligne(QStringLiteral(" = 100"));
  r.ascenseur(ascenseur(3, -5));
  return QString::fromUtf8(question::enJson(r.fin()));
}

struct Fenetre : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(records::initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0)
        << e.toStdString();
    ASSERT_TRUE(s.donneMotsDePasse());
    logins =
        s.inscrit(QStringLiteral("Martin;Alice;4e B\nDurand;Bruno;4e B\nLefèvre;Chloé;4e A\n"));
    ASSERT_EQ(logins.size(), 3) << s.erreur.toStdString();
    // Alice: four questions of activity 1 two days ago, one missed with its stored correction,
    // and her run's grade; Bruno: nothing since last month; Chloé: one question.
    const QString q = QStringLiteral(
        "INSERT INTO zepharo.question (serie, numero, login, eleve, groupe, moment, activite,"
        " question, reponse, attendue, verdict, secondes, erreur, valeur_correction) VALUES"
        " ('00000000-0000-4000-8000-00000000000%1', %2, %3, %4, %5, now() - interval '%6 days',"
        " %7, %8, %9, %10, %11, %12, %13, %14)");
    struct {
      int serie, numero, eleve, jours, activite;
      const char *question, *reponse, *attendue, *verdict;
      int secondes;
      const char* erreur;
      bool valeur;
    } rangees[] = {
        {1, 1, 0, 2, 0, "1 + 1 =", "2", "2", "juste", 2, "", false},
        {1, 2, 0, 2, 0, "3 + (– 5) =", "2", "– 2", "faux", 6, "signe", true},
        {1, 3, 0, 2, 0, "2 + 2 =", "4", "4", "juste", 4, "", false},
        {1, 4, 0, 2, 0, "5 + 5 =", "10", "10", "juste", 8, "", false},
        {2, 1, 1, 40, 2, "1 – 2 + 3 =", "2", "2", "juste", 10, "", false},
        {3, 1, 2, 1, 0, "6 + 1 =", "7", "7", "juste", 3, "", false},
    };
    const char* const noms[] = {"Alice Martin", "Bruno Durand", "Chloé Lefèvre"};
    const char* const groupes[] = {"4e B", "4e B", "4e A"};
    QStringList sql;
    for (const auto& r : rangees)
      sql << q.arg(r.serie)
                 .arg(r.numero)
                 .arg(records::litteral(logins[r.eleve]),
                      records::litteral(QString::fromUtf8(noms[r.eleve])),
                      records::litteral(QString::fromLatin1(groupes[r.eleve])))
                 .arg(r.jours)
                 .arg(r.activite)
                 .arg(records::litteral(QString::fromUtf8(r.question)),
                      records::litteral(QString::fromUtf8(r.reponse)),
                      records::litteral(QString::fromUtf8(r.attendue)),
                      records::litteral(QString::fromLatin1(r.verdict)))
                 .arg(r.secondes)
                 .arg(records::litteral(QString::fromLatin1(r.erreur)),
                      records::litteral(r.valeur ? correctionDeSomme() : QString()));
    sql << QStringLiteral(
               "INSERT INTO zepharo.serie (serie, login, eleve, groupe, activite, debut, fin,"
               " maniere, note) VALUES ('00000000-0000-4000-8000-000000000001', %1,"
               " 'Alice Martin', '4e B', 0, now() - interval '2 days 5 minutes',"
               " now() - interval '2 days', 'complete', 'Bien, 3 sur 4.')")
               .arg(records::litteral(logins[0]));
    ASSERT_FALSE(
        s.psql(sql.join(QStringLiteral(";\n")), QStringLiteral("admin"), QStringLiteral("zepharo"))
            .isNull())
        << s.erreur.toStdString();
  }

  // A question sent by a pupil's own login, from another process, as their machine sends it.
  void envoie(int eleve, const char* verdict, int secondes) {
    ASSERT_FALSE(s.psql(QStringLiteral("INSERT INTO zepharo.question (serie, numero, eleve, groupe,"
                                       " moment, activite, question, reponse, attendue, verdict,"
                                       " secondes) VALUES (gen_random_uuid(), 1, '', '', now(), 0,"
                                       " '2 + 2 =', '4', '4', '%1', %2)")
                            .arg(QString::fromLatin1(verdict))
                            .arg(secondes),
                        logins[eleve], QStringLiteral("zepharo"))
                     .isNull())
        << s.erreur.toStdString();
  }

  // The table as it reads on screen, line by line, through the sort and the filter.
  static QStringList ecran(FenetreProfesseur& f) {
    QStringList lignes;
    const QAbstractItemModel& m = f.proxy();
    for (int r = 0; r < m.rowCount(); ++r) {
      QStringList cellules;
      for (int c = 0; c < m.columnCount(); ++c) cellules << m.index(r, c).data().toString();
      lignes << cellules.join(QStringLiteral(" | "));
    }
    return lignes;
  }

  // The window on the teacher's role, group 4e B on screen.
  std::unique_ptr<FenetreProfesseur> ouvre() {
    auto f = std::make_unique<FenetreProfesseur>(
        records::AdresseClasse::lue(s.url(QStringLiteral("zepharo_prof"))));
    f->show();
    f->choisitGroupe(QStringLiteral("4e B"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f->groupeAffiche() && f->modele().filtre().groupe == QLatin1String("4e B"); },
        10000))
        << f->texteEtat().toStdString() << " " << f->texteMessage().toStdString();
    return f;
  }

  ServeurPostgres s;
  QStringList logins;
  QTemporaryDir dossier;
};

QString ilYA(int jours) {
  return QDate::currentDate().addDays(-jours).toString(QStringLiteral("dd/MM/yyyy"));
}

TEST_F(Fenetre, LaTableDonneLesChiffresEtLesNouvellesArriventEnDirect) {
  auto f = ouvre();
  // Bruno has not worked for a week (the window's day by default): said in words in his line and
  // above the table.
  const QString sans = QStringLiteral(" — sans travail depuis le ") + ilYA(7);
  const QStringList lignes = ecran(*f);
  ASSERT_EQ(lignes.size(), 2) << lignes.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lignes[0].startsWith(QStringLiteral(
      "Bruno Durand | (3) Somme de plusieurs nombres relatifs | 1 | 100,0 % | 10,0 s | ")))
      << lignes[0].toStdString();
  EXPECT_TRUE(lignes[0].endsWith(sans + QStringLiteral(" | –"))) << lignes[0].toStdString();
  EXPECT_TRUE(lignes[1].startsWith(
      QStringLiteral("Alice Martin | (1) Somme de deux entiers relatifs | 4 | 75,0 % | 5,0 s | ")))
      << lignes[1].toStdString();
  EXPECT_FALSE(lignes[1].contains(QStringLiteral("sans travail")));
  EXPECT_EQ(f->texteSansTravail(),
            QStringLiteral("⚠ 1 élève sans travail depuis le %1 : Bruno Durand.").arg(ilYA(7)));
  // Not by colour alone: an icon and the words.
  EXPECT_FALSE(f->proxy().index(0, ModeleGroupe::Eleve).data(Qt::DecorationRole).isNull());
  EXPECT_TRUE(f->proxy().index(1, ModeleGroupe::Eleve).data(Qt::DecorationRole).isNull());

  // Sorted by a key: Ctrl+3 by questions, Ctrl+3 again the other way; filtered by typing.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  QTest::keyClick(f.get(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(ecran(*f)[0].startsWith(QStringLiteral("Bruno"))) << ecran(*f)[0].toStdString();
  QTest::keyClick(f.get(), Qt::Key_3, Qt::ControlModifier);
  EXPECT_TRUE(ecran(*f)[0].startsWith(QStringLiteral("Alice"))) << ecran(*f)[0].toStdString();
  QTest::keyClicks(&f->filtre(), QStringLiteral("somme de plusieurs"));
  ASSERT_EQ(ecran(*f).size(), 1);
  EXPECT_TRUE(ecran(*f)[0].startsWith(QStringLiteral("Bruno")));
  f->filtre().clear();
  ASSERT_EQ(ecran(*f).size(), 2);

  // Sent by Bruno's own login: on screen within 2 s, his mark gone, without reading the group
  // again; Chloé's, of the other group, changes nothing.
  const int lectures = f->lecturesDeGroupe();
  QElapsedTimer chrono;
  chrono.start();
  envoie(1, "faux", 7);
  envoie(2, "juste", 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->proxy().rowCount() == 3; }, 2000))
      << ecran(*f).join(QLatin1Char('\n')).toStdString();
  EXPECT_LT(chrono.elapsed(), 2000 + 500);  // the two psql processes included
  EXPECT_EQ(f->lecturesDeGroupe(), lectures);
  QStringList bruno = ecran(*f).filter(QStringLiteral("Bruno Durand | (1)"));
  ASSERT_EQ(bruno.size(), 1) << ecran(*f).join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(bruno[0].startsWith(
      QStringLiteral("Bruno Durand | (1) Somme de deux entiers relatifs | 1 | 0,0 % | 7,0 s | ")))
      << bruno[0].toStdString();
  EXPECT_FALSE(ecran(*f).join(QLatin1Char('\n')).contains(QStringLiteral("sans travail")));
  EXPECT_EQ(f->texteSansTravail(),
            QStringLiteral("Tous les élèves ont travaillé depuis le %1.").arg(ilYA(7)));
  // The same figures as a new reading would give.
  const QStringList direct = ecran(*f);
  f->choisitGroupe(QStringLiteral("4e B"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->groupeAffiche(); }, 10000));
  EXPECT_EQ(f->lecturesDeGroupe(), lectures + 1);
  QStringList relue = ecran(*f);
  // (the last work's minute may have turned between the two)
  auto sansMinutes = [](QStringList l) {
    for (QString& t : l) t.remove(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d")));
    return l;
  };
  EXPECT_EQ(sansMinutes(relue), sansMinutes(direct));

  // A later day: Alice's work was before it; both are set apart.
  f->dateSansTravail().setDate(QDate::currentDate().addDays(-1));
  EXPECT_EQ(f->texteSansTravail(),
            QStringLiteral("⚠ 1 élève sans travail depuis le %1 : Alice Martin.").arg(ilYA(1)));
}

TEST_F(Fenetre, UnEleveSesNotesEtSesErreursCorrigeesCommeIlLesAVues) {
  auto f = ouvre();
  f->montreEleve(logins[0]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->eleveAffiche(); }, 10000));
  ASSERT_EQ(f->tableNotes().rowCount(), 1);
  EXPECT_TRUE(f->titreEleve().endsWith(QStringLiteral(" : 1 série, 1 erreur gardée.")))
      << f->titreEleve().toStdString();
  EXPECT_EQ(f->tableNotes().item(0, 2)->text(), QStringLiteral("Bien, 3 sur 4."));
  EXPECT_EQ(f->tableNotes().item(0, 1)->text(), QStringLiteral("(1) Somme de deux entiers"));
  ASSERT_EQ(f->listeErreurs().count(), 1);
  EXPECT_TRUE(f->listeErreurs().item(0)->text().contains(QStringLiteral(
      "3 + (– 5) = réponse « 2 », attendu « – 2 » : réponse fausse, erreur de signe")))
      << f->listeErreurs().item(0)->text().toStdString();
  // The correction drawn from its value: the exponent raised (its plain text a superscript), the
  // figure beside.
  EXPECT_TRUE(f->correctionEleve().aUneFigure());
  EXPECT_TRUE(f->correctionEleve().texteBrut().contains(
      QStringLiteral("3 + (– 5) = – (5 – 3)\n= – 2\n10² = 100")))
      << f->correctionEleve().texteBrut().toStdString();
  // One line of the chart for the one activity worked, its one week at 75 %.
  ASSERT_NE(f->graphique().chart(), nullptr);
  ASSERT_EQ(f->graphique().chart()->series().size(), 1);
  const auto* serie = qobject_cast<QXYSeries*>(f->graphique().chart()->series()[0]);
  ASSERT_NE(serie, nullptr);
  ASSERT_EQ(serie->count(), 1);
  EXPECT_EQ(serie->at(0).y(), 75);

  // The group's most missed question, with the same correction.
  ASSERT_GE(f->tableManquees().rowCount(), 1);
  EXPECT_EQ(f->tableManquees().item(0, 1)->text(), QStringLiteral("3 + (– 5) ="));
  EXPECT_TRUE(f->correctionGroupe().aUneFigure());

  // A pupil who never missed: no errors, no figure, and the view says it.
  f->montreEleve(logins[1]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->eleveAffiche(); }, 10000));
  EXPECT_EQ(f->listeErreurs().count(), 0);
  EXPECT_FALSE(f->correctionEleve().aUneFigure());
  EXPECT_TRUE(f->correctionEleve().texteBrut().isEmpty());

  // The report of what is on screen: the same as --bilan's for the group.
  const QString csv = dossier.filePath(QStringLiteral("fenetre.csv"));
  bool fini = false, reussi = false;
  QObject::connect(f.get(), &FenetreProfesseur::exporteFini, [&](bool ok, const QString&) {
    fini = true;
    reussi = ok;
  });
  f->exporte(csv, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 10000));
  ASSERT_TRUE(reussi) << f->texteMessage().toStdString();
  const QString commande = dossier.filePath(QStringLiteral("commande.csv"));
  QString o, e;
  QTextStream so(&o), se(&e);
  ASSERT_EQ(
      records::commandeBilan(
          {s.url(QStringLiteral("zepharo_prof")), QStringLiteral("4e B"), {}, {}, {}, commande}, so,
          se),
      0)
      << e.toStdString();
  QFile a(csv), b(commande);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray contenu = a.readAll();
  EXPECT_EQ(contenu, b.readAll());
  EXPECT_TRUE(contenu.contains("Alice Martin")) << contenu.toStdString();
}

// A class back on line sends its outboxes at once: more rows than one read takes, all counted,
// none twice, the group not read again.
TEST_F(Fenetre, UneRafaleDeLignesEstLueEnLotsSansEnOublier) {
  auto f = ouvre();
  const int lectures = f->lecturesDeGroupe();
  const int rafale = Travailleur::LotRecus * 2 + 300;
  ASSERT_FALSE(s.psql(QStringLiteral("INSERT INTO zepharo.question (serie, numero, login, eleve,"
                                     " groupe, moment, activite, question, reponse, attendue,"
                                     " verdict, secondes) SELECT gen_random_uuid(), 1, %1,"
                                     " 'Alice Martin', '4e B', now(), 0, '1 + 1 =', '2', '2',"
                                     " 'juste', 1 FROM generate_series(1, %2)")
                          .arg(records::litteral(logins[0]))
                          .arg(rafale),
                      QStringLiteral("admin"), QStringLiteral("zepharo"))
                   .isNull())
      << s.erreur.toStdString();
  auto questionsDAlice = [&] {
    for (const records::ChiffresEleve& c : f->modele().lignes())
      if (c.login == logins[0] && c.activite == 0) return c.questions;
    return qint64(-1);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return questionsDAlice() == 4 + rafale; }, 10000))
      << questionsDAlice();
  QTest::qWait(300);
  EXPECT_EQ(questionsDAlice(), 4 + rafale);
  EXPECT_EQ(f->lecturesDeGroupe(), lectures);
}

TEST_F(Fenetre, LeServeurAbsentPuisRevenuEstDitEtLeDirectReprend) {
  auto f = ouvre();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return f->texteEtat().startsWith(QStringLiteral("Connecté")); }, 5000));
  const int lectures = f->lecturesDeGroupe();
  ASSERT_TRUE(s.arrete(false)) << s.erreur.toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return f->texteEtat().startsWith(QStringLiteral("Serveur injoignable depuis")); },
      Travailleur::PoulsMs + 5000))
      << f->texteEtat().toStdString();
  // The window answers meanwhile: its events are handled at once.
  QElapsedTimer chrono;
  chrono.start();
  f->onglets().setCurrentIndex(2);
  QApplication::processEvents();
  EXPECT_LT(chrono.elapsed(), 200);
  f->onglets().setCurrentIndex(0);
  ASSERT_TRUE(s.demarre()) << s.erreur.toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return f->texteEtat().startsWith(QStringLiteral("Serveur de nouveau joint")); }, 20000))
      << f->texteEtat().toStdString();
  // Listening again: a row sent now is on screen within 2 s, the group not read again.
  envoie(1, "juste", 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->proxy().rowCount() == 3; }, 2000))
      << ecran(*f).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(f->lecturesDeGroupe(), lectures);
}

}  // namespace

namespace {

TEST_F(Fenetre, UneSeanceFaiteDansLaFenetreEstLueParLElevePuisFaiteEnDirect) {
  auto f = ouvre();
  f->onglets().setCurrentIndex(3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f->seancesAffichees(); }, 10000));
  EXPECT_EQ(f->listeSeances().count(), 0);
  EXPECT_EQ(f->texteSeance(), QStringLiteral("Aucune séance pour ce groupe."));
  // Nothing ticked: said at once, nothing sent.
  f->creeSeance();
  EXPECT_EQ(f->texteMessage(), QStringLiteral("Séance non créée : la séance n’a pas d’activité."));
  // Activities 3 and 1 mixed, two right answers, a third more time for Alice alone, this week.
  f->activitesSeance().item(2)->setCheckState(Qt::Checked);
  f->activitesSeance().item(0)->setCheckState(Qt::Checked);
  f->melangeSeance().setChecked(true);
  f->bonnesSeance().setValue(2);
  f->finSeance().setDate(QDate::currentDate().addDays(5));
  QListWidget& eleves = f->elevesTempsSeance();
  ASSERT_EQ(eleves.count(), 2);
  for (int i = 0; i < eleves.count(); ++i)
    if (eleves.item(i)->data(Qt::UserRole).toString() == logins[0])
      eleves.item(i)->setCheckState(Qt::Checked);
  f->creeSeance();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return f->listeSeances().count() == 1 && f->seanceAffichee(); }, 10000))
      << f->texteMessage().toStdString();
  EXPECT_TRUE(f->listeSeances().item(0)->text().contains(QStringLiteral(
      "(1) Somme de deux entiers relatifs, (3) Somme de plusieurs nombres relatifs, 2 bonnes "
      "réponses, activités mêlées")))
      << f->listeSeances().item(0)->text().toStdString();
  EXPECT_EQ(f->texteSeance(), QStringLiteral("Faite : 0 ; commencée : 0 ; pas commencée : 2."));

  // Alice's login reads it, with her own time setting; Chloé's, of the other group, does not.
  auto ouvertes = [&](const QString& login) {
    std::vector<records::Seance> seances;
    QString erreur;
    {
      QSqlDatabase db = records::ouvreServeur(records::AdresseClasse::lue(s.url(login)),
                                              QStringLiteral("eleve"), {}, erreur);
      EXPECT_TRUE(db.isValid()) << erreur.toStdString();
      EXPECT_TRUE(records::seancesOuvertes(db, QDate::currentDate(), seances, erreur))
          << erreur.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("eleve"));
    return seances;
  };
  const std::vector<records::Seance> alice = ouvertes(logins[0]);
  ASSERT_EQ(alice.size(), 1u);
  EXPECT_EQ(alice[0].temps, QStringLiteral("tiers-temps"));
  // The line her menu shows.
  EXPECT_EQ(records::ligneSeance(alice[0]),
            QStringLiteral("À faire avant le %1 : (1) Somme de deux entiers relatifs, (3) Somme de "
                           "plusieurs nombres relatifs, 2 bonnes réponses")
                .arg(QDate::currentDate().addDays(5).toString(QStringLiteral("dd/MM"))));
  EXPECT_EQ(alice[0].activites, std::vector<int>({0, 2}));  // in the menu's order
  EXPECT_EQ(ouvertes(logins[1]).at(0).temps, QStringLiteral("normal"));
  EXPECT_TRUE(ouvertes(logins[2]).empty());

  // She answers its two questions right: done, on screen within 2 s.
  const QString question = QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question,"
      " reponse, attendue, verdict, secondes, seance, nature, temps) VALUES"
      " ('00000000-0000-4000-8000-0000000000a1', %1, '', '', now(), 2, '1 – 2 + 3 =', '2', '2',"
      " 'juste', 5, %2, 'seance', 'tiers-temps')");
  ASSERT_FALSE(s.psql(question.arg(1).arg(records::litteral(alice[0].id)), logins[0],
                      QStringLiteral("zepharo"))
                   .isNull())
      << s.erreur.toStdString();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return f->texteSeance() == QStringLiteral("Faite : 0 ; commencée : 1 ; pas commencée : 1.");
      },
      2000))
      << f->texteSeance().toStdString();
  ASSERT_FALSE(s.psql(question.arg(2).arg(records::litteral(alice[0].id)), logins[0],
                      QStringLiteral("zepharo"))
                   .isNull());
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return f->texteSeance() == QStringLiteral("Faite : 1 ; commencée : 0 ; pas commencée : 1.");
      },
      2000))
      << f->texteSeance().toStdString();
  EXPECT_EQ(f->tableSeance().item(1, 0)->text(), QStringLiteral("Alice Martin"));
  EXPECT_EQ(f->tableSeance().item(1, 1)->text(), QStringLiteral("faite"));
  EXPECT_EQ(f->tableSeance().item(1, 3)->text(), QStringLiteral("100,0 %"));

  // The session's report: its questions only, as --bilan --seance writes it.
  const QString csv = dossier.filePath(QStringLiteral("seance.csv"));
  bool fini = false, reussi = false;
  QObject::connect(f.get(), &FenetreProfesseur::exporteFini, [&](bool ok, const QString&) {
    fini = true;
    reussi = ok;
  });
  f->exporteSeance(csv, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return fini; }, 10000));
  ASSERT_TRUE(reussi) << f->texteMessage().toStdString();
  const QString commande = dossier.filePath(QStringLiteral("commande.csv"));
  QString o, e;
  QTextStream so(&o), se(&e);
  records::DemandeBilan d{s.url(QStringLiteral("zepharo_prof")), {}, {}, {}, {}, commande};
  d.seance = alice[0].id;
  ASSERT_EQ(records::commandeBilan(d, so, se), 0) << e.toStdString();
  QFile a(csv), b(commande);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray contenu = a.readAll();
  EXPECT_EQ(contenu, b.readAll());
  EXPECT_TRUE(contenu.contains("Alice Martin;(3) Somme de plusieurs nombres relatifs;2;2;"))
      << contenu.toStdString();
  EXPECT_FALSE(contenu.contains("(1) Somme de deux entiers relatifs;4")) << contenu.toStdString();
}

}  // namespace
