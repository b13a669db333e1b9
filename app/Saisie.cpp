// SPDX-License-Identifier: GPL-3.0-or-later
// How a key edits the typed answer.
//
// The answer is kept in display form: an optional opening "( " (where the activity allows it),
// an optional sign "– ", the digits with at most one comma, and a closing " )" when the opening
// is there. Every edit is made on plain texts with the forgiving 1-based slices, so that no caret
// or selection, wherever the pupil has put it, can read outside the text.
#include <algorithm>

#include "app/Cycle.h"
#include "platform/Keys.h"
#include "platform/Texte.h"

using namespace texte;

namespace {

const QString Tiret = QStringLiteral("\u2013");
const QString TiretBlanc = QStringLiteral("\u2013 ");
const QString Ouvrante = QStringLiteral("( ");
const QString Fermante = QStringLiteral(" )");
const QString Virgule = QStringLiteral(",");
const QString Blanc = QStringLiteral(" ");

bool estChiffre(const QString& c) {
  return c.size() == 1 && c[0] >= QLatin1Char('0') && c[0] <= QLatin1Char('9');
}

int longueur(const QString& s) { return static_cast<int>(s.size()); }

// Puts back "( ", " )" and the blank after the sign. With a caret, each of the first three
// repairs that changes the text moves it one place to the right.
QString normalise(QString t, int* caret) {
  if (t.contains(QLatin1Char('(')) && !t.contains(Ouvrante)) {
    t = Ouvrante + Milieu(t, 2);
    if (caret) ++*caret;
  }
  if (t.contains(QLatin1Char(')')) && !t.contains(Fermante)) {
    t = Gauche(t, t.size() - 1) + Fermante;
    if (caret) ++*caret;
  }
  if (t.contains(Tiret) && !t.contains(TiretBlanc)) {
    const qsizetype i = Position(t, Tiret);
    t = Gauche(t, i) + Blanc + Milieu(t, i + 1);
    if (caret) ++*caret;
  }
  if (t.contains(QLatin1Char(')')) && !t.contains(QLatin1Char('('))) t = Gauche(t, t.size() - 2);
  return t;
}

// The answer rebuilt from what it holds: the opening, the sign, the digits with the first comma
// that a digit follows, the closing when the opening is there. A text in display form comes back
// as it is; the others (a selection or a removal may cut a blank of the sign or of the brackets,
// or leave a comma with no digit before it) get their form back, the caret kept after the same
// characters.
QString enForme(const QString& t, int& caret) {
  const bool ouvre = t.contains(QLatin1Char('('));
  QString nombre;
  for (const QChar c : t) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) nombre += c;
    else if (c == QLatin1Char(',') && !nombre.isEmpty() && !nombre.contains(c)) nombre += c;
  }
  QString r = (ouvre ? Ouvrante : QString()) + (t.contains(Tiret) ? TiretBlanc : QString()) +
              nombre + (ouvre && t.contains(QLatin1Char(')')) ? Fermante : QString());
  if (r == t) return t;
  int avant = 0;  // characters other than blanks before the caret
  for (int i = 0; i < caret && i < longueur(t); ++i)
    if (t[i] != QLatin1Char(' ')) ++avant;
  int q = 0;
  while (q < longueur(r) && avant > 0) {
    if (r[q] != QLatin1Char(' ')) --avant;
    ++q;
  }
  if (caret > 0 && Caractere(t, caret) == Blanc && Caractere(r, q + 1) == Blanc) ++q;
  caret = q;
  return r;
}

// The places where a digit or the comma may go: after the opening and the sign, before the
// closing. A caret outside them (the pupil may put it anywhere with the arrows or the mouse) is
// brought to the nearest one, so that nothing is typed inside the sign or the brackets.
int dansLeNombre(const QString& t, int p) {
  int debut = 0;
  if (Gauche(t, 2) == Ouvrante) debut = 2;
  else if (Gauche(t, 1) == QLatin1String("(")) debut = 1;
  if (Milieu(t, debut + 1, 2) == TiretBlanc) debut += 2;
  else if (Milieu(t, debut + 1, 1) == Tiret) debut += 1;
  int fin = longueur(t);
  if (Droite(t, 2) == Fermante) fin -= 2;
  else if (Droite(t, 1) == QLatin1String(")")) fin -= 1;
  if (fin < debut) fin = debut;
  return std::clamp(p, debut, fin);
}

}  // namespace

