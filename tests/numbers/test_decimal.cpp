// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimals read from their written forms, and the arithmetic the tables of mistakes use.
#include <gtest/gtest.h>

#include "numbers/Decimal.h"

namespace {

// Checks Decimal as an exact pair: an integer m and a count of decimals e, so that "-3.6" is -36
// with e 1. The first test reads written forms through Decimal::lit directly, refusals included.
// The second builds its operands with lu, which dereferences the result of lit without a check, so
// lu may only be given text that lit accepts.
Decimal lu(const char* t) { return *Decimal::lit(QString::fromUtf8(t)); }

TEST(Decimal, ReadsEveryWrittenFormAndRefusesTheRest) {
  const struct {
    const char* ecrit;
    long long m;
    int e;
  } lus[] = {
      {"– 3,6", -36, 1}, {"-3.6", -36, 1}, {".05", 5, 2},
      {"0,050", 5, 2},   {"+ 12", 12, 0},  {"1 200", 1200, 0},
      {"0", 0, 0},       {"– 0,0", 0, 0},  {"4,2758913", 42758913, 7},
  };
  // Zeros that end the decimals are dropped, so "0,050" gives 5 with e 2, but "1 200" keeps its
  // zeros and e 0.
  for (const auto& l : lus) {
    const auto d = Decimal::lit(QString::fromUtf8(l.ecrit));
    ASSERT_TRUE(d) << l.ecrit;
    EXPECT_EQ(d->m, l.m) << l.ecrit;
    EXPECT_EQ(d->e, l.e) << l.ecrit;
  }
  for (const char* refuse :
       {"", "–", ",", "3,4,5", "3 –", "2 + 3", "abc", "( 5 )", "1234567890123456789"})
    EXPECT_FALSE(Decimal::lit(QString::fromUtf8(refuse))) << refuse;
}

TEST(Decimal, ArithmeticIsExact) {
  EXPECT_EQ(*lu("0,1").plus(lu("0,2")), lu("0,3"));
  EXPECT_EQ(*lu("– 3,6").plus(lu("1,5")), lu("– 2,1"));
  EXPECT_EQ(*lu("0,3").fois(lu("– 0,05")), lu("– 0,015"));
  EXPECT_EQ(*lu("2,45").decale(-3), lu("0,00245"));
  EXPECT_EQ(*lu("2,45").decale(3), lu("2450"));
  EXPECT_EQ(*lu("7").moins(lu("7,5")), lu("– 0,5"));
  EXPECT_TRUE(lu("– 2") < lu("– 1,5"));
  EXPECT_TRUE(lu("4,27") < lu("4,2758913"));
  EXPECT_FALSE(lu("4,28") < lu("4,28"));
  // Zeros at both ends are left out, whichever side of the comma they stand on.
  EXPECT_EQ(lu("0,0305").chiffres(), "305");
  EXPECT_EQ(lu("1200").chiffres(), "12");
  // Beyond 18 digits there is no exact answer, and none is made up.
  EXPECT_FALSE(lu("999999999999999999").fois(lu("10")));
  EXPECT_FALSE(lu("5").decale(60));
}

}  // namespace
