// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technologies (a screen reader) are told of the controls: labels and printed
// boxes are read as text, commands as push buttons, a box shown as a bar as a progress bar with
// its value; a control that is hidden, or placed out of the window, is not shown to them at all.
//
// The roles are given by a factory that the window installs once; it costs nothing until a
// reader asks. Changes are announced as the toolkit's own widgets announce theirs: the toolkit
// passes them on only to a reader that listens.
class QObject;
class QWidget;

namespace accessible {

// Installs the factory of the controls' accessible interfaces (once), and makes the program's
// window a frame for readers (a plain widget would be told as a filler).
void installe(QWidget* fenetre);

// Whether a widget is told to assistive technologies: shown, and at least partly inside its
// window, or holding the focus (a command placed out of sight that has the focus is what the
// reader follows).
bool expose(const QWidget* w);

}  // namespace accessible
