// A screen reader reads what the window shows: captions, tool tips, printed corrections.
#include <gtest/gtest.h>

#include <QWidget>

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
