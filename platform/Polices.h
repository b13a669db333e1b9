// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's font configuration, read on a thread of its own while the application connects
// to the display. Reading it (every configuration file and font cache of fontconfig) is the
// longest single step of a start-up, and the first font the window measures would otherwise
// wait for it; the connection to the display does not need it.
#include <thread>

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
  std::thread m_fil;
};
