// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spoken form of the program's written texts: what a French mathematics teacher says when
// reading a line aloud, for a speech engine that would otherwise drop the signs. The long dash of
// a negative number or of a difference is said "moins", the operators and parentheses by their
// names, numbers as numbers ("trois virgule zéro cinq"), raised exponents as powers ("dix
// puissance moins deux"); words and punctuation are kept as they stand.
#include <QString>

// The spoken form of a written text (a question line, a typed answer, a verdict, the lines of a
// correction; lines stay lines).
QString formeParlee(const QString& ecrit);

// A whole number in French words ("quatre-vingt-onze", "deux cent mille").
QString nombreEnMots(qulonglong n);
