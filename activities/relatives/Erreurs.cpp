// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/relatives/Erreurs.h"

#include "activities/Erreurs.h"

namespace erreurs {

namespace {

using question::Morceau;

// ---------------------------------------------------------------- sums

// The signed terms of a sum, the typed value and the sum.
struct Somme {
  std::vector<Decimal> termes;
  Decimal v, juste;
};

// The terms as the line writes them: a number keeps its own sign, an operator "–" before it
// turns it round.
std::optional<Somme> litSomme(const question::Question& q, const QString& reponse) {
  Somme s;
  bool moins = false;
  for (const Morceau& m : q.ligne) {
    if (m.sorte == Morceau::Sorte::Operateur) moins = m.texte.trimmed() == QString(QChar(0x2013));
    if (m.sorte != Morceau::Sorte::Nombre) continue;
    const auto t = Decimal::lit(m.texte);
    if (!t) return std::nullopt;
    s.termes.push_back(moins ? -*t : *t);
    moins = false;
  }
  const auto v = valeurTapee(reponse);
  if (!v || s.termes.empty()) return std::nullopt;
  s.v = *v;
  for (const Decimal& t : s.termes) {
    const auto somme = s.juste.plus(t);
    if (!somme) return std::nullopt;
    s.juste = *somme;
  }
  return s;
}

bool signeDeLaSomme(const Somme& s) { return s.v == -s.juste; }

// The sizes of two terms added where the signs differ, subtracted where they agree.
bool operationDeDeux(const Somme& s) {
  if (s.termes.size() != 2) return false;
  const Decimal a = s.termes[0].abs(), b = s.termes[1].abs();
  const auto faite = s.termes[0].signe() == s.termes[1].signe() ? (a < b ? b.moins(a) : a.moins(b))
                                                                : a.plus(b);
  return faite && s.v.abs() == *faite;
}

// Some terms, not all, taken with the other sign: an addition made where the line subtracts, or
// the reverse.
bool operationDePlusieurs(const Somme& s) {
  const std::size_t n = s.termes.size();
  if (n < 2 || n > 8) return false;
  for (unsigned masque = 1; masque + 1 < (1u << n); ++masque) {
    Decimal total;
    bool ok = true;
    for (std::size_t i = 0; i < n && ok; ++i) {
      const auto t = total.plus((masque >> i & 1u) ? -s.termes[i] : s.termes[i]);
      ok = t.has_value();
      if (ok) total = *t;
    }
    if (ok && total == s.v) return true;
  }
  return false;
}

constexpr Sorte<Somme> TableSommeDeDeux[] = {
    {"signe", signeDeLaSomme},
    {"operation", operationDeDeux},
};

constexpr Sorte<Somme> TableSommeDePlusieurs[] = {
    {"signe", signeDeLaSomme},
    {"operation", operationDePlusieurs},
};

QString nommeSomme(std::span<const Sorte<Somme>> table, const question::Question& q,
                   const QString& reponse) {
  if (estJuste(q, reponse)) return QString();
  const auto s = litSomme(q, reponse);
  if (!s) return QString::fromLatin1(question::ErreurAutre);
  return nomme(table, *s);
}

// ---------------------------------------------------------------- products

struct Produit {
  Decimal a, b, v, juste;
};

// The size right, the sign wrong: the rule of signs.
bool regleDesSignes(const Produit& p) { return p.v == -p.juste; }
// The digits of the product, the comma elsewhere.
bool virguleDuProduit(const Produit& p) {
  if (p.v.abs() == p.juste.abs() || p.v.m == 0) return false;
  for (int n = -12; n <= 12; ++n)
    if (n != 0 && p.juste.abs().decale(n) == p.v.abs()) return true;
  return false;
}
// The sizes of the factors added or subtracted, not multiplied.
bool operationDuProduit(const Produit& p) {
  const Decimal a = p.a.abs(), b = p.b.abs();
  const auto somme = a.plus(b);
  const auto difference = a < b ? b.moins(a) : a.moins(b);
  return (somme && p.v.abs() == *somme) || (difference && p.v.abs() == *difference);
}
// The sign right, the size wrong: a fact of the tables.
bool tableDuProduit(const Produit& p) { return p.v.signe() == p.juste.signe(); }

constexpr Sorte<Produit> TableProduit[] = {
    {"regle", regleDesSignes},
    {"virgule", virguleDuProduit},
    {"operation", operationDuProduit},
    {"table", tableDuProduit},
};

// ---------------------------------------------------------------- missing factors

struct Facteur {
  Decimal v, juste;
  bool valeurJuste;  // the value is right, its writing is not
};

bool ecritureDuFacteur(const Facteur& f) { return f.valeurJuste; }
bool signeDuFacteur(const Facteur& f) { return f.v == -f.juste; }
bool divisionDuFacteur(const Facteur& f) { return f.v.signe() == f.juste.signe(); }

constexpr Sorte<Facteur> TableFacteur[] = {
    {"ecriture", ecritureDuFacteur},
    {"signe", signeDuFacteur},
    {"division", divisionDuFacteur},
};

}  // namespace

QString sommeDeDeux(const question::Question& q, const QString& reponse) {
  return nommeSomme(TableSommeDeDeux, q, reponse);
}

QString sommeDePlusieurs(const question::Question& q, const QString& reponse) {
  return nommeSomme(TableSommeDePlusieurs, q, reponse);
}

QString produit(const question::Question& q, const QString& reponse) {
  if (estJuste(q, reponse)) return QString();
  const std::vector<Decimal> n = nombresDeLaLigne(q);
  const auto v = valeurTapee(reponse);
  if (n.size() != 2 || !v) return QString::fromLatin1(question::ErreurAutre);
  const auto juste = n[0].fois(n[1]);
  if (!juste) return QString::fromLatin1(question::ErreurAutre);
  return nomme<Produit>(TableProduit, {n[0], n[1], *v, *juste});
}

QString facteurManquant(const question::Question& q, const QString& reponse) {
  if (estJuste(q, reponse)) return QString();
  // The line is "a × [answer] = c": the missing factor is c ÷ a, a whole number.
  const std::vector<Decimal> n = nombresDeLaLigne(q);
  const auto v = valeurTapee(reponse);
  if (n.size() != 2 || !v || n[0].m == 0 || n[0].e != 0 || n[1].e != 0 || n[1].m % n[0].m != 0)
    return QString::fromLatin1(question::ErreurAutre);
  const Decimal juste = Decimal::entier(n[1].m / n[0].m);
  return nomme<Facteur>(TableFacteur, {*v, juste, *v == juste});
}

}  // namespace erreurs
