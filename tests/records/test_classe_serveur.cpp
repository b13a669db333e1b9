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

// A server with the class set up, the teacher's password given and three pupils inscribed;
// PGPASSFILE points at the test's pgpass file.
struct Classe : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    qputenv("XDG_DATA_HOME", QFile::encodeName(donnees.path()));
    QString o, e;
    QTextStream so(&o), se(&e);
    ASSERT_EQ(initialiseClasse(s.url(QStringLiteral("admin")), so, se), 0) << e.toStdString();
    ASSERT_TRUE(s.donneMotsDePasse()) << s.erreur.toStdString();
    logins =
        s.inscrit(QStringLiteral("Martin;Alice;4e B\nDupont;Bruno;4e A\nLefèvre;Chloé;4e A\n"));
    ASSERT_EQ(logins.size(), 3) << s.erreur.toStdString();
  }
  // The address of the pupil's login (0 Alice, 1 Bruno, 2 Chloé).
  QString eleve(int i) const { return s.url(logins[i]); }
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
  QStringList logins;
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
  EXPECT_TRUE(o1.contains(QStringLiteral("version %1").arg(versionServeur())));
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
            QStringLiteral("1 %1").arg(versionServeur()));

  ASSERT_TRUE(s.donneMotsDePasse());
  const QStringList logins = s.inscrit(QStringLiteral("Martin;Alice;4e B\n"));
  ASSERT_EQ(logins, QStringList{QStringLiteral("zepharo.amartin")}) << s.erreur.toStdString();
  // A pupil cannot set a class up.
  {
    QString o, e;
    QTextStream so(&o), se(&e);
    EXPECT_EQ(initialiseClasse(s.url(logins[0]), so, se), 1);
    se.flush();
    // The hint says what the set-up needs.
    EXPECT_TRUE(e.contains(QStringLiteral("droits insuffisants pour « zepharo.amartin » sur le "
                                          "serveur : --classe-init demande un rôle qui peut créer "
                                          "des rôles (CREATEROLE)")))
        << e.toStdString();
  }
  QString erreur;
  const AdresseClasse eleve = AdresseClasse::lue(s.url(logins[0]));
  {
    QSqlDatabase db = ouvreServeur(eleve, QStringLiteral("eleve"), QString(), erreur);
    ASSERT_TRUE(db.isValid()) << erreur.toStdString();
    QSqlQuery q(db);
    // The pupil adds a row, twice: the second is kept out without an error.
    const QString ajout = QStringLiteral(
        "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question, "
        "reponse, attendue, verdict, secondes) VALUES ('6f1c2d1e-0000-4000-8000-000000000001', 1, "
        "'', '', now(), 0, '2 + 3 =', '5', '5', 'juste', 3) ON CONFLICT DO NOTHING");
    EXPECT_TRUE(q.exec(ajout)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(ajout)) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.exec(QStringLiteral("SELECT version FROM zepharo.version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), versionServeur());
    // Nothing else: no reading, changing or removing of any table, not even its own rows.
    for (const char* interdit : {
             "SELECT * FROM zepharo.question",
             "SELECT count(*) FROM zepharo.serie",
             "SELECT 1 FROM zepharo.question WHERE eleve = 'Alice Martin'",
             "SELECT * FROM zepharo.eleve",
             "SELECT * FROM zepharo.debit",
             "CREATE TEMP TABLE copie (x int)",
             "UPDATE zepharo.question SET eleve = 'Bruno'",
             "UPDATE zepharo.serie SET note = ''",
             "UPDATE zepharo.version SET version = 0",
             "DELETE FROM zepharo.question",
             "DELETE FROM zepharo.serie",
             "DELETE FROM zepharo.version",
             "TRUNCATE zepharo.question",
             "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, "
             "question, reponse, attendue, verdict, secondes) VALUES "
             "('6f1c2d1e-0000-4000-8000-000000000001', 1, '', '', now(), 0, 'q', 'r', 'r', "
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
            QStringLiteral("1 Alice Martin"));
  // The teacher reads, and adds nothing.
  EXPECT_TRUE(s.psql(QStringLiteral("DELETE FROM zepharo.question"), QStringLiteral("zepharo_prof"),
                     QStringLiteral("zepharo"))
                  .isNull());
}

TEST_F(Classe, TrenteElevesEnvoientEnMemeTempsChaqueQuestionUneFois) {
  constexpr int Eleves = 30, Questions = 40;
  QString liste;
  for (int i = 0; i < Eleves; ++i) liste += QStringLiteral("Élève;N%1;4e B\n").arg(i);
  const QStringList trente = s.inscrit(liste);
  ASSERT_EQ(trente.size(), Eleves) << s.erreur.toStdString();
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
    postes[static_cast<size_t>(i)]->start(QStringLiteral(ZEPHARO_ELEVE_SIMULE),
                                          {s.url(trente[i]), QString::number(Questions)});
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

// A school at the bell: three hundred machines send their runs at once to a server with
// PostgreSQL's default hundred connections (less the administrator's reserve), most of them
// held by others at that moment. Each machine is
// a registre with its own outbox, sender thread and pupil's login, in this one process. Every row
// arrives once, none is lost, recording a row on the window's thread never waits for the server,
// and the senders that found the server full tried again later.
TEST_F(Classe, TroisCentsPostesALaSonnerieSurCentConnexions) {
  constexpr int Postes = 300, Questions = 10;
  QString liste;
  for (int i = 0; i < Postes; ++i) liste += QStringLiteral("Poste;P%1;4e C\n").arg(i);
  const QStringList tous = s.inscrit(liste);
  ASSERT_EQ(tous.size(), Postes) << s.erreur.toStdString();
  ASSERT_EQ(compte(QStringLiteral("SHOW max_connections")), QStringLiteral("100"));

  std::vector<std::unique_ptr<RegistreClasse>> postes;
  std::vector<bool> occupe(Postes, false);
  for (int i = 0; i < Postes; ++i) {
    ReglagesEnvoi e = envoi(s.url(tous[i]));
    e.cheminBoite = donnees.filePath(QStringLiteral("poste-%1.sqlite").arg(i));
    e.delaiMinMs = 3000;
    e.delaiMaxMs = 6000;
    postes.push_back(std::make_unique<RegistreClasse>(e, [&occupe, i](const QString& t) {
      if (t.contains(QStringLiteral("occupé"))) occupe[static_cast<size_t>(i)] = true;
    }));
    ASSERT_TRUE(postes.back()->erreurBoite().isEmpty());
  }
  // Idle, the senders hold no connection.
  QTest::qWait(300);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename LIKE "
                                  "'zepharo.%'")),
            QStringLiteral("0"));

  std::vector<double> durees;
  QElapsedTimer t;
  auto mesure = [&](const std::function<void()>& f) {
    t.start();
    f();
    durees.push_back(t.nsecsElapsed() / 1e6);
  };
  // At the bell, the school's other users hold all the server's connections but two: the full
  // server is then certain, not left to how fast this machine's processors answer the first
  // senders. They let go once a sender has found it full (or after ten seconds at most).
  constexpr int Tenues = 95;  // of the 97 a login that is not the administrator may take
  std::vector<QString> tenues;
  for (int i = 0; i < Tenues; ++i) {
    tenues.push_back(QStringLiteral("tenue-%1").arg(i));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), tenues.back());
    db.setHostName(QStringLiteral("127.0.0.1"));
    db.setPort(s.port);
    db.setDatabaseName(QStringLiteral("zepharo"));
    db.setUserName(QStringLiteral("admin"));
    db.setPassword(QString::fromLatin1(ServeurPostgres::MotAdmin));
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
  }
  auto relache = [&tenues] {
    for (const QString& n : tenues) {
      QSqlDatabase::database(n, false).close();
      QSqlDatabase::removeDatabase(n);
    }
    tenues.clear();
  };
  for (auto& p : postes) p->debutSerie(0);
  for (int n = 1; n <= Questions; ++n) {
    for (auto& p : postes)
      mesure([&] {
        p->questionJugee({0,
                          n,
                          QStringLiteral("%1 + 1 =").arg(n),
                          QString::number(n + 1),
                          QString::number(n + 1),
                          Verdict::Juste,
                          2,
                          {}});
      });
    QCoreApplication::processEvents();
  }
  for (auto& p : postes)
    mesure([&] { p->finSerie(FinDeSerie::Complete, QStringLiteral("Bien.")); });

  QElapsedTimer limite;
  limite.start();
  int restent = 0, pointe = 0;
  while (limite.elapsed() < 120000) {
    QTest::qWait(200);
    if (!tenues.empty() &&
        (limite.elapsed() > 10000 || std::find(occupe.begin(), occupe.end(), true) != occupe.end()))
      relache();
    pointe = std::max(pointe, compte(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                                                    "usename LIKE 'zepharo.%'"))
                                  .toInt());
    restent = 0;
    for (auto& p : postes) restent += p->enAttente();
    if (restent == 0) break;
  }
  const double duree = limite.elapsed() / 1000.0;
  std::sort(durees.begin(), durees.end());
  std::printf("%d machines, %d rows: outboxes empty after %.1f s, at most %d pupils' connections "
              "seen, %d senders found the server full; recording a row, median / 99th "
              "percentile / max ms %.2f / %.2f / %.2f\n",
              Postes, Postes * (Questions + 1), duree, pointe,
              static_cast<int>(std::count(occupe.begin(), occupe.end(), true)),
              durees[durees.size() / 2], durees[durees.size() * 99 / 100], durees.back());
  EXPECT_EQ(restent, 0);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT (serie, numero)) || "
                                  "' ' || count(DISTINCT login) FROM zepharo.question WHERE groupe "
                                  "= '4e C'")),
            QStringLiteral("%1 %1 %2").arg(Postes * Questions).arg(Postes));
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) || ' ' || count(DISTINCT login) FROM "
                                  "zepharo.serie WHERE groupe = '4e C'")),
            QStringLiteral("%1 %1").arg(Postes));
  relache();
  // The server was full for some of them: they waited and tried again as after any failure.
  EXPECT_GT(std::count(occupe.begin(), occupe.end(), true), 0);
  // The window's side only commits to its own file: the server's state never holds it. Three
  // hundred senders' threads on this one machine take its processors from the window's thread
  // now and then, a fraction of a second at worst; a window that waited for a full server would
  // wait at least a sender's shortest wait, three seconds.
  EXPECT_LT(durees[durees.size() / 2], 5.0);
  EXPECT_LT(durees.back(), 2500.0);
  // Done, the senders gave every connection back.
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename LIKE "
                                  "'zepharo.%'")),
            QStringLiteral("0"));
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
  RegistreClasse registre(envoi(eleve(0)), [&w](const QString& t) { w->afficheEtatClasse(t); });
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

