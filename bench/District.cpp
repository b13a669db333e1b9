// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/District.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Activity.h"
#include "app/Cycle.h"
#include "app/Form1.h"
#include "bench/Jeu.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "question/Erreur.h"
#include "records/ClasseAdresse.h"
#include "records/ClasseBilan.h"
#include "records/ClasseInit.h"
#include "records/ClasseProfesseur.h"
#include "records/ClasseSchema.h"

namespace district {

namespace {

constexpr int Groupes = 40, ParGroupe = 30, Eleves = Groupes * ParGroupe;
constexpr int ParSerie = 20;
// The runs of the pool each activity's questions are drawn from, played through the window.
constexpr int SeriesDuModele = 24;

double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double maximum(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

int echoue(const QString& quoi) {
  std::fprintf(stderr, "zepharo-bench-classe: %s\n", qPrintable(quoi));
  return 1;
}

// A question the window asked and corrected, with two wrong answers a pupil could give and the
// kinds of mistake the activity's own table reads in them.
struct Modele {
  int activite = 0;
  QString question, attendue, valeurQuestion, correction, valeurCorrection;
  QString faux[2], erreur[2];
};

// Keeps the questions left to their correction (End): those carry a worked correction.
class Capture : public Registre {
 public:
  void questionJugee(const QuestionJugee& q) override {
    if (q.verdict == Verdict::Corrige) questions.push_back(q);
  }
  std::vector<QuestionJugee> questions;
};

// The sign changed ("– 12" and "12"), or the last digit one more: the two mistakes most seen.
QString autreSigne(const QString& attendue) {
  static const QString moins = QStringLiteral("– ");
  return attendue.startsWith(moins) ? attendue.mid(moins.size()) : moins + attendue;
}
QString autreChiffre(const QString& attendue) {
  QString t = attendue;
  for (qsizetype i = t.size() - 1; i >= 0; --i)
    if (t[i].isDigit()) {
      t[i] = QChar(u'0' + (t[i].digitValue() + 1) % 10);
      return t;
    }
  return t + QLatin1Char('1');
}

// Plays runs of every activity in an offscreen window, every other question to its correction.
std::vector<Modele> modeles() {
  ManualClock clock(1000);
  SystemRandom hasard;
  Form1 f(clock, hasard);
  f.setScreenSize(1366 * 15, 768 * 15);
  f.Form_Load();
  Capture capture;
  f.setRegistre(&capture);
  f.show();
  QCoreApplication::processEvents();
  for (int a = 0; a < 9; ++a)
    for (int n = 0; n < SeriesDuModele; ++n) {
      jeu::joueUneSerie(f, clock, a, true);
      jeu::retourAuMenu(f);
    }
  f.setRegistre(nullptr);
  std::vector<Modele> m;
  QSet<QString> vus;
  for (const QuestionJugee& q : capture.questions) {
    const QString cle = QString::number(q.activite) + QLatin1Char('|') + q.question;
    if (vus.contains(cle)) continue;
    vus.insert(cle);
    Modele x;
    x.activite = q.activite;
    x.question = q.question;
    x.attendue = q.attendue;
    x.valeurQuestion = QString::fromUtf8(question::enJson(q.valeurQuestion));
    x.correction = q.correction.join(QLatin1Char('\n'));
    x.valeurCorrection = QString::fromUtf8(question::enJson(q.valeurCorrection));
    x.faux[0] = autreSigne(q.attendue);
    x.faux[1] = autreChiffre(q.attendue);
    for (int i = 0; i < 2; ++i) {
      x.erreur[i] = f.activite(q.activite)->sorteErreur(q.valeurQuestion, x.faux[i]);
      if (x.erreur[i].isEmpty()) x.erreur[i] = QString::fromLatin1(question::ErreurAutre);
    }
    m.push_back(std::move(x));
  }
  return m;
}

// Ten schools of four classes: "Curie 4e A" to "Verne 4e D".
QString nomGroupe(int g) {
  static const char* const colleges[] = {"Curie",  "Jaurès", "Pasteur", "Camus", "Ferry",
                                         "Moulin", "Zola",   "Hugo",    "Sand",  "Verne"};
  return QStringLiteral("%1 4e %2").arg(QString::fromUtf8(colleges[g / 4]), QChar(u'A' + g % 4));
}

// "Lefèvre;Chloé;Curie 4e B" lines, thirty pupils a group.
QString listeDeClasse() {
  static const char* const noms[] = {
      "Martin",   "Bernard", "Dubois",  "Thomas",   "Robert",   "Richard", "Petit",  "Durand",
      "Leroy",    "Moreau",  "Simon",   "Laurent",  "Lefèvre",  "Michel",  "Garcia", "David",
      "Bertrand", "Roux",    "Vincent", "Fournier", "Morel",    "Girard",  "André",  "Mercier",
      "Dupont",   "Lambert", "Bonnet",  "François", "Martinez", "Legrand"};
  static const char* const prenoms[] = {
      "Alice", "Bruno", "Chloé", "David",  "Emma",   "Félix",  "Gabriel", "Hugo",  "Inès", "Jules",
      "Léa",   "Louis", "Manon", "Nathan", "Océane", "Paul",   "Rose",    "Sacha", "Théo", "Zoé",
      "Adam",  "Lina",  "Noah",  "Jade",   "Ethan",  "Louise", "Raphaël", "Ambre", "Maël", "Anaïs"};
  QString t;
  for (int g = 0; g < Groupes; ++g)
    for (int e = 0; e < ParGroupe; ++e)
      t += QStringLiteral("%1;%2;%3\n")
               .arg(QString::fromUtf8(noms[(e + g) % ParGroupe]),
                    QString::fromUtf8(prenoms[(e * 7 + g) % ParGroupe]), nomGroupe(g));
  return t;
}

// The run r of the data set is the (r / 1200)-th of pupil r % 1200 (in the order of the class
// list): the rows come in the order of time, all groups interleaved, as a server receives them.
// Each pupil has a level that grows over the year; most runs are of the activity of the
// period, the others of any; one pupil in 23 stopped working a month ago; one in 25 has a third
// more time, one in 97 no limit. Pseudo-random draws are hashes of the row, so that every run of
// the benchmark makes the same rows.
const char* const RemplitQuestions = R"(
SET session_replication_role = replica;
INSERT INTO zepharo.question (serie, numero, eleve, groupe, poste, moment, activite, question,
  reponse, attendue, verdict, secondes, correction, recu, login, valeur_question,
  valeur_correction, erreur, temps, seance, nature)
SELECT md5('serie ' || r)::uuid, n, e.eleve, e.groupe, e.poste, x.debut + n * interval '9 s',
  x.a, m.question,
  CASE v.verdict WHEN 'juste' THEN m.attendue
    WHEN 'faux' THEN CASE WHEN v.u2 < 0.6 THEN m.faux1 ELSE m.faux2 END
    WHEN 'hors_delai' THEN CASE WHEN v.u2 < 0.5 THEN m.faux1 ELSE '' END ELSE '' END,
  m.attendue, v.verdict,
  CASE v.verdict WHEN 'corrige' THEN floor(v.u3 * 4)::int
    WHEN 'hors_delai' THEN x.limite ELSE 1 + floor(v.u3 * v.u3 * (x.limite - 1))::int END,
  CASE WHEN v.verdict = 'juste' THEN '' ELSE m.correction END,
  x.debut + n * interval '9 s' + interval '2 s', e.login, m.valeur_question,
  CASE WHEN v.verdict = 'juste' THEN '' ELSE m.valeur_correction END,
  CASE WHEN v.verdict = 'faux' THEN CASE WHEN v.u2 < 0.6 THEN m.erreur1 ELSE m.erreur2 END
    WHEN v.verdict = 'hors_delai' AND v.u2 < 0.5 THEN m.erreur1 ELSE '' END,
  e.temps, x.seance, x.nature
FROM generate_series(%1::bigint, %2::bigint - 1, %5) AS r
JOIN banc.eleve e ON e.p = r % %3
CROSS JOIN LATERAL (
  SELECT k, a, h,
    CASE WHEN k % 6 = 0 THEN md5('seance ' || e.groupe || ' ' || (jour / 14))::uuid END AS seance,
    CASE WHEN k % 6 = 0 THEN 'seance' WHEN k % 11 = 5 THEN 'revision' ELSE 'libre' END AS nature,
    (12 + 3 * a) * CASE e.temps WHEN 'tiers-temps' THEN 4 ELSE 3 END / 3 AS limite,
    (current_date - 252 + jour - CASE extract(isodow FROM current_date - 252 + jour)
       WHEN 6 THEN 1 WHEN 7 THEN 2 ELSE 0 END)::timestamptz
      + (8 + h % 9) * interval '1 h' + (h / 9 % 50) * interval '1 min' AS debut
  FROM (SELECT r / %3 AS k, abs(hashint8(r)::bigint) AS h,
      (r / %3 * CASE WHEN e.arret THEN 220 ELSE 252 END / 417)::int AS jour) AS b
  CROSS JOIN LATERAL (SELECT CASE WHEN k % 6 = 0 THEN least(8, jour / 14 * 9 / 18)
    WHEN h % 10 < 7 THEN least(8, k * 9 / 417) ELSE h / 10 % 9 END::smallint AS a) AS d) AS x
CROSS JOIN generate_series(1, %4) AS n
CROSS JOIN LATERAL (SELECT abs(hashint8(r * 64 + n)::bigint) % 1000000 / 1e6 AS u,
  abs(hashint8(r * 64 + n + 32)::bigint) % 1000 / 1e3 AS u2,
  abs(hashint8(-r * 64 - n)::bigint) % 1000 / 1e3 AS u3) AS w
CROSS JOIN LATERAL (SELECT least(0.97, e.niveau + 0.12 * x.k / 417 - 0.04 * (x.a % 3)) AS p) AS y
CROSS JOIN LATERAL (SELECT w.u2, w.u3, CASE WHEN w.u < y.p THEN 'juste'
  WHEN w.u < y.p + (1 - y.p) * 0.65 THEN 'faux'
  WHEN w.u < y.p + (1 - y.p) * 0.9 THEN 'corrige' ELSE 'hors_delai' END AS verdict) AS v
JOIN banc.nombre c ON c.activite = x.a
JOIN banc.modele m ON m.activite = x.a AND m.rang = x.h % c.total
)";

// Each run's row from its questions: an abandoned run in 31 has no grade.
const char* const RemplitSeries = R"(
SET session_replication_role = replica;
INSERT INTO zepharo.serie (serie, eleve, groupe, poste, activite, debut, fin, maniere, note,
  recu, login, seance, nature)
SELECT q.serie, q.eleve, q.groupe, q.poste, q.activite, q.debut, q.fin,
  CASE WHEN q.abandon THEN 'abandon' ELSE 'complete' END,
  CASE WHEN q.abandon THEN '' ELSE n.note END, q.recu, q.login, q.seance, q.nature
FROM (SELECT serie, min(eleve) AS eleve, min(groupe) AS groupe, min(poste) AS poste,
    min(activite) AS activite, min(moment) AS debut, max(moment) AS fin, max(recu) AS recu,
    min(login) AS login, (array_agg(seance))[1] AS seance, min(nature) AS nature,
    count(*) FILTER (WHERE verdict = 'juste') AS justes,
    abs(hashtext(serie::text)) % 31 = 0 AS abandon
  FROM zepharo.question GROUP BY serie) AS q
JOIN banc.note n ON n.justes = q.justes
)";

bool execute(QSqlDatabase& db, const QString& sql, QString& erreur) {
  QSqlQuery q(db);
  if (q.exec(sql)) return true;
  erreur = q.lastError().text() + QStringLiteral(" in: ") + sql.left(200);
  return false;
}

// Statements run by psql processes side by side, as the administrator, waited for however long
// they take (a load or a VACUUM of gigabytes).
bool enParallele(ServeurPostgres& s, const QStringList& sql, QString& erreur) {
  std::vector<std::unique_ptr<QProcess>> p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PGPASSFILE"), s.pgpass);
  for (const QString& x : sql) {
    auto q = std::make_unique<QProcess>();
    q->setProcessEnvironment(env);
    q->start(QStringLiteral("psql"),
             {QStringLiteral("-X"), QStringLiteral("-w"), QStringLiteral("-q"),
              QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
              s.url(QStringLiteral("admin")), QStringLiteral("-c"), x});
    p.push_back(std::move(q));
  }
  bool bon = true;
  for (auto& q : p) {
    q->waitForFinished(-1);
    if (q->exitStatus() != QProcess::NormalExit || q->exitCode() != 0) {
      erreur = QString::fromUtf8(q->readAllStandardError());
      bon = false;
    }
  }
  return bon;
}

struct Chargement {
  double modele = 0, questions = 0, series = 0, resume = 0, analyse = 0;
  int modeles = 0;
  Modele exemple;  // the question the pupils' rows of the measures carry
};

bool charge(ServeurPostgres& s, QSqlDatabase& db, const Options& o, const QStringList& logins,
            Chargement& c, QString& erreur) {
  QElapsedTimer t;
  t.start();
  const std::vector<Modele> m = modeles();
  c.modeles = static_cast<int>(m.size());
  if (m.empty()) {
    erreur = QStringLiteral("no question played");
    return false;
  }
  c.exemple = m.front();
  if (!execute(db, QStringLiteral("CREATE SCHEMA banc"), erreur) ||
      !execute(db,
               QStringLiteral("CREATE TABLE banc.modele (activite smallint, rang integer,"
                              " question text, attendue text, valeur_question text,"
                              " correction text, valeur_correction text, faux1 text,"
                              " erreur1 text, faux2 text, erreur2 text,"
                              " PRIMARY KEY (activite, rang))"),
               erreur))
    return false;
  db.transaction();
  QSqlQuery ins(db);
  ins.prepare(QStringLiteral("INSERT INTO banc.modele VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  std::vector<int> rangs(9, 0);
  for (const Modele& x : m) {
    const QVariantList v = {x.activite,         rangs[static_cast<size_t>(x.activite)]++,
                            x.question,         x.attendue,
                            x.valeurQuestion,   x.correction,
                            x.valeurCorrection, x.faux[0],
                            x.erreur[0],        x.faux[1],
                            x.erreur[1]};
    for (int i = 0; i < v.size(); ++i) ins.bindValue(i, v[i]);
    if (!ins.exec()) {
      erreur = ins.lastError().text();
      return false;
    }
  }
  // The grade of a run of 20 questions, as the summary writes it, for each count of right ones.
  if (!execute(db, QStringLiteral("CREATE TABLE banc.note (justes bigint PRIMARY KEY, note text)"),
               erreur))
    return false;
  for (int j = 0; j <= ParSerie; ++j) {
    QSqlQuery n(db);
    n.prepare(QStringLiteral("INSERT INTO banc.note VALUES (?, ?)"));
    n.addBindValue(j);
    n.addBindValue(cycle::phraseDeNote(static_cast<float>(j) / ParSerie).trimmed());
    if (!n.exec()) {
      erreur = n.lastError().text();
      return false;
    }
  }
  db.commit();
  if (!execute(db,
               QStringLiteral("CREATE TABLE banc.nombre AS SELECT activite, count(*)::int AS total"
                              " FROM banc.modele GROUP BY activite"),
               erreur))
    return false;
  c.modele = t.restart() / 1000.0;

  // The pupils in the order of the list, their level, time setting and machine; and the work
  // each group was set, a session a fortnight.
  if (!execute(db,
               QStringLiteral(
                   "CREATE TABLE banc.eleve AS SELECT (row_number() OVER (ORDER BY ajoute,"
                   " groupe, nom, prenom) - 1)::int AS p, login, prenom || ' ' || nom AS eleve,"
                   " groupe FROM zepharo.eleve"),
               erreur) ||
      !execute(db,
               QStringLiteral("ALTER TABLE banc.eleve ADD COLUMN niveau numeric, ADD COLUMN temps "
                              "text, ADD COLUMN poste text, ADD COLUMN arret boolean"),
               erreur) ||
      !execute(db,
               QStringLiteral("UPDATE banc.eleve SET niveau = 0.55 + (p * 37 % 35) / 100.0,"
                              " temps = CASE WHEN p % 25 = 3 THEN 'tiers-temps'"
                              " WHEN p % 97 = 11 THEN 'sans-limite' ELSE 'normal' END,"
                              " poste = 'salle-' || (p / 120 + 1) || '-pc' || lpad((p % 30 + 1)"
                              "::text, 2, '0'), arret = p % 23 = 5"),
               erreur) ||
      !execute(db, QStringLiteral("CREATE UNIQUE INDEX ON banc.eleve (p)"), erreur) ||
      !execute(
          db,
          QStringLiteral("INSERT INTO zepharo.seance (seance, groupe, activites, melange, bonnes,"
                         " rapidite, temps, debut, fin, cree)"
                         " SELECT md5('seance ' || g.groupe || ' ' || j)::uuid, g.groupe,"
                         " ARRAY[least(8, j * 9 / 18)]::smallint[], false, 20, 5, 'normal',"
                         " current_date - 252 + 14 * j, current_date - 252 + 14 * j + 13,"
                         " (current_date - 252 + 14 * j)::timestamptz"
                         " FROM (SELECT DISTINCT groupe FROM zepharo.eleve) g,"
                         " generate_series(0, 18) j"),
          erreur))
    return false;
  if (logins.size() != Eleves) {
    erreur = QStringLiteral("%1 logins made, %2 expected").arg(logins.size()).arg(Eleves);
    return false;
  }
  t.restart();

  // Four slices side by side, as four cores would load them; slice i takes the runs i, i + 4,
  // i + 8...: the rows of the four come in the order of time.
  constexpr int Tranches = 4;
  QStringList tranches;
  for (int i = 0; i < Tranches; ++i)
    tranches << QString::fromLatin1(RemplitQuestions)
                    .replace(QStringLiteral("%1"), QString::number(i))
                    .replace(QStringLiteral("%2"), QString::number(o.lignes / ParSerie))
                    .replace(QStringLiteral("%3"), QString::number(Eleves))
                    .replace(QStringLiteral("%4"), QString::number(ParSerie))
                    .replace(QStringLiteral("%5"), QString::number(Tranches));
  if (!enParallele(s, tranches, erreur)) return false;
  c.questions = t.restart() / 1000.0;
  if (!enParallele(s, {QString::fromLatin1(RemplitSeries)}, erreur)) return false;
  c.series = t.restart() / 1000.0;
  // The load's rows went past the trigger that keeps the summary of the figures: it is made from
  // them as the server's step makes it from the rows it finds.
  if (!enParallele(s, {records::remplitResume()}, erreur)) return false;
  c.resume = t.restart() / 1000.0;
  if (!enParallele(s,
                   {QStringLiteral("VACUUM ANALYZE zepharo.question"),
                    QStringLiteral("VACUUM ANALYZE zepharo.serie"),
                    QStringLiteral("VACUUM ANALYZE zepharo.resume_jour")},
                   erreur) ||
      !enParallele(s, {QStringLiteral("CHECKPOINT")}, erreur))
    return false;
  c.analyse = t.restart() / 1000.0;
  return true;
}

// A server set as a district's would be: a quarter of the memory for its buffers.
bool regleServeur(ServeurPostgres& s) {
  for (const char* r :
       {"shared_buffers = '4GB'", "effective_cache_size = '12GB'", "work_mem = '32MB'",
        "maintenance_work_mem = '1GB'", "max_wal_size = '4GB'", "checkpoint_timeout = '30min'"})
    if (s.psql(QStringLiteral("ALTER SYSTEM SET ") + QString::fromLatin1(r)).isNull()) return false;
  return s.arrete(false) && s.demarre();
}

// One wrong answer as a pupil's machine sends it (the columns of the sender), through the
// pupil's own login: the server fills in the name, the group and the time of receipt.
bool ajouteQuestion(QSqlDatabase& db, const Modele& m, const QString& serie, int numero,
                    QString& erreur) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, poste, moment, activite,"
      " question, reponse, attendue, verdict, secondes, correction, valeur_question,"
      " valeur_correction, erreur, temps, nature)"
      " VALUES (?, ?, '', '', 'salle-1-pc01', now(), ?, ?, ?, ?, 'faux', 7, ?, ?, ?, ?,"
      " 'normal', 'libre')"));
  for (const QVariant& v :
       QVariantList{serie, numero, m.activite, m.question, m.faux[0], m.attendue, m.correction,
                    m.valeurQuestion, m.valeurCorrection, m.erreur[0]})
    q.addBindValue(v);
  if (q.exec()) return true;
  erreur = q.lastError().text();
  return false;
}

