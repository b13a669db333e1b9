// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Units the program is written in: lengths in twips (1/1440 inch, 15 to a device-independent
// pixel at 96 dpi), font sizes in points, colours as RGB(r, g, b).
#include <QColor>
#include <QFont>
#include <cmath>

constexpr float TwipsParPixel = 15.0f;

inline int versPixels(float twips) {
  if (!std::isfinite(twips)) return 0;
  const double px = std::nearbyint(static_cast<double>(twips) / TwipsParPixel);
  if (px > 1e6) return 1000000;
  if (px < -1e6) return -1000000;
  return static_cast<int>(px);
}
inline float versTwips(double pixels) { return static_cast<float>(pixels * TwipsParPixel); }

inline QColor RGB(int r, int g, int b) { return QColor(r, g, b); }

// Width and height, in twips, of a text in a font, measured at 96 dpi whatever the screen says.
// A carriage return (or line feed) starts a new line: the width is that of the longest line.
float largeurTexte(const QFont& font, const QString& texte);
float hauteurTexte(const QFont& font, const QString& texte);
// Height of one line of the font, in twips.
float hauteurLigne(const QFont& font);
// One line of a font at 96 dpi, in pixels: from its top to the baseline, and its whole height.
struct LigneDePolice {
  double montee, hauteur;
};
LigneDePolice ligneDePolice(const QFont& font);
// The font the toolkit is given for a font of the program: itself when its family is installed,
// otherwise with the first installed family set to stand in for it (QFont::insertSubstitution).
// Given the stand-in's name, the toolkit finds it at once; given a missing name, it asks the font
// configuration for the nearest fonts first, each time a new size or weight is used. Asked of the
// font database once per family, when a font is first measured or drawn.
QFont policeInstallee(const QFont& font);
// Font with a size in points, set exactly.
void tailleDePolice(QFont& font, float points);

enum class Alignement { Gauche, Droite, Centre };
enum class StyleTrait { Plein, Pointille };
enum class EtatFenetre { Normal, Reduit, Agrandi };
