// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the class on a real PostgreSQL server started for the purpose (as the tests do):
// the class's report over 10^6 question rows, and a pupil's machine sending 1 000 rows of its
// outbox once the server is back. With --district, the server of a district instead
// (bench/District.h): 40 groups of 30 pupils and 10^7 question rows.
//
//   zepharo-bench-classe                                     prints the table (needs postgresql)
//   zepharo-bench-classe --district [--lignes N] [--garde]   the district's table
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/District.h"
#include "records/ClasseBilan.h"
#include "records/ClasseEnvoi.h"
#include "records/ClasseInit.h"
#include "support/Serveur.h"

namespace {

double mediane(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int echoue(const QString& quoi) {
  std::fprintf(stderr, "zepharo-bench-classe: %s\n", qPrintable(quoi));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList arguments = app.arguments().mid(1);
  district::Options district;
  const bool grand = arguments.contains(QStringLiteral("--district"));
  district.garde = arguments.contains(QStringLiteral("--garde"));
  if (const qsizetype i = arguments.indexOf(QStringLiteral("--lignes")); i >= 0)
    district.lignes = arguments.value(i + 1).toLongLong();
  if (district.lignes < 20) return echoue(QStringLiteral("--lignes: at least 20 rows"));
  ServeurPostgres s;
  if (!s.pret) return echoue(s.erreur);
  qputenv("PGPASSFILE", QFile::encodeName(s.pgpass));
  QTemporaryDir dossier;
  qputenv("XDG_DATA_HOME", QFile::encodeName(dossier.path()));
  {
    QString o, e;
    QTextStream so(&o), se(&e);
    if (records::initialiseClasse(s.url(QStringLiteral("admin")), so, se) != 0) return echoue(e);
  }
  if (!s.donneMotsDePasse()) return echoue(s.erreur);
  if (grand) return district::mesure(s, district);
  // One pupil's login for each pass of the sender below: each sends its thousand rows within the
  // minute, under the server's bound on one pupil's rows a minute.
  const QStringList logins =
      s.inscrit(QStringLiteral("Martin;Alice;4e B\nDupont;Bruno;4e B\nLefèvre;Chloé;4e B\n"));
  if (logins.size() != 3) return echoue(s.erreur);

  // 10^6 questions: 4 groups of 30 pupils, the nine activities, 2 000 question lines, about
  // one answer in four wrong, with a correction of two lines.
  QElapsedTimer t;
  t.start();
  const QString remplit = QStringLiteral(
      "INSERT INTO zepharo.question (serie, numero, eleve, groupe, poste, moment, activite, "
      "question, reponse, attendue, verdict, secondes, correction) "
      "SELECT md5((i / 20)::text)::uuid, i % 20 + 1, 'Élève ' || (i / 20) % 120, "
      "'4e ' || chr(65 + ((i / 20) % 120) / 30), 'poste', "
      "now() - ((i % 43200) || ' minutes')::interval, (i / 20) % 9, "
      "(i % 2000) || ' + (– ' || (i % 37) || ') =', '?', ((i % 2000) - (i % 37))::text, "
      "CASE WHEN i % 4 = 0 THEN 'faux' WHEN i % 29 = 0 THEN 'hors_delai' ELSE 'juste' END, "
      "i % 13, 'On calcule ' || (i % 2000) || ' – ' || (i % 37) || E'.\\n= ' || "
      "((i % 2000) - (i % 37)) FROM generate_series(0, 999999) AS i");
  if (s.psql(remplit, QStringLiteral("admin"), QStringLiteral("zepharo")).isNull())
    return echoue(s.erreur);
  s.psql(QStringLiteral("VACUUM ANALYZE zepharo.question"), QStringLiteral("admin"),
         QStringLiteral("zepharo"));
  const double remplissage = t.elapsed() / 1000.0;

  const QString prof = s.url(QStringLiteral("zepharo_prof"));
  auto bilan = [&](const QString& groupe) {
    std::vector<double> temps;
    for (int i = 0; i < 3; ++i) {
      QString o, e;
      QTextStream so(&o), se(&e);
      t.restart();
      if (records::commandeBilan({prof,
                                  groupe,
                                  {},
                                  {},
                                  dossier.filePath(QStringLiteral("b.pdf")),
                                  dossier.filePath(QStringLiteral("b.csv"))},
                                 so, se) != 0) {
        echoue(e);
        return -1.0;
      }
      temps.push_back(t.nsecsElapsed() / 1e9);
    }
    return mediane(temps);
  };
  const double bilanGroupe = bilan(QStringLiteral("4e B"));
  const double bilanTout = bilan({});
  if (bilanGroupe < 0 || bilanTout < 0) return 1;

  // A pupil's machine with 1 000 rows waiting while the server was away: from the sender's
  // start to an empty outbox.
  std::vector<double> envois;
  for (int passe = 0; passe < 3; ++passe) {
    records::BoiteEnvoi boite(QStringLiteral("bench"));
    QString erreur;
    if (!boite.ouvre(carnet::cheminDuCarnet(), erreur)) return echoue(erreur);
    const QString serie = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (int n = 1; n <= 1000; ++n) {
      records::LigneEnvoi l;
      l.genre = QStringLiteral("question");
      l.serie = serie;
      l.numero = n;
      l.eleve = QStringLiteral("");
      l.groupe = QStringLiteral("");
      l.moment = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
      l.question = QStringLiteral("%1 + (– 3) =").arg(n);
      l.reponse = l.attendue = QString::number(n - 3);
      l.verdict = QStringLiteral("juste");
      l.secondes = 2;
      if (!boite.ajoute(l, erreur)) return echoue(erreur);
    }
    records::ReglagesEnvoi r;
    r.adresse = records::AdresseClasse::lue(s.url(logins[passe]));
    r.cheminBoite = carnet::cheminDuCarnet();
    t.restart();
    records::EnvoiClasse envoi(r, {});
    while (boite.enAttente() != 0 && t.elapsed() < 30000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    envois.push_back(t.nsecsElapsed() / 1e9);
    if (boite.enAttente() != 0) return echoue(QStringLiteral("outbox not emptied"));
  }

  std::printf("measure                                                   value\n");
  std::printf(
      "question rows on the server                             1000000   (filled in %.1f s)\n",
      remplissage);
  std::printf("class report of one group (30 pupils), PDF + CSV, s       %.2f   (target <= 3, "
              "median of 3)\n",
              bilanGroupe);
  std::printf("report of the whole server (120 pupils), PDF + CSV, s     %.2f   (median of 3)\n",
              bilanTout);
  std::printf("1 000 outbox rows sent once the server is back, s         %.3f   (target <= 2, "
              "median of 3)\n",
              mediane(envois));
  return 0;
}
