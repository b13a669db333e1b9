// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reviews of the pupil's missed questions, kept in the notebook's file. A question missed
// (answered wrong, out of time, or left to its correction) goes into the first box; each time it
// is asked again and answered right it moves up one box, whose wait is longer; a wrong answer puts
// it back into the first box. Answered right out of the last box, it is learnt and leaves the
// schedule. A question is named by the notebook's row of its first judging, which keeps what was
// asked. The days are those of the clock given (whole days, counted from its day 0): a question
// due on a day is due from that day's start.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <array>
#include <vector>

#include "app/Carnet.h"
#include "platform/Clock.h"

namespace carnet {

class Revisions {
 public:
  // The wait of each box, in days.
  static constexpr std::array<int, 5> Attentes = {1, 3, 7, 14, 30};
  // The most questions one review run asks.
  static constexpr int ParSerie = QuestionsParRevision;

  // Over the notebook's connection `connexion` (already open and brought up to date).
  Revisions(QString connexion, Clock& horloge);

  // The question judged in row `question` was missed: into the first box. A question already in
  // the schedule goes back to the first box. False with the database's error.
  bool manquee(qint64 question);
  // A review of the question of row `question` was judged: up one box when right (learnt out of
  // the last), back to the first box when not. False when the question is not in the schedule,
  // or with the database's error.
  bool revue(qint64 question, bool juste);
  // The questions due now, the one due for the longest first (then the first missed), at most
  // `nombre` of them.
  std::vector<qint64> dues(int nombre = ParSerie);
  // How many questions are due now.
  int nombreDues();
  // The box a question is in, 1 to 5, or 0 when it is not in the schedule.
  int boite(qint64 question);

  QSqlError erreur() const { return m_erreur; }
  void effaceErreur() { m_erreur = QSqlError(); }

 private:
  // The day of the clock, whole.
  qint64 aujourdhui();
  // Puts the question in `boite`, due that box's wait after today.
  bool place(qint64 question, int boite);
  QSqlDatabase base() const { return QSqlDatabase::database(m_connexion, false); }

  QString m_connexion;
  Clock& m_horloge;
  QSqlError m_erreur;
};

// The computer's calendar in days since 1 January 1970 at midnight in the local time zone, so
// that a pupil's day starts at the pupil's midnight: the clock the reviews count their days on.
class HorlogeCalendrier : public Clock {
 public:
  double now() override;
};

}  // namespace carnet
