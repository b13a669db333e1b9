// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook screen: reached from the menu with C, laid out at every size, showing each
// activity's runs, rate and chart, and the chosen activity's errors with their correction as it
// was printed; Escape goes back to the menu.
#include <QAccessible>

#include "question/Erreur.h"

#include "numbers/Parole.h"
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
    // The longest words of a kind of mistake, on the line of the eighth activity.
    c->debutSerie(7);
    for (int n = 1; n <= 12; ++n) {
      QuestionJugee q{7,
                      n,
                      QStringLiteral("q%1 =").arg(n),
                      QStringLiteral("1"),
                      QStringLiteral("2"),
                      Verdict::Faux,
                      2,
                      {}};
      q.erreur = n <= 11 ? QStringLiteral("sens") : QStringLiteral("exposant");
      c->questionJugee(q);
    }
    c->finSerie(FinDeSerie::Complete, QString());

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
    // The kind the first activity gave the wrong answer, counted on its line and written beside
    // the error.
    const QString sorte = c->erreurs(0, 0, 1)[0].erreur;
    EXPECT_FALSE(sorte.isEmpty());
    EXPECT_EQ(f.BilanCarnet[0].caption(), QStringLiteral("1 série · 50 % de réponses justes · ") +
                                              question::compteErreur(sorte, 1, 1));
    // The longest kind leaves the chart a quarter of the width: the rate is then said shorter,
    // and the line is never cut.
    const QString longue = QStringLiteral("11 virgules déplacées dans le mauvais sens sur 12");
    EXPECT_TRUE(f.BilanCarnet[7].caption() ==
                    QStringLiteral("1 série · 0 % de réponses justes · ") + longue ||
                f.BilanCarnet[7].caption() == QStringLiteral("1 série · 0 % · ") + longue)
        << f.BilanCarnet[7].caption().toStdString();
    for (const Label& b : f.BilanCarnet)
      EXPECT_LE(largeurTexte(b.font(), b.caption()), b.width()) << b.caption().toStdString();
    EXPECT_EQ(f.BilanCarnet[1].caption(), QStringLiteral("aucune série"));
    EXPECT_EQ(f.BilanCarnet[2].caption(), QStringLiteral("3 séries · 80 % de réponses justes"));
    // The chart of the activity chosen, the first: its one run, at 50 %.
    EXPECT_EQ(f.CourbeCarnet.nomLu(),
              f.EtiMenu[0].caption() + QStringLiteral(" : réussite de la dernière série"));
    EXPECT_TRUE(f.CourbeCarnet.toolTip().endsWith(QStringLiteral(", 50 %")))
        << f.CourbeCarnet.toolTip().toStdString();

    // The first activity's error, with its correction exactly as the window printed it.
    EXPECT_EQ(f.activiteCarnet(), 0);
    const QStringList vu = f.ErreursCarnet.printedLines();
    ASSERT_GE(vu.size(), 3 + correction.size());
    EXPECT_TRUE(vu[0].startsWith(f.EtiMenu[0].caption() + QStringLiteral(" : erreur 1 sur 1, le ")))
        << vu[0].toStdString();
    EXPECT_TRUE(
        vu[0].endsWith(QStringLiteral("(réponse fausse) · ") + question::libelleErreur(sorte)))
        << vu[0].toStdString();
    EXPECT_EQ(vu[1], question + QStringLiteral("   ta réponse : ") + fausse +
                         QStringLiteral("   attendu : ") + c->erreurs(0, 0, 1)[0].attendue);
    EXPECT_EQ(vu.mid(3), correction);
    // A screen reader reads the screen as it shows: the texts, the errors' lines, the charts'
    // rates.
    EXPECT_EQ(f.ErreursCarnet.widget()->accessibleName(), vu.join(QLatin1Char('\n')));
    // Its interface: the lines as shown for a braille display, and said in words, every sign
    // of the question and of the correction said.
    QAccessibleInterface* erreurs = QAccessible::queryAccessibleInterface(f.ErreursCarnet.widget());
    ASSERT_NE(erreurs, nullptr);
    ASSERT_NE(erreurs->textInterface(), nullptr);
    EXPECT_EQ(erreurs->textInterface()->text(0, erreurs->textInterface()->characterCount()),
              vu.join(QLatin1Char('\n')));
    const QString dit = erreurs->text(QAccessible::Name);
    EXPECT_EQ(dit, formeParlee(vu.join(QLatin1Char('\n'))));
    EXPECT_FALSE(dit.contains(QChar(0x2013))) << dit.toStdString();
    EXPECT_EQ(dit.count(QStringLiteral("moins")), vu.join(QLatin1Char('\n')).count(QChar(0x2013)));
    for (const Label* l : {&f.TitreCarnet, &f.LigneCarnet[0], &f.BilanCarnet[2], &f.AideCarnet})
      EXPECT_EQ(l->widget()->accessibleName(), l->caption()) << l->name().toStdString();

    // The layout: everything inside the screen's box, the lines one under the other, the errors
    // under them, the keys under the errors; the box between the two strips.
    const float L = f.PicCarnet.scaleWidth(), H = f.PicCarnet.scaleHeight();
    EXPECT_GE(f.PicCarnet.top(), f.Bandeau[1].height());
    EXPECT_LE(f.PicCarnet.top() + f.PicCarnet.height(), f.Bandeau[0].top());
    EXPECT_TRUE(dedans(f.CourbeCarnet, L, H));
    EXPECT_GE(f.CourbeCarnet.width(), L / 4);
    EXPECT_LE(f.CourbeCarnet.top() + f.CourbeCarnet.height(),
              f.LigneCarnet[8].top() + f.LigneCarnet[8].height() + 1);
    for (int i = 0; i < 9; ++i) {
      for (const Control* k :
           std::initializer_list<const Control*>{&f.LigneCarnet[i], &f.BilanCarnet[i]})
        EXPECT_TRUE(dedans(*k, L, H)) << i;
      // Each text has the room it needs.
      for (const Label* l : {&f.LigneCarnet[i], &f.BilanCarnet[i]})
        EXPECT_GE(l->width() + 1, largeurTexte(l->font(), l->caption())) << i;
      EXPECT_LE(f.LigneCarnet[i].left() + f.LigneCarnet[i].width(), f.BilanCarnet[i].left());
      EXPECT_LE(f.BilanCarnet[i].left() + f.BilanCarnet[i].width(), f.CourbeCarnet.left());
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
    // Its chart, which takes the focus: 50, 75 and 100 %, each higher than the one before.
    EXPECT_TRUE(f.CourbeCarnet.hasFocus());
    EXPECT_EQ(f.CourbeCarnet.nomLu(),
              f.EtiMenu[2].caption() + QStringLiteral(" : réussite des 3 dernières séries"));
    std::vector<float> hauteurs;
    for (const DrawOp& o : f.CourbeCarnet.drawOps())
      if (o.kind == DrawOp::Kind::Rectangle) hauteurs.push_back(o.y1);
    ASSERT_EQ(hauteurs.size(), 3u);
    EXPECT_GT(hauteurs[0], hauteurs[1]);
    EXPECT_GT(hauteurs[1], hauteurs[2]);
    // Tab goes to the errors and back to the chart.
    f.Form_KeyUp(touche::Tab, 0);
    EXPECT_TRUE(f.ErreursCarnet.hasFocus());
    f.Form_KeyUp(touche::Tab, touche::Shift);
    EXPECT_TRUE(f.CourbeCarnet.hasFocus());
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
    // The menu's title, longer than the notebook's, is whole again.
    EXPECT_EQ(f.LabelTitreExo.caption(), QStringLiteral(" Au menu ..."));
    EXPECT_LE(largeurTexte(f.LabelTitreExo.font(), f.LabelTitreExo.caption()),
              f.LabelTitreExo.width());
  }
}

