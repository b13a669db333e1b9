// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseAdresse.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUrlQuery>

namespace records {

namespace {

// The libpq keywords an address may carry, and the values each accepts.
bool optionPermise(const QString& cle, const QString& valeur) {
  // Compared exactly, case included: "require" is accepted, "Require" is not.
  static const QStringList ModesSsl = {QStringLiteral("disable"),   QStringLiteral("allow"),
                                       QStringLiteral("prefer"),    QStringLiteral("require"),
                                       QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
  // A value is put into libpq's connection string, where a space, a quote, a backslash or a
  // semicolon (which Qt's driver turns into a space) would start another keyword.
  static const QRegularExpression Sure(QStringLiteral("^[A-Za-z0-9_./~+:@%-]+$"));
  // Comes before the tests on the keyword, so it holds for all of them; an empty value is refused
  // too.
  if (!Sure.match(valeur).hasMatch()) return false;
  if (cle == QLatin1String("sslmode")) return ModesSsl.contains(valeur);
  // One to three digits: "30" passes, "1000" and "-1" do not.
  if (cle == QLatin1String("connect_timeout"))
    return QRegularExpression(QStringLiteral("^[0-9]{1,3}$")).match(valeur).hasMatch();
  static const QStringList Chemins = {QStringLiteral("sslrootcert"), QStringLiteral("sslcert"),
                                      QStringLiteral("sslkey"), QStringLiteral("sslcrl"),
                                      QStringLiteral("application_name")};
  // These take any value the pattern above lets through. Every other keyword is refused, so an
  // address cannot set, for instance, `host` or `password` as an option.
  return Chemins.contains(cle);
}

}  // namespace

AdresseClasse AdresseClasse::lue(const QString& url) {
  AdresseClasse a;
  const QUrl u(url.trimmed(), QUrl::StrictMode);
  // An empty address would also fail the validity test below, but with a message quoting nothing.
  if (url.trimmed().isEmpty()) {
    a.erreur = QStringLiteral("adresse du serveur vide");
    return a;
  }
  if (!u.isValid() ||
      (u.scheme() != QLatin1String("postgresql") && u.scheme() != QLatin1String("postgres"))) {
    a.erreur = QStringLiteral("adresse du serveur invalide « %1 » (attendu : "
                              "postgresql://utilisateur@serveur:port/base)")
                   .arg(url.trimmed());
    return a;
  }
  // Unlike its neighbours, this message does not quote the address, which would show the password.
  if (!u.password().isEmpty()) {
    a.erreur = QStringLiteral("l’adresse contient un mot de passe : il se met dans ~/.pgpass "
                              "(ou le fichier que nomme PGPASSFILE), jamais dans l’adresse");
    return a;
  }
  a.hote = u.host(QUrl::FullyDecoded);
  a.utilisateur = u.userName(QUrl::FullyDecoded);
  // QUrl gives -1 when the address names no port; the field then keeps its default.
  if (u.port() != -1) a.port = u.port();
  a.base = u.path(QUrl::FullyDecoded);
  // The path comes with its leading slash: "/ecole" becomes "ecole". Any slash left after that
  // means more than a base name, and is refused.
  if (a.base.startsWith(QLatin1Char('/'))) a.base.remove(0, 1);
  if (a.base.isEmpty() || a.base.contains(QLatin1Char('/'))) {
    a.erreur = QStringLiteral("l’adresse « %1 » ne nomme pas de base (…/base)").arg(url.trimmed());
    return a;
  }
  bool delai = false;
  const QUrlQuery requete(u);
  for (const auto& [cle, valeur] : requete.queryItems(QUrl::FullyDecoded)) {
    if (!optionPermise(cle, valeur)) {
      a.erreur =
          QStringLiteral("option « %1=%2 » refusée dans l’adresse du serveur").arg(cle, valeur);
      return a;
    }
    // Remembers that the address sets its own timeout, so the default is not added after it.
    delai = delai || cle == QLatin1String("connect_timeout");
    a.options << cle + QLatin1Char('=') + valeur;
  }
  // A server that does not answer must not hold the sender for long.
  if (!delai) a.options << QStringLiteral("connect_timeout=5");
  return a;
}

// The address in short, for people to read: the options are left out, and a missing user leaves no
// "@" behind.
QString AdresseClasse::affichee() const {
  QString t = utilisateur.isEmpty() ? QString() : utilisateur + QLatin1Char('@');
  t += hote.isEmpty() ? QStringLiteral("localhost") : hote;
  return t + QStringLiteral(":%1/%2").arg(port).arg(base);
}

// Returns the password, or an empty text with the reason in `erreur`. Nothing here clears `erreur`
// on success, so the caller must pass in an empty string if it tests it afterwards.
QString lisFichierMotDePasse(const QString& chemin, QString& erreur) {
  struct stat s {};
  const QByteArray nom = QFile::encodeName(chemin);
  // `stat` follows symbolic links, so the tests on type, owner and mode look at the file a link
  // points to. A folder or a pipe is turned down here like a missing file.
  if (::stat(nom.constData(), &s) != 0 || !S_ISREG(s.st_mode)) {
    erreur = QStringLiteral("fichier de mot de passe « %1 » introuvable").arg(chemin);
    return {};
  }
  if (s.st_uid != ::getuid()) {
    erreur = QStringLiteral("le fichier de mot de passe « %1 » n’appartient pas à cet "
                            "utilisateur : il est ignoré")
                 .arg(chemin);
    return {};
  }
  // Any right for the group or others is enough to refuse, even without reading: 600 and 400 pass,
  // 640 and 601 do not. The message prints the mode in octal, as `chmod` takes it.
  if ((s.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    erreur = QStringLiteral("le fichier de mot de passe « %1 » est lisible par d’autres "
                            "(mode %2, attendu 600) : il est ignoré")
                 .arg(chemin)
                 .arg(s.st_mode & 0777, 3, 8, QLatin1Char('0'));
    return {};
  }
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) {
    erreur = QStringLiteral("fichier de mot de passe « %1 » illisible").arg(chemin);
    return {};
  }
  // Only the first line counts. Its line ending is removed, in the Unix or the Windows form, but
  // spaces are kept as they may belong to the password.
  QString mot = QString::fromUtf8(f.readLine());
  while (mot.endsWith(QLatin1Char('\n')) || mot.endsWith(QLatin1Char('\r'))) mot.chop(1);
  if (mot.isEmpty()) erreur = QStringLiteral("fichier de mot de passe « %1 » vide").arg(chemin);
  return mot;
}

// Returns an open connection registered as `nomConnexion`, or an invalid one with `erreur` filled.
// On failure the name is removed again, so it can be used for the next try.
QSqlDatabase ouvreServeur(const AdresseClasse& a, const QString& nomConnexion,
                          const QString& motDePasse, QString& erreur,
                          const QString& fichierMotDePasse) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nomConnexion);
    // Invalid here means that Qt could not load the driver; nothing has been sent to a server yet.
    if (!db.isValid()) {
      erreur = QStringLiteral("le pilote PostgreSQL de Qt manque (paquet libqt6sql6-psql)");
    } else {
      db.setHostName(a.hote);
      db.setPort(a.port);
      db.setDatabaseName(a.base);
      db.setUserName(a.utilisateur);
      // With no password set, libpq looks for one itself, in its password file among other places.
      if (!motDePasse.isEmpty()) db.setPassword(motDePasse);
      // Qt's driver expects its options separated by semicolons, a character `optionPermise`
      // refuses inside a value.
      db.setConnectOptions(a.options.join(QLatin1Char(';')));
      if (db.open()) return db;
      // The file is named only if its password was really used; otherwise the explanation points
      // to libpq's own password file.
      erreur = expliqueErreur(db.lastError().text(), a,
                              motDePasse.isEmpty() ? QString() : fichierMotDePasse);
    }
  }
  // Done after the block, once `db` is gone: Qt warns when a connection is removed while a handle
  // to it still exists.
  QSqlDatabase::removeDatabase(nomConnexion);
  return {};
}

