// SPDX-License-Identifier: GPL-3.0-or-later
#include "question/Valeur.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <utility>

namespace question {

// ---------------------------------------------------------------- composing

Ligne& Redaction::courante() {
  // A line is created only when something is put on it or when it is ended. The advance saved up
  // by descend() is handed to the new line and reset, so it counts once. The reference returned
  // points into the vector and does not outlive the opening of another line.
  if (!m_ouverte) {
    m_c.lignes.emplace_back();
    m_c.lignes.back().avance = m_avance;
    m_avance = 0;
    m_ouverte = true;
  }
  return m_c.lignes.back();
}

Redaction& Redaction::texte(const QString& t) {
  // A line break inside a text ends the line there, as printing does.
  QString s = t;
  // Pairs go first: replacing "\n" before them would turn "\r\n" into two breaks and add an empty
  // line.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  const QStringList parties = s.split(QLatin1Char('\r'));
  for (qsizetype i = 0; i < parties.size(); ++i) {
    if (i > 0) ligne();
    // An empty part after a break opens nothing, so "a\n" leaves the next piece to start a fresh
    // line, while "a\n\nb" still gives three lines because the second ligne() records the empty
    // one. An empty first part is kept: texte("") opens a line holding an empty piece.
    if (i == 0 || !parties[i].isEmpty())
      courante().morceaux.push_back({Morceau::Sorte::Texte, parties[i]});
  }
  return *this;
}

Redaction& Redaction::enValeur(const QString& t) {
  Morceau m{Morceau::Sorte::Texte, t};
  m.enValeur = true;
  courante().morceaux.push_back(m);
  return *this;
}

Redaction& Redaction::exposant(const QString& t) {
  courante().morceaux.push_back({Morceau::Sorte::Exposant, t});
  return *this;
}

Redaction& Redaction::tiret() {
  // The stored hyphen is not what the plain text shows: brut() writes an en dash for this kind,
  // whatever its text.
  courante().morceaux.push_back({Morceau::Sorte::Tiret, QStringLiteral("-")});
  return *this;
}

Redaction& Redaction::alinea(const QString& largeurDe) {
  // The text kept here is only a measure for the tab stop and is never printed in the plain text.
  courante().morceaux.push_back({Morceau::Sorte::Alinea, largeurDe});
  return *this;
}

Redaction& Redaction::ligne(const QString& t) {
  if (!t.isEmpty()) texte(t);
  // Opens a line when none is open, so that ligne() alone leaves an empty line. The text's own
  // breaks count too: ligne("a\n") gives "a" followed by an empty line.
  courante();
  m_ouverte = false;
  return *this;
}

Redaction& Redaction::descend(float fraction) {
  // Advances add up until a line is opened: 0.5 twice gives 1. Called while a line is open, it
  // acts on the following one.
  m_avance += fraction;
  return *this;
}

Redaction& Redaction::souligne() {
  // Acts on the open line, or opens one. Called right after ligne(), it therefore marks the line
  // to come and not the one just ended; auQuart() follows the same rule.
  courante().soulignee = true;
  return *this;
}

Redaction& Redaction::auQuart() {
  courante().auQuart = true;
  return *this;
}

Redaction& Redaction::ascenseur(const Ascenseur& figure) {
  m_c.ascenseur = figure;
  return *this;
}

Correction Redaction::fin() {
  // A line is still open here when no ligne() came after its last piece. An advance left over from
  // descend() has no line to go to and is not part of the result.
  if (m_ouverte) m_c.lignes.back().ouverte = true;
  m_ouverte = false;
  // The move empties the builder's own correction without copying it, so a Redaction serves for
  // one correction.
  return std::move(m_c);
}

std::vector<Morceau> morceauxDeCalcul(const QString& ecrit, int etiquette) {
  // Empty words are kept by the split, so two blanks in a row produce a word that matches nothing
  // below and the whole text stays one piece.
  const QStringList mots = ecrit.split(QLatin1Char(' '));
  const QString moins(QChar(0x2013));
  const auto nombre = [](const QString& m) {
    if (m.isEmpty()) return false;
    for (QChar c : m)
      if (!c.isDigit() && c != QLatin1Char(',')) return false;
    return true;
  };
  std::vector<Morceau> r;
  for (qsizetype i = 0; i < mots.size(); ++i) {
    const QString& m = mots[i];
    // A dash is a sign only before a number and at the start or just after "(". Thus "3 × ( – 5 )
    // + 2" gives seven pieces, "– 5" being one of them, whereas in "3 – 5" the dash is an
    // operator. The increment below skips the number already taken.
    const bool signe = m == moins && i + 1 < mots.size() && nombre(mots[i + 1]) &&
                       (r.empty() || r.back().texte == QLatin1String("("));
    if (signe) {
      r.emplace_back(Morceau::Sorte::Nombre, m + QLatin1Char(' ') + mots[++i], etiquette);
    } else if (nombre(m)) {
      r.emplace_back(Morceau::Sorte::Nombre, m, etiquette);
    } else if (m == QLatin1String("(") || m == QLatin1String(")")) {
      r.emplace_back(Morceau::Sorte::Parenthese, m, etiquette);
    } else if (m == moins || m == QLatin1String("+") || m == QStringLiteral("×")) {
      r.emplace_back(Morceau::Sorte::Operateur, m, etiquette);
    } else {
      // One unreadable word discards the pieces read so far and returns the full text, so a caller
      // never gets half a calculation.
      return {Morceau(Morceau::Sorte::Texte, ecrit, etiquette)};
    }
  }
  return r;
}

// ---------------------------------------------------------------- plain text

QString exposantBrut(const QString& exposant) {
  // A table is needed because Unicode does not place superscripts 1, 2 and 3 next to the other
  // digits.
  static const char16_t chiffres[10] = {u'⁰', u'¹', u'²', u'³', u'⁴', u'⁵', u'⁶', u'⁷', u'⁸', u'⁹'};
  QString r;
  // Blanks are dropped and both the hyphen and the en dash become a raised minus, so "– 3" gives
  // "⁻³". A character with no case here, such as a comma, stays at its normal height.
  for (QChar c : exposant) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) r += QChar(chiffres[c.unicode() - '0']);
    else if (c == QLatin1Char('-') || c == QChar(0x2013)) r += QChar(0x207B);
    else if (c == QLatin1Char('+')) r += QChar(0x207A);
    else if (c == QLatin1Char('n')) r += QChar(0x207F);
    else if (c != QLatin1Char(' ')) r += c;
  }
  return r;
}

