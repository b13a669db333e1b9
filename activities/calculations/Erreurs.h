// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistake of the calculations with the priority of operations, told from the
// question's value and the typed answer: a kind's code (question/Erreur.h), "autre" when none
// fits, an empty text for a right answer.
#include <QString>

#include "question/Valeur.h"

namespace erreurs {

// The operations worked from left to right, the sign of the result (also where a bracketed
// factor lost its sign: the product's sign is what is wrong), a sign lost in a bracket.
QString calcul(const question::Question& q, const QString& reponse);

}  // namespace erreurs
