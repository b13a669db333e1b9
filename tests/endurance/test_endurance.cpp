// SPDX-License-Identifier: GPL-3.0-or-later
// Endurance: thousands of questions of every activity played through the shown window as a class
// would play them: good answers typed key by key (some through real Qt key events sent where the
// focus is), other writings of the right value, wrong answers, answers left until the time is up,
// the End key, the pause, keys held through the praise, keys that move the focus, Space after the
// hint, R at the summary, Escape in the middle of a run, the window resized or maximized during
// runs; and on the menu between runs the window resized and maximized, the speed changed, the
// required counts set in the settings panel and the size and format chosen in the options panel,
// with the keyboard and the mouse. After every step the program's state must hold together,
// every activity must reach its summary, and the memory held must not grow over the session.
#include <gtest/gtest.h>
#include <malloc.h>

#include <QRegularExpression>
#include <array>
#include <cstdio>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "numbers/Nombres.h"
#include "support/Aides.h"
#include "support/Fenetre.h"

// g++ says it builds under AddressSanitizer with __SANITIZE_ADDRESS__, clang with __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define SOUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOUS_ASAN 1
#endif
#endif

#if defined(SOUS_ASAN)
// AddressSanitizer's allocator interface.
extern "C" void __sanitizer_purge_allocator();
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int QuestionsVoulues = 5000;

long residentKo() {
  std::ifstream status("/proc/self/status");
  std::string ligne;
  while (std::getline(status, ligne))
    if (ligne.rfind("VmRSS:", 0) == 0) return std::stol(ligne.substr(6));
  ADD_FAILURE() << "no VmRSS in /proc/self/status";
  return 0;
}

// The memory the session holds, in kB: the resident memory, once the allocator has handed its
// free lists back. Under AddressSanitizer the resident memory grows with the sanitizer's own
// books (the shadow of every address the quarantine went through, the stack traces of every
// allocation seen) while the program holds no more: there it is the heap still allocated.
struct Memoire {
  long ko;
  long residentKo;
};
// Measured with the window in the same frame each time (normal, the whole screen chosen in the
// options panel, all its drawing done), so that the buffers that follow its size weigh the same.
Memoire memoire(Form1& f) {
  if (f.windowState() != EtatFenetre::Normal) f.setWindowState(EtatFenetre::Normal);
  f.Options_Click();
  f.LblForme_Click(1);
  f.LblZoom_Click(1);
  f.Menu_MouseMove(f.EtiMenu[0].top());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
#if defined(SOUS_ASAN)
  __sanitizer_purge_allocator();
  return {static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024), residentKo()};
#else
  malloc_trim(0);
  const long r = residentKo();
  return {r, r};
#endif
}

const QStringList Verdicts = {
    QStringLiteral("Tu as demandé le corrigé par la touche Fin."),
    QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse."),
    QStringLiteral("Tu n'as pas donné la réponse correctement."),
    QStringLiteral("Tu n'as pas donné la bonne réponse."),
    QStringLiteral("Tu n'as pas donné une des valeurs approchées à l'unité."),
    QStringLiteral("Tu n'as pas donné une des valeurs approchées au dixième."),
    QStringLiteral("Tu n'as pas donné une des valeurs approchées au centième."),
    QStringLiteral("Tu n'as pas donné une des valeurs approchées au millième."),
};
const QString AutreEcriture = QStringLiteral("Tu aurais pu répondre plus simplement … ");
const QString Indice = QStringLiteral("Tape la barre d'espace pour passer à la question suivante");
const QString RetourMenu = QStringLiteral("Tape la touche R pour revenir au menu");

// What the pupil does with one question.
enum class Geste { Juste, JusteQt, AutreEcriture, Faux, Tard, Fin, Pause, Echap };

class Eleve {
 public:
  Eleve(unsigned graine, float ecranL, float ecranH) : w({}, ecranL, ecranH), m_alea(graine) {
    w.random = ScriptedRandom({}, graine);
    for (int i = 0; i < 9; ++i) m_enVigueur[static_cast<size_t>(i)] = i == 8 ? 16 : 10;
    m_travail = m_enVigueur;
  }

  Fenetre w;
  std::array<int, 9> bilans{};
  std::array<int, 8> gestes{};
  int partiesAgrandies = 0;
  int questions = 0;
  int parties = 0;

