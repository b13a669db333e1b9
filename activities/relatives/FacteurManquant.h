#pragma once
// Multiplications with a missing factor: the pupil types the second factor with its sign, a
// negative one inside parentheses.
#include "app/Activity.h"

class FacteurManquant : public Activity {
 public:
  void ask(Form1& f) override;
  void correct(Form1& f) override;
};
