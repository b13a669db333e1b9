// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-wide variables every part of the program reads and writes. Truth values are -1
// (true) and 0 (false).
#include <QString>

#include "app/FicheActivite.h"

struct ProgramState {
  short FormePrete = 0;
  short RedimEnCours = -1;
  QString ReponseTapee;
  QString EcritureAttendue;
  QString ValeurLue;
  QString ValeurAttendue;
  short TempsEcoule = 0;
  short EnPause = 0;
  short Rapidite = 5;
  short BonnesDemandees = 0;
  short NbQuestions = 0;
  short NbBonnes = 0;
  float Zoom = 0;
  float TailleCommentaire = 0;
  short ActiviteReglee = 0;
  // Read at start-up from the menu entries, which hold each activity's own count.
  short BonnesParActivite[NombreActivites] = {};
  short Activite = -1;
  float Nombre1 = 0, Nombre2 = 0, Nombre3 = 0, Nombre4 = 0, Nombre5 = 0;
  short Precedent1 = 0, Precedent2 = 0;
  QString Texte1, Texte2, Texte3, Texte4, Texte5, Texte6;
  short Indicateur = 0;
  double TempsLimite = 1;
  double DebutQuestion = 0;
  short AttenteSuite = 0;
  float ChoixZoom = 1;
  float ChoixFormat = 1;
  float LargeurFenetre = 0, HauteurFenetre = 0, GaucheFenetre = 0, HautFenetre = 0;
};
