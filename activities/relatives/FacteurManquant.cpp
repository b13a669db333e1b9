// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/relatives/FacteurManquant.h"

#include <cmath>
#include <cstdlib>

#include "activities/relatives/Erreurs.h"
#include "activities/relatives/Signes.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {


QString Affiche(float x) { return AfficheNombre(x, -1, -1); }

int Signe(int x) { return (x > 0) - (x < 0); }

// A size to one decimal, as the correction writes it.
QString Taille(float x) {
  return NormaliseNombre(static_cast<float>(std::nearbyint(10.0f * std::fabs(x)) / 10.0f));
}

// Why the missing factor has its sign: the rule of signs, then what the first factor says.
void ExpliqueSigne(question::Redaction& c, float a, float b) {
  const bool positif = a * b > 0;
  c.texte(QStringLiteral("Pour être "));
  c.texte(positif ? QStringLiteral("positif,") : QStringLiteral("négatif,"));
  c.texte(QStringLiteral(" le produit doit avoir un nombre "));
  c.texte(positif ? QStringLiteral("pair") : QStringLiteral("impair"));
  c.ligne(QStringLiteral(" de"));
  c.ligne(QStringLiteral("facteurs négatifs."));
  c.descend(0.5f);
  c.texte(QStringLiteral("Le premier facteur est "));
  c.texte(a > 0 ? QStringLiteral("positif,") : QStringLiteral("négatif,"));
  c.ligne(QStringLiteral(" donc le facteur manquant est "));
  if (b > 0) {
    c.ligne(QStringLiteral("positif. (Tu n'as pas besoin d'écrire son signe)"));
  } else {
    c.texte(QStringLiteral("négatif. (Son signe est ")).tiret().ligne(QStringLiteral(" )"));
  }
}

}  // namespace

void FacteurManquant::ask(Form1& f) {
  ProgramState& st = f.state;
  st.TempsLimite = tempsLimite(st, fiche()->tempsDeBase);

  // The size of the missing factor repeats neither of the last two, and its sign changes from
  // one question to the next except in 35 % of the draws. At least seven sizes of 2..10 and
  // both signs stay open, so the loop always finds one.
  int a = 0, b = 0;
  for (;;) {
    a = static_cast<int>(std::nearbyint(f.random.Rnd() * 7.0f)) + 2;
    do {
      b = static_cast<int>(std::floor(f.random.Rnd() * 9.0f)) + 2;
    } while (b == a);
    const int s = static_cast<int>(std::nearbyint(f.random.Rnd() * 9.0f));
    AppliqueSignes(s, a, b);
    // r is compared with 0.35 in double precision, as a single-precision draw against a decimal
    // constant.
    const float r = f.random.Rnd();
    if (std::abs(b) != std::abs(st.Precedent2) && std::abs(b) != std::abs(st.Precedent1) &&
        (Signe(b) != Signe(st.Precedent1) || static_cast<double>(r) < 0.35))
      break;
  }
  st.Precedent2 = st.Precedent1;
  st.Precedent1 = static_cast<short>(b);
  st.Nombre1 = static_cast<float>(a);
  st.Nombre2 = static_cast<float>(b);
  st.Nombre3 = static_cast<float>(a * b);

  const QString premier = Affiche(st.Nombre1) + QStringLiteral(" ×");
  const QString manquant = b > 0 ? Affiche(st.Nombre2)
                                 : QStringLiteral("( – ") + Affiche(std::fabs(st.Nombre2)) +
                                       QStringLiteral(" )");
  const QString resultat = QStringLiteral(" = ") + Affiche(st.Nombre3);
  st.ValeurAttendue = NormaliseNombre(b);
  st.EcritureAttendue = b > 0 ? Affiche(st.Nombre2)
                              : QStringLiteral("( ") + Affiche(st.Nombre2) + QStringLiteral(" )");
  // The missing factor is the answer's place, between the first factor and " = ".
  using question::Morceau;
  question::Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, Affiche(st.Nombre1), 0),
             question::piece(Morceau::Sorte::Operateur, QStringLiteral("×"), 0),
             question::piece(Morceau::Sorte::Egal, QStringLiteral(" ="), 2),
             question::piece(Morceau::Sorte::Nombre, Affiche(st.Nombre3), 2)};
  q.bonneReponse = premier + QStringLiteral(" ") + manquant + resultat;
  q.acceptees = {st.EcritureAttendue};
  q.critere = question::Critere::Ecriture;
  f.poseQuestion(std::move(q));
  dispose(f);
}

void FacteurManquant::dispose(Form1& f) {
  const ProgramState& st = f.state;
  f.Nb[1].setLeft(f.Nb[0].left() + f.Nb[0].width() + st.Zoom * 90);
  f.RéponseBox.setLeft(f.Nb[1].left());
  f.BonneRéponse.setLeft(f.Nb[0].left());
  f.RéponseBox.setWidth(st.Zoom * 180);
  f.Nb[2].setLeft(f.RéponseBox.left() + f.RéponseBox.width());
  f.Nb[0].show();
  f.Nb[2].show();
}

bool FacteurManquant::reconnait(const question::Question& q) const {
  using Sorte = question::Morceau::Sorte;
  return q.ligne.size() == 4 && q.ligne[0].sorte == Sorte::Nombre &&
         q.ligne[1].sorte == Sorte::Operateur && q.ligne[2].sorte == Sorte::Egal &&
         q.ligne[3].sorte == Sorte::Nombre && q.acceptees.size() == 1 &&
         LitNombre(q.ligne[0].texte) != 0;
}

