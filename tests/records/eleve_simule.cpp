// SPDX-License-Identifier: GPL-3.0-or-later
// One pupil's machine for the class tests: a run of N judged questions recorded through the
// class's registre (outbox, then sender), then waits until the outbox is empty. Arguments:
// URL (the pupil's login), number of questions. The outbox is in $XDG_DATA_HOME.
// Exit code 0 once everything is sent, 1 if the outbox still holds rows after 60 s.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "records/Classe.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  if (a.size() != 3) {
    std::fprintf(stderr, "usage: eleve_simule URL N\n");
    return 2;
  }
  records::ReglagesEnvoi envoi;
  envoi.adresse = records::AdresseClasse::lue(a[1]);
  envoi.cheminBoite = carnet::cheminDuCarnet();
  envoi.delaiMinMs = 50;
  envoi.delaiMaxMs = 400;
  records::RegistreClasse registre(envoi, {});
  const int n = a[2].toInt();
  registre.debutSerie(n % 9);
  for (int i = 1; i <= n; ++i) {
    QuestionJugee q;
    q.activite = n % 9;
    q.numero = i;
    q.question = QStringLiteral("%1 + (– %2) =").arg(i).arg(i + 1);
    q.reponse = i % 3 ? QStringLiteral("– 1") : QStringLiteral("1");
    q.attendue = QStringLiteral("– 1");
    q.verdict = i % 3 ? Verdict::Juste : Verdict::Faux;
    q.secondes = i % 7;
    if (q.verdict == Verdict::Faux)
      q.correction = QStringList{QStringLiteral("On calcule %1 – %2.").arg(i).arg(i + 1)};
    registre.questionJugee(q);
  }
  registre.finSerie(FinDeSerie::Complete, QStringLiteral("Bien."));
  QElapsedTimer t;
  t.start();
  int code = 1;
  QTimer verifie;
  QObject::connect(&verifie, &QTimer::timeout, [&] {
    if (registre.enAttente() == 0) {
      code = 0;
      app.quit();
    } else if (t.elapsed() > 60000) {
      std::fprintf(stderr, "%s: %d rows left: %s\n", qPrintable(a[1]), registre.enAttente(),
                   qPrintable(registre.etat()));
      app.quit();
    }
  });
  verifie.start(20);
  app.exec();
  return code;
}
