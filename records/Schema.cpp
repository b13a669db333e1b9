// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Schema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace carnet {

namespace {

bool disquePlein(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("13"); }

// Makes the folder with mode 700 when it does not exist (its parents with the usual mode).
bool preparesDossier(const QString& dossier, QString& raison) {
  if (QFileInfo(dossier).isDir()) return true;
  const QString parent = QFileInfo(dossier).absolutePath();
  if (!QDir().mkpath(parent)) {
    raison = QStringLiteral("impossible d’écrire dans le dossier %1").arg(parent);
    return false;
  }
  if (::mkdir(QFile::encodeName(dossier).constData(), 0700) != 0 && errno != EEXIST) {
    raison = QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
                 .arg(parent, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  return true;
}

}  // namespace

QString cheminDuCarnet() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/zepharo/carnet.sqlite");
}

const std::vector<QStringList>& migrations() {
  static const std::vector<QStringList> etapes = {
      // 1: runs and judged questions. Times are milliseconds since the epoch (UTC). A run's end
      // stays empty when the program was stopped before it (killed, or the machine turned off).
      // The run's counters follow its questions through a trigger, so that the notebook screen
      // reads per-run rates without going through every question.
      {QStringLiteral("CREATE TABLE version_du_schema (version INTEGER NOT NULL)"),
       QStringLiteral("INSERT INTO version_du_schema (version) VALUES (0)"),
       QStringLiteral("CREATE TABLE series ("
                      " id INTEGER PRIMARY KEY,"
                      " debut INTEGER NOT NULL,"
                      " fin INTEGER,"
                      " activite INTEGER NOT NULL,"
                      " intitule TEXT NOT NULL,"
                      " issue TEXT,"  // complete, abandon, fermeture; empty: never ended
                      " note TEXT,"
                      " questions INTEGER NOT NULL DEFAULT 0,"
                      " justes INTEGER NOT NULL DEFAULT 0)"),
       QStringLiteral("CREATE INDEX series_par_activite ON series (activite, id)"),
       QStringLiteral("CREATE TABLE questions ("
                      " id INTEGER PRIMARY KEY,"
                      " serie INTEGER NOT NULL REFERENCES series (id),"
                      " activite INTEGER NOT NULL,"
                      " moment INTEGER NOT NULL,"
                      " numero INTEGER NOT NULL,"
                      " question TEXT NOT NULL,"
                      " reponse TEXT NOT NULL,"
                      " attendue TEXT NOT NULL,"
                      " verdict TEXT NOT NULL,"  // juste, faux, corrige, hors_delai
                      " secondes INTEGER NOT NULL,"
                      " correction TEXT NOT NULL)"),  // the printed lines, joined by line feeds
       QStringLiteral("CREATE INDEX erreurs_par_activite ON questions (activite, id)"
                      " WHERE verdict <> 'juste'"),
       QStringLiteral("CREATE TRIGGER compte_question AFTER INSERT ON questions BEGIN"
                      " UPDATE series SET questions = questions + 1,"
                      " justes = justes + (NEW.verdict = 'juste') WHERE id = NEW.serie; END")},
      // 2: the class's outbox. One row per judged question (genre 'question') or per run's end
      // (genre 'serie', numero 0), in the order they happened; a row leaves once the class's
      // server has committed it. Times are UTC, ISO 8601 texts, as the server takes them.
      {QStringLiteral("CREATE TABLE classe_boite_envoi ("
                      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                      " genre TEXT NOT NULL CHECK (genre IN ('question', 'serie')),"
                      " serie TEXT NOT NULL,"
                      " numero INTEGER NOT NULL,"
                      " eleve TEXT NOT NULL,"
                      " groupe TEXT NOT NULL,"
                      " poste TEXT NOT NULL,"
                      " moment TEXT NOT NULL,"
                      " activite INTEGER NOT NULL,"
                      " question TEXT NOT NULL DEFAULT '',"
                      " reponse TEXT NOT NULL DEFAULT '',"
                      " attendue TEXT NOT NULL DEFAULT '',"
                      " verdict TEXT NOT NULL DEFAULT '',"
                      " secondes INTEGER NOT NULL DEFAULT 0,"
                      " correction TEXT NOT NULL DEFAULT '',"
                      " debut TEXT NOT NULL DEFAULT '',"
                      " maniere TEXT NOT NULL DEFAULT '',"
                      " note TEXT NOT NULL DEFAULT '',"
                      " UNIQUE (serie, numero))"),
       // The rows the server refused for what they hold (a value its checks do not take): kept
       // here, never sent again, so that they hold back none of the others.
       QStringLiteral("CREATE TABLE classe_refusees AS"
                      " SELECT *, '' AS motif FROM classe_boite_envoi WHERE 0")},
      // 3: the question and its correction as values (JSON, question/Valeur.h), beside the texts
      // they were shown as. Rows written before stay as they are, with empty values, and are
      // shown as they were stored.
      {QStringLiteral("ALTER TABLE questions ADD COLUMN valeur_question TEXT NOT NULL DEFAULT ''"),
       QStringLiteral(
           "ALTER TABLE questions ADD COLUMN valeur_correction TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_boite_envoi ADD COLUMN valeur_question TEXT NOT NULL"
                      " DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_boite_envoi ADD COLUMN valeur_correction TEXT NOT NULL"
                      " DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_refusees ADD COLUMN valeur_question TEXT NOT NULL"
                      " DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_refusees ADD COLUMN valeur_correction TEXT NOT NULL"
                      " DEFAULT ''")},
      // 4: the reviews of the missed questions. One row per question in the schedule, named by
      // the row of its first judging: the box it is in and the day it is due (whole days of the
      // local calendar since 1 January 1970). A question learnt leaves the table.
      {QStringLiteral("CREATE TABLE revisions ("
                      " question INTEGER PRIMARY KEY REFERENCES questions (id),"
                      " boite INTEGER NOT NULL CHECK (boite BETWEEN 1 AND 5),"
                      " jour INTEGER NOT NULL)"),
       QStringLiteral("CREATE INDEX revisions_par_jour ON revisions (jour, question)")},
      // 5: the kind of each mistake (a code of question/Erreur.h), empty for a right answer, a
      // correction asked with End and rows written before.
      {QStringLiteral("ALTER TABLE questions ADD COLUMN erreur TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_boite_envoi ADD COLUMN erreur TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE classe_refusees ADD COLUMN erreur TEXT NOT NULL DEFAULT ''")},
      // 6: the time setting each question was asked with (normal, tiers-temps, sans-limite),
      // in the notebook and in the class's rows; the rows kept before it were asked with the
      // program's own timing.
      {QStringLiteral("ALTER TABLE questions ADD COLUMN temps TEXT NOT NULL DEFAULT 'normal'"),
       QStringLiteral(
           "ALTER TABLE classe_boite_envoi ADD COLUMN temps TEXT NOT NULL DEFAULT 'normal'"),
       QStringLiteral(
           "ALTER TABLE classe_refusees ADD COLUMN temps TEXT NOT NULL DEFAULT 'normal'")},
  };
  return etapes;
}

int versionCourante() { return static_cast<int>(migrations().size()); }

Contenu litContenu(QSqlDatabase& db, int& version, QString& erreur) {
  version = 0;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
    erreur = q.lastError().text();
    return Contenu::Etranger;  // not an SQLite file ("file is not a database")
  }
  QStringList tables;
  while (q.next()) tables << q.value(0).toString();
  if (tables.isEmpty()) return Contenu::Vide;
  if (!tables.contains(QStringLiteral("version_du_schema"))) return Contenu::Etranger;
  if (!q.exec(QStringLiteral("SELECT version FROM version_du_schema")) || !q.next()) {
    erreur = q.lastError().text();
    return Contenu::Etranger;
  }
  version = q.value(0).toInt();
  if (version > versionCourante()) return Contenu::PlusRecent;
  if (version < 1) return Contenu::Etranger;
  return Contenu::Carnet;
}

