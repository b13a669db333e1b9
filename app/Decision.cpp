// SPDX-License-Identifier: GPL-3.0-or-later
// How a read answer is judged, and the texts of the verdict and of the end of a run.
#include <cmath>
#include <cstdint>

#include "app/Cycle.h"
#include "numbers/Nombres.h"

namespace cycle {

Copie lit(const QString& tapee, bool horsDelai,
          const std::function<QString(const QString&)>& valeurDe) {
  if (tapee == QStringLiteral("Fin"))
    return {QStringLiteral("?"), QStringLiteral("Fin"), horsDelai};
  return {tapee, valeurDe(tapee), horsDelai};
}

Decision decide(const Copie& copie, const Attente& attente) {
  // The decision, on the value, on the writing, or on either, as the activity judges.
  const bool valeurJuste = copie.valeur == attente.valeur;
  const bool ecritureJuste = copie.tapee == attente.ecriture;
  bool faux = !valeurJuste;
  switch (attente.critere) {
    case Activity::Critere::Valeur: faux = !valeurJuste; break;
    case Activity::Critere::Ecriture: faux = !ecritureJuste; break;
    case Activity::Critere::ValeurOuEcriture: faux = !valeurJuste && !ecritureJuste; break;
  }

  Decision d;
  if (faux) {
    const bool demande = copie.valeur == QStringLiteral("Fin");
    d.verdict = demande ? Verdict::Corrige : copie.horsDelai ? Verdict::HorsDelai : Verdict::Faux;
    if (demande) d.phrase = QStringLiteral("Tu as demandé le corrigé par la touche Fin.");
    else if (copie.horsDelai)
      d.phrase = QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse.");
    else if (!attente.verdictPropre.isEmpty()) d.phrase = attente.verdictPropre;
    else if (ValeurTexte(copie.valeur) == ValeurTexte(attente.valeur))
      d.phrase = QStringLiteral("Tu n'as pas donné la réponse correctement.");
    else d.phrase = QStringLiteral("Tu n'as pas donné la bonne réponse.");
    return d;
  }

  // Right value, other writing: the pupil is shown the simpler one.
  d.verdict = Verdict::Juste;
  d.autreEcriture = !ecritureJuste;
  if (d.autreEcriture) {
    d.phrase = QStringLiteral("Tu aurais pu répondre plus simplement … ");
    if (attente.montreEcriture) d.phrase += attente.ecriture;
  }
  d.bravo = d.autreEcriture ? QStringLiteral("Prépare-toi pour la question suivante ...")
                            : QStringLiteral("Très Bien. C'est juste, on continue ...");
  return d;
}

QString phraseDeNote(float rapport) {
  if (rapport > 0.9f) return QStringLiteral("C'est très bien, tu maîtrises la situation.");
  if (rapport > 0.75f) return QStringLiteral(" C'est bien, tu as bien su répondre. ");
  if (rapport >= 0.6f) return QStringLiteral("Il semble que tu l'as assez bien réussi.");
  if (rapport >= 0.45f) return QStringLiteral("Tu devrais encore t'entraîner pour mieux réussir.");
  return QStringLiteral("Ne penses-tu pas que tu aurais pu mieux faire ?");
}

QString texteReussite(int bonnes, int questions) {
  // Success in tenths of a percent, rounded to the nearest (ties to even).
  const std::int32_t milliemes = static_cast<std::int32_t>(bonnes) * 1000;
  const float q = questions == 0 ? 0.f : static_cast<float>(milliemes) / questions;
  const float p = std::nearbyint(q) / 10.f;
  return QStringLiteral("Ta réussite est de ") + AfficheNombre(p, 0, 0) + QStringLiteral(" %");
}

QString texteReste(int reste) {
  return reste <= 1 ? QStringLiteral("Il te reste une bonne réponse à donner")
                    : QStringLiteral("Il te reste ") + NormaliseNombre(reste) +
                          QStringLiteral(" bonnes réponses à donner");
}

}  // namespace cycle
