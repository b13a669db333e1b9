// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of each mistake: a table of questions, typed answers and the kind each activity names,
// and, over many seeded questions of every activity, the answer each known mistake makes is given
// that kind and the right answer none.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "app/Activity.h"
#include "numbers/Decimal.h"
#include "numbers/Nombres.h"
#include "question/Erreur.h"
#include "support/Fenetre.h"

namespace {

using question::Critere;
using question::Morceau;
using question::Question;

// The minus sign of every question and answer here is U+2013, not the ASCII hyphen. Holding it as
// a QString lets T + " 7" join text instead of moving a pointer.
const QString T = QString(QChar(0x2013));

// A question line written as the activities write a calculation, and its accepted answers.
Question ligne(const QString& ecrit, const QStringList& acceptees, Critere c = Critere::Valeur) {
  Question q;
  q.ligne = question::morceauxDeCalcul(ecrit, 0);
  q.ligne.emplace_back(Morceau::Sorte::Egal, QStringLiteral("="), 1);
  q.acceptees = acceptees;
  q.critere = c;
  return q;
}

// "a × … = c", the missing factor typed in its place.
Question facteur(const QString& a, const QString& c, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, a, 0),
             question::piece(Morceau::Sorte::Operateur, QStringLiteral("×"), 0),
             question::piece(Morceau::Sorte::Egal, QStringLiteral(" ="), 2),
             question::piece(Morceau::Sorte::Nombre, c, 2)};
  q.acceptees = {attendue};
  // With this criterion the form counts as well as the value: for 3 × … = – 15, a bare – 5 is the
  // kind "ecriture" and only ( – 5 ) is right.
  q.critere = Critere::Ecriture;
  return q;
}

// The statement says what is asked of the number.
Question approchee(const QString& enonce, const QString& nombre, const QStringList& acceptees) {
  Question q;
  // The wording matters as much as the number, since it alone tells rounding, truncation and
  // approximation by excess or default apart.
  q.enonce = enonce + QLatin1Char(' ') + nombre;
  q.parEnonce = true;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, nombre, 0),
             question::piece(Morceau::Sorte::Environ, QStringLiteral("≈"), 1)};
  q.acceptees = acceptees;
  q.critere = Critere::ValeurOuEcriture;
  return q;
}

// "d × 10ⁿ =": the decimal writing asked.
Question puissance(const QString& d, const QString& n, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, d, 0),
             question::piece(Morceau::Sorte::Puissance, QStringLiteral("× 10"), 1),
             question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 3)};
  // The exponent goes into its own field of the middle piece, not into its text, and
  // deLaNotationScientifique reads it back from there.
  q.ligne[1].exposant = n;
  q.acceptees = {attendue};
  return q;
}

// "x =": the scientific writing asked.
Question scientifique(const QString& x, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, x, 0),
             question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 1)};
  q.acceptees = {attendue};
  return q;
}

// A new activity is made for each answer, so no row of the table can depend on the one before it.
QString sorte(int activite, const Question& q, const QString& tapee) {
  return creeActivite(activite)->sorteErreur(q, tapee);
}

// One row gives several typed answers that share a kind. The activity is counted from zero, and
// the failure message adds one.
struct Cas {
  int activite;
  Question question;
  QStringList tapees;
  const char* sorte;  // "" for a right answer
};

