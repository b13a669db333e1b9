// SPDX-License-Identifier: GPL-3.0-or-later
// The frame around every question: asking it, its clock and time bar, handing the answer to
// judging, and the speed setting.
#include <algorithm>
#include <cmath>

#include "app/Form1.h"
#include "app/Rendu.h"
#include "numbers/Nombres.h"
#include "numbers/Parole.h"

namespace {
// Readings are whole seconds as fractions of a day: a thousandth of a second absorbs the
// rounding of those fractions in the comparisons.
constexpr double Marge = Seconde / 1000;
}  // namespace

double tempsLimite(const ProgramState& s, double secondesDeBase) {
  return secondesDeBase * 5 / s.Rapidite * Seconde;
}

void Form1::NouvelleQuestion() {
  // The plan says which activity asks, and whether it asks a stored question again; the screen
  // is set up for it when it is not the one on screen.
  m_etape = m_plan.suivante(state.NbBonnes, state.NbQuestions, random);
  if (m_etape.activite >= 0 && m_etape.activite != state.Activite)
    metEnPlaceActivite(m_etape.activite);
  m_ecran = Ecran::Question;
  state.TempsEcoule = 0;
  state.ValeurLue = QStringLiteral("F");
  state.EcritureAttendue = QStringLiteral("G");
  state.ReponseTapee = QString();
  videBoiteReponse();
  Label2.hide();
  RéponseBox.hide();
  Vu.hide();
  for (Label& n : Nb) {
    n.hide();
    n.setCaption(QString());
    // Read as written mathematics, unless the activity says otherwise (a raised exponent).
    n.setLecture(formeParlee);
  }
  for (Control* c : std::initializer_list<Control*>{&Temps, &Bravo, &Faux, &BonneRéponse,
                                                    &Commentaire, &Dessin})
    c->hide();
  Temps.setWidth(0);
  random.Randomize();
  Refresh();
  RéponseBox.setEnabled(true);
  Activity* a = activite(state.Activite);
  m_question = {};
  m_correction = {};
  if (a && m_etape.revue) a->repose(*this, m_etape.revue->question);
  else if (a) a->ask(*this);
  m_ligneQuestion = a ? a->ligneQuestion(*this) : QString();
  // A reader tells the question with the answer box, when the box takes the focus, as it is said.
  RéponseBox.setDescription(formeParlee(m_ligneQuestion));
  if (state.NbQuestions == 0) state.TempsLimite += 10 * Seconde;
  if (state.NbQuestions == 1) state.TempsLimite += 2 * Seconde;
  // The pupil's time setting, on the whole limit the activity and the start of the run gave.
  m_tempsDeLaQuestion = m_reglageTemps;
  if (m_tempsDeLaQuestion == ReglageTemps::TiersTemps) state.TempsLimite *= 4.0 / 3.0;
  const bool limitee = m_tempsDeLaQuestion != ReglageTemps::SansLimite;
  EtiBarre[1].setVisible(limitee);
  Barre[1].setVisible(limitee);
  // The bars of progress and success are drawn from the first verdict on, but a reader is told
  // their values from the first question, 0 included.
  Barre[0].setLuCache(true);
  Barre[2].setLuCache(true);
  state.NbQuestions = static_cast<short>(state.NbQuestions + 1);
  RéponseBox.show();
  EntréeRéponse.show();
  Label1.show();
  Refresh();
  valeursDesBarres(0);
  state.DebutQuestion = clock.now();
  // Without a limit the clock only measures: nothing ticks until the answer.
  Timer1.setInterval(limitee ? 200 : 0);
  Timer1.setEnabled(limitee);
  RéponseBox.setFocus();
}

void Form1::setReglageTemps(ReglageTemps r) {
  m_reglageTemps = r;
  EtiTemps.setCaption(legendeDuReglageTemps(r));
  EtiTemps.setVisible(r != ReglageTemps::Normal);
  // The top strip makes room for it.
  if (isVisible()) Form_Resize();
}

void Form1::Timer1_Timer() {
  const double d = clock.now() - state.DebutQuestion;
  if (state.AttenteSuite == -1) {
    // After a wrong answer the hint to go on comes after four seconds; the praise lasts two.
    if (m_ecran == Ecran::Verdict) {
      if (d >= 4 * Seconde - Marge) {
        state.AttenteSuite = 0;
        Timer1.setEnabled(false);
        Label2.show();
        // The hint to go on takes the focus from the verdict's command, so that a reader says it.
        Label2.setFocus();
      }
    } else if (d >= 2 * Seconde - Marge) {
      state.AttenteSuite = 0;
      Timer1.setEnabled(false);
    }
    if (state.AttenteSuite == 0 && enPause()) finPause();
    return;
  }
  // A question without a limit has no bar to move and never runs out of time.
  if (m_tempsDeLaQuestion == ReglageTemps::SansLimite) return;
  if (d < state.TempsLimite - Marge) {
    if (state.TempsEcoule == 0) {
      Temps.show();
      Temps.setWidth(static_cast<float>(d / state.TempsLimite * Barre[1].scaleWidth()));
      valeursDesBarres(d / Seconde);
    }
  } else if (state.TempsEcoule == 0) {
    Timer1.setInterval(0);
    Timer1.setEnabled(false);
    state.TempsEcoule = -1;
    Temps.setWidth(Barre[1].scaleWidth());
    valeursDesBarres(state.TempsLimite / Seconde);
    RéponseBox.hide();
    EntréeRéponse.hide();
    Label1.hide();
    CorrigeReponse();
  }
}

