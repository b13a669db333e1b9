// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the activities' tables of mistakes share: a table is a list of kinds, each with the test
// that tells it from the question's numbers and the typed answer, tried in order; the first that
// holds names the mistake, and "autre" names one no kind fits. The numbers are read exactly from
// their written form (numbers/Decimal.h), never from the single-precision values of the draw.
#include <QString>
#include <optional>
#include <span>
#include <vector>

#include "numbers/Decimal.h"
#include "question/Erreur.h"
#include "question/Valeur.h"

namespace erreurs {

template <class Lecture>
struct Sorte {
  const char* code;
  bool (*test)(const Lecture&);
};

// The first kind whose test holds, "autre" when none does.
template <class Lecture>
QString nomme(std::span<const Sorte<Lecture>> table, const Lecture& l) {
  for (const Sorte<Lecture>& s : table)
    if (s.test(l)) return QString::fromLatin1(s.code);
  return QString::fromLatin1(question::ErreurAutre);
}

// The numbers of the question line, in their order, each with its written sign.
std::vector<Decimal> nombresDeLaLigne(const question::Question& q);
// The typed answer read as a number: blanks and the parentheses around it left out.
std::optional<Decimal> valeurTapee(const QString& reponse);
// Whether the answer is right as the question judges it: its value, its writing or either
// against the accepted answers.
bool estJuste(const question::Question& q, const QString& reponse);

}  // namespace erreurs
