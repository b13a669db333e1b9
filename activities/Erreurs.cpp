// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/Erreurs.h"

namespace erreurs {

std::vector<Decimal> nombresDeLaLigne(const question::Question& q) {
  std::vector<Decimal> r;
  // A number that cannot be read is skipped, so positions in the result count only the readable
  // ones.
  for (const question::Morceau& m : q.ligne)
    if (m.sorte == question::Morceau::Sorte::Nombre)
      if (const auto d = Decimal::lit(m.texte)) r.push_back(*d);
  return r;
}

std::optional<Decimal> valeurTapee(const QString& reponse) {
  QString t = reponse;
  t.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
  return Decimal::lit(t);
}

bool estJuste(const question::Question& q, const QString& reponse) {
  const auto v = valeurTapee(reponse);
  for (const QString& a : q.acceptees) {
    const bool ecriture = reponse == a;
    // The test on v matters: two empty optionals compare equal, so without it an unreadable answer
    // would match an unreadable accepted text.
    const bool valeur = v && v == valeurTapee(a);
    switch (q.critere) {
      case question::Critere::Valeur:
        if (valeur) return true;
        break;
      case question::Critere::Ecriture:
        if (ecriture) return true;
        break;
      case question::Critere::ValeurOuEcriture:
        if (valeur || ecriture) return true;
        break;
    }
  }
  // Also reached when the question has no accepted answers: nothing is right then.
  return false;
}

}  // namespace erreurs
