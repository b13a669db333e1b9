// SPDX-License-Identifier: GPL-3.0-or-later
// The correction of a decimal product: the pencil method step by step, or the sign rule when
// only the sign of the pupil's value is wrong.
#include <cmath>

#include "activities/relatives/Produits.h"
#include "app/ProgramState.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {

// The digits of a size without decimal point and trailing zeros: the size scaled to a whole
// number, then divided by 10 while it ends in 0 (a zero size stays 0).
float Chiffres(float taille, float echelle) {
  long m = std::lrint(taille * echelle);
  while (m != 0 && m % 10 == 0) m /= 10;
  return static_cast<float>(m);
}

// Trailing "0" characters of a text.
int ZerosFinaux(const QString& s) {
  int n = 0;
  for (qsizetype i = s.size(); i > 0 && s[i - 1] == QLatin1Char('0'); --i) ++n;
  return n;
}

// Characters after the "." of a text, 0 without one.
int Decimales(const QString& s) {
  const qsizetype point = texte::Position(s, QStringLiteral("."));
  return point == 0 ? 0 : static_cast<int>(s.size() - point);
}


}  // namespace

void CorrigeProduitDecimal(question::Redaction& c, const ProgramState& st) {
  const double e = ValeurTexte(st.ValeurAttendue);
  const double l = ValeurTexte(st.ValeurLue);
  const int negatifs = (st.Nombre1 < 0 ? 1 : 0) + (st.Nombre2 < 0 ? 1 : 0);
  static const char* const phrasesSigne[3] = {
      "Il n'y a pas de facteur négatif, donc le produit est positif",
      "Il y a un seul facteur négatif, donc le produit est négatif",
      "Il y a deux facteurs négatifs, donc le produit est positif",
  };
  const QString phraseSigne = QString::fromUtf8(phrasesSigne[negatifs]);

  if (e == l || -e == l) {
    // The value is right up to its sign.
    c.ligne(QStringLiteral("Pourquoi n'as-tu pas donné le signe du produit ?"));
    c.ligne();
    c.ligne(QStringLiteral("Un produit est nul quand un des facteurs est nul,"));
    const QString sousNul = QStringLiteral("Un produit est ");
    c.alinea(sousNul);
    c.ligne(QStringLiteral("positif quand le nombre de facteurs négatifs est pair,"));
    c.alinea(sousNul);
    c.ligne(QStringLiteral("négatif sinon."));
    c.descend(0.5f);
    c.ligne(phraseSigne + QStringLiteral("."));
    return;
  }

  const QString retrait = QStringLiteral("AAA");
  c.ligne(QStringLiteral("Voici les étapes pour la trouver :"));
  c.descend(0.5f);

  // 1) the sign.
  c.texte(QStringLiteral("1)"));
  c.alinea(retrait);
  c.ligne(QStringLiteral("Tu calcules le signe du produit :"));
  c.alinea(retrait);
  c.ligne(phraseSigne);
  c.alinea(retrait);
  if (negatifs == 1) {
    c.texte(QStringLiteral("et tu dois mettre le signe ")).tiret().ligne();
  } else {
    c.ligne(QStringLiteral("et tu n'as pas besoin de mettre le signe."));
  }

  // 2) the product of the digits, then the zeros put back.
  const float m1 = Chiffres(std::fabs(st.Nombre1), 10000.0f);
  const float m2 = Chiffres(std::fabs(st.Nombre2), 1000.0f);
  const float m = m1 * m2;
  c.texte(QStringLiteral("2)"));
  c.alinea(retrait);
  c.ligne(QStringLiteral("Tu calcules ") + EcritNombre(m1) + QStringLiteral(" × ") +
              EcritNombre(m2) + QStringLiteral("  et tu obtiens ") + EcritNombre(m));

  const QString ecrit1 = EcritNombre(st.Nombre1), ecrit2 = EcritNombre(st.Nombre2);
  const int z = ZerosFinaux(ecrit1) + ZerosFinaux(ecrit2);
  const QString zeros(z, QLatin1Char('0'));
  c.alinea(retrait);
  switch (z) {
    case 0: c.texte(QStringLiteral("Tu n'as pas de “zéro” à placer : tu restes à ")); break;
    case 1: c.texte(QStringLiteral("Tu dois placer un “zéro” à la fin : tu passes à ")); break;
    case 2: c.texte(QStringLiteral("Tu dois placer deux “zéros” à la fin : tu passes à ")); break;
    default:
      c.texte(QStringLiteral("Tu dois placer") + EcritNombre(z) +
              QStringLiteral(" “zéros” à la fin : tu passes à "));
  }
  c.ligne(EcritNombre(m) + zeros);

  // The decimal places counted off from the right; the leading zeros let the comma fall inside
  // the text however many places there are.
  const int d = Decimales(ecrit1) + Decimales(ecrit2);
  QString w = QStringLiteral("00000000000") + NormaliseNombre(m) + zeros;
  c.alinea(retrait);
  switch (d) {
    case 0: c.texte(QStringLiteral("Tu n'as pas de décimale à placer : tu restes à  ")); break;
    case 1: c.texte(QStringLiteral("Tu dois placer une décimale : tu passes à  ")); break;
    case 2: c.texte(QStringLiteral("Tu dois placer deux décimales : tu passes à  ")); break;
    case 3: c.texte(QStringLiteral("Tu dois placer trois décimales : tu passes à  ")); break;
    default:
      c.texte(QStringLiteral("Tu dois placer") + EcritNombre(d) +
              QStringLiteral(" décimales : tu passes à  "));
  }
  if (d >= 1) w = texte::Gauche(w, w.size() - d) + QStringLiteral(",") + texte::Droite(w, d);
  // One zero stays before a comma, none before a whole number.
  while (texte::Gauche(w, 2) == QStringLiteral("00")) w = texte::Milieu(w, 2);
  if (texte::Caractere(w, 1) == QStringLiteral("0") && texte::Caractere(w, 2) != QStringLiteral(","))
    w = texte::Milieu(w, 2);
  c.ligne(w);

  if (w.endsWith(QLatin1Char('0')) && d >= 1) {
    while (w.endsWith(QLatin1Char('0'))) w.chop(1);
    if (w.endsWith(QLatin1Char(','))) w.chop(1);
    c.alinea(retrait);
    c.texte(QStringLiteral("Tu peux simplifier l'écriture et passer à  ") + w);
  }
}