TEST(Erreurs, TheKindOfEachMistakeIsTheOneATeacherWouldName) {
  // – 7 – 4 makes – 11. Subtracting the distances instead of adding them gives 3, and the kind
  // stays "operation" whether it is typed 3 or – 3.
  const Question somme = ligne(T + " 7 " + T + " 4", {T + " 11"});
  const Question somme2 = ligne("2 " + T + " 5", {T + " 3"});
  const Question decimaux = ligne(T + " 3,6 + 1,5", {T + " 2,1"});
  // Turning over a single term is an operation mistake: – 2,5 – 3,1 – 4 gives – 9,6, – 2,5 + 3,1 +
  // 4 gives 4,6 and 2,5 + 3,1 – 4 gives 1,6. Turning over all three gives 3,4, which is the sign
  // mistake.
  const Question plusieurs = ligne(T + " 2,5 + 3,1 " + T + " 4", {T + " 3,4"});
  // 7 × 3 = 21 and 6 × 4 = 24 are neighbours in the table, named only when the sign is right: – 21
  // is "table", but 21 has two faults and becomes "autre".
  const Question produit = ligne(T + " 7 × 4", {T + " 28"});
  const Question produitDecimal = ligne("0,3 × ( " + T + " 0,05 )", {T + " 0,015"});
  // The value is judged before the brackets: – 6 is one off – 5 and lacks its brackets, yet its
  // kind is "division", not "ecriture".
  const Question negatif = facteur("3", T + " 15", "( " + T + " 5 )");
  const Question positif = facteur(T + " 4", T + " 28", "7");
  // These digits round up at the hundredth (4,28) and down at the unit (4), so one number serves
  // both ways of missing a rounding: truncating it, or going up when it should go down.
  const QString N = QStringLiteral("4,2758913");
  const Question arrondi = approchee("Donne l'arrondi au centième de", N, {"4,28"});
  const Question arrondiBas = approchee("Donne l'arrondi à l'unité de", N, {"4"});
  const Question troncature = approchee("Donne la troncature au dixième de", N, {"4,2"});
  const Question exces = approchee("Donne la valeur approchée à l'unité par excès de", N, {"5"});
  const Question defaut =
      approchee("Donne la valeur approchée au millième par défaut de", N, {"4,275"});
  // Both bounds are accepted here, so 4,27 is a right answer though it is a "troncature" when the
  // rounding is asked.
  const Question lUne = approchee("Donne une valeur approchée au centième de", N, {"4,27", "4,28"});
  const Question petite = puissance("2,45", T + " 3", "0,00245");
  const Question grande = puissance("6,1", "2", "610");
  // 34,7 × 10⁻³ has the right value but a first factor outside 1 to 10, hence "premier"; 3,47 ×
  // 10⁻³ keeps the factor and misses the value, hence "exposant".
  const Question versScientifique = scientifique("0,0347", "3,47 × 10⁻²");
  const Question versScientifique2 = scientifique("8560", "8,56 × 10³");
  // Working from left to right gives (2 + 3) × 4 = 20 instead of 14.
  const Question priorite = ligne("2 + 3 × 4", {"14"});
  const Question priorite2 = ligne(T + " 3 + 2 × ( " + T + " 5 )", {T + " 13"});
  const Question crochet = ligne("9 " + T + " ( 2 + 4 )", {"3"});
  // Dropping the bracket turns 8 – ( – 3 + 4 ) into 8 + 3 + 4 = 15, because the minus reaches only
  // the first term.
  const Question crochet2 = ligne("8 " + T + " ( " + T + " 3 + 4 )", {"7"});
  const Question signeDuTerme = ligne("4 × 3 " + T + " ( " + T + " 5 )", {"17"});
  const Question produits = ligne("2 × 3 + 4 × 5", {"26"});

  const std::vector<Cas> cas = {
      {0, somme, {T + " 11", T + " 11,0"}, ""},
      {0, somme, {"11"}, "signe"},
      {0, somme, {T + " 3", "3"}, "operation"},
      {0, somme, {T + " 12", "abc"}, "autre"},
      {0, somme2, {"3"}, "signe"},
      {0, somme2, {T + " 7", "7"}, "operation"},
      {1, decimaux, {"2,1"}, "signe"},
      {1, decimaux, {T + " 5,1"}, "operation"},
      {1, decimaux, {T + " 2,2"}, "autre"},
      {2, plusieurs, {T + " 3,4"}, ""},
      {2, plusieurs, {"3,4"}, "signe"},
      {2, plusieurs, {T + " 9,6", "4,6", "1,6"}, "operation"},
      {2, plusieurs, {T + " 3,5"}, "autre"},
      {3, produit, {"28"}, "regle"},
      {3, produit, {T + " 2,8", T + " 280"}, "virgule"},
      {3, produit, {T + " 11", "11", T + " 3"}, "operation"},
      {3, produit, {T + " 21", T + " 24"}, "table"},
      {3, produit, {"21"}, "autre"},
      {5, produitDecimal, {"0,015"}, "regle"},
      {5, produitDecimal, {T + " 0,15", T + " 0,0015"}, "virgule"},
      {5, produitDecimal, {T + " 0,35", T + " 0,25"}, "operation"},
      {5, produitDecimal, {T + " 0,018"}, "table"},
      {4, negatif, {"( " + T + " 5 )"}, ""},
      {4, negatif, {T + " 5"}, "ecriture"},
      {4, negatif, {"5", "( 5 )"}, "signe"},
      {4, negatif, {"( " + T + " 4 )", T + " 6"}, "division"},
      {4, negatif, {"4"}, "autre"},
      {4, positif, {"( 7 )"}, "ecriture"},
      {4, positif, {"( " + T + " 7 )"}, "signe"},
      {4, positif, {"8", "6"}, "division"},
      {6, arrondi, {"4,28", "4,280"}, ""},
      {6, arrondi, {"4,27"}, "troncature"},
      {6, arrondi, {"4,3", "4,276", "4,275", "4", "4,2758"}, "rang"},
      {6, arrondi, {"4,29", "4,26"}, "encadrement"},
      {6, arrondiBas, {"5"}, "exces"},
      {6, arrondiBas, {"3"}, "encadrement"},
      {6, troncature, {"4,3"}, "exces"},
      {6, troncature, {"4,27", "4", "4,25"}, "rang"},
      {6, troncature, {"4,1"}, "encadrement"},
      {6, exces, {"4"}, "defaut"},
      {6, exces, {"4,3"}, "rang"},
      {6, exces, {"6"}, "encadrement"},
      {6, defaut, {"4,276"}, "exces"},
      {6, lUne, {"4,27", "4,28"}, ""},
      {6, lUne, {"4,3"}, "rang"},
      {6, lUne, {"4,29"}, "encadrement"},
      {7, petite, {"0,00245"}, ""},
      {7, petite, {"2450"}, "sens"},
      {7, petite, {"0,0245", "0,000245"}, "exposant"},
      {7, petite, {"0,00246"}, "autre"},
      {7, grande, {"0,061"}, "sens"},
      {7, grande, {"6100", "61"}, "exposant"},
      {7, versScientifique, {"3,47 × 10⁻²", "3,470 × 10⁻²"}, ""},
      {7, versScientifique, {"3,47 × 10²"}, "sens"},
      {7, versScientifique, {"3,47 × 10⁻³", "3,47 × 10⁻¹", "3,47"}, "exposant"},
      {7, versScientifique, {"34,7 × 10⁻³", "0,347 × 10⁻¹", "0,0347"}, "premier"},
      {7, versScientifique, {"3,48 × 10⁻²"}, "autre"},
      {7, versScientifique2, {"8,56 × 10⁴"}, "exposant"},
      {7, versScientifique2, {"8,56 × 10⁻³"}, "sens"},
      {7, versScientifique2, {"85,6 × 10²"}, "premier"},
      {8, priorite, {"14"}, ""},
      {8, priorite, {"20"}, "gauche"},
      {8, priorite, {T + " 14"}, "signe"},
      {8, priorite, {"15"}, "autre"},
      {8, priorite2, {"5"}, "gauche"},
      {8, priorite2, {"13"}, "signe"},
      {8, crochet, {"11"}, "parenthese"},
      {8, crochet, {T + " 3"}, "signe"},
      {8, crochet2, {"15"}, "parenthese"},
      {8, signeDuTerme, {"7"}, "parenthese"},
      {8, produits, {"50"}, "gauche"},
  };
  // EXPECT rather than ASSERT lets one run list every row that fails. The left side is a
  // std::string, so the kinds are compared by content and not by pointer.
  for (const Cas& c : cas)
    for (const QString& t : c.tapees)
      EXPECT_EQ(sorte(c.activite, c.question, t).toStdString(), c.sorte)
          << "activity " << c.activite + 1 << ": " << question::ligneBrute(c.question).toStdString()
          << " " << c.question.enonce.toStdString() << " answered " << t.toStdString();
}

