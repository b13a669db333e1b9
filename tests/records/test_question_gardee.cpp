// SPDX-License-Identifier: GPL-3.0-or-later
// A question kept in the notebook reads everywhere as the window showed it: for each activity,
// questions asked in the window from seeded random sources and corrected (End), then the notebook
// screen, the CSV export and the report's PDF, each rendered from the stored values.
#include <QAccessible>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>

#include "numbers/Parole.h"
#include "question/Valeur.h"
#include "records/Carnets.h"
#include "records/ClasseBilan.h"
#include "records/Export.h"
#include "records/Schema.h"

namespace {

// The question's plain text as the print model writes it: the exponent's pieces printed as
// they stand ("10" then "– 2").
QString imprimee(QString t) {
  static const QString exposants = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
  t.replace(QChar(0x207B), QStringLiteral("– "));
  for (int i = 0; i < 10; ++i) t.replace(exposants[i], QString::number(i));
  return t;
}

QString sansEspaces(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

struct Vue {
  QString question;
  QStringList imprimees, brutes, figure;
};

TEST(QuestionGardee, SeLitPartoutCommeDansLaFenetre) {
  for (int a = 0; a < 9; ++a) {
    SCOPED_TRACE(a + 1);
    DossierCarnet d;
    auto c = d.ouvre();
    ASSERT_TRUE(c);
    Fenetre w;
    w.random = ScriptedRandom({}, 4200 + static_cast<unsigned>(a));
    w->setCarnet(c.get());
    w->setRegistre(c.get());
    w->EtiMenu_Click(a);
    std::vector<Vue> vues;
    for (int i = 0; i < 3; ++i) {
      w->state.ReponseTapee = QStringLiteral("Fin");
      w->RéponseBox.setText(QStringLiteral("Fin"));
      w->EntréeRéponse_Click();
      ASSERT_EQ(w->ecran(), Ecran::Verdict);
      vues.push_back({w->ligneQuestion(), w->Commentaire.printedLines(),
                      question::lignesBrutes(w->correction()),
                      w->Dessin.visible() ? w->Dessin.printedLines() : QStringList()});
      w.attends(4);
      w->Form_KeyUp(touche::Espace, 0);
    }
    w->Form_KeyUp(touche::Echap, 0);
    ASSERT_EQ(w->ecran(), Ecran::Menu);

    // The notebook screen, the latest error first: the question and the correction print what
    // the window printed, the figure beside it with the same labels.
    w->Form_KeyUp(67, 0);
    ASSERT_EQ(w->ecran(), Ecran::Carnet);
    w->LigneCarnet_Click(a);
    for (int k = 0; k < 3; ++k) {
      const Vue& v = vues[static_cast<size_t>(2 - k)];
      const QStringList vu = w->ErreursCarnet.printedLines();
      ASSERT_GE(vu.size(), 3);
      EXPECT_TRUE(vu[1].startsWith(imprimee(v.question) + QStringLiteral("   ta réponse : aucune")))
          << vu[1].toStdString();
      EXPECT_EQ(vu.mid(3), v.imprimees);
      EXPECT_EQ(w->DessinCarnet.visible(), !v.figure.isEmpty());
      if (!v.figure.isEmpty()) {
        EXPECT_EQ(w->DessinCarnet.printedLines(), v.figure);
      }
      // A reader is told the lines' plain text, the correction's from its value, said in words:
      // no long dash is left for the speech engine to drop, in the lines nor in the figure.
      EXPECT_TRUE(w->ErreursCarnet.nomLu().endsWith(v.brutes.join(QLatin1Char('\n'))))
          << w->ErreursCarnet.nomLu().toStdString();
      for (const PictureBox* b : {&w->ErreursCarnet, &w->DessinCarnet}) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b->widget());
        ASSERT_NE(i, nullptr);
        const QString dit = i->text(QAccessible::Name);
        EXPECT_FALSE(dit.contains(QChar(0x2013))) << dit.toStdString();
      }
      EXPECT_EQ(
          QAccessible::queryAccessibleInterface(w->ErreursCarnet.widget())->text(QAccessible::Name),
          formeParlee(w->ErreursCarnet.nomLu()));
      w->Form_KeyUp(touche::Espace, 0);
    }

    // The CSV: the question and the correction's plain text, one line per line.
    const QString csv = d.racine.filePath(QStringLiteral("carnet.csv"));
    QString message;
    ASSERT_TRUE(carnet::exporte(d.chemin(), csv, message)) << message.toStdString();
    std::vector<QStringList> lignes;
    ASSERT_TRUE(litCsv(QString::fromUtf8(contenu(csv).mid(3)), lignes));
    ASSERT_EQ(lignes.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(lignes[i + 1].value(2), vues[i].question);
      EXPECT_EQ(lignes[i + 1].value(7), vues[i].brutes.join(QLatin1Char('\n')));
    }

    // The report's PDF, read back: every line of every correction, exponents as superscripts.
    records::Bilan b;
    QString erreur;
    QSqlDatabase db = c->base();
    ASSERT_TRUE(
        records::litBilan(db,
                          QString::fromLatin1(records::SourceCarnet)
                              .arg(QStringLiteral("valeur_correction"), QStringLiteral("temps")),
                          {}, b, erreur))
        << erreur.toStdString();
    const QString pdf = d.racine.filePath(QStringLiteral("bilan.pdf"));
    ASSERT_TRUE(records::ecritPdf(b, pdf, erreur)) << erreur.toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texte = sansEspaces(QString::fromUtf8(p.readAllStandardOutput()));
    for (const Vue& v : vues) {
      EXPECT_TRUE(texte.contains(sansEspaces(v.question))) << v.question.toStdString();
      for (const QString& l : v.brutes)
        EXPECT_TRUE(texte.contains(sansEspaces(l))) << l.toStdString();
    }
  }
}

