// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// While a control that holds the focus is hidden or disabled by the program: the focus is not
// passed on (see retientLeFocus).
bool g_focusRetenu = false;

// The widget behind a label or a picture box: it paints through its control and reports the
// mouse to it. The control may be gone first; the widget then stays quiet.
class SurfaceWidget : public QWidget {
 public:
  SurfaceWidget(Control* c, std::function<void(QWidget*)> peindre)
      : m_control(c), m_peindre(std::move(peindre)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
  }
  void oublie() { m_control = nullptr; }
  Control* controle() const { return m_control; }

 protected:
  void showEvent(QShowEvent* e) override {
    // A size put off while the control was off screen is taken before its first paint, and the
    // controls inside it that put off their widgets make them now.
    if (m_control) {
      m_control->assureTaille();
      m_control->fabriqueEnfants();
    }
    QWidget::showEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    if (m_control) m_peindre(this);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (m_control && m_control->onMouseMove) {
      // The move belongs to this control alone: passed on, it would reach the container's
      // handler, which undoes the hover colour this one has just set.
      m_control->onMouseMove(versTwips(e->position().x()), versTwips(e->position().y()));
      e->accept();
      return;
    }
    QWidget::mouseMoveEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (m_control && m_control->onClick && e->button() == Qt::LeftButton &&
        rect().contains(e->position().toPoint()))
      m_control->onClick();
    QWidget::mouseReleaseEvent(e);
  }
  // Asked by a widget inside it that held the focus and is being hidden or disabled.
  bool focusNextPrevChild(bool suivant) override {
    return g_focusRetenu || QWidget::focusNextPrevChild(suivant);
  }

 private:
  Control* m_control;
  std::function<void(QWidget*)> m_peindre;
};

class LigneReponse : public QLineEdit {
 public:
  explicit LigneReponse(TextBox* b) : m_box(b) {
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setFrame(false);
  }
  void oublie() { m_box = nullptr; }
  bool accepteSaisie = false;

 protected:
  void showEvent(QShowEvent* e) override {
    if (m_box) m_box->assurePolice();
    QLineEdit::showEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (accepteSaisie) {
      QLineEdit::keyPressEvent(e);
      return;
    }
    // Only the caret moves here; every character is written by the window's key handler.
    switch (e->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
      case Qt::Key_Home:
        if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
          QLineEdit::keyPressEvent(e);
          return;
        }
        break;
      default:
        break;
    }
    e->ignore();
  }
  void inputMethodEvent(QInputMethodEvent* e) override {
    if (accepteSaisie) QLineEdit::inputMethodEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!accepteSaisie && e->button() == Qt::MiddleButton) return;  // no selection paste
    QLineEdit::mouseReleaseEvent(e);
  }
  bool focusNextPrevChild(bool suivant) override {
    return g_focusRetenu || QLineEdit::focusNextPrevChild(suivant);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    if (m_box && m_box->onLostFocus) {
      QPointer<QWidget> vers = QApplication::focusWidget();
      QPointer<QLineEdit> moi = this;
      TextBox* box = m_box;
      // Handled once the focus change is over, so that giving the focus back is safe.
      QMetaObject::invokeMethod(
          this,
          [moi, box, vers] {
            if (moi && box->onLostFocus) box->onLostFocus(vers.data());
          },
          Qt::QueuedConnection);
    }
  }

 private:
  TextBox* m_box;
};

void peindreTexte(QPainter& p, const QFont& f, const QColor& c, float xTwips,
                  float yTwips, const QString& t) {
  p.setFont(policeInstallee(f));
  p.setPen(c);
  p.drawText(QPointF(xTwips / TwipsParPixel, yTwips / TwipsParPixel + ligneDePolice(f).montee), t);
}

