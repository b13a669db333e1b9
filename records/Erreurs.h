// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The system's and SQLite's errors told in French. The C library's texts follow the machine's
// language, often English or C on a school machine, and SQLite's are English: a message of the
// program ends with these instead.
#include <QSqlError>
#include <QString>

namespace records {

// What an errno value means ("permission refusée", "le disque est plein" ...).
QString texteErreurSysteme(int numero);

// Why the file at `chemin` could not be written, found from the file and its folder (missing,
// not a folder, not writable, read-only), else from `numero`, the errno of the failure.
QString raisonEcriture(const QString& chemin, int numero);

// What keeps a file from being made at `chemin`, its missing folders made on the way: the nearest
// folder of the path that exists is not a folder, or may not be written. Empty when nothing does.
QString raisonDossier(const QString& chemin);

// An SQLite error by its code ("le fichier est en lecture seule", "le fichier est endommagé" ...).
QString texteErreurSqlite(const QSqlError& e);

}  // namespace records
