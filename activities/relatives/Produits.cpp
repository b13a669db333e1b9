// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/relatives/Produits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "activities/relatives/Erreurs.h"
#include "activities/relatives/Signes.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {

// Scales of the two factors in activity 6, by the drawn k: their product is always 0.1, 0.01 or
// 0.001, and at most one factor is a whole number of tens.
const float Echelles[10][2] = {{0.1f, 1},    {1, 0.1f},     {0.1f, 0.1f},  {0.01f, 1},
                               {1, 0.01f},   {10, 0.01f},   {0.01f, 10},   {0.1f, 0.01f},
                               {0.01f, 0.1f}, {0.1f, 0.1f}};

QString Affiche(float x) { return AfficheNombre(x, -1, -1); }

// A shown factor: the size in units times its scale, to two decimals.
float Facteur(float echelle, int taille) {
  // Working in whole hundredths sheds the noise of single precision: 0.1 with size -7 gives about
  // -70, rounded to -70, then -0.7. The smallest scale is 0.01, so a drawn size never rounds to
  // zero.
  const float centiemes = echelle * 100.0f * static_cast<float>(taille);
  const long rond = std::lrint(centiemes);
  return static_cast<float>(static_cast<double>(rond) / 100.0);
}

}  // namespace

void Produits::ask(Form1& f) {
  ProgramState& st = f.state;
  // Draw until the size of the product repeats neither of the two remembered ones: among the
  // products of two different sizes 2..9 there are always others.
  int a = 0, b = 0;
  // The sums keep signed results in the same two fields, hence the comparison by size. After 3 ×
  // 8, both 4 × 6 and – 3 × 8 are refused, all being of size 24.
  do {
    // Rounding makes 2 and 9 half as likely as the sizes between them; the floor used for b gives
    // its eight sizes equal chances.
    a = static_cast<int>(std::nearbyint(f.random.Rnd() * 7.0f)) + 2;
    do {
      b = static_cast<int>(std::floor(f.random.Rnd() * 8.0f)) + 2;
    } while (b == a);
    const int s = static_cast<int>(std::nearbyint(f.random.Rnd() * 9.0f));
    AppliqueSignes(s, a, b);
  } while (std::abs(a * b) == std::abs(st.Precedent2) || std::abs(a * b) == std::abs(st.Precedent1));
  // The older value moves first; in the other order both fields would hold the new product.
  st.Precedent2 = st.Precedent1;
  st.Precedent1 = static_cast<short>(std::abs(a * b));

  // The scales come after the repetition test, which therefore compares sizes in units: 0.7 × 8
  // and 7 × 0.08 both count as 56.
  if (m_decimaux) {
    // k is 0..9 for any draw in [0, 1); the clamp only keeps the table read in bounds.
    const int k = std::clamp(static_cast<int>(std::nearbyint(f.random.Rnd() * 9.0f)), 0, 9);
    st.Nombre3 = Echelles[k][0];
    st.Nombre4 = Echelles[k][1];
  } else {
    st.Nombre3 = 1;
    st.Nombre4 = 1;
  }
  st.Nombre1 = Facteur(st.Nombre3, a);
  st.Nombre2 = Facteur(st.Nombre4, b);

  // A negative second factor goes in brackets, its sign inside them.
  using question::Morceau;
  question::Question q;
  // Pieces numbered 0 make up the caption of the first label, "=" that of the second; the answer
  // takes the third place.
  q.ligne.push_back(question::piece(Morceau::Sorte::Nombre, Affiche(st.Nombre1), 0));
  q.ligne.push_back(question::piece(Morceau::Sorte::Operateur, QStringLiteral("×"), 0));
  // Neither factor can be zero, so the other branch means a negative one. It adds two bracket
  // pieces, making the line six pieces long instead of four.
  if (st.Nombre2 > 0) {
    q.ligne.push_back(question::piece(Morceau::Sorte::Nombre, Affiche(st.Nombre2), 0));
  } else {
    q.ligne.push_back(question::piece(Morceau::Sorte::Parenthese, QStringLiteral("("), 0));
    q.ligne.push_back(question::piece(Morceau::Sorte::Nombre,
                                      QStringLiteral("– ") + Affiche(std::fabs(st.Nombre2)), 0));
    q.ligne.push_back(question::piece(Morceau::Sorte::Parenthese, QStringLiteral(")"), 0));
  }
  q.ligne.push_back(question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 1));
  st.Texte1 = question::texteEtiquette(q, 0);
  // Rounding to ten-thousandths loses no digit, since the scales leave at most three decimals:
  // -0.7 × 0.08 gives about -560, then -0.056.
  const float produit = st.Nombre1 * 10000.0f * st.Nombre2;
  const float p = static_cast<float>(static_cast<double>(std::lrint(produit)) / 10000.0);
  st.ValeurAttendue = NormaliseNombre(p);
  st.EcritureAttendue = Affiche(static_cast<float>(LitNombre(st.ValeurAttendue)));
  q.bonneReponse = st.Texte1 + QStringLiteral(" = ") + st.EcritureAttendue;
  q.acceptees = {st.EcritureAttendue};
  f.poseQuestion(std::move(q));
  // Must follow poseQuestion, because the places are computed from the widths of the captions.
  dispose(f);
}