// ---------------------------------------------------------------- seeded questions

Decimal lu(const QString& t) {
  // Unreadable text throws, so a badly built question or mistake stops the test with the text in
  // the message rather than being read as some number.
  const auto d = Decimal::lit(t);
  if (!d) throw std::runtime_error("nombre illisible : " + t.toStdString());
  return *d;
}
// These three operators unwrap the result without checking it, so they suit only operands whose
// result exists. They let the mistakes below be written as plain arithmetic.
Decimal operator+(const Decimal& a, const Decimal& b) { return *a.plus(b); }
Decimal operator-(const Decimal& a, const Decimal& b) { return *a.moins(b); }
Decimal operator*(const Decimal& a, const Decimal& b) { return *a.fois(b); }
// Ten to the power n, also for negative n: dix(-2) is 0,01, one unit of the hundredths.
Decimal dix(int n) { return *Decimal::entier(1).decale(n); }

// As the pupil writes it: long dash and blank for the sign, decimal comma.
QString ecrit(const Decimal& d) {
  // A Decimal is m divided by ten to the e. The digits of m are padded to at least e + 1 so that
  // one stands before the comma: m = 5 and e = 2 become 005, then 0,05.
  QString c = QString::number(d.m < 0 ? -d.m : d.m);
  while (c.size() < d.e + 1) c.prepend('0');
  const QString s = d.e == 0 ? c : c.left(c.size() - d.e) + ',' + c.right(d.e);
  return d.m < 0 ? T + ' ' + s : s;
}
QString scientifiqueEcrite(const Decimal& d, int n) {
  return ecrit(d) + " × 10" + EcritExposant(AfficheNombre(static_cast<float>(n), -1, -1));
}

