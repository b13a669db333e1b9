// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Application.h"

#include <QFont>

ApplicationDuProgramme::Resolution::Resolution() {
  // Member order runs this before m_app is constructed; a non-empty value already in the
  // environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
}

ApplicationDuProgramme::ApplicationDuProgramme(int& argc, char** argv) : m_app(argc, argv) {
  QGuiApplication::setDesktopFileName(QStringLiteral("fr.zepharo.zepharo4e"));
  // policeInstallee reads these substitutes, and caches its answer per family, so they must
  // precede any measuring.
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
