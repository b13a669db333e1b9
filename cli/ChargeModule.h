// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loading libzepharo-records.so, shared by the notebook's and the class's sides of the module.
#include <QLibrary>
#include <QString>
#include <functional>

namespace cli {

// Loads the module into `bibliotheque` from the program's own folder, else from the folder it
// is installed in (never from a folder an environment variable or the current folder names),
// and calls `resout` to take the symbols the caller needs; `resout` answers false when one is
// missing, and the next folder is tried. False, with "le module … est introuvable dans …" in
// `message`, when no folder gives a whole module.
bool chargeModuleRecords(QLibrary& bibliotheque, const std::function<bool(QLibrary&)>& resout,
                         QString& message);
// The same for the module of that file name (the teacher's, libzepharo-professeur.so).
bool chargeModule(QLibrary& bibliotheque, const QString& nom,
                  const std::function<bool(QLibrary&)>& resout, QString& message);

}  // namespace cli
