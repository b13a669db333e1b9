// SPDX-License-Identifier: GPL-3.0-or-later
// Sum of several relatives. The terms in units are all of different sizes; the first shown is
// drawn from 1..20, the others from 1..10. Three of them make a question in tenths of a scale d,
// four (more likely late in a run) a question in whole numbers. The sum is never zero, never the
// sum of either of the last two questions, and the first term never repeats the first term of the
// previous question.
#include "activities/relatives/SommePlusieurs.h"

#include <cmath>

#include "activities/relatives/Erreurs.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {

float arrondi(float x) { return std::nearbyint(x); }
QString affiche(float x) { return AfficheNombre(x, -1, -1); }

}  // namespace

void SommePlusieurs::ask(Form1& f) {
  ProgramState& s = f.state;
  RandomSource& hasard = f.random;
  // A whole number from 1 to n + 1, its two end values half as likely as the others.
  const auto tire = [&](float n) { return static_cast<short>(arrondi(hasard.Rnd() * n + 1)); };
  const short demandees = s.BonnesDemandees > 0 ? s.BonnesDemandees : short(1);
  const float q = arrondi(10.0f * static_cast<float>(s.NbBonnes) / static_cast<float>(demandees));

  // Every inner loop has at least seven admissible values, and the whole draw is made again only
  // for three excluded sums and one excluded first term.
  short t1, t2, t3, t4;
  for (;;) {
    t1 = tire(9);
    do t2 = tire(19);
    while (t2 == t1);
    do t3 = tire(9);
    while (t3 == t2 || t3 == t1);
    const double r1 = hasard.Rnd();
    const double r2 = hasard.Rnd();
    if ((q > 7 && r1 > 0.3) || (s.NbBonnes > 0 && r2 < 0.2)) {
      do t4 = tire(9);
      while (t4 == t2 || t4 == t1 || t4 == t3);
    } else {
      t4 = 0;
    }
    const short signes = static_cast<short>(arrondi(hasard.Rnd() * 6));
    switch (signes) {
      case 0:
      case 4: t2 = short(-t2), t3 = short(-t3); break;
      case 1:
      case 5: t2 = short(-t2), t1 = short(-t1); break;
      case 2:
      case 6: t1 = short(-t1), t3 = short(-t3); break;
      default: t2 = short(-t2), t1 = short(-t1), t3 = short(-t3); break;
    }
    // The fourth term stays positive when the first three are all negative.
    const double r3 = hasard.Rnd();
    if (r3 < 0.5 && signes != 3) t4 = short(-t4);
    const int somme = t1 + t2 + t3 + t4;
    if (somme == s.Precedent1 || somme == 0 || somme == s.Precedent2) continue;
    if (static_cast<float>(t2) == s.Nombre1) continue;
    break;
  }
  s.Precedent2 = s.Precedent1;
  s.Precedent1 = static_cast<short>(t1 + t2 + t3 + t4);

  if (t4 != 0) {
    s.Nombre1 = t2;
    s.Nombre2 = t1;
    s.Nombre3 = t3;
    s.Nombre4 = t4;
  } else {
    // The scale is drawn again only where single precision would write a term or the sum with
    // noise; with d = 10 the terms are whole and the sum is exact, so the loop always ends.
    for (;;) {
      const short d = tire(9);
      s.Nombre5 = d;
      s.Nombre1 = arrondi(static_cast<float>(d * t2)) / 10;
      s.Nombre2 = arrondi(static_cast<float>(d * t1)) / 10;
      s.Nombre3 = arrondi(static_cast<float>(d * t3)) / 10;
      const float somme = s.Nombre2 + s.Nombre1 + s.Nombre3;
      if (EcritNombre(s.Nombre1).size() >= 6 || EcritNombre(s.Nombre2).size() >= 6 ||
          EcritNombre(s.Nombre3).size() >= 6 || EcritNombre(somme).size() >= 7 || somme == 0)
        continue;
      break;
    }
    s.Nombre4 = 0;
  }

  // The chain: a positive second term gets "+ ", a positive third term " + " (two blanks before
  // its sign), the fourth a blank before its own sign.
  using question::Morceau;
  question::Question v;
  const auto terme = [&](float t, const QString& plus) {
    if (t > 0) v.ligne.push_back(question::piece(Morceau::Sorte::Operateur, plus, 0));
    v.ligne.push_back(question::piece(Morceau::Sorte::Nombre, affiche(t), 0));
  };
  v.ligne.push_back(question::piece(Morceau::Sorte::Nombre, affiche(s.Nombre1), 0));
  terme(s.Nombre2, QStringLiteral("+"));
  terme(s.Nombre3, QStringLiteral(" +"));
  if (t4 != 0) terme(t4, QStringLiteral("+"));
  v.ligne.push_back(question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 1));
  s.Texte1 = question::texteEtiquette(v, 0);

  const float somme = s.Nombre2 + s.Nombre1 + s.Nombre3 + s.Nombre4;
  s.ValeurAttendue = NormaliseNombre(somme);
  s.EcritureAttendue = affiche(static_cast<float>(ValeurTexte(s.ValeurAttendue)));
  v.bonneReponse = s.Texte1 + QStringLiteral(" = ") + s.EcritureAttendue;
  v.acceptees = {s.EcritureAttendue};
  f.poseQuestion(std::move(v));
  dispose(f);
}

