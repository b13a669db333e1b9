// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Clock.h"

#include <cmath>

namespace {
// An origin far from zero, so that readings look like a time of day and never go below it.
constexpr double Origine = 10000.0 * 86400.0;
}

SystemClock::SystemClock() : m_debut(std::chrono::steady_clock::now()) {}

double SystemClock::now() {
  const auto ecoule = std::chrono::steady_clock::now() - m_debut;
  const double s = std::floor(std::chrono::duration<double>(ecoule).count());
  return (Origine + s) / 86400.0;
}

double ManualClock::now() { return (Origine + std::floor(m_seconds)) / 86400.0; }
