// The class's outbox in the notebook's file: the folder and file only the pupil may read, rows
// another program sees while the window and the sender both hold the file open, and a file
// that is not a database left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "records/Classe.h"

namespace {

using namespace records;

unsigned mode(const QString& chemin) {
  struct stat s {};
  return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? s.st_mode & 0777u : 0u;
}

QuestionJugee question(int numero) {
  return {0,
          numero,
          QStringLiteral("%1 + 1 =").arg(numero),
          QStringLiteral("0"),
          QString::number(numero + 1),
          Verdict::Faux,
          2,
          {QStringLiteral("On ajoute 1.")}};
}

TEST(ClasseBoite, UnAutreProgrammeVoitLesLignesPendantQueLaFenetreEtLEnvoiTiennentLeFichier) {
  QTemporaryDir d;
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  ReglagesEnvoi envoi;
  // Nobody listens there: the rows stay.
  envoi.adresse =
      AdresseClasse::lue(QStringLiteral("postgresql://zepharo_eleve@127.0.0.1:1/zepharo"));
  envoi.cheminBoite = cheminCarnet();
  envoi.delaiMinMs = 50;
  QString etat;
  RegistreClasse r(ReglagesClasse{}, envoi, [&etat](const QString& t) { etat = t; });
  r.debutSerie(0);
  for (int n = 1; n <= 3; ++n) r.questionJugee(question(n));
  QTRY_VERIFY_WITH_TIMEOUT(etat.contains(QStringLiteral("envoi en attente (3)")), 10000);
  EXPECT_TRUE(etat.contains(QStringLiteral("injoignable"))) << etat.toStdString();

  const QString chemin = cheminCarnet();
  EXPECT_EQ(mode(QFileInfo(chemin).absolutePath()), 0700u);
  EXPECT_EQ(mode(chemin), 0600u);
  EXPECT_EQ(mode(chemin + QStringLiteral("-wal")), 0600u);
  // Twice: a program that closes the file must not take the journal the window still writes.
  for (int fois = 0; fois < 2; ++fois) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {chemin, QStringLiteral("SELECT count(*) || ' ' || group_concat(numero) FROM "
                                    "classe_boite_envoi")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("3 1,2,3"))
        << p.readAllStandardError().toStdString();
    r.questionJugee(question(3));  // the same question again is kept once
  }
  EXPECT_TRUE(QFileInfo::exists(chemin + QStringLiteral("-wal")));
  EXPECT_EQ(r.enAttente(), 3);
}

TEST(ClasseBoite, UnFichierQuiNestPasUneBaseEstLaisseTelQuel) {
  QTemporaryDir d;
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  ASSERT_TRUE(QDir().mkpath(d.filePath(QStringLiteral("zepharo"))));
  const QByteArray contenu = QByteArray("Ceci est une lettre, pas une base.\n").repeated(200);
  QFile f(cheminCarnet());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(contenu);
  f.close();
  QStringList avertissements;
  QString etat;
  auto r = RegistreClasse::cree(
      ReglagesClasse{QStringLiteral("postgresql://zepharo_eleve@127.0.0.1:1/zepharo"), {}, {}, {}},
      [&etat](const QString& t) { etat = t; }, avertissements);
  ASSERT_EQ(avertissements.size(), 1);
  EXPECT_TRUE(avertissements[0].contains(QStringLiteral("résultats non gardés")))
      << avertissements[0].toStdString();
  EXPECT_TRUE(etat.startsWith(QStringLiteral("Classe : résultats non gardés")))
      << etat.toStdString();
  r->debutSerie(0);
  r->questionJugee(question(1));
  r->finSerie(FinDeSerie::Abandon, {});
  r.reset();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), contenu);
  EXPECT_FALSE(QFileInfo::exists(cheminCarnet() + QStringLiteral("-wal")));
}

}  // namespace
