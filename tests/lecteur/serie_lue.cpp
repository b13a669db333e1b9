// SPDX-License-Identifier: GPL-3.0-or-later
// The window driven question after question from its standard input, for the screen reader's
// test of many questions: started as main() starts the program, with a clock moved by hand and a
// seeded series of draws, it takes one command a line and prints "pret" once the command is done
// and the window's events are handled, so that the window can be read through AT-SPI meanwhile.
//
//   zepharo-serie-lue GRAINE
//   activite N   from the menu, a run of activity N (1 to 9)
//   tape         the right answer typed key by key, not confirmed (its first part only when it
//                is typed in two)
//   suivante     the answer confirmed while the run has good answers to spare, every other
//                question, else the correction asked with End; then on to the next question
#include <QApplication>
#include <QFile>
#include <QSocketNotifier>
#include <cstdio>

#include "Jeu.h"
#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

bool scientifique(const Form1& f) {
  return f.state.Activite == 7 && f.Nb[3].caption() == QStringLiteral("×10") && !f.Nb[3].visible();
}

// Through the praise or the verdict to the next question, the clock moved a second at a time.
void jusquALaQuestion(Form1& f, ManualClock& clock) {
  for (int garde = 0; garde < 20 && f.ecran() != Ecran::Question; ++garde) {
    clock.advanceSeconds(1);
    f.Timer1_Timer();
    if (f.ecran() == Ecran::Verdict && f.Label2.visible()) f.Form_KeyUp(touche::Espace, 0);
    QCoreApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  ApplicationDuProgramme application(argc, argv);
  QApplication& app = application.app();
  const unsigned graine = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 2026;
  ManualClock clock(1000);
  ScriptedRandom random({}, graine);
  Form1 f(clock, random);
  application.attendsLesPolices();
  f.Form_Load();
  f.show();

  QFile entree;
  if (!entree.open(stdin, QIODevice::ReadOnly)) return 1;
  bool juste = false;
  QSocketNotifier lecture(0, QSocketNotifier::Read);
  QObject::connect(&lecture, &QSocketNotifier::activated, &f, [&] {
    const QByteArray ligne = entree.readLine().trimmed();
    if (ligne.isEmpty() && entree.atEnd()) {
      app.quit();
      return;
    }
    const QList<QByteArray> mots = ligne.split(' ');
    if (mots[0] == "activite" && mots.size() == 2) {
      if (f.ecran() != Ecran::Menu) f.AfficheMenu();
      f.EtiMenu_Click(mots[1].toInt() - 1);
    } else if (mots[0] == "tape" && f.ecran() == Ecran::Question) {
      jeu::tape(f, scientifique(f) ? AfficheNombre(f.state.Nombre1, 0, 0) : f.state.EcritureAttendue);
    } else if (mots[0] == "suivante" && f.ecran() == Ecran::Question) {
      juste = !juste && f.state.NbBonnes + 1 < f.state.BonnesDemandees;
      if (juste && scientifique(f)) {
        f.Form_KeyUp(106, 0);
        jeu::tape(f, AfficheNombre(f.state.Nombre2, -1, -1));
      }
      f.Form_KeyUp(juste ? touche::Entree : touche::Fin, 0);
      QCoreApplication::processEvents();
      jusquALaQuestion(f, clock);
    }
    QCoreApplication::processEvents();
    std::printf("pret %d\n", f.ecran() == Ecran::Question ? f.state.NbQuestions : -1);
    std::fflush(stdout);
  });
  QTimer::singleShot(0, &f, [] {
    std::printf("pret 0\n");
    std::fflush(stdout);
  });
  return app.exec();
}
