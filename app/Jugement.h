// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Words shared by judging and the corrections.
#include <QString>

// The rank of an approximate value (activity 7), chosen from the step of the question (Nombre1):
// the phrase used in sentences ("au centième") and the bare name ("centième").
struct Rang {
  QString phrase;
  QString nom;
};
Rang RangDe(float pas);
