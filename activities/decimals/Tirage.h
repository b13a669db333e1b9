// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws of the decimal-writing activities: a whole number round(Rnd x n + c), and a draw made
// again until its value is accepted.
#include <cmath>

#include "platform/Random.h"

namespace tirages {

// round(Rnd x etendue + debut) in single precision, ties to even: the two end values are half as
// likely as the values between them.
inline int Tire(RandomSource& r, float etendue, float debut) {
  const float x = r.Rnd() * etendue + debut;
  return static_cast<int>(std::nearbyint(x));
}

// Draws again until `accepte` takes the value. Every loop of these activities has values left to
// accept, so a sound random source ends it after a few draws; a broken one (always the same value)
// must not freeze the window, so after many refused draws the first accepted value from `min` to
// `max` is taken instead.
constexpr int TiragesAuPlus = 10000;

template <class Tirage, class Accepte>
int TireJusqua(Tirage tirage, Accepte accepte, int min, int max) {
  for (int i = 0; i < TiragesAuPlus; ++i) {
    const int v = tirage();
    if (v >= min && v <= max && accepte(v)) return v;
  }
  for (int v = min; v <= max; ++v)
    if (accepte(v)) return v;
  return min;
}

}  // namespace tirages