namespace {

QString brut(const Morceau& m) {
  switch (m.sorte) {
    case Morceau::Sorte::Exposant: return exposantBrut(m.texte);
    case Morceau::Sorte::Tiret: return QString(QChar(0x2013));
    case Morceau::Sorte::Environ: return QString(QChar(0x2248));
    case Morceau::Sorte::Puissance: return QStringLiteral("× 10") + exposantBrut(m.exposant);
    case Morceau::Sorte::Alinea: return QString();
    default: return m.texte;
  }
}

}  // namespace

QString texteBrut(const Ligne& l) {
  QString r;
  for (const Morceau& m : l.morceaux) {
    if (m.sorte == Morceau::Sorte::Alinea) {
      // Blanks up to the column of the tab stop, one at least after a text.
      const qsizetype colonne = m.texte.size();
      // With a stop four characters wide, "ab" receives two blanks. A text that already reaches or
      // passes the stop gets a single blank, unless it ends with one, so that pieces never touch;
      // at the start of a line a stop of width zero adds nothing.
      if (r.size() < colonne) r += QString(colonne - r.size(), QLatin1Char(' '));
      else if (!r.isEmpty() && !r.endsWith(QLatin1Char(' '))) r += QLatin1Char(' ');
      continue;
    }
    r += brut(m);
  }
  return r;
}

