// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two written forms of numbers: the display form the pupil sees (decimal comma, "0" before
// the comma, long dash for the sign) and the normalised text in which answers are compared
// ("." as point, no "0" before it, "-" for the sign), with the standard conversions beneath them.
#include <QString>

// Standard text of a number, with a leading blank for zero and positive numbers.
// 7 significant digits for a float, 15 for a double, every digit for an integer.
QString EcritNombre(float x);
QString EcritNombre(double x);
QString EcritNombre(long long x);
inline QString EcritNombre(int x) { return EcritNombre(static_cast<long long>(x)); }
inline QString EcritNombre(short x) { return EcritNombre(static_cast<long long>(x)); }

// EcritNombre without its leading blank.
QString NormaliseNombre(float x);
QString NormaliseNombre(double x);
QString NormaliseNombre(long long x);
inline QString NormaliseNombre(int x) { return NormaliseNombre(static_cast<long long>(x)); }
inline QString NormaliseNombre(short x) { return NormaliseNombre(static_cast<long long>(x)); }

// The number at the start of s (blanks skipped anywhere), 0 when there is none.
double ValeurTexte(const QString& s);

// Display form. A flag counts as true only when it equals -1.
QString AfficheNombre(float nbr, int MoinsLarge, int MoinsSéparé);

// Display form, with both flags as for AfficheNombre, of x rounded to `decimales` decimals (0 to
// 9), written from the digits of the rounded value and never in exponent form: for the result of
// single-precision arithmetic on terms that carry that many decimals, whose last digits the
// arithmetic leaves a few units off (8,1 rather than 8,099999).
QString AfficheArrondi(double x, int decimales, int MoinsLarge, int MoinsSéparé);

// A number written in display form (decimal comma, its sign part kept as it stands) with its
// comma moved `rangs` places to the right, to the left for a negative count: the decimal writing
// of that number times 10^rangs, made from its digits alone ("9,56" and 2 give "956", "7,9" and
// -3 give "0,0079").
QString DecaleVirgule(const QString& nombre, int rangs);

// Number of digits after the comma (or point) of a written number, 0 without one.
int DecimalesEcrites(const QString& nombre);

// Reads an answer typed in display form back into a number.
double LitNombre(const QString& expression);

// An exponent written raised, in superscript characters: "–3" or "- 3" gives "⁻³"; blanks go.
QString EcritExposant(const QString& exposant);
