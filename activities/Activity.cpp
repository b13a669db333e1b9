// SPDX-License-Identifier: GPL-3.0-or-later
// The rules most activities share: what an activity leaves to them it does not override.
#include "app/Activity.h"

#include "activities/Erreurs.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"

// Supplies the behaviour an activity gets when it overrides nothing: typed text is read into
// normalised number text, shown in the label that labelReponse picks, and judged by its value. The
// hooks for recognising or reposing a question and for handling keys do nothing or refuse, and a
// wrong answer gets only the unspecified kind.
bool Activity::reconnait(const question::Question&) const { return false; }

void Activity::repose(Form1&, const question::Question&) {}

bool Activity::accepteSigne() const { return true; }

bool Activity::accepteParentheses() const { return false; }

bool Activity::touche(Form1&, int, int, int) { return false; }

void Activity::apresTouche(Form1&) {}

QString Activity::litValeur(const QString& tapee) const {
  return NormaliseNombre(LitNombre(tapee));
}

void Activity::completeLecture(Form1&) {}

Label& Activity::labelReponse(Form1& f) { return f.Nb[2]; }

void Activity::montreReponse(Form1& f) {
  Label& place = labelReponse(f);
  place.setCaption(f.state.ReponseTapee);
  place.show();
}

Activity::Critere Activity::critere() const { return Critere::Valeur; }

QString Activity::verdictFaux(const Form1&) const { return QString(); }

bool Activity::montreEcritureAttendue(const Form1&) const { return false; }

QString Activity::ligneQuestion(const Form1& f) const {
  return question::questionBrute(f.question());
}

QString Activity::reponseEcrite(const Form1& f) const {
  // When ValeurLue is "Fin" the result is empty, whatever ReponseTapee still holds.
  return f.state.ValeurLue == QStringLiteral("Fin") ? QString() : f.state.ReponseTapee;
}

QString Activity::reponseAttendue(const Form1& f) const { return f.state.EcritureAttendue; }

QString Activity::sorteErreur(const question::Question& q, const QString& reponse) const {
  // An empty text means a right answer; overrides such as Calculs::sorteErreur keep to this.
  return erreurs::estJuste(q, reponse) ? QString() : QString::fromLatin1(question::ErreurAutre);
}