void FacteurManquant::repose(Form1& f, const question::Question& q) {
  ProgramState& st = f.state;
  st.TempsLimite = tempsLimite(st, fiche()->tempsDeBase);
  // The factors from the line: the first one shown, the missing one its product's quotient.
  const double a = LitNombre(q.ligne[0].texte), produit = LitNombre(q.ligne[3].texte);
  const int b = static_cast<int>(std::lround(produit / a));
  st.Nombre1 = static_cast<float>(a);
  st.Nombre2 = static_cast<float>(b);
  st.Nombre3 = static_cast<float>(produit);
  st.ValeurAttendue = NormaliseNombre(b);
  st.EcritureAttendue = q.acceptees.front();
  f.poseQuestion(q);
  dispose(f);
}

void FacteurManquant::correct(Form1& f) {
  question::Redaction c;
  redige(c, f.state);
  f.afficheCorrection(c.fin());
}

void FacteurManquant::redige(question::Redaction& c, const ProgramState& st) {
  const QString& R = st.ReponseTapee;
  const double e = ValeurTexte(st.ValeurAttendue);
  const double l = ValeurTexte(st.ValeurLue);
  const float a = st.Nombre1, b = st.Nombre2;

  const bool ouvre = R.startsWith(QLatin1Char('('));
  const bool ferme = R.endsWith(QLatin1Char(')'));
  const qsizetype premiereFermante = texte::Position(R, QStringLiteral(")"));
  const bool entreParentheses = ouvre && premiereFermante != 0 && premiereFermante == R.size();
  const bool sansParentheses = !R.contains(QLatin1Char('(')) && !R.contains(QLatin1Char(')'));

  if (l == e) {
    // The value is right; only its writing is not.
    if (b > 0) {
      c.ligne();
      if (ouvre && ferme)
        c.ligne(QStringLiteral("Tu n'as pas à mettre de parenthèses autour de") + EcritNombre(b));
    } else if (R.startsWith(QChar(0x2013))) {
      c.ligne();
      c.ligne(QStringLiteral("Deux signes ne doivent pas se suivre dans un calcul,"));
      c.ligne(QStringLiteral("donc tu dois mettre des parenthèses autour de ") + EcritNombre(b));
    } else if (ouvre && !ferme) {
      c.ligne();
      c.ligne(QStringLiteral("Tu as oublié de fermer les parenthèses autour de ") +
                  EcritNombre(b));
    }
    return;
  }

  if ((entreParentheses && l == -e && b > 0) || (sansParentheses && l == -e && b < 0)) {
    // The sign is the only fault.
    c.ligne();
    ExpliqueSigne(c, a, b);
    return;
  }

  if ((sansParentheses && l > 0 && b > 0) || (entreParentheses && l < 0 && b < 0)) {
    c.ligne();
    c.ligne(QStringLiteral("Tu ferais bien de revoir les tables de multiplication !"));
    return;
  }

  ExpliqueSigne(c, a, b);
  c.descend(0.5f);
  c.texte(QStringLiteral("Et comme  ") + Taille(a) + QStringLiteral(" × "));
  c.enValeur(Taille(b));
  c.texte(QStringLiteral(" = ") + Taille(a * b) + QStringLiteral("  le facteur manquant est  "));
  c.ligne(Affiche(b));
  c.descend(0.5f);
  if (b < 0) {
    c.ligne(QStringLiteral("Enfin, pour ne pas avoir deux signes qui se suivent, tu dois"));
    c.texte(QStringLiteral("mettre des parenthèses autour de  ") + Affiche(b));
  }
}

bool FacteurManquant::accepteParentheses() const { return true; }

void FacteurManquant::apresTouche(Form1& f) {
  // The box grows with the answer, and the rest of the product follows it.
  TextBox& box = f.RéponseBox;
  const int garde = box.selStart();
  box.setWidth(f.state.Zoom * 180 + f.Bandeau[0].textWidth(f.state.ReponseTapee));
  f.Nb[2].setLeft(box.left() + box.width());
  box.setSelStart(0);
  box.refresh();
  box.setSelStart(garde);
  box.refresh();
}

QString FacteurManquant::litValeur(const QString& tapee) const {
  // A missing factor may be typed in parentheses, "( – 5 )": they are taken off to read its
  // value; what is left after the number (a blank, ")") stops the reading of the value.
  QString t = tapee;
  if (tapee.contains(QLatin1Char(')'))) t = texte::Gauche(tapee, tapee.size() - 2);
  if (tapee.contains(QLatin1Char('('))) t = texte::Milieu(tapee, 3);
  if (texte::Gauche(t, 2) == QString(QChar(0x2013)) + QLatin1Char(' '))
    return QStringLiteral("-") + texte::Milieu(t, 3);
  return t;
}

Activity::Critere FacteurManquant::critere() const { return Critere::Ecriture; }

Label& FacteurManquant::labelReponse(Form1& f) { return f.Nb[1]; }

void FacteurManquant::montreReponse(Form1& f) {
  Activity::montreReponse(f);
  f.Nb[2].setLeft(f.Nb[1].left() + f.Nb[1].width());
}

QString FacteurManquant::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::facteurManquant(q, reponse);
}
