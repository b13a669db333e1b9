// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of any Qt Widgets program on the machine: a bare window with one label, shown at the
// size the program takes (the whole screen less one line of twips), started the way the program
// is (fonts measured at 96 dpi). It prints when its first paint is over, with its resident memory.
//
//   zepharo-nue          stays open (the benchmark watches its window from outside, then ends it)
//   zepharo-nue --quitte quits after its first paint
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "bench/Mesure.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
  const bool quitte = app.arguments().contains(QStringLiteral("--quitte"));
  QWidget w;
  w.setWindowTitle(QStringLiteral("Qt"));
  auto* l = new QVBoxLayout(&w);
  l->addWidget(new QLabel(QStringLiteral("Choisis une activité ou tape Echap pour quitter")));
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  w.setGeometry(0, 0, ecran.width(), ecran.height() - 1);
  mesure::PremierePeinture p(&w, [quitte] {
    mesure::rapportePeinture();
    if (quitte) QCoreApplication::exit(0);
  });
  w.show();
  return app.exec();
}
