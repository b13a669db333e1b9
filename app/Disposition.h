// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's layout: the size limits, the freeze during a run, the size memory, the scale factor
// and the places of every control, and the options panel of the window's size and format.
//
// The window holds one Disposition and reaches the layout only through it. Its functions are
// defined in layout/, which works on the Form1& it is given and calls no function of app/.
class Form1;

class Disposition {
 public:
  explicit Disposition(Form1& fenetre) : m_f(fenetre) {}
  Disposition(const Disposition&) = delete;
  Disposition& operator=(const Disposition&) = delete;

  // The inner area changed under the window while it keeps its frame (given: the former inner
  // area, in twips): the screen of a run follows it.
  void interieurDeplace(float ancienneLargeur, float ancienneHauteur);

  // The handlers of the layout and of the options panel; the window's handlers of the same names
  // forward to them. Form_Resize is also the pass made on every change of the window's size or
  // state.
  void Form_Resize();
  void Form_MouseMove();
  void Bandeau_MouseMove(int index);
  void Options_Click();
  void Options_MouseMove();
  void LblZoom_Click(int index);
  void LblForme_Click(int index);
  void AppliqueZoom();
  // The notebook screen's places for the current size (every layout pass makes them too).
  void disposeCarnet();
  // The place of the menu's line of the session of work, after its text changed (every layout
  // pass makes it too).
  void disposeSeance();

 private:
  Form1& m_f;
  // The guard of the resize loop: the passes open in the current chain of nested passes, and the
  // size limits already corrected in that chain (one bit each).
  int m_passes = 0;
  unsigned m_limitesCorrigees = 0;
};
