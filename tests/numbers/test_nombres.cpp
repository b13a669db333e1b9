// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "numbers/Nombres.h"

namespace {

// Tests the passage between numbers and their text in both directions. EcritNombre and
// NormaliseNombre write with a point, and the first keeps a blank where a minus would stand;
// AfficheNombre writes for display, with a comma and a choice of sign style. ValeurTexte reads the
// number at the start of a text, while LitNombre reads a typed answer and also accepts commas and
// the long dash held in kTiret. Tables check each direction alone, then a round trip passes
// AfficheNombre's text to LitNombre and compares the normalised results. The last test covers
// rounding to given decimals and moving a comma.
const QString kTiret = QString(QChar(0x2013));

// The two columns every writing case checks: the standard text and its normalised form.
struct CasEcriture {
  const char* nom;
  // Starts with a blank when the number is not negative: " 12", but "-3".
  QString ecrit;
  // The same text without that blank, so the two columns are identical for a negative number.
  QString normalise;
};

// Receives finished texts, so the conversion runs in the caller, where x still has its own type.
// Passing a float on as a double would change the result: 0.1f is written .1, the same value as a
// double .100000001490116.
void VerifieEcriture(const CasEcriture& c, const QString& ecrit, const QString& normalise) {
  EXPECT_EQ(ecrit, c.ecrit) << c.nom;
  EXPECT_EQ(normalise, c.normalise) << c.nom;
}

TEST(EcritNombre, DoublePrecisionKeepsFifteenDigits) {
  struct Cas {
    double x;
    CasEcriture attendu;
  };
  // Plain writing lasts as long as fifteen digits are enough: 1E+14 is written in full, 1e15 would
  // need sixteen and takes an exponent. On the small side .0001 and .000123 stay plain, and
  // 0.00001 becomes 1E-05. The double sum 0.1 + 0.2 lies slightly above 0.3, a difference that
  // fifteen digits no longer show.
  const Cas cas[] = {
      {12.0, {"12", " 12", "12"}},
      {-3.0, {"-3", "-3", "-3"}},
      {12.5, {"12.5", " 12.5", "12.5"}},
      {0.5, {"0.5", " .5", ".5"}},
      {-0.25, {"-0.25", "-.25", "-.25"}},
      {2.50, {"2.50", " 2.5", "2.5"}},
      {0.00001, {"0.00001", " 1E-05", "1E-05"}},
      {0.0001, {"0.0001: last plain power", " .0001", ".0001"}},
      {0.000123, {"0.000123", " .000123", ".000123"}},
      {0.0, {"zero", " 0", "0"}},
      {-0.0, {"negative zero", " 0", "0"}},
      {0.1 + 0.2, {"0.1 + 0.2", " .3", ".3"}},
      {1.0 / 3.0, {"1/3", " .333333333333333", ".333333333333333"}},
      {-2.0 / 3.0, {"-2/3 rounds up", "-.666666666666667", "-.666666666666667"}},
      {static_cast<double>(0.1f), {"float 0.1 seen in double", " .100000001490116", ".100000001490116"}},
      {123456789012345.0, {"15 digits", " 123456789012345", "123456789012345"}},
      {1234567890123456.0, {"16 digits", " 1.23456789012346E+15", "1.23456789012346E+15"}},
      {1e15, {"1E+15", " 1E+15", "1E+15"}},
      {9.9999999999999995, {"rounding carries into the units", " 10", "10"}},
      {999999999999999.9, {"rounding carries into the exponent", " 1E+15", "1E+15"}},
      {-1e100, {"-1E+100", "-1E+100", "-1E+100"}},
      {1.5e-300, {"1.5E-300", " 1.5E-300", "1.5E-300"}},
      {1200.0, {"zeros of the integer part", " 1200", "1200"}},
      {100000000000000.0, {"1E+14 plain", " 100000000000000", "100000000000000"}},
  };
  for (const auto& c : cas) VerifieEcriture(c.attendu, EcritNombre(c.x), NormaliseNombre(c.x));
}

TEST(EcritNombre, SinglePrecisionKeepsSevenDigits) {
  struct Cas {
    float x;
    CasEcriture attendu;
  };
  // The limit is now seven digits: 1234567 stays plain, 12345678 has eight and becomes
  // 1.234568E+07. Single precision holds 1234567.5 exactly, so it is a true tie between two whole
  // numbers.
  const Cas cas[] = {
      {12.0f, {"12", " 12", "12"}},
      {-3.0f, {"-3", "-3", "-3"}},
      {12.5f, {"12.5", " 12.5", "12.5"}},
      {0.5f, {"0.5", " .5", ".5"}},
      {-0.25f, {"-0.25", "-.25", "-.25"}},
      {0.1f, {"0.1", " .1", ".1"}},
      {0.1f + 0.2f, {"0.1 + 0.2", " .3", ".3"}},
      {0.00001f, {"0.00001", " 1E-05", "1E-05"}},
      {0.000015f, {"0.000015", " 1.5E-05", "1.5E-05"}},
      {12345678.0f, {"12345678", " 1.234568E+07", "1.234568E+07"}},
      {1234567.0f, {"seven digits stay plain", " 1234567", "1234567"}},
      {1234567.5f, {"tie rounds to even", " 1234568", "1234568"}},
      {-0.0f, {"negative zero", " 0", "0"}},
      {3.4e38f, {"near the largest float", " 3.4E+38", "3.4E+38"}},
      {-7.25e-12f, {"small negative", "-7.25E-12", "-7.25E-12"}},
  };
  for (const auto& c : cas) VerifieEcriture(c.attendu, EcritNombre(c.x), NormaliseNombre(c.x));
}

TEST(EcritNombre, IntegersKeepEveryDigit) {
  struct Cas {
    long long x;
    CasEcriture attendu;
  };
  // Neither rounding nor exponent is allowed here, even at nineteen digits, more than a double can
  // hold. LLONG_MIN has no positive counterpart in long long, so its digits cannot be obtained by
  // simply negating it.
  const Cas cas[] = {
      {0, {"0", " 0", "0"}},
      {12, {"12", " 12", "12"}},
      {-3, {"-3", "-3", "-3"}},
      {1000000, {"1000000", " 1000000", "1000000"}},
      {123456789012345678LL, {"18 digits", " 123456789012345678", "123456789012345678"}},
      {LLONG_MIN, {"smallest", "-9223372036854775808", "-9223372036854775808"}},
      {LLONG_MAX, {"largest", " 9223372036854775807", "9223372036854775807"}},
  };
  for (const auto& c : cas) VerifieEcriture(c.attendu, EcritNombre(c.x), NormaliseNombre(c.x));

  // Narrower integer types must give integer text too: written with seven digits, 123456789 would
  // come out as 1.234568E+08.
  EXPECT_EQ(EcritNombre(-45), "-45");
  EXPECT_EQ(NormaliseNombre(static_cast<short>(-7)), "-7");
  EXPECT_EQ(EcritNombre(static_cast<short>(32767)), " 32767");
  EXPECT_EQ(NormaliseNombre(123456789), "123456789");
}

TEST(ValeurTexte, ReadsTheNumberAtTheStart) {
  struct Cas {
    QString s;
    double attendu;
  };
  // Only the point is a decimal mark and only the hyphen a minus: "12,5" stops at 12, and a long
  // dash in front gives 0. An exponent letter with no digits behind it is ignored, so "2E+" is 2,
  // and a second exponent ends the reading: "2E5E3" is 2E5.
  const Cas cas[] = {
      {"12.5", 12.5},
      {"-.25", -0.25},
      {QString("3.2") + QChar(0x00D7) + "10^5", 3.2},
      {"-5 )", -5},
      {"F", 0},
      {"", 0},
      {"1E-05", 0.00001},
      {"12,5", 12},
      {kTiret + "5", 0},
      // Blanks, tabs and line feeds vanish wherever they stand; other characters stop the reading.
      {"  1 2 . 5", 12.5},
      {"\t-\n3", -3},
      {"- 1 e - 2", -0.01},
      {"\r5", 0},
      {"+7", 7},
      {"+-7", 0},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"5.", 5},
      {".", 0},
      {"-", 0},
      {"-.", 0},
      {"-0", 0},
      // Exponents: E or D in either case, with an optional sign.
      {"3e2", 300},
      {"3D2", 300},
      {"3d-2", 0.03},
      {"3E+02", 300},
      {"2E", 2},
      {"2E+", 2},
      {"2Ex5", 2},
      {"2E5E3", 200000},
      {"E5", 0},
      {"D", 0},
      {"007", 7},
  };
  // EXPECT_DOUBLE_EQ tolerates a few units in the last place and takes -0 and 0 as equal, so the
  // "-0" row does not fix the sign of the zero.
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(ValeurTexte(c.s), c.attendu) << c.s.toStdString();
}