QSqlDatabase connexion(ServeurPostgres& s, const QString& role, const QString& nom,
                       QString& erreur) {
  return records::ouvreServeur(records::AdresseClasse::lue(s.url(role)), nom, {}, erreur);
}

// The report of one group, PDF and CSV, as --bilan writes it: the first, then the median of 3.
bool bilan(ServeurPostgres& s, const QString& groupe, double& premier, double& ensuite,
           QString& erreur) {
  QTemporaryDir dossier;
  std::vector<double> temps;
  QElapsedTimer t;
  for (int i = 0; i < 4; ++i) {
    QString o;
    QTextStream so(&o), se(&erreur);
    t.start();
    if (records::commandeBilan({s.url(QStringLiteral("zepharo_prof")),
                                groupe,
                                {},
                                {},
                                dossier.filePath(QStringLiteral("b.pdf")),
                                dossier.filePath(QStringLiteral("b.csv"))},
                               so, se) != 0)
      return false;
    (i == 0 ? premier : temps.emplace_back()) = t.nsecsElapsed() / 1e6;
  }
  ensuite = mediane(temps);
  return true;
}

// What a pupil's row costs: `n` single-row transactions through pupils' logins (each login's
// rows stay under the server's bound a minute).
bool insertions(ServeurPostgres& s, const QStringList& logins, const Modele& m, int n,
                std::vector<double>& temps, QString& erreur) {
  for (int e = 0; e < 4; ++e) {
    const QString nom = QStringLiteral("banc-eleve-%1").arg(e);
    {
      QSqlDatabase db = connexion(s, logins[e * 97 % logins.size()], nom, erreur);
      if (!db.isValid()) return false;
      const QString serie = QUuid::createUuid().toString(QUuid::WithoutBraces);
      QElapsedTimer t;
      for (int i = 1; i <= n / 4; ++i) {
        t.start();
        if (!ajouteQuestion(db, m, serie, i, erreur)) return false;
        temps.push_back(t.nsecsElapsed() / 1e6);
      }
      db.close();
    }
    QSqlDatabase::removeDatabase(nom);
  }
  return true;
}

