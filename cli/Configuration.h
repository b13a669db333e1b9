// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The defaults the window starts with: a school's administrator sets them for every account of a
// machine in /etc/xdg/zepharo/zepharo.conf (each folder of XDG_CONFIG_DIRS), a user in
// ~/.config/zepharo/zepharo.conf (XDG_CONFIG_HOME), whose values win. Without either file the
// window starts as it always has. The files are only read: nothing is ever written or created.
#include <QString>
#include <QStringList>
#include <optional>

#include "records/ClasseModule.h"
#include "app/ReglageTemps.h"

class Form1;

namespace cli {

struct Configuration {
  // The speed, 1 to 10, the value the arrows of the top strip show ("Rapidité : 5").
  std::optional<int> rapidite;
  // The window's size in percent of the screen: one of the size choices of the options panel.
  std::optional<int> taille;
  // The pupil's notebook kept (carnet=true). Off unless a file or the command line turns it on.
  bool carnet = false;
  // [classe]: without its url, nothing of the class is loaded, read or written.
  records::ReglagesClasse classe;
  // How long a question may last (temps=normal, tiers-temps or sans-limite).
  std::optional<ReglageTemps> temps;

  // Reads the files. A value the window cannot take is left out and described by one line in
  // `avertissements`: the window keeps its own default for it.
  static Configuration lue(QStringList& avertissements);

  // Puts the defaults on the window once its start-up has run, before it is shown: the speed as
  // the arrows would set it, the size as the options panel would (a size the screen cannot
  // hold is refused there, and so here).
  void applique(Form1& fenetre) const;
};

}  // namespace cli
