// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Nombres.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/Texte.h"

namespace {

const QChar kTiretLong(0x2013);

// Standard text of a float or double value, rounded to `chiffres` significant digits.
QString EcritFlottant(double x, int chiffres) {
  if (std::isnan(x)) return QStringLiteral(" NaN");
  // A negative zero is written as zero.
  const QString signe = x < 0 ? QStringLiteral("-") : QStringLiteral(" ");
  const double m = std::fabs(x);
  if (std::isinf(m)) return signe + QStringLiteral("inf");
  if (m == 0) return QStringLiteral(" 0");

  // "%.*e" rounds to the wanted number of significant digits, correctly, and gives the power of
  // ten of the rounded value: "d.ddddde+XX".
  char tampon[64];
  const int n = std::snprintf(tampon, sizeof tampon, "%.*e", chiffres - 1, m);
  if (n <= 0 || n >= static_cast<int>(sizeof tampon)) return signe + QStringLiteral("0");
  const std::string texte(tampon, static_cast<std::size_t>(n));
  const std::size_t posE = texte.find('e');
  if (posE == std::string::npos) return signe + QStringLiteral("0");

  std::string chiffresSig;
  for (std::size_t i = 0; i < posE; ++i)
    if (texte[i] >= '0' && texte[i] <= '9') chiffresSig += texte[i];
  int e = 0;
  std::from_chars(texte.data() + posE + (texte[posE + 1] == '+' ? 2 : 1), texte.data() + texte.size(), e);
  while (chiffresSig.size() > 1 && chiffresSig.back() == '0') chiffresSig.pop_back();
  const int nb = static_cast<int>(chiffresSig.size());

  std::string corps;
  if (e >= -4 && e < chiffres) {
    if (e >= 0) {
      // Integer part: the e + 1 first digits, padded with zeros when fewer digits remain.
      for (int i = 0; i <= e; ++i) corps += i < nb ? chiffresSig[static_cast<std::size_t>(i)] : '0';
      if (nb > e + 1) corps += '.' + chiffresSig.substr(static_cast<std::size_t>(e) + 1);
    } else {
      // Below 1: no integer part at all, the point comes first.
      corps = '.' + std::string(static_cast<std::size_t>(-e - 1), '0') + chiffresSig;
    }
  } else {
    corps = chiffresSig.substr(0, 1);
    if (nb > 1) corps += '.' + chiffresSig.substr(1);
    char exposant[16];
    std::snprintf(exposant, sizeof exposant, "E%c%02d", e < 0 ? '-' : '+', e < 0 ? -e : e);
    corps += exposant;
  }
  return signe + QString::fromLatin1(corps.data(), static_cast<qsizetype>(corps.size()));
}

// Order of magnitude of the number written by `chiffres` (digits and at most one point) times
// 10^exposant: the power of ten of its first significant digit. Used only to tell an overflow
// from an underflow when the reading falls out of range.
long long Magnitude(const std::string& chiffres, long long exposant) {
  long long avantPoint = 0, zerosApresPoint = 0;
  bool point = false, significatif = false;
  for (char c : chiffres) {
    if (c == '.') {
      point = true;
    } else if (!point) {
      if (c != '0' || significatif) {
        significatif = true;
        ++avantPoint;
      }
    } else if (!significatif) {
      if (c != '0') break;
      ++zerosApresPoint;
    }
  }
  return avantPoint > 0 ? avantPoint - 1 + exposant : exposant - zerosApresPoint - 1;
}

}  // namespace

QString EcritNombre(float x) { return EcritFlottant(static_cast<double>(x), 7); }
QString EcritNombre(double x) { return EcritFlottant(x, 15); }

QString EcritNombre(long long x) {
  // Through unsigned arithmetic, so that the smallest value has a magnitude too.
  const unsigned long long m = x < 0 ? 0ULL - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
  return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(m);
}

static QString SansBlancDeTete(const QString& s) {
  return texte::Caractere(s, 1) == QStringLiteral(" ") ? texte::Milieu(s, 2) : s;
}

QString NormaliseNombre(float x) { return SansBlancDeTete(EcritNombre(x)); }
QString NormaliseNombre(double x) { return SansBlancDeTete(EcritNombre(x)); }
QString NormaliseNombre(long long x) { return SansBlancDeTete(EcritNombre(x)); }

