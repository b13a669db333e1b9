// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "numbers/Parole.h"

namespace {

struct Cas {
  const char* ecrit;
  const char* dit;
};

void verifie(const Cas* debut, const Cas* fin) {
  for (const Cas* c = debut; c != fin; ++c)
    EXPECT_EQ(formeParlee(QString::fromUtf8(c->ecrit)).toStdString(), c->dit) << c->ecrit;
}

// A few lines per writing the window shows: question lines, typed answers, expected lines,
// verdicts and corrections.
TEST(FormeParlee, DitChaqueSigneCommeUnProfesseur) {
  const Cas cas[] = {
      // Sums and differences of relatives: the long dash is said, as a sign or an operator.
      {"– 7 + ( – 3 ) =", "moins sept plus parenthèse ouvrante moins trois parenthèse fermante égale"},
      {"– 5 – 3 = – 8", "moins cinq moins trois égale moins huit"},
      {"3 – 2 =", "trois moins deux égale"},
      {"–7", "moins sept"},
      {"- 4", "moins quatre"},
      // Decimals: the comma is said, the leading zeros of the decimals too.
      {"– 2,8 – 0,7 =", "moins deux virgule huit moins zéro virgule sept égale"},
      {"3,05", "trois virgule zéro cinq"},
      {"2,50", "deux virgule cinquante"},
      {"0,079", "zéro virgule zéro soixante-dix-neuf"},
      {"2,375", "deux virgule trois cent soixante-quinze"},
      {"0,0079", "zéro virgule zéro zéro sept neuf"},
      {"9,284129283", "neuf virgule deux huit quatre un deux neuf deux huit trois"},
      // Products and quotients.
      {"9 × ( – 4 ) =", "neuf fois parenthèse ouvrante moins quatre parenthèse fermante égale"},
      {"– 3 ×  = 6", "moins trois fois égale six"},
      {"12 : 4 = 3", "douze divisé par quatre égale trois"},
      {"( 12 – 3 ) : ( – 3 )", "parenthèse ouvrante douze moins trois parenthèse fermante divisé "
                               "par parenthèse ouvrante moins trois parenthèse fermante"},
      {"7 ÷ 2 ≈ 3,5", "sept divisé par deux environ égale trois virgule cinq"},
      // Powers of ten, raised or after "^" (a piece printed raised).
      {"3,5 × 10⁻²", "trois virgule cinq fois dix puissance moins deux"},
      {"8,1 × 10⁴ =", "huit virgule un fois dix puissance quatre égale"},
      {"10¹²", "dix puissance douze"},
      {"6,91 × 10^2  tu peux", "six virgule quatre-vingt-onze fois dix puissance deux tu peux"},
      {"×10^– 3", "fois dix puissance moins trois"},
      // Words are kept: hyphens inside them, colons that introduce, commas of a sentence,
      // numbers glued to a word, the quotes and the bullets of a correction.
      {"Prépare-toi pour la question suivante ...", "Prépare-toi pour la question suivante ..."},
      {"Calcule la somme de ces deux entiers relatifs :",
       "Calcule la somme de ces deux entiers relatifs :"},
      {"Tu dois placer trois décimales : tu passes à  0,056",
       "Tu dois placer trois décimales : tu passes à zéro virgule zéro cinquante-six"},
      {"“37 millièmes” c'est à dire 0,037",
       "“trente-sept millièmes” c'est à dire zéro virgule zéro trente-sept"},
      {"            • Il fait – 3 °C ", "Il fait moins trois °C"},
      {"Donc, en 4e, 20 %", "Donc, en 4e, vingt pour cent"},
      {"Donne la troncature au millième de 0,095687443",
       "Donne la troncature au millième de zéro virgule zéro neuf cinq six huit sept quatre "
       "quatre trois"},
      // Parentheses around words are a remark's, kept as punctuation; around a calculation
      // they are said, inside a remark too.
      {" •  Partir de 8,92 et reculer la virgule de 3 rangs (comme l'exposant – 3 est négatif)",
       "Partir de huit virgule quatre-vingt-douze et reculer la virgule de trois rangs (comme "
       "l'exposant moins trois est négatif)"},
      {"positif. (Tu n'as pas besoin d'écrire son signe)",
       "positif. (Tu n'as pas besoin d'écrire son signe)"},
      {"(on calcule ( – 2 ) × 3 d'abord)",
       "(on calcule parenthèse ouvrante moins deux parenthèse fermante fois trois d'abord)"},
      {"Dans  4 × ( – 3 + 2 )  le calcul entre parenthèses",
       "Dans quatre fois parenthèse ouvrante moins trois plus deux parenthèse fermante le calcul "
       "entre parenthèses"},
      // The notebook's header: the activity's number (its parentheses a pause, not words), its
      // date and time.
      {"(8) Notation scientifique : erreur 1 sur 12, le 31/12/2026 à 20:22 (correction demandée)",
       "(huit) Notation scientifique : erreur un sur douze, le trente et un décembre deux mille "
       "vingt-six à vingt heures vingt-deux (correction demandée)"},
      {"le 01/03/2027 à 01:05", "le premier mars deux mille vingt-sept à une heure cinq"},
      {"à 00:00, à 9:30", "à zéro heure, à neuf heures trente"},
      {"(12)", "(douze)"},
      // Not dates nor times: a division and an unlikely date are said as written.
      {"12 : 4", "douze divisé par quatre"},
      {"12:4", "douze divisé par quatre"},
      {"45/13/2026", "quarante-cinq/treize/deux mille vingt-six"},
      // Lines stay lines.
      {"D'où     – 6 × ( – 7 ) = 6 × 7 = 42\n\nEt 42 > 40",
       "D'où moins six fois parenthèse ouvrante moins sept parenthèse fermante égale six fois "
       "sept égale quarante-deux\n\nEt quarante-deux supérieur à quarante"},
      {"", ""},
  };
  verifie(std::begin(cas), std::end(cas));
}

TEST(NombreEnMots, SuitLesReglesDuFrancais) {
  struct CasNombre {
    qulonglong n;
    const char* dit;
  };
  const CasNombre cas[] = {
      {0, "zéro"},
      {1, "un"},
      {16, "seize"},
      {17, "dix-sept"},
      {21, "vingt et un"},
      {22, "vingt-deux"},
      {61, "soixante et un"},
      {70, "soixante-dix"},
      {71, "soixante et onze"},
      {77, "soixante-dix-sept"},
      {80, "quatre-vingts"},
      {81, "quatre-vingt-un"},
      {91, "quatre-vingt-onze"},
      {99, "quatre-vingt-dix-neuf"},
      {100, "cent"},
      {101, "cent un"},
      {180, "cent quatre-vingts"},
      {200, "deux cents"},
      {201, "deux cent un"},
      {1000, "mille"},
      {1080, "mille quatre-vingts"},
      {2000, "deux mille"},
      {80000, "quatre-vingt mille"},
      {200000, "deux cent mille"},
      {1000000, "un million"},
      {80000000, "quatre-vingts millions"},
      {2000001, "deux millions un"},
      {3000000000ULL, "trois milliards"},
      {1000000000000ULL, "un zéro zéro zéro zéro zéro zéro zéro zéro zéro zéro zéro zéro"},
  };
  for (const CasNombre& c : cas) EXPECT_EQ(nombreEnMots(c.n).toStdString(), c.dit) << c.n;
}

}  // namespace
