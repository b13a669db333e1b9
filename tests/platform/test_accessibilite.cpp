// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader reads what the window shows: captions, tool tips, printed corrections.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "numbers/Parole.h"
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
  EXPECT_EQ(boite->text(QAccessible::Description), formeParlee(w->ligneQuestion()));
  EXPECT_TRUE(enfants(interfaceDe(w->Fond)).contains(w->RéponseBox.widget()));
  // Each label of the question line: its text as shown, its name as it is said.
  for (Label& n : w->Nb) {
    if (!n.visible()) continue;
    QAccessibleInterface* a = interfaceDe(n);
    EXPECT_EQ(texteLu(a), n.caption());
    EXPECT_EQ(a->text(QAccessible::Name), formeParlee(n.caption()));
  }

  // At the first question, before the bars of progress and success are drawn, a reader is told
  // all three, their zeros too.
  EXPECT_FALSE(w->Barre[0].visible());
  const QList<QWidget*> bandeau = enfants(interfaceDe(w->Bandeau[0]));
  for (const auto& [barre, nom, valeur, maxi] :
       {std::tuple{0, "Progression", 0.0, 10.0}, std::tuple{2, "Réussite", 0.0, 1.0}}) {
    QAccessibleInterface* a = interfaceDe(w->Barre[barre]);
    EXPECT_TRUE(bandeau.contains(w->Barre[barre].widget())) << nom;
    EXPECT_FALSE(a->state().invisible) << nom;
    EXPECT_EQ(a->role(), QAccessible::ProgressBar) << nom;
    EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(nom));
    ASSERT_TRUE(a->valueInterface()) << nom;
    EXPECT_EQ(a->valueInterface()->currentValue().toDouble(), valeur) << nom;
    EXPECT_EQ(a->valueInterface()->maximumValue().toDouble(), maxi) << nom;
  }

  // What is typed is told as a number.
  w->RéponseBox.setText(QStringLiteral("– 10"));
  EXPECT_EQ(boite->text(QAccessible::Name), QStringLiteral("Réponse : moins dix"));
  EXPECT_EQ(boite->textInterface()->text(0, 4), QStringLiteral("– 10"));
  w->RéponseBox.setText(QString());
  EXPECT_EQ(boite->text(QAccessible::Name), QStringLiteral("Réponse"));

  // The time bar: the seconds left out of the question's limit, in whole seconds, as its green
  // part shows them.
  QAccessibleInterface* temps = interfaceDe(w->Barre[1]);
  EXPECT_EQ(temps->role(), QAccessible::ProgressBar);
  EXPECT_EQ(temps->text(QAccessible::Name), QStringLiteral("Temps restant"));
  EXPECT_EQ(temps->childCount(), 0);
  ASSERT_TRUE(temps->valueInterface());
  const double limite = std::round(w->state.TempsLimite * 86400);
  EXPECT_GE(limite, 10);
  EXPECT_EQ(temps->valueInterface()->maximumValue().toDouble(), limite);
  EXPECT_EQ(temps->valueInterface()->currentValue().toDouble(), limite);
  w.attends(3);
  EXPECT_EQ(temps->valueInterface()->currentValue().toDouble(), limite - 3);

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
  } barres[] = {{0, "Progression", 0, 10}, {1, "Temps restant", limite - 3, limite}, {2, "Réussite", 0, 1}};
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
  QAccessibleValueInterface* tempsNeuf = interfaceDe(w->Barre[1])->valueInterface();
  EXPECT_EQ(tempsNeuf->currentValue().toDouble(), tempsNeuf->maximumValue().toDouble());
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

