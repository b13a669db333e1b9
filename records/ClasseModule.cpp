// SPDX-License-Identifier: GPL-3.0-or-later
// The class's module's entry points, over records/Classe.h, ClasseInit.h, ClasseEleves.h and
// ClasseBilan.h.
#include "records/ClasseModule.h"

#include <QTextStream>

#include "records/Classe.h"
#include "records/ClasseBilan.h"
#include "records/ClasseEleves.h"
#include "records/ClasseInit.h"

extern "C" {

// The signature must stay in step with OuvreClasse in ClasseModule.h: the lookup by name checks no
// types, so a mismatch would compile and fail only at the call. The same holds for the other entry
// points and their aliases.
__attribute__((visibility("default"))) Registre* zepharo_ouvre_classe(
    const records::ReglagesClasse* reglages,
    const std::function<void(const QString&)>* afficheEtat, QStringList* avertissements) {
  // An address of blanks alone counts as unset, since actif() trims it. The other two pointers are
  // not read on this path.
  if (!reglages->actif()) return nullptr;
  // release() hands the object over as a raw pointer: from here nothing but zepharo_ferme_classe
  // frees it.
  return records::RegistreClasse::cree(*reglages, *afficheEtat, *avertissements).release();
}

// Deleting null does nothing, so the null of an unconfigured class may be passed here.
__attribute__((visibility("default"))) void zepharo_ferme_classe(Registre* r) { delete r; }

// Unlike zepharo_ferme_classe, this needs a registre that is not null.
__attribute__((visibility("default"))) void zepharo_identifie_classe(Registre* r,
                                                                    const QString* login) {
  // The module's registres are all the class's (zepharo_ouvre_classe).
  static_cast<records::RegistreClasse*>(r)->identifie(*login);
}

__attribute__((visibility("default"))) int zepharo_initialise_classe(const QString* url,
                                                                     QString* sortie,
                                                                     QString* erreurs) {
  // The streams write straight into the caller's strings, so neither pointer may be null.
  QTextStream s(sortie), e(erreurs);
  return records::initialiseClasse(*url, s, e);
}

__attribute__((visibility("default"))) int zepharo_bilan_classe(
    const records::DemandeBilan* demande, QString* sortie, QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::commandeBilan(*demande, s, e);
}

__attribute__((visibility("default"))) int zepharo_eleves_classe(
    const records::DemandeEleves* demande, QString* sortie, QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::elevesClasse(*demande, s, e);
}

// Shares its type with zepharo_efface_eleve: the second text is a date here and a login there, and
// the compiler cannot tell them apart.
__attribute__((visibility("default"))) int zepharo_purge_classe(const QString* url,
                                                                const QString* avant,
                                                                QString* sortie,
                                                                QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::purgeClasse(*url, *avant, s, e);
}

__attribute__((visibility("default"))) int zepharo_efface_eleve(const QString* url,
                                                                const QString* login,
                                                                QString* sortie,
                                                                QString* erreurs) {
  QTextStream s(sortie), e(erreurs);
  return records::effaceEleve(*url, *login, s, e);
}
}
