// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed facts of the numerical calculations (menu entry 9).
#include "app/FicheActivite.h"

// Holds the constant settings of the calculation activity: Calculs hands this record to its base
// class, FichesDesActivites lists it in menu order, and tempsDeBase feeds the time limit of each
// question.
inline constexpr FicheActivite FicheCalculs{
    .nom = "Calculs numériques",
    .nomCourt = "Calculs numériques",
    .bulle = " Sans calculatrice ",
    .hautMenu = 4410,
    .largeurMenu = 2100,
    .bonnesDemandees = 16,
    .tempsDeBase = 45,
    .gaucheQuestion = 0.25f,
    .enonce = "Calcule directement (sans justifier) :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 0,
    .largeurReponse = 2700,
    .longueurReponse = 8,
    .enonceAjuste = false,
};
