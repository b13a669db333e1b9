// SPDX-License-Identifier: GPL-3.0-or-later
// The clock counts whole seconds on a steady source; the random source is reseeded finely.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

TEST(Horloge, SecondesEntieresEtCroissantes) {
  SystemClock c;
  const double a = c.now();
  EXPECT_NEAR(a * 86400, std::round(a * 86400), 1e-4);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(c.now(), a);

  ManualClock m(10);
  const double debut = m.now();
  m.advanceSeconds(0.6);
  EXPECT_EQ(m.now(), debut);  // read to the whole second
  m.advanceSeconds(0.4);
  EXPECT_NEAR((m.now() - debut) * 86400, 1, 1e-6);
}

// Two questions asked within the same second must not repeat the same draws.
TEST(Hasard, DeuxReensemencementsDansLaMemeSeconde) {
  SystemRandom r;
  std::set<std::vector<float>> suites;
  for (int i = 0; i < 20; ++i) {
    r.Randomize();
    suites.insert({r.Rnd(), r.Rnd(), r.Rnd(), r.Rnd()});
  }
  EXPECT_EQ(suites.size(), 20u);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Rnd();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
  }
}

TEST(Hasard, SuiteScripteePuisGraineFixe) {
  ScriptedRandom a({0.25f, 0.5f}), b({0.25f, 0.5f});
  a.Randomize();
  EXPECT_EQ(a.Rnd(), 0.25f);
  EXPECT_EQ(a.Rnd(), 0.5f);
  EXPECT_EQ(b.Rnd(), 0.25f);
  EXPECT_EQ(b.Rnd(), 0.5f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Rnd(), b.Rnd());
  EXPECT_EQ(a.drawn(), 7u);
}

}  // namespace
