// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChargeModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace cli {

bool chargeModuleRecords(QLibrary& bibliotheque, const std::function<bool(QLibrary&)>& resout,
                         QString& message) {
  const QString nom = QStringLiteral("libzepharo-records.so");
  const QStringList dossiers = {QCoreApplication::applicationDirPath(),
                                QStringLiteral(ZEPHARO_DOSSIER_MODULES)};
  QString raisons;
  for (const QString& d : dossiers) {
    const QString chemin = d + QLatin1Char('/') + nom;
    if (!QFileInfo(chemin).isFile()) continue;
    bibliotheque.setFileName(chemin);
    if (!bibliotheque.load()) {
      raisons = bibliotheque.errorString();
      continue;
    }
    if (resout(bibliotheque)) return true;
    bibliotheque.unload();
    raisons = QStringLiteral("module incomplet");
  }
  message = QStringLiteral("le module %1 est introuvable dans %2%3")
                .arg(nom, dossiers.join(QStringLiteral(" et ")),
                     raisons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(raisons));
  return false;
}

}  // namespace cli
