// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A work session the teacher sets for a group: which activities, in order or mixed, how many
// right answers in all, at which speed and with which time setting, until which day. The window
// runs it as one run (Form1::lanceSeance), recorded like any other, the records told its id.
#include <QDate>
#include <QList>
#include <QString>

#include "app/ReglageTemps.h"

struct SeanceDeTravail {
  QString id;  // the session's id, as the class's server names it
  // The activities, by their menu index from 0 (the menu's "(1)" is 0, its "(9)" is 8), in the
  // order they are asked when not mixed. An index outside 0 .. 8 is left out.
  QList<int> activites;
  // Mixed: each question's activity is drawn among them; in order: each activity in turn until
  // its share of the right answers is given.
  bool melange = false;
  // The right answers required in all; each activity in order has its share, at least one.
  int bonnes = 10;
  // The speed setting, 1 to 10, as the top strip's "Rapidité" and the settings keep it.
  int vitesse = 5;
  ReglageTemps temps = ReglageTemps::Normal;
  // The last day it may be run; an invalid date sets no end.
  QDate fin;
};
