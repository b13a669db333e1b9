// SPDX-License-Identifier: GPL-3.0-or-later
// The class server's address read into the driver's parts: what is taken, what is refused
// (a password in the address, a keyword that would slip into libpq's connection string), and
// the password file that only its owner may read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QTemporaryDir>

#include "records/ClasseAdresse.h"

namespace {

using records::AdresseClasse;

TEST(ClasseAdresse, PartiesLues) {
  const struct {
    const char* url;
    const char *hote, *base, *utilisateur;
    int port;
    QStringList options;
  } cas[] = {
      {"postgresql://zepharo_eleve@serveur.college.fr:5433/classe?sslmode=require",
       "serveur.college.fr",
       "classe",
       "zepharo_eleve",
       5433,
       {"sslmode=require", "connect_timeout=5"}},
      {"postgres://prof@10.0.0.2/zepharo",
       "10.0.0.2",
       "zepharo",
       "prof",
       5432,
       {"connect_timeout=5"}},
      {"postgresql://[::1]:6000/base%204e?connect_timeout=2&sslmode=verify-full&sslrootcert=/etc/"
       "ssl/ca.pem",
       "::1",
       "base 4e",
       "",
       6000,
       {"connect_timeout=2", "sslmode=verify-full", "sslrootcert=/etc/ssl/ca.pem"}},
      {"postgresql://%C3%A9l%C3%A8ve@h/b", "h", "b", "élève", 5432, {"connect_timeout=5"}},
  };
  for (const auto& c : cas) {
    const AdresseClasse a = AdresseClasse::lue(QString::fromUtf8(c.url));
    SCOPED_TRACE(c.url);
    EXPECT_TRUE(a.valide()) << a.erreur.toStdString();
    EXPECT_EQ(a.hote, QString::fromUtf8(c.hote));
    EXPECT_EQ(a.base, QString::fromUtf8(c.base));
    EXPECT_EQ(a.utilisateur, QString::fromUtf8(c.utilisateur));
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.options, c.options);
  }
}

TEST(ClasseAdresse, Refusees) {
  const struct {
    const char* url;
    const char* raison;  // a word of the message
  } cas[] = {
      {"", "vide"},
      {"http://serveur/base", "invalide"},
      {"serveur:5432/base", "invalide"},
      {"postgresql://eleve:secret@serveur/base", "pgpass"},
      {"postgresql://eleve@serveur", "base"},
      {"postgresql://eleve@serveur/", "base"},
      {"postgresql://eleve@serveur/base?sslmode=jamais", "sslmode=jamais"},
      // A space or a quote would start another keyword of the connection string.
      {"postgresql://eleve@serveur/base?application_name=a%20password=x", "application_name"},
      {"postgresql://eleve@serveur/base?sslrootcert=a'b", "sslrootcert"},
      {"postgresql://eleve@serveur/base?sslmode=require;password=x", "sslmode"},
      {"postgresql://eleve@serveur/base?password=x", "password"},
      {"postgresql://eleve@serveur/base?connect_timeout=5s", "connect_timeout"},
  };
  for (const auto& c : cas) {
    const AdresseClasse a = AdresseClasse::lue(QString::fromUtf8(c.url));
    SCOPED_TRACE(c.url);
    EXPECT_FALSE(a.valide());
    EXPECT_TRUE(a.erreur.contains(QString::fromUtf8(c.raison))) << a.erreur.toStdString();
  }
}

