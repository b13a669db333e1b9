// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a real window manager: an X server (Xvfb) and openbox started by the test,
// the program's window driven in a child run of this test program on that display. The frame is
// read from the window manager (_NET_FRAME_EXTENTS and the window's place and size).
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cmath>
#include <optional>
#include <thread>
#include <xcb/xcb.h>
#include <vector>

#include "app/Form1.h"
#include "platform/Clock.h"
#include "platform/Keys.h"
#include "platform/Random.h"

namespace {

// ---------------------------------------------------------------- in the child: the window

QString lance(const QString& programme, const QStringList& args) {
  QProcess p;
  p.start(programme, args);
  if (!p.waitForFinished(5000)) {
    p.kill();
    p.waitForFinished();
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// The outer frame and the inner area as the window manager has them, in pixels.
struct Geometrie {
  QRect interieur, cadre;
};

std::optional<Geometrie> litGeometrie(WId id) {
  const QString hex = QStringLiteral("0x%1").arg(id, 0, 16);
  const QString info = lance(QStringLiteral("xwininfo"), {QStringLiteral("-id"), hex});
  const QString ext = lance(QStringLiteral("xprop"), {QStringLiteral("-id"), hex,
                                                      QStringLiteral("_NET_FRAME_EXTENTS")});
  auto nombre = [&](const char* cle) -> std::optional<int> {
    const QRegularExpression re(QString::fromLatin1(cle) + QStringLiteral(":\\s*(-?\\d+)"));
    const auto m = re.match(info);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
  };
  const auto x = nombre("Absolute upper-left X"), y = nombre("Absolute upper-left Y");
  const auto w = nombre("Width"), h = nombre("Height");
  const auto m = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(ext);
  // Without a window manager nothing frames the window.
  const bool sansCadre = qEnvironmentVariableIntValue("ZEPHARO_PILOTE_WM") == 0;
  if (!x || !y || !w || !h || (!m.hasMatch() && !sansCadre)) return std::nullopt;
  const int l = m.captured(1).toInt(), r = m.captured(2).toInt(), t = m.captured(3).toInt(),
            b = m.captured(4).toInt();
  Geometrie g;
  g.interieur = QRect(*x, *y, *w, *h);
  g.cadre = QRect(*x - l, *y - t, *w + l + r, *h + t + b);
  return g;
}

// Lets events be handled until the window manager's view of the window has not changed for a
// while and the program's inner size has been the one it shows for as long. The program is given
// a few seconds after the window manager's last change to agree with it (a loaded machine may
// deliver the answers late); past those, what it has is checked.
std::optional<Geometrie> attendsStable(Form1& f, int calmeMs = 400) {
  constexpr int AccordMs = 5000;
  QElapsedTimer t, calme, depuisChangement;
  t.start();
  calme.start();
  depuisChangement.start();
  std::optional<Geometrie> avant;
  while (t.elapsed() < 30000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    QThread::msleep(20);
    QCoreApplication::processEvents();
    const auto g = litGeometrie(f.winId());
    const bool change = !g || !avant || g->cadre != avant->cadre || g->interieur != avant->interieur;
    const bool accord = g && std::abs(f.scaleWidth() - versTwips(g->interieur.width())) < 0.5f &&
                        std::abs(f.scaleHeight() - versTwips(g->interieur.height())) < 0.5f;
    if (change) depuisChangement.restart();
    if (change || !accord) {
      avant = g;
      calme.restart();
      if (!change && depuisChangement.elapsed() >= AccordMs) return g;
    } else if (calme.elapsed() >= calmeMs) {
      return g;
    }
  }
  return avant;
}

// The whole frame is on the screen, and the window is laid out for the inner area it really has.
void verifieFenetre(Form1& f, const QString& etape) {
  SCOPED_TRACE(etape.toStdString());
  const auto g = attendsStable(f);
  ASSERT_TRUE(g.has_value()) << "no geometry from the window manager";
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  EXPECT_TRUE(ecran.contains(g->cadre))
      << "frame " << g->cadre.x() << "," << g->cadre.y() << " " << g->cadre.width() << "x"
      << g->cadre.height() << " on a screen of " << ecran.width() << "x" << ecran.height();
  EXPECT_NEAR(f.scaleWidth(), versTwips(g->interieur.width()), 0.5f);
  EXPECT_NEAR(f.scaleHeight(), versTwips(g->interieur.height()), 0.5f);
  EXPECT_NEAR(f.Bandeau[0].top() + f.Bandeau[0].height(), versTwips(g->interieur.height()), 15);
  EXPECT_NEAR(f.Bandeau[1].width(), versTwips(g->interieur.width()), 15);
}

// A question of activity 1 given up with End: the verdict at 0.36 of the real inner height, the
// expected line and the whole correction inside the window.
void verifieAbandon(Form1& f, const QString& etape) {
  SCOPED_TRACE(etape.toStdString());
  f.Form_KeyUp(touche::Fin, 0);
  const auto g = attendsStable(f, 300);
  ASSERT_TRUE(g.has_value());
  ASSERT_TRUE(f.Faux.visible());
  const float H = versTwips(g->interieur.height()), W = versTwips(g->interieur.width());
  EXPECT_NEAR(f.Faux.top() / H, 0.36f, 0.004f) << "inner height " << H;
  for (Control* c : {static_cast<Control*>(&f.Commentaire), static_cast<Control*>(&f.BonneRéponse),
                     static_cast<Control*>(&f.Faux)}) {
    EXPECT_GE(c->left(), 0) << c->name().toStdString();
    EXPECT_GE(c->top(), 0) << c->name().toStdString();
    EXPECT_LE(c->left() + c->width(), W + 15) << c->name().toStdString();
    EXPECT_LE(c->top() + c->height(), H - f.Bandeau[0].height() + 15) << c->name().toStdString();
  }
}

// After sizes given from outside: the frame on the screen, within the layout's limits (the
// smallest window, the screen at most), during a run at the size kept for it, and the window laid
// out for the inner area it has; on the correction screen the correction stays inside it.
void verifieCadreLimite(Form1& f, const QString& etape) {
  SCOPED_TRACE(etape.toStdString());
  const auto g = attendsStable(f);
  ASSERT_TRUE(g.has_value()) << "no geometry from the X server";
  const QRect ecran = QGuiApplication::primaryScreen()->geometry();
  const QRect& c = g->cadre;
  const std::string cadre = std::to_string(c.x()) + "," + std::to_string(c.y()) + " " +
                            std::to_string(c.width()) + "x" + std::to_string(c.height()) +
                            " on a screen of " + std::to_string(ecran.width()) + "x" +
                            std::to_string(ecran.height());
  EXPECT_TRUE(ecran.contains(c)) << cadre;
  EXPECT_GE(c.width(), versPixels(6000)) << cadre;
  EXPECT_GE(c.height(), versPixels(4485)) << cadre;
  if (!f.Menu.visible()) {
    EXPECT_NEAR(c.width(), versPixels(f.state.LargeurFenetre), 1) << cadre;
    EXPECT_NEAR(c.height(), versPixels(f.state.HauteurFenetre), 1) << cadre;
  }
  EXPECT_NEAR(f.scaleWidth(), versTwips(g->interieur.width()), 0.5f) << cadre;
  EXPECT_NEAR(f.scaleHeight(), versTwips(g->interieur.height()), 0.5f) << cadre;
  EXPECT_NEAR(f.Bandeau[0].top() + f.Bandeau[0].height(), versTwips(g->interieur.height()), 15);
  if (!f.Faux.visible()) return;
  const float W = versTwips(g->interieur.width()), H = versTwips(g->interieur.height());
  for (Control* k : {static_cast<Control*>(&f.Commentaire), static_cast<Control*>(&f.BonneRéponse),
                     static_cast<Control*>(&f.Faux), static_cast<Control*>(&f.RéponseBox)}) {
    EXPECT_GE(k->left(), 0) << k->name().toStdString();
    EXPECT_LE(k->left() + k->width(), W + 15) << k->name().toStdString() << " " << cadre;
    EXPECT_LE(k->top() + k->height(), H - f.Bandeau[0].height() + 15)
        << k->name().toStdString() << " " << cadre;
  }
}

// Sends the requests the program has made to the X server at once, without reading its answers.
void envoieRequetes() {
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
    xcb_flush(x11->connection());
}

// Lets events be handled until the window manager has given the window the focus, where the keys
// of the keyboard go (Alt+F4 among them).
bool attendsFocus(Form1& f) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 15000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    if (f.isActiveWindow()) {
      const QString actif = lance(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
      const auto m = QRegularExpression(QStringLiteral("# (0x[0-9a-f]+)")).match(actif);
      if (m.hasMatch() && m.captured(1).toULongLong(nullptr, 16) == f.winId()) return true;
    }
    QThread::msleep(20);
  }
  return false;
}

// The window manager stopped while it lives: the requests made meanwhile wait for its answer.
class GestionnaireArrete {
 public:
  explicit GestionnaireArrete(pid_t pid) : m_pid(pid) { ::kill(m_pid, SIGSTOP); }
  ~GestionnaireArrete() { ::kill(m_pid, SIGCONT); }
  GestionnaireArrete(const GestionnaireArrete&) = delete;
  GestionnaireArrete& operator=(const GestionnaireArrete&) = delete;

 private:
  pid_t m_pid;
};

void xdotool(WId id, const QStringList& args) {
  QStringList a{args.front(), QString::number(id)};
  a += args.mid(1);
  QProcess::execute(QStringLiteral("xdotool"), a);
}

// Once the window has been given the size `dehors`, the moment the window system's answer to the
// size the window then asks reaches it, and before that answer is handled, the size `ensuite` is
// given from outside: both answers are handled together.
class TailleSurReponse : public QAbstractNativeEventFilter {
 public:
  TailleSurReponse(WId id, QSize dehors, QSize ensuite)
      : m_id(static_cast<xcb_window_t>(id)), m_dehors(dehors), m_ensuite(ensuite) {
    qApp->installNativeEventFilter(this);
  }
  ~TailleSurReponse() override { qApp->removeNativeEventFilter(this); }
  TailleSurReponse(const TailleSurReponse&) = delete;
  TailleSurReponse& operator=(const TailleSurReponse&) = delete;
  bool fait() const { return m_fait; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (m_fait || type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(e);
    if (c->window != m_id) return false;
    const QSize taille(c->width, c->height);
    if (!m_dehorsVue) {
      m_dehorsVue = taille == m_dehors;
      return false;
    }
    if (taille == m_dehors) return false;
    m_fait = true;
    xdotool(m_id, {QStringLiteral("windowsize"), QString::number(m_ensuite.width()),
                   QString::number(m_ensuite.height())});
    // The window system's answer to it reaches the program's queue meanwhile.
    QThread::msleep(300);
    return false;
  }

 private:
  xcb_window_t m_id;
  QSize m_dehors, m_ensuite;
  bool m_dehorsVue = false, m_fait = false;
};

}  // namespace

// Runs only as the child of the tests below, on the display they started.
TEST(PiloteFenetre, Scenario) {
  const QString scenario = qEnvironmentVariable("ZEPHARO_PILOTE");
  if (scenario.isEmpty()) GTEST_SKIP() << "run by FenetreReelle.* on its own X server";
  ManualClock clock{1000};
  ScriptedRandom random;
  Form1 f(clock, random);
  f.Form_Load();

  if (scenario == QLatin1String("tardif")) {
    // A loaded machine: the window manager frames the window only well after it is shown, and
    // framing it moves and sizes nothing, so that no event of the window tells of it.
    const auto wm = static_cast<pid_t>(qEnvironmentVariableIntValue("ZEPHARO_PILOTE_WM"));
    ASSERT_GT(wm, 0);
    {
      const GestionnaireArrete arret(wm);
      f.show();
      envoieRequetes();
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    verifieFenetre(f, QStringLiteral("framed late"));
    return;
  }
  f.show();

  if (scenario == QLatin1String("course")) {
    // The window manager's answers come late and otherwise than asked: the window is resized
    // and moved from outside right after it is mapped, before its frame is known...
    QElapsedTimer t;
    t.start();
    while (!f.windowHandle()->isExposed() && t.elapsed() < 3000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    xdotool(f.winId(), {QStringLiteral("windowsize"), QString::number(ecran.width() * 7 / 10),
                        QString::number(ecran.height() * 8 / 10)});
    xdotool(f.winId(), {QStringLiteral("windowmove"), QStringLiteral("40"), QStringLiteral("-30")});
    verifieFenetre(f, QStringLiteral("resized after map"));
    // ... and again during the first question, while the window keeps its size.
    f.EtiMenu_Click(0);
    xdotool(f.winId(), {QStringLiteral("windowsize"), QString::number(ecran.width() / 2),
                        QString::number(ecran.height())});
    QCoreApplication::processEvents();
    xdotool(f.winId(), {QStringLiteral("windowmove"), QStringLiteral("-50"), QStringLiteral("0")});
    verifieFenetre(f, QStringLiteral("resized during a question"));
    verifieAbandon(f, QStringLiteral("given up after the resizes"));
    return;
  }

  if (scenario == QLatin1String("ecart")) {
    // The window system answers a size the program asks (the size choice 50 %) with another
    // one: the size the window had, asked from outside just after the program's request and
    // granted last. Both answers reach the program together.
    const auto avant = attendsStable(f);
    ASSERT_TRUE(avant.has_value());
    ASSERT_TRUE(f.LblZoom[10].enabled());
    f.LblZoom_Click(10);
    envoieRequetes();
    xdotool(f.winId(), {QStringLiteral("windowsize"), QString::number(avant->interieur.width()),
                        QString::number(avant->interieur.height())});
    QThread::msleep(300);
    verifieFenetre(f, QStringLiteral("another size than asked"));
    f.EtiMenu_Click(0);
    verifieAbandon(f, QStringLiteral("given up after the answer"));
    return;
  }

  if (scenario == QLatin1String("deplace")) {
    // A move from outside, half off the screen, whose report reaches the program after it asked
    // another size (the size choice 50 %) and before the window manager, held stopped meanwhile,
    // has answered that request: the report carries the size the window had. Bringing the frame
    // back on the screen must not ask for that older size.
    const auto wm = static_cast<pid_t>(qEnvironmentVariableIntValue("ZEPHARO_PILOTE_WM"));
    ASSERT_GT(wm, 0);
    verifieFenetre(f, QStringLiteral("start"));
    ASSERT_TRUE(f.LblZoom[10].enabled());
    xdotool(f.winId(), {QStringLiteral("windowmove"), QStringLiteral("-50"), QStringLiteral("0")});
    QElapsedTimer t;
    t.start();
    for (auto g = litGeometrie(f.winId()); (!g || g->cadre.x() >= 0) && t.elapsed() < 5000;
         g = litGeometrie(f.winId()))
      QThread::msleep(10);
    {
      const GestionnaireArrete arret(wm);
      f.LblZoom_Click(10);
      envoieRequetes();
      t.restart();
      while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    verifieFenetre(f, QStringLiteral("moved from outside after a size request"));
    f.EtiMenu_Click(0);
    verifieAbandon(f, QStringLiteral("given up after the move"));
    return;
  }

  if (scenario == QLatin1String("muet")) {
    // The window manager, stopped, does not answer the size the program asks (the size choice
    // 50 %): the window keeps its size meanwhile and is laid out for it; the answers that come
    // once it runs again leave it laid out for the size it ends with.
    const auto wm = static_cast<pid_t>(qEnvironmentVariableIntValue("ZEPHARO_PILOTE_WM"));
    ASSERT_GT(wm, 0);
    verifieFenetre(f, QStringLiteral("start"));
    ASSERT_TRUE(f.LblZoom[10].enabled());
    {
      const GestionnaireArrete arret(wm);
      f.LblZoom_Click(10);
      verifieFenetre(f, QStringLiteral("no answer from the window manager"));
    }
    verifieFenetre(f, QStringLiteral("the answers after the silence"));
    f.EtiMenu_Click(0);
    verifieAbandon(f, QStringLiteral("given up after the silence"));
    return;
  }

  if (scenario.startsWith(QLatin1String("dehors:"))) {
    // Sizes given from outside, as a window system or another program gives them, on the menu,
    // during a question and on the correction screen. "seul": no window manager; the window is
    // made small and put at the right edge, then two sizes 80 ms apart, one far too high, the
    // other as wide as the screen. "arrete": sizes larger than the screen and far too small,
    // sent while the window manager is stopped, answered together once it runs again.
    // "suite": three sizes in a row, without a pause, under the running window manager.
    // "reduite": sizes given while the window is minimized, then it is shown again. "rafale":
    // seventeen sizes in a row, the window handling each as it comes. "ensemble": a size far too
    // large, which the window answers by asking its limits, then at once one far too small, both
    // answers reaching the window together.
    const QString suite = scenario.section(QLatin1Char(':'), 1);
    const auto wm = static_cast<pid_t>(qEnvironmentVariableIntValue("ZEPHARO_PILOTE_WM"));
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    const int L = ecran.width(), H = ecran.height();
    const auto taille = [&f](int w, int h) {
      xdotool(f.winId(), {QStringLiteral("windowsize"), QString::number(w), QString::number(h)});
    };
    const auto laisse = [](int ms) {
      QElapsedTimer t;
      t.start();
      while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    const auto joue = [&] {
      if (suite == QLatin1String("seul")) {
        taille(400, 300);
        laisse(150);
        xdotool(f.winId(), {QStringLiteral("windowmove"), QString::number(L - 400),
                            QStringLiteral("0")});
        laisse(150);
        taille(400, 3 * H);
        laisse(80);
        taille(L, H - 1);
      } else if (suite == QLatin1String("arrete")) {
        ASSERT_GT(wm, 0);
        const GestionnaireArrete arret(wm);
        taille(L, 3 * H);
        laisse(700);
        taille(3 * L, 3 * H);
        laisse(700);
        taille(78, H * 2);
        laisse(700);
      } else if (suite == QLatin1String("reduite")) {
        // Minimized by the window manager, given sizes from outside meanwhile, then shown again.
        xdotool(f.winId(), {QStringLiteral("windowminimize")});
        laisse(300);
        taille(3 * L, 3 * H);
        laisse(150);
        taille(78, 2 * H);
        laisse(300);
        QProcess::execute(QStringLiteral("wmctrl"),
                          {QStringLiteral("-i"), QStringLiteral("-a"),
                           QStringLiteral("0x%1").arg(f.winId(), 0, 16)});
      } else if (suite == QLatin1String("ensemble")) {
        const TailleSurReponse ensuite(f.winId(), QSize(3 * L, 3 * H), QSize(3, 26));
        taille(3 * L, 3 * H);
        QElapsedTimer t;
        t.start();
        while (!ensuite.fait() && t.elapsed() < 10000)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(ensuite.fait()) << "no answer to the size the window asked came";
      } else if (suite == QLatin1String("rafale")) {
        // Sizes one after the other, as a border dragged gives them, the last far too small.
        for (int i = 16; i > 0; --i) {
          taille(L * i / 6 + 1, H * (17 - i) / 7 + 1);
          laisse(15);
        }
        taille(3, 26);
      } else {
        taille(1, 1);
        taille(3 * L, 3 * H);
        taille(3, 26);
      }
    };
    verifieCadreLimite(f, QStringLiteral("menu at start"));
    joue();
    verifieCadreLimite(f, QStringLiteral("menu, ") + suite);
    f.EtiMenu_Click(0);
    verifieCadreLimite(f, QStringLiteral("question at start"));
    joue();
    verifieCadreLimite(f, QStringLiteral("question, ") + suite);
    f.Form_KeyUp(touche::Fin, 0);
    ASSERT_TRUE(f.Faux.visible());
    joue();
    verifieCadreLimite(f, QStringLiteral("correction, ") + suite);
    return;
  }

  if (scenario.startsWith(QLatin1String("fermeture"))) {
    // Closing from the window manager ends the program, on the screen named.
    attendsStable(f, 200);
    const QString ecran = scenario.section(QLatin1Char(':'), 1);
    if (ecran != QLatin1String("menu")) f.EtiMenu_Click(0);
    if (ecran == QLatin1String("verdict")) f.Form_KeyUp(touche::Fin, 0);
    if (ecran == QLatin1String("pause")) {
      f.state.ValeurAttendue = QStringLiteral("2.5");
      f.state.EcritureAttendue = QStringLiteral("2,5");
      f.state.ReponseTapee = QStringLiteral("2,5");
      f.RéponseBox.setText(QStringLiteral("2,5"));
      f.EntréeRéponse_Click();
      ASSERT_TRUE(f.enPause());
      ASSERT_TRUE(attendsFocus(f)) << "the window manager never gave the window the focus";
      // Keys held down during the pause.
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("space")});
      QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("1")});
    }
    ASSERT_TRUE(attendsFocus(f)) << "the window manager never gave the window the focus";
    if (scenario.endsWith(QLatin1String(":bouton")))
      QProcess::startDetached(QStringLiteral("wmctrl"),
                              {QStringLiteral("-i"), QStringLiteral("-c"),
                               QStringLiteral("0x%1").arg(f.winId(), 0, 16)});
    else
      QProcess::startDetached(QStringLiteral("xdotool"),
                              {QStringLiteral("key"), QStringLiteral("alt+F4")});
    // Time enough on a loaded machine; the close ends the wait long before.
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    const int fin = QCoreApplication::exec();
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("space")});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("1")});
    EXPECT_EQ(fin, 0) << "the program did not end on " << ecran.toStdString();
    EXPECT_FALSE(f.isVisible());
    return;
  }

  verifieFenetre(f, QStringLiteral("start"));
  if (scenario == QLatin1String("zooms")) {
    for (int i : {10, 9, 5, 4, 6, 3, 7, 2, 8, 1}) {
      if (!f.LblZoom[i].enabled()) continue;
      f.LblZoom_Click(i);
      verifieFenetre(f, f.LblZoom[i].caption());
    }
    for (int i : {2, 3, 1}) {
      f.LblForme_Click(i);
      verifieFenetre(f, f.LblForme[i].caption());
    }
    f.LblZoom_Click(9);
    f.LblForme_Click(2);
    verifieFenetre(f, QStringLiteral("65% 4/3"));
  } else {
    for (int i : {10, 1}) {
      if (!f.LblZoom[i].enabled()) continue;
      f.LblZoom_Click(i);
      verifieFenetre(f, f.LblZoom[i].caption());
    }
    f.LblForme_Click(3);
    f.LblForme_Click(1);
    verifieFenetre(f, QStringLiteral("Ecran"));
  }
  f.EtiMenu_Click(0);
  verifieAbandon(f, QStringLiteral("End on ") + scenario);
}