// A row sent by a pupil, on the teacher's screen: the window listens on zepharo_resultats; told
// of the pupil's group, it reads that group's rows received since the last it counted, as the
// window does. From the pupil's commit to the new row read, `n` times.
bool direct(ServeurPostgres& s, const QString& login, const QString& groupe, const Modele& m, int n,
            std::vector<double>& temps, QString& erreur) {
  bool bon = true;
  {
    QSqlDatabase prof =
        connexion(s, QStringLiteral("zepharo_prof"), QStringLiteral("banc-prof"), erreur);
    QSqlDatabase eleve = connexion(s, login, QStringLiteral("banc-direct"), erreur);
    if (!prof.isValid() || !eleve.isValid()) return false;
    records::SuiviRecus suivi;
    std::vector<records::LigneRecue> comptees;
    if (!records::dernieresRecues(prof, groupe, records::MargeRecus, comptees, erreur))
      return false;
    suivi.part(comptees);
    size_t lues = 0;
    QObject::connect(prof.driver(), &QSqlDriver::notification, prof.driver(),
                     [&](const QString&, QSqlDriver::NotificationSource, const QVariant& quoi) {
                       if (quoi.toString() != groupe) return;
                       std::vector<records::LigneRecue> l;
                       if (records::lignesRecues(prof, groupe, suivi.aLire(), 1000, l, erreur))
                         lues += suivi.nouvelles(l).size();
                     });
    if (!prof.driver()->subscribeToNotification(QStringLiteral("zepharo_resultats"))) {
      erreur = QStringLiteral("LISTEN refused");
      return false;
    }
    const QString serie = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QElapsedTimer t;
    for (int i = 1; i <= n && bon; ++i) {
      const size_t avant = lues;
      if (!ajouteQuestion(eleve, m, serie, i, erreur)) return false;
      t.start();
      while (lues == avant && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
      if (lues != avant + 1) {
        erreur = QStringLiteral("row %1: %2 rows read within 5 s").arg(i).arg(lues - avant);
        bon = false;
      }
      temps.push_back(t.nsecsElapsed() / 1e6);
    }
    prof.close();
    eleve.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("banc-prof"));
  QSqlDatabase::removeDatabase(QStringLiteral("banc-direct"));
  return bon;
}

// What the teacher's window asks for, at most: the group's most missed questions, a pupil's runs
// and errors.
constexpr int ManqueesVue = 30, SeriesVue = 200, ErreursVue = 200;

// What the teacher's window reads, in ms, as its worker reads it: the view of a group (its table
// of pupils by activity and the rows where live news starts, its most missed questions and kinds
// of mistake, in one snapshot) and a pupil's view (the weeks, the runs, the errors). Each on 8
// groups and pupils, twice: read first, its pages then come from the system's file cache (the
// load has pushed them out of the server's buffers); read again, from the server's buffers, as
// on a server in use, where teachers read their groups every day.
struct Vues {
  std::vector<double> groupe[2], eleve[2];
};

bool vues(ServeurPostgres& s, const QStringList& logins, Vues& v, QString& erreur) {
  bool bon = true;
  {
    QSqlDatabase db =
        connexion(s, QStringLiteral("zepharo_prof"), QStringLiteral("banc-vues"), erreur);
    if (!db.isValid()) return false;
    QElapsedTimer t;
    for (int passe = 0; passe < 2; ++passe)
      for (int g = 3; g < Groupes && bon; g += 5) {
        records::FiltreProfesseur f;
        f.groupe = nomGroupe(g);
        const QDateTime maintenant = QDateTime::currentDateTime();
        std::vector<records::ChiffresEleve> lignes;
        std::vector<records::LigneRecue> recues;
        std::vector<records::QuestionManquee> manquees;
        std::vector<records::SorteManquee> sortes;
        t.start();
        bon =
            db.transaction() &&
            QSqlQuery(db).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ")) &&
            records::chiffresGroupe(db, f, maintenant, lignes, erreur) &&
            records::dernieresRecues(db, f.groupe, records::MargeRecus, recues, erreur) &&
            records::questionsManquees(db, f, ManqueesVue, manquees, erreur) &&
            records::sortesManquees(db, f, sortes, erreur) && db.commit();
        v.groupe[passe].push_back(t.nsecsElapsed() / 1e6);
        if (bon && (lignes.size() < ParGroupe || manquees.size() < ManqueesVue || sortes.empty())) {
          erreur = QStringLiteral("%1: %2 lines, %3 questions")
                       .arg(f.groupe)
                       .arg(lignes.size())
                       .arg(manquees.size());
          bon = false;
        }
        const QString login = logins.value(g * ParGroupe + 7);
        std::vector<records::Semaine> semaines;
        std::vector<records::Serie> series;
        std::vector<records::ErreurEleve> erreurs;
        t.start();
        bon = bon && records::semainesEleve(db, login, semaines, erreur) &&
              records::seriesEleve(db, login, SeriesVue, series, erreur) &&
              records::erreursEleve(db, login, ErreursVue, erreurs, erreur);
        v.eleve[passe].push_back(t.nsecsElapsed() / 1e6);
        if (bon && (semaines.empty() || series.empty() || erreurs.empty())) {
          erreur = QStringLiteral("%1: nothing read").arg(login);
          bon = false;
        }
      }
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("banc-vues"));
  return bon;
}

}  // namespace

