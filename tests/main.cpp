// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <gtest/gtest.h>

// One application object for every test. Without a display the widgets draw offscreen, and fonts
// are measured at 96 dots per inch, the resolution the program's twips are counted in. The tests
// that need no window run under a bare core application, on which no window can be made.
int main(int argc, char** argv) {
#ifdef ZEPHARO_TESTS_SANS_FENETRE
  QCoreApplication app(argc, argv);
#else
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
