// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook's entry points in the records module (libzepharo-records.so; the class's are in
// ClasseModule.h). The program loads the module, and with it Qt SQL, only when the notebook is
// turned on or exported or a class is set: without them the program never loads Qt SQL. Each entry point is a plain C function found by its name.
#include <QString>

class Carnet;

extern "C" {
// The notebook at its usual path, opened (or made); null with a French message in `message`.
// The caller owns the notebook and deletes it through zepharo_ferme_carnet.
using OuvreCarnet = Carnet* (*)(QString* message);
using FermeCarnet = void (*)(Carnet*);
// Writes the notebook out as CSV into `fichier`; false with a French message. `tenu`: the
// notebook is on in the configuration or on the command line.
using ExporteCarnet = bool (*)(const QString* fichier, QString* message, bool tenu);
// The notebook's usual path, written into `chemin`.
using CheminCarnet = void (*)(QString* chemin);
}

// The names the entry points are found by.
#define ZEPHARO_OUVRE_CARNET "zepharo_ouvre_carnet"
#define ZEPHARO_FERME_CARNET "zepharo_ferme_carnet"
#define ZEPHARO_EXPORTE_CARNET "zepharo_exporte_carnet"
#define ZEPHARO_CHEMIN_CARNET "zepharo_chemin_carnet"
