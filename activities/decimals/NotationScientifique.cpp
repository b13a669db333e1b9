// SPDX-License-Identifier: GPL-3.0-or-later
#include "activities/decimals/NotationScientifique.h"

#include <cmath>

#include "activities/decimals/Erreurs.h"
#include "activities/decimals/Tirage.h"
#include "app/Echelle.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "numbers/Parole.h"
#include "platform/Keys.h"

namespace scientifique {

bool EcritureDecimale(const ProgramState& s) {
  const float q = s.BonnesDemandees < 1 ? 0.f
                                        : static_cast<float>(s.NbBonnes) /
                                              static_cast<float>(s.BonnesDemandees);
  return q <= 0.51f;
}

}  // namespace scientifique

namespace {

using tirages::Tire;
using tirages::TireJusqua;

const QChar Virgule(',');
const QChar Zero('0');

// The exponent's label is drawn raised after "×10": it is read as a power ("puissance moins
// deux"), not as a number of its own.
QString exposantLu(const QString& exposant) { return formeParlee(QLatin1Char('^') + exposant); }

}  // namespace

void NotationScientifique::ask(Form1& f) {
  ProgramState& s = f.state;
  // The question cycle has just reseeded the random source from the clock.
  RandomSource& r = f.random;

  int e = 1, n = -1;
  float d = 0, valeur = 0;
  // The display form of these values never takes an exponent notation; should it ever do, the
  // whole draw is made again (a few times at most).
  for (int essai = 0; essai < 100; ++essai) {
    // Size of the exponent, never one of the last two.
    e = TireJusqua([&] { return Tire(r, 3, 1); },
                   [&](int v) { return v != s.Precedent1 && v != s.Precedent2; }, 1, 4);
    // Units digit of d, then its decimals: the digits of d differ from each other and from e.
    const int m = TireJusqua([&] { return Tire(r, 8, 1); }, [&](int v) { return v != e; }, 1, 9);
    const int fr = TireJusqua(
        [&] {
          int v = Tire(r, 87, 11);
          const float r1 = r.Rnd();
          const float r2 = r.Rnd();
          // Often a single decimal, most often with the exponent 2.
          if ((e == 2 && r1 < 0.6f) || r2 < 0.25f) v = 10 * Tire(r, 8, 1);
          return v;
        },
        [&](int v) {
          const int f1 = v / 10, f2 = v % 10;
          return f1 != f2 && f2 != m && f2 != e && f1 != m && f1 != e;
        },
        10, 98);
    d = static_cast<float>(m + fr / 100.0);
    // The exponent: -1 for the size 1, 4 for the size 4, and otherwise negative one time in five.
    const float r3 = r.Rnd();
    n = ((r3 < 0.2f && e != 4) || e == 1) ? -e : e;
    valeur = static_cast<float>(std::pow(10.0, n) * static_cast<double>(d));
    if (!AfficheNombre(valeur, 0, 0).contains(QLatin1Char('E'))) break;
  }
  s.Nombre3 = valeur;
  s.Precedent2 = s.Precedent1;
  s.Precedent1 = static_cast<short>(e);

  m_reposee = false;
  pose(f, d, n, scientifique::EcritureDecimale(s));
}

