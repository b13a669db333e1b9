// SPDX-License-Identifier: GPL-3.0-or-later
// Activity 9: expressions of relative integers, their value, and the worked correction.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>

#include "activities/calculations/Calculs.h"
#include "tests/support/Aides.h"
#include "tests/support/Fenetre.h"

namespace {

// The draw that gives k from round(Rnd × n) + lo (a quarter below k, so that no tie is met).
float pour(int k, int lo, float n) { return std::max(0.f, (static_cast<float>(k - lo) - 0.25f) / n); }
// A sign-change draw: under every probability used, or above all of them.
float signe(int x) { return x < 0 ? 0.f : 0.99f; }

// The draws that produce a question of form f with these numbers (after their signs), when no
// redraw and no preparation applies.
std::vector<float> script(float m, int f, int a, int b, int c, int d = 0) {
  std::vector<float> v{pour(std::abs(a), 2, m), pour(std::abs(b), 2, m), pour(std::abs(c), 2, m),
                       pour(f, 0, 16)};
  if (f == 12 || f == 13) v.insert(v.end(), {pour(std::abs(d), 1, 8), signe(a), signe(c), signe(d)});
  else if (f >= 14) v.insert(v.end(), {pour(std::abs(d), 3, 5), signe(a), signe(c)});
  else v.insert(v.end(), {signe(a), signe(b), signe(c)});
  return v;
}

// An evaluator of the written expressions, independent of the generator: integers, "+", the
// long dash "–" followed by a blank, "×" and brackets, every token between single blanks. A
// minus sign of a number is accepted only at the start or right after an opening bracket, so
// that a negative number written after an operator without brackets is refused.
class Evaluateur {
 public:
  static std::optional<long> valeur(const QString& texte) {
    Evaluateur e;
    e.m_jetons = texte.split(QLatin1Char(' '));
    for (const QString& j : e.m_jetons)
      if (j.isEmpty()) return std::nullopt;  // a double, leading or trailing blank
    auto v = e.somme();
    if (!v || e.m_pos != e.m_jetons.size()) return std::nullopt;
    return v;
  }

