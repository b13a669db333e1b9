// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/decimals/ValeursApprochees.h"

#include "activities/decimals/Erreurs.h"
#include "activities/decimals/Tirage.h"
#include "app/Form1.h"
#include "app/Jugement.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace approchees {

MotsDuRang MotsDuRangDe(float unite) {
  const Rang rang = RangDe(unite);
  QString suivant = QStringLiteral("dix-millièmes");
  if (unite == 1.0f) suivant = QStringLiteral("dixièmes");
  else if (unite == 0.1f) suivant = QStringLiteral("centièmes");
  else if (unite == 0.01f) suivant = QStringLiteral("millièmes");
  return {rang.phrase, rang.nom, suivant};
}

QString NormaliseUnites(const QString& chiffres, int k) {
  QString c = chiffres;
  if (k < 0) k = 0;
  while (c.size() < k + 1) c.prepend(QLatin1Char('0'));
  QString entier = texte::Gauche(c, c.size() - k);
  QString decimales = texte::Droite(c, k);
  while (!entier.isEmpty() && entier[0] == QLatin1Char('0')) entier.remove(0, 1);
  while (!decimales.isEmpty() && decimales.back() == QLatin1Char('0')) decimales.chop(1);
  if (decimales.isEmpty()) return entier.isEmpty() ? QStringLiteral("0") : entier;
  return entier + QLatin1Char('.') + decimales;
}

}  // namespace approchees

namespace {

using approchees::MotsDuRangDe;
using approchees::NormaliseUnites;
using tirages::Tire;
using tirages::TireJusqua;

int Dizaines(int n) { return n / 10; }
int Unites(int n) { return n % 10; }

// The kinds of question, by the value of round(Rnd x 5).
const char* const Sortes[6] = {"ap", "t", "ar", "ar", "a+", "a-"};

}  // namespace

