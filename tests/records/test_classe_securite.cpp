// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil's own login may and may not do on a real server: each forgery tried and refused
// (another pupil's name or group, another login, a verdict that does not match, each column's
// bound, the rate); two classes on one server that cannot see or write each other; a database
// of the first schema brought up with its rows; the purge and the erasure of a pupil.
#include <gtest/gtest.h>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "records/ClasseInit.h"
#include "records/ClasseSchema.h"
#include "support/Serveur.h"

namespace {

using namespace records;

int initialise(ServeurPostgres& s, const QString& base, QString* sortie = nullptr) {
  QString o, e;
  QTextStream so(&o), se(&e);
  const int code = initialiseClasse(s.url(QStringLiteral("admin"), base), so, se);
  so.flush();
  se.flush();
  if (sortie) *sortie = o + e;
  return code;
}

// A statement run with a login of the pgpass file: the SQL state of its failure, "" when it
// passed, "connexion: ..." when the login could not connect.
QString essaie(const QString& url, const QString& sql) {
  QString erreur, etat;
  {
    QSqlDatabase db =
        ouvreServeur(AdresseClasse::lue(url), QStringLiteral("essai-securite"), {}, erreur);
    if (!db.isValid()) {
      etat = QStringLiteral("connexion: ") + erreur;
    } else {
      QSqlQuery q(db);
      if (!q.exec(sql))
        etat = q.lastError().nativeErrorCode() + QStringLiteral(" ") + q.lastError().text();
    }
  }
  QSqlDatabase::removeDatabase(QStringLiteral("essai-securite"));
  return etat;
}

struct Securite : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(s.pret) << s.erreur.toStdString();
    qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
    ASSERT_EQ(initialise(s, QStringLiteral("zepharo")), 0);
    ASSERT_TRUE(s.donneMotsDePasse());
    logins =
        s.inscrit(QStringLiteral("Martin;Alice;4e B\nDupont;Bruno;4e A\nLefèvre;Chloé;4e A\n"));
    ASSERT_EQ(logins.size(), 3) << s.erreur.toStdString();
  }
  QString admin(const QString& sql, const QString& base = QStringLiteral("zepharo")) {
    return s.psql(sql, QStringLiteral("admin"), base);
  }
  ServeurPostgres s;
  QStringList logins;  // Alice, Bruno, Chloé
};

// An INSERT of one row of `table` with a column changed or added: `colonne` takes `valeur` (an
// SQL expression).
QString insertion(const char* table, QStringList colonnes, QStringList valeurs,
                  const QString& colonne, const QString& valeur) {
  if (!colonne.isEmpty()) {
    const qsizetype i = colonnes.indexOf(colonne);
    if (i < 0) {
      colonnes << colonne;
      valeurs << valeur;
    } else {
      valeurs[i] = valeur;
    }
  }
  return QStringLiteral("INSERT INTO zepharo.%1 (%2) VALUES (%3)")
      .arg(QString::fromLatin1(table), colonnes.join(QStringLiteral(", ")),
           valeurs.join(QStringLiteral(", ")));
}

// A question as a real run sends it, and a run's end.
QString question(const QString& colonne = {}, const QString& valeur = {}) {
  return insertion(
      "question",
      {QStringLiteral("serie"), QStringLiteral("numero"), QStringLiteral("eleve"),
       QStringLiteral("groupe"), QStringLiteral("moment"), QStringLiteral("activite"),
       QStringLiteral("question"), QStringLiteral("reponse"), QStringLiteral("attendue"),
       QStringLiteral("verdict"), QStringLiteral("secondes"), QStringLiteral("correction")},
      {QStringLiteral("gen_random_uuid()"), QStringLiteral("1"), QStringLiteral("''"),
       QStringLiteral("''"), QStringLiteral("now()"), QStringLiteral("0"),
       QStringLiteral("'2 + (– 3) ='"), QStringLiteral("'– 1'"), QStringLiteral("'– 1'"),
       QStringLiteral("'juste'"), QStringLiteral("4"), QStringLiteral("''")},
      colonne, valeur);
}

