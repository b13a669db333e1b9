// The settings panel of the good answers required per activity.
#include "app/Form1.h"
#include "numbers/Nombres.h"

void Form1::AfficheNbqt() {
  QString t;
  for (int i = 0; i < 9; ++i) t += QStringLiteral("\r") + NormaliseNombre(state.BonnesParActivite[i]);
  NbQLabel2.setCaption(t);
}

void Form1::NbqCombo1_Click() {}
void Form1::NbqText1_Change() {}
void Form1::NbqCommand1_Click(int) {}
void Form1::NbqCommand2_Click() {}
void Form1::NbqCommand3_Click() {}
