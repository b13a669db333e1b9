// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's login on the class's server, kept in the user's password file (~/.pgpass, or the
// file PGPASSFILE names) as libpq reads it: host:port:base:login:password, a ":" or a "\" of a
// field written "\:" or "\\". The file is the user's alone (mode 600): libpq reads no other.
#include <QString>

namespace cli {

// The server and database of a class's address (postgresql://[login@]host[:port]/base).
struct ServeurClasse {
  QString hote;  // "localhost" for libpq's default, the local socket
  int port = 5432;
  QString base, login;  // login: the one the address names, if any
  bool valide = false;
  static ServeurClasse de(const QString& url);
};

QString cheminPgpass();

// The class's login kept for this server: the first line whose host, port and base are this
// server's (or *) and whose login is one of the class's (base.…). Empty when there is none.
QString loginGarde(const ServeurClasse& s);

// The address of the teacher's class server when none is given: that of the first line of the
// file whose login is a teacher's role (base_prof), its base the line's, or the role's base when
// the line takes every base; a host or port of "*" is libpq's default. Empty when there is none.
QString adresseProfesseur();

// Keeps the login and its password for this server: in place of the line of a login of this
// class, else at the end. The file is made if missing; it is left the user's alone. False with a
// French message when it cannot be written.
bool gardeLogin(const ServeurClasse& s, const QString& login, const QString& motDePasse,
                QString& erreur);

}  // namespace cli
