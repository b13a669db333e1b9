// SPDX-License-Identifier: GPL-3.0-or-later
// The sender tries again after a failure with a growing wait: a port that takes each
// connection and closes it at once (a server that fails every time) sees few attempts, further
// and further apart, however many rows the window adds meanwhile.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

#include "records/Classe.h"

namespace {

using namespace records;

// Listens on 127.0.0.1 and a free port; notes when each connection came, closes it.
struct PortQuiCoupe {
  PortQuiCoupe() {
    s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    ::listen(s, 16);
    horloge.start();
    fil = std::thread([this] {
      while (!fin) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int c = ::accept(s, nullptr, nullptr);
        if (c < 0) continue;
        {
          std::lock_guard<std::mutex> l(m);
          arrivees.push_back(horloge.elapsed());
        }
        ::close(c);
      }
    });
  }
  ~PortQuiCoupe() {
    fin = true;
    fil.join();
    ::close(s);
  }
  std::vector<qint64> lues() {
    std::lock_guard<std::mutex> l(m);
    return arrivees;
  }
  int s = -1, port = 0;
  QElapsedTimer horloge;
  std::atomic<bool> fin{false};
  std::mutex m;
  std::vector<qint64> arrivees;
  std::thread fil;
};

TEST(ClasseRelance, LesEssaisSEspacentSansTempete) {
  PortQuiCoupe port;
  QTemporaryDir d;
  ReglagesEnvoi envoi;
  envoi.adresse = AdresseClasse::lue(
      QStringLiteral("postgresql://zepharo_eleve@127.0.0.1:%1/zepharo?sslmode=disable")
          .arg(port.port));
  envoi.cheminBoite = d.filePath(QStringLiteral("carnet.sqlite"));
  envoi.delaiMinMs = 100;
  envoi.delaiMaxMs = 800;
  QString etat;
  RegistreClasse r(envoi, [&etat](const QString& t) { etat = t; });
  r.debutSerie(0);
  // A row every 20 ms for three seconds: each one tells the sender, none makes it try sooner.
  QElapsedTimer t;
  t.start();
  int numero = 0;
  while (t.elapsed() < 3000) {
    r.questionJugee({0,
                     ++numero,
                     QStringLiteral("1 + 1 ="),
                     QStringLiteral("3"),
                     QStringLiteral("2"),
                     Verdict::Faux,
                     1,
                     {}});
    QTest::qWait(20);
  }
  const std::vector<qint64> a = port.lues();
  // 0, 100, 300, 700, 1500, 2300 ms ... (each wait within a fifth of its length): about six
  // tries in three seconds, where one per row would have been a hundred and fifty.
  EXPECT_GE(a.size(), 4u);
  EXPECT_LE(a.size(), 8u);
  for (size_t i = 2; i < a.size(); ++i) {
    const qint64 avant = a[i - 1] - a[i - 2], apres = a[i] - a[i - 1];
    // Doubled (less the chance of a fifth either way) until the longest wait, which then holds.
    EXPECT_GE(apres, std::min<qint64>(avant * 5 / 4, 800 * 4 / 5 - 20)) << i;
    EXPECT_LE(apres, 800 * 6 / 5 + 100) << i;
  }
  EXPECT_TRUE(etat.startsWith(QStringLiteral("Classe : envoi en attente (")));
  EXPECT_EQ(r.enAttente(), numero);
}

}  // namespace
