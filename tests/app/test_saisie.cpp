// SPDX-License-Identifier: GPL-3.0-or-later
// The editing of the answer on its own, with no window: a key and the answer as the box holds it
// in, the new answer and its caret out.
#include <gtest/gtest.h>

#include "app/Cycle.h"
#include "platform/Keys.h"
#include "support/Aides.h"

namespace {

using cycle::Champ;
using cycle::RegleSaisie;

// The answer box as a pupil uses it: every key goes to the rules, and what they give is what the
// box shows next, caret included. Keys are written as in the window's tests: a digit is the
// top-row digit with Shift, "k5" the keypad 5, "-" the minus key, "m" the keypad minus, "(" ")"
// "," as typed, "." Shift+".", "p" the keypad decimal, "<" Backspace, ">" Delete; "^3" puts the
// caret at 3 and "~12" selects 2 characters from position 1. "!" counts the next key as one the
// rules refuse, and checks that they give nothing for it.
struct Boite {
  RegleSaisie regle;
  Champ champ;

  void tape(const char* suite) {
    bool refusee = false;
    for (const char* c = suite; *c; ++c) {
      int code = 0, shift = 0;
      switch (*c) {
        case '!': refusee = true; continue;
        case '^': champ.caret = *++c - '0', champ.selection = 0; continue;
        case '~':
          champ.caret = *++c - '0';
          champ.selection = *++c - '0';
          continue;
        case 'k': code = 96 + (*++c - '0'); break;
        case '-': code = 54; break;
        case 'm': code = 109; break;
        case '(': code = 53; break;
        case ')': code = 219; break;
        case ',': code = 188; break;
        case '.': code = 190, shift = touche::Shift; break;
        case 'p': code = 110; break;
        case '<': code = touche::Retour; break;
        case '>': code = touche::Suppr; break;
        default: code = 48 + (*c - '0'), shift = touche::Shift; break;
      }
      touche(code, shift, refusee);
      refusee = false;
    }
  }
  void touche(int code, int shift, bool refusee = false) {
    const auto e = cycle::editeReponse(champ, regle, code, shift);
    EXPECT_EQ(!e, refusee) << code << " " << shift << " on " << champ.texte.toStdString();
    if (!e) return;
    champ = {e->texte, e->texte, e->caret, 0};
  }
};

// Sequences of keys under each rule of an activity: the answer and the caret they leave.
TEST(Saisie, SuitesDeTouchesSelonLaRegle) {
  const RegleSaisie entiers{6, true, false}, sansSigne{11, false, false},
      parentheses{8, true, true}, longue{12, true, false};
  const struct {
    RegleSaisie regle;
    const char* touches;
    const char* texte;
    int caret;
  } cas[] = {
      {entiers, "12,5", "12,5", 4},
      {entiers, "!,12", "12", 2},  // a comma needs a digit before it
      {entiers, "1,2!,3", "1,23", 4},
      {entiers, "-!,7", "– 7", 3},         // nor after the sign
      {entiers, "12345!^0-", "12345", 0},  // the sign needs two free places
      {entiers, "123456!7", "123456", 6},
      {entiers, "!(5!)", "5", 1},  // no brackets where the activity has none
      {sansSigne, "!-!m7", "7", 1},
      {sansSigne, "12345678901!2", "12345678901", 11},
      {longue, "3,5k7k8k9k0k1k2k3k4k5!6", "3,5789012345", 12},
      {parentheses, "(-5)", "( – 5 )", 5},
      {parentheses, "(-5)<<<", "", 0},
      {parentheses, "(12345!)6", "( 123456", 8},  // the closing needs two free places
      {parentheses, "(12^3!)", "( 12", 3},        // and the caret at the end
      {parentheses, "5^0(", "( 5", 3},
      {parentheses, "(5^1-", "( – 5", 4},
      {parentheses, "(-5)^07", "( – 75 )", 5},
      {parentheses, "(-5)~21<", "( 5 )", 2},
      {entiers, "-5308~11!k9", "– 5308", 1},  // the selection frees no place
      {entiers, "12~01>", "2", 0},
      {entiers, "1^0!<", "1", 0},  // nothing before the caret
      {entiers, "1^1!>", "1", 1},  // nothing after it
  };
  for (const auto& c : cas) {
    Boite b{c.regle, {}};
    b.tape(c.touches);
    EXPECT_EQ(b.champ.texte, QString::fromUtf8(c.texte)) << c.touches;
    EXPECT_EQ(b.champ.caret, c.caret) << c.touches;
  }
}

// The modifiers a key is typed with: the top-row digits need Shift, the signs and brackets none,
// the keypad takes any; the keys of the cycle (Enter, End, Pause, Escape) are not editing.
TEST(Saisie, ModificateursEtTouchesQuiNEditentPas) {
  const struct {
    int code, shift;
    const char* texte;  // nullptr: the key changes nothing
  } cas[] = {
      {53, touche::Shift, "5"},  // Shift+5 on the top row is the digit
      {53, 0, nullptr},          // "(" refused here: the rule has no brackets
      {55, 0, nullptr},          // a top-row digit without Shift is no digit
      {55, touche::Shift | touche::Ctrl, "7"},
      {103, touche::Ctrl, "7"},    // the keypad gives its digit whatever is held
      {54, touche::Shift, "6"},    // Shift+6 is a digit, not the minus
      {109, touche::Shift, "– "},  // the keypad minus is the minus with any modifier
      {54, 0, "– "},
      {190, 0, nullptr},              // "." only with Shift
      {188, touche::Shift, nullptr},  // "," only without
      {touche::Entree, 0, nullptr},
      {touche::Fin, 0, nullptr},
      {touche::Pause, 0, nullptr},
      {touche::Echap, 0, nullptr},
      {touche::Espace, 0, nullptr},
      {65, 0, nullptr},
  };
  for (const auto& c : cas) {
    const auto e = cycle::editeReponse({}, {6, true, false}, c.code, c.shift);
    ASSERT_EQ(e.has_value(), c.texte != nullptr) << c.code << " " << c.shift;
    if (e) {
      EXPECT_EQ(e->texte, QString::fromUtf8(c.texte)) << c.code << " " << c.shift;
    }
  }
  // A comma after a digit: refused with Shift on its key, accepted from the keypad's decimal.
  EXPECT_FALSE(cycle::editeReponse({"4", "4", 1, 0}, {6, true, false}, 188, touche::Shift));
  EXPECT_EQ(cycle::editeReponse({"4", "4", 1, 0}, {6, true, false}, 110, 0)->texte,
            QStringLiteral("4,"));
}

// Delete looks at what the box shows for the place of the caret, and at the typed answer for
// what it removes; a caret or a selection out of the text reads nothing outside it.
TEST(Saisie, CaretEtBoiteHorsDuTexte) {
  const RegleSaisie r{8, true, true};
  // The box shows less than the answer (the caret at its end): Delete removes nothing.
  const auto e = cycle::editeReponse({"12", "1", 1, 0}, r, touche::Suppr, 0);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->texte, QStringLiteral("12"));
  EXPECT_EQ(e->caret, 1);

  const struct {
    Champ champ;
    int code, shift;
  } bords[] = {
      {{"12", "12", 9, 0}, 49, touche::Shift},
      {{"12", "12", 9, 0}, touche::Retour, 0},
      {{"12", "12", 1, 9}, touche::Retour, 0},
      {{"12", "12", 1, 9}, touche::Suppr, 0},
      {{"( – 5 )", "( – 5 )", 9, 0}, 54, 0},
      {{"12", "12", -3, 0}, touche::Suppr, 0},
      {{"12", "12", 0, 2}, 188, 0},
  };
  for (const auto& b : bords) {
    const auto f = cycle::editeReponse(b.champ, r, b.code, b.shift);
    if (!f) continue;
    EXPECT_LE(f->texte.size(), r.longueurMaxi) << b.code;
    EXPECT_GE(f->caret, 0) << b.code;
    EXPECT_LE(f->caret, f->texte.size()) << b.code;
  }
}

}  // namespace