void Produits::dispose(Form1& f) {
  ProgramState& st = f.state;
  // Left to right, since each place depends on the one before.
  for (int i = 1; i <= 2; ++i)
    f.Nb[i].setLeft(f.Nb[i - 1].left() + f.Nb[i - 1].width() + st.Zoom * 120);
  f.RéponseBox.setLeft(f.Nb[2].left());
  for (int i = 0; i <= 2; ++i) f.Nb[i].show();

  // The constructor always gives a record, so fiche() is not null here.
  st.TempsLimite = tempsLimite(st, fiche()->tempsDeBase);
}

// The size test comes first because it guards the indexing. The last piece is looked up from the
// end, as brackets may lengthen the line.
bool Produits::reconnait(const question::Question& q) const {
  using Sorte = question::Morceau::Sorte;
  return q.ligne.size() >= 4 && q.ligne[0].sorte == Sorte::Nombre &&
         q.ligne[1].sorte == Sorte::Operateur && q.ligne.back().sorte == Sorte::Egal &&
         q.acceptees.size() == 1;
}

// Needs a question that reconnait accepts, since it reads the first accepted writing. The factors,
// the scales and the two remembered products are left as they were.
void Produits::repose(Form1& f, const question::Question& q) {
  ProgramState& st = f.state;
  st.Texte1 = question::texteEtiquette(q, 0);
  st.EcritureAttendue = q.acceptees.front();
  st.ValeurAttendue = NormaliseNombre(LitNombre(st.EcritureAttendue));
  f.poseQuestion(q);
  dispose(f);
}

void Produits::correct(Form1& f) {
  question::Redaction c;
  if (m_decimaux) CorrigeProduitDecimal(c, f.state);
  else CorrigeProduitEntier(c, f.state);
  f.afficheCorrection(c.fin());
}

void CorrigeProduitEntier(question::Redaction& c, const ProgramState& st) {
  const float p = st.Nombre1 * st.Nombre2;
  // Just the sign is compared, not the number: for – 7 × 8, typing 54 leads to the sign rule,
  // typing -54 to the tables.
  const bool moinsTape = texte::Caractere(st.ValeurLue, 1) == QStringLiteral("-");
  const bool signeFaux = (p < 0 && !moinsTape) || (p > 0 && moinsTape);

  if (signeFaux || st.ValeurLue == QStringLiteral("Fin") || st.TempsEcoule == -1) {
    const QString regle = QStringLiteral("Un produit est  ");
    c.texte(regle);
    c.ligne(QStringLiteral("• nul si un des facteurs est nul,"));
    c.alinea(regle);
    c.ligne(QStringLiteral("• positif si le nombre de facteurs négatifs est pair,"));
    c.alinea(regle);
    c.ligne(QStringLiteral("• négatif sinon."));
    c.ligne();

    // The count, 0 to 2, picks the row below. Each row holds the end of one printed line and the
    // start of the next.
    const int negatifs = (st.Nombre1 < 0 ? 1 : 0) + (st.Nombre2 < 0 ? 1 : 0);
    static const char* const raisons[3][2] = {
        {"ni de facteur négatif", "donc le produit "},
        {"et un seul facteur est", "négatif donc le produit "},
        {"et les deux facteurs sont", "négatifs donc le produit "},
    };
    c.texte(QStringLiteral("Dans  "));
    c.texte(st.Texte1);
    c.texte(QStringLiteral("  il n'y a pas de facteur nul "));
    c.ligne(QString::fromUtf8(raisons[negatifs][0]));
    c.texte(QString::fromUtf8(raisons[negatifs][1]));
    c.ligne(p >= 0 ? QStringLiteral("est positif.") : QStringLiteral("est négatif."));
    c.ligne();

    c.texte(QStringLiteral("D'où     "));
    c.texte(st.Texte1 + QStringLiteral(" = "));
    // The minus sign is taken out in front and the sizes are multiplied: – 7 × 8 = – ( 7 × 8 ) = –
    // 56.
    if (p < 0) c.texte(QStringLiteral("– ( "));
    c.texte(NormaliseNombre(std::fabs(st.Nombre1)) + QStringLiteral(" × ") +
            NormaliseNombre(std::fabs(st.Nombre2)));
    if (p < 0) c.texte(QStringLiteral(" )"));
    c.ligne(QStringLiteral(" = ") + st.EcritureAttendue);
    return;
  }

  // The sign is right: only the size is wrong.
  c.ligne();
  c.ligne(QStringLiteral("Tu devrais sans doute revoir tes tables de multiplication !"));
  c.ligne();
  // The reminder is about the table alone, so it leaves out the signs: – 7 × 8 is recalled as 7 ×
  // 8 = 56.
  const float t1 = std::fabs(st.Nombre1), t2 = std::fabs(st.Nombre2);
  const QString ligne = NormaliseNombre(t1) + QStringLiteral(" × ") + NormaliseNombre(t2) +
                        QStringLiteral(" = ") + NormaliseNombre(t1 * t2);
  c.auQuart();
  c.ligne(ligne);
}

// Whole and decimal products share one classification, made from the question and the answer
// without reading the state.
QString Produits::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::produit(q, reponse);
}