QString serie(const QString& colonne = {}, const QString& valeur = {}) {
  return insertion(
      "serie",
      {QStringLiteral("serie"), QStringLiteral("eleve"), QStringLiteral("groupe"),
       QStringLiteral("activite"), QStringLiteral("debut"), QStringLiteral("fin"),
       QStringLiteral("maniere"), QStringLiteral("note")},
      {QStringLiteral("gen_random_uuid()"), QStringLiteral("''"), QStringLiteral("''"),
       QStringLiteral("0"), QStringLiteral("now() - interval '5 minutes'"), QStringLiteral("now()"),
       QStringLiteral("'complete'"), QStringLiteral("'Bien.'")},
      colonne, valeur);
}

TEST_F(Securite, ChaqueFalsificationEstRefuseeParLeServeur) {
  const QString alice = s.url(logins[0]);
  const struct {
    QString sql;
    const char* etat;  // the SQL state the server answers, "" for a row it takes
  } cas[] = {
      {question(), ""},
      {serie(), ""},
      // The list's own name and group may be sent; any other is refused.
      {question(QStringLiteral("eleve"), QStringLiteral("'Alice Martin'")), ""},
      {question(QStringLiteral("groupe"), QStringLiteral("'4e B'")), ""},
      {question(QStringLiteral("eleve"), QStringLiteral("'Bruno Dupont'")), "23514"},
      {question(QStringLiteral("groupe"), QStringLiteral("'4e A'")), "23514"},
      {serie(QStringLiteral("eleve"), QStringLiteral("'Bruno Dupont'")), "23514"},
      // Another login than the session's.
      {question(QStringLiteral("login"), QStringLiteral("'zepharo.bdupont'")), "42501"},
      {serie(QStringLiteral("login"), QStringLiteral("'zepharo.bdupont'")), "42501"},
      // A right verdict for a wrong answer; the same answer in another writing is right.
      {question(QStringLiteral("reponse"), QStringLiteral("'9'")), "23514"},
      {question(QStringLiteral("reponse"), QStringLiteral("'-1'")), ""},
      {question(QStringLiteral("reponse"), QStringLiteral("''")), "23514"},
      {question(QStringLiteral("verdict"), QStringLiteral("'parfait'")), "23514"},
      // The seconds, the question's number, the activity and the dates.
      {question(QStringLiteral("secondes"), QString::number(SecondesMax)), ""},
      {question(QStringLiteral("secondes"), QString::number(SecondesMax + 1)), "23514"},
      {question(QStringLiteral("secondes"), QStringLiteral("100000000")), "23514"},
      {question(QStringLiteral("secondes"), QStringLiteral("-1")), "23514"},
      {question(QStringLiteral("numero"), QStringLiteral("0")), "23514"},
      {question(QStringLiteral("numero"), QString::number(NumeroMax + 1)), "23514"},
      {question(QStringLiteral("activite"), QStringLiteral("9")), "23514"},
      {question(QStringLiteral("moment"), QStringLiteral("now() + interval '23 hours'")), ""},
      {question(QStringLiteral("moment"), QStringLiteral("'2099-01-01'")), "23514"},
      {serie(QStringLiteral("fin"), QStringLiteral("'2099-01-01'")), "23514"},
      {serie(QStringLiteral("debut"), QStringLiteral("now() + interval '1 hour'")), "23514"},
      {serie(QStringLiteral("maniere"), QStringLiteral("'triche'")), "23514"},
      // The time of receipt is the server's, whatever is sent (read below).
      {question(QStringLiteral("recu"), QStringLiteral("'2020-01-01'")), ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.sql.toStdString());
    EXPECT_EQ(essaie(alice, c.sql).left(5), QString::fromLatin1(c.etat));
  }
  // Each text column at its bound is taken, one character more is refused (a correction of
  // 50 MB among them).
  for (const Longueur& l : longueursServeur()) {
    SCOPED_TRACE(std::string(l.table) + "." + l.colonne);
    const bool q = qstrcmp(l.table, "question") == 0;
    auto ligne = [&](int n) {
      const QString colonne = QString::fromLatin1(l.colonne);
      // The name and group must be the list's: any other text is refused at any length.
      const QString texte = QStringLiteral("repeat('x', %1)").arg(n);
      return q ? question(colonne, texte) : serie(colonne, texte);
    };
    const bool libre = qstrcmp(l.colonne, "eleve") != 0 && qstrcmp(l.colonne, "groupe") != 0;
    if (libre) {
      EXPECT_EQ(essaie(alice, ligne(l.maximum)), QString());
    }
    EXPECT_EQ(essaie(alice, ligne(l.maximum + 1)).left(5), QStringLiteral("23514"));
  }
  EXPECT_EQ(
      essaie(alice, question(QStringLiteral("correction"), QStringLiteral("repeat('x', 50000000)")))
          .left(5),
      QStringLiteral("23514"));

  // The rows kept are Alice's, under the list's name and group, whatever was sent.
  EXPECT_EQ(admin(QStringLiteral("SELECT string_agg(DISTINCT login || ' ' || eleve || ' ' || "
                                 "groupe, ',') FROM (SELECT login, eleve, groupe FROM "
                                 "zepharo.question UNION SELECT login, eleve, groupe FROM "
                                 "zepharo.serie) t")),
            QStringLiteral("zepharo.amartin Alice Martin 4e B"));
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM zepharo.question WHERE recu < now() - "
                                 "interval '1 hour'")),
            QStringLiteral("0"));

  // The rate: more rows in a minute than any pupil answers are refused, the whole lot, and the
  // sender waits (the state is not one of a row's own fault).
  const QString bruno = s.url(logins[1]);
  const QString lot = QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question, "
      "reponse, attendue, verdict, secondes) SELECT gen_random_uuid(), 1, '', '', now(), 0, 'q', "
      "'r', 'r', 'faux', 1 FROM generate_series(1, %1)");
  EXPECT_EQ(essaie(bruno, lot.arg(LignesParMinute)), QString());
  EXPECT_EQ(essaie(bruno, lot.arg(1)).left(5), QStringLiteral("53400"));
  EXPECT_EQ(essaie(s.url(logins[2]), lot.arg(LignesParMinute + 1)).left(5),
            QStringLiteral("53400"));
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM zepharo.question WHERE login <> "
                                 "'zepharo.amartin'")),
            QString::number(LignesParMinute));

  // The pupils' role itself logs in no more: only each pupil's own login.
  EXPECT_TRUE(essaie(s.url(QStringLiteral("zepharo_eleve")), QStringLiteral("SELECT 1"))
                  .startsWith(QStringLiteral("connexion: ")));
}

