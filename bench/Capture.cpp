// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen chosen for a picture, the same at every run: a clock that stands still,
// a fixed series of draws and a caret that does not blink. Started as main() starts the program,
// it shows the window, goes to the screen asked for, prints "pret" and stays open until it is
// ended, so that the screen can be taken from outside (tools/captures).
//
//   zepharo-capture menu
//   zepharo-capture question N    the first question of activity N (1 to 9)
//   zepharo-capture correction N  the correction of that question, asked with the End key
//   zepharo-capture options       the menu with its options panel open
//   zepharo-capture reglages      the menu with the panel of good answers required (Ctrl+P)
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
  ApplicationDuProgramme application(argc, argv);
  QApplication& app = application.app();
  QApplication::setCursorFlashTime(0);
  const QStringList args = app.arguments();
  const QString ecran = args.value(1, QStringLiteral("menu"));
  const int activite = args.value(2, QStringLiteral("1")).toInt() - 1;

  ManualClock clock(1000);
  ScriptedRandom random({}, 2026);
  Form1 f(clock, random);
  application.attendsLesPolices();
  f.Form_Load();
  f.show();
  // Once the window manager has framed the window and the layout has followed.
  QTimer::singleShot(800, &f, [&] {
    if (ecran == QStringLiteral("options")) f.Options_Click();
    else if (ecran == QStringLiteral("reglages")) f.Form_KeyUp(80, touche::Ctrl);
    else if (ecran != QStringLiteral("menu")) f.EtiMenu_Click(activite);
    if (ecran == QStringLiteral("correction")) f.Form_KeyUp(touche::Fin, 0);
    QTimer::singleShot(400, &f, [] {
      std::printf("pret\n");
      std::fflush(stdout);
    });
  });
  return app.exec();
}
