// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/LigneDeCommande.h"
#include "cli/Pgpass.h"

namespace {

// What one command leaves behind: its exit code and the full texts it wrote to standard output and
// to standard error, kept apart so that a test can require one of them to be empty.
struct Resultat {
  int code;
  QString sortie, erreurs;
};

// Runs the request's command on two strings in place of the real streams. The request must hold a
// command: the tests check one that only opens the window through ajuste instead.
Resultat execute(const cli::Demande& d) {
  QString sortie, erreurs;
  QTextStream s(&sortie), e(&erreurs);
  const int code = d.commande(s, e);
  // Both streams are flushed before the strings are copied into the result, so nothing still held
  // in a stream is missing from it.
  s.flush();
  e.flush();
  return {code, sortie, erreurs};
}

// The program's options, with two more of the kinds later options will be: one that changes how
// the window starts, one that runs a command with a value.
std::vector<cli::Option> avecDesOptionsAValeur() {
  // Starting from the program's own table keeps its real options, messages and help under test
  // beside the two added ones.
  std::vector<cli::Option> options = cli::optionsDuProgramme();
  // The empty braces are the command's place: this option only has the function that changes the
  // configuration, so given alone it leaves the window to open. The export below is the reverse, a
  // command with no such function.
  options.push_back({{QStringLiteral("essai-taille")}, QStringLiteral("POURCENT"),
                     QStringLiteral("Une taille."), {},
                     [](const QString& v, cli::Configuration& c) { c.taille = v.toInt(); }});
  options.push_back({{QStringLiteral("essai-export")}, QStringLiteral("FICHIER"),
                     QStringLiteral("Un export."),
                     [](const QCommandLineParser& p, QTextStream& s, QTextStream&) {
                       // The command is handed the whole parser, so it can also read the value of
                       // an option given beside its own. Without --essai-taille that second value
                       // is empty and the text ends with the space.
                       s << "export " << p.value(QStringLiteral("essai-export")) << " "
                         << p.value(QStringLiteral("essai-taille"));
                       return 0;
                     },
                     {}});
  return options;
}

// Builds the list as argv would be: the program's name comes first, so args({}) is a call without
// arguments and not an empty list. The texts are read as UTF-8.
QStringList args(std::initializer_list<const char*> a) {
  QStringList l{QStringLiteral("zepharo")};
  for (const char* s : a) l << QString::fromUtf8(s);
  return l;
}

TEST(LigneDeCommande, WithoutArgumentsTheWindowOpensAsConfigured) {
  const cli::Demande d = cli::analyse(args({}));
  EXPECT_FALSE(d.commande);
  cli::Configuration c;
  c.rapidite = 3;
  // ajuste must be callable even when no option was given, and then leaves what the configuration
  // already held.
  d.ajuste(c);
  EXPECT_EQ(c.rapidite, 3);
  EXPECT_FALSE(c.taille);
}

TEST(LigneDeCommande, HelpAndVersionGoToStandardOutput) {
  // The one-letter name is accepted behind one dash or two.
  for (const char* a : {"--help", "-h", "--h"}) {
    const Resultat r = execute(cli::analyse(args({a})));
    EXPECT_EQ(r.code, 0) << a;
    EXPECT_TRUE(r.sortie.startsWith(QStringLiteral("Utilisation : zepharo [options]\n"))) << a;
    EXPECT_TRUE(r.sortie.contains(
        QRegularExpression(QStringLiteral("\n  -h, --help +Affiche cette aide et quitte\\.\n"))))
        << r.sortie.toStdString();
    EXPECT_TRUE(r.sortie.contains(QRegularExpression(QStringLiteral("\n  -v, --version +Affiche la version"))));
    EXPECT_TRUE(r.sortie.contains(QRegularExpression(QStringLiteral(
        "\n  --exporte-carnet FICHIER.csv +Écrit toutes les questions du carnet dans FICHIER.csv"))));
    // The descriptions start in one column, two spaces after the longest option.
    const QStringList options = r.sortie.section(QStringLiteral("Options :\n"), 1).split('\n', Qt::SkipEmptyParts);
    // -1 means that no column is known yet: the first option's line sets it and the following
    // lines must match it.
    qsizetype colonne = -1, plusLongue = 0;
    for (const QString& l : options) {
      // Finds the last two blanks before the description, then steps over them. The dash is
      // excluded so that the indent before "-h" or "--help" does not match.
      const qsizetype d = l.indexOf(QRegularExpression(QStringLiteral("  [^ -]"))) + 2;
      // The search starts at 2 to pass over the indent, so it stops where the option's text ends:
      // 12 for "  -h, --help".
      plusLongue = std::max(plusLongue, l.indexOf(QStringLiteral("  "), 2));
      if (colonne < 0) colonne = d;
      EXPECT_EQ(d, colonne) << l.toStdString();
    }
    EXPECT_EQ(colonne, plusLongue + 2);
    EXPECT_TRUE(r.erreurs.isEmpty());
  }
  for (const char* a : {"--version", "-v"}) {
    const Resultat r = execute(cli::analyse(args({a})));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, QStringLiteral("zepharo " ZEPHARO_VERSION "\n"));
    EXPECT_TRUE(r.erreurs.isEmpty());
  }
  // Both: the first of the table runs.
  EXPECT_TRUE(execute(cli::analyse(args({"--version", "--help"}))).sortie.startsWith("Utilisation"));
}

