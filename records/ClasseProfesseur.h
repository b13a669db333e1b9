// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the teacher's window reads from the class's server: plain functions over an open
// connection (the teacher's role), each a few statements with their values bound, no widget.
// The window runs them on a worker thread of its own; the benchmark runs them on a large class.
//
// The pupils are those of the class list (zepharo.eleve), matched to their rows by login. A
// question's figures are counted as the report counts them: the rate is the right answers over
// every question, the mean seconds are those of the questions answered (right or wrong), since a
// correction asked at once or a question left to its time says nothing of the pupil's speed.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace records {

// What the window shows of a group: its name, the day the figures count from (null: from the
// first question) and one activity (0 to 8) or all (-1).
struct FiltreProfesseur {
  QString groupe;
  QDate depuis;
  int activite = -1;
};

// The trend compares the last seven days with the seven before, counted back from `maintenant`.
constexpr int JoursTendance = 7;

// One pupil of the list in one activity (or with no question at all in the filter: activite -1).
struct ChiffresEleve {
  QString login, prenom, nom;
  int activite = -1;
  qint64 questions = 0, justes = 0;
  qint64 repondues = 0;  // answered, right or wrong
  qint64 secondes = 0;   // the seconds of the questions answered, added up
  QDateTime derniere;    // the last question of the activity, whatever the day; null: none
  // The questions of the last seven days and of the seven before, and their right answers.
  qint64 recentes = 0, justesRecentes = 0, anterieures = 0, justesAnterieures = 0;

  QString nomAffiche() const { return prenom + QLatin1Char(' ') + nom; }
  // Right answers in percent of the questions; 0 when none.
  double taux() const;
  // Mean seconds of the answered questions; negative when none was answered.
  double moyenne() const;
  // The trend in points of rate: the last week's rate minus the week before's; none unless both
  // weeks have questions.
  std::optional<double> tendance() const;
};

// The groups of the class list, in order.
bool groupesClasse(QSqlDatabase& db, QStringList& groupes, QString& erreur);

// The group's pupils, each by activity they ever worked on (in the filter's activity), in the
// order of their names, then activities; the figures count the questions from the filter's day,
// so that an activity left before it has a line of no question, with its last work. A pupil of
// the list with no question at all is one line with activite -1.
bool chiffresGroupe(QSqlDatabase& db, const FiltreProfesseur& f, const QDateTime& maintenant,
                    std::vector<ChiffresEleve>& lignes, QString& erreur);

// The pupils of the group's list with no question since that day (from its midnight on), in the
// order of their names: login, first name, name.
struct EleveClasse {
  QString login, prenom, nom;
};
bool elevesSansTravail(QSqlDatabase& db, const QString& groupe, const QDate& depuis,
                       std::vector<EleveClasse>& eleves, QString& erreur);

// ---- One pupil.

// Right answers per activity and week (the week's Monday), in order of activity then week.
struct Semaine {
  int activite = 0;
  QDate lundi;
  qint64 questions = 0, justes = 0;
  double taux() const { return questions ? 100.0 * double(justes) / double(questions) : 0; }
};
bool semainesEleve(QSqlDatabase& db, const QString& login, std::vector<Semaine>& semaines,
                   QString& erreur);

// The pupil's runs with the grade each was given, the latest first.
struct Serie {
  QString serie;
  int activite = 0;
  QDateTime debut, fin;
  QString maniere, note, nature;
};
bool seriesEleve(QSqlDatabase& db, const QString& login, int maximum, std::vector<Serie>& series,
                 QString& erreur);

// The pupil's questions not answered right, the latest first, with what was stored of them: the
// question and its correction as values (JSON, empty in rows of an earlier version), the
// correction's text and the kind of mistake.
struct ErreurEleve {
  QDateTime moment;
  int activite = 0;
  QString question, reponse, attendue, verdict, erreur;
  QString valeurQuestion, valeurCorrection, correction;
};
bool erreursEleve(QSqlDatabase& db, const QString& login, int maximum,
                  std::vector<ErreurEleve>& erreurs, QString& erreur);

// ---- The group: what to revise.

// The questions the group missed most (the filter's), each with how many times, by how many
// pupils, and one of its stored corrections.
struct QuestionManquee {
  int activite = 0;
  QString question, attendue;
  qint64 fois = 0, eleves = 0;
  QString valeurQuestion, valeurCorrection, correction;
};
bool questionsManquees(QSqlDatabase& db, const FiltreProfesseur& f, int maximum,
                       std::vector<QuestionManquee>& questions, QString& erreur);

// The kinds of mistake of the group per activity, the most frequent first.
struct SorteManquee {
  int activite = 0;
  QString erreur;
  qint64 fois = 0, eleves = 0;
};
bool sortesManquees(QSqlDatabase& db, const FiltreProfesseur& f, std::vector<SorteManquee>& sortes,
                    QString& erreur);

// ---- Live news: the rows received since a point.

// A point in the order the server received the rows: its time of receipt, as the server writes
// it in UTC to the microsecond, then the run and the question's number.
struct PointRecu {
  QString recu;  // empty: before everything
  QString serie;
  int numero = 0;
  auto cle() const { return std::tie(recu, serie, numero); }
  bool operator<(const PointRecu& o) const { return cle() < o.cle(); }
  bool operator==(const PointRecu& o) const { return cle() == o.cle(); }
};

struct LigneRecue {
  PointRecu point;
  QString login;
  int activite = 0;
  QDateTime moment;
  QString verdict;
  int secondes = 0;
};

// The group's question rows received after `apres`, in the order received, at most `maximum`.
bool lignesRecues(QSqlDatabase& db, const QString& groupe, const PointRecu& apres, int maximum,
                  std::vector<LigneRecue>& lignes, QString& erreur);

// The group's rows received within `margeSecondes` of its last one: where live news starts,
// read in the same snapshot as the figures (they are counted in them). Empty when it has none.
bool dernieresRecues(QSqlDatabase& db, const QString& groupe, int margeSecondes,
                     std::vector<LigneRecue>& lignes, QString& erreur);

// Follows what was received without counting a row twice or missing one. A row's time of receipt
// is its transaction's start, so a transaction that began earlier may commit after a later one
// has been read: each read goes back a margin before the last point seen, and the rows already
// counted in that margin are left out.
constexpr int MargeRecus = 60;
class SuiviRecus {
 public:
  explicit SuiviRecus(int margeSecondes = MargeRecus) : m_marge(margeSecondes) {}
  // Starts after the rows counted already, those of dernieresRecues.
  void part(const std::vector<LigneRecue>& comptees);
  // The point to read after.
  PointRecu aLire() const;
  // The rows not seen yet, in their order; the point moves to the last row.
  std::vector<LigneRecue> nouvelles(const std::vector<LigneRecue>& lues);
  const PointRecu& dernier() const { return m_dernier; }

 private:
  int m_marge;
  PointRecu m_dernier;
  std::set<PointRecu> m_vus;  // the points seen within the margin of the last one
};

// Adds a received row to the figures of its pupil and activity (the figures of chiffresGroupe,
// read at `maintenant`); a row of a pupil or an activity not there yet gets its line. The index
// of the line changed, or -1 when the row's pupil is not among the lines' (not in the list) or
// its activity is not the filter's.
int ajouteLigne(std::vector<ChiffresEleve>& lignes, const FiltreProfesseur& f,
                const QDateTime& maintenant, const LigneRecue& l, bool* nouvelleLigne = nullptr);

}  // namespace records