// The server keeps a judged question with its values, sent with a pupil's login: read back, they
// are the window's question and correction, the elevator figure with it.
TEST_F(Classe, LaQuestionEtSaCorrectionArriventAvecLeursValeurs) {
  Fenetre w;
  RegistreClasse registre(envoi(eleve(0)), {});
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
  EXPECT_EQ(compte(QStringLiteral("SELECT login || ' ' || eleve FROM zepharo.question")),
            QStringLiteral("zepharo.amartin Alice Martin"));
  w->setRegistre(nullptr);
}

TEST_F(Classe, UneLigneEnvoyeeDeuxFoisEstGardeeUneFois) {
  auto ligne = [](int numero) {
    LigneEnvoi l;
    l.genre = QStringLiteral("question");
    l.serie = QStringLiteral("0b6ad6f4-1d1c-4b59-9f62-2b7f1f0d0c01");
    l.numero = numero;
    l.eleve = QStringLiteral("Bruno Dupont");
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
    EnvoiClasse envoiClasse(envoi(eleve(1)), {});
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
    l.eleve = QStringLiteral("Chloé Lefèvre");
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
  EnvoiClasse envoiClasse(envoi(eleve(2)), [&etat](const EtatEnvoi& e) { etat = e; });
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
  const QStringList anciens =
      s.inscrit(QStringLiteral("Martin;Alice;4e B\n"), QStringLiteral("ancienne"));
  ASSERT_EQ(anciens.size(), 1) << s.erreur.toStdString();
  ASSERT_FALSE(s.psql(QStringLiteral("UPDATE zepharo.version SET version = 0"),
                      QStringLiteral("admin"), QStringLiteral("ancienne"))
                   .isNull());
  const QString faux = donnees.filePath(QStringLiteral("mot-faux"));
  ServeurPostgres::ecrit(faux, QStringLiteral("pas-le-bon\n"), 0600);
  const QString ferme =
      QStringLiteral("postgresql://%1@127.0.0.1:%2/zepharo").arg(logins[0]).arg(s.port + 1);
  const struct {
    QString url, fichier;
    const char* etat;           // a part of the window's status text
    const char* avertissement;  // a part of the start-up warning, or ""
  } cas[] = {
      {QStringLiteral("http://serveur/zepharo"),
       {},
       "adresse du serveur invalide",
       "adresse du serveur invalide"},
      {QStringLiteral(
           "postgresql://zepharo.amartin@hote-inconnu.invalid/zepharo?connect_timeout=2"),
       {},
       "inconnu",
       ""},
      {eleve(0), faux, "mot de passe refusé", ""},
      {ferme, {}, "injoignable", ""},
      {s.url(logins[0], QStringLiteral("absente")), {}, "introuvable", ""},
      {s.url(logins[0], QStringLiteral("vide")), {}, "classe non préparée sur le serveur", ""},
      {s.url(anciens[0], QStringLiteral("ancienne")), {}, "schéma ancien", ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.url.toStdString());
    QTemporaryDir poste;
    qputenv("XDG_DATA_HOME", QFile::encodeName(poste.path()));
    Fenetre w;
    QStringList avertissements;
    auto registre = RegistreClasse::cree(
        ReglagesClasse{c.url, c.fichier, {}, {}},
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
  QString etat;
  QStringList avertissements;
  int demandes = 0;
  auto r = RegistreClasse::cree(
      ReglagesClasse{eleve(0), fichier, {}, [&demandes] { ++demandes; }},
      [&etat](const QString& t) { etat = t; }, avertissements);
  EXPECT_TRUE(avertissements.isEmpty()) << avertissements.join('\n').toStdString();
  r->debutSerie(0);
  r->questionJugee({0,
                    1,
                    QStringLiteral("1 + 1 ="),
                    QStringLiteral("2"),
                    QStringLiteral("2"),
                    Verdict::Juste,
                    1,
                    {}});
  QTRY_VERIFY_WITH_TIMEOUT(!etat.isEmpty(), 10000);
  EXPECT_EQ(etat, QStringLiteral("Classe : envoi en attente (1), mot de passe refusé pour "
                                 "« zepharo.amartin » (celui du fichier %1 que nomme "
                                 "mot_de_passe_fichier)")
                      .arg(fichier));
  ServeurPostgres::ecrit(fichier, s.eleves[0].second + QLatin1Char('\n'), 0600);
  QTRY_COMPARE_WITH_TIMEOUT(r->enAttente(), 0, 10000);
  EXPECT_EQ(compte(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("1"));
  // The file is the one to mend: what the pupil would type in the window goes to ~/.pgpass,
  // which it overrides, so the window was not asked.
  EXPECT_EQ(demandes, 0);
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
    const QString url = eleve(0) + QStringLiteral("?sslmode=") + QString::fromLatin1(mode);
    ReglagesEnvoi e = envoi(url);
    e.cheminBoite = donnees.filePath(QString::fromLatin1(mode) + QStringLiteral(".sqlite"));
    QString etat;
    RegistreClasse r(e, [&etat](const QString& t) { etat = t; });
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
