// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elevator figure beside the correction of a sum a + b: the floors 0, a and a + b on one
// vertical scale, an arrow for each move and one for the result, each labelled with its value.
class Form1;

// Draws into f.Dessin and shows it; does nothing at all when a or b is zero.
void DessineAscenseur(Form1& f, float a, float b);
