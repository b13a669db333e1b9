// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The work a teacher sets a group: sessions of one or several activities, mixed or in order, a
// number of right answers to give in all, a speed and a time setting (another for chosen
// pupils), from a day to a day. Plain records and functions over an open connection to the
// class's server (values always bound): the teacher's role makes, changes and deletes them and
// reads who has done each; a pupil's login reads the sessions open on a day for its own group.
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <utility>
#include <vector>

namespace records {

struct Seance {
  QString id;                  // the server's uuid; empty for a session not yet made
  QString groupe;              // the group it is set for
  std::vector<int> activites;  // menu indexes 0 to 8, in the order given
  bool melange = false;        // the activities' questions mixed, else one after the other
  int bonnes = 20;             // right answers to give in all, 1 to 1000
  int rapidite = 5;            // the speed, 1 to 10
  QString temps = QStringLiteral("normal");  // 'normal', 'tiers-temps' or 'sans-limite'
  QDate debut, fin;                          // the first and last days it is open, both included
  QDateTime cree{};                          // when it was made (the server's clock); read only
  // Another time setting for chosen pupils: login, setting.
  std::vector<std::pair<QString, QString>> tempsEleves{};
};

// Why a session cannot be made as it is, in French; empty when it can. The server checks the
// same bounds; this says them in a sentence before a round trip.
QString defautSeance(const Seance& s);

// The teacher's role. `creeSeance` gives the session its id. A change replaces every setting
// and the pupils' time settings at once, or nothing; a session that no longer exists is an
// error. A deleted session leaves its pupils' questions and runs, without it.
bool creeSeance(QSqlDatabase& db, Seance& s, QString& erreur);
bool changeSeance(QSqlDatabase& db, const Seance& s, QString& erreur);
bool supprimeSeance(QSqlDatabase& db, const QString& id, QString& erreur);

// The sessions of a group, the last day nearest first (then the oldest made), with their
// pupils' time settings. The teacher's role.
bool seancesDuGroupe(QSqlDatabase& db, const QString& groupe, std::vector<Seance>& seances,
                     QString& erreur);

// One session, by its id; false when it does not exist (or cannot be read). The teacher's role.
bool litSeance(QSqlDatabase& db, const QString& id, Seance& s, QString& erreur);

enum class EtatSeance { PasCommencee, Commencee, Faite };

// Where one pupil of the session's group (from the class list) stands in it. Only the questions
// answered in that session, on its days, count.
struct EleveSeance {
  QString login, nom, prenom;
  EtatSeance etat = EtatSeance::PasCommencee;
  qint64 questions = 0, justes = 0;
  double taux = 0;      // right answers, in percent of the questions; 0 when none
  QDateTime dernier{};  // the last question's time; null when none
};

// The session's pupils in the list's order (name, first name); false when the session does not
// exist. A pupil has done it once the right answers given in it reach its number, over one run
// or several. The teacher's role.
bool etatSeance(QSqlDatabase& db, const QString& id, std::vector<EleveSeance>& eleves,
                QString& erreur);

// The sessions open on `jour` for the connection's own pupil (the pupils' role reads those of its
// group only), the last day nearest first; each with the pupil's own time setting in `temps`
// where one was chosen for it.
bool seancesOuvertes(QSqlDatabase& db, const QDate& jour, std::vector<Seance>& seances,
                     QString& erreur);

// "À faire avant le 12/01 : (3) Somme de plusieurs nombres relatifs, 20 bonnes réponses": the
// menu's line for a session (several activities joined by commas, one right answer said so).
QString ligneSeance(const Seance& s);
// What is to be done, without the day: "(3) Somme de plusieurs nombres relatifs, 20 bonnes
// réponses".
QString travailSeance(const Seance& s);

}  // namespace records
