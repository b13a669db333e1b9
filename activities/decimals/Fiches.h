// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed facts of the two activities of decimal writings (menu entries 7 and 8).
#include "app/FicheActivite.h"

// Each question writes its own wording, and the wording's label fits it.
inline constexpr FicheActivite FicheValeursApprochees{
    .nom = "Valeurs approchées",
    .nomCourt = "Valeurs approchées",
    .bulle = " Avec ou sans calculatrice ",
    .hautMenu = 3450,
    .largeurMenu = 2205,
    .bonnesDemandees = 10,
    .tempsDeBase = 35,
    .gaucheQuestion = 0.3f,
    .enonce = nullptr,
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 0,
    .largeurReponse = 3000,
    .longueurReponse = 11,
    .enonceAjuste = true,
};

// The scientific notation asks two kinds of question: the decimal writing of d × 10ⁿ for the
// first half of a run (the base time of the record), then the scientific writing of a decimal,
// which is given longer.
struct FicheNotation : FicheActivite {
  double tempsEcritureScientifique;  // seconds, at the middle speed
};

inline constexpr FicheNotation FicheNotationScientifique{
    {
        .nom = "Notation scientifique",
        .nomCourt = "Notation scientifique",
        .bulle = " Sans calculatrice ",
        .hautMenu = 3932,
        .largeurMenu = 3000,
        .bonnesDemandees = 10,
        .tempsDeBase = 30,
        .gaucheQuestion = 0.25f,
        .enonce = "",
        .lignesEnonce = 1,
        .consigne = nullptr,
        .kDessin = 0,
        .largeurReponse = 0,
        .longueurReponse = 12,
        .enonceAjuste = false,
    },
    40,
};
