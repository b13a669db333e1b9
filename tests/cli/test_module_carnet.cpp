// SPDX-License-Identifier: GPL-3.0-or-later
// The window's notebook through the records module, as the program opens it: the menu has its
// entry at once, the notebook opens after the window's first paint and keeps the runs played, and
// the window is left without it when it goes; with a class as well, the window tells both.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/ModuleCarnet.h"
#include "records/Classe.h"
#include "support/Fenetre.h"

namespace {

// The data folder of the test, for the notebook's usual path, and back when done.
struct DossierDeDonnees {
  DossierDeDonnees() : avant(qgetenv("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", QFile::encodeName(dossier.path()));
  }
  ~DossierDeDonnees() {
    if (avant.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", avant);
  }
  QString carnet() const { return dossier.filePath(QStringLiteral("zepharo/carnet.sqlite")); }
  QTemporaryDir dossier;
  QByteArray avant;
};

TEST(ModuleCarnet, LeCarnetSOuvreApresLaPremierePeintureEtGardeLesSeries) {
  DossierDeDonnees d;
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f(clock, random);
  f.setScreenSize(15360, 11520);
  // As the program does: asked for before the start-up.
  QStringList avis;
  auto carnet = std::make_unique<cli::CarnetDeFenetre>(f, [&](const QString& a) { avis << a; });
  f.Form_Load();
  bool ouvert = false;
  carnet->onOuvert = [&] { ouvert = true; };
  // Asked for: the entry is there before anything is opened.
  EXPECT_TRUE(f.EtiCarnet.visible());
  EXPECT_FALSE(carnet->ouvert());
  EXPECT_FALSE(QFileInfo::exists(d.carnet()));

  f.show();
  for (int i = 0; i < 50 && !ouvert; ++i) QTest::qWait(10);
  ASSERT_TRUE(ouvert);
  ASSERT_TRUE(carnet->carnet()) << avis.join(' ').toStdString();
  EXPECT_TRUE(avis.isEmpty());
  EXPECT_EQ(f.carnet(), carnet->carnet());
  EXPECT_TRUE(QFileInfo::exists(d.carnet()));

  // A run through the window's registre lands in the notebook, under the menu's name.
  f.EtiMenu_Click(3);
  repond(f, QStringLiteral("123456"));
  f.AfficheMenu();
  EXPECT_EQ(carnet->carnet()->nombreErreurs(3), 1);
  carnet.reset();
  EXPECT_EQ(f.carnet(), nullptr);
  f.EtiMenu_Click(0);
  repond(f, QStringLiteral("123456"));

  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("relu"));
    db.setDatabaseName(d.carnet());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT intitule, issue, questions FROM series")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Produit de deux entiers relatifs"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("abandon"));
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_FALSE(q.next());  // the run after the notebook went is not in it
  }
  QSqlDatabase::removeDatabase(QStringLiteral("relu"));
}

// As main.cpp does with the notebook and a class on: the class's outbox is opened first, in the
// notebook's file, and told through the notebook's fan-out registre; the notebook opened after it
// in the same file (and the same process) keeps the run, and the outbox still takes its rows.
TEST(ModuleCarnet, AvecUneClasseLaFenetreDitTout) {
  DossierDeDonnees d;
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f(clock, random);
  f.setScreenSize(15360, 11520);
  QStringList avis;
  auto carnet = std::make_unique<cli::CarnetDeFenetre>(f, [&](const QString& a) { avis << a; });
  f.Form_Load();
  records::ReglagesEnvoi envoi;
  // Nobody listens there: the rows stay in the outbox.
  envoi.adresse =
      records::AdresseClasse::lue(QStringLiteral("postgresql://zepharo.amartin@127.0.0.1:1/zepharo"));
  envoi.cheminBoite = d.carnet();
  auto classe = std::make_unique<records::RegistreClasse>(envoi, [](const QString&) {});
  ASSERT_TRUE(classe->erreurBoite().isEmpty()) << classe->erreurBoite().toStdString();
  carnet->ajouteRegistre(classe.get());
  bool ouvert = false;
  carnet->onOuvert = [&] { ouvert = true; };
  f.show();
  for (int i = 0; i < 50 && !ouvert; ++i) QTest::qWait(10);
  ASSERT_TRUE(carnet->carnet()) << avis.join(' ').toStdString();

  f.EtiMenu_Click(3);
  repond(f, QStringLiteral("123456"));
  f.AfficheMenu();
  EXPECT_EQ(carnet->carnet()->nombreErreurs(3), 1);
  // The judged question and the run's end.
  EXPECT_EQ(classe->enAttente(), 2);
  carnet.reset();
  classe.reset();
  EXPECT_TRUE(avis.isEmpty()) << avis.join(' ').toStdString();
}

}  // namespace
