// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records of the menu's activities by index: the order of the menu. The records of a
// sitting (the notebook, the class's report) read the activities' names here.
#include <array>

#include "activities/calculations/Fiche.h"
#include "activities/decimals/Fiches.h"
#include "activities/relatives/Fiches.h"

inline constexpr std::array<const FicheActivite*, NombreActivites> FichesDesActivites{
    &FicheSommeEntiers,      &FicheSommeDecimaux,        &FicheSommePlusieurs,
    &FicheProduitEntiers,    &FicheFacteurManquant,      &FicheProduitDecimaux,
    &FicheValeursApprochees, &FicheNotationScientifique, &FicheCalculs};
