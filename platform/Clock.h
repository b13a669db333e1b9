// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time of the program, in days (one second is 1/86400), to the whole second.
#include <chrono>

// One second, in days.
inline constexpr double Seconde = 1.0 / 86400.0;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;
};

// Reads a steady clock, so that a change of the computer's time can neither end nor freeze a
// question.
class SystemClock : public Clock {
 public:
  SystemClock();
  double now() override;

 private:
  std::chrono::steady_clock::time_point m_debut;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(double seconds = 0) : m_seconds(seconds) {}
  double now() override;
  void advanceSeconds(double n) { m_seconds += n; }
  double seconds() const { return m_seconds; }

 private:
  double m_seconds;
};
