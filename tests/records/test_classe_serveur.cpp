// SPDX-License-Identifier: GPL-3.0-or-later
// The class on a real PostgreSQL server started by each test: the set-up run twice and the
// pupil's role that may only add rows; thirty pupils sending at once; the server crashing in
// the middle of a run while the window goes on; bad addresses and passwords; a row sent twice.
#include <gtest/gtest.h>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "records/Classe.h"
#include "records/ClasseInit.h"
#include "records/ClasseSchema.h"
#include "support/Fenetre.h"
#include "support/Serveur.h"

namespace {

using namespace records;

// A server with the class set up and the two roles' passwords given; PGPASSFILE points at
// the test's pgpass file.
struct Classe : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0) << e.toStdString();
    ASSERT_TRUE(s.donneMotsDePasse()) << s.erreur.toStdString();
  }
  // What the server holds, read as the administrator.
  QString compte(const QString& sql) {
    return s.psql(sql, QStringLiteral("admin"), QStringLiteral("zepharo"));
  }

  ReglagesEnvoi envoi(const QString& url) {
    ReglagesEnvoi r;
    r.adresse = AdresseClasse::lue(url);
    r.cheminBoite = carnet::cheminDuCarnet();
    r.delaiMinMs = 50;
    r.delaiMaxMs = 400;
    return r;
  }

  ServeurPostgres s;
  QTemporaryDir donnees;
};

TEST(ClasseServeurInit, DeuxFoisPuisLeRoleEleveNeLitRien) {
  ServeurPostgres s;
  ASSERT_TRUE(s.pret) << s.erreur.toStdString();
  qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
  const QString url = s.url(QStringLiteral("admin"));
  QString o1, e1, o2, e2;
  {
    QTextStream so(&o1), se(&e1);
    EXPECT_EQ(initialiseClasse(url, so, se), 0);
  }
  EXPECT_TRUE(o1.contains(QStringLiteral("rôle zepharo_eleve créé"))) << o1.toStdString();
  EXPECT_TRUE(o1.contains(QStringLiteral("rôle zepharo_prof créé")));
  EXPECT_TRUE(o1.contains(QStringLiteral("version 2")));
  EXPECT_TRUE(e1.isEmpty()) << e1.toStdString();
  const QString schema = QStringLiteral(
      "SELECT string_agg(table_name || ':' || column_name, ',' ORDER BY table_name, column_name) "
      "FROM information_schema.columns WHERE table_schema = 'zepharo'");
  const QString avant = s.psql(schema, QStringLiteral("admin"), QStringLiteral("zepharo"));
  {
    QTextStream so(&o2), se(&e2);
    EXPECT_EQ(initialiseClasse(url, so, se), 0);
  }
  EXPECT_TRUE(o2.contains(QStringLiteral("rien n’a changé"))) << o2.toStdString();
  EXPECT_TRUE(e2.isEmpty()) << e2.toStdString();
  EXPECT_EQ(s.psql(schema, QStringLiteral("admin"), QStringLiteral("zepharo")), avant);
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) || ' ' || max(version) FROM zepharo.version"),
                   QStringLiteral("admin"), QStringLiteral("zepharo")),
            QStringLiteral("1 %1").arg(records::versionServeur()));

  ASSERT_TRUE(s.donneMotsDePasse());
  // The pupils' role cannot set a class up.
  {
    QString o, e;
    QTextStream so(&o), se(&e);
    EXPECT_EQ(initialiseClasse(s.url(QStringLiteral("zepharo_eleve")), so, se), 1);
    se.flush();
    // The hint says what the set-up needs.
    EXPECT_TRUE(e.contains(QStringLiteral("droits insuffisants pour « zepharo_eleve » sur le "
                                          "serveur : --classe-init demande un rôle qui peut créer "
                                          "des rôles (CREATEROLE)")))
        << e.toStdString();
  }
  QString erreur;
  const AdresseClasse eleve = AdresseClasse::lue(s.url(QStringLiteral("zepharo_eleve")));
  {
    QSqlDatabase db = ouvreServeur(eleve, QStringLiteral("eleve"), QString(), erreur);
    ASSERT_TRUE(db.isValid()) << erreur.toStdString();
    QSqlQuery q(db);
    // The pupil adds a row, twice: the second is kept out without an error.
    const QString ajout = QStringLiteral(
        "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question, "
        "reponse, attendue, verdict, secondes) VALUES ('6f1c2d1e-0000-4000-8000-000000000001', 1, "
        "'Alice', '4e B', now(), 0, '2 + 3 =', '5', '5', 'juste', 3) ON CONFLICT DO NOTHING");
    EXPECT_TRUE(q.exec(ajout)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(ajout)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT version FROM zepharo.version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), records::versionServeur());
    // Nothing else: no reading, changing or removing of any table, not even its own rows.
    for (const char* interdit : {
             "SELECT * FROM zepharo.question",
             "SELECT count(*) FROM zepharo.serie",
             "SELECT 1 FROM zepharo.question WHERE eleve = 'Alice'",
             "UPDATE zepharo.question SET eleve = 'Bruno'",
             "UPDATE zepharo.serie SET note = ''",
             "UPDATE zepharo.version SET version = 0",
             "DELETE FROM zepharo.question",
             "DELETE FROM zepharo.serie",
             "DELETE FROM zepharo.version",
             "TRUNCATE zepharo.question",
             "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, "
             "question, reponse, attendue, verdict, secondes) VALUES "
             "('6f1c2d1e-0000-4000-8000-000000000001', 1, 'x', 'x', now(), 0, 'q', 'r', 'a', "
             "'juste', 1) ON CONFLICT (serie, numero) DO UPDATE SET eleve = 'x'",
             "CREATE TABLE zepharo.copie (x int)",
         }) {
      EXPECT_FALSE(q.exec(QString::fromUtf8(interdit))) << interdit;
      EXPECT_EQ(q.lastError().nativeErrorCode(), QStringLiteral("42501")) << interdit;
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("eleve"));
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) || ' ' || min(eleve) FROM zepharo.question"),
                   QStringLiteral("zepharo_prof"), QStringLiteral("zepharo")),
            QStringLiteral("1 Alice"));
  // The teacher reads, and adds nothing.
  EXPECT_TRUE(s.psql(QStringLiteral("DELETE FROM zepharo.question"), QStringLiteral("zepharo_prof"),
                     QStringLiteral("zepharo"))
                  .isNull());
}

