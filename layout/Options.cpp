// The options panel: size and format of the window.
#include "app/Form1.h"

void Form1::Options_Click() { PictZoom.show(); }
void Form1::Options_MouseMove() {
  Options.setBackColor(RGB(149, 157, 255));
  Rapide[0].setBackColor(Bandeau[0].backColor());
  Rapide[1].setBackColor(Bandeau[0].backColor());
}
void Form1::LblZoom_Click(int) {}
void Form1::LblForme_Click(int) {}
void Form1::AppliqueZoom() {}
