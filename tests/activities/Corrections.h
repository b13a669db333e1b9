// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the activities' tests: the correction of the question on screen for a given
// answer, as judging hands it over, and the value of a number written in display form.
#include <QStringList>

#include "support/Fenetre.h"

// Runs the current activity's correction on a cleared Commentaire, with the typed text, the
// value judging read from it ("Fin" for a request of the correction) and the time-out flag.
inline QStringList corrige(Fenetre& w, const QString& tape, const QString& lue,
                           short tempsEcoule = 0) {
  w->state.ReponseTapee = tape;
  w->state.ValeurLue = lue;
  w->state.TempsEcoule = tempsEcoule;
  w->Commentaire.cls();
  w->activite(w->state.Activite)->correct(*w);
  return w->Commentaire.printedLines();
}

// The value of a number as the pupil sees it: long dash and blank for the sign, decimal comma,
// possibly inside "( " and " )". Returns false when the text is not such a number.
inline bool valeurAffichee(QString t, double& v) {
  t = t.trimmed();
  if (t.startsWith(QStringLiteral("( ")) && t.endsWith(QStringLiteral(" )")))
    t = t.mid(2, t.size() - 4);
  bool negatif = false;
  if (t.startsWith(QStringLiteral("– "))) {
    negatif = true;
    t = t.mid(2);
  }
  if (t.isEmpty() || t.startsWith(QLatin1Char(',')) || t.endsWith(QLatin1Char(','))) return false;
  for (QChar c : t)
    if (!(c.isDigit() || c == QLatin1Char(','))) return false;
  bool ok = false;
  v = t.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  if (negatif) v = -v;
  return ok;
}
