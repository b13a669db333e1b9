// SPDX-License-Identifier: GPL-3.0-or-later
// Multiplications with a missing factor (activity 5): the question, its expected writing, the
// draw rules and the worked correction of each kind of mistake.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cmath>

#include "Corrections.h"
#include "numbers/Nombres.h"
#include "support/Aides.h"

namespace {

constexpr int Activite = 4;

// a = round(7 Rnd) + 2, b = Int(9 Rnd) + 2, s = round(9 Rnd), r.
const std::vector<float> SixFoisMoins3 = {0.58f, 0.15f, 0.1f, 0.9f};      // 6, 3, s 1
const std::vector<float> Moins5FoisMoins2 = {0.43f, 0.05f, 0.22f, 0.2f};  // 5, 2, s 2, r < 0.35
const std::vector<float> SixFois4 = {0.58f, 0.25f, 0.34f, 0.9f};          // 6, 4, s 3

TEST(FacteurManquant, ExemplesDeQuestions) {
  std::vector<float> tirages = SixFoisMoins3;
  tirages.insert(tirages.end(), Moins5FoisMoins2.begin(), Moins5FoisMoins2.end());
  Fenetre w(tirages);
  w->EtiMenu_Click(Activite);
  const struct {
    const char* nb0;
    const char* nb2;
    const char* ecriture;
    const char* valeur;
    const char* bonne;
    double secondes;
  } cas[] = {
      {"6 ×", " = – 18", "( – 3 )", "-3", "6 × ( – 3 ) = – 18", 30},
      {"– 5 ×", " = 10", "( – 2 )", "-2", "– 5 × ( – 2 ) = 10", 22},
  };
  for (const auto& c : cas) {
    if (&c != cas) w->NouvelleQuestion();
    const ProgramState& st = w->state;
    EXPECT_EQ(w->Nb[0].caption(), QString::fromUtf8(c.nb0));
    EXPECT_EQ(w->Nb[2].caption(), QString::fromUtf8(c.nb2));
    EXPECT_EQ(st.EcritureAttendue, QString::fromUtf8(c.ecriture));
    EXPECT_EQ(st.ValeurAttendue, QString::fromUtf8(c.valeur));
    EXPECT_EQ(w->BonneRéponse.caption(), QString::fromUtf8(c.bonne));
    EXPECT_NEAR(st.TempsLimite * 86400, c.secondes, 1e-6);
    EXPECT_TRUE(w->Nb[0].visible());
    EXPECT_FALSE(w->Nb[1].visible());
    EXPECT_TRUE(w->Nb[2].visible());
    // The answer box stands in the gap, the rest of the product behind it.
    EXPECT_FLOAT_EQ(w->Nb[1].left(), w->Nb[0].left() + w->Nb[0].width() + st.Zoom * 90);
    EXPECT_FLOAT_EQ(w->RéponseBox.left(), w->Nb[1].left());
    EXPECT_FLOAT_EQ(w->RéponseBox.width(), st.Zoom * 180);
    EXPECT_FLOAT_EQ(w->Nb[2].left(), w->RéponseBox.left() + w->RéponseBox.width());
    EXPECT_FLOAT_EQ(w->BonneRéponse.left(), w->Nb[0].left());
  }
  EXPECT_EQ(w->state.Precedent1, -2);
  EXPECT_EQ(w->state.Precedent2, -3);
  EXPECT_EQ(w.random.remaining(), 0u);
}

// Which draws are taken: the size never repeats one of the last two, the sign changes unless
// r < 0.35, and b equal to a is drawn again.
TEST(FacteurManquant, TiragesAcceptes) {
  const struct {
    short precedent1, precedent2;
    std::vector<float> tirages;
    int a, b;
  } cas[] = {
      // Same sign as the question before: refused with r = 0.5, taken with r = 0.34.
      {-3, 0, {0.58f, 0.25f, 0.1f, 0.5f, 0.58f, 0.25f, 0.1f, 0.34f}, 6, -4},
      {-3, 0, {0.58f, 0.25f, 0.34f, 0.5f}, 6, 4},
      // – 4 repeats the size before last, – 5 the last one (another activity's value).
      {5, -4, {0.58f, 0.25f, 0.1f, 0.1f, 0.58f, 0.35f, 0.1f, 0.9f, 0.58f, 0.6f, 0.1f, 0.9f}, 6, -7},
      // b = 6 = a is drawn again, and the missing factor may be 10.
      {0, 0, {0.58f, 0.5f, 0.95f, 0.34f, 0.9f}, 6, 10},
  };
  for (const auto& c : cas) {
    Fenetre w;
    w->EtiMenu_Click(Activite);
    w->state.Precedent1 = c.precedent1;
    w->state.Precedent2 = c.precedent2;
    w.random.push(c.tirages);
    const std::size_t avant = w.random.drawn();
    w->activite(Activite)->ask(*w);
    EXPECT_EQ(w->state.Nombre1, c.a) << c.b;
    EXPECT_EQ(w->state.Nombre2, c.b);
    EXPECT_EQ(w->state.Nombre3, c.a * c.b);
    EXPECT_EQ(w.random.drawn() - avant, c.tirages.size()) << c.b;
    EXPECT_EQ(w->state.Precedent1, c.b);
    EXPECT_EQ(w->state.Precedent2, c.precedent1);
  }
}

TEST(FacteurManquant, InvariantsSurDeNombreusesQuestions) {
  Fenetre w;
  w->EtiMenu_Click(Activite);
  Activity* act = w->activite(Activite);
  const QRegularExpression positif(QStringLiteral("^[1-9][0-9]*$"));
  const QRegularExpression negatif(QStringLiteral("^\\( – [1-9][0-9]* \\)$"));
  int avant[2] = {w->state.Precedent1, w->state.Precedent2};
  int dix = 0, memeSigne = 0;
  const int n = 20000;
  for (int q = 0; q < n; ++q) {
    act->ask(*w);
    const ProgramState& st = w->state;
    const int a = static_cast<int>(st.Nombre1), b = static_cast<int>(st.Nombre2);
    ASSERT_TRUE(std::abs(a) >= 2 && std::abs(a) <= 9 && std::abs(b) >= 2 && std::abs(b) <= 10 &&
                std::abs(a) != std::abs(b))
        << a << " " << b;
    ASSERT_NE(std::abs(b), std::abs(avant[0]));
    ASSERT_NE(std::abs(b), std::abs(avant[1]));
    if ((b > 0) == (avant[0] > 0)) ++memeSigne;
    avant[1] = avant[0];
    avant[0] = b;
    if (std::abs(b) == 10) ++dix;

    // The writing expected: plain digits for a positive factor, in parentheses with its sign for
    // a negative one; and it completes the line shown into a true product.
    const QString& e = st.EcritureAttendue;
    ASSERT_TRUE((b > 0 ? positif : negatif).match(e).hasMatch()) << e.toStdString();
    const QString nb0 = w->Nb[0].caption(), nb2 = w->Nb[2].caption();
    ASSERT_TRUE(nb0.endsWith(QStringLiteral(" ×")) && nb2.startsWith(QStringLiteral(" = ")));
    double x = 0, y = 0, p = 0;
    ASSERT_TRUE(valeurAffichee(nb0.chopped(2), x)) << nb0.toStdString();
    ASSERT_TRUE(valeurAffichee(e, y));
    ASSERT_TRUE(valeurAffichee(nb2.mid(3), p)) << nb2.toStdString();
    ASSERT_NE(p, 0);
    ASSERT_EQ(x * y, p) << nb0.toStdString() << " " << e.toStdString() << nb2.toStdString();
    ASSERT_EQ(ValeurTexte(st.ValeurAttendue), y);
    ASSERT_EQ(w->BonneRéponse.caption(), nb0 + QStringLiteral(" ") + e + nb2);
  }
  EXPECT_GT(dix, 0);
  // The sign alternates except in a minority of questions.
  EXPECT_GT(memeSigne, n / 10);
  EXPECT_LT(memeSigne, n * 45 / 100);
}

QStringList Signe(const char* produit, const char* parite, const char* premier) {
  return {QStringLiteral("Pour être ") + QString::fromUtf8(produit) +
              QStringLiteral(" le produit doit avoir un nombre ") + QString::fromUtf8(parite) +
              QStringLiteral(" de"),
          QStringLiteral("facteurs négatifs."),
          QStringLiteral("Le premier facteur est ") + QString::fromUtf8(premier) +
              QStringLiteral(" donc le facteur manquant est ")};
}

TEST(FacteurManquant, Corrections) {
  const QString Negatif = QStringLiteral("négatif. (Son signe est -- )");
  const QString Positif = QStringLiteral("positif. (Tu n'as pas besoin d'écrire son signe)");
  const QStringList Enfin3 = lignes({"Enfin, pour ne pas avoir deux signes qui se suivent, tu dois",
                                     "mettre des parenthèses autour de  – 3"});
  const QString Tables = QStringLiteral("Tu ferais bien de revoir les tables de multiplication !");
  const struct {
    std::vector<float> tirages;
    const char* tape;
    const char* lue;
    QStringList correction;
  } cas[] = {
      // 6 × ( – 3 ) = – 18
      {SixFoisMoins3, "– 3", "-3",
       lignes({"", "Deux signes ne doivent pas se suivre dans un calcul,",
               "donc tu dois mettre des parenthèses autour de -3"})},
      {SixFoisMoins3, "( – 3", "-3",
       lignes({"", "Tu as oublié de fermer les parenthèses autour de -3"})},
      {SixFoisMoins3, "( – 2 )", "-2", QStringList{QString(), Tables}},
      {SixFoisMoins3, "3", "3", QStringList{QString()} + Signe("négatif,", "impair", "positif,") + QStringList{Negatif}},
      {SixFoisMoins3, "( 3 )", "3",
       Signe("négatif,", "impair", "positif,") + QStringList{Negatif} +
           lignes({"Et comme  6 × 3 = 18  le facteur manquant est  – 3"}) + Enfin3},
      {SixFoisMoins3, "2", "2",
       Signe("négatif,", "impair", "positif,") + QStringList{Negatif} +
           lignes({"Et comme  6 × 3 = 18  le facteur manquant est  – 3"}) + Enfin3},
      // 6 × 4 = 24
      {SixFois4, "( 4 )", "4", lignes({"", "Tu n'as pas à mettre de parenthèses autour de 4"})},
      {SixFois4, "( 4", "4", QStringList{QString()}},
      {SixFois4, "( – 4 )", "-4", QStringList{QString()} + Signe("positif,", "pair", "positif,") + QStringList{Positif}},
      {SixFois4, "5", "5", QStringList{QString(), Tables}},
      {SixFois4, "– 4", "-4",
       Signe("positif,", "pair", "positif,") + QStringList{Positif} +
           lignes({"Et comme  6 × 4 = 24  le facteur manquant est  4"})},
      {SixFois4, "?", "Fin",
       Signe("positif,", "pair", "positif,") + QStringList{Positif} +
           lignes({"Et comme  6 × 4 = 24  le facteur manquant est  4"})},
      // – 5 × ( – 2 ) = 10, the correction asked with the End key.
      {Moins5FoisMoins2, "?", "Fin",
       Signe("positif,", "pair", "négatif,") + QStringList{Negatif} +
           lignes({"Et comme  5 × 2 = 10  le facteur manquant est  – 2",
                   "Enfin, pour ne pas avoir deux signes qui se suivent, tu dois",
                   "mettre des parenthèses autour de  – 2"})},
  };
  for (const auto& c : cas) {
    Fenetre w(c.tirages);
    w->EtiMenu_Click(Activite);
    const QStringList l = corrige(w, QString::fromUtf8(c.tape), QString::fromUtf8(c.lue));
    EXPECT_EQ(l, c.correction) << w->BonneRéponse.caption().toStdString() << " / " << c.tape
                               << "\n" << l.join('\n').toStdString();
  }
}

// The missing size is the one number in green; the rest is in the box's colour, also after it.
// The sign's second hyphen overlaps the first.
TEST(FacteurManquant, CouleursEtTiretDouble) {
  Fenetre w(Moins5FoisMoins2);
  w->EtiMenu_Click(Activite);
  corrige(w, QStringLiteral("?"), QStringLiteral("Fin"));
  const PictureBox& b = w->Commentaire;
  const auto& pieces = b.printedTexts();
  int verts = 0;
  for (const auto& p : pieces) {
    if (p.couleur == RGB(0, 128, 0)) {
      ++verts;
      EXPECT_EQ(p.texte, QStringLiteral("2"));
    } else {
      EXPECT_EQ(p.couleur, RGB(0, 0, 128)) << p.texte.toStdString();
    }
  }
  EXPECT_EQ(verts, 1);
  EXPECT_EQ(b.foreColor(), RGB(0, 0, 128));
  bool tiret = false;
  for (size_t i = 1; i < pieces.size(); ++i) {
    if (pieces[i].texte != QStringLiteral("- )")) continue;
    tiret = true;
    const auto& avant = pieces[i - 1];
    EXPECT_EQ(avant.texte, QStringLiteral("négatif. (Son signe est -"));
    EXPECT_FLOAT_EQ(pieces[i].x, avant.x + b.textWidth(avant.texte) - 0.6f * b.textWidth(QStringLiteral("-")));
    EXPECT_EQ(pieces[i].y, avant.y);
  }
  EXPECT_TRUE(tiret);
}

}  // namespace