TEST_F(Securite, DeuxClassesSurUnServeurNeSeVoientPas) {
  ASSERT_FALSE(admin(QStringLiteral("CREATE DATABASE autre"), QStringLiteral("postgres")).isNull());
  QString sortie;
  ASSERT_EQ(initialise(s, QStringLiteral("autre"), &sortie), 0) << sortie.toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("rôle autre_eleve créé"))) << sortie.toStdString();
  ASSERT_TRUE(s.donneMotsDePasse(QStringLiteral("autre")));
  const QStringList autres =
      s.inscrit(QStringLiteral("Martin;Alice;5e C\n"), QStringLiteral("autre"));
  ASSERT_EQ(autres, QStringList{QStringLiteral("autre.amartin")}) << s.erreur.toStdString();

  // Each class's logins reach their own database only, and the server's other databases as
  // PostgreSQL allows any role (there is nothing of a class there).
  const struct {
    QString login, base;
    bool entre;
  } cas[] = {
      {logins[0], QStringLiteral("zepharo"), true},
      {logins[0], QStringLiteral("autre"), false},
      {autres[0], QStringLiteral("autre"), true},
      {autres[0], QStringLiteral("zepharo"), false},
      {QStringLiteral("zepharo_prof"), QStringLiteral("zepharo"), true},
      {QStringLiteral("zepharo_prof"), QStringLiteral("autre"), false},
      {QStringLiteral("autre_prof"), QStringLiteral("zepharo"), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE((c.login + QLatin1Char('@') + c.base).toStdString());
    const QString etat = essaie(s.url(c.login, c.base), QStringLiteral("SELECT 1"));
    if (c.entre) {
      EXPECT_EQ(etat, QString());
    } else {
      EXPECT_TRUE(etat.contains(QStringLiteral("droits insuffisants"))) << etat.toStdString();
    }
  }
  EXPECT_EQ(essaie(s.url(autres[0], QStringLiteral("autre")), question()), QString());
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("0"));
  EXPECT_EQ(admin(QStringLiteral("SELECT eleve || ' ' || groupe FROM zepharo.question"),
                  QStringLiteral("autre")),
            QStringLiteral("Alice Martin 5e C"));
  // Nobody of either class makes temporary tables, even in its own database.
  EXPECT_EQ(essaie(s.url(autres[0], QStringLiteral("autre")),
                   QStringLiteral("CREATE TEMP TABLE t (x int)"))
                .left(5),
            QStringLiteral("42501"));
  EXPECT_EQ(
      essaie(s.url(QStringLiteral("zepharo_prof")), QStringLiteral("CREATE TEMP TABLE t (x int)"))
          .left(5),
      QStringLiteral("42501"));
}