namespace {

// ---------------------------------------------------------------- in the parent: the display

bool outilsPresents(QString& manque) {
  for (const char* p : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo", "wmctrl"}) {
    if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty()) {
      manque = QString::fromLatin1(p);
      return false;
    }
  }
  return true;
}

bool numeroLibre(int numero) {
  if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)) ||
      QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero)))
    return false;
  QFile sockets(QStringLiteral("/proc/net/unix"));
  if (!sockets.open(QIODevice::ReadOnly)) return true;
  const QByteArray abstrait = QStringLiteral("@/tmp/.X11-unix/X%1\n").arg(numero).toLatin1();
  return !sockets.readAll().contains(abstrait);
}

// An X server of the size given, on a display number it picks itself, with openbox running. A
// loaded machine may take many seconds to start them; the wait ends as soon as they are ready.
class Affichage {
 public:
  explicit Affichage(const QString& taille, bool gestionnaire = true) {
    // Other X servers of the machine may run without a lock file, where Xvfb's own choice of a
    // number (the first one free of locks) would pick theirs and the clients reach the wrong
    // server: a number is taken that no lock, socket or abstract socket uses, from a place of its
    // own for each run.
    QElapsedTimer t;
    t.start();
    const int depart = 300 + static_cast<int>((QCoreApplication::applicationPid() * 37) % 600);
    for (int essai = 0; essai < 40 && m_display.isEmpty() && t.elapsed() < 45000; ++essai) {
      const int numero = 300 + (depart - 300 + essai * 13) % 600;
      if (!numeroLibre(numero)) continue;
      const QString fichier = m_dossier.filePath(QStringLiteral("display%1").arg(numero));
      m_x.setProcessChannelMode(QProcess::MergedChannels);
      m_x.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("exec Xvfb :%1 -displayfd 3 -screen 0 %2x24 -nolisten tcp -noreset 3>'%3'")
                     .arg(QString::number(numero), taille, fichier)});
      while (t.elapsed() < 45000) {
        QFile f(fichier);
        // The number is written whole, then a new line, once the server takes clients.
        if (f.open(QIODevice::ReadOnly) && f.readAll().endsWith('\n')) {
          m_display = QStringLiteral(":%1").arg(numero);
          break;
        }
        if (m_x.state() == QProcess::NotRunning) break;  // the number was taken meanwhile
        m_x.waitForFinished(20);
      }
      if (m_display.isEmpty() && m_x.state() != QProcess::NotRunning) {
        m_x.kill();
        m_x.waitForFinished();
      }
    }
    if (m_display.isEmpty()) {
      m_diagnostic = "Xvfb gave no display: " + m_x.readAll().toStdString();
      return;
    }
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("DISPLAY"), m_display);
    if (!gestionnaire) {
      m_pret = true;
      return;
    }
    // Without -noreset the server starts again whenever its last client leaves: the first
    // look for openbox could leave while openbox was connecting, and openbox lost its display.
    // Should openbox end all the same, it is started again.
    m_wm.setProcessEnvironment(m_env);
    m_wm.setProcessChannelMode(QProcess::MergedChannels);
    for (int lancement = 0; lancement < 3 && t.elapsed() < 90000; ++lancement) {
      m_wm.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
      while (t.elapsed() < 90000 && m_wm.state() != QProcess::NotRunning) {
        QProcess p;
        p.setProcessEnvironment(m_env);
        p.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        p.waitForFinished(5000);
        if (p.readAllStandardOutput().contains("window id")) {
          m_pret = true;
          return;
        }
        m_wm.waitForFinished(30);
      }
      m_diagnostic += "openbox on " + m_display.toStdString() + ": " + m_wm.readAll().toStdString();
    }
  }
  ~Affichage() {
    for (QProcess* p : {&m_wm, &m_x}) {
      if (p->state() == QProcess::NotRunning) continue;
      p->terminate();
      if (!p->waitForFinished(3000)) {
        p->kill();
        p->waitForFinished();
      }
    }
  }
  bool pret() const { return m_pret; }
  const std::string& diagnostic() const { return m_diagnostic; }
  QString display() const { return m_display; }

  // Runs one scenario of the window in a child run of this test program; its report on failure.
  std::optional<std::string> joue(const QString& scenario) {
    QProcess enfant;
    QProcessEnvironment env = m_env;
    env.insert(QStringLiteral("ZEPHARO_PILOTE"), scenario);
    env.insert(QStringLiteral("ZEPHARO_PILOTE_WM"), QString::number(m_wm.processId()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=PiloteFenetre.Scenario")});
    const bool fini = enfant.waitForFinished(240000);
    if (!fini) {
      enfant.kill();
      enfant.waitForFinished();
    }
    // A run that stopped the window manager and did not end as planned leaves it running.
    if (m_wm.processId() > 0) ::kill(static_cast<pid_t>(m_wm.processId()), SIGCONT);
    if (!fini) return "the window's run did not end: " + enfant.readAll().toStdString();
    if (enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0)
      return enfant.readAll().toStdString();
    return std::nullopt;
  }

 private:
  QTemporaryDir m_dossier;
  QProcess m_x, m_wm;
  QProcessEnvironment m_env;
  QString m_display;
  std::string m_diagnostic;
  bool m_pret = false;
};

// Every processor kept busy while it lives.
class Charge {
 public:
  Charge() {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      m_fils.emplace_back([this] {
        volatile unsigned long x = 0;
        while (!m_fin.load(std::memory_order_relaxed)) x = x + 1;
      });
  }
  ~Charge() {
    m_fin = true;
    for (auto& t : m_fils) t.join();
  }

 private:
  std::atomic<bool> m_fin{false};
  std::vector<std::thread> m_fils;
};

void joueSurEcran(const QString& taille, const QStringList& scenarios, bool gestionnaire = true) {
  QString manque;
  if (!outilsPresents(manque))
    GTEST_SKIP() << manque.toStdString() << " is not installed (tools/deps.sh installs it)";
  Affichage a(taille, gestionnaire);
  ASSERT_TRUE(a.pret()) << "Xvfb or openbox did not start for " << taille.toStdString() << ": "
                        << a.diagnostic();
  for (const QString& s : scenarios) {
    const auto echec = a.joue(s);
    EXPECT_FALSE(echec.has_value()) << taille.toStdString() << " " << s.toStdString() << ":\n"
                                    << echec.value_or("");
  }
}

const char* const Ecrans[] = {"800x600",   "1024x768",  "1280x1024", "1366x768",
                              "1600x900",  "1920x1080", "2560x1440"};

}  // namespace

