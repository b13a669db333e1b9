// SPDX-License-Identifier: GPL-3.0-or-later
// The window is built while the font configuration is read on a thread of its own: building it
// must not reach fontconfig on the window's thread, or the configuration would be read a second
// time there, and the start-up would wait for it. The calls the toolkit makes into fontconfig are
// counted by functions of the same names in this program, which pass them on; after the wait the
// window is laid out and painted, which must reach fontconfig (or the count would prove nothing).
//
//   zepharo-demarrage-polices   exit 0 when the window was built without fontconfig
#include <QApplication>
#include <QImage>
#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "app/Form1.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

std::thread::id g_fenetre;
std::atomic<int> g_appels{0};

template <typename F>
F suivante(F, const char* nom) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nom));
}

void compte() {
  if (std::this_thread::get_id() == g_fenetre) ++g_appels;
}

}  // namespace

// The entry points through which the toolkit's font database reads the configuration.
extern "C" {
FcConfig* FcConfigGetCurrent() {
  compte();
  static const auto f = suivante(&FcConfigGetCurrent, "FcConfigGetCurrent");
  return f();
}
FcFontSet* FcFontList(FcConfig* c, FcPattern* p, FcObjectSet* os) {
  compte();
  static const auto f = suivante(&FcFontList, "FcFontList");
  return f(c, p, os);
}
FcBool FcConfigSubstitute(FcConfig* c, FcPattern* p, FcMatchKind k) {
  compte();
  static const auto f = suivante(&FcConfigSubstitute, "FcConfigSubstitute");
  return f(c, p, k);
}
FcPattern* FcFontMatch(FcConfig* c, FcPattern* p, FcResult* r) {
  compte();
  static const auto f = suivante(&FcFontMatch, "FcFontMatch");
  return f(c, p, r);
}
FcFontSet* FcFontSort(FcConfig* c, FcPattern* p, FcBool trim, FcCharSet** csp, FcResult* r) {
  compte();
  static const auto f = suivante(&FcFontSort, "FcFontSort");
  return f(c, p, trim, csp, r);
}
}

int main(int argc, char** argv) {
  g_fenetre = std::this_thread::get_id();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ApplicationDuProgramme application(argc, argv);
  ManualClock clock(1000);
  SystemRandom random;
  Form1 f(clock, random);
  const int avant = g_appels;
  application.attendsLesPolices();
  f.Form_Load();
  f.show();
  QCoreApplication::processEvents();
  const QImage image = f.grab().toImage();
  const int apres = g_appels - avant;
  std::printf("calls into fontconfig on the window's thread: %d while it was built, %d after\n",
              avant, apres);
  return avant == 0 && apres > 0 && !image.isNull() ? 0 : 1;
}
