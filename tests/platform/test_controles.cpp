// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/Base.h"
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

// A label sized to its caption while it is off screen (the menu's hidden labels at start-up)
// measures later, yet its size must be the one of the caption and font it was sized to, not of
// what it was given after: a label sized then set back to a fixed size keeps that size. Shown,
// its widget takes that size before it paints.
TEST(Controles, ALabelSizedOffScreenTakesTheSizeOfTheCaptionItWasSizedTo) {
  const QString court = QStringLiteral("Choisis"), long_ = QStringLiteral("Choisis une activité");
  QFont petite(QStringLiteral("Liberation Sans")), grande = petite;
  petite.setPointSizeF(9.75);
  grande.setPointSizeF(20);
  struct Cas {
    const char* nom;
    std::function<void(Label&)> etapes;
    QFont police;
    QString legende;
    float largeurFixe;  // 0: measured
  };
  const Cas cas[] = {
      {"sized", [&](Label& l) { l.setAutoSize(true); }, petite, court, 0},
      {"sized, then a new caption", [&](Label& l) { l.setAutoSize(true); l.setCaption(long_); },
       petite, long_, 0},
      {"sized and fixed, then a new caption",
       [&](Label& l) { l.setAutoSize(true); l.setAutoSize(false); l.setCaption(long_); }, petite,
       court, 0},
      {"sized and fixed, then a new font",
       [&](Label& l) { l.setAutoSize(true); l.setAutoSize(false); l.setFontSize(20); }, petite,
       court, 0},
      {"sized, then a new font", [&](Label& l) { l.setAutoSize(true); l.setFontSize(20); },
       grande, court, 0},
      {"sized, then a width", [&](Label& l) { l.setAutoSize(true); l.setAutoSize(false); l.setWidth(1234); },
       petite, court, 1234},
  };
  for (const Cas& c : cas) {
    for (const bool lu : {true, false}) {
      PictureBox cadre;
      cadre.move(0, 0, 9000, 3000);
      Label l;
      l.placeIn(cadre);
      l.move(150, 300, 10, 10);
      l.setFontName(QStringLiteral("Liberation Sans"));
      l.setFontSize(9.75f);
      l.setCaption(court);
      c.etapes(l);
      const float w = c.largeurFixe > 0 ? c.largeurFixe : largeurTexte(c.police, c.legende);
      const float h = hauteurTexte(c.police, c.legende);
      if (lu) {  // read while off screen
        EXPECT_FLOAT_EQ(l.width(), w) << c.nom;
        EXPECT_FLOAT_EQ(l.height(), h) << c.nom;
      }
      cadre.widget()->show();  // then shown: the widget has the size before any read
      EXPECT_EQ(l.widget()->geometry(), QRect(10, 20, versPixels(w), versPixels(h)))
          << c.nom << (lu ? ", read first" : ", shown first");
      EXPECT_FLOAT_EQ(l.width(), w) << c.nom;
    }
  }
}

// On screen a sized label measures at once: its widget follows each caption before anything
// reads its size.
TEST(Controles, ALabelOnScreenTakesEachCaptionsSizeAtOnce) {
  PictureBox cadre;
  cadre.move(0, 0, 9000, 3000);
  Label l;
  l.placeIn(cadre);
  l.setAutoSize(true);
  cadre.widget()->show();
  for (const char* t : {"(1) Somme de deux entiers relatifs", "Rapidité : 5", "Nb"}) {
    l.setCaption(QString::fromUtf8(t));
    EXPECT_EQ(l.widget()->width(), versPixels(largeurTexte(l.font(), l.caption()))) << t;
  }
}

// A font given to a box while it is hidden (the answer box on the menu) is the box's when it
// shows, with a height that holds a line of it; on screen a font applies at once.
TEST(Controles, ABoxGivenAFontWhileHiddenShowsInIt) {
  PictureBox cadre;
  cadre.move(0, 0, 9000, 3000);
  TextBox b;
  b.placeIn(cadre);
  b.move(0, 0, 2000, 60);  // shorter than a line of text
  b.hide();
  cadre.widget()->show();
  for (const float taille : {24.f, 9.75f}) {
    b.setFontName(QStringLiteral("Liberation Sans"));
    b.setFontSize(taille);
    b.show();
    EXPECT_FLOAT_EQ(static_cast<float>(b.edit()->font().pointSizeF()), taille);
    EXPECT_GE(b.edit()->height(), QFontMetrics(b.edit()->font()).height()) << taille;
    b.setFontSize(taille * 2);
    EXPECT_FLOAT_EQ(static_cast<float>(b.edit()->font().pointSizeF()), taille * 2) << "on screen";
    b.hide();
  }
}

