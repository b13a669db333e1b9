// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "tests/support/Fenetre.h"

namespace {

const QColor Gris = RGB(64, 64, 64);
const QColor Bleu = RGB(0, 0, 192);

// Index of the size label whose caption is the given percentage.
int labelDeTaille(Form1& f, const QString& legende) {
  for (int i = 1; i <= 10; ++i)
    if (f.LblZoom[i].caption() == legende) return i;
  return -1;
}

TEST(Options, SizesAndFormatsGiveTheWindowSizeAndZoom) {
  struct Cas {
    float ecranL, ecranH;
    const char* taille;
    int format;  // 1 Ecran, 2 4/3, 3 16/9
    float largeur, hauteur, zoom;
  };
  const Cas cas[] = {
      {15360, 11520, "100%", 1, 15360, 11505, 1.6f},
      {15360, 11520, "80%", 2, 12288, 9201, 1.28f},
      {15360, 11520, "100%", 3, 15360, 8625, 1.2f},
      {15360, 11520, "50%", 1, 7680, 5745, 0.8f},
      {28800, 16200, "100%", 3, 28800, 16185, 2.25f},
      // A screen wider than 16:9: as wide as 16:9 allows at the chosen height.
      {28800, 12000, "90%", 3, 10800.0f * 16 / 9, 10785, 1.5f},
      // 4:3 on a 16:9 screen: the chosen height, a narrower window.
      {28800, 16200, "75%", 2, 12150.0f * 4 / 3, 12135, 12150 / 7200.0f},
  };
  for (const Cas& c : cas) {
    Fenetre f({}, c.ecranL, c.ecranH);
    const QString nom = QStringLiteral("%1 format %2 on %3 x %4")
                            .arg(QLatin1String(c.taille))
                            .arg(c.format)
                            .arg(c.ecranL)
                            .arg(c.ecranH);
    const int i = labelDeTaille(*f, QLatin1String(c.taille));
    ASSERT_GT(i, 0) << c.taille;
    f->LblForme_Click(c.format);
    f->LblZoom_Click(i);
    EXPECT_FLOAT_EQ(f->width(), c.largeur) << nom.toStdString();
    EXPECT_FLOAT_EQ(f->height(), c.hauteur) << nom.toStdString();
    EXPECT_FLOAT_EQ(f->state.Zoom, c.zoom) << nom.toStdString();
    EXPECT_EQ(f->LblZoom[i].foreColor(), Bleu);
    EXPECT_EQ(f->LblForme[c.format].foreColor(), c.format == 1 ? Gris : Bleu);
    EXPECT_EQ(f->state.RedimEnCours, 0);
    EXPECT_EQ(f->state.FormePrete, 1);
    // Every other size label is grey.
    for (int j = 1; j <= 10; ++j)
      if (j != i) {
        EXPECT_EQ(f->LblZoom[j].foreColor(), Gris) << j;
      }
  }
}

TEST(Options, TheFirstOfTheTwoSizeChangesIsNotLaidOut) {
  // 16/9 at 60 %, then 100 %: the width grows first, to 15360 at the old height 5169. Laid out
  // alone, that width would be cut back to 16:9 of the old height and the new height computed
  // from it; only the final size must go through the layout.
  Fenetre f;
  f->LblForme_Click(3);
  f->LblZoom_Click(labelDeTaille(*f, QStringLiteral("60%")));
  ASSERT_FLOAT_EQ(f->width(), 9216);
  ASSERT_FLOAT_EQ(f->height(), 5169);
  EXPECT_FLOAT_EQ(f->state.Zoom, 0.72f);
  f->LblZoom_Click(1);
  EXPECT_FLOAT_EQ(f->width(), 15360);
  EXPECT_FLOAT_EQ(f->height(), 8625);
  EXPECT_FLOAT_EQ(f->state.Zoom, 1.2f);
  EXPECT_FLOAT_EQ(f->state.LargeurFenetre, 15360);
  EXPECT_FLOAT_EQ(f->state.HauteurFenetre, 8625);
  EXPECT_EQ(f->LblForme[3].foreColor(), Bleu);
}

TEST(Options, ClickingTheCurrentFormatDoesNothingTheCurrentSizeAppliesAgain) {
  Fenetre f;
  ASSERT_EQ(f->LblForme[1].foreColor(), Gris);  // current, yet grey after start-up
  f->setWidth(12000);
  const float L = f->width(), H = f->height();
  f->LblForme_Click(1);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_EQ(f->LblForme[1].foreColor(), Gris);

  f->LblZoom_Click(1);  // 100%, already the chosen size
  EXPECT_FLOAT_EQ(f->width(), 15360);
  EXPECT_FLOAT_EQ(f->height(), 11505);
  EXPECT_EQ(f->LblZoom[1].foreColor(), Bleu);
}

TEST(Options, TitlesOfTheGroupsDoNothing) {
  Fenetre f;
  f->LblZoom_Click(3);
  const float L = f->width(), H = f->height();
  f->LblZoom_Click(0);
  f->LblForme_Click(0);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_FLOAT_EQ(f->state.ChoixZoom, 0.8f);
  EXPECT_FLOAT_EQ(f->state.ChoixFormat, 1);
  EXPECT_EQ(f->state.RedimEnCours, 0);
  EXPECT_EQ(f->LblZoom[3].foreColor(), Bleu);
}

TEST(Options, MaximizedChoiceChangesOnlyTheColoursAndFields) {
  Fenetre f;
  f->setWindowState(EtatFenetre::Agrandi);
  const float L = f->width(), H = f->height();
  f->LblZoom_Click(labelDeTaille(*f, QStringLiteral("60%")));
  f->LblForme_Click(2);
  EXPECT_EQ(f->windowState(), EtatFenetre::Agrandi);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_FLOAT_EQ(f->state.ChoixZoom, 0.6f);
  EXPECT_FLOAT_EQ(f->state.ChoixFormat, 2);
  EXPECT_EQ(f->LblForme[2].foreColor(), Bleu);
  EXPECT_EQ(f->state.FormePrete, 1);
}

TEST(Options, SizesTheScreenCannotHoldCannotBeChosen) {
  // 9600 x 7200 twips: 50 % and 60 % would be smaller than 6000 x 4500.
  Fenetre f({}, 9600, 7200);
  const int cinquante = labelDeTaille(*f, QStringLiteral("50%"));
  ASSERT_FALSE(f->LblZoom[cinquante].enabled());
  const float L = f->width(), H = f->height();
  f->LblZoom_Click(cinquante);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_FLOAT_EQ(f->state.ChoixZoom, 1);
  EXPECT_EQ(f->LblZoom[cinquante].foreColor(), Gris);
}

TEST(Options, AfterAChoiceTheWindowLiesInsideTheScreen) {
  // The window was dragged to the bottom right corner, then a larger size is chosen: it would
  // pass both the right and the bottom edges of the screen.
  Fenetre f;
  f->LblZoom_Click(labelDeTaille(*f, QStringLiteral("50%")));
  f->setLeft(7000);
  f->setTop(5000);
  f->LblZoom_Click(labelDeTaille(*f, QStringLiteral("90%")));
  EXPECT_FLOAT_EQ(f->width(), 0.9f * 15360);
  EXPECT_LE(f->left() + f->width(), f->screenWidth());
  EXPECT_LE(f->top() + f->height(), f->screenHeight() - 15);
  EXPECT_GE(f->left(), 0);
  EXPECT_GE(f->top(), 0);
}

TEST(Options, PanelOpensFromTheOptionsLabelAndCloses) {
  Fenetre f;
  f->Options_Click();
  EXPECT_TRUE(f->PictZoom.visible());
  // The panel stays open after a choice, so that several can be tried in a row.
  f->LblZoom_Click(3);
  EXPECT_TRUE(f->PictZoom.visible());
  // It is still placed left of the options label after the new layout.
  EXPECT_LE(f->PictZoom.left(), f->Options.left() - 30);
  // Above the first entry the menu's mouse move leaves it open; below, it closes it.
  f->Menu_MouseMove(f->EtiMenu[0].top() - 30);
  EXPECT_TRUE(f->PictZoom.visible());
  f->Menu_MouseMove(f->EtiMenu[0].top());
  EXPECT_FALSE(f->PictZoom.visible());
}

TEST(Options, HoverColourOfTheOptionsLabel) {
  Fenetre f;
  f->Rapide[1].setBackColor(RGB(149, 157, 255));
  f->Options_MouseMove();
  EXPECT_EQ(f->Options.backColor(), RGB(149, 157, 255));
  EXPECT_EQ(f->Rapide[1].backColor(), RGB(200, 204, 255));
  EXPECT_EQ(f->Rapide[0].backColor(), RGB(200, 204, 255));
}

}  // namespace
