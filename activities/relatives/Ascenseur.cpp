// SPDX-License-Identifier: GPL-3.0-or-later
// The elevator figure's data: its floors, and its arrows with their labels. Where they stand in
// the box is the figure's layout (question/Ascenseur.cpp).
#include "activities/relatives/Ascenseur.h"

#include <algorithm>
#include <cmath>

#include "app/Form1.h"
#include "app/Rendu.h"
#include "numbers/Nombres.h"

question::Ascenseur ascenseur(float a, float b) {
  question::Ascenseur e;
  e.a = a;
  e.b = b;
  const float somme = a + b;
  e.etages = {0, a, somme};
  // The terms are written as the question writes them, rounded to thousandths, which sheds the
  // noise of their products by the scale; the sum, a single-precision result, is rounded to the
  // decimals its terms carry (– 8,1 and not – 8,099999).
  const QString texteA = AfficheArrondi(a, 3, -1, -1), texteB = AfficheArrondi(b, 3, -1, -1);
  const int decimales = std::max(DecimalesEcrites(texteA), DecimalesEcrites(texteB));
  const QString plus = QStringLiteral("+ ");
  if (a > 0 && b > 0) {
    e.fleches = {{plus + texteA, true},
                 {plus + texteB, true},
                 {plus + AfficheArrondi(somme, decimales, -1, -1), false}};
  } else if (a < 0 && b < 0) {
    e.fleches = {{texteA, true}, {texteB, true}, {AfficheArrondi(somme, decimales, -1, -1), false}};
  } else {
    // One move up, one down: the second label stands right of its arrow.
    const bool monteeDabord = a > 0;
    const QString signe = somme >= 0 ? plus : QString(QChar(0x2013)) + QStringLiteral(" ");
    e.fleches = {{monteeDabord ? plus + texteA : texteA, true},
                 {monteeDabord ? texteB : plus + texteB, false},
                 {signe + AfficheArrondi(std::fabs(somme), decimales, -1, -1), false}};
  }
  return e;
}

void DessineAscenseur(Form1& f, float a, float b) {
  if (a * b == 0) return;
  dessineAscenseur(f.Dessin, ascenseur(a, b));
}
