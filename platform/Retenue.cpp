// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Retenue.h"

// Ends a pause: the continuation runs first, then held inputs leave oldest first until one starts
// a new pause.
void Retenue::termine() {
  auto ensuite = std::move(m_ensuite);
  // Cleared before the call, so that ensuite can itself start a pause.
  m_ensuite = nullptr;
  if (ensuite) ensuite();
  while (!m_enAttente.empty() && !enCours()) {
    auto action = std::move(m_enAttente.front());
    m_enAttente.pop_front();
    action();
  }
}

void Retenue::entree(std::function<void()> action) {
  if (enCours()) {
    m_enAttente.push_back(std::move(action));
    return;
  }
  action();
}

void Retenue::abandonne() {
  m_ensuite = nullptr;
  m_enAttente.clear();
}
