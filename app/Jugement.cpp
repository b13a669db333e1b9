// Judging of the answer and the end of a run.
#include "app/Jugement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {
const QColor VerdictFaux = RGB(128, 0, 0);
const QColor AttenduFaux = RGB(192, 0, 0);
const QColor AutreEcriture = RGB(0, 0, 128);
const QColor CadreFin = RGB(0, 192, 0);

// a ÷ b in single precision; an empty count (no question yet) gives 0 rather than a division by
// zero.
float quotient(int a, int b) { return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b); }

QString phraseDeNote(float rapport) {
  if (rapport > 0.9f) return QStringLiteral("C'est très bien, tu maîtrises la situation.");
  if (rapport > 0.75f) return QStringLiteral(" C'est bien, tu as bien su répondre. ");
  if (rapport >= 0.6f) return QStringLiteral("Il semble que tu l'as assez bien réussi.");
  if (rapport >= 0.45f) return QStringLiteral("Tu devrais encore t'entraîner pour mieux réussir.");
  return QStringLiteral("Ne penses-tu pas que tu aurais pu mieux faire ?");
}

// The sentences of a correction are printed without wrapping, and a long one may pass the right
// edge of the box (activity 9 with a long expression, on a screen no wider than 4:3), where it
// would be cut. The box then widens to hold its longest line, as far as the figure beside it or
// the window's frame allows; it never narrows, so nothing printed before is cut either.
void elargitCommentaire(Form1& f) {
  PictureBox& c = f.Commentaire;
  float droite = 0;
  for (const auto& t : c.printedTexts())
    droite = std::max(droite, t.x + largeurTexte(t.font, t.texte));
  const float bord = f.Dessin.visible() ? f.Dessin.left() : f.scaleWidth() - 60 * f.state.Zoom;
  const float largeur = std::min(droite, bord - c.left());
  if (largeur > c.width()) c.setWidth(largeur);
}

// The end-of-run summary: the success rate in the title's tip, the grade sentence in a framed box
// centred on the window, and the hint to go back to the menu.
void afficheBilan(Form1& f) {
  ProgramState& s = f.state;

  // Success in tenths of a percent, rounded to the nearest (ties to even).
  const std::int32_t milliemes = static_cast<std::int32_t>(s.NbBonnes) * 1000;
  const float q = s.NbQuestions == 0 ? 0.f : static_cast<float>(milliemes) / s.NbQuestions;
  const float p = std::nearbyint(q) / 10.f;
  f.LabelTitreExo.setToolTip(QStringLiteral("Ta réussite est de ") + AfficheNombre(p, 0, 0) +
                           QStringLiteral(" %"));
  f.Rapide[2].setToolTip(QString());
  f.Faux.hide();
  f.BonneRéponse.hide();

  const float h = f.Commentaire.textHeight(QStringLiteral("|"));
  const float a = f.Commentaire.textWidth(QStringLiteral("AAAA"));
  f.Fin.setTop(f.Commentaire.top() + h);
  f.Fin.setAutoRedraw(true);
  f.Fin.cls();

  const QString premiere = QStringLiteral("Tu as maintenant terminé cet exercice.");
  f.Fin.setCurrentX(a);
  f.Fin.setCurrentY(0.7f * h);
  f.Fin.printLine(premiere);
  const float finPremiere = a + f.Fin.textWidth(premiere);
  f.Fin.printLine();

  f.Fin.setCurrentX(a);
  f.Fin.print(phraseDeNote(quotient(s.NbBonnes, s.NbQuestions)));
  // The box holds its longest line, with a right margin equal to the left one.
  const float finLigne = std::max(f.Fin.currentX(), finPremiere);
  f.Fin.setWidth(f.Fin.textWidth(QStringLiteral("AAAA")) + finLigne);
  f.Fin.setHeight(1.8f * h + f.Fin.currentY());
  f.Fin.rectangle(0, 0, f.Fin.scaleWidth() - 15, f.Fin.scaleHeight() - 15, CadreFin);
  f.Fin.setLeft((f.scaleWidth() - f.Fin.width()) / 2);
  f.Fin.show();
  f.Fin.setAutoRedraw(false);

  f.Label2.setCaption(QStringLiteral("Tape la touche R pour revenir au menu"));
  f.Label2.show();
}
}  // namespace

