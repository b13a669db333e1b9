#pragma once
// The records module, loaded on demand: the pupil's notebook and its export live in
// libzepharo-carnet.so, which brings Qt SQL with it. The program loads it only when the notebook
// is turned on or exported, so that by default Qt SQL is never loaded.
#include <QLibrary>
#include <QString>
#include <memory>

#include "app/Carnet.h"
#include "records/Module.h"

namespace cli {

class ModuleCarnet {
 public:
  // Loads the module from the program's own folder, else from the folder it is installed in.
  // False, with a French message, when it is missing or incomplete.
  bool charge(QString& message);

  // The notebook opened at its usual path, or null with a French message.
  std::unique_ptr<Carnet, FermeCarnet> ouvre(QString& message) const;
  bool exporte(const QString& fichier, QString& message) const;
  QString chemin() const;

 private:
  QLibrary m_bibliotheque;
  OuvreCarnet m_ouvre = nullptr;
  FermeCarnet m_ferme = nullptr;
  ExporteCarnet m_exporte = nullptr;
  CheminCarnet m_chemin = nullptr;
};

}  // namespace cli
