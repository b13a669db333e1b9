// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of the question cycle that need no window: how a key edits the answer, and how a read
// answer is judged, with the texts that say so. The window's handlers hand them what the controls
// and the program state hold, and paint what comes back.
#include <QString>
#include <functional>
#include <optional>

#include "app/Activity.h"
#include "app/Registre.h"

namespace cycle {

// ---- Editing the answer.

// The answer box as a key finds it.
struct Champ {
  QString texte;      // the answer typed so far, in display form
  QString boite;      // what the box shows (the same text once a key has written it)
  int caret = 0;      // the caret, or the start of the selection (0: before the first character)
  int selection = 0;  // characters selected from the caret on
};

// What the current activity lets the pupil type.
struct RegleSaisie {
  int longueurMaxi = 10;     // the most characters the answer may have
  bool signe = true;         // the sign "– " may be typed
  bool parentheses = false;  // the opening "( " may be typed
};

// The answer after a key, with its caret.
struct Edition {
  QString texte;
  int caret = 0;
};

// The answer as the key leaves it: digits, the comma, the sign, the brackets, Backspace and
// Delete. Nothing when the key does not change the answer (another key, or one the rules refuse
// here). Keys that are not editing (Enter, Escape, End, Pause) and the activity's own keys are
// the handler's.
std::optional<Edition> editeReponse(const Champ& champ, const RegleSaisie& regle, int KeyCode,
                                    int Shift);

// ---- Judging a read answer.

// The answer as it was read.
struct Copie {
  QString tapee;           // the typed text ("?" when the correction was asked for)
  QString valeur;          // its value as a normalised number text, or "Fin"
  bool horsDelai = false;  // the time ran out
};

// What the question expects.
struct Attente {
  QString valeur;    // the expected value, normalised
  QString ecriture;  // the expected writing, display form
  Activity::Critere critere = Activity::Critere::Valeur;
  // The activity's own sentence for a wrong answer, or empty for the common ones.
  QString verdictPropre;
  // After a right value in another writing, the expected writing follows the sentence.
  bool montreEcriture = false;
};

struct Decision {
  Verdict verdict = Verdict::Faux;  // Juste, or how it was not
  // A right value in another writing than the expected one (meaningful for a right answer).
  bool autreEcriture = false;
  // The verdict's sentence: why a wrong answer is wrong, or, for a right value in another
  // writing, that it could be simpler; empty for a right answer in the expected writing.
  QString phrase;
  // The praise shown while the run goes on (a right answer).
  QString bravo;
  bool juste() const { return verdict == Verdict::Juste; }
};

// The typed answer read: the request of the correction ("Fin", which the question line then shows
// as "?") reads as "Fin", any other text as `valeurDe` reads it.
Copie lit(const QString& tapee, bool horsDelai,
          const std::function<QString(const QString&)>& valeurDe);

Decision decide(const Copie& copie, const Attente& attente);

// ---- The end of a run and what is left of it.

// The grade sentence of a run, from good answers ÷ questions in single precision.
QString phraseDeNote(float rapport);
// "Ta réussite est de 83,3 %": good answers out of questions, to a tenth of a percent.
QString texteReussite(int bonnes, int questions);
// "Il te reste 2 bonnes réponses à donner", or one.
QString texteReste(int reste);

}  // namespace cycle