void NotationScientifique::pose(Form1& f, float d, int n, bool decimale) {
  ProgramState& s = f.state;
  s.Nombre1 = d;
  s.Nombre2 = static_cast<float>(n);
  const float Z = s.Zoom;
  const float ecart = 90 * Z;
  Label* Nb = f.Nb;
  // The value is written from the digits of d, its comma moved by n places: d x 10^n taken in
  // single precision may miss them by a unit of its seventh digit (9,56 x 10^2 would read
  // 956,0001). The single-precision value still decides the guard above, as it always has.
  const QString valeurAffichee = DecaleVirgule(AfficheNombre(d, 0, 0), n);

  if (decimale) {
    // d x 10^n = [answer], the exponent raised and smaller.
    m_etape = Etape::Decimale;
    s.TempsLimite = tempsLimite(s, FicheNotationScientifique.tempsDeBase);
    f.LblEnonceQuestion.setAutoSize(true);
    f.LblEnonceQuestion.setCaption(QStringLiteral("Donne l'écriture décimale du nombre suivant :"));
    f.LblEnonceQuestion.setAutoSize(false);
    QString attendue = valeurAffichee;
    attendue.replace(Virgule, QLatin1Char('.'));
    while (attendue.size() > 1 && attendue[0] == Zero) attendue.remove(0, 1);
    s.ValeurAttendue = attendue;
    Nb[2].setFontSize(TaillePolice(Z, 27));
    Nb[2].setTop(Nb[0].top() - ecart);
    s.EcritureAttendue = valeurAffichee;
    question::Question q;
    q.ligne = {question::piece(question::Morceau::Sorte::Nombre, AfficheNombre(d, 0, 0), 0),
               question::piece(question::Morceau::Sorte::Puissance, QStringLiteral("× 10"), 1),
               question::piece(question::Morceau::Sorte::Egal, QStringLiteral("="), 3)};
    q.ligne[1].exposant = AfficheNombre(static_cast<float>(n), -1, -1);
    q.acceptees = {s.EcritureAttendue};
    f.poseQuestion(std::move(q));
    for (int i = 1; i <= 4; ++i) Nb[i].setLeft(Nb[i - 1].left() + Nb[i - 1].width() + ecart);
    f.RéponseBox.setLeft(Nb[4].left());
    for (int i = 0; i <= 3; ++i) Nb[i].show();
    f.RéponseBox.setWidth(3690 * Z);
  } else {
    // value = [d] x 10^[n]: the pupil types d, then the exponent in the raised box.
    m_etape = Etape::Mantisse;
    s.TempsLimite = tempsLimite(s, FicheNotationScientifique.tempsEcritureScientifique);
    f.LblEnonceQuestion.setAutoSize(true);
    f.LblEnonceQuestion.setCaption(QStringLiteral("Donne l'écriture scientifique du nombre suivant :"));
    f.LblEnonceQuestion.setAutoSize(false);
    question::Question q;
    q.ligne = {question::piece(question::Morceau::Sorte::Nombre, valeurAffichee, 0),
               question::piece(question::Morceau::Sorte::Egal, QStringLiteral("="), 1)};
    q.acceptees = {AfficheNombre(d, 0, 0) + QStringLiteral(" × 10") +
                   EcritExposant(AfficheNombre(static_cast<float>(n), -1, -1))};
    f.poseQuestion(std::move(q));
    // The answer's frame: the power of ten whose exponent the pupil types.
    Nb[3].setCaption(QStringLiteral("×10"));
    Nb[4].setFontSize(TaillePolice(Z, 27));
    Nb[4].setTop(Nb[0].top() - ecart);
    Nb[4].setLecture(exposantLu);
    Nb[2].setFontSize(TaillePolice(Z, 32));
    Nb[2].setTop(Nb[0].top());
    f.RéponseBox.setWidth(1800 * Z);
    f.RéponseBox.setMaxLength(6);
    f.RéponseBox.setFontSize(TaillePolice(Z, 32));
    f.RéponseBox.setTop(Nb[0].top());
    for (int i = 1; i <= 2; ++i) Nb[i].setLeft(Nb[i - 1].left() + Nb[i - 1].width() + ecart);
    f.RéponseBox.setLeft(Nb[2].left());
    s.ValeurAttendue = NormaliseNombre(d) + QStringLiteral("×10^") + NormaliseNombre(n);
    s.Texte2 = QString();

    Nb[0].show();
    Nb[1].show();
  }
}

bool NotationScientifique::decimale(const ProgramState& s) const {
  return m_reposee ? m_etape == Etape::Decimale : scientifique::EcritureDecimale(s);
}

bool NotationScientifique::reconnait(const question::Question& q) const {
  using Sorte = question::Morceau::Sorte;
  if (q.acceptees.size() != 1 || q.ligne.empty() || q.ligne[0].sorte != Sorte::Nombre) return false;
  if (q.ligne.size() == 3)
    return q.ligne[1].sorte == Sorte::Puissance && q.ligne[2].sorte == Sorte::Egal;
  return q.ligne.size() == 2 && q.ligne[1].sorte == Sorte::Egal &&
         q.acceptees.front().contains(QStringLiteral(" × 10"));
}

