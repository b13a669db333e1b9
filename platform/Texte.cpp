// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Texte.h"

namespace texte {

// Slices and searches text with 1-based positions, turning out-of-range requests into shorter or
// empty results before QString's 0-based calls are made.
QString Gauche(const QString& s, qsizetype n) {
  if (n <= 0) return QString();
  return n >= s.size() ? s : s.left(n);
}

QString Droite(const QString& s, qsizetype n) {
  if (n <= 0) return QString();
  return n >= s.size() ? s : s.right(n);
}

QString Milieu(const QString& s, qsizetype debut, qsizetype n) {
  if (debut < 1) debut = 1;
  const qsizetype from = debut - 1;
  if (from >= s.size() || n == 0) return QString();
  // Milieu("abcde", 2, 3) has from = 1 and gives "bcd"; with n = 9 the rest, "bcde", is returned.
  if (n < 0 || from + n > s.size()) return s.mid(from);
  return s.mid(from, n);
}

qsizetype Position(const QString& s, const QString& quoi, qsizetype debut) {
  if (debut < 1) debut = 1;
  if (debut - 1 > s.size()) return 0;
  const qsizetype i = s.indexOf(quoi, debut - 1);
  // Adding 1 turns Qt's index into a position, which leaves 0 free to mean absent.
  return i < 0 ? 0 : i + 1;
}

QString SansBlancs(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == QLatin1Char(' ')) ++a;
  while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

QString Caractere(const QString& s, qsizetype i) {
  if (i < 1 || i > s.size()) return QString();
  return QString(s[i - 1]);
}

}  // namespace texte