QStringList lignesBrutes(const Correction& c) {
  QStringList r;
  for (const Ligne& l : c.lignes) r << texteBrut(l);
  return r;
}

QString texteEtiquette(const Question& q, int etiquette) {
  QStringList t;
  for (const Morceau& m : q.ligne) {
    // A power of ten covers two labels: its own shows "×10" and the next one the exponent. With
    // etiquette 3, asking for 4 returns the exponent at once, ahead of any other piece.
    if (m.sorte == Morceau::Sorte::Puissance && m.etiquette + 1 == etiquette) return m.exposant;
    if (m.etiquette != etiquette) continue;
    switch (m.sorte) {
      case Morceau::Sorte::Environ: t << QStringLiteral("~"); break;
      case Morceau::Sorte::Puissance: t << QStringLiteral("×10"); break;
      default: t << m.texte;
    }
  }
  return t.join(QLatin1Char(' '));
}

QString ligneBrute(const Question& q) {
  QString r;
  for (const Morceau& m : q.ligne) {
    // A raised piece joins what precedes it without a blank. A power is a piece of its own, so it
    // is set off by a blank and brings its exponent with it: "3 × 10²".
    if (!r.isEmpty() && m.sorte != Morceau::Sorte::Exposant) r += QLatin1Char(' ');
    r += brut(m);
  }
  return r;
}

Ligne ligneImprimee(const Question& q) {
  Ligne l;
  if (q.parEnonce) {
    l.morceaux.emplace_back(Morceau::Sorte::Texte, q.enonce);
    return l;
  }
  for (const Morceau& m : q.ligne) {
    // Blanks become pieces of their own, since printing puts pieces end to end.
    if (!l.morceaux.empty() && m.sorte != Morceau::Sorte::Exposant)
      l.morceaux.emplace_back(Morceau::Sorte::Texte, QStringLiteral(" "));
    // The power is split in two so that its exponent can be raised, where brut() would flatten it
    // into superscript characters.
    if (m.sorte == Morceau::Sorte::Puissance) {
      l.morceaux.emplace_back(Morceau::Sorte::Texte, QStringLiteral("× 10"));
      l.morceaux.emplace_back(Morceau::Sorte::Exposant, m.exposant);
    } else if (m.sorte == Morceau::Sorte::Exposant) {
      l.morceaux.push_back(m);
    } else {
      // The new piece carries only the text: the label number and the colour flag go back to their
      // defaults.
      l.morceaux.emplace_back(Morceau::Sorte::Texte, brut(m));
    }
  }
  return l;
}

QString questionBrute(const Question& q) { return q.parEnonce ? q.enonce : ligneBrute(q); }

// ---------------------------------------------------------------- stored form