TEST_F(Classe, TrenteElevesEnvoientEnMemeTempsChaqueQuestionUneFois) {
  constexpr int Eleves = 30, Questions = 40;
  std::vector<std::unique_ptr<QProcess>> postes;
  std::vector<std::unique_ptr<QTemporaryDir>> dossiers;
  for (int i = 0; i < Eleves; ++i) {
    dossiers.push_back(std::make_unique<QTemporaryDir>());
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dossiers.back()->path());
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    postes.push_back(std::move(p));
  }
  for (int i = 0; i < Eleves; ++i)
    postes[static_cast<size_t>(i)]->start(
        QStringLiteral(ZEPHARO_ELEVE_SIMULE),
        {s.url(QStringLiteral("zepharo_eleve")),
         QStringLiteral("Élève %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("4e B"),
         QString::number(Questions)});
  for (auto& p : postes) {
    ASSERT_TRUE(p->waitForFinished(90000));
    EXPECT_EQ(p->exitCode(), 0);
  }
  EXPECT_EQ(
      compte(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT (serie, numero)) || ' ' "
                            "|| count(DISTINCT eleve) FROM zepharo.question")),
      QStringLiteral("1200 1200 30"));
  // Each pupil's forty, numbered 1 to 40 in one run, and each run's end.
  EXPECT_EQ(
      compte(QStringLiteral("SELECT count(*) FROM (SELECT eleve FROM zepharo.question GROUP BY "
                            "eleve, serie HAVING count(*) = 40 AND min(numero) = 1 AND "
                            "max(numero) = 40) t")),
      QString::number(Eleves));
  EXPECT_EQ(
      compte(QStringLiteral("SELECT count(*) FROM zepharo.serie s WHERE EXISTS (SELECT 1 FROM "
                            "zepharo.question q WHERE q.serie = s.serie)")),
      QString::number(Eleves));
}

// A run in the window, one question after the other: each judged question's handler time.
struct Partie {
  explicit Partie(Fenetre& w) : w(w), f(*w) {
    f.EtiMenu[0].setTag(QStringLiteral("1000"));
    f.EtiMenu_Click(0);
  }
  // One question: a right answer, or a wrong one then Space; returns the slowest handler.
  double question(bool juste) {
    w.attends(2);
    QElapsedTimer t;
    t.start();
    const QString attendue = f.state.ValeurAttendue;
    repond(f, juste ? f.state.EcritureAttendue
                    : (attendue == "7" ? QStringLiteral("8") : QStringLiteral("7")));
    double plusLent = t.nsecsElapsed() / 1e6;
    ++jugees;
    if (juste) {
      w.attends(3);
    } else {
      // The correction stays a moment before Space leaves it.
      w.attends(4);
      t.restart();
      f.Form_KeyUp(touche::Espace, 0);
      plusLent = std::max(plusLent, t.nsecsElapsed() / 1e6);
    }
    return plusLent;
  }
  Fenetre& w;
  Form1& f;
  int jugees = 0;
};

