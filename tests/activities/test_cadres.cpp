// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Fenetre.h"

namespace {

// Every piece of a worked correction must be printed inside the correction box: the box clips
// what passes its edges, and a pupil would read a sentence cut short. No text runs under the
// figure beside it either. Many questions of every
// activity, at every stage of a run (some questions change with the good answers given), on a
// 4:3 and on a 16:9 screen.
TEST(Cadres, EveryCorrectionIsPrintedInsideItsBox) {
  const struct {
    float largeur, hauteur;
  } ecrans[] = {{9600, 7200}, {15360, 11520}, {28800, 16200}};
  for (const auto& e : ecrans) {
    Fenetre f({}, e.largeur, e.hauteur);
    for (int a = 0; a < 9; ++a) {
      f->EtiMenu_Click(a);
      const PictureBox& c = f->Commentaire;
      int horsCadre = 0;
      for (int q = 0; q < 150 && horsCadre < 3; ++q) {
        f->state.NbBonnes = static_cast<short>(q % f->state.BonnesDemandees);
        f->NouvelleQuestion();
        f->state.ReponseTapee = QStringLiteral("Fin");  // the pupil asks for the correction
        f->CorrigeReponse();
        const float limite = f->Dessin.visible() ? std::min(c.scaleWidth(), f->Dessin.left() - c.left())
                                                 : c.scaleWidth();
        for (const auto& t : c.printedTexts()) {
          const float droite = t.x + largeurTexte(t.font, t.texte);
          const float bas = t.y + hauteurLigne(t.font);
          if (droite > limite || bas > c.scaleHeight()) {
            ++horsCadre;
            ADD_FAILURE() << "activity " << a + 1 << ", screen " << e.largeur << ": \""
                          << t.texte.toStdString() << "\" ends at " << droite << "," << bas
                          << " in a box of " << c.scaleWidth() << " x " << c.scaleHeight();
          }
        }
      }
      f->AfficheMenu();
    }
  }
}

}  // namespace
