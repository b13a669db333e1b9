// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the program against a bare Qt Widgets window (bench/Nue.cpp), side by side in paired
// runs (program, bare, program, bare ...):
//  - on the offscreen platform, the time from process start to the first paint being over;
//  - with --x DISPLAY (an X server with a black root, such as Xvfb -br), what a pupil waits for:
//    the time from process start to the window mapped, and to the window painted (seen from
//    outside by a small X client: its four corners no longer show the black root);
//  - the resident memory of the bare window after its first paint, and of the program after a
//    whole run of each activity with its corrections printed and its figures drawn;
//  - one layout pass at Zoom 1 and 2.25, and a key release to the repainted answer box;
//  - the pupil's notebook, through its module as the program reaches it, on a notebook in a
//    temporary data folder: start-up with it asked for against without it (paired runs, to the
//    first paint, and to the notebook open), a judged question recorded on the window's thread,
//    and the notebook screen opened on 10 000 runs and 200 000 questions.
//
//   zepharo-bench [--paires N] [--x DISPLAY]
//   zepharo-bench --essai   one pair, one activity's run, a few passes: checks that every measure
//                           still runs (the tests call it); its figures mean nothing
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <thread>
#include <tuple>
#include <vector>
#include <xcb/xcb.h>

#include "app/Form1.h"
#include "bench/Jeu.h"
#include "bench/Mesure.h"
#include "cli/ModuleCarnet.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString aCote(const QString& nom) { return QCoreApplication::applicationDirPath() + QLatin1Char('/') + nom; }

// The children's environment: a platform, fonts at 96 dpi, and no user defaults.
QProcessEnvironment environnement(const QString& plateforme, const QString& affichage,
                                  const QString& config) {
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert(QStringLiteral("QT_QPA_PLATFORM"), plateforme);
  e.insert(QStringLiteral("QT_FONT_DPI"), QStringLiteral("96"));
  e.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
  e.insert(QStringLiteral("XDG_CONFIG_DIRS"), config);
  e.insert(QStringLiteral("XDG_RUNTIME_DIR"), config);
  if (!affichage.isEmpty()) e.insert(QStringLiteral("DISPLAY"), affichage);
  return e;
}

// Runs a child to its end and returns the lines it printed.
QList<QByteArray> lance(const QString& programme, const QStringList& args,
                        const QProcessEnvironment& env, long long* depart = nullptr) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  if (depart) *depart = mesure::instantNs();
  p.start(programme, args);
  if (!p.waitForFinished(60000)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return p.readAllStandardOutput().split('\n');
}

struct Peinture {
  double ms = 0, mio = 0;
  double carnetMs = 0;  // with the notebook: from the start to the notebook open
};

// A child that reports its first paint: the time from just before its start, and its memory.
std::optional<Peinture> peinture(const QString& programme, const QStringList& args,
                                 const QProcessEnvironment& env) {
  long long t0 = 0;
  std::optional<Peinture> r;
  for (const QByteArray& l : lance(programme, args, env, &t0)) {
    const QList<QByteArray> m = l.split(' ');
    if (m.size() == 3 && m[0] == "peint")
      r = Peinture{static_cast<double>(m[1].toLongLong() - t0) / 1e6, m[2].toDouble()};
    if (r && m.size() == 3 && m[0] == "carnet" && m[2] == "1")
      r->carnetMs = static_cast<double>(m[1].toLongLong() - t0) / 1e6;
  }
  return r;
}

// Watches the X server's top-level windows: the first one mapped after a child starts, and the
// moment its four corners are painted over the black root.
class ObservateurX {
 public:
  explicit ObservateurX(const QByteArray& affichage) {
    m_c = xcb_connect(affichage.constData(), nullptr);
    if (xcb_connection_has_error(m_c)) return;
    m_racine = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    const uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_c, m_racine, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(m_c);
    m_pret = true;
  }
  ~ObservateurX() {
    if (m_c) xcb_disconnect(m_c);
  }
  bool pret() const { return m_pret; }

  struct Temps {
    double carte, peint;
  };