TEST(LigneDeCommande, AFaultIsNamedOnOneLineThenTheUsageWithCode2) {
  const auto options = avecDesOptionsAValeur();
  struct Cas {
    // These lists only refer to arrays of pointers. The arrays live as long as the table because
    // it is initialized directly with braces; copying a case into a longer-lived container would
    // leave its list dangling.
    std::initializer_list<const char*> arguments;
    const char* message;
  };
  // A fault wins over a valid command, as with --help beside an unknown option. Grouped letters
  // are not split, so -hv is one unknown option, and after "--" even --help is a plain argument.
  const Cas cas[] = {
      {{"--inconnue"}, "zepharo : option inconnue « --inconnue »."},
      {{"-x"}, "zepharo : option inconnue « -x »."},
      {{"--help", "--inconnue=3"}, "zepharo : option inconnue « --inconnue »."},
      {{"-hv"}, "zepharo : option inconnue « -hv »."},
      {{"fichier"}, "zepharo : argument inattendu « fichier »."},
      {{"--", "--help"}, "zepharo : argument inattendu « --help »."},
      {{"--version=2"}, "zepharo : l’option « --version » ne prend pas de valeur."},
      {{"--essai-export"}, "zepharo : l’option « --essai-export » attend une valeur (FICHIER)."},
      {{"--essai-export", "a.csv", "--essai-taille"},
       "zepharo : l’option « --essai-taille » attend une valeur (POURCENT)."},
      {{"--pdf", "bilan.pdf"}, "zepharo : l’option « --pdf » ne s’emploie qu’avec « --bilan »."},
      {{"--carnet", "--groupe", "4e B"},
       "zepharo : l’option « --groupe » ne s’emploie qu’avec « --bilan »."},
      // An option of one command given to another would be dropped as well.
      {{"--classe-init", "u", "--pdf", "b.pdf"},
       "zepharo : l’option « --pdf » ne s’emploie qu’avec « --bilan »."},
      {{"--bilan", "--avant", "2026-01-01", "--pdf", "b.pdf"},
       "zepharo : l’option « --avant » ne s’emploie qu’avec « --classe-purge »."},
      {{"--classe-purge", "u", "--nouveau-mot-de-passe", "x"},
       "zepharo : l’option « --nouveau-mot-de-passe » ne s’emploie qu’avec « --classe-eleves »."},
      // The argument after a command's value: only for those that take one.
      {{"--classe-eleves", "u"},
       "zepharo : l’option « --classe-eleves » attend LISTE.csv après sa valeur."},
      {{"--classe-efface-eleve", "u"},
       "zepharo : l’option « --classe-efface-eleve » attend LOGIN après sa valeur."},
      {{"--classe-eleves", "u", "a.csv", "b.csv"}, "zepharo : argument inattendu « b.csv »."},
      {{"--classe-init", "u", "a.csv"}, "zepharo : argument inattendu « a.csv »."},
      {{"--professeur", "u", "v"}, "zepharo : argument inattendu « v »."},
      {{"--professeur", "--groupe", "4e B"},
       "zepharo : l’option « --groupe » ne s’emploie qu’avec « --bilan »."},
  };
  for (const Cas& k : cas) {
    const Resultat r = execute(cli::analyse(args(k.arguments), options));
    EXPECT_EQ(r.code, 2) << k.message;
    EXPECT_TRUE(r.sortie.isEmpty());
    const QStringList lignes = r.erreurs.split(QLatin1Char('\n'));
    // Splitting gives at least one item even for an empty text; two prove that the message ended
    // with a line break.
    ASSERT_GE(lignes.size(), 2);
    EXPECT_EQ(lignes[0], QString::fromUtf8(k.message));
    // Skips the message and its line break: what remains must be the help for this same table,
    // with nothing between or after.
    EXPECT_EQ(r.erreurs.mid(lignes[0].size() + 1), cli::aide(options));
  }
}