// A box makes its line edit only when it is to be on screen (or is asked for it), and the edit
// then has all the box was given before: text (cut to the length allowed, each change told),
// alignment, colours, names, the font (the toolkit's own when none was given), and its places in
// the stack of its container's controls and in the window's focus chain (Tab).
TEST(Controles, ABoxMadeLateHasAllItWasGiven) {
  QWidget fenetre;
  PictureBox fond, cadre;
  fond.widget()->setParent(&fenetre);
  fond.move(0, 0, 6000, 3000);
  cadre.placeIn(fond);
  cadre.move(0, 0, 4000, 2000);
  cadre.hide();
  CommandButton avant, apres;
  avant.placeIn(fond);
  TextBox avecPolice, sansPolice;
  Label dessus;  // placed after the boxes, over them
  int changes = 0;
  for (TextBox* b : {&avecPolice, &sansPolice}) {
    b->placeIn(cadre);
    b->move(300, 300, 1500, 400);
    b->setName(QStringLiteral("boite"));
    b->setMaxLength(2);
    b->setAcceptsTyping(true);
    b->setAlignment(Alignement::Centre);
    b->setBorder(true);
    b->setForeColor(RGB(0, 0, 128));
    b->setNomLu(QStringLiteral("Nombre"));
    b->onChange = [&changes] { ++changes; };
    b->setText(QStringLiteral("123"));
  }
  dessus.placeIn(cadre);
  dessus.move(0, 0, 4000, 2000);
  apres.placeIn(fond);
  avecPolice.setFontName(QStringLiteral("Liberation Sans"));
  avecPolice.setFontSize(20);
  fenetre.resize(400, 200);
  fenetre.show();
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(avecPolice.text(), QStringLiteral("12"));
  EXPECT_EQ(avecPolice.selStart(), 2);
  EXPECT_EQ(cadre.widget()->findChildren<QLineEdit*>().size(), 0) << "made in a hidden container";

  cadre.show();
  for (TextBox* b : {&avecPolice, &sansPolice}) {
    const QList<QLineEdit*> edits = cadre.widget()->findChildren<QLineEdit*>();
    QLineEdit* e = b->edit();
    ASSERT_TRUE(edits.contains(e));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->text(), QStringLiteral("12"));
    EXPECT_EQ(e->maxLength(), 2);
    EXPECT_EQ(e->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(e->hasFrame());
    EXPECT_EQ(e->palette().color(QPalette::Text), RGB(0, 0, 128));
    EXPECT_EQ(e->objectName(), QStringLiteral("boite"));
    EXPECT_EQ(e->accessibleName(), QStringLiteral("Nombre"));
    EXPECT_EQ(e->pos(), QPoint(20, 20));
    EXPECT_EQ(e->width(), 100);
    const QObjectList freres = cadre.widget()->children();
    EXPECT_LT(freres.indexOf(e), freres.indexOf(dessus.widget())) << "stacked under the label";
  }
  EXPECT_EQ(changes, 2) << "making the edit tells no change";
  std::vector<QWidget*> chaine;
  for (QWidget* x = fenetre.nextInFocusChain(); x != &fenetre; x = x->nextInFocusChain())
    if (x->focusPolicy() != Qt::NoFocus) chaine.push_back(x);
  EXPECT_EQ(chaine, (std::vector<QWidget*>{avant.widget(), avecPolice.widget(), sansPolice.widget(),
                                           apres.widget()}));
  EXPECT_FLOAT_EQ(static_cast<float>(avecPolice.edit()->font().pointSizeF()), 20.f);
  EXPECT_EQ(sansPolice.edit()->font(), QApplication::font());
  sansPolice.setText(QStringLiteral("45"));
  EXPECT_EQ(changes, 3);
}