double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

TEST_F(Classe, ServeurArreteEnCoursRienPerduRienDoubleFenetreSansAttente) {
  Fenetre w;
  RegistreClasse registre(ReglagesClasse{s.url(QStringLiteral("zepharo_eleve")),
                                         QStringLiteral("4e B"),
                                         QStringLiteral("Alice"),
                                         {}},
                          envoi(s.url(QStringLiteral("zepharo_eleve"))),
                          [&w](const QString& t) { w->afficheEtatClasse(t); });
  w->setRegistre(&registre);
  Partie partie(w);
  std::vector<double> enMarche, aLArret;
  for (int i = 0; i < 6; ++i) enMarche.push_back(partie.question(i % 3 != 0));
  QTRY_COMPARE_WITH_TIMEOUT(registre.enAttente(), 0, 10000);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("6"));

  ASSERT_TRUE(s.arrete(true)) << s.erreur.toStdString();
  for (int i = 0; i < 12; ++i) {
    aLArret.push_back(partie.question(i % 4 != 0));
    QCoreApplication::processEvents();
  }
  // The window says it, on the menu, once the sender has found the server gone.
  QTRY_VERIFY_WITH_TIMEOUT(
      w->EtatClasse.caption().startsWith(QStringLiteral("Classe : envoi en attente (")), 10000);
  EXPECT_TRUE(w->EtatClasse.caption().contains(QStringLiteral("injoignable")))
      << w->EtatClasse.caption().toStdString();
  EXPECT_EQ(registre.enAttente(), 12);
  w->Form_KeyUp(touche::Echap, 0);
  EXPECT_EQ(w->ecran(), Ecran::Menu);
  EXPECT_TRUE(w->EtatClasse.visible());
  // The handlers took no longer with the server down: the sender waits on its own thread.
  const double maxArret = *std::max_element(aLArret.begin(), aLArret.end());
  std::printf("key handling, median / max ms: server up %.2f / %.2f, server down %.2f / %.2f\n",
              mediane(enMarche), *std::max_element(enMarche.begin(), enMarche.end()),
              mediane(aLArret), maxArret);
  EXPECT_LT(maxArret, 100.0);
  EXPECT_LT(mediane(aLArret), mediane(enMarche) * 3 + 5);

  ASSERT_TRUE(s.demarre()) << s.erreur.toStdString();
  QTRY_COMPARE_WITH_TIMEOUT(registre.enAttente(), 0, 15000);
  QTRY_VERIFY_WITH_TIMEOUT(!w->EtatClasse.visible(), 5000);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT numero) || ' ' || "
                                  "min(numero) || ' ' || max(numero) FROM zepharo.question")),
            QStringLiteral("18 18 1 18"));
  EXPECT_EQ(compte(QStringLiteral(
                "SELECT maniere || ' ' || count(*) FROM zepharo.serie GROUP BY maniere")),
            QStringLiteral("abandon 1"));
  w->setRegistre(nullptr);
}

// The server keeps a judged question with its values: read back, they are the window's question
// and correction, the elevator figure with it.
TEST_F(Classe, LaQuestionEtSaCorrectionArriventAvecLeursValeurs) {
  Fenetre w;
  RegistreClasse registre(ReglagesClasse{s.url(QStringLiteral("zepharo_eleve")),
                                         QStringLiteral("4e B"),
                                         QStringLiteral("Alice"),
                                         {}},
                          envoi(s.url(QStringLiteral("zepharo_eleve"))), {});
  w->setRegistre(&registre);
  Partie partie(w);
  w.attends(2);
  repond(*w, w->state.ValeurAttendue == "7" ? QStringLiteral("8") : QStringLiteral("7"));
  ASSERT_EQ(w->ecran(), Ecran::Verdict);
  QTRY_COMPARE_WITH_TIMEOUT(registre.enAttente(), 0, 10000);
  const auto q = question::questionDeJson(
      compte(QStringLiteral("SELECT valeur_question FROM zepharo.question")).toUtf8());
  const auto c = question::correctionDeJson(
      compte(QStringLiteral("SELECT valeur_correction FROM zepharo.question")).toUtf8());
  ASSERT_TRUE(q && c);
  EXPECT_EQ(*q, w->question());
  EXPECT_EQ(*c, w->correction());
  EXPECT_TRUE(c->ascenseur);
  EXPECT_EQ(question::questionBrute(*q), w->ligneQuestion());
  w->setRegistre(nullptr);
}