  std::optional<Temps> mesure(const QString& programme, const QProcessEnvironment& env) {
    videEvenements();
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const long long t0 = mesure::instantNs();
    p.start(programme, {});
    xcb_window_t fenetre = 0;
    long long tCarte = 0, tPeint = 0;
    int largeur = 0, hauteur = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < limite && tPeint == 0) {
      pollfd pf{xcb_get_file_descriptor(m_c), POLLIN, 0};
      poll(&pf, 1, 1);
      while (xcb_generic_event_t* ev = xcb_poll_for_event(m_c)) {
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY && fenetre == 0) {
          auto* m = reinterpret_cast<xcb_map_notify_event_t*>(ev);
          if (m->event == m_racine && !m->override_redirect) {
            fenetre = m->window;
            tCarte = mesure::instantNs();
          }
        }
        free(ev);
      }
      if (fenetre == 0) continue;
      if (largeur == 0 && !taille(fenetre, largeur, hauteur)) continue;
      bool peint = true, erreur = false;
      for (const auto& [x, y] : {std::pair{2, 2}, {largeur - 3, 2}, {2, hauteur - 3},
                                 {largeur - 3, hauteur - 3}}) {
        const std::optional<uint32_t> px = pixel(fenetre, x, y);
        if (!px) erreur = true;
        if (!px || (*px & 0xffffff) == 0) peint = false;
      }
      if (erreur) largeur = 0;  // the window changed size: ask again
      if (peint) tPeint = mesure::instantNs();
    }
    p.kill();
    p.waitForFinished();
    attendsDisparition(fenetre);
    if (tPeint == 0) return std::nullopt;
    return Temps{static_cast<double>(tCarte - t0) / 1e6, static_cast<double>(tPeint - t0) / 1e6};
  }

  // The root's colour at a point (the benchmark needs it black).
  std::optional<uint32_t> pixelRacine(int x, int y) { return pixel(m_racine, x, y); }

 private:
  bool taille(xcb_window_t w, int& largeur, int& hauteur) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, w), nullptr);
    if (!g) return false;
    largeur = g->width;
    hauteur = g->height;
    free(g);
    return largeur > 4 && hauteur > 4;
  }
  std::optional<uint32_t> pixel(xcb_window_t w, int x, int y) {
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        m_c, xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, static_cast<int16_t>(x),
                           static_cast<int16_t>(y), 1, 1, ~0u),
        nullptr);
    if (!r) return std::nullopt;
    std::optional<uint32_t> v;
    if (xcb_get_image_data_length(r) >= 4) {
      uint32_t p;
      std::memcpy(&p, xcb_get_image_data(r), 4);
      v = p;
    }
    free(r);
    return v;
  }
  void videEvenements() {
    while (xcb_generic_event_t* ev = xcb_poll_for_event(m_c)) free(ev);
  }
  void attendsDisparition(xcb_window_t w) {
    if (w == 0) return;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < limite) {
      pollfd pf{xcb_get_file_descriptor(m_c), POLLIN, 0};
      poll(&pf, 1, 5);
      while (xcb_generic_event_t* ev = xcb_poll_for_event(m_c)) {
        const bool fin = (ev->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                         reinterpret_cast<xcb_destroy_notify_event_t*>(ev)->window == w;
        free(ev);
        if (fin) return;
      }
    }
  }

  xcb_connection_t* m_c = nullptr;
  xcb_window_t m_racine = 0;
  bool m_pret = false;
};

template <class F>
double dureeMs(F&& f) {
  const long long a = mesure::instantNs();
  f();
  return static_cast<double>(mesure::instantNs() - a) / 1e6;
}

// A judged question as the window hands it over: the line, the answers, a correction of a few
// printed lines after a wrong answer.
QuestionJugee questionType(int activite, int numero, bool juste) {
  QStringList correction;
  if (!juste)
    correction = {QStringLiteral("Pour calculer  – 3,25 + 4,5   tu peux utiliser \"le thermomètre\" :"),
                  QStringLiteral("• Il fait – 3,25 °C"), QStringLiteral("• La température monte de 4,5 °C"),
                  QStringLiteral("• Donc elle passe à  1,25 °C.")};
  return {activite, numero, QStringLiteral("– 3,25 + 4,5 ="),
          juste ? QStringLiteral("1,25") : QStringLiteral("7,75"), QStringLiteral("1,25"),
          juste ? Verdict::Juste : Verdict::Faux, 4, correction};
}

