// Measures the program against a bare Qt Widgets window built in the same tree, side by side:
// time from process start to the first painted window, resident memory after start and after a
// run of each activity, one layout pass at two zooms, and a key release to the repainted box.
//
//   zepharo-bench            runs every measure and prints the table
//   zepharo-bench child app  (internal) starts the program and reports its first paint
//   zepharo-bench child bare (internal) the same for a bare window
//   zepharo-bench child carnet (internal) the program with the pupil's notebook on
//
// The notebook's measures (a judged question recorded, the notebook screen opened on a large
// notebook, start-up with the notebook on) go through the records module, as the program does,
// on a notebook in a temporary data folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/Form1.h"
#include "cli/ModuleCarnet.h"
#include "platform/Clock.h"
#include "numbers/Nombres.h"
#include "platform/Random.h"
#include "platform/Texte.h"

namespace {

double rssMo() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

// Reports the first paint of a window on standard output, then quits.
class PremierePeinture : public QObject {
 public:
  // `quitte`: the program ends at once; otherwise it goes on (and is ended by someone else).
  explicit PremierePeinture(QWidget* w, bool quitte = true) : m_w(w), m_quitte(quitte) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!m_fait && e->type() == QEvent::Paint && (o == m_w || m_w->isAncestorOf(qobject_cast<QWidget*>(o)))) {
      m_fait = true;
      const bool quitte = m_quitte;
      QMetaObject::invokeMethod(qApp, [quitte] {
        std::printf("painted %.1f\n", rssMo());
        std::fflush(stdout);
        if (quitte) QCoreApplication::exit(0);
      }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget* m_w;
  bool m_quitte;
  bool m_fait = false;
};

void polices() {
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

int enfant(int argc, char** argv, bool programme, bool carnet) {
  QApplication app(argc, argv);
  if (programme) {
    polices();
    SystemClock clock;
    SystemRandom random;
    Form1 f(clock, random);
    // As the program starts with the notebook asked for: it is opened after the first paint;
    // the child then reports when it is open, and ends.
    std::unique_ptr<cli::CarnetDeFenetre> c;
    if (carnet) {
      c = std::make_unique<cli::CarnetDeFenetre>(
          f, [](const QString& a) { std::fprintf(stderr, "%s\n", a.toUtf8().constData()); });
      c->onOuvert = [&c] {
        std::printf("open %d\n", c->carnet() ? 1 : 0);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      };
    }
    f.Form_Load();
    PremierePeinture p(&f, !carnet);
    f.show();
    return app.exec();
  }
  QWidget w;
  w.setWindowTitle(QStringLiteral("bare"));
  auto* l = new QVBoxLayout(&w);
  l->addWidget(new QLabel(QStringLiteral("Choisis une activité")));
  w.resize(1024, 740);
  PremierePeinture p(&w);
  w.show();
  return app.exec();
}

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Depart {
  double ms, mo;        // start to the end of the child (which ends at its first paint)
  double peintMs = 0;   // start to its report of the first paint, read as it comes
  double ouvertMs = 0;  // with the notebook: start to the notebook opened
};

// Start-up of children, fifteen times each, the modes one after the other in each round (so that
// a change of the machine's load falls on all of them alike): for each mode the median times from
// a child's start to its end and to its report of the first paint, its memory then, and the time
// to its report of the notebook.
std::vector<Depart> departs(const QString& moi, const QStringList& modes) {
  std::vector<std::vector<double>> fin(modes.size()), temps(modes.size()), memoire(modes.size()),
      ouvert(modes.size());
  for (int i = 0; i < 15; ++i)
    for (qsizetype m = 0; m < modes.size(); ++m) {
      const size_t k = static_cast<size_t>(m);
      QProcess p;
      QElapsedTimer t;
      t.start();
      p.start(moi, {QStringLiteral("child"), modes[m]});
      bool peint = false;
      while (p.state() != QProcess::NotRunning || p.canReadLine()) {
        if (!p.canReadLine() && !p.waitForReadyRead(20000)) break;
        while (p.canReadLine()) {
          const QByteArray l = p.readLine();
          const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
          if (l.startsWith("painted")) {
            peint = true;
            temps[k].push_back(ms);
            memoire[k].push_back(l.mid(8).trimmed().toDouble());
          } else if (l.startsWith("open 1")) {
            ouvert[k].push_back(ms);
          }
        }
      }
      p.waitForFinished(20000);
      if (peint) fin[k].push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
  std::vector<Depart> r;
  for (size_t k = 0; k < static_cast<size_t>(modes.size()); ++k)
    r.push_back({mediane(fin[k]), mediane(memoire[k]), mediane(temps[k]), mediane(ouvert[k])});
  return r;
}

// Types a text with the keys a pupil would use (digits, comma, minus, brackets).
void tape(Form1& f, const QString& texte) {
  for (QChar c : texte) {
    if (c.isDigit()) f.Form_KeyUp(48 + c.digitValue(), 1);
    else if (c == QLatin1Char(',')) f.Form_KeyUp(188, 0);
    else if (c == QChar(0x2013) || c == QLatin1Char('-')) f.Form_KeyUp(54, 0);
    else if (c == QLatin1Char('(')) f.Form_KeyUp(53, 0);
    else if (c == QLatin1Char(')')) f.Form_KeyUp(219, 0);
  }
}

// The right answer of the question on screen, typed and confirmed.
void repondJuste(Form1& f) {
  const bool scientifique = f.state.Activite == 7 && f.Nb[3].caption() == QStringLiteral("×10") &&
                            !f.Nb[3].visible();
  if (scientifique) {
    tape(f, AfficheNombre(f.state.Nombre1, 0, 0));
    f.Form_KeyUp(106, 0);
    tape(f, AfficheNombre(f.state.Nombre2, -1, -1));
  } else {
    tape(f, f.state.EcritureAttendue);
  }
  f.Form_KeyUp(13, 0);
}

// Plays a whole run of an activity with right answers, then goes back to the menu.
int joueUneSerie(Form1& f, ManualClock& clock, int activite) {
  f.EtiMenu_Click(activite);
  for (int garde = 0; garde < 200 && f.state.Activite == activite && !f.Fin.visible(); ++garde) {
    if (f.enPause()) {
      clock.advanceSeconds(1);
      f.Timer1_Timer();
      continue;
    }
    if (f.Vu.visible()) {  // a verdict: wait for the hint, then go on
      clock.advanceSeconds(1);
      f.Timer1_Timer();
      f.Form_KeyUp(32, 0);
      continue;
    }
    repondJuste(f);
  }
  for (int i = 0; i < 3; ++i) {
    clock.advanceSeconds(1);
    f.Timer1_Timer();
  }
  const int questions = f.state.NbQuestions;
  const bool fini = f.Fin.visible();
  f.Form_KeyUp(82, 0);
  if (f.state.Activite != -1) f.AfficheMenu();
  return fini ? questions : -questions;
}

template <class F>
double dureeMs(F&& f) {
  const auto a = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

// A judged question as the window hands it over: the line, the answers, a correction of a few
// printed lines.
QuestionJugee questionType(int activite, int numero, bool juste) {
  return {activite, numero, QStringLiteral("– 3,25 + 4,5 ="), juste ? QStringLiteral("1,25") : QStringLiteral("7,75"),
          QStringLiteral("1,25"), juste ? Verdict::Juste : Verdict::Faux, 4,
          juste ? QStringList()
                : QStringList{QStringLiteral("Pour calculer  – 3,25 + 4,5   tu peux utiliser \"le thermomètre\" :"),
                              QStringLiteral("• Il fait – 3,25 °C"), QStringLiteral("• La température monte de 4,5 °C"),
                              QStringLiteral("• Donc elle passe à  1,25 °C.")}};
}

template <class F>
double moyenneMs(int n, F&& f) {
  const auto a = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) f();
  const auto b = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(b - a).count() / n;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  if (argc >= 3 && QByteArray(argv[1]) == "child")
    return enfant(argc, argv, QByteArray(argv[2]) != "bare", QByteArray(argv[2]) == "carnet");
  // The notebook of these measures, in a data folder of its own (the children's too).
  QTemporaryDir donnees;
  qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));

  QApplication app(argc, argv);
  polices();
  const QString moi = QCoreApplication::applicationFilePath();
  const std::vector<Depart> d =
      departs(moi, {QStringLiteral("bare"), QStringLiteral("app"), QStringLiteral("carnet")});
  const Depart &nu = d[0], &prog = d[1], &avecCarnet = d[2];

  std::printf("%-44s %12s %12s\n", "measure", "bare Qt", "Zepharo 4e");
  std::printf("%-44s %12.1f %12.1f   (target <= %.1f)\n", "start to first paint, ms (median of 15)", nu.ms,
              prog.ms, 1.3 * nu.ms);
  std::printf("%-44s %12.1f %12.1f   (target <= %.1f)\n", "resident memory after start, MB", nu.mo, prog.mo,
              nu.mo + 10);
  std::printf("%-44s %12s %12.1f   (notebook off; median of 15)\n",
              "start to first paint reported, ms", "", prog.peintMs);
  std::printf("%-44s %12s %12.1f   (target <= %.1f, within 5 %%)\n",
              "first paint reported, notebook on, ms", "", avecCarnet.peintMs, 1.05 * prog.peintMs);
  std::printf("%-44s %12s %12.1f   (opened after the first paint)\n",
              "start to notebook open, ms", "", avecCarnet.ouvertMs);

  ManualClock clock(1000);
  SystemRandom random;
  Form1 f(clock, random);
  f.setScreenSize(28800, 16200);
  f.Form_Load();
  f.show();
  QCoreApplication::processEvents();
  for (int a = 0; a < 9; ++a) {
    const int questions = joueUneSerie(f, clock, a);
    QCoreApplication::processEvents();
    char nom[64];
    std::snprintf(nom, sizeof nom, "resident memory after a run of activity %d, MB", a + 1);
    std::printf("%-44s %12s %12.1f   (%d questions%s)\n", nom, "", rssMo(), std::abs(questions),
                questions > 0 ? ", to the summary" : ", RUN NOT FINISHED");
  }

  // A layout pass at Zoom 1 (a 9600 x 7200 screen at 100 %) and at 2.25 (1920 x 1080 in 16/9).
  for (const auto& [ecranL, ecranH, format] : {std::tuple{9600.f, 7200.f, 1}, std::tuple{28800.f, 16200.f, 3}}) {
    Form1 g(clock, random);
    g.setScreenSize(ecranL, ecranH);
    g.Form_Load();
    g.show();
    QCoreApplication::processEvents();
    if (format != 1) g.LblForme_Click(format);
    const double ms = moyenneMs(200, [&] { g.Form_Resize(); });
    char nom[64];
    std::snprintf(nom, sizeof nom, "one layout pass at Zoom %.4g, ms", static_cast<double>(g.state.Zoom));
    std::printf("%-44s %12s %12.3f   (target < 2)\n", nom, "", ms);
  }

  f.EtiMenu_Click(1);
  QCoreApplication::processEvents();
  int n = 0;
  const double ms = moyenneMs(200, [&] {
    // A digit, then Backspace, so that the box never fills up.
    QTest::keyClick(f.RéponseBox.widget(), (n++ % 2) ? Qt::Key_Backspace : Qt::Key_4);
    f.RéponseBox.widget()->repaint();
  });
  std::printf("%-44s %12s %12.3f   (target < 5)\n", "key release to repainted answer box, ms", "", ms);
  f.AfficheMenu();

  // The notebook: a judged question recorded on the window's thread, each timed on its own.
  cli::ModuleCarnet module;
  QString avis;
  if (!module.charge(avis)) {
    std::printf("notebook: %s\n", avis.toUtf8().constData());
    return 1;
  }
  auto carnet = module.ouvre(avis);
  if (!carnet) {
    std::printf("notebook: %s\n", avis.toUtf8().constData());
    return 1;
  }
  std::vector<double> enregistrements;
  int series = 0, questions = 0;
  for (int i = 0; i < 1000; ++i) {
    if (i % 20 == 0) {
      if (i > 0) carnet->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
      carnet->debutSerie(i / 20 % 9);
      ++series;
    }
    const QuestionJugee q = questionType(i / 20 % 9, i % 20 + 1, i % 3 != 0);
    enregistrements.push_back(dureeMs([&] { carnet->questionJugee(q); }));
    ++questions;
  }
  carnet->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  std::printf("%-44s %12s %12.3f   (target <= 2)\n", "a judged question recorded, ms (median of 1000)", "",
              mediane(enregistrements));

  // The notebook screen opened on 10 000 runs and 200 000 questions.
  for (; series < 10000; ++series) {
    const int a = series % 9;
    carnet->debutSerie(a);
    for (int k = 1; k <= 20 && questions < 200000; ++k, ++questions)
      carnet->questionJugee(questionType(a, k, (series + k) % 4 != 0));
    carnet->finSerie(FinDeSerie::Complete, QStringLiteral("Bien"));
  }
  f.setCarnet(carnet.get());
  QCoreApplication::processEvents();
  std::vector<double> ouvertures;
  for (int i = 0; i < 21; ++i) {
    ouvertures.push_back(dureeMs([&] {
      f.Form_KeyUp(67, 0);
      f.repaint();
    }));
    f.Form_KeyUp(27, 0);
    QCoreApplication::processEvents();
  }
  std::printf("%-44s %12s %12.1f   (target <= 100; %d runs, %d questions)\n",
              "notebook screen opened and painted, ms", "", mediane(ouvertures), series, questions);
  f.setCarnet(nullptr);
  return 0;
}
