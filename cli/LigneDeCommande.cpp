// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LigneDeCommande.h"

#include <memory>

#include "cli/ModuleCarnet.h"
#include "cli/ModuleClasse.h"
#include "cli/ModuleProfesseur.h"
#include "cli/Pgpass.h"

namespace cli {

// Holds the table of options and turns a command line into something to run. `analyse` declares
// each entry to a QCommandLineParser, checks the arguments against the entry's fields, and returns
// a `Demande`: either a command to run, or `ajuste`, which applies the configuration changes.
// Nothing in the table runs while it is built or while the line is analysed; the lambdas wait for
// the caller to invoke the `Demande`. A bad line also becomes a command, made by `refus`, which
// prints one reason and the help on the error stream and gives 2. Commands here give 1 when the
// records or teacher's module cannot be loaded.
std::vector<Option> optionsDuProgramme() {
  std::vector<Option> options;
  options.push_back({{QStringLiteral("h"), QStringLiteral("help")},
                     {},
                     QStringLiteral("Affiche cette aide et quitte."),
                     [](const QCommandLineParser&, QTextStream& sortie, QTextStream&) {
                       // Builds the table a second time, when the help is asked for. The call sits
                       // inside the lambda, so building the table does not recurse.
                       sortie << aide(optionsDuProgramme());
                       return 0;
                     },
                     {}});
  options.push_back({{QStringLiteral("v"), QStringLiteral("version")},
                     {},
                     QStringLiteral("Affiche la version du programme et quitte."),
                     [](const QCommandLineParser&, QTextStream& sortie, QTextStream&) {
                       sortie << "zepharo " << ZEPHARO_VERSION << '\n';
                       return 0;
                     },
                     {}});
  options.push_back(
      {{QStringLiteral("carnet")},
       {},
       QStringLiteral("Tient le carnet de l’élève pour cette séance (séries, réponses "
                      "et corrections)."),
       {},
       [](const QString&, Configuration& c) { c.carnet = true; }});
  options.push_back(
      {{QStringLiteral("temps")},
       QStringLiteral("RÉGLAGE"),
       QStringLiteral("Le temps de chaque question : normal, tiers-temps (un tiers de "
                      "plus) ou sans-limite."),
       {},
       [](const QString& v, Configuration& c) { c.temps = reglageTempsDe(v); },
       false,
       {},
       {},
       {nomDuReglageTemps(ReglageTemps::Normal), nomDuReglageTemps(ReglageTemps::TiersTemps),
        nomDuReglageTemps(ReglageTemps::SansLimite)}});
  options.push_back(
      {{QStringLiteral("exporte-carnet")},
       QStringLiteral("FICHIER.csv"),
       QStringLiteral("Écrit toutes les questions du carnet dans FICHIER.csv et quitte."),
       [](const QCommandLineParser& p, QTextStream& sortie, QTextStream& erreurs) {
         const QString fichier = p.value(QStringLiteral("exporte-carnet"));
         ModuleCarnet module;
         QString message;
         QStringList avertissements;  // the window's values: not this command's
         // Tells the export whether the notebook is on: by `--carnet` on this line, else by the
         // configuration files, which are read only when the option is absent.
         const bool tenu = p.isSet(QStringLiteral("carnet")) ||
                           Configuration::lue(avertissements).carnet;
         // The order matters: `exporte` works through a function that `charge` resolves. Whichever
         // fails first has left its reason in `message`.
         if (!module.charge(message) || !module.exporte(fichier, message, tenu)) {
           erreurs << "zepharo : " << message << ".\n";
           return 1;
         }
         sortie << "Carnet exporté dans " << fichier << ".\n";
         return 0;
       },
       {}});
  options.push_back({{QStringLiteral("classe-init")},
                     QStringLiteral("URL"),
                     QStringLiteral("Prépare la classe sur le serveur PostgreSQL de l’adresse "
                                    "(mot de passe dans ~/.pgpass) et quitte."),
                     [](const QCommandLineParser& p, QTextStream& sortie, QTextStream& erreurs) {
                       ModuleClasse module;
                       QString message;
                       if (!module.charge(message)) {
                         erreurs << message << '\n';
                         return 1;
                       }
                       return module.initialise(p.value(QStringLiteral("classe-init")), sortie,
                                                erreurs);
                     },
                     {}});
  options.push_back({{QStringLiteral("bilan")},
                     {},
                     QStringLiteral("Écrit le bilan de la classe (--classe), sinon du carnet de ce "
                                    "poste, en PDF (--pdf) et en CSV (--csv), et quitte."),
                     [](const QCommandLineParser& p, QTextStream& sortie, QTextStream& erreurs) {
                       // An option that was not given reads as an empty string, since `analyse`
                       // declares the options without default values.
                       auto v = [&p](const char* nom) { return p.value(QString::fromLatin1(nom)); };
                       ModuleClasse module;
                       QString message;
                       if (!module.charge(message)) {
                         erreurs << message << '\n';
                         return 1;
                       }
                       // These are positional fields, all strings: swapping two would still
                       // compile and send, say, the date where the group is expected.
                       return module.bilan({v("classe"), v("groupe"), v("depuis"), v("activite"),
                                            v("pdf"), v("csv"), v("seance")},
                                           sortie, erreurs);
                     },
                     {},
                     true});
  // The administrator's commands on the class's server: each loads the records module.
  auto administre = [](std::function<int(const ModuleClasse&, const QCommandLineParser&,
                                         QTextStream&, QTextStream&)>
                           commande) {
    // `commande` is captured by copy because the returned function runs long after `administre`
    // has returned. Wrapping here means that a command's own code starts only once `charge` has
    // succeeded, with the module alive for the whole call.
    return [commande](const QCommandLineParser& p, QTextStream& sortie, QTextStream& erreurs) {
      ModuleClasse module;
      QString message;
      if (!module.charge(message)) {
        erreurs << message << '\n';
        return 1;
      }
      return commande(module, p, sortie, erreurs);
    };
  };
  options.push_back(
      {{QStringLiteral("classe-eleves")},
       QStringLiteral("URL"),
       QStringLiteral("Inscrit les élèves de LISTE.csv (nom;prénom;groupe) : un login et un mot "
                      "de passe chacun, sur des fiches à imprimer, et quitte."),
       administre([](const ModuleClasse& m, const QCommandLineParser& p, QTextStream& sortie,
                     QTextStream& erreurs) {
         // `first()` needs a non-empty list. That holds because this entry names an `argument` and
         // does not mark it optional, so `analyse` has already refused a line without one.
         return m.eleves({p.value(QStringLiteral("classe-eleves")), p.positionalArguments().first(),
                          p.value(QStringLiteral("nouveau-mot-de-passe"))},
                         sortie, erreurs);
       }),
       {},
       true,
       {},
       QStringLiteral("LISTE.csv")});
  options.push_back(
      {{QStringLiteral("classe-purge")},
       QStringLiteral("URL"),
       QStringLiteral("Efface les résultats de la classe d’avant la date --avant, et quitte."),
       administre([](const ModuleClasse& m, const QCommandLineParser& p, QTextStream& sortie,
                     QTextStream& erreurs) {
         // `analyse` checks that `--avant` comes with `--classe-purge`, but not the reverse, so
         // the missing date is caught here. It gives 2, like the other errors in the command line.
         if (!p.isSet(QStringLiteral("avant"))) {
           erreurs << "zepharo : --classe-purge attend la date --avant AAAA-MM-JJ.\n";
           return 2;
         }
         return m.purge(p.value(QStringLiteral("classe-purge")), p.value(QStringLiteral("avant")),
                        sortie, erreurs);
       }),
       {}});
  options.push_back(
      {{QStringLiteral("classe-efface-eleve")},
       QStringLiteral("URL"),
       QStringLiteral("Efface les résultats et le login de l’élève LOGIN, et quitte."),
       administre([](const ModuleClasse& m, const QCommandLineParser& p, QTextStream& sortie,
                     QTextStream& erreurs) {
         // The server's address is the option's value and the login is the positional argument:
         // `--classe-efface-eleve URL LOGIN`. As for the pupils' list, `analyse` guarantees that
         // the argument is there.
         return m.effaceEleve(p.value(QStringLiteral("classe-efface-eleve")),
                              p.positionalArguments().first(), sortie, erreurs);
       }),
       {},
       false,
       {},
       QStringLiteral("LOGIN")});
  options.push_back(
      {{QStringLiteral("professeur")},
       {},
       QStringLiteral("Ouvre la fenêtre du professeur sur le serveur de la classe URL, avec le "
                      "rôle du professeur (mot de passe dans ~/.pgpass) ; sans URL, celui de la "
                      "première ligne de ~/.pgpass d’un rôle de professeur (…_prof)."),
       [](const QCommandLineParser& p, QTextStream&, QTextStream& erreurs) {
         // `value(0)` gives an empty string when there is no argument, where `first()` would not
         // be allowed: this entry's argument is optional. An address on the command line wins over
         // the one found by `adresseProfesseur`.
         QString url = p.positionalArguments().value(0);
         if (url.isEmpty()) url = adresseProfesseur();
         if (url.isEmpty()) {
           erreurs << "zepharo : --professeur attend l’adresse du serveur de la classe "
                      "(postgresql://base_prof@hôte/base) : aucune ligne de "
                   << cheminPgpass() << " ne nomme le rôle d’un professeur (…_prof).\n";
           return 2;
         }
         ModuleProfesseur module;
         QString message;
         if (!module.charge(message)) {
           erreurs << message << '\n';
           return 1;
         }
         return module.ouvre(url, erreurs);
       },
       {},
       false,
       {},
       QStringLiteral("URL"),
       {},
       true,
       true});
  // Options that do nothing alone. `avec` must be the first name of a command in the table,
  // without dashes, because `analyse` compares it with `noms.first()`; any other spelling would
  // make the option impossible to use.
  const struct {
    const char *nom, *valeur, *description, *avec;
  } precisions[] = {
      {"classe", "URL", "Avec --bilan : l’adresse du serveur de la classe.", "bilan"},
      {"groupe", "G", "Avec --bilan : le groupe seul (« 4e B »).", "bilan"},
      {"depuis", "AAAA-MM-JJ", "Avec --bilan : les questions depuis ce jour.", "bilan"},
      {"activite", "N", "Avec --bilan : l’activité N (1 à 9) seule.", "bilan"},
      {"seance", "ID", "Avec --bilan et --classe : les questions de la séance de travail ID seules.",
       "bilan"},
      {"pdf", "FICHIER.pdf", "Avec --bilan : le bilan en PDF.", "bilan"},
      {"csv", "FICHIER.csv", "Avec --bilan : le bilan en CSV (une ligne par élève et activité).",
       "bilan"},
      {"nouveau-mot-de-passe", "LOGIN",
       "Avec --classe-eleves : un nouveau mot de passe pour LOGIN, sur une fiche.",
       "classe-eleves"},
      {"avant", "AAAA-MM-JJ", "Avec --classe-purge : la date avant laquelle tout est effacé.",
       "classe-purge"},
  };
  // These entries have neither `commande` nor `regle`: the command named by `avec` reads their
  // values from the parser itself.
  for (const auto& p : precisions)
    options.push_back({{QString::fromLatin1(p.nom)},
                       QString::fromUtf8(p.valeur),
                       QString::fromUtf8(p.description),
                       {},
                       {},
                       false,
                       QString::fromLatin1(p.avec)});
  return options;
}

namespace {

QString ecritNom(const QString& nom) {
  return (nom.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + nom;
}

// The pointer goes into the caller's vector: it is good only while that vector lives and is not
// changed.
const Option* trouve(const std::vector<Option>& options, const QString& nom) {
  for (const Option& o : options)
    if (o.noms.contains(nom)) return &o;
  return nullptr;
}

// Why the parser refused the arguments, in one line that names the argument at fault.
QString faute(const QStringList& arguments, const QCommandLineParser& analyseur,
              const std::vector<Option>& options) {
  // Starts at 1 to skip the program's name, then follows the parser's reading of the line closely
  // enough to find the first argument at fault.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // After `--`, everything is positional, so no later argument can be a faulty option.
    if (a == QLatin1String("--")) break;
    if (!a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) continue;
    const qsizetype egal = a.indexOf(QLatin1Char('='));
    // Keeps the option as it was typed, dashes included, for the message: `--temps=normal` gives
    // `--temps` here, and `temps` below for the lookup in the table.
    const QString tel = egal < 0 ? a : a.left(egal);
    QString nom = tel;
    while (nom.startsWith(QLatin1Char('-'))) nom.remove(0, 1);
    const Option* o = trouve(options, nom);
    if (!o || analyseur.unknownOptionNames().contains(nom))
      return QStringLiteral("option inconnue « %1 »").arg(tel);
    if (!o->nomValeur.isEmpty() && egal < 0) {
      if (i + 1 >= arguments.size())
        return QStringLiteral("l’option « %1 » attend une valeur (%2)").arg(tel, o->nomValeur);
      // Without this step, a value that begins with a dash would be examined as an option: in
      // `--pdf -x.pdf`, the second word belongs to `--pdf`.
      ++i;  // its value
    }
    // Catches a value glued to an option that takes none, such as `--carnet=oui`.
    if (o->nomValeur.isEmpty() && egal >= 0)
      return QStringLiteral("l’option « %1 » ne prend pas de valeur").arg(tel);
  }
  // Nothing recognised above: the parser's own text is better than no reason.
  return analyseur.errorText();
}

std::function<int(QTextStream&, QTextStream&)> refus(const QString& message,
                                                     const std::vector<Option>& options) {
  // The whole text is made now and captured by copy, so the returned function does not depend on
  // `options`, which may be a temporary that dies with the call to `analyse`.
  const QString texte = QStringLiteral("zepharo : %1.\n").arg(message) + aide(options);
  return [texte](QTextStream&, QTextStream& erreurs) {
    erreurs << texte;
    return 2;
  };
}

}  // namespace

// Works in two passes: the left column of each option is written first to learn the widest, then
// the lines are padded to that width. In the program's table the widest is `--classe-efface-eleve
// URL LOGIN`, 31 characters, so `-h, --help`, 10 characters, gets 21 blanks before the two that
// separate the columns. `gauches` has one entry per option, in the same order, which is what lets
// one index serve both.
QString aide(const std::vector<Option>& options) {
  QStringList gauches;
  qsizetype largeur = 0;
  for (const Option& o : options) {
    QStringList noms;
    for (const QString& n : o.noms) noms << ecritNom(n);
    QString g = noms.join(QStringLiteral(", "));
    if (!o.nomValeur.isEmpty()) g += QLatin1Char(' ') + o.nomValeur;
    if (!o.argument.isEmpty())
      g += QLatin1Char(' ') +
           (o.argumentFacultatif ? QLatin1Char('[') + o.argument + QLatin1Char(']') : o.argument);
    largeur = std::max(largeur, g.size());
    gauches << g;
  }
  QString texte = QStringLiteral("Utilisation : zepharo [options]\n"
                                 "Exercices chronométrés de calcul mental pour la 4e et la 3e.\n"
                                 "Sans option, le programme ouvre sa fenêtre.\n"
                                 "\n"
                                 "Options :\n");
  for (size_t i = 0; i < options.size(); ++i)
    texte += QStringLiteral("  ") + gauches[static_cast<qsizetype>(i)].leftJustified(largeur) +
             QStringLiteral("  ") + options[i].description + QLatin1Char('\n');
  return texte;
}

Demande analyse(const QStringList& arguments, const std::vector<Option>& options) {
  // Shared because the command returned below reads its values from the parser after this function
  // has ended. A QCommandLineParser cannot be copied, and std::function needs a target that can
  // be.
  auto analyseur = std::make_shared<QCommandLineParser>();
  // With this mode `-pdf` means `--pdf`; by default Qt would read it as the letters p, d and f.
  analyseur->setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // All the names of an entry are declared as one option, so asking `isSet` for the first name
  // also answers for the others: `isSet("h")` is true for `--help`.
  for (const Option& o : options)
    analyseur->addOption(QCommandLineOption(o.noms, o.description, o.nomValeur));

  Demande d;
  // `parse` returns false on an error, where `process` would print its own message and end the
  // program.
  if (!analyseur->parse(arguments)) {
    d.commande = refus(faute(arguments, *analyseur, options), options);
    return d;
  }
  // The first command of the table that is asked for runs; the others are not looked at.
  const Option* demandee = nullptr;
  for (const Option& o : options)
    if (o.commande && analyseur->isSet(o.noms.first())) {
      demandee = &o;
      break;
    }
  const QStringList reste = analyseur->positionalArguments();
  // Also the index of the first argument too many. With `--classe-eleves URL a.csv b.csv`, one is
  // expected and `reste[1]`, b.csv, is named; with no command, none is expected and `reste[0]` is.
  const qsizetype attendus = demandee && !demandee->argument.isEmpty() ? 1 : 0;
  if (reste.size() > attendus) {
    d.commande = refus(QStringLiteral("argument inattendu « %1 »").arg(reste[attendus]), options);
    return d;
  }
  // `demandee` is not null here: there can be fewer arguments than expected only when one is
  // expected, which takes a command.
  if (reste.size() < attendus && !demandee->argumentFacultatif) {
    d.commande = refus(QStringLiteral("l’option « %1 » attend %2 après sa valeur")
                           .arg(ecritNom(demandee->noms.first()), demandee->argument),
                       options);
    return d;
  }
  // An option that qualifies another command than the one asked would be dropped silently.
  for (const Option& o : options)
    if (!o.avec.isEmpty() && analyseur->isSet(o.noms.first()) &&
        (!demandee || demandee->noms.first() != o.avec)) {
      // Examples: `--pdf b.pdf` alone is refused, and so is `--classe-purge URL --pdf b.pdf`,
      // where the command asked for is not the report.
      d.commande = refus(QStringLiteral("l’option « %1 » ne s’emploie qu’avec « %2 »")
                             .arg(ecritNom(o.noms.first()), ecritNom(o.avec)),
                         options);
      return d;
    }
  for (const Option& o : options)
    if (!o.valeurs.isEmpty() && analyseur->isSet(o.noms.first()) &&
        !o.valeurs.contains(analyseur->value(o.noms.first()))) {
      // Checked before the command or the window is chosen, so a wrong word is refused even beside
      // a command that ignores the option. The comparison is exact, case included.
      d.commande = refus(QStringLiteral("l’option « %1 » attend %2, et non « %3 »")
                             .arg(ecritNom(o.noms.first()), o.valeurs.join(QStringLiteral(", ")),
                                  analyseur->value(o.noms.first())),
                         options);
      return d;
    }
  if (demandee) {
    // `demandee` points into `options`, which may be gone when the command runs: the function is
    // copied, and the parser is kept alive by its shared pointer.
    d.commande = [analyseur, commande = demandee->commande](QTextStream& sortie,
                                                            QTextStream& erreurs) {
      return commande(*analyseur, sortie, erreurs);
    };
    // The caller needs these two before running the command, to choose the kind of application
    // object it runs under.
    d.graphique = demandee->graphique;
    d.fenetre = demandee->fenetre;
    return d;
  }
  // Reached only without a command: beside one, `ajuste` stays the function that does nothing. The
  // rules are kept in the table's order, not the order typed, each with a copy of its value.
  std::vector<std::function<void(Configuration&)>> regles;
  for (const Option& o : options)
    if (o.regle && analyseur->isSet(o.noms.first()))
      regles.push_back([regle = o.regle, valeur = analyseur->value(o.noms.first())](
                           Configuration& c) { regle(valeur, c); });
  d.ajuste = [regles](Configuration& c) {
    for (const auto& r : regles) r(c);
  };
  return d;
}

}  // namespace cli