class FenetreReelle : public ::testing::TestWithParam<const char*> {};

// On each screen: the frame inside the screen at start and after the size choices, the window
// laid out for its real inner size, and a question given up with End laid out for it too.
TEST_P(FenetreReelle, ResteSurLEcranEtDisposePourSaTailleReelle) {
  const QString taille = QString::fromLatin1(GetParam());
  QStringList scenarios{
      taille == QLatin1String("1280x1024") ? QStringLiteral("zooms") : QStringLiteral("choix"),
      QStringLiteral("course"),
      QStringLiteral("ecart"),
      QStringLiteral("deplace"),
      QStringLiteral("muet"),
      QStringLiteral("tardif")};
  joueSurEcran(taille, scenarios);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, FenetreReelle, ::testing::ValuesIn(Ecrans),
                         [](const auto& info) {
                           return QString::fromLatin1(info.param).replace('x', '_').prepend('e').toStdString();
                         });

// Closing from the window manager ends the program on every screen, also during the pause after
// a good answer with keys held down.
TEST(FenetreReelleFermeture, AltF4EtBoutonFermerTerminentLeProgramme) {
  joueSurEcran(QStringLiteral("1024x768"),
               {QStringLiteral("fermeture:menu"), QStringLiteral("fermeture:question"),
                QStringLiteral("fermeture:verdict"), QStringLiteral("fermeture:pause"),
                QStringLiteral("fermeture:pause:bouton"), QStringLiteral("fermeture:verdict:bouton")});
}

