// SPDX-License-Identifier: GPL-3.0-or-later
// The elevator figure. A vertical scale of floors (y grows downwards): the ground floor 0, the
// floor a reached by the first move and the floor a + b reached by the second; an arrow for each
// move and one from 0 straight to a + b. The largest of the three sizes spans 90 % of the box.
#include "activities/relatives/Ascenseur.h"

#include <algorithm>
#include <cmath>

#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {

// Prints one label as a line of its own, its text centred on the ordinate yMilieu.
void etiquette(PictureBox& d, float x, float yMilieu, const QString& texte) {
  d.setCurrentX(x);
  d.setCurrentY(yMilieu - d.textHeight(QStringLiteral("|")) / 2);
  d.printLine(texte);
}

}  // namespace

void DessineAscenseur(Form1& f, float a, float b) {
  if (a * b == 0) return;
  PictureBox& d = f.Dessin;
  d.setAutoRedraw(true);
  d.cls();

  const float W = d.scaleWidth(), H = d.scaleHeight();
  const float u = 0.045f * H;
  const float x0 = 0.09f * W;
  const float xA = 0.27f * W;
  const float xB = 0.39f * W;
  const float xS = 0.72f * W;
  const float somme = a + b;
  const float A = std::fabs(a), B = std::fabs(b), S = std::fabs(somme);
  float M = std::max(A, B);
  if (S > M) M = S;
  // Taken in double precision, so that a quotient that is a whole number is not cut one short.
  const float k = static_cast<float>(std::floor(0.9 * H / M));

  enum class Cas { DeuxMontees, DeuxDescentes, MonteeDescente, DescenteMontee };
  Cas cas;
  float y0, yA, yS;  // floors 0, a and a + b
  if (a > 0 && b > 0) {
    cas = Cas::DeuxMontees;
    y0 = u + k * S;
    yA = u + k * S - k * A;
    yS = u;
  } else if (a < 0 && b < 0) {
    cas = Cas::DeuxDescentes;
    y0 = u;
    yA = u + k * A;
    yS = u + k * S;
  } else if (a > 0) {
    cas = Cas::MonteeDescente;
    y0 = u + k * A;
    yA = u;
    yS = u + k * B;
  } else {
    cas = Cas::DescenteMontee;
    y0 = B > A ? u + k * (B - A) : u;
    yA = y0 + k * A;
    yS = y0 + k * (A - B);
  }

  // Floors, dotted, in the draw width left by the previous figure (1).
  d.setDrawStyle(StyleTrait::Pointille);
  d.line(0, y0, W, y0, RGB(64, 64, 64));
  d.line(xA - x0, yA, xB + x0, yA, RGB(128, 128, 128));
  d.line(xB - x0, yS, xS + x0, yS, RGB(128, 128, 128));

  // Arrows, solid and twice as wide.
  const QColor bleu = RGB(0, 128, 255), canard = RGB(0, 128, 128), vert = RGB(0, 255, 64);
  d.setDrawStyle(StyleTrait::Plein);
  d.setDrawWidth(2);
  d.line(xA, y0, xA, yA, bleu);
  d.line(xB, yA, xB, yS, canard);
  d.line(xS, y0, xS, yS, vert);

  // Arrowheads: two strokes back from each tip, downwards for an arrow that points up.
  const auto pointe = [&](float x, float y, bool monte, const QColor& c) {
    const float sens = monte ? 1.0f : -1.0f;
    d.line(x, y, x + 0.15f * u, y + sens * 0.5f * u, c);
    d.line(x, y, x - 0.15f * u, y + sens * 0.5f * u, c);
  };
  pointe(xA, yA, a > 0, bleu);
  pointe(xB, yS, b > 0, canard);
  pointe(xS, yS, somme >= 0, vert);

  // Labels: left of an arrow they end one blank before it, right of it they start one blank after.
  // The terms are written as the question writes them, rounded to thousandths, which sheds the
  // noise of their products by the scale; the sum, a single-precision result, is rounded to the
  // decimals its terms carry (– 8,1 and not – 8,099999).
  const QString texteA = AfficheArrondi(a, 3, -1, -1), texteB = AfficheArrondi(b, 3, -1, -1);
  const int decimales = std::max(DecimalesEcrites(texteA), DecimalesEcrites(texteB));
  const QString plus = QStringLiteral("+ ");
  const float blanc = d.textWidth(QStringLiteral(" "));
  const auto aGauche = [&](float x, const QString& texte) {
    return x - d.textWidth(QStringLiteral(" ") + texte);
  };
  const float milieu1 = (y0 + yA) / 2, milieu2 = (yA + yS) / 2, milieuS = (y0 + yS) / 2;
  QString resultat;
  switch (cas) {
    case Cas::DeuxMontees:
      etiquette(d, aGauche(xA, plus + texteA), milieu1, plus + texteA);
      etiquette(d, aGauche(xB, plus + texteB), milieu2, plus + texteB);
      resultat = plus + AfficheArrondi(somme, decimales, -1, -1);
      break;
    case Cas::DeuxDescentes:
      etiquette(d, aGauche(xA, texteA), milieu1, texteA);
      etiquette(d, aGauche(xB, texteB), milieu2, texteB);
      resultat = AfficheArrondi(somme, decimales, -1, -1);
      break;
    case Cas::MonteeDescente:
    case Cas::DescenteMontee: {
      const QString premier = cas == Cas::MonteeDescente ? plus + texteA : texteA;
      const QString second = cas == Cas::MonteeDescente ? texteB : plus + texteB;
      etiquette(d, aGauche(xA, premier), milieu1, premier);
      etiquette(d, xB + blanc, milieu2, second);
      resultat = (somme >= 0 ? plus : QString(QChar(0x2013)) + QStringLiteral(" ")) +
                 AfficheArrondi(S, decimales, -1, -1);
      break;
    }
  }
  etiquette(d, xS + blanc, milieuS, resultat);

  d.setDrawWidth(1);
  d.show();
  d.setAutoRedraw(false);
}
