// SPDX-License-Identifier: GPL-3.0-or-later
// Sums of two relatives. The size of the terms grows with the good answers of the run; a question
// never repeats the previous first term, never shows two terms of equal size or where one is
// twice the other, and never has a result of the same size as either of the last two questions.
#include "activities/relatives/SommeDeux.h"

#include <cmath>

#include "activities/relatives/Ascenseur.h"
#include "activities/relatives/Erreurs.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {

const QString Tiret = QString(QChar(0x2013));
const QString Plus = QStringLiteral("+");

// Nearest integer, ties to even.
float arrondi(float x) { return std::nearbyint(x); }
// Every number of these questions and corrections: long dash and a blank for a negative sign.
QString affiche(float x) { return AfficheNombre(x, -1, -1); }

// Largest size drawn, less one: 4 at the start of a run, 9 after the first tenth of the required
// good answers (rounded), 15 from the second tenth on.
int borneTaille(const ProgramState& s) {
  // The settings panel never leaves the required count at 0; a window used before any run has
  // it at 0, and is then treated as a fresh run.
  const short demandees = s.BonnesDemandees > 0 ? s.BonnesDemandees : short(1);
  const float q = arrondi(10.0f * static_cast<float>(s.NbBonnes) / static_cast<float>(demandees));
  const float t = q + 2;
  const float m = t * t;
  return m > 15 ? 15 : static_cast<int>(m);
}

}  // namespace

void SommeDeux::ask(Form1& f) {
  ProgramState& s = f.state;
  const int m = borneTaille(s);
  const double premierPrecedent = ValeurTexte(s.Texte2);
  const float precedent1 = static_cast<float>(std::abs(s.Precedent1));
  const float precedent2 = static_cast<float>(std::abs(s.Precedent2));

  // Draws until every test passes. With the smallest bound (terms 1..5) eight pairs of sizes pass
  // the size tests, each in four sign patterns with results of two different sizes, so two
  // excluded results and one excluded first term always leave admissible draws.
  float n1 = 0, n2 = 0;
  QString signe;
  for (;;) {
    const float a = arrondi(f.random.Rnd() * static_cast<float>(m)) + 1;
    const float b = arrondi(f.random.Rnd() * static_cast<float>(m)) + 1;
    const double r = f.random.Rnd();
    if (r < 0.35) {
      n1 = -a, signe = Plus, n2 = b;
    } else if (r < 0.8) {
      n1 = -a, signe = Tiret, n2 = -b;
    } else if (r < 0.95) {
      n1 = a, signe = Tiret, n2 = -b;
    } else {
      n1 = a, signe = Plus, n2 = b;
    }
    const float taille1 = std::fabs(n1), taille2 = std::fabs(n2);
    const float tailleSomme = std::fabs(n1 + n2);
    if (taille1 == taille2) continue;
    if (2 * taille2 == taille1) continue;
    if (2 * taille1 == taille2) continue;
    if (tailleSomme == precedent1) continue;
    if (tailleSomme == precedent2) continue;
    if (static_cast<double>(n1) == premierPrecedent) continue;
    break;
  }
  s.Nombre1 = n1;
  s.Nombre2 = n2;
  s.Texte2 = EcritNombre(n1);
  s.Precedent2 = s.Precedent1;
  s.Precedent1 = static_cast<short>(n1 + n2);

  // Activity 2 reads both terms in tenths of a scale 0.1 .. 0.9, drawn after the tests.
  if (m_decimaux) {
    const float k = arrondi(f.random.Rnd() * 8 + 1);
    s.Nombre3 = k / 10.0f;
  } else {
    s.Nombre3 = 1;
  }
  const float n3 = s.Nombre3;

  // The products are rounded to thousandths to shed the noise of single precision.
  const float x1 = arrondi(n1 * n3 * 1000) / 1000;
  const float x2 = arrondi(std::fabs(n2 * n3) * 1000) / 1000;
  using question::Morceau;
  question::Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, affiche(x1), 0),
             question::piece(Morceau::Sorte::Operateur, signe, 1),
             question::piece(Morceau::Sorte::Nombre, affiche(x2), 2),
             question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 3)};
  s.Texte1 = affiche(x1) + QStringLiteral(" ") + signe + QStringLiteral(" ") + affiche(x2);

  const float somme = arrondi((n1 + n2) * (n3 * 1000)) / 1000;
  s.EcritureAttendue = affiche(somme);
  s.ValeurAttendue = NormaliseNombre(LitNombre(s.EcritureAttendue));
  q.bonneReponse = s.Texte1 + QStringLiteral(" = ") + s.EcritureAttendue;
  q.acceptees = {s.EcritureAttendue};
  f.poseQuestion(std::move(q));
  dispose(f);
}

