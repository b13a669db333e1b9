// SPDX-License-Identifier: GPL-3.0-or-later
// One login per pupil: the class list as spreadsheets write it, the logins' short names, the
// passwords drawn, and `zepharo --classe-eleves` run on a real server: the slips' PDF read back
// with pdftotext, each password tried, the list run again with a pupil gone and one new, and a
// new password asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <set>

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "cli/DialogueClasse.h"
#include "cli/Pgpass.h"
#include "records/Classe.h"
#include "records/ClasseEleves.h"
#include "records/ClasseInit.h"
#include "support/Fenetre.h"
#include "support/Serveur.h"

namespace {

using namespace records;

TEST(ClasseListe, LesListesQueLesTableursEcrivent) {
  const struct {
    QByteArray contenu;
    const char* lu;  // the pupils read, "nom|prénom|groupe" joined by ", ", or the error's part
  } cas[] = {
      {"Martin;Alice;4e B\n", "Martin|Alice|4e B"},
      // A byte-order mark, a header, CRLF, blank lines, empty trailing columns, blanks around.
      {"\xEF\xBB\xBFNom;Pr\xC3\xA9nom;Groupe\r\n\r\n Martin ; Alice ;4e B;;\r\n;;\r\n"
       "Lef\xC3\xA8vre;Chlo\xC3\xA9;4e A\r\n",
       "Martin|Alice|4e B, Lefèvre|Chloé|4e A"},
      // Quotes keep a semicolon and a quote ("" for one).
      {"Durand;\"B;\"\"le grand\"\"\";\"4e B; soir\"\n", "Durand|B;\"le grand\"|4e B; soir"},
      {"Martin;Alice\n",
       "ligne 1 de la liste : trois colonnes attendues (nom;prénom;groupe), 2 lues"},
      {"Martin;Alice;4e B\nDupont;Bruno;4e A;x\n", "ligne 2 de la liste : trois colonnes"},
      {"Martin;\"Alice;4e B\n", "ligne 1 de la liste : guillemets non fermés"},
      {"Martin;Alice;4e B\nMartin;Alice;4e B\n",
       "ligne 2 de la liste : Alice Martin (4e B) est déjà"},
      {"Martin;;4e B\n", "ligne 1 de la liste : nom, prénom et groupe de 1 à 100"},
      {"Lef\xE8vre;Chlo\xE9;4e A\n", "n’est pas écrite en UTF-8"},
      {"nom;prénom;groupe\n\n", "aucun élève"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.contenu.toStdString());
    std::vector<EleveListe> eleves;
    QString erreur;
    QStringList lus;
    if (lisListe(c.contenu, eleves, erreur))
      for (const EleveListe& e : eleves) lus << e.nom + '|' + e.prenom + '|' + e.groupe;
    const QString obtenu = erreur.isEmpty() ? lus.join(QStringLiteral(", ")) : erreur;
    EXPECT_TRUE(obtenu.contains(QString::fromUtf8(c.lu))) << obtenu.toStdString();
  }
}

TEST(ClasseListe, LoginsEtMotsDePasse) {
  const struct {
    const char *prenom, *nom, *court;
  } cas[] = {
      {"Alice", "Martin", "amartin"},
      {"Élodie", "Le Gall-N'Diaye", "elegallndiaye"},
      {"Zoë", "Œuvray", "zoeuvray"},
      {"Jean-Baptiste", "de La Fontaine-Saint-Exupéry", "jdelafontainesaintex"},
      {"Lætitia", "Straße", "lstrasse"},
      {"李", "王", "eleve"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(loginCourt(QString::fromUtf8(c.prenom), QString::fromUtf8(c.nom)),
              QString::fromUtf8(c.court))
        << c.nom;
  // Twelve signs that cannot be mistaken for one another, in three groups, never twice.
  const QRegularExpression forme(
      QStringLiteral("^[a-hjkmnp-z2-9]{4}-[a-hjkmnp-z2-9]{4}-[a-hjkmnp-z2-9]{4}$"));
  std::set<QString> vus;
  for (int i = 0; i < 200; ++i) {
    const QString m = motDePasseAleatoire();
    EXPECT_TRUE(forme.match(m).hasMatch()) << m.toStdString();
    vus.insert(m);
  }
  EXPECT_EQ(vus.size(), 200u);
}

struct Inscription : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0) << e.toStdString();
  }
  // The program run as the administrator would: exit code, standard output and error.
  int lance(const QStringList& arguments) {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSFILE"), s.pgpass);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZEPHARO_PROGRAMME), arguments);
    if (!p.waitForFinished(60000)) return -1;
    sortie = QString::fromUtf8(p.readAllStandardOutput());
    erreurs = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }
  QString liste(const QByteArray& contenu) {
    const QString chemin = d.filePath(QStringLiteral("4eB.csv"));
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly)) f.write(contenu);
    return chemin;
  }
  // The slips read back: login, password and the text before them (name and group).
  struct Fiche {
    QString login, mot, texte;
  };
  std::vector<Fiche> fiches() {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {d.filePath(QStringLiteral("4eB-fiches.pdf")), QStringLiteral("-")});
    p.waitForFinished(20000);
    std::vector<Fiche> r;
    QString avant;
    // pdftotext may miss the spaces of a short line: they are taken out.
    for (QString l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
      l.remove(QLatin1Char(' '));
      if (l.startsWith(QStringLiteral("Identifiant:"))) {
        r.push_back({l.mid(12), {}, avant});
        avant.clear();
      } else if (l.startsWith(QStringLiteral("Motdepasse:")) && !r.empty()) {
        r.back().mot = l.mid(11);
      } else {
        avant += l;
      }
    }
    return r;
  }
  // Whether the login opens a session with the password, and what it then sends is kept under.
  QString essaie(const Fiche& f) {
    QString erreur, nom;
    {
      QSqlDatabase db =
          ouvreServeur(AdresseClasse::lue(s.url(f.login)), QStringLiteral("fiche"), f.mot, erreur);
      QSqlQuery q(db);
      if (db.isValid() &&
          q.exec(QStringLiteral("INSERT INTO zepharo.serie (serie, eleve, groupe, activite, debut, "
                                "fin, maniere) VALUES (gen_random_uuid(), '', '', 0, now(), now(), "
                                "'complete')")))
        nom = QStringLiteral("envoyé");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fiche"));
    return nom.isEmpty() ? erreur : nom;
  }
  ServeurPostgres s;
  QTemporaryDir d;
  QString sortie, erreurs;
};

