// SPDX-License-Identifier: GPL-3.0-or-later
// The built program with and without a class configured: without [classe] it loads no Qt SQL
// and writes nothing under the home folder; with it, the class's module is loaded and the outbox
// made, only the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

struct Lance {
  QStringList fichiers;  // every file under the home folder once the window is up
  QString carte;         // the libraries the process had mapped
  QString erreurs;       // what it wrote on its error output
};

// `prepare` is given the home folder before the start; `commande` the program and its
// arguments, when it is started through another (as another user).
Lance lance(const QString& conf, const std::function<void(const QString&)>& prepare = {},
            QStringList commande = {}) {
  QTemporaryDir maison;
  if (!conf.isEmpty()) {
    QDir().mkpath(maison.filePath(QStringLiteral(".config/zepharo")));
    QFile f(maison.filePath(QStringLiteral(".config/zepharo/zepharo.conf")));
    if (f.open(QIODevice::WriteOnly)) f.write(conf.toUtf8());
  }
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), maison.path());
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "PGPASSFILE"})
    env.remove(QString::fromLatin1(v));
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), maison.filePath(QStringLiteral("aucun")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  if (prepare) prepare(maison.path());
  if (commande.isEmpty()) commande << QStringLiteral(ZEPHARO_PROGRAMME);
  p.start(commande.takeFirst(), commande);
  Lance l;
  if (!p.waitForStarted(10000)) return l;
  // Long enough for the window to show (the class is opened before it is) and the sender to
  // have tried once.
  QTest::qWait(1500);
  QFile maps(QStringLiteral("/proc/%1/maps").arg(p.processId()));
  if (maps.open(QIODevice::ReadOnly)) l.carte = QString::fromUtf8(maps.readAll());
  QDirIterator it(maison.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) l.fichiers << it.next().mid(maison.path().size() + 1);
  l.fichiers.sort();
  p.kill();
  p.waitForFinished(5000);
  l.erreurs = QString::fromUtf8(p.readAllStandardError());
  return l;
}

TEST(ClasseProgramme, SansClasseNiQtSqlNiFichier) {
  const Lance sans = lance({});
  ASSERT_FALSE(sans.carte.isEmpty());
  EXPECT_FALSE(sans.carte.contains(QStringLiteral("libQt6Sql")));
  EXPECT_FALSE(sans.carte.contains(QStringLiteral("libzepharo-records")));
  EXPECT_EQ(sans.fichiers, QStringList());

  // A group without an address is no class either.
  const Lance groupeSeul = lance(QStringLiteral("[classe]\ngroupe=4e B\n"));
  EXPECT_FALSE(groupeSeul.carte.contains(QStringLiteral("libQt6Sql")));
  EXPECT_EQ(groupeSeul.fichiers, QStringList{".config/zepharo/zepharo.conf"});
}

TEST(ClasseProgramme, AvecUneClasseLeModuleEtLaBoiteDEnvoi) {
  const Lance avec =
      lance(QStringLiteral("[classe]\nurl=postgresql://zepharo_eleve@127.0.0.1:1/zepharo\n"
                           "groupe=4e B\n"));
  EXPECT_TRUE(avec.carte.contains(QStringLiteral("libzepharo-records.so")));
  EXPECT_TRUE(avec.carte.contains(QStringLiteral("libQt6Sql")));
  EXPECT_TRUE(avec.fichiers.contains(QStringLiteral(".local/share/zepharo/carnet.sqlite")))
      << avec.fichiers.join(' ').toStdString();
}

// A data folder the pupil's account may not write: nothing is kept or sent, and the error output
// says what and where in full. The folder's mode counts only for an ordinary account: run as
// root, the program is started as nobody.
TEST(ClasseProgramme, UnDossierDeDonneesQuOnNePeutEcrireEstDitEnEntier) {
  QStringList commande;
  if (::getuid() == 0) {
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
      GTEST_SKIP() << "root without setpriv: no ordinary account to run the program as";
    commande = {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
                QStringLiteral(ZEPHARO_PROGRAMME)};
  }
  QString partage;
  const Lance l = lance(
      QStringLiteral("[classe]\nurl=postgresql://zepharo_eleve@127.0.0.1:1/zepharo\ngroupe=4e B\n"),
      [&](const QString& maison) {
        partage = maison + QStringLiteral("/.local/share");
        QDir().mkpath(partage);
        if (::getuid() == 0) {
          // The home is nobody's, the data folder root's, which nobody may not write.
          for (const QString& c :
               {maison, maison + QStringLiteral("/.local"), maison + QStringLiteral("/.config"),
                maison + QStringLiteral("/.config/zepharo"),
                maison + QStringLiteral("/.config/zepharo/zepharo.conf")})
            ASSERT_EQ(::chown(QFile::encodeName(c).constData(), 65534, 65534), 0)
                << c.toStdString();
          ::chmod(QFile::encodeName(partage).constData(), 0755);
        } else {
          ::chmod(QFile::encodeName(partage).constData(), 0555);
        }
      },
      commande);
  ASSERT_FALSE(l.carte.isEmpty()) << l.erreurs.toStdString();
  EXPECT_TRUE(l.erreurs.contains(
      QStringLiteral("zepharo : classe : les résultats de la classe ne sont ni gardés ni envoyés : "
                     "la boîte d’envoi %1/zepharo/carnet.sqlite est inutilisable : pas le "
                     "droit d’écrire dans le dossier %1.\n")
          .arg(partage)))
      << l.erreurs.toStdString();
  EXPECT_FALSE(l.fichiers.contains(QStringLiteral(".local/share/zepharo/carnet.sqlite")));
  ::chmod(QFile::encodeName(partage).constData(), 0755);
}

}  // namespace
