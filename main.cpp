#include <QApplication>
#include <QFont>

#include "app/Form1.h"
#include "platform/Clock.h"
#include "platform/Random.h"

int main(int argc, char** argv) {
  // Twips are counted at 96 dots per inch; fonts are measured and drawn at that resolution.
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  SystemClock clock;
  SystemRandom random;
  Form1 fenetre(clock, random);
  fenetre.Form_Load();
  fenetre.show();
  return app.exec();
}
