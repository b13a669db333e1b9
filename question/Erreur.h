// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of mistake the activities name, as the records keep them (a short code) and as the
// notebook and the teacher's report write them. Which kinds an activity names, and how it tells
// them from the question and the typed answer, is the activity's own table (activities/).
#include <QString>
#include <vector>

namespace question {

struct SorteErreur {
  const char* code;       // what the records keep: ASCII, at most LongueurErreur characters
  const char* singulier;  // "erreur de signe"
  const char* pluriel;    // "erreurs de signe"
};

// The longest code the records may be given.
constexpr int LongueurErreur = 16;

// The code of a mistake no kind of its activity fits.
inline constexpr const char* ErreurAutre = "autre";

// Every kind, in the order the notebook and the report list them.
const std::vector<SorteErreur>& sortesErreur();

// "Erreur de signe" for "signe"; an unknown code (a later version's) as "Autre erreur"; an empty
// text for none.
QString libelleErreur(const QString& code);
// "3 erreurs de signe sur 5", "1 erreur de signe sur 4".
QString compteErreur(const QString& code, int nombre, int total);

}  // namespace question