double ValeurTexte(const QString& s) {
  // Keep the significant characters only: blanks, tabs and line feeds are skipped wherever they are.
  const qsizetype n = s.size();
  qsizetype i = 0;
  auto prochain = [&]() -> QChar {
    while (i < n && (s[i] == QLatin1Char(' ') || s[i] == QLatin1Char('\t') || s[i] == QLatin1Char('\n'))) ++i;
    return i < n ? s[i] : QChar();
  };
  auto chiffre = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };

  bool negatif = false;
  QChar c = prochain();
  if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
    negatif = c == QLatin1Char('-');
    ++i;
  }

  std::string mantisse;
  bool point = false, unChiffre = false;
  for (c = prochain(); i < n; c = prochain()) {
    if (chiffre(c)) {
      mantisse += static_cast<char>(c.unicode());
      unChiffre = true;
    } else if (c == QLatin1Char('.') && !point) {
      mantisse += '.';
      point = true;
    } else {
      break;
    }
    ++i;
  }
  if (!unChiffre) return 0.0;

  // Exponent: only when the letter is followed, after an optional sign, by at least one digit.
  long long exposant = 0;
  const QChar lettre = c.toUpper();
  if (i < n && (lettre == QLatin1Char('E') || lettre == QLatin1Char('D'))) {
    ++i;
    bool expNegatif = false;
    QChar d = prochain();
    if (d == QLatin1Char('+') || d == QLatin1Char('-')) {
      expNegatif = d == QLatin1Char('-');
      ++i;
    }
    // Saturate: far beyond any exponent a double can carry, the value stays the same.
    constexpr long long kPlafond = 1000000000LL;
    for (d = prochain(); i < n && chiffre(d); d = prochain()) {
      exposant = std::min(kPlafond, exposant * 10 + (d.unicode() - '0'));
      ++i;
    }
    if (expNegatif) exposant = -exposant;
  }

  std::string texte = mantisse;
  if (exposant != 0) texte += 'e' + std::to_string(exposant);
  double valeur = 0.0;
  const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
  (void)fin;
  if (erreur == std::errc::result_out_of_range)
    valeur = Magnitude(mantisse, exposant) > 0 ? HUGE_VAL : 0.0;
  else if (erreur != std::errc())
    valeur = 0.0;
  if (valeur == 0) return 0.0;
  return negatif ? -valeur : valeur;
}