void ValeursApprochees::ask(Form1& f) {
  ProgramState& s = f.state;
  // The question cycle has just reseeded the random source from the clock.
  RandomSource& r = f.random;

  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);

  // The ten digits: none is 0, and each of the first five differs from its neighbours (and the
  // third and fourth from the first ones too), each part drawn again until it passes.
  const QString vuAvant = f.Vu.tag();
  const int A = TireJusqua([&] { return Tire(r, 87, 11); },
                           [&](int a) {
                             return EcritNombre(a) != vuAvant && Unites(a) != 0 &&
                                    Dizaines(a) != Unites(a);
                           },
                           11, 98);
  const int A1 = Dizaines(A), A2 = Unites(A);
  auto chiffre = [&] { return Tire(r, 8, 1); };
  const int d2 = TireJusqua(chiffre, [&](int d) { return d != A1 && d != A2; }, 1, 9);
  const int d3 = TireJusqua(chiffre, [&](int d) { return d != A2 && d != d2 && d != A1; }, 1, 9);
  const int d4 = TireJusqua(chiffre, [&](int d) { return d != A2 && d != d3 && d != d2; }, 1, 9);
  // The three-digit group is refused with a 0 in any place, the middle one included.
  const int B = TireJusqua([&] { return Tire(r, 887, 111); },
                           [&](int b) { return b % 10 != 0 && b / 10 % 10 != 0 && b / 100 != d4; },
                           111, 998);
  const int C = TireJusqua([&] { return Tire(r, 87, 11); },
                           [&](int c) { return Unites(c) != 0 && Dizaines(c) != B % 10; }, 11, 98);
  f.Vu.setTag(EcritNombre(A));
  const QString S = QString::number(A) + QString::number(d2) + QString::number(d3) +
                    QString::number(d4) + QString::number(B) + QString::number(C);

  // Magnitude: never one of the last two.
  const int u = TireJusqua([&] { return Tire(r, 3, 1); },
                           [&](int v) { return v != s.Precedent1 && v != s.Precedent2; }, 1, 4);
  s.Precedent2 = s.Precedent1;
  s.Precedent1 = static_cast<short>(u);

  // The shown number, as its integer part and its decimals.
  QString entier, apresVirgule;
  switch (u) {
    case 1: entier = QStringLiteral("0"); apresVirgule = QStringLiteral("0") + texte::Gauche(S, 8); break;
    case 2: entier = QStringLiteral("0"); apresVirgule = texte::Gauche(S, 9); break;
    case 3: entier = texte::Gauche(S, 1); apresVirgule = texte::Milieu(S, 2); break;
    default: entier = texte::Gauche(S, 2); apresVirgule = texte::Milieu(S, 3); break;
  }
  const QString N = entier + QLatin1Char(',') + apresVirgule;

  // Rank: k decimals, the smallest k the magnitude allows first, each next one with a fresh draw.
  int k = u == 1 ? 2 : u == 2 ? 1 : 0;
  while (k < 3 && !(r.Rnd() < 0.5f)) ++k;
  static const float UniteDuRang[4] = {1.0f, 0.1f, 0.01f, 0.001f};
  s.Nombre1 = UniteDuRang[k];
  const QString R = MotsDuRangDe(s.Nombre1).phrase;

  // Truncation and upper value, from the digits.
  const QString chiffresT = entier + texte::Gauche(apresVirgule, k);
  const int unitesT = chiffresT.toInt();
  s.Texte5 = QString::number(unitesT);
  s.Texte6 = QString::number(unitesT + 1);
  s.Nombre3 = static_cast<float>(texte::Caractere(apresVirgule, k + 1).toInt());
  const QString normaliseT = NormaliseUnites(s.Texte5, k);
  const QString normaliseU = NormaliseUnites(s.Texte6, k);
  // Both values are written from their digits: the sum of the truncation and one rank unit in
  // single precision may miss the value by a few units of its seventh digit (0,064 + 0,001 would
  // be written 0,06500001).
  const QString basAffiche = AfficheNombre(static_cast<float>(ValeurTexte(normaliseT)), 0, 0);
  const QString hautAffiche = AfficheNombre(static_cast<float>(ValeurTexte(normaliseU)), 0, 0);

  // Kind of question: truncations until the first good answer of the run, then the alternation.
  if (s.NbBonnes == 0) {
    s.Texte2 = QStringLiteral("t");
    s.Texte3 = QString();
    s.Texte4 = QString();
  } else {
    // A kind is taken when none of the last three questions asked it; only the rounding may
    // follow itself once, with a further draw below 0.8.
    auto admise = [&](const QString& tiree, float alea) {
      if (tiree == s.Texte3 || tiree == s.Texte4) return false;
      return tiree != s.Texte2 || (tiree == QStringLiteral("ar") && alea < 0.8f);
    };
    QString sorte;
    for (int i = 0; i < tirages::TiragesAuPlus && sorte.isEmpty(); ++i) {
      const int j = Tire(r, 5, 0);
      const float alea = r.Rnd();
      if (j < 0 || j > 5) continue;
      const QString tiree = QString::fromLatin1(Sortes[j]);
      if (admise(tiree, alea)) sorte = tiree;
    }
    // Three kinds at most are held in the history, so one of the five is always left.
    for (int j = 0; j <= 5 && sorte.isEmpty(); ++j)
      if (admise(QString::fromLatin1(Sortes[j]), 1.0f)) sorte = QString::fromLatin1(Sortes[j]);
    s.Texte4 = s.Texte3;
    s.Texte3 = s.Texte2;
    s.Texte2 = sorte;
  }

  // Question sentence and expected answers.
  const QString& sorte = s.Texte2;
  QString enonce;
  bool prendHaut = false;
  QString etiquette = basAffiche;
  if (sorte == QStringLiteral("a-")) {
    enonce = QStringLiteral("Donne la valeur approchée ") + R + QStringLiteral(" par défaut de ") + N;
  } else if (sorte == QStringLiteral("a+")) {
    enonce = QStringLiteral("Donne la valeur approchée ") + R + QStringLiteral(" par excès de ") + N;
    prendHaut = true;
  } else if (sorte == QStringLiteral("ar")) {
    enonce = QStringLiteral("Donne l'arrondi ") + R + QStringLiteral(" de ") + N;
    prendHaut = s.Nombre3 >= 5;
  } else if (sorte == QStringLiteral("ap")) {
    enonce = QStringLiteral("Donne une valeur approchée ") + R + QStringLiteral(" de ") + N;
    etiquette = basAffiche + QStringLiteral("  et  ") + hautAffiche;
  } else {
    enonce = QStringLiteral("Donne la troncature ") + R + QStringLiteral(" de ") + N;
  }
  if (prendHaut) etiquette = hautAffiche;
  f.LblEnonceQuestion.setCaption(enonce);
  s.ValeurAttendue = prendHaut ? normaliseU : normaliseT;
  s.EcritureAttendue = AfficheNombre(static_cast<float>(LitNombre(s.ValeurAttendue)), 0, 0);
  f.BonneRéponse.setTag(etiquette);

  // Question line: the number, the approximately-equal sign drawn by two tildes, the answer box.
  using question::Morceau;
  question::Question q;
  q.enonce = enonce;
  q.parEnonce = true;
  q.ligne = {question::piece(Morceau::Sorte::Nombre, N, 0),
             question::piece(Morceau::Sorte::Environ, QStringLiteral("≈"), 1)};
  q.acceptees = etiquette.split(QStringLiteral("  et  "));
  q.critere = question::Critere::ValeurOuEcriture;
  f.poseQuestion(std::move(q));
  dispose(f);
}

