// SPDX-License-Identifier: GPL-3.0-or-later
// Products of two relatives (activities 4 and 6): the questions drawn, the expected answers and
// the worked corrections.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Corrections.h"
#include "numbers/Nombres.h"
#include "support/Aides.h"

namespace {

constexpr int Entiers = 3, Decimaux = 5;

// Draws of the questions used below: a, b, s (and k for the decimal activity).
// a = round(7 Rnd) + 2, b = Int(8 Rnd) + 2, s = round(9 Rnd), k = round(9 Rnd).
const std::vector<float> Moins7Fois4 = {0.72f, 0.3f, 0.0f};               // 7, 4, s 0
const std::vector<float> Moins7FoisMoins4 = {0.72f, 0.3f, 0.22f};         // 7, 4, s 2
const std::vector<float> Sept4 = {0.72f, 0.3f, 0.34f};                    // 7, 4, s 3
const std::vector<float> Trente = {0.15f, 0.7f, 0.1f, 0.55f};             // 3, 7, s 1, k 5
const std::vector<float> SixDixiemes = {0.58f, 0.3f, 0.34f, 0.78f};       // 6, 4, s 3, k 7
const std::vector<float> CinqDixiemes = {0.43f, 0.55f, 0.34f, 0.22f};     // 5, 6, s 3, k 2

QString texteNb(Fenetre& w, int i) { return w->Nb[i].caption(); }

TEST(Produits, ExemplesDeQuestions) {
  const struct {
    int activite;
    std::vector<float> tirages;
    float nombre1, nombre2;
    const char* ligne;
    const char* attendue;
    const char* ecriture;
    double base;
  } cas[] = {
      {Entiers, Moins7Fois4, -7, 4, "– 7 × 4", "-28", "– 28", 15},
      {Entiers, Moins7FoisMoins4, -7, -4, "– 7 × ( – 4 )", "28", "28", 15},
      {Decimaux, Trente, 30, -0.07f, "30 × ( – 0,07 )", "-2.1", "– 2,1", 35},
      {Decimaux, SixDixiemes, 0.6f, 0.04f, "0,6 × 0,04", ".024", "0,024", 35},
  };
  for (const auto& c : cas) {
    Fenetre w(c.tirages);
    w->EtiMenu_Click(c.activite);
    const ProgramState& st = w->state;
    EXPECT_EQ(st.Nombre1, c.nombre1) << c.ligne;
    EXPECT_EQ(st.Nombre2, c.nombre2) << c.ligne;
    EXPECT_EQ(texteNb(w, 0), QString::fromUtf8(c.ligne));
    EXPECT_EQ(st.Texte1, QString::fromUtf8(c.ligne));
    EXPECT_EQ(texteNb(w, 1), QStringLiteral("="));
    EXPECT_EQ(st.ValeurAttendue, QString::fromUtf8(c.attendue));
    EXPECT_EQ(st.EcritureAttendue, QString::fromUtf8(c.ecriture));
    EXPECT_EQ(w->BonneRéponse.caption(),
              QString::fromUtf8(c.ligne) + QStringLiteral(" = ") + QString::fromUtf8(c.ecriture));
    // The first question of a run has 10 s more.
    EXPECT_NEAR(st.TempsLimite * 86400, c.base + 10, 1e-6) << c.ligne;
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(w->Nb[i].visible()) << i;
    const float ecart = st.Zoom * 120;
    EXPECT_FLOAT_EQ(w->Nb[1].left(), w->Nb[0].left() + w->Nb[0].width() + ecart);
    EXPECT_FLOAT_EQ(w->Nb[2].left(), w->Nb[1].left() + w->Nb[1].width() + ecart);
    EXPECT_FLOAT_EQ(w->RéponseBox.left(), w->Nb[2].left());
    EXPECT_EQ(w.random.remaining(), 0u) << c.ligne;
  }
}

// The size of the product never repeats one of the two before: the drawn 7 × 4 after 28 is
// drawn again, and 28 is remembered for the next two questions.
TEST(Produits, TailleDuProduitNonRepetee) {
  Fenetre w(Moins7Fois4);
  w->state.Precedent1 = 12;
  w->state.Precedent2 = -28;  // another activity may leave a sign there
  w.random.push({0.15f, 0.7f, 0.34f});  // 3 × 7
  w->EtiMenu_Click(Entiers);
  EXPECT_EQ(w->state.Texte1, QStringLiteral("3 × 7"));
  EXPECT_EQ(w->state.Precedent1, 21);
  EXPECT_EQ(w->state.Precedent2, 12);
  // b equal to a is drawn again before the sign: 5, 5 then 6.
  w.random.push({0.43f, 0.4f, 0.55f, 0.34f});
  w->NouvelleQuestion();
  EXPECT_EQ(w->state.Texte1, QStringLiteral("5 × 6"));
  EXPECT_EQ(w->state.Precedent1, 30);
  EXPECT_EQ(w->state.Precedent2, 21);
  EXPECT_EQ(w.random.remaining(), 0u);
}

// Each value of the sign draw s, in both activities that use it: the first factor negative for
// 0, 4, 7, the second for 1, 5, 8, both for 2, 6, 9, neither for 3.
TEST(Produits, SignesSelonLeTirage) {
  const int premier[10] = {-1, 1, -1, 1, -1, 1, -1, -1, 1, -1};
  const int second[10] = {1, -1, -1, 1, 1, -1, -1, 1, -1, -1};
  Fenetre w;
  for (int s = 0; s <= 9; ++s) {
    const float tirage = s == 0 ? 0.0f : (s - 0.1f) / 9;
    for (auto [activite, tirages, a, b] :
         {std::tuple{Entiers, std::vector<float>{0.72f, 0.3f, tirage}, 7, 4},
          std::tuple{4, std::vector<float>{0.58f, 0.25f, tirage, 0.1f}, 6, 4}}) {
      w->state.Precedent1 = 0;
      w->state.Precedent2 = 0;
      w->state.Activite = static_cast<short>(activite);
      w.random.push(tirages);
      w->activite(activite)->ask(*w);
      EXPECT_EQ(w->state.Nombre1, premier[s] * a) << "s " << s << " activity " << activite;
      EXPECT_EQ(w->state.Nombre2, second[s] * b) << "s " << s << " activity " << activite;
      EXPECT_EQ(w.random.remaining(), 0u);
    }
  }
}

// The scales of the two factors for each value of k, and the factors shown for 7 × 4.
TEST(Produits, EchellesSelonLeTirage) {
  const struct {
    float echelle1, echelle2;
    const char* ligne;
  } cas[10] = {
      {0.1f, 1, "0,7 × 4"},       {1, 0.1f, "7 × 0,4"},       {0.1f, 0.1f, "0,7 × 0,4"},
      {0.01f, 1, "0,07 × 4"},     {1, 0.01f, "7 × 0,04"},     {10, 0.01f, "70 × 0,04"},
      {0.01f, 10, "0,07 × 40"},   {0.1f, 0.01f, "0,7 × 0,04"}, {0.01f, 0.1f, "0,07 × 0,4"},
      {0.1f, 0.1f, "0,7 × 0,4"},
  };
  Fenetre w;
  w->state.Activite = Decimaux;
  for (int k = 0; k <= 9; ++k) {
    w->state.Precedent1 = 0;
    w->state.Precedent2 = 0;
    w.random.push({0.72f, 0.3f, 0.34f, k == 0 ? 0.0f : (k - 0.1f) / 9});
    w->activite(Decimaux)->ask(*w);
    EXPECT_EQ(w->state.Nombre3, cas[k].echelle1) << k;
    EXPECT_EQ(w->state.Nombre4, cas[k].echelle2) << k;
    EXPECT_EQ(w->state.Texte1, QString::fromUtf8(cas[k].ligne)) << k;
  }
}

// The value of a question as written: "x × y" or "x × ( – y )".
bool valeurQuestion(const QString& ligne, double& v) {
  const QStringList morceaux = ligne.split(QStringLiteral(" × "));
  double x = 0, y = 0;
  if (morceaux.size() != 2 || !valeurAffichee(morceaux[0], x) || !valeurAffichee(morceaux[1], y))
    return false;
  v = x * y;
  return true;
}

// Over many questions: sizes and scales in range, the brackets, no zero and no repeated size,
// and an expected answer equal to the value of the line as written.
TEST(Produits, InvariantsSurDeNombreusesQuestions) {
  Fenetre w({}, 15360, 11520);
  for (int activite : {Entiers, Decimaux}) {
    w->EtiMenu_Click(activite);
    Activity* act = w->activite(activite);
    std::set<float> echelles;
    int signes[4] = {0, 0, 0, 0};  // a negative, b negative, both, neither
    int precedents[2] = {w->state.Precedent1, w->state.Precedent2};
    const int n = 20000;
    for (int q = 0; q < n; ++q) {
      act->ask(*w);
      const ProgramState& st = w->state;
      const QString ligne = st.Texte1;
      const int a = static_cast<int>(std::lround(st.Nombre1 / st.Nombre3));
      const int b = static_cast<int>(std::lround(st.Nombre2 / st.Nombre4));
      ASSERT_TRUE(std::abs(a) >= 2 && std::abs(a) <= 9 && std::abs(b) >= 2 && std::abs(b) <= 9 &&
                  std::abs(a) != std::abs(b))
          << ligne.toStdString();
      const int taille = std::abs(a * b);
      ASSERT_NE(taille, std::abs(precedents[0])) << ligne.toStdString();
      ASSERT_NE(taille, std::abs(precedents[1])) << ligne.toStdString();
      precedents[1] = precedents[0];
      precedents[0] = taille;
      ASSERT_EQ(st.Precedent1, taille);

      double v = 0;
      ASSERT_TRUE(valeurQuestion(ligne, v)) << ligne.toStdString();
      ASSERT_NE(v, 0);
      ASSERT_NEAR(ValeurTexte(st.ValeurAttendue), v, 1e-9 * std::max(1.0, std::fabs(v)))
          << ligne.toStdString() << " " << st.ValeurAttendue.toStdString();
      double ecrite = 0;
      ASSERT_TRUE(valeurAffichee(st.EcritureAttendue, ecrite)) << st.EcritureAttendue.toStdString();
      ASSERT_NEAR(ecrite, v, 1e-9 * std::max(1.0, std::fabs(v)));
      // A negative second factor stands in brackets, a positive one never does.
      ASSERT_EQ(ligne.contains(QStringLiteral(" × ( – ")), st.Nombre2 < 0) << ligne.toStdString();
      ASSERT_EQ(ligne.count(QLatin1Char('(')), st.Nombre2 < 0 ? 1 : 0);

      if (activite == Entiers) {
        ASSERT_EQ(st.Nombre3, 1.0f);
        ASSERT_EQ(st.Nombre4, 1.0f);
      } else {
        echelles.insert(st.Nombre3);
        const double produitEchelles = double(st.Nombre3) * double(st.Nombre4);
        ASSERT_TRUE(std::fabs(produitEchelles - 0.1) < 1e-6 ||
                    std::fabs(produitEchelles - 0.01) < 1e-7 ||
                    std::fabs(produitEchelles - 0.001) < 1e-8)
            << produitEchelles;
        ASSERT_FALSE(st.Nombre3 == 10 && st.Nombre4 == 10);
      }
      signes[(a < 0 && b > 0) ? 0 : (a > 0 && b < 0) ? 1 : (a < 0) ? 2 : 3] += 1;
    }
    if (activite == Decimaux) {
      EXPECT_EQ(echelles, (std::set<float>{0.01f, 0.1f, 1, 10}));
    }
    // 5/18, 1/3, 5/18 and 1/9 of the questions.
    const double attendu[4] = {5.0 / 18, 1.0 / 3, 5.0 / 18, 1.0 / 9};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(signes[i] / double(n), attendu[i], 0.015) << i;
    w->AfficheMenu();
  }
}

TEST(Produits, TempsSelonLaRapidite) {
  Fenetre w;
  for (auto [activite, rapidite, secondes] :
       {std::tuple{Entiers, 5, 15.0}, {Entiers, 10, 7.5}, {Decimaux, 1, 175.0}, {Decimaux, 5, 35.0}}) {
    w->state.Rapidite = static_cast<short>(rapidite);
    w->state.Activite = static_cast<short>(activite);
    w->activite(activite)->ask(*w);
    EXPECT_NEAR(w->state.TempsLimite * 86400, secondes, 1e-9) << activite << " " << rapidite;
  }
}

const QStringList ExplicationSigne = lignes({
    "Un produit est  • nul si un des facteurs est nul,",
    "• positif si le nombre de facteurs négatifs est pair,",
    "• négatif sinon.",
    "",
});

TEST(Produits, CorrectionDesEntiers) {
  const struct {
    std::vector<float> tirages;
    const char* tape;
    const char* lue;
    short ecoule;
    QStringList fin;  // what follows the three bullets, or the whole correction
    bool explication;
  } cas[] = {
      // The sign is wrong.
      {Moins7Fois4, "28", "28", 0,
       lignes({"Dans  – 7 × 4  il n'y a pas de facteur nul et un seul facteur est",
               "négatif donc le produit est négatif.", "",
               "D'où     – 7 × 4 = – ( 7 × 4 ) = – 28"}),
       true},
      {Sept4, "– 28", "-28", 0,
       lignes({"Dans  7 × 4  il n'y a pas de facteur nul ni de facteur négatif",
               "donc le produit est positif.", "", "D'où     7 × 4 = 7 × 4 = 28"}),
       true},
      // The correction was asked for, or the time ran out: the sign is explained even when the
      // typed sign was right.
      {Moins7FoisMoins4, "?", "Fin", 0,
       lignes({"Dans  – 7 × ( – 4 )  il n'y a pas de facteur nul et les deux facteurs sont",
               "négatifs donc le produit est positif.", "",
               "D'où     – 7 × ( – 4 ) = 7 × 4 = 28"}),
       true},
      {Moins7Fois4, "– 27", "-27", -1,
       lignes({"Dans  – 7 × 4  il n'y a pas de facteur nul et un seul facteur est",
               "négatif donc le produit est négatif.", "",
               "D'où     – 7 × 4 = – ( 7 × 4 ) = – 28"}),
       true},
      // Right sign, wrong size: the tables alone, with the sizes of the factors.
      {Moins7Fois4, "– 27", "-27", 0,
       lignes({"", "Tu devrais sans doute revoir tes tables de multiplication !", "",
               "7 × 4 = 28"}),
       false},
      {Moins7FoisMoins4, "27", "27", 0,
       lignes({"", "Tu devrais sans doute revoir tes tables de multiplication !", "",
               "7 × 4 = 28"}),
       false},
  };
  for (const auto& c : cas) {
    Fenetre w(c.tirages);
    w->EtiMenu_Click(Entiers);
    const QStringList l = corrige(w, QString::fromUtf8(c.tape), QString::fromUtf8(c.lue), c.ecoule);
    const QStringList attendu = c.explication ? ExplicationSigne + c.fin : c.fin;
    EXPECT_EQ(l, attendu) << c.tape << " " << c.ecoule << "\n" << l.join('\n').toStdString();

    const auto& pieces = w->Commentaire.printedTexts();
    ASSERT_FALSE(pieces.empty());
    if (c.explication) {
      // The three bullets stand one under the other.
      const float x = w->Commentaire.textWidth(QStringLiteral("Un produit est  "));
      ASSERT_GE(pieces.size(), 4u);
      EXPECT_FLOAT_EQ(pieces[1].x, x);
      EXPECT_FLOAT_EQ(pieces[2].x, x);
      EXPECT_FLOAT_EQ(pieces[3].x, x);
      EXPECT_LT(pieces[1].y, pieces[2].y);
      EXPECT_LT(pieces[2].y, pieces[3].y);
    } else {
      // The last line stands a quarter of the free width from the left edge.
      const PictureBox& b = w->Commentaire;
      EXPECT_FLOAT_EQ(pieces.back().x, (b.width() - b.textWidth(QStringLiteral("7 × 4 = 28"))) / 4);
    }
  }
}

// Draws of activity 6 questions: a, b, s, k.
TEST(Produits, EtapesDuProduitDecimal) {
  const QString Titre = QStringLiteral("Voici les étapes pour la trouver :");
  const struct {
    std::vector<float> tirages;
    const char* lue;
    QStringList etapes;  // after the title
  } cas[] = {
      {Trente, "-21",
       lignes({"1)Tu calcules le signe du produit :",
               "Il y a un seul facteur négatif, donc le produit est négatif",
               "et tu dois mettre le signe --",
               "2)Tu calcules  3 ×  7  et tu obtiens  21",
               "Tu dois placer un “zéro” à la fin : tu passes à  210",
               "Tu dois placer deux décimales : tu passes à  2,10",
               "Tu peux simplifier l'écriture et passer à  2,1"})},
      {SixDixiemes, ".24",
       lignes({"1)Tu calcules le signe du produit :",
               "Il n'y a pas de facteur négatif, donc le produit est positif",
               "et tu n'as pas besoin de mettre le signe.",
               "2)Tu calcules  6 ×  4  et tu obtiens  24",
               "Tu n'as pas de “zéro” à placer : tu restes à  24",
               "Tu dois placer trois décimales : tu passes à  0,024"})},
      // Asking for the correction reads as 0: the steps. One zero is kept before the comma,
      // then the writing is simplified.
      {CinqDixiemes, "Fin",
       lignes({"1)Tu calcules le signe du produit :",
               "Il n'y a pas de facteur négatif, donc le produit est positif",
               "et tu n'as pas besoin de mettre le signe.",
               "2)Tu calcules  5 ×  6  et tu obtiens  30",
               "Tu n'as pas de “zéro” à placer : tu restes à  30",
               "Tu dois placer deux décimales : tu passes à  0,30",
               "Tu peux simplifier l'écriture et passer à  0,3"})},
      // – 3 × 0,7 (k 1): one decimal, every leading zero dropped before a whole number.
      {{0.15f, 0.7f, 0.0f, 0.1f}, "0",
       lignes({"1)Tu calcules le signe du produit :",
               "Il y a un seul facteur négatif, donc le produit est négatif",
               "et tu dois mettre le signe --",
               "2)Tu calcules  3 ×  7  et tu obtiens  21",
               "Tu n'as pas de “zéro” à placer : tu restes à  21",
               "Tu dois placer une décimale : tu passes à  2,1"})},
      // – 0,04 × ( – 50 ) (a 4, b 5, s 2, k 6): both negative, a whole number of tens.
      {{0.3f, 0.4f, 0.22f, 0.67f}, "20",
       lignes({"1)Tu calcules le signe du produit :",
               "Il y a deux facteurs négatifs, donc le produit est positif",
               "et tu n'as pas besoin de mettre le signe.",
               "2)Tu calcules  4 ×  5  et tu obtiens  20",
               "Tu dois placer un “zéro” à la fin : tu passes à  200",
               "Tu dois placer deux décimales : tu passes à  2,00",
               "Tu peux simplifier l'écriture et passer à  2"})},
  };
  for (const auto& c : cas) {
    Fenetre w(c.tirages);
    w->EtiMenu_Click(Decimaux);
    const QStringList l = corrige(w, QString(), QString::fromUtf8(c.lue));
    EXPECT_EQ(l, QStringList{Titre} + c.etapes)
        << w->state.Texte1.toStdString() << "\n" << l.join('\n').toStdString();
  }
  // The numbers of the steps at the left edge, the sentences indented under each other.
  Fenetre w(Trente);
  w->EtiMenu_Click(Decimaux);
  corrige(w, QString(), QStringLiteral("-21"));
  const PictureBox& b = w->Commentaire;
  const float retrait = b.textWidth(QStringLiteral("AAA"));
  const auto& pieces = b.printedTexts();
  ASSERT_GE(pieces.size(), 11u);
  EXPECT_EQ(pieces[1].texte, QStringLiteral("1)"));
  EXPECT_EQ(pieces[1].x, 0);
  for (size_t i : {2u, 3u, 4u, 7u, 8u, 10u}) EXPECT_FLOAT_EQ(pieces[i].x, retrait) << i;
  // The second hyphen overlaps the first by 0.6 of its width.
  EXPECT_EQ(pieces[5].texte, QStringLiteral("-"));
  EXPECT_FLOAT_EQ(pieces[5].x, retrait + b.textWidth(QStringLiteral("et tu dois mettre le signe -")) -
                                   0.6f * b.textWidth(QStringLiteral("-")));
  EXPECT_EQ(pieces[6].texte, QStringLiteral("2)"));
  EXPECT_EQ(pieces[6].x, 0);
}

// For every question activity 6 can ask, the steps land on the size of the expected product:
// the last number printed, simplified or not, is the expected answer without its sign.
TEST(Produits, LesEtapesAboutissentAuProduit) {
  Fenetre w;
  w->EtiMenu_Click(Decimaux);
  Activity* act = w->activite(Decimaux);
  for (int a = 2; a <= 9; ++a)
    for (int b = 2; b <= 9; ++b)
      for (int k = 0; k <= 9; ++k)
        for (float s : {0.0f, 0.34f}) {  // first factor negative, or both positive
          if (a == b) continue;
          w->state.Precedent1 = 0;
          w->state.Precedent2 = 0;
          w.random.push({a == 2 ? 0.0f : (a - 2.1f) / 7, (b - 1.5f) / 8, s, k == 0 ? 0.0f : (k - 0.1f) / 9});
          act->ask(*w);
          ASSERT_EQ(std::lround(w->state.Nombre1 / w->state.Nombre3), s == 0 ? -a : a);
          ASSERT_EQ(std::lround(w->state.Nombre2 / w->state.Nombre4), b);
          const QStringList l = corrige(w, QStringLiteral("?"), QStringLiteral("Fin"));
          QString taille = w->state.EcritureAttendue;
          if (taille.startsWith(QStringLiteral("– "))) taille = taille.mid(2);
          const QString fin = l.last();
          const qsizetype pos = fin.lastIndexOf(QStringLiteral("à  "));
          ASSERT_GE(pos, 0) << fin.toStdString();
          EXPECT_EQ(fin.mid(pos + 3), taille) << w->state.Texte1.toStdString() << "\n"
                                               << l.join('\n').toStdString();
        }
}

// A value right up to its sign gets the sign rule, not the steps.
TEST(Produits, RegleDesSignesDuProduitDecimal) {
  const struct {
    std::vector<float> tirages;
    const char* lue;
    const char* raison;
  } cas[] = {
      {SixDixiemes, "-.024", "Il n'y a pas de facteur négatif, donc le produit est positif."},
      {Trente, "2.1", "Il y a un seul facteur négatif, donc le produit est négatif."},
      {{0.3f, 0.4f, 0.22f, 0.67f}, "-2", "Il y a deux facteurs négatifs, donc le produit est positif."},
  };
  for (const auto& c : cas) {
    Fenetre w(c.tirages);
    w->EtiMenu_Click(Decimaux);
    const QStringList l = corrige(w, QString(), QString::fromUtf8(c.lue));
    EXPECT_EQ(l, lignes({"Pourquoi n'as-tu pas donné le signe du produit ?", "",
                         "Un produit est nul quand un des facteurs est nul,",
                         "positif quand le nombre de facteurs négatifs est pair,", "négatif sinon.",
                         c.raison}))
        << l.join('\n').toStdString();
    const auto& pieces = w->Commentaire.printedTexts();
    ASSERT_EQ(pieces.size(), 5u);  // the empty line prints nothing
    const float x = w->Commentaire.textWidth(QStringLiteral("Un produit est "));
    EXPECT_FLOAT_EQ(pieces[2].x, x);
    EXPECT_FLOAT_EQ(pieces[3].x, x);
    // Half a line of space before the reason.
    const float ligne = pieces[3].y - pieces[2].y;
    EXPECT_FLOAT_EQ(pieces[4].y - pieces[3].y, ligne + w->Commentaire.textHeight(QStringLiteral("o")) / 2);
  }
}

}  // namespace
