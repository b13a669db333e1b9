// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A real PostgreSQL server for a test: initdb in a temporary folder, pg_ctl on 127.0.0.1 and a
// free port, run as the postgres user when the tests run as root (the server refuses root).
// Passwords are in a pgpass file the test points PGPASSFILE at (the administrator's, the
// teacher's and those of the pupils the test inscribes); the server is stopped and its folder
// removed at the end.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include "records/ClasseEleves.h"

struct ServeurPostgres {
  static constexpr const char* MotAdmin = "admin-secret";
  static constexpr const char* MotProf = "prof-secret";

  ServeurPostgres() : dossier(parentAccessible() + QStringLiteral("/zepharo-pg-XXXXXX")) {
    if (!dossier.isValid()) {
      erreur = QStringLiteral("temporary folder");
      return;
    }
    bin = dossierBinaires();
    if (bin.isEmpty()) {
      erreur = QStringLiteral("initdb not found (package postgresql)");
      return;
    }
    port = portLibre();
    donnees = dossier.path() + QStringLiteral("/donnees");
    const QString mots = dossier.path() + QStringLiteral("/mot");
    ecrit(mots, QString::fromLatin1(MotAdmin) + QLatin1Char('\n'), 0600);
    pgpass = dossier.path() + QStringLiteral("/pgpass");
    ecritPgpass();
    if (::getuid() == 0) {
      QProcess::execute(QStringLiteral("chown"),
                        {QStringLiteral("-R"), QStringLiteral("postgres"), dossier.path()});
      QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!lance(bin + QStringLiteral("/initdb"),
               {QStringLiteral("-D"), donnees, QStringLiteral("-U"), QStringLiteral("admin"),
                QStringLiteral("--pwfile=") + mots, QStringLiteral("-A"),
                QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")}))
      return;
    // The port was free when it was chosen; another test may have taken it since.
    bool enMarche = false;
    for (int essai = 0; essai < 3 && !(enMarche = demarre()); ++essai) {
      port = portLibre();
      ecritPgpass();
    }
    if (!enMarche) return;
    if (psql(QStringLiteral("CREATE DATABASE zepharo")).isNull()) return;
    pret = true;
  }

  ~ServeurPostgres() {
    if (!donnees.isEmpty() && QFileInfo::exists(donnees + QStringLiteral("/postmaster.pid")))
      arrete(true);
  }

  bool demarre() {
    return lance(
        bin + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), donnees, QStringLiteral("-l"),
         dossier.path() + QStringLiteral("/journal"), QStringLiteral("-w"), QStringLiteral("-o"),
         QStringLiteral("-p %1 -c listen_addresses=127.0.0.1 -k %2 -c fsync=off "
                        "-c synchronous_commit=on -c max_connections=100")
             .arg(port)
             .arg(dossier.path()),
         QStringLiteral("start")});
  }
  // "-m immediate" is a crash of the server: no clean shutdown of the sessions.
  bool arrete(bool immediat) {
    return lance(
        bin + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), donnees, QStringLiteral("-w"), QStringLiteral("-m"),
         immediat ? QStringLiteral("immediate") : QStringLiteral("fast"), QStringLiteral("stop")});
  }

  // TLS with a self-signed certificate for 127.0.0.1 (`certificat`, the root a client may
  // verify it with); the pupils' role may then connect only with TLS. Restarts the server.
  bool activeTls() {
    certificat = dossier.path() + QStringLiteral("/serveur.crt");
    const QString cle = dossier.path() + QStringLiteral("/serveur.key");
    QProcess o;
    o.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
             QStringLiteral("-keyout"), cle, QStringLiteral("-out"), certificat});
    if (!o.waitForFinished(30000) || o.exitCode() != 0) {
      erreur = QStringLiteral("openssl: ") + QString::fromUtf8(o.readAllStandardError());
      return false;
    }
    ::chmod(QFile::encodeName(cle).constData(), 0600);
    QFile conf(donnees + QStringLiteral("/postgresql.conf"));
    if (!conf.open(QIODevice::Append)) return false;
    conf.write(QStringLiteral("ssl = on\nssl_cert_file = '%1'\nssl_key_file = '%2'\n")
                   .arg(certificat, cle)
                   .toUtf8());
    conf.close();
    // The first line that matches decides: the pupils' role without TLS is refused.
    QFile hba(donnees + QStringLiteral("/pg_hba.conf"));
    if (!hba.open(QIODevice::ReadOnly)) return false;
    const QByteArray lignes = hba.readAll();
    hba.close();
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    hba.write("hostnossl all +zepharo_eleve 127.0.0.1/32 reject\n" + lignes);
    hba.close();
    if (::getuid() == 0)
      QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), cle, certificat,
                                                  conf.fileName(), hba.fileName()});
    return arrete(false) && demarre();
  }

  QString url(const QString& role, const QString& base = QStringLiteral("zepharo")) const {
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(role).arg(port).arg(base);
  }

  // Runs SQL as the administrator through psql; the unaligned output, or a null string on
  // failure (the message in `erreur`).
  QString psql(const QString& sql, const QString& role = QStringLiteral("admin"),
               const QString& base = QStringLiteral("postgres")) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), pgpass);
    p.setProcessEnvironment(env);
    p.start(
        QStringLiteral("psql"),
        {QStringLiteral("-X"), QStringLiteral("-w"), QStringLiteral("-q"), QStringLiteral("-At"),
         QStringLiteral("-v"),
         QStringLiteral("ON_ERROR_STOP=1"), url(role, base), QStringLiteral("-c"), sql});
    p.waitForFinished(30000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      erreur = QString::fromUtf8(p.readAllStandardError());
      return {};
    }
    // Empty, not null, when the statement prints nothing.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed() + QStringLiteral("");
  }

  // The pgpass file: the administrator's password, the teachers' (each base_prof role has the
  // same) and the pupils' inscribed.
  void ecritPgpass() {
    QString t = QStringLiteral("127.0.0.1:%1:*:admin:%2\n").arg(port).arg(QString::fromLatin1(MotAdmin));
    for (const QString& prof : profs)
      t += QStringLiteral("127.0.0.1:%1:*:%2:%3\n").arg(port).arg(prof, QString::fromLatin1(MotProf));
    for (const auto& [login, mot] : eleves)
      t += QStringLiteral("127.0.0.1:%1:*:%2:%3\n").arg(port).arg(login, mot);
    ecrit(pgpass, t, 0600);
  }

  // After --classe-init on `base`: its teacher's role gets the pgpass file's password.
  bool donneMotsDePasse(const QString& base = QStringLiteral("zepharo")) {
    const QString prof = base + QStringLiteral("_prof");
    if (psql(QStringLiteral("ALTER ROLE \"%1\" PASSWORD '%2'").arg(prof, QString::fromLatin1(MotProf)))
            .isNull())
      return false;
    if (!profs.contains(prof)) profs << prof;
    ecritPgpass();
    return true;
  }

  // Inscribes a class list ("nom;prénom;groupe" lines) in `base` as --classe-eleves does; the
  // pupils' passwords join the pgpass file. The logins made, in the list's order; empty on
  // failure (the message in `erreur`).
  QStringList inscrit(const QString& liste, const QString& base = QStringLiteral("zepharo")) {
    const QString chemin = dossier.filePath(QStringLiteral("liste-%1.csv").arg(++listes));
    ecrit(chemin, liste, 0600);
    QString o, e;
    QTextStream so(&o), se(&e);
    std::vector<records::FicheEleve> fiches;
    if (records::elevesClasse({url(QStringLiteral("admin"), base), chemin, {}}, so, se, &fiches) !=
        0) {
      se.flush();
      erreur = e;
      return {};
    }
    QStringList logins;
    for (const records::FicheEleve& f : fiches) {
      eleves.emplace_back(f.login, f.motDePasse);
      logins << f.login;
    }
    ecritPgpass();
    return logins;
  }

  static void ecrit(const QString& chemin, const QString& texte, int mode) {
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(texte.toUtf8());
    f.close();
    ::chmod(QFile::encodeName(chemin).constData(), static_cast<mode_t>(mode));
  }

  QTemporaryDir dossier;
  QString bin, donnees, pgpass, erreur, certificat;
  QStringList profs;
  std::vector<std::pair<QString, QString>> eleves;  // login, password
  int listes = 0;
  int port = 0;
  bool pret = false;

 private:
  // The folder the server's files go in: the postgres user must be able to reach it.
  static QString parentAccessible() {
    const QString t = QDir::tempPath();
    if (::getuid() != 0 || (QFileInfo(t).permissions() & QFile::ExeOther)) return t;
    return QStringLiteral("/var/tmp");
  }
  static QString dossierBinaires() {
    const QDir racine(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = racine.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions)
      if (QFileInfo::exists(racine.filePath(v + QStringLiteral("/bin/initdb"))))
        return racine.filePath(v + QStringLiteral("/bin"));
    return {};
  }
  static int portLibre() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port = ntohs(a.sin_port);
    ::close(s);
    return port;
  }
  bool lance(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.setWorkingDirectory(dossier.path());
    if (::getuid() == 0)
      p.start(QStringLiteral("runuser"),
              QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                          programme} +
                  arguments);
    else p.start(programme, arguments);
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      erreur = programme + QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError()) +
               QString::fromUtf8(p.readAllStandardOutput());
      return false;
    }
    return true;
  }
};
