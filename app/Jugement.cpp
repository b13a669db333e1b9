// SPDX-License-Identifier: GPL-3.0-or-later
// Judging of the answer and the end of a run.
#include "app/Jugement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/Cycle.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"
#include "question/Erreur.h"

namespace {
const QColor VerdictFaux = RGB(128, 0, 0);
const QColor AttenduFaux = RGB(192, 0, 0);
const QColor AutreEcriture = RGB(0, 0, 128);
const QColor CadreFin = RGB(0, 192, 0);

// a ÷ b in single precision; an empty count (no question yet) gives 0 rather than a division by
// zero.
float quotient(int a, int b) { return b == 0 ? 0.f : static_cast<float>(a) / static_cast<float>(b); }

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

  f.LabelTitreExo.setToolTip(cycle::texteReussite(s.NbBonnes, s.NbQuestions));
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
  const QString note = cycle::phraseDeNote(quotient(s.NbBonnes, s.NbQuestions));
  f.Fin.print(note);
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
  // The command that takes the focus now tells the summary and the way back to the menu.
  QStringList resume;
  for (const QString& l : f.Fin.printedLines())
    if (!l.trimmed().isEmpty()) resume << l.trimmed();
  resume << f.Label2.caption();
  f.Vu.setDescription(resume.join(QLatin1Char(' ')));
  f.Vu.setFocus();
  f.fermeSerie(FinDeSerie::Complete, note.trimmed());
}

