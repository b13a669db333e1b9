// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "platform/Controls.h"

namespace {

// Whether some of a widget is inside its window: its rectangle, clipped by each container up to
// the window, is not empty. The hidden commands placed above or left of the window are not.
bool dansLaFenetre(const QWidget* w) {
  QRect r = w->rect();
  const QWidget* c = w;
  while (!c->isWindow()) {
    r.translate(c->pos());
    c = c->parentWidget();
    if (!c) return false;
    r &= c->rect();
    if (r.isEmpty()) return false;
  }
  return !r.isEmpty();
}

// A hidden control that a reader is told of all the same, in its place inside a shown container.
bool luSansEtreVu(const QWidget* w) {
  const Control* c = Control::controleDe(w);
  return c && c->luCache() && w->parentWidget() && w->parentWidget()->isVisible() &&
         dansLaFenetre(w);
}

// The child widgets a reader is told of, in the order the window holds them.
QList<QWidget*> enfantsExposes(const QWidget* w) {
  QList<QWidget*> l;
  for (QObject* o : w->children()) {
    auto* e = qobject_cast<QWidget*>(o);
    if (e && !e->isWindow() && accessible::expose(e)) l.append(e);
  }
  return l;
}

// What every control tells: hidden ones are invisible, those out of the window offscreen, and
// neither is counted among its container's children.
class Controle : public QAccessibleWidget {
 public:
  Controle(QWidget* w, QAccessible::Role r) : QAccessibleWidget(w, r) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const QWidget* w = widget();
    const bool lu = !w->isVisible() && luSansEtreVu(w);
    if (lu) s.invisible = false;
    if (!w->isVisible() && !lu) s.invisible = true;
    else if (!accessible::expose(w)) s.offscreen = true;
    // A label can be given the focus by the program (the menu's entries, gone through with the
    // arrows).
    if (w->hasFocus()) s.focusable = true;
    return s;
  }
  int childCount() const override { return static_cast<int>(enfantsExposes(widget()).size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> l = enfantsExposes(widget());
    if (index < 0 || index >= l.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(l.at(index));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    return static_cast<int>(
        enfantsExposes(widget()).indexOf(qobject_cast<QWidget*>(child->object())));
  }
};

// A text that is read, not typed: the caption of a label, the printed lines of a box. It tells
// its text as its name and through the text interface, so that a reader reviewing the screen
// reads it as text.
class TexteLu : public QAccessibleTextInterface {
 public:
  virtual QString contenu() const = 0;
  void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int debut, int fin) const override {
    const QString t = contenu();
    debut = std::clamp(debut, 0, static_cast<int>(t.size()));
    fin = std::clamp(fin, debut, static_cast<int>(t.size()));
    return t.mid(debut, fin - debut);
  }
  int characterCount() const override { return static_cast<int>(contenu().size()); }
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* debut, int* fin) const override {
    *debut = *fin = offset;
    return QString();
  }
};

// A label: static text, pressed like a click when it has a click of its own (the menu's entries,
// the options).
class Etiquette : public Controle, public TexteLu {
 public:
  explicit Etiquette(QWidget* w) : Controle(w, QAccessible::StaticText) {}
  // The caption as shown, for the text interface (what a braille display shows); the name is
  // the caption as it is said.
  QString contenu() const override {
    const auto* l = dynamic_cast<const Label*>(Control::controleDe(widget()));
    return l ? QString(l->caption()).replace(QLatin1Char('\r'), QLatin1Char(' '))
             : widget()->accessibleName();
  }
  using TexteLu::text;
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      if (const Control* c = Control::controleDe(widget())) return c->lu(contenu());
    return Controle::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return Controle::interface_cast(t);
  }
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QStringList actionNames() const override {
    if (Control* c = Control::controleDe(widget()); c && c->onClick && widget()->isEnabled())
      return {pressAction()};
    return {};
  }
  void doAction(const QString& action) override {
    if (action != pressAction() || !widget()->isEnabled()) return;
    if (Control* c = Control::controleDe(widget()); c && c->onClick) c->onClick();
  }
};

// A picture box: a progress bar once it draws one; a panel when it holds other controls; else
// static text, its printed lines.
class Boite : public Controle, public TexteLu, public QAccessibleValueInterface {
 public:
  explicit Boite(QWidget* w) : Controle(w, QAccessible::Pane) {}

  const PictureBox* boite() const {
    return dynamic_cast<PictureBox*>(Control::controleDe(widget()));
  }
  const PictureBox::ValeurBarre* barre() const {
    const PictureBox* b = boite();
    return b && b->barre() ? &*b->barre() : nullptr;
  }
  // A panel holds other controls and prints nothing itself: a box of lines that holds a figure
  // (the notebook's errors) is read as its lines.
  bool conteneur() const {
    if (const PictureBox* b = boite(); b && !b->printedLines().isEmpty()) return false;
    for (QObject* o : widget()->children())
      if (o->isWidgetType()) return true;
    return false;
  }

