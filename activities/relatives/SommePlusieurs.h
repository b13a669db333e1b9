// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sum of several relatives: three decimals with one decimal place, or later in a run four whole
// numbers, always with two negative terms or more. The correction regroups the positive terms
// and the negative terms, then makes one subtraction.
#include "activities/relatives/Fiches.h"
#include "app/Activity.h"

class SommePlusieurs : public Activity {
 public:
  SommePlusieurs() : Activity(FicheSommePlusieurs) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 private:
  // The question line's places once its labels have their captions, and the time allowed.
  void dispose(Form1& f);
};