Rang RangDe(float pas) {
  if (pas == 1.f) return {QStringLiteral("à l'unité"), QStringLiteral("unité")};
  if (pas == 0.1f) return {QStringLiteral("au dixième"), QStringLiteral("dixième")};
  if (pas == 0.01f) return {QStringLiteral("au centième"), QStringLiteral("centième")};
  return {QStringLiteral("au millième"), QStringLiteral("millième")};
}

void Form1::CorrigeReponse() {
  ProgramState& s = state;
  const int act = s.Activite;

  // Stop the clock and read the answer.
  Timer1.setEnabled(false);
  RéponseBox.hide();
  RéponseBox.setEnabled(false);
  if (s.ReponseTapee == QStringLiteral("Fin")) {
    s.ValeurLue = QStringLiteral("Fin");
    s.ReponseTapee = QStringLiteral("?");
  } else if (act == 4) {
    // A missing factor may be typed in parentheses, "( – 5 )": they are taken off to read its
    // value; what is left after the number (a blank, ")") stops the reading of the value.
    QString t = s.ReponseTapee;
    if (s.ReponseTapee.contains(QLatin1Char(')')))
      t = texte::Gauche(s.ReponseTapee, s.ReponseTapee.size() - 2);
    if (s.ReponseTapee.contains(QLatin1Char('('))) t = texte::Milieu(s.ReponseTapee, 3);
    if (texte::Gauche(t, 2) == QString(QChar(0x2013)) + QLatin1Char(' '))
      s.ValeurLue = QStringLiteral("-") + texte::Milieu(t, 3);
    else
      s.ValeurLue = t;
  } else {
    s.ValeurLue = NormaliseNombre(LitNombre(s.ReponseTapee));
  }

  // The answer takes its place on the question line.
  const Rang rang = RangDe(s.Nombre1);
  const bool approcheeDouble = act == 6 && s.Texte2 == QStringLiteral("ap");
  Label* place = &Nb[2];
  if (act == 0 || act == 1) {
    place = &Nb[4];
  } else if (act == 4) {
    place = &Nb[1];
  } else if (act == 6) {
    if (approcheeDouble) {
      // Either approximate value is accepted: the second one stands after "et  " in the tag of
      // the expected line, and counts as the expected one when it was given.
      const QString etiquette = BonneRéponse.tag();
      const qsizetype et = texte::Position(etiquette, QStringLiteral("et  "));
      if (et > 0) {
        const QString seconde = texte::Milieu(etiquette, et + 4);
        if (NormaliseNombre(LitNombre(seconde)) == s.ValeurLue) {
          s.ValeurLue = s.ValeurAttendue;
          s.EcritureAttendue = s.ReponseTapee;
        }
      }
    }
  } else if (act == 7) {
    // The first half of a run asks for decimal writings, the second half for scientific ones.
    const bool scientifique = quotient(s.NbBonnes, s.BonnesDemandees) > 0.51f;
    if (!scientifique) {
      place = &Nb[4];
    } else if (!s.Texte2.isEmpty()) {
      // Typed in two parts: the mantissa and the exponent are judged together as one text. A
      // request for the correction stays one.
      place = &Nb[4];
      if (s.ValeurLue != QStringLiteral("Fin")) {
        s.ValeurLue = s.Texte2 + QStringLiteral("×10^") + s.ValeurLue;
        s.EcritureAttendue = s.ReponseTapee;
      }
    }
  }
  place->setCaption(s.ReponseTapee);
  place->show();
  if (act == 4) Nb[2].setLeft(Nb[1].left() + Nb[1].width());

  EtiBarre[0].show();
  EtiBarre[2].show();
  Barre[0].show();
  Barre[2].show();

  // The decision: in activity 5 the writing is judged, in activity 7 the value or the writing,
  // elsewhere the value.
  const bool faux = (s.ValeurLue != s.ValeurAttendue || act == 4) &&
                    (s.ReponseTapee != s.EcritureAttendue || (act != 4 && act != 6));

  if (faux) {
    Vu.show();
    Vu.setFocus();
    EtiBarre[2].show();
    Barre[2].show();
    if (s.NbBonnes >= 1)
      Score.setWidth(quotient(s.NbBonnes, s.NbQuestions) * Barre[2].scaleWidth());
    Score.setVisible(s.NbBonnes != 0);

    QString verdict;
    if (s.ValeurLue == QStringLiteral("Fin"))
      verdict = QStringLiteral("Tu as demandé le corrigé par la touche Fin.");
    else if (s.TempsEcoule == -1)
      verdict = QStringLiteral("Tu n'as pas répondu à temps. Voici la réponse.");
    else if (approcheeDouble)
      verdict = QStringLiteral("Tu n'as pas donné une des valeurs approchées ") + rang.phrase +
                QStringLiteral(".");
    else if (ValeurTexte(s.ValeurLue) == ValeurTexte(s.ValeurAttendue))
      verdict = QStringLiteral("Tu n'as pas donné la réponse correctement.");
    else
      verdict = QStringLiteral("Tu n'as pas donné la bonne réponse.");
    Faux.setCaption(verdict);
    Faux.setForeColor(VerdictFaux);
    Faux.show();
    BonneRéponse.setForeColor(AttenduFaux);
    BonneRéponse.show();

    Commentaire.setAutoRedraw(true);
    Commentaire.cls();
    if (Activity* a = activite(s.Activite)) a->correct(*this);
    elargitCommentaire(*this);
    Commentaire.setAutoRedraw(false);
    Commentaire.show();
    Refresh();

    // The hint to press Space comes with the tick, four seconds from now.
    s.DebutQuestion = clock.now();
    Timer1.setInterval(200);
    Timer1.setEnabled(true);
    s.AttenteSuite = -1;
    return;
  }

  s.NbBonnes = static_cast<short>(s.NbBonnes + 1);
  Progression.setWidth(quotient(s.NbBonnes, s.BonnesDemandees) * Barre[0].scaleWidth());
  Progression.show();
  Score.show();
  Score.setWidth(quotient(s.NbBonnes, s.NbQuestions) * Barre[2].scaleWidth());

  // Right value, other writing: the pupil is shown the simpler one.
  const bool autreEcriture = s.ReponseTapee != s.EcritureAttendue;
  if (autreEcriture) {
    QString t = QStringLiteral("Tu aurais pu répondre plus simplement … ");
    if ((act == 6 && s.Texte2 != QStringLiteral("ap")) || act == 7) t += s.EcritureAttendue;
    Faux.setCaption(t);
    Faux.setForeColor(AutreEcriture);
    BonneRéponse.setForeColor(AutreEcriture);
    Faux.show();
    BonneRéponse.show();
  }

  if (s.NbBonnes < s.BonnesDemandees) {
    Bravo.setCaption(autreEcriture ? QStringLiteral("Prépare-toi pour la question suivante ...")
                                   : QStringLiteral("Très Bien. C'est juste, on continue ..."));
    Bravo.show();
    const int reste = s.BonnesDemandees - s.NbBonnes;
    LabelTitreExo.setToolTip(reste <= 1 ? QStringLiteral("Il te reste une bonne réponse à donner")
                                        : QStringLiteral("Il te reste ") + NormaliseNombre(reste) +
                                              QStringLiteral(" bonnes réponses à donner"));
    Refresh();
    // Two seconds with the praise on screen, timed by the tick; what the pupil types or clicks
    // meanwhile is held and goes to the next question.
    s.DebutQuestion = clock.now();
    Timer1.setInterval(200);
    Timer1.setEnabled(true);
    s.AttenteSuite = -1;
    commencePause([this] { NouvelleQuestion(); });
    return;
  }

  // The run is complete.
  Vu.show();
  Vu.setFocus();
  if (autreEcriture) {
    // The simpler writing stays on screen two seconds before the summary.
    Refresh();
    s.AttenteSuite = -1;
    s.DebutQuestion = clock.now();
    Timer1.setInterval(1000);
    Timer1.setEnabled(true);
    commencePause([this] { afficheBilan(*this); });
    return;
  }
  afficheBilan(*this);
}