// Each number keeps the sign written in its own piece. An exponent is not among them, as it sits
// in a field of the power piece.
std::vector<Decimal> nombres(const Question& q) {
  std::vector<Decimal> r;
  for (const Morceau& m : q.ligne)
    if (m.sorte == Morceau::Sorte::Nombre) r.push_back(lu(m.texte));
  return r;
}
// The operators and brackets of the line, in order.
QString operations(const Question& q) {
  // The sign of a negative number belongs to the number and is left out: 8 – ( – 3 + 4 ) gives
  // –(+). desCalculs relies on these exact positions.
  QString r;
  for (const Morceau& m : q.ligne)
    if (m.sorte == Morceau::Sorte::Operateur || m.sorte == Morceau::Sorte::Parenthese)
      r += m.texte.trimmed();
  return r;
}

using Fautes = std::vector<std::pair<QString, QString>>;  // (kind, typed answer)

// Rebuilds the sum from its signed terms, then derives each mistake from that sum, without using
// the accepted answers.
Fautes desSommes(int activite, const Question& q) {
  // A term after "–" is subtracted; the others carry their own sign.
  std::vector<Decimal> t;
  // Holds for the next number only and is cleared once used. Brackets in between leave it alone,
  // so – ( – 4 ) counts as + 4.
  bool moins = false;
  for (const Morceau& m : q.ligne) {
    if (m.sorte == Morceau::Sorte::Operateur) moins = m.texte.trimmed() == T;
    if (m.sorte == Morceau::Sorte::Nombre)
      t.push_back(moins ? -lu(m.texte) : lu(m.texte)), moins = false;
  }
  Decimal s;
  for (const Decimal& x : t) s = s + x;
  // Needs a sum other than zero, whose opposite would be the right answer.
  Fautes f = {{"signe", ecrit(-s)}};
  if (activite < 2) {
    // The distances are combined the wrong way round and the right sign is kept: – 7 – 4 gives –
    // 3, and – 3,6 + 1,5 gives – 5,1.
    const Decimal a = t[0].abs(), b = t[1].abs();
    const Decimal autre = t[0].signe() == t[1].signe() ? (a < b ? b - a : a - b) : a + b;
    f.push_back({"operation", ecrit(s.signe() < 0 ? -autre : autre)});
  } else {
    // Taking the last term away twice turns over its sign: – 2,5 + 3,1 – 4 is – 3,4, and becomes
    // 4,6.
    const Decimal retourne = s - t.back() - t.back();
    // When the other terms cancel out, this is also the opposite of the sum, which is already
    // listed as a sign mistake.
    if (retourne != -s) f.push_back({"operation", ecrit(retourne)});
  }
  return f;
}

Fautes desProduits(const Question& q) {
  const std::vector<Decimal> n = nombres(q);
  const Decimal p = n[0] * n[1];
  // Gives a wrong distance the sign of the true product, so that the answer holds one mistake and
  // not two.
  const auto signeDe = [&](const Decimal& x) { return p.signe() < 0 ? -x : x; };
  // True when x has the digits of the product with the comma elsewhere, or is the product itself.
  // Such a value cannot stand for another kind: in 2 × 2 the sum, 4, is the right answer.
  const auto decalee = [&](const Decimal& x) {
    for (int k = -12; k <= 12; ++k)
      if (p.abs().decale(k) == x.abs()) return true;
    return false;
  };
  Fautes f = {
      {"regle", ecrit(-p)}, {"virgule", ecrit(*p.decale(1))}, {"virgule", ecrit(*p.decale(-2))}};
  const Decimal a = n[0].abs(), b = n[1].abs();
  const Decimal somme = a + b;
  if (!decalee(somme)) f.push_back({"operation", ecrit(signeDe(somme))});
  // One unit more in the last place of the product: 28 gives 29, and 0,015 gives 0,016. It is
  // dropped when it is also the sum or difference of the factors, as for 1 × 2, where 3 is the
  // sum.
  const Decimal voisin = p.abs() + dix(-p.e);
  if (!decalee(voisin) && voisin != somme && voisin != (a < b ? b - a : a - b))
    f.push_back({"table", ecrit(signeDe(voisin))});
  return f;
}

