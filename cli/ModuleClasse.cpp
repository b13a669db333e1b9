// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleClasse.h"

#include <QSettings>

#include "cli/ChargeModule.h"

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
  const bool charge = chargeModuleRecords(
      m_bibliotheque,
      [this](QLibrary& b) {
        m_ouvre = reinterpret_cast<OuvreClasse>(b.resolve(ZEPHARO_OUVRE_CLASSE));
        m_ferme = reinterpret_cast<FermeClasse>(b.resolve(ZEPHARO_FERME_CLASSE));
        m_initialise = reinterpret_cast<InitialiseClasse>(b.resolve(ZEPHARO_INITIALISE_CLASSE));
        m_bilan = reinterpret_cast<BilanClasse>(b.resolve(ZEPHARO_BILAN_CLASSE));
        return m_ouvre && m_ferme && m_initialise && m_bilan;
      },
      message);
  if (charge) return true;
  m_ouvre = nullptr;
  message = QStringLiteral("zepharo : classe : %1.").arg(message);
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