// The work set for a group: each pupil's login reads its own group's sessions and its own time
// settings, and nothing else of them, makes none, and gives a run only a session of its group;
// the teacher's role makes them. A row received tells the listening teacher which group.
TEST_F(Securite, UnEleveLitLesSeancesDeSonGroupeSeulement) {
  const QString prof = s.url(QStringLiteral("zepharo_prof"));
  const QString seance = QStringLiteral(
      "INSERT INTO zepharo.seance (seance, groupe, activites, bonnes, debut, fin) VALUES "
      "('%1', '%2', '{2,0}', 20, current_date, current_date + 7)");
  const QString a = QStringLiteral("00000000-0000-4000-8000-00000000000a"),
                b = QStringLiteral("00000000-0000-4000-8000-00000000000b");
  ASSERT_EQ(essaie(prof, seance.arg(a, QStringLiteral("4e A"))), QString());
  ASSERT_EQ(essaie(prof, seance.arg(b, QStringLiteral("4e B"))), QString());
  ASSERT_EQ(essaie(prof, QStringLiteral("INSERT INTO zepharo.seance_temps VALUES ('%1', '%2', "
                                        "'tiers-temps')")
                             .arg(a, logins[1])),
            QString());
  const QString lues = QStringLiteral(
      "SELECT coalesce(string_agg(groupe, ','), '-') || ' ' || (SELECT count(*) FROM "
      "zepharo.seance_temps) FROM zepharo.seance");
  EXPECT_EQ(s.psql(lues, logins[0], QStringLiteral("zepharo")), QStringLiteral("4e B 0"));
  EXPECT_EQ(s.psql(lues, logins[1], QStringLiteral("zepharo")), QStringLiteral("4e A 1"));
  EXPECT_EQ(s.psql(lues, QStringLiteral("zepharo_prof"), QStringLiteral("zepharo")),
            QStringLiteral("4e A,4e B 1"));
  const QString alice = s.url(logins[0]);
  const struct {
    QString sql;
    const char* etat;
  } cas[] = {
      {seance.arg(QStringLiteral("00000000-0000-4000-8000-00000000000c"), QStringLiteral("4e B")),
       "42501"},
      {QStringLiteral("UPDATE zepharo.seance SET bonnes = 1"), "42501"},
      {QStringLiteral("DELETE FROM zepharo.seance"), "42501"},
      {QStringLiteral("SELECT count(*) FROM zepharo.question"), "42501"},
      {QStringLiteral("SELECT count(*) FROM zepharo.resume_jour"), "42501"},
      {serie(QStringLiteral("seance"), QLatin1Char('\'') + a + QLatin1Char('\'')), "23514"},
      {question(QStringLiteral("seance"), QLatin1Char('\'') + a + QLatin1Char('\'')), "23514"},
      {serie(QStringLiteral("seance"), QLatin1Char('\'') + b + QLatin1Char('\'')), ""},
      {question(QStringLiteral("nature"), QStringLiteral("'triche'")), "23514"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.sql.toStdString());
    EXPECT_EQ(essaie(alice, c.sql).left(5), QString::fromLatin1(c.etat));
  }
  EXPECT_EQ(essaie(prof, seance.arg(QStringLiteral("00000000-0000-4000-8000-00000000000d"),
                                    QStringLiteral("4e A"))
                             .replace(QStringLiteral("'{2,0}'"), QStringLiteral("'{9}'")))
                .left(5),
            QStringLiteral("23514"));  // the teacher's sessions are checked too

  // Live news: a teacher's connection listening hears the group of each row received.
  QString erreur;
  QStringList entendus;
  {
    QSqlDatabase db = ouvreServeur(AdresseClasse::lue(prof), QStringLiteral("ecoute"), {}, erreur);
    ASSERT_TRUE(db.isValid()) << erreur.toStdString();
    QObject::connect(db.driver(), &QSqlDriver::notification,
                     [&entendus](const QString& canal, QSqlDriver::NotificationSource,
                                 const QVariant& charge) {
                       entendus << canal + QLatin1Char(':') + charge.toString();
                     });
    ASSERT_TRUE(db.driver()->subscribeToNotification(QStringLiteral("zepharo_resultats")));
    ASSERT_EQ(essaie(alice, question()), QString());
    ASSERT_EQ(essaie(s.url(logins[1]), serie()), QString());
    QTRY_COMPARE_WITH_TIMEOUT(entendus.size(), 2, 5000);
  }
  QSqlDatabase::removeDatabase(QStringLiteral("ecoute"));
  entendus.sort();
  EXPECT_EQ(entendus, QStringList({QStringLiteral("zepharo_resultats:4e A"),
                                   QStringLiteral("zepharo_resultats:4e B")}));
}

