// Judging of the answer and the end of a run.
#include "app/Form1.h"

void Form1::CorrigeReponse() {
  Timer1.setEnabled(false);
  RéponseBox.hide();
  RéponseBox.setEnabled(false);
}
