// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel of the good answers required per activity. The panel edits a working copy
// (BonnesParActivite); the counts in force are the tags of the menu entries, written only when
// the panel is closed with "Quitter".
#include <cmath>

#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {
// The limits of a count of good answers, shown beside the box while one is being changed.
constexpr short BonnesMini = 8, BonnesMaxi = 40;
}  // namespace

void Form1::AfficheNbqt() {
  QString t;
  for (int i = 0; i < NombreActivites; ++i)
    t += QStringLiteral("\r") + NormaliseNombre(state.BonnesParActivite[i]);
  NbQLabel2.setCaption(t);
}

void Form1::NbqCombo1_Click() {
  // A count being edited is kept when it lies within the limits; anything else is dropped.
  if (NbqText1.visible()) {
    const double v = ValeurTexte(NbqText1.text());
    if (BonnesMini <= v && v <= BonnesMaxi) {
      if (state.ActiviteReglee >= 1 && state.ActiviteReglee <= NombreActivites)
        state.BonnesParActivite[state.ActiviteReglee - 1] = static_cast<short>(std::nearbyint(v));
      AfficheNbqt();
    }
  }
  // The list's text names the activity; the prompt (no choice made) counts as the last one.
  const QString choix = NbqCombo1.text();
  state.ActiviteReglee = NombreActivites;
  for (short i = 1; i < NombreActivites; ++i)
    if (choix == QStringLiteral("Activité (%1)").arg(i)) state.ActiviteReglee = i;
  NbqLabel3[2].setCaption(NormaliseNombre(BonnesMini));
  NbqLabel3[3].setCaption(NormaliseNombre(BonnesMaxi));
  NbqText1.setText(NormaliseNombre(state.BonnesParActivite[state.ActiviteReglee - 1]));
  for (Label& l : NbqLabel3) l.show();
  NbqText1.show();
  NbqText1.setFocus();
}

void Form1::NbqText1_Change() {
  const QString t = NbqText1.text();
  if (t.isEmpty()) return;
  // Digits only, and no zero in first place.
  QString garde;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9') && !(i == 0 && c == QLatin1Char('0')))
      garde += c;
  }
  // Writing the box raises this handler again; an unchanged text ends it there.
  if (garde != t) NbqText1.setText(garde);
}

void Form1::NbqCommand1_Click(int index) {
  if (index == 1) {
    for (int i = 0; i < NombreActivites; ++i)
      EtiMenu[i].setTag(NormaliseNombre(state.BonnesParActivite[i]));
    PicNbQ.hide();
    Menu.setFocus();
  } else if (index == 0) {
    for (int i = 0; i < NombreActivites; ++i)
      state.BonnesParActivite[i] =
          static_cast<short>(std::nearbyint(ValeurTexte(EtiMenu[i].tag())));
    AfficheNbqt();
    NbQPicture1.setFocus();
  }
}

void Form1::NbqCommand2_Click() {
  NbQPicture1.setFocus();
  for (int i = 0; i < NombreActivites; ++i)
    state.BonnesParActivite[i] = ficheActivite(i).bonnesDemandees;
  AfficheNbqt();
}

void Form1::NbqCommand3_Click() {
  if (m_modeReglages == ModeReglages::Consultation) {
    m_modeReglages = ModeReglages::Modification;
    NbqLabel0.hide();
    NbqCommand2.hide();
    setDefaultCommand(&NbqCommand3);
    NbqCommand3.setCaption(QStringLiteral("OK"));
    NbqCombo1.show();
  } else {
    m_modeReglages = ModeReglages::Consultation;
    NbqCombo1_Click();
    for (Label& l : NbqLabel3) l.hide();
    NbqText1.hide();
    NbqCombo1.hide();
    NbqLabel0.show();
    setDefaultCommand(&NbqCommand1[1]);
    NbqCommand2.show();
    NbqCommand3.setCaption(QStringLiteral("Modifier"));
  }
  NbQPicture1.setFocus();
}
