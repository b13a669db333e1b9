// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Base.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <optional>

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

QFont policeInstallee(const QFont& font) {
  static QHash<QString, QString> installees;
  const QString famille = font.family();
  auto i = installees.constFind(famille);
  if (i == installees.constEnd()) {
    const QStringList familles = QFontDatabase::families();
    QString installee = famille;
    if (!familles.contains(famille, Qt::CaseInsensitive))
      for (const QString& s : QFont::substitutes(famille))
        if (familles.contains(s, Qt::CaseInsensitive)) {
          installee = s;
          break;
        }
    i = installees.insert(famille, installee);
  }
  if (i.value() == famille) return font;
  // The fonts drawn are kept, so that each keeps the toolkit's font objects it has loaded.
  static QHash<QFont, QFont> remplacees;
  if (const auto r = remplacees.constFind(font); r != remplacees.constEnd()) return r.value();
  if (remplacees.size() >= 4096) remplacees.clear();
  QFont f(font);
  f.setFamily(i.value());
  return remplacees.insert(font, f).value();
}

float largeurTexte(const QFont& font, const QString& texte) {
  // The same texts are measured in the same fonts over and over (each layout pass, each paint of
  // a label): a text is laid out once per font and size, and its width kept. The store is
  // emptied when it grows large, so that the answers typed in a long sitting cannot fill it.
  static QHash<std::pair<QFont, QString>, float> mesurees;
  const std::pair<QFont, QString> cle(font, texte);
  if (const auto i = mesurees.constFind(cle); i != mesurees.constEnd()) return i.value();
  QFontMetricsF fm(policeInstallee(font), &appareil96());
  qreal plus = 0;
  for (const QString& l : lignes(texte)) plus = std::max(plus, fm.horizontalAdvance(l));
  if (mesurees.size() >= 4096) mesurees.clear();
  return mesurees.insert(cle, versTwips(plus)).value();
}

LigneDePolice ligneDePolice(const QFont& font) {
  // Comic Sans MS is often missing, and the font that stands in for it (Comic Neue) has a much
  // shorter line: 1.15 em against 1.39 em. Every height the window takes from its texts (sized
  // labels, printed lines, the bars' values, the correction box) was meant for the longer line, so
  // a stand-in is given the line of Comic Sans MS: 2257 units above the baseline and 597 below,
  // of 2048 to the em.
  static std::optional<bool> remplacee;
  const QString comic = QStringLiteral("Comic Sans MS");
  if (font.family() == comic) {
    if (!remplacee) remplacee = !QFontDatabase::families().contains(comic, Qt::CaseInsensitive);
    if (*remplacee) {
      const qreal em = font.pointSizeF() * 96.0 / 72.0;
      return {em * 2257 / 2048, em * (2257 + 597) / 2048};
    }
  }
  QFontMetricsF fm(policeInstallee(font), &appareil96());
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
