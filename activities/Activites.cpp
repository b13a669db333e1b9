#include "app/Activity.h"

#include "activities/calculations/Calculs.h"
#include "activities/relatives/SommeDeux.h"
#include "activities/relatives/SommePlusieurs.h"

std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    case 0: return std::make_unique<SommeDeux>(false);
    case 1: return std::make_unique<SommeDeux>(true);
    case 2: return std::make_unique<SommePlusieurs>();
    case 8: return std::make_unique<Calculs>();
    default: return nullptr;
  }
}
