// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "tests/support/Fenetre.h"

namespace {

const QColor Survol = RGB(149, 157, 255);
const QColor Bandeau = RGB(200, 204, 255);

// The pointer moves over a control the way the window system reports it: one move event sent to
// the widget under the pointer, which the toolkit hands to its parents unless it keeps it.
void survole(Control& c) {
  const QPointF p(c.widget()->width() / 2.0, c.widget()->height() / 2.0);
  QMouseEvent e(QEvent::MouseMove, p, c.widget()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(c.widget(), &e);
}

TEST(Survol, TheStripLabelUnderThePointerShowsItsHoverColour) {
  Fenetre f;
  struct Cas {
    const char* nom;
    Label* sous;
    Label* autres[2];
  } cas[] = {
      {"»", &f->Rapide[0], {&f->Rapide[1], &f->Options}},
      {"«", &f->Rapide[1], {&f->Rapide[0], &f->Options}},
      {"Options", &f->Options, {&f->Rapide[0], &f->Rapide[1]}},
  };
  for (const Cas& c : cas) {
    survole(*c.sous);
    EXPECT_EQ(c.sous->backColor(), Survol) << c.nom;
    for (Label* a : c.autres) EXPECT_EQ(a->backColor(), Bandeau) << c.nom;
  }
  // Moving on to the bare strip ends the highlight.
  survole(f->Bandeau[1]);
  EXPECT_EQ(f->Options.backColor(), Bandeau);
}

TEST(Survol, TheMenuEntryUnderThePointerIsHighlighted) {
  Fenetre f;
  survole(f->EtiMenu[3]);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(f->EtiMenu[i].foreColor(), i == 3 ? RGB(0, 0, 255) : RGB(0, 0, 64)) << i;
  // The bare menu box under the pointer puts every entry back in the plain colour.
  survole(f->Menu);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(f->EtiMenu[i].foreColor(), RGB(0, 0, 64)) << i;
}

}  // namespace