bool metAJour(QSqlDatabase& db, int depuis, QString& erreur) {
  if (depuis >= versionCourante()) return true;
  QSqlQuery q(db);
  // IMMEDIATE: the write lock is taken at once, waiting (the busy timeout) for another
  // connection that migrates the same file; the version it left is read again under the lock.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    erreur = q.lastError().text();
    return false;
  }
  auto annule = [&q, &db](const QSqlError& e, QString& texte) {
    texte = e.text();
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    q.finish();
    return false;
  };
  int version = 0;
  QString lu;
  const Contenu c = litContenu(db, version, lu);
  if (c != Contenu::Vide && c != Contenu::Carnet) {
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    erreur = lu.isEmpty() ? QStringLiteral("version du fichier changée") : lu;
    return false;
  }
  for (int v = version; v < versionCourante(); ++v) {
    for (const QString& instruction : migrations()[static_cast<size_t>(v)])
      if (!q.exec(instruction)) return annule(q.lastError(), erreur);
  }
  if (version < versionCourante()) {
    q.prepare(QStringLiteral("UPDATE version_du_schema SET version = ?"));
    q.addBindValue(versionCourante());
    if (!q.exec()) return annule(q.lastError(), erreur);
  }
  if (!q.exec(QStringLiteral("COMMIT"))) return annule(q.lastError(), erreur);
  return true;
}

