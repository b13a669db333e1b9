// SPDX-License-Identifier: GPL-3.0-or-later
// Keys are translated from the character they type, whatever the keyboard layout.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/Keys.h"

namespace {

// Runs a table of key events through traduitTouche and compares the key code and shift state it
// returns with those expected. The shift state follows from the character, not from the Shift key
// held: "(" typed with Shift gives 53 with 0, while "." typed without it gives 190 with 1. Each
// row is independent, so rows can be added in any order.
TEST(TraductionDesTouches, ParLeCaractere) {
  const struct {
    Qt::Key key;
    // The keypad flag separates keys that type the same character: "-" is 54 on the main block and
    // 109 on the keypad.
    Qt::KeyboardModifiers mods;
    const char* texte;
    // A code of -1 expects no translation, and shift is then not looked at. Otherwise shift is 1
    // for Shift, 2 for Ctrl (Ctrl+P gives 80, 2) and 4 for Alt (Alt+V gives 86, 4).
    int code, shift;
  } cas[] = {
      {Qt::Key_1, Qt::NoModifier, "1", 49, 1},          // a top-row digit needs Shift in French
      // The French top row without Shift: the digit keys with their own characters.
      {Qt::Key_Ampersand, Qt::NoModifier, "&", 49, 0},
      {Qt::Key_Eacute, Qt::NoModifier, "\u00e9", 50, 0},
      {Qt::Key_QuoteDbl, Qt::NoModifier, "\"", 51, 0},
      {Qt::Key_Apostrophe, Qt::NoModifier, "'", 52, 0},
      {Qt::Key_Egrave, Qt::NoModifier, "\u00e8", 55, 0},
      {Qt::Key_Underscore, Qt::NoModifier, "_", 56, 0},
      {Qt::Key_Ccedilla, Qt::NoModifier, "\u00e7", 57, 0},
      {Qt::Key_Agrave, Qt::NoModifier, "\u00e0", 48, 0},
      {Qt::Key_Percent, Qt::ShiftModifier, "%", -1, 0},  // not a key of the rules
      {Qt::Key_5, Qt::KeypadModifier, "5", 101, 0},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, "(", 53, 0},
      {Qt::Key_Minus, Qt::NoModifier, "-", 54, 0},
      {Qt::Key_Minus, Qt::KeypadModifier, "-", 109, 0},
      {Qt::Key_ParenRight, Qt::ShiftModifier, ")", 219, 0},
      {Qt::Key_Asterisk, Qt::ShiftModifier, "*", 220, 0},
      {Qt::Key_Asterisk, Qt::KeypadModifier, "*", 106, 0},
      {Qt::Key_Comma, Qt::NoModifier, ",", 188, 0},
      {Qt::Key_Period, Qt::NoModifier, ".", 190, 1},
      {Qt::Key_Period, Qt::KeypadModifier, ".", 110, 0},
      {Qt::Key_Comma, Qt::KeypadModifier, ",", 110, 0},
      {Qt::Key_Return, Qt::NoModifier, "\r", 13, 0},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, 0},
      {Qt::Key_Escape, Qt::NoModifier, "", 27, 0},
      {Qt::Key_Space, Qt::NoModifier, " ", 32, 0},
      {Qt::Key_End, Qt::NoModifier, "", 35, 0},
      {Qt::Key_Delete, Qt::NoModifier, "", 46, 0},
      {Qt::Key_Backspace, Qt::NoModifier, "", 8, 0},
      {Qt::Key_Pause, Qt::NoModifier, "", 19, 0},
      {Qt::Key_R, Qt::NoModifier, "r", 82, 0},
      {Qt::Key_P, Qt::ControlModifier, "\x10", 80, 2},
      {Qt::Key_V, Qt::AltModifier, "v", 86, 4},
  };
  for (const auto& c : cas) {
    QKeyEvent e(QEvent::KeyRelease, c.key, c.mods, QString::fromUtf8(c.texte));
    const auto code = traduitTouche(e);
    if (c.code < 0) {
      EXPECT_FALSE(code.has_value()) << c.texte;
      continue;
    }
    // Fatal, unlike the checks below, because they dereference the result; a failure here also
    // leaves the remaining rows untested.
    ASSERT_TRUE(code.has_value()) << c.texte;
    EXPECT_EQ(code->keyCode, c.code) << c.texte;
    EXPECT_EQ(code->shift, c.shift) << c.texte;
  }
}

}  // namespace
