// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's notebook as the window sees it: a registre that keeps every run and every judged
// question, and what the notebook screen reads back. The window knows only this interface; the
// notebook itself (its file, its SQL) lives in records/ and is loaded only when it is turned on.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/FicheActivite.h"
#include "app/Registre.h"

// A share of right answers in whole percent, rounded to the nearest (2 of 3 is 67), as the
// notebook writes every rate; 0 of no question.
inline int pourcentArrondi(int justes, int questions) {
  return questions > 0 ? (200 * justes + questions) / (2 * questions) : 0;
}

// One of the last runs of an activity.
struct SerieRecente {
  qint64 debut = 0;  // its start, milliseconds since the epoch, UTC
  int taux = 0;      // its rate of right answers, in whole percent
  bool operator==(const SerieRecente&) const = default;
};

// What the notebook holds for one activity.
struct BilanActivite {
  int series = 0;     // runs started
  int questions = 0;  // questions judged
  int justes = 0;     // of which right
  // The last runs (at most 20), oldest first; runs with no judged question are left out.
  std::vector<SerieRecente> recentes;
  // The mistakes given a kind, by kind (its code and its count), the most frequent first, and
  // their number.
  std::vector<std::pair<QString, int>> sortesErreur{};
  int erreursNommees = 0;
};

// A question not answered right, as it was kept.
struct QuestionNotee {
  qint64 moment = 0;  // milliseconds since the epoch, UTC
  QString question, reponse, attendue;
  Verdict verdict = Verdict::Faux;
  int secondes = 0;
  QStringList correction;  // the correction's lines exactly as they were printed
  // The question and its correction as values, when the version that kept them stored them.
  std::optional<question::Question> valeurQuestion{};
  std::optional<question::Correction> valeurCorrection{};
  QString erreur{};  // the kind of the mistake (question/Erreur.h), empty when none was given
};

// The most questions one review run asks.
inline constexpr int QuestionsParRevision = 20;

// A missed question due for review, as its first judging kept it: what the question was and how it
// was corrected then, to be asked and corrected again the same way.
struct QuestionARevoir {
  qint64 rangee = 0;  // the notebook's row of its first judging, which names it in the schedule
  int activite = 0;
  question::Question question;
  question::Correction correction;
};

class Carnet : public Registre {
 public:
  // The runs and rates of the activities.
  virtual std::array<BilanActivite, NombreActivites> bilans() = 0;
  // The questions of an activity not answered right, the latest first: `nombre` of them after
  // skipping `debut`.
  virtual std::vector<QuestionNotee> erreurs(int activite, int debut, int nombre) = 0;
  virtual int nombreErreurs(int activite) = 0;
  // How many missed questions are due for review now; none once the notebook is no longer kept.
  virtual int questionsARevoir() = 0;
  // The questions due now, the one due for the longest first, at most `nombre` of them; those
  // whose value cannot be read back are left out.
  virtual std::vector<QuestionARevoir> questionsDues(int nombre) = 0;
  // Set once the notebook can no longer be kept (a full disk ...): the message says why in
  // French; the notebook then keeps nothing more, and never touches the file again.
  virtual QString avis() const = 0;
  // Told once, when the notebook stops being kept.
  std::function<void(const QString&)> onAvis;
  // The names of the activities, by index, kept with each run.
  virtual void setIntitules(const QStringList& intitules) = 0;
};
