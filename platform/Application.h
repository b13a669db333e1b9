// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's QApplication, started the way the window needs it: fonts measured and drawn at
// 96 dots per inch (twips are counted at that resolution), the font configuration read while the
// application connects to the display and the window is built, the desktop entry's name (the
// window is tied to its launcher by it), and the installed fonts that stand in for those the
// window is drawn with.
// The benchmark starts its windows through it too, so that it measures the program's own start.
#include <QApplication>

#include "platform/Polices.h"

class ApplicationDuProgramme {
 public:
  ApplicationDuProgramme(int& argc, char** argv);
  QApplication& app() { return m_app; }
  // Waits until the font configuration is read: called once the window is built (which uses no
  // font) and before it is laid out. A font used before would have the configuration read a
  // second time, on this thread.
  void attendsLesPolices() { m_polices.attends(); }

 private:
  // Sets the resolution before anything reads it.
  struct Resolution {
    Resolution();
  } m_resolution;
  ChargePolices m_polices;
  QApplication m_app;
};
