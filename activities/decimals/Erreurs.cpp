// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/decimals/Erreurs.h"

#include "activities/Erreurs.h"

namespace erreurs {

namespace {

using question::Morceau;

// ---------------------------------------------------------------- approximate values

// What the statement asks for.
enum class Demande {
  Inferieure,  // the truncation, or the value by default
  Superieure,  // the value by excess
  Arrondi,     // the rounding
  LUneOuLAutre,
};

struct Approchee {
  Decimal nombre, v;
  int rang = 0;  // the decimals of the rank
  Demande demande = Demande::Inferieure;
};

// The value by default of x at k decimals, and the unit of that rank.
Decimal tronque(const Decimal& x, int k) {
  if (x.e <= k) return x;
  long long m = x.m;
  for (int i = x.e; i > k; --i) m /= 10;
  return Decimal::entier(m).decale(-k).value_or(x);
}
Decimal uniteDuRang(int k) { return *Decimal::entier(1).decale(-k); }
Decimal parExces(const Decimal& x, int k) {
  const Decimal t = tronque(x, k);
  return t == x ? x : t.plus(uniteDuRang(k)).value_or(t);
}
// Rounding up when the first digit left out is 5 or more.
bool arrondiAuDessus(const Decimal& x, int k) {
  const auto reste = x.moins(tronque(x, k));
  const auto moitie = uniteDuRang(k + 1).fois(Decimal::entier(5));
  return reste && moitie && *moitie <= *reste;
}
bool troncatureAuLieuDeLArrondi(const Approchee& a) {
  return a.demande == Demande::Arrondi && arrondiAuDessus(a.nombre, a.rang) &&
         a.v == tronque(a.nombre, a.rang);
}
bool defautAuLieuDExces(const Approchee& a) {
  return a.demande == Demande::Superieure && a.v == tronque(a.nombre, a.rang);
}
bool excesAuLieuDeDefaut(const Approchee& a) {
  const bool bas = a.demande == Demande::Inferieure ||
                   (a.demande == Demande::Arrondi && !arrondiAuDessus(a.nombre, a.rang));
  return bas && a.v == parExces(a.nombre, a.rang);
}
// An approximate value of the number at another rank.
bool autreRang(const Approchee& a) {
  for (int k = 0; k <= 9; ++k)
    if (k != a.rang && (a.v == tronque(a.nombre, k) || a.v == parExces(a.nombre, k))) return true;
  return false;
}
bool horsEncadrement(const Approchee& a) {
  return a.v < tronque(a.nombre, a.rang) || parExces(a.nombre, a.rang) < a.v;
}
// Inside the bounds but neither of them: written to another rank.
bool entreLesBornes(const Approchee&) { return true; }

constexpr Sorte<Approchee> TableApprochee[] = {
    {"troncature", troncatureAuLieuDeLArrondi},
    {"defaut", defautAuLieuDExces},
    {"exces", excesAuLieuDeDefaut},
    {"rang", autreRang},
    {"encadrement", horsEncadrement},
    {"rang", entreLesBornes},
};

// The rank and the demand, from the words of the statement.
std::optional<Approchee> litApprochee(const question::Question& q, const QString& reponse) {
  Approchee a;
  const QString& e = q.enonce;
  static const char* const Rangs[] = {"à l'unité", "au dixième", "au centième", "au millième"};
  a.rang = -1;
  for (int k = 0; k < 4; ++k)
    if (e.contains(QString::fromUtf8(Rangs[k]))) a.rang = k;
  if (e.contains(QStringLiteral("par excès"))) a.demande = Demande::Superieure;
  else if (e.contains(QStringLiteral("l'arrondi"))) a.demande = Demande::Arrondi;
  else if (e.contains(QStringLiteral("une valeur approchée"))) a.demande = Demande::LUneOuLAutre;
  const std::vector<Decimal> n = nombresDeLaLigne(q);
  const auto v = valeurTapee(reponse);
  if (a.rang < 0 || n.empty() || !v) return std::nullopt;
  a.nombre = n[0];
  a.v = *v;
  return a;
}

// ---------------------------------------------------------------- scientific notation

// An exponent as written: "– 3", "-3", "⁻³", "2".
std::optional<int> litExposant(const QString& ecrit) {
  static const QString Exposants = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  QString t;
  for (QChar c : ecrit) {
    const qsizetype i = Exposants.indexOf(c);
    if (i >= 0) t += QChar(u'0' + static_cast<char16_t>(i));
    else if (c == QChar(0x207B)) t += QLatin1Char('-');
    else t += c;
  }
  const auto d = Decimal::lit(t);
  if (!d || d->e != 0 || d->m > 99 || d->m < -99) return std::nullopt;
  return static_cast<int>(d->m);
}

// The decimal writing of d × 10^n asked for: the typed number against d shifted.
struct Decimale {
  Decimal d, v;
  int n = 0;
};

bool virguleALEnvers(const Decimale& s) { return s.n != 0 && s.d.decale(-s.n) == s.v; }
bool exposantDecale(const Decimale& s) {
  for (int k = -20; k <= 20; ++k)
    if (k != s.n && s.d.decale(k) == s.v) return true;
  return false;
}

constexpr Sorte<Decimale> TableDecimale[] = {
    {"sens", virguleALEnvers},
    {"exposant", exposantDecale},
};

// The scientific writing of x asked for: the typed m × 10^k against d × 10^n = x.
struct Scientifique {
  Decimal d, m;
  int n = 0, k = 0;
};

bool premierHorsDeUnADix(const Scientifique& s) {
  const Decimal t = s.m.abs();
  return t < Decimal::entier(1) || Decimal::entier(10) <= t;
}
bool exposantALEnvers(const Scientifique& s) { return s.m == s.d && s.n != 0 && s.k == -s.n; }
bool exposantFaux(const Scientifique& s) { return s.m == s.d && s.k != s.n; }

constexpr Sorte<Scientifique> TableScientifique[] = {
    {"premier", premierHorsDeUnADix},
    {"sens", exposantALEnvers},
    {"exposant", exposantFaux},
};

// The leading number of x in scientific writing: one digit before the comma, and its exponent.
std::pair<Decimal, int> ecritureScientifique(const Decimal& x) {
  const int chiffresEntiers = static_cast<int>(QString::number(x.m < 0 ? -x.m : x.m).size()) - x.e;
  const int n = chiffresEntiers - 1;
  return {x.decale(-n).value_or(x), n};
}

}  // namespace

QString valeurApprochee(const question::Question& q, const QString& reponse) {
  if (estJuste(q, reponse)) return QString();
  const auto a = litApprochee(q, reponse);
  if (!a) return QString::fromLatin1(question::ErreurAutre);
  return nomme<Approchee>(TableApprochee, *a);
}

QString notationScientifique(const question::Question& q, const QString& reponse) {
  const std::vector<Decimal> n = nombresDeLaLigne(q);
  if (n.empty()) return QString::fromLatin1(question::ErreurAutre);
  const Morceau* puissance = nullptr;
  for (const Morceau& m : q.ligne)
    if (m.sorte == Morceau::Sorte::Puissance) puissance = &m;
  if (puissance) {
    // "d × 10ⁿ =": the decimal writing.
    if (estJuste(q, reponse)) return QString();
    const auto e = litExposant(puissance->exposant);
    const auto v = valeurTapee(reponse);
    if (!e || !v) return QString::fromLatin1(question::ErreurAutre);
    return nomme<Decimale>(TableDecimale, {n[0], *v, *e});
  }
  // "x =": the scientific writing, "m × 10ᵏ" (the mantissa alone when the time ran out before
  // the exponent).
  const auto [d, e] = ecritureScientifique(n[0]);
  const qsizetype fois = reponse.indexOf(QStringLiteral("× 10"));
  const auto m = valeurTapee(fois < 0 ? reponse : reponse.left(fois));
  const auto k = fois < 0 ? std::optional<int>(0) : litExposant(reponse.mid(fois + 4));
  if (!m || !k) return QString::fromLatin1(question::ErreurAutre);
  if (*m == d && *k == e) return QString();
  return nomme<Scientifique>(TableScientifique, {d, *m, e, *k});
}

}  // namespace erreurs
