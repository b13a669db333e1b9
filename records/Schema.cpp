// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Schema.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// What the system says of a failed call, in French: the messages the pupil and the teacher read
// carry no English system text.
QString raisonSysteme(int e) {
  switch (e) {
    case EACCES:
    case EPERM: return QStringLiteral("accès refusé");
    case EROFS: return QStringLiteral("disque en lecture seule");
    case ENOENT: return QStringLiteral("chemin introuvable");
    case ENOTDIR: return QStringLiteral("un élément du chemin n’est pas un dossier");
    case ENAMETOOLONG:
    case ELOOP: return QStringLiteral("chemin trop long");
    case EIO: return QStringLiteral("erreur de lecture ou d’écriture du disque");
    default: return QStringLiteral("erreur système %1").arg(e);
  }
}

// The one message of a full disk, wherever the making or the opening of the file met it.
QString messageDisquePlein(const QString& chemin) {
  return QStringLiteral("le disque est plein ; le carnet %1 ne peut pas y être écrit").arg(chemin);
}

// Whether the file system that holds `dossier` has no room left (or no file left to make): a
// failure met there is then the full disk's, whatever the call that met it said.
bool disquePlein(const QString& dossier) {
  struct statvfs v {};
  if (::statvfs(QFile::encodeName(dossier).constData(), &v) != 0) return false;
  const unsigned long long libre = static_cast<unsigned long long>(v.f_bavail) * v.f_frsize;
  return libre < 256 * 1024 || (v.f_files > 0 && v.f_favail == 0);
}

// Whether this process may write there (its effective user, as the opening will be made).
bool ecrivable(const QString& chemin, int mode = W_OK) {
  return ::faccessat(AT_FDCWD, QFile::encodeName(chemin).constData(), mode, AT_EACCESS) == 0;
}

// What the first bytes of a file that SQLite could not read say: an SQLite file cut short, or
// another kind of file. Read only once SQLite has failed on it: closing a descriptor of a file
// drops the locks this process's other connections hold on it, which a readable file may have.
// (SQLite itself finds a file cut after its header: it counts more pages than the file holds.)
enum class Entete { Sqlite, Tronque, Autre, Illisible };
Entete litEntete(const QString& chemin, int& erreur) {
  QFile f(chemin);
  if (!f.open(QIODevice::ReadOnly)) {
    erreur = EACCES;
    return Entete::Illisible;
  }
  const QByteArray t = f.read(100);
  static const char Magique[] = "SQLite format 3";  // with its final zero byte
  if (t.size() < 16 || std::memcmp(t.constData(), Magique, 16) != 0) return Entete::Autre;
  return t.size() < 100 ? Entete::Tronque : Entete::Sqlite;
}

