// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/Parole.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Texte.h"

namespace {

// Every word the spoken form uses, by what it stands for: the signs as written, the numbers by
// their digits, the powers of ten by theirs. Nothing else in the program names a sign aloud.
struct Mot {
  const char* ecrit;
  const char* dit;
};
constexpr Mot Mots[] = {
    // Signs and operators.
    {"–", "moins"},  // the long dash: the sign of a negative number, or a difference
    {"−", "moins"},
    {"-", "moins"},
    {"+", "plus"},
    {"×", "fois"},
    {"*", "fois"},
    {"÷", "divisé par"},
    {":", "divisé par"},
    {"=", "égale"},
    {"≈", "environ égale"},
    {"≠", "différent de"},
    {"<", "inférieur à"},
    {">", "supérieur à"},
    {"≤", "inférieur ou égal à"},
    {"≥", "supérieur ou égal à"},
    {"(", "parenthèse ouvrante"},
    {")", "parenthèse fermante"},
    {"[", "crochet ouvrant"},
    {"]", "crochet fermant"},
    {"%", "pour cent"},
    {"^", "puissance"},
    {",", "virgule"},
    {"•", ""},  // a list's mark: nothing to say
    // Dates and times of the notebook ("le 31/12/2026 à 20:22").
    {"heure", "heure"},
    {"heures", "heures"},
    {"jour1", "premier"},
    {"mois1", "janvier"},
    {"mois2", "février"},
    {"mois3", "mars"},
    {"mois4", "avril"},
    {"mois5", "mai"},
    {"mois6", "juin"},
    {"mois7", "juillet"},
    {"mois8", "août"},
    {"mois9", "septembre"},
    {"mois10", "octobre"},
    {"mois11", "novembre"},
    {"mois12", "décembre"},
    // Numbers.
    {"0", "zéro"},
    {"1", "un"},
    {"2", "deux"},
    {"3", "trois"},
    {"4", "quatre"},
    {"5", "cinq"},
    {"6", "six"},
    {"7", "sept"},
    {"8", "huit"},
    {"9", "neuf"},
    {"10", "dix"},
    {"11", "onze"},
    {"12", "douze"},
    {"13", "treize"},
    {"14", "quatorze"},
    {"15", "quinze"},
    {"16", "seize"},
    {"20", "vingt"},
    {"30", "trente"},
    {"40", "quarante"},
    {"50", "cinquante"},
    {"60", "soixante"},
    {"et", "et"},
    {"100", "cent"},
    {"1000", "mille"},
    {"1000000", "million"},
    {"1000000000", "milliard"},
};

const QHash<QString, QString>& table() {
  static const QHash<QString, QString> t = [] {
    QHash<QString, QString> h;
    for (const Mot& m : Mots) h.insert(QString::fromUtf8(m.ecrit), QString::fromUtf8(m.dit));
    return h;
  }();
  return t;
}
QString mot(const QString& ecrit) { return table().value(ecrit); }
QString mot(qulonglong n) { return mot(QString::number(n)); }

// 0 to 99; `final`: nothing follows in the number, so that eighty takes its "s".
QString moinsDeCent(unsigned n, bool final) {
  if (n <= 16) return mot(n);
  const unsigned d = n / 10, u = n % 10;
  if (d == 1) return mot(10) + QLatin1Char('-') + mot(u);
  if (d <= 6) {
    if (u == 0) return mot(d * 10);
    if (u == 1) return mot(d * 10) + QLatin1Char(' ') + mot(QStringLiteral("et")) + QLatin1Char(' ') + mot(1);
    return mot(d * 10) + QLatin1Char('-') + mot(u);
  }
  if (d == 7) {
    if (u == 1) return mot(60) + QLatin1Char(' ') + mot(QStringLiteral("et")) + QLatin1Char(' ') + mot(11);
    return mot(60) + QLatin1Char('-') + moinsDeCent(10 + u, final);
  }
  const QString quatreVingt = mot(4) + QLatin1Char('-') + mot(20);
  if (d == 8 && u == 0) return final ? quatreVingt + QLatin1Char('s') : quatreVingt;
  return quatreVingt + QLatin1Char('-') + (d == 8 ? mot(u) : moinsDeCent(10 + u, final));
}

QString moinsDeMille(unsigned n, bool final) {
  const unsigned c = n / 100, r = n % 100;
  if (c == 0) return moinsDeCent(r, final);
  QString t = c == 1 ? mot(100) : mot(c) + QLatin1Char(' ') + mot(100);
  if (r != 0) return t + QLatin1Char(' ') + moinsDeCent(r, final);
  return c > 1 && final ? t + QLatin1Char('s') : t;
}

// Each digit said alone: for a run of digits too long to be read as one number.
QString chiffreAChiffre(const QString& chiffres) {
  QStringList l;
  for (QChar c : chiffres) l << mot(QString(c));
  return l.join(QLatin1Char(' '));
}

// A run of digits as a teacher reads it: as one number, or digit by digit when it is too long.
QString chiffresEnMots(const QString& chiffres) {
  if (chiffres.size() > 12) return chiffreAChiffre(chiffres);
  return nombreEnMots(chiffres.toULongLong());
}

// The decimals after the comma, the way a teacher reads them and keeps every digit of the
// writing: each leading zero said, then the rest as one number (3,05 "trois virgule zéro cinq",
// 2,375 "deux virgule trois cent soixante-quinze"); more than three digits are said one by one,
// as a teacher reads the number whose ranks are to be found (9,2841 "neuf virgule deux huit
// quatre un").
QString decimalesEnMots(const QString& decimales) {
  if (decimales.size() > 3) return chiffreAChiffre(decimales);
  QStringList l;
  qsizetype i = 0;
  while (i < decimales.size() && decimales[i] == QLatin1Char('0')) {
    l << mot(0);
    ++i;
  }
  if (i < decimales.size()) l << chiffresEnMots(texte::Milieu(decimales, i + 1));
  return l.join(QLatin1Char(' '));
}

bool chiffre(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A raised digit's value, or -1.
int exposant(QChar c) {
  switch (c.unicode()) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default: break;
  }
  if (c.unicode() >= 0x2074 && c.unicode() <= 0x2079) return c.unicode() - 0x2070;
  return -1;
}
constexpr char16_t MoinsEleve = 0x207B;

QChar avant(const QString& t, qsizetype i) {
  while (--i >= 0)
    if (!t[i].isSpace()) return t[i];
  return QChar();
}
QChar apres(const QString& t, qsizetype i) {
  while (++i < t.size())
    if (!t[i].isSpace()) return t[i];
  return QChar();
}

// The parentheses of a line that hold words, a remark in a sentence rather than a part of a
// calculation, or a bare number that numbers a title: they are kept as punctuation, not said.
std::vector<bool> parenthesesDeMots(const QString& t) {
  std::vector<bool> deMots(static_cast<size_t>(t.size()), false);
  std::vector<qsizetype> ouvertes;
  for (qsizetype i = 0; i < t.size(); ++i) {
    if (t[i] == QLatin1Char('(')) {
      ouvertes.push_back(i);
    } else if (t[i] == QLatin1Char(')') && !ouvertes.empty()) {
      const qsizetype o = ouvertes.back();
      ouvertes.pop_back();
      // Words, or a number that numbers what follows ("(8) Notation scientifique").
      bool mots = i > o + 1;
      for (qsizetype k = o + 1; k < i && mots; ++k) mots = chiffre(t[k]);
      for (qsizetype k = o + 1; k < i && !mots; ++k) mots = t[k].isLetter();
      deMots[static_cast<size_t>(o)] = deMots[static_cast<size_t>(i)] = mots;
    }
  }
  return deMots;
}

// The digits from i on (0-based), as many as there are.
qsizetype finDesChiffres(const QString& t, qsizetype i) {
  while (i < t.size() && chiffre(t[i])) ++i;
  return i;
}

// A date written day/month/year, or a time written hours:minutes, at i (0-based), said as a
// teacher reads it ("trente et un décembre deux mille vingt-six", "vingt heures vingt-deux"):
// its words, and where it ends; nothing when there is none there.
std::optional<std::pair<QString, qsizetype>> dateOuHeure(const QString& t, qsizetype i) {
  const qsizetype a = finDesChiffres(t, i);
  auto nombre = [&t](qsizetype debut, qsizetype fin) {
    return texte::Milieu(t, debut + 1, fin - debut).toULongLong();
  };
  if (a < t.size() && t[a] == QLatin1Char('/')) {
    const qsizetype b = finDesChiffres(t, a + 1);
    if (b == a + 1 || b >= t.size() || t[b] != QLatin1Char('/')) return std::nullopt;
    const qsizetype c = finDesChiffres(t, b + 1);
    const qulonglong jour = nombre(i, a), mois = nombre(a + 1, b);
    if (c - b - 1 != 4 || jour < 1 || jour > 31 || mois < 1 || mois > 12) return std::nullopt;
    const QString j = jour == 1 ? mot(QStringLiteral("jour1")) : nombreEnMots(jour);
    return std::pair{j + QLatin1Char(' ') + mot(QStringLiteral("mois%1").arg(mois)) +
                         QLatin1Char(' ') + nombreEnMots(nombre(b + 1, c)),
                     c};
  }
  if (a < t.size() && t[a] == QLatin1Char(':')) {
    const qsizetype b = finDesChiffres(t, a + 1);
    const qulonglong heures = nombre(i, a), minutes = nombre(a + 1, b);
    if (b - a - 1 != 2 || a - i > 2 || heures > 23 || minutes > 59) return std::nullopt;
    QString h = heures == 1 ? QStringLiteral("une ") + mot(QStringLiteral("heure"))
                            : nombreEnMots(heures) + QLatin1Char(' ') +
                                  mot(heures == 0 ? QStringLiteral("heure") : QStringLiteral("heures"));
    if (minutes > 0) h += QLatin1Char(' ') + nombreEnMots(minutes);
    return std::pair{h, b};
  }
  return std::nullopt;
}

QString ligneParlee(const QString& t) {
  const std::vector<bool> deMots = parenthesesDeMots(t);
  // The words said stand apart from what is kept, except from the quotes around them and the
  // punctuation after them.
  QString dit;
  bool blancApres = false;
  auto ajoute = [&](const QString& mots) {
    if (mots.isEmpty()) return;
    if (!dit.isEmpty() && !dit.back().isSpace() && dit.back() != QLatin1Char('/') &&
        dit.back().category() != QChar::Punctuation_InitialQuote &&
        dit.back().category() != QChar::Punctuation_Open)
      dit += QLatin1Char(' ');
    dit += mots;
    blancApres = true;
  };
  auto garde = [&](const QString& texte) {
    if (texte.isEmpty()) return;
    const QChar c = texte.front();
    if (blancApres && !c.isSpace() && c.category() != QChar::Punctuation_FinalQuote &&
        c.category() != QChar::Punctuation_Close && c.category() != QChar::Punctuation_Other)
      dit += QLatin1Char(' ');
    blancApres = false;
    dit += texte;
  };
  const qsizetype n = t.size();
  for (qsizetype i = 0; i < n;) {
    const QChar c = t[i];
    if (chiffre(c)) {
      if (const auto d = dateOuHeure(t, i); d && !(i > 0 && t[i - 1].isLetter())) {
        ajoute(d->first);
        i = d->second;
        continue;
      }
      qsizetype j = i;
      while (j < n && chiffre(t[j])) ++j;
      QString mots = chiffresEnMots(texte::Milieu(t, i + 1, j - i));
      if (j + 1 < n && t[j] == QLatin1Char(',') && chiffre(t[j + 1])) {
        qsizetype k = j + 1;
        while (k < n && chiffre(t[k])) ++k;
        mots += QLatin1Char(' ') + mot(QStringLiteral(",")) + QLatin1Char(' ') +
                decimalesEnMots(texte::Milieu(t, j + 2, k - j - 1));
        j = k;
      }
      // A number glued to a word ("4e", "1er", "x2") is part of that word.
      if ((j < n && t[j].isLetter()) || (i > 0 && t[i - 1].isLetter())) garde(texte::Milieu(t, i + 1, j - i));
      else ajoute(mots);
      i = j;
      continue;
    }
    if (c == MoinsEleve || exposant(c) >= 0) {
      QString mots = mot(QStringLiteral("^"));
      qsizetype j = i;
      if (t[j] == MoinsEleve) {
        mots += QLatin1Char(' ') + mot(QStringLiteral("–"));
        ++j;
      }
      QString chiffres;
      while (j < n && exposant(t[j]) >= 0) chiffres += QChar(u'0' + exposant(t[j++]));
      if (!chiffres.isEmpty()) mots += QLatin1Char(' ') + chiffresEnMots(chiffres);
      ajoute(mots);
      i = j;
      continue;
    }
    const QString signe(c);
    bool parle = table().contains(signe) && !chiffre(c);
    // A hyphen inside a word ("Prépare-toi") is the word's.
    if (c == QLatin1Char('-') && i > 0 && i + 1 < n && t[i - 1].isLetter() && t[i + 1].isLetter())
      parle = false;
    // A colon divides between two numbers; elsewhere it introduces what follows.
    if (c == QLatin1Char(':')) {
      const QChar a = avant(t, i), b = apres(t, i);
      parle = (chiffre(a) || a == QLatin1Char(')') || exposant(a) >= 0) &&
              (chiffre(b) || b == QLatin1Char('(') || b == u'–' || b == QLatin1Char('-'));
    }
    // A comma that is no decimal comma is punctuation, and so are the parentheses of a remark.
    if (c == QLatin1Char(',') || deMots[static_cast<size_t>(i)]) parle = false;
    if (parle && !mot(signe).isEmpty()) ajoute(mot(signe));
    else garde(parle ? QStringLiteral(" ") : signe);
    ++i;
  }
  return dit.simplified();
}

}  // namespace