TEST(ClasseMigration, UneBaseDuPremierSchemaGardeSesLignes) {
  ServeurPostgres s;
  ASSERT_TRUE(s.pret) << s.erreur.toStdString();
  qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
  // Two databases set up by the first schema: its roles were the server's, shared by both,
  // and the pupils' one logged in with one password for every pupil.
  QStringList sql = {QStringLiteral("CREATE ROLE zepharo_eleve LOGIN PASSWORD 'commun'"),
                     QStringLiteral("CREATE ROLE zepharo_prof LOGIN")};
  ASSERT_FALSE(s.psql(sql.join(QStringLiteral("; "))).isNull()) << s.erreur.toStdString();
  ASSERT_FALSE(s.psql(QStringLiteral("CREATE DATABASE ancienne")).isNull());
  QStringList premier = amorceServeur();
  premier << etapesServeur(RolesClasse::de(QStringLiteral("zepharo")))[0];
  premier << QStringLiteral("UPDATE zepharo.version SET version = 1");
  // Rows the shared role could send: one a real run sends, and forgeries the checks of today
  // refuse (10^8 seconds, a date in 2099, a right verdict for a wrong answer).
  premier << QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question, "
      "reponse, attendue, verdict, secondes) VALUES "
      "('6f1c2d1e-0000-4000-8000-000000000001', 1, 'Alice Martin', '4e B', now(), 0, '1 + 1 =', "
      "'2', '2', 'juste', 3), "
      "('6f1c2d1e-0000-4000-8000-000000000001', 2, 'Alice Martin', '4e B', now(), 0, '1 + 2 =', "
      "'3', '3', 'juste', 100000000), "
      "('6f1c2d1e-0000-4000-8000-000000000001', 3, 'Alice Martin', '4e B', '2099-01-01', 0, "
      "'1 + 3 =', '9', '4', 'juste', 2)");
  premier << QStringLiteral(
      "INSERT INTO zepharo.serie (serie, eleve, groupe, activite, debut, fin, maniere) VALUES "
      "('6f1c2d1e-0000-4000-8000-000000000001', 'Alice Martin', '4e B', 0, now(), now(), "
      "'complete')");
  for (const QString& base : {QStringLiteral("zepharo"), QStringLiteral("ancienne")})
    ASSERT_FALSE(
        s.psql(premier.join(QStringLiteral(";\n")), QStringLiteral("admin"), base).isNull())
        << s.erreur.toStdString();
  const QString lignes = QStringLiteral(
      "SELECT string_agg(numero || ':' || secondes || ':' || verdict, ',' ORDER BY numero) || "
      "' ' || (SELECT count(*) FROM zepharo.serie) FROM zepharo.question");
  const QString avant = s.psql(lignes, QStringLiteral("admin"), QStringLiteral("ancienne"));
  ASSERT_EQ(avant, QStringLiteral("1:3:juste,2:100000000:juste,3:2:juste 1"));

  QString sortie;
  ASSERT_EQ(initialise(s, QStringLiteral("ancienne"), &sortie), 0) << sortie.toStdString();
  EXPECT_TRUE(sortie.contains(QStringLiteral("schéma mis à la version %1").arg(versionServeur())))
      << sortie.toStdString();
  EXPECT_EQ(s.psql(lignes, QStringLiteral("admin"), QStringLiteral("ancienne")), avant);
  // The shared roles keep no right on it; its own were made.
  EXPECT_EQ(s.psql(QStringLiteral(
                       "SELECT count(*) FROM information_schema.role_table_grants WHERE "
                       "table_schema = 'zepharo' AND grantee IN ('zepharo_eleve', 'zepharo_prof')"),
                   QStringLiteral("admin"), QStringLiteral("ancienne")),
            QStringLiteral("0"));
  EXPECT_EQ(s.psql(QStringLiteral("SELECT string_agg(rolname || ':' || rolcanlogin, ',' ORDER BY "
                                  "rolname) FROM pg_roles WHERE rolname LIKE '%\\_eleve' OR "
                                  "rolname LIKE '%\\_prof'")),
            QStringLiteral("ancienne_eleve:false,ancienne_prof:true,zepharo_eleve:true,"
                           "zepharo_prof:true"));
  ASSERT_TRUE(s.donneMotsDePasse());
  EXPECT_TRUE(
      s.psql(QStringLiteral("SELECT 1"), QStringLiteral("zepharo_prof"), QStringLiteral("ancienne"))
          .isNull());
  // The database named zepharo keeps its roles' names, now its own; its pupils' role, whose
  // one password every pupil knew, logs in no more; its rows are kept too.
  ASSERT_EQ(initialise(s, QStringLiteral("zepharo"), &sortie), 0) << sortie.toStdString();
  EXPECT_EQ(s.psql(lignes, QStringLiteral("admin"), QStringLiteral("zepharo")), avant);
  EXPECT_EQ(s.psql(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = "
                                  "'zepharo_eleve'")),
            QStringLiteral("f"));
  EXPECT_EQ(s.psql(QStringLiteral("SELECT count(*) FROM zepharo.question"),
                   QStringLiteral("zepharo_prof"), QStringLiteral("zepharo")),
            QStringLiteral("3"));
  EXPECT_TRUE(
      s.psql(QStringLiteral("SELECT 1"), QStringLiteral("admin"), QStringLiteral("ancienne"))
          .contains(QStringLiteral("1")));
}

