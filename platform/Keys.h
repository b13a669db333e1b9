// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key codes of the keyboard rules: a key is its code and a shift state (bit 1 Shift, 2 Ctrl,
// 4 Alt). Codes are given as a French keyboard would give them, but they are taken from the
// character the key produced, so that every layout types the same characters.
#include <QObject>
#include <QPointer>
#include <QHash>
#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace touche {
constexpr int Retour = 8, Tab = 9, Entree = 13, Pause = 19, Echap = 27, Espace = 32, Fin = 35,
              Haut = 38, Bas = 40, Suppr = 46;
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}  // namespace touche

struct CodeTouche {
  int keyCode = 0;
  int shift = 0;
  bool operator==(const CodeTouche&) const = default;
};

// The code of a key event, from its character; nothing for keys the rules do not know.
std::optional<CodeTouche> traduitTouche(const QKeyEvent& e);

// Sees every key of one window first. The rules act on the release; the code is taken from the
// matching press (same native scan code), since under X11 the release of a shifted key can come
// after Shift is let go. Auto-repeated releases are ignored.
class KeyPreview : public QObject {
 public:
  KeyPreview(QWidget* window, std::function<void(int keyCode, int shift)> onKeyUp,
             std::function<bool(int keyCode, int shift)> onKeyDown = {});
  ~KeyPreview() override;

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override;

 private:
  QPointer<QWidget> m_window;
  std::function<void(int, int)> m_onKeyUp;
  std::function<bool(int, int)> m_onKeyDown;
  QHash<quint32, CodeTouche> m_pressions;
  // A key event that no widget accepts travels up to the parents, and the filter sees it again
  // each time: only its first sight counts.
  const QEvent* m_dernierVu = nullptr;
  int m_derniereTouche = 0;
  int m_dernierType = 0;
};