// The notebook's measures; false when one could not be made.
bool carnet(const QProcessEnvironment& horsEcran, int paires, bool essai) {
  QTemporaryDir donnees;
  QProcessEnvironment env = horsEcran;
  env.insert(QStringLiteral("XDG_DATA_HOME"), donnees.path());
  qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
  bool bon = true;

  // Start-up with the notebook asked for, paired with start-up without it.
  std::vector<double> sans, avec, ouvert, rapports;
  for (int i = 0; i < paires; ++i) {
    const auto a = peinture(aCote(QStringLiteral("zepharo-bench-enfant")), {QStringLiteral("--carnet")}, env);
    const auto s = peinture(aCote(QStringLiteral("zepharo-bench-enfant")), {}, env);
    if (!a || !s || a->carnetMs <= 0) {
      bon = false;
      continue;
    }
    avec.push_back(a->ms);
    sans.push_back(s->ms);
    ouvert.push_back(a->carnetMs);
    rapports.push_back(a->ms / s->ms);
  }
  std::printf("%-46s %9s %11.1f\n", "notebook off: start to first paint, ms", "", mediane(sans));
  std::printf("%-46s %9s %11.1f   ratio %.3f to off (median of %zu pairs; target <= 1.05)\n",
              "notebook on: start to first paint, ms", "", mediane(avec), mediane(rapports), rapports.size());
  std::printf("%-46s %9s %11.1f   (opened after the first paint)\n", "notebook on: start to notebook open, ms",
              "", mediane(ouvert));

  // In this process, through the module: each judged question recorded, timed on its own.
  cli::ModuleCarnet module;
  QString avis;
  std::unique_ptr<Carnet, FermeCarnet> c(nullptr, nullptr);
  if (module.charge(avis)) c = module.ouvre(avis);
  if (!c) {
    std::printf("notebook: %s\n", qPrintable(avis));
    return false;
  }
  const int aNoter = essai ? 50 : 1000;
  std::vector<double> enregistrements;
  int series = 0, questions = 0;
  for (int i = 0; i < aNoter; ++i) {
    if (i % 20 == 0) {
      if (i > 0) c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
      c->debutSerie(i / 20 % 9);
      ++series;
    }
    const QuestionJugee q = questionType(i / 20 % 9, i % 20 + 1, i % 3 != 0);
    enregistrements.push_back(dureeMs([&] { c->questionJugee(q); }));
    ++questions;
  }
  c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  std::printf("%-46s %9s %11.3f   (median of %d; target <= 2)\n", "a judged question recorded, ms", "",
              mediane(enregistrements), aNoter);

  // The notebook screen opened and painted on a notebook of 10 000 runs and 200 000 questions.
  const int seriesVisees = essai ? 100 : 10000, questionsVisees = essai ? 2000 : 200000;
  for (; series < seriesVisees; ++series) {
    const int a = series % 9;
    c->debutSerie(a);
    for (int k = 1; k <= 20 && questions < questionsVisees; ++k, ++questions)
      c->questionJugee(questionType(a, k, (series + k) % 4 != 0));
    c->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  }
  ManualClock clock(1000);
  SystemRandom random;
  Form1 f(clock, random);
  f.setScreenSize(28800, 16200);
  f.Form_Load();
  f.setCarnet(c.get());
  f.show();
  QCoreApplication::processEvents();
  std::vector<double> ouvertures;
  for (int i = 0; i < (essai ? 2 : 21); ++i) {
    ouvertures.push_back(dureeMs([&] {
      f.Form_KeyUp(67, 0);
      f.repaint();
    }));
    bon = bon && f.ecran() == Ecran::Carnet;
    f.Form_KeyUp(27, 0);
    QCoreApplication::processEvents();
  }
  char note[96];
  std::snprintf(note, sizeof note, "(target <= 100; %d runs, %d questions)", series, questions);
  std::printf("%-46s %9s %11.1f   %s\n", "notebook screen opened and painted, ms", "", mediane(ouvertures), note);
  f.setCarnet(nullptr);
  qunsetenv("XDG_DATA_HOME");
  return bon;
}