TEST(LigneDeCommande, OptionsWithAValueReachTheirCommandOrTheWindow) {
  const auto options = avecDesOptionsAValeur();
  // Covers both ways of giving a value, as the next argument and after an equals sign. The blank
  // in "a b.csv" does not split it, since it is already one argument.
  const Resultat r =
      execute(cli::analyse(args({"--essai-export", "a b.csv", "--essai-taille=80"}), options));
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.sortie, QStringLiteral("export a b.csv 80"));

  const cli::Demande d = cli::analyse(args({"--essai-taille", "65"}), options);
  ASSERT_FALSE(d.commande);
  cli::Configuration c;
  c.taille = 90;  // from a file: the command line wins
  d.ajuste(c);
  EXPECT_EQ(c.taille, 65);

  // The run of blanks is exact and depends on the longest option of the whole table: adding a
  // longer one to the program moves this column and the expected text with it.
  EXPECT_TRUE(
      cli::aide(options).contains(QStringLiteral("\n  --essai-taille POURCENT          Une taille.\n")));
}

// --temps sets the time setting over the files'; a value that is none of the three is refused.
TEST(LigneDeCommande, LeReglageDuTemps) {
  // std::pair deduces a plain pointer for each literal despite their different lengths, so the
  // three pairs share one type, which the braced list needs.
  for (const auto& [valeur, reglage] :
       {std::pair{"normal", ReglageTemps::Normal}, std::pair{"tiers-temps", ReglageTemps::TiersTemps},
        std::pair{"sans-limite", ReglageTemps::SansLimite}}) {
    const cli::Demande d = cli::analyse(args({"--temps", valeur}));
    ASSERT_FALSE(d.commande) << valeur;
    cli::Configuration c;
    // Starts from a setting other than the expected one, so the check fails if ajuste does
    // nothing: sans-limite when tiers-temps is expected, tiers-temps for the other two.
    c.temps = ReglageTemps::TiersTemps == reglage ? ReglageTemps::SansLimite : ReglageTemps::TiersTemps;
    d.ajuste(c);
    EXPECT_EQ(c.temps, reglage) << valeur;
  }
  for (const char* faux : {"tiers", "sans limite", ""}) {
    // A valid --temps gives no command, but a refused value does: one that prints the fault and
    // returns 2.
    const Resultat r = execute(cli::analyse(args({"--temps", faux})));
    EXPECT_EQ(r.code, 2) << faux;
    EXPECT_TRUE(r.erreurs.startsWith(
        QStringLiteral("zepharo : l’option « --temps » attend normal, tiers-temps, sans-limite, "
                       "et non « %1 ».\n").arg(QString::fromUtf8(faux))))
        << r.erreurs.toStdString();
  }
  EXPECT_TRUE(cli::aide(cli::optionsDuProgramme())
                  .contains(QStringLiteral("--temps RÉGLAGE")));
}

