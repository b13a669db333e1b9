// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fixed facts of the six activities of relative numbers (menu entries 1 to 6).
#include "app/FicheActivite.h"

// Gives six compile-time constant records, one per kind of exercise, holding captions, menu
// geometry, timing and answer-box sizes. An activity passes its record to the Activity constructor
// and reads it back through fiche(), as FacteurManquant does when it hands tempsDeBase to
// tempsLimite along with the program state, in both ask and repose. Being inline, each record is a
// single object shared by the sources that include this header. The designated initializers must
// stay in the order in which FicheActivite declares its fields, or the code does not compile.
inline constexpr FicheActivite FicheSommeEntiers{
    .nom = "Somme de deux entiers relatifs",
    .nomCourt = "Somme de deux entiers",
    .bulle = " Sans calculatrice ",
    .hautMenu = 600,
    .largeurMenu = 3285,
    .bonnesDemandees = 10,
    .tempsDeBase = 15,
    .gaucheQuestion = 0.27f,
    .enonce = "Calcule la somme de ces deux entiers relatifs :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 12,
    .largeurReponse = 1800,
    .longueurReponse = 6,
    .enonceAjuste = false,
};

// Written as a sum, the base time shows the 10 added to the 15 of the whole-number sum, giving 25.
// The answer is also allowed more room: 2700 against 1800, and length 8 against 6.
inline constexpr FicheActivite FicheSommeDecimaux{
    .nom = "Somme de deux nombres décimaux (relatifs)",
    .nomCourt = "Somme de deux décimaux",
    .bulle = " Sans calculatrice ",
    .hautMenu = 1080,
    .largeurMenu = 4605,
    .bonnesDemandees = 10,
    .tempsDeBase = 15 + 10,
    .gaucheQuestion = 0.27f,
    .enonce = "Calcule la somme de ces deux nombres décimaux :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 11.25f,
    .largeurReponse = 2700,
    .longueurReponse = 8,
    .enonceAjuste = false,
};

// The two literals join into one text, and its "\r" separates the two lines counted by
// lignesEnonce, so change both together.
inline constexpr FicheActivite FicheSommePlusieurs{
    .nom = "Somme de plusieurs nombres relatifs",
    .nomCourt = "Somme de plusieurs relatifs",
    .bulle = " Sans calculatrice ",
    .hautMenu = 1545,
    .largeurMenu = 3735,
    .bonnesDemandees = 10,
    .tempsDeBase = 60,
    .gaucheQuestion = 0.25f,
    .enonce = "Calcule la somme de ces nombres décimaux :\r"
              "(donne directement la réponse sans la justifier)",
    .lignesEnonce = 2,
    .consigne = "Donne directement la réponse puis tape la touche Entrée",
    .kDessin = 12,
    .largeurReponse = 2700,
    .longueurReponse = 8,
    .enonceAjuste = false,
};

// Time and answer sizes equal those of FicheSommeEntiers, but kDessin is 0, as in the two records
// that follow.
inline constexpr FicheActivite FicheProduitEntiers{
    .nom = "Produit de deux entiers relatifs",
    .nomCourt = "Produit de deux entiers",
    .bulle = " Sans calculatrice ",
    .hautMenu = 2025,
    .largeurMenu = 3375,
    .bonnesDemandees = 10,
    .tempsDeBase = 15,
    .gaucheQuestion = 0.3f,
    .enonce = "Calcule le produit de ces deux entiers relatifs :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 0,
    .largeurReponse = 1800,
    .longueurReponse = 6,
    .enonceAjuste = false,
};

// The answer box of this activity grows with the answer as it is typed.
inline constexpr FicheActivite FicheFacteurManquant{
    .nom = "Multiplications à trous (avec calcul du signe)",
    .nomCourt = "Multiplications à trous …",
    .bulle = " Sans calculatrice ",
    .hautMenu = 2505,
    .largeurMenu = 4425,
    .bonnesDemandees = 10,
    .tempsDeBase = 20,
    .gaucheQuestion = 0.3f,
    .enonce = "Indique le facteur manquant dans ce produit :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 0,
    .largeurReponse = 0,
    .longueurReponse = 8,
    .enonceAjuste = false,
};

// Base time is 15 + 20 = 35, and the answer width and length are the largest of the six.
inline constexpr FicheActivite FicheProduitDecimaux{
    .nom = "Produit de deux décimaux relatifs",
    .nomCourt = "Produit de deux décimaux",
    .bulle = " Sans calculatrice ",
    .hautMenu = 2985,
    .largeurMenu = 3750,
    .bonnesDemandees = 10,
    .tempsDeBase = 15 + 20,
    .gaucheQuestion = 0.25f,
    .enonce = "Calcule le produit de ces deux nombres décimaux :",
    .lignesEnonce = 1,
    .consigne = nullptr,
    .kDessin = 0,
    .largeurReponse = 3000,
    .longueurReponse = 10,
    .enonceAjuste = false,
};
