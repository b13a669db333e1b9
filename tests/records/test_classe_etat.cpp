// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps the class from working is told on the menu's status line of the window.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "records/Classe.h"
#include "support/Fenetre.h"

namespace {

using namespace records;

QuestionJugee question(int numero) {
  return {0,
          numero,
          QStringLiteral("%1 + 1 =").arg(numero),
          QStringLiteral("0"),
          QString::number(numero + 1),
          Verdict::Faux,
          2,
          {QStringLiteral("On ajoute 1.")}};
}

// What keeps the class from working is said on the menu's line, and in full (what and where) in
// its tooltip and on the error output: an outbox that cannot be made (here its folder's path
// runs through a file, which no account may write through), and a class with no group.
TEST(ClasseBoite, CeQuiEmpecheLaClasseEstDitSurLaLigneDuMenu) {
  QTemporaryDir d;
  const QString fichier = d.filePath(QStringLiteral("fichier"));
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString adresse = QStringLiteral("postgresql://zepharo_eleve@127.0.0.1:1/zepharo");
  const QString boite = fichier + QStringLiteral("/zepharo/carnet.sqlite");
  const struct {
    QString donnees, groupe;
    QString ligne, bulle, avertissement;
  } cas[] = {
      {fichier, QStringLiteral("4e B"),
       QStringLiteral("Classe : rien n’est gardé ni envoyé, %1 n’est pas un dossier").arg(fichier),
       QStringLiteral("Classe : les résultats de la classe ne sont ni gardés ni envoyés : la "
                      "boîte d’envoi %1 est inutilisable : %2 n’est pas un dossier")
           .arg(boite, fichier),
       QStringLiteral("zepharo : classe : les résultats de la classe ne sont ni gardés ni "
                      "envoyés : la boîte d’envoi %1 est inutilisable : %2 n’est pas un "
                      "dossier.")
           .arg(boite, fichier)},
      {d.filePath(QStringLiteral("donnees")),
       {},
       QStringLiteral("Classe : aucun groupe réglé, les résultats arrivent sans groupe"),
       QStringLiteral("Classe : aucun groupe réglé (groupe= dans [classe] de zepharo.conf) : les "
                      "résultats de ce poste arrivent sans groupe"),
       QStringLiteral("zepharo : classe : aucun groupe réglé (groupe= dans [classe] de "
                      "zepharo.conf) : les résultats de ce poste arrivent sans groupe.")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne.toStdString());
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.donnees));
    Fenetre w;
    QStringList avertissements;
    auto r = RegistreClasse::cree(
        ReglagesClasse{adresse, c.groupe, QStringLiteral("Alice"), {}},
        [&w](const QString& t) { w->afficheEtatClasse(t); }, avertissements);
    EXPECT_EQ(w->EtatClasse.caption().toStdString(), c.ligne.toStdString());
    EXPECT_EQ(w->EtatClasse.toolTip().toStdString(), c.bulle.toStdString());
    EXPECT_TRUE(w->EtatClasse.visible());
    EXPECT_TRUE(avertissements.contains(c.avertissement))
        << avertissements.join('\n').toStdString();
  }
  // The server's state comes first on the line; the missing group stays in the tooltip.
  Fenetre w;
  QStringList avertissements;
  auto r = RegistreClasse::cree(
      ReglagesClasse{adresse, {}, QStringLiteral("Alice"), {}},
      [&w](const QString& t) { w->afficheEtatClasse(t); }, avertissements);
  r->debutSerie(0);
  r->questionJugee(question(1));
  QTRY_VERIFY_WITH_TIMEOUT(w->EtatClasse.caption().contains(QStringLiteral("injoignable")), 10000);
  EXPECT_TRUE(w->EtatClasse.caption().startsWith(QStringLiteral("Classe : envoi en attente (1)")));
  EXPECT_TRUE(w->EtatClasse.toolTip().endsWith(QStringLiteral("\nClasse : aucun groupe réglé "
                                                              "(groupe= dans [classe] de "
                                                              "zepharo.conf) : les résultats de "
                                                              "ce poste arrivent sans groupe")))
      << w->EtatClasse.toolTip().toStdString();
}

}  // namespace
