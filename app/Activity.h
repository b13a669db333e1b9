#pragma once
// One activity of the menu: its generator (asks a question on a cleared question screen) and its
// worked correction (prints into Commentaire after a bad verdict).
#include <memory>

class Form1;

class Activity {
 public:
  virtual ~Activity() = default;
  virtual void ask(Form1& f) = 0;
  virtual void correct(Form1& f) = 0;
};

// The activity of an index 0..8 (nothing for an index that has none). Defined with the
// activities themselves; each window makes its own, so what an activity remembers lives as long
// as its window.
std::unique_ptr<Activity> creeActivite(int index);
