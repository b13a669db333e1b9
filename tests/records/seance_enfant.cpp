// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil's sitting that never ends, for the test of a program killed during a run: the window
// (offscreen, with a manual clock) plays run after run of the first activity with the notebook
// at the path given, and writes "jugee N" on its output once the N-th judged question has been
// handed to the notebook, "debut" and "fin" around each run. The test kills it with SIGKILL at a
// moment of its choosing.
//
//   zepharo-seance-enfant NOTEBOOK.sqlite
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "records/Carnet.h"
#include "support/Fenetre.h"

namespace {
struct Temoin : Registre {
  explicit Temoin(Registre& r) : r(r) {}
  // "debut" once the run's start is handed on, "fin" before its end is: a run the test did not
  // see end has, for sure, no end in the file.
  void debutSerie(const DebutDeSerie& a) override {
    r.debutSerie(a);
    std::printf("debut\n");
    std::fflush(stdout);
  }
  void questionJugee(const QuestionJugee& q) override {
    r.questionJugee(q);
    std::printf("jugee %d\n", ++n);
    std::fflush(stdout);
  }
  void finSerie(FinDeSerie f, const QString& note) override {
    std::printf("fin\n");
    std::fflush(stdout);
    r.finSerie(f, note);
  }
  Registre& r;
  int n = 0;
};
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  QString message;
  auto carnet = carnet::CarnetSqlite::ouvre(QString::fromLocal8Bit(argv[1]), message);
  if (!carnet) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return 1;
  }
  Temoin temoin(*carnet);
  Fenetre w;
  Form1& f = *w;
  f.setRegistre(&temoin);
  f.EtiMenu[0].setTag(QStringLiteral("3"));
  int tour = 0;
  QTimer pas;
  QObject::connect(&pas, &QTimer::timeout, [&] {
    switch (f.ecran()) {
      case Ecran::Menu: f.EtiMenu_Click(0); break;
      case Ecran::Question:
        // Right and wrong answers in turn, and now and then the correction asked with End.
        if (++tour % 5 == 0) f.Form_KeyUp(touche::Fin, 0);
        else repond(f, tour % 2 ? f.state.EcritureAttendue : QStringLiteral("123456"));
        break;
      case Ecran::Verdict:
        // The sentence that lets Space go on shows after a moment.
        w.attends(1);
        f.Form_KeyUp(touche::Espace, 0);
        break;
      case Ecran::Resume: f.Form_KeyUp(82, 0); break;
      default: w.attends(1); break;
    }
  });
  pas.start(0);
  return app.exec();
}