  // One run of an activity, from the menu to the menu.
  void partie(int activite) {
    Form1& f = *w;
    ASSERT_TRUE(f.Menu.visible());
    choisit(activite);
    ASSERT_EQ(f.state.Activite, activite);
    ASSERT_EQ(f.state.BonnesDemandees, m_enVigueur[static_cast<size_t>(activite)]);
    ++parties;
    if (f.windowState() == EtatFenetre::Agrandi) ++partiesAgrandies;
    m_pauseFaite = false;
    // During a run the window keeps its size: a size the pupil drags it to springs back.
    EtatFenetre etat = f.windowState();
    float largeur = f.width(), hauteur = f.height();
    const int limite = 60 + 8 * f.state.BonnesDemandees;
    for (int n = 0;; ++n) {
      ASSERT_LT(n, limite) << "the run never ends";
      SCOPED_TRACE(testing::Message() << "run " << parties << ", activity " << activite + 1
                                      << ", question " << f.state.NbQuestions);
      if (etat == EtatFenetre::Normal && chance(0.03)) {
        switch (entier(0, 3)) {
          case 0: f.setWidth(static_cast<float>(entier(3000, 20000))); break;
          case 1: f.setHeight(static_cast<float>(entier(2000, 14000))); break;
          case 2: f.setWindowState(EtatFenetre::Agrandi); break;
          default:
            // Put in the task bar and brought back.
            f.setWindowState(EtatFenetre::Reduit);
            QCoreApplication::processEvents();
            f.setWindowState(EtatFenetre::Normal);
            break;
        }
        QCoreApplication::processEvents();
      } else if (etat == EtatFenetre::Agrandi && chance(0.03)) {
        // Leaving the maximized state is the one change a run takes: the window goes back to
        // the size it had before, and keeps it.
        f.setWindowState(EtatFenetre::Normal);
        QCoreApplication::processEvents();
        etat = EtatFenetre::Normal;
        largeur = f.width();
        hauteur = f.height();
        EXPECT_EQ(largeur, f.state.LargeurFenetre);
        EXPECT_EQ(hauteur, f.state.HauteurFenetre);
        verifieFenetre();
      }
      ASSERT_EQ(f.windowState(), etat);
      ASSERT_EQ(f.width(), largeur);
      ASSERT_EQ(f.height(), hauteur);
      const bool suite = question();
      if (testing::Test::HasFailure() || !suite) break;
    }
    if (testing::Test::HasFailure()) return;
    ASSERT_TRUE(f.Menu.visible());
    EXPECT_EQ(f.state.Activite, -1);
    EXPECT_EQ(f.state.NbQuestions, 0);
  }

