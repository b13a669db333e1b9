// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleClasse.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

namespace cli {

bool classeConfiguree() {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zepharo"),
              QStringLiteral("zepharo"));
  const QVariant v = s.value(QStringLiteral("classe/url"));
  const QString url = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                           : v.toString();
  return !url.trimmed().isEmpty();
}

bool ModuleClasse::charge(QString& message) {
  if (m_ouvre) return true;
  // Only these two places: the module is never looked for in a folder an environment variable
  // or the current folder names.
  const QString nom = QStringLiteral("libzepharo-records.so");
  const QStringList dossiers = {QCoreApplication::applicationDirPath(),
                                QStringLiteral(ZEPHARO_DOSSIER_MODULES)};
  QString raisons;
  for (const QString& d : dossiers) {
    const QString chemin = d + QLatin1Char('/') + nom;
    if (!QFileInfo(chemin).isFile()) continue;
    m_bibliotheque.setFileName(chemin);
    if (!m_bibliotheque.load()) {
      raisons = m_bibliotheque.errorString();
      continue;
    }
    m_ouvre = reinterpret_cast<OuvreClasse>(m_bibliotheque.resolve(ZEPHARO_OUVRE_CLASSE));
    m_ferme = reinterpret_cast<FermeClasse>(m_bibliotheque.resolve(ZEPHARO_FERME_CLASSE));
    m_initialise =
        reinterpret_cast<InitialiseClasse>(m_bibliotheque.resolve(ZEPHARO_INITIALISE_CLASSE));
    m_bilan = reinterpret_cast<BilanClasse>(m_bibliotheque.resolve(ZEPHARO_BILAN_CLASSE));
    if (m_ouvre && m_ferme && m_initialise && m_bilan) return true;
    m_ouvre = nullptr;
    m_bibliotheque.unload();
    raisons = QStringLiteral("module incomplet");
  }
  message = QStringLiteral("zepharo : classe : le module %1 est introuvable dans %2%3.")
                .arg(nom, dossiers.join(QStringLiteral(" et ")),
                     raisons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(raisons));
  return false;
}

std::unique_ptr<Registre, FermeClasse> ModuleClasse::ouvre(
    std::function<void(const QString&)> afficheEtat, QStringList& avertissements) const {
  return {m_ouvre ? m_ouvre(&afficheEtat, &avertissements) : nullptr, m_ferme};
}

int ModuleClasse::initialise(const QString& url, QTextStream& sortie, QTextStream& erreurs) const {
  QString s, e;
  const int code = m_initialise ? m_initialise(&url, &s, &e) : 1;
  sortie << s;
  erreurs << e;
  return code;
}

int ModuleClasse::bilan(const records::DemandeBilan& d, QTextStream& sortie,
                        QTextStream& erreurs) const {
  QString s, e;
  const int code = m_bilan ? m_bilan(&d, &s, &e) : 1;
  sortie << s;
  erreurs << e;
  return code;
}

}  // namespace cli