TEST_F(Classe, UneLigneEnvoyeeDeuxFoisEstGardeeUneFois) {
  auto ligne = [](int numero) {
    LigneEnvoi l;
    l.genre = QStringLiteral("question");
    l.serie = QStringLiteral("0b6ad6f4-1d1c-4b59-9f62-2b7f1f0d0c01");
    l.numero = numero;
    l.eleve = QStringLiteral("Bruno");
    l.groupe = QStringLiteral("4e A");
    l.moment = QStringLiteral("2026-12-30T10:00:00.000Z");
    l.question = QStringLiteral("%1 × (– 2) =").arg(numero);
    l.reponse = l.attendue = QStringLiteral("– %1").arg(2 * numero);
    l.verdict = QStringLiteral("juste");
    l.secondes = numero;
    return l;
  };
  BoiteEnvoi boite(QStringLiteral("essai"));
  QString erreur;
  ASSERT_TRUE(boite.ouvre(carnet::cheminDuCarnet(), erreur)) << erreur.toStdString();
  for (int passe = 0; passe < 2; ++passe) {
    // The same three rows each time (a reply lost after the server's commit), and one more.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(boite.ajoute(ligne(n), erreur));
    ASSERT_TRUE(boite.ajoute(ligne(4 + passe), erreur));
    EnvoiClasse envoiClasse(envoi(s.url(QStringLiteral("zepharo_eleve"))), {});
    QTRY_COMPARE_WITH_TIMEOUT(boite.enAttente(), 0, 10000);
  }
  EXPECT_EQ(compte(QStringLiteral(
                "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM zepharo.question")),
            QStringLiteral("1,2,3,4,5"));
}

TEST_F(Classe, UneLigneQueLeServeurRefuseNeRetientPasLesAutres) {
  BoiteEnvoi boite(QStringLiteral("essai"));
  QString erreur;
  ASSERT_TRUE(boite.ouvre(carnet::cheminDuCarnet(), erreur)) << erreur.toStdString();
  for (int n = 1; n <= 5; ++n) {
    LigneEnvoi l;
    l.genre = QStringLiteral("question");
    l.serie = QStringLiteral("0b6ad6f4-1d1c-4b59-9f62-2b7f1f0d0c02");
    l.numero = n;
    l.eleve = QStringLiteral("Chloé");
    l.groupe = QStringLiteral("4e A");
    l.moment = QStringLiteral("2026-12-30T10:00:00.000Z");
    // The third names an activity the server does not know (its check refuses it).
    l.activite = n == 3 ? 12 : 0;
    l.question = QStringLiteral("%1 + 1 =").arg(n);
    l.reponse = l.attendue = QString::number(n + 1);
    l.verdict = QStringLiteral("juste");
    ASSERT_TRUE(boite.ajoute(l, erreur));
  }
  EtatEnvoi etat;
  EnvoiClasse envoiClasse(envoi(s.url(QStringLiteral("zepharo_eleve"))),
                          [&etat](const EtatEnvoi& e) { etat = e; });
  QTRY_COMPARE_WITH_TIMEOUT(boite.enAttente(), 0, 10000);
  EXPECT_EQ(compte(QStringLiteral(
                "SELECT string_agg(numero::text, ',' ORDER BY numero) FROM zepharo.question")),
            QStringLiteral("1,2,4,5"));
  EXPECT_EQ(boite.refusees(), 1);
  QTRY_COMPARE_WITH_TIMEOUT(texteEtat(etat),
                            QStringLiteral("Classe : 1 résultat refusé par le serveur, gardé sur "
                                           "ce poste"),
                            5000);
  QSqlQuery q(QSqlDatabase::database(QStringLiteral("essai")));
  ASSERT_TRUE(q.exec(QStringLiteral("SELECT numero, activite, motif FROM classe_refusees")) &&
              q.next());
  EXPECT_EQ(q.value(0).toInt(), 3);
  EXPECT_EQ(q.value(1).toInt(), 12);
  EXPECT_TRUE(q.value(2).toString().contains(QStringLiteral("activite")))
      << q.value(2).toString().toStdString();
}

