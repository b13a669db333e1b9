// SPDX-License-Identifier: GPL-3.0-or-later
// Every number a pupil reads is the exact decimal of the question. For each activity, many
// questions are asked in the window from seeded random sources; each is read as the pupil reads
// it (the captions), its answer is worked out in exact decimal arithmetic, and the expected
// answer, every "=" of the correction and every label of the figure must agree with it. The
// arithmetic here knows nothing of how the questions are made: integers scaled by powers of ten,
// no floating point. What the records keep of each question (its value, through its stored form)
// must render the same lines again, and read the same in plain text.
//
// ZEPHARO_QUESTIONS sets the number of questions per activity (20 000 by default).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <random>

#include "app/Rendu.h"
#include "support/Fenetre.h"

namespace {

const QChar TiretLong(0x2013);
const QChar Fois(0x00D7);
const QString T = QString(TiretLong);

// ---------------------------------------------------------------- exact decimals

// m × 10^-e, kept with no trailing zero in m (e = 0 for zero). Every operation checks that it
// stays within 64 bits, far above the numbers of the activities.
struct Decimal {
  long long m = 0;
  int e = 0;

  static Decimal de(__int128 m, int e) {
    while (e < 0) m *= 10, ++e;
    while (e > 0 && m % 10 == 0) m /= 10, --e;
    if (m == 0) e = 0;
    if (m > LLONG_MAX || m < -LLONG_MAX) throw std::overflow_error("décimal trop grand");
    return {static_cast<long long>(m), e};
  }
  static Decimal puissance(int n) { return n >= 0 ? de(Dix(n), 0) : de(1, -n); }
  static __int128 Dix(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
  }
  Decimal operator-() const { return {-m, e}; }
  Decimal operator+(const Decimal& b) const {
    const int f = std::max(e, b.e);
    return de(static_cast<__int128>(m) * Dix(f - e) + static_cast<__int128>(b.m) * Dix(f - b.e), f);
  }
  Decimal operator-(const Decimal& b) const { return *this + -b; }
  Decimal operator*(const Decimal& b) const { return de(static_cast<__int128>(m) * b.m, e + b.e); }
  bool operator==(const Decimal& b) const { return m == b.m && e == b.e; }
  bool negatif() const { return m < 0; }
  bool positif() const { return m > 0; }
  Decimal abs() const { return {m < 0 ? -m : m, e}; }