void SommePlusieurs::dispose(Form1& f) {
  ProgramState& s = f.state;
  const float ecart = s.Zoom * 120;
  for (int i = 1; i <= 2; ++i)
    f.Nb[i].setLeft(f.Nb[i - 1].left() + f.Nb[i - 1].width() + ecart);
  f.RéponseBox.setLeft(f.Nb[2].left());
  for (int i = 0; i <= 2; ++i) f.Nb[i].show();

  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);
}

bool SommePlusieurs::reconnait(const question::Question& q) const {
  return q.ligne.size() >= 3 && q.ligne.front().sorte == question::Morceau::Sorte::Nombre &&
         q.ligne.back().sorte == question::Morceau::Sorte::Egal && q.acceptees.size() == 1;
}

void SommePlusieurs::repose(Form1& f, const question::Question& q) {
  ProgramState& s = f.state;
  s.Texte1 = question::texteEtiquette(q, 0);
  s.EcritureAttendue = q.acceptees.front();
  s.ValeurAttendue = NormaliseNombre(LitNombre(s.EcritureAttendue));
  f.poseQuestion(q);
  dispose(f);
}

void SommePlusieurs::correct(Form1& f) {
  const ProgramState& s = f.state;
  question::Redaction c;
  const float termes[4] = {s.Nombre1, s.Nombre2, s.Nombre3, s.Nombre4};
  int positifs = 0, negatifs = 0;
  float sommePositifs = 0, sommeNegatifs = 0;
  QString listePositifs, listeNegatifs;
  for (float t : termes) {
    if (t > 0) {
      ++positifs;
      sommePositifs += t;
      if (!listePositifs.isEmpty()) listePositifs += QStringLiteral(" + ");
      listePositifs += affiche(std::fabs(t));
    } else if (t < 0) {
      ++negatifs;
      sommeNegatifs += std::fabs(t);
      if (!listeNegatifs.isEmpty()) listeNegatifs += QStringLiteral(" + ");
      listeNegatifs += affiche(std::fabs(t));
    }
  }

  c.ligne();
  c.texte(QStringLiteral("Pour calculer  "));
  c.ligne(s.Texte1);
  if (positifs >= 2) {
    c.ligne(QStringLiteral("tu peux regrouper les termes positifs"));
    c.ligne(QStringLiteral("et les termes négatifs :"));
  } else if (positifs == 1 && s.Nombre1 < 0) {
    c.ligne(QStringLiteral("tu peux placer en tête le terme positif,"));
    c.ligne(QStringLiteral("et regrouper les termes négatifs :"));
  } else {
    c.ligne(QStringLiteral("tu peux regrouper les termes négatifs :"));
  }
  c.ligne();

  const QString ouvre = QStringLiteral("( "), ferme = QStringLiteral(" )");
  const QString moins = QStringLiteral(" ") + QString(QChar(0x2013)) + QStringLiteral(" ");
  c.texte(s.Texte1 + QStringLiteral(" = "));
  if (positifs >= 2) c.texte(ouvre);
  c.texte(listePositifs);
  if (positifs >= 2) c.texte(ferme);
  c.texte(moins);
  if (negatifs >= 2) c.texte(ouvre);
  c.texte(listeNegatifs);
  if (negatifs >= 2) c.texte(ferme);
  c.texte(QStringLiteral(" = "));
  if (positifs >= 1) {
    c.texte(affiche(arrondi(10 * sommePositifs) / 10));
    c.texte(moins);
    c.texte(affiche(arrondi(10 * sommeNegatifs) / 10));
    c.texte(QStringLiteral(" = "));
  }
  c.ligne(s.EcritureAttendue);
  f.afficheCorrection(c.fin());
}

QString SommePlusieurs::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::sommeDePlusieurs(q, reponse);
}
