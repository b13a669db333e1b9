// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Products of two relative numbers: whole factors (activity 4) or factors with a decimal scale
// (activity 6). Both draw their question the same way; their corrections differ.
#include "activities/relatives/Fiches.h"
#include "app/Activity.h"
#include "question/Valeur.h"

struct ProgramState;

class Produits : public Activity {
 public:
  // decimaux: the factors get a decimal scale and the correction explains the pencil method.
  explicit Produits(bool decimaux)
      : Activity(decimaux ? FicheProduitDecimaux : FicheProduitEntiers), m_decimaux(decimaux) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 private:
  // The question line's places once its labels have their captions, and the time allowed.
  void dispose(Form1& f);
  bool m_decimaux;
};

// The worked steps of a decimal product (first the sign, then the digits, the zeros and the
// decimal places), or the sign rule when the pupil's value is right up to its sign.
void CorrigeProduitDecimal(question::Redaction& c, const ProgramState& st);
// The correction of a product of whole numbers: the sign rule, or the table when only the size
// is wrong.
void CorrigeProduitEntier(question::Redaction& c, const ProgramState& st);