  // Digits of the size, with at least e + 1 of them, so that the comma falls inside.
  QString chiffres() const {
    QString c = QString::number(m < 0 ? -m : m);
    while (c.size() < e + 1) c.prepend('0');
    return c;
  }
  // As the pupil reads it: long dash and blank for the sign, decimal comma, "0" before it.
  QString affiche() const {
    const QString c = chiffres();
    QString s = e == 0 ? c : c.left(c.size() - e) + ',' + c.right(e);
    return m < 0 ? T + ' ' + s : s;
  }
  // As answers are compared: hyphen for the sign, "." as point, no "0" before it.
  QString normalise() const {
    const QString c = chiffres();
    QString entier = c.left(c.size() - e);
    if (e > 0 && entier == "0") entier.clear();
    QString s = e == 0 ? c : entier + '.' + c.right(e);
    return m < 0 ? '-' + s : s;
  }
  // The label of a move or a result in the elevator: "+ " before a positive value.
  QString signe() const { return positif() ? "+ " + affiche() : affiche(); }
};

// ---------------------------------------------------------------- reading what is written

// An expression as the pupil reads it: numbers with a decimal comma, "–" or "-" (a sign or a
// subtraction), "+", "×" and brackets, blanks anywhere. Nothing else may stand in it.
class Lecture {
 public:
  explicit Lecture(const QString& t) : t_(t) {}
  std::optional<Decimal> valeur() {
    try {
      const Decimal v = somme();
      blancs();
      if (i_ != t_.size()) return std::nullopt;
      return v;
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

 private:
  void blancs() {
    while (i_ < t_.size() && t_[i_] == ' ') ++i_;
  }
  bool lit(QChar c) {
    blancs();
    if (i_ < t_.size() && t_[i_] == c) return ++i_, true;
    return false;
  }
  bool litMoins() { return lit(TiretLong) || lit('-'); }
  Decimal somme() {
    Decimal v = produit();
    for (;;) {
      if (lit('+')) v = v + produit();
      else if (litMoins()) v = v - produit();
      else return v;
    }
  }
  Decimal produit() {
    Decimal v = facteur();
    while (lit(Fois)) v = v * facteur();
    return v;
  }
  Decimal facteur() {
    if (litMoins()) return -facteur();
    if (lit('+')) return facteur();
    if (lit('(')) {
      const Decimal v = somme();
      if (!lit(')')) throw std::invalid_argument("parenthèse");
      return v;
    }
    return nombre();
  }
  Decimal nombre() {
    blancs();
    QString entier, apres;
    bool virgule = false;
    for (; i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == ','); ++i_) {
      if (t_[i_] == ',') {
        if (virgule) throw std::invalid_argument("deux virgules");
        virgule = true;
      } else {
        (virgule ? apres : entier) += t_[i_];
      }
    }
    if (entier.isEmpty() || (virgule && apres.isEmpty())) throw std::invalid_argument("nombre");
    if (entier.size() + apres.size() > 18) throw std::overflow_error("nombre trop long");
    const Decimal v = Decimal::de((entier + apres).toLongLong(), static_cast<int>(apres.size()));
    // A power of ten with its exponent in superscripts: "10²", "10⁻³".
    static const QString exposants = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    const bool moins = i_ < t_.size() && t_[i_] == QChar(0x207B);
    if (moins) ++i_;
    QString n;
    for (; i_ < t_.size() && exposants.contains(t_[i_]); ++i_)
      n += QString::number(exposants.indexOf(t_[i_]));
    if (n.isEmpty() && !moins) return v;
    if (n.isEmpty() || !(v == Decimal::de(10, 0))) throw std::invalid_argument("exposant");
    return Decimal::puissance(moins ? -n.toInt() : n.toInt());
  }

  const QString& t_;
  qsizetype i_ = 0;
};

std::optional<Decimal> lu(const QString& t) { return Lecture(t).valeur(); }

// Where a piece of text may start or end: its ends and its blanks.
std::vector<qsizetype> coupures(const QString& t) {
  std::vector<qsizetype> c{0};
  for (qsizetype i = 0; i < t.size(); ++i)
    if (t[i] == ' ') c.push_back(i + 1);
  c.push_back(t.size());
  return c;
}

// The values of the members of a line that holds "=": the first member is the longest end of
// the text before the first "=" that reads as an expression (after "D'où     ", "Et comme  " ...),
// the last one the longest start of the text after the last "=" (before "  le facteur ..."),
// those between are read whole. Empty when a member does not read.
std::vector<Decimal> membres(const QString& ligne, QString& erreur) {
  QStringList morceaux = ligne.split('=');
  std::vector<Decimal> v;
  for (qsizetype k = 0; k < morceaux.size(); ++k) {
    QString m = morceaux[k];
    if (k == morceaux.size() - 1 && m.endsWith('.')) m.chop(1);
    std::optional<Decimal> x;
    if (k == 0) {
      for (qsizetype c : coupures(m))
        if (c < m.size() && (x = lu(m.mid(c)))) break;
    } else if (k == morceaux.size() - 1) {
      std::vector<qsizetype> c = coupures(m);
      for (auto it = c.rbegin(); it != c.rend() && !x; ++it)
        if (*it > 0) x = lu(m.left(*it));
    } else {
      x = lu(m);
    }
    if (!x) {
      erreur = "membre illisible « " + m + " » dans « " + ligne + " »";
      return {};
    }
    v.push_back(*x);
  }
  return v;
}

// Every "=" of the line joins members of the same value, and that value is the one expected.
QString verifieEgalites(const QString& ligne, const Decimal& attendu) {
  QString erreur;
  const std::vector<Decimal> v = membres(ligne, erreur);
  if (!erreur.isEmpty()) return erreur;
  for (const Decimal& x : v)
    if (!(x == attendu))
      return "« " + ligne + " » : " + x.affiche() + " au lieu de " + attendu.affiche();
  return {};
}

QString apres(const QString& ligne, const QString& marque) {
  const qsizetype i = ligne.indexOf(marque);
  return i < 0 ? QString() : ligne.mid(i + marque.size());
}

// ---------------------------------------------------------------- one question of each activity

struct Question {
  Fenetre& w;
  const ProgramState& s() { return w->state; }
  QString nb(int i) { return w->Nb[i].caption(); }
  QStringList correction;
  QStringList figure;
};

#define EXIGE(cond, message)                 \
  do {                                       \
    if (!(cond)) return QString(message);    \
  } while (0)
#define EXIGE_OK(appel)                      \
  do {                                       \
    const QString e_ = (appel);              \
    if (!e_.isEmpty()) return e_;            \
  } while (0)

QString egal(const QString& vu, const QString& attendu, const char* quoi) {
  if (vu == attendu) return {};
  return QString(quoi) + " « " + vu + " » au lieu de « " + attendu + " »";
}

// The expected answer of a value judged as a number, written both ways.
QString verifieAttendue(Question& q, const Decimal& r) {
  EXIGE_OK(egal(q.s().ValeurAttendue, r.normalise(), "ValeurAttendue"));
  EXIGE_OK(egal(q.s().EcritureAttendue, r.affiche(), "EcritureAttendue"));
  return {};
}

QString verifieLignes(Question& q, const Decimal& r) {
  for (const QString& l : q.correction)
    if (l.contains('=')) EXIGE_OK(verifieEgalites(l, r));
  return {};
}

// Activities 1 and 2: a ± b, the thermometer and the elevator.
QString sommeDeDeux(Question& q) {
  const auto a = lu(q.nb(0)), b = lu(q.nb(2));
  EXIGE(a && b, "termes illisibles : " + q.nb(0) + " / " + q.nb(2));
  const Decimal second = q.nb(1) == "+" ? *b : -*b;
  const Decimal r = *a + second;
  EXIGE_OK(verifieAttendue(q, r));
  EXIGE_OK(egal(q.w->BonneRéponse.caption(), q.s().Texte1 + " = " + r.affiche(), "BonneRéponse"));
  EXIGE_OK(verifieLignes(q, r));
  EXIGE(q.correction.size() == 6, "correction de " + QString::number(q.correction.size()) + " lignes");
  EXIGE_OK(egal(apres(q.correction[3], "passe à  "), r.affiche() + " °C. ", "thermomètre"));
  EXIGE_OK(egal(q.figure.join(" | "), QStringList{a->signe(), second.signe(), r.signe()}.join(" | "),
                "figure"));
  return {};
}

// Activity 3: the chain, and its regrouping in the correction.
QString sommeDePlusieurs(Question& q) {
  const auto r = lu(q.nb(0));
  EXIGE(r, "chaîne illisible : " + q.nb(0));
  EXIGE_OK(verifieAttendue(q, *r));
  EXIGE_OK(verifieEgalites(q.w->BonneRéponse.caption(), *r));
  EXIGE_OK(verifieLignes(q, *r));
  return {};
}

// Activities 4 and 6: the product; the sign rule, the tables or the pencil steps.
QString produit(Question& q, bool decimaux) {
  const auto r = lu(q.nb(0));
  EXIGE(r, "produit illisible : " + q.nb(0));
  EXIGE_OK(verifieAttendue(q, *r));
  EXIGE_OK(verifieEgalites(q.w->BonneRéponse.caption(), *r));
  for (const QString& l : q.correction) {
    if (!l.contains('=')) continue;
    // The reminder of the tables multiplies the sizes of the factors.
    EXIGE_OK(verifieEgalites(l, l.startsWith("D'où") ? *r : r->abs()));
  }
  if (!decimaux) return {};
  static const QRegularExpression etape2(QStringLiteral("Tu calcules  (\\d+) ×  (\\d+)  et tu obtiens  (\\d+)$"));
  for (const QString& l : q.correction) {
    const QRegularExpressionMatch m = etape2.match(l);
    if (m.hasMatch()) EXIGE(*lu(m.captured(1)) * *lu(m.captured(2)) == *lu(m.captured(3)), "étape 2 : " + l);
    if (l.contains(QStringLiteral("décimale")) && l.contains(QStringLiteral(" à  "))) {
      const auto w = lu(apres(l, QStringLiteral(" à  ")));
      EXIGE(w && *w == r->abs(), "virgule placée : " + l);
    }
    if (l.contains(QStringLiteral("simplifier")))
      EXIGE_OK(egal(apres(l, QStringLiteral("passer à  ")), r->abs().affiche(), "simplification"));
  }
  return {};
}

// Activity 5: a × [?] = p, the missing factor with its brackets.
QString facteurManquant(Question& q) {
  QString premier = q.nb(0), resultat = q.nb(2);
  EXIGE(premier.endsWith(QStringLiteral(" ×")) && resultat.startsWith(QStringLiteral(" = ")),
        "question : " + premier + " … " + resultat);
  const auto a = lu(premier.chopped(2)), p = lu(resultat.mid(3));
  EXIGE(a && p && a->e == 0 && p->e == 0 && a->m != 0 && p->m % a->m == 0,
        "facteurs : " + premier + " … " + resultat);
  const Decimal b = Decimal::de(p->m / a->m, 0);
  EXIGE_OK(egal(q.s().ValeurAttendue, b.normalise(), "ValeurAttendue"));
  EXIGE_OK(egal(q.s().EcritureAttendue, b.positif() ? b.affiche() : "( " + b.affiche() + " )",
                "EcritureAttendue"));
  EXIGE_OK(egal(q.w->BonneRéponse.caption(), premier + ' ' + q.s().EcritureAttendue + resultat,
                "BonneRéponse"));
  EXIGE_OK(verifieEgalites(q.w->BonneRéponse.caption(), *p));
  for (const QString& l : q.correction) {
    if (!l.contains('=')) continue;
    EXIGE_OK(verifieEgalites(l, p->abs()));
    EXIGE_OK(egal(apres(l, QStringLiteral("le facteur manquant est  ")), b.affiche(), "facteur manquant"));
  }
  return {};
}

// Activity 7: the approximate value asked of the number shown, from its digits.
QString valeurApprochee(Question& q) {
  static const QRegularExpression enonce(QStringLiteral(
      "^Donne (la troncature|la valeur approchée|l'arrondi|une valeur approchée) "
      "(à l'unité|au dixième|au centième|au millième)( par défaut| par excès)? de (\\d+,\\d+)$"));
  const QRegularExpressionMatch m = enonce.match(q.w->LblEnonceQuestion.caption());
  EXIGE(m.hasMatch(), "énoncé : " + q.w->LblEnonceQuestion.caption());
  const QString N = m.captured(4);
  EXIGE_OK(egal(q.nb(0), N, "nombre"));
  const int k = QStringList{"à l'unité", "au dixième", "au centième", "au millième"}.indexOf(m.captured(2));
  const auto x = lu(N);
  EXIGE(x && x->e > k, "nombre : " + N);
  const Decimal unite = Decimal::puissance(-k);
  // Truncation: the digits of x cut after the rank; the next digit decides the rounding.
  const Decimal bas = Decimal::de(x->m / Decimal::Dix(x->e - k), k);
  const Decimal haut = bas + unite;
  const long long suivant = static_cast<long long>(x->m / Decimal::Dix(x->e - k - 1) % 10);
  const QString sorte = m.captured(1) + m.captured(3);
  const bool prendHaut = sorte == "la valeur approchée par excès" || (sorte == "l'arrondi" && suivant >= 5);
  EXIGE(sorte != "la valeur approchée" || !m.captured(3).isEmpty(), "énoncé : " + q.w->LblEnonceQuestion.caption());
  const Decimal r = prendHaut ? haut : bas;
  EXIGE_OK(verifieAttendue(q, r));
  const bool deux = sorte == "une valeur approchée";
  const QString etiquette = deux ? bas.affiche() + "  et  " + haut.affiche() : r.affiche();
  EXIGE_OK(egal(q.w->BonneRéponse.tag(), etiquette, "BonneRéponse.tag"));
  // "… est compris entre 4 centièmes et 5 centièmes.", "… c'est à dire 0,05".
  const QString compte = QString::number((bas * Decimal::puissance(k)).m);
  const QString compteHaut = QString::number((haut * Decimal::puissance(k)).m);
  bool encadrement = false;
  for (const QString& l : q.correction) {
    if (l.startsWith(N + " est compris entre ")) {
      encadrement = true;
      EXIGE(l.startsWith(N + " est compris entre " + compte + ' ') && l.contains(" et " + compteHaut + ' '),
            "encadrement : " + l + " (" + compte + ", " + compteHaut + ")");
    }
    if (l.contains(QStringLiteral("c'est à dire ")))
      EXIGE_OK(egal(apres(l, QStringLiteral("c'est à dire ")), deux ? etiquette : r.affiche(), "c'est à dire"));
  }
  EXIGE(encadrement, "pas d'encadrement dans la correction");
  return {};
}

// Activity 8: d × 10^n and its decimal writing, in either direction.
QString notationScientifique(Question& q) {
  const QStringList& c = q.correction;
  if (q.nb(1) == QStringLiteral("×10")) {
    const auto d = lu(q.nb(0)), n = lu(q.nb(2));
    EXIGE(d && n && n->e == 0, "question : " + q.nb(0) + " ×10^" + q.nb(2));
    const Decimal p = Decimal::puissance(static_cast<int>(n->m));
    const Decimal r = *d * p;
    EXIGE_OK(verifieAttendue(q, r));
    EXIGE(c.size() == 5, "correction de " + QString::number(c.size()) + " lignes");
    const QString puissance = "10" + q.nb(2);
    EXIGE_OK(egal(c[1], " •  Savoir que " + puissance + " est égal à " + p.affiche() + " et calculer " +
                            q.nb(0) + " × " + p.affiche(), "puissance"));
    EXIGE(c[2].contains("la virgule de " + n->abs().affiche() + " rang"), "rangs : " + c[2]);
    EXIGE_OK(egal(c[4], "Tu dois ainsi trouver que    " + q.nb(0) + " × " + puissance + "= " + r.affiche(),
                  "résultat"));
    return {};
  }
  // The decimal shown: d has one non-zero digit before its comma.
  const auto v = lu(q.nb(0));
  EXIGE(v && v->positif(), "question : " + q.nb(0));
  EXIGE_OK(egal(q.nb(0), v->affiche(), "nombre"));
  const int chiffres = static_cast<int>(QString::number(v->m).size());
  const int n = chiffres - 1 - v->e;
  const Decimal d = *v * Decimal::puissance(-n), p = Decimal::puissance(n);
  EXIGE_OK(egal(q.s().ValeurAttendue, d.normalise() + "×10^" + QString::number(n), "ValeurAttendue"));
  EXIGE(c.size() == 6, "correction de " + QString::number(c.size()) + " lignes");
  const QString puissance = "10" + Decimal::de(n, 0).affiche();
  EXIGE_OK(egal(c[3], "Pour écrire " + v->affiche() + " avec la notation scientifique,", "nombre"));
  EXIGE_OK(egal(c[4], "      tu dois prendre d = " + d.affiche() + " et le multiplier par " + p.affiche() +
                          " = " + puissance, "d"));
  EXIGE_OK(egal(c[5], "      donc écrire   " + v->affiche() + " = " + d.affiche() + " × " + puissance,
                "écriture"));
  return {};
}

// Activity 9: the expression, and the chain of its calculation.
QString calcul(Question& q) {
  const auto r = lu(q.nb(0));
  EXIGE(r, "expression illisible : " + q.nb(0));
  EXIGE_OK(verifieAttendue(q, *r));
  EXIGE_OK(verifieEgalites(q.w->BonneRéponse.caption(), *r));
  bool chaine = false;
  for (const QString& l : q.correction)
    if (l.startsWith(QStringLiteral("D'où le calcul :"))) chaine = true;
  EXIGE(chaine, "pas de chaîne de calcul");
  EXIGE_OK(verifieLignes(q, *r));
  return {};
}

QString verifie(int activite, Question& q) {
  switch (activite) {
    case 0:
    case 1: return sommeDeDeux(q);
    case 2: return sommeDePlusieurs(q);
    case 3: return produit(q, false);
    case 4: return facteurManquant(q);
    case 5: return produit(q, true);
    case 6: return valeurApprochee(q);
    case 7: return notationScientifique(q);
    default: return calcul(q);
  }
}

// Every "=" and every "est égal à" of a line of plain text joins two equal values: the longest
// end of the text before it that reads as an expression, and the longest start of the text after
// it. A sign that has no number on one side ("d = 3,1") is not judged; the count of those judged
// is added to `jugees`.
QString egalitesVraies(const QString& ligne, int& jugees) {
  QString t = ligne;
  t.replace(QStringLiteral(" est égal à "), QStringLiteral("="));
  const QStringList m = t.split('=');
  for (qsizetype k = 0; k + 1 < m.size(); ++k) {
    std::optional<Decimal> gauche, droite;
    for (qsizetype c : coupures(m[k]))
      if (c < m[k].size() && (gauche = lu(m[k].mid(c)))) break;
    QString d = m[k + 1];
    if (d.endsWith('.')) d.chop(1);
    const std::vector<qsizetype> c = coupures(d);
    for (auto it = c.rbegin(); it != c.rend() && !droite; ++it)
      if (*it > 0) droite = lu(d.left(*it));
    if (!gauche || !droite) continue;
    if (!(*gauche == *droite))
      return "« " + ligne + " » : " + gauche->affiche() + " et " + droite->affiche();
    ++jugees;
  }
  return {};
}

// What the records are told of each question judged.
struct Capture : Registre {
  void questionJugee(const QuestionJugee& q) override { derniere = q; }
  QuestionJugee derniere;
};

// A printed line and the plain text of the same line, compared as a reader reads them: blanks
// aside, a drawn dash ("-" printed over "-") and a superscript minus read as the long dash, the
// superscript digits as digits.
QString commeLu(QString t, bool brut) {
  static const QString exposants = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  if (brut) {
    t.replace(QChar(0x207B), T);
    t.replace(QChar(0x207F), QLatin1Char('n'));
    for (int i = 0; i < 10; ++i) t.replace(exposants[i], QChar('0' + i));
  } else {
    t.replace(QStringLiteral("--"), T);
  }
  t.remove(QLatin1Char(' '));
  return t;
}

// The question and its correction as the records keep them: through their stored form they come
// back equal; rendered, they print what the window printed (so every check made on the window's
// lines holds for them), and their plain text reads the same lines.
QString verifieValeurs(Fenetre& w, const QuestionJugee& j) {
  const auto q = question::questionDeJson(question::enJson(j.valeurQuestion));
  EXIGE(q && *q == j.valeurQuestion, "question stockée relue autrement");
  EXIGE_OK(egal(question::questionBrute(*q), w->ligneQuestion(), "question en texte"));
  // The accepted answers are the expected ones the records keep, and the criterion the one the
  // judging applies.
  EXIGE_OK(egal(q->acceptees.join(QStringLiteral(" ou ")), j.attendue, "réponses acceptées"));
  EXIGE(q->critere == w->activite(w->state.Activite)->critere(), "critère");
  const auto c = question::correctionDeJson(question::enJson(j.valeurCorrection));
  EXIGE(c && *c == j.valeurCorrection, "correction stockée relue autrement");
  PictureBox boite;
  boite.setFontSize(w->Commentaire.fontSize());
  imprimeCorrection(boite, *c, w->Commentaire.fontSize(), QColor::fromRgb(question::CouleurEnValeur));
  const QStringList imprimees = w->Commentaire.printedLines();
  EXIGE(boite.printedLines() == imprimees,
        "correction rendue : " + boite.printedLines().join(" / "));
  const QStringList brutes = question::lignesBrutes(*c);
  EXIGE(brutes.size() == imprimees.size(), "texte brut de " + QString::number(brutes.size()) + " lignes");
  int signes = 0, jugees = 0;
  for (qsizetype i = 0; i < brutes.size(); ++i) {
    EXIGE_OK(egal(commeLu(brutes[i], true), commeLu(imprimees[i], false), "texte brut"));
    EXIGE_OK(egalitesVraies(brutes[i], jugees));
    signes += static_cast<int>(brutes[i].count('=') + brutes[i].count(QStringLiteral("est égal à")));
  }
  // A correction that writes equalities has at least one judged.
  EXIGE(signes == 0 || jugees > 0, "aucune égalité lisible : " + brutes.join(" / "));
  EXIGE(c->ascenseur.has_value() == w->Dessin.visible(), "figure");
  if (c->ascenseur) {
    PictureBox dessin;
    dessin.setFontSize(w->Dessin.fontSize());
    dessin.move(0, 0, w->Dessin.width(), w->Dessin.height());
    dessineAscenseur(dessin, *c->ascenseur);
    EXIGE(dessin.printedLines() == w->Dessin.printedLines(), "étiquettes de la figure");
  }
  return {};
}

// A wrong answer that reads as a number: far from any value the activity expects.
const QString ReponseFausse = QStringLiteral("9999");

long long questionsParActivite() {
  const char* v = std::getenv("ZEPHARO_QUESTIONS");
  if (v == nullptr || *v == '\0') return 20000;
  return std::max(1LL, std::atoll(v));
}

// Asks the questions of one activity in the window, at every point of a run, and has each one
// corrected: after the wrong answer, or after the End key, one question in two.
void toutesLesQuestions(int activite) {
  Fenetre w;
  Capture registre;
  w->setRegistre(&registre);
  w.random = ScriptedRandom({}, 20260 + static_cast<unsigned>(activite));
  std::mt19937 hasard(7 + static_cast<unsigned>(activite));
  w->EtiMenu_Click(activite);
  const long long total = questionsParActivite();
  for (long long i = 0; i < total; ++i) {
    if (i > 0) {
      // Anywhere in the run: the good answers so far decide the size of the numbers and the
      // kind of question.
      w->state.NbBonnes = static_cast<short>(hasard() % static_cast<unsigned>(w->state.BonnesDemandees));
      w->state.NbQuestions = 2;
      w->NouvelleQuestion();
    }
    const short bonnes = w->state.NbBonnes;
    const QString reponse = i % 2 == 0 ? ReponseFausse : QStringLiteral("Fin");
    w->state.ReponseTapee = reponse;
    w->RéponseBox.setText(reponse);
    w->EntréeRéponse_Click();
    ASSERT_EQ(w->state.NbBonnes, bonnes) << "a wrong answer judged right, question " << i;
    Question q{w, w->Commentaire.printedLines(), {}};
    if (w->Dessin.visible()) q.figure = w->Dessin.printedLines();
    const QString erreur = verifie(activite, q);
    ASSERT_TRUE(erreur.isEmpty()) << "question " << i << " of activity " << activite + 1 << ": "
                                  << erreur.toStdString() << "\n  question: "
                                  << w->LblEnonceQuestion.caption().toStdString() << " | "
                                  << (q.nb(0) + " | " + q.nb(1) + " | " + q.nb(2)).toStdString()
                                  << "\n  correction: " << q.correction.join(" / ").toStdString();
    const QString stockee = verifieValeurs(w, registre.derniere);
    ASSERT_TRUE(stockee.isEmpty()) << "question " << i << " of activity " << activite + 1 << ": "
                                   << stockee.toStdString();
    w.attends(4);
  }
}

TEST(EcrituresExactes, Activite1) { toutesLesQuestions(0); }
TEST(EcrituresExactes, Activite2) { toutesLesQuestions(1); }
TEST(EcrituresExactes, Activite3) { toutesLesQuestions(2); }
TEST(EcrituresExactes, Activite4) { toutesLesQuestions(3); }
TEST(EcrituresExactes, Activite5) { toutesLesQuestions(4); }
TEST(EcrituresExactes, Activite6) { toutesLesQuestions(5); }
TEST(EcrituresExactes, Activite7) { toutesLesQuestions(6); }
TEST(EcrituresExactes, Activite8) { toutesLesQuestions(7); }
TEST(EcrituresExactes, Activite9) { toutesLesQuestions(8); }

// The reading and the arithmetic of this test, on texts whose value is known.
TEST(EcrituresExactes, ExactArithmeticOfTheTest) {
  EXPECT_EQ(lu(T + " 3,9 " + T + " 1,2  + 2,1")->affiche(), T + " 3");
  EXPECT_EQ(lu("0,3 × ( " + T + " 0,05 )")->normalise(), "-.015");
  EXPECT_EQ(lu(T + " ( 7 × 4 )")->affiche(), T + " 28");
  EXPECT_EQ(lu("( " + T + " 3 + 5 ) × ( " + T + " 4 )")->affiche(), T + " 8");
  EXPECT_EQ(lu("7 + 3 × ( " + T + " 4 )")->affiche(), T + " 5");
  EXPECT_EQ(lu("0,9 + 7,2")->affiche(), "8,1");
  EXPECT_EQ((*lu("9,56") * Decimal::puissance(2)).affiche(), "956");
  EXPECT_EQ((*lu("7,9") * Decimal::puissance(-3)).normalise(), ".0079");
  EXPECT_FALSE(lu("956,0001") == lu("956"));
  EXPECT_FALSE(lu("3,"));
  EXPECT_FALSE(lu("3 4"));
  EXPECT_FALSE(lu("D'où 3"));
  EXPECT_TRUE(verifieEgalites("D'où     " + T + " 7 × 4 = " + T + " ( 7 × 4 ) = " + T + " 28", *lu("-28")).isEmpty());
  EXPECT_TRUE(verifieEgalites("2,1 " + T + " 5,1 = " + T + " 3", *lu("-3")).isEmpty());
  EXPECT_FALSE(verifieEgalites("2,1 " + T + " 5,1 = " + T + " 3,0000001", *lu("-3")).isEmpty());
  EXPECT_FALSE(verifieEgalites("2,1 " + T + " 5,1 = " + T + " 2", *lu("-3")).isEmpty());
  EXPECT_TRUE(verifieEgalites("Et comme  7 × 4 = 28  le facteur manquant est  " + T + " 4", *lu("28")).isEmpty());
  // Plain text: exponents in superscripts, equalities of any value, "est égal à".
  EXPECT_EQ(lu("5,6 × 10⁻²")->normalise(), ".056");
  EXPECT_EQ(lu("10³")->affiche(), "1000");
  EXPECT_FALSE(lu("3²"));
  EXPECT_FALSE(lu("10⁻"));
  const struct {
    const char* ligne;
    bool vraie;
    int jugees;
  } cas[] = {
      {"Savoir que 10⁻² est égal à 0,01 et calculer 5,6 × 0,01", true, 1},
      {"Savoir que 10² est égal à 1000 et calculer 5,6 × 1000", false, 0},
      {"Tu dois ainsi trouver que    5,6 × 10⁻²= 0,056", true, 1},
      {"Tu dois ainsi trouver que    5,6 × 10⁻²= 0,56", false, 0},
      {"      tu dois prendre d = 3,1 et le multiplier par 100 = 10²", true, 1},
      {"      donc écrire   310 = 3,1 × 10²", true, 1},
      {"mettre sous la forme  d × 10ⁿ  où d est un nombre décimal", true, 0},
  };
  for (const auto& c : cas) {
    int jugees = 0;
    EXPECT_EQ(egalitesVraies(QString::fromUtf8(c.ligne), jugees).isEmpty(), c.vraie) << c.ligne;
    EXPECT_EQ(jugees, c.jugees) << c.ligne;
  }
}

}  // namespace
