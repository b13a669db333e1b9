#include "app/Activity.h"

#include "activities/calculations/Calculs.h"

std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    case 8: return std::make_unique<Calculs>();
    default: return nullptr;
  }
}