TEST_F(Inscription, LesFichesReluesLesMotsDePasseMarchentEtRienNeChangeSansLeDemander) {
  const QString url = s.url(QStringLiteral("admin"));
  const QString chemin = liste("nom;prénom;groupe\r\nMartin;Alice;4e B\r\nDupont;Bruno;4e B\r\n"
                               "Martin;Alice;4e A\r\n");
  ASSERT_EQ(lance({QStringLiteral("--classe-eleves"), url, chemin}), 0) << erreurs.toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("Élèves inscrits (3)"))) << sortie.toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("Alice Martin (4e A) : zepharo.amartin2")))
      << sortie.toStdString();
  struct stat st {};
  ASSERT_EQ(
      ::stat(QFile::encodeName(d.filePath(QStringLiteral("4eB-fiches.pdf"))).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::vector<Fiche> premieres = fiches();
  ASSERT_EQ(premieres.size(), 3u);
  const struct {
    const char *login, *texte;
  } attendues[] = {{"zepharo.amartin", "AliceMartinGroupe:4eB"},
                   {"zepharo.bdupont", "BrunoDupontGroupe:4eB"},
                   {"zepharo.amartin2", "AliceMartinGroupe:4eA"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(attendues[i].login);
    EXPECT_EQ(premieres[i].login, QString::fromLatin1(attendues[i].login));
    EXPECT_TRUE(premieres[i].texte.contains(QString::fromLatin1(attendues[i].texte)))
        << premieres[i].texte.toStdString();
    EXPECT_EQ(essaie(premieres[i]), QStringLiteral("envoyé"));
  }
  // The server keeps no password, only its verifier; its log holds none of them either.
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) FROM pg_authid WHERE rolname LIKE 'zepharo.%' "
                                  "AND rolpassword LIKE 'SCRAM-SHA-256$4096:%'")),
            QStringLiteral("3"));
  QFile journal(s.dossier.filePath(QStringLiteral("journal")));
  ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
  const QByteArray j = journal.readAll();
  for (const Fiche& f : premieres) EXPECT_FALSE(j.contains(f.mot.toUtf8()));

  // Run again: Bruno has left, David has come. Only David gets a slip; the others' passwords
  // are kept, Bruno's login too until it is erased.
  liste("Martin;Alice;4e B\nMartin;Alice;4e A\nPetit;David;4e B\n");
  ASSERT_EQ(lance({QStringLiteral("--classe-eleves"), url, chemin}), 0) << erreurs.toStdString();
  EXPECT_TRUE(sortie.contains(
      QStringLiteral("Élèves inscrits (1) :\n  David Petit (4e B) : zepharo.dpetit\n")))
      << sortie.toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("Plus dans la liste")) &&
              sortie.contains(QStringLiteral("Bruno Dupont (4e B, zepharo.bdupont)")))
      << sortie.toStdString();
  const std::vector<Fiche> david = fiches();
  ASSERT_EQ(david.size(), 1u);
  EXPECT_EQ(david[0].login, QStringLiteral("zepharo.dpetit"));
  EXPECT_EQ(essaie(david[0]), QStringLiteral("envoyé"));
  for (const Fiche& f : premieres)
    EXPECT_EQ(essaie(f), QStringLiteral("envoyé")) << f.login.toStdString();
  // Nothing new: no slip is written over the last one.
  ASSERT_EQ(lance({QStringLiteral("--classe-eleves"), url, chemin}), 0);
  EXPECT_TRUE(sortie.contains(QStringLiteral("Aucun nouvel élève"))) << sortie.toStdString();
  EXPECT_EQ(fiches()[0].login, QStringLiteral("zepharo.dpetit"));

  // A new password for Alice of 4e B: the old one opens nothing more.
  ASSERT_EQ(lance({QStringLiteral("--classe-eleves"), url, chemin,
                   QStringLiteral("--nouveau-mot-de-passe"), QStringLiteral("zepharo.amartin")}),
            0)
      << erreurs.toStdString();
  const std::vector<Fiche> nouvelle = fiches();
  ASSERT_EQ(nouvelle.size(), 1u);
  EXPECT_EQ(nouvelle[0].login, QStringLiteral("zepharo.amartin"));
  EXPECT_NE(nouvelle[0].mot, premieres[0].mot);
  EXPECT_EQ(essaie(nouvelle[0]), QStringLiteral("envoyé"));
  EXPECT_TRUE(essaie(premieres[0]).contains(QStringLiteral("mot de passe refusé")));
  EXPECT_EQ(essaie(premieres[2]), QStringLiteral("envoyé"));

  // What cannot be done changes nothing: no login, no slip.
  QFile::remove(d.filePath(QStringLiteral("4eB-fiches.pdf")));
  const struct {
    QStringList arguments;
    QByteArray liste;
    int code;
    const char* message;
  } refus[] = {
      {{QStringLiteral("--nouveau-mot-de-passe"), QStringLiteral("zepharo_prof")},
       "Martin;Alice;4e B\nNoir;Eva;4e B\n",
       1,
       "n’est pas un élève de cette classe"},
      {{}, "Martin;Alice;4e B\nNoir;Eva\n", 2, "ligne 2 de la liste"},
  };
  for (const auto& r : refus) {
    liste(r.liste);
    EXPECT_EQ(lance(QStringList{QStringLiteral("--classe-eleves"), url, chemin} + r.arguments),
              r.code);
    EXPECT_TRUE(erreurs.contains(QString::fromUtf8(r.message))) << erreurs.toStdString();
    EXPECT_FALSE(QFile::exists(d.filePath(QStringLiteral("4eB-fiches.pdf"))));
  }
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname LIKE 'zepharo.%'")),
            QStringLiteral("4"));
}