namespace {

// These names are written into the records. Changing one makes rows already stored with it
// unreadable, and a new kind needs its entry here, otherwise it is written with an empty name that
// reading refuses.
const std::array<std::pair<Morceau::Sorte, const char*>, 10> NomsDesSortes = {{
    {Morceau::Sorte::Texte, "texte"},
    {Morceau::Sorte::Nombre, "nombre"},
    {Morceau::Sorte::Operateur, "operateur"},
    {Morceau::Sorte::Parenthese, "parenthese"},
    {Morceau::Sorte::Egal, "egal"},
    {Morceau::Sorte::Environ, "environ"},
    {Morceau::Sorte::Puissance, "puissance"},
    {Morceau::Sorte::Exposant, "exposant"},
    {Morceau::Sorte::Tiret, "tiret"},
    {Morceau::Sorte::Alinea, "alinea"},
}};

const std::array<std::pair<Critere, const char*>, 3> NomsDesCriteres = {{
    {Critere::Valeur, "valeur"},
    {Critere::Ecriture, "ecriture"},
    {Critere::ValeurOuEcriture, "valeur_ou_ecriture"},
}};

template <typename T, size_t N>
QString nom(const std::array<std::pair<T, const char*>, N>& noms, T v) {
  for (const auto& [valeur, n] : noms)
    if (valeur == v) return QString::fromLatin1(n);
  return QString();
}

template <typename T, size_t N>
std::optional<T> valeurDe(const std::array<std::pair<T, const char*>, N>& noms, const QString& n) {
  for (const auto& [valeur, texte] : noms)
    if (n == QLatin1String(texte)) return valeur;
  return std::nullopt;
}

QJsonArray morceauxEnJson(const std::vector<Morceau>& morceaux, bool avecEtiquette) {
  QJsonArray a;
  for (const Morceau& m : morceaux) {
    QJsonObject o{{QStringLiteral("sorte"), nom(NomsDesSortes, m.sorte)},
                  {QStringLiteral("texte"), m.texte}};
    // Keys with a default value are left out; reading a missing key yields that same default, so
    // the round trip holds.
    if (!m.exposant.isEmpty()) o.insert(QStringLiteral("exposant"), m.exposant);
    if (m.enValeur) o.insert(QStringLiteral("en_valeur"), true);
    if (avecEtiquette) o.insert(QStringLiteral("etiquette"), m.etiquette);
    a.append(o);
  }
  return a;
}

std::optional<std::vector<Morceau>> morceauxDeJson(const QJsonValue& v) {
  if (!v.isArray()) return std::nullopt;
  std::vector<Morceau> r;
  for (const QJsonValue& e : v.toArray()) {
    const QJsonObject o = e.toObject();
    const auto sorte = valeurDe(NomsDesSortes, o.value(QStringLiteral("sorte")).toString());
    // One piece of unknown kind refuses the whole list, as dropping it would silently alter what
    // the pupil saw. An element that is not an object fails here too, having no kind.
    if (!sorte) return std::nullopt;
    Morceau m{*sorte, o.value(QStringLiteral("texte")).toString()};
    m.exposant = o.value(QStringLiteral("exposant")).toString();
    m.enValeur = o.value(QStringLiteral("en_valeur")).toBool();
    m.etiquette = o.value(QStringLiteral("etiquette")).toInt();
    r.push_back(m);
  }
  return r;
}

std::optional<QJsonObject> objetVersionne(const QByteArray& json) {
  QJsonParseError erreur;
  const QJsonDocument d = QJsonDocument::fromJson(json, &erreur);
  if (erreur.error != QJsonParseError::NoError || !d.isObject()) return std::nullopt;
  const QJsonObject o = d.object();
  // A missing or non-numeric version reads as 0 and is refused, as is one above VersionStockage.
  // An empty text already fails at the parsing.
  const int version = o.value(QStringLiteral("version")).toInt();
  if (version < 1 || version > VersionStockage) return std::nullopt;
  return o;
}

}  // namespace