void SommeDeux::dispose(Form1& f) {
  ProgramState& s = f.state;
  // Each label one gap to the right of the one before, as wide as its new caption; the answer
  // takes the place of the hidden fifth label.
  const float ecart = s.Zoom * 120;
  for (int i = 1; i <= 4; ++i)
    f.Nb[i].setLeft(f.Nb[i - 1].left() + f.Nb[i - 1].width() + ecart);
  f.RéponseBox.setLeft(f.Nb[4].left());
  for (int i = 0; i <= 3; ++i) f.Nb[i].show();

  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);
}

bool SommeDeux::reconnait(const question::Question& q) const {
  using Sorte = question::Morceau::Sorte;
  return q.ligne.size() == 4 && q.ligne[0].sorte == Sorte::Nombre &&
         q.ligne[1].sorte == Sorte::Operateur && q.ligne[2].sorte == Sorte::Nombre &&
         q.ligne[3].sorte == Sorte::Egal && q.acceptees.size() == 1;
}

void SommeDeux::repose(Form1& f, const question::Question& q) {
  ProgramState& s = f.state;
  s.Texte1 = q.ligne[0].texte + QStringLiteral(" ") + q.ligne[1].texte + QStringLiteral(" ") +
             q.ligne[2].texte;
  s.EcritureAttendue = q.acceptees.front();
  s.ValeurAttendue = NormaliseNombre(LitNombre(s.EcritureAttendue));
  f.poseQuestion(q);
  dispose(f);
}

void SommeDeux::correct(Form1& f) {
  const ProgramState& s = f.state;
  const QString marge(12, QLatin1Char(' '));
  const auto& ligne = f.question().ligne;
  if (ligne.size() < 3) return;
  const QString premier = ligne[0].texte;
  const QString operateur = ligne[1].texte;
  const QString second = ligne[2].texte;
  question::Redaction c;

  // The sum read as a temperature that rises or falls.
  c.texte(QStringLiteral("Pour calculer  "));
  c.texte(s.Texte1 + QStringLiteral(" "));
  c.ligne(QStringLiteral("  tu peux utiliser “le thermomètre” :"));

  c.texte(marge + QStringLiteral("• Il fait "));
  c.texte(premier + QStringLiteral(" °C"));
  c.ligne(QStringLiteral(" "));

  c.texte(marge + QStringLiteral("• La température "));
  c.texte(operateur == Plus ? QStringLiteral("monte de ") : QStringLiteral("baisse de "));
  c.texte(second + QStringLiteral(" °C"));
  c.ligne(QStringLiteral(" "));

  c.texte(marge + QStringLiteral("• Donc elle passe à  "));
  c.texte(s.EcritureAttendue + QStringLiteral(" °C."));
  c.ligne(QStringLiteral(" "));

  // The same sum as an elevator, drawn beside the text.
  c.texte(QStringLiteral("Pour calculer  "));
  c.texte(premier + QStringLiteral(" "));
  c.texte(operateur + QStringLiteral(" "));
  c.texte(second + QStringLiteral(" "));
  c.ligne(QStringLiteral("  tu peux aussi utiliser “l'ascenseur” :"));

  c.ligne(QString(15, QLatin1Char(' ')) + QStringLiteral("Observe le dessin ci-contre."));

  const float a = s.Nombre1 * s.Nombre3, b = s.Nombre2 * s.Nombre3;
  if (a * b != 0) c.ascenseur(ascenseur(a, b));
  f.afficheCorrection(c.fin());
}

Label& SommeDeux::labelReponse(Form1& f) { return f.Nb[4]; }

QString SommeDeux::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::sommeDeDeux(q, reponse);
}