// The multiplication sign of the Comic faces is a small cross, hard to tell from a dot at the
// corrections' size. In a picture box it is drawn from Liberation Sans (the face of the numbers
// on the question lines), a little smaller than where that face's digits are as tall as the box's
// (its sign then as large as a digit, with room on both sides), centred in the place the box's own
// sign takes: nothing else of the line moves.
void peindreTexteDeBoite(QPainter& p, const QFont& f, const QColor& c, float xTwips, float yTwips,
                         const QString& t) {
  constexpr QChar Fois(0x00D7);
  if (!t.contains(Fois)) return peindreTexte(p, f, c, xTwips, yTwips, t);
  const QFont police = policeInstallee(f);
  p.setFont(police);
  const QFontMetricsF m = p.fontMetrics();
  const QPointF origine(xTwips / TwipsParPixel, yTwips / TwipsParPixel + ligneDePolice(f).montee);
  QFont signe(QStringLiteral("Liberation Sans"));
  signe.setBold(f.bold());
  signe.setPointSizeF(f.pointSizeF());
  p.setFont(signe);
  const QFontMetricsF ms = p.fontMetrics();
  const qreal chiffres = ms.tightBoundingRect(QStringLiteral("0")).height();
  if (chiffres > 0)
    signe.setPointSizeF(0.85 * f.pointSizeF() * m.tightBoundingRect(QStringLiteral("0")).height() /
                        chiffres);
  // The places of the signs, in the line's own layout.
  std::vector<QRectF> places;
  for (qsizetype i = t.indexOf(Fois); i >= 0; i = t.indexOf(Fois, i + 1))
    places.emplace_back(origine.x() + m.horizontalAdvance(t.left(i)), origine.y() - m.ascent(),
                        m.horizontalAdvance(Fois), m.height());
  QRegion ailleurs(p.window().adjusted(-100, -100, 100, 100));
  for (const QRectF& r : places) ailleurs -= QRegion(r.toAlignedRect());
  p.save();
  p.setClipRegion(ailleurs, Qt::IntersectClip);
  p.setFont(police);
  p.setPen(c);
  p.drawText(origine, t);
  p.restore();
  p.setFont(signe);
  p.setPen(c);
  const QRectF encre = p.fontMetrics().tightBoundingRect(QString(Fois));
  for (const QRectF& r : places)
    p.drawText(QPointF(r.center().x() - encre.center().x(), origine.y()), QString(Fois));
}

}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(QWidget* w) : m_widget(w) {
  m_font.setPointSizeF(m_fontSize);
  if (m_widget) m_widget->setAttribute(Qt::WA_DeleteOnClose, false);
}

Control::~Control() {
  for (Control* e : m_enfants) e->m_conteneur = nullptr;
  if (m_conteneur) std::erase(m_conteneur->m_enfants, this);
  if (m_widget) {
    if (auto* s = dynamic_cast<SurfaceWidget*>(m_widget.data())) s->oublie();
    if (auto* l = dynamic_cast<LigneReponse*>(m_widget.data())) l->oublie();
    // Only the control's own handlers (connected with the widget as their context) are cut: the
    // toolkit's watchers of the widget's end, such as the readers' cache of interfaces, still
    // learn of it, or an interface would outlive its widget and answer for the next one made at
    // the same address.
    QObject::disconnect(m_widget.data(), nullptr, m_widget.data(), nullptr);
    delete m_widget.data();
  }
}

namespace {
// The property that carries a control's placing order on its widget.
constexpr char RangDePlacement[] = "zepharoRang";
}  // namespace

void Control::placeIn(Control& container) {
  if (!container.m_widget) return;
  if (m_conteneur) std::erase(m_conteneur->m_enfants, this);
  m_conteneur = &container;
  container.m_enfants.push_back(this);
  static long long placements = 0;
  m_rang = ++placements;
  if (!m_widget) return;
  m_widget->setProperty(RangDePlacement, m_rang);
  m_widget->setParent(container.m_widget);
  appliqueGeometrie();
  m_widget->setVisible(m_visible);
}

void Control::setName(const QString& name) {
  m_nom = name;
  if (m_widget) m_widget->setObjectName(name);
}

