// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook written out as CSV, read back by a strict CSV reader the way a spreadsheet in
// French reads it: semicolons between fields, quotes around a field that needs them.
#include <sys/stat.h>

#include "records/Carnets.h"
#include "records/Export.h"
#include "records/Schema.h"

namespace {

TEST(ExportCarnet, ChaqueQuestionSeRelitAvecSaVirguleEtSesGuillemets) {
  DossierCarnet d;
  auto c = d.ouvre();
  ASSERT_TRUE(c);
  c->setIntitules({QStringLiteral("Somme; de deux"), QStringLiteral("Somme de deux décimaux")});
  c->debutSerie(1);
  const QuestionJugee questions[] = {
      {1,
       1,
       QStringLiteral("– 2,5 + 1,25 ="),
       QStringLiteral("– 1,25"),
       QStringLiteral("– 1,25"),
       Verdict::Juste,
       3,
       {}},
      {1,
       2,
       QStringLiteral("Le « 3 » dit \"trois\" ; ou pas ="),
       QStringLiteral("0,5"),
       QStringLiteral("1,5"),
       Verdict::Faux,
       12,
       {QStringLiteral("ligne 1"), QStringLiteral("ligne 2")}},
      {1,
       3,
       QStringLiteral("4,75 – 0,3 ="),
       QString(),
       QStringLiteral("4,45"),
       Verdict::Corrige,
       7,
       {}},
      {1,
       4,
       QStringLiteral("0,1 + 0,2 ="),
       QString(),
       QStringLiteral("0,3"),
       Verdict::HorsDelai,
       60,
       {}},
  };
  for (const QuestionJugee& q : questions) c->questionJugee(q);
  c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  c->debutSerie(0);
  c->questionJugee({0,
                    1,
                    QStringLiteral("2 + 3 ="),
                    QStringLiteral("5"),
                    QStringLiteral("5"),
                    Verdict::Juste,
                    1,
                    {}});

  const QString fichier = d.racine.filePath(QStringLiteral("export.csv"));
  QString message;
  ASSERT_TRUE(carnet::exporte(d.chemin(), fichier, message)) << message.toStdString();
  const QByteArray octets = contenu(fichier);
  ASSERT_TRUE(octets.startsWith("\xEF\xBB\xBF"));
  std::vector<QStringList> lignes;
  ASSERT_TRUE(litCsv(QString::fromUtf8(octets.mid(3)), lignes)) << octets.toStdString();
  ASSERT_EQ(lignes.size(), 6u);
  EXPECT_EQ(lignes[0], QStringList({"date", "activité", "question", "réponse", "attendu", "verdict",
                                    "secondes", "corrigé"}));
  const struct {
    const char* activite;
    const char* question;
    const char* reponse;
    const char* attendu;
    const char* verdict;
    const char* secondes;
  } attendues[] = {
      {"Somme de deux décimaux", "– 2,5 + 1,25 =", "– 1,25", "– 1,25", "juste", "3"},
      {"Somme de deux décimaux", "Le « 3 » dit \"trois\" ; ou pas =", "0,5", "1,5", "faux", "12"},
      {"Somme de deux décimaux", "4,75 – 0,3 =", "", "4,45", "correction demandée", "7"},
      {"Somme de deux décimaux", "0,1 + 0,2 =", "", "0,3", "temps dépassé", "60"},
      {"Somme; de deux", "2 + 3 =", "5", "5", "juste", "1"},
  };
  const QDateTime avant = QDateTime::currentDateTime().addSecs(-60);
  for (size_t i = 0; i < std::size(attendues); ++i) {
    const QStringList& l = lignes[i + 1];
    const auto& a = attendues[i];
    ASSERT_EQ(l.size(), 8) << i;
    const QDateTime quand = QDateTime::fromString(l[0], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(quand.isValid() && quand >= avant && quand <= QDateTime::currentDateTime())
        << l[0].toStdString();
    EXPECT_EQ(l.mid(1, 6),
              QStringList({QString::fromUtf8(a.activite), QString::fromUtf8(a.question),
                           QString::fromUtf8(a.reponse), QString::fromUtf8(a.attendu),
                           QString::fromUtf8(a.verdict), QString::fromUtf8(a.secondes)}))
        << i;
  }
  // Only the fields that need it are quoted: the decimal commas do not.
  EXPECT_TRUE(octets.contains(";– 2,5 + 1,25 =;"));
  EXPECT_TRUE(octets.contains(";\"Le « 3 » dit \"\"trois\"\" ; ou pas =\";"));
}

TEST(ExportCarnet, LeFichierExistantEstRemplaceEnEntierOuPasDuTout) {
  DossierCarnet d;
  {
    auto c = d.ouvre();
    ASSERT_TRUE(c);
    c->debutSerie(0);
    c->questionJugee({0,
                      1,
                      QStringLiteral("2 + 3 ="),
                      QStringLiteral("5"),
                      QStringLiteral("5"),
                      Verdict::Juste,
                      1,
                      {}});
  }
  const QString fichier = d.racine.filePath(QStringLiteral("export.csv"));
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ancien contenu\n");
  }
  struct stat avant {
  }, apres{};
  ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &avant), 0);
  QString message;
  ASSERT_TRUE(carnet::exporte(d.chemin(), fichier, message));
  ASSERT_EQ(::stat(QFile::encodeName(fichier).constData(), &apres), 0);
  // A new file renamed over the old one, not the old one written over.
  EXPECT_NE(avant.st_ino, apres.st_ino);
  EXPECT_TRUE(contenu(fichier).contains("2 + 3 ="));
  EXPECT_EQ(QDir(d.racine.path()).entryList(QDir::Files),
            QStringList{QStringLiteral("export.csv")});

  // A notebook that cannot be read leaves the export that is there.
  const QByteArray bon = contenu(fichier);
  const QString pasUnCarnet = d.racine.filePath(QStringLiteral("autre.sqlite"));
  {
    QFile f(pasUnCarnet);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une base");
  }
  EXPECT_FALSE(carnet::exporte(pasUnCarnet, fichier, message));
  EXPECT_TRUE(message.contains(QStringLiteral("n’est pas un carnet"))) << message.toStdString();
  EXPECT_EQ(contenu(fichier), bon);
  EXPECT_EQ(contenu(pasUnCarnet), QByteArray("pas une base"));

  // Neither a missing notebook nor a folder that does not exist gives a file.
  EXPECT_FALSE(carnet::exporte(d.racine.filePath(QStringLiteral("rien.sqlite")), fichier, message));
  EXPECT_TRUE(message.contains(QStringLiteral("aucun carnet"))) << message.toStdString();
  const QString ailleurs = d.racine.filePath(QStringLiteral("absent/export.csv"));
  EXPECT_FALSE(carnet::exporte(d.chemin(), ailleurs, message));
  // Said in French, the system's English left out.
  EXPECT_EQ(message, QStringLiteral("impossible d’écrire %1 (le dossier %2 n’existe pas)")
                         .arg(ailleurs, QFileInfo(ailleurs).absolutePath()));
  EXPECT_FALSE(QFileInfo::exists(ailleurs));

  // The file the class's outbox makes when the notebook is not kept holds no run: with the
  // notebook off there is no notebook to export, and the export that is there stays; with it on,
  // it is an empty notebook.
  const QString boite = d.racine.filePath(QStringLiteral("classe/carnet.sqlite"));
  {
    QString raison;
    ASSERT_TRUE(carnet::ouvreFichier(boite, QStringLiteral("boite"), raison))
        << raison.toStdString();
    QSqlDatabase::database(QStringLiteral("boite"), false).close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("boite"));
  EXPECT_FALSE(carnet::exporte(boite, fichier, message, false));
  EXPECT_EQ(message, QStringLiteral("aucun carnet à exporter : le carnet n’est pas tenu sur ce "
                                    "poste (--carnet, ou carnet=true dans zepharo.conf), et %1 "
                                    "ne garde que les résultats de la classe")
                         .arg(boite));
  EXPECT_EQ(contenu(fichier), bon);
  EXPECT_TRUE(carnet::exporte(boite, fichier, message, true)) << message.toStdString();
  EXPECT_EQ(contenu(fichier),
            QByteArray("\xEF\xBB\xBF") +
                "date;activité;question;réponse;attendu;verdict;secondes;corrigé\r\n");
  // A notebook with its runs is exported with the notebook off as well (kept for a sitting).
  EXPECT_TRUE(carnet::exporte(d.chemin(), fichier, message, false)) << message.toStdString();
}

}  // namespace
