// SPDX-License-Identifier: GPL-3.0-or-later
// The program started as main() starts it, for the benchmark: it prints when its window's first
// paint is over, with its resident memory, and quits.
//
//   zepharo-bench-enfant            start-up only
//   zepharo-bench-enfant --serie N  after its first paint, plays a whole run of activity N (1 to 9) on screen, every
//                                   other question asked for its correction (printed, and its
//                                   figure drawn) and the others answered right, to the summary,
//                                   and prints "serie <questions> <corrections> <MiB>"
//   zepharo-bench-enfant --serie 0  the nine runs one after the other, back to the menu after
//                                   each, as in a sitting (the counts are the nine runs' sums)
//   zepharo-bench-enfant --carnet   start-up with the pupil's notebook asked for, as --carnet
//                                   does: after its first paint it waits for the notebook to be
//                                   open, prints "carnet <instant> <1 if open>", and quits
#include <QApplication>

#include "app/Form1.h"
#include "bench/Jeu.h"
#include "bench/Mesure.h"
#include "cli/Configuration.h"
#include "cli/ModuleCarnet.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
  ApplicationDuProgramme application(argc, argv);
  QApplication& app = application.app();
  QStringList avertissements;
  const cli::Configuration configuration = cli::Configuration::lue(avertissements);
  const QStringList args = app.arguments();
  const qsizetype i = args.indexOf(QStringLiteral("--serie"));
  const int activite = i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() - 1 : -2;

  ManualClock manuelle(1000);
  SystemClock systeme;
  SystemRandom random;
  Form1 f(activite >= -1 ? static_cast<Clock&>(manuelle) : systeme, random);
  application.attendsLesPolices();
  std::unique_ptr<cli::CarnetDeFenetre> carnet;
  if (args.contains(QStringLiteral("--carnet"))) {
    carnet = std::make_unique<cli::CarnetDeFenetre>(
        f, [](const QString& a) { std::fprintf(stderr, "%s\n", a.toUtf8().constData()); });
    carnet->onOuvert = [&carnet] {
      std::printf("carnet %lld %d\n", mesure::instantNs(), carnet->carnet() ? 1 : 0);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    };
  }
  f.Form_Load();
  configuration.applique(f);
  mesure::PremierePeinture p(&f, [&] {
    if (activite < -1) {
      mesure::rapportePeinture();
      // With the notebook, the program ends once it is open.
      if (!carnet) QCoreApplication::exit(0);
      return;
    }
    jeu::Bilan b;
    b.fini = true;
    for (int a = activite < 0 ? 0 : activite; a <= (activite < 0 ? 8 : activite); ++a) {
      const jeu::Bilan s = jeu::joueUneSerie(f, manuelle, a, true);
      b.questions += s.questions;
      b.corrections += s.corrections;
      b.fini = b.fini && s.fini;
      if (activite < 0) jeu::retourAuMenu(f);
    }
    std::printf("serie %d %d %.2f\n", b.fini ? b.questions : -b.questions, b.corrections,
                mesure::rssMio());
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  f.show();
  return app.exec();
}
