// The exercise cycle as the pupil meets it through real key events: the keys of a French
// keyboard, and the keys pressed while the window pauses after a good answer.
#include <gtest/gtest.h>

#include "support/Fenetre.h"

namespace {

// A key typed with the character it gives, as a keyboard layout would send it.
void frappe(QWidget* cible, Qt::Key touche, const QString& texte,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::sendKeyEvent(QTest::Press, cible, touche, texte, mods);
  QTest::sendKeyEvent(QTest::Release, cible, touche, texte, mods);
}

TEST(CycleClavier, RangeeDuHautFrancaiseSansMajuscule) {
  // On a French keyboard the digit keys give "&", "é", "\"", ... without Shift: the menu takes
  // them as its digits, the answer box does not type them.
  const struct {
    Qt::Key touche;
    const char* texte;
    int activite;
  } cas[] = {{Qt::Key_Ampersand, "&", 0},    {Qt::Key_Eacute, "\u00e9", 1},
             {Qt::Key_QuoteDbl, "\"", 2},    {Qt::Key_Apostrophe, "'", 3},
             {Qt::Key_ParenLeft, "(", 4},    {Qt::Key_Minus, "-", 5},
             {Qt::Key_Egrave, "\u00e8", 6},  {Qt::Key_Underscore, "_", 7},
             {Qt::Key_Ccedilla, "\u00e7", 8}};
  Fenetre w;
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.texte);
    frappe(w.f.get(), c.touche, texte);
    ASSERT_EQ(w->state.Activite, c.activite) << c.texte;
    ASSERT_TRUE(w->RéponseBox.visible()) << c.texte;
    if (c.activite != 4 && c.activite != 5) {
      // "(" and "-" have their own meaning in an answer; the others type nothing.
      frappe(w->RéponseBox.widget(), c.touche, texte);
      EXPECT_EQ(w->state.ReponseTapee, QString()) << c.texte;
      EXPECT_EQ(w->RéponseBox.text(), QString()) << c.texte;
    }
    QTest::keyClick(w.f.get(), Qt::Key_Escape);
    ASSERT_EQ(w->state.Activite, -1);
  }
  EXPECT_FALSE(w.termine);
}

TEST(CycleClavier, ToucheEnfonceePendantLaPauseApresUneBonneReponse) {
  // The keys go where the focus is, as they would for the pupil. Space, Enter and a digit
  // pressed during the praise reach the next question only, through the key rules: Space and
  // Enter do nothing there (no answer yet), the digit is typed.
  Fenetre w;
  QApplication::setActiveWindow(w.f.get());
  QTest::keyClick(w.f.get(), Qt::Key_1);
  ASSERT_EQ(w->state.Activite, 0);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->RéponseBox.hasFocus());
  const QString attendue = w->state.EcritureAttendue;
  for (QChar c : attendue) {
    QWidget* focus = QApplication::focusWidget();
    if (c == QChar(0x2013)) QTest::keyClick(focus, Qt::Key_Minus);
    else if (c.isDigit()) QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
  }
  ASSERT_EQ(w->RéponseBox.text(), attendue);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->state.NbBonnes, 1);
  ASSERT_TRUE(w->enPause());
  for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_4, Qt::Key_Space}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, k);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(w->state.NbQuestions, 1);
  w.attends(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->state.Activite, 0);
  EXPECT_TRUE(w->RéponseBox.visible());
  EXPECT_FALSE(w->Menu.visible());
  EXPECT_EQ(w->state.NbQuestions, 2);
  EXPECT_EQ(w->state.NbBonnes, 1);
  EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("4"));
  EXPECT_TRUE(w->RéponseBox.hasFocus());
}

}  // namespace
