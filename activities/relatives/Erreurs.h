// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistake of the activities on relative numbers, told from the question's value and
// the answer as the question line writes it: a kind's code (question/Erreur.h), "autre" when none
// fits, an empty text for a right answer.
#include <QString>

#include "question/Valeur.h"

namespace erreurs {

// Sums of two relatives (whole or decimal): the sign, the operation on the sizes.
QString sommeDeDeux(const question::Question& q, const QString& reponse);
// Sums of several relatives: the sign, a term added where it is subtracted or the reverse.
QString sommeDePlusieurs(const question::Question& q, const QString& reponse);
// Products of two relatives (whole or decimal): the rule of signs, the comma, the sizes added,
// the table.
QString produit(const question::Question& q, const QString& reponse);
// Missing factors: the parentheses of a negative factor, the sign, the division.
QString facteurManquant(const question::Question& q, const QString& reponse);

}  // namespace erreurs
