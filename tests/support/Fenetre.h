// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window for tests: a manual clock, a scripted random source, a screen of a chosen size, the
// start-up run and the window shown offscreen (which makes the first layout pass).
#include <QApplication>
#include <QTest>
#include <memory>

#include "app/Form1.h"
#include "platform/Clock.h"
#include "platform/Random.h"

// A broken random source that always gives the same value: no draw loop may freeze on it.
struct HasardConstant : RandomSource {
  explicit HasardConstant(float v) : v(v) {}
  float Rnd() override { return v; }
  void Randomize() override {}
  float v;
};

// The answer t written in the answer box and confirmed with the Entrée button.
inline void repond(Form1& f, const QString& t) {
  f.state.ReponseTapee = t;
  f.RéponseBox.setText(t);
  f.EntréeRéponse_Click();
}

struct Fenetre {
  explicit Fenetre(std::vector<float> tirages = {}, float ecranL = 15360, float ecranH = 11520)
      : random(std::move(tirages)) {
    f = std::make_unique<Form1>(clock, random);
    f->setScreenSize(ecranL, ecranH);
    f->onTerminer = [this] { termine = true; };
    f->Form_Load();
    f->show();
    QCoreApplication::processEvents();
  }
  // Lets the clock run n seconds, with a tick of the timer after each second.
  void attends(int secondes) {
    for (int i = 0; i < secondes; ++i) {
      clock.advanceSeconds(1);
      if (f->Timer1.enabled()) f->Timer1_Timer();
    }
  }
  Form1& operator*() { return *f; }
  Form1* operator->() { return f.get(); }

  ManualClock clock{1000};
  ScriptedRandom random;
  std::unique_ptr<Form1> f;
  bool termine = false;
};
