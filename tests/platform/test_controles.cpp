#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <vector>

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

// A control hidden or disabled while it holds the focus keeps it, quietly, until the program
// gives it elsewhere: the toolkit would pass it on to the next command of the chain, here one
// placed out of sight, which a screen reader then announces. Tab still goes along the chain.
TEST(Controles, CacheOuDesactiveAvecLeFocusLeGardeSansBruit) {
  enum class Change { CacheLaBoite, DesactiveLaBoite, CacheLeConteneur };
  for (const Change change : {Change::CacheLaBoite, Change::DesactiveLaBoite,
                              Change::CacheLeConteneur}) {
    SCOPED_TRACE(static_cast<int>(change));
    QWidget fenetre;
    PictureBox fond, cadre;
    fond.widget()->setParent(&fenetre);
    fond.move(0, 0, 6000, 3000);
    cadre.placeIn(fond);
    cadre.move(0, 0, 3000, 1500);
    TextBox boite;
    boite.placeIn(cadre);
    boite.move(300, 300, 1500, 300);
    CommandButton hors;  // above the window, as the program's hidden commands are
    hors.placeIn(fond);
    hors.move(0, -3000, 1200, 300);
    Label etiquette;
    etiquette.placeIn(fond);
    etiquette.move(3000, 300, 1500, 300);
    fenetre.resize(400, 200);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    boite.setFocus();
    ASSERT_TRUE(boite.hasFocus());

    std::vector<QWidget*> suivis;
    const auto lien = QObject::connect(qApp, &QApplication::focusChanged,
                                       [&](QWidget*, QWidget* vers) { suivis.push_back(vers); });
    if (change == Change::CacheLaBoite) boite.hide();
    if (change == Change::DesactiveLaBoite) boite.setEnabled(false);
    if (change == Change::CacheLeConteneur) cadre.hide();
    EXPECT_TRUE(suivis.empty());
    EXPECT_FALSE(hors.widget()->hasFocus());
    etiquette.setFocus();
    EXPECT_EQ(suivis, std::vector<QWidget*>{etiquette.widget()});

    // Shown and enabled again, the box passes the focus on with Tab as before.
    boite.setEnabled(true);
    cadre.show();
    boite.show();
    boite.setFocus();
    suivis.clear();
    QTest::keyClick(boite.widget(), Qt::Key_Tab);
    EXPECT_EQ(suivis, std::vector<QWidget*>{hors.widget()});
    QObject::disconnect(lien);
  }
}

}  // namespace
