// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plan of a run: which activity asks the next question, and whether it asks a stored one,
// from the right answers given and the questions asked so far. A run of one activity, a review of
// missed questions (each asked once, in the order given), and a work session over several
// activities (in turn, each until its share of the right answers, or drawn among them) are plans;
// the question cycle only follows one.
#include <QList>
#include <QString>
#include <vector>

#include "app/Carnet.h"
#include "platform/Random.h"

// What asks the next question.
struct EtapeDeSerie {
  int activite = -1;                       // the activity's index; -1: no plan, the one on screen
  const QuestionARevoir* revue = nullptr;  // the stored question it asks again, or none
};

class PlanDeSerie {
 public:
  // No plan: the activity on screen goes on (a question asked outside any run).
  PlanDeSerie() = default;
  // A run of one activity, until `bonnes` right answers.
  static PlanDeSerie uneActivite(int activite, int bonnes);
  // A review: each question once, in the order given; its right answers required are its number
  // of questions.
  static PlanDeSerie revision(std::vector<QuestionARevoir> questions);
  // A run over `activites` (indexes outside 0 .. 8 left out) until `bonnes` right answers in all,
  // at least one per activity: mixed, each question's activity is drawn among them; in order, each
  // activity in turn until its share (the shares as equal as they can be, the first ones larger).
  static PlanDeSerie seance(const QList<int>& activites, bool melange, int bonnes);

  bool vide() const { return m_activites.empty() && m_revues.empty(); }
  bool revision() const { return !m_revues.empty(); }
  // Its questions come from more than one activity.
  bool plusieursActivites() const;
  // The activity of the first question.
  int premiereActivite() const;
  int bonnesDemandees() const { return m_bonnes; }
  // The next question's step, after `bonnes` right answers out of `questions` asked; a mixed plan
  // draws it from `hasard`.
  EtapeDeSerie suivante(int bonnes, int questions, RandomSource& hasard) const;
  // Whether the run is over after `bonnes` right answers out of `questions` asked.
  bool termine(int bonnes, int questions) const;
  // In order, the right answers each activity gives before the next one asks.
  const std::vector<int>& parts() const { return m_parts; }

 private:
  std::vector<int> m_activites;
  std::vector<int> m_parts;  // in order; empty when mixed or of one activity
  bool m_melange = false;
  int m_bonnes = 0;
  std::vector<QuestionARevoir> m_revues;
};