  // On the menu, between two runs.
  void entreDeuxParties() {
    Form1& f = *w;
    switch (entier(0, 7)) {
      case 0: redimensionne(); break;
      case 1: agrandit(); break;
      case 2: vitesse(); break;
      case 3:
      case 4: reglages(); break;
      case 5: options(); break;
      case 6: souris(); break;
      default: break;
    }
    if (testing::Test::HasFailure()) return;
    // The window system's answers to those changes come in before the pupil's next choice.
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Menu.visible());
    ASSERT_FALSE(f.PicNbQ.visible());
    EXPECT_GT(f.state.Zoom, 0);
  }

 private:
  int entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_alea); }
  bool chance(double p) { return std::bernoulli_distribution(p)(m_alea); }

  // A key as the window's key preview hands it over: held while the pause after a good answer
  // lasts.
  void touche(int code, int shift = 0) {
    Form1& f = *w;
    f.entree([&f, code, shift] { f.Form_KeyUp(code, shift); });
  }

  // Types a text through the key codes: the digits on the top row (Shift held) or on the keypad,
  // the minus key or the keypad's, the comma or the keypad's decimal key, the brackets; the
  // blanks come with the sign and the brackets.
  void tape(const QString& t) {
    for (const QChar c : t) {
      const bool pave = chance(0.5);
      if (c == QLatin1Char(' ')) continue;
      if (c.isDigit()) pave ? touche(96 + c.digitValue()) : touche(48 + c.digitValue(), touche::Shift);
      else if (c == Tiret[0]) touche(pave ? 109 : 54);
      else if (c == QLatin1Char(',')) touche(pave ? 110 : 188);
      else if (c == QLatin1Char('(')) touche(53);
      else if (c == QLatin1Char(')')) touche(219);
      else ADD_FAILURE() << "no key for " << static_cast<int>(c.unicode());
    }
  }

  // Real key events go where the focus is, as the pupil's keys do (the window itself when no
  // control has it).
  QWidget* focus() {
    QWidget* c = QApplication::focusWidget();
    return c ? c : w.f.get();
  }
  // After each, the window's pending events are handled, as the event loop does between two
  // keys of the pupil.
  void cle(Qt::Key k) {
    QTest::keyClick(focus(), k);
    QCoreApplication::processEvents();
  }
  void cle(char c) {
    QTest::keyClick(focus(), c);
    QCoreApplication::processEvents();
  }

  // Keys that move the focus between controls.
  void touchesDeFocus() {
    static const Qt::Key cles[] = {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                   Qt::Key_Down};
    const int n = entier(1, 3);
    for (int i = 0; i < n; ++i) cle(cles[entier(0, 4)]);
  }

  // Types a text through real key events.
  void tapeQt(const QString& t) {
    for (const QChar c : t) {
      if (c == QLatin1Char(' ')) continue;
      if (c == Tiret[0]) cle(Qt::Key_Minus);
      else cle(static_cast<char>(c.unicode()));
    }
  }

  // A few keys at random, then the box emptied by selecting all of it and Delete.
  void griffonne() {
    Form1& f = *w;
    const int n = entier(1, 8);
    for (int i = 0; i < n; ++i) {
      switch (entier(0, 8)) {
        case 0: touche(touche::Retour); break;
        case 1: touche(touche::Suppr); break;
        case 2: touche(54); break;
        case 3: touche(188); break;
        case 4: touche(53); break;
        case 5: touche(219); break;
        case 6: {
          // The pupil puts the caret anywhere, or selects a part of the answer.
          const int lg = static_cast<int>(f.RéponseBox.text().size());
          f.RéponseBox.setSelStart(entier(0, lg));
          if (chance(0.5)) f.RéponseBox.setSelLength(entier(0, lg - f.RéponseBox.selStart()));
          break;
        }
        default: touche(96 + entier(0, 9)); break;
      }
      ASSERT_TRUE(formeAffichee(f.RéponseBox.text())) << f.RéponseBox.text().toStdString();
      ASSERT_EQ(f.RéponseBox.text(), f.state.ReponseTapee);
      ASSERT_LE(f.RéponseBox.text().size(), f.RéponseBox.maxLength());
    }
    f.RéponseBox.setSelStart(0);
    f.RéponseBox.setSelLength(static_cast<int>(f.RéponseBox.text().size()));
    touche(touche::Suppr);
    ASSERT_EQ(f.RéponseBox.text(), QString());
    ASSERT_EQ(f.state.ReponseTapee, QString());
  }

  bool ecritureScientifique() {
    return w->state.Activite == 7 &&
           w->LblEnonceQuestion.caption() ==
               QStringLiteral("Donne l'écriture scientifique du nombre suivant :");
  }

  // The right answer as the pupil would type it, read from the question.
  void tapeJuste(bool qt) {
    Form1& f = *w;
    const ProgramState& s = f.state;
    auto ecrit = [&](const QString& t) { qt ? tapeQt(t) : tape(t); };
    if (ecritureScientifique()) {
      // The mantissa, the multiply key, the exponent in the raised box.
      ecrit(AfficheNombre(s.Nombre1, 0, 0));
      if (qt) cle('*');
      else touche(chance(0.5) ? 106 : 220);
      ASSERT_TRUE(f.Nb[3].visible());
      ASSERT_EQ(f.RéponseBox.text(), QString());
      ecrit(AfficheNombre(s.Nombre2, -1, -1));
      return;
    }
    QString t = s.EcritureAttendue;
    // Either approximate value is right when the question asks for one of them.
    const QStringList deux = f.BonneRéponse.tag().split(QStringLiteral("  et  "));
    if (s.Activite == 6 && deux.size() == 2 && chance(0.5)) t = deux[1];
    ecrit(t);
    ASSERT_EQ(f.RéponseBox.text(), t);
  }

  // A number of the pupil's whose value is not the expected one.
  QString reponseFausse() {
    const ProgramState& s = w->state;
    const QStringList deux = w->BonneRéponse.tag().split(QStringLiteral("  et  "));
    for (;;) {
      QString t = QString::number(entier(1, 999));
      if (t.size() > 1 && chance(0.3)) t.insert(t.size() - 1, QLatin1Char(','));
      // No sign in the approximate values: the minus key is refused there.
      if (s.Activite != 6 && chance(0.4)) t = Tiret + QLatin1Char(' ') + t;
      const QString lue = NormaliseNombre(LitNombre(t));
      if (lue == s.ValeurAttendue) continue;
      if (s.Activite == 6 && deux.size() == 2 && lue == NormaliseNombre(LitNombre(deux[1])))
        continue;
      return t;
    }
  }

  void choisit(int activite) {
    Form1& f = *w;
    switch (entier(0, 4)) {
      case 0: touche(49 + activite, touche::Shift); break;
      case 1: touche(97 + activite); break;
      case 2: cle(static_cast<char>('1' + activite)); break;
      case 3: QTest::mouseClick(f.EtiMenu[activite].widget(), Qt::LeftButton); break;
      default: f.EtiMenu[activite].onClick(); break;
    }
  }

  // What must hold while a question waits for its answer.
  void verifieQuestion() {
    const Form1& f = *w;
    const ProgramState& s = f.state;
    ASSERT_TRUE(f.LblEnonceQuestion.visible());
    ASSERT_TRUE(f.RéponseBox.visible());
    ASSERT_TRUE(f.RéponseBox.hasFocus());
    ASSERT_EQ(f.RéponseBox.text(), QString());
    ASSERT_EQ(s.ReponseTapee, QString());
    // Nothing of the previous question or of the menu is left on screen.
    for (const Control* c : std::initializer_list<const Control*>{
             &f.Faux, &f.BonneRéponse, &f.Bravo, &f.Commentaire, &f.Dessin, &f.Label2, &f.Vu,
             &f.Fin, &f.Menu, &f.PicNbQ, &f.PictZoom})
      ASSERT_FALSE(c->visible()) << c->widget()->objectName().toStdString();
    ASSERT_TRUE(f.Timer1.enabled() || s.EnPause == -1);
    ASSERT_GE(s.NbQuestions, 1);
    ASSERT_LE(s.NbBonnes, s.NbQuestions - 1);
    ASSERT_LT(s.NbBonnes, s.BonnesDemandees);
    ASSERT_GT(s.TempsLimite, 0);
    ASSERT_FALSE(s.ValeurAttendue.isEmpty());
    ASSERT_NE(s.ValeurAttendue, QStringLiteral("0"));
    if (!ecritureScientifique()) {
      // The expected writing is one the pupil can type in the box.
      ASSERT_FALSE(s.EcritureAttendue.isEmpty());
      ASSERT_NE(s.EcritureAttendue, QStringLiteral("0"));
      ASSERT_TRUE(formeAffichee(s.EcritureAttendue)) << s.EcritureAttendue.toStdString();
      ASSERT_LE(s.EcritureAttendue.size(), f.RéponseBox.maxLength())
          << s.EcritureAttendue.toStdString();
    }
  }

  // The verdict of a wrong, late or given-up answer, then the hint four seconds later and Space.
  void verdictFaux(const QString& attendu) {
    Form1& f = *w;
    const ProgramState& s = f.state;
    ASSERT_TRUE(f.Faux.visible());
    ASSERT_TRUE(f.Vu.visible());
    ASSERT_FALSE(f.RéponseBox.visible());
    if (!attendu.isEmpty()) {
      ASSERT_EQ(f.Faux.caption(), attendu);
    }
    ASSERT_TRUE(Verdicts.contains(f.Faux.caption())) << f.Faux.caption().toStdString();
    ASSERT_TRUE(f.BonneRéponse.visible());
    ASSERT_TRUE(f.Commentaire.visible());
    ASSERT_FALSE(f.Commentaire.printedLines().isEmpty());
    ASSERT_LE(s.NbBonnes, s.NbQuestions);
    // Space does nothing before the hint, wherever the focus was moved.
    const short avant = s.NbQuestions;
    if (chance(0.2)) touchesDeFocus();
    touche(touche::Espace);
    if (chance(0.2)) cle(Qt::Key_Space);
    ASSERT_EQ(s.NbQuestions, avant);
    w.attends(3);
    ASSERT_FALSE(f.Label2.visible());
    w.attends(1);
    ASSERT_TRUE(f.Label2.visible());
    ASSERT_EQ(f.Label2.caption(), Indice);
    ASSERT_EQ(s.NbQuestions, avant);
    if (chance(0.2)) touchesDeFocus();
    if (chance(0.2)) cle(Qt::Key_Space);
    else touche(touche::Espace);
    ASSERT_EQ(s.NbQuestions, avant + 1);
  }

  // A good answer: the praise and two seconds, or the summary after the last one. Gives false
  // when the run is back on the menu.
  bool bonneReponse(short bonnesAvant, bool autre) {
    Form1& f = *w;
    const ProgramState& s = f.state;
    EXPECT_EQ(s.NbBonnes, bonnesAvant + 1);
    if (testing::Test::HasFailure()) return false;
    if (autre) {
      EXPECT_TRUE(f.Faux.caption().startsWith(AutreEcriture)) << f.Faux.caption().toStdString();
    }
    if (s.NbBonnes < s.BonnesDemandees) {
      EXPECT_TRUE(f.Bravo.visible());
      EXPECT_TRUE(f.enPause());
      const short avant = s.NbQuestions;
      // Keys pressed during the pause go to the next question once it is on screen: a digit
      // lands in its box, End gives it up at once, Escape leaves the run.
      const int tenue = entier(0, 99);
      if (tenue < 10) touche(96 + 7);
      else if (tenue < 13) touche(touche::Fin);
      else if (tenue < 15) touche(touche::Echap);
      w.attends(2);
      EXPECT_FALSE(f.enPause());
      if (tenue < 13) {
        EXPECT_EQ(s.NbQuestions, avant + 1);
      }
      if (tenue < 10) {
        EXPECT_EQ(f.RéponseBox.text(), QStringLiteral("7"));
        touche(touche::Retour);
        EXPECT_EQ(f.RéponseBox.text(), QString());
      } else if (tenue < 13) {
        EXPECT_EQ(s.NbBonnes, bonnesAvant + 1);
        verdictFaux(QStringLiteral("Tu as demandé le corrigé par la touche Fin."));
      } else if (tenue < 15) {
        EXPECT_TRUE(f.Menu.visible());
        return false;
      }
      return !testing::Test::HasFailure();
    }
    if (f.enPause()) {
      // The simpler writing stays two seconds before the summary; a key pressed meanwhile
      // reaches the summary, where only R acts.
      if (chance(0.5)) touche(std::array{touche::Espace, touche::Fin, touche::Echap, 97}[entier(0, 3)]);
      w.attends(2);
    }
    bilan();
    return false;
  }

  void bilan() {
    Form1& f = *w;
    const ProgramState& s = f.state;
    ASSERT_TRUE(f.Fin.visible());
    ASSERT_EQ(s.NbBonnes, s.BonnesDemandees);
    ASSERT_LE(s.NbBonnes, s.NbQuestions);
    ASSERT_TRUE(f.Label2.visible());
    ASSERT_EQ(f.Label2.caption(), RetourMenu);
    const QStringList lignes = f.Fin.printedLines();
    ASSERT_GE(lignes.size(), 3);
    ASSERT_EQ(lignes[0], QStringLiteral("Tu as maintenant terminé cet exercice."));
    const float r = static_cast<float>(s.NbBonnes) / static_cast<float>(s.NbQuestions);
    const QString phrase =
        r > 0.9f    ? QStringLiteral("C'est très bien, tu maîtrises la situation.")
        : r > 0.75f ? QStringLiteral(" C'est bien, tu as bien su répondre. ")
        : r >= 0.6f ? QStringLiteral("Il semble que tu l'as assez bien réussi.")
        : r >= 0.45f ? QStringLiteral("Tu devrais encore t'entraîner pour mieux réussir.")
                     : QStringLiteral("Ne penses-tu pas que tu aurais pu mieux faire ?");
    ASSERT_EQ(lignes[2], phrase);
    const QString bulle = f.LabelTitreExo.toolTip();
    ASSERT_TRUE(bulle.startsWith(QStringLiteral("Ta réussite est de ")) &&
                bulle.endsWith(QStringLiteral(" %")))
        << bulle.toStdString();
    EXPECT_NEAR(LitNombre(bulle.mid(19, bulle.size() - 21)), 100.0 * r, 0.051);
    ++bilans[static_cast<size_t>(s.Activite)];
    // Nothing but R leaves the summary, wherever the focus was moved.
    for (int code : {touche::Espace, touche::Entree, touche::Fin, touche::Echap, 97, 53})
      touche(code);
    if (chance(0.3)) {
      touchesDeFocus();
      for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_End, Qt::Key_1}) cle(k);
    }
    ASSERT_TRUE(f.Fin.visible());
    if (chance(0.3)) cle('r');
    else touche(82);
    ASSERT_FALSE(f.Fin.visible());
  }

  // One question, from its asking to the next one or the menu. Gives false when the run is over.
  bool question() {
    Form1& f = *w;
    ProgramState& s = f.state;
    verifieQuestion();
    if (testing::Test::HasFailure()) return false;
    ++questions;
    const short bonnesAvant = s.NbBonnes;
    const int tirage = entier(0, 99);
    const bool autrePossible = s.Activite != 4 && !ecritureScientifique();
    Geste g = tirage < 50   ? Geste::Juste
              : tirage < 58 ? Geste::JusteQt
              : tirage < 64 ? Geste::AutreEcriture
              : tirage < 78 ? Geste::Faux
              : tirage < 85 ? Geste::Tard
              : tirage < 93 ? Geste::Fin
              : tirage < 99 ? Geste::Pause
                            : Geste::Echap;
    if (g == Geste::AutreEcriture &&
        (!autrePossible || s.EcritureAttendue.size() + 1 > f.RéponseBox.maxLength()))
      g = Geste::Juste;
    ++gestes[static_cast<size_t>(g)];
    if ((g == Geste::Juste || g == Geste::Faux) && chance(0.15)) {
      griffonne();
      if (testing::Test::HasFailure()) return false;
    }
    // The mouse wanders over the strips and the window, and the speed may change for the
    // questions to come.
    if (chance(0.05)) souris();
    if (chance(0.02)) {
      touchesDeFocus();
      EXPECT_TRUE(f.RéponseBox.hasFocus()) << "the focus left the empty answer box";
    }
    if (chance(0.03)) {
      const int sens = entier(0, 1);
      if (f.Rapide[sens].visible()) f.Rapide[sens].onClick();
      EXPECT_EQ(f.Rapide[2].caption(), QStringLiteral("Rapidité : ") + QString::number(s.Rapidite));
    }
    // Seconds until the time is up.
    const int delai = static_cast<int>(std::ceil(s.TempsLimite / Seconde - 1e-6));

    switch (g) {
      case Geste::Juste:
      case Geste::JusteQt:
        tapeJuste(g == Geste::JusteQt);
        if (testing::Test::HasFailure()) return false;
        EXPECT_TRUE(formeAffichee(f.RéponseBox.text()));
        if (g == Geste::JusteQt) cle(Qt::Key_Return);
        else touche(touche::Entree);
        return bonneReponse(bonnesAvant, false);
      case Geste::AutreEcriture: {
        // The right value with a comma and nothing after it, or a zero after its last decimal.
        const QString t = s.EcritureAttendue;
        tape(t + (t.contains(QLatin1Char(',')) ? QStringLiteral("0") : QStringLiteral(",")));
        touche(touche::Entree);
        return bonneReponse(bonnesAvant, true);
      }
      case Geste::Faux: {
        const QString fausse = reponseFausse();
        tape(fausse);
        EXPECT_TRUE(formeAffichee(f.RéponseBox.text())) << f.RéponseBox.text().toStdString();
        const QString question = f.LblEnonceQuestion.caption(), attendue = s.ValeurAttendue,
                      etiquette = f.BonneRéponse.tag(), boite = f.RéponseBox.text();
        touche(touche::Entree);
        EXPECT_EQ(s.NbBonnes, bonnesAvant)
            << "judged right: " << fausse.toStdString() << " typed as " << boite.toStdString()
            << " for " << question.toStdString() << " expecting " << attendue.toStdString()
            << " (" << etiquette.toStdString() << "), read " << s.ValeurLue.toStdString();
        verdictFaux(QString());
        return !testing::Test::HasFailure();
      }
      case Geste::Tard:
        if (chance(0.5)) tape(reponseFausse());
        w.attends(delai - 1);
        EXPECT_TRUE(f.RéponseBox.visible()) << "judged before the time was up";
        w.attends(1);
        EXPECT_EQ(s.NbBonnes, bonnesAvant);
        verdictFaux(QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse."));
        return !testing::Test::HasFailure();
      case Geste::Fin:
        if (chance(0.5)) tape(reponseFausse());
        if (chance(0.2)) cle(Qt::Key_End);
        else touche(touche::Fin);
        EXPECT_EQ(s.NbBonnes, bonnesAvant);
        verdictFaux(QStringLiteral("Tu as demandé le corrigé par la touche Fin."));
        return !testing::Test::HasFailure();
      case Geste::Pause: {
        // One pause per run stops the clock; a second one changes nothing.
        touche(touche::Pause);
        if (m_pauseFaite) {
          w.attends(delai);
          EXPECT_EQ(s.NbBonnes, bonnesAvant);
          verdictFaux(QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse."));
          return !testing::Test::HasFailure();
        }
        m_pauseFaite = true;
        w.attends(delai + 3);
        EXPECT_TRUE(f.RéponseBox.visible()) << "the pause did not stop the clock";
        tapeJuste(false);
        if (testing::Test::HasFailure()) return false;
        touche(touche::Entree);
        return bonneReponse(bonnesAvant, false);
      }
      case Geste::Echap:
        if (chance(0.5)) tape(reponseFausse());
        if (chance(0.3)) cle(Qt::Key_Escape);
        else touche(touche::Echap);
        EXPECT_TRUE(f.Menu.visible());
        EXPECT_FALSE(f.Timer1.enabled());
        return false;
    }
    return false;
  }

  void souris() {
    Form1& f = *w;
    switch (entier(0, 5)) {
      case 0: f.Fond.onMouseMove(0, 0); break;
      case 1: f.Bandeau[entier(0, 1)].onMouseMove(0, 0); break;
      case 2: f.Rapide[entier(0, 1)].onMouseMove(0, 0); break;
      case 3: f.Options.onMouseMove(0, 0); break;
      case 4: f.Barre[entier(0, 2)].onMouseMove(0, 0); break;
      default: {
        // Into the menu box, none is lit; over an entry, it alone is.
        if (!f.Menu.visible()) break;
        const int i = entier(0, 8);
        f.Menu.onMouseMove(0, f.EtiMenu[0].top());
        f.EtiMenu[i].onMouseMove(0, 0);
        for (int j = 0; j < 9; ++j)
          EXPECT_EQ(f.EtiMenu[j].foreColor(), j == i ? RGB(0, 0, 255) : RGB(0, 0, 64)) << j;
        break;
      }
    }
  }

  // ---- On the menu.

  // The window's outer size keeps within the screen, between 4:3 and 16:9, and the scale follows.
  void verifieFenetre() {
    const Form1& f = *w;
    if (f.windowState() != EtatFenetre::Normal) return;
    const float W = f.width(), H = f.height();
    EXPECT_GE(W, 6000 - 1);
    EXPECT_LE(W, f.screenWidth() + 1);
    EXPECT_LE(H + 15, f.screenHeight() + 1);
    EXPECT_LE(H + 15, 0.75f * W + 2);
    EXPECT_GE(H + 15, 0.5625f * W - 2);
    EXPECT_FLOAT_EQ(f.state.Zoom, std::min((H + 15) / 7200.f, W / 9600.f));
  }

  void redimensionne() {
    Form1& f = *w;
    const int n = entier(1, 3);
    for (int i = 0; i < n; ++i) {
      if (chance(0.5)) f.setWidth(static_cast<float>(entier(3000, 20000)));
      else f.setHeight(static_cast<float>(entier(2000, 14000)));
      verifieFenetre();
    }
  }

  void agrandit() {
    Form1& f = *w;
    if (chance(0.25)) {
      // Put in the task bar and brought back as it was.
      const EtatFenetre avant = f.windowState();
      const float largeur = f.width(), hauteur = f.height();
      f.setWindowState(EtatFenetre::Reduit);
      QCoreApplication::processEvents();
      f.setWindowState(avant);
      QCoreApplication::processEvents();
      EXPECT_EQ(f.windowState(), avant);
      if (avant == EtatFenetre::Normal) {
        EXPECT_EQ(f.width(), largeur);
        EXPECT_EQ(f.height(), hauteur);
        verifieFenetre();
      }
      return;
    }
    if (f.windowState() == EtatFenetre::Agrandi) {
      f.setWindowState(EtatFenetre::Normal);
      EXPECT_EQ(f.windowState(), EtatFenetre::Normal);
      EXPECT_TRUE(f.Options.visible());
      verifieFenetre();
    } else {
      // The next run may well be played maximized.
      f.setWindowState(EtatFenetre::Agrandi);
      EXPECT_EQ(f.windowState(), EtatFenetre::Agrandi);
      EXPECT_FALSE(f.Options.visible());
    }
  }

  void vitesse() {
    Form1& f = *w;
    const int n = entier(1, 4);
    const int sens = entier(0, 1);
    for (int i = 0; i < n; ++i) {
      if (f.Rapide[sens].visible()) f.Rapide_Click(sens);
    }
    const int v = f.state.Rapidite;
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 10);
    EXPECT_EQ(f.Rapide[2].caption(), QStringLiteral("Rapidité : ") + QString::number(v));
    EXPECT_EQ(f.Rapide[0].visible(), v < 10);
    EXPECT_EQ(f.Rapide[1].visible(), v > 1);
  }

  // Ctrl+P, then edits of the working copy of the counts, then one way out of the panel. The
  // counts in force must be those the panel brought in.
  // A click of the mouse on a control, or its handler called straight.
  void clic(Control& c, const std::function<void()>& gestionnaire) {
    if (chance(0.5)) {
      QTest::mouseClick(c.widget(), Qt::LeftButton);
      QCoreApplication::processEvents();
    } else {
      gestionnaire();
    }
  }

  void reglages() {
    Form1& f = *w;
    if (chance(0.5)) {
      QTest::keyClick(focus(), Qt::Key_P, Qt::ControlModifier);
      QCoreApplication::processEvents();
    } else {
      touche(80, touche::Ctrl);
    }
    ASSERT_TRUE(f.PicNbQ.visible());
    // The menu's keys do nothing over the panel.
    touche(49 + entier(0, 8), touche::Shift);
    ASSERT_TRUE(f.Menu.visible());
    ASSERT_EQ(f.state.Activite, -1);
    const int edits = entier(1, 3);
    for (int e = 0; e < edits; ++e) {
      clic(f.NbqCommand3, [&f] { f.NbqCommand3_Click(); });  // "Modifier"
      ASSERT_EQ(f.NbqCommand3.caption(), QStringLiteral("OK"));
      const int a = entier(0, 8);
      f.NbqCombo1.setListIndex(a);
      f.NbqCombo1_Click();
      ASSERT_EQ(f.NbqText1.text(), QString::number(m_travail[static_cast<size_t>(a)]));
      static const char* comptes[] = {"8", "8", "8", "9", "10", "12", "16", "40",
                                      "7", "41", "0", "", "x5", "99", "08"};
      const QString c = QString::fromLatin1(comptes[entier(0, 14)]);
      if (chance(0.5)) {
        // Typed in the count box, which has the focus, after emptying it.
        ASSERT_TRUE(f.NbqText1.hasFocus());
        for (Qt::Key k : {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace}) cle(k);
        ASSERT_EQ(f.NbqText1.text(), QString());
        for (const QChar ch : c) cle(static_cast<char>(ch.unicode()));
      } else {
        f.NbqText1.setText(c);
      }
      // The box keeps digits only, and no zero first.
      QString garde;
      for (const QChar ch : c)
        if (ch.isDigit() && !(garde.isEmpty() && ch == QLatin1Char('0'))) garde += ch;
      ASSERT_EQ(f.NbqText1.text(), garde.left(2));
      // "OK", or Enter, which the panel's default command takes.
      if (chance(0.3)) cle(Qt::Key_Return);
      else clic(f.NbqCommand3, [&f] { f.NbqCommand3_Click(); });
      ASSERT_EQ(f.NbqCommand3.caption(), QStringLiteral("Modifier"));
      const double v = ValeurTexte(garde.left(2));
      if (v >= 8 && v <= 40) m_travail[static_cast<size_t>(a)] = static_cast<int>(v);
    }
    switch (entier(0, 4)) {
      case 0:  // "Par défaut", then "Quitter"
        clic(f.NbqCommand2, [&f] { f.NbqCommand2_Click(); });
        for (int i = 0; i < 9; ++i) m_travail[static_cast<size_t>(i)] = i == 8 ? 16 : 10;
        [[fallthrough]];
      case 1:
      case 2:  // "Quitter": the working copy comes into force
        clic(f.NbqCommand1[1], [&f] { f.NbqCommand1_Click(1); });
        m_enVigueur = m_travail;
        break;
      case 3:  // "Annuler", then "Quitter"
        clic(f.NbqCommand1[0], [&f] { f.NbqCommand1_Click(0); });
        m_travail = m_enVigueur;
        clic(f.NbqCommand1[1], [&f] { f.NbqCommand1_Click(1); });
        break;
      default:  // the hidden command closes the panel and keeps the working copy as it is
        f.Quitter_Click();
        break;
    }
    ASSERT_FALSE(f.PicNbQ.visible());
    for (int i = 0; i < 9; ++i)
      ASSERT_EQ(f.EtiMenu[i].tag(), QString::number(m_enVigueur[static_cast<size_t>(i)])) << i;
  }

  void options() {
    Form1& f = *w;
    if (f.windowState() != EtatFenetre::Normal) return;
    clic(f.Options, [&f] { f.Options_Click(); });
    EXPECT_TRUE(f.PictZoom.visible());
    if (chance(0.6)) {
      const int i = entier(0, 10);
      clic(f.LblZoom[i], [&f, i] { f.LblZoom_Click(i); });
    }
    if (chance(0.6)) {
      const int i = entier(0, 3);
      clic(f.LblForme[i], [&f, i] { f.LblForme_Click(i); });
    }
    verifieFenetre();
    EXPECT_GE(f.left(), 0);
    EXPECT_GE(f.top(), 0);
    EXPECT_LE(f.left() + f.width(), f.screenWidth() + 1);
    EXPECT_LE(f.top() + f.height(), f.screenHeight() - 15 + 1);
    // The mouse back over the menu's entries closes the panel.
    f.Menu_MouseMove(f.EtiMenu[0].top());
    EXPECT_FALSE(f.PictZoom.visible());
  }

  std::mt19937 m_alea;
  std::array<int, 9> m_enVigueur{}, m_travail{};
  bool m_pauseFaite = false;
};

