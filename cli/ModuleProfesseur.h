// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window lives in a module of its own, libzepharo-professeur.so (with Qt Charts and
// Qt SQL), loaded only for `zepharo --professeur`.
#include <QLibrary>
#include <QString>
#include <QTextStream>

#include "professeur/Entree.h"

namespace cli {

class ModuleProfesseur {
 public:
  // From the program's own folder, else from the folder it is installed in. False, with a French
  // message, when it is missing or incomplete.
  bool charge(QString& message);
  // Runs the window on the class's server at `url`: the exit code.
  int ouvre(const QString& url, QTextStream& erreurs) const;

 private:
  QLibrary m_bibliotheque;
  FenetreProfesseurModule m_fenetre = nullptr;
};

}  // namespace cli
