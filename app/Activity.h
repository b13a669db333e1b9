// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One activity of the menu: its generator (asks a question on a cleared question screen), its
// worked correction (prints into Commentaire after a bad verdict), and the hooks through which
// the question cycle asks it for its own rules of keyboard entry and judging. Every hook has a
// default, the rule of most activities; an activity overrides only where it differs.
#include <QString>
#include <memory>

#include "app/FicheActivite.h"
#include "question/Valeur.h"

class Form1;
class Label;

class Activity {
 public:
  // An activity of the menu is made with its record; one made without (a test's question) has
  // none, and the window keeps the record of the menu entry it is put at.
  Activity() = default;
  explicit Activity(const FicheActivite& fiche) : m_fiche(&fiche) {}
  virtual ~Activity() = default;
  // The activity's fixed facts, or nothing.
  const FicheActivite* fiche() const { return m_fiche; }

  virtual void ask(Form1& f) = 0;
  virtual void correct(Form1& f) = 0;

  // ---- Asking a question again, in a review of the pupil's missed questions.

  // Whether a stored question is one this activity asks, with what its asking again needs
  // (default: none is).
  virtual bool reconnait(const question::Question& q) const;
  // Asks again a question `reconnait` accepts, as `ask` first asked it: the same line in the same
  // places, the same expected answer and writings, and the state its hooks of entry and judging
  // read (default: nothing). Its correction is the one kept with it.
  virtual void repose(Form1& f, const question::Question& q);

  // ---- Keyboard entry.

  // Whether the sign "– " may be typed (default: yes).
  virtual bool accepteSigne() const;
  // Whether the opening "( " may be typed, at the start of the answer (default: no).
  virtual bool accepteParentheses() const;
  // A key of the activity's own, seen before the common editing keys with the caret position;
  // true when the activity took it (default: none).
  virtual bool touche(Form1& f, int keyCode, int shift, int caret);
  // After every key, once the box is redrawn (default: nothing).
  virtual void apresTouche(Form1& f);

  // ---- Judging.

  // The value read from the typed answer (never the request of the correction): by default the
  // normalised text of the number it writes.
  virtual QString litValeur(const QString& tapee) const;
  // Once the value is read: a second accepted value, or an answer typed in two parts, may
  // change what is read and which writing is expected (default: nothing).
  virtual void completeLecture(Form1& f);
  // The label of the question line that shows the typed answer (default: Nb[2]).
  virtual Label& labelReponse(Form1& f);
  // Writes the typed answer into that label and shows it.
  virtual void montreReponse(Form1& f);

  // Which of the value and the writing decides a good answer.
  using Critere = question::Critere;
  virtual Critere critere() const;

  // The verdict of a wrong answer of the activity's own, or an empty text for the common ones
  // (default: empty).
  virtual QString verdictFaux(const Form1& f) const;
  // Whether, after a right value in another writing, the expected writing is added to the
  // sentence that says it could be simpler (default: no).
  virtual bool montreEcritureAttendue(const Form1& f) const;

  // ---- What the records of a sitting keep of a question, as the pupil read it.

  // The question as the records keep it, once asked: by default the plain text of the question's
  // value (its line, or its statement when the statement is the question).
  virtual QString ligneQuestion(const Form1& f) const;
  // The answer once judged, as the question line writes it ("" when the correction was asked).
  virtual QString reponseEcrite(const Form1& f) const;
  // The expected answer, in the writing the correction gives (default: the expected writing).
  virtual QString reponseAttendue(const Form1& f) const;

  // The kind of mistake a typed answer makes, from the question's value and the answer as
  // reponseEcrite writes it: a code of question/Erreur.h, "autre" where no kind fits, empty for a
  // right answer. Each activity names its kinds in a table of its folder (default: "autre" for
  // every wrong answer).
  virtual QString sorteErreur(const question::Question& q, const QString& reponse) const;

 private:
  const FicheActivite* m_fiche = nullptr;
};

// The activity of an index 0..8 (nothing for an index that has none). Defined with the
// activities themselves; each window makes its own, so what an activity remembers lives as long
// as its window.
std::unique_ptr<Activity> creeActivite(int index);
