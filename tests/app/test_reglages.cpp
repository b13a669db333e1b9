// SPDX-License-Identifier: GPL-3.0-or-later
// The settings panel of the good answers required: editing the working copy, bringing it into
// force with "Quitter", going back with "Annuler", the defaults, and the count box's filter.
#include <gtest/gtest.h>

#include "support/Fenetre.h"

namespace {

// The panel opened over the menu.
struct Panneau : Fenetre {
  // Showing the panel directly starts each test outside edit mode, with the working copy as
  // start-up left it.
  Panneau() { f->PicNbQ.show(); }
  // "Modifier", an activity (1..9) chosen in the list, a count typed, "OK".
  void change(int activite, const QString& compte) {
    // This button toggles: the first click opens the editing, the second is "OK". The helper must
    // therefore start outside edit mode, otherwise its first click would validate and the last one
    // would open the editing again.
    f->NbqCommand3_Click();
    // The list counts from 0 and the activities from 1: activity 3 is entry 2.
    f->NbqCombo1.setListIndex(activite - 1);
    f->NbqCombo1_Click();
    f->NbqText1.setText(compte);
    f->NbqCommand3_Click();
  }
  // The working copy as the panel displays it. The caption begins with a carriage return, so the
  // split gives an empty first element and activity n sits at index n.
  QStringList comptes() const {
    return f->NbQLabel2.caption().split(QLatin1Char('\r'));
  }
  // The counts in force are the tags of the menu entries, indexed from 0: activity 3 is at index 2
  // here, but at index 3 in comptes().
  QStringList etiquettes() const {
    QStringList t;
    for (const Label& e : f->EtiMenu) t << e.tag();
    return t;
  }
};

const QStringList Defauts = {"10", "10", "10", "10", "10", "10", "10", "10", "16"};

TEST(Reglages, EditModeShowsTheListThenTheCountBox) {
  Panneau p;
  Form1& f = *p;
  EXPECT_EQ(p.comptes(), QStringList({""}) + Defauts);
  f.NbqCommand3_Click();
  EXPECT_EQ(f.NbqCommand3.caption(), QStringLiteral("OK"));
  EXPECT_EQ(f.defaultCommand(), &f.NbqCommand3);
  EXPECT_FALSE(f.NbqLabel0.visible());
  EXPECT_FALSE(f.NbqCommand2.visible());
  EXPECT_TRUE(f.NbqCombo1.visible());
  EXPECT_FALSE(f.NbqText1.visible());

  // The ninth activity is the one whose start count is not 10, so reading 16 proves the box was
  // filled from the chosen activity.
  f.NbqCombo1.setListIndex(8);
  f.NbqCombo1_Click();
  EXPECT_EQ(f.state.ActiviteReglee, 9);
  EXPECT_EQ(f.NbqText1.text(), QStringLiteral("16"));
  EXPECT_EQ(f.NbqLabel3[2].caption(), QStringLiteral("8"));
  EXPECT_EQ(f.NbqLabel3[3].caption(), QStringLiteral("40"));
  for (const Label& l : f.NbqLabel3) EXPECT_TRUE(l.visible());
  EXPECT_TRUE(f.NbqText1.visible());

  f.NbqCommand3_Click();
  EXPECT_EQ(f.NbqCommand3.caption(), QStringLiteral("Modifier"));
  EXPECT_EQ(f.defaultCommand(), &f.NbqCommand1[1]);
  EXPECT_TRUE(f.NbqLabel0.visible());
  EXPECT_TRUE(f.NbqCommand2.visible());
  EXPECT_FALSE(f.NbqCombo1.visible());
  EXPECT_FALSE(f.NbqText1.visible());
  for (const Label& l : f.NbqLabel3) EXPECT_FALSE(l.visible());
}

TEST(Reglages, QuitterBringsTheCountIntoForce) {
  Panneau p;
  p.change(3, QStringLiteral("15"));
  // The 15 is followed through three places: the panel's working copy, then the menu entry's tag
  // after "Quitter", then the count required when the activity starts.
  EXPECT_EQ(p.comptes()[3], QStringLiteral("15"));
  EXPECT_EQ(p->EtiMenu[2].tag(), QStringLiteral("10"));  // not yet in force
  p->NbqCommand1_Click(1);
  EXPECT_FALSE(p->PicNbQ.visible());
  EXPECT_EQ(p->EtiMenu[2].tag(), QStringLiteral("15"));
  p->EtiMenu_Click(2);
  EXPECT_EQ(p->state.BonnesDemandees, 15);
  EXPECT_EQ(p->LabelTitreExo.toolTip(), QStringLiteral("Tu as 15 bonnes réponses à donner"));
}

TEST(Reglages, AnnulerGoesBackToTheCountsInForce) {
  Panneau p;
  p.change(3, QStringLiteral("15"));
  p.change(9, QStringLiteral("20"));
  p->NbqCommand1_Click(0);
  EXPECT_TRUE(p->PicNbQ.visible());
  EXPECT_EQ(p.comptes(), QStringList({""}) + Defauts);
  // Quitting after the cancel shows that neither 15 nor 20 was left in the working copy to be
  // brought into force.
  p->NbqCommand1_Click(1);
  EXPECT_EQ(p.etiquettes(), Defauts);
}

TEST(Reglages, CountsOutsideTheLimitsAreDropped) {
  // The limits 8 and 40 are themselves accepted; one step beyond either, or an empty box, leaves
  // the earlier 10. A new panel for each case keeps a count from carrying over.
  for (const char* compte : {"7", "41", ""}) {
    SCOPED_TRACE(compte);
    Panneau p;
    p.change(2, QString::fromUtf8(compte));
    EXPECT_EQ(p->state.BonnesParActivite[1], 10);
    EXPECT_EQ(p.comptes()[2], QStringLiteral("10"));
  }
  for (const char* compte : {"8", "40"}) {
    SCOPED_TRACE(compte);
    Panneau p;
    p.change(2, QString::fromUtf8(compte));
    EXPECT_EQ(p.comptes()[2], QString::fromUtf8(compte));
  }
}

TEST(Reglages, ChoosingAnotherActivityKeepsTheCountBeingEdited) {
  Panneau p;
  Form1& f = *p;
  f.NbqCommand3_Click();
  f.NbqCombo1.setListIndex(0);
  f.NbqCombo1_Click();
  f.NbqText1.setText(QStringLiteral("12"));
  // Choosing activity 5 first stores the 12 typed for activity 1, then loads activity 5's own 10
  // into the box, with no "OK" in between.
  f.NbqCombo1.setListIndex(4);
  f.NbqCombo1_Click();
  EXPECT_EQ(f.state.ActiviteReglee, 5);
  EXPECT_EQ(f.NbqText1.text(), QStringLiteral("10"));
  EXPECT_EQ(p.comptes()[1], QStringLiteral("12"));
}

TEST(Reglages, OkWithoutAChoiceKeepsNothing) {
  Panneau p;
  p->NbqCommand3_Click();
  p->NbqCommand3_Click();
  // The edited activity reads 9 although none was chosen, so the ninth count staying at 16 is what
  // shows that "OK" stored nothing.
  EXPECT_EQ(p->state.ActiviteReglee, 9);
  EXPECT_EQ(p.comptes(), QStringList({""}) + Defauts);
  EXPECT_EQ(p->NbqCommand3.caption(), QStringLiteral("Modifier"));
}

TEST(Reglages, ParDefautThenQuitterRestoresTheStartCounts) {
  Panneau p;
  // The tags are changed by hand, then "Annuler" reloads the working copy from them. 25 differs
  // from both start values, 10 and 16, so a restored count can't be mistaken for an untouched one.
  for (Label& e : p->EtiMenu) e.setTag(QStringLiteral("25"));
  p->NbqCommand1_Click(0);
  EXPECT_EQ(p.comptes()[5], QStringLiteral("25"));
  p->NbqCommand2_Click();
  EXPECT_EQ(p.comptes(), QStringList({""}) + Defauts);
  EXPECT_EQ(p->EtiMenu[0].tag(), QStringLiteral("25"));  // nothing in force yet
  p->NbqCommand1_Click(1);
  EXPECT_EQ(p.etiquettes(), Defauts);
}

TEST(Reglages, CountBoxKeepsDigitsWithoutLeadingZero) {
  const struct {
    const char* tape;
    const char* reste;
  } cas[] = {{"0", ""}, {"05", "5"}, {"00", ""}, {"1a", "1"}, {"a", ""}, {"20", "20"},
             {"-3", "3"}};
  Panneau p;
  for (const auto& c : cas) {
    // Setting the text is enough to run the filter. It doesn't apply the limits: "05" leaves "5",
    // which is below 8 and would only be dropped when the count is stored.
    p->NbqText1.setText(QString::fromUtf8(c.tape));
    EXPECT_EQ(p->NbqText1.text(), QString::fromUtf8(c.reste)) << c.tape;
  }
}

TEST(Reglages, EnterClicksTheDefaultCommand) {
  Panneau p;
  Form1& f = *p;
  f.NbqCommand3_Click();
  f.NbqCombo1.setListIndex(6);
  f.NbqCombo1_Click();
  f.NbqText1.setText(QStringLiteral("30"));
  // Enter goes to whichever button is the default at that moment. "OK" hands that role to
  // "Quitter", so the same key pressed twice validates the 30 and then closes the panel.
  QTest::keyClick(f.NbQPicture1.widget(), Qt::Key_Return);  // "OK"
  EXPECT_EQ(f.NbqCommand3.caption(), QStringLiteral("Modifier"));
  EXPECT_EQ(p.comptes()[7], QStringLiteral("30"));
  QTest::keyClick(f.NbQPicture1.widget(), Qt::Key_Return);  // "Quitter"
  EXPECT_FALSE(f.PicNbQ.visible());
  EXPECT_EQ(f.EtiMenu[6].tag(), QStringLiteral("30"));

  // Once the panel is closed, Enter confirms answers again.
  f.EtiMenu_Click(0);
  // The typed answer is held in the state apart from the text the box shows, so the test sets both
  // to agree.
  f.state.ReponseTapee = QStringLiteral("3");
  f.RéponseBox.setText(QStringLiteral("3"));
  QTest::keyClick(f.RéponseBox.widget(), Qt::Key_Return);
  EXPECT_TRUE(f.Vu.visible());
  EXPECT_FALSE(f.RéponseBox.visible());
}

}  // namespace
