// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Activity.h"

#include "activities/calculations/Calculs.h"
#include "activities/decimals/NotationScientifique.h"
#include "activities/decimals/ValeursApprochees.h"
#include "activities/relatives/FacteurManquant.h"
#include "activities/relatives/Produits.h"
#include "activities/relatives/SommeDeux.h"
#include "activities/relatives/SommePlusieurs.h"

// The activity of each menu index, made with its record: the order is that of
// FichesDesActivites (activities/Fiches.h), from which the records of a sitting read the names.
// Activities 1 and 2 share their generator, and so do 4 and 6.
std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    case 0: return std::make_unique<SommeDeux>(false);
    case 1: return std::make_unique<SommeDeux>(true);
    case 2: return std::make_unique<SommePlusieurs>();
    case 3: return std::make_unique<Produits>(false);
    case 4: return std::make_unique<FacteurManquant>();
    case 5: return std::make_unique<Produits>(true);
    case 6: return std::make_unique<ValeursApprochees>();
    case 7: return std::make_unique<NotationScientifique>();
    case 8: return std::make_unique<Calculs>();
    default: return nullptr;
  }
}