 private:
  QString jeton() const { return m_pos < m_jetons.size() ? m_jetons[m_pos] : QString(); }
  std::optional<long> somme() {
    auto v = produit();
    while (v && (jeton() == QStringLiteral("+") || jeton() == Tiret)) {
      const bool plus = jeton() == QStringLiteral("+");
      ++m_pos;
      auto w = produit();
      if (!w) return std::nullopt;
      v = plus ? *v + *w : *v - *w;
    }
    return v;
  }
  std::optional<long> produit() {
    auto v = facteur(true);
    while (v && jeton() == QStringLiteral("×")) {
      ++m_pos;
      auto w = facteur(false);
      if (!w) return std::nullopt;
      v = *v * *w;
    }
    return v;
  }
  std::optional<long> facteur(bool signeAdmis) {
    const QString j = jeton();
    if (j == Tiret) {
      if (!signeAdmis || !(m_pos == 0 || m_jetons[m_pos - 1] == QStringLiteral("("))) return std::nullopt;
      ++m_pos;
      auto v = facteur(false);
      if (!v) return std::nullopt;
      return -*v;
    }
    if (j == QStringLiteral("(")) {
      ++m_pos;
      auto v = somme();
      if (!v || jeton() != QStringLiteral(")")) return std::nullopt;
      ++m_pos;
      return v;
    }
    bool ok = false;
    const long n = j.toLong(&ok);
    if (!ok || j.startsWith(QLatin1Char('-')) || j.startsWith(QLatin1Char('+'))) return std::nullopt;
    ++m_pos;
    return n;
  }
  QStringList m_jetons;
  qsizetype m_pos = 0;
};

// A window and a fresh activity 9 asked directly, its state set for a run with good answers.
struct Calcul : ::testing::Test {
  Fenetre w;
  Calculs act;
  void SetUp() override {
    w->state.Activite = 8;
    w->state.NbBonnes = 1;
    w->state.Zoom = 1;
  }
  void pose(const std::vector<float>& tirages) {
    w.random.push(tirages);
    act.ask(*w);
    ASSERT_EQ(w.random.remaining(), 0u) << "the question did not use exactly its scripted draws";
  }
  QStringList corrige() {
    w->Commentaire.cls();
    act.correct(*w);
    return w->Commentaire.printedLines();
  }
};

struct Exemple {
  int f, a, b, c, d;
  const char *E, *valeur, *ecriture, *texte3, *texte6;
};

TEST_F(Calcul, ExamplesGiveTheirExpressionValueAndChain) {
  const Exemple exemples[] = {
      {0, 7, 3, -4, 0, "7 + 3 × ( – 4 )", "-5", "– 5", "3 × ( – 4 )", "7 + 3 × ( – 4 ) = 7 – 12 = – 5"},
      {1, 7, -3, 4, 0, "7 – 3 × 4", "-5", "– 5", "– 3 × 4", "7 – 3 × 4 = 7 – 12 = – 5"},
      {3, 4, -5, 6, 0, "4 × ( – 5 ) + 6", "-14", "– 14", "4 × ( – 5 ) ", "4 × ( – 5 ) + 6 = – 20 + 6 = – 14"},
      {4, 3, 5, -7, 0, "3 × 5 – ( – 7 )", "22", "22", "3 × 5", "3 × 5 – ( – 7 ) = 15 + 7 = 22"},
      {5, -3, 5, 7, 0, "– 3 × 5 – 7", "-22", "– 22", "– 3 × 5", "– 3 × 5 – 7 = – 15 – 7 = – 22"},
      {6, -3, 5, -7, 0, "– 3 × ( 5 – 7 )", "6", "6", "5 – 7", "– 3 × ( 5 – 7 ) = – 3 × ( – 2 ) = 6"},
      {8, -3, 5, -4, 0, "( – 3 + 5 ) × ( – 4 )", "-8", "– 8", "– 3 + 5", "( – 3 + 5 ) × ( – 4 ) = 2 × ( – 4 ) = – 8"},
      {9, 7, -3, 5, 0, "7 – ( – 3 + 5 )", "5", "5", "", "7 – ( – 3 + 5 ) = 7 + 3 – 5 = 10 – 5 = 5"},
      {10, -6, 4, 3, 0, "– 6 – ( 4 + 3 )", "-13", "– 13", "", "– 6 – ( 4 + 3 ) = – 6 – 4 – 3 = – 13"},
      {12, 7, 3, 5, 2, "7 – 3 – 5 + 2", "1", "1", "", "7 – 3 – 5 + 2 = 9 – 8 = 1"},
      {13, -4, 6, -3, 8, "– 4 – 6 + 3 + 8", "1", "1", "", "– 4 – 6 + 3 + 8 = 11 – 10 = 1"},
      {14, -3, 4, 5, 6, "– 3 × 4 + 5 × 6", "18", "18", "– 3 × 4", "– 3 × 4 + 5 × 6 = – 12 + 30 = 18"},
      {16, 7, 2, -3, 8, "7 × 2 – 3 × 8", "-10", "– 10", "7 × 2", "7 × 2 – 3 × 8 = 14 – 24 = – 10"},
  };
  for (const Exemple& x : exemples) {
    SCOPED_TRACE(x.E);
    Calculs neuf;  // an empty form history for each row
    w->state.Precedent1 = w->state.Precedent2 = 0;
    w->state.Nombre4 = 99;
    w.random.push(script(8, x.f, x.a, x.b, x.c, x.d));
    neuf.ask(*w);
    ASSERT_EQ(w.random.remaining(), 0u);
    const ProgramState& s = w->state;
    EXPECT_EQ(w->Nb[0].caption(), QString::fromUtf8(x.E));
    EXPECT_EQ(w->Nb[1].caption(), QStringLiteral("="));
    EXPECT_EQ(s.ValeurAttendue, QString::fromUtf8(x.valeur));
    EXPECT_EQ(s.EcritureAttendue, QString::fromUtf8(x.ecriture));
    EXPECT_EQ(w->BonneRéponse.caption(), QString::fromUtf8(x.E) + " = " + QString::fromUtf8(x.ecriture));
    EXPECT_EQ(s.Texte3, QString::fromUtf8(x.texte3));
    EXPECT_EQ(s.Texte6, QString::fromUtf8(x.texte6));
    EXPECT_EQ(s.Indicateur, x.f <= 5 ? 0 : x.f <= 8 ? -1 : 2);
    EXPECT_EQ(s.Nombre1, x.a);
    EXPECT_EQ(s.Nombre2, x.b);
    EXPECT_EQ(s.Nombre3, x.c);
    EXPECT_EQ(s.Nombre4, x.f >= 12 ? x.d : 99) << "Nombre4 belongs to the four-number forms only";
    EXPECT_EQ(s.Precedent1, std::abs(x.a) + std::abs(x.b));
    EXPECT_EQ(s.Texte4, QString::fromUtf8(x.f == 4 ? "  et transformer la soustraction."
                                          : x.f >= 14 ? "  et  " : ""));
    EXPECT_EQ(s.Texte5, QString::fromUtf8(x.f == 16 ? "– 3 × 8" : x.f == 14 ? "5 × 6" : ""));
    EXPECT_EQ(neuf.historique()[0], x.f);
  }
}

TEST_F(Calcul, PreparationsKeepTheValueAwayFromZero) {
  struct Cas {
    int f, a, b, c;
    const char* E;
    int cFinal;
  } cas[] = {
      {4, 2, 3, 6, "2 × 3 – 5", 5},          // a × b = c: c lowered by 1
      {9, 6, 2, 4, "6 – ( 2 + 3 )", 3},      // a = b + c: c lowered by 1
      {9, 5, 2, 3, "5 – ( 2 + 1 )", 1},      // ... and once more when it then equals b
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.E);
    w->state.Precedent1 = w->state.Precedent2 = 0;
    Calculs neuf;
    w.random.push(script(8, x.f, x.a, x.b, x.c));
    neuf.ask(*w);
    ASSERT_EQ(w.random.remaining(), 0u);
    EXPECT_EQ(w->Nb[0].caption(), QString::fromUtf8(x.E));
    EXPECT_EQ(w->state.Nombre3, x.cFinal);
  }
}

