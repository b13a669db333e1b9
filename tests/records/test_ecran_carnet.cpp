// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook screen: reached from the menu with C, laid out at every size, showing each
// activity's runs, rate and chart, and the chosen activity's errors with their correction as it
// was printed; Escape goes back to the menu.
#include "records/Carnets.h"
#include "support/Aides.h"

namespace {

bool dedans(const Control& c, float largeur, float hauteur) {
  return c.left() >= 0 && c.top() >= 0 && c.left() + c.width() <= largeur + 1 &&
         c.top() + c.height() <= hauteur + 1;
}

void serie(Carnet& c, int activite, int justes, int fausses) {
  c.debutSerie(activite);
  int n = 0;
  for (int i = 0; i < justes + fausses; ++i)
    c.questionJugee({activite, ++n, QStringLiteral("q%1 =").arg(n), QStringLiteral("1"),
                     i < justes ? QStringLiteral("1") : QStringLiteral("2"),
                     i < justes ? Verdict::Juste : Verdict::Faux, 2,
                     i < justes ? QStringList() : QStringList{QStringLiteral("corr %1").arg(n)}});
  c.finSerie(FinDeSerie::Complete, QString());
}

TEST(EcranCarnet, SeriesTauxCourbesEtErreursAuxDeuxTailles) {
  const struct { float l, h; } ecrans[] = {{1366 * 15, 768 * 15}, {1920 * 15, 1080 * 15}};
  float policePrecedente = 0;
  for (const auto& e : ecrans) {
    SCOPED_TRACE(e.l / 15);
    DossierCarnet d;
    auto c = d.ouvre();
    ASSERT_TRUE(c);
    serie(*c, 2, 1, 1);
    serie(*c, 2, 3, 1);
    serie(*c, 2, 4, 0);

    Fenetre w({}, e.l, e.h);
    Form1& f = *w;
    f.setCarnet(c.get());
    f.setRegistre(c.get());
    // A run of the first activity with one wrong answer, through the window.
    f.EtiMenu[0].setTag(QStringLiteral("1"));
    f.EtiMenu_Click(0);
    const QString question = f.ligneQuestion();
    const QString fausse = f.state.ValeurAttendue == "7" ? QStringLiteral("8")
                                                         : QStringLiteral("7");
    w.attends(2);
    repond(f, fausse);
    const QStringList correction = f.Commentaire.printedLines();
    ASSERT_FALSE(correction.isEmpty());
    w.attends(4);
    f.Form_KeyUp(touche::Espace, 0);
    repond(f, f.state.EcritureAttendue);
    w.attends(3);
    f.Form_KeyUp(82, 0);
    ASSERT_EQ(f.ecran(), Ecran::Menu);

    // The menu's tenth line, between the ninth entry and the title.
    ASSERT_TRUE(f.EtiCarnet.visible());
    EXPECT_EQ(f.EtiCarnet.caption(), QStringLiteral("(C) Carnet"));
    EXPECT_EQ(f.EtiCarnet.left(), f.EtiMenu[0].left());
    EXPECT_GE(f.EtiCarnet.top(), f.EtiMenu[8].top() + f.EtiMenu[8].height());
    EXPECT_LE(f.EtiCarnet.top() + f.EtiCarnet.height(), f.TitreMenu.top());
    EXPECT_TRUE(dedans(f.TitreMenu, f.Menu.scaleWidth(), f.Menu.scaleHeight()));
    EXPECT_LE(f.Menu.top() + f.Menu.height(), f.Bandeau[0].top());

    f.Form_KeyUp(67, 0);
    ASSERT_EQ(f.ecran(), Ecran::Carnet);
    EXPECT_FALSE(f.Menu.visible());
    EXPECT_TRUE(f.PicCarnet.visible());
    EXPECT_EQ(f.LabelTitreExo.caption(), QStringLiteral(" Carnet"));

    // The lines of the activities, in the menu's words.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f.LigneCarnet[i].caption(), f.EtiMenu[i].caption());
    EXPECT_EQ(f.BilanCarnet[0].caption(), QStringLiteral("1 série · 50 % de réponses justes"));
    EXPECT_EQ(f.BilanCarnet[1].caption(), QStringLiteral("aucune série"));
    EXPECT_EQ(f.BilanCarnet[2].caption(), QStringLiteral("3 séries · 80 % de réponses justes"));
    EXPECT_TRUE(f.CourbeCarnet[1].drawOps().empty());
    // The chart of the third: 50 %, 75 %, 100 %, each higher than the one before, over the
    // line at one half.
    EXPECT_EQ(f.CourbeCarnet[2].toolTip(),
              QStringLiteral("Réussite des dernières séries : 50 %, 75 %, 100 %"));
    EXPECT_EQ(f.CourbeCarnet[2].widget()->accessibleDescription(), f.CourbeCarnet[2].toolTip());
    const std::vector<DrawOp>& ops = f.CourbeCarnet[2].drawOps();
    ASSERT_EQ(ops.size(), 4u);
    const float h = f.CourbeCarnet[2].scaleHeight();
    EXPECT_FLOAT_EQ(ops[0].y1, h / 2);
    EXPECT_FLOAT_EQ(ops[1].y2, h / 2);  // 50 %
    EXPECT_LT(ops[2].y2, ops[1].y2);
    EXPECT_LT(ops[3].y2, ops[2].y2);
    EXPECT_GT(ops[3].x2, ops[2].x2);

    // The first activity's error, with its correction exactly as the window printed it.
    EXPECT_EQ(f.activiteCarnet(), 0);
    const QStringList vu = f.ErreursCarnet.printedLines();
    ASSERT_GE(vu.size(), 3 + correction.size());
    EXPECT_TRUE(vu[0].startsWith(f.EtiMenu[0].caption() + QStringLiteral(" : erreur 1 sur 1, le ")))
        << vu[0].toStdString();
    EXPECT_TRUE(vu[0].endsWith(QStringLiteral("(réponse fausse)")));
    EXPECT_EQ(vu[1], question + QStringLiteral("   ta réponse : ") + fausse +
                         QStringLiteral("   attendu : ") + c->erreurs(0, 0, 1)[0].attendue);
    EXPECT_EQ(vu.mid(3), correction);
    // A screen reader reads the screen as it shows: the texts, the errors' lines, the charts'
    // rates.
    EXPECT_EQ(f.ErreursCarnet.widget()->accessibleName(), vu.join(QLatin1Char('\n')));
    for (const Label* l : {&f.TitreCarnet, &f.LigneCarnet[0], &f.BilanCarnet[2], &f.AideCarnet})
      EXPECT_EQ(l->widget()->accessibleName(), l->caption()) << l->name().toStdString();

    // The layout: everything inside the screen's box, the lines one under the other, the errors
    // under them, the keys under the errors; the box between the two strips.
    const float L = f.PicCarnet.scaleWidth(), H = f.PicCarnet.scaleHeight();
    EXPECT_GE(f.PicCarnet.top(), f.Bandeau[1].height());
    EXPECT_LE(f.PicCarnet.top() + f.PicCarnet.height(), f.Bandeau[0].top());
    for (int i = 0; i < 9; ++i) {
      for (const Control* k : std::initializer_list<const Control*>{
               &f.LigneCarnet[i], &f.BilanCarnet[i], &f.CourbeCarnet[i]})
        EXPECT_TRUE(dedans(*k, L, H)) << i;
      // Each text has the room it needs.
      for (const Label* l : {&f.LigneCarnet[i], &f.BilanCarnet[i]})
        EXPECT_GE(l->width() + 1, largeurTexte(l->font(), l->caption())) << i;
      EXPECT_LE(f.LigneCarnet[i].left() + f.LigneCarnet[i].width(), f.BilanCarnet[i].left());
      EXPECT_LE(f.BilanCarnet[i].left() + f.BilanCarnet[i].width(), f.CourbeCarnet[i].left());
      EXPECT_GT(f.CourbeCarnet[i].width(), 0);
      if (i > 0) {
        EXPECT_GE(f.LigneCarnet[i].top(),
                  f.LigneCarnet[i - 1].top() + f.LigneCarnet[i - 1].height());
      }
    }
    EXPECT_GE(f.ErreursCarnet.top(), f.LigneCarnet[8].top() + f.LigneCarnet[8].height());
    EXPECT_GE(f.AideCarnet.top(), f.ErreursCarnet.top() + f.ErreursCarnet.height());
    EXPECT_TRUE(dedans(f.AideCarnet, L, H));
    EXPECT_TRUE(dedans(f.ErreursCarnet, L, H));
    // The correction's lines fit the errors box.
    EXPECT_GE(f.ErreursCarnet.scaleHeight(),
              static_cast<float>(vu.size()) * f.ErreursCarnet.textHeight());
    // The larger screen has the larger letters.
    EXPECT_GT(f.ErreursCarnet.fontSize(), policePrecedente);
    policePrecedente = f.ErreursCarnet.fontSize();

    // Another activity with 3, then with its two errors, the latest first, the space bar and
    // Backspace going from one to the other.
    f.Form_KeyUp(51, touche::Shift);
    EXPECT_EQ(f.activiteCarnet(), 2);
    EXPECT_EQ(f.LigneCarnet[2].foreColor(), RGB(0, 0, 255));
    EXPECT_EQ(f.LigneCarnet[0].foreColor(), RGB(0, 0, 64));
    auto enTete = [&] { return f.ErreursCarnet.printedLines().value(0); };
    auto derniere = [&] { return f.ErreursCarnet.printedLines().value(3); };
    EXPECT_TRUE(enTete().contains(QStringLiteral("erreur 1 sur 2")));
    EXPECT_EQ(derniere(), QStringLiteral("corr 4"));
    f.Form_KeyUp(touche::Espace, 0);
    EXPECT_TRUE(enTete().contains(QStringLiteral("erreur 2 sur 2")));
    EXPECT_EQ(derniere(), QStringLiteral("corr 2"));
    f.Form_KeyUp(touche::Espace, 0);
    EXPECT_EQ(f.erreurCarnet(), 1);
    f.Form_KeyUp(touche::Retour, 0);
    EXPECT_EQ(derniere(), QStringLiteral("corr 4"));
    f.Form_KeyUp(98, 0);  // 2 on the keypad
    EXPECT_EQ(f.ErreursCarnet.printedLines(),
              QStringList{f.EtiMenu[1].caption() + QStringLiteral(" : aucune erreur notée.")});

    f.Form_KeyUp(touche::Echap, 0);
    EXPECT_EQ(f.ecran(), Ecran::Menu);
    EXPECT_TRUE(f.Menu.visible());
    EXPECT_FALSE(f.PicCarnet.visible());
    EXPECT_FALSE(w.termine);
  }
}

TEST(EcranCarnet, SansCarnetDemandeLeMenuResteCommeAvant) {
  Fenetre w;
  Form1& f = *w;
  const float titre = f.TitreMenu.top(), menu = f.Menu.height();
  EXPECT_FALSE(f.EtiCarnet.visible());
  f.Form_KeyUp(67, 0);
  EXPECT_EQ(f.ecran(), Ecran::Menu);
  EXPECT_FALSE(f.PicCarnet.visible());

  // Asked for and not kept: the entry is there, and the screen says why.
  const QString avis = QStringLiteral(
      "Le carnet n’est pas tenu : le fichier /tmp/x/carnet.sqlite n’est pas un carnet de Zepharo ; "
      "il est laissé tel quel.");
  f.setCarnet(nullptr, avis);
  EXPECT_TRUE(f.EtiCarnet.visible());
  EXPECT_GT(f.TitreMenu.top(), titre);
  EXPECT_GT(f.Menu.height(), menu);
  f.EtiCarnet.onClick();
  ASSERT_EQ(f.ecran(), Ecran::Carnet);
  EXPECT_EQ(f.ErreursCarnet.printedLines().join(QLatin1Char(' ')), avis);
  for (const Label& l : f.LigneCarnet) EXPECT_FALSE(l.visible());
  f.Form_KeyUp(touche::Echap, 0);
  EXPECT_EQ(f.ecran(), Ecran::Menu);
}

// The notebook's notice on the menu's status line, before the class's status: two lines at most,
// broken at blanks (the notice takes both when the class tells nothing), cut with an ellipsis, the
// whole texts in the tooltip, above the first entry and inside the menu.
TEST(EcranCarnet, LAvisDuCarnetSeLitSurLaLigneDEtatDuMenu) {
  Fenetre w;
  Form1& f = *w;
  const QString avis = QStringLiteral(
      "Le carnet n’est pas tenu : le fichier /home/eleve/.local/share/zepharo/carnet.sqlite est en "
      "lecture seule ; il est laissé tel quel.");
  const QString classe = QStringLiteral("Classe : envoi en attente (2), serveur injoignable");
  const QString sansBlanc = QStringLiteral("Le carnet n’est pas tenu : le dossier ") +
                            QStringLiteral("/dossier-de-la-classe").repeated(6) +
                            QStringLiteral(" ne peut pas être écrit.");
  const struct {
    const char* cas;
    QString avis, classe, legende;
  } cas[] = {
      {"notice only", avis, QString(),
       QStringLiteral("Le carnet n’est pas tenu : le fichier "
                      "/home/eleve/.local/share/zepharo/carnet.sqlite est en\r"
                      "lecture seule ; il est laissé tel quel.")},
      {"both", avis, classe, avis.left(95) + QChar(0x2026) + QLatin1Char('\r') + classe},
      {"a notice longer than two lines", sansBlanc, QString(),
       QStringLiteral("Le carnet n’est pas tenu : le dossier\r") +
           QStringLiteral("/dossier-de-la-classe").repeated(5).left(95) + QChar(0x2026)},
      {"class only", QString(), classe, classe},
      {"neither", QString(), QString(), QString()},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.cas);
    f.setCarnet(nullptr, k.avis);
    f.afficheEtatClasse(k.classe);
    f.Form_Resize();
    EXPECT_EQ(f.EtatClasse.caption(), k.legende);
    EXPECT_EQ(f.EtatClasse.visible(), !k.legende.isEmpty());
    QStringList entiers;
    for (const QString& t : {k.avis, k.classe})
      if (!t.isEmpty()) entiers << t;
    EXPECT_EQ(f.EtatClasse.toolTip(), entiers.join(QLatin1Char('\n')));
    if (k.legende.isEmpty()) continue;
    EXPECT_LE(f.EtatClasse.top() + f.EtatClasse.height(), f.EtiMenu[0].top());
    EXPECT_LE(f.EtatClasse.left() + f.EtatClasse.width(), f.Menu.scaleWidth());
  }
}

}  // namespace