// On the pupil's machine the address names no login: the rows wait, the window asks for the
// slip's login once in a small window that holds nothing up, keeps it in the user's password
// file (mode 600) and the sender sends with it at once.
TEST_F(Inscription, LeLoginTapeUneFoisDansLaFenetreEstGardeEtLesLignesPartent) {
  ASSERT_EQ(s.inscrit(QStringLiteral("Martin;Alice;4e B\n")),
            QStringList{QStringLiteral("zepharo.amartin")});
  const QString mot = s.eleves.back().second;
  // The pupil's own password file: the administrator's line only, kept as it is.
  const QString pgpass = d.filePath(QStringLiteral("pgpass-eleve"));
  ServeurPostgres::ecrit(pgpass, QStringLiteral("127.0.0.1:%1:*:admin:x\n").arg(s.port), 0644);
  qputenv("PGPASSFILE", QFile::encodeName(pgpass));
  qputenv("XDG_DATA_HOME", QFile::encodeName(d.path()));
  const QString url = QStringLiteral("postgresql://127.0.0.1:%1/zepharo").arg(s.port);
  const cli::ServeurClasse serveur = cli::ServeurClasse::de(url);
  EXPECT_EQ(cli::loginGarde(serveur), QString());

  Fenetre w;
  QStringList avertissements;
  int demandes = 0;
  auto registre = RegistreClasse::cree(
      ReglagesClasse{url, {}, {}, [&demandes] { ++demandes; }},
      [&w](const QString& t) { w->afficheEtatClasse(t); }, avertissements);
  registre->debutSerie(0);
  registre->questionJugee({0,
                           1,
                           QStringLiteral("1 + 1 ="),
                           QStringLiteral("2"),
                           QStringLiteral("2"),
                           Verdict::Juste,
                           1,
                           {}});
  QTRY_VERIFY_WITH_TIMEOUT(w->EtatClasse.caption().contains(QStringLiteral("identifiant")), 5000);
  EXPECT_EQ(registre->enAttente(), 1);
  // The window is asked for the login once.
  EXPECT_EQ(demandes, 1);

  // The window's event loop is watched all along: a tick every 10 ms.
  QElapsedTimer montre;
  montre.start();
  qint64 dernier = 0, plusLong = 0;
  QTimer tic;
  QObject::connect(&tic, &QTimer::timeout, [&] {
    plusLong = std::max(plusLong, montre.elapsed() - dernier);
    dernier = montre.elapsed();
  });
  tic.start(10);
  auto* dialogue = new cli::DialogueClasse(
      &*w, serveur, [&](const QString& login) { registre->identifie(login); });
  dialogue->show();
  QPointer<cli::DialogueClasse> garde(dialogue);
  auto champs = dialogue->findChildren<QLineEdit*>();
  ASSERT_EQ(champs.size(), 2);
  auto enregistre = [&] {
    for (QPushButton* b : dialogue->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Enregistrer")) b->click();
  };
  // A login of another class is refused in the window, and nothing is written.
  QTest::keyClicks(champs[0], QStringLiteral("autre.amartin"));
  QTest::keyClicks(champs[1], mot);
  enregistre();
  ASSERT_TRUE(garde);
  EXPECT_TRUE(dialogue->findChild<QLabel*>(QStringLiteral("message"))
                  ->text()
                  .contains(QStringLiteral("« zepharo. »")));
  // The short form of the slip's login is taken as this class's.
  champs[0]->clear();
  QTest::keyClicks(champs[0], QStringLiteral("amartin"));
  enregistre();
  QTRY_VERIFY_WITH_TIMEOUT(!garde, 2000);
  QTRY_COMPARE_WITH_TIMEOUT(registre->enAttente(), 0, 10000);
  tic.stop();
  EXPECT_LT(plusLong, 100) << "the event loop waited";
  qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
  EXPECT_EQ(s.psql(QStringLiteral("SELECT login || ' ' || eleve FROM zepharo.question"),
                   QStringLiteral("admin"), QStringLiteral("zepharo")),
            QStringLiteral("zepharo.amartin Alice Martin"));

  // The file: the user's alone, the administrator's line kept, the pupil's added once.
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(pgpass).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  qputenv("PGPASSFILE", QFile::encodeName(pgpass));
  EXPECT_EQ(cli::loginGarde(serveur), QStringLiteral("zepharo.amartin"));
  // Typed again with a password holding the file's separators: the line is replaced, and libpq
  // reads the password back.
  const QString difficile = QStringLiteral("a:b\\c d");
  qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
  ASSERT_FALSE(s.psql(QStringLiteral("ALTER ROLE \"zepharo.amartin\" PASSWORD '%1'").arg(difficile))
                   .isNull());
  qputenv("PGPASSFILE", QFile::encodeName(pgpass));
  QString erreur;
  ASSERT_TRUE(cli::gardeLogin(serveur, QStringLiteral("zepharo.amartin"), difficile, erreur));
  QFile f(pgpass);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(
      QString::fromUtf8(f.readAll()),
      QStringLiteral("127.0.0.1:%1:*:admin:x\n127.0.0.1:%1:zepharo:zepharo.amartin:a\\:b\\\\c d\n")
          .arg(s.port));
  {
    QSqlDatabase db = ouvreServeur(AdresseClasse::lue(s.url(QStringLiteral("zepharo.amartin"))),
                                   QStringLiteral("relu"), {}, erreur);
    EXPECT_TRUE(db.isValid()) << erreur.toStdString();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("relu"));
  EXPECT_EQ(demandes, 1);

  // A password mistyped: the server refuses it, the rows wait and the window is asked again.
  ASSERT_TRUE(
      cli::gardeLogin(serveur, QStringLiteral("zepharo.amartin"), QStringLiteral("faux"), erreur));
  registre->questionJugee({0,
                           2,
                           QStringLiteral("1 + 2 ="),
                           QStringLiteral("3"),
                           QStringLiteral("3"),
                           Verdict::Juste,
                           1,
                           {}});
  QTRY_COMPARE_WITH_TIMEOUT(demandes, 2, 10000);
  EXPECT_EQ(registre->enAttente(), 1);
  registre.reset();
}

}  // namespace
