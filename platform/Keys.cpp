// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

// Turns Qt key events into the code and shift pairs of the keyboard rules, and filters the
// application's events for those of one window. A first press is translated, remembered by native
// scan code and offered to the key-down callback, whose answer decides whether the event stops
// there. The release takes the remembered code back, or is translated afresh when there is none,
// and goes to the key-up callback. The translation tries the named keys first, then digits, the
// accented top row, letters and punctuation, and gives nothing for the rest.
std::optional<CodeTouche> traduitTouche(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers();
  int mods = 0;
  if (m & Qt::ShiftModifier) mods |= touche::Shift;
  if (m & Qt::ControlModifier) mods |= touche::Ctrl;
  if (m & Qt::AltModifier) mods |= touche::Alt;
  // Digits and punctuation drop the Shift actually held, since another layout may need it where
  // this one does not; each case below puts back the Shift its code calls for.
  const int sansShift = mods & ~touche::Shift;
  const bool pave = m & Qt::KeypadModifier;

  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return CodeTouche{touche::Entree, mods};
    case Qt::Key_Escape: return CodeTouche{touche::Echap, mods};
    case Qt::Key_Space: return CodeTouche{touche::Espace, mods};
    case Qt::Key_End: return CodeTouche{touche::Fin, mods};
    case Qt::Key_Delete: return CodeTouche{touche::Suppr, mods};
    case Qt::Key_Backspace: return CodeTouche{touche::Retour, mods};
    case Qt::Key_Pause: return CodeTouche{touche::Pause, mods};
    case Qt::Key_Tab: return CodeTouche{touche::Tab, mods};
    // Qt reports Shift+Tab as a key of its own, so it is brought back to Tab with the Shift bit
    // set.
    case Qt::Key_Backtab: return CodeTouche{touche::Tab, mods | touche::Shift};
    case Qt::Key_Up: return CodeTouche{touche::Haut, mods};
    case Qt::Key_Down: return CodeTouche{touche::Bas, mods};
    default: break;
  }

  // The character typed: for Ctrl and Alt chords the text is a control code, so letters are
  // taken from the key itself.
  QChar c;
  if (!e.text().isEmpty() && e.text().at(0).isPrint()) c = e.text().at(0);
  else if (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z) c = QChar('A' + (e.key() - Qt::Key_A));
  else if (e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9) c = QChar('0' + (e.key() - Qt::Key_0));
  else if (e.key() < 0x7f && e.key() > 0x20) c = QChar(e.key());
  if (c.isNull()) return std::nullopt;

  if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
    const int d = c.unicode() - '0';
    // A keypad 7 gives 96 + 7 = 103 without Shift, a top-row 7 gives 48 + 7 = 55 with Shift forced
    // on.
    if (pave) return CodeTouche{96 + d, sansShift};
    return CodeTouche{48 + d, sansShift | touche::Shift};  // the top-row digits need Shift
  }
  // The other characters of the French top row are the digit keys without Shift: the menu takes
  // them as its digits; while answering they type nothing, a digit needing Shift there.
  const char16_t rangeeDuHaut[10] = {u'\u00E0', u'&', u'\u00E9', u'"', u'\'',
                                     0,         0,    u'\u00E8', u'_', u'\u00E7'};
  // The index is the digit: é stands at 2 and gives 50. The zeros at 5 and 6 are skipped because (
  // and - are handled in the switch below, where the keypad's minus must be told apart.
  for (int d = 0; d < 10; ++d)
    if (rangeeDuHaut[d] != 0 && c.unicode() == rangeeDuHaut[d]) return CodeTouche{48 + d, sansShift};
  // Both cases of a letter give the capital's code, a and A alike 65, and the real Shift bit is
  // kept. Accented letters fall outside A to Z.
  if (c.isLetter() && c.toUpper().unicode() >= 'A' && c.toUpper().unicode() <= 'Z')
    return CodeTouche{c.toUpper().unicode(), mods};
  switch (c.unicode()) {
    case '(': return CodeTouche{53, sansShift};
    case '-': return CodeTouche{pave ? 109 : 54, sansShift};
    case ')': return CodeTouche{219, sansShift};
    case '*': return CodeTouche{pave ? 106 : 220, sansShift};
    case ',': return CodeTouche{pave ? 110 : 188, sansShift};
    case '.': return pave ? CodeTouche{110, sansShift} : CodeTouche{190, sansShift | touche::Shift};
    default: return std::nullopt;
  }
}

KeyPreview::KeyPreview(QWidget* window, std::function<void(int, int)> onKeyUp,
                       std::function<bool(int, int)> onKeyDown)
    : m_window(window), m_onKeyUp(std::move(onKeyUp)), m_onKeyDown(std::move(onKeyDown)) {
  qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
  // qApp is null when the application object is destroyed before this one.
  if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::KeyRelease) return false;
  auto* w = qobject_cast<QWidget*>(obj);
  if (!w || !m_window || (w != m_window && !m_window->isAncestorOf(w))) return false;
  auto* e = static_cast<QKeyEvent*>(ev);
  // The type is compared too, so that a release reusing the address of its press still counts.
  if (ev == m_dernierVu && e->key() == m_derniereTouche && ev->type() == m_dernierType)
    return false;
  m_dernierVu = ev;
  m_derniereTouche = e->key();
  m_dernierType = ev->type();
  const quint32 scan = e->nativeScanCode();
  if (ev->type() == QEvent::KeyPress) {
    // Alt+F4 closes the window where no window manager takes it first.
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier) && !e->isAutoRepeat()) {
      m_window->close();
      return true;
    }
    const auto code = traduitTouche(*e);
    // Stored before the callback runs, so the release finds its code even when the press is
    // consumed. A scan code of 0 identifies no key and is not stored.
    if (scan != 0 && !e->isAutoRepeat() && code) m_pressions.insert(scan, *code);
    if (code && m_onKeyDown && !e->isAutoRepeat()) return m_onKeyDown(code->keyCode, code->shift);
    return false;
  }
  if (e->isAutoRepeat()) return false;
  std::optional<CodeTouche> code;
  if (scan != 0 && m_pressions.contains(scan)) code = m_pressions.take(scan);
  else code = traduitTouche(*e);
  if (code && m_onKeyUp) m_onKeyUp(code->keyCode, code->shift);
  return false;
}