TEST_F(Classe, MauvaiseAdresseOuMotDePasseLeProgrammeContinueEtGardeTout) {
  ASSERT_FALSE(s.psql(QStringLiteral("CREATE DATABASE vide")).isNull());
  ASSERT_FALSE(s.psql(QStringLiteral("CREATE DATABASE ancienne")).isNull());
  {
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin"), QStringLiteral("ancienne")), so, se),
              0);
  }
  ASSERT_FALSE(s.psql(QStringLiteral("UPDATE zepharo.version SET version = 0"),
                      QStringLiteral("admin"), QStringLiteral("ancienne"))
                   .isNull());
  const QString faux = donnees.filePath(QStringLiteral("mot-faux"));
  ServeurPostgres::ecrit(faux, QStringLiteral("pas-le-bon\n"), 0600);
  const QString ferme =
      QStringLiteral("postgresql://zepharo_eleve@127.0.0.1:%1/zepharo").arg(s.port + 1);
  const struct {
    QString url, fichier;
    const char* etat;           // a part of the window's status text
    const char* avertissement;  // a part of the start-up warning, or ""
  } cas[] = {
      {QStringLiteral("http://serveur/zepharo"),
       {},
       "adresse du serveur invalide",
       "adresse du serveur invalide"},
      {QStringLiteral("postgresql://zepharo_eleve@hote-inconnu.invalid/zepharo?connect_timeout=2"),
       {},
       "inconnu",
       ""},
      {s.url(QStringLiteral("zepharo_eleve")), faux, "mot de passe refusé", ""},
      {ferme, {}, "injoignable", ""},
      {s.url(QStringLiteral("zepharo_eleve"), QStringLiteral("absente")), {}, "introuvable", ""},
      {s.url(QStringLiteral("zepharo_eleve"), QStringLiteral("vide")), {}, "classe non préparée sur le serveur", ""},
      {s.url(QStringLiteral("zepharo_eleve"), QStringLiteral("ancienne")), {}, "schéma ancien", ""},
  };
  int i = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.url.toStdString());
    QTemporaryDir poste;
    qputenv("XDG_DATA_HOME", QFile::encodeName(poste.path()));
    Fenetre w;
    QStringList avertissements;
    auto registre = RegistreClasse::cree(
        ReglagesClasse{c.url, QStringLiteral("4e B"), QStringLiteral("Élève %1").arg(++i),
                       c.fichier},
        [&w](const QString& t) { w->afficheEtatClasse(t); }, avertissements);
    EXPECT_EQ(avertissements.join(' ').contains(QString::fromUtf8(c.avertissement)), true)
        << avertissements.join(' ').toStdString();
    w->setRegistre(registre.get());
    Partie partie(w);
    double plusLent = 0;
    for (int q = 0; q < 3; ++q) plusLent = std::max(plusLent, partie.question(q != 1));
    w->Form_KeyUp(touche::Echap, 0);
    EXPECT_EQ(w->ecran(), Ecran::Menu);
    EXPECT_LT(plusLent, 100.0);
    QTRY_VERIFY_WITH_TIMEOUT(w->EtatClasse.caption().contains(QString::fromUtf8(c.etat)), 10000);
    EXPECT_TRUE(w->EtatClasse.visible());
    EXPECT_EQ(registre->enAttente(), 4) << w->EtatClasse.caption().toStdString();
    w->setRegistre(nullptr);
    registre.reset();
    // The outbox is kept for the next start.
    BoiteEnvoi boite(QStringLiteral("relue"));
    QString erreur;
    ASSERT_TRUE(boite.ouvre(carnet::cheminDuCarnet(), erreur));
    EXPECT_EQ(boite.enAttente(), 4);
  }
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("0"));
}

