#include "records/ClasseSchema.h"

namespace records {

QStringList amorceServeur() {
  return {
      QStringLiteral("CREATE SCHEMA IF NOT EXISTS zepharo"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS zepharo.version (version integer NOT NULL)"),
      QStringLiteral("INSERT INTO zepharo.version (version)"
                     " SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM zepharo.version)"),
  };
}

const std::vector<QStringList>& etapesServeur() {
  static const std::vector<QStringList> etapes = {
      // 1: the questions and the runs, readable by the teacher's role, written by the pupil's,
      // which reads none of them.
      {
          QStringLiteral("CREATE TABLE zepharo.question ("
                         " serie uuid NOT NULL,"
                         " numero integer NOT NULL CHECK (numero >= 1),"
                         " eleve text NOT NULL,"
                         " groupe text NOT NULL,"
                         " poste text NOT NULL DEFAULT '',"
                         " moment timestamptz NOT NULL,"
                         " activite smallint NOT NULL CHECK (activite BETWEEN 0 AND 8),"
                         " question text NOT NULL,"
                         " reponse text NOT NULL,"
                         " attendue text NOT NULL,"
                         " verdict text NOT NULL CHECK (verdict IN ('juste', 'faux', 'corrige', "
                         "'hors_delai')),"
                         " secondes integer NOT NULL CHECK (secondes >= 0),"
                         " correction text NOT NULL DEFAULT '',"
                         " recu timestamptz NOT NULL DEFAULT now(),"
                         " PRIMARY KEY (serie, numero))"),
          QStringLiteral(
              "CREATE INDEX question_groupe_moment ON zepharo.question (groupe, moment)"),
          QStringLiteral(
              "CREATE TABLE zepharo.serie ("
              " serie uuid PRIMARY KEY,"
              " eleve text NOT NULL,"
              " groupe text NOT NULL,"
              " poste text NOT NULL DEFAULT '',"
              " activite smallint NOT NULL CHECK (activite BETWEEN 0 AND 8),"
              " debut timestamptz NOT NULL,"
              " fin timestamptz NOT NULL,"
              " maniere text NOT NULL CHECK (maniere IN ('complete', 'abandon', 'fermeture')),"
              " note text NOT NULL DEFAULT '',"
              " recu timestamptz NOT NULL DEFAULT now())"),
          QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA zepharo FROM PUBLIC"),
          QStringLiteral("GRANT USAGE ON SCHEMA zepharo TO zepharo_eleve, zepharo_prof"),
          QStringLiteral("GRANT SELECT ON zepharo.version TO zepharo_eleve, zepharo_prof"),
          QStringLiteral("GRANT INSERT ON zepharo.question, zepharo.serie TO zepharo_eleve"),
          QStringLiteral("GRANT SELECT ON zepharo.question, zepharo.serie TO zepharo_prof"),
      },
  };
  return etapes;
}

int versionServeur() { return static_cast<int>(etapesServeur().size()); }

QStringList etapesBoiteEnvoi() {
  return {
      // One row per judged question (genre 'question') or per run's end (genre 'serie', numero
      // 0), in the order they happened; a row leaves once the server has committed it.
      QStringLiteral("CREATE TABLE IF NOT EXISTS classe_boite_envoi ("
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
      QStringLiteral("CREATE TABLE IF NOT EXISTS classe_refusees AS"
                     " SELECT *, '' AS motif FROM classe_boite_envoi WHERE 0"),
  };
}

}  // namespace records
