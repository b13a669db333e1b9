// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Icone.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {
QPixmap dessine(int taille) {
  QPixmap p(taille, taille);
  p.fill(QColor(255, 251, 240));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing, true);
  // The figure lies on a 4 by 4 grid: at 64 pixels the margin is 8 and a unit 12, so pt(4, 4)
  // falls on (56, 56).
  const double marge = taille / 8.0, u = (taille - 2 * marge) / 4.0;
  auto pt = [&](double x, double y) { return QPointF(marge + x * u, marge + y * u); };
  QPen pen(QColor(96, 104, 230));
  // Of the sizes drawn, only 16 needs the floor: its sixteenth would be 1 pixel.
  pen.setWidthF(std::max(1.5, taille / 16.0));
  pen.setJoinStyle(Qt::RoundJoin);
  pen.setCapStyle(Qt::RoundCap);
  g.setPen(pen);
  g.drawPolyline(QPolygonF({pt(2, 0), pt(4, 0), pt(0, 4), pt(2, 4), pt(3, 3)}));
  g.drawPolyline(QPolygonF({pt(2, 0), pt(2, 2), pt(4, 4), pt(4, 2), pt(3, 1)}));
  return p;
}
}  // namespace

QIcon iconeZepharo() {
  QIcon icone;
  // Drawn anew per size, so that the stroke keeps its minimum width.
  for (int t : {16, 24, 32, 48, 64, 128}) icone.addPixmap(dessine(t));
  return icone;
}
