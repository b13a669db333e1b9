// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/Form1.h"
#include "cli/Configuration.h"
#include "cli/FichiersConf.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// The configuration folders of the whole test process: QSettings takes them from the
// environment once, at its first use, so they are set before that and never change.
struct Dossiers {
  Dossiers() {
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(utilisateur()));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(systeme(1) + QLatin1Char(':') + systeme(2)));
  }
  QString utilisateur() const { return racine.filePath(QStringLiteral("maison/.config")); }
  QString systeme(int n) const { return racine.filePath(QStringLiteral("etc%1/xdg").arg(n)); }
  QTemporaryDir racine;
};

Dossiers& dossiers() {
  static Dossiers d;
  return d;
}

class ConfigurationFichiers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dossiers().racine.isValid());
    for (const QString& d : {dossiers().utilisateur(), dossiers().systeme(1), dossiers().systeme(2)})
      QDir(d).removeRecursively();
  }
  static void ecrit(const QString& dossier, const QByteArray& contenu) {
    QDir().mkpath(dossier + QStringLiteral("/zepharo"));
    QFile f(dossier + QStringLiteral("/zepharo/zepharo.conf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  static cli::Configuration lue(QStringList* avertissements = nullptr) {
    QStringList a;
    cli::Configuration c = cli::Configuration::lue(a);
    if (avertissements) *avertissements = a;
    return c;
  }
};

TEST_F(ConfigurationFichiers, WithoutFilesNothingIsSetAndNothingIsCreated) {
  QStringList avertissements;
  const cli::Configuration c = lue(&avertissements);
  EXPECT_FALSE(c.rapidite);
  EXPECT_FALSE(c.taille);
  EXPECT_TRUE(avertissements.isEmpty());
  // Reading made no folder, neither the user's nor the system's.
  EXPECT_FALSE(QFileInfo::exists(dossiers().utilisateur()));
  EXPECT_FALSE(QFileInfo::exists(dossiers().systeme(1)));
  EXPECT_EQ(QDir(dossiers().racine.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList());
}

TEST_F(ConfigurationFichiers, TheNotebookKeyInEitherGroupTheUsersWinning) {
  const struct {
    const char* systeme;      // the first system folder's file, or nullptr for none
    const char* utilisateur;  // the user's file, or nullptr
    bool carnet;
    int avertissements;
  } cas[] = {
      {nullptr, nullptr, false, 0},
      {nullptr, "[General]\ncarnet=true\n", true, 0},
      {nullptr, "[general]\ncarnet=true\n", true, 0},
      {"[General]\ncarnet=true\n", nullptr, true, 0},
      {"[general]\ncarnet=true\n", nullptr, true, 0},
      // The user's file wins in either spelling, off over on and on over off.
      {"[General]\ncarnet=true\n", "[general]\ncarnet=false\n", false, 0},
      {"[general]\ncarnet=false\n", "[General]\ncarnet=true\n", true, 0},
      {"[General]\ncarnet=true\n", "[General]\nrapidite=4\n", true, 0},
      // (QSettings reloads a file whose size or time changed: each case's file differs in size
      // from the one before.)
      {nullptr, "[General]\ncarnet=peut-etre\n", false, 1},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.systeme ? k.systeme : "-") + " / " + (k.utilisateur ? k.utilisateur : "-"));
    SetUp();
    if (k.systeme) ecrit(dossiers().systeme(1), k.systeme);
    if (k.utilisateur) ecrit(dossiers().utilisateur(), k.utilisateur);
    QStringList avertissements;
    EXPECT_EQ(lue(&avertissements).carnet, k.carnet);
    EXPECT_EQ(avertissements.size(), k.avertissements) << avertissements.join(' ').toStdString();
  }
}

