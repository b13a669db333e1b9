// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/calculations/Erreurs.h"

#include "activities/Erreurs.h"

namespace erreurs {

namespace {

using question::Morceau;

// A piece of the calculation: a number, an operation sign or a bracket.
struct Jeton {
  // The enumeration is unscoped so that a kind converts to int, which est() and somme() use;
  // valeur has meaning only for Nombre.
  enum { Nombre, Plus, Moins, Fois, Ouvre, Ferme } sorte;
  Decimal valeur{};
};
using Calcul = std::vector<Jeton>;

// Gives nothing as soon as one piece cannot be read, so that calcul() answers "autre" rather than
// judging a truncated expression.
std::optional<Calcul> litCalcul(const question::Question& q) {
  Calcul c;
  for (const Morceau& m : q.ligne) {
    const QString t = m.texte.trimmed();
    switch (m.sorte) {
      case Morceau::Sorte::Nombre: {
        const auto d = Decimal::lit(t);
        if (!d) return std::nullopt;
        c.push_back({Jeton::Nombre, *d});
        break;
      }
      case Morceau::Sorte::Operateur:
        if (t == QLatin1String("+")) c.push_back({Jeton::Plus});
        else if (t == QString(QChar(0x2013))) c.push_back({Jeton::Moins});
        else if (t == QString(QChar(0x00D7))) c.push_back({Jeton::Fois});
        else return std::nullopt;
        break;
      case Morceau::Sorte::Parenthese:
        c.push_back({t == QLatin1String("(") ? Jeton::Ouvre : Jeton::Ferme});
        break;
      // The equals sign is dropped: valeur() demands that the reading stop exactly at the last
      // piece.
      case Morceau::Sorte::Egal: break;
      default: return std::nullopt;
    }
  }
  return c;
}

// Reads a calculation with the priority of × over + and – (or, `enOrdre`, every operation in the
// order it is written), brackets first in both.
class Evaluation {
 public:
  // Keeps a reference, so the calculation must outlive this object. An object serves for one
  // reading, since m_i is never reset.
  Evaluation(const Calcul& c, bool enOrdre) : m_c(c), m_enOrdre(enOrdre) {}
  std::optional<Decimal> valeur() {
    const auto v = somme();
    // Pieces left over, such as a closing bracket without its opening one, make the whole reading
    // fail.
    if (!v || m_i != m_c.size()) return std::nullopt;
    return v;
  }

 private:
  bool est(int sorte) const { return m_i < m_c.size() && m_c[m_i].sorte == sorte; }
  std::optional<Decimal> facteur() {
    if (est(Jeton::Nombre)) return m_c[m_i++].valeur;
    if (!est(Jeton::Ouvre)) return std::nullopt;
    ++m_i;
    // A bracket starts the reading again at somme(), in the same mode, which is why brackets come
    // first in both.
    const auto v = somme();
    if (!v || !est(Jeton::Ferme)) return std::nullopt;
    ++m_i;
    return v;
  }
  std::optional<Decimal> produit() {
    auto v = facteur();
    while (v && est(Jeton::Fois)) {
      ++m_i;
      const auto b = facteur();
      v = b ? v->fois(*b) : std::nullopt;
    }
    return v;
  }
  std::optional<Decimal> somme() {
    // Reading 2 + 3 × 4 by products gives 14. In written order the operands are single factors and
    // × is handled by this loop, which gives 20.
    auto v = m_enOrdre ? facteur() : produit();
    while (v && (est(Jeton::Plus) || est(Jeton::Moins) || (m_enOrdre && est(Jeton::Fois)))) {
      const int op = m_c[m_i++].sorte;
      const auto b = m_enOrdre ? facteur() : produit();
      if (!b) return std::nullopt;
      v = op == Jeton::Plus ? v->plus(*b) : op == Jeton::Moins ? v->moins(*b) : v->fois(*b);
    }
    return v;
  }
  const Calcul& m_c;
  bool m_enOrdre;
  std::size_t m_i = 0;
};

std::optional<Decimal> evalue(const Calcul& c, bool enOrdre = false) {
  return Evaluation(c, enOrdre).valeur();
}

// The bracket closing the one opened at i.
std::size_t fermante(const Calcul& c, std::size_t i) {
  // Counts the depth so that inner pairs are passed over; the size of the calculation means that
  // no closing bracket was found.
  int n = 0;
  for (std::size_t j = i; j < c.size(); ++j) {
    if (c[j].sorte == Jeton::Ouvre) ++n;
    if (c[j].sorte == Jeton::Ferme && --n == 0) return j;
  }
  return c.size();
}

// The calculation with a sign lost in a bracket: "– ( b + c )" worked as "– b + c", the minus
// kept for the first term only, or "( – b )" as "b".
std::vector<Calcul> signesPerdus(const Calcul& c) {
  std::vector<Calcul> r;
  for (std::size_t i = 0; i < c.size(); ++i) {
    if (c[i].sorte != Jeton::Ouvre) continue;
    const std::size_t j = fermante(c, i);
    if (j >= c.size()) continue;
    Calcul perdu = c;
    // Exactly one negative number between the brackets: this case comes first, so "– ( – 3 )"
    // loses the inner sign and keeps its brackets.
    if (j == i + 2 && c[i + 1].sorte == Jeton::Nombre && c[i + 1].valeur.signe() < 0) {
      perdu[i + 1].valeur = c[i + 1].valeur.abs();
    } else if (i > 0 && c[i - 1].sorte == Jeton::Moins) {
      // The closing bracket goes first, so that index i still points at the opening one. 9 – ( 2 +
      // 3 ), worth 4, becomes 9 – 2 + 3, worth 10.
      perdu.erase(perdu.begin() + static_cast<std::ptrdiff_t>(j));
      perdu.erase(perdu.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      continue;
    }
    r.push_back(std::move(perdu));
  }
  return r;
}

struct Reponse {
  Calcul calcul;
  Decimal v, juste;
};

bool deGaucheADroite(const Reponse& r) {
  const auto g = evalue(r.calcul, true);
  // When both orders give the right value the answer tells nothing, so the kind is refused.
  return g && *g != r.juste && *g == r.v;
}
bool signePerdu(const Reponse& r) {
  for (const Calcul& c : signesPerdus(r.calcul)) {
    const auto p = evalue(c);
    if (p && *p != r.juste && *p == r.v) return true;
  }
  return false;
}
// A right value of 0 equals its own opposite, but calcul() has already returned for right answers.
bool signeDuResultat(const Reponse& r) { return r.v == -r.juste; }

// The order decides when several kinds fit: an answer opposite to the right one is named "signe"
// even if a lost bracket sign explains it.
constexpr Sorte<Reponse> TableCalcul[] = {
    {"gauche", deGaucheADroite},
    {"signe", signeDuResultat},
    {"parenthese", signePerdu},
};

}  // namespace

QString calcul(const question::Question& q, const QString& reponse) {
  if (estJuste(q, reponse)) return QString();
  const auto c = litCalcul(q);
  const auto v = valeurTapee(reponse);
  const auto juste = c ? evalue(*c) : std::nullopt;
  if (!v || !juste) return QString::fromLatin1(question::ErreurAutre);
  // juste is set only if c is, so all three can be read here.
  return nomme<Reponse>(TableCalcul, {*c, *v, *juste});
}

}  // namespace erreurs