TEST_F(Calcul, GuardsRefuseASignChangeThatWouldMakeZero) {
  // Each row draws every sign change; the guarded ones would bring the value to 0 and are refused.
  struct Cas {
    std::vector<float> tirages;
    const char* E;
  } cas[] = {
      // a + b × c with a = b × c: no sign change of a, b or c can happen.
      {{pour(6, 2, 8), pour(2, 2, 8), pour(3, 2, 8), pour(0, 0, 16), 0, 0, 0}, "6 + 2 × 3"},
      // a – ( b + c ) with c = a + b: b keeps its sign; with b = a + c: c keeps its sign.
      {{pour(2, 2, 8), pour(3, 2, 8), pour(5, 2, 8), pour(9, 0, 16), 0.9f, 0, 0.9f}, "2 – ( 3 + 5 )"},
      {{pour(2, 2, 8), pour(5, 2, 8), pour(3, 2, 8), pour(10, 0, 16), 0.9f, 0.9f, 0}, "2 – ( 5 + 3 )"},
      // a – b – c + d with a = b + c + d: d keeps its sign.
      {{pour(9, 2, 8), pour(3, 2, 8), pour(4, 2, 8), pour(12, 0, 16), pour(2, 1, 8), 0.9f, 0.9f, 0},
       "9 – 3 – 4 + 2"},
      // ... and with a negative a, d keeps its sign too.
      {{pour(3, 2, 8), pour(4, 2, 8), pour(5, 2, 8), pour(12, 0, 16), pour(2, 1, 8), 0, 0.9f, 0},
       "– 3 – 4 – 5 + 2"},
      // a × b + c × d with a × b = c × d.
      {{pour(2, 2, 8), pour(6, 2, 8), pour(4, 2, 8), pour(14, 0, 16), pour(3, 3, 5), 0, 0}, "2 × 6 + 4 × 3"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.E);
    w->state.Precedent1 = w->state.Precedent2 = 0;
    Calculs neuf;
    w.random.push(x.tirages);
    neuf.ask(*w);
    ASSERT_EQ(w.random.remaining(), 0u);
    EXPECT_EQ(w->Nb[0].caption(), QString::fromUtf8(x.E));
  }
}

