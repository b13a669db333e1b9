// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Pgpass.h"

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>

namespace cli {

namespace {

// Reads and rewrites the password file as lines of five colon-separated fields, and turns server
// addresses into the host, port and base they are matched on. Lookups split each trimmed line with
// champs and take the first that fits; gardeLogin rebuilds the whole list of lines and replaces
// the file with it.
QString echappe(QString t) {
  // Backslashes go first: done second, they would double the ones just put before the colons.
  return t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
      .replace(QLatin1Char(':'), QStringLiteral("\\:"));
}

// The five fields of a line, "\:" and "\\" read back; fewer for a line that is not one.
QStringList champs(const QString& ligne) {
  QStringList r;
  QString champ;
  for (qsizetype i = 0; i < ligne.size(); ++i) {
    const QChar c = ligne[i];
    if (c == QLatin1Char('\\') && i + 1 < ligne.size()) {
      champ += ligne[++i];
    } else if (c == QLatin1Char(':') && r.size() < 4) {
      // Only the first four colons separate: "h:1:b:l:p:q" gives "p:q" as its fifth field.
      r << champ;
      champ.clear();
    } else {
      champ += c;
    }
  }
  r << champ;
  return r;
}

bool correspond(const QString& champ, const QString& valeur) {
  return champ == QLatin1String("*") || champ == valeur;
}

// The line is of this class's login on this server.
bool ligneDeLaClasse(const QStringList& c, const ServeurClasse& s) {
  // The dot is part of the test: for base "cm2", "cm2.lea" matches but "cm2_prof" does not.
  return c.size() == 5 && correspond(c[0], s.hote) && correspond(c[1], QString::number(s.port)) &&
         correspond(c[2], s.base) && c[3].startsWith(s.base + QLatin1Char('.'));
}

QStringList lignes() {
  QFile f(cheminPgpass());
  // A file that can't be opened counts as one with no lines.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

}  // namespace

ServeurClasse ServeurClasse::de(const QString& url) {
  ServeurClasse s;
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  if (!u.isValid()) return s;
  s.hote = u.host(QUrl::FullyDecoded);
  if (s.hote.isEmpty()) s.hote = QStringLiteral("localhost");
  if (u.port() != -1) s.port = u.port();
  s.base = u.path(QUrl::FullyDecoded).mid(1);
  s.login = u.userName(QUrl::FullyDecoded);
  s.valide = !s.base.isEmpty() && !s.base.contains(QLatin1Char('/'));
  return s;
}

QString cheminPgpass() {
  const QString nomme = qEnvironmentVariable("PGPASSFILE");
  return nomme.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : nomme;
}

QString loginGarde(const ServeurClasse& s) {
  if (!s.valide) return {};
  for (const QString& l : lignes()) {
    const QStringList c = champs(l.trimmed());
    if (ligneDeLaClasse(c, s)) return c[3];
  }
  return {};
}

QString adresseProfesseur() {
  for (const QString& l : lignes()) {
    const QStringList c = champs(l.trimmed());
    // "_prof" is five characters long, so a longer login guarantees a non-empty base before it.
    if (c.size() != 5 || c[0].startsWith(QLatin1Char('#')) ||
        !c[3].endsWith(QLatin1String("_prof")) || c[3].size() <= 5)
      continue;
    QUrl u;
    u.setScheme(QStringLiteral("postgresql"));
    u.setUserName(c[3]);
    u.setHost(c[0] == QLatin1String("*") ? QStringLiteral("localhost") : c[0]);
    if (c[1] != QLatin1String("*")) u.setPort(c[1].toInt());
    // With a base of "*", the login "cm2_prof" loses its last five characters and gives "/cm2".
    u.setPath(QLatin1Char('/') + (c[2] == QLatin1String("*") ? c[3].chopped(5) : c[2]));
    return u.toString(QUrl::FullyEncoded);
  }
  return {};
}

bool gardeLogin(const ServeurClasse& s, const QString& login, const QString& motDePasse,
                QString& erreur) {
  const QString chemin = cheminPgpass();
  QStringList garde;
  bool remplace = false;
  const QString nouvelle = QStringList{echappe(s.hote), QString::number(s.port), echappe(s.base),
                                       echappe(login), echappe(motDePasse)}
                               .join(QLatin1Char(':'));
  for (const QString& l : lignes()) {
    if (ligneDeLaClasse(champs(l.trimmed()), s)) {
      // The first matching line is replaced where it stands, since order decides which one is
      // found; later matches are dropped.
      if (!remplace) garde << nouvelle;
      remplace = true;
    } else {
      garde << l;
    }
  }
  while (!garde.isEmpty() && garde.last().isEmpty()) garde.removeLast();
  if (!remplace) garde << nouvelle;
  // The password is in the file from its first byte: only its owner may read it, even while
  // it is being written.
  const mode_t masque = ::umask(077);
  // QSaveFile writes to a temporary file and renames it at commit, so a failed write leaves the
  // old file intact.
  QSaveFile f(chemin);
  bool ok = f.open(QIODevice::WriteOnly);
  if (ok) {
    f.write((garde.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    ok = f.commit();
  }
  ::umask(masque);
  // A file kept from before keeps its mode through the save: it is made the owner's alone.
  if (ok) ok = QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
  if (!ok) erreur = QStringLiteral("impossible d’écrire « %1 » : %2").arg(chemin, f.errorString());
  return ok;
}

}  // namespace cli
