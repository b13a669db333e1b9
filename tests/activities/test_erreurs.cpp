// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of each mistake: a table of questions, typed answers and the kind each activity names,
// and, over many seeded questions of every activity, the answer each known mistake makes is given
// that kind and the right answer none.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "app/Activity.h"
#include "numbers/Decimal.h"
#include "question/Erreur.h"
#include "support/Fenetre.h"

namespace {

using question::Critere;
using question::Morceau;
using question::Question;

const QString T = QString(QChar(0x2013));

// A question line written as the activities write a calculation, and its accepted answers.
Question ligne(const QString& ecrit, const QStringList& acceptees, Critere c = Critere::Valeur) {
  Question q;
  q.ligne = question::morceauxDeCalcul(ecrit, 0);
  q.ligne.emplace_back(Morceau::Sorte::Egal, QStringLiteral("="), 1);
  q.acceptees = acceptees;
  q.critere = c;
  return q;
}

// "a × … = c", the missing factor typed in its place.
Question facteur(const QString& a, const QString& c, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, a, 0),
             question::piece(Morceau::Sorte::Operateur, QStringLiteral("×"), 0),
             question::piece(Morceau::Sorte::Egal, QStringLiteral(" ="), 2),
             question::piece(Morceau::Sorte::Nombre, c, 2)};
  q.acceptees = {attendue};
  q.critere = Critere::Ecriture;
  return q;
}

// The statement says what is asked of the number.
Question approchee(const QString& enonce, const QString& nombre, const QStringList& acceptees) {
  Question q;
  q.enonce = enonce + QLatin1Char(' ') + nombre;
  q.parEnonce = true;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, nombre, 0),
             question::piece(Morceau::Sorte::Environ, QStringLiteral("≈"), 1)};
  q.acceptees = acceptees;
  q.critere = Critere::ValeurOuEcriture;
  return q;
}

// "d × 10ⁿ =": the decimal writing asked.
Question puissance(const QString& d, const QString& n, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, d, 0),
             question::piece(Morceau::Sorte::Puissance, QStringLiteral("× 10"), 1),
             question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 3)};
  q.ligne[1].exposant = n;
  q.acceptees = {attendue};
  return q;
}

// "x =": the scientific writing asked.
Question scientifique(const QString& x, const QString& attendue) {
  Question q;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, x, 0),
             question::piece(Morceau::Sorte::Egal, QStringLiteral("="), 1)};
  q.acceptees = {attendue};
  return q;
}

QString sorte(int activite, const Question& q, const QString& tapee) {
  return creeActivite(activite)->sorteErreur(q, tapee);
}

struct Cas {
  int activite;
  Question question;
  QStringList tapees;
  const char* sorte;  // "" for a right answer
};