Fautes duFacteur(const Question& q) {
  const std::vector<Decimal> n = nombres(q);
  // Divides the bare digits, which holds only for whole numbers that divide exactly: – 28 over – 4
  // gives 7.
  const Decimal b = Decimal::entier(n[1].m / n[0].m);
  const auto ecriture = [](const Decimal& x) {
    return x.signe() < 0 ? "( " + ecrit(x) + " )" : ecrit(x);
  };
  // The first keeps the value and puts the brackets the wrong way round: – 5 without them, or ( 7
  // ) with them. The last goes one farther from zero, – 5 to – 6 or 7 to 8, so the sign stays
  // right.
  return {{"ecriture", b.signe() < 0 ? ecrit(b) : "( " + ecrit(b) + " )"},
          {"signe", ecriture(-b)},
          {"division", ecriture(b + Decimal::entier(b.signe()))}};
}

Fautes desValeursApprochees(const Question& q) {
  const QString e = q.enonce;
  const QStringList rangs = {"à l'unité", "au dixième", "au centième", "au millième"};
  // The index in the list is also the number of decimals asked: 0 for the unit, 3 for the
  // thousandth.
  int k = 0;
  for (int i = 0; i < 4; ++i)
    if (e.contains(rangs[i])) k = i;
  const Decimal x = nombres(q)[0];
  // Integer division drops the digits after rank r: for 4,2758913 and r = 2, 42758913 is cut to
  // 427, giving 4,27. It cuts towards zero, so this is the lower bound only for a number that is
  // not negative.
  const auto bas = [&](int r) {
    long long m = x.m;
    for (int i = x.e; i > r; --i) m /= 10;
    return *Decimal::entier(m).decale(-r);
  };
  const auto haut = [&](int r) { return bas(r) + dix(-r); };
  const auto approchee = [&](const Decimal& v) {
    for (int r = 0; r <= 9; ++r)
      if (v == bas(r) || v == haut(r)) return true;
    return false;
  };
  // True from the half upwards. At the hundredth, 4,2758913 – 4,27 = 0,0058913 is not below 0,005,
  // so 4,28 is right and 4,27 the mistake; at the unit, 0,2758913 is below 0,5, so the mistake is
  // 5.
  const bool auDessus = !(x - bas(k) < dix(-k - 1) * Decimal::entier(5));
  Fautes f;
  if (e.contains("l'arrondi"))
    f.push_back(auDessus ? std::pair<QString, QString>{"troncature", ecrit(bas(k))}
                         : std::pair<QString, QString>{"exces", ecrit(haut(k))});
  else if (e.contains("par excès")) f.push_back({"defaut", ecrit(bas(k))});
  else if (!e.contains("une valeur approchée")) f.push_back({"exces", ecrit(haut(k))});
  // Another rank's value, unless it is the one asked for too (0,09 is 0,090).
  const auto juste = [&](const Decimal& v) {
    for (const QString& a : q.acceptees)
      if (lu(a) == v) return true;
    return false;
  };
  // For 4,2758913 at the hundredth these are 4,275 and 4,3. At the unit the second is the upper
  // bound of the asked rank itself, and the test below drops it.
  for (const Decimal& r : {bas(std::min(k + 1, 9)), haut(std::max(k - 1, 0))})
    if (!juste(r) && r != bas(k) && r != haut(k)) f.push_back({"rang", ecrit(r)});
  // One unit outside the two bounds: 4,29 and 4,26 around 4,27 and 4,28. A value that bounds x at
  // another rank is left out: for 4,85 at the tenth, 4,9 + 0,1 is 5, the upper bound at the unit.
  for (const Decimal& hors : {haut(k) + dix(-k), bas(k) - dix(-k)})
    if (!approchee(hors) && Decimal() <= hors) f.push_back({"encadrement", ecrit(hors)});
  return f;
}

