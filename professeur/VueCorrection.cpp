// SPDX-License-Identifier: GPL-3.0-or-later
#include "professeur/VueCorrection.h"

#include <QPainter>
#include <QPainterPath>

namespace professeur {

namespace {

// Shows a question and its correction, built from JSON when it parses and from plain text
// otherwise. montre fills the members and a plain version for screen readers, then asks for a new
// layout and a repaint. dispose serves both measuring and painting: without a painter it only
// computes the height. The two agree as long as y, and x in ligne, advance outside the tests on p.
constexpr int Marge = 8;
constexpr int CoteFigure = 180;

QColor couleurDe(unsigned rgb) { return QColor::fromRgb(rgb); }

// A line's pieces from the left edge x at the baseline y; the width used. Draws when p is set.
qreal ligne(const question::Ligne& l, qreal x0, qreal y, const QFont& police, QPainter* p,
            const QColor& encre) {
  QFont petite = police;
  petite.setPointSizeF(police.pointSizeF() * 0.7);
  const QFontMetricsF m(police), mp(petite);
  // Superscripts are raised by 45 % of the main font's ascent: 9 pixels for an ascent of 20.
  const qreal monte = m.ascent() * 0.45;
  qreal x = x0;
  auto ecrit = [&](const QString& t, bool exposant, bool vert) {
    const QFontMetricsF& mm = exposant ? mp : m;
    if (p) {
      p->setFont(exposant ? petite : police);
      p->setPen(vert ? couleurDe(question::CouleurEnValeur) : encre);
      p->drawText(QPointF(x, y - (exposant ? monte : 0)), t);
    }
    // Advances without a painter too, with the metrics of the font the piece uses, since the width
    // returned depends on it.
    x += mm.horizontalAdvance(t);
  };
  for (const question::Morceau& c : l.morceaux) {
    switch (c.sorte) {
      case question::Morceau::Sorte::Exposant: ecrit(c.texte, true, c.enValeur); break;
      case question::Morceau::Sorte::Puissance:
        ecrit(QStringLiteral("× 10"), false, c.enValeur);
        ecrit(c.exposant, true, c.enValeur);
        break;
      case question::Morceau::Sorte::Tiret: ecrit(QString(QChar(0x2013)), false, c.enValeur); break;
      case question::Morceau::Sorte::Environ: ecrit(QStringLiteral("≈"), false, c.enValeur); break;
      case question::Morceau::Sorte::Alinea:
        // The text is not drawn: its width sets a stop measured from the left edge. With x0 at 8
        // and a width of 40, x moves to 48, but a line already at 60 stays there.
        x = std::max(x, x0 + m.horizontalAdvance(c.texte));
        break;
      default: ecrit(c.texte, false, c.enValeur); break;
    }
  }
  // Drawn after the pieces, once x gives the line's full width.
  if (p && l.soulignee) {
    p->setPen(encre);
    p->drawLine(QPointF(x0, y + 2), QPointF(x, y + 2));
  }
  return x - x0;
}

}  // namespace

VueCorrection::VueCorrection(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setFocusPolicy(Qt::StrongFocus);  // reached with Tab, so that a reader says it
  setAccessibleName(QStringLiteral("Correction"));
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void VueCorrection::vide() {
  m_titre.clear();
  m_question.reset();
  m_questionTexte.clear();
  m_correction.reset();
  m_lignesTexte.clear();
  m_brut.clear();
  setAccessibleDescription({});
  // The height depends on the content, so the layout must ask for it again.
  updateGeometry();
  update();
}

void VueCorrection::montre(const QString& titre, const QString& valeurQuestion,
                           const QString& question, const QString& valeurCorrection,
                           const QString& texte) {
  // Only one of each pair, parsed or plain, is set below, so what the previous correction left
  // must go first.
  vide();
  m_titre = titre;
  m_questionTexte = question;
  if (const auto q = question::questionDeJson(valeurQuestion.toUtf8()))
    m_question = question::ligneImprimee(*q);
  m_correction = question::correctionDeJson(valeurCorrection.toUtf8());
  // The plain text is used only when the correction does not parse; its empty lines are dropped.
  if (!m_correction) m_lignesTexte = texte.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QStringList brut{m_titre, m_question ? question::texteBrut(*m_question) : m_questionTexte};
  brut << (m_correction ? question::lignesBrutes(*m_correction) : m_lignesTexte);
  // QString() equals any empty string, so missing parts leave no blank line in the description.
  brut.removeAll(QString());
  m_brut = brut.join(QLatin1Char('\n'));
  setAccessibleDescription(m_brut);
  updateGeometry();
  update();
}

int VueCorrection::dispose(int largeur, QPainter* p) const {
  QFont police = font();
  QFont gras = police;
  gras.setBold(true);
  const QFontMetricsF m(police);
  const qreal pas = m.height() * 1.3;
  const QColor encre = palette().color(QPalette::Text);
  const bool figure = m_correction && m_correction->ascenseur;
  // The right edge left to the text: for a width of 480, 472 without a figure and 284 with one.
  const qreal droite = largeur - Marge - (figure ? CoteFigure + Marge : 0);
  qreal y = Marge;
  if (!m_titre.isEmpty()) {
    if (p) {
      p->setFont(gras);
      p->setPen(encre);
      p->drawText(QRectF(Marge, y, largeur - 2 * Marge, pas), Qt::AlignLeft | Qt::AlignVCenter,
                  QFontMetricsF(gras).elidedText(m_titre, Qt::ElideRight, largeur - 2 * Marge));
    }
    y += pas;
  }
  if (m_question) {
    ligne(*m_question, Marge, y + m.ascent(), gras, p, encre);
    y += pas;
  } else if (!m_questionTexte.isEmpty()) {
    if (p) {
      p->setFont(gras);
      p->setPen(encre);
      p->drawText(QPointF(Marge, y + m.ascent()), m_questionTexte);
    }
    y += pas;
  }
  // The figure starts level with the first line of the correction, beside the text.
  const qreal haut = y;
  if (m_correction) {
    for (const question::Ligne& l : m_correction->lignes) {
      y += l.avance * m.height();
      qreal x = Marge;
      if (l.auQuart)
        x += std::max<qreal>(0, (droite - Marge - ligne(l, 0, 0, police, nullptr, encre)) / 4);
      ligne(l, x, y + m.ascent(), police, p, encre);
      y += pas;
    }
    if (figure) {
      const qreal w = CoteFigure, h = CoteFigure * 0.85;
      const qreal gauche = largeur - Marge - w;
      if (p) {
        // The figure is laid out from its own corner, hence the translation below, undone by
        // restore.
        const question::Figure f = question::dispose(
            *m_correction->ascenseur, float(w), float(h),
            [&](const QString& t) { return float(m.horizontalAdvance(t)); }, float(m.height()));
        p->save();
        p->translate(gauche, haut);
        p->setPen(palette().color(QPalette::Mid));
        p->drawRect(QRectF(0, 0, w, h));
        for (const question::Trait& t : f.traits) {
          QPen pen{couleurDe(t.rgb)};
          pen.setWidth(t.largeur);
          pen.setStyle(t.pointille ? Qt::DotLine : Qt::SolidLine);
          p->setPen(pen);
          p->drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
        }
        p->setFont(police);
        p->setPen(QColor(0, 0, 128));
        for (const question::Inscription& i : f.inscriptions)
          p->drawText(QPointF(i.x, i.y + m.ascent()), i.texte);
        p->restore();
      }
      // Lines shorter than the figure still leave room for it: its height is 153, so y is at least
      // haut + 161. This holds when measuring too.
      y = std::max(y, haut + h + Marge);
    }
  } else {
    for (const QString& t : m_lignesTexte) {
      if (p) {
        p->setFont(police);
        p->setPen(encre);
        p->drawText(QPointF(Marge, y + m.ascent()), t);
      }
      y += pas;
    }
  }
  // Rounded up, so that a fraction of a pixel is not cut off at the bottom.
  return int(std::ceil(y + Marge));
}

int VueCorrection::heightForWidth(int largeur) const { return dispose(largeur, nullptr); }

QSize VueCorrection::sizeHint() const { return {480, heightForWidth(480)}; }

void VueCorrection::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  dispose(width(), &p);
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // Painted last, over the content, and inset by one pixel so that the two-pixel pen stays
    // inside the widget.
    p.drawRect(rect().adjusted(1, 1, -1, -1));
  }
}

}  // namespace professeur
