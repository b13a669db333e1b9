// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleClasse.h"

#include "cli/ChargeModule.h"

namespace cli {

// Binds the records library's eight entry points once, then forwards each call through the stored
// pointers. charge has to succeed first: a call whose pointer is null gives a null Registre, does
// nothing, or returns exit code 1. The command functions fill two QStrings, which are copied to
// the caller's streams once the call returns, so their output arrives in one piece at the end.
bool ModuleClasse::charge(QString& message) {
  if (m_ouvre) return true;
  const bool charge = chargeModuleRecords(
      m_bibliotheque,
      [this](QLibrary& b) {
        m_ouvre = reinterpret_cast<OuvreClasse>(b.resolve(ZEPHARO_OUVRE_CLASSE));
        m_ferme = reinterpret_cast<FermeClasse>(b.resolve(ZEPHARO_FERME_CLASSE));
        m_identifie = reinterpret_cast<IdentifieClasse>(b.resolve(ZEPHARO_IDENTIFIE_CLASSE));
        m_initialise = reinterpret_cast<InitialiseClasse>(b.resolve(ZEPHARO_INITIALISE_CLASSE));
        m_bilan = reinterpret_cast<BilanClasse>(b.resolve(ZEPHARO_BILAN_CLASSE));
        m_eleves = reinterpret_cast<ElevesClasse>(b.resolve(ZEPHARO_ELEVES_CLASSE));
        m_purge = reinterpret_cast<AdministreClasse>(b.resolve(ZEPHARO_PURGE_CLASSE));
        m_efface = reinterpret_cast<AdministreClasse>(b.resolve(ZEPHARO_EFFACE_ELEVE));
        // All eight names have to resolve: a library that lacks even one is refused as a whole.
        return m_ouvre && m_ferme && m_identifie && m_initialise && m_bilan && m_eleves && m_purge && m_efface;
      },
      message);
  if (charge) return true;
  // m_ouvre is also the "already loaded" flag tested on entry. A partial resolve may have set it,
  // and the next charge would then return true with functions missing.
  m_ouvre = nullptr;
  message = QStringLiteral("zepharo : classe : %1.").arg(message);
  return false;
}

std::unique_ptr<Registre, FermeClasse> ModuleClasse::ouvre(
    const records::ReglagesClasse& reglages, std::function<void(const QString&)> afficheEtat,
    QStringList& avertissements) const {
  // The module's own closing function travels as the deleter, so the module must stay loaded as
  // long as the Registre lives. unique_ptr doesn't call it on a null pointer.
  return {m_ouvre ? m_ouvre(&reglages, &afficheEtat, &avertissements) : nullptr, m_ferme};
}

void ModuleClasse::identifie(Registre* registre, const QString& login) const {
  if (m_identifie && registre) m_identifie(registre, &login);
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

namespace {
// What a command of the module printed, passed on; 1 when the module lacks it.
template <typename Appel>
int transmet(Appel&& appel, QTextStream& sortie, QTextStream& erreurs) {
  QString s, e;
  const int code = appel(&s, &e);
  sortie << s;
  erreurs << e;
  return code;
}
}  // namespace

int ModuleClasse::eleves(const records::DemandeEleves& d, QTextStream& sortie,
                         QTextStream& erreurs) const {
  // The null test sits inside the lambda, so transmet has something to call in either case;
  // without the function both strings stay empty and the code is 1.
  return transmet([&](QString* s, QString* e) { return m_eleves ? m_eleves(&d, s, e) : 1; },
                  sortie, erreurs);
}

int ModuleClasse::purge(const QString& url, const QString& avant, QTextStream& sortie,
                        QTextStream& erreurs) const {
  return transmet([&](QString* s, QString* e) { return m_purge ? m_purge(&url, &avant, s, e) : 1; },
                  sortie, erreurs);
}

int ModuleClasse::effaceEleve(const QString& url, const QString& login, QTextStream& sortie,
                              QTextStream& erreurs) const {
  return transmet(
      [&](QString* s, QString* e) { return m_efface ? m_efface(&url, &login, s, e) : 1; }, sortie,
      erreurs);
}

}  // namespace cli