int mesure(ServeurPostgres& s, const Options& o) {
  if (!regleServeur(s)) return echoue(s.erreur);
  QElapsedTimer t;
  t.start();
  const QStringList logins = s.inscrit(listeDeClasse());
  if (logins.isEmpty()) return echoue(s.erreur);
  const double inscription = t.elapsed() / 1000.0;
  QString erreur;
  Chargement c;
  {
    QSqlDatabase db =
        records::ouvreServeur(records::AdresseClasse::lue(s.url(QStringLiteral("admin"))),
                              QStringLiteral("banc-admin"), {}, erreur);
    if (!db.isValid()) return echoue(erreur);
    if (!charge(s, db, o, logins, c, erreur)) return echoue(erreur);
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("banc-admin"));
  const QString lignes =
      s.psql(QStringLiteral("SELECT count(*) || ' ' || pg_size_pretty(pg_total_relation_size("
                            "'zepharo.question')) FROM zepharo.question"),
             QStringLiteral("admin"), QStringLiteral("zepharo"));

  const QString resume =
      s.psql(QStringLiteral("SELECT count(*) || ' ' || pg_size_pretty(pg_total_relation_size("
                            "'zepharo.resume_jour')) FROM zepharo.resume_jour"),
             QStringLiteral("admin"), QStringLiteral("zepharo"));

  std::printf("measure (district: %d groups of %d pupils)                 value\n", Groupes,
              ParGroupe);
  std::printf("pupils inscribed (logins, class list), s                  %7.1f\n", inscription);
  std::printf("pool of questions played in the window (%d), s          %7.1f\n", c.modeles,
              c.modele);
  std::printf("question rows, rows and size                %s   (loaded in %.1f s)\n",
              qPrintable(lignes), c.questions);
  std::printf("run rows from the questions, s                            %7.1f\n", c.series);
  std::printf("summary per pupil, activity and day, rows and s     %s   (made in %.1f s)\n",
              qPrintable(resume), c.resume);
  std::printf("VACUUM ANALYZE, s                                         %7.1f\n", c.analyse);
  std::fflush(stdout);

  // The window's views first, each on a group or pupil read for the first time.
  Vues v;
  if (!vues(s, logins, v, erreur)) return echoue(erreur);
  const struct {
    const char* quoi;
    const std::vector<double>* temps;
    const char* cible;
  } lignesVues[] = {
      {"teacher: first view of a group (table, live, most missed), ms", v.groupe,
       "target <= 300, "},
      {"teacher: one pupil's view (weeks, 200 runs, 200 errors), ms", v.eleve, "target <= 200, "},
  };
  for (const auto& l : lignesVues)
    std::printf("%-60s %6.0f   (read again %.0f; max %.0f and %.0f; %smedians of %zu)\n", l.quoi,
                mediane(l.temps[0]), mediane(l.temps[1]), maximum(l.temps[0]), maximum(l.temps[1]),
                l.cible, l.temps[0].size());
  // The first group of the list, and one of its pupils.
  const QString groupe = QStringLiteral("Curie 4e A"), login = logins.first();
  double premier = 0, ensuite = 0;
  if (!bilan(s, groupe, premier, ensuite, erreur)) return echoue(erreur);
  std::printf("report of one group (30 pupils), PDF + CSV, ms     %7.0f   (first %.0f; target <= "
              "1000, median of 3)\n",
              ensuite, premier);
  std::vector<double> ajouts;
  if (!insertions(s, logins, c.exemple, 400, ajouts, erreur)) return echoue(erreur);
  std::printf("a pupil's row inserted (its own transaction), ms   %7.2f   (max %.2f, median of "
              "%zu)\n",
              mediane(ajouts), maximum(ajouts), ajouts.size());
  std::vector<double> vus;
  if (!direct(s, login, groupe, c.exemple, 20, vus, erreur)) return echoue(erreur);
  std::printf("pupil's commit to the row read by a listener, ms   %7.1f   (max %.1f; target <= "
              "2000, median of %zu)\n",
              mediane(vus), maximum(vus), vus.size());
  std::fflush(stdout);

  if (o.garde) {
    std::printf("server kept: PGPASSFILE=%s psql %s (close stdin to stop)\n", qPrintable(s.pgpass),
                qPrintable(s.url(QStringLiteral("admin"))));
    std::fflush(stdout);
    char ligne[256];
    while (std::fgets(ligne, sizeof ligne, stdin)) {
    }
  }
  return 0;
}

}  // namespace district
