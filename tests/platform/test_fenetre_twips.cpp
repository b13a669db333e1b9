// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/FenetreTwips.h"

namespace {

// A bare top-level widget with its twips model, counting what the model tells its owner.
struct Modele {
  Modele() : fenetre(widget) {
    fenetre.onRedimension = [this] { ++redimensions; };
    fenetre.onSurface = [this] { ++surfaces; };
    fenetre.setScreenSize(15360, 11520);
  }
  QWidget widget;
  FenetreTwips fenetre;
  int redimensions = 0;
  int surfaces = 0;
};

TEST(FenetreTwips, SizeChangesLayOutMovesAndSameValuesDoNot) {
  // Offscreen there is no frame: the inner area Qt is given is the outer frame.
  Modele m;
  struct Pas {
    const char* nom;
    void (FenetreTwips::*change)(float);
    float valeur;
    int redimensions;  // passes asked of the owner by this step
  };
  const Pas pas[] = {{"width", &FenetreTwips::setWidth, 12000, 1},
                     {"height", &FenetreTwips::setHeight, 9000, 1},
                     {"same width", &FenetreTwips::setWidth, 12000, 0},
                     {"left", &FenetreTwips::setLeft, 1500, 0},
                     {"top", &FenetreTwips::setTop, 750, 0}};
  for (const Pas& p : pas) {
    const int avant = m.redimensions;
    (m.fenetre.*p.change)(p.valeur);
    EXPECT_EQ(m.redimensions - avant, p.redimensions) << p.nom;
  }
  EXPECT_EQ(m.widget.geometry(), QRect(100, 50, 800, 600));
  EXPECT_FLOAT_EQ(m.fenetre.scaleWidth(), 12000);
  EXPECT_FLOAT_EQ(m.fenetre.scaleHeight(), 9000);
  EXPECT_EQ(m.surfaces, 4);  // every applied change, the one left unchanged aside
}

TEST(FenetreTwips, MaximizedFillsTheScreenAndNormalGivesTheFrameBack) {
  Modele m;
  m.fenetre.setWidth(9000);
  m.fenetre.setHeight(6000);
  m.fenetre.setLeft(600);
  m.fenetre.setTop(300);
  const int avant = m.redimensions;

  m.fenetre.setWindowState(EtatFenetre::Agrandi);
  EXPECT_EQ(m.fenetre.windowState(), EtatFenetre::Agrandi);
  EXPECT_FLOAT_EQ(m.fenetre.left(), 0);
  EXPECT_FLOAT_EQ(m.fenetre.top(), 0);
  EXPECT_FLOAT_EQ(m.fenetre.width(), 15360);
  EXPECT_FLOAT_EQ(m.fenetre.height(), 11520);

  m.fenetre.setWindowState(EtatFenetre::Normal);
  EXPECT_FLOAT_EQ(m.fenetre.left(), 600);
  EXPECT_FLOAT_EQ(m.fenetre.top(), 300);
  EXPECT_FLOAT_EQ(m.fenetre.width(), 9000);
  EXPECT_FLOAT_EQ(m.fenetre.height(), 6000);
  EXPECT_EQ(m.widget.geometry(), QRect(40, 20, 600, 400));
  EXPECT_EQ(m.redimensions - avant, 2);  // one pass for each change of state
}

}  // namespace