TEST(ValeurTexte, OutOfRangeTextsSaturate) {
  const double inf = std::numeric_limits<double>::infinity();
  const QString mille = QString(1000, QLatin1Char('0'));
  struct Cas {
    const char* nom;
    QString s;
    double attendu;
  };
  // Digits and exponent must be weighed together before the range is judged: 1 and a thousand
  // zeros is infinite alone, yet exactly 1 with E-1000. Likewise a 1 in the 1001st decimal place
  // is brought back to 1 by E1001. The longest exponents exceed a 64-bit integer and must still
  // end in infinity or 0.
  const Cas cas[] = {
      {"1E308", "1E308", 1e308},
      {"1E309", "1E309", inf},
      {"-1E400", "-1E400", -inf},
      {"1E-400", "1E-400", 0},
      {"exponent with many digits", "1E99999999999999999999999", inf},
      {"negative exponent with many digits", "1E-99999999999999999999999", 0},
      {"a thousand zeros after 1", "1" + mille, inf},
      {"a thousand zeros then 1E-1000", "1" + mille + "E-1000", 1},
      {"a thousand zeros after the point", "." + mille + "1", 0},
      {"the same brought back", "." + mille + "1E1001", 1},
      {"a long run of nines", QString(100000, QLatin1Char('9')), inf},
      {"a long run of zeros", QString(100000, QLatin1Char('0')) + "42", 42},
  };
  for (const auto& c : cas) EXPECT_DOUBLE_EQ(ValeurTexte(c.s), c.attendu) << c.nom;
}