  using TexteLu::text;
  QAccessible::Role role() const override {
    if (barre()) return QAccessible::ProgressBar;
    return conteneur() ? QAccessible::Pane : QAccessible::StaticText;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      if (const auto* v = barre()) return v->nom;
      if (const PictureBox* b = boite(); b && !conteneur())
        return b->lu(b->nomLu().isEmpty() ? b->lignesLues().join(QLatin1Char('\n')) : b->nomLu());
    }
    return Controle::text(t);
  }
  // The printed lines, the one still open too, or the name the box is given to be read by.
  QString contenu() const override {
    const PictureBox* b = boite();
    if (!b) return QString();
    return b->nomLu().isEmpty() ? b->printedLines().join(QLatin1Char('\n')) : b->nomLu();
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface && barre())
      return static_cast<QAccessibleValueInterface*>(this);
    if (t == QAccessible::TextInterface && !barre() && !conteneur())
      return static_cast<QAccessibleTextInterface*>(this);
    return Controle::interface_cast(t);
  }
  // A bar's inner boxes are its drawing, not controls of their own.
  int childCount() const override { return barre() ? 0 : Controle::childCount(); }
  QAccessibleInterface* child(int index) const override {
    return barre() ? nullptr : Controle::child(index);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return barre() ? -1 : Controle::indexOfChild(c);
  }

  QVariant currentValue() const override { return barre() ? barre()->valeur : 0.0; }
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return barre() ? barre()->maxi : 0.0; }
  QVariant minimumValue() const override { return barre() ? barre()->mini : 0.0; }
  QVariant minimumStepSize() const override { return 1.0; }
};

QAccessibleInterface* fabrique(const QString& classe, QObject* o) {
  if (!o || !o->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  // Labels and picture boxes only: commands, the answer box and the list keep the toolkit's own
  // interfaces (a push button, an editable text, a combo box), which name and describe them from
  // the widget. A command out of sight is never a child of its container, so no reader meets one
  // unless it holds the focus. A widget whose control is gone gets nothing.
  if (Control* c = Control::controleDe(w)) {
    if (dynamic_cast<PictureBox*>(c)) return new Boite(w);
    if (dynamic_cast<Label*>(c)) return new Etiquette(w);
  }
  (void)classe;
  return nullptr;
}

// The program's window, for the one plain widget that is a window: a frame that tells its shown
// controls as its children.
QAccessibleInterface* fabriqueFenetre(const QString& classe, QObject* o) {
  if (!o || !o->isWidgetType() || classe != QLatin1String("QWidget")) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  if (!w->isWindow() || w->metaObject() != &QWidget::staticMetaObject) return nullptr;
  return new Controle(w, QAccessible::Window);
}

}  // namespace

namespace accessible {

void installe(QWidget* fenetre) {
  static const bool fait = [] {
    QAccessible::installFactory(fabrique);
    QAccessible::installFactory(fabriqueFenetre);
    return true;
  }();
  (void)fait;
  // The window's interface is made now, while the window is whole: made at its destruction (by
  // the events of its hiding), it would outlive it in the toolkit's cache.
  if (fenetre) QAccessible::queryAccessibleInterface(fenetre);
}

bool expose(const QWidget* w) {
  if (!w) return false;
  if (!w->isVisible()) return luSansEtreVu(w);
  if (w->isWindow()) return true;
  return dansLaFenetre(w) || w->hasFocus();
}

}  // namespace accessible

// ---------------------------------------------------------------- hooks of the controls

void Control::setDescription(const QString& d) {
  m_description = d;
  if (m_widget) m_widget->setAccessibleDescription(d);
}

void PictureBox::setNomLu(const QString& n) {
  m_nomLu = n;
  // The toolkit tells readers of the change.
  if (m_widget) m_widget->setAccessibleName(nomAccessible());
}

void PictureBox::setBarre(const ValeurBarre& v) {
  if (m_barre == v) return;
  const bool nomChange = !m_barre || m_barre->nom != v.nom;
  const bool valeurChange = !m_barre || m_barre->valeur != v.valeur;
  m_barre = v;
  if (!m_widget) return;
  if (nomChange) {
    QAccessibleEvent e(m_widget.data(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
  }
  if (valeurChange) {
    QAccessibleValueChangeEvent e(m_widget.data(), v.valeur);
    QAccessible::updateAccessibility(&e);
  }
}
