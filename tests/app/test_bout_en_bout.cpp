// SPDX-License-Identifier: GPL-3.0-or-later
// A whole run through the real window, with Qt key events: ten good answers, the summary, then
// R back to the menu.
#include <gtest/gtest.h>

#include "support/Fenetre.h"

namespace {

// Types an answer as the pupil would: the sign with the minus key, digits, the comma.
void tape(QWidget* cible, const QString& reponse) {
  for (QChar c : reponse) {
    if (c == QChar(0x2013) || c == QLatin1Char('-')) QTest::keyClick(cible, Qt::Key_Minus);
    else if (c == QLatin1Char(',')) QTest::keyClick(cible, Qt::Key_Comma, Qt::NoModifier);
    else if (c.isDigit()) QTest::keyClick(cible, static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()));
  }
}

TEST(BoutEnBout, UneSerieDeDixBonnesReponses) {
  Fenetre w;
  QWidget* fenetre = w.f.get();
  QTest::keyClick(fenetre, Qt::Key_1);
  ASSERT_EQ(w->state.Activite, 0);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(w->RéponseBox.visible()) << i;
    const QString attendue = w->state.EcritureAttendue;
    tape(w->RéponseBox.widget(), attendue);
    EXPECT_EQ(w->RéponseBox.text(), attendue) << i;
    QTest::keyClick(w->RéponseBox.widget(), Qt::Key_Return);
    EXPECT_EQ(w->state.NbBonnes, i + 1);
    if (i < 9) {
      EXPECT_TRUE(w->Bravo.visible());
      EXPECT_TRUE(w->enPause());
      // A digit typed during the pause lands in the next answer.
      if (i == 4) QTest::keyClick(w->RéponseBox.widget(), Qt::Key_7);
      w.attends(2);
      EXPECT_FALSE(w->enPause());
      EXPECT_EQ(w->state.NbQuestions, i + 2);
      if (i == 4) {
        EXPECT_EQ(w->RéponseBox.text(), QStringLiteral("7"));
        QTest::keyClick(w->RéponseBox.widget(), Qt::Key_Backspace);
        EXPECT_EQ(w->RéponseBox.text(), QString());
      }
    }
  }
  EXPECT_TRUE(w->Fin.visible());
  EXPECT_TRUE(w->Label2.visible());
  EXPECT_EQ(w->Label2.caption(), QStringLiteral("Tape la touche R pour revenir au menu"));
  EXPECT_EQ(w->LabelTitreExo.toolTip(), QStringLiteral("Ta réussite est de 100 %"));
  const QStringList lignes = w->Fin.printedLines();
  ASSERT_GE(lignes.size(), 3);
  EXPECT_EQ(lignes[0], QStringLiteral("Tu as maintenant terminé cet exercice."));
  EXPECT_EQ(lignes[2], QStringLiteral("C'est très bien, tu maîtrises la situation."));
  QTest::keyClick(fenetre, Qt::Key_R);
  EXPECT_EQ(w->state.Activite, -1);
  EXPECT_TRUE(w->Menu.visible());
  EXPECT_FALSE(w->Fin.visible());
}

}  // namespace
