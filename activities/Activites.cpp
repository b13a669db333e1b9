#include "app/Activity.h"

std::unique_ptr<Activity> creeActivite(int index) {
  switch (index) {
    default: return nullptr;
  }
}