QString AfficheNombre(float nbr, int MoinsLarge, int MoinsSéparé) {
  QString signe;
  if (nbr < 0) {
    signe = MoinsLarge == -1 ? QString(kTiretLong) : QStringLiteral("-");
    if (MoinsSéparé == -1) signe += QLatin1Char(' ');
    nbr = -nbr;
  }
  QString s = texte::Milieu(EcritNombre(nbr), 2);

  // Whole-number test against the nearest integer. The rounding stays in floating point, where it
  // is exact for every value (each float from 2^23 on is whole), so no range limit applies and no
  // conversion can overflow; infinities count as whole, and a NaN keeps its text.
  const double v = static_cast<double>(nbr);
  const bool fractionnaire = std::isfinite(v) && v != std::nearbyint(v);
  if (fractionnaire) {
    if (s.startsWith(QLatin1Char('.'))) s.prepend(QLatin1Char('0'));
    s.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return signe + s;
}

double LitNombre(const QString& expression) {
  QString t = expression;
  t.remove(QLatin1Char(' '));
  if (texte::Caractere(t, 1) == QString(kTiretLong)) t = QStringLiteral("-") + texte::Milieu(t, 2);
  const qsizetype virgule = texte::Position(t, QStringLiteral(","));
  if (virgule > 0) t = texte::Gauche(t, virgule - 1) + QStringLiteral(".") + texte::Milieu(t, virgule + 1);
  // Leading zeros go while more than one character is left; trailing zeros only after a point.
  qsizetype tete = 0;
  while (tete < t.size() - 1 && t[tete] == QLatin1Char('0')) ++tete;
  t = texte::Milieu(t, tete + 1);
  if (t.contains(QLatin1Char('.'))) {
    qsizetype longueur = t.size();
    while (longueur > 0 && t[longueur - 1] == QLatin1Char('0')) --longueur;
    t = texte::Gauche(t, longueur);
  }
  if (t.endsWith(QLatin1Char('.'))) t = texte::Gauche(t, t.size() - 1);
  return ValeurTexte(t);
}

QString EcritExposant(const QString& exposant) {
  static const char16_t chiffres[10] = {u'⁰', u'¹', u'²', u'³', u'⁴', u'⁵', u'⁶', u'⁷', u'⁸', u'⁹'};
  QString r;
  for (QChar c : exposant) {
    if (c.isDigit()) r += QChar(chiffres[c.digitValue()]);
    else if (c == QLatin1Char('-') || c == QChar(0x2013)) r += QChar(0x207B);
  }
  return r;
}

namespace {

// Display form of the number whose digits are `chiffres` (a run of decimal digits) and which has
// `decimales` of them after the comma; a negative count puts that many zeros after the digits.
// Zeros are dropped before the integer part (one "0" stays before a comma) and after the
// decimals; a zero value has no sign.
QString EcritChiffres(bool negatif, QString chiffres, int decimales, int MoinsLarge, int MoinsSéparé) {
  if (decimales < 0) {
    chiffres += QString(-decimales, QLatin1Char('0'));
    decimales = 0;
  }
  if (chiffres.size() < decimales + 1) chiffres.prepend(QString(decimales + 1 - chiffres.size(), QLatin1Char('0')));
  QString entier = texte::Gauche(chiffres, chiffres.size() - decimales);
  QString apres = texte::Droite(chiffres, decimales);
  while (entier.size() > 1 && entier[0] == QLatin1Char('0')) entier.remove(0, 1);
  while (!apres.isEmpty() && apres.back() == QLatin1Char('0')) apres.chop(1);
  QString s = apres.isEmpty() ? entier : entier + QLatin1Char(',') + apres;
  if (negatif && s != QStringLiteral("0")) {
    QString signe = MoinsLarge == -1 ? QString(kTiretLong) : QStringLiteral("-");
    if (MoinsSéparé == -1) signe += QLatin1Char(' ');
    s.prepend(signe);
  }
  return s;
}

}  // namespace

QString AfficheArrondi(double x, int decimales, int MoinsLarge, int MoinsSéparé) {
  decimales = std::clamp(decimales, 0, 9);
  const double unites = std::nearbyint(x * std::pow(10.0, decimales));
  // Far beyond the numbers of the activities the digits of a double are noise anyway.
  if (!std::isfinite(unites) || std::fabs(unites) >= 1e15)
    return AfficheNombre(static_cast<float>(x), MoinsLarge, MoinsSéparé);
  const long long n = std::llround(unites);
  return EcritChiffres(n < 0, QString::number(n < 0 ? -n : n), decimales, MoinsLarge, MoinsSéparé);
}

QString DecaleVirgule(const QString& nombre, int rangs) {
  // The sign part is what stands before the first digit; it is kept as it is written.
  qsizetype debut = 0;
  while (debut < nombre.size() && !nombre[debut].isDigit() && nombre[debut] != QLatin1Char(',')) ++debut;
  const QString signe = texte::Gauche(nombre, debut);
  const QString corps = texte::Milieu(nombre, debut + 1);
  const qsizetype virgule = texte::Position(corps, QStringLiteral(","));
  QString chiffres = corps;
  int decimales = 0;
  if (virgule > 0) {
    chiffres = texte::Gauche(corps, virgule - 1) + texte::Milieu(corps, virgule + 1);
    decimales = static_cast<int>(corps.size() - virgule);
  }
  const QString s = EcritChiffres(false, chiffres, decimales - rangs, 0, 0);
  return s == QStringLiteral("0") ? s : signe + s;
}

int DecimalesEcrites(const QString& nombre) {
  qsizetype virgule = texte::Position(nombre, QStringLiteral(","));
  if (virgule == 0) virgule = texte::Position(nombre, QStringLiteral("."));
  return virgule == 0 ? 0 : static_cast<int>(nombre.size() - virgule);
}
