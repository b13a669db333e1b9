// SPDX-License-Identifier: GPL-3.0-or-later
// What keeps the class from working is told on the menu's status line of the window.
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "records/Carnets.h"
#include "records/Classe.h"
#include "support/Fenetre.h"

namespace {

using namespace records;

// What keeps the class from working is said on the menu's line, and in full (what and where) in
// its tooltip and on the error output: an outbox that cannot be made (here its folder's path
// runs through a file, which no account may write through). A machine that has no pupil's login
// yet says so, and the window is asked for it once.
TEST(ClasseBoite, CeQuiEmpecheLaClasseEstDitSurLaLigneDuMenu) {
  QTemporaryDir d;
  const QString fichier = d.filePath(QStringLiteral("fichier"));
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const QString adresse = QStringLiteral("postgresql://zepharo.amartin@127.0.0.1:1/zepharo");
  const QString boite = fichier + QStringLiteral("/zepharo/carnet.sqlite");
  const struct {
    QString donnees, adresse;
    QString ligne, bulle, avertissement;
    int demandes;  // of the pupil's login
  } cas[] = {
      {fichier, adresse,
       QStringLiteral("Classe : rien n’est gardé ni envoyé, %1 n’est pas un dossier").arg(fichier),
       QStringLiteral("Classe : les résultats de la classe ne sont ni gardés ni envoyés : la "
                      "boîte d’envoi %1 est inutilisable : %2 n’est pas un dossier")
           .arg(boite, fichier),
       QStringLiteral("zepharo : classe : les résultats de la classe ne sont ni gardés ni "
                      "envoyés : la boîte d’envoi %1 est inutilisable : %2 n’est pas un "
                      "dossier.")
           .arg(boite, fichier),
       0},
      {d.filePath(QStringLiteral("donnees")),
       QStringLiteral("postgresql://127.0.0.1:1/zepharo"),
       QStringLiteral("Classe : identifiant de la classe à taper (fiche de l’élève)"),
       QStringLiteral("Classe : identifiant de la classe à taper (fiche de l’élève)"),
       {},
       1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ligne.toStdString());
    qputenv("XDG_DATA_HOME", QFile::encodeName(c.donnees));
    Fenetre w;
    QStringList avertissements;
    int demandes = 0;
    auto r = RegistreClasse::cree(
        ReglagesClasse{c.adresse, {}, {}, [&demandes] { ++demandes; }},
        [&w](const QString& t) { w->afficheEtatClasse(t); }, avertissements);
    QTRY_COMPARE_WITH_TIMEOUT(w->EtatClasse.caption().toStdString(), c.ligne.toStdString(), 10000);
    EXPECT_EQ(w->EtatClasse.toolTip().toStdString(), c.bulle.toStdString());
    EXPECT_TRUE(w->EtatClasse.visible());
    if (c.avertissement.isEmpty())
      EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join('\n').toStdString();
    else
      EXPECT_TRUE(avertissements.contains(c.avertissement))
          << avertissements.join('\n').toStdString();
    EXPECT_EQ(demandes, c.demandes);
  }
  // The server's state, one part: the line and its tooltip are the same text.
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.filePath(QStringLiteral("donnees"))));
  Fenetre w;
  QStringList avertissements;
  auto r = RegistreClasse::cree(
      ReglagesClasse{adresse, {}, {}, {}}, [&w](const QString& t) { w->afficheEtatClasse(t); },
      avertissements);
  r->debutSerie(0);
  r->questionJugee(questionDeClasse(1));
  QTRY_VERIFY_WITH_TIMEOUT(w->EtatClasse.caption().contains(QStringLiteral("injoignable")), 10000);
  EXPECT_EQ(
      w->EtatClasse.caption(),
      QStringLiteral("Classe : envoi en attente (1), serveur 127.0.0.1 injoignable (port 1)"));
  EXPECT_EQ(w->EtatClasse.toolTip(), w->EtatClasse.caption());
}

}  // namespace
