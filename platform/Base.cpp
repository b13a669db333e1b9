#include "platform/Base.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

namespace {
// A device at exactly 96 dots per inch, so that measures do not depend on the screen.
const QImage& appareil96() {
  static QImage image = [] {
    QImage i(1, 1, QImage::Format_ARGB32);
    i.setDotsPerMeterX(3780);
    i.setDotsPerMeterY(3780);
    return i;
  }();
  return image;
}

QStringList lignes(const QString& texte) {
  QString t = texte;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return t.split(QLatin1Char('\r'));
}
}  // namespace

float largeurTexte(const QFont& font, const QString& texte) {
  QFontMetricsF fm(font, &appareil96());
  qreal plus = 0;
  for (const QString& l : lignes(texte)) plus = std::max(plus, fm.horizontalAdvance(l));
  return versTwips(plus);
}

float hauteurLigne(const QFont& font) {
  QFontMetricsF fm(font, &appareil96());
  return versTwips(fm.height());
}

float hauteurTexte(const QFont& font, const QString& texte) {
  return hauteurLigne(font) * static_cast<float>(lignes(texte).size());
}

void tailleDePolice(QFont& font, float points) {
  if (!std::isfinite(points) || points < 0.5f) points = 0.5f;
  if (points > 500.f) points = 500.f;
  font.setPointSizeF(points);
}
