// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's side of the records module, loaded on demand: the outbox, the sender, --classe-init
// and --bilan live in libzepharo-records.so (with the notebook, cli/ModuleCarnet.h), which brings
// Qt SQL with it. The program loads it only when [classe]
// names a server or a class command is asked for, so that by default Qt SQL is never loaded.
#include <QLibrary>
#include <QString>
#include <QTextStream>
#include <functional>
#include <memory>

#include "app/Registre.h"
#include "records/ClasseModule.h"

namespace cli {

class ModuleClasse {
 public:
  // Loads the module from the program's own folder, else from the folder it is installed in.
  // False, with a French message, when it is missing or incomplete.
  bool charge(QString& message);

  // The configured class's registre (null when none is configured).
  std::unique_ptr<Registre, FermeClasse> ouvre(const records::ReglagesClasse& reglages,
                                               std::function<void(const QString&)> afficheEtat,
                                               QStringList& avertissements) const;
  // The pupil's login, typed in the window, for the registre's sender.
  void identifie(Registre* registre, const QString& login) const;
  int initialise(const QString& url, QTextStream& sortie, QTextStream& erreurs) const;
  int bilan(const records::DemandeBilan& d, QTextStream& sortie, QTextStream& erreurs) const;
  int eleves(const records::DemandeEleves& d, QTextStream& sortie, QTextStream& erreurs) const;
  int purge(const QString& url, const QString& avant, QTextStream& sortie,
            QTextStream& erreurs) const;
  int effaceEleve(const QString& url, const QString& login, QTextStream& sortie,
                  QTextStream& erreurs) const;

 private:
  QLibrary m_bibliotheque;
  OuvreClasse m_ouvre = nullptr;
  FermeClasse m_ferme = nullptr;
  IdentifieClasse m_identifie = nullptr;
  InitialiseClasse m_initialise = nullptr;
  BilanClasse m_bilan = nullptr;
  ElevesClasse m_eleves = nullptr;
  AdministreClasse m_purge = nullptr, m_efface = nullptr;
};

}  // namespace cli
