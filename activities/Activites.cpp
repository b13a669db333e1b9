#include "activities/relatives/FacteurManquant.h"
#include "activities/relatives/Produits.h"
#include "app/Activity.h"

#include "activities/calculations/Calculs.h"

std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    case 3: return std::make_unique<Produits>(false);
    case 4: return std::make_unique<FacteurManquant>();
    case 5: return std::make_unique<Produits>(true);
    case 8: return std::make_unique<Calculs>();
    default: return nullptr;
  }
}
