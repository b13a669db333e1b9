// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line. Its options are the table of `optionsDuProgramme` (LigneDeCommande.cpp):
// adding an option, and the command it runs, is adding one entry there, then its paragraph in
// the manual page (data/zepharo.1).
#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

#include "cli/Configuration.h"

namespace cli {

// One option. It is either a command that runs instead of the window and ends the program, or
// a change to how the window starts.
struct Option {
  QStringList noms;   // "h", "help": one letter gives -h, a word --help
  QString nomValeur;  // the value the option takes, as the help shows it; empty: none
  QString description;
  // A command: runs under QCoreApplication, with no window and no display, and gives the exit
  // code. It reads its own value, its argument (the parser's positional one) and those of the
  // options it goes with from the parser.
  std::function<int(const QCommandLineParser&, QTextStream& sortie, QTextStream& erreurs)> commande;
  // A change to the configuration the window starts with, from the option's value; it wins
  // over the configuration files.
  std::function<void(const QString& valeur, Configuration&)> regle;
  // The command draws (the PDF report needs fonts): it runs under QGuiApplication, on the
  // offscreen platform, so that it needs no display either.
  bool graphique = false;
  // The command this option only qualifies ("bilan" for --pdf): given without it, the option
  // would be dropped silently, so the command line is refused.
  QString avec{};
  // The argument a command takes after its options ("LISTE.csv"), as the help shows it; empty:
  // none, and an argument on the command line is refused.
  QString argument{};
  // The values the option takes, when they are a few words ("normal", "tiers-temps", ...):
  // another one refuses the command line.
  QStringList valeurs{};
  // The command opens a window of its own (the teacher's): it runs under QApplication, on the
  // display.
  bool fenetre = false;
  // Its argument may be left out.
  bool argumentFacultatif = false;
};

std::vector<Option> optionsDuProgramme();

// What the command line asks for.
struct Demande {
  // A command (help, version, an error in the command line ...): run it instead of the window.
  std::function<int(QTextStream& sortie, QTextStream& erreurs)> commande;
  bool graphique = false;  // the command's
  bool fenetre = false;    // the command's
  // Otherwise the window, with these changes to the configuration read from the files.
  std::function<void(Configuration&)> ajuste = [](Configuration&) {};
};

// Reads the arguments (the program's name first). Needs no application object.
Demande analyse(const QStringList& arguments,
                const std::vector<Option>& options = optionsDuProgramme());

// The help: usage line and options.
QString aide(const std::vector<Option>& options);

}  // namespace cli
