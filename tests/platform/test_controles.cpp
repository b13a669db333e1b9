#include <gtest/gtest.h>

#include <QWidget>

#include "platform/Controls.h"

namespace {

// A bar: a frame with a border and a value box inside it, as wide and high as the frame's inner
// area. The value must cover that area exactly, inside the border on every side, or a line of the
// frame's colour shows along one edge and a full bar reads as not quite full.
TEST(Controles, ABoxInsideABorderedFrameCoversItsInnerAreaExactly) {
  for (const bool bordAvant : {true, false}) {
    PictureBox cadre, valeur;
    cadre.move(1200, 300, 1656, 288);  // 110.4 x 19.2 pixels
    if (bordAvant) cadre.setBorder(true);
    valeur.placeIn(cadre);
    if (!bordAvant) cadre.setBorder(true);  // a border given later moves the contents too
    valeur.move(0, 0, cadre.scaleWidth(), cadre.scaleHeight());

    const QRect interieur = cadre.widget()->rect().adjusted(1, 1, -1, -1);
    EXPECT_EQ(valeur.widget()->geometry(), interieur) << "border set " << (bordAvant ? "first" : "last");
  }
}

TEST(Controles, ABoxWithoutBorderKeepsItsContentsAtItsCorner) {
  PictureBox cadre, valeur;
  cadre.move(0, 0, 1500, 300);
  valeur.placeIn(cadre);
  valeur.move(0, 0, 1500, 300);
  EXPECT_EQ(valeur.widget()->geometry(), QRect(0, 0, 100, 20));
}

}  // namespace
