// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Activity 8, scientific notation: numbers d x 10^n, with one non-zero digit before the comma of
// d and one or two after it. The first half of a run asks for the decimal writing of d x 10^n,
// the second half for the scientific writing of a decimal number.
#include "activities/decimals/Fiches.h"
#include "app/Activity.h"

struct ProgramState;

namespace scientifique {

// True while the pupil's good answers make up at most 51 % of those required: the question then
// asks for the decimal writing, otherwise for the scientific writing. Without a required count
// (never the case in a run) the ratio counts as 0, as judging counts it.
bool EcritureDecimale(const ProgramState& s);

}  // namespace scientifique

class NotationScientifique : public Activity {
 public:
  NotationScientifique() : Activity(FicheNotationScientifique) {}
  void ask(Form1& f) override;
  void correct(Form1& f) override;
  bool reconnait(const question::Question& q) const override;
  void repose(Form1& f, const question::Question& q) override;

  // The scientific writing is typed in two steps: the mantissa, then the × key raises the box
  // for the exponent; Backspace at the start of the exponent goes back to the mantissa.
  bool touche(Form1& f, int keyCode, int shift, int caret) override;
  // The two parts are judged together as one text.
  void completeLecture(Form1& f) override;
  Label& labelReponse(Form1& f) override;
  bool montreEcritureAttendue(const Form1& f) const override;
  QString reponseEcrite(const Form1& f) const override;
  QString reponseAttendue(const Form1& f) const override;
  QString sorteErreur(const question::Question& q, const QString& reponse) const override;

 protected:
  // Sets the question of d × 10^n up, its decimal writing asked or its scientific one: the line,
  // the answer's frame, the expected answer and the time allowed.
  void pose(Form1& f, float d, int n, bool decimale);

  // The step of the answer to the question on screen, set by each question.
  enum class Etape {
    Decimale,  // the decimal writing, typed in one part
    Mantisse,  // the scientific writing, its mantissa being typed
    Exposant,  // the scientific writing, its exponent being typed in the raised box
  };
  Etape m_etape = Etape::Decimale;
  // Which writing the question on screen asks: in a run, the one its count of right answers
  // gives; a question asked again in a review, the one it first asked.
  bool decimale(const ProgramState& s) const;
  bool m_reposee = false;
};
