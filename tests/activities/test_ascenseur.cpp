// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "activities/relatives/Ascenseur.h"
#include "numbers/Nombres.h"
#include "tests/support/Fenetre.h"

namespace {

const QString T = QString(QChar(0x2013));
constexpr float W = 1815, H = 4065;

struct Ascenseur : ::testing::Test {
  Ascenseur() {
    f->Dessin.setWidth(W);
    f->Dessin.setHeight(H);
    f->Dessin.hide();
  }
  PictureBox& d() { return f->Dessin; }
  Fenetre f;
};

void verifieTrait(const DrawOp& op, float x1, float y1, float x2, float y2, QColor c, int largeur,
                  StyleTrait style, const char* nom) {
  SCOPED_TRACE(nom);
  EXPECT_EQ(op.kind, DrawOp::Kind::Line);
  EXPECT_NEAR(op.x1, x1, 0.01);
  EXPECT_NEAR(op.y1, y1, 0.01);
  EXPECT_NEAR(op.x2, x2, 0.01);
  EXPECT_NEAR(op.y2, y2, 0.01);
  EXPECT_EQ(op.color, c);
  EXPECT_EQ(op.width, largeur);
  EXPECT_EQ(op.style, style);
}

TEST_F(Ascenseur, TwoThenMinusFive) {
  DessineAscenseur(*f, 2, -5);
  const float u = 182.925f, xA = 490.05f, xB = 707.85f, xS = 1306.8f, x0 = 163.35f;
  const float y0 = 1644.925f, ya = 182.925f, yab = 3837.925f;
  const float px = 0.15f * u, py = 0.5f * u;
  const QColor gris = RGB(128, 128, 128), bleu = RGB(0, 128, 255), canard = RGB(0, 128, 128),
               vert = RGB(0, 255, 64);
  const auto& ops = d().drawOps();
  ASSERT_EQ(ops.size(), 12u);
  const StyleTrait P = StyleTrait::Pointille, S = StyleTrait::Plein;
  verifieTrait(ops[0], 0, y0, W, y0, RGB(64, 64, 64), 1, P, "ground floor");
  verifieTrait(ops[1], xA - x0, ya, xB + x0, ya, gris, 1, P, "floor 2");
  verifieTrait(ops[2], xB - x0, yab, xS + x0, yab, gris, 1, P, "floor -3");
  verifieTrait(ops[3], xA, y0, xA, ya, bleu, 2, S, "first move, up");
  verifieTrait(ops[4], xB, ya, xB, yab, canard, 2, S, "second move, down");
  verifieTrait(ops[5], xS, y0, xS, yab, vert, 2, S, "result, down");
  verifieTrait(ops[6], xA, ya, xA + px, ya + py, bleu, 2, S, "head 1, right stroke");
  verifieTrait(ops[7], xA, ya, xA - px, ya + py, bleu, 2, S, "head 1, left stroke");
  verifieTrait(ops[8], xB, yab, xB + px, yab - py, canard, 2, S, "head 2, right stroke");
  verifieTrait(ops[9], xB, yab, xB - px, yab - py, canard, 2, S, "head 2, left stroke");
  verifieTrait(ops[10], xS, yab, xS + px, yab - py, vert, 2, S, "head 3, right stroke");
  verifieTrait(ops[11], xS, yab, xS - px, yab - py, vert, 2, S, "head 3, left stroke");

  // Labels: "+ 2" ends one blank before the blue arrow, the two others start one blank after
  // theirs; each is centred on the middle of its arrow.
  EXPECT_EQ(d().printedLines(), (QStringList{"+ 2", T + " 5", T + " 3"}));
  const auto morceaux = d().printedTexts();
  ASSERT_EQ(morceaux.size(), 3u);
  const float blanc = d().textWidth(" "), demi = d().textHeight("|") / 2;
  EXPECT_NEAR(morceaux[0].x + d().textWidth("+ 2") + blanc, xA, 1.0);
  EXPECT_NEAR(morceaux[1].x, xB + blanc, 0.01);
  EXPECT_NEAR(morceaux[2].x, xS + blanc, 0.01);
  EXPECT_NEAR(morceaux[0].y + demi, 913.925, 0.01);
  EXPECT_NEAR(morceaux[1].y + demi, 2010.425, 0.01);
  EXPECT_NEAR(morceaux[2].y + demi, 2741.425, 0.01);

  EXPECT_TRUE(d().visible());
  EXPECT_EQ(d().drawWidth(), 1);
  EXPECT_EQ(d().drawStyle(), StyleTrait::Plein);
  EXPECT_FALSE(d().autoRedraw());
}

// The shape of the figure in each case: one scale y(v) = y0 - k v for the three floors, the
// highest floor at the top margin, the largest size spanning k x M <= 90 % of the height, arrows
// pointing the way of their move, and the labels of the case.
TEST_F(Ascenseur, CasesOfTheFigure) {
  struct Cas {
    const char* nom;
    float a, b;
    QStringList etiquettes;
    bool sommeADroite;  // the second label right of its arrow (mixed cases)
  };
  const Cas cas[] = {
      {"both up", 3, 4, {"+ 3", "+ 4", "+ 7"}, false},
      {"both down", -3, -4, {T + " 3", T + " 4", T + " 7"}, false},
      {"up then down, result up", 7, -4, {"+ 7", T + " 4", "+ 3"}, true},
      {"up then down, result down", 2, -5, {"+ 2", T + " 5", T + " 3"}, true},
      {"down then up, longer second move", -2, 5, {T + " 2", "+ 5", "+ 3"}, true},
      {"down then up, longer first move", -5, 2, {T + " 5", "+ 2", T + " 3"}, true},
      {"decimals", -12 * 0.3f, 5 * 0.3f, {T + " 3,6", "+ 1,5", T + " 2,1"}, true},
      {"decimal sum both down", -12 * 0.3f, -5 * 0.3f, {T + " 3,6", T + " 1,5", T + " 5,1"}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    DessineAscenseur(*f, c.a, c.b);
    const auto& ops = d().drawOps();
    ASSERT_EQ(ops.size(), 12u);
    const double s = static_cast<double>(c.a) + c.b;
    const double M = std::max({std::fabs(static_cast<double>(c.a)), std::fabs(static_cast<double>(c.b)), std::fabs(s)});
    const double k = std::floor(0.9 * H / M);
    const double u = 0.045 * H;
    const double y0 = ops[0].y1, ya = ops[1].y1, ys = ops[2].y1;
    EXPECT_NEAR(ya, y0 - k * c.a, 0.05);
    EXPECT_NEAR(ys, y0 - k * s, 0.05);
    EXPECT_NEAR(std::min({y0, ya, ys}), u, 0.05);
    EXPECT_LE(std::max({y0, ya, ys}), u + k * M + 0.05);
    EXPECT_LE(std::max({y0, ya, ys}), 0.945 * H);
    EXPECT_GT(k * M, 0.9 * H - M);  // k is the largest whole unit that fits

    // Arrows go from their start to the floor they reach; heads go back from the tip.
    EXPECT_NEAR(ops[3].y1, y0, 0.05);
    EXPECT_NEAR(ops[3].y2, ya, 0.05);
    EXPECT_NEAR(ops[4].y1, ya, 0.05);
    EXPECT_NEAR(ops[4].y2, ys, 0.05);
    EXPECT_NEAR(ops[5].y1, y0, 0.05);
    EXPECT_NEAR(ops[5].y2, ys, 0.05);
    const bool monte[3] = {c.a > 0, c.b > 0, s >= 0};
    for (int i = 0; i < 3; ++i) {
      const DrawOp& fleche = ops[static_cast<size_t>(3 + i)];
      for (int j = 0; j < 2; ++j) {
        const DrawOp& trait = ops[static_cast<size_t>(6 + 2 * i + j)];
        EXPECT_FLOAT_EQ(trait.x1, fleche.x2);
        EXPECT_FLOAT_EQ(trait.y1, fleche.y2);
        EXPECT_EQ(trait.y2 > trait.y1, monte[i]) << "arrowhead " << i;
        EXPECT_EQ(trait.x2 > trait.x1, j == 0);
        EXPECT_EQ(trait.color, fleche.color);
      }
    }
    EXPECT_EQ(d().printedLines(), c.etiquettes);
    const auto morceaux = d().printedTexts();
    ASSERT_EQ(morceaux.size(), 3u);
    EXPECT_EQ(morceaux[1].x > ops[4].x1, c.sommeADroite);
    EXPECT_LT(morceaux[0].x, ops[3].x1);
    EXPECT_GT(morceaux[2].x, ops[5].x1);
  }
}

TEST_F(Ascenseur, ZeroTermDrawsNothingAndClearsNothing) {
  d().printLine("avant");
  for (const auto& [a, b] : {std::pair<float, float>{0, 3}, {-4, 0}, {0, 0}}) {
    DessineAscenseur(*f, a, b);
    EXPECT_EQ(d().printedLines(), QStringList{"avant"}) << a << " " << b;
    EXPECT_TRUE(d().drawOps().empty());
    EXPECT_FALSE(d().visible());
  }
}

TEST_F(Ascenseur, EachFigureReplacesTheLast) {
  DessineAscenseur(*f, -7, -4);
  DessineAscenseur(*f, 3, 4);
  EXPECT_EQ(d().drawOps().size(), 12u);
  EXPECT_EQ(d().printedLines(), (QStringList{"+ 3", "+ 4", "+ 7"}));
  // The floors of the new figure are dotted and thin again after the wide arrows of the last.
  EXPECT_EQ(d().drawOps()[0].width, 1);
  EXPECT_EQ(d().drawOps()[0].style, StyleTrait::Pointille);
}

}  // namespace
