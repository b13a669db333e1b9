// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small control layer over Qt widgets: positions and sizes in twips, fonts in points, tag
// texts, captions, and picture boxes that print text piece after piece. The rest of the program is
// written against these controls only.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Base.h"

class QTimer;
class QLineEdit;
class QPushButton;
class QComboBox;

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  // The control's widget. A control that makes its widget only when it is first needed (see
  // Control::differe) makes it here when it is asked for.
  QWidget* widget() const {
    if (!m_widget && m_differe) fabrique();
    return m_widget;
  }
  // Puts the control inside a container (a picture box, or the window's surface). Its place is
  // then counted from the container's inner corner, inside a border the container may have.
  void placeIn(Control& container);
  void setName(const QString& name);
  QString name() const { return m_nom; }

  float left() const { return m_left; }
  float top() const { return m_top; }
  float width() const {
    assureTaille();
    return m_width;
  }
  float height() const {
    assureTaille();
    return m_height;
  }
  // A control that sizes itself to its contents may put the measure off while it is not on
  // screen; the size is then measured when it is read or when the control shows.
  void assureTaille() const {
    if (m_aMesurer) mesureDifferee();
  }
  // Makes the widgets put off of the controls inside this one that are to be on screen: this one
  // is being shown.
  void fabriqueEnfants();
  virtual void setLeft(float v);
  virtual void setTop(float v);
  virtual void setWidth(float v);
  virtual void setHeight(float v);
  void move(float left, float top, float width, float height);

  // The control's own visibility flag (a control may be "shown" inside a hidden container).
  bool visible() const { return m_visible; }
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  bool enabled() const { return m_enabled; }
  void setEnabled(bool e);

  QString tag() const { return m_tag; }
  void setTag(const QString& t) { m_tag = t; }
  QString toolTip() const { return m_toolTip; }
  void setToolTip(const QString& t);

  QColor foreColor() const { return m_foreColor; }
  virtual void setForeColor(const QColor& c);
  QColor backColor() const { return m_backColor; }
  virtual void setBackColor(const QColor& c);

  const QFont& font() const { return m_font; }
  float fontSize() const { return m_fontSize; }
  virtual void setFontSize(float points);
  QString fontName() const { return m_font.family(); }
  virtual void setFontName(const QString& family);
  bool fontBold() const { return m_font.bold(); }
  virtual void setFontBold(bool b);
  bool fontUnderline() const { return m_font.underline(); }
  virtual void setFontUnderline(bool u);

  void setFocus();
  bool hasFocus() const;
  void refresh();

  // What a screen reader is told of the control besides its name (by default its tool tip):
  // the question for the answer box, the verdict for the command that takes the focus then.
  // Given before the control takes the focus: readers speak a change of focus, and not always a
  // change of the description of the control that holds it.
  void setDescription(const QString& d);
  // How a screen reader says what the control shows, when it is not said as it is written (the
  // mathematics, whose signs a speech engine drops): its accessible name is then lecture(text),
  // while its text, the one a braille display shows, stays as written. No lecture: as written.
  void setLecture(std::function<QString(const QString&)> lecture);
  QString lu(const QString& ecrit) const { return m_lecture ? m_lecture(ecrit) : ecrit; }
  // A control told to a screen reader while it is hidden, in its place: a value that matters
  // before the window draws it (the bars of a run, read from its first question on).
  void setLuCache(bool l) { m_luCache = l; }
  bool luCache() const { return m_luCache; }
  // The control behind a label's or a picture box's widget, or nothing.
  static Control* controleDe(const QObject* widget);

  // Events: click, and mouse moves with the pointer's position inside the control, in twips.
  std::function<void()> onClick;
  std::function<void(float x, float y)> onMouseMove;

 protected:
  explicit Control(QWidget* w);
  // A control whose widget is costly to make gets it only when it is first needed: asked for,
  // or to be on screen (shown inside a container on screen, or its container shown). A line edit
  // lays out its text in the toolkit's default font as soon as it exists, and the boxes are all
  // hidden on the menu, which needs no such font. Until then the control keeps its state (place,
  // visibility, name, tooltip, colours, font) and gives it to the widget once made.
  void differe() { m_differe = true; }
  // Makes the widget of a control put off: creerWidget() makes it, then the control's state is
  // given to it and it is put in its container.
  void fabrique() const;
  virtual QWidget* creerWidget() { return nullptr; }
  // Gives a widget just made the control's own state (its class's part).
  virtual void widgetCree() {}
  void appliqueGeometrie() const;
  // Whether the control is on screen now (itself and every container shown, the window too).
  bool aLEcran() const { return m_widget && m_widget->isVisible(); }
  virtual void mesureDifferee() const {}
  // Width in pixels of the border drawn on each side of this control as a container.
  virtual int bordure() const { return 0; }
  void replaceEnfants();
  virtual void appliquePolice();
  virtual void appliqueCouleurs();
  void polices(QFont& f) const { f = m_font; }

  QPointer<QWidget> m_widget;
  bool m_differe = false;
  // The order in which the controls were put in their containers: the order of the focus chain
  // (Tab), which a widget made later takes again.
  long long m_rang = 0;
  Control* m_conteneur = nullptr;
  std::vector<Control*> m_enfants;
  float m_left = 0, m_top = 0;
  mutable float m_width = 0, m_height = 0;
  mutable bool m_aMesurer = false;
  bool m_visible = true;
  bool m_enabled = true;
  QString m_tag, m_toolTip;
  QString m_nom;
  // What a screen reader is told besides the name: the tool tip, or the description given after.
  QString m_description;
  std::function<QString(const QString&)> m_lecture;
  bool m_luCache = false;
  QColor m_foreColor = QColor(0, 0, 0);
  QColor m_backColor = QColor(255, 255, 255);
  QFont m_font;
  float m_fontSize = 9.75f;
};

