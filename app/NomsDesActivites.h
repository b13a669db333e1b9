// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The nine activities' names as the menu writes them; the class's report lists each activity by
// the same name, the one the pupil chose it by.
inline constexpr const char* NomsDesActivites[9] = {
    "(1) Somme de deux entiers relatifs",
    "(2) Somme de deux nombres décimaux (relatifs)",
    "(3) Somme de plusieurs nombres relatifs",
    "(4) Produit de deux entiers relatifs",
    "(5) Multiplications à trous (avec calcul du signe)",
    "(6) Produit de deux décimaux relatifs",
    "(7) Valeurs approchées",
    "(8) Notation scientifique",
    "(9) Calculs numériques"};