QByteArray enJson(const Question& q) {
  QJsonObject o{{QStringLiteral("version"), VersionStockage},
                {QStringLiteral("ligne"), morceauxEnJson(q.ligne, true)},
                {QStringLiteral("bonne_reponse"), q.bonneReponse},
                {QStringLiteral("acceptees"), QJsonArray::fromStringList(q.acceptees)},
                {QStringLiteral("critere"), nom(NomsDesCriteres, q.critere)}};
  if (!q.enonce.isEmpty()) o.insert(QStringLiteral("enonce"), q.enonce);
  if (q.parEnonce) o.insert(QStringLiteral("par_enonce"), true);
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Question> questionDeJson(const QByteArray& json) {
  const auto o = objetVersionne(json);
  if (!o) return std::nullopt;
  const auto ligne = morceauxDeJson(o->value(QStringLiteral("ligne")));
  const auto critere = valeurDe(NomsDesCriteres, o->value(QStringLiteral("critere")).toString());
  // Only the line and the criterion are required. Other missing fields read as empty or false.
  if (!ligne || !critere) return std::nullopt;
  Question q;
  q.enonce = o->value(QStringLiteral("enonce")).toString();
  q.parEnonce = o->value(QStringLiteral("par_enonce")).toBool();
  q.ligne = *ligne;
  q.bonneReponse = o->value(QStringLiteral("bonne_reponse")).toString();
  for (const QJsonValue& v : o->value(QStringLiteral("acceptees")).toArray())
    q.acceptees << v.toString();
  q.critere = *critere;
  return q;
}

QByteArray enJson(const Correction& c) {
  QJsonArray lignes;
  for (const Ligne& l : c.lignes) {
    // Label numbers are not stored for a correction, as they serve the question line only; they
    // come back as 0.
    QJsonObject o{{QStringLiteral("morceaux"), morceauxEnJson(l.morceaux, false)}};
    if (l.avance != 0) o.insert(QStringLiteral("avance"), static_cast<double>(l.avance));
    if (l.soulignee) o.insert(QStringLiteral("soulignee"), true);
    if (l.auQuart) o.insert(QStringLiteral("au_quart"), true);
    if (l.ouverte) o.insert(QStringLiteral("ouverte"), true);
    lignes.append(o);
  }
  QJsonObject o{{QStringLiteral("version"), VersionStockage}, {QStringLiteral("lignes"), lignes}};
  if (c.ascenseur) {
    const Ascenseur& e = *c.ascenseur;
    QJsonArray etages, fleches;
    for (float v : e.etages) etages.append(static_cast<double>(v));
    for (const Fleche& f : e.fleches)
      fleches.append(QJsonObject{{QStringLiteral("etiquette"), f.etiquette},
                                 {QStringLiteral("a_gauche"), f.aGauche}});
    o.insert(QStringLiteral("ascenseur"),
             QJsonObject{{QStringLiteral("a"), static_cast<double>(e.a)},
                         {QStringLiteral("b"), static_cast<double>(e.b)},
                         {QStringLiteral("etages"), etages},
                         {QStringLiteral("fleches"), fleches}});
  }
  return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Correction> correctionDeJson(const QByteArray& json) {
  const auto o = objetVersionne(json);
  if (!o) return std::nullopt;
  const QJsonValue lignes = o->value(QStringLiteral("lignes"));
  if (!lignes.isArray()) return std::nullopt;
  Correction c;
  for (const QJsonValue& v : lignes.toArray()) {
    const QJsonObject l = v.toObject();
    const auto morceaux = morceauxDeJson(l.value(QStringLiteral("morceaux")));
    if (!morceaux) return std::nullopt;
    Ligne ligne;
    ligne.morceaux = *morceaux;
    ligne.avance = static_cast<float>(l.value(QStringLiteral("avance")).toDouble());
    ligne.soulignee = l.value(QStringLiteral("soulignee")).toBool();
    ligne.auQuart = l.value(QStringLiteral("au_quart")).toBool();
    ligne.ouverte = l.value(QStringLiteral("ouverte")).toBool();
    c.lignes.push_back(std::move(ligne));
  }
  const QJsonValue a = o->value(QStringLiteral("ascenseur"));
  // Without this key the correction simply has no figure, which is the normal case for anything
  // but a sum.
  if (a.isObject()) {
    const QJsonObject e = a.toObject();
    Ascenseur fig;
    fig.a = static_cast<float>(e.value(QStringLiteral("a")).toDouble());
    fig.b = static_cast<float>(e.value(QStringLiteral("b")).toDouble());
    for (const QJsonValue& v : e.value(QStringLiteral("etages")).toArray())
      fig.etages.push_back(static_cast<float>(v.toDouble()));
    for (const QJsonValue& v : e.value(QStringLiteral("fleches")).toArray()) {
      const QJsonObject f = v.toObject();
      fig.fleches.push_back({f.value(QStringLiteral("etiquette")).toString(),
                             f.value(QStringLiteral("a_gauche")).toBool()});
    }
    // The layout pairs the arrows with three fixed positions, so any other count refuses the whole
    // correction, its lines included.
    if (fig.fleches.size() != 3) return std::nullopt;
    c.ascenseur = std::move(fig);
  }
  return c;
}

}  // namespace question