namespace {

// What a reader is told at each step of a run: the control that holds the focus, its name and
// its description (the announcements themselves are heard in the test through AT-SPI).
struct Focus {
  QWidget* widget;
  QString nom, description;
};
Focus focus() {
  QWidget* w = QApplication::focusWidget();
  QAccessibleInterface* a = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
  if (!a) return {w, QString(), QString()};
  EXPECT_TRUE(a->state().focused) << a->text(QAccessible::Name).toStdString();
  EXPECT_FALSE(a->state().invisible || a->state().offscreen);
  return {w, a->text(QAccessible::Name), a->text(QAccessible::Description)};
}

// Every control the focus comes to, in order: a reader announces each of them.
struct Parcours {
  Parcours() {
    lien = QObject::connect(qApp, &QApplication::focusChanged,
                            [this](QWidget*, QWidget* vers) {
                              if (vers) suivis.push_back(vers);
                            });
  }
  ~Parcours() { QObject::disconnect(lien); }
  std::vector<QWidget*> prend() { return std::exchange(suivis, {}); }
  std::vector<QWidget*> suivis;
  QMetaObject::Connection lien;
};

void touche(Qt::Key k) {
  QWidget* f = QApplication::focusWidget();
  ASSERT_NE(f, nullptr);
  QTest::keyClick(f, k);
  QCoreApplication::processEvents();
}

TEST(Accessibilite, LeFocusDitChaqueEtape) {
  Fenetre w({0.3f, 0.6f, 0.2f, 0.9f});
  QApplication::setActiveWindow(w.f.get());
  Parcours p;
  using Suivis = std::vector<QWidget*>;
  QTest::keyClick(w.f.get(), Qt::Key_Down);
  EXPECT_EQ(p.prend(), Suivis{w->EtiMenu[0].widget()});
  Focus f = focus();
  EXPECT_EQ(f.widget, w->EtiMenu[0].widget());
  EXPECT_EQ(f.nom, w->EtiMenu[0].caption());

  // Enter: the answer box, telling the question.
  touche(Qt::Key_Return);
  EXPECT_EQ(p.prend(), Suivis{w->RéponseBox.widget()});
  f = focus();
  EXPECT_EQ(f.widget, w->RéponseBox.widget());
  EXPECT_EQ(f.description, formeParlee(w->ligneQuestion()));
  const QString premiere = w->ligneQuestion();

  // A good answer: no command is on screen, the praise holds the focus until the next question,
  // which the answer box tells.
  w.attends(1);
  repond(*w, w->state.EcritureAttendue);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->ecran(), Ecran::Pause);
  EXPECT_EQ(p.prend(), Suivis{w->Bravo.widget()});
  f = focus();
  EXPECT_EQ(f.widget, w->Bravo.widget());
  EXPECT_EQ(f.nom, QStringLiteral("Très Bien. C'est juste, on continue ..."));
  w.attends(2);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->ecran(), Ecran::Question);
  f = focus();
  EXPECT_EQ(f.widget, w->RéponseBox.widget());
  EXPECT_EQ(f.description, formeParlee(w->ligneQuestion()));
  EXPECT_NE(w->ligneQuestion(), premiere);

  // A right value in another writing: the simpler writing holds the focus.
  w.attends(1);
  w->state.ValeurAttendue = QStringLiteral("2.5");
  w->state.EcritureAttendue = QStringLiteral("2,5");
  repond(*w, QStringLiteral("2,50"));
  QCoreApplication::processEvents();
  ASSERT_EQ(w->ecran(), Ecran::Pause);
  f = focus();
  EXPECT_EQ(f.widget, w->Faux.widget());
  EXPECT_EQ(f.nom, formeParlee(w->Faux.caption()));
  EXPECT_TRUE(f.nom.startsWith(QStringLiteral("Tu aurais pu répondre plus simplement")))
      << f.nom.toStdString();
  w.attends(2);
  QCoreApplication::processEvents();
  ASSERT_EQ(w->ecran(), Ecran::Question);

  // End: the command tells the verdict; four seconds on, the hint to go on takes the focus.
  p.prend();
  touche(Qt::Key_End);
  // Straight from the answer box to the command: the focus does not pass through the commands
  // of the chain on its way.
  EXPECT_EQ(p.prend(), Suivis{w->Vu.widget()});
  f = focus();
  EXPECT_EQ(f.widget, w->Vu.widget());
  const QString verdict = QStringLiteral("Tu as demandé le corrigé par la touche Fin.");
  EXPECT_EQ(f.description, verdict);
  w.attends(3);
  EXPECT_TRUE(p.prend().empty());
  w.attends(1);
  ASSERT_TRUE(w->Label2.visible());
  EXPECT_EQ(p.prend(), Suivis{w->Label2.widget()});
  EXPECT_EQ(focus().nom, QStringLiteral("Tape la barre d'espace pour passer à la question suivante"));
  // Space: the next question, told again by the answer box.
  touche(Qt::Key_Space);
  f = focus();
  EXPECT_EQ(f.widget, w->RéponseBox.widget());
  EXPECT_EQ(f.description, formeParlee(w->ligneQuestion()));
}

