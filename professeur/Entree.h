// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window's entry point in its module (libzepharo-professeur.so), which brings Qt
// Charts and Qt SQL with it: the program loads it only for `zepharo --professeur`, so that the
// drill program never loads either. A plain C function looked up by name.
#include <QString>

extern "C" {
// Shows the window on the class's server `url` (the teacher's role) in the application already
// made, and runs it: the exit code, with what to print when it cannot start.
using FenetreProfesseurModule = int (*)(const QString* url, QString* erreurs);
}

#define ZEPHARO_FENETRE_PROFESSEUR "zepharo_fenetre_professeur"
