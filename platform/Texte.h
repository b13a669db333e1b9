// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Forgiving text slicing, in the manner of the program's rules: positions count from 1, a slice
// that runs past the end is cut short, and one that starts past the end is empty. Nothing here
// ever throws or reads outside the text.
#include <QString>

namespace texte {

// The n first characters (all of them when n is larger; none when n <= 0).
QString Gauche(const QString& s, qsizetype n);
// The n last characters.
QString Droite(const QString& s, qsizetype n);
// From character number debut (1-based) on, at most n characters (all the rest when n < 0).
QString Milieu(const QString& s, qsizetype debut, qsizetype n = -1);
// 1-based position of the first occurrence of quoi in s at or after debut; 0 when absent.
qsizetype Position(const QString& s, const QString& quoi, qsizetype debut = 1);
// The text without the blanks (U+0020) at both ends.
QString SansBlancs(const QString& s);
// Character number i (1-based), or an empty text when out of range.
QString Caractere(const QString& s, qsizetype i);

}  // namespace texte
