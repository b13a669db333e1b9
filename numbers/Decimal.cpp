// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Decimal.h"

#include <limits>

namespace {

constexpr __int128 Limite = 999'999'999'999'999'999;  // 18 digits

// Brings m × 10^-e to its single normal form, which the defaulted == relies on: 2500 with e = 3
// becomes 25 with e = 1. A whole number keeps its zeros, since e stops at 0.
std::optional<Decimal> forme(__int128 m, int e) {
  while (e < 0) {
    // Tested before each multiplication, so that m cannot outgrow __int128 however negative e is.
    if (m > Limite || m < -Limite) return std::nullopt;
    m *= 10;
    ++e;
  }
  while (e > 0 && m % 10 == 0) m /= 10, --e;
  if (m == 0) e = 0;
  if (m > Limite || m < -Limite) return std::nullopt;
  return Decimal{static_cast<long long>(m), e};
}

__int128 dix(int n) {
  __int128 p = 1;
  for (int i = 0; i < n && p <= Limite; ++i) p *= 10;
  return p;
}

}  // namespace

std::optional<Decimal> Decimal::lit(const QString& ecrit) {
  __int128 m = 0;
  int e = 0, chiffres = 0;
  bool negatif = false, signeLu = false, virgule = false;
  for (QChar c : ecrit) {
    if (c == QLatin1Char(' ') || c == QChar(0x00A0)) continue;
    if (c == QChar(0x2013) || c == QLatin1Char('-') || c == QLatin1Char('+')) {
      // One sign at most, ahead of any digit or comma: "3-2" is refused.
      if (signeLu || chiffres > 0 || virgule) return std::nullopt;
      signeLu = true;
      negatif = c != QLatin1Char('+');
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      if (virgule) return std::nullopt;
      virgule = true;
    } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      // Leading zeros count towards the 18 too.
      if (++chiffres > 18) return std::nullopt;
      m = m * 10 + (c.unicode() - '0');
      if (virgule) ++e;
    } else {
      return std::nullopt;
    }
  }
  // Refuses an empty text, a sign alone or a comma alone; "3," passes.
  if (chiffres == 0) return std::nullopt;
  return forme(negatif ? -m : m, e);
}

// n must fit in 18 digits, as the result is dereferenced untested.
Decimal Decimal::entier(long long n) { return *forme(n, 0); }

std::optional<Decimal> Decimal::plus(const Decimal& b) const {
  // Aligns both on the larger e: 3,6 + 0,05 adds 360 and 5, giving 365 with e = 2.
  const int f = std::max(e, b.e);
  return forme(static_cast<__int128>(m) * dix(f - e) + static_cast<__int128>(b.m) * dix(f - b.e),
               f);
}

std::optional<Decimal> Decimal::moins(const Decimal& b) const { return plus(-b); }

std::optional<Decimal> Decimal::fois(const Decimal& b) const {
  // The raw product stays below 10^36, and its trailing zeros go before the limit is judged.
  return forme(static_cast<__int128>(m) * b.m, e + b.e);
}

std::optional<Decimal> Decimal::decale(int n) const {
  if (n > 40 || n < -40) return m == 0 ? std::optional<Decimal>(*this) : std::nullopt;
  return forme(m, e - n);
}

bool Decimal::operator<(const Decimal& b) const {
  const int f = std::max(e, b.e);
  return static_cast<__int128>(m) * dix(f - e) < static_cast<__int128>(b.m) * dix(f - b.e);
}

QString Decimal::chiffres() const {
  QString c = QString::number(m < 0 ? -m : m);
  while (c.endsWith(QLatin1Char('0')) && c.size() > 1) c.chop(1);
  // 1200 gives "12"; zero keeps its "0".
  return c;
}
