// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/calculations/Calculs.h"

#include <algorithm>
#include <cmath>

#include "activities/calculations/Erreurs.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {

// Display form of an integer: 7 as "7", -7 as "– 7".
QString AN(int x) { return AfficheNombre(static_cast<float>(x), -1, -1); }
// Normalised form: -7 as "-7".
QString N(int x) { return NormaliseNombre(x); }

// The optional pieces that depend on a sign.
QString plusSi(bool c) { return c ? QStringLiteral("+ ") : QString(); }
// A negative number written after an operator goes between brackets.
QString entreParentheses(int x) {
  return x < 0 ? QStringLiteral("( ") + AN(x) + QStringLiteral(" )") : AN(x);
}

// round(Rnd × n): the product in single precision, ties to even.
int tirage(Form1& f, float n) { return static_cast<int>(std::nearbyint(f.random.Rnd() * n)); }

// A sign change with probability p: the draw is made in every case, the change only when the
// draw falls under p and the guard holds.
bool change(Form1& f, float p, bool garde) {
  const bool tombe = f.random.Rnd() < p;
  return tombe && garde;
}

}  // namespace

// Draws the operands and a form, then writes the expression E, its value v and the correction
// texts. Each form must set Indicateur, Texte2, Texte3 and Texte6, because correct() prints them
// later without knowing which form was drawn.
void Calculs::ask(Form1& f) {
  ProgramState& s = f.state;
  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);
  f.random.Randomize();

  // Numbers 2..6 before the first good answer of the run, 2..10 after. The bound from below only
  // matters for a count that cannot be negative; it keeps the draws below always solvable.
  const double carre = std::nearbyint(std::pow(static_cast<double>(s.NbBonnes) + 2, 2));
  // With no good answer the square is 4, so draws run 0..4 and numbers 2..6; with one it is 9, cut
  // to 8, which gives 2..10.
  const float m = static_cast<float>(std::clamp(carre, 4.0, 8.0));

  int a, b, c, d = 0;
  do {
    // The inner loops keep a, b and c distinct, which the sign guards of several forms rely on to
    // avoid a zero result.
    a = tirage(f, m) + 2;
    do b = tirage(f, m) + 2; while (b == a);
    do c = tirage(f, m) + 2; while (c == a || c == b);
  } while (a == s.Precedent1 || a == s.Precedent2);
  s.Precedent2 = s.Precedent1;
  s.Precedent1 = static_cast<short>(a + b);

  // The form number, never one of the last three.
  int forme;
  // Seventeen values, 0 to 16, against at most three remembered ones: a free form always exists,
  // and the -1 of an empty slot matches none.
  do forme = tirage(f, 16);
  while (std::find(m_historique.begin(), m_historique.end(), forme) != m_historique.end());
  // The new array is built from the old values before it is assigned, so {4, 9, 2} followed by
  // form 7 becomes {7, 4, 9}.
  m_historique = {forme, m_historique[0], m_historique[1]};

  // Only some forms write these two; without the reset the correction would end with words from an
  // earlier question.
  s.Texte4 = QString();
  s.Texte5 = QString();
  QString E;
  int v = 0;

  // The width of each range of form numbers sets how often its expression comes up: three numbers
  // lead here, a single one to a × b + c.
  if (forme <= 2) {
    // a + b × c
    if (change(f, 0.5f, a != b * c)) a = -a;
    // The guard is worked out again with the signs set so far. If a equals b × c, as in 6, 2, 3,
    // no sign changes at all; otherwise their sizes differ and a + b × c cannot be 0.
    if (change(f, 0.5f, a != b * c)) b = -b;
    if (change(f, 0.15f, a != b * c)) c = -c;
    v = a + b * c;
    s.Indicateur = 0;
    s.Texte3 = AN(b) + QStringLiteral(" × ") + entreParentheses(c);
    // A negative b brings its own minus, which serves as the operator: 5, -2, 3 is written "5 – 2
    // × 3". Only a positive b needs the plus.
    E = AN(a) + QStringLiteral(" ") + plusSi(b > 0) + s.Texte3;
    s.Texte2 = QStringLiteral("donc la multiplication\r"
                              "a priorité sur l'addition et tu dois commencer par calculer ");
    s.Texte6 = E + QStringLiteral(" = ") + AN(a) + QStringLiteral(" ") + plusSi(b * c > 0) +
               AN(b * c) + QStringLiteral(" = ") + AN(v);
  } else if (forme == 3) {
    // a × b + c; the closing bracket keeps a blank on both sides.
    if (change(f, 0.2f, c != a * b)) a = -a;
    if (change(f, 0.5f, c != a * b)) b = -b;
    if (change(f, 0.5f, c != a * b)) c = -c;
    v = a * b + c;
    s.Indicateur = 0;
    s.Texte3 = AN(a) + QStringLiteral(" × ") + (b < 0 ? QStringLiteral("( ") : QString()) + AN(b) +
               QStringLiteral(" ") + (b < 0 ? QStringLiteral(") ") : QString());
    // Texte3 already ends with a blank, so nothing is put between: 3, -4, 5 gives "3 × ( – 4 ) +
    // 5".
    E = s.Texte3 + plusSi(c > 0) + AN(c);
    s.Texte2 = QStringLiteral("donc la multiplication\r"
                              "a priorité sur l'addition et commence par calculer ");
    s.Texte6 = E + QStringLiteral(" = ") + AN(a * b) + QStringLiteral(" ") + plusSi(c > 0) + AN(c) +
               QStringLiteral(" = ") + AN(v);
  } else if (forme <= 5) {
    // a × b – c
    if (a * b == c) c -= 1;
    // Changing the sign of a, b or c here gives zero exactly when a × b + c is 0 before the
    // change, so the same guard serves all three.
    if (change(f, 0.3f, a * b + c != 0)) a = -a;
    if (change(f, 0.3f, a * b + c != 0)) b = -b;
    if (change(f, 0.9f, a * b + c != 0)) c = -c;
    v = a * b - c;
    s.Indicateur = 0;
    s.Texte3 = AN(a) + QStringLiteral(" × ") + entreParentheses(b);
    E = s.Texte3 + QStringLiteral(" – ") + entreParentheses(c);
    // A negative c turns the subtraction into an addition in the worked line: 2, 3, -4 gives "2 ×
    // 3 – ( – 4 ) = 6 + 4 = 10", where N(-c) is positive.
    if (c > 0) {
      s.Texte2 = QStringLiteral("donc\r"
                                "la multiplication a priorité : tu dois commencer par calculer ");
      s.Texte6 = E + QStringLiteral(" = ") + AN(a * b) + QStringLiteral(" – ") + N(c) +
                 QStringLiteral(" = ") + AN(v);
    } else {
      s.Texte2 = QStringLiteral("donc\rtu dois calculer le produit ");
      s.Texte4 = QStringLiteral("  et transformer la soustraction.");
      s.Texte6 = E + QStringLiteral(" = ") + AN(a * b) + QStringLiteral(" + ") + N(-c) +
                 QStringLiteral(" = ") + AN(v);
    }
  } else if (forme <= 7) {
    // a × ( b + c )
    if (change(f, 0.4f, true)) a = -a;
    // One change of sign cancels b + c only if b equals c. The sign of a needs no guard, since it
    // cannot make the product zero.
    if (change(f, 0.5f, b != c)) b = -b;
    if (change(f, 0.5f, b != c)) c = -c;
    v = a * (b + c);
    s.Indicateur = -1;
    s.Texte3 = AN(b) + QStringLiteral(" ") + plusSi(c > 0) + AN(c);
    E = AN(a) + QStringLiteral(" × ( ") + s.Texte3 + QStringLiteral(" )");
    s.Texte2 = QStringLiteral("\rdonc tu dois commencer par calculer ");
    // For -2, 3, -5 the chain is "– 2 × ( 3 – 5 ) = – 2 × ( – 2 ) = 4": the sum takes brackets
    // only when it is negative.
    s.Texte6 = E + QStringLiteral(" = ") + AN(a) + QStringLiteral(" × ") + entreParentheses(b + c) +
               QStringLiteral(" = ") + AN(v);
  } else if (forme == 8) {
    // ( a + b ) × c
    if (change(f, 0.5f, a != b)) a = -a;
    if (change(f, 0.5f, a != b)) b = -b;
    if (change(f, 0.4f, true)) c = -c;
    v = (a + b) * c;
    s.Indicateur = -1;
    s.Texte3 = AN(a) + QStringLiteral(" ") + plusSi(b > 0) + AN(b);
    const QString C = entreParentheses(c);
    E = QStringLiteral("( ") + s.Texte3 + QStringLiteral(" ) × ") + C;
    s.Texte2 = QStringLiteral("\rdonc tu dois commencer par calculer ");
    s.Texte6 = E + QStringLiteral(" = ") + AN(a + b) + QStringLiteral(" × ") + C +
               QStringLiteral(" = ") + AN(v);
  } else if (forme <= 11) {
    // a – ( b + c ), worked as the sum of the opposites.
    if (a == b + c) {
      // Lowering c avoids a zero result, and the second step keeps it different from b: 5, 2, 3
      // becomes 5, 2, 1, worth 2.
      c -= 1;
      if (c == b) c -= 1;
    }
    if (change(f, 0.5f, a + b + c != 0)) a = -a;
    // Each guard tests the result its own change would give: with b reversed, a – b – c becomes a
    // + b – c, zero when a + b equals c.
    if (change(f, 0.5f, a + b != c)) b = -b;
    if (change(f, 0.5f, a + c != b)) c = -c;
    v = a - b - c;
    s.Indicateur = 2;
    s.Texte3 = QString();
    E = AN(a) + QStringLiteral(" – ( ") + AN(b) + QStringLiteral(" ") + plusSi(c > 0) + AN(c) +
        QStringLiteral(" )");
    s.Texte2 = QStringLiteral(" tu peux transformer la soustraction en addition\r"
                              "(pour soustraire, ajoute les opposés)");
    s.Texte6 = E + QStringLiteral(" = ") + AN(a) + QStringLiteral(" ") + plusSi(-b > 0) + AN(-b) +
               QStringLiteral(" ") + plusSi(-c > 0) + AN(-c);
    int P = 0, Q = 0;
    for (int t : {a, -b, -c}) (t > 0 ? P : Q) += std::abs(t);
    // The regrouped step is printed only when both signs occur. For 5, 3, -4 the terms 5, -3, 4
    // give P = 9 and Q = 3, hence "9 – 3 = 6"; with a single sign it would show a useless zero.
    if (P > 0 && Q > 0) s.Texte6 += QStringLiteral(" = ") + AN(P) + QStringLiteral(" ") + AN(-Q);
    s.Texte6 += QStringLiteral(" = ") + AN(v);
  } else if (forme <= 13) {
    // a – b – c + d, a sum of four signed terms regrouped by sign.
    do d = static_cast<int>(std::nearbyint(f.random.Rnd() * 8.0f + 1.0f));
    while (a - b - c + d == 0 || d == c || d == b || d == a);
    if (change(f, 0.5f, a + b + c != d)) a = -a;
    if (change(f, 0.5f, a + c + d != b)) c = -c;
    // Requiring a > 0 leaves at least one positive term: if a is negative, d stays positive. As b
    // never changes sign, –b is always negative, so neither P nor Q is 0 below.
    if (change(f, 0.5f, a != b + c + d && a > 0)) d = -d;
    v = a - b - c + d;
    s.Indicateur = 2;
    s.Texte3 = QString();
    // The third term is written as –c, so c = 3 shows "– 3" and c = -3 shows "+ 3".
    E = AN(a) + QStringLiteral(" – ") + N(b) + QStringLiteral(" ") + plusSi(c < 0) + AN(-c) +
        QStringLiteral(" ") + plusSi(d > 0) + AN(d);
    s.Texte2 = QStringLiteral("  il n'y a que des additions donc tu peux regrouper\r"
                              "les termes positifs et les termes négatifs de cette somme.");
    int P = 0, Q = 0;
    for (int t : {a, -b, -c, d}) (t > 0 ? P : Q) += std::abs(t);
    s.Texte6 = E + QStringLiteral(" = ") + AN(P) + QStringLiteral(" – ") + AN(Q) +
               QStringLiteral(" = ") + AN(v);
  } else {
    // a × b + c × d
    do d = tirage(f, 5) + 3;
    while (d == a || d == b || d == c);
    // Only a and c may turn negative. b and d follow a × sign and stay positive, so they never
    // need brackets.
    if (change(f, 0.3f, a * b != c * d)) a = -a;
    if (change(f, 0.6f, a * b != c * d)) c = -c;
    v = a * b + c * d;
    s.Indicateur = 2;
    E = AN(a) + QStringLiteral(" × ") + N(b) + QStringLiteral(" ") + plusSi(c > 0) + AN(c) +
        QStringLiteral(" × ") + N(d);
    s.Texte2 = QStringLiteral("  la multiplication a priorité sur l'addition donc tu dois\r"
                              "commencer par calculer les produits  ");
    s.Texte3 = AN(a) + QStringLiteral(" × ") + N(b);
    s.Texte4 = QStringLiteral("  et  ");
    s.Texte5 = AN(c) + QStringLiteral(" × ") + N(d);
    // For -4, 3, 5, 6 this reads "– 4 × 3 + 5 × 6 = – 12 + 30 = 18"; d being positive, the sign of
    // c is also that of c × d.
    s.Texte6 = E + QStringLiteral(" = ") + AN(a * b) + QStringLiteral(" ") + plusSi(c > 0) +
               AN(c * d) + QStringLiteral(" = ") + AN(v);
  }

  s.Nombre1 = static_cast<float>(a);
  s.Nombre2 = static_cast<float>(b);
  s.Nombre3 = static_cast<float>(c);
  // Only forms 12 to 16 draw d; for the others Nombre4 keeps its earlier value.
  if (forme >= 12) s.Nombre4 = static_cast<float>(d);
  s.ValeurAttendue = N(v);

  // The expected line, the expected writing and the question line.
  const float lue = static_cast<float>(ValeurTexte(s.ValeurAttendue));
  s.EcritureAttendue = AfficheNombre(static_cast<float>(LitNombre(s.ValeurAttendue)), -1, -1);
  question::Question q;
  // sorteErreur later evaluates these pieces, so E must stay readable by litCalcul: numbers, +, –,
  // × and brackets.
  q.ligne = question::morceauxDeCalcul(E, 0);
  q.ligne.emplace_back(question::Morceau::Sorte::Egal, QStringLiteral("="), 1);
  q.bonneReponse = E + QStringLiteral(" = ") + AfficheNombre(lue, -1, -1);
  q.acceptees = {s.EcritureAttendue};
  f.poseQuestion(std::move(q));
  dispose(f);
}

