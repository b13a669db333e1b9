// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sum of two relatives: two whole numbers (activity 1), or the same draw read in tenths of a
// common scale (activity 2). One generator and one correction serve both.
#include "activities/relatives/Fiches.h"
#include "app/Activity.h"

class SommeDeux : public Activity {
 public:
  explicit SommeDeux(bool decimaux)
      : Activity(decimaux ? FicheSommeDecimaux : FicheSommeEntiers), m_decimaux(decimaux) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  // The answer stands at the end of the line, after "=".
  Label& labelReponse(Form1& f) override;

 private:
  bool m_decimaux;
};