void Control::fabrique() const {
  auto* moi = const_cast<Control*>(this);
  moi->m_differe = false;
  QWidget* w = moi->creerWidget();
  if (!w) return;
  moi->m_widget = w;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  w->setObjectName(m_nom);
  if (!m_enabled) w->setEnabled(false);
  if (!m_toolTip.isEmpty()) w->setToolTip(m_toolTip);
  if (!m_description.isEmpty()) w->setAccessibleDescription(m_description);
  moi->widgetCree();
  if (!m_conteneur || !m_conteneur->m_widget) return;
  QWidget* parent = m_conteneur->m_widget;
  w->setParent(parent);
  // Stacked where it would have been made with the others: under every control placed after it
  // in the container (those raised since are above them already).
  const std::vector<Control*>& freres = m_conteneur->m_enfants;
  const auto moiDansFreres = std::find(freres.begin(), freres.end(), this);
  for (QObject* o : parent->children()) {
    const auto f = std::find_if(moiDansFreres, freres.end(),
                                [o](const Control* c) { return c->m_widget == o; });
    if (o != w && f != freres.end()) {
      w->stackUnder(static_cast<QWidget*>(o));
      break;
    }
  }
  // And in the focus chain where it would have been: before the first widget placed after it (a
  // widget put in a window goes to the end of its chain). Put after that widget, then that
  // widget after it: the toolkit does not always move a widget to the front of the chain at once.
  w->setProperty(RangDePlacement, m_rang);
  if (w->focusPolicy() != Qt::NoFocus) {
    QWidget* fenetre = w->window();
    for (QWidget* x = fenetre->nextInFocusChain(); x != fenetre && x != w; x = x->nextInFocusChain()) {
      const QVariant rang = x->property(RangDePlacement);
      if (x->focusPolicy() != Qt::NoFocus && rang.isValid() && rang.toLongLong() > m_rang) {
        QWidget::setTabOrder(x, w);
        QWidget::setTabOrder(w, x);
        break;
      }
    }
  }
  appliqueGeometrie();
  w->setVisible(m_visible);
}

void Control::fabriqueEnfants() {
  for (Control* e : m_enfants)
    if (!e->m_widget && e->m_differe && e->m_visible) e->fabrique();
}

void Control::setLeft(float v) { m_left = v; appliqueGeometrie(); }
void Control::setTop(float v) { m_top = v; appliqueGeometrie(); }
void Control::setWidth(float v) {
  assureTaille();
  m_width = v;
  appliqueGeometrie();
}
void Control::setHeight(float v) {
  assureTaille();
  m_height = v;
  appliqueGeometrie();
}
void Control::move(float l, float t, float w, float h) {
  m_aMesurer = false;
  m_left = l; m_top = t; m_width = w; m_height = h;
  appliqueGeometrie();
}

void Control::appliqueGeometrie() const {
  if (!m_widget) return;
  const int bord = m_conteneur ? m_conteneur->bordure() : 0;
  const int x = versPixels(m_left) + bord, y = versPixels(m_top) + bord;
  const int w = std::max(0, versPixels(m_width)), h = std::max(0, versPixels(m_height));
  m_widget->setGeometry(x, y, w, h);
}

void Control::replaceEnfants() {
  for (Control* e : m_enfants) e->appliqueGeometrie();
}

namespace {
// Hidden or disabled with the focus in it, a control keeps the focus, quietly, where the toolkit
// would pass it on to the next control of the chain (a command placed out of sight, which a
// screen reader would announce) or let it go (which announces the control again): the program
// gives the focus where it belongs next.
void retientLeFocus(QWidget* w, const std::function<void()>& change) {
  QWidget* f = QApplication::focusWidget();
  const bool retenu = f && (f == w || w->isAncestorOf(f));
  g_focusRetenu = retenu;
  change();
  g_focusRetenu = false;
}
}  // namespace

void Control::setVisible(bool v) {
  m_visible = v;
  // A control that put its widget off makes it when it is to be on screen.
  if (!m_widget && m_differe && v && m_conteneur && m_conteneur->m_widget &&
      m_conteneur->m_widget->isVisible()) {
    fabrique();
    return;
  }
  if (!m_widget || !m_widget->parentWidget()) return;
  if (v) m_widget->setVisible(true);
  else retientLeFocus(m_widget, [this] { m_widget->setVisible(false); });
}

void Control::setEnabled(bool e) {
  m_enabled = e;
  if (m_widget) {
    if (e) m_widget->setEnabled(true);
    else retientLeFocus(m_widget, [this] { m_widget->setEnabled(false); });
    m_widget->update();
  }
}

void Control::setLecture(std::function<QString(const QString&)> lecture) {
  m_lecture = std::move(lecture);
}

void Control::setToolTip(const QString& t) {
  m_toolTip = t;
  m_description = t;
  if (m_widget) {
    m_widget->setToolTip(t);
    m_widget->setAccessibleDescription(t);
  }
}