// Makes the folder with mode 700 when it does not exist (its parents with the usual mode).
bool preparesDossier(const QString& dossier, const QString& chemin, QString& raison) {
  if (QFileInfo(dossier).isDir()) return true;
  const QString parent = QFileInfo(dossier).absolutePath();
  const auto echec = [&](int e, const QString& ou) {
    raison = e == ENOSPC || e == EDQUOT || disquePlein(ou)
                 ? messageDisquePlein(chemin)
                 : QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
                       .arg(ou, raisonSysteme(e));
    return false;
  };
  if (!QDir().mkpath(parent)) return echec(EACCES, parent);
  if (::mkdir(QFile::encodeName(dossier).constData(), 0700) != 0 && errno != EEXIST)
    return echec(errno, parent);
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
      // 7: what a run is: of one activity (genre empty), a review of the missed questions
      // ('revision') or a run over several activities ('plusieurs'), and the teacher's work
      // session it was started from (its id, empty for the pupil's own run); with each question
      // of a review, the row of the missed question it asked again (0 for a question of its own).
      {QStringLiteral("ALTER TABLE series ADD COLUMN genre TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE series ADD COLUMN seance TEXT NOT NULL DEFAULT ''"),
       QStringLiteral("ALTER TABLE questions ADD COLUMN revoit INTEGER NOT NULL DEFAULT 0")},
      // 8: the session of work the teacher set that a class's row was done for (its id, empty
      // for none) and the run's nature: libre, revision or seance. The rows kept before it were
      // free runs.
      {QStringLiteral("ALTER TABLE classe_boite_envoi ADD COLUMN seance TEXT NOT NULL DEFAULT ''"),
       QStringLiteral(
           "ALTER TABLE classe_boite_envoi ADD COLUMN nature TEXT NOT NULL DEFAULT 'libre'"),
       QStringLiteral("ALTER TABLE classe_refusees ADD COLUMN seance TEXT NOT NULL DEFAULT ''"),
       QStringLiteral(
           "ALTER TABLE classe_refusees ADD COLUMN nature TEXT NOT NULL DEFAULT 'libre'")},
      // 9: the sessions of work this machine's pupil has done (a run of the session ended on its
      // right answers), so that the menu no longer offers them after the program starts again:
      // the pupil's login may not read its results on the server.
      {QStringLiteral("CREATE TABLE classe_seances_faites (seance TEXT PRIMARY KEY, faite TEXT "
                      "NOT NULL)")},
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

namespace {

// The missing steps, as metAJour runs them; `code` is the database's error of the step that failed
// (none when the file's version changed under it).
bool metAJour(QSqlDatabase& db, int depuis, QString& erreur, QSqlError& code) {
  if (depuis >= versionCourante()) return true;
  QSqlQuery q(db);
  // IMMEDIATE: the write lock is taken at once, waiting (the busy timeout) for another
  // connection that migrates the same file; the version it left is read again under the lock.
  if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    code = q.lastError();
    erreur = code.text();
    return false;
  }
  auto annule = [&q, &db, &code](const QSqlError& e, QString& texte) {
    code = e;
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

}  // namespace

bool metAJour(QSqlDatabase& db, int depuis, QString& erreur) {
  QSqlError code;
  return metAJour(db, depuis, erreur, code);
}

bool preparesFichier(const QString& chemin, QString& raison) {
  const QString dossier = QFileInfo(chemin).absolutePath();
  if (!preparesDossier(dossier, chemin, raison)) return false;
  const QByteArray nom = QFile::encodeName(chemin);
  struct stat s {};
  if (::stat(nom.constData(), &s) == 0) return true;
  const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno != EEXIST) {
    const int e = errno;
    raison = e == ENOSPC || e == EDQUOT || disquePlein(dossier)
                 ? messageDisquePlein(chemin)
                 : QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
                       .arg(dossier, raisonSysteme(e));
    return false;
  }
  if (fd >= 0) ::close(fd);
  return true;
}

namespace {

// Why an existing file cannot be written as the notebook, found before SQLite opens it (the
// rights on its folder, where the journal is made, and on itself); empty when none.
QString obstacleAvantOuverture(const QString& chemin) {
  const QString dossier = QFileInfo(chemin).absolutePath();
  if (!ecrivable(dossier, W_OK | X_OK))
    return QStringLiteral("impossible d’écrire dans le dossier %1 ; le fichier %2 y est laissé "
                          "tel quel")
        .arg(dossier, chemin);
  if (!ecrivable(chemin, R_OK))
    return QStringLiteral("le fichier %1 ne peut pas être lu (accès refusé) ; il est laissé tel "
                          "quel")
        .arg(chemin);
  if (!ecrivable(chemin))
    return QStringLiteral("le fichier %1 est en lecture seule ; il est laissé tel quel")
        .arg(chemin);
  return {};
}

// Why an SQLite reading of the file failed: another kind of file, a notebook cut short or
// damaged, another program holding it, a full disk.
QString raisonDeLecture(const QString& chemin, const QSqlError& e) {
  int erreur = 0;
  switch (litEntete(chemin, erreur)) {
    case Entete::Illisible:
      return QStringLiteral("le fichier %1 ne peut pas être lu (%2) ; il est laissé tel quel")
          .arg(chemin, raisonSysteme(erreur));
    case Entete::Autre:
      return QStringLiteral("le fichier %1 n’est pas un carnet de Zepharo ; il est laissé tel quel")
          .arg(chemin);
    case Entete::Tronque: return messageAbime(chemin);
    case Entete::Sqlite: break;
  }
  const int code = e.nativeErrorCode().toInt() & 0xff;
  if (code == 5 || code == 6)
    return QStringLiteral("le fichier %1 est pris par un autre programme ; il est laissé tel quel")
        .arg(chemin);
  if (code == 13 || disquePlein(QFileInfo(chemin).absolutePath()))
    return messageDisquePlein(chemin);
  return messageAbime(chemin);
}

}  // namespace

QString messageAbime(const QString& chemin) {
  return QStringLiteral("le carnet %1 est abîmé ; il est gardé tel quel, à la même place")
      .arg(chemin);
}

bool ouvreFichier(const QString& chemin, const QString& connexion, QString& raison) {
  if (!preparesFichier(chemin, raison)) return false;
  raison = obstacleAvantOuverture(chemin);
  if (!raison.isEmpty()) return false;
  const QString dossier = QFileInfo(chemin).absolutePath();
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
  db.setDatabaseName(chemin);
  // Another connection to the file (the class's sender, another start of the program on the same
  // account) may be writing: wait for it a little.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  // A failure past the checks above: a full disk, another program holding the file, or else
  // the file cannot be written (the database's own code is given, its English text is not).
  const auto echec = [&chemin, &dossier](const QSqlError& e) {
    const int code = e.nativeErrorCode().toInt() & 0xff;
    if (code == 13 || disquePlein(dossier)) return messageDisquePlein(chemin);
    if (code == 5 || code == 6)
      return QStringLiteral("le fichier %1 est pris par un autre programme ; il est laissé tel "
                            "quel")
          .arg(chemin);
    if (code == 11 || code == 26) return messageAbime(chemin);
    return QStringLiteral("le fichier %1 ne peut pas être écrit (erreur %2 de SQLite) ; il est "
                          "laissé tel quel")
        .arg(chemin, e.nativeErrorCode());
  };
  if (!db.open()) {
    raison = echec(db.lastError());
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
      if (!erreur.isEmpty()) {
        // The reading failed: it is made again for the database's code.
        QSqlQuery q(db);
        const bool lu = q.exec(QStringLiteral("SELECT version FROM version_du_schema")) && q.next();
        const QSqlError e = q.lastError();
        q.finish();
        db.close();
        return echoue(lu ? messageAbime(chemin) : raisonDeLecture(chemin, e));
      }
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
      const QSqlError j = q.lastError();
      q.finish();
      if (j.isValid() && j.type() != QSqlError::NoError) return echoue(echec(j));
      return echoue(disquePlein(dossier)
                        ? messageDisquePlein(chemin)
                        : QStringLiteral("le carnet %1 ne peut pas tenir son journal dans le "
                                         "dossier %2 ; il est laissé tel quel")
                              .arg(chemin, dossier));
    }
    if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
        !q.exec(QStringLiteral("PRAGMA foreign_keys = ON")))
      e = q.lastError();
    else if (metAJour(db, version, erreur, e)) return true;
  }
  if (e.type() == QSqlError::NoError && disquePlein(dossier))
    return echoue(messageDisquePlein(chemin));
  return echoue(e.type() == QSqlError::NoError
                    ? QStringLiteral("le fichier %1 a changé pendant son ouverture ; il est laissé "
                                     "tel quel")
                          .arg(chemin)
                    : echec(e));
}

}  // namespace carnet