// The time setting, read like the notebook's key: either group, the user's file winning, a value
// the window cannot take left out with a warning.
TEST_F(ConfigurationFichiers, TheTimeSettingInEitherGroupTheUsersWinning) {
  const struct {
    const char* systeme;
    const char* utilisateur;
    std::optional<ReglageTemps> temps;
    int avertissements;
  } cas[] = {
      {nullptr, nullptr, {}, 0},
      {nullptr, "[general]\ntemps=tiers-temps\n", ReglageTemps::TiersTemps, 0},
      {"[General]\ntemps=sans-limite\n", nullptr, ReglageTemps::SansLimite, 0},
      {"[General]\ntemps=sans-limite\n", "[General]\ntemps=normal\n", ReglageTemps::Normal, 0},
      {"[general]\ntemps=tiers-temps\n", "[General]\nrapidite=4\n", ReglageTemps::TiersTemps, 0},
      {nullptr, "[General]\ntemps= Sans-Limite \n", ReglageTemps::SansLimite, 0},
      // A value refused in the user's file is said, and the window keeps its own default, as for
      // every key: the user's file is the one that counts.
      {"[General]\ntemps=tiers-temps\n", "[General]\ntemps=double\n", {}, 1},
      {nullptr, "[General]\ntemps=sans limite\n", {}, 1},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(std::string(k.systeme ? k.systeme : "-") + " / " + (k.utilisateur ? k.utilisateur : "-"));
    SetUp();
    if (k.systeme) ecrit(dossiers().systeme(1), k.systeme);
    if (k.utilisateur) ecrit(dossiers().utilisateur(), k.utilisateur);
    QStringList avertissements;
    EXPECT_EQ(lue(&avertissements).temps, k.temps);
    EXPECT_EQ(avertissements.size(), k.avertissements) << avertissements.join(' ').toStdString();
  }
  ecrit(dossiers().utilisateur(), "[General]\ntemps=triple\n");
  QStringList avertissements;
  lue(&avertissements);
  ASSERT_EQ(avertissements.size(), 1);
  EXPECT_EQ(avertissements[0],
            QStringLiteral("zepharo : réglage « temps=triple » ignoré : normal, tiers-temps ou "
                           "sans-limite est attendu."));
}

TEST_F(ConfigurationFichiers, TheUsersValuesWinOverTheSystemsKeyByKey) {
  ecrit(dossiers().systeme(1), "[General]\nrapidite=3\ntaille=80\n");
  ecrit(dossiers().systeme(2), "[General]\nrapidite=9\n");
  ecrit(dossiers().utilisateur(), "[General]\nrapidite=7\n");
  cli::Configuration c = lue();
  EXPECT_EQ(c.rapidite, 7);
  EXPECT_EQ(c.taille, 80);
  // Without the user's file the first system folder wins over the next ones.
  QDir(dossiers().utilisateur()).removeRecursively();
  c = lue();
  EXPECT_EQ(c.rapidite, 3);
  EXPECT_EQ(c.taille, 80);
  QDir(dossiers().systeme(1)).removeRecursively();
  c = lue();
  EXPECT_EQ(c.rapidite, 9);
  EXPECT_FALSE(c.taille);
  // Reading wrote nothing into the files.
  QFile f(dossiers().systeme(2) + QStringLiteral("/zepharo/zepharo.conf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("[General]\nrapidite=9\n"));
}

TEST_F(ConfigurationFichiers, ValuesTheWindowCannotTakeAreLeftOutWithAWarning) {
  struct Cas {
    const char* fichier;
    std::optional<int> rapidite, taille;
    int avertissements;
  };
  const Cas cas[] = {
      {"rapidite=1\ntaille=50\n", 1, 50, 0},
      {"rapidite= 10 \ntaille=100%\n", 10, 100, 0},
      {"rapidite=0\ntaille=55\n", {}, {}, 2},
      {"rapidite=11\ntaille=120\n", {}, {}, 2},
      {"rapidite=5,5\ntaille=ecran\n", {}, {}, 2},
      {"rapidite=\ntaille=-80\n", {}, {}, 2},
      {"taille=65\nautre=3\n", {}, 65, 0},
  };
  for (const Cas& k : cas) {
    ecrit(dossiers().utilisateur(), QByteArray("[General]\n") + k.fichier);
    QStringList avertissements;
    const cli::Configuration c = lue(&avertissements);
    EXPECT_EQ(c.rapidite, k.rapidite) << k.fichier;
    EXPECT_EQ(c.taille, k.taille) << k.fichier;
    EXPECT_EQ(avertissements.size(), k.avertissements) << k.fichier;
  }
  ecrit(dossiers().utilisateur(), "[General]\nrapidite=5,5\n");
  QStringList avertissements;
  lue(&avertissements);
  ASSERT_EQ(avertissements.size(), 1);
  EXPECT_EQ(avertissements[0],
            QStringLiteral("zepharo : réglage « rapidite=5,5 » ignoré : un entier de 1 à 10 est "
                           "attendu."));
}

// A value is taken as it is written on its line, or refused with the file, group and key named:
// never cut at a ";", split at a ",", unquoted or decoded.
TEST_F(ConfigurationFichiers, ValuesAreTakenAsWrittenOrRefusedWithTheirPlace) {
  const struct {
    const char* ligne;    // the line in [classe]
    const char* valeur;   // the value taken, or nullptr when refused
    const char* pourquoi; // a part of the warning
  } cas[] = {
      {"nom=4e B; soir", "4e B; soir", nullptr},
      {"nom=Martin, Alice ,x", "Martin, Alice ,x", nullptr},
      {"nom = 4e \"B\" ", "4e \"B\"", nullptr},
      {"nom=C:\\dossier\\x\\n", "C:\\dossier\\x\\n", nullptr},
      {"nom=%U0041 @ByteArray(x)", "%U0041 @ByteArray(x)", nullptr},
      {"nom=n°#3", "n°#3", nullptr},
      {"nom=a=b", "a=b", nullptr},
      {"nom=", "", nullptr},
      {"nom=Alice Martin                    # else the login", nullptr, "« # » y commencerait un commentaire"},
      {"nom=# rien", nullptr, "commentaire"},
      {"nom=\"4e B\"", nullptr, "les guillemets en seraient gardés"},
      {"nom='4e B'", nullptr, "les guillemets en seraient gardés"},
  };
  const QString fichier = dossiers().utilisateur() + QStringLiteral("/zepharo/zepharo.conf");
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne);
    ecrit(dossiers().utilisateur(),
          QByteArray("# a comment\n; another\n[classe]\n") + c.ligne + "\n[autre]\nnom=non\n");
    QStringList avertissements;
    const auto v = cli::FichiersConf::lus().valeur(QStringLiteral("classe"), QStringLiteral("nom"),
                                                   avertissements);
    if (c.valeur) {
      EXPECT_EQ(v, std::optional<QString>(QString::fromUtf8(c.valeur)));
      EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join(' ').toStdString();
    } else {
      EXPECT_FALSE(v);
      ASSERT_EQ(avertissements.size(), 1);
      EXPECT_TRUE(avertissements[0].startsWith(
          QStringLiteral("zepharo : %1, [classe] nom : valeur « ").arg(fichier)))
          << avertissements[0].toStdString();
      EXPECT_TRUE(avertissements[0].contains(QString::fromUtf8(c.pourquoi)))
          << avertissements[0].toStdString();
    }
  }
  // The class's address copied with a comment is refused, and so no class is set: nothing of it
  // is loaded; a group or a name once given here is said to be read no more.
  ecrit(dossiers().utilisateur(),
        "[classe]\nurl=postgresql://serveur/zepharo  # the server\ngroupe=4e B\n");
  QStringList avertissements;
  const cli::Configuration conf = lue(&avertissements);
  EXPECT_FALSE(conf.classe.actif());
  ASSERT_EQ(avertissements.size(), 2) << avertissements.join('\n').toStdString();
  EXPECT_TRUE(avertissements[0].contains(QStringLiteral("[classe] url")));
  EXPECT_EQ(avertissements[1],
            QStringLiteral("zepharo : [classe] groupe n’est plus lu : le nom et le groupe de "
                           "l’élève sont ceux de la liste de la classe, sur le serveur."));
}

