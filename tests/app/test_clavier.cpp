// SPDX-License-Identifier: GPL-3.0-or-later
// The key handler: typing an answer, the keys of every screen, and its resistance to any input.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <random>

#include "activities/decimals/NotationScientifique.h"
#include "app/Echelle.h"
#include "support/Aides.h"
#include "support/Fenetre.h"

namespace {

struct Touche {
  int code, shift;
};

// A key sequence written as characters: a digit is the top-row digit (Shift held), "k5" the keypad
// 5, "-" the minus key, "m" the keypad minus, "(" ")" "," as typed, "." Shift+".", "p" the keypad
// decimal, "<" Backspace, ">" Delete; "^3" puts the caret at 3 and "~12" selects 2 characters
// from position 1.
void tape(Fenetre& w, const char* suite) {
  for (const char* c = suite; *c; ++c) {
    Touche t{0, 0};
    switch (*c) {
      case '^': w->RéponseBox.setSelStart(*++c - '0'); continue;
      case '~': {
        const int debut = *++c - '0';
        const int n = *++c - '0';
        w->RéponseBox.setSelStart(debut);
        w->RéponseBox.setSelLength(n);
        continue;
      }
      case 'k': t = {96 + (*++c - '0'), 0}; break;
      case '-': t = {54, 0}; break;
      case 'm': t = {109, 0}; break;
      case '(': t = {53, 0}; break;
      case ')': t = {219, 0}; break;
      case ',': t = {188, 0}; break;
      case '.': t = {190, touche::Shift}; break;
      case 'p': t = {110, 0}; break;
      case '<': t = {touche::Retour, 0}; break;
      case '>': t = {touche::Suppr, 0}; break;
      default:
        if (*c < '0' || *c > '9') {
          ADD_FAILURE() << "no key for " << *c;
          continue;
        }
        t = {48 + (*c - '0'), touche::Shift};
        break;
    }
    w->Form_KeyUp(t.code, t.shift);
  }
}

// Every edit of the answer, from a fresh question: the box's text and caret afterwards.
TEST(ClavierEdition, SuitesDeTouches) {
  const struct {
    int activite;
    const char* touches;
    const char* texte;
    int caret;
  } cas[] = {
      {1, "12,5", "12,5", 4},
      {1, "k1k2pk5", "12,5", 4},
      {1, "12.5", "12,5", 4},
      {1, ",12", "12", 2},            // no comma first
      {1, "1,2,3", "1,23", 4},        // a single comma
      {0, "-,", "– ", 2},             // no comma after the sign
      {0, "-7", "– 7", 3},
      {0, "m7-m", "– 7", 3},          // a single sign
      {6, "-7", "7", 1},              // no sign in approximate values
      {0, "123456", "123456", 6},
      {0, "1234567", "123456", 6},    // the box holds 6 characters
      {0, "1234^0-", "– 1234", 2},
      {0, "12345^0-", "12345", 0},    // the sign needs two free places
      {0, "45^0-", "– 45", 2},
      {0, "45^1-", "45", 1},          // the sign goes first only
      {0, "(5", "5", 1},              // brackets only in missing factors
      {4, "(", "( ", 2},
      {4, "5^0(", "( 5", 3},
      {4, "(-5)", "( – 5 )", 5},
      {4, "(-5)<", "( –  )", 4},
      {4, "(-5)<<", "(  )", 2},
      {4, "(-5)<<<", "", 0},          // both brackets at once
      {4, "(5^1-", "( – 5", 4},       // the sign goes inside the opening
      {4, "(5^2-", "( – 5", 4},
      {4, "(5^0-", "( 5", 0},
      {4, "(5^2)", "( 5", 2},         // the closing goes at the end only
      {4, "(5)^5<", "( 5", 3},
      {4, "(5)^4<", "( 5", 3},        // the blank of the closing takes the closing with it
      {4, "(-5)^1<", "– 5", 0},
      {4, "(-5)^2<", "– 5", 0},
      {4, "(-5)^3<", "( 5 )", 2},
      {4, "(-5)^0>", "– 5", 0},
      {4, "(-5)^2>", "( 5 )", 2},
      {4, "(-5)^6>", "( – 5", 5},
      {4, "(-5)^4>", "( –  )", 4},    // the closing keeps its own blank
      {0, "-5^0>", "5", 0},
      {0, "-5^2>", "– ", 2},
      {1, "1,5^1>", "15", 1},
      {1, "12,5<<", "12", 2},
      {1, "5,2^1<", "2", 0},          // a comma left first goes with the digit
      {1, "5,2^0>", "2", 0},
      {0, "-5^1<", "5", 0},
      {0, "-5^2<", "5", 0},
      {0, "5^0<", "5", 0},            // nothing before the caret
      {0, "-5^07", "– 75", 3},        // a digit never goes before the sign
      {0, "-5^17", "– 75", 3},
      {4, "(-5)^07", "( – 75 )", 5},  // nor inside the brackets
      {4, "(5)^59", "( 59 )", 4},
      {1, "12,5~027", "75", 1},       // a selection is replaced
      {1, "12,5~22<", "12", 2},
      {1, "12,5~13>", "1", 1},
      {0, "-5~01<", "– 5", 0},       // Backspace with nothing before the selection
      {0, "-5~21<", "– ", 2},
      {4, "(-5)~02>", "– 5", 0},
      {4, "(-5)~52<", "( – 5", 5},
      // A selection that cuts a blank of the sign or of the brackets leaves them whole.
      {0, "-5308~11k9", "– 5308", 1},
      {1, "-53~11k9", "– 953", 3},
      {4, "(5)~11-", "( – 5 )", 4},
      {4, "(-5)~21<", "( 5 )", 2},
  };
  Fenetre w;
  for (const auto& c : cas) {
    w->EtiMenu_Click(c.activite);
    tape(w, c.touches);
    const QString attendu = QString::fromUtf8(c.texte);
    EXPECT_EQ(w->RéponseBox.text(), attendu) << c.activite + 1 << " " << c.touches;
    EXPECT_EQ(w->state.ReponseTapee, attendu) << c.activite + 1 << " " << c.touches;
    EXPECT_EQ(w->RéponseBox.selStart(), c.caret) << c.activite + 1 << " " << c.touches;
    w->AfficheMenu();
  }
}

// In missing factors the box grows with the answer and the rest of the product follows it.
TEST(ClavierEdition, LargeurDeLaBoiteDesFacteursManquants) {
  Fenetre w;
  w->EtiMenu_Click(4);
  for (const char* suite : {"(", "-", "5", "5", "<"}) {
    tape(w, suite);
    const float largeur =
        w->state.Zoom * 180 + w->Bandeau[0].textWidth(w->state.ReponseTapee);
    EXPECT_FLOAT_EQ(w->RéponseBox.width(), largeur) << suite;
    EXPECT_FLOAT_EQ(w->Nb[2].left(), w->RéponseBox.left() + largeur) << suite;
  }
  EXPECT_EQ(w->RéponseBox.selStart(), 5);
}

TEST(ClavierEcrans, ToucheDuMenu) {
  const struct {
    Touche t;
    int activite;
  } cas[] = {{{51, touche::Shift}, 2}, {{51, 0}, 2},  {{99, 0}, 2},
             {{49, touche::Ctrl}, 0},  {{105, 0}, 8}, {{48, touche::Shift}, -1},
             {{96, 0}, -1},            {{80, 0}, -1}};
  for (const auto& c : cas) {
    Fenetre w;
    w->Form_KeyUp(c.t.code, c.t.shift);
    EXPECT_EQ(w->state.Activite, c.activite) << c.t.code << " " << c.t.shift;
    EXPECT_FALSE(w->PicNbQ.visible());
  }
  Fenetre w;
  w->Form_KeyUp(80, touche::Ctrl | touche::Shift);
  EXPECT_FALSE(w->PicNbQ.visible());
  w->Form_KeyUp(80, touche::Ctrl);
  EXPECT_TRUE(w->PicNbQ.visible());
  // The open panel takes no key of the handler: neither an activity nor the end.
  w->Form_KeyUp(51, touche::Shift);
  w->Form_KeyUp(touche::Echap, 0);
  EXPECT_EQ(w->state.Activite, -1);
  EXPECT_FALSE(w.termine);
  w->PicNbQ.hide();
  w->Form_KeyUp(touche::Echap, 0);
  EXPECT_TRUE(w.termine);
}

TEST(ClavierEcrans, EntreeFinEtEchap) {
  Fenetre w;
  w->EtiMenu_Click(0);
  w->Form_KeyUp(touche::Entree, 0);
  EXPECT_TRUE(w->RéponseBox.visible());  // an empty answer is not confirmed
  EXPECT_TRUE(w->Timer1.enabled());
  w->Form_KeyUp(touche::Fin, touche::Ctrl);
  EXPECT_TRUE(w->RéponseBox.visible());
  w->Form_KeyUp(touche::Fin, 0);
  EXPECT_FALSE(w->RéponseBox.visible());  // the correction is asked for
  EXPECT_FALSE(w->state.ReponseTapee.isEmpty());

  w->EtiMenu_Click(1);
  tape(w, "7");
  w->Form_KeyUp(touche::Echap, 0);
  EXPECT_TRUE(w->Menu.visible());
  EXPECT_EQ(w->state.Activite, -1);
  EXPECT_EQ(w->state.NbQuestions, 0);
  EXPECT_FALSE(w.termine);

  w->EtiMenu_Click(1);
  tape(w, "7");
  w->Form_KeyUp(touche::Entree, 0);
  EXPECT_FALSE(w->RéponseBox.visible());
  EXPECT_FALSE(w->Timer1.enabled() && w->state.AttenteSuite == 0);
}

// A question of 15 seconds, with nothing else.
struct QuestionDe15s : Activity {
  void ask(Form1& f) override { f.state.TempsLimite = 15.0 / 86400; }
  void correct(Form1&) override {}
};

// One pause per run: the clock of that question stops for good; the next question runs again.
TEST(ClavierEcrans, PauseUneFoisParPartie) {
  Fenetre w;
  w->remplaceActivite(0, std::make_unique<QuestionDe15s>());
  w->EtiMenu_Click(0);
  w.attends(3);
  w->Form_KeyUp(touche::Pause, touche::Ctrl);
  EXPECT_EQ(w->state.EnPause, 0);
  w->Form_KeyUp(touche::Pause, 0);
  EXPECT_EQ(w->state.EnPause, -1);
  EXPECT_TRUE(w->Rapide[2].toolTip().isEmpty());
  EXPECT_FALSE(w->Timer1.enabled());
  const float barre = w->Temps.width();
  w.attends(600);
  EXPECT_EQ(w->Temps.width(), barre);
  EXPECT_TRUE(w->RéponseBox.visible());
  EXPECT_EQ(w->state.TempsEcoule, 0);

  w->NouvelleQuestion();
  w->Form_KeyUp(touche::Pause, 0);
  EXPECT_TRUE(w->Timer1.enabled());
  w.attends(30);
  EXPECT_EQ(w->state.TempsEcoule, -1);

  // A new run has its pause again.
  w->AfficheMenu();
  w->EtiMenu_Click(0);
  w->Form_KeyUp(touche::Pause, 0);
  EXPECT_FALSE(w->Timer1.enabled());
}

// After a bad verdict Space acts once the hint is shown; at the summary only R acts, once its
// hint is shown.
TEST(ClavierEcrans, VerdictEtBilan) {
  Fenetre w;
  w->EtiMenu_Click(0);
  auto verdict = [&](bool bilan) {
    w->RéponseBox.hide();
    w->Vu.show();
    w->Faux.show();
    w->BonneRéponse.show();
    w->Label2.hide();
    if (bilan) w->Fin.show();
  };
  verdict(false);
  const short questions = w->state.NbQuestions;
  w->Form_KeyUp(touche::Espace, 0);
  w->Form_KeyUp(82, 0);
  EXPECT_TRUE(w->Faux.visible());
  EXPECT_EQ(w->state.NbQuestions, questions);
  w->Label2.show();
  w->Form_KeyUp(82, 0);
  EXPECT_TRUE(w->Faux.visible());
  w->Form_KeyUp(touche::Espace, 0);
  EXPECT_FALSE(w->Faux.visible());
  EXPECT_FALSE(w->BonneRéponse.visible());
  EXPECT_TRUE(w->RéponseBox.visible());
  EXPECT_EQ(w->state.NbQuestions, questions + 1);

  verdict(true);
  w->Faux.hide();
  w->Form_KeyUp(82, 0);
  EXPECT_TRUE(w->Fin.visible());
  w->Label2.show();
  w->Form_KeyUp(touche::Espace, 0);
  w->Form_KeyUp(touche::Echap, 0);
  EXPECT_TRUE(w->Fin.visible());
  EXPECT_FALSE(w.termine);
  w->Form_KeyUp(82, 0);
  EXPECT_FALSE(w->Fin.visible());
  EXPECT_TRUE(w->Menu.visible());
  EXPECT_EQ(w->state.Activite, -1);
}

// A question of scientific notation as its generator leaves it: the decimal number and "=" on the
// line, "×10" waiting for the mantissa, the box for 6 characters. The keys are the activity's own.
struct Scientifique : NotationScientifique {
  explicit Scientifique(bool ecritureScientifique) : sci(ecritureScientifique) {}
  void ask(Form1& f) override {
    m_etape = sci ? Etape::Mantisse : Etape::Decimale;
    f.Nb[0].setCaption(QStringLiteral("0,0345"));
    f.Nb[0].show();
    f.Nb[1].setCaption(QStringLiteral("="));
    f.Nb[1].show();
    if (sci) {
      f.Nb[3].setCaption(QStringLiteral("×10"));
      f.RéponseBox.setMaxLength(6);
      f.RéponseBox.setLeft(f.Nb[0].left() + 2000);
      f.state.Texte2 = QString();
    } else {
      f.Nb[2].setCaption(QStringLiteral("– 2"));
      f.Nb[2].show();
      f.Nb[3].setCaption(QStringLiteral("="));
      f.Nb[3].show();
    }
    f.state.TempsLimite = 40.0 / 86400;
  }
  void correct(Form1&) override {}
  bool sci;
};

TEST(ClavierEdition, ExposantDeLEcritureScientifique) {
  Fenetre w;
  w->remplaceActivite(7, std::make_unique<Scientifique>(true));
  w->EtiMenu_Click(7);
  Form1& f = *w;
  const float Z = f.state.Zoom;

  f.Form_KeyUp(106, 0);  // nothing typed yet: no mantissa to keep
  EXPECT_FALSE(f.Nb[3].visible());
  EXPECT_EQ(f.state.ValeurLue, QStringLiteral("F"));

  tape(w, "3,5");
  f.Form_KeyUp(106, 0);
  EXPECT_EQ(f.Nb[2].caption(), QStringLiteral("3,5"));
  EXPECT_EQ(f.state.Texte2, QStringLiteral("3.5"));
  EXPECT_TRUE(f.state.ValeurLue.isEmpty());
  EXPECT_TRUE(f.state.ReponseTapee.isEmpty());
  EXPECT_TRUE(f.RéponseBox.text().isEmpty());
  for (int i : {2, 3, 4}) EXPECT_TRUE(f.Nb[i].visible()) << i;
  EXPECT_FLOAT_EQ(f.Nb[3].left(), f.Nb[2].left() + f.Nb[2].width() + Z * 90);
  EXPECT_FLOAT_EQ(f.Nb[4].left(), f.Nb[3].left() + f.Nb[3].width() + Z * 90);
  EXPECT_FLOAT_EQ(f.RéponseBox.left(), f.Nb[4].left());
  EXPECT_FLOAT_EQ(f.RéponseBox.top(), f.Nb[0].top() - Z * 90);
  EXPECT_FLOAT_EQ(f.RéponseBox.fontSize(), TaillePolice(Z, 27));

  tape(w, "-4");
  EXPECT_EQ(f.RéponseBox.text(), QStringLiteral("– 4"));
  f.Form_KeyUp(220, 0);  // the step is taken once
  EXPECT_EQ(f.Nb[2].caption(), QStringLiteral("3,5"));
  EXPECT_EQ(f.RéponseBox.text(), QStringLiteral("– 4"));

  tape(w, "<<");
  EXPECT_TRUE(f.RéponseBox.text().isEmpty());
  EXPECT_TRUE(f.Nb[3].visible());
  tape(w, "<");  // at the start of the empty exponent: back to the mantissa
  EXPECT_EQ(f.RéponseBox.text(), QStringLiteral("3,5"));
  EXPECT_EQ(f.state.ReponseTapee, QStringLiteral("3,5"));
  EXPECT_EQ(f.RéponseBox.selStart(), 3);
  EXPECT_EQ(f.state.ValeurLue, QStringLiteral("3.5"));
  EXPECT_FALSE(f.Nb[3].visible());
  EXPECT_FALSE(f.Nb[4].visible());
  EXPECT_FLOAT_EQ(f.RéponseBox.top(), f.Nb[0].top());
  EXPECT_FLOAT_EQ(f.RéponseBox.left(), f.Nb[2].left());
  EXPECT_FLOAT_EQ(f.RéponseBox.fontSize(), TaillePolice(Z, 32));

  tape(w, "<7");
  f.Form_KeyUp(220, 0);  // the * key takes the step again
  EXPECT_EQ(f.Nb[2].caption(), QStringLiteral("3,7"));
  EXPECT_EQ(f.state.Texte2, QStringLiteral("3.7"));
}

// In the decimal writing the exponent belongs to the question: Backspace changes nothing.
TEST(ClavierEdition, EcritureDecimaleSansRetourArriere) {
  Fenetre w;
  w->remplaceActivite(7, std::make_unique<Scientifique>(false));
  w->EtiMenu_Click(7);
  const float haut = w->RéponseBox.top();
  tape(w, "<");
  tape(w, "5^0<");
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("5"));
  EXPECT_EQ(w->Nb[2].caption(), QStringLiteral("– 2"));
  EXPECT_TRUE(w->Nb[3].visible());
  EXPECT_EQ(w->RéponseBox.top(), haut);
  w->Form_KeyUp(106, 0);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("5"));
}