// A question kept by the version before the values: its export (the file read as it is) and, once
// the notebook is opened and migrated, its screen give it as it was stored.
TEST(QuestionGardee, UneQuestionDUneVersionAnterieureSeLitCommeElleAEteGardee) {
  DossierCarnet d;
  const QString correction = QStringLiteral("Savoir que 102 est égal à 100\nle signe --");
  {
    QString erreur;
    ASSERT_TRUE(carnet::preparesFichier(d.chemin(), erreur)) << erreur.toStdString();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v2"));
    db.setDatabaseName(d.chemin());
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    for (size_t v = 0; v < 2; ++v)
      for (const QString& instruction : carnet::migrations()[v])
        ASSERT_TRUE(q.exec(instruction)) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE version_du_schema SET version = 2")));
    ASSERT_TRUE(q.exec(QStringLiteral(
        "INSERT INTO series (debut, activite, intitule) VALUES (1, 7, 'Notation scientifique')")));
    q.prepare(QStringLiteral(
        "INSERT INTO questions (serie, activite, moment, numero, question, reponse, attendue, "
        "verdict, secondes, correction) VALUES (1, 7, 2, 1, '1 × 10² =', '', '100', 'corrige', 3, "
        "?)"));
    q.addBindValue(correction);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("v2"));

  const auto corrige = [&] {
    const QString csv = d.racine.filePath(QStringLiteral("carnet.csv"));
    QString message;
    EXPECT_TRUE(carnet::exporte(d.chemin(), csv, message)) << message.toStdString();
    std::vector<QStringList> lignes;
    EXPECT_TRUE(litCsv(QString::fromUtf8(contenu(csv).mid(3)), lignes));
    return lignes.size() == 2 ? lignes[1].value(7) : QString();
  };
  EXPECT_EQ(corrige(), correction);

  auto c = d.ouvre();
  ASSERT_TRUE(c);
  EXPECT_EQ(litUne(c->base(), QStringLiteral("SELECT version FROM version_du_schema")).toInt(),
            carnet::versionCourante());
  const std::vector<QuestionNotee> e = c->erreurs(7, 0, 1);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_FALSE(e[0].valeurQuestion || e[0].valeurCorrection);
  Fenetre w;
  w->setCarnet(c.get());
  w->Form_KeyUp(67, 0);
  w->LigneCarnet_Click(7);
  const QStringList vu = w->ErreursCarnet.printedLines();
  ASSERT_GE(vu.size(), 3);
  EXPECT_TRUE(vu[1].startsWith(QStringLiteral("1 × 10² =   ta réponse : aucune")));
  EXPECT_EQ(vu.mid(3), correction.split(QLatin1Char('\n')));
  EXPECT_FALSE(w->DessinCarnet.visible());
  EXPECT_EQ(corrige(), correction);
}

}  // namespace