// The last good answer: the summary takes the focus on the command, telling the summary from the
// moment it comes; an answer in another writing first gives the focus to the simpler writing,
// for the two seconds it shows.
TEST(Accessibilite, LeBilanPrendLeFocus) {
  const struct {
    const char* tape;
    bool autreEcriture;
  } cas[] = {{"2,5", false}, {"2,50", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.tape);
    Fenetre w;
    QApplication::setActiveWindow(w.f.get());
    w->EtiMenu_Click(1);
    w->state.BonnesDemandees = 1;
    w->state.ValeurAttendue = QStringLiteral("2.5");
    w->state.EcritureAttendue = QStringLiteral("2,5");
    // What a reader hears as the focus comes: the control and its description at that moment.
    std::vector<std::pair<QWidget*, QString>> dits;
    const auto lien = QObject::connect(qApp, &QApplication::focusChanged, [&](QWidget*, QWidget* vers) {
      if (vers)
        dits.emplace_back(vers, QAccessible::queryAccessibleInterface(vers)->text(QAccessible::Description));
    });
    repond(*w, QString::fromUtf8(c.tape));
    if (c.autreEcriture) {
      ASSERT_EQ(dits.size(), 1u);
      EXPECT_EQ(dits[0].first, w->Faux.widget());
      w.attends(2);
      QCoreApplication::processEvents();
      dits.erase(dits.begin());
    }
    ASSERT_EQ(w->ecran(), Ecran::Resume);
    ASSERT_EQ(dits.size(), 1u);
    EXPECT_EQ(dits[0].first, w->Vu.widget());
    EXPECT_TRUE(dits[0].second.startsWith(QStringLiteral("Tu as maintenant terminé cet exercice. ")))
        << dits[0].second.toStdString();
    EXPECT_TRUE(dits[0].second.endsWith(QStringLiteral(" Tape la touche R pour revenir au menu")))
        << dits[0].second.toStdString();
    QObject::disconnect(lien);
  }
}

// A control's end ends its interface for readers too, whatever kind it is: a stale one would
// answer for the next widget made at the same address.
TEST(Accessibilite, LaFinDUnControleFinitSonInterface) {
  const std::function<std::unique_ptr<Control>()> sortes[] = {
      [] { return std::make_unique<Label>(); }, [] { return std::make_unique<PictureBox>(); },
      [] { return std::make_unique<CommandButton>(); }, [] { return std::make_unique<TextBox>(); }};
  for (const auto& fais : sortes) {
    PictureBox fond;
    std::unique_ptr<Control> c = fais();
    c->placeIn(fond);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c->widget());
    ASSERT_NE(a, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(a);
    ASSERT_EQ(QAccessible::accessibleInterface(id), a);
    c.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << a->role();
  }
}

// A picture box reads as every line it printed, the one still open too, and nothing after a
// clearing.
TEST(Accessibilite, LignesImprimeesLues) {
  Fenetre w;
  PictureBox& b = w->Commentaire;
  b.show();
  // Its text is as printed; its name, as said: a piece printed raised is an exponent.
  auto eleve = [&](const QString& piece) {
    b.setCurrentY(b.currentY() - 50);
    b.print(piece);
    b.setCurrentY(b.currentY() + 50);
  };
  const struct {
    std::function<void()> imprime;
    const char *lu, *dit;
  } cas[] = {
      {[&] { b.cls(); }, "", ""},
      {[&] { b.print(QStringLiteral("3 + 4")); }, "3 + 4", "trois plus quatre"},
      {[&] { b.print(QStringLiteral(" = 7")); }, "3 + 4 = 7", "trois plus quatre égale sept"},
      {[&] { b.printLine(QString()); }, "3 + 4 = 7", "trois plus quatre égale sept"},
      {[&] { b.print(QStringLiteral("donc 7\r\nfin")); }, "3 + 4 = 7\ndonc 7\nfin",
       "trois plus quatre égale sept\ndonc sept\nfin"},
      {[&] { b.cls(); }, "", ""},
      {[&] {
         b.print(QStringLiteral("7,5 × 10"));
         eleve(QStringLiteral("– 2"));
         b.printLine(QStringLiteral(" = 0,075"));
       },
       "7,5 × 10– 2 = 0,075",
       "sept virgule cinq fois dix puissance moins deux égale zéro virgule zéro soixante-quinze"},
      {[&] { b.cls(); }, "", ""},
  };
  for (const auto& c : cas) {
    c.imprime();
    QAccessibleInterface* a = interfaceDe(b);
    EXPECT_EQ(a->role(), QAccessible::StaticText);
    EXPECT_EQ(texteLu(a), QString::fromUtf8(c.lu));
    EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.dit);
  }
}

}  // namespace