// Real key events reach the answer box through the window's preview; the focus stays in the box.
TEST(ClavierEcrans, ChiffresParDesEvenementsQt) {
  Fenetre w;
  w->EtiMenu_Click(1);
  QWidget* boite = w->RéponseBox.widget();
  QTest::keyClick(boite, Qt::Key_1);
  QTest::keyClick(boite, Qt::Key_2);
  QTest::keyClick(boite, Qt::Key_Comma);
  QTest::keyClick(boite, Qt::Key_5, Qt::KeypadModifier);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("12,5"));
  QTest::keyClick(boite, Qt::Key_Backspace);
  QTest::keyClick(w.f.get(), Qt::Key_Minus);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("12,"));
  QTest::keyClick(boite, Qt::Key_Home);
  QTest::keyClick(boite, Qt::Key_Minus);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("– 12,"));
}

// The focus leaves the answer box only towards the hidden confirming command, and only once
// something is typed.
TEST(ClavierEcrans, LeFocusResteDansLaBoite) {
  Fenetre w;
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.f.get()));
  w->EtiMenu_Click(0);
  w->RéponseBox.setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->RéponseBox.hasFocus());
  const struct {
    const char* touches;
    CommandButton Form1::*vers;
    bool revient;
  } cas[] = {{"", &Form1::EntréeRéponse, true},
             {"7", &Form1::Vu, true},
             {"7", &Form1::EntréeRéponse, false}};
  for (const auto& c : cas) {
    w->NouvelleQuestion();
    tape(w, c.touches);
    QCoreApplication::processEvents();
    ((*w).*(c.vers)).show();
    ((*w).*(c.vers)).setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->RéponseBox.hasFocus(), c.revient) << c.touches;
    w->Vu.hide();
  }
}

