// A screen reader reads what the window shows: captions, tool tips, printed corrections.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <cmath>

#include "support/Fenetre.h"

namespace {

TEST(Accessibilite, NomsEtDescriptionsDesControles) {
  Fenetre w;
  w->EtiMenu_Click(1);
  // Every label of the window carries its caption as name and its tool tip as description.
  std::vector<Label*> etiquettes = {&w->LabelTitreExo, &w->LblEnonceQuestion, &w->Label1,
                                    &w->Faux,          &w->BonneRéponse,      &w->Bravo,
                                    &w->Label2,        &w->TitreMenu,         &w->Options};
  for (Label& l : w->Nb) etiquettes.push_back(&l);
  for (Label& l : w->EtiMenu) etiquettes.push_back(&l);
  for (Label& l : w->Rapide) etiquettes.push_back(&l);
  for (Label* l : etiquettes) {
    EXPECT_EQ(l->widget()->accessibleName(), QString(l->caption()).replace(QLatin1Char('\r'), QLatin1Char(' ')))
        << l->name().toStdString();
    EXPECT_EQ(l->widget()->accessibleDescription(), l->toolTip()) << l->name().toStdString();
  }
  EXPECT_EQ(w->LabelTitreExo.widget()->accessibleDescription(),
            QStringLiteral("Tu as 10 bonnes réponses à donner"));
  EXPECT_EQ(w->RéponseBox.widget()->accessibleName(), QStringLiteral("Réponse"));
  EXPECT_EQ(w->Vu.widget()->accessibleName(), QStringLiteral("Vu"));

  // The correction is read as its printed lines.
  w->Commentaire.cls();
  w->Commentaire.print(QStringLiteral("Pour calculer "));
  w->Commentaire.printLine(QStringLiteral("– 3 + 5"));
  w->Commentaire.printLine(QStringLiteral("Observe le dessin."));
  EXPECT_EQ(w->Commentaire.widget()->accessibleName(),
            QStringLiteral("Pour calculer – 3 + 5\nObserve le dessin."));
  w->Commentaire.cls();
  EXPECT_EQ(w->Commentaire.widget()->accessibleName(), QString());
}

}  // namespace