TEST_F(Securite, LaPurgeEtLEffacementDUnEleve) {
  // Rows of three days, as the server kept them (the administrator writes their dates).
  const QString ajout = QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, moment, activite, question, "
      "reponse, attendue, verdict, secondes, login) SELECT gen_random_uuid(), 1, e.prenom || ' ' "
      "|| e.nom, e.groupe, d::timestamptz + interval '10 hours', 0, 'q', 'r', 'r', 'faux', 1, "
      "e.login FROM zepharo.eleve e, (VALUES ('2026-09-01'), ('2026-10-01'), ('2026-11-01')) "
      "v(d); "
      "INSERT INTO zepharo.serie (serie, eleve, groupe, activite, debut, fin, maniere, login) "
      "SELECT gen_random_uuid(), e.prenom || ' ' || e.nom, e.groupe, 0, d::timestamptz, "
      "d::timestamptz, 'complete', e.login FROM zepharo.eleve e, (VALUES ('2026-09-01'), "
      "('2026-10-01')) v(d)");
  ASSERT_FALSE(admin(ajout).isNull()) << s.erreur.toStdString();
  auto lance = [&](const std::function<int(QTextStream&, QTextStream&)>& commande, QString* texte) {
    QString o, e;
    QTextStream so(&o), se(&e);
    const int code = commande(so, se);
    so.flush();
    se.flush();
    *texte = o + e;
    return code;
  };
  const QString url = s.url(QStringLiteral("admin"));
  QString texte;
  const struct {
    QString avant;
    int code;
    const char* message;
  } purges[] = {
      {QStringLiteral("01/10/2026"), 2, "AAAA-MM-JJ"},
      {QStringLiteral("2026-10-01"), 0, "3 questions, 3 séries"},
      {QStringLiteral("2026-10-01"), 0, "0 questions, 0 séries"},
  };
  for (const auto& p : purges) {
    EXPECT_EQ(lance([&](QTextStream& o, QTextStream& e) { return purgeClasse(url, p.avant, o, e); },
                    &texte),
              p.code);
    EXPECT_TRUE(texte.contains(QString::fromUtf8(p.message))) << texte.toStdString();
  }
  EXPECT_EQ(
      admin(QStringLiteral("SELECT min(moment)::date || ' ' || count(*) FROM zepharo.question")),
      QStringLiteral("2026-10-01 6"));
  // A pupil cannot purge.
  EXPECT_EQ(lance(
                [&](QTextStream& o, QTextStream& e) {
                  return purgeClasse(s.url(logins[0]), QStringLiteral("2027-01-01"), o, e);
                },
                &texte),
            1);
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM zepharo.question")), QStringLiteral("6"));

  // Alice is erased: her rows and her login; the others keep theirs.
  ASSERT_EQ(lance([&](QTextStream& o, QTextStream& e) { return effaceEleve(url, logins[0], o, e); },
                  &texte),
            0)
      << texte.toStdString();
  EXPECT_TRUE(texte.contains(QStringLiteral("Alice Martin (4e B, zepharo.amartin) effacé")))
      << texte.toStdString();
  EXPECT_EQ(admin(QStringLiteral("SELECT string_agg(DISTINCT login, ',') || ' ' || count(*) FROM "
                                 "zepharo.question")),
            QStringLiteral("zepharo.bdupont,zepharo.clefevre 4"));
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'zepharo.amartin' "
                                 "UNION ALL SELECT count(*) FROM zepharo.eleve")),
            QStringLiteral("0\n2"));
  for (const QString& login : {logins[0], QStringLiteral("zepharo_prof")}) {
    EXPECT_EQ(lance([&](QTextStream& o, QTextStream& e) { return effaceEleve(url, login, o, e); },
                    &texte),
              1);
    EXPECT_TRUE(texte.contains(QStringLiteral("n’est pas un élève"))) << texte.toStdString();
  }
  EXPECT_EQ(admin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = 'zepharo_prof'")),
            QStringLiteral("1"));
}

}  // namespace
