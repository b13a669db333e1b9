// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font-size rule of the window: Int(Zoom x k) x q points, the integer step taken on the
// single-precision product.
#include <cmath>

inline float TaillePolice(float zoom, float k, float q = 0.75f) {
  const float produit = zoom * k;
  return std::floor(produit) * q;
}
