// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmark's programs share: the resident memory, a clock every process reads alike,
// and the first paint of a window reported once it is done.
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <functional>

namespace mesure {

// Resident memory of this process, in MiB.
inline double rssMio() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

// Nanoseconds of the system's monotonic clock: the same clock in every process, so that a child
// can tell its parent when something happened.
inline long long instantNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Calls back once, after the first paint of a window (or of one of its children) is over: the
// call is queued behind the paint, so the painted frame has been handed to the platform.
class PremierePeinture : public QObject {
 public:
  PremierePeinture(QWidget* w, std::function<void()> ensuite) : m_w(w), m_ensuite(std::move(ensuite)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (m_fait || e->type() != QEvent::Paint) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (w != m_w && !(w && m_w->isAncestorOf(w))) return false;
    m_fait = true;
    qApp->removeEventFilter(this);
    QMetaObject::invokeMethod(this, [this] { m_ensuite(); }, Qt::QueuedConnection);
    return false;
  }

 private:
  QWidget* m_w;
  std::function<void()> m_ensuite;
  bool m_fait = false;
};

// The line a child prints after its first paint: when it was painted, and its resident memory.
inline void rapportePeinture() {
  std::printf("peint %lld %.2f\n", instantNs(), rssMio());
  std::fflush(stdout);
}

}  // namespace mesure
