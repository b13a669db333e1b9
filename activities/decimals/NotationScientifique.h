#pragma once
// Activity 8, scientific notation: numbers d x 10^n, with one non-zero digit before the comma of
// d and one or two after it. The first half of a run asks for the decimal writing of d x 10^n,
// the second half for the scientific writing of a decimal number.
#include "app/Activity.h"

struct ProgramState;

namespace scientifique {

// True while the pupil's good answers make up at most 51 % of those required: the question then
// asks for the decimal writing, otherwise for the scientific writing. Without a required count
// (never the case in a run) the ratio counts as 0, as judging counts it.
bool EcritureDecimale(const ProgramState& s);

}  // namespace scientifique

class NotationScientifique : public Activity {
 public:
  void ask(Form1& f) override;
  void correct(Form1& f) override;
};