// The same checks, several times, with every processor kept busy by the test.
TEST(FenetreReelleSousCharge, ChaqueRepetitionResteSurLEcran) {
  QString manque;
  if (!outilsPresents(manque))
    GTEST_SKIP() << manque.toStdString() << " is not installed (tools/deps.sh installs it)";
  Charge charge;
  for (int repetition = 0; repetition < 3; ++repetition) {
    for (const char* e : {"1366x768", "1280x1024", "800x600", "1920x1080"}) {
      SCOPED_TRACE("repetition " + std::to_string(repetition) + " on " + e);
      // The size choices, and the two orders of the window manager's answers that once left the
      // layout stale under load; the others do not depend on the load.
      joueSurEcran(QString::fromLatin1(e), {QStringLiteral("choix"), QStringLiteral("course"),
                                            QStringLiteral("deplace")});
    }
  }
}

// Sizes given from outside, with every processor kept busy: without a window manager, and under
// openbox stopped then running again, or running, or while it keeps the window minimized; on the
// menu, during a question and on the correction screen the window ends on the screen and within
// its limits.
TEST(FenetreReelleSousCharge, LesTaillesVenuesDuDehorsSontLimitees) {
  QString manque;
  if (!outilsPresents(manque))
    GTEST_SKIP() << manque.toStdString() << " is not installed (tools/deps.sh installs it)";
  Charge charge;
  for (const char* e : {"800x600", "1024x768", "1920x1080"}) {
    SCOPED_TRACE(e);
    joueSurEcran(QString::fromLatin1(e),
                 {QStringLiteral("dehors:seul"), QStringLiteral("dehors:ensemble")}, false);
    joueSurEcran(QString::fromLatin1(e),
                 {QStringLiteral("dehors:arrete"), QStringLiteral("dehors:suite"),
                  QStringLiteral("dehors:reduite"), QStringLiteral("dehors:ensemble")});
  }
}

// Seventeen sizes in a row from outside, the last far too small, with every processor kept busy:
// answers then often reach the window together.
TEST(FenetreReelleSousCharge, UneRafaleDeTaillesVenuesDuDehorsEstLimitee) {
  QString manque;
  if (!outilsPresents(manque))
    GTEST_SKIP() << manque.toStdString() << " is not installed (tools/deps.sh installs it)";
  Charge charge;
  for (const char* e : {"800x600", "1024x768", "1920x1080"}) {
    SCOPED_TRACE(e);
    joueSurEcran(QString::fromLatin1(e), {QStringLiteral("dehors:rafale")});
  }
}
