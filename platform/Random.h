// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Uniform single-precision draws in [0, 1).
#include <random>
#include <vector>

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual float Rnd() = 0;
  virtual void Randomize() = 0;
};

// Reseeded from a high-resolution clock and the system's entropy at each Randomize, so that two
// questions asked within the same second never repeat the same draws.
class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  float Rnd() override;
  void Randomize() override;

 private:
  std::mt19937 m_gen;
};

// For tests: the given values in order, then a fixed-seed generator. Randomize changes nothing,
// so that a script survives the reseeding at each question.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<float> values = {}, unsigned seed = 12345);
  float Rnd() override;
  void Randomize() override {}
  void push(std::vector<float> values);
  std::size_t remaining() const { return m_values.size() - m_next; }
  std::size_t drawn() const { return m_drawn; }

 private:
  std::vector<float> m_values;
  std::size_t m_next = 0;
  std::size_t m_drawn = 0;
  std::mt19937 m_gen;
};

// A uniform float in [0, 1) from 24 random bits.
float tirageUniforme(std::mt19937& g);
