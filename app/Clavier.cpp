// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key handler: it sees every key released in the window first and drives the
// screens; while answering it builds the typed answer.
//
// The answer is kept in display form: an optional opening "( " (missing-factor products only),
// an optional sign "– ", the digits with at most one comma, and a closing " )" when the opening
// is there. Every edit is made on plain texts with the forgiving 1-based slices, so that no caret
// or selection, wherever the pupil has put it, can read outside the text.
#include <algorithm>

#include "app/Echelle.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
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

void Form1::Form_KeyUp(int KeyCode, int Shift) {
  if (ecran() == Ecran::Reglages) return;
  if (ecran() == Ecran::Carnet) {
    toucheCarnet(KeyCode, Shift);
    return;
  }
  if (ecran() == Ecran::Menu) {
    if (KeyCode == touche::Echap && Menu.visible()) Terminer();
    else if (KeyCode == 67 && carnetDemande()) AfficheCarnet();
    else if (KeyCode >= 49 && KeyCode <= 57) EtiMenu_Click(KeyCode - 49);
    else if (KeyCode >= 97 && KeyCode <= 105) EtiMenu_Click(KeyCode - 97);
    else if (KeyCode == 80 && Shift == touche::Ctrl) PicNbQ.show();
    else if (KeyCode == touche::Bas || (KeyCode == touche::Tab && Shift == 0)) deplaceFocusMenu(1);
    else if (KeyCode == touche::Haut || (KeyCode == touche::Tab && Shift == touche::Shift))
      deplaceFocusMenu(-1);
    else if (KeyCode == touche::Entree) {
      // The entry that has the focus starts, as a click on it would.
      for (int i = 0; i < NombreActivites; ++i)
        if (EtiMenu[i].hasFocus()) EtiMenu_Click(i);
      if (Options.hasFocus()) Options_Click();
    }
    return;
  }
  if (Vu.visible()) {
    if (!Fin.visible()) {
      if (KeyCode == touche::Espace && Label2.visible()) {
        Faux.hide();
        BonneRéponse.hide();
        NouvelleQuestion();
      }
    } else if (KeyCode == 82 && Label2.visible()) {
      Fin.hide();
      Quitter_Click();
    }
    return;
  }
  if (!RéponseBox.visible()) return;
  if (KeyCode == touche::Entree) {
    EntréeRéponse_Click();
    return;
  }
  if (KeyCode == touche::Echap) {
    AfficheMenu();
    return;
  }

  const bool sansAltNiCtrl = (Shift & (touche::Alt | touche::Ctrl)) == 0;
  const bool sansModificateur = Shift == 0;
  const bool avecShift = (Shift & touche::Shift) != 0;

  if (KeyCode == touche::Fin && sansAltNiCtrl) {
    state.ReponseTapee = QStringLiteral("Fin");
    EntréeRéponse_Click();
    return;
  }
  if (KeyCode == touche::Pause && sansAltNiCtrl) {
    if (state.EnPause == 0) {
      state.EnPause = -1;
      Rapide[2].setToolTip(QString());
      Timer1.setEnabled(false);
    }
    return;
  }

  // Preparation: the caret, the character before it, and the text without the selection.
  const QString R = state.ReponseTapee;
  const int p = RéponseBox.selStart();
  const int lgSel = RéponseBox.selLength();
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
  const int M = RéponseBox.maxLength();
  // What the selection leaves, in display form, for the keys that add to the answer.
  QString forme = base;
  if (lgSel > 0) {
    int c = p;
    forme = enForme(base, c);
  }
  const int lg = longueur(forme);

  // Writes the new answer into the state and the box, caret within the text.
  auto ecrit = [this, M](QString t, int caret) {
    t = enForme(t, caret);
    if (longueur(t) > M) return;
    state.ReponseTapee = t;
    RéponseBox.setText(t);
    RéponseBox.setSelStart(std::clamp(caret, 0, longueur(t)));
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
  Activity* a = activite(state.Activite);

  if (a && a->touche(*this, KeyCode, Shift, p)) {
    // The activity's own key.
  } else if (KeyCode == touche::Retour) {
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
        const QString boite = RéponseBox.text();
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
    if ((!a || a->accepteSigne()) && lg < M - 1 && !forme.contains(Tiret) &&
        ((ouvre && (p == 1 || p == 2)) || (!forme.contains(QLatin1Char('(')) && p == 0))) {
      if (ouvre) ecrit(QStringLiteral("( \u2013 ") + Milieu(forme, 3), 4);
      else ecrit(TiretBlanc + forme, 2);
    }
  } else if (KeyCode == 53 && sansModificateur) {
    if (a && a->accepteParentheses() && lg < M - 1 && p == 0 && !forme.contains(QLatin1Char('('))) {
      const QString t = Ouvrante + forme;
      ecrit(t, std::min(3, longueur(t)));
    }
  } else if (KeyCode == 219 && sansModificateur) {
    if (lg < M - 1 && !forme.contains(QLatin1Char(')')) &&
        Gauche(forme, 1) == QLatin1String("(") && p == lg)
      ecrit(forme + Fermante, p);
  } else if (KeyCode >= 96 && KeyCode <= 105) {
    if (lg < M) insere(QString(QChar('0' + (KeyCode - 96))));
  } else if (KeyCode >= 48 && KeyCode <= 57 && avecShift) {
    if (lg < M) insere(QString(QChar('0' + (KeyCode - 48))));
  } else if (virgule) {
    if (lg < M && !forme.contains(Virgule) && estChiffre(prev)) insere(Virgule);
  }

  // The box is redrawn; the activity may then follow the answer with the rest of the line.
  RéponseBox.refresh();
  if (a) a->apresTouche(*this);
}

void Form1::RéponseBox_LostFocus(QWidget* vers) {
  if (RéponseBox.visible() &&
      (state.ReponseTapee.isEmpty() || vers != EntréeRéponse.widget()))
    RéponseBox.setFocus();
}
