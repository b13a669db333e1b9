// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The elevator figure of a sum a + b as data: its floors (0, a and a + b), its three arrows (the
// first move, the second, and the result from 0 straight to a + b), each with its label and the
// side of the arrow the label stands on. Its layout in a box of a given size is a pure function
// too, which gives the strokes and the texts in the order they are drawn; the window, the
// notebook screen and the report draw them each with their own means.
#include <QString>
#include <functional>
#include <vector>

namespace question {

struct Fleche {
  QString etiquette;     // as the pupil reads it ("+ 3", "– 2,5")
  bool aGauche = false;  // the label ends one blank left of the arrow (else starts one right)
  bool operator==(const Fleche&) const = default;
};

struct Ascenseur {
  float a = 0, b = 0;           // the two moves
  std::vector<float> etages;    // the floors 0, a and a + b
  std::vector<Fleche> fleches;  // the first move, the second, the result
  bool operator==(const Ascenseur&) const = default;
};

// A stroke of the figure: a floor (dotted) or an arrow and its head (solid).
struct Trait {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  unsigned rgb = 0;  // 0xRRGGBB
  bool pointille = false;
  int largeur = 1;  // in pixels
};

// A label, its top left corner at (x, y).
struct Inscription {
  float x = 0, y = 0;
  QString texte;
};

struct Figure {
  std::vector<Trait> traits;
  std::vector<Inscription> inscriptions;
};

// The figure in a box W × H (y grows downwards), with the given measure of a text's width and
// the height of a line of text. The largest of the three sizes spans 90 % of the box.
Figure dispose(const Ascenseur& e, float W, float H,
               const std::function<float(const QString&)>& largeur, float hauteur);

}  // namespace question
