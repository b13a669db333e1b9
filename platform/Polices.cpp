// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Polices.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace {
void* lit(void*) {
  // fontconfig keeps the configuration it loads for the whole process; Qt's font database takes
  // it as it is once it is there.
  FcInit();
  return nullptr;
}
}  // namespace

ChargePolices::ChargePolices() {
  // The reading runs beside the window's thread only on another processor: a new thread is often
  // queued on its parent's processor, and the two would share it until the scheduler moves one
  // (milliseconds, on a virtual machine whose idle processors sleep). So the thread may run on
  // any processor the program may use but this one, when there is another.
  pthread_attr_t attributs;
  pthread_attr_init(&attributs);
  cpu_set_t permis;
  const int ici = sched_getcpu();
  if (sched_getaffinity(0, sizeof permis, &permis) == 0 && ici >= 0 && CPU_ISSET(ici, &permis) &&
      CPU_COUNT(&permis) > 1) {
    CPU_CLR(ici, &permis);
    pthread_attr_setaffinity_np(&attributs, sizeof permis, &permis);
  }
  m_lance = pthread_create(&m_fil, &attributs, lit, nullptr) == 0;
  pthread_attr_destroy(&attributs);
  // Without a thread, the first font used reads the configuration itself.
}

void ChargePolices::attends() {
  if (!m_lance) return;
  pthread_join(m_fil, nullptr);
  m_lance = false;
}
