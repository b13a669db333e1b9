// SPDX-License-Identifier: GPL-3.0-or-later
// The class's outbox in the notebook's file: the folder and file only the pupil may read, rows
// another program sees while the window and the sender both hold the file open, and a file
// that is not a database left as it was; the file is the notebook's whichever of the two makes
// it, and a database that is not the notebook's is not written to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <QSqlError>
#include <QSqlQuery>

#include "records/Carnet.h"
#include "records/Carnets.h"
#include "records/Classe.h"

namespace {

using namespace records;

// Gives the nine permission bits alone, or 0 when stat fails, so a missing file shows up as a
// wrong mode in the comparisons with 0700 and 0600.
unsigned mode(const QString& chemin) {
  struct stat s {};
  return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? s.st_mode & 0777u : 0u;
}

TEST(ClasseBoite, UnAutreProgrammeVoitLesLignesPendantQueLaFenetreEtLEnvoiTiennentLeFichier) {
  QTemporaryDir d;
  // Set before cheminDuCarnet() is called, so that the notebook's path falls in the temporary
  // folder and the user's own notebook stays out of the test.
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  ReglagesEnvoi envoi;
  // Nobody listens there: the rows stay.
  envoi.adresse =
      AdresseClasse::lue(QStringLiteral("postgresql://zepharo.amartin@127.0.0.1:1/zepharo"));
  envoi.cheminBoite = carnet::cheminDuCarnet();
  envoi.delaiMinMs = 50;
  QString etat;
  // The callback writes to etat by reference: etat is declared before r and so outlives it.
  RegistreClasse r(envoi, [&etat](const QString& t) { etat = t; });
  r.debutSerie(0);
  for (int n = 1; n <= 3; ++n) r.questionJugee(questionDeClasse(n));
  // The wait runs the event loop until the state reports three rows waiting, or gives up after 10
  // s.
  QTRY_VERIFY_WITH_TIMEOUT(etat.contains(QStringLiteral("envoi en attente (3)")), 10000);
  EXPECT_TRUE(etat.contains(QStringLiteral("injoignable"))) << etat.toStdString();

  const QString chemin = carnet::cheminDuCarnet();
  EXPECT_EQ(mode(QFileInfo(chemin).absolutePath()), 0700u);
  EXPECT_EQ(mode(chemin), 0600u);
  // SQLite keeps the -wal file beside the database while a connection is open, and recent rows can
  // be in it alone, so it has to be as private as the database. If it were missing, mode() would
  // give 0.
  EXPECT_EQ(mode(chemin + QStringLiteral("-wal")), 0600u);
  // Twice: a program that closes the file must not take the journal the window still writes.
  for (int fois = 0; fois < 2; ++fois) {
    // A real second process: SQLite's file locks on Unix belong to a process, so another
    // connection opened from here would not show the same thing.
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {chemin, QStringLiteral("SELECT count(*) || ' ' || group_concat(numero) FROM "
                                    "classe_boite_envoi")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("3 1,2,3"))
        << p.readAllStandardError().toStdString();
    // The second turn of the loop reads the table after this repeat and still expects "3 1,2,3";
    // the last repeat is covered by enAttente() below.
    r.questionJugee(questionDeClasse(3));  // the same question again is kept once
  }
  // SQLite removes the -wal file when the last connection closes; it is still here because r holds
  // the file open after sqlite3 has exited.
  EXPECT_TRUE(QFileInfo::exists(chemin + QStringLiteral("-wal")));
  EXPECT_EQ(r.enAttente(), 3);
}

TEST(ClasseBoite, UnFichierQuiNestPasUneBaseEstLaisseTelQuel) {
  QTemporaryDir d;
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  ASSERT_TRUE(QDir().mkpath(d.filePath(QStringLiteral("zepharo"))));
  // 35 bytes repeated 200 times, 7000 in all. The content matters: SQLite takes an empty file for
  // a new database, but not text without its header.
  const QByteArray contenu = QByteArray("Ceci est une lettre, pas une base.\n").repeated(200);
  QFile f(carnet::cheminDuCarnet());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
  f.close();
  QStringList avertissements;
  QString etat;
  auto r = RegistreClasse::cree(
      ReglagesClasse{
          QStringLiteral("postgresql://zepharo.amartin@127.0.0.1:1/zepharo"), {}, {}, {}},
      [&etat](const QString& t) { etat = t; }, avertissements);
  // An ASSERT, because the next check reads avertissements[0].
  ASSERT_EQ(avertissements.size(), 1);
  EXPECT_TRUE(avertissements[0].contains(QStringLiteral("ni gardés ni envoyés")))
      << avertissements[0].toStdString();
  EXPECT_TRUE(etat.startsWith(QStringLiteral("Classe : rien n’est gardé ni envoyé")))
      << etat.toStdString();
  // The recorder is still given back when the file is refused, and a whole run goes through it to
  // show that none of these calls touches the file.
  r->debutSerie(0);
  r->questionJugee(questionDeClasse(1));
  r->finSerie(FinDeSerie::Abandon, {});
  // Destroyed before the file is read again, so that anything written on closing would be seen
  // too.
  r.reset();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), contenu);
  EXPECT_FALSE(QFileInfo::exists(carnet::cheminDuCarnet() + QStringLiteral("-wal")));
}

