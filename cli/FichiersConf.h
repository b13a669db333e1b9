// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// zepharo.conf, read as it is written: the user's file (XDG_CONFIG_HOME, else ~/.config) first,
// then the system's (each folder of XDG_CONFIG_DIRS, else /etc/xdg), the first file that gives a
// key deciding. A line is a group ("[classe]"), a key and its value ("groupe=4e B; soir"), a
// comment (a line that begins with # or ;) or blank. The keys before any group, and those of
// [General] or [general], are one group, "general". A value is everything after the first "="
// up to the end of its line, blanks around it removed: a ";", a "," or a "\" is part of it, and
// nothing is decoded. What could be meant otherwise (a " #" that looks like a comment, a value
// in quotes that would not be taken off) is refused with a French line that names the file,
// the group and the key: the program then keeps its own default for it.
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

namespace cli {

class FichiersConf {
 public:
  // The files that exist among the user's and the system's, in that order.
  static FichiersConf lus();
  // The files given, first deciding.
  explicit FichiersConf(const QStringList& chemins);

  // The value of the group's key, or nothing when no file gives it or the first that gives it
  // writes it so that it cannot be taken as written (one line in `avertissements` then).
  std::optional<QString> valeur(const QString& groupe, const QString& cle,
                                QStringList& avertissements) const;
  // What the files could not be read as: one French line each, said once.
  const QStringList& remarques() const { return m_remarques; }

 private:
  struct Entree {
    QString valeur, refus;  // refus: why the value cannot be taken as written
  };
  struct Fichier {
    QString chemin;
    std::map<QString, std::map<QString, Entree>> groupes;
  };
  std::vector<Fichier> m_fichiers;
  QStringList m_remarques;
};

// How a place in the files is named in messages: "~/.config/zepharo/zepharo.conf, [classe] groupe".
QString lieuConf(const QString& chemin, const QString& groupe, const QString& cle);

}  // namespace cli