bool preparesFichier(const QString& chemin, QString& raison) {
  if (!preparesDossier(QFileInfo(chemin).absolutePath(), raison)) return false;
  const QByteArray nom = QFile::encodeName(chemin);
  struct stat s {};
  if (::stat(nom.constData(), &s) == 0) return true;
  const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) {
    raison =
        QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
            .arg(QFileInfo(chemin).absolutePath(), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  if (fd >= 0) ::close(fd);
  return true;
}

bool ouvreFichier(const QString& chemin, const QString& connexion, QString& raison) {
  if (!preparesFichier(chemin, raison)) return false;
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
  db.setDatabaseName(chemin);
  // Another connection to the file (the class's sender, another start of the program on the same
  // account) may be writing: wait for it a little.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  if (!db.open()) {
    raison = QStringLiteral("le fichier %1 ne s’ouvre pas (%2)").arg(chemin, db.lastError().text());
    return false;
  }
  auto echoue = [&db, &raison](const QString& r) {
    raison = r;
    db.close();
    return false;
  };
  // What the file holds is read before anything is written to it.
  int version = 0;
  QString erreur;
  switch (litContenu(db, version, erreur)) {
    case Contenu::Etranger:
      return echoue(
          QStringLiteral("le fichier %1 n’est pas un carnet de Zepharo ; il est laissé tel quel")
              .arg(chemin));
    case Contenu::PlusRecent:
      return echoue(QStringLiteral("le fichier %1 vient d’une version plus récente de Zepharo ; "
                                   "il est laissé tel quel")
                        .arg(chemin));
    case Contenu::Vide:
    case Contenu::Carnet: break;
  }
  QSqlError e;
  {
    QSqlQuery q(db);
    // The write-ahead journal: a commit is one append, and a killed program leaves a file the
    // next start reads whole. Synchronous NORMAL keeps every commit through a crash of the
    // program (only a power cut may lose the last ones), at a fraction of the time of a sync per
    // commit.
    const bool wal = q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next() &&
                     q.value(0).toString() == QLatin1String("wal");
    if (!wal) {
      // The journal cannot be made beside the file: its folder is not writable.
      const QString detail = q.lastError().isValid() ? q.lastError().text()
                                                     : QStringLiteral("journal refusé");
      q.finish();
      return echoue(QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
                        .arg(QFileInfo(chemin).absolutePath(), detail));
    }
    if (q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) &&
        q.exec(QStringLiteral("PRAGMA foreign_keys = ON")) && metAJour(db, version, erreur))
      return true;
    e = q.lastError().isValid() ? q.lastError() : db.lastError();
  }
  const QString detail = erreur.isEmpty() ? e.text() : erreur;
  return echoue(
      disquePlein(e) || detail.contains(QLatin1String("database or disk is full"))
          ? QStringLiteral("le disque est plein (%1)").arg(detail)
          : QStringLiteral("le fichier %1 ne peut pas être écrit (%2)").arg(chemin, detail));
}

}  // namespace carnet
