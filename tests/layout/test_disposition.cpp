// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Echelle.h"
#include "tests/support/Fenetre.h"

namespace {

const QColor Gris = RGB(64, 64, 64);
const QColor Bleu = RGB(0, 0, 192);

// A window of 9600 x 7185 twips: the design scale, Zoom = 1.
void tailleDeReference(Form1& f) {
  f.setWidth(9600);
  ASSERT_FLOAT_EQ(f.height(), 7185);  // taller than 4:3, cut down by the layout
}

TEST(Disposition, StartUpFillsTheScreenAndScalesFromIt) {
  Fenetre f;
  EXPECT_FLOAT_EQ(f->width(), 15360);
  EXPECT_FLOAT_EQ(f->height(), 11505);
  EXPECT_FLOAT_EQ(f->state.Zoom, 1.6f);
  EXPECT_FLOAT_EQ(f->state.TailleCommentaire, 86 * 0.15f);
  EXPECT_FLOAT_EQ(f->state.LargeurFenetre, 15360);
  EXPECT_FLOAT_EQ(f->state.HauteurFenetre, 11505);
  // The first pass after start-up shows no size or format as the current choice.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(f->LblZoom[i].foreColor(), Gris) << i;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(f->LblForme[i].foreColor(), Gris) << i;
}

TEST(Disposition, ExampleAtTheDesignScale) {
  Fenetre f;
  tailleDeReference(*f);
  const Form1& w = *f;
  EXPECT_FLOAT_EQ(w.state.Zoom, 1);
  EXPECT_FLOAT_EQ(w.state.TailleCommentaire, 8.1f);
  EXPECT_FLOAT_EQ(w.RéponseBox.fontSize(), 24);
  EXPECT_FLOAT_EQ(w.Bandeau[1].height(), 315);
  EXPECT_FLOAT_EQ(w.Bandeau[0].height(), 360);
  EXPECT_FLOAT_EQ(w.Bandeau[0].top() + w.Bandeau[0].height(), w.scaleHeight());
  EXPECT_FLOAT_EQ(w.Menu.width(), 7260);
  EXPECT_FLOAT_EQ(w.Menu.height(), 5475);
  EXPECT_FLOAT_EQ(w.Menu.top(), 615);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(w.EtiMenu[i].top(), 450 + 495 * i) << i;
  EXPECT_FLOAT_EQ(w.Dessin.width(), 1815);
  EXPECT_FLOAT_EQ(w.Dessin.height(), 4065);

  // Logo: 510 x 675, u = 112.5, two polylines of four segments each, and the credit line.
  EXPECT_FLOAT_EQ(w.PictLogo.width(), 510);
  EXPECT_FLOAT_EQ(w.PictLogo.height(), 675);
  EXPECT_FLOAT_EQ(w.PictLogo.fontSize(), 4.95f);
  const float u = 112.5f;
  const float points[2][5][2] = {{{2 * u, 0}, {4 * u, 0}, {0, 4 * u}, {2 * u, 4 * u}, {3 * u, 3 * u}},
                                 {{2 * u, 0}, {2 * u, 2 * u}, {4 * u, 4 * u}, {4 * u, 2 * u}, {3 * u, u}}};
  const auto& ops = w.PictLogo.drawOps();
  ASSERT_EQ(ops.size(), 8u);
  for (int p = 0; p < 2; ++p)
    for (int s = 0; s < 4; ++s) {
      const DrawOp& op = ops[static_cast<size_t>(p * 4 + s)];
      EXPECT_EQ(op.kind, DrawOp::Kind::Line);
      EXPECT_FLOAT_EQ(op.x1, points[p][s][0]) << p << s;
      EXPECT_FLOAT_EQ(op.y1, points[p][s][1]) << p << s;
      EXPECT_FLOAT_EQ(op.x2, points[p][s + 1][0]) << p << s;
      EXPECT_FLOAT_EQ(op.y2, points[p][s + 1][1]) << p << s;
      EXPECT_EQ(op.color, RGB(149, 157, 255));
      EXPECT_EQ(op.width, 1);
    }
  ASSERT_EQ(w.PictLogo.printedLines().size(), 1);
  EXPECT_TRUE(w.PictLogo.printedLines()[0].startsWith(QLatin1Char(' ')));
  EXPECT_GT(w.PictLogo.printedLines()[0].trimmed().size(), 0);

  // Frame: a thick light outline, then a thin darker one along the same rectangle.
  const auto& cadre = w.Fond.drawOps();
  ASSERT_EQ(cadre.size(), 2u);
  const float y2 = w.scaleHeight() - 360 - 30;
  const DrawOp large{DrawOp::Kind::Rectangle, 15, 315 + 15, w.scaleWidth() - 30, y2,
                     RGB(200, 204, 255), 3, StyleTrait::Plein};
  DrawOp fin = large;
  fin.color = RGB(149, 157, 255);
  fin.width = 1;
  EXPECT_EQ(cadre[0], large);
  EXPECT_EQ(cadre[1], fin);
}

TEST(Disposition, DrawWidthOfTheFrameRoundsTiesToEven) {
  // 3 x Zoom pixels, to the nearest integer, ties to even: 4.5 gives 4 and 7.5 gives 8.
  struct Cas {
    float ecranL, ecranH, largeur;
    float zoom;
    int trait;
  };
  const Cas cas[] = {{15360, 11520, 14400, 1.5f, 4},
                     {15360, 11520, 12000, 1.25f, 4},
                     {15360, 11520, 8000, 8000 / 9600.0f, 2},
                     {28800, 21600, 24000, 2.5f, 8}};
  for (const Cas& c : cas) {
    Fenetre f({}, c.ecranL, c.ecranH);
    f->setWidth(c.largeur);
    ASSERT_FLOAT_EQ(f->state.Zoom, c.zoom) << c.largeur;
    ASSERT_EQ(f->Fond.drawOps().size(), 2u);
    EXPECT_EQ(f->Fond.drawOps()[0].width, c.trait) << c.largeur;
    EXPECT_EQ(f->Fond.drawOps()[1].width, 1) << c.largeur;
  }
}

TEST(Disposition, SizeLimitsByHand) {
  // Each row changes one side on the menu screen of a 1024 x 768 window; the layout corrects the
  // first limit that fails, and the nested passes the rest.
  struct Cas {
    const char* nom;
    float largeur, hauteur;  // 0: unchanged
    float attenduL, attenduH;
  };
  const Cas cas[] = {
      {"narrower than 6000", 5000, 0, 6000, 4485},
      {"lower than 4485", 0, 4000, 8000, 4485},
      {"taller than the screen", 0, 12000, 15360, 11505},
      {"wider than the screen", 16000, 0, 15360, 11505},
      {"taller than 4:3", 12000, 0, 12000, 8985},
      {"wider than 16:9", 0, 6000, 6015.0f * 16 / 9, 6000},
  };
  for (const Cas& c : cas) {
    Fenetre f;
    if (c.largeur > 0) f->setWidth(c.largeur);
    if (c.hauteur > 0) f->setHeight(c.hauteur);
    EXPECT_FLOAT_EQ(f->width(), c.attenduL) << c.nom;
    EXPECT_FLOAT_EQ(f->height(), c.attenduH) << c.nom;
    // The memory and the scale follow the final size.
    EXPECT_FLOAT_EQ(f->state.LargeurFenetre, c.attenduL) << c.nom;
    EXPECT_FLOAT_EQ(f->state.HauteurFenetre, c.attenduH) << c.nom;
    const float Z = std::min((c.attenduH + 15) / 7200.0f, c.attenduL / 9600.0f);
    EXPECT_FLOAT_EQ(f->state.Zoom, Z) << c.nom;
    EXPECT_FLOAT_EQ(f->Menu.width(), 7260 * Z) << c.nom;
  }
}

TEST(Disposition, ScreenTooSmallForTheLimitsStopsCorrecting) {
  // 5000 x 4000 twips: the minimum width and the screen width cannot both hold, nor the minimum
  // height and the screen height. The window keeps the minimum width and the screen's height.
  Fenetre f({}, 5000, 4000);
  EXPECT_FLOAT_EQ(f->width(), 6000);
  EXPECT_FLOAT_EQ(f->height(), 3985);
  EXPECT_FLOAT_EQ(f->state.Zoom, 4000 / 7200.0f);
  EXPECT_FALSE(f->Options.enabled());
  // A later drag is corrected the same way, and the layout is still made.
  f->setWidth(5500);
  EXPECT_FLOAT_EQ(f->width(), 6000);
  EXPECT_FLOAT_EQ(f->height(), 3985);
  EXPECT_FLOAT_EQ(f->Menu.width(), 7260 * f->state.Zoom);
}

TEST(Disposition, LimitsThatCannotHoldEndTheChainOnEveryWayIn) {
  // Screens too low for the minimum height. A drag makes the screen's height and the minimum
  // height undo each other; the passes end with the limit corrected last, the minimum. When a run
  // started maximized goes back to normal, the kept size is set again and the limits are corrected
  // once more, undoing each other again: the passes end too, and the window is back at the size
  // it had before it was maximized, laid out for it.
  struct Cas {
    float ecranL, ecranH;
    float largeur, hauteur;  // after the drag
  };
  const Cas cas[] = {{5000, 4000, 6000, 4485}, {5600, 4400, 6000, 4485}, {7000, 4200, 7000, 4485}};
  for (const Cas& c : cas) {
    Fenetre f({}, c.ecranL, c.ecranH);
    f->setHeight(f->height() + 2000);
    EXPECT_FLOAT_EQ(f->width(), c.largeur) << c.ecranL;
    EXPECT_FLOAT_EQ(f->height(), c.hauteur) << c.ecranL;
    EXPECT_FLOAT_EQ(f->state.HauteurFenetre, c.hauteur) << c.ecranL;
    const float zoom = std::min((c.hauteur + 15) / 7200.0f, c.largeur / 9600.0f);
    EXPECT_FLOAT_EQ(f->state.Zoom, zoom) << c.ecranL;

    f->setWindowState(EtatFenetre::Agrandi);
    f->EtiMenu_Click(0);
    ASSERT_FALSE(f->Menu.visible());
    f->setWindowState(EtatFenetre::Normal);
    EXPECT_FLOAT_EQ(f->width(), c.largeur) << c.ecranL;
    EXPECT_FLOAT_EQ(f->height(), c.hauteur) << c.ecranL;
    EXPECT_FLOAT_EQ(f->state.Zoom, zoom) << c.ecranL;
    EXPECT_FLOAT_EQ(f->Menu.width(), 7260 * zoom) << c.ecranL;
    EXPECT_EQ(f->PictZoom.tag(), QString()) << c.ecranL;
  }
}

TEST(Disposition, ResizeByHandGreysTheChoicesAChoiceKeepsThemBlue) {
  Fenetre f;
  f->LblZoom_Click(3);  // 80%
  f->LblForme_Click(2);  // 4/3
  EXPECT_EQ(f->LblZoom[3].foreColor(), Bleu);
  EXPECT_EQ(f->LblForme[2].foreColor(), Bleu);
  f->setWidth(f->width() - 1500);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(f->LblZoom[i].foreColor(), Gris) << i;
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(f->LblForme[i].foreColor(), Gris) << i;
  EXPECT_FLOAT_EQ(f->state.ChoixZoom, 0.8f);
  EXPECT_FLOAT_EQ(f->state.ChoixFormat, 2);
}

TEST(Disposition, FrozenDuringARun) {
  Fenetre f;
  f->LblZoom_Click(3);  // 12288 x 11505 - 15 ... 80% of the screen
  const float L = f->width(), H = f->height();
  f->setLeft(600);
  f->setTop(300);
  f->Form_Resize();  // remembers the new place
  f->EtiMenu_Click(0);
  ASSERT_FALSE(f->Menu.visible());
  const float zoom = f->state.Zoom;

  f->setWidth(L - 2000);
  EXPECT_FLOAT_EQ(f->width(), L);
  f->setHeight(H + 900);
  EXPECT_FLOAT_EQ(f->height(), H);
  f->setWindowState(EtatFenetre::Agrandi);
  EXPECT_EQ(f->windowState(), EtatFenetre::Normal);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_FLOAT_EQ(f->left(), 600);
  EXPECT_FLOAT_EQ(f->top(), 300);
  EXPECT_FLOAT_EQ(f->state.Zoom, zoom);
  EXPECT_FALSE(f->Options.visible());
}

TEST(Disposition, LeavingTheMaximizedStateDuringARunRestoresAndLaysOut) {
  Fenetre f;
  f->LblZoom_Click(3);  // 80%: Zoom 1.28
  const float L = f->width(), H = f->height();
  f->setWindowState(EtatFenetre::Agrandi);
  EXPECT_EQ(f->PictZoom.tag(), QStringLiteral("2"));
  EXPECT_FALSE(f->Options.visible());
  EXPECT_FLOAT_EQ(f->state.Zoom, 1.6f);
  f->EtiMenu_Click(0);  // a run started while maximized

  f->setWindowState(EtatFenetre::Normal);
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_FLOAT_EQ(f->state.Zoom, 1.28f);
  EXPECT_FLOAT_EQ(f->Menu.width(), 7260 * 1.28f);
  EXPECT_EQ(f->PictZoom.tag(), QString());
  EXPECT_FALSE(f->Options.visible());  // still a run: the options stay out of reach
}

TEST(Disposition, MaximizingOnTheMenuHidesTheOptionsUntilBackToNormal) {
  Fenetre f;
  f->setWidth(12000);
  const float L = f->width(), H = f->height();
  f->Options_Click();
  ASSERT_TRUE(f->PictZoom.visible());
  f->setWindowState(EtatFenetre::Agrandi);
  EXPECT_FALSE(f->Options.visible());
  EXPECT_FALSE(f->PictZoom.visible());
  EXPECT_FLOAT_EQ(f->state.LargeurFenetre, L);  // the normal size is kept
  f->setWindowState(EtatFenetre::Normal);
  EXPECT_TRUE(f->Options.visible());
  EXPECT_FLOAT_EQ(f->width(), L);
  EXPECT_FLOAT_EQ(f->height(), H);
  EXPECT_EQ(f->PictZoom.tag(), QString());
}

TEST(Disposition, NoLayoutWhileMinimizedOrNotReady) {
  Fenetre f;
  const float zoom = f->state.Zoom;
  f->state.FormePrete = 0;
  f->setWidth(9600);
  EXPECT_FLOAT_EQ(f->state.Zoom, zoom);
  EXPECT_FLOAT_EQ(f->height(), 11505);  // no limit applied either
  f->state.FormePrete = 1;
  f->setWindowState(EtatFenetre::Reduit);
  f->Form_Resize();
  EXPECT_FLOAT_EQ(f->state.Zoom, zoom);
}

TEST(Disposition, TopStripReadsOptionsSlowerSpeedFaster) {
  for (float largeur : {15360.f, 9600.f, 7000.f}) {
    Fenetre f;
    f->setWidth(largeur);
    const Form1& w = *f;
    const float Z = w.state.Zoom;
    const Label &plus = w.Rapide[0], &moins = w.Rapide[1], &vitesse = w.Rapide[2];
    EXPECT_FLOAT_EQ(w.Bandeau[1].width(), w.scaleWidth());
    EXPECT_NEAR(plus.left() + 2 * plus.width(), w.Bandeau[1].scaleWidth(), 0.01f);
    EXPECT_NEAR(vitesse.left() + vitesse.width() + 15 * Z, plus.left(), 0.01f);
    EXPECT_NEAR(moins.left() + moins.width() + 15 * Z, vitesse.left(), 0.01f);
    EXPECT_NEAR(w.Options.left() + w.Options.width() + 60 * Z, moins.left(), 0.01f);
    EXPECT_FLOAT_EQ(w.Options.top(), vitesse.top());
    EXPECT_FLOAT_EQ(w.Options.fontSize(), vitesse.fontSize());
    EXPECT_FLOAT_EQ(vitesse.fontSize(), Z * 45 * 0.15f);
    for (const Label* r : {&plus, &moins, &vitesse})
      EXPECT_NEAR(r->top() * 2 + r->height(), w.Bandeau[1].scaleHeight(), 0.01f);
    EXPECT_FLOAT_EQ(w.LabelTitreExo.left(), 60 * Z);
    EXPECT_FLOAT_EQ(w.LabelTitreExo.width(), 0.4f * w.scaleWidth());
    // The panel opens left of the options label.
    EXPECT_LE(w.PictZoom.left(), w.Options.left() - 30);
    EXPECT_FLOAT_EQ(w.PictZoom.top(), 0);
  }
}

TEST(Disposition, SpeedLabelSizedToItsOldCaptionThenCentred) {
  struct Cas {
    short rapidite;
    QString avant;
    QString mesure;  // the caption the width is measured on
    QString apres;
  };
  const Cas cas[] = {
      {5, QStringLiteral("Rapidité : 5"), QStringLiteral("Rapidité : 5  "),
       QStringLiteral("Rapidité : 5")},
      {10, QStringLiteral("Rapidité : 10"), QStringLiteral("Rapidité : 10"),
       QStringLiteral("Rapidité : 10")},
  };
  for (const Cas& c : cas) {
    Fenetre f;
    f->state.Rapidite = c.rapidite;
    f->Rapide[2].setCaption(c.avant);
    f->Form_Resize();
    EXPECT_EQ(f->Rapide[2].caption(), c.apres);
    EXPECT_EQ(f->Rapide[2].alignment(), Alignement::Centre);
    EXPECT_FLOAT_EQ(f->Rapide[2].width(), largeurTexte(f->Rapide[2].font(), c.mesure))
        << c.rapidite;
  }
}

TEST(Disposition, BottomStripBarsAndTheirCaptions) {
  Fenetre f;
  f->setWidth(12000);
  const Form1& w = *f;
  const PictureBox& B0 = w.Bandeau[0];
  const float gauches[3] = {0.25f, 0.5f, 0.75f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(w.Barre[i].left(), gauches[i] * w.scaleWidth()) << i;
    EXPECT_FLOAT_EQ(w.Barre[i].width(), B0.scaleWidth() / 10) << i;
    EXPECT_FLOAT_EQ(w.Barre[i].height(), B0.scaleHeight() / 2) << i;
    // Each caption ends one "»" width before its bar, and the next bar starts after it.
    EXPECT_NEAR(w.EtiBarre[i].left() + w.EtiBarre[i].width() + w.Rapide[0].width(),
                w.Barre[i].left(), 0.01f);
    if (i > 0) {
      EXPECT_GT(w.EtiBarre[i].left(), w.Barre[i - 1].left() + w.Barre[i - 1].width());
    }
  }
  EXPECT_FLOAT_EQ(w.Progression.height(), w.EtiBarre[0].height());
  EXPECT_FLOAT_EQ(w.Temps.height(), w.EtiBarre[1].height());
  EXPECT_FLOAT_EQ(w.Score.height(), w.EtiBarre[2].height());
}

// The value of a bar is as high as its caption, which must reach the bottom of the frame's inner
// area: shorter, it leaves a line of the frame's own colour under it (green under the time used,
// red under a full success).
TEST(Disposition, EachBarValueFillsTheHeightOfItsFrame) {
  const struct {
    float largeur, hauteur;
  } ecrans[] = {{9600, 7200}, {15360, 11520}, {28800, 16200}};
  for (const auto& e : ecrans) {
    Fenetre f({}, e.largeur, e.hauteur);
    const Form1& w = *f;
    const PictureBox* valeurs[3] = {&w.Progression, &w.Temps, &w.Score};
    for (int i = 0; i < 3; ++i)
      EXPECT_GE(valeurs[i]->height(), w.Barre[i].scaleHeight())
          << "bar " << i << ", Zoom " << w.state.Zoom;
  }
}

TEST(Disposition, MenuEntriesFormOneCentredLeftAlignedColumn) {
  for (float largeur : {15360.f, 9600.f, 6000.f}) {
    Fenetre f;
    f->setWidth(largeur);
    const Form1& w = *f;
    float plusLarge = 0;
    for (const Label& e : w.EtiMenu) {
      EXPECT_FLOAT_EQ(e.left(), w.EtiMenu[0].left());
      EXPECT_FLOAT_EQ(e.width(), largeurTexte(e.font(), e.caption()));
      EXPECT_FLOAT_EQ(e.fontSize(), w.state.TailleCommentaire);
      plusLarge = std::max(plusLarge, e.width());
    }
    EXPECT_NEAR(w.EtiMenu[0].left() * 2 + plusLarge, w.Menu.scaleWidth(), 0.01f) << largeur;
    EXPECT_NEAR(w.Menu.left() * 2 + w.Menu.width(), w.scaleWidth(), 0.01f) << largeur;
    // The column and the title fit in the menu box.
    EXPECT_LE(w.EtiMenu[0].left() + plusLarge, w.Menu.width());
    EXPECT_LE(w.TitreMenu.top() + w.TitreMenu.height(), w.Menu.height() + 1);
  }
}

TEST(Disposition, SentencesCentredAndTheLogoAboveTheBottomStrip) {
  Fenetre f;
  f->setWidth(12000);
  const Form1& w = *f;
  const float Z = w.state.Zoom, SW = w.scaleWidth();
  EXPECT_NEAR(w.Label2.left() * 2 + w.Label2.width(), SW, 0.01f);
  EXPECT_NEAR(w.Bravo.left() * 2 + w.Bravo.width(), SW, 0.01f);
  EXPECT_NEAR(w.Label1.left() * 2 + w.Label1.width(), w.width(), 0.01f);
  EXPECT_NEAR(w.Label1.top() + w.Label2.height() + 270 * Z + w.Bandeau[0].height(),
              w.scaleHeight(), 0.01f);
  EXPECT_EQ(w.Label1.alignment(), Alignement::Centre);
  EXPECT_FLOAT_EQ(w.Fin.left(), 2430 * Z);
  EXPECT_FLOAT_EQ(w.Fin.width(), 5280 * Z);
  EXPECT_FALSE(w.Fin.border());
  EXPECT_NEAR(w.PictLogo.top() + w.PictLogo.height() + 90 * Z, w.Bandeau[0].top(), 0.01f);
  EXPECT_NEAR(w.PictLogo.left() + w.PictLogo.width() + 180 * Z, SW, 0.01f);
  EXPECT_NEAR(w.Dessin.left() + w.Dessin.width() + 180 * Z, SW, 0.01f);
  EXPECT_NEAR(w.Dessin.top() * 2 + w.Dessin.height(), w.scaleHeight(), 0.01f);
  EXPECT_FLOAT_EQ(w.Dessin.fontSize(), TaillePolice(Z, 12));
}

TEST(Disposition, StripMouseMoveEndsTheHoverColours) {
  Fenetre f;
  f->Options_MouseMove();
  EXPECT_EQ(f->Options.backColor(), RGB(149, 157, 255));
  f->Rapide[0].setBackColor(RGB(149, 157, 255));
  f->Options.hide();
  f->Bandeau_MouseMove(1);
  EXPECT_EQ(f->Options.backColor(), RGB(200, 204, 255));
  EXPECT_EQ(f->Rapide[0].backColor(), RGB(200, 204, 255));
  EXPECT_TRUE(f->Options.visible());
  f->EtiMenu_Click(0);
  f->Bandeau_MouseMove(0);
  EXPECT_FALSE(f->Options.visible());
}

}  // namespace