// First column of the first row, or -1 if the file does not open or the query fails, which no
// count can equal. The inner block ends the query and the connection before removeDatabase, which
// Qt requires; the name "relu" is then free for the next call.
int compte(const QString& chemin, const QString& requete) {
  int n = -1;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("relu"));
    db.setDatabaseName(chemin);
    if (db.open()) {
      QSqlQuery q(db);
      if (q.exec(requete) && q.next()) n = q.value(0).toInt();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("relu"));
  return n;
}

TEST(ClasseBoite, LeFichierEstCeluiDuCarnetQuiQueCeSoitQuiLeFasse) {
  enum class Premier { Boite, Carnet, CarnetVersion1 };
  // Each turn has its own folder, and the "zepharo" folder in it does not exist yet: whoever comes
  // first has to make it.
  for (Premier premier : {Premier::Boite, Premier::Carnet, Premier::CarnetVersion1}) {
    SCOPED_TRACE(static_cast<int>(premier));
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("zepharo/carnet.sqlite"));
    if (premier == Premier::CarnetVersion1) {
      // A notebook written before the outbox was a step of its schema, with one run in it.
      QString erreur;
      ASSERT_TRUE(carnet::preparesFichier(chemin, erreur)) << erreur.toStdString();
      {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(chemin);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        for (const QString& instruction : carnet::migrations()[0])
          ASSERT_TRUE(q.exec(instruction)) << q.lastError().text().toStdString();
        // An UPDATE that matches no row succeeds too, so this counts on the first migration having
        // put the version row in.
        ASSERT_TRUE(q.exec(QStringLiteral("UPDATE version_du_schema SET version = 1")));
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO series (debut, activite, intitule) VALUES (1, 0, 'Somme')")));
      }
      QSqlDatabase::removeDatabase(QStringLiteral("v1"));
    }
    // A failed ASSERT in here leaves the lambda only; the test goes on to the counts below.
    auto boite = [&] {
      BoiteEnvoi b(QStringLiteral("boite"));
      QString erreur;
      ASSERT_TRUE(b.ouvre(chemin, erreur)) << erreur.toStdString();
      LigneEnvoi l;
      l.genre = QStringLiteral("question");
      l.serie = QStringLiteral("une-serie");
      l.numero = 1;
      l.eleve = QStringLiteral("Alice");
      l.poste = QStringLiteral("poste");
      l.moment = QStringLiteral("2026-12-31T10:00:00Z");
      ASSERT_TRUE(b.ajoute(l, erreur)) << erreur.toStdString();
    };
    auto notebook = [&] {
      QString message;
      auto c = carnet::CarnetSqlite::ouvre(chemin, message);
      ASSERT_TRUE(c) << message.toStdString();
      c->debutSerie(0);
      c->questionJugee(questionDeClasse(1));
      c->finSerie(FinDeSerie::Abandon, {});
    };
    if (premier == Premier::Boite) {
      boite();
      notebook();
    } else {
      notebook();
      boite();
    }
    EXPECT_EQ(compte(chemin, QStringLiteral("SELECT version FROM version_du_schema")),
              carnet::versionCourante());
    EXPECT_EQ(compte(chemin, QStringLiteral("SELECT count(*) FROM classe_boite_envoi")), 1);
    EXPECT_EQ(compte(chemin, QStringLiteral("SELECT count(*) FROM questions")), 1);
    // An old notebook has the run inserted by hand plus the one notebook() records, so 2;
    // otherwise only the latter, so 1.
    EXPECT_EQ(compte(chemin, QStringLiteral("SELECT count(*) FROM series")),
              premier == Premier::CarnetVersion1 ? 2 : 1);
  }
}

TEST(ClasseBoite, UneBaseQuiNestPasUnCarnetEstLaisseeTelleQuelle) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("carnet.sqlite"));
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("autre"));
    db.setDatabaseName(chemin);
    ASSERT_TRUE(db.open());
    // A valid SQLite file with a foreign table: the refusal must come from what the database
    // holds, not from its format.
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE recettes (nom TEXT)")));
  }
  QSqlDatabase::removeDatabase(QStringLiteral("autre"));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray avant = f.readAll();
  f.close();
  {
    // The block closes the outbox before the bytes are compared, so its destructor is tested as
    // well.
    BoiteEnvoi b(QStringLiteral("boite"));
    QString erreur;
    EXPECT_FALSE(b.ouvre(chemin, erreur));
    EXPECT_TRUE(erreur.contains(QStringLiteral("n’est pas un carnet de Zepharo")))
        << erreur.toStdString();
  }
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), avant);
}

}  // namespace
