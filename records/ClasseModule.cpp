// SPDX-License-Identifier: GPL-3.0-or-later
// The class's module's entry points, over records/Classe.h, ClasseInit.h and ClasseBilan.h.
#include "records/ClasseModule.h"

#include <QTextStream>

#include "records/Classe.h"
#include "records/ClasseBilan.h"
#include "records/ClasseInit.h"

extern "C" {

__attribute__((visibility("default"))) Registre* zepharo_ouvre_classe(
    const std::function<void(const QString&)>* afficheEtat, QStringList* avertissements) {
  const records::ReglagesClasse c = records::ReglagesClasse::lus();
  if (!c.actif()) return nullptr;
  return records::RegistreClasse::cree(c, *afficheEtat, *avertissements).release();
}

__attribute__((visibility("default"))) void zepharo_ferme_classe(Registre* r) { delete r; }

__attribute__((visibility("default"))) int zepharo_initialise_classe(const QString* url,
                                                                     QString* sortie,
                                                                     QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::initialiseClasse(*url, s, e);
}

__attribute__((visibility("default"))) int zepharo_bilan_classe(
    const records::DemandeBilan* demande, QString* sortie, QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::commandeBilan(*demande, s, e);
}
}