TEST(AfficheNombre, WritesTheDisplayForm) {
  struct Cas {
    float nbr;
    int large, separe;
    QString attendu;
  };
  // large at -1 selects the long dash and separe at -1 puts a blank after the sign; the two are
  // independent and leave positive numbers alone. The point becomes a comma only when the value
  // has a fraction: 0.000015 gives 1,5E-05, but 12345678 is whole, so 1.234568E+07 keeps its
  // point.
  const Cas cas[] = {
      {12, -1, -1, "12"},
      {12, 0, 0, "12"},
      {-12, -1, -1, kTiret + " 12"},
      {-12, 0, 0, "-12"},
      {-12, -1, 0, kTiret + "12"},
      {-12, 0, -1, "- 12"},
      // Only -1 counts as true.
      {-12, 1, 1, "-12"},
      {-12, 0, 2, "-12"},
      {2.5f, -1, -1, "2,5"},
      {2.5f, 0, 0, "2,5"},
      {-0.25f, -1, -1, kTiret + " 0,25"},
      {0.1f + 0.2f, 0, 0, "0,3"},
      {0.1f + 0.2f, -1, -1, "0,3"},
      {1234.5f, 0, 0, "1234,5"},
      {0, 0, 0, "0"},
      {-0.0f, -1, -1, "0"},
      {0.5f, 0, 0, "0,5"},
      {0.00001f, 0, 0, "1E-05"},
      {0.000015f, 0, 0, "1,5E-05"},
      {-0.000015f, -1, 0, kTiret + "1,5E-05"},
      {12345678, 0, 0, "1.234568E+07"},
      {-999999, -1, -1, kTiret + " 999999"},
      {-3.75f, 0, -1, "- 3,75"},
      // A fraction lost in the rounding to seven digits leaves no point to replace.
      {1234567.5f, 0, 0, "1234568"},
      // Beyond the 32-bit range the value is still whole.
      {3e9f, 0, 0, "3E+09"},
      {-1e30f, 0, 0, "-1E+30"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(AfficheNombre(c.nbr, c.large, c.separe), c.attendu)
        << c.nbr << " " << c.large << " " << c.separe;
}

TEST(AfficheNombre, NonFiniteValuesGetNoComma) {
  const float inf = std::numeric_limits<float>::infinity();
  // The exact spelling of infinity and NaN is left open; there must only be some text, without a
  // comma.
  for (float x : {inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    const QString s = AfficheNombre(x, -1, -1);
    EXPECT_FALSE(s.isEmpty());
    EXPECT_FALSE(s.contains(QLatin1Char(','))) << s.toStdString();
  }
  // Minus infinity still takes the sign style that large asks for.
  EXPECT_TRUE(AfficheNombre(-inf, -1, 0).startsWith(kTiret));
}

TEST(LitNombre, ReadsATypedAnswer) {
  struct Cas {
    QString expression;
    double valeur;
    QString normalise;
  };
  // Each row fixes the value and its normalised text. Superfluous zeros must not tell two answers
  // apart: "3,20" gives 3.2 and "007" gives 7, while "100" keeps its zeros because no comma
  // precedes them.
  const Cas cas[] = {
      {kTiret + " 12", -12, "-12"},
      {"12,5", 12.5, "12.5"},
      {"0,50", 0.5, ".5"},
      {"007", 7, "7"},
      {kTiret + " 0,5", -0.5, "-.5"},
      {"3,20", 3.2, "3.2"},
      {"10", 10, "10"},
      {kTiret + " ", 0, "0"},
      {"", 0, "0"},
      // Signs: the long dash only in first place; a hyphen is a sign as it is.
      {kTiret + " 3", -3, "-3"},
      {kTiret + "3", -3, "-3"},
      {"-3", -3, "-3"},
      {"- 3", -3, "-3"},
      {kTiret, 0, "0"},
      {"3" + kTiret, 3, "3"},
      {"a" + kTiret + "3", 0, "0"},
      // Zeros: the last character survives; trailing zeros go only after a comma.
      {"0", 0, "0"},
      {"00", 0, "0"},
      {"0,0", 0, "0"},
      {"0,000", 0, "0"},
      {kTiret + " 0", 0, "0"},
      {kTiret + " 0,0", 0, "0"},
      {"100", 100, "100"},
      {"10,00", 10, "10"},
      {"120,", 120, "120"},
      {",5", 0.5, ".5"},
      {"-,5", -0.5, "-.5"},
      // Blanks go anywhere; only the first comma is a decimal point.
      {"1 000", 1000, "1000"},
      {" 1 2 , 5 ", 12.5, "12.5"},
      {"12,5,3", 12.5, "12.5"},
      {"0,000015", 0.000015, "1.5E-05"},
  };
  for (const auto& c : cas) {
    const double v = LitNombre(c.expression);
    EXPECT_DOUBLE_EQ(v, c.valeur) << c.expression.toStdString();
    EXPECT_EQ(NormaliseNombre(v), c.normalise) << c.expression.toStdString();
  }
}

// The random part rules out NaN only, so an infinite result would pass; the long texts at the end
// have known values.
TEST(LitNombre, AlwaysEndsWithANumber) {
  // Texts made of the characters an answer can hold, and a few more, in every arrangement chance
  // gives; among them long runs that the zero-stripping steps have to work through.
  const QString alphabet = QStringLiteral("0012,.- E+e") + kTiret;
  // The fixed seed repeats the same texts from run to run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937 gen(20240601);
  std::uniform_int_distribution<int> longueur(0, 12);
  // Both bounds are inclusive, hence the - 1. The alphabet holds 0 twice, which makes zeros twice
  // as likely as any other character.
  std::uniform_int_distribution<int> lettre(0, static_cast<int>(alphabet.size()) - 1);
  for (int k = 0; k < 5000; ++k) {
    QString s;
    for (int n = longueur(gen); n > 0; --n) s += alphabet[lettre(gen)];
    EXPECT_FALSE(std::isnan(LitNombre(s))) << s.toStdString();
  }
  // A run of zeros alone, one after a comma, then one on each side of a 7 that must survive the
  // stripping from both ends.
  EXPECT_EQ(LitNombre(QString(20000, QLatin1Char('0'))), 0);
  EXPECT_EQ(LitNombre("0," + QString(20000, QLatin1Char('0'))), 0);
  EXPECT_EQ(LitNombre(QString(20000, QLatin1Char('0')) + "7," + QString(20000, QLatin1Char('0'))), 7);
}

TEST(LitNombre, ReadsBackEveryDisplayedNumber) {
  // Judging compares the normalised text of the value typed with that of the value expected:
  // typing exactly what the program displays must give the same text, whatever the sign style.
  const int drapeaux[][2] = {{0, 0}, {-1, 0}, {0, -1}, {-1, -1}};
  // 29 has no factor in common with 10, so the last digit of k keeps changing. The steps cross
  // from -8 to 21 without meeting 0.
  for (int k = -100000; k <= 100000; k += 29) {
    const float decimal = static_cast<float>(k) / 100.0f;
    // At k = -8 this is -0.00008, small enough to be displayed with an exponent, so LitNombre has
    // to read that form as well.
    const float petit = static_cast<float>(k) / 100000.0f;
    for (const auto& d : drapeaux) {
      // The left side is written from a double and the right from a float. They agree because the
      // displayed text is already rounded to seven digits: for k = -99971, "-999,71" is read back
      // and both sides give "-999.71".
      ASSERT_EQ(NormaliseNombre(LitNombre(AfficheNombre(decimal, d[0], d[1]))), NormaliseNombre(decimal))
          << decimal << " " << d[0] << " " << d[1];
      ASSERT_EQ(NormaliseNombre(LitNombre(AfficheNombre(petit, d[0], d[1]))), NormaliseNombre(petit))
          << petit << " " << d[0] << " " << d[1];
      ASSERT_EQ(NormaliseNombre(LitNombre(AfficheNombre(static_cast<float>(k), d[0], d[1]))), NormaliseNombre(k))
          << k;
    }
  }
}

// Writing from digits: a rounded single-precision result, a comma moved by a power of ten.
TEST(EcritureExacte, RoundedResultsAndMovedCommas) {
  const float huitVirguleUn = -0.9f + -7.2f;  // -8.099999 in single precision
  EXPECT_EQ(AfficheNombre(huitVirguleUn, -1, -1), kTiret + " 8,099999");
  EXPECT_EQ(AfficheArrondi(huitVirguleUn, 1, -1, -1), kTiret + " 8,1");
  // Three decimals give 8,100, and the zeros at the end are dropped.
  EXPECT_EQ(AfficheArrondi(huitVirguleUn, 3, 0, 0), "-8,1");
  EXPECT_EQ(AfficheArrondi(1.2f + 4.2f, 1, -1, -1), "5,4");
  EXPECT_EQ(AfficheArrondi(0.30000001, 2, -1, -1), "0,3");
  // The rounding carries into the units, and no comma remains.
  EXPECT_EQ(AfficheArrondi(-2.9999999, 1, -1, 0), kTiret + "3");
  EXPECT_EQ(AfficheArrondi(-0.0001, 3, -1, -1), "0");  // a rounded zero has no sign
  EXPECT_EQ(AfficheArrondi(0.0079000001, 5, 0, 0), "0,0079");  // never the exponent form

  // A positive rangs moves the comma right, a negative one left, with zeros filling the missing
  // places: "7,9" by -3 is "0,0079" and "8,31" by 4 is "83100". Zeros that become superfluous go:
  // "120" by -3 would be 0,120 and is written "0,12". The sign and its blank are kept.
  const struct {
    QString nombre;
    int rangs;
    QString decale;
  } cas[] = {
      {"9,56", 2, "956"},   {"7,9", -3, "0,0079"}, {"8,31", 4, "83100"}, {"4,86", -1, "0,486"},
      {"3,45", 0, "3,45"},  {"0,5", 1, "5"},       {"12", -1, "1,2"},    {"120", -3, "0,12"},
      {kTiret + " 3,45", -2, kTiret + " 0,0345"}, {"0", 3, "0"},       {"0,007", 3, "7"},
  };
  for (const auto& c : cas) EXPECT_EQ(DecaleVirgule(c.nombre, c.rangs), c.decale) << c.nombre.toStdString() << " " << c.rangs;

  // Counts the digits after the comma or the point, leading zeros included, so ".025" has 3.
  EXPECT_EQ(DecimalesEcrites("– 3,45"), 2);
  EXPECT_EQ(DecimalesEcrites("12"), 0);
  EXPECT_EQ(DecimalesEcrites(".025"), 3);
}

}  // namespace
