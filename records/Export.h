// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notebook written out for a spreadsheet: every judged question, one line each.
#include <QString>

namespace carnet {

// Writes the questions of the notebook at `carnet` into `fichier` as CSV the way a spreadsheet
// in French reads it: UTF-8 with a byte-order mark, fields separated by semicolons and quoted
// where needed, lines ended by CR LF. The columns: date, activité, question, réponse, attendu,
// verdict, secondes, corrigé (the correction, one line per line). The notebook is only read. An
// existing `fichier` is replaced whole or not at all (through a temporary file renamed over it).
// False, with a French message, on failure. `tenu`: the notebook is on in the configuration; when
// it is not, a file with no run (the one the class's outbox makes) is no notebook to export.
bool exporte(const QString& carnet, const QString& fichier, QString& message, bool tenu = true);

// One CSV field: quoted when it holds a semicolon, a quote or a line break, its quotes doubled.
QString champCsv(const QString& texte);

// The verdict as the export writes it for a reader.
QString verdictLisible(const QString& verdictStocke);
// A stored correction as plain text, one line per line: from its value when it has one (exponents
// in superscripts, drawn dashes as the long dash), otherwise its printed lines as they were kept.
QString corrigeBrut(const QString& valeurJson, const QString& lignesImprimees);

}  // namespace carnet
