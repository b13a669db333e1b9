// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Activity 9: numerical calculations that test the priority of operations. The generator draws
// three or four relative integers and one of seventeen forms of expression; the correction prints
// the rule that applies and the whole chain of calculation.
#include <array>

#include "activities/calculations/Fiche.h"
#include "app/Activity.h"

class Calculs : public Activity {
 public:
  Calculs() : Activity(FicheCalculs) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

  // The last three form numbers drawn, most recent first; -1 marks an empty slot. They live as
  // long as the window that owns this activity, across runs.
  const std::array<int, 3>& historique() const { return m_historique; }

 private:
  // The question line's places once its labels have their captions.
  static void dispose(Form1& f);
  std::array<int, 3> m_historique{-1, -1, -1};
};