// Tells the records how the question on screen was judged, once its verdict is drawn.
void noteQuestion(Form1& f, const Activity* a, Verdict verdict, int secondes) {
  const ProgramState& s = f.state;
  QuestionJugee q;
  q.activite = s.Activite;
  q.numero = s.NbQuestions;
  q.question = f.ligneQuestion();
  q.reponse = a ? a->reponseEcrite(f) : s.ReponseTapee;
  q.attendue = a ? a->reponseAttendue(f) : s.EcritureAttendue;
  q.verdict = verdict;
  q.secondes = secondes;
  q.temps = nomDuReglageTemps(f.tempsDeLaQuestion());
  q.valeurQuestion = f.question();
  if (f.etape().revue) q.revoit = f.etape().revue->rangee;
  if (verdict != Verdict::Juste) {
    // The correction's plain text, its raised exponents in raised characters ("10⁻³").
    q.correction = question::lignesBrutes(f.correction());
    q.valeurCorrection = f.correction();
  }
  // What was typed and judged wrong, also when the time ran out on it, is given its kind; one the
  // activity's table reads as right (a writing the window judges otherwise) is "autre".
  const bool tapee = verdict == Verdict::Faux ||
                     (verdict == Verdict::HorsDelai && !q.reponse.isEmpty());
  if (tapee) q.erreur = a ? a->sorteErreur(q.valeurQuestion, q.reponse) : QString();
  if (tapee && q.erreur.isEmpty()) q.erreur = QString::fromLatin1(question::ErreurAutre);
  f.registre().questionJugee(q);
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
  Activity* a = activite(s.Activite);

  // Stop the clock and read the answer.
  const int secondes = static_cast<int>(std::lround((clock.now() - s.DebutQuestion) * 86400));
  Timer1.setEnabled(false);
  RéponseBox.hide();
  RéponseBox.setEnabled(false);
  videBoiteReponse();
  const cycle::Copie lue = cycle::lit(s.ReponseTapee, s.TempsEcoule == -1, [a](const QString& t) {
    return a ? a->litValeur(t) : NormaliseNombre(LitNombre(t));
  });
  s.ReponseTapee = lue.tapee;
  s.ValeurLue = lue.valeur;
  // The activity may read more: a second accepted value, an answer typed in two parts.
  if (a) a->completeLecture(*this);

  // The answer takes its place on the question line.
  if (a) {
    a->montreReponse(*this);
  } else {
    Nb[2].setCaption(s.ReponseTapee);
    Nb[2].show();
  }

  EtiBarre[0].show();
  EtiBarre[2].show();
  Barre[0].show();
  Barre[2].show();

  // The decision and its texts.
  const cycle::Decision d = cycle::decide(
      {s.ReponseTapee, s.ValeurLue, s.TempsEcoule == -1},
      {s.ValeurAttendue, s.EcritureAttendue, a ? a->critere() : Activity::Critere::Valeur,
       a ? a->verdictFaux(*this) : QString(), a && a->montreEcritureAttendue(*this)});

  if (!d.juste()) {
    m_ecran = Ecran::Verdict;
    const QString& verdict = d.phrase;
    // A reader tells the verdict with the command that takes the focus.
    Vu.setDescription(verdict);
    Vu.show();
    Vu.setFocus();
    EtiBarre[2].show();
    Barre[2].show();
    if (s.NbBonnes >= 1)
      Score.setWidth(quotient(s.NbBonnes, s.NbQuestions) * Barre[2].scaleWidth());
    Score.setVisible(s.NbBonnes != 0);
    valeursDesBarres(secondes);

    Faux.setCaption(verdict);
    Faux.setForeColor(VerdictFaux);
    Faux.show();
    BonneRéponse.setForeColor(AttenduFaux);
    BonneRéponse.show();

    Commentaire.setAutoRedraw(true);
    Commentaire.cls();
    // A question asked again is corrected as it was the first time.
    if (m_etape.revue) afficheCorrection(m_etape.revue->correction);
    else if (a) a->correct(*this);
    elargitCommentaire(*this);
    Commentaire.setAutoRedraw(false);
    Commentaire.show();
    Refresh();
    noteQuestion(*this, a, d.verdict, secondes);

    // The hint to press Space comes with the tick, four seconds from now.
    s.DebutQuestion = clock.now();
    Timer1.setInterval(200);
    Timer1.setEnabled(true);
    s.AttenteSuite = -1;
    return;
  }

  noteQuestion(*this, a, Verdict::Juste, secondes);
  s.NbBonnes = static_cast<short>(s.NbBonnes + 1);
  Progression.setWidth(quotient(s.NbBonnes, s.BonnesDemandees) * Barre[0].scaleWidth());
  Progression.show();
  Score.show();
  Score.setWidth(quotient(s.NbBonnes, s.NbQuestions) * Barre[2].scaleWidth());
  valeursDesBarres(secondes);

  // Right value, other writing: the pupil is shown the simpler one.
  const bool autreEcriture = d.autreEcriture;
  if (autreEcriture) {
    Faux.setCaption(d.phrase);
    Faux.setForeColor(AutreEcriture);
    BonneRéponse.setForeColor(AutreEcriture);
    Faux.show();
    BonneRéponse.show();
  }

  if (!serieTerminee()) {
    m_ecran = Ecran::Pause;
    Bravo.setCaption(d.bravo);
    Bravo.show();
    // A review asks each of its questions once, whatever is answered: no count of what remains.
    if (!m_plan.revision())
      LabelTitreExo.setToolTip(cycle::texteReste(s.BonnesDemandees - s.NbBonnes));
    Refresh();
    // No command is on screen until the next question: a reader is told the praise, or the
    // simpler writing, by the label that holds the focus meanwhile.
    (autreEcriture ? Faux : Bravo).setFocus();
    // Two seconds with the praise on screen, timed by the tick; what the pupil types or clicks
    // meanwhile is held and goes to the next question.
    s.DebutQuestion = clock.now();
    Timer1.setInterval(200);
    Timer1.setEnabled(true);
    s.AttenteSuite = -1;
    commencePause([this] { NouvelleQuestion(); });
    return;
  }

  // The run is complete. The summary gives the focus to the command; the simpler writing, while
  // it shows, holds it first (a reader speaks a change of focus, not a change of what the focused
  // control says).
  Vu.show();
  if (autreEcriture) {
    // The simpler writing stays on screen two seconds before the summary.
    Faux.setFocus();
    m_ecran = Ecran::Pause;
    Refresh();
    s.AttenteSuite = -1;
    s.DebutQuestion = clock.now();
    Timer1.setInterval(1000);
    Timer1.setEnabled(true);
    commencePause([this] { afficheResume(); });
    return;
  }
  afficheResume();
}

bool Form1::serieTerminee() const {
  // A review ends on its last question; any other run on the right answers required, which the
  // plan set at its start.
  return m_plan.revision() ? m_plan.termine(state.NbBonnes, state.NbQuestions)
                           : state.NbBonnes >= state.BonnesDemandees;
}

void Form1::apresVerdict() {
  Faux.hide();
  BonneRéponse.hide();
  if (!serieTerminee()) {
    NouvelleQuestion();
    return;
  }
  // A review's last question was missed: its correction gives way to the summary.
  Commentaire.hide();
  Dessin.hide();
  Label2.hide();
  afficheResume();
}

void Form1::afficheResume() {
  m_ecran = Ecran::Resume;
  afficheBilan(*this);
}
