// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's tables on the server (PostgreSQL), in one place, each version a step of migration.
// The pupil's local outbox is a step of the notebook's migrations (records/Schema.cpp).
#include <QString>
#include <QStringList>
#include <vector>

namespace records {

// A class's roles belong to its database: the pupils' role (no login of its own: each pupil's
// login is a member of it) and the teacher's, named from the database's name so that two
// classes on one server never share them. Pupils' logins are `base.login`.
struct RolesClasse {
  QString base, eleve, prof;  // the names as they stand (not quoted)
  QString erreur;             // why the database's name cannot give roles; empty when it can
  static RolesClasse de(const QString& base);
  // A pupil's login in this class, from its short part ("amartin").
  QString login(const QString& court) const { return base + QLatin1Char('.') + court; }
};

// A name as an SQL identifier ("a""b"), and a text as an SQL literal ('l''x'): only for the
// statements that cannot take bound values (roles, passwords' verifiers, the schema's steps).
QString identifiant(const QString& nom);
QString litteral(const QString& texte);

// What every later step stands on: the schema zepharo and its version table (one row).
// Each statement creates only what is missing.
QStringList amorceServeur();

// The server's bounds on what a pupil may send: what no real run of the program goes past.
// The longest a question can last: the slowest speed gives the longest activity 300 s, and the
// first question of a run ten more; the clock's rounding a second.
constexpr int SecondesMax = 320;
// With a third more time, and without limit (a day).
constexpr int SecondesMaxTiersTemps = SecondesMax * 4 / 3 + 1;
constexpr int SecondesMaxSansLimite = 86400;
// A run's question numbers (the window counts them in a short).
constexpr int NumeroMax = 32767;
// Rows one pupil's logins may send in a minute: a real pupil answers a question in a second at
// the very best, and a machine that was cut from the server for days sends its rows at this pace.
constexpr int LignesParMinute = 1200;

// The longest text the program writes in each column, in characters. A column that a later step
// adds takes its bound here, with that step, and its check from `contraintesLongueur`.
struct Longueur {
  const char* table;
  const char* colonne;
  int maximum;
  int etape;  // the migration step that adds the check
};
const std::vector<Longueur>& longueursServeur();
// The checks of the bounds a step adds, one statement each (NOT VALID: rows already kept are not
// judged).
QStringList contraintesLongueur(const std::vector<Longueur>& longueurs, int etape);

// The server's migration steps, in order: step i (from 1) brings the schema from version i-1
// to version i. Each step is a list of statements run in one transaction with the version's
// update. The class's two roles exist before the steps run.
std::vector<QStringList> etapesServeur(const RolesClasse& roles);
// Fills the server's summary of the figures per group, pupil, activity and day from every
// question row there is, in the order of its key (a group's rows then lie together): the last
// step does it, and a load made with the triggers off does it after.
QString remplitResume();
// The version a pupil's program writes for: a server of an older version is not sent to.
int versionServeur();

}  // namespace records