// The password file of the configuration, mended while the program runs, is read again at the
// next try: the rows waiting leave without a restart. Its refusal names the file, not ~/.pgpass.
TEST_F(Classe, LeFichierDeMotDePasseReparEstReluAuProchainEssai) {
  const QString fichier = donnees.filePath(QStringLiteral("mot"));
  ServeurPostgres::ecrit(fichier, QStringLiteral("pas-le-bon\n"), 0600);
  const QString url = s.url(QStringLiteral("zepharo_eleve"));
  ReglagesEnvoi e = envoi(url);
  e.fichierMotDePasse = fichier;
  QString etat;
  RegistreClasse r(ReglagesClasse{url, QStringLiteral("4e B"), QStringLiteral("Alice"), fichier}, e,
                   [&etat](const QString& t) { etat = t; });
  r.debutSerie(0);
  r.questionJugee({0,
                   1,
                   QStringLiteral("1 + 1 ="),
                   QStringLiteral("2"),
                   QStringLiteral("2"),
                   Verdict::Juste,
                   1,
                   {}});
  QTRY_VERIFY_WITH_TIMEOUT(!etat.isEmpty(), 10000);
  EXPECT_EQ(etat, QStringLiteral("Classe : envoi en attente (1), mot de passe refusé pour "
                                 "« zepharo_eleve » (celui du fichier %1 que nomme "
                                 "mot_de_passe_fichier)")
                      .arg(fichier));
  ServeurPostgres::ecrit(fichier, QString::fromLatin1(ServeurPostgres::MotEleve) + '\n', 0600);
  QTRY_COMPARE_WITH_TIMEOUT(r.enAttente(), 0, 10000);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("1"));
}

TEST_F(Classe, LeChiffrementEstCeluiQueDemandeLAdresse) {
  ASSERT_TRUE(s.activeTls()) << s.erreur.toStdString();
  // Another self-signed certificate: a server it does not vouch for.
  QProcess o;
  const QString autre = donnees.filePath(QStringLiteral("autre.crt"));
  o.start(QStringLiteral("openssl"),
          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
           QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
           QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=autre"),
           QStringLiteral("-keyout"), donnees.filePath(QStringLiteral("autre.key")),
           QStringLiteral("-out"), autre});
  ASSERT_TRUE(o.waitForFinished(30000) && o.exitCode() == 0);
  const QString prof = s.url(QStringLiteral("zepharo_prof"));
  const struct {
    QString url;
    const char* attendu;  // the session's TLS ("t", "f"), or a part of the message
  } cas[] = {
      {prof + QStringLiteral("?sslmode=require"), "t"},
      {prof + QStringLiteral("?sslmode=disable"), "f"},
      {prof + QStringLiteral("?sslmode=verify-full&sslrootcert=") + s.certificat, "t"},
      {prof + QStringLiteral("?sslmode=verify-full&sslrootcert=") + autre,
       "connexion chiffrée impossible"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.url.toStdString());
    QString erreur, ssl;
    {
      QSqlDatabase db = ouvreServeur(AdresseClasse::lue(c.url), QStringLiteral("tls"), {}, erreur);
      QSqlQuery q(db);
      if (db.isValid() &&
          q.exec(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")) &&
          q.next())
        ssl = q.value(0).toBool() ? QStringLiteral("t") : QStringLiteral("f");
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tls"));
    EXPECT_TRUE(ssl == QString::fromUtf8(c.attendu) ||
                (ssl.isEmpty() && erreur.contains(QString::fromUtf8(c.attendu))))
        << ssl.toStdString() << " " << erreur.toStdString();
  }

  // The pupils' role may only come with TLS: the sender asked for none keeps its rows, the one
  // that asks sends them.
  for (const char* mode : {"disable", "require"}) {
    SCOPED_TRACE(mode);
    const QString url = s.url(QStringLiteral("zepharo_eleve")) + QStringLiteral("?sslmode=") +
                        QString::fromLatin1(mode);
    ReglagesEnvoi e = envoi(url);
    e.cheminBoite = donnees.filePath(QString::fromLatin1(mode) + QStringLiteral(".sqlite"));
    QString etat;
    RegistreClasse r(ReglagesClasse{url, QStringLiteral("4e B"), QStringLiteral("Alice"), {}}, e,
                     [&etat](const QString& t) { etat = t; });
    r.debutSerie(0);
    r.questionJugee({0,
                     1,
                     QStringLiteral("1 + 1 ="),
                     QStringLiteral("2"),
                     QStringLiteral("2"),
                     Verdict::Juste,
                     1,
                     {}});
    if (QLatin1String(mode) == QLatin1String("disable")) {
      QTRY_VERIFY_WITH_TIMEOUT(!etat.isEmpty(), 10000);
      EXPECT_TRUE(etat.startsWith(QStringLiteral("Classe : envoi en attente (1), ")))
          << etat.toStdString();
      EXPECT_EQ(r.enAttente(), 1);
    } else {
      QTRY_COMPARE_WITH_TIMEOUT(r.enAttente(), 0, 10000);
    }
  }
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("1"));
}

}  // namespace
