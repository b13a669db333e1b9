// SPDX-License-Identifier: GPL-3.0-or-later
// The built program with and without a class configured: without [classe] it loads no Qt SQL
// and writes nothing under the home folder; with it, the class's module is loaded and the outbox
// made, only the user's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Lance {
  QStringList fichiers;  // every file under the home folder once the window is up
  QString carte;         // the libraries the process had mapped
};

Lance lance(const QString& conf) {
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
  p.start(QStringLiteral(ZEPHARO_PROGRAMME), {});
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

}  // namespace
