// SPDX-License-Identifier: GPL-3.0-or-later
// The menu gone through with the keyboard, as a pupil with a screen reader does: the arrows and Tab
// move the focus through the nine activities and the options, the focused entry shows the hover
// colour, Enter starts it; the digits keep choosing an activity.
#include <gtest/gtest.h>

#include "tests/support/Fenetre.h"

namespace {

const QColor Survol = RGB(0, 0, 255);
const QColor Repos = RGB(0, 0, 64);
const QColor OptionsSurvol = RGB(149, 157, 255);

void cle(Fenetre& w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : w.f.get(), k, m);
  QCoreApplication::processEvents();
}

// The entry with the focus: 0..8 an activity, 9 the options, -1 none.
int entreeFocus(Fenetre& w) {
  for (int i = 0; i < 9; ++i)
    if (w->EtiMenu[i].hasFocus()) return i;
  return w->Options.hasFocus() ? 9 : -1;
}

TEST(MenuAuClavier, LesFlechesEtTabParcourentLesEntrees) {
  Fenetre w;
  QApplication::setActiveWindow(w.f.get());
  ASSERT_TRUE(w->Options.widget()->isVisible());
  ASSERT_EQ(entreeFocus(w), -1);
  // Down from nothing: the first entry; on through the nine and the options, then round.
  const struct {
    Qt::Key touche;
    Qt::KeyboardModifiers mods;
    int entree;
  } pas[] = {{Qt::Key_Down, {}, 0},
             {Qt::Key_Down, {}, 1},
             {Qt::Key_Tab, {}, 2},
             {Qt::Key_Up, {}, 1},
             {Qt::Key_Backtab, Qt::ShiftModifier, 0},
             {Qt::Key_Up, {}, 9},
             {Qt::Key_Down, {}, 0}};
  for (const auto& p : pas) {
    cle(w, p.touche, p.mods);
    ASSERT_EQ(entreeFocus(w), p.entree) << "key " << p.touche;
    // The entry with the focus, and it alone, shows the hover colour.
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(w->EtiMenu[i].foreColor(), i == p.entree ? Survol : Repos) << i;
    EXPECT_EQ(w->Options.backColor() == OptionsSurvol, p.entree == 9);
    EXPECT_EQ(w->ecran(), Ecran::Menu);
  }
  // Up from the first entry reaches the options: Enter opens their panel, the menu stays.
  cle(w, Qt::Key_Up);
  ASSERT_EQ(entreeFocus(w), 9);
  cle(w, Qt::Key_Return);
  EXPECT_TRUE(w->PictZoom.visible());
  EXPECT_EQ(w->ecran(), Ecran::Menu);
  EXPECT_EQ(w->state.Activite, -1);
}

TEST(MenuAuClavier, EntreeLanceLEntreeQuiALeFocus) {
  for (int n : {1, 4, 9}) {
    Fenetre w;
    QApplication::setActiveWindow(w.f.get());
    // Enter with no entry focused starts nothing.
    cle(w, Qt::Key_Return);
    ASSERT_EQ(w->ecran(), Ecran::Menu);
    for (int i = 0; i < n; ++i) cle(w, Qt::Key_Down);
    cle(w, Qt::Key_Return);
    EXPECT_EQ(w->state.Activite, n - 1);
    EXPECT_EQ(w->ecran(), Ecran::Question);
    EXPECT_TRUE(w->RéponseBox.hasFocus());
    // Back on the menu the focus is on the menu itself; Down starts from the first entry again,
    // and a digit still chooses its activity wherever the focus is.
    cle(w, Qt::Key_Escape);
    ASSERT_EQ(w->ecran(), Ecran::Menu);
    EXPECT_TRUE(w->Menu.hasFocus());
    cle(w, Qt::Key_Down);
    EXPECT_EQ(entreeFocus(w), 0);
    cle(w, Qt::Key_7);
    EXPECT_EQ(w->state.Activite, 6);
  }
}

// The options are out of the round while they are not shown (a maximized window hides them).
TEST(MenuAuClavier, OptionsCacheesHorsDuParcours) {
  Fenetre w;
  QApplication::setActiveWindow(w.f.get());
  w->Options.hide();
  cle(w, Qt::Key_Up);
  EXPECT_EQ(entreeFocus(w), 8);
  cle(w, Qt::Key_Down);
  EXPECT_EQ(entreeFocus(w), 0);
}

}  // namespace