void Control::setForeColor(const QColor& c) { m_foreColor = c; appliqueCouleurs(); }
void Control::setBackColor(const QColor& c) { m_backColor = c; appliqueCouleurs(); }

void Control::setFontSize(float points) {
  m_fontSize = points;
  tailleDePolice(m_font, points);
  appliquePolice();
}
void Control::setFontName(const QString& family) { m_font.setFamily(family); appliquePolice(); }
void Control::setFontBold(bool b) { m_font.setBold(b); appliquePolice(); }
void Control::setFontUnderline(bool u) { m_font.setUnderline(u); appliquePolice(); }

void Control::appliquePolice() {
  if (m_widget) m_widget->update();
}
void Control::appliqueCouleurs() {
  if (m_widget) m_widget->update();
}

void Control::setFocus() {
  if (QWidget* w = widget()) w->setFocus(Qt::OtherFocusReason);
}
Control* Control::controleDe(const QObject* widget) {
  auto* s = dynamic_cast<const SurfaceWidget*>(widget);
  return s ? s->controle() : nullptr;
}
bool Control::hasFocus() const {
  return m_widget && m_widget->window() && m_widget->window()->focusWidget() == m_widget;
}
void Control::refresh() {
  if (m_widget) m_widget->update();
}

// ---------------------------------------------------------------- Label

Label::Label() : Control(nullptr) {
  m_widget = new SurfaceWidget(this, [this](QWidget* w) { peindre(w); });
  m_widget->setFocusPolicy(Qt::NoFocus);
}

void Label::setCaption(const QString& c) {
  m_caption = c;
  ajuste();
  // A screen reader reads the caption, the line breaks as blanks.
  if (m_widget) m_widget->setAccessibleName(QString(c).replace(QLatin1Char('\r'), QLatin1Char(' ')));
  refresh();
}
void Label::setAutoSize(bool a) {
  m_autoSize = a;
  ajuste();
}
void Label::setAlignment(Alignement a) { m_alignement = a; refresh(); }
void Label::setTransparent(bool t) { m_transparent = t; refresh(); }
void Label::setBorder(bool b) { m_border = b; refresh(); }
void Label::setFontSize(float points) { Control::setFontSize(points); ajuste(); }
void Label::setFontName(const QString& f) { Control::setFontName(f); ajuste(); }
void Label::setFontBold(bool b) { Control::setFontBold(b); ajuste(); }

void Label::ajuste() {
  if (!m_autoSize) return;
  if (aLEcran()) {
    m_aMesurer = false;
    m_width = largeurTexte(m_font, m_caption);
    m_height = hauteurTexte(m_font, m_caption);
    appliqueGeometrie();
    return;
  }
  // Off screen the measure waits until the size is read or the label shows: many labels are
  // sized at start-up for screens the menu does not show, and some in fonts it never uses.
  m_aMesurer = true;
  m_legendeAMesurer = m_caption;
  m_policeAMesurer = m_font;
}

void Label::mesureDifferee() const {
  m_aMesurer = false;
  m_width = largeurTexte(m_policeAMesurer, m_legendeAMesurer);
  m_height = hauteurTexte(m_policeAMesurer, m_legendeAMesurer);
  appliqueGeometrie();
}

void Label::peindre(QWidget* w) const {
  QPainter p(w);
  if (!m_transparent) p.fillRect(w->rect(), m_backColor);
  if (m_border) {
    p.setPen(QColor(0, 0, 0));
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
  }
  QString t = m_caption;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  const QStringList lignes = t.split(QLatin1Char('\r'));
  const float h = hauteurLigne(m_font);
  const QColor couleur = m_enabled ? m_foreColor : QColor(160, 160, 160);
  float y = 0;
  for (const QString& l : lignes) {
    float x = 0;
    const float lw = largeurTexte(m_font, l);
    if (m_alignement == Alignement::Centre) x = (m_width - lw) / 2;
    else if (m_alignement == Alignement::Droite) x = m_width - lw;
    if (!m_enabled) peindreTexte(p, m_font, QColor(255, 255, 255), x + 15, y + 15, l);
    peindreTexte(p, m_font, couleur, x, y, l);
    y += h;
  }
}

// ---------------------------------------------------------------- PictureBox

