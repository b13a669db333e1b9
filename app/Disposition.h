#pragma once
// The window's layout, defined in layout/: app/ calls it through these functions only, and layout/
// works on a Form1& and calls nothing back in app/. Form1's layout handlers forward here.
class Form1;

// One chain of nested layout passes (a size change made by a pass lays the window out again at
// once, inside it). The window holds it; only the layout reads or changes it.
struct ChaineDispositions {
  int passes = 0;                 // passes open in the chain
  unsigned limitesCorrigees = 0;  // the size limits already corrected in the chain, one bit each
};

namespace disposition {
// The window's size changed: it is laid out for its inner size now. False when the chain of passes
// refused one more.
bool disposeFenetre(Form1& f);
// The inner area changed under the window while it keeps its size (given: the former inner area,
// in twips); the screen of a run follows it.
void suitInterieur(Form1& f, float ancienneLargeur, float ancienneHauteur);

// The handlers of the layout and of the options panel.
void Form_Resize(Form1& f);
void Form_MouseMove(Form1& f);
void Bandeau_MouseMove(Form1& f, int index);
void Options_Click(Form1& f);
void Options_MouseMove(Form1& f);
void LblZoom_Click(Form1& f, int index);
void LblForme_Click(Form1& f, int index);
void AppliqueZoom(Form1& f);
}  // namespace disposition
