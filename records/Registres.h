// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Several registres told the same things at once (the pupil's notebook and the class's outbox):
// the window holds one registre, this one, which passes each event to every registre added, in
// the order they were added. Header only: it needs no SQL and may be used without the records
// module loaded.
#include <vector>

#include "app/Registre.h"

class Registres : public Registre {
 public:
  void ajoute(Registre* r) {
    if (r) m_registres.push_back(r);
  }
  bool vide() const { return m_registres.empty(); }

  void demandeSeances() override {
    for (Registre* r : m_registres) r->demandeSeances();
  }
  void debutSerie(const DebutDeSerie& d) override {
    for (Registre* r : m_registres) r->debutSerie(d);
  }
  void questionJugee(const QuestionJugee& q) override {
    for (Registre* r : m_registres) r->questionJugee(q);
  }
  void finSerie(FinDeSerie fin, const QString& note) override {
    for (Registre* r : m_registres) r->finSerie(fin, note);
  }

 private:
  std::vector<Registre*> m_registres;
};