QString nombreEnMots(qulonglong n) {
  if (n == 0) return mot(0);
  if (n >= 1000000000000ULL) return chiffreAChiffre(QString::number(n));
  QStringList l;
  const unsigned milliards = static_cast<unsigned>(n / 1000000000ULL);
  const unsigned millions = static_cast<unsigned>(n / 1000000 % 1000);
  const unsigned milliers = static_cast<unsigned>(n / 1000 % 1000);
  const unsigned reste = static_cast<unsigned>(n % 1000);
  // "million" and "milliard" are nouns: they take the plural, and the number before them keeps
  // its own ("quatre-vingts millions"); "mille" never does, and eighty before it has no "s".
  auto nom = [&l](unsigned k, qulonglong unite) {
    if (k == 0) return;
    l << moinsDeMille(k, true) + QLatin1Char(' ') + mot(unite) + (k > 1 ? QStringLiteral("s") : QString());
  };
  nom(milliards, 1000000000ULL);
  nom(millions, 1000000ULL);
  if (milliers == 1) l << mot(1000);
  else if (milliers > 1) l << moinsDeMille(milliers, false) + QLatin1Char(' ') + mot(1000);
  if (reste != 0) l << moinsDeMille(reste, true);
  return l.join(QLatin1Char(' '));
}

QString formeParlee(const QString& ecrit) {
  QStringList lignes = ecrit.split(QLatin1Char('\n'));
  for (QString& l : lignes) l = ligneParlee(l);
  return lignes.join(QLatin1Char('\n'));
}
