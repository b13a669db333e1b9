// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values of a question rendered into picture boxes with the print model: the correction's
// lines into a box (Commentaire, or the notebook screen's), the elevator figure into another
// (Dessin, or the notebook's). What they print and draw is exactly what the activities printed
// and drew themselves, call for call.
#include <QColor>

#include "question/Valeur.h"

class PictureBox;

// Prints the lines from the current position; `taille` is the box's font size (the exponents
// are printed smaller and raised from it), `enValeur` the colour of the pieces set apart.
void imprimeCorrection(PictureBox& c, const question::Correction& v, float taille,
                       const QColor& enValeur);
// Clears the box, draws the figure in its whole inner area and shows the box.
void dessineAscenseur(PictureBox& d, const question::Ascenseur& e);
