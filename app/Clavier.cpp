// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key handler: it sees every key released in the window first and drives the
// screens; while answering it hands the editing keys to the cycle's rules (app/Saisie.cpp) and
// writes the answer they give into the state and the box.
#include "app/Cycle.h"
#include "app/Form1.h"

void Form1::Form_KeyUp(int KeyCode, int Shift) {
  if (ecran() == Ecran::Reglages) return;
  if (ecran() == Ecran::Carnet) {
    toucheCarnet(KeyCode, Shift);
    return;
  }
  if (ecran() == Ecran::Menu) {
    if (KeyCode == touche::Echap && Menu.visible()) Terminer();
    else if (KeyCode == 67 && carnetDemande()) AfficheCarnet();
    else if (KeyCode == 86 && EtiRevisions.visible()) lanceRevision();
    else if (KeyCode == 83 && Shift == 0 && EtiSeance.visible()) EtiSeance_Click();
    else if (KeyCode >= 49 && KeyCode <= 57) EtiMenu_Click(KeyCode - 49);
    else if (KeyCode >= 97 && KeyCode <= 105) EtiMenu_Click(KeyCode - 97);
    else if (KeyCode == 80 && Shift == touche::Ctrl) PicNbQ.show();
    else if (KeyCode == touche::Bas || (KeyCode == touche::Tab && Shift == 0)) deplaceFocusMenu(1);
    else if (KeyCode == touche::Haut || (KeyCode == touche::Tab && Shift == touche::Shift))
      deplaceFocusMenu(-1);
    else if (KeyCode == touche::Entree) {
      // The entry that has the focus starts, as a click on it would.
      for (int i = 0; i < NombreActivites; ++i)
        if (EtiMenu[i].hasFocus()) EtiMenu_Click(i);
      if (Options.hasFocus()) Options_Click();
      if (EtiSeance.hasFocus()) EtiSeance_Click();
    }
    return;
  }
  if (Vu.visible()) {
    if (!Fin.visible()) {
      if (KeyCode == touche::Espace && Label2.visible()) apresVerdict();
    } else if (KeyCode == 82 && Label2.visible()) {
      Fin.hide();
      Quitter_Click();
    }
    return;
  }
  if (!RéponseBox.visible()) return;
  if (KeyCode == touche::Entree) {
    EntréeRéponse_Click();
    return;
  }
  if (KeyCode == touche::Echap) {
    AfficheMenu();
    return;
  }

  const bool sansAltNiCtrl = (Shift & (touche::Alt | touche::Ctrl)) == 0;

  if (KeyCode == touche::Fin && sansAltNiCtrl) {
    state.ReponseTapee = QStringLiteral("Fin");
    EntréeRéponse_Click();
    return;
  }
  if (KeyCode == touche::Pause && sansAltNiCtrl) {
    if (state.EnPause == 0) {
      state.EnPause = -1;
      Rapide[2].setToolTip(QString());
      Timer1.setEnabled(false);
    }
    return;
  }

  // The activity's own key first; then the common editing, whose new answer goes into the state
  // and the box.
  Activity* a = activite(state.Activite);
  if (!a || !a->touche(*this, KeyCode, Shift, RéponseBox.selStart())) {
    const cycle::Champ champ{state.ReponseTapee, RéponseBox.text(), RéponseBox.selStart(),
                             RéponseBox.selLength()};
    const cycle::RegleSaisie regle{RéponseBox.maxLength(), !a || a->accepteSigne(),
                                   a && a->accepteParentheses()};
    if (const auto e = cycle::editeReponse(champ, regle, KeyCode, Shift)) {
      state.ReponseTapee = e->texte;
      RéponseBox.setText(e->texte);
      RéponseBox.setSelStart(e->caret);
    }
  }

  // The box is redrawn; the activity may then follow the answer with the rest of the line.
  RéponseBox.refresh();
  if (a) a->apresTouche(*this);
}

void Form1::RéponseBox_LostFocus(QWidget* vers) {
  if (RéponseBox.visible() &&
      (state.ReponseTapee.isEmpty() || vers != EntréeRéponse.widget()))
    RéponseBox.setFocus();
}
