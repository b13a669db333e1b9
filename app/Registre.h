// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the question cycle tells the records of a sitting: a run starts, a question is judged, a
// run ends. The window holds a registre that keeps nothing unless a notebook or a class is turned
// on, so that by default the program writes nothing anywhere. The records are told after the
// screen is drawn: what they keep is what the pupil saw.
#include <QString>
#include <QStringList>

#include "question/Valeur.h"

// How a question was judged.
enum class Verdict {
  Juste,      // right (in the expected writing or another one)
  Faux,       // wrong
  Corrige,    // the correction asked for with End
  HorsDelai,  // no answer in time
};

// How a run ended.
enum class FinDeSerie {
  Complete,   // all the required good answers given: the summary is on screen
  Abandon,    // left for the menu with Escape before the end
  Fermeture,  // the window closed during the run
};

struct QuestionJugee {
  int activite = 0;        // the activity's index, 0 to 8
  int numero = 0;          // the question's number in its run, from 1
  QString question;        // the question line as the pupil read it
  QString reponse;         // the pupil's answer as written on the question line ("" for none)
  QString attendue;        // the expected answer
  Verdict verdict = Verdict::Faux;
  int secondes = 0;        // from the question on screen to its verdict, in whole seconds
  QStringList correction;  // the worked correction's printed lines (none after a right answer)
  QString temps = QStringLiteral("normal");  // the time setting it was asked with
  // The question and its correction as values, as the activity composed them (the correction
  // empty after a right answer).
  question::Question valeurQuestion{};
  question::Correction valeurCorrection{};
  // The kind of mistake (a code of question/Erreur.h): empty for a right answer, a correction
  // asked with End and a time out with nothing typed.
  QString erreur{};
};

class Registre {
 public:
  virtual ~Registre() = default;
  virtual void debutSerie(int activite) { (void)activite; }
  virtual void questionJugee(const QuestionJugee& q) { (void)q; }
  // The grade sentence of the summary comes with a complete run; it is empty otherwise.
  virtual void finSerie(FinDeSerie fin, const QString& note) {
    (void)fin;
    (void)note;
  }
};