void NotationScientifique::repose(Form1& f, const question::Question& q) {
  // The decimal writing of d × 10^n is asked with the power on the line; the scientific one of
  // the value alone, d and n then read from the expected writing, its exponent raised.
  const bool decimale = q.ligne.size() == 3;
  float d = 0;
  int n = 0;
  if (decimale) {
    d = static_cast<float>(LitNombre(q.ligne[0].texte));
    n = static_cast<int>(std::lround(LitNombre(q.ligne[1].exposant)));
  } else {
    const QString& attendue = q.acceptees.front();
    const qsizetype fois = attendue.indexOf(QStringLiteral(" × 10"));
    d = static_cast<float>(LitNombre(attendue.left(fois)));
    static const QString eleves = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    QString exposant;
    for (QChar c : attendue.mid(fois + 5)) {
      if (c == QChar(0x207B)) exposant += QLatin1Char('-');
      else if (eleves.contains(c)) exposant += QString::number(eleves.indexOf(c));
    }
    n = exposant.toInt();
  }
  f.state.Nombre3 = static_cast<float>(std::pow(10.0, n) * static_cast<double>(d));
  m_reposee = true;
  pose(f, d, n, decimale);
}

void NotationScientifique::correct(Form1& f) {
  const ProgramState& s = f.state;
  question::Redaction c;
  const float d = s.Nombre1;
  const int n = static_cast<int>(std::lround(s.Nombre2));
  const float puissance = static_cast<float>(std::pow(10.0, n));
  const QString D = AfficheNombre(d, -1, -1);
  const QString D0 = AfficheNombre(d, 0, 0);
  const QString N = AfficheNombre(static_cast<float>(n), -1, -1);
  const QString P = AfficheNombre(puissance, -1, -1);
  const QString K = AfficheNombre(static_cast<float>(std::abs(n)), -1, -1);
  // The value as the question wrote it: the digits of d, the comma moved by n places.
  const QString V = DecaleVirgule(D0, n);


  if (decimale(s)) {
    c.descend(0.5f);
    c.texte(QStringLiteral("Pour donner l'écriture décimale de  ") + D + QStringLiteral(" × 10"));
    c.exposant(N);
    c.ligne(QStringLiteral("  tu peux, au choix :  "));

    c.descend(1.0f / 3);
    c.texte(QStringLiteral(" •  "));
    const QString X0 = QStringLiteral(" •  ");
    c.texte(QStringLiteral("Savoir que 10"));
    c.exposant(N);
    c.ligne(QStringLiteral(" est égal à ") + P + QStringLiteral(" et calculer ") + D +
                QStringLiteral(" × ") + P);

    c.descend(0.4f);
    c.ligne(QStringLiteral(" •  Partir de ") + D +
                (n >= 0 ? QStringLiteral(" et avancer ") : QStringLiteral(" et reculer ")) +
                QStringLiteral("la virgule de ") + K + QStringLiteral(" rang") +
                (std::abs(n) == 1 ? QString() : QStringLiteral("s")));

    c.alinea(X0);
    c.ligne(QStringLiteral("(comme l'exposant ") + N +
                (n > 0 ? QStringLiteral(" est positif, la virgule avance)")
                       : QStringLiteral(" est négatif, la virgule recule)")));

    c.descend(1.0f / 3);
    c.texte(QStringLiteral("Tu dois ainsi trouver que    ") + D + QStringLiteral(" × 10"));
    c.exposant(N);
    c.ligne(QStringLiteral("= ") + V);
  } else {
    const QString nombre = f.question().ligne.empty() ? QString() : f.question().ligne.front().texte;
    c.ligne(QStringLiteral("Donner l'écriture scientifique d'un nombre décimal non nul, c'est le"));
    c.descend(0.2f);
    c.texte(QStringLiteral("mettre sous la forme  d × 10"));
    c.exposant(QStringLiteral("n"));
    c.ligne(QStringLiteral("  où d est un nombre décimal qui a un seul"));
    c.descend(0.2f);
    c.ligne(QStringLiteral("chiffre non nul avant la virgule, et n est un entier relatif."));
    c.descend(0.8f);
    c.ligne(QStringLiteral("Pour écrire ") + nombre + QStringLiteral(" avec la notation scientifique,"));
    c.descend(0.2f);
    c.texte(QStringLiteral("      tu dois prendre d = ") + D0 + QStringLiteral(" et le multiplier par ") + P +
            QStringLiteral(" = 10"));
    c.exposant(N);
    c.ligne();
    c.descend(0.2f);
    c.texte(QStringLiteral("      donc écrire   ") + nombre + QStringLiteral(" = ") + D0 +
            QStringLiteral(" × 10"));
    c.exposant(N);
  }
  f.afficheCorrection(c.fin());
}

