// SPDX-License-Identifier: GPL-3.0-or-later
// The records module's entry points, over the notebook of records/Carnet.h.
#include "records/Module.h"

#include "records/Carnet.h"
#include "records/Export.h"
#include "records/Schema.h"

extern "C" {

// Exposes the notebook at its usual path as plain C functions; release() hands the opened object
// to the caller, and string pointers are dereferenced untested, so they must not be null.
__attribute__((visibility("default"))) Carnet* zepharo_ouvre_carnet(QString* message) {
  return carnet::CarnetSqlite::ouvre(carnet::cheminDuCarnet(), *message).release();
}

// Null is accepted, as when the opening failed.
__attribute__((visibility("default"))) void zepharo_ferme_carnet(Carnet* c) { delete c; }

__attribute__((visibility("default"))) bool zepharo_exporte_carnet(const QString* fichier,
                                                                   QString* message, bool tenu) {
  return carnet::exporte(carnet::cheminDuCarnet(), *fichier, *message, tenu);
}

__attribute__((visibility("default"))) void zepharo_chemin_carnet(QString* chemin) {
  *chemin = carnet::cheminDuCarnet();
}
}
