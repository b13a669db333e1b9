// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elevator figure beside the correction of a sum a + b: the floors 0, a and a + b on one
// vertical scale, an arrow for each move and one for the result, each labelled with its value.
#include "question/Ascenseur.h"

class Form1;

// The figure of a + b as data, its labels written as the pupil reads them.
question::Ascenseur ascenseur(float a, float b);
// Draws it into f.Dessin and shows it; does nothing at all when a or b is zero.
void DessineAscenseur(Form1& f, float a, float b);
