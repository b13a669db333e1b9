// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pupil's run played through the window's own handlers, for the benchmark: right answers typed
// key by key, and, when asked, every other question left to its correction (the End key).
#include <QCoreApplication>

#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Clock.h"

namespace jeu {

// Types a text with the keys a pupil would use (digits, comma, minus, brackets).
inline void tape(Form1& f, const QString& texte) {
  for (QChar c : texte) {
    if (c.isDigit()) f.Form_KeyUp(48 + c.digitValue(), 1);
    else if (c == QLatin1Char(',')) f.Form_KeyUp(188, 0);
    else if (c == QChar(0x2013) || c == QLatin1Char('-')) f.Form_KeyUp(54, 0);
    else if (c == QLatin1Char('(')) f.Form_KeyUp(53, 0);
    else if (c == QLatin1Char(')')) f.Form_KeyUp(219, 0);
  }
}

// The right answer of the question on screen, typed and confirmed.
inline void repondJuste(Form1& f) {
  const bool scientifique = f.state.Activite == 7 && f.Nb[3].caption() == QStringLiteral("×10") &&
                            !f.Nb[3].visible();
  if (scientifique) {
    tape(f, AfficheNombre(f.state.Nombre1, 0, 0));
    f.Form_KeyUp(106, 0);
    tape(f, AfficheNombre(f.state.Nombre2, -1, -1));
  } else {
    tape(f, f.state.EcritureAttendue);
  }
  f.Form_KeyUp(touche::Entree, 0);
}

struct Bilan {
  int questions = 0, corrections = 0;
  bool fini = false;
};

// Plays a whole run of an activity (index 0 to 8) to its summary; the window's events are
// handled after every step, so that what it shows is painted as it would be on screen.
inline Bilan joueUneSerie(Form1& f, ManualClock& clock, int activite, bool avecCorrections) {
  Bilan b;
  f.EtiMenu_Click(activite);
  QCoreApplication::processEvents();
  bool corrige = false;
  for (int garde = 0; garde < 400 && f.state.Activite == activite && !f.Fin.visible(); ++garde) {
    if (f.enPause()) {
      clock.advanceSeconds(1);
      f.Timer1_Timer();
    } else if (f.Vu.visible()) {  // a verdict: wait for the hint, then go on
      clock.advanceSeconds(1);
      f.Timer1_Timer();
      f.Form_KeyUp(touche::Espace, 0);
    } else if (avecCorrections && !corrige) {
      f.Form_KeyUp(touche::Fin, 0);
      corrige = true;
      ++b.corrections;
    } else {
      repondJuste(f);
      corrige = false;
    }
    QCoreApplication::processEvents();
  }
  for (int i = 0; i < 3; ++i) {
    clock.advanceSeconds(1);
    f.Timer1_Timer();
  }
  QCoreApplication::processEvents();
  b.questions = f.state.NbQuestions;
  b.fini = f.Fin.visible();
  return b;
}

// From a run's summary back to the menu, as the pupil does with R.
inline void retourAuMenu(Form1& f) {
  f.Form_KeyUp(82, 0);
  if (f.state.Activite != -1) f.AfficheMenu();
  QCoreApplication::processEvents();
}

}  // namespace jeu