namespace {

QAccessibleInterface* interfaceDe(Control& c) { return QAccessible::queryAccessibleInterface(c.widget()); }

// The children a reader is told of, by their widgets.
QList<QWidget*> enfants(QAccessibleInterface* a) {
  QList<QWidget*> l;
  for (int i = 0; i < a->childCount(); ++i) {
    QAccessibleInterface* e = a->child(i);
    l.append(e ? qobject_cast<QWidget*>(e->object()) : nullptr);
    EXPECT_EQ(a->indexOfChild(e), i);
  }
  return l;
}

QString texteLu(QAccessibleInterface* a) {
  QAccessibleTextInterface* t = a->textInterface();
  return t ? t->text(0, t->characterCount()) : QStringLiteral("(no text)");
}

TEST(Accessibilite, RolesTextesEtControlesCaches) {
  Fenetre w;
  QApplication::setActiveWindow(w.f.get());
  QAccessibleInterface* fenetre = QAccessible::queryAccessibleInterface(w.f.get());
  ASSERT_NE(fenetre, nullptr);
  EXPECT_EQ(fenetre->role(), QAccessible::Window);
  EXPECT_EQ(enfants(fenetre), QList<QWidget*>{w->Fond.widget()});

  // Every caption of the menu is static text, read as its caption.
  std::vector<Label*> textes = {&w->TitreMenu, &w->LabelTitreExo, &w->Options, &w->Rapide[2]};
  for (Label& l : w->EtiMenu) textes.push_back(&l);
  for (Label* l : textes) {
    QAccessibleInterface* a = interfaceDe(*l);
    EXPECT_EQ(a->role(), QAccessible::StaticText) << l->name().toStdString();
    EXPECT_EQ(a->text(QAccessible::Name), l->caption());
    EXPECT_EQ(texteLu(a), l->caption());
    EXPECT_FALSE(a->state().invisible || a->state().offscreen) << l->name().toStdString();
  }
  // The containers are panels that tell only what is shown inside the window: no hidden
  // question control, not the command placed above the window.
  QAccessibleInterface* fond = interfaceDe(w->Fond);
  EXPECT_EQ(fond->role(), QAccessible::Pane);
  const QList<QWidget*> dansFond = enfants(fond);
  EXPECT_TRUE(dansFond.contains(w->Menu.widget()));
  for (Control* c : std::initializer_list<Control*>{&w->Quitter, &w->RéponseBox, &w->Vu,
                                                    &w->LblEnonceQuestion, &w->Commentaire,
                                                    &w->PicNbQ, &w->PictZoom})
    EXPECT_FALSE(dansFond.contains(c->widget())) << c->name().toStdString();
  EXPECT_EQ(enfants(interfaceDe(w->Menu)).size(), 10);  // nine entries and the title
  EXPECT_EQ(interfaceDe(w->Menu)->text(QAccessible::Name), w->TitreMenu.caption());
  EXPECT_TRUE(interfaceDe(w->LblEnonceQuestion)->state().invisible);
  EXPECT_FALSE(enfants(interfaceDe(w->Bandeau[0])).contains(w->Barre[0].widget()));

  // A menu entry is pressed as a click on it.
  QAccessibleInterface* entree = interfaceDe(w->EtiMenu[2]);
  ASSERT_TRUE(entree->actionInterface());
  EXPECT_TRUE(entree->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  EXPECT_TRUE(interfaceDe(w->TitreMenu)->actionInterface()->actionNames().isEmpty());
  entree->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(w->state.Activite, 2);
  EXPECT_FALSE(interfaceDe(w->EtiMenu[2])->state().offscreen);
  EXPECT_TRUE(interfaceDe(w->EtiMenu[2])->state().invisible);
}

TEST(Accessibilite, QuestionVerdictBarresEtBilan) {
  Fenetre w({0.3f, 0.6f, 0.2f, 0.9f});
  QApplication::setActiveWindow(w.f.get());
  w->EtiMenu_Click(0);
  QCoreApplication::processEvents();
  // The answer box has the focus and tells the question line.
  ASSERT_TRUE(w->RéponseBox.hasFocus());
  ASSERT_FALSE(w->ligneQuestion().isEmpty());
  QAccessibleInterface* boite = interfaceDe(w->RéponseBox);
  EXPECT_EQ(boite->role(), QAccessible::EditableText);
  EXPECT_EQ(boite->text(QAccessible::Name), QStringLiteral("Réponse"));
  EXPECT_EQ(boite->text(QAccessible::Description), w->ligneQuestion());
  EXPECT_TRUE(enfants(interfaceDe(w->Fond)).contains(w->RéponseBox.widget()));

  // The time bar: seconds used out of the question's limit, in whole seconds.
  QAccessibleInterface* temps = interfaceDe(w->Barre[1]);
  EXPECT_EQ(temps->role(), QAccessible::ProgressBar);
  EXPECT_EQ(temps->text(QAccessible::Name), QStringLiteral("Temps restant"));
  EXPECT_EQ(temps->childCount(), 0);
  ASSERT_TRUE(temps->valueInterface());
  const double limite = std::round(w->state.TempsLimite * 86400);
  EXPECT_GE(limite, 10);
  EXPECT_EQ(temps->valueInterface()->maximumValue().toDouble(), limite);
  EXPECT_EQ(temps->valueInterface()->currentValue().toDouble(), 0);
  w.attends(3);
  EXPECT_EQ(temps->valueInterface()->currentValue().toDouble(), 3);

  // End: the command that takes the focus tells the verdict; the correction reads as text.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  QCoreApplication::processEvents();
  ASSERT_TRUE(w->Vu.hasFocus());
  QAccessibleInterface* vu = interfaceDe(w->Vu);
  EXPECT_EQ(vu->role(), QAccessible::Button);
  EXPECT_EQ(vu->text(QAccessible::Description),
            QStringLiteral("Tu as demandé le corrigé par la touche Fin."));
  // Out of sight but holding the focus, it is the one command out of the window a reader meets.
  const QList<QWidget*> dansFond = enfants(interfaceDe(w->Fond));
  EXPECT_TRUE(dansFond.contains(w->Vu.widget()));
  EXPECT_FALSE(dansFond.contains(w->Quitter.widget()));
  EXPECT_FALSE(dansFond.contains(w->EntréeRéponse.widget()));
  QAccessibleInterface* correction = interfaceDe(w->Commentaire);
  EXPECT_EQ(correction->role(), QAccessible::StaticText);
  EXPECT_EQ(texteLu(correction), w->Commentaire.printedLines().join(QLatin1Char('\n')));
  EXPECT_GE(w->Commentaire.printedLines().size(), 2);

  // The three bars after the first verdict.
  const struct {
    int barre;
    const char* nom;
    double valeur, maxi;
  } barres[] = {{0, "Progression", 0, 10}, {1, "Temps restant", 3, limite}, {2, "Réussite", 0, 1}};
  for (const auto& b : barres) {
    QAccessibleInterface* a = interfaceDe(w->Barre[b.barre]);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar) << b.nom;
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(b.nom));
    ASSERT_TRUE(a->valueInterface()) << b.nom;
    EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), b.valeur) << b.nom;
    EXPECT_EQ(a->valueInterface()->minimumValue().toDouble(), 0) << b.nom;
    EXPECT_EQ(a->valueInterface()->maximumValue().toDouble(), b.maxi) << b.nom;
  }

  // A good answer that ends the run: the bars count it, the command tells the summary and the
  // way back to the menu.
  w.attends(4);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QCoreApplication::processEvents();
  EXPECT_EQ(interfaceDe(w->Barre[1])->valueInterface()->currentValue().toDouble(), 0);
  w->state.BonnesDemandees = 1;
  w->state.ReponseTapee = w->state.EcritureAttendue;
  w->RéponseBox.setText(w->state.EcritureAttendue);
  w->EntréeRéponse_Click();
  ASSERT_EQ(w->ecran(), Ecran::Resume);
  EXPECT_EQ(interfaceDe(w->Barre[0])->valueInterface()->currentValue().toDouble(), 1);
  EXPECT_EQ(interfaceDe(w->Barre[2])->valueInterface()->maximumValue().toDouble(), 2);
  const QString resume = interfaceDe(w->Vu)->text(QAccessible::Description);
  EXPECT_TRUE(resume.startsWith(QStringLiteral("Tu as maintenant terminé cet exercice. ")))
      << resume.toStdString();
  EXPECT_TRUE(resume.endsWith(QStringLiteral(" Tape la touche R pour revenir au menu")))
      << resume.toStdString();
}

}  // namespace