void ValeursApprochees::dispose(Form1& f) {
  const ProgramState& s = f.state;
  const float Z = s.Zoom;
  for (int i = 1; i <= 2; ++i) f.Nb[i].setLeft(f.Nb[i - 1].left() + f.Nb[i - 1].width() + 120 * Z);
  f.Nb[3].setCaption(QStringLiteral("~"));
  // The two tildes are one sign, said once (with the first, from the question's value).
  f.Nb[3].setLecture([](const QString&) { return QString(); });
  f.Nb[3].setLeft(f.Nb[1].left());
  f.Nb[3].setTop(f.Nb[1].top() + 0.2f * f.Nb[1].height());
  f.Nb[3].show();
  f.RéponseBox.setLeft(f.Nb[2].left());
  f.BonneRéponse.setLeft(f.Nb[0].left());
  f.BonneRéponse.setCaption(QString());
  f.Nb[0].show();
  f.Nb[1].show();
}

bool ValeursApprochees::reconnait(const question::Question& q) const {
  return q.ligne.size() == 2 && q.ligne[0].sorte == question::Morceau::Sorte::Nombre &&
         q.ligne[1].sorte == question::Morceau::Sorte::Environ && !q.acceptees.isEmpty() &&
         q.acceptees.size() <= 2 && !q.enonce.isEmpty();
}

void ValeursApprochees::repose(Form1& f, const question::Question& q) {
  ProgramState& s = f.state;
  s.TempsLimite = tempsLimite(s, fiche()->tempsDeBase);
  // The rank and the kind of value asked, from the statement that named them.
  s.Nombre1 = 0.001f;
  for (float unite : {1.0f, 0.1f, 0.01f})
    if (q.enonce.contains(QStringLiteral(" ") + RangDe(unite).phrase + QStringLiteral(" ")))
      s.Nombre1 = unite;
  if (q.acceptees.size() == 2) s.Texte2 = QStringLiteral("ap");
  else if (q.enonce.contains(QStringLiteral(" par défaut "))) s.Texte2 = QStringLiteral("a-");
  else if (q.enonce.contains(QStringLiteral(" par excès "))) s.Texte2 = QStringLiteral("a+");
  else if (q.enonce.contains(QStringLiteral("l'arrondi"))) s.Texte2 = QStringLiteral("ar");
  else s.Texte2 = QStringLiteral("t");
  f.LblEnonceQuestion.setCaption(q.enonce);
  s.ValeurAttendue = NormaliseNombre(LitNombre(q.acceptees.front()));
  s.EcritureAttendue = AfficheNombre(static_cast<float>(LitNombre(s.ValeurAttendue)), 0, 0);
  f.BonneRéponse.setTag(q.acceptees.join(QStringLiteral("  et  ")));
  f.poseQuestion(q);
  dispose(f);
}