// The name to show in messages when the address gives none, looked for in the same order as libpq:
// PGUSER, then the system account. USER serves only if the account has no entry.
QString utilisateurEffectif(const AdresseClasse& a) {
  if (!a.utilisateur.isEmpty()) return a.utilisateur;
  const QString pguser = qEnvironmentVariable("PGUSER");
  if (!pguser.isEmpty()) return pguser;
  if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name)
    return QString::fromLocal8Bit(p->pw_name);
  return qEnvironmentVariable("USER");
}

QString fichierPgpass() {
  const QString f = qEnvironmentVariable("PGPASSFILE");
  return f.isEmpty() ? QStringLiteral("~/.pgpass") : f;
}

// Turns a raw message into a short French reason by looking for known fragments. The order
// matters, the precise causes coming before the broad ones: 'connection to server at "srv" failed:
// FATAL: password authentication failed' also contains "connection to server", and would be called
// unreachable if that test came first.
QString expliqueErreur(const QString& texte, const AdresseClasse& a,
                       const QString& fichierMotDePasse) {
  // True as soon as one fragment is found, whatever its case. Where two facts are needed together,
  // as for a missing base, two calls are joined.
  auto contient = [&](std::initializer_list<const char*> morceaux) {
    for (const char* m : morceaux)
      if (texte.contains(QString::fromUtf8(m), Qt::CaseInsensitive)) return true;
    return false;
  };
  const QString serveur = a.hote.isEmpty() ? QStringLiteral("localhost") : a.hote;
  const QString role = utilisateurEffectif(a);
  // libpq's and the server's messages, in English or in French as the locale gives them.
  if (contient({"could not translate host name", "traduire le nom d'hôte"}))
    return QStringLiteral("serveur « %1 » inconnu").arg(serveur);
  if (contient({"password authentication failed", "authentification par mot de passe"}))
    return fichierMotDePasse.isEmpty()
               ? QStringLiteral("mot de passe refusé pour « %1 » (celui de %2)")
                     .arg(role, fichierPgpass())
               : QStringLiteral("mot de passe refusé pour « %1 » (celui du fichier %2 que nomme "
                                "mot_de_passe_fichier)")
                     .arg(role, fichierMotDePasse);
  // libpq found no line of its password file for this server, port, base and role: a base
  // named wrong in the address ends here, before the server could say it does not exist.
  if (contient({"no password supplied", "aucun mot de passe"}))
    return QStringLiteral("aucun mot de passe pour « %1 » sur %2:%3, base « %4 » : %5 n’a pas de "
                          "ligne serveur:port:base:utilisateur:mot de passe pour eux (le nom de "
                          "la base de l’adresse est-il le bon ?)")
        .arg(role, serveur)
        .arg(a.port)
        .arg(a.base, fichierPgpass());
  // "does not exist" is said of bases and of roles alike, so the second word decides which one is
  // meant.
  if (contient({"does not exist", "n'existe pas"}) && contient({"database", "base de données"}))
    return QStringLiteral("base « %1 » introuvable sur %2").arg(a.base, serveur);
  if (contient({"role", "rôle"}) && contient({"does not exist", "n'existe pas"}))
    return QStringLiteral("utilisateur « %1 » inconnu du serveur").arg(role);
  if (contient({"permission denied", "droit refusé", "permission refusée", "must be superuser"}))
    return QStringLiteral("droits insuffisants pour « %1 » sur le serveur").arg(role);
  if (contient({"SSL", "certificat", "certificate"}))
    return QStringLiteral("connexion chiffrée impossible avec %1 (sslmode)").arg(serveur);
  // Kept last because its fragments are the widest: "connection to server" opens many libpq
  // messages whose real cause comes later in the text.
  if (contient({"Connection refused", "Connexion refusée", "timeout expired", "délai est dépassé",
                "could not connect", "No route to host", "Network is unreachable",
                "server closed the connection", "connection to server", "connexion au serveur"}))
    return QStringLiteral("serveur %1 injoignable (port %2)").arg(serveur).arg(a.port);
  // An unknown message is passed on as it is, with its line breaks and runs of spaces reduced to
  // single spaces so that it fits on one line.
  QString t = texte.simplified();
  return t.isEmpty() ? QStringLiteral("erreur du serveur") : t;
}

}  // namespace records
