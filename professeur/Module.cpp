// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's module's entry point, over professeur/FenetreProfesseur.h.
#include <QApplication>

#include "professeur/Entree.h"
#include "professeur/FenetreProfesseur.h"

extern "C" {

// Opens the teacher's window on the address given and runs the event loop until it ends. The
// caller must already have made the QApplication. An invalid address returns 2, with the reason in
// *erreurs.
__attribute__((visibility("default"))) int zepharo_fenetre_professeur(const QString* url,
                                                                      QString* erreurs) {
  const records::AdresseClasse a = records::AdresseClasse::lue(*url);
  if (!a.valide()) {
    *erreurs = QStringLiteral("zepharo : %1.\n").arg(a.erreur);
    return 2;
  }
  professeur::FenetreProfesseur fenetre(a);
  fenetre.show();
  return QApplication::exec();
}
}
