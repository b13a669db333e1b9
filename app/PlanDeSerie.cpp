// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PlanDeSerie.h"

#include <algorithm>
#include <cmath>

// Builds a run as one of three shapes, then answers from it without changing it: the caller keeps
// the counts of right answers and questions and passes them in. Stored questions take precedence
// over the mixed draw, and that over the ordered shares.
PlanDeSerie PlanDeSerie::uneActivite(int activite, int bonnes) {
  PlanDeSerie p;
  p.m_activites = {activite};
  p.m_bonnes = bonnes;
  return p;
}

PlanDeSerie PlanDeSerie::revision(std::vector<QuestionARevoir> questions) {
  PlanDeSerie p;
  // Counted before the move below, which empties the argument.
  p.m_bonnes = static_cast<int>(questions.size());
  p.m_revues = std::move(questions);
  for (const QuestionARevoir& q : p.m_revues) p.m_activites.push_back(q.activite);
  return p;
}

PlanDeSerie PlanDeSerie::seance(const QList<int>& activites, bool melange, int bonnes) {
  PlanDeSerie p;
  for (int a : activites)
    if (a >= 0 && a < NombreActivites) p.m_activites.push_back(a);
  const int n = static_cast<int>(p.m_activites.size());
  if (n == 0) return p;
  // Raised to one per activity, so that no share is zero.
  p.m_bonnes = std::max(bonnes, n);
  p.m_melange = melange && n > 1;
  // The remainder goes to the first activities: 10 right answers over 3 give 4, 3, 3.
  if (!p.m_melange && n > 1)
    for (int i = 0; i < n; ++i) p.m_parts.push_back(p.m_bonnes / n + (i < p.m_bonnes % n ? 1 : 0));
  return p;
}

bool PlanDeSerie::plusieursActivites() const {
  return std::any_of(m_activites.begin(), m_activites.end(),
                     [this](int a) { return a != m_activites.front(); });
}

int PlanDeSerie::premiereActivite() const { return m_activites.empty() ? -1 : m_activites.front(); }

EtapeDeSerie PlanDeSerie::suivante(int bonnes, int questions, RandomSource& hasard) const {
  if (vide()) return {};
  if (revision()) {
    const size_t k = static_cast<size_t>(std::clamp(questions, 0, m_bonnes - 1));
    // The pointer leads into this plan's own list, so it holds only while the plan lives
    // unchanged.
    return {m_revues[k].activite, &m_revues[k]};
  }
  if (m_melange) {
    const int n = static_cast<int>(m_activites.size());
    const int k =
        std::clamp(static_cast<int>(std::floor(hasard.Rnd() * static_cast<float>(n))), 0, n - 1);
    return {m_activites[static_cast<size_t>(k)]};
  }
  // In order: the first activity whose share is not yet given.
  int donnees = 0;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    donnees += m_parts[i];
    // Shares add up: with 4, 3, 3, the fourth right answer passes to the second activity; a wrong
    // one changes nothing.
    if (bonnes < donnees) return {m_activites[i]};
  }
  // A run of one activity has no shares and ends up here.
  return {m_activites.back()};
}

bool PlanDeSerie::termine(int bonnes, int questions) const {
  // Wrong answers count too, since each question is asked once.
  if (revision()) return questions >= m_bonnes;
  return bonnes >= m_bonnes;
}