PictureBox::PictureBox() : Control(nullptr) {
  m_widget = new SurfaceWidget(this, [this](QWidget* w) { peindre(w); });
  // A click on a box never takes the focus from the answer box; the program gives it by hand.
  m_widget->setFocusPolicy(Qt::NoFocus);
}

float PictureBox::textWidth(const QString& t) const { return largeurTexte(m_font, t); }
float PictureBox::textHeight(const QString& t) const { return hauteurTexte(m_font, t); }

void PictureBox::imprimeMorceau(const QString& morceau) {
  if (!m_ligneOuverte) {
    m_lignes.append(QString());
    m_morceaux.emplace_back();
    m_ligneOuverte = true;
    m_yLigne = m_currentY;
  }
  m_lignes.last() += morceau;
  if (!morceau.isEmpty()) m_morceaux.back().emplace_back(morceau, m_currentY < m_yLigne - 1);
  if (!morceau.isEmpty()) {
    m_textes.push_back({m_currentX, m_currentY, morceau, m_font, m_foreColor});
    m_ordre.emplace_back(true, m_textes.size() - 1);
  }
  m_currentX += largeurTexte(m_font, morceau);
}

void PictureBox::finDeLigne() {
  if (!m_ligneOuverte) {
    m_lignes.append(QString());
    m_morceaux.emplace_back();
  }
  if (m_widget) m_widget->setAccessibleName(nomAccessible());
  m_ligneOuverte = false;
  m_currentX = 0;
  m_currentY += hauteurLigne(m_font);
}

void PictureBox::print(const QString& piece) {
  QString t = piece;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  t.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  const QStringList morceaux = t.split(QLatin1Char('\r'));
  for (qsizetype i = 0; i < morceaux.size(); ++i) {
    if (i > 0) finDeLigne();
    if (!morceaux[i].isEmpty() || i == 0) imprimeMorceau(morceaux[i]);
  }
  refresh();
}

void PictureBox::printLine(const QString& piece) {
  print(piece);
  finDeLigne();
}

void PictureBox::ajouteTrait(DrawOp::Kind k, float x1, float y1, float x2, float y2,
                             std::optional<QColor> c) {
  DrawOp op;
  op.kind = k;
  op.x1 = x1; op.y1 = y1; op.x2 = x2; op.y2 = y2;
  op.color = c.value_or(m_foreColor);
  op.width = m_drawWidth;
  op.style = m_drawStyle;
  m_ops.push_back(op);
  m_ordre.emplace_back(false, m_ops.size() - 1);
  m_currentX = x2;
  m_currentY = y2;
  refresh();
}

void PictureBox::line(float x1, float y1, float x2, float y2, std::optional<QColor> c) {
  ajouteTrait(DrawOp::Kind::Line, x1, y1, x2, y2, c);
}
void PictureBox::lineTo(float x, float y, std::optional<QColor> c) {
  ajouteTrait(DrawOp::Kind::Line, m_currentX, m_currentY, x, y, c);
}
void PictureBox::lineRel(float dx, float dy, std::optional<QColor> c) {
  ajouteTrait(DrawOp::Kind::Line, m_currentX, m_currentY, m_currentX + dx, m_currentY + dy, c);
}
void PictureBox::rectangle(float x1, float y1, float x2, float y2, std::optional<QColor> c) {
  ajouteTrait(DrawOp::Kind::Rectangle, x1, y1, x2, y2, c);
}

void PictureBox::cls() {
  m_textes.clear();
  m_ops.clear();
  m_ordre.clear();
  m_lignes.clear();
  m_morceaux.clear();
  m_nomLu.clear();
  m_ligneOuverte = false;
  m_currentX = 0;
  m_currentY = 0;
  if (m_widget) m_widget->setAccessibleName(nomAccessible());
  refresh();
}

void PictureBox::setBorder(bool b) {
  m_border = b;
  replaceEnfants();
  refresh();
}
float PictureBox::scaleWidth() const { return std::max(0.f, m_width - (m_border ? 30.f : 0.f)); }
float PictureBox::scaleHeight() const { return std::max(0.f, m_height - (m_border ? 30.f : 0.f)); }

QStringList PictureBox::printedLines() const { return m_lignes; }

QStringList PictureBox::lignesLues() const {
  QStringList lignes;
  for (const auto& morceaux : m_morceaux) {
    QString l;
    for (const auto& [texte, haut] : morceaux) l += haut ? QLatin1Char('^') + texte : texte;
    lignes << l;
  }
  return lignes;
}

