#pragma once
// The notebook's file: where it is, and the tables it holds. The schema is one ordered list of
// migration steps; a file records in `version_du_schema` how many of them it has had. Opening a
// notebook runs the steps it has not had yet, all in one transaction. A new table (or a new
// column) is a new step at the end of the list, never a change to an earlier step: files written
// by an earlier version are brought up to date by the steps they miss.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace carnet {

// $XDG_DATA_HOME/zepharo/carnet.sqlite (~/.local/share/zepharo/carnet.sqlite by default).
QString cheminDuCarnet();

// The migration steps, in order: step i (from 0) takes a file from version i to version i + 1.
// Each step is a list of SQL statements.
const std::vector<QStringList>& migrations();

// The version a file has once every step has run.
int versionCourante();

// What a database holds, before any step runs on it.
enum class Contenu {
  Vide,        // no table: a new file
  Carnet,      // a notebook, of this version or an earlier one
  PlusRecent,  // a notebook of a newer version than this program's
  Etranger,    // tables that are not a notebook's, or not an SQLite file at all
};
// Reads what the database holds, writing nothing; `version` is the file's version when it is a
// notebook.
Contenu litContenu(QSqlDatabase& db, int& version, QString& erreur);

// Runs the missing steps in one transaction. False, with the database's error, when one fails:
// the file is then left as it was.
bool metAJour(QSqlDatabase& db, int depuis, QString& erreur);

}  // namespace carnet