// The window after its start-up, with the defaults put on it, then shown.
struct FenetreConfiguree {
  FenetreConfiguree(const cli::Configuration& c, float ecranL = 15360, float ecranH = 11520) {
    f.setScreenSize(ecranL, ecranH);
    f.Form_Load();
    c.applique(f);
    f.show();
    QCoreApplication::processEvents();
  }
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f{clock, random};
};

TEST(ConfigurationFenetre, TheSpeedIsSetAsTheArrowsSetIt) {
  for (int r : {1, 4, 5, 10}) {
    cli::Configuration c;
    c.rapidite = r;
    FenetreConfiguree w(c);
    EXPECT_EQ(w.f.state.Rapidite, r);
    EXPECT_EQ(w.f.Rapide[2].caption(), QStringLiteral("Rapidité : %1").arg(r));
    // At an end of the range the arrow that would leave it is hidden.
    EXPECT_EQ(w.f.Rapide[0].visible(), r != 10) << r;
    EXPECT_EQ(w.f.Rapide[1].visible(), r != 1) << r;
  }
}

TEST(ConfigurationFenetre, TheSizeIsSetAsTheOptionsPanelSetsIt) {
  cli::Configuration sans;
  FenetreConfiguree defaut(sans);
  EXPECT_FLOAT_EQ(defaut.f.width(), 15360);
  EXPECT_EQ(defaut.f.state.Rapidite, 5);

  cli::Configuration c;
  c.taille = 80;
  FenetreConfiguree w(c);
  EXPECT_FLOAT_EQ(w.f.width(), 15360 * 0.8f);
  EXPECT_FLOAT_EQ(w.f.height(), 11520 * 0.8f - 15);
  EXPECT_FLOAT_EQ(w.f.state.Zoom, 15360 * 0.8f / 9600);
  // As at any start-up, the first layout leaves no size shown as the current one.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(w.f.LblZoom[i].foreColor(), RGB(64, 64, 64)) << i;

  // A size the screen cannot hold is disabled in the panel, and refused here too.
  c.taille = 50;
  FenetreConfiguree petit(c, 11000, 8500);
  EXPECT_FLOAT_EQ(petit.f.width(), 11000);
}

}  // namespace