TEST_F(Calcul, RedrawsOfNumbersAndFourthNumber) {
  w->state.Precedent1 = 7;
  w->state.Precedent2 = 4;
  pose({pour(7, 2, 8),                                     // a = 7, a remembered sum
        pour(3, 2, 8), pour(5, 2, 8),                      // b, c: the whole draw starts again
        pour(4, 2, 8),                                     // a = 4, remembered too
        pour(3, 2, 8), pour(2, 2, 8),                      // b, c
        pour(5, 2, 8),                                     // a = 5
        pour(5, 2, 8), pour(3, 2, 8),                      // b = a: drawn again
        pour(5, 2, 8), pour(3, 2, 8), pour(4, 2, 8),       // c = a, then c = b, then 4
        pour(12, 0, 16),
        pour(3, 1, 8), pour(4, 1, 8), pour(5, 1, 8),       // d equals b, c, a
        pour(2, 1, 8),                                     // 5 – 3 – 4 + 2 = 0
        pour(6, 1, 8),                                     // d = 6
        0.9f, 0.9f, 0.9f});
  EXPECT_EQ(w->Nb[0].caption(), QStringLiteral("5 – 3 – 4 + 6"));
  EXPECT_EQ(w->state.Precedent1, 8);
  EXPECT_EQ(w->state.Precedent2, 7);
  pose({pour(2, 2, 8), pour(3, 2, 8), pour(4, 2, 8), pour(15, 0, 16),
        pour(2, 3, 5), pour(3, 3, 5), pour(4, 3, 5), pour(8, 3, 5),  // d equals a, b, c, then 8
        0.9f, 0.9f});
  EXPECT_EQ(w->Nb[0].caption(), QStringLiteral("2 × 3 + 4 × 8"));
}

TEST_F(Calcul, NumbersComeFromTheSmallRangeUntilTheFirstGoodAnswer) {
  struct Cas {
    short bonnes;
    int haut;
  } cas[] = {{0, 6}, {1, 10}, {7, 10}};
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.bonnes);
    w->state.NbBonnes = x.bonnes;
    std::set<int> vus;
    for (int i = 0; i < 3000; ++i) {
      act.ask(*w);
      const int f = act.historique()[0];
      std::vector<float> nombres{w->state.Nombre1, w->state.Nombre2};
      if (f != 4 && f != 5 && (f < 9 || f > 11)) nombres.push_back(w->state.Nombre3);
      for (float n : nombres) {
        const int k = static_cast<int>(std::abs(n));
        ASSERT_GE(k, 2);
        ASSERT_LE(k, x.haut);
        vus.insert(k);
      }
    }
    EXPECT_EQ(static_cast<int>(vus.size()), x.haut - 1);
  }
}

TEST_F(Calcul, FormHistoryLastsAcrossRunsOfTheSameWindow) {
  // a, b, c = 2, 3, 4 in every question (the small range of a run's start), then the form draws.
  auto nombres = [](std::vector<float> formes, std::vector<float> suite) {
    std::vector<float> v{pour(2, 2, 4), pour(3, 2, 4), pour(4, 2, 4)};
    v.insert(v.end(), formes.begin(), formes.end());
    v.insert(v.end(), suite.begin(), suite.end());
    return v;
  };
  const float f5 = pour(5, 0, 16), f7 = pour(7, 0, 16), f9 = pour(9, 0, 16), f12 = pour(12, 0, 16);
  const std::vector<float> signes{0.9f, 0.9f, 0.9f};
  auto& calculs = dynamic_cast<Calculs&>(*w->activite(8));
  EXPECT_EQ(calculs.historique(), (std::array<int, 3>{-1, -1, -1}));

  w.random.push(nombres({f5}, signes));
  w->EtiMenu_Click(8);
  w.random.push(nombres({f5, f7}, signes));
  w->NouvelleQuestion();
  EXPECT_EQ(calculs.historique(), (std::array<int, 3>{7, 5, -1}));
  w->AfficheMenu();  // the run ends; the next one keeps the history
  w.random.push(nombres({f5, f7, f9}, signes));
  w->EtiMenu_Click(8);
  w.random.push(nombres({f9, f5, f7, f12}, {pour(6, 1, 8), 0.9f, 0.9f, 0.9f}));
  w->NouvelleQuestion();
  EXPECT_EQ(calculs.historique(), (std::array<int, 3>{12, 9, 7}));
  w.random.push(nombres({f5}, signes));  // 5 has left the history
  w->NouvelleQuestion();
  EXPECT_EQ(calculs.historique(), (std::array<int, 3>{5, 12, 9}));
  EXPECT_EQ(w.random.remaining(), 0u);
  EXPECT_EQ(w->Nb[0].caption(), QStringLiteral("2 × 3 – 4"));
}

