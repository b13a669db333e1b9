// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Multiplications with a missing factor: the pupil types the second factor with its sign, a
// negative one inside parentheses.
#include "activities/relatives/Fiches.h"
#include "app/Activity.h"
#include "question/Valeur.h"

struct ProgramState;

class FacteurManquant : public Activity {
 public:
  FacteurManquant() : Activity(FicheFacteurManquant) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;

  // A negative factor is typed inside parentheses, and the box grows with the answer.
  bool accepteParentheses() const override;
  void apresTouche(Form1& f) override;
  // The value is read without the parentheses; the writing decides, parentheses included.
  QString litValeur(const QString& tapee) const override;
  Critere critere() const override;
  // The answer takes the place of the missing factor, and the rest of the product follows it.
  Label& labelReponse(Form1& f) override;
  void montreReponse(Form1& f) override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 private:
  // The question line's places once its labels have their captions.
  static void dispose(Form1& f);
  // The correction, from what the question drew and what the pupil typed.
  static void redige(question::Redaction& c, const ProgramState& st);
};
