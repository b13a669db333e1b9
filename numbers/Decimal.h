// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact decimal numbers read from their written form: m × 10^-e with whole m, so that a sum, a
// product or a shift of the comma gives the very number a pupil would write, with none of the
// noise of binary floating point. For judging what a pupil wrote against what a question shows.
#include <QString>
#include <optional>

struct Decimal {
  long long m = 0;  // the digits with the sign, no trailing zero (0 for zero)
  int e = 0;        // the number of decimals (0 for zero)

  // A written number in display form ("– 3,6", "0,05") or normalised (".05", "-3.6"): an
  // optional sign (long dash, hyphen or "+"), digits with one comma or point at most, blanks
  // anywhere. Nothing for any other text, or for a number beyond 18 digits.
  static std::optional<Decimal> lit(const QString& ecrit);
  static Decimal entier(long long n);

  Decimal operator-() const { return {-m, e}; }
  // Sums and products give nothing beyond 18 digits; the activities' numbers stay far below.
  std::optional<Decimal> plus(const Decimal& b) const;
  std::optional<Decimal> moins(const Decimal& b) const;
  std::optional<Decimal> fois(const Decimal& b) const;
  // This number times 10^n, for any n (nothing beyond 18 digits).
  std::optional<Decimal> decale(int n) const;
  Decimal abs() const { return {m < 0 ? -m : m, e}; }
  int signe() const { return m < 0 ? -1 : m > 0 ? 1 : 0; }
  bool operator==(const Decimal&) const = default;
  bool operator<(const Decimal& b) const;
  bool operator<=(const Decimal& b) const { return !(b < *this); }
  // The digits of the size, without the comma and without zeros at either end ("0,0305": "305").
  QString chiffres() const;
};