TEST_F(Calcul, QuestionLineAndTimeLimit) {
  w->state.Zoom = 1.5f;
  w->state.Rapidite = 10;
  w->Nb[0].setLeft(2000);
  w->Nb[2].hide();
  pose(script(8, 8, -3, 5, -4));
  EXPECT_NEAR(w->state.TempsLimite * 86400, 22.5, 1e-9);
  EXPECT_FLOAT_EQ(w->Nb[1].left(), w->Nb[0].left() + w->Nb[0].width() + 180);
  EXPECT_FLOAT_EQ(w->Nb[2].left(), w->Nb[1].left() + w->Nb[1].width() + 180);
  EXPECT_GT(w->Nb[0].width(), w->Nb[1].width()) << "the labels size themselves to their caption";
  EXPECT_EQ(w->RéponseBox.left(), w->Nb[2].left());
  EXPECT_EQ(w->BonneRéponse.left(), 2000);
  EXPECT_TRUE(w->Nb[0].visible());
  EXPECT_TRUE(w->Nb[1].visible());
  EXPECT_FALSE(w->Nb[2].visible());
}

// Many questions from seeded draws: the expression as written, the chain of calculation and the
// expected value agree, the value is never 0, and the memories hold.
TEST_F(Calcul, ManyQuestionsAreSoundAndTheirChainsTrue) {
  std::array<int, 17> parForme{};
  for (int i = 0; i < 30000; ++i) {
    ProgramState& s = w->state;
    s.NbBonnes = static_cast<short>(i % 3);
    const short p1 = s.Precedent1, p2 = s.Precedent2;
    const auto avant = act.historique();
    act.ask(*w);
    const int f = act.historique()[0];
    ++parForme[static_cast<size_t>(f)];
    const QString E = w->Nb[0].caption();
    SCOPED_TRACE(E.toStdString());

    ASSERT_TRUE(std::find(avant.begin(), avant.end(), f) == avant.end());
    ASSERT_NE(std::abs(s.Nombre1), p1);
    ASSERT_NE(std::abs(s.Nombre1), p2);
    ASSERT_EQ(s.Precedent2, p1);

    const auto v = Evaluateur::valeur(E);
    ASSERT_TRUE(v.has_value()) << "unreadable expression";
    ASSERT_NE(*v, 0);
    ASSERT_EQ(s.ValeurAttendue, QString::number(*v));
    const QStringList pas = s.Texte6.split(QStringLiteral(" = "));
    ASSERT_GE(pas.size(), 3);
    ASSERT_EQ(pas.first(), E);
    for (const QString& p : pas) ASSERT_EQ(Evaluateur::valeur(p), v) << p.toStdString();
    ASSERT_EQ(pas.last(), s.EcritureAttendue);
    ASSERT_EQ(w->BonneRéponse.caption(), E + " = " + s.EcritureAttendue);
    ASSERT_EQ(s.Texte2.count(QLatin1Char('\r')), 1);

    ASSERT_TRUE(f < 12 || s.Nombre2 > 0) << "b keeps its sign in the four-number forms";
    ASSERT_TRUE(f < 14 || s.Nombre4 > 0) << "d keeps its sign in the sums of two products";
    ASSERT_TRUE(f >= 14 || f < 12 || s.Nombre4 > 0 || s.Nombre1 > 0)
        << "a negative d comes only with a positive a";
  }
  for (int n : parForme) EXPECT_GT(n, 0);
}