// Each place depends on the width of the label before it, so this must run after poseQuestion and
// go from left to right.
void Calculs::dispose(Form1& f) {
  const ProgramState& s = f.state;
  f.Nb[1].setLeft(f.Nb[0].left() + f.Nb[0].width() + 120 * s.Zoom);
  f.Nb[2].setLeft(f.Nb[1].left() + f.Nb[1].width() + 120 * s.Zoom);
  f.RéponseBox.setLeft(f.Nb[2].left());
  f.BonneRéponse.setLeft(f.Nb[0].left());
  f.Nb[0].show();
  f.Nb[1].show();
}

bool Calculs::reconnait(const question::Question& q) const {
  // These tests are what repose relies on: with exactly one accepted answer, its front() exists.
  return q.ligne.size() >= 2 && q.ligne.back().sorte == question::Morceau::Sorte::Egal &&
         q.acceptees.size() == 1;
}

void Calculs::repose(Form1& f, const question::Question& q) {
  ProgramState& s = f.state;
  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);
  s.EcritureAttendue = q.acceptees.front();
  // Rebuilds the normalised value from the display form: "– 7" is read as -7 and gives "-7".
  // Rounding is harmless, as every result of ask() is an integer.
  s.ValeurAttendue = N(static_cast<int>(std::lround(LitNombre(s.EcritureAttendue))));
  f.poseQuestion(q);
  dispose(f);
}

void Calculs::correct(Form1& f) {
  const ProgramState& s = f.state;
  question::Redaction box;
  box.texte(QStringLiteral("Conduite des calculs")).souligne().ligne();
  box.descend(0.5f);

  box.texte(QStringLiteral("Dans  "));
  box.texte(question::texteEtiquette(f.question(), 0));
  // With Indicateur at 2 neither sentence is printed, because Texte2 then carries the whole
  // reason.
  if (s.Indicateur == -1) box.texte(QStringLiteral("  le calcul entre parenthèses a la priorité,"));
  else if (s.Indicateur == 0) box.texte(QStringLiteral("  il n'y a pas de calcul entre parenthèses, "));
  // Its carriage return starts the second line of the sentence.
  box.texte(s.Texte2);
  box.texte(s.Texte3);
  box.texte(s.Texte4);
  box.ligne(s.Texte5);
  box.ligne();
  box.texte(QStringLiteral("D'où le calcul :          "));
  box.ligne(s.Texte6);
  f.afficheCorrection(box.fin());
}

QString Calculs::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::calcul(q, reponse);
}
