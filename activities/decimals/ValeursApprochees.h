// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Activity 7, approximate values: a decimal number with ten significant digits, and one of its
// approximations at the unit, the tenth, the hundredth or the thousandth (truncation, value by
// default, value by excess, rounding, or either approximate value).
#include <QString>

#include "activities/decimals/Fiches.h"
#include "app/Activity.h"

namespace approchees {

// The words of a rank, chosen from the value of one unit of the rank (1, 0.1, 0.01, and the
// thousandth for any other value): those judging uses, and the plural of the next rank.
struct MotsDuRang {
  QString phrase;   // "au centième"
  QString unite;    // "centième"
  QString suivant;  // plural of the next rank: "millièmes"
};
MotsDuRang MotsDuRangDe(float unite);

// A count of rank units (digits of a whole number, "4") written as the normalised text of the
// value it stands for at k decimals (".04"): "." as point, no zero before it, no trailing zero,
// no trailing point. Made from the digits, never by floating-point arithmetic.
QString NormaliseUnites(const QString& chiffres, int k);

}  // namespace approchees

class ValeursApprochees : public Activity {
 public:
  ValeursApprochees() : Activity(FicheValeursApprochees) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;

  // Approximate values of positive numbers: no sign.
  bool accepteSigne() const override;
  // "Either approximate value": the second one is accepted as well.
  void completeLecture(Form1& f) override;
  // The value or the writing decides.
  Critere critere() const override;
  QString verdictFaux(const Form1& f) const override;
  bool montreEcritureAttendue(const Form1& f) const override;
  // Either approximate value, when both are accepted.
  QString reponseAttendue(const Form1& f) const override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 private:
  // The question line's places once its labels have their captions.
  static void dispose(Form1& f);
};
