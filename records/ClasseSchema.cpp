// SPDX-License-Identifier: GPL-3.0-or-later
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
      // 2: the question and its correction as values (JSON), beside the texts; empty in the rows
      // sent before.
      {
          QStringLiteral("ALTER TABLE zepharo.question"
                         " ADD COLUMN valeur_question text NOT NULL DEFAULT '',"
                         " ADD COLUMN valeur_correction text NOT NULL DEFAULT ''"),
      },
      // 3: the time setting each question was asked with; the rows before it had the program's
      // own timing. The roles' rights on the table cover the new column.
      {
          QStringLiteral("ALTER TABLE zepharo.question ADD COLUMN temps text NOT NULL DEFAULT "
                         "'normal' CHECK (temps IN ('normal', 'tiers-temps', 'sans-limite'))"),
      },
  };
  return etapes;
}

int versionServeur() { return static_cast<int>(etapesServeur().size()); }

}  // namespace records
