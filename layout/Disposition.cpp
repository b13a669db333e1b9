// The window's layout on every size change.
#include "app/Echelle.h"
#include "app/Form1.h"

void Form1::Form_Resize() {
  if (windowState() == EtatFenetre::Reduit || state.FormePrete == 0) return;
  const float W = width(), H = height();
  const float a = (H + 15) / 7200.0f, b = W / 9600.0f;
  state.Zoom = a < b ? a : b;
  state.TailleCommentaire = TaillePolice(state.Zoom, 54, 0.15f);
}

void Form1::Bandeau_MouseMove(int) {
  Options.setBackColor(Bandeau[0].backColor());
  Rapide[0].setBackColor(Bandeau[0].backColor());
  Rapide[1].setBackColor(Bandeau[0].backColor());
  if (windowState() == EtatFenetre::Normal && Menu.visible()) Options.show();
}
