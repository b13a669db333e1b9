// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The address of a class's PostgreSQL server, as libpq writes it
// (postgresql://user@host:port/base?sslmode=require), read into the parts Qt's PostgreSQL
// driver takes. A password is never part of it: libpq finds one in ~/.pgpass (or the file
// PGPASSFILE names), or the configuration names a file that only its owner may read.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace records {

struct AdresseClasse {
  QString hote;  // a host name or address; empty: libpq's default (the local socket)
  int port = 5432;
  QString base;         // the database's name
  QString utilisateur;  // the role; empty: libpq's default (the login name)
  // libpq's options from the query part ("sslmode=require", "connect_timeout=5", ...).
  QStringList options;
  QString erreur;  // why the address cannot be used; empty when it can

  bool valide() const { return erreur.isEmpty(); }
  // Reads an address. Only the libpq keywords a class needs are taken, with values that
  // cannot carry another keyword into the connection string.
  static AdresseClasse lue(const QString& url);
  // The address for messages: user@host:port/base.
  QString affichee() const;
};

// Reads the first line of a password file, refusing one that another user could read or
// that is not the user's own. `erreur` says why in French when the result is empty.
QString lisFichierMotDePasse(const QString& chemin, QString& erreur);

// Opens a PostgreSQL connection of that name on the calling thread (a connection belongs to
// the thread that opened it). With an empty password, libpq looks for one in ~/.pgpass or
// PGPASSFILE. On failure the connection is removed and `erreur` says why, in French;
// `fichierMotDePasse` names the file the password was read from, if any, for that message.
QSqlDatabase ouvreServeur(const AdresseClasse& a, const QString& nomConnexion,
                          const QString& motDePasse, QString& erreur,
                          const QString& fichierMotDePasse = {});

// A database error told in a short French sentence a teacher can act on: a refused password
// names where it came from (`fichierMotDePasse`, the configuration's file, else libpq's
// password file), a role left out of the address is the one libpq takes.
QString expliqueErreur(const QString& texteDuServeur, const AdresseClasse& a,
                       const QString& fichierMotDePasse = {});

// The role libpq connects as: the address's, else PGUSER, else the login name.
QString utilisateurEffectif(const AdresseClasse& a);

// libpq's password file: PGPASSFILE, else ~/.pgpass.
QString fichierPgpass();

}  // namespace records