TEST_F(Calcul, CorrectionPrintsHeadingSentenceAndChain) {
  pose(script(8, 0, 7, 3, -4));
  const QStringList lignes = corrige();
  EXPECT_EQ(lignes, (QStringList{
                        "Conduite des calculs",
                        "Dans  7 + 3 × ( – 4 )  il n'y a pas de calcul entre parenthèses, donc la multiplication",
                        "a priorité sur l'addition et tu dois commencer par calculer 3 × ( – 4 )",
                        "",
                        "D'où le calcul :          7 + 3 × ( – 4 ) = 7 – 12 = – 5",
                    }));

  // Only the heading is underlined; half a line under it, one empty line before the chain.
  const auto& morceaux = w->Commentaire.printedTexts();
  ASSERT_FALSE(morceaux.empty());
  int soulignes = 0;
  for (const auto& m : morceaux) soulignes += m.font.underline() ? 1 : 0;
  EXPECT_EQ(soulignes, 1);
  EXPECT_TRUE(morceaux.front().font.underline());
  EXPECT_EQ(morceaux.front().texte, QStringLiteral("Conduite des calculs"));
  EXPECT_FALSE(w->Commentaire.fontUnderline());
  auto hauteurDe = [&](const QString& debut) {
    for (const auto& m : morceaux)
      if (m.texte.startsWith(debut)) return m.y;
    ADD_FAILURE() << debut.toStdString();
    return 0.f;
  };
  const float yTitre = hauteurDe("Conduite"), yDans = hauteurDe("Dans"),
              ySuite = hauteurDe("a priorité"), yCalcul = hauteurDe("D'où");
  const float ligne = ySuite - yDans;
  EXPECT_GT(ligne, 0);
  EXPECT_FLOAT_EQ(yDans - yTitre, ligne + w->Commentaire.textHeight("|") / 2);
  EXPECT_FLOAT_EQ(yCalcul - ySuite, 2 * ligne);
}

TEST_F(Calcul, CorrectionSentencePerShape) {
  struct Cas {
    std::vector<float> tirages;
    const char *ligne2, *ligne3, *ligne5;
  } cas[] = {
      {script(8, 3, 4, -5, 6),
       "Dans  4 × ( – 5 ) + 6  il n'y a pas de calcul entre parenthèses, donc la multiplication",
       "a priorité sur l'addition et commence par calculer 4 × ( – 5 ) ",
       "4 × ( – 5 ) + 6 = – 20 + 6 = – 14"},
      {script(8, 4, 3, 5, -7), "Dans  3 × 5 – ( – 7 )  il n'y a pas de calcul entre parenthèses, donc",
       "tu dois calculer le produit 3 × 5  et transformer la soustraction.",
       "3 × 5 – ( – 7 ) = 15 + 7 = 22"},
      {script(8, 5, -3, 5, 7), "Dans  – 3 × 5 – 7  il n'y a pas de calcul entre parenthèses, donc",
       "la multiplication a priorité : tu dois commencer par calculer – 3 × 5",
       "– 3 × 5 – 7 = – 15 – 7 = – 22"},
      {script(8, 6, -3, 5, -7), "Dans  – 3 × ( 5 – 7 )  le calcul entre parenthèses a la priorité,",
       "donc tu dois commencer par calculer 5 – 7", "– 3 × ( 5 – 7 ) = – 3 × ( – 2 ) = 6"},
      {script(8, 8, -3, 5, -4), "Dans  ( – 3 + 5 ) × ( – 4 )  le calcul entre parenthèses a la priorité,",
       "donc tu dois commencer par calculer – 3 + 5", "( – 3 + 5 ) × ( – 4 ) = 2 × ( – 4 ) = – 8"},
      {script(8, 9, 7, -3, 5), "Dans  7 – ( – 3 + 5 ) tu peux transformer la soustraction en addition",
       "(pour soustraire, ajoute les opposés)", "7 – ( – 3 + 5 ) = 7 + 3 – 5 = 10 – 5 = 5"},
      {script(8, 12, 7, 3, 5, 2), "Dans  7 – 3 – 5 + 2  il n'y a que des additions donc tu peux regrouper",
       "les termes positifs et les termes négatifs de cette somme.", "7 – 3 – 5 + 2 = 9 – 8 = 1"},
      {script(8, 14, -3, 4, 5, 6),
       "Dans  – 3 × 4 + 5 × 6  la multiplication a priorité sur l'addition donc tu dois",
       "commencer par calculer les produits  – 3 × 4  et  5 × 6", "– 3 × 4 + 5 × 6 = – 12 + 30 = 18"},
  };
  for (const Cas& x : cas) {
    SCOPED_TRACE(x.ligne2);
    w->state.Precedent1 = w->state.Precedent2 = 0;
    Calculs neuf;
    w.random.push(x.tirages);
    neuf.ask(*w);
    ASSERT_EQ(w.random.remaining(), 0u);
    w->Commentaire.cls();
    neuf.correct(*w);
    EXPECT_EQ(w->Commentaire.printedLines(),
              (QStringList{"Conduite des calculs", QString::fromUtf8(x.ligne2), QString::fromUtf8(x.ligne3),
                           "", "D'où le calcul :          " + QString::fromUtf8(x.ligne5)}));
  }
}

}  // namespace