// Widths are kept per font and size: the same text in fonts that differ by size, weight or face
// each has its own width, measured as a fresh layout at 96 dpi would.
TEST(Controles, TextWidthsAreKeptForEachFontAndSize) {
  QImage appareil(1, 1, QImage::Format_ARGB32);
  appareil.setDotsPerMeterX(3780);
  appareil.setDotsPerMeterY(3780);
  std::vector<QFont> polices;
  for (const char* famille : {"Liberation Sans", "Comic Sans MS"})
    for (const float taille : {8.25f, 9.75f, 20.f})
      for (const bool gras : {false, true}) {
        QFont f{QString::fromUtf8(famille)};
        f.setPointSizeF(taille);
        f.setBold(gras);
        polices.push_back(f);
      }
  const QString textes[] = {QStringLiteral("Rapidité : 5"), QStringLiteral("– 1 – 4 = – 5"),
                            QStringLiteral("deux\rlignes plus longues")};
  for (int tour = 0; tour < 2; ++tour)
    for (const QFont& f : polices)
      for (const QString& t : textes) {
        const QFontMetricsF fm(f, &appareil);
        qreal attendue = 0;
        for (const QString& l : QString(t).split(QLatin1Char('\r')))
          attendue = std::max(attendue, fm.horizontalAdvance(l));
        EXPECT_FLOAT_EQ(largeurTexte(f, t), versTwips(attendue))
            << f.key().toStdString() << " " << t.toStdString() << " round " << tour;
      }
}

// The multiplication sign printed in a box (a correction's line) is as legible as the digits
// beside it: its ink is nearly as tall as theirs, where the Comic face draws a dot-sized cross.
// Drawing it moves nothing else: the digits on both sides are the pixels the toolkit draws for
// the line as it stands.
TEST(Controles, TheMultiplicationSignOfABoxIsAsLegibleAsItsDigits) {
  for (const float taille : {9.f, 13.5f, 21.f}) {
    SCOPED_TRACE(taille);
    PictureBox b;
    b.move(0, 0, 6000, 1500);
    b.setBackColor(Qt::white);
    b.setForeColor(Qt::black);
    b.setFontName(QStringLiteral("Comic Sans MS"));
    b.setFontSize(taille);
    const QString ligne = QStringLiteral("48 × 8");
    b.print(ligne);
    const QImage vue = b.widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);

    QImage temoin(vue.size(), QImage::Format_RGB32);
    temoin.fill(Qt::white);
    const QFont police = policeInstallee(b.font());
    {
      QPainter p(&temoin);
      p.setRenderHint(QPainter::TextAntialiasing, true);
      p.setFont(police);
      p.setPen(Qt::black);
      p.drawText(QPointF(0, ligneDePolice(b.font()).montee), ligne);
    }
    const QFontMetricsF m(police, &temoin);
    // The columns of "48", of the blank, sign and blank between, and of "8".
    const int debutSigne = static_cast<int>(m.horizontalAdvance(QStringLiteral("48")));
    const int finSigne = static_cast<int>(std::ceil(m.horizontalAdvance(QStringLiteral("48 × "))));
    auto encre = [&vue](int x0, int x1) {  // the rows with ink in those columns
      int haut = vue.height(), bas = -1;
      for (int y = 0; y < vue.height(); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, vue.width()); ++x)
          if (qGray(vue.pixel(x, y)) < 128) {
            haut = std::min(haut, y);
            bas = std::max(bas, y);
          }
      return bas - haut + 1;
    };
    const int chiffre = encre(finSigne, vue.width());
    ASSERT_GT(chiffre, 4);
    EXPECT_GE(encre(debutSigne, finSigne), chiffre * 55 / 100) << "digit " << chiffre;
    int differents = 0;
    for (int y = 0; y < vue.height(); ++y)
      for (int x = 0; x < vue.width(); ++x)
        if ((x < debutSigne || x >= finSigne) && vue.pixel(x, y) != temoin.pixel(x, y))
          ++differents;
    EXPECT_EQ(differents, 0);
  }
}

}  // namespace
