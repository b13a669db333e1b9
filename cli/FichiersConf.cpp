// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FichiersConf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace cli {

namespace {

// Turns the zepharo.conf files into an in-memory table and answers lookups from it. `lus` builds
// the list of candidate paths, the user's before the system's, and the constructor parses those it
// can read, once, into `m_fichiers` in that order. `valeur` then walks that table without touching
// the disk. `refusDe` judges each value while parsing, but its reason is only reported when
// `valeur` meets that entry; lines and files that cannot be read at all go to `m_remarques`
// instead.
const QString General = QStringLiteral("general");

// Only "general" is folded: `[GENERAL]` and `[general]` share one entry, while `[Classe]` and
// `[classe]` stay two groups. Parsing and lookup both pass through here, so they agree on the key.
QString nomDeGroupe(const QString& g) {
  return g.compare(General, Qt::CaseInsensitive) == 0 ? General : g;
}

// Why a value cannot be taken as it is written; empty when it can.
QString refusDe(const QString& v) {
  // A "#" counts only at the start or after a blank: `4e #soir` is refused, `4e#soir` is kept
  // whole.
  for (qsizetype i = 0; i < v.size(); ++i)
    if (v[i] == QLatin1Char('#') && (i == 0 || v[i - 1].isSpace()))
      return QStringLiteral("« # » y commencerait un commentaire, qui se met sur une ligne à "
                            "lui seul");
  // The length test lets a lone quote through, which would otherwise match itself as both first
  // and last character.
  if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
      v.back() == v.front())
    return QStringLiteral("les guillemets en seraient gardés : écrire la valeur sans guillemets");
  return {};
}

}  // namespace

QString lieuConf(const QString& chemin, const QString& groupe, const QString& cle) {
  QString c = chemin;
  const QString maison = QDir::homePath();
  // The slash is part of the test so that a home of `/home/a` does not shorten `/home/ab/x`.
  if (!maison.isEmpty() && c.startsWith(maison + QLatin1Char('/')))
    c = QLatin1Char('~') + c.mid(maison.size());
  return QStringLiteral("%1, [%2] %3").arg(c, groupe, cle);
}

FichiersConf FichiersConf::lus() {
  QStringList chemins;
  const QString nom = QStringLiteral("/zepharo/zepharo.conf");
  QString maison = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (maison.isEmpty()) maison = QDir::homePath() + QStringLiteral("/.config");
  chemins << maison + nom;
  QString systeme = qEnvironmentVariable("XDG_CONFIG_DIRS");
  if (systeme.isEmpty()) systeme = QStringLiteral("/etc/xdg");
  for (const QString& d : systeme.split(QLatin1Char(':'), Qt::SkipEmptyParts)) chemins << d + nom;
  return FichiersConf(chemins);
}

FichiersConf::FichiersConf(const QStringList& chemins) {
  for (const QString& chemin : chemins) {
    QFile f(chemin);
    if (!QFileInfo(chemin).isFile() || !f.open(QIODevice::ReadOnly)) continue;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(f.readAll());
    if (utf8.hasError()) {
      m_remarques << QStringLiteral("zepharo : %1 n’est pas écrit en UTF-8 : il est ignoré.")
                         .arg(lieuConf(chemin, {}, {}).section(QLatin1Char(','), 0, 0));
      continue;
    }
    // A byte order mark left in place would hide a "[" or "#" that opens the first line.
    if (texte.startsWith(QChar(0xFEFF))) texte.remove(0, 1);
    Fichier fichier{chemin, {}};
    QString groupe = General;
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lignes.size(); ++n) {
      const QString ligne = lignes[n].trimmed();
      if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')) ||
          ligne.startsWith(QLatin1Char(';')))
        continue;
      if (ligne.startsWith(QLatin1Char('[')) && ligne.endsWith(QLatin1Char(']'))) {
        groupe = nomDeGroupe(ligne.mid(1, ligne.size() - 2).trimmed());
        continue;
      }
      const qsizetype egal = ligne.indexOf(QLatin1Char('='));
      // Refuses a line with no "=" (-1) and one with nothing before it (0), such as `=soir`.
      if (egal <= 0) {
        m_remarques << QStringLiteral("zepharo : %1, ligne %2 ignorée : « clé=valeur » attendu.")
                           .arg(lieuConf(chemin, {}, {}).section(QLatin1Char(','), 0, 0))
                           .arg(n + 1);
        continue;
      }
      const QString cle = ligne.left(egal).trimmed(), v = ligne.mid(egal + 1).trimmed();
      // Given twice in one file, the later line wins, as it did; a value refused stays refused.
      fichier.groupes[groupe][cle] = Entree{v, refusDe(v)};
    }
    m_fichiers.push_back(std::move(fichier));
  }
}

std::optional<QString> FichiersConf::valeur(const QString& groupe, const QString& cle,
                                            QStringList& avertissements) const {
  const QString g = nomDeGroupe(groupe);
  for (const Fichier& f : m_fichiers) {
    const auto i = f.groupes.find(g);
    if (i == f.groupes.end()) continue;
    const auto j = i->second.find(cle);
    if (j == i->second.end()) continue;
    const QString& refus = j->second.refus;
    if (refus.isEmpty()) return j->second.valeur;
    avertissements << QStringLiteral("zepharo : %1 : valeur « %2 » refusée : %3.")
                          .arg(lieuConf(f.chemin, g, cle), j->second.valeur, refus);
    // A refused value ends the search: falling through to the next file would silently apply a
    // setting that the deciding file meant to override.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace cli