void PictureBox::peindre(QWidget* w) const {
  QPainter p(w);
  p.fillRect(w->rect(), m_backColor);
  if (m_border) {
    p.setPen(QColor(128, 128, 128));
    p.drawRect(w->rect().adjusted(0, 0, -1, -1));
    p.translate(1, 1);
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const auto& [estTexte, i] : m_ordre) {
    if (estTexte) {
      const Texte& t = m_textes[i];
      peindreTexteDeBoite(p, t.font, t.couleur, t.x, t.y, t.texte);
    } else {
      const DrawOp& op = m_ops[i];
      QPen pen(op.color);
      pen.setWidth(op.width);
      pen.setStyle(op.style == StyleTrait::Pointille ? Qt::DotLine : Qt::SolidLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      const QPointF a(op.x1 / TwipsParPixel, op.y1 / TwipsParPixel);
      const QPointF b(op.x2 / TwipsParPixel, op.y2 / TwipsParPixel);
      if (op.kind == DrawOp::Kind::Line) p.drawLine(a, b);
      else p.drawRect(QRectF(a, b));
    }
  }
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox() : Control(nullptr) { differe(); }

QWidget* TextBox::creerWidget() { return new LigneReponse(this); }

void TextBox::widgetCree() {
  auto* e = static_cast<LigneReponse*>(m_widget.data());
  e->accepteSaisie = m_accepteSaisie;
  e->setMaxLength(m_longueurPermise);
  e->setAlignment(m_alignementQt);
  e->setFrame(m_cadre);
  nommeLigne();
  if (m_curseur) e->setCursor(*m_curseur);
  e->setText(m_texte);
  appliqueCouleurs();
  // A font given before is pending (appliquePolice), and is given when the box shows; a box given
  // none keeps the toolkit's.
  QObject::connect(e, &QLineEdit::textChanged, e, [this](const QString&) {
    nommeLigne();
    if (onChange) onChange();
  });
}

QLineEdit* TextBox::ligne() const { return static_cast<QLineEdit*>(m_widget.data()); }
QLineEdit* TextBox::edit() const { return static_cast<QLineEdit*>(widget()); }

QString TextBox::text() const { return ligne() ? ligne()->text() : m_texte; }
void TextBox::setText(const QString& t) {
  if (ligne()) {
    ligne()->setText(t);
    return;
  }
  // As a line edit does: the text cut to the length the box allows, and a change told.
  const QString texte = t.left(m_longueurPermise);
  if (texte == m_texte) return;
  m_texte = texte;
  if (onChange) onChange();
}
int TextBox::selStart() const {
  // A text set leaves the caret at its end.
  if (!ligne()) return static_cast<int>(m_texte.size());
  return ligne()->hasSelectedText() ? ligne()->selectionStart() : ligne()->cursorPosition();
}
void TextBox::setSelStart(int p) {
  QLineEdit* e = edit();
  p = std::clamp(p, 0, static_cast<int>(e->text().size()));
  e->deselect();
  e->setCursorPosition(p);
}
int TextBox::selLength() const {
  return ligne() && ligne()->hasSelectedText() ? static_cast<int>(ligne()->selectedText().size()) : 0;
}
void TextBox::setSelLength(int n) {
  QLineEdit* e = edit();
  const int p = selStart();
  const int fin = std::clamp(p + n, p, static_cast<int>(e->text().size()));
  e->setSelection(p, fin - p);
}
QString TextBox::selText() const { return ligne() ? ligne()->selectedText() : QString(); }

void TextBox::setAcceptsTyping(bool a) {
  m_accepteSaisie = a;
  m_longueurPermise = longueurPermise();
  if (auto* l = static_cast<LigneReponse*>(ligne())) {
    l->accepteSaisie = a;
    l->setMaxLength(m_longueurPermise);
  } else {
    setText(m_texte);
  }
}
void TextBox::setAlignment(Alignement a) {
  m_alignementQt = a == Alignement::Centre   ? Qt::AlignCenter
                   : a == Alignement::Droite ? (Qt::AlignRight | Qt::AlignTop)
                                             : (Qt::AlignLeft | Qt::AlignTop);
  if (ligne()) ligne()->setAlignment(m_alignementQt);
}
void TextBox::setBorder(bool b) {
  m_cadre = b;
  if (ligne()) ligne()->setFrame(b);
}
void TextBox::setNomLu(const QString& n) {
  m_nomLu = n;
  nommeLigne();
}
void TextBox::nommeLigne() {
  QLineEdit* e = ligne();
  if (!e || m_nomLu.isEmpty()) return;
  // What is typed is told as it is said ("Réponse : moins dix"), so that the sign is heard.
  const QString t = e->text();
  const QString nom = t.isEmpty() ? m_nomLu : m_nomLu + QStringLiteral(" : ") + lu(t);
  if (e->accessibleName() != nom) e->setAccessibleName(nom);
}
void TextBox::setCursor(Qt::CursorShape c) {
  m_curseur = c;
  if (ligne()) ligne()->setCursor(c);
}
void TextBox::appliquePolice() {
  m_policeEnAttente = true;
  if (aLEcran()) assurePolice();
}
void TextBox::assurePolice() {
  if (!ligne() || !m_policeEnAttente) return;
  m_policeEnAttente = false;
  ligne()->setFont(policeInstallee(m_font));
  // The box keeps its height in twips while its font follows the zoom; on screen it is never
  // shorter than one line of its text, or the foot of a comma or of a bracket is cut off (a
  // comma then reads as a point).
  ligne()->setMinimumHeight(ligne()->minimumSizeHint().height());
  appliqueGeometrie();
}
void TextBox::appliqueCouleurs() {
  if (!ligne()) return;
  QPalette pal = ligne()->palette();
  pal.setColor(QPalette::Base, m_backColor);
  pal.setColor(QPalette::Text, m_foreColor);
  ligne()->setPalette(pal);
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton() : Control(new QPushButton) {
  auto* b = static_cast<QPushButton*>(m_widget.data());
  b->setFocusPolicy(Qt::StrongFocus);
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, b, [this] {
    if (onClick) onClick();
  });
}
void CommandButton::setCaption(const QString& c) {
  m_caption = c;
  if (m_widget) {
    static_cast<QPushButton*>(m_widget.data())->setText(c);
    m_widget->setAccessibleName(QString(c).remove(QLatin1Char('&')));
  }
}
void CommandButton::click() {
  if (onClick) onClick();
}
void CommandButton::appliquePolice() {
  if (m_widget) m_widget->setFont(m_font);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox() : Control(new QComboBox) {
  auto* c = static_cast<QComboBox*>(m_widget.data());
  c->setEditable(false);
  QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [this](int) {
    if (onClick) onClick();
  });
}
void ComboBox::addItem(const QString& item) {
  auto* c = static_cast<QComboBox*>(m_widget.data());
  c->addItem(item);
  c->setCurrentIndex(-1);
}
QString ComboBox::text() const {
  auto* c = static_cast<QComboBox*>(m_widget.data());
  return c->currentIndex() < 0 ? c->placeholderText() : c->currentText();
}
void ComboBox::setText(const QString& prompt) {
  auto* c = static_cast<QComboBox*>(m_widget.data());
  c->setPlaceholderText(prompt);
  c->setCurrentIndex(-1);
}
int ComboBox::listIndex() const { return static_cast<QComboBox*>(m_widget.data())->currentIndex(); }
void ComboBox::setListIndex(int i) {
  auto* c = static_cast<QComboBox*>(m_widget.data());
  if (i >= -1 && i < c->count()) c->setCurrentIndex(i);
}
int ComboBox::listCount() const { return static_cast<QComboBox*>(m_widget.data())->count(); }
void ComboBox::appliquePolice() {
  if (m_widget) m_widget->setFont(m_font);
}

// ---------------------------------------------------------------- Timer

Timer::Timer() : m_timer(new QTimer) {
  QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] {
    if (onTimer) onTimer();
  });
}
Timer::~Timer() { delete m_timer; }
void Timer::setInterval(int ms) {
  m_interval = ms < 0 ? 0 : ms;
  applique();
}
void Timer::setEnabled(bool e) {
  m_enabled = e;
  applique();
}
void Timer::applique() {
  if (m_enabled && m_interval > 0) m_timer->start(m_interval);
  else m_timer->stop();
}