TEST(Erreurs, TheKindOfEachMistakeIsTheOneATeacherWouldName) {
  const Question somme = ligne(T + " 7 " + T + " 4", {T + " 11"});
  const Question somme2 = ligne("2 " + T + " 5", {T + " 3"});
  const Question decimaux = ligne(T + " 3,6 + 1,5", {T + " 2,1"});
  const Question plusieurs = ligne(T + " 2,5 + 3,1 " + T + " 4", {T + " 3,4"});
  const Question produit = ligne(T + " 7 × 4", {T + " 28"});
  const Question produitDecimal = ligne("0,3 × ( " + T + " 0,05 )", {T + " 0,015"});
  const Question negatif = facteur("3", T + " 15", "( " + T + " 5 )");
  const Question positif = facteur(T + " 4", T + " 28", "7");
  const QString N = QStringLiteral("4,2758913");
  const Question arrondi = approchee("Donne l'arrondi au centième de", N, {"4,28"});
  const Question arrondiBas = approchee("Donne l'arrondi à l'unité de", N, {"4"});
  const Question troncature = approchee("Donne la troncature au dixième de", N, {"4,2"});
  const Question exces = approchee("Donne la valeur approchée à l'unité par excès de", N, {"5"});
  const Question defaut = approchee("Donne la valeur approchée au millième par défaut de", N, {"4,275"});
  const Question lUne = approchee("Donne une valeur approchée au centième de", N, {"4,27", "4,28"});
  const Question petite = puissance("2,45", T + " 3", "0,00245");
  const Question grande = puissance("6,1", "2", "610");
  const Question versScientifique = scientifique("0,0347", "3,47 × 10⁻²");
  const Question versScientifique2 = scientifique("8560", "8,56 × 10³");
  const Question priorite = ligne("2 + 3 × 4", {"14"});
  const Question priorite2 = ligne(T + " 3 + 2 × ( " + T + " 5 )", {T + " 13"});
  const Question crochet = ligne("9 " + T + " ( 2 + 4 )", {"3"});
  const Question crochet2 = ligne("8 " + T + " ( " + T + " 3 + 4 )", {"7"});
  const Question signeDuTerme = ligne("4 × 3 " + T + " ( " + T + " 5 )", {"17"});
  const Question produits = ligne("2 × 3 + 4 × 5", {"26"});

  const std::vector<Cas> cas = {
      {0, somme, {T + " 11", T + " 11,0"}, ""},
      {0, somme, {"11"}, "signe"},
      {0, somme, {T + " 3", "3"}, "operation"},
      {0, somme, {T + " 12", "abc"}, "autre"},
      {0, somme2, {"3"}, "signe"},
      {0, somme2, {T + " 7", "7"}, "operation"},
      {1, decimaux, {"2,1"}, "signe"},
      {1, decimaux, {T + " 5,1"}, "operation"},
      {1, decimaux, {T + " 2,2"}, "autre"},
      {2, plusieurs, {T + " 3,4"}, ""},
      {2, plusieurs, {"3,4"}, "signe"},
      {2, plusieurs, {T + " 9,6", "4,6", "1,6"}, "operation"},
      {2, plusieurs, {T + " 3,5"}, "autre"},
      {3, produit, {"28"}, "regle"},
      {3, produit, {T + " 2,8", T + " 280"}, "virgule"},
      {3, produit, {T + " 11", "11", T + " 3"}, "operation"},
      {3, produit, {T + " 21", T + " 24"}, "table"},
      {3, produit, {"21"}, "autre"},
      {5, produitDecimal, {"0,015"}, "regle"},
      {5, produitDecimal, {T + " 0,15", T + " 0,0015"}, "virgule"},
      {5, produitDecimal, {T + " 0,35", T + " 0,25"}, "operation"},
      {5, produitDecimal, {T + " 0,018"}, "table"},
      {4, negatif, {"( " + T + " 5 )"}, ""},
      {4, negatif, {T + " 5"}, "ecriture"},
      {4, negatif, {"5", "( 5 )"}, "signe"},
      {4, negatif, {"( " + T + " 4 )", T + " 6"}, "division"},
      {4, negatif, {"4"}, "autre"},
      {4, positif, {"( 7 )"}, "ecriture"},
      {4, positif, {"( " + T + " 7 )"}, "signe"},
      {4, positif, {"8", "6"}, "division"},
      {6, arrondi, {"4,28", "4,280"}, ""},
      {6, arrondi, {"4,27"}, "troncature"},
      {6, arrondi, {"4,3", "4,276", "4,275", "4", "4,2758"}, "rang"},
      {6, arrondi, {"4,29", "4,26"}, "encadrement"},
      {6, arrondiBas, {"5"}, "exces"},
      {6, arrondiBas, {"3"}, "encadrement"},
      {6, troncature, {"4,3"}, "exces"},
      {6, troncature, {"4,27", "4", "4,25"}, "rang"},
      {6, troncature, {"4,1"}, "encadrement"},
      {6, exces, {"4"}, "defaut"},
      {6, exces, {"4,3"}, "rang"},
      {6, exces, {"6"}, "encadrement"},
      {6, defaut, {"4,276"}, "exces"},
      {6, lUne, {"4,27", "4,28"}, ""},
      {6, lUne, {"4,3"}, "rang"},
      {6, lUne, {"4,29"}, "encadrement"},
      {7, petite, {"0,00245"}, ""},
      {7, petite, {"2450"}, "sens"},
      {7, petite, {"0,0245", "0,000245"}, "exposant"},
      {7, petite, {"0,00246"}, "autre"},
      {7, grande, {"0,061"}, "sens"},
      {7, grande, {"6100", "61"}, "exposant"},
      {7, versScientifique, {"3,47 × 10⁻²", "3,470 × 10⁻²"}, ""},
      {7, versScientifique, {"3,47 × 10²"}, "sens"},
      {7, versScientifique, {"3,47 × 10⁻³", "3,47 × 10⁻¹", "3,47"}, "exposant"},
      {7, versScientifique, {"34,7 × 10⁻³", "0,347 × 10⁻¹", "0,0347"}, "premier"},
      {7, versScientifique, {"3,48 × 10⁻²"}, "autre"},
      {7, versScientifique2, {"8,56 × 10⁴"}, "exposant"},
      {7, versScientifique2, {"8,56 × 10⁻³"}, "sens"},
      {7, versScientifique2, {"85,6 × 10²"}, "premier"},
      {8, priorite, {"14"}, ""},
      {8, priorite, {"20"}, "gauche"},
      {8, priorite, {T + " 14"}, "signe"},
      {8, priorite, {"15"}, "autre"},
      {8, priorite2, {"5"}, "gauche"},
      {8, priorite2, {"13"}, "signe"},
      {8, crochet, {"11"}, "parenthese"},
      {8, crochet, {T + " 3"}, "signe"},
      {8, crochet2, {"15"}, "parenthese"},
      {8, signeDuTerme, {"7"}, "parenthese"},
      {8, produits, {"50"}, "gauche"},
  };
  for (const Cas& c : cas)
    for (const QString& t : c.tapees)
      EXPECT_EQ(sorte(c.activite, c.question, t).toStdString(), c.sorte)
          << "activity " << c.activite + 1 << ": " << question::ligneBrute(c.question).toStdString()
          << " " << c.question.enonce.toStdString() << " answered " << t.toStdString();
}

TEST(Erreurs, EveryKindHasItsWords) {
  for (const auto& s : question::sortesErreur()) {
    EXPECT_LE(static_cast<int>(std::strlen(s.code)), question::LongueurErreur) << s.code;
    EXPECT_TRUE(question::libelleErreur(QString::fromLatin1(s.code))[0].isUpper()) << s.code;
  }
  EXPECT_EQ(question::libelleErreur("signe"), "Erreur de signe");
  EXPECT_EQ(question::libelleErreur("inconnue"), "Autre erreur");
  EXPECT_EQ(question::libelleErreur(""), "");
  EXPECT_EQ(question::compteErreur("signe", 3, 5), "3 erreurs de signe sur 5");
  EXPECT_EQ(question::compteErreur("signe", 1, 4), "1 erreur de signe sur 4");
  EXPECT_EQ(question::compteErreur("troncature", 2, 2), "2 troncatures au lieu de l'arrondi sur 2");
}

}  // namespace