// A power piece in the line means the decimal writing is asked; without one, the scientific
// writing is, and the answers are built from the accepted text.
Fautes deLaNotationScientifique(const Question& q) {
  const std::vector<Decimal> n = nombres(q);
  for (const Morceau& m : q.ligne)
    if (m.sorte == Morceau::Sorte::Puissance) {
      const int e = static_cast<int>(lu(m.exposant).m);
      // For 2,45 × 10⁻³ these are 2450, 0,0245 and 0,0000245: the comma moved the wrong way, one
      // place short, then two places too far.
      return {{"sens", ecrit(*n[0].decale(-e))},
              {"exposant", ecrit(*n[0].decale(e + 1))},
              {"exposant", ecrit(*n[0].decale(e - 2))}};
    }
  // The accepted writing "d × 10ⁿ", read back.
  const QString a = q.acceptees[0];
  const qsizetype fois = a.indexOf(" × 10");
  const Decimal d = lu(a.left(fois));
  // The separator is five characters long, so what follows it is the exponent alone.
  QString exposant = a.mid(fois + 5);
  // toInt reads only plain digits and a hyphen, so the raised digits and the raised minus, U+207B,
  // are replaced first.
  const QString chiffres = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  for (int i = 0; i < 10; ++i) exposant.replace(chiffres[i], QChar('0' + i));
  exposant.replace(QChar(0x207B), '-');
  const int e = exposant.toInt();
  // For 3,47 × 10⁻² these are 3,47 × 10², 3,47 × 10⁻¹, 34,7 × 10⁻³ and 0,347 × 10⁻¹. The last two
  // leave the value unchanged, so only the first factor is wrong.
  return {{"sens", scientifiqueEcrite(d, -e)},
          {"exposant", scientifiqueEcrite(d, e + 1)},
          {"premier", scientifiqueEcrite(d * Decimal::entier(10), e - 1)},
          {"premier", scientifiqueEcrite(*d.decale(-1), e + 1)}};
}

Fautes desCalculs(const Question& q) {
  const std::vector<Decimal> n = nombres(q);
  const Decimal v = lu(q.acceptees[0]);
  const QString o = operations(q);
  const auto fait = [](const Decimal& a, QChar op, const Decimal& b) {
    return op == '+' ? a + b : op == QChar(0x00D7) ? a * b : a - b;
  };
  // The table's order decides between two names of one answer: left to right first (– 6 + 4 × 3
  // answered – 6), then the sign, then a sign lost in a bracket.
  Fautes f;
  // The first kind to claim an answer keeps it, so the order of the calls below matters. A wrong
  // method that happens to reach the right value is no mistake and is dropped.
  const auto ajoute = [&](const char* sorte, const Decimal& faite) {
    for (const auto& deja : f)
      if (deja.second == ecrit(faite)) return;
    if (faite != v) f.push_back({sorte, ecrit(faite)});
  };
  // "a ± b × c" and "a × b ± c × d" worked in the order of writing.
  if (o.size() >= 2 && o[1] == QChar(0x00D7) && o[0] != QChar(0x00D7))
    ajoute("gauche", fait(fait(n[0], o[0], n[1]), o[1], n[2]));
  // Three signs with no bracket among them: 2 × 3 + 4 × 5 worked straight through is (6 + 4) × 5 =
  // 50 instead of 26.
  if (o.size() == 3 && o[0] == QChar(0x00D7) && o[2] == QChar(0x00D7))
    ajoute("gauche", fait(fait(n[0], o[0], n[1]), o[1], n[2]) * n[3]);
  ajoute("signe", -v);
  // "a – ( b ± c )" worked as "a – b ± c"; "x – ( – c )" as "x – c".
  if (o == T + "(" + "+)" || o == T + "(" + T + ")")
    ajoute("parenthese", fait(n[0] - n[1], o[2], n[2]));
  // The last term was added, so taking its distance away twice subtracts it instead: 4 × 3 – ( – 5
  // ) is 17, and becomes 17 – 5 – 5 = 7.
  if (o.endsWith(T + "()") && n.back().signe() < 0)
    ajoute("parenthese", v - n.back().abs() - n.back().abs());
  return f;
}

