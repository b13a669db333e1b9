// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's report: for the class, per activity, the pupils who worked on it, their
// questions, rate of right answers and mean seconds; per pupil the same by activity, and the
// questions most often missed with their corrections. The figures are computed by the
// database in SQL; the report is written as a CSV file (one row per pupil and activity) and
// an A4 PDF.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QString>
#include <QTextStream>
#include <vector>

#include "records/ClasseModule.h"

namespace records {

struct FiltreBilan {
  QString groupe;     // empty: every group
  QDate depuis;       // null: from the first question
  int activite = -1;  // 0 to 8; -1: every activity
  QString seance{};   // a session of work's id: the questions done for it only (the server's)
};

struct LigneBilan {
  int activite = 0;
  QString groupe, eleve;  // empty for an activity's total over the pupils shown
  // Every question, then by verdict: right, wrong, correction asked (End), time out.
  qint64 questions = 0, justes = 0, faux = 0, corriges = 0, horsDelai = 0;
  double taux = 0;  // right answers, in percent of the questions
  // The mean seconds of the questions the pupil answered (right or wrong): a correction asked
  // at once, or a question left to its time, says nothing of the pupil's speed. Negative when
  // none was answered.
  double secondes = -1;
  // The questions asked with a third more time, and without a limit (the others had the
  // program's own timing).
  qint64 tiersTemps = 0, sansLimite = 0;
};

struct Manquee {
  QString groupe, eleve, question, attendue, correction;
  qint64 fois = 0;
  QString valeurCorrection{};  // the correction as a value (JSON), empty when none was kept
};

// The mistakes given a kind, of one pupil or one group in one activity: each kind and its count,
// the most frequent first, and their number.
struct ErreursNommees {
  int activite = 0;
  QString groupe, eleve;
  bool duGroupe = false;  // the whole group's (eleve empty)
  std::vector<std::pair<QString, qint64>> sortes;
  qint64 total = 0;
};

struct Bilan {
  QString titre;                   // "Bilan de la classe 4e B"
  QString periode;                 // "depuis le 02/03/2026", or empty
  std::vector<LigneBilan> lignes;  // per activity, then group and pupil
  std::vector<LigneBilan> totaux;  // one per activity
  std::vector<Manquee> manquees;   // per pupil, most missed first
  std::vector<ErreursNommees> erreurs{};  // per activity, group and pupil, then each group's
};

// "3 erreurs de signe sur 4, 1 erreur d'opération sur 4".
QString texteErreurs(const ErreursNommees& e);

// The table or query the report reads, with the columns groupe, eleve, activite (0 to 8),
// moment, question, attendue, verdict ('juste', 'faux', 'corrige', 'hors_delai'), secondes,
// correction and temps ('normal', 'tiers-temps', 'sans-limite'). The server's is zepharo.question.
extern const char* const SourceServeur;
// The pupil's notebook on this machine (its questions table: times in milliseconds since the
// epoch, no group or name); %1 is its column of correction values (or a stand-in for a notebook
// of an earlier version), followed by its column of kinds of mistake where it has one, and %2 its
// column of time settings (or a stand-in for a notebook of an earlier version).
extern const char* const SourceCarnet;

// Runs `sql` on `q` with `valeurs` bound in order, read forward only; false with the database's
// words in `erreur`.
bool execute(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, QString& erreur);

// The groups `source` holds, in order ("" for pupils sent without one).
bool litGroupes(QSqlDatabase& db, const QString& source, QStringList& groupes, QString& erreur);

// The title and period of a class's report for that filter ("Bilan de la classe 4e B", "depuis le
// 02/03/2026, activité (3) …").
void intituleBilan(const FiltreBilan& f, Bilan& b);
// One session's report says which, for whom and when: its title, and its days and work before
// the rest of the period.
struct Seance;
void intituleSeance(const Seance& seance, Bilan& b);

// Runs the report's queries on `db` over `source`, with the filter's values bound.
bool litBilan(QSqlDatabase& db, const QString& source, const FiltreBilan& filtre, Bilan& bilan,
              QString& erreur);

// The activity's name as the menu writes it: "(1) Somme de deux entiers relatifs".
QString nomActivite(int activite);
// Its shorter name, where the full one would be cut (a pupil's table, a chart's legend).
QString nomCourtActivite(int activite);

// A figure of the CSV: a plain number a spreadsheet reads, with a decimal comma and no thousands
// separator ("1234,5").
QString nombreCsv(double v);

// Both written through a temporary file and a rename: an existing file is replaced whole or
// left as it was.
bool ecritCsv(const Bilan& b, const QString& chemin, QString& erreur);
// Needs a QGuiApplication (fonts).
bool ecritPdf(const Bilan& b, const QString& chemin, QString& erreur);

int commandeBilan(const DemandeBilan& d, QTextStream& sortie, QTextStream& erreurs);

}  // namespace records
