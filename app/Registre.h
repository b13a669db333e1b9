// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the question cycle tells the records of a sitting: a run starts, a question is judged, a
// run ends. The window holds a registre that keeps nothing unless a notebook or a class is turned
// on, so that by default the program writes nothing anywhere. The records are told after the
// screen is drawn: what they keep is what the pupil saw.
#include <QString>
#include <QStringList>
#include <vector>

#include "app/Seance.h"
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
  // In a review, the notebook's row of the missed question asked again; 0 for a question of its
  // own.
  qint64 revoit = 0;
};

// What a run is, told as it starts. A run of one activity is named by its index alone.
struct DebutDeSerie {
  DebutDeSerie(int a = 0) : activite(a) {}  // NOLINT: a run of one activity, from its index
  // The activity of the run, or of its first question for a run across several activities.
  int activite = 0;
  // Its questions come from several activities (a review, a mixed or ordered work session).
  bool plusieurs = false;
  // It asks again the pupil's missed questions that are due.
  bool revision = false;
  // The teacher's work session it was started from, by its id; empty for the pupil's own run.
  QString seance{};
};

// A session of work the teacher set the pupil's group, open today, as the class's server gave it
// (the pupil's own time setting for it in `seance.temps`), with the menu's line that tells it.
struct SeanceOuverte {
  SeanceDeTravail seance;
  QString ligne;  // "À faire avant le 12/01 : (3) Somme de plusieurs nombres relatifs, ..."
};

class Registre {
 public:
  virtual ~Registre() = default;
  virtual void debutSerie(const DebutDeSerie& d) { (void)d; }
  // The pupil is on the menu: the sessions open today are read again, for the menu's line. Only
  // the class's registre reads them, off the window's thread; its answer comes later.
  virtual void demandeSeances() {}
  virtual void questionJugee(const QuestionJugee& q) { (void)q; }
  // The grade sentence of the summary comes with a complete run; it is empty otherwise.
  virtual void finSerie(FinDeSerie fin, const QString& note) {
    (void)fin;
    (void)note;
  }
};
