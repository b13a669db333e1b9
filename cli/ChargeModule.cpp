// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ChargeModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace cli {

namespace {

// The dynamic loader's English, told in French: a library the module needs and that is missing
// is named ("libQt6Sql.so.6: cannot open shared object file: No such file or directory").
QString raisonDuChargement(const QString& texte, const QString& nom) {
  static const QRegularExpression Manque(
      QStringLiteral("([^\\s:/]+\\.so[^\\s:]*): cannot open shared object file"));
  const auto m = Manque.match(texte);
  if (m.hasMatch() && !m.captured(1).startsWith(nom))
    return QStringLiteral("une bibliothèque dont il dépend manque : %1").arg(m.captured(1));
  if (texte.contains(QLatin1String("undefined symbol")))
    return QStringLiteral("il ne va pas avec cette version du programme");
  return QStringLiteral("il ne se charge pas : fichier endommagé ou d’un autre système");
}

}  // namespace

bool chargeModuleRecords(QLibrary& bibliotheque, const std::function<bool(QLibrary&)>& resout,
                         QString& message) {
  return chargeModule(bibliotheque, QStringLiteral("libzepharo-records.so"), resout, message);
}

bool chargeModule(QLibrary& bibliotheque, const QString& nom,
                  const std::function<bool(QLibrary&)>& resout, QString& message) {
  const QStringList dossiers = {QCoreApplication::applicationDirPath(),
                                QStringLiteral(ZEPHARO_DOSSIER_MODULES)};
  QString raisons, essaye;
  for (const QString& d : dossiers) {
    const QString chemin = d + QLatin1Char('/') + nom;
    if (!QFileInfo(chemin).isFile()) continue;
    bibliotheque.setFileName(chemin);
    essaye = chemin;
    if (!bibliotheque.load()) {
      raisons = raisonDuChargement(bibliotheque.errorString(), nom);
      continue;
    }
    if (resout(bibliotheque)) return true;
    bibliotheque.unload();
    raisons = QStringLiteral("module incomplet");
  }
  // A module that is there but does not load is not said to be missing.
  message = raisons.isEmpty()
                ? QStringLiteral("le module %1 est introuvable dans %2")
                      .arg(nom, dossiers.join(QStringLiteral(" et ")))
                : QStringLiteral("le module %1 ne se charge pas (%2)").arg(essaye, raisons);
  return false;
}

}  // namespace cli
