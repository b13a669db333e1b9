// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Random.h"

#include <chrono>

// Keeps the top 24 of 32 bits, which a float holds exactly, so the largest draw is
// 16777215/16777216 and rounding cannot reach 1. SystemRandom and the end of a script both draw
// through it.
float tirageUniforme(std::mt19937& g) {
  return static_cast<float>(g() >> 8) * (1.0f / 16777216.0f);
}

SystemRandom::SystemRandom() { Randomize(); }

float SystemRandom::Rnd() { return tirageUniforme(m_gen); }

void SystemRandom::Randomize() {
  std::random_device rd;
  const auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  std::seed_seq seq{static_cast<unsigned>(t), static_cast<unsigned>(t >> 32), rd(), rd()};
  m_gen.seed(seq);
}

ScriptedRandom::ScriptedRandom(std::vector<float> values, unsigned seed)
    : m_values(std::move(values)), m_gen(seed) {}

float ScriptedRandom::Rnd() {
  ++m_drawn;
  if (m_next < m_values.size()) return m_values[m_next++];
  return tirageUniforme(m_gen);
}

void ScriptedRandom::push(std::vector<float> values) {
  // Values already drawn are removed first, so the unread ones stay ahead of the new ones.
  m_values.erase(m_values.begin(), m_values.begin() + static_cast<std::ptrdiff_t>(m_next));
  m_next = 0;
  m_values.insert(m_values.end(), values.begin(), values.end());
}