class Label : public Control {
 public:
  Label();
  QString caption() const { return m_caption; }
  void setCaption(const QString& c);
  bool autoSize() const { return m_autoSize; }
  void setAutoSize(bool a);
  Alignement alignment() const { return m_alignement; }
  void setAlignment(Alignement a);
  bool transparent() const { return m_transparent; }
  void setTransparent(bool t);
  void setBorder(bool b);
  bool border() const { return m_border; }
  void setFontSize(float points) override;
  void setFontName(const QString& family) override;
  void setFontBold(bool b) override;

  // Painting, used by the widget.
  void peindre(QWidget* w) const;

 protected:
  void mesureDifferee() const override;

 private:
  void ajuste();
  QString m_caption;
  // The caption and font of a size put off until the label shows (see Control::assureTaille).
  QString m_legendeAMesurer;
  QFont m_policeAMesurer;
  bool m_autoSize = false;
  Alignement m_alignement = Alignement::Gauche;
  bool m_transparent = false;
  bool m_border = false;
};

// A line or a rectangle outline drawn in a picture box, kept as it was asked for.
struct DrawOp {
  enum class Kind { Line, Rectangle };
  Kind kind = Kind::Line;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QColor color;
  int width = 1;
  StyleTrait style = StyleTrait::Plein;
  bool operator==(const DrawOp&) const = default;
};

class PictureBox : public Control {
 public:
  PictureBox();

  // The print model: a piece is printed at the current position, which then moves to its end;
  // printLine ends the line (back to the left edge, one text height down). A carriage return in a
  // piece ends the line too.
  void print(const QString& piece);
  void printLine(const QString& piece = QString());
  float currentX() const { return m_currentX; }
  float currentY() const { return m_currentY; }
  void setCurrentX(float x) { m_currentX = x; }
  void setCurrentY(float y) { m_currentY = y; }
  float textWidth(const QString& t) const;
  float textHeight(const QString& t = QStringLiteral("|")) const;

  // Drawing, in the box's coordinates (twips from the top left corner of its inner area). Without
  // a colour, the box's fore colour is used. After a line the current position is its end point.
  void line(float x1, float y1, float x2, float y2, std::optional<QColor> c = std::nullopt);
  void lineTo(float x, float y, std::optional<QColor> c = std::nullopt);
  void lineRel(float dx, float dy, std::optional<QColor> c = std::nullopt);
  void rectangle(float x1, float y1, float x2, float y2, std::optional<QColor> c = std::nullopt);
  int drawWidth() const { return m_drawWidth; }
  void setDrawWidth(int w) { m_drawWidth = w < 1 ? 1 : w; }
  StyleTrait drawStyle() const { return m_drawStyle; }
  void setDrawStyle(StyleTrait s) { m_drawStyle = s; }

  // Clears the printing and drawing, back to the top left corner.
  void cls();
  // What is printed and drawn is always kept as the box's picture; the flag is the program's.
  bool autoRedraw() const { return m_autoRedraw; }
  void setAutoRedraw(bool a) { m_autoRedraw = a; }
  bool border() const { return m_border; }
  void setBorder(bool b);
  float scaleWidth() const;
  float scaleHeight() const;

  // Transcript since the last cls(): printed lines (pieces of a line joined; an empty line as
  // "") and the drawing operations.
  QStringList printedLines() const;
  // The same lines with each piece printed raised above its line (an exponent) after a "^", as
  // the spoken form reads a power.
  QStringList lignesLues() const;
  const std::vector<DrawOp>& drawOps() const { return m_ops; }
  // Each printed piece since the last cls(), where it was printed and in which font and colour.
  struct Texte {
    float x, y;
    QString texte;
    QFont font;
    QColor couleur;
  };
  const std::vector<Texte>& printedTexts() const { return m_textes; }

