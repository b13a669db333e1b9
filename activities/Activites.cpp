#include "app/Activity.h"

#include "activities/calculations/Calculs.h"
#include "activities/decimals/NotationScientifique.h"
#include "activities/decimals/ValeursApprochees.h"

std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    case 6: return std::make_unique<ValeursApprochees>();
    case 7: return std::make_unique<NotationScientifique>();
    case 8: return std::make_unique<Calculs>();
    default: return nullptr;
  }
}
