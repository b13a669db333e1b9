// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The signs of the two factors of a product, from one draw s in 0..9: the first negative for
// 0, 4, 7; the second for 1, 5, 8; both for 2, 6, 9; neither for 3.
inline void AppliqueSignes(int s, int& a, int& b) {
  switch (s) {
    case 0: case 4: case 7: a = -a; break;
    case 1: case 5: case 8: b = -b; break;
    case 2: case 6: case 9: a = -a; b = -b; break;
    default: break;
  }
}