// Any key, with any shift state, on any screen: nothing breaks and the answer keeps its form.
TEST(ClavierFuzz, CentMilleTouchesAuHasard) {
  std::vector<int> codes = {8,  9,   13,  19,  27,  32,  35,  46, 53,
                            54, 106, 109, 110, 188, 190, 219, 220};
  for (int c = 48; c <= 57; ++c) codes.push_back(c);
  for (int c = 65; c <= 90; ++c) codes.push_back(c);
  for (int c = 96; c <= 105; ++c) codes.push_back(c);
  std::mt19937 gen(20261231);
  std::uniform_int_distribution<size_t> uneTouche(0, codes.size() - 1);
  std::uniform_int_distribution<int> unEtat(0, 7), cent(0, 99);

  Fenetre w;
  Form1& f = *w;
  int vus[5] = {};  // menu, answering, verdict, summary, other
  for (int n = 0; n < 100000; ++n) {
    int code = codes[uneTouche(gen)];
    int shift = cent(gen) < 50 ? unEtat(gen) : (code >= 48 && code <= 57 ? touche::Shift : 0);
    // Keys that end the program, a run or a question are rarer, so that the answers grow long.
    if ((code == touche::Echap || code == touche::Entree || code == touche::Fin) && cent(gen) < 80)
      code = 96 + cent(gen) % 10;
    if (cent(gen) < 10 && f.RéponseBox.visible()) {
      const int lg = static_cast<int>(f.RéponseBox.text().size());
      f.RéponseBox.setSelStart(cent(gen) % (lg + 2));
      if (cent(gen) < 30) f.RéponseBox.setSelLength(cent(gen) % (lg + 1));
    }
    // Through the window's entry, which holds keys during the pause after a good answer.
    f.entree([&f, code, shift] { f.Form_KeyUp(code, shift); });
    if (cent(gen) < 5) w.attends(1 + cent(gen) % 5);

    if (w.termine) {  // Escape on the menu: a new start
      w.termine = false;
      f.EtiMenu_Click(cent(gen) % 9);
    }
    if (f.PicNbQ.visible() && cent(gen) < 20) f.PicNbQ.hide();  // its own "Quitter"
    if (!f.LblEnonceQuestion.visible()) {
      ++vus[0];
    } else if (f.Vu.visible()) {
      ++vus[f.Fin.visible() ? 3 : 2];
      if (!f.Label2.visible() && cent(gen) < 20) {
        w.attends(5);
        if (!f.Timer1.enabled()) f.Label2.show();  // a verdict shown here has no wait running
      }
    } else if (f.RéponseBox.visible()) {
      ++vus[1];
      if (cent(gen) < 2) {
        // Now and then a run further on (activity 8 then asks for the scientific writing), or its
        // last good answer, to reach the summary.
        const short bonnes = f.state.BonnesDemandees;
        if (cent(gen) < 50 || f.state.EcritureAttendue == QStringLiteral("G")) {
          f.state.NbBonnes = static_cast<short>(cent(gen) % std::max<short>(bonnes, 1));
        } else {
          f.state.NbBonnes = static_cast<short>(bonnes - 1);
          f.state.ReponseTapee = f.state.EcritureAttendue;
          f.RéponseBox.setText(f.state.EcritureAttendue);
          f.Form_KeyUp(touche::Entree, 0);
          continue;
        }
      }
      const QString t = f.RéponseBox.text();
      ASSERT_EQ(t, f.state.ReponseTapee) << n;
      ASSERT_TRUE(formeAffichee(t)) << n << " [" << t.toStdString() << "] activity "
                                    << f.state.Activite + 1;
      ASSERT_LE(t.size(), f.RéponseBox.maxLength()) << n;
      ASSERT_TRUE(f.state.Activite == 4 || !t.contains(QLatin1Char('('))) << n;
      ASSERT_TRUE(f.state.Activite != 6 || !t.contains(QChar(0x2013))) << n;
    } else {
      // Between judging and its verdict (or where judging shows nothing yet): the screen a
      // verdict or a summary would show, so that their keys are tried as well.
      ++vus[4];
      if (f.Timer1.enabled()) {
        w.attends(1);
        continue;
      }
      f.RéponseBox.hide();
      f.Vu.show();
      f.Faux.setForeColor(RGB(128, 0, 0));
      f.Faux.show();
      if (cent(gen) < 30) {
        f.Faux.hide();
        f.Fin.show();
        f.Label2.setCaption(QStringLiteral("Tape la touche R pour revenir au menu"));
      }
      f.Label2.setVisible(cent(gen) < 50);
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_GT(vus[i], 100) << i;
}

}  // namespace
