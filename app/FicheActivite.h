// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed facts of one activity of the menu, in one record: its name, its menu entry, its good
// answers required by default, the base time of its questions and how its question screen is
// set up at the start of a run. Each activity's record lives in its own folder of activities/;
// the window reads it through Activity::fiche(), the records of a sitting by its index.
#include <QString>

struct ProgramState;

// The entries of the menu: the activities the window offers, indexed 0 .. NombreActivites - 1.
inline constexpr int NombreActivites = 9;

struct FicheActivite {
  // Its name: the menu line after its number, the title of its runs.
  const char* nom;
  // The shorter name of the settings panel's list.
  const char* nomCourt;
  // The tool tip of its menu entry.
  const char* bulle;
  // The design place of its menu entry: top and width, in twips (the layout then places it).
  float hautMenu;
  float largeurMenu;
  // Good answers required to end a run, until the settings panel changes them.
  short bonnesDemandees;
  // Time allowed for a question at the middle speed, in seconds.
  double tempsDeBase;

  // The question screen, set once when a run starts.
  float gaucheQuestion;  // left edge of the question line, as a share of the inner width
  const char* enonce;    // the wording; nullptr: each question writes its own
  int lignesEnonce;      // lines of the wording
  const char* consigne;  // the instruction under the question; nullptr: the common one
  float kDessin;         // the figure's font is Int(Zoom × kDessin) × 0.75 points; 0: unchanged
  float largeurReponse;  // width of the answer box, Zoom × this; 0: unchanged
  int longueurReponse;   // the most characters the answer may have
  bool enonceAjuste;     // the wording's label keeps fitting the wording each question writes
};

// A name as the menu numbers it: "(3) " and the name, for the activity of index 2.
inline QString numerote(int index, const char* nom) {
  return QStringLiteral("(%1) ").arg(index + 1) + QString::fromUtf8(nom);
}

// The time allowed for a question whose base time is `secondesDeBase`, as a fraction of a day:
// the base time scaled by the speed setting. Every question's limit is computed here.
double tempsLimite(const ProgramState& s, double secondesDeBase);
