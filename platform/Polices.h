// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's font configuration, read on a thread of its own while the application connects
// to the display and the window is built. Reading it (every configuration file and font cache of
// fontconfig) is the longest single step of a start-up, and the first font the window measures
// would otherwise wait for it; the connection to the display and the window's widgets do not
// need it.
#include <pthread.h>

class ChargePolices {
 public:
  // Starts reading the configuration.
  ChargePolices();
  // Waits until it is read: before the first font is used, or that use would read it again.
  void attends();
  ~ChargePolices() { attends(); }
  ChargePolices(const ChargePolices&) = delete;
  ChargePolices& operator=(const ChargePolices&) = delete;

 private:
  pthread_t m_fil{};
  bool m_lance = false;
};
