// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Rendu.h"

#include "platform/Controls.h"

using question::Morceau;

namespace {

// Turns already computed values into calls on a picture box: a correction is walked line by line
// and piece by piece from the box's current position, while the elevator figure is first laid out
// to the box's size and then drawn, strokes before labels. Both lean on state the box keeps
// between calls (position, font, colours, pen), so what is changed for one piece is put back for
// the next.
bool estTexte(const Morceau& m) {
  return m.sorte != Morceau::Sorte::Tiret && m.sorte != Morceau::Sorte::Alinea &&
         m.sorte != Morceau::Sorte::Exposant;
}

}  // namespace

void imprimeCorrection(PictureBox& c, const question::Correction& v, float taille,
                       const QColor& enValeur) {
  // Measured once at the full size, so an exponent's rise and its return use the same height.
  const float h = c.textHeight(QStringLiteral("|"));
  for (const question::Ligne& l : v.lignes) {
    if (l.avance != 0) c.setCurrentY(c.currentY() + l.avance * h);
    // A quarter of the spare width goes on the left: in a box 400 wide, a line of 200 starts at
    // 50.
    if (l.auQuart) c.setCurrentX((c.width() - c.textWidth(question::texteBrut(l))) / 4);
    if (l.soulignee) c.setFontUnderline(true);
    const auto& m = l.morceaux;
    for (size_t i = 0; i < m.size(); ++i) {
      const bool tiretAvant = i > 0 && m[i - 1].sorte == Morceau::Sorte::Tiret;
      const bool tiretApres = i + 1 < m.size() && m[i + 1].sorte == Morceau::Sorte::Tiret;
      switch (m[i].sorte) {
        // This piece's text is never printed; its width alone sets the distance from the left
        // edge.
        case Morceau::Sorte::Alinea: c.setCurrentX(c.textWidth(m[i].texte)); break;
        case Morceau::Sorte::Exposant:
          // Smaller, a fifth of a line up, then back to the line and its size.
          c.setFontSize(taille * 0.81f);
          c.setCurrentY(c.currentY() - 0.2f * h);
          c.print(m[i].texte);
          c.setCurrentY(c.currentY() + 0.2f * h);
          c.setFontSize(taille);
          break;
        case Morceau::Sorte::Tiret:
          // The first hyphen ends the text before it, the second starts the text after it,
          // printed over the end of the first: a longer dash.
          if (i == 0 || !estTexte(m[i - 1])) c.print(QStringLiteral("-"));
          // Stepping back 0.6 of a hyphen makes the pair 1.4 hyphens wide.
          c.setCurrentX(c.currentX() - 0.6f * c.textWidth(QStringLiteral("-")));
          if (i + 1 >= m.size() || !estTexte(m[i + 1])) c.print(QStringLiteral("-"));
          break;
        default: {
          QString t = m[i].texte;
          // Joined to the text, the hyphen also takes its colour.
          if (tiretAvant) t.prepend(QLatin1Char('-'));
          if (tiretApres) t.append(QLatin1Char('-'));
          if (m[i].enValeur) {
            const QColor avant = c.foreColor();
            c.setForeColor(enValeur);
            c.print(t);
            c.setForeColor(avant);
          } else {
            c.print(t);
          }
        }
      }
    }
    // An open line leaves the position at its end, where the next one carries on.
    if (!l.ouverte) c.printLine();
    if (l.soulignee) c.setFontUnderline(false);
  }
}

void dessineAscenseur(PictureBox& d, const question::Ascenseur& e) {
  d.setAutoRedraw(true);
  d.cls();
  // Text is measured by the box itself, so the layout fits its current font.
  const question::Figure fig = question::dispose(
      e, d.scaleWidth(), d.scaleHeight(), [&](const QString& t) { return d.textWidth(t); },
      d.textHeight(QStringLiteral("|")));
  for (const question::Trait& t : fig.traits) {
    d.setDrawStyle(t.pointille ? StyleTrait::Pointille : StyleTrait::Plein);
    d.setDrawWidth(t.largeur);
    d.line(t.x1, t.y1, t.x2, t.y2, QColor::fromRgb(t.rgb));
  }
  for (const question::Inscription& i : fig.inscriptions) {
    d.setCurrentX(i.x);
    d.setCurrentY(i.y);
    d.printLine(i.texte);
  }
  d.setDrawWidth(1);
  d.show();
  d.setAutoRedraw(false);
}
