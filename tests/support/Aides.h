// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers that several tests share: the length of a second on the program's clock, the long dash
// of signs, texts shown as texts in failure messages, lists of lines written in UTF-8, the draw
// that gives a wanted rounded value, and the display form of a typed answer.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <ostream>

// One second as the clock counts time, in days (Seconde).
#include "platform/Clock.h"

// The long dash of signs and operators.
inline const QString Tiret = QString(QChar(0x2013));

// Texts shown as texts in the failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Lines written as UTF-8 literals, as a QStringList.
inline QStringList lignes(std::initializer_list<const char*> l) {
  QStringList r;
  for (const char* t : l) r << QString::fromUtf8(t);
  return r;
}

// The draw that gives round(Rnd x n + c) = v.
inline float R(int v, float n, float c) {
  const float x = (static_cast<float>(v) - c) / n;
  return x < 1.0f ? x : (n - 0.25f) / n;
}

// The answer in display form: an optional opening "( " (missing factors), an optional sign "– ",
// digits with at most one comma that a digit precedes, and the closing " )" only with the opening.
inline bool formeAffichee(const QString& t) {
  static const QRegularExpression forme(QStringLiteral(
      "^(?:(?:– )?(?:[0-9]+(?:,[0-9]*)?)?|\\( (?:– )?(?:[0-9]+(?:,[0-9]*)?)?(?: \\))?)$"));
  return forme.match(t).hasMatch();
}