namespace cycle {

std::optional<Edition> editeReponse(const Champ& champ, const RegleSaisie& regle, int KeyCode,
                                    int Shift) {
  const bool sansModificateur = Shift == 0;
  const bool avecShift = (Shift & touche::Shift) != 0;

  // Preparation: the caret, the character before it, and the text without the selection.
  const QString R = champ.texte;
  const int p = champ.caret;
  const int lgSel = champ.selection;
  const QString prev = p >= 1 ? Caractere(R, p) : QString();
  QString base = R;
  if (lgSel > 0) {
    base = SansBlancs(Gauche(R, p) + Milieu(R, p + lgSel + 1));
    if (base.contains(Virgule)) {
      if (Gauche(base, 1) == Virgule) base = Milieu(base, 2);
      const qsizetype v = Position(base, Virgule);
      if (v > 0 && !estChiffre(Caractere(base, v - 1)))
        base = Gauche(base, v - 1) + Milieu(base, v + 1);
    }
  }
  const int M = regle.longueurMaxi;
  // What the selection leaves, in display form, for the keys that add to the answer.
  QString forme = base;
  if (lgSel > 0) {
    int c = p;
    forme = enForme(base, c);
  }
  const int lg = longueur(forme);

  // The new answer, caret within the text; nothing when it would be too long.
  std::optional<Edition> resultat;
  auto ecrit = [&resultat, M](QString t, int caret) {
    t = enForme(t, caret);
    if (longueur(t) > M) return;
    resultat = Edition{t, std::clamp(caret, 0, longueur(t))};
  };
  auto insere = [&](const QString& c) {
    const int q = dansLeNombre(forme, p);
    int caret = q + 1;
    QString t = normalise(Gauche(forme, q) + c + Milieu(forme, q + 1), &caret);
    ecrit(t, caret);
  };

  const bool moins = KeyCode == 109 || (KeyCode == 54 && sansModificateur);
  const bool virgule = ((KeyCode == 188 || KeyCode == 110) && sansModificateur) ||
                       (KeyCode == 190 && avecShift);
  if (KeyCode == touche::Retour) {
    if (p == 0) {
      // Nothing before the caret.
    } else if (lgSel > 0) {
      int caret = p;
      const QString t = normalise(base, &caret);
      ecrit(t, caret);
    } else {
      const int N = longueur(R);
      QString t = R;
      int caret = p;
      if (estChiffre(prev) || prev == Virgule) {
        t = Gauche(R, p - 1) + Milieu(R, p + 1);
        caret = p - 1;
      } else if (prev == Tiret || prev == QLatin1String("(")) {
        // The sign or the opening goes with the blank after it.
        const int suite = Caractere(R, p + 1) == Blanc ? p + 2 : p + 1;
        t = Gauche(R, p - 1) + Milieu(R, suite);
        if (prev == QLatin1String("(") && t.contains(QLatin1Char(')'))) t = Gauche(t, t.size() - 2);
        caret = p - 1;
      } else if (prev == QLatin1String(")")) {
        t = Gauche(R, N - 2);
        caret = N - 2;
      } else if (prev == Blanc && p == 2) {
        t = Milieu(R, 3);
        if (t.contains(QLatin1Char(')'))) t = Gauche(t, t.size() - 2);
        caret = 0;
      } else if (prev == Blanc && p == 4 && Caractere(R, 3) == Tiret) {
        // The blank of a sign inside the opening: the sign goes.
        t = Ouvrante + Milieu(R, 5);
        caret = 2;
      } else if (prev == Blanc) {
        // The blank of the closing: the closing goes.
        t = Gauche(R, N - 2);
        caret = longueur(t);
      }
      ecrit(normalise(t, nullptr), caret);
    }
  } else if (KeyCode == touche::Suppr) {
    if (!R.isEmpty() && p < longueur(R)) {
      QString t = base;
      if (lgSel == 0) {
        const QString& boite = champ.boite;
        if (p < longueur(boite)) {
          int i = p + 1;
          while (i <= longueur(t) && Caractere(t, i) == Blanc) ++i;
          t = Gauche(t, p) + Milieu(t, i + 1);
        }
      }
      t.remove(QLatin1Char(' '));
      ecrit(normalise(t, nullptr), p);
    }
  } else if (moins) {
    const bool ouvre = Gauche(forme, 1) == QLatin1String("(");
    if (regle.signe && lg < M - 1 && !forme.contains(Tiret) &&
        ((ouvre && (p == 1 || p == 2)) || (!forme.contains(QLatin1Char('(')) && p == 0))) {
      if (ouvre) ecrit(QStringLiteral("( \u2013 ") + Milieu(forme, 3), 4);
      else ecrit(TiretBlanc + forme, 2);
    }
  } else if (KeyCode == 53 && sansModificateur) {
    if (regle.parentheses && lg < M - 1 && p == 0 && !forme.contains(QLatin1Char('('))) {
      const QString t = Ouvrante + forme;
      ecrit(t, std::min(3, longueur(t)));
    }
  } else if (KeyCode == 219 && sansModificateur) {
    if (lg < M - 1 && !forme.contains(QLatin1Char(')')) && Gauche(forme, 1) == QLatin1String("(") &&
        p == lg)
      ecrit(forme + Fermante, p);
  } else if (KeyCode >= 96 && KeyCode <= 105) {
    if (lg < M) insere(QString(QChar('0' + (KeyCode - 96))));
  } else if (KeyCode >= 48 && KeyCode <= 57 && avecShift) {
    if (lg < M) insere(QString(QChar('0' + (KeyCode - 48))));
  } else if (virgule) {
    if (lg < M && !forme.contains(Virgule) && estChiffre(prev)) insere(Virgule);
  }

  return resultat;
}

}  // namespace cycle
