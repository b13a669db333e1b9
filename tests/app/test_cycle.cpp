// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise cycle as the pupil meets it through real key events sent where the focus is: the
// keys of a French keyboard, keys pressed during the pause after a good answer, and keys that move
// the focus on the verdict and the summary.
#include <gtest/gtest.h>

#include "support/Fenetre.h"

namespace {

// A key typed with the character it gives, as a keyboard layout would send it.
void frappe(QWidget* cible, Qt::Key touche, const QString& texte,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Press, cible, touche, texte, mods);
  QTest::sendKeyEvent(QTest::Release, cible, touche, texte, mods);
}

// Types the expected answer of the question on screen where the focus is, and confirms it.
void repondJuste(Fenetre& w) {
  for (QChar c : w->state.EcritureAttendue) {
    QWidget* focus = QApplication::focusWidget();
    if (c == QChar(0x2013)) QTest::keyClick(focus, Qt::Key_Minus);
    else if (c.isDigit()) QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
}

TEST(CycleClavier, RangeeDuHautFrancaiseSansMajuscule) {
  // On a French keyboard the digit keys give "&", "é", "\"", ... without Shift: the menu takes
  // them as its digits, the answer box does not type them.
  const struct {
    Qt::Key touche;
    const char* texte;
    int activite;
  } cas[] = {{Qt::Key_Ampersand, "&", 0},    {Qt::Key_Eacute, "\u00e9", 1},
             {Qt::Key_QuoteDbl, "\"", 2},    {Qt::Key_Apostrophe, "'", 3},
             {Qt::Key_ParenLeft, "(", 4},    {Qt::Key_Minus, "-", 5},
             {Qt::Key_Egrave, "\u00e8", 6},  {Qt::Key_Underscore, "_", 7},
             {Qt::Key_Ccedilla, "\u00e7", 8}};
  Fenetre w;
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.texte);
    frappe(w.f.get(), c.touche, texte);
    ASSERT_EQ(w->state.Activite, c.activite) << c.texte;
    ASSERT_TRUE(w->RéponseBox.visible()) << c.texte;
    if (c.activite != 4 && c.activite != 5) {
      // "(" and "-" have their own meaning in an answer; the others type nothing.
      frappe(w->RéponseBox.widget(), c.touche, texte);
      EXPECT_EQ(w->state.ReponseTapee, QString()) << c.texte;
      EXPECT_EQ(w->RéponseBox.text(), QString()) << c.texte;
    }
    QTest::keyClick(w.f.get(), Qt::Key_Escape);
    ASSERT_EQ(w->state.Activite, -1);
  }
  EXPECT_FALSE(w.termine);
}

TEST(CycleClavier, ToucheEnfonceePendantLaPauseApresUneBonneReponse) {
  // The keys go where the focus is, as they would for the pupil. Space, Enter and a digit
  // pressed during the praise reach the next question only, through the key rules: Space and
  // Enter do nothing there (no answer yet), the digit is typed.
  Fenetre w;
  QApplication::setActiveWindow(w.f.get());
  QTest::keyClick(w.f.get(), Qt::Key_1);
  ASSERT_EQ(w->state.Activite, 0);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->RéponseBox.hasFocus());
  repondJuste(w);
  ASSERT_EQ(w->state.NbBonnes, 1);
  ASSERT_TRUE(w->enPause());
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_4, Qt::Key_Space}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, k);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(w->state.NbQuestions, 1);
  w.attends(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->state.Activite, 0);
  EXPECT_TRUE(w->RéponseBox.visible());
  EXPECT_FALSE(w->Menu.visible());
  EXPECT_EQ(w->state.NbQuestions, 2);
  EXPECT_EQ(w->state.NbBonnes, 1);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("4"));
  EXPECT_TRUE(w->RéponseBox.hasFocus());
}

TEST(CycleClavier, ToucheDeDeplacementSurLeVerdictEtLeBilan) {
  // Keys that move the focus between commands (arrows, Tab) pressed on the verdict or on the
  // summary leave the keys of those screens their one meaning: on the verdict Space brings the
  // next question once the hint is shown; on the summary only R goes back to the menu.
  const Qt::Key deplacements[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                  Qt::Key_Tab,  Qt::Key_Backtab};
  for (bool bilan : {false, true}) {
    for (Qt::Key k : deplacements) {
      SCOPED_TRACE(::testing::Message() << (bilan ? "summary, key " : "verdict, key ") << k);
      Fenetre w;
      QApplication::setActiveWindow(w.f.get());
      QTest::keyClick(w.f.get(), Qt::Key_1);
      QCoreApplication::processEvents();
      if (bilan) {
        w->state.BonnesDemandees = 1;
        repondJuste(w);
        ASSERT_TRUE(w->Fin.visible());
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->Faux.visible());
        w.attends(4);
      }
      ASSERT_TRUE(w->Vu.visible());
      ASSERT_TRUE(w->Label2.visible());
      for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), k);
        QCoreApplication::processEvents();
      }
      for (Qt::Key autre : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(QApplication::focusWidget(), autre);
        QCoreApplication::processEvents();
      }
      EXPECT_EQ(w->state.Activite, 0);
      EXPECT_FALSE(w->Menu.visible());
      if (bilan) {
        EXPECT_TRUE(w->Fin.visible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->state.Activite, -1);
        EXPECT_TRUE(w->Menu.visible());
      } else {
        EXPECT_TRUE(w->RéponseBox.visible());
        EXPECT_EQ(w->state.NbQuestions, 2);
        EXPECT_TRUE(w->RéponseBox.hasFocus());
      }
    }
  }
}

// A click on the window's background or on a box never takes the focus from the answer box.
TEST(CycleClavier, ClicSurLeFondGardeLeFocus) {
  Fenetre w;
  w->EtiMenu_Click(0);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->RéponseBox.hasFocus());
  QTest::keyClick(w->RéponseBox.widget(), Qt::Key_4);
  QTest::keyClick(w->RéponseBox.widget(), Qt::Key_Tab);
  QCoreApplication::processEvents();
  QWidget* avant = QApplication::focusWidget();
  for (PictureBox* b : {&w->Fond, &w->Barre[1], &w->Bandeau[1]}) {
    QTest::mouseClick(b->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), avant) << b->name().toStdString();
  }
}

}  // namespace