// A screen of 1024 x 768 and a wide one of 1920 x 1080 pixels, in twips, each with its own
// draws.
struct Ecran {
  const char* nom;
  float largeur, hauteur;
  unsigned graine;
};
void PrintTo(const Ecran& e, std::ostream* os) { *os << e.nom; }
class Endurance : public testing::TestWithParam<Ecran> {};

TEST_P(Endurance, CinqMilleQuestionsDeToutesLesActivites) {
  Eleve e(GetParam().graine, GetParam().largeur, GetParam().hauteur);
  Form1& f = *e.w;
  std::mt19937 ordre(GetParam().graine);
  std::array<int, 9> activites{0, 1, 2, 3, 4, 5, 6, 7, 8};
  std::optional<Memoire> apresPremiere;
  while (e.questions < QuestionsVoulues) {
    std::shuffle(activites.begin(), activites.end(), ordre);
    for (int a : activites) {
      e.partie(a);
      if (HasFailure()) return;
      if (!apresPremiere && e.bilans[static_cast<size_t>(a)] > 0) apresPremiere = memoire(f);
      e.entreDeuxParties();
      if (HasFailure()) return;
    }
  }
  for (int a = 0; a < 9; ++a) EXPECT_GT(e.bilans[static_cast<size_t>(a)], 0) << "activity " << a + 1;

  ASSERT_TRUE(apresPremiere.has_value());
  const Memoire fin = memoire(f);
  // Escape on the menu ends the program.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus ? focus : e.w.f.get(), Qt::Key_Escape);
  EXPECT_TRUE(e.w.termine);
  EXPECT_LE(fin.ko - apresPremiere->ko, 5 * 1024)
      << "memory grew from " << apresPremiere->ko << " kB to " << fin.ko << " kB over "
      << e.parties << " runs";
  std::printf("[ endurance ] %d questions in %d runs; memory %ld kB after the first run, %ld kB "
              "at the end (resident %ld kB, then %ld kB)\n",
              e.questions, e.parties, apresPremiere->ko, fin.ko, apresPremiere->residentKo,
              fin.residentKo);
  std::printf("[ endurance ] %d runs maximized; answers: %d right, %d right through Qt events, %d "
              "in another writing, %d wrong, %d late, %d End, %d paused, %d Escape\n",
              e.partiesAgrandies, e.gestes[0], e.gestes[1], e.gestes[2], e.gestes[3], e.gestes[4],
              e.gestes[5], e.gestes[6], e.gestes[7]);
}

INSTANTIATE_TEST_SUITE_P(Ecrans, Endurance,
                         testing::Values(Ecran{"quatreTiers", 15360, 11520, 20261231},
                                         Ecran{"large", 28800, 16200, 4031977}),
                         [](const testing::TestParamInfo<Ecran>& i) { return i.param.nom; });

}  // namespace
