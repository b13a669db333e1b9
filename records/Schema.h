// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook's file: where it is, the tables it holds and how it is opened. The pupil's notebook
// and the class's outbox share this one file. The schema is one ordered list of migration steps; a
// file records in `version_du_schema` how many of them it has had. Opening the file runs the steps
// it has not had yet, all in one transaction. A new table (or a new column) is a new step at the
// end of the list, never a change to an earlier step: files written by an earlier version are
// brought up to date by the steps they miss. Whoever opens the file first (the notebook or the
// outbox) makes it whole, so the other finds the tables it needs.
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
// The first version whose questions keep their values (the columns valeur_question and
// valeur_correction): a file of an earlier version, read as it is, has only their texts.
constexpr int VersionDesValeurs = 3;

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

// Runs the missing steps in one transaction, which waits for another connection migrating the
// same file and then reads its version again. False, with the database's error, when one fails:
// the file is then left as it was.
bool metAJour(QSqlDatabase& db, int depuis, QString& erreur);

// Makes the folder (mode 700) and the file (mode 600) when they are missing. An existing file is
// not opened: closing a descriptor of it would drop the locks this process's SQLite connections
// hold on it. False with the reason, in French.
bool preparesFichier(const QString& chemin, QString& raison);

// The clause said of a notebook that cannot be read whole (cut short, or damaged): it is kept as
// it is, where it is, for whoever can repair it.
QString messageAbime(const QString& chemin);

// Opens the file at `chemin` through the Qt SQL connection `connexion` (added here; the caller
// removes it): its folder and the file made when missing, what it holds checked before anything
// is written (a foreign file, a damaged or newer notebook is never written to), the rights on the
// folder and on the file, the write-ahead journal, then the missing migration steps. False with the
// reason in French, a clause for the caller's sentence ("le fichier … n’est pas un carnet de
// Zepharo ; il est laissé tel quel").
bool ouvreFichier(const QString& chemin, const QString& connexion, QString& raison);

}  // namespace carnet