TEST(ClasseAdresse, FichierDeMotDePasseDuSeulProprietaire) {
  QTemporaryDir d;
  const QString chemin = d.filePath(QStringLiteral("mot"));
  QFile f(chemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("s3cret avec espace\nligne suivante\n");
  f.close();
  const struct {
    mode_t mode;
    const char* attendu;  // empty: refused
    const char* raison;
  } cas[] = {
      {0600, "s3cret avec espace", ""},
      {0400, "s3cret avec espace", ""},
      {0640, "", "mode 640"},
      {0604, "", "mode 604"},
  };
  for (const auto& c : cas) {
    ::chmod(QFile::encodeName(chemin).constData(), c.mode);
    QString erreur;
    const QString mot = records::lisFichierMotDePasse(chemin, erreur);
    EXPECT_EQ(mot, QString::fromUtf8(c.attendu)) << c.mode;
    EXPECT_TRUE(erreur.contains(QString::fromUtf8(c.raison))) << erreur.toStdString();
    EXPECT_NE(erreur.isEmpty(), mot.isEmpty());
  }
  QString erreur;
  EXPECT_TRUE(
      records::lisFichierMotDePasse(d.filePath(QStringLiteral("absent")), erreur).isEmpty());
  EXPECT_TRUE(erreur.contains(QStringLiteral("introuvable")));
}

TEST(ClasseAdresse, MessagesDuServeurEnFrancais) {
  const AdresseClasse a =
      AdresseClasse::lue(QStringLiteral("postgresql://zepharo_eleve@srv:5432/b"));
  const struct {
    const char *texte, *mot;
  } cas[] = {
      {"could not translate host name \"srv\" to address: Name or service not known", "inconnu"},
      {"n'a pas pu traduire le nom d'hôte « srv » en adresse", "inconnu"},
      {"connection to server at \"srv\" (10.0.0.1), port 5432 failed: FATAL:  password "
       "authentication failed for user \"zepharo_eleve\"",
       "mot de passe refusé"},
      {"connection to server at \"srv\" (10.0.0.1), port 5432 failed: Connection refused",
       "injoignable"},
      {"timeout expired", "injoignable"},
      {"FATAL:  database \"b\" does not exist", "base « b » introuvable"},
      {"ERROR:  permission denied to create role (42501)",
       "droits insuffisants pour « zepharo_eleve »"},
      {"ERREUR:  droit refusé pour la table question", "droits insuffisants"},
  };
  for (const auto& c : cas)
    EXPECT_TRUE(
        records::expliqueErreur(QString::fromUtf8(c.texte), a).contains(QString::fromUtf8(c.mot)))
        << c.texte;
}

// Each hint says what is really wrong: where the refused password came from, that no password
// was found for this base (a base named wrong in the address ends there), and the role libpq
// takes when the address names none.
TEST(ClasseAdresse, LesIndicesDisentCeQuiNeVaPas) {
  struct Environnement {
    QByteArray pgpass = qgetenv("PGPASSFILE"), pguser = qgetenv("PGUSER");
    bool avecPgpass = qEnvironmentVariableIsSet("PGPASSFILE"),
         avecPguser = qEnvironmentVariableIsSet("PGUSER");
    ~Environnement() {
      if (avecPgpass) qputenv("PGPASSFILE", pgpass);
      else qunsetenv("PGPASSFILE");
      if (avecPguser) qputenv("PGUSER", pguser);
      else qunsetenv("PGUSER");
    }
  } environnement;
  const QString refuse = QStringLiteral(
      "connection to server at \"srv\" (10.0.0.1), port 5432 failed: FATAL:  password "
      "authentication failed for user \"x\"");
  const QString aucun = QStringLiteral(
      "connection to server at \"srv\" (10.0.0.1), port 5432 failed: fe_sendauth: no password "
      "supplied");
  const struct {
    const char *url, *pgpassfile, *pguser, *fichier;
    QString texte;
    const char* attendu;
  } cas[] = {
      {"postgresql://zepharo_eleve@srv/b", "", "", "", refuse,
       "mot de passe refusé pour « zepharo_eleve » (celui de ~/.pgpass)"},
      {"postgresql://zepharo_eleve@srv/b", "/etc/zepharo/pgpass", "", "", refuse,
       "mot de passe refusé pour « zepharo_eleve » (celui de /etc/zepharo/pgpass)"},
      {"postgresql://zepharo_eleve@srv/b", "", "", "/home/e/mot", refuse,
       "mot de passe refusé pour « zepharo_eleve » (celui du fichier /home/e/mot que nomme "
       "mot_de_passe_fichier)"},
      {"postgresql://zepharo_eleve@srv:5433/zeparo", "", "", "", aucun,
       "aucun mot de passe pour « zepharo_eleve » sur srv:5433, base « zeparo » : ~/.pgpass n’a "
       "pas de ligne serveur:port:base:utilisateur:mot de passe pour eux (le nom de la base de "
       "l’adresse est-il le bon ?)"},
      {"postgresql://srv/b", "", "pierre", "", refuse,
       "mot de passe refusé pour « pierre » (celui de ~/.pgpass)"},
      {"postgresql://srv/b", "", "pierre", "",
       QStringLiteral("FATAL:  role \"pierre\" does not exist"),
       "utilisateur « pierre » inconnu du serveur"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.attendu);
    if (*c.pgpassfile) qputenv("PGPASSFILE", c.pgpassfile);
    else qunsetenv("PGPASSFILE");
    if (*c.pguser) qputenv("PGUSER", c.pguser);
    else qunsetenv("PGUSER");
    EXPECT_EQ(records::expliqueErreur(c.texte, AdresseClasse::lue(QString::fromUtf8(c.url)),
                                      QString::fromUtf8(c.fichier)),
              QString::fromUtf8(c.attendu));
  }
}

}  // namespace
