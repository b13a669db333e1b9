#include "platform/Base.h"

#include <QFontInfo>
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

LigneDePolice ligneDePolice(const QFont& font) {
  // Comic Sans MS is often missing, and the font that stands in for it (Comic Neue) has a much
  // shorter line: 1.15 em against 1.39 em. Every height the window takes from its texts (sized
  // labels, printed lines, the bars' values, the correction box) was meant for the longer line, so
  // a stand-in is given the line of Comic Sans MS: 2257 units above the baseline and 597 below,
  // of 2048 to the em.
  static const bool remplacee =
      QFontInfo(QFont(QStringLiteral("Comic Sans MS"))).family() != QStringLiteral("Comic Sans MS");
  if (remplacee && font.family() == QStringLiteral("Comic Sans MS")) {
    const qreal em = font.pointSizeF() * 96.0 / 72.0;
    return {em * 2257 / 2048, em * (2257 + 597) / 2048};
  }
  QFontMetricsF fm(font, &appareil96());
  return {fm.ascent(), fm.height()};
}

float hauteurLigne(const QFont& font) { return versTwips(ligneDePolice(font).hauteur); }

float hauteurTexte(const QFont& font, const QString& texte) {
  return hauteurLigne(font) * static_cast<float>(lignes(texte).size());
}

void tailleDePolice(QFont& font, float points) {
  if (!std::isfinite(points) || points < 0.5f) points = 0.5f;
  if (points > 500.f) points = 500.f;
  font.setPointSizeF(points);
}
