// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `zepharo --classe-init URL`: with an administrator's connection, creates or brings up to date
// the class's schema on the server and the two roles, zepharo_eleve (may only add results) and
// zepharo_prof (may read them). Run again, it changes nothing and says so.
#include <QString>
#include <QTextStream>

namespace records {

// Gives the exit code: 0 done (or nothing to do), 1 the server refused or could not be reached,
// 2 a bad address.
int initialiseClasse(const QString& url, QTextStream& sortie, QTextStream& erreurs);

}  // namespace records