  // A box that draws a bar is told to a screen reader as a progress bar, with its name and its
  // value within its range; a change of name or value is announced.
  struct ValeurBarre {
    QString nom;
    double valeur = 0, mini = 0, maxi = 0;
    bool operator==(const ValeurBarre&) const = default;
  };
  void setBarre(const ValeurBarre& v);
  const std::optional<ValeurBarre>& barre() const { return m_barre; }
  // What a screen reader is told as the box's name and text in place of its printed lines, until
  // the next cls(): for a drawing whose printed pieces are its scale and values (a chart), or for
  // lines rendered from a value, its plain text (exponents raised, long dashes as such). The name
  // is said through the box's lecture (setLecture); a change is announced.
  void setNomLu(const QString& n);
  const QString& nomLu() const { return m_nomLu; }

  void peindre(QWidget* w) const;

 protected:
  int bordure() const override { return m_border ? 1 : 0; }

 private:
  struct Trace {
    DrawOp op;
  };
  void finDeLigne();
  // The widget's name for a reader: the name given, or the printed lines.
  QString nomAccessible() const {
    return m_nomLu.isEmpty() ? m_lignes.join(QLatin1Char('\n')) : m_nomLu;
  }
  void imprimeMorceau(const QString& morceau);
  void ajouteTrait(DrawOp::Kind k, float x1, float y1, float x2, float y2, std::optional<QColor> c);

  float m_currentX = 0, m_currentY = 0;
  int m_drawWidth = 1;
  StyleTrait m_drawStyle = StyleTrait::Plein;
  bool m_autoRedraw = false;
  bool m_border = false;
  std::vector<Texte> m_textes;
  std::vector<DrawOp> m_ops;
  // Painting order of texts and lines: index into one or the other.
  std::vector<std::pair<bool, size_t>> m_ordre;
  QStringList m_lignes;
  // Each line's pieces, and whether each was printed raised.
  std::vector<std::vector<std::pair<QString, bool>>> m_morceaux;
  bool m_ligneOuverte = false;
  // Where the open line was started: a piece printed above it is raised.
  float m_yLigne = 0;
  std::optional<ValeurBarre> m_barre;
  QString m_nomLu;
};

class TextBox : public Control {
 public:
  TextBox();
  QString text() const;
  void setText(const QString& t);
  int selStart() const;
  void setSelStart(int p);
  int selLength() const;
  void setSelLength(int n);
  QString selText() const;
  int maxLength() const { return m_maxLength; }
  void setMaxLength(int m) { m_maxLength = m; }
  // The answer box takes no typed character by itself (the window's key handler writes it); a
  // plain box (the settings panel's count) does, within its maximum length.
  void setAcceptsTyping(bool a);
  void setAlignment(Alignement a);
  void setBorder(bool b);
  // The name a screen reader gives the box.
  void setNomLu(const QString& n);
  void setCursor(Qt::CursorShape c);

  std::function<void(QWidget* newFocus)> onLostFocus;
  std::function<void()> onChange;

  // The line edit, made if it was not yet.
  QLineEdit* edit() const;
  // Gives the box a font set while it was hidden; its widget calls it when it shows.
  void assurePolice();

 protected:
  void appliquePolice() override;
  void appliqueCouleurs() override;
  QWidget* creerWidget() override;
  void widgetCree() override;

 private:
  // The line edit if it is made, or null: what the box holds is then kept here.
  QLineEdit* ligne() const;
  int longueurPermise() const { return m_accepteSaisie && m_maxLength > 0 ? m_maxLength : 32767; }
  int m_maxLength = 0;
  QString m_texte;
  bool m_accepteSaisie = false;
  // The length the box lets its text have, as last set by setAcceptsTyping.
  int m_longueurPermise = 32767;
  // The text stands at the top of the box, as in a label: a box placed level with a row of labels
  // (the answer box at the end of the question line) then writes on the same line as they do,
  // whatever its height, instead of centring its text in it.
  Qt::Alignment m_alignementQt = Qt::AlignLeft | Qt::AlignTop;
  bool m_cadre = false;
  QString m_nomLu;
  std::optional<Qt::CursorShape> m_curseur;
  // The name a reader gives the box: its own, then what is typed, as it is said.
  void nommeLigne();
  // A font set while the box is off screen is given to the widget when it shows: a line edit
  // lays its text out again at each font, and the answer box is hidden on the menu.
  bool m_policeEnAttente = false;
};

class CommandButton : public Control {
 public:
  CommandButton();
  QString caption() const { return m_caption; }
  void setCaption(const QString& c);
  void click();

 protected:
  void appliquePolice() override;

 private:
  QString m_caption;
};

class ComboBox : public Control {
 public:
  ComboBox();
  void addItem(const QString& item);
  // The chosen item's text, or the prompt before any choice.
  QString text() const;
  void setText(const QString& prompt);
  int listIndex() const;
  void setListIndex(int i);
  int listCount() const;

 protected:
  void appliquePolice() override;
};

class Timer {
 public:
  Timer();
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  int interval() const { return m_interval; }
  void setInterval(int ms);
  bool enabled() const { return m_enabled; }
  void setEnabled(bool e);
  std::function<void()> onTimer;

 private:
  void applique();
  QTimer* m_timer;
  int m_interval = 0;
  bool m_enabled = false;
};
