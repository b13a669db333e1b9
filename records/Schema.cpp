#include "records/Schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace carnet {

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
  if (!db.transaction()) {
    erreur = db.lastError().text();
    return false;
  }
  QSqlQuery q(db);
  for (int v = depuis; v < versionCourante(); ++v) {
    for (const QString& instruction : migrations()[static_cast<size_t>(v)])
      if (!q.exec(instruction)) {
        erreur = q.lastError().text();
        db.rollback();
        return false;
      }
  }
  q.prepare(QStringLiteral("UPDATE version_du_schema SET version = ?"));
  q.addBindValue(versionCourante());
  if (!q.exec() || !db.commit()) {
    erreur = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    db.rollback();
    return false;
  }
  return true;
}

}  // namespace carnet
