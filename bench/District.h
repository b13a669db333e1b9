// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's server at a district's size, for zepharo-bench-classe --district: 40 groups of 30
// pupils inscribed as the program inscribes them, 10^7 question rows over a school year made by
// the server itself, then what the teacher's window and the report wait for, and what a pupil's
// row costs to insert.
#include "support/Serveur.h"

namespace district {

struct Options {
  qint64 lignes = 10000000;  // question rows, 20 per run
  bool garde = false;        // keeps the server running after the measures, until stdin closes
};

// Prints the table on stdout; 0 when every measure ran, 1 otherwise (the reason on stderr).
int mesure(ServeurPostgres& s, const Options& o);

}  // namespace district