TEST(EcranCarnet, LesTauxSontArrondisAuPlusProche) {
  const struct {
    int justes, questions, taux;
  } cas[] = {
      {2, 3, 67},      {1, 3, 33},  {1, 2, 50}, {5, 8, 63},  {1, 6, 17}, {3, 8, 38},
      {199, 200, 100}, {1, 200, 1}, {0, 7, 0},  {7, 7, 100}, {0, 0, 0},
  };
  for (const auto& c : cas)
    EXPECT_EQ(pourcentArrondi(c.justes, c.questions), c.taux) << c.justes << "/" << c.questions;

  // On the screen too: a run of 2 of 3 is written 67 %.
  DossierCarnet d;
  auto c = d.ouvre();
  ASSERT_TRUE(c);
  serie(*c, 0, 2, 1);
  Fenetre w;
  Form1& f = *w;
  f.setCarnet(c.get());
  f.Form_KeyUp(67, 0);
  EXPECT_EQ(f.BilanCarnet[0].caption(), QStringLiteral("1 série · 67 % de réponses justes"));
  EXPECT_TRUE(f.CourbeCarnet.toolTip().endsWith(QStringLiteral(", 67 %")));
  EXPECT_EQ(c->bilans()[0].recentes.at(0).taux, 67);
}

// The chart of 1, 2 and 20 runs at three sizes of window: a point per run at its rate, from the
// oldest on the left, its rate beside it and its date under the axis, every text inside the box
// and none over another; a reader is told each run's date and rate.
TEST(EcranCarnet, LaCourbeEcritChaqueSerieSansRienCouperNiChevaucher) {
  const struct {
    float l, h;
  } ecrans[] = {{1366 * 15, 768 * 15}, {1920 * 15, 1080 * 15}, {1024 * 15, 768 * 15}};
  for (const auto& e : ecrans) {
    for (int series : {1, 2, 20}) {
      SCOPED_TRACE(QStringLiteral("%1 px, %2 séries").arg(e.l / 15).arg(series).toStdString());
      DossierCarnet d;
      auto c = d.ouvre();
      ASSERT_TRUE(c);
      // Runs of 3 questions, 0 to 3 right, one a day from 1 December 2026 at noon.
      for (int k = 0; k < series; ++k) serie(*c, 4, k % 4, 3 - k % 4);
      const QDateTime premier(QDate(2026, 12, 1), QTime(12, 0));
      QSqlQuery(c->base()).exec(QStringLiteral("UPDATE series SET debut = %1 + (id - 1) * 86400000")
                                    .arg(premier.toMSecsSinceEpoch()));
      Fenetre w({}, e.l, e.h);
      Form1& f = *w;
      f.setCarnet(c.get());
      f.Form_KeyUp(67, 0);
      f.Form_KeyUp(101, 0);  // 5 on the keypad
      const PictureBox& g = f.CourbeCarnet;

      std::vector<DrawOp> points;
      for (const DrawOp& o : g.drawOps())
        if (o.kind == DrawOp::Kind::Rectangle) points.push_back(o);
      // A wide window shows every run; a 4:3 one the last that it holds, eight at least.
      const int vus = static_cast<int>(points.size());
      if (e.l / e.h > 1.7f) {
        EXPECT_EQ(vus, series);
      } else {
        EXPECT_LE(vus, series);
        EXPECT_GE(vus, std::min(series, 8));
      }
      ASSERT_GE(vus, 1);
      QStringList dits, taux, dates;
      for (int k = series - vus; k < series; ++k) {
        const int t = pourcentArrondi(k % 4, 3);
        const QDateTime quand = premier.addDays(k);
        dits << QStringLiteral("le %1 à 12:00, %2 %")
                    .arg(quand.toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(t);
        taux << QString::number(t);
        dates << quand.toString(QStringLiteral("dd/MM"));
      }
      EXPECT_EQ(g.toolTip(), dits.join(QStringLiteral(" ; ")));
      EXPECT_EQ(g.nomLu(),
                f.EtiMenu[4].caption() +
                    (vus == 1 ? QStringLiteral(" : réussite de la dernière série")
                              : QStringLiteral(" : réussite des %1 dernières séries").arg(vus)));
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(g.widget());
      ASSERT_TRUE(a);
      EXPECT_EQ(a->text(QAccessible::Name), g.nomLu());
      EXPECT_EQ(a->text(QAccessible::Description), g.toolTip());

      // The points from left to right, each at its rate: 0 % lowest, 100 % highest.
      auto milieu = [](const DrawOp& o) { return QPointF((o.x1 + o.x2) / 2, (o.y1 + o.y2) / 2); };
      for (int k = 1; k < vus; ++k) {
        EXPECT_GT(milieu(points[k]).x(), milieu(points[k - 1]).x());
        const int avant = taux[k - 1].toInt(), maintenant = taux[k].toInt();
        if (maintenant > avant) EXPECT_LT(milieu(points[k]).y(), milieu(points[k - 1]).y());
        else EXPECT_GT(milieu(points[k]).y(), milieu(points[k - 1]).y());
      }
      // Each point has its rate just above or under it and its date under the axis.
      const auto& textes = g.printedTexts();
      for (int k = 0; k < vus; ++k) {
        const QPointF p = milieu(points[k]);
        int valeurs = 0, jours = 0;
        for (const auto& t : textes) {
          const float centre = t.x + largeurTexte(t.font, t.texte) / 2;
          // The rate may stand aside from a steep line, nearer its point than any other.
          bool plusPres = true;
          for (int j = 0; j < vus; ++j)
            if (std::abs(centre - milieu(points[j]).x()) < std::abs(centre - p.x()))
              plusPres = false;
          if (t.texte == taux[k] && plusPres &&
              std::abs(t.y + g.textHeight() / 2 - p.y()) < g.textHeight())
            ++valeurs;
          if (t.texte == dates[k] && std::abs(centre - p.x()) <= 1 && t.y > p.y()) ++jours;
        }
        EXPECT_EQ(valeurs, 1) << k;
        EXPECT_EQ(jours, 1) << k;
      }
      // Nothing outside the box, no text over another.
      const float L = g.scaleWidth(), H = g.scaleHeight();
      std::vector<QRectF> cadres;
      for (const auto& t : textes) {
        const QRectF r(t.x, t.y, largeurTexte(t.font, t.texte), g.textHeight(t.texte));
        EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.right() <= L && r.bottom() <= H)
            << t.texte.toStdString();
        for (const QRectF& autre : cadres)
          EXPECT_FALSE(r.adjusted(1, 1, -1, -1).intersects(autre)) << t.texte.toStdString();
        cadres.push_back(r);
      }
      for (const DrawOp& o : g.drawOps())
        EXPECT_TRUE(std::min(o.x1, o.x2) >= 0 && std::max(o.x1, o.x2) <= L &&
                    std::min(o.y1, o.y2) >= 0 && std::max(o.y1, o.y2) <= H);
    }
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
