// SPDX-License-Identifier: GPL-3.0-or-later
#include "question/Erreur.h"

namespace question {

// The table is built on the first call and every later call returns the same list. Its order
// matters beyond display: the lookup by code falls back on the last entry, so the ErreurAutre row
// has to stay at the end when a kind is added.
const std::vector<SorteErreur>& sortesErreur() {
  static const std::vector<SorteErreur> sortes = {
      {"signe", "erreur de signe", "erreurs de signe"},
      {"operation", "erreur d'opération", "erreurs d'opération"},
      {"regle", "erreur de règle des signes", "erreurs de règle des signes"},
      {"table", "erreur de table", "erreurs de table"},
      {"virgule", "erreur de virgule", "erreurs de virgule"},
      {"ecriture", "erreur d'écriture", "erreurs d'écriture"},
      {"division", "erreur de division", "erreurs de division"},
      {"troncature", "troncature au lieu de l'arrondi", "troncatures au lieu de l'arrondi"},
      {"defaut", "valeur par défaut au lieu de par excès",
       "valeurs par défaut au lieu de par excès"},
      {"exces", "valeur par excès au lieu de par défaut",
       "valeurs par excès au lieu de par défaut"},
      {"rang", "erreur de rang", "erreurs de rang"},
      {"encadrement", "valeur hors de l'encadrement", "valeurs hors de l'encadrement"},
      {"exposant", "erreur d'exposant", "erreurs d'exposant"},
      {"sens", "virgule déplacée dans le mauvais sens", "virgules déplacées dans le mauvais sens"},
      {"premier", "premier nombre pas entre 1 et 10", "premiers nombres pas entre 1 et 10"},
      {"gauche", "calcul de gauche à droite", "calculs de gauche à droite"},
      {"parenthese", "signe perdu dans une parenthèse", "signes perdus dans une parenthèse"},
      {ErreurAutre, "autre erreur", "autres erreurs"},
  };
  return sortes;
}

namespace {

const SorteErreur& sorteDe(const QString& code) {
  const auto& sortes = sortesErreur();
  for (const SorteErreur& s : sortes)
    if (code == QLatin1String(s.code)) return s;
  // Reached by an unknown code and by an empty one alike; callers that treat "no mistake"
  // differently must test for it before.
  return sortes.back();
}

}  // namespace

QString libelleErreur(const QString& code) {
  // Without this test an empty code would come out as "Autre erreur".
  if (code.isEmpty()) return QString();
  QString l = QString::fromUtf8(sorteDe(code).singulier);
  // Indexing the first character relies on no label in the table being empty.
  l[0] = l[0].toUpper();
  return l;
}

QString compteErreur(const QString& code, int nombre, int total) {
  const SorteErreur& s = sorteDe(code);
  // The plural starts at two, as French has it: 0 gives "0 erreur de signe sur 5", 3 gives "3
  // erreurs de signe sur 5".
  return QString::number(nombre) + QLatin1Char(' ') +
         QString::fromUtf8(nombre > 1 ? s.pluriel : s.singulier) + QStringLiteral(" sur ") +
         QString::number(total);
}

}  // namespace question
