// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed with SIGKILL in the middle of a run keeps every question it had judged, and
// the next start opens the notebook as it was.
#include <signal.h>

#include <QProcess>
#include <QRandomGenerator>

#include "records/Carnets.h"

namespace {

TEST(Coupure, UnKillPendantUneSerieGardeChaqueQuestionJugee) {
  DossierCarnet d;
  int avant = 0;
  // Two sittings killed one after the other on the same notebook, each after a number of
  // questions of its own, somewhere in the middle of a write or between two.
  for (int seance = 0; seance < 2; ++seance) {
    SCOPED_TRACE(seance);
    QProcess enfant;
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QStringLiteral(ZEPHARO_SEANCE_ENFANT), {d.chemin()});
    ASSERT_TRUE(enfant.waitForStarted(5000));
    const int cible = 20 + static_cast<int>(QRandomGenerator::global()->bounded(40));
    int jugees = 0;
    // Whether the last run begun had not been seen to end: the kill may also come between two
    // runs, once the summary is shown, and the child runs ahead of what is read here.
    bool enCours = false;
    auto lit = [&] {
      while (enfant.canReadLine()) {
        const QByteArray l = enfant.readLine().trimmed();
        if (l.startsWith("jugee ")) jugees = l.mid(6).toInt();
        else if (l == "debut") enCours = true;
        else if (l == "fin") enCours = false;
      }
    };
    while (jugees < cible && enfant.state() == QProcess::Running) {
      if (!enfant.canReadLine() && !enfant.waitForReadyRead(10000)) break;
      lit();
    }
    ASSERT_GE(jugees, cible);
    ::kill(static_cast<pid_t>(enfant.processId()), SIGKILL);
    ASSERT_TRUE(enfant.waitForFinished(5000));
    EXPECT_EQ(enfant.exitStatus(), QProcess::CrashExit);
    // Lines written after the last one read are judged questions too.
    lit();

    // The next start: the file opens as a notebook, whole, with every question said judged (and
    // at most the one whose write the kill cut, if it had reached the file).
    QString message;
    auto c = d.ouvre(&message);
    ASSERT_TRUE(c) << message.toStdString();
    EXPECT_EQ(litUne(c->base(), QStringLiteral("PRAGMA integrity_check")).toString(), "ok");
    const int gardees = litUne(c->base(), QStringLiteral("SELECT count(*) FROM questions")).toInt();
    EXPECT_GE(gardees, avant + jugees);
    EXPECT_LE(gardees, avant + jugees + 1);
    // The counters of the runs follow their questions.
    EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT sum(questions) FROM series")).toInt(),
              gardees);
    // The run the kill cut has no end (the child says "fin" before it hands a run's end on).
    if (enCours) {
      EXPECT_EQ(
          litUne(c->base(), QStringLiteral("SELECT count(*) FROM series WHERE fin IS NULL AND "
                                           "id = (SELECT max(id) FROM series)"))
              .toInt(),
          1);
    }
    avant = gardees;
  }
}

}  // namespace