void Form1::videBoiteReponse() {
  if (!RéponseBox.text().isEmpty()) RéponseBox.setText(QString());
}

void Form1::valeursDesBarres(double secondesUtilisees) {
  const double limite = std::round(state.TempsLimite / Seconde);
  // Whole seconds: the value a reader tells changes once a second, not at every tick.
  const double secondes = std::clamp(std::floor(secondesUtilisees + 0.001), 0.0, limite);
  Barre[0].setBarre({EtiBarre[0].caption(), static_cast<double>(state.NbBonnes), 0,
                     static_cast<double>(state.BonnesDemandees)});
  Barre[1].setBarre({EtiBarre[1].caption(), limite - secondes, 0, limite});
  Barre[2].setBarre({EtiBarre[2].caption(), static_cast<double>(state.NbBonnes), 0,
                     static_cast<double>(state.NbQuestions)});
}

void Form1::EntréeRéponse_Click() {
  if (state.ReponseTapee == QStringLiteral("Fin") || !RéponseBox.text().isEmpty()) {
    Timer1.setInterval(0);
    RéponseBox.hide();
    EntréeRéponse.hide();
    Label1.hide();
    Refresh();
    CorrigeReponse();
  }
}

void Form1::Rapide_Click(int index) {
  if (index == 0 && state.Rapidite < 10) state.Rapidite = static_cast<short>(state.Rapidite + 1);
  if (index == 1 && state.Rapidite > 1) state.Rapidite = static_cast<short>(state.Rapidite - 1);
  if (index == 0 || index == 1)
    Rapide[2].setCaption(QStringLiteral("Rapidité :") + EcritNombre(state.Rapidite));
  montreFlechesRapidite();
}

void Form1::setRapidite(int rapidite) {
  if (rapidite == state.Rapidite) return;
  state.Rapidite = static_cast<short>(std::clamp(rapidite, 1, 10));
  Rapide[2].setCaption(QStringLiteral("Rapidité :") + EcritNombre(state.Rapidite));
  montreFlechesRapidite();
}

void Form1::montreFlechesRapidite() {
  if (state.Rapidite == 10) Rapide[0].hide();
  else if (state.Rapidite == 1) Rapide[1].hide();
  else {
    Rapide[0].show();
    Rapide[1].show();
  }
}

void Form1::Rapide_MouseMove(int index) {
  const QColor survol = RGB(149, 157, 255);
  if (index == 0) {
    Rapide[0].setBackColor(survol);
    Rapide[1].setBackColor(Bandeau[0].backColor());
    Options.setBackColor(Bandeau[0].backColor());
  } else if (index == 1) {
    Rapide[1].setBackColor(survol);
    Rapide[0].setBackColor(Bandeau[0].backColor());
    Options.setBackColor(Bandeau[0].backColor());
  }
}

namespace {
// The label says the spoken form of `ecrit`, whatever it shows.
void ditEnMots(Label& l, const QString& ecrit) {
  l.setLecture([dit = formeParlee(ecrit)](const QString&) { return dit; });
}
}  // namespace

void Form1::poseQuestion(question::Question q) {
  m_question = std::move(q);
  using Sorte = question::Morceau::Sorte;
  for (const question::Morceau& m : m_question.ligne) {
    if (m.etiquette < 0 || m.etiquette > 5) continue;
    Label& l = Nb[m.etiquette];
    const QString texte = question::texteEtiquette(m_question, m.etiquette);
    l.setCaption(texte);
    // Said from the value: "≈" where two tildes are drawn, a power's exponent raised.
    ditEnMots(l, m.sorte == Sorte::Environ ? m.texte : texte);
    if (m.sorte == Sorte::Puissance && m.etiquette + 1 < 6) {
      Nb[m.etiquette + 1].setCaption(question::texteEtiquette(m_question, m.etiquette + 1));
      ditEnMots(Nb[m.etiquette + 1], question::exposantBrut(m.exposant));
    }
  }
  BonneRéponse.setCaption(m_question.bonneReponse);
}

void Form1::afficheCorrection(question::Correction c) {
  m_correction = std::move(c);
  imprimeCorrection(Commentaire, m_correction, state.TailleCommentaire,
                    QColor::fromRgb(question::CouleurEnValeur));
  // A reader is told the lines' plain text, said in words through the box's lecture.
  Commentaire.setNomLu(question::lignesBrutes(m_correction).join(QLatin1Char('\n')));
  if (m_correction.ascenseur) dessineAscenseur(Dessin, *m_correction.ascenseur);
}
