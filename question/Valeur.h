// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question and its correction as values: what an activity asks and how it corrects it, made
// once by the activity and rendered by everything that shows it (the window's labels and picture
// boxes, the notebook screen, the teacher's report, the exports, the spoken form). Pure data and
// pure renderings: nothing here knows a widget, a font or a painter.
//
// The correction is a list of lines, each a list of pieces printed one after the other, as the
// window prints them: texts, raised exponents, drawn dashes (two hyphens, the second printed over
// the end of the first) and tab stops (the position of a later piece given by the width of a
// text). A line may come after a vertical advance, be underlined, start a quarter of the free
// width in, or stay open (the correction ends in the middle of it). The sums' corrections carry
// the elevator figure as data beside their lines.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "question/Ascenseur.h"

namespace question {

// The colour of the pieces a correction sets apart (0xRRGGBB): green.
constexpr unsigned CouleurEnValeur = 0x008000;

// Which of the value and the writing decides a good answer.
enum class Critere {
  Valeur,            // the value
  Ecriture,          // the writing
  ValeurOuEcriture,  // either one
};

struct Morceau {
  enum class Sorte {
    Texte,       // a text, printed as it stands
    Nombre,      // a number in its written form, with its sign
    Operateur,   // an operation sign
    Parenthese,  // "(" or ")"
    Egal,        // "="
    Environ,     // "≈", written as two "~" stacked on the question line
    Puissance,   // a power of ten: "× 10" followed by its exponent (`exposant`)
    Exposant,    // a raised piece, smaller (an exponent)
    Tiret,       // a long dash drawn as two hyphens, the second over the end of the first
    Alinea,      // a tab stop: what follows starts at the width of `texte` from the left edge
  };
  Morceau() = default;
  Morceau(Sorte s, QString t, int e = 0) : sorte(s), texte(std::move(t)), etiquette(e) {}
  Sorte sorte = Sorte::Texte;
  QString texte;
  QString exposant;       // Puissance: the exponent as written ("2", "– 3")
  bool enValeur = false;  // printed in the colour that sets it apart (the missing factor)
  int etiquette = 0;      // on the question line: the label that shows it (Nb[etiquette])
  bool operator==(const Morceau&) const = default;
};

// A piece of the question line, shown in the label Nb[etiquette].
inline Morceau piece(Morceau::Sorte sorte, const QString& texte, int etiquette) {
  return Morceau(sorte, texte, etiquette);
}

// A written calculation read as pieces: numbers with their sign, operators and parentheses, each
// written between blanks ("3 × ( – 5 ) + 2"), all in one label. A text that does not read so stays
// one piece.
std::vector<Morceau> morceauxDeCalcul(const QString& ecrit, int etiquette);

struct Ligne {
  std::vector<Morceau> morceaux;
  float avance = 0;        // the vertical advance before the line, in text heights
  bool soulignee = false;  // the line is underlined (a title)
  bool auQuart = false;    // starts a quarter of the width left free by the line
  bool ouverte = false;    // the correction ends in the middle of this line
  bool operator==(const Ligne&) const = default;
};

struct Correction {
  std::vector<Ligne> lignes;
  std::optional<Ascenseur> ascenseur;  // the figure beside the lines (sums of two)
  bool operator==(const Correction&) const = default;
  bool vide() const { return lignes.empty() && !ascenseur; }
};

struct Question {
  QString enonce;              // the statement above the line, when it says the question
  bool parEnonce = false;      // the statement, not the line, is the question (read aloud,
                               // kept in the records)
  std::vector<Morceau> ligne;  // the question line, label by label
  QString bonneReponse;        // the expected line shown after a wrong answer
  QStringList acceptees;       // the accepted answers, in their written forms
  Critere critere = Critere::Valeur;
  bool operator==(const Question&) const = default;
};

// ---- Composing a correction with calls that read like the printing of it.

class Redaction {
 public:
  // Pieces of the current line.
  Redaction& texte(const QString& t);
  Redaction& enValeur(const QString& t);  // a text set apart by its colour
  Redaction& exposant(const QString& t);
  Redaction& tiret();
  Redaction& alinea(const QString& largeurDe);
  // Ends the current line, after a last piece when one is given.
  Redaction& ligne(const QString& t = QString());
  // A vertical advance before the next line, in text heights.
  Redaction& descend(float fraction);
  Redaction& souligne();  // the current line is underlined
  Redaction& auQuart();   // the current line starts a quarter of the free width in
  Redaction& ascenseur(const Ascenseur& figure);
  // The correction, the current line left open when it has pieces.
  Correction fin();

 private:
  Ligne& courante();
  Correction m_c;
  bool m_ouverte = false;
  float m_avance = 0;
};

// ---- Plain text: pieces joined, exponents in Unicode superscripts ("10²", "10⁻³"), drawn dashes
// as the long dash, tab stops as blanks up to the width of their text in characters, so that
// what lines up on screen lines up in a fixed-width font.

QString exposantBrut(const QString& exposant);
QString texteBrut(const Ligne& l);
QStringList lignesBrutes(const Correction& c);
// The question line: the labels' texts joined by blanks, exponents attached.
QString ligneBrute(const Question& q);
// What the records keep as the question: the statement or the line.
QString questionBrute(const Question& q);
// The question line as a line of pieces to print, its exponents raised.
Ligne ligneImprimee(const Question& q);
// The text of one label of the question line, as the window shows it.
QString texteEtiquette(const Question& q, int etiquette);

// ---- Stored form: JSON, versioned. Reading gives nothing for a text that is not one.

constexpr int VersionStockage = 1;
QByteArray enJson(const Question& q);
QByteArray enJson(const Correction& c);
std::optional<Question> questionDeJson(const QByteArray& json);
std::optional<Correction> correctionDeJson(const QByteArray& json);

}  // namespace question
