// SPDX-License-Identifier: GPL-3.0-or-later
#include "question/Ascenseur.h"

#include <algorithm>
#include <cmath>

namespace question {

Figure dispose(const Ascenseur& e, float W, float H,
               const std::function<float(const QString&)>& largeur, float hauteur) {
  Figure fig;
  if (e.fleches.size() < 3) return fig;
  const float a = e.a, b = e.b;
  const float u = 0.045f * H;
  const float x0 = 0.09f * W;
  const float xA = 0.27f * W;
  const float xB = 0.39f * W;
  const float xS = 0.72f * W;
  const float somme = a + b;
  const float A = std::fabs(a), B = std::fabs(b), S = std::fabs(somme);
  float M = std::max(A, B);
  if (S > M) M = S;
  if (M == 0) return fig;
  // Taken in double precision, so that a quotient that is a whole number is not cut one short.
  const float k = static_cast<float>(std::floor(0.9 * H / M));

  float y0, yA, yS;  // floors 0, a and a + b
  if (a > 0 && b > 0) {
    y0 = u + k * S;
    yA = u + k * S - k * A;
    yS = u;
  } else if (a < 0 && b < 0) {
    y0 = u;
    yA = u + k * A;
    yS = u + k * S;
  } else if (a > 0) {
    y0 = u + k * A;
    yA = u;
    yS = u + k * B;
  } else {
    y0 = B > A ? u + k * (B - A) : u;
    yA = y0 + k * A;
    yS = y0 + k * (A - B);
  }

  // Floors, dotted, then the arrows, solid and twice as wide.
  fig.traits.push_back({0, y0, W, y0, 0x404040, true, 1});
  fig.traits.push_back({xA - x0, yA, xB + x0, yA, 0x808080, true, 1});
  fig.traits.push_back({xB - x0, yS, xS + x0, yS, 0x808080, true, 1});
  const unsigned bleu = 0x0080FF, canard = 0x008080, vert = 0x00FF40;
  fig.traits.push_back({xA, y0, xA, yA, bleu, false, 2});
  fig.traits.push_back({xB, yA, xB, yS, canard, false, 2});
  fig.traits.push_back({xS, y0, xS, yS, vert, false, 2});
  // Arrowheads: two strokes back from each tip, downwards for an arrow that points up.
  const auto pointe = [&](float x, float y, bool monte, unsigned c) {
    const float sens = monte ? 1.0f : -1.0f;
    fig.traits.push_back({x, y, x + 0.15f * u, y + sens * 0.5f * u, c, false, 2});
    fig.traits.push_back({x, y, x - 0.15f * u, y + sens * 0.5f * u, c, false, 2});
  };
  pointe(xA, yA, a > 0, bleu);
  pointe(xB, yS, b > 0, canard);
  pointe(xS, yS, somme >= 0, vert);

  // Labels centred on the middle of their arrows: left of an arrow they end one blank before it,
  // right of it they start one blank after.
  const float blanc = largeur(QStringLiteral(" "));
  const float xs[3] = {xA, xB, xS};
  const float milieux[3] = {(y0 + yA) / 2, (yA + yS) / 2, (y0 + yS) / 2};
  for (int i = 0; i < 3; ++i) {
    const Fleche& f = e.fleches[static_cast<size_t>(i)];
    const float x = f.aGauche ? xs[i] - largeur(QStringLiteral(" ") + f.etiquette) : xs[i] + blanc;
    fig.inscriptions.push_back({x, milieux[i] - hauteur / 2, f.etiquette});
  }
  return fig;
}

}  // namespace question
