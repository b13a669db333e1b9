// The window's key handler: it sees every key released in the window first and drives the
// screens; while answering it builds the typed answer.
#include "app/Form1.h"

void Form1::Form_KeyUp(int KeyCode, int Shift) {
  if (PicNbQ.visible()) return;
  if (!LblEnonceQuestion.visible()) {
    if (KeyCode == touche::Echap && Menu.visible()) Terminer();
    else if (KeyCode >= 49 && KeyCode <= 57) EtiMenu_Click(KeyCode - 49);
    else if (KeyCode >= 97 && KeyCode <= 105) EtiMenu_Click(KeyCode - 97);
    else if (KeyCode == 80 && Shift == touche::Ctrl) PicNbQ.show();
    return;
  }
  if (Vu.visible()) {
    if (!Fin.visible()) {
      if (KeyCode == touche::Espace && Label2.visible()) {
        Faux.hide();
        BonneRéponse.hide();
        NouvelleQuestion();
      }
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
}

void Form1::RéponseBox_LostFocus(QWidget* vers) {
  if (RéponseBox.visible() &&
      (state.ReponseTapee.isEmpty() || vers != EntréeRéponse.widget()))
    RéponseBox.setFocus();
}