TEST(LigneDeCommande, LeCarnetSeDemandeEtSExporte) {
  // --carnet turns the notebook on for the sitting, over a file that leaves it off.
  cli::Demande d = cli::analyse(args({"--carnet"}));
  ASSERT_FALSE(d.commande);
  cli::Configuration c;
  d.ajuste(c);
  EXPECT_TRUE(c.carnet);
  // The same check without the option shows that the notebook is off by default, so it was
  // --carnet that turned it on above.
  cli::Configuration sans;
  cli::analyse(args({})).ajuste(sans);
  EXPECT_FALSE(sans.carnet);
  // The export is a command, which needs its file's name.
  EXPECT_TRUE(cli::analyse(args({"--exporte-carnet", "notes.csv"})).commande);
  const Resultat r = execute(cli::analyse(args({"--exporte-carnet"})));
  EXPECT_EQ(r.code, 2);
  EXPECT_TRUE(r.erreurs.startsWith(QStringLiteral(
      "zepharo : l’option « --exporte-carnet » attend une valeur (FICHIER.csv).\n")));
  EXPECT_EQ(execute(cli::analyse(args({"--carnet=oui"}))).code, 2);
}

// Without an address, the teacher's window takes the first teacher's role of the password file
// (a pupil's login, a comment or a short line is none); with none, it says where it looked and
// what it needs, and opens nothing.
TEST(LigneDeCommande, LaFenetreDuProfesseurTrouveSonAdresseDansLeFichierDesMotsDePasse) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("pgpass"));
  const QByteArray garde = qgetenv("PGPASSFILE");
  qputenv("PGPASSFILE", QFile::encodeName(chemin));
  // An empty address means that no teacher's role was found. In the third case the pupil's line is
  // passed over and the first teacher's line wins over the later one; its escaped colon belongs to
  // the password, which does not appear in the address.
  const struct {
    const char *contenu, *adresse;
  } cas[] = {
      {"", ""},
      {"ecole.lan:5432:zepharo:zepharo.amartin:x\n#ecole.lan:5432:z:z_prof:x\nh:1:b\n", ""},
      {"ecole.lan:5432:zepharo:zepharo.amartin:x\necole.lan:5433:cm2:cm2_prof:m\\:p\n"
       "autre:5432:x:x_prof:y\n",
       "postgresql://cm2_prof@ecole.lan:5433/cm2"},
      // A line for every host, port and base: libpq's defaults, the role's base.
      {"*:*:*:quatriemes_prof:m\n", "postgresql://quatriemes_prof@localhost/quatriemes"},
  };
  for (const auto& c : cas) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(c.contenu);
    // Closed before the lookup, so that the content is on disk when adresseProfesseur reads the
    // file.
    f.close();
    EXPECT_EQ(cli::adresseProfesseur(), QString::fromUtf8(c.adresse)) << c.contenu;
  }
  // From here the file is missing altogether, which must end in the message for a file without a
  // teacher's line.
  QFile::remove(chemin);
  const Resultat r = execute(cli::analyse(args({"--professeur"})));
  EXPECT_EQ(r.code, 2);
  // The whole text is compared: unlike a fault in the options, this one is not followed by the
  // help.
  EXPECT_EQ(r.erreurs,
            QStringLiteral("zepharo : --professeur attend l’adresse du serveur de la classe "
                           "(postgresql://base_prof@hôte/base) : aucune ligne de %1 ne nomme le "
                           "rôle d’un professeur (…_prof).\n")
                .arg(chemin));
  // A null value means the variable was not set, which differs from set but empty; each state is
  // put back as it was for the tests that follow in the same process.
  if (garde.isNull()) qunsetenv("PGPASSFILE");
  else qputenv("PGPASSFILE", garde);
}

}  // namespace
