// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleProfesseur.h"

#include "cli/ChargeModule.h"

namespace cli {

// Resolves the single function that runs the teacher's window and keeps its pointer, which also
// marks the module as loaded; ouvre returns 1 if it is null.
bool ModuleProfesseur::charge(QString& message) {
  if (m_fenetre) return true;
  if (chargeModule(
          m_bibliotheque, QStringLiteral("libzepharo-professeur.so"),
          [this](QLibrary& b) {
            m_fenetre =
                reinterpret_cast<FenetreProfesseurModule>(b.resolve(ZEPHARO_FENETRE_PROFESSEUR));
            return m_fenetre != nullptr;
          },
          message))
    return true;
  message = QStringLiteral("zepharo : professeur : %1.").arg(message);
  return false;
}

int ModuleProfesseur::ouvre(const QString& url, QTextStream& erreurs) const {
  QString e;
  // The call's error text is collected in e and reaches the stream only after it returns.
  const int code = m_fenetre ? m_fenetre(&url, &e) : 1;
  erreurs << e;
  return code;
}

}  // namespace cli
