#include "cli/ModuleCarnet.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace cli {

bool ModuleCarnet::charge(QString& message) {
  if (m_ouvre) return true;
  // Only these two places: the module is never looked for in a folder an environment variable
  // or the current folder names.
  const QString nom = QStringLiteral("libzepharo-carnet.so");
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
    m_ouvre = reinterpret_cast<OuvreCarnet>(m_bibliotheque.resolve(ZEPHARO_OUVRE_CARNET));
    m_ferme = reinterpret_cast<FermeCarnet>(m_bibliotheque.resolve(ZEPHARO_FERME_CARNET));
    m_exporte = reinterpret_cast<ExporteCarnet>(m_bibliotheque.resolve(ZEPHARO_EXPORTE_CARNET));
    m_chemin = reinterpret_cast<CheminCarnet>(m_bibliotheque.resolve(ZEPHARO_CHEMIN_CARNET));
    if (m_ouvre && m_ferme && m_exporte && m_chemin) return true;
    m_ouvre = nullptr;
    m_bibliotheque.unload();
    raisons = QStringLiteral("module incomplet");
  }
  message = QStringLiteral("Le carnet n’est pas tenu : le module %1 est introuvable dans %2%3.")
                .arg(nom, dossiers.join(QStringLiteral(" et ")),
                     raisons.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(raisons));
  return false;
}

std::unique_ptr<Carnet, FermeCarnet> ModuleCarnet::ouvre(QString& message) const {
  return std::unique_ptr<Carnet, FermeCarnet>(m_ouvre ? m_ouvre(&message) : nullptr, m_ferme);
}

bool ModuleCarnet::exporte(const QString& fichier, QString& message) const {
  return m_exporte && m_exporte(&fichier, &message);
}

QString ModuleCarnet::chemin() const {
  QString c;
  if (m_chemin) m_chemin(&c);
  return c;
}

}  // namespace cli