bool NotationScientifique::touche(Form1& f, int keyCode, int shift, int caret) {
  ProgramState& s = f.state;
  Label* Nb = f.Nb;
  const bool multiplie = keyCode == 106 || (keyCode == 220 && shift == 0);
  if (keyCode == touche::Retour && m_etape == Etape::Exposant && caret == 0) {
    // Back from the exponent to the mantissa.
    m_etape = Etape::Mantisse;
    s.ReponseTapee = Nb[2].caption();
    s.ValeurLue = s.Texte2;
    Nb[3].hide();
    Nb[4].hide();
    f.RéponseBox.setFontSize(TaillePolice(s.Zoom, 32));
    f.RéponseBox.setTop(Nb[0].top());
    f.RéponseBox.setLeft(Nb[2].left());
    f.RéponseBox.setText(s.ReponseTapee);
    f.RéponseBox.setSelStart(static_cast<int>(s.ReponseTapee.size()));
    return true;
  }
  if (!multiplie) return false;
  if (m_etape == Etape::Mantisse && !s.ReponseTapee.isEmpty()) {
    // The mantissa is typed: it goes on the question line, and the box rises to take the
    // exponent.
    m_etape = Etape::Exposant;
    const float Z = s.Zoom;
    Nb[2].setCaption(s.ReponseTapee);
    s.Texte2 = NormaliseNombre(LitNombre(s.ReponseTapee));
    f.RéponseBox.setText(QString());
    Nb[3].setLeft(Nb[2].left() + Nb[2].width() + Z * 90);
    Nb[4].setLeft(Nb[3].left() + Nb[3].width() + Z * 90);
    f.RéponseBox.setLeft(Nb[4].left());
    f.RéponseBox.setTop(Nb[0].top() - Z * 90);
    f.RéponseBox.setFontSize(TaillePolice(Z, 27));
    Nb[2].show();
    Nb[3].show();
    Nb[4].show();
    s.ValeurLue = QString();
    s.ReponseTapee = QString();
  }
  // The product sign has no other use in the answer.
  return true;
}

void NotationScientifique::completeLecture(Form1& f) {
  ProgramState& s = f.state;
  // Typed in two parts: the mantissa and the exponent are judged together as one text. A
  // request for the correction stays one.
  if (!decimale(s) && !s.Texte2.isEmpty() && s.ValeurLue != QStringLiteral("Fin")) {
    s.ValeurLue = s.Texte2 + QStringLiteral("×10^") + s.ValeurLue;
    s.EcritureAttendue = s.ReponseTapee;
  }
}

Label& NotationScientifique::labelReponse(Form1& f) {
  // The first half of a run asks for decimal writings, after "="; the second half for scientific
  // ones, whose exponent stands raised at the end of the line.
  if (decimale(f.state) || !f.state.Texte2.isEmpty()) return f.Nb[4];
  return f.Nb[2];
}

bool NotationScientifique::montreEcritureAttendue(const Form1&) const { return true; }

QString NotationScientifique::reponseEcrite(const Form1& f) const {
  const ProgramState& s = f.state;
  if (s.ValeurLue == QStringLiteral("Fin")) return QString();
  if (decimale(s) || s.Texte2.isEmpty()) return s.ReponseTapee;
  return f.Nb[2].caption() + QStringLiteral(" × 10") + EcritExposant(s.ReponseTapee);
}

QString NotationScientifique::reponseAttendue(const Form1& f) const {
  const ProgramState& s = f.state;
  if (decimale(s)) return s.EcritureAttendue;
  const qsizetype fois = s.ValeurAttendue.indexOf(QStringLiteral("×10^"));
  if (fois < 0) return s.ValeurAttendue;
  const QString mantisse = s.ValeurAttendue.left(fois);
  const QString exposant = s.ValeurAttendue.mid(fois + 4);
  return AfficheNombre(static_cast<float>(ValeurTexte(mantisse)), 0, 0) + QStringLiteral(" × 10") +
         EcritExposant(AfficheNombre(static_cast<float>(ValeurTexte(exposant)), -1, -1));
}

QString NotationScientifique::sorteErreur(const question::Question& q,
                                          const QString& reponse) const {
  return erreurs::notationScientifique(q, reponse);
}
