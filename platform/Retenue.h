// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pause during which inputs are held: it lasts until it is ended, then runs what was to follow
// it and delivers the held inputs in their order (unless one of them starts another pause).
#include <deque>
#include <functional>

class Retenue {
 public:
  bool enCours() const { return static_cast<bool>(m_ensuite); }
  void commence(std::function<void()> ensuite) { m_ensuite = std::move(ensuite); }
  void termine();
  // Runs an input now, or holds it while the pause lasts.
  void entree(std::function<void()> action);
  // Drops the pause and everything held, delivering nothing.
  void abandonne();

 private:
  std::function<void()> m_ensuite;
  std::deque<std::function<void()>> m_enAttente;
};
