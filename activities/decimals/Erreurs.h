// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistake of the activities on decimals, told from the question's value and the
// answer as the question line writes it: a kind's code (question/Erreur.h), "autre" when none
// fits, an empty text for a right answer.
#include <QString>

#include "question/Valeur.h"

namespace erreurs {

// Approximate values: the other approximate value (the truncation where the rounding goes up,
// the value by default or by excess in place of the other), another rank, a value outside the
// bounds.
QString valeurApprochee(const question::Question& q, const QString& reponse);
// Scientific notation: the exponent off, the comma moved the wrong way, a leading number not
// between 1 and 10.
QString notationScientifique(const question::Question& q, const QString& reponse);

}  // namespace erreurs