template <class F>
double moyenneMs(int n, F&& f) {
  const auto a = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f();
  const auto b = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(b - a).count() / n;
}

void ligne(const char* mesure, double nu, double prog, const QString& note) {
  std::printf("%-46s %9.1f %11.1f   %s\n", mesure, nu, prog, qPrintable(note));
}

// Memory after a run of each activity, against the bare window's after its first paint.
bool memoire(const QProcessEnvironment& env, double nue, bool essai) {
  bool bon = true;
  for (int a = 1; a <= (essai ? 1 : 10); ++a) {
    std::optional<std::tuple<int, int, double>> s;
    for (const QByteArray& l : lance(aCote(QStringLiteral("zepharo-bench-enfant")),
                                     {QStringLiteral("--serie"), QString::number(a % 10)}, env)) {
      const QList<QByteArray> m = l.split(' ');
      if (m.size() == 4 && m[0] == "serie") s = std::tuple{m[1].toInt(), m[2].toInt(), m[3].toDouble()};
    }
    char nom[64];
    if (a < 10) std::snprintf(nom, sizeof nom, "resident MiB after a run of activity %d", a);
    else std::snprintf(nom, sizeof nom, "resident MiB after all nine runs in a row");
    if (!s) {
      std::printf("%-46s   (the run failed)\n", nom);
      bon = false;
      continue;
    }
    const auto [questions, corrections, mio] = *s;
    ligne(nom, nue, mio,
          QStringLiteral("+%1 (%2 questions, %3 corrections%4)")
              .arg(mio - nue, 0, 'f', 1)
              .arg(std::abs(questions))
              .arg(corrections)
              .arg(questions > 0 ? QStringLiteral(", to the summary") : QStringLiteral(", NOT FINISHED")));
    if (questions <= 0) bon = false;
  }
  return bon;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  const QStringList args = app.arguments();
  auto option = [&](const char* nom) {
    const qsizetype i = args.indexOf(QLatin1String(nom));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
  };
  const bool essai = args.contains(QStringLiteral("--essai"));
  const int paires = essai ? 1 : option("--paires").isEmpty() ? 15 : std::max(1, option("--paires").toInt());
  const int passes = essai ? 5 : 200;
  const QString affichage = option("--x");
  QTemporaryDir config;
  bool bon = true;

  std::printf("%-46s %9s %11s\n", "measure (medians)", "bare Qt", "Zepharo 4e");

  // Offscreen: process start to the first paint.
  const QProcessEnvironment horsEcran = environnement(QStringLiteral("offscreen"), QString(), config.path());
  std::vector<double> tNue, tProg, rapports, mNue, mProg;
  for (int i = 0; i < paires; ++i) {
    const auto p = peinture(aCote(QStringLiteral("zepharo-bench-enfant")), {}, horsEcran);
    const auto n = peinture(aCote(QStringLiteral("zepharo-nue")), {QStringLiteral("--quitte")}, horsEcran);
    if (!p || !n) {
      bon = false;
      continue;
    }
    tProg.push_back(p->ms);
    tNue.push_back(n->ms);
    rapports.push_back(p->ms / n->ms);
    mProg.push_back(p->mio);
    mNue.push_back(n->mio);
  }
  ligne("offscreen: start to first paint, ms", mediane(tNue), mediane(tProg),
        QStringLiteral("ratio %1 (median of %2 pairs; target <= 1.15)").arg(mediane(rapports), 0, 'f', 2).arg(rapports.size()));
  ligne("offscreen: resident MiB after first paint", mediane(mNue), mediane(mProg),
        QStringLiteral("+%1").arg(mediane(mProg) - mediane(mNue), 0, 'f', 1));
  bon = memoire(horsEcran, mediane(mNue), essai) && bon;
  bon = carnet(horsEcran, paires, essai) && bon;

  // Under X: what a pupil waits for, seen from outside.
  if (!affichage.isEmpty()) {
    ObservateurX x(affichage.toLocal8Bit());
    if (!x.pret()) {
      std::fprintf(stderr, "no X server at %s\n", qPrintable(affichage));
      return 1;
    }
    if (x.pixelRacine(2, 2).value_or(1) != 0) {
      std::fprintf(stderr, "the X server's root is not black (start Xvfb with -br)\n");
      return 1;
    }
    const QProcessEnvironment surX = environnement(QStringLiteral("xcb"), affichage, config.path());
    std::vector<double> cNue, cProg, pNue, pProg, rCarte, rPeint;
    for (int i = 0; i < paires; ++i) {
      const auto p = x.mesure(aCote(QStringLiteral("zepharo")), surX);
      const auto n = x.mesure(aCote(QStringLiteral("zepharo-nue")), surX);
      if (!p || !n) {
        bon = false;
        continue;
      }
      cProg.push_back(p->carte);
      cNue.push_back(n->carte);
      pProg.push_back(p->peint);
      pNue.push_back(n->peint);
      rCarte.push_back(p->carte / n->carte);
      rPeint.push_back(p->peint / n->peint);
    }
    ligne("X: start to window mapped, ms", mediane(cNue), mediane(cProg),
          QStringLiteral("ratio %1").arg(mediane(rCarte), 0, 'f', 2));
    ligne("X: start to window painted, ms", mediane(pNue), mediane(pProg),
          QStringLiteral("ratio %1 (median of %2 pairs; target <= 1.15)").arg(mediane(rPeint), 0, 'f', 2).arg(rPeint.size()));
    const auto n = peinture(aCote(QStringLiteral("zepharo-nue")), {QStringLiteral("--quitte")}, surX);
    const auto p = peinture(aCote(QStringLiteral("zepharo-bench-enfant")), {}, surX);
    if (n && p) {
      ligne("X: resident MiB after first paint", n->mio, p->mio,
            QStringLiteral("+%1").arg(p->mio - n->mio, 0, 'f', 1));
      bon = memoire(surX, n->mio, essai) && bon;
    } else {
      bon = false;
    }
  }

  // In this process: a layout pass at Zoom 1 (a 9600 x 7200 screen at 100 %) and at 2.25
  // (1920 x 1080 in 16/9), and a key release to the repainted answer box.
  ManualClock clock(1000);
  SystemRandom random;
  for (const auto& [ecranL, ecranH, format] : {std::tuple{9600.f, 7200.f, 1}, std::tuple{28800.f, 16200.f, 3}}) {
    Form1 g(clock, random);
    g.setScreenSize(ecranL, ecranH);
    g.Form_Load();
    g.show();
    QCoreApplication::processEvents();
    if (format != 1) g.LblForme_Click(format);
    const double ms = moyenneMs(passes, [&] { g.Form_Resize(); });
    char nom[64];
    std::snprintf(nom, sizeof nom, "one layout pass at Zoom %.4g, ms", static_cast<double>(g.state.Zoom));
    std::printf("%-46s %9s %11.3f   (target < 2)\n", nom, "", ms);
  }
  Form1 f(clock, random);
  f.setScreenSize(28800, 16200);
  f.Form_Load();
  f.show();
  QCoreApplication::processEvents();
  f.EtiMenu_Click(1);
  QCoreApplication::processEvents();
  int n = 0;
  const double ms = moyenneMs(passes, [&] {
    // A digit, then Backspace, so that the box never fills up.
    QTest::keyClick(f.RéponseBox.widget(), (n++ % 2) ? Qt::Key_Backspace : Qt::Key_4);
    f.RéponseBox.widget()->repaint();
  });
  std::printf("%-46s %9s %11.3f   (target < 5)\n", "key release to repainted answer box, ms", "", ms);
  return bon ? 0 : 1;
}