Fautes fautesConnues(int activite, const Question& q) {
  switch (activite) {
    case 0:
    case 1:
    case 2: return desSommes(activite, q);
    case 3:
    case 5: return desProduits(q);
    case 4: return duFacteur(q);
    case 6: return desValeursApprochees(q);
    case 7: return deLaNotationScientifique(q);
    default: return desCalculs(q);
  }
}

// In the order of the activities, as in fautesConnues. The sets are compared for equality, so a
// kind that never comes up fails the test just as an unlisted one does.
const std::set<QString> SortesDesActivites[9] = {
    {"signe", "operation"},
    {"signe", "operation"},
    {"signe", "operation"},
    {"regle", "virgule", "operation", "table"},
    {"ecriture", "signe", "division"},
    {"regle", "virgule", "operation", "table"},
    {"troncature", "defaut", "exces", "rang", "encadrement"},
    {"sens", "exposant", "premier"},
    {"gauche", "parenthese", "signe"},
};

// For seeded questions of each activity at every point of a run, the answers its known mistakes
// make are given their kinds, and its accepted answers none.
TEST(Erreurs, EachKnownMistakeOfSeededQuestionsIsGivenItsKind) {
  for (int activite = 0; activite < 9; ++activite) {
    Fenetre w;
    // The questions and the points of the run come from two generators with fixed seeds, so a
    // failure comes back identical on the next run.
    w.random = ScriptedRandom({}, 4100 + static_cast<unsigned>(activite));
    std::mt19937 hasard(31 + static_cast<unsigned>(activite));
    w->EtiMenu_Click(activite);
    const Activity& a = *w->activite(activite);
    std::map<QString, int> vues;
    for (int i = 0; i < 400; ++i) {
      // The first question is the one the menu click has already put up; the later ones are drawn
      // here.
      if (i > 0) {
        // The remainder stays below the number of right answers asked, so the run is never already
        // complete when a question is drawn. That number must not be zero.
        w->state.NbBonnes =
            static_cast<short>(hasard() % static_cast<unsigned>(w->state.BonnesDemandees));
        w->state.NbQuestions = 2;
        w->NouvelleQuestion();
      }
      const Question q = w->question();
      const std::string ligne = (question::ligneBrute(q) + " " + q.enonce).toStdString();
      // Accepted answers are checked first. ASSERT leaves the whole test at the first failure, so
      // the activities after it are not tried.
      for (const QString& juste : q.acceptees)
        ASSERT_EQ(a.sorteErreur(q, juste).toStdString(), "")
            << ligne << " answered " << juste.toStdString();
      for (const auto& [sorte, tapee] : fautesConnues(activite, q)) {
        ASSERT_EQ(a.sorteErreur(q, tapee).toStdString(), sorte.toStdString())
            << "activity " << activite + 1 << ": " << ligne << " answered " << tapee.toStdString();
        // Reached only once the kind has been confirmed, so the final comparison counts kinds that
        // were really recognised.
        ++vues[sorte];
      }
    }
    // Every kind of the activity's table came up among the questions drawn.
    std::set<QString> sortes;
    for (const auto& v : vues) sortes.insert(v.first);
    EXPECT_EQ(sortes, SortesDesActivites[activite]) << "activity " << activite + 1;
  }
}

TEST(Erreurs, EveryKindHasItsWords) {
  for (const auto& s : question::sortesErreur()) {
    // Each code has to fit within LongueurErreur characters, and each label has to be non-empty,
    // since its first letter is read.
    EXPECT_LE(static_cast<int>(std::strlen(s.code)), question::LongueurErreur) << s.code;
    EXPECT_TRUE(question::libelleErreur(QString::fromLatin1(s.code))[0].isUpper()) << s.code;
  }
  EXPECT_EQ(question::libelleErreur("signe"), "Erreur de signe");
  // An unknown code still gets words, while the empty code, that of a right answer, gets none.
  EXPECT_EQ(question::libelleErreur("inconnue"), "Autre erreur");
  EXPECT_EQ(question::libelleErreur(""), "");
  // The count chooses between plural and singular, and "troncature" has a phrase of its own
  // instead of the usual "erreurs de".
  EXPECT_EQ(question::compteErreur("signe", 3, 5), "3 erreurs de signe sur 5");
  EXPECT_EQ(question::compteErreur("signe", 1, 4), "1 erreur de signe sur 4");
  EXPECT_EQ(question::compteErreur("troncature", 2, 2), "2 troncatures au lieu de l'arrondi sur 2");
}

}  // namespace
