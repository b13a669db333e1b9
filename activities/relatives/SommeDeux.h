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
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;
  // The answer stands at the end of the line, after "=".
  Label& labelReponse(Form1& f) override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 private:
  // The question line's places once its labels have their captions, and the time allowed.
  void dispose(Form1& f);
  bool m_decimaux;
};
