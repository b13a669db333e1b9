// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Polices.h"

#include <fontconfig/fontconfig.h>

// fontconfig keeps the configuration it loads for the whole process; Qt's font database takes
// it as it is once it is there.
ChargePolices::ChargePolices() : m_fil([] { FcInit(); }) {}

void ChargePolices::attends() {
  if (m_fil.joinable()) m_fil.join();
}