void ValeursApprochees::correct(Form1& f) {
  const ProgramState& s = f.state;
  question::Redaction c;
  const QString N = f.question().ligne.empty() ? QString() : f.question().ligne.front().texte;
  const approchees::MotsDuRang mots = MotsDuRangDe(s.Nombre1);
  const QString& R = mots.phrase;
  const QString& W = mots.unite;
  const QString& T5 = s.Texte5;
  const QString& T6 = s.Texte6;
  // The unit name after the lower count takes an "s" only above one; after the upper count always.
  const bool plusieurs = ValeurTexte(T5) > 1;
  const QString bas = T5 + QLatin1Char(' ') + W + (plusieurs ? QStringLiteral("s") : QString());
  const QString haut = T6 + QLatin1Char(' ') + W + QStringLiteral("s");

  c.ligne();
  c.ligne(N + QStringLiteral(" est compris entre ") + bas + QStringLiteral(" et ") + haut +
              QStringLiteral("."));
  c.ligne();

  const QString& sorte = s.Texte2;
  if (sorte == QStringLiteral("t")) {
    c.ligne(QStringLiteral("Pour donner la troncature ") + R +
                QStringLiteral(", tu gardes la plus petite valeur"));
    c.ligne(QStringLiteral("“") + bas + QStringLiteral("” c'est à dire ") + s.EcritureAttendue);
  } else if (sorte == QStringLiteral("a-")) {
    c.ligne(QStringLiteral("Pour donner la valeur approchée ") + R +
                QStringLiteral(" par défaut, tu gardes"));
    c.ligne(QStringLiteral("la plus petite valeur “") + bas + QStringLiteral("” c'est à dire ") +
                s.EcritureAttendue);
  } else if (sorte == QStringLiteral("a+")) {
    c.ligne(QStringLiteral("Pour donner la valeur approchée ") + R +
                QStringLiteral(" par excès, tu prends"));
    c.ligne(QStringLiteral("la plus grande valeur “") + haut + QStringLiteral("” c'est à dire ") +
                s.EcritureAttendue);
  } else if (sorte == QStringLiteral("ar")) {
    const int D = static_cast<int>(s.Nombre3);
    c.ligne(QStringLiteral("Le chiffre des ") + mots.suivant + QStringLiteral(" de ") + N +
                QStringLiteral(" étant ") + QString::number(D) + QStringLiteral(", pour donner"));
    const QString choix = s.Nombre3 < 5
                              ? QStringLiteral("gardes la plus petite valeur “") + bas + QStringLiteral("”")
                              : QStringLiteral("prends la plus grande valeur “") + haut + QStringLiteral("”");
    c.ligne(QStringLiteral("l'arrondi ") + R + QStringLiteral(", tu ") + choix);
    c.ligne(QStringLiteral("c'est à dire ") + s.EcritureAttendue);
  } else if (sorte == QStringLiteral("ap")) {
    c.ligne(QStringLiteral("Il y a donc deux valeurs approchées de ") + N + QLatin1Char(' ') + R +
                QStringLiteral(" :"));
    c.ligne(QStringLiteral("“") + bas + QStringLiteral("” et “") + haut +
                QStringLiteral("”, c'est à dire ") + f.BonneRéponse.tag());
  }
  f.afficheCorrection(c.fin());
}

namespace {
// "Either approximate value" is asked.
bool LesDeuxValeurs(const ProgramState& s) { return s.Texte2 == QStringLiteral("ap"); }
}  // namespace

bool ValeursApprochees::accepteSigne() const { return false; }

void ValeursApprochees::completeLecture(Form1& f) {
  ProgramState& s = f.state;
  if (!LesDeuxValeurs(s)) return;
  // Either approximate value is accepted: the second one stands after "et  " in the tag of the
  // expected line, and counts as the expected one when it was given.
  const QString etiquette = f.BonneRéponse.tag();
  const qsizetype et = texte::Position(etiquette, QStringLiteral("et  "));
  if (et > 0) {
    const QString seconde = texte::Milieu(etiquette, et + 4);
    if (NormaliseNombre(LitNombre(seconde)) == s.ValeurLue) {
      s.ValeurLue = s.ValeurAttendue;
      s.EcritureAttendue = s.ReponseTapee;
    }
  }
}

Activity::Critere ValeursApprochees::critere() const { return Critere::ValeurOuEcriture; }

QString ValeursApprochees::verdictFaux(const Form1& f) const {
  if (!LesDeuxValeurs(f.state)) return QString();
  return QStringLiteral("Tu n'as pas donné une des valeurs approchées ") +
         RangDe(f.state.Nombre1).phrase + QStringLiteral(".");
}

bool ValeursApprochees::montreEcritureAttendue(const Form1& f) const {
  return !LesDeuxValeurs(f.state);
}

QString ValeursApprochees::reponseAttendue(const Form1& f) const {
  if (!LesDeuxValeurs(f.state)) return f.state.EcritureAttendue;
  QString deux = f.BonneRéponse.tag();
  return deux.replace(QStringLiteral("  et  "), QStringLiteral(" ou "));
}

QString ValeursApprochees::sorteErreur(const question::Question& q, const QString& reponse) const {
  return erreurs::valeurApprochee(q, reponse);
}
