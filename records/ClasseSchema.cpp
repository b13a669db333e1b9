// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseSchema.h"

namespace records {

namespace {

// PostgreSQL keeps 63 bytes of a name and silently cuts the rest: two long names would then be
// one role.
constexpr int OctetsNomMax = 63;

// The step's statements with the roles put in: %eleve% and %prof% as identifiers,
// %eleve_nom% and %prof_nom% as literals.
QStringList avecRoles(QStringList etape, const RolesClasse& r) {
  for (QString& sql : etape)
    sql.replace(QStringLiteral("%eleve_nom%"), litteral(r.eleve))
        .replace(QStringLiteral("%prof_nom%"), litteral(r.prof))
        .replace(QStringLiteral("%eleve%"), identifiant(r.eleve))
        .replace(QStringLiteral("%prof%"), identifiant(r.prof));
  return etape;
}

// The summary's rows counted from the question rows `q` of `source`, in the order of its key.
QString resumeDes(const QString& source) {
  return QStringLiteral(
             "INSERT INTO zepharo.resume_jour SELECT q.groupe, q.login, q.activite,"
             " (q.moment AT TIME ZONE 'UTC')::date, count(*),"
             " count(*) FILTER (WHERE q.verdict = 'juste'),"
             " count(*) FILTER (WHERE q.verdict IN ('juste', 'faux')),"
             " coalesce(sum(q.secondes) FILTER (WHERE q.verdict IN ('juste', 'faux')), 0),"
             " max(q.moment) FROM %1 WHERE q.login IS NOT NULL"
             " GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4")
      .arg(source);
}

}  // namespace

RolesClasse RolesClasse::de(const QString& base) {
  RolesClasse r;
  r.base = base;
  r.eleve = base + QStringLiteral("_eleve");
  r.prof = base + QStringLiteral("_prof");
  if (base.isEmpty() || base.contains(QChar(0))) r.erreur = QStringLiteral("nom de base invalide");
  else if (r.eleve.toUtf8().size() > OctetsNomMax)
    r.erreur = QStringLiteral("le nom de la base « %1 » est trop long pour nommer les rôles de "
                              "sa classe (%2 octets au plus)")
                   .arg(base)
                   .arg(OctetsNomMax - 6);
  return r;
}

QString identifiant(const QString& nom) {
  QString t = nom;
  return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString litteral(const QString& texte) {
  // Read with standard_conforming_strings on (the set-up sets it): a backslash is itself.
  QString t = texte;
  return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QStringList amorceServeur() {
  return {
      QStringLiteral("CREATE SCHEMA IF NOT EXISTS zepharo"),
      QStringLiteral("CREATE TABLE IF NOT EXISTS zepharo.version (version integer NOT NULL)"),
      QStringLiteral("INSERT INTO zepharo.version (version)"
                     " SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM zepharo.version)"),
  };
}

const std::vector<Longueur>& longueursServeur() {
  static const std::vector<Longueur> longueurs = {
      {"question", "eleve", 201, 3},
      {"question", "groupe", 100, 3},
      {"question", "poste", 255, 3},
      {"question", "question", 400, 3},
      {"question", "reponse", 200, 3},
      {"question", "attendue", 200, 3},
      {"question", "correction", 10000, 3},
      {"serie", "eleve", 201, 3},
      {"serie", "groupe", 100, 3},
      {"serie", "poste", 255, 3},
      {"serie", "note", 500, 3},
      // The question and its correction as values (JSON): of 20 000 questions of each activity,
      // all corrected, the longest are 586 and 1 211 characters.
      {"question", "valeur_question", 4000, 4},
      {"question", "valeur_correction", 16000, 4},
      // The kind of a mistake: a short word (question/Erreur.h).
      {"question", "erreur", 16, 5},
  };
  return longueurs;
}

QStringList contraintesLongueur(const std::vector<Longueur>& longueurs, int etape) {
  QStringList sql;
  for (const Longueur& l : longueurs)
    if (l.etape == etape)
      sql << QStringLiteral("ALTER TABLE zepharo.%1 ADD CONSTRAINT %1_%2_longueur CHECK "
                            "(char_length(%2) <= %3) NOT VALID")
                 .arg(QString::fromLatin1(l.table), QString::fromLatin1(l.colonne))
                 .arg(l.maximum);
  return sql;
}

std::vector<QStringList> etapesServeur(const RolesClasse& roles) {
  std::vector<QStringList> etapes;
  // 1: the questions and the runs, readable by the teacher's role, written by the pupils',
  // which reads none of them.
  etapes.push_back({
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
      QStringLiteral("CREATE INDEX question_groupe_moment ON zepharo.question (groupe, moment)"),
      QStringLiteral("CREATE TABLE zepharo.serie ("
                     " serie uuid PRIMARY KEY,"
                     " eleve text NOT NULL,"
                     " groupe text NOT NULL,"
                     " poste text NOT NULL DEFAULT '',"
                     " activite smallint NOT NULL CHECK (activite BETWEEN 0 AND 8),"
                     " debut timestamptz NOT NULL,"
                     " fin timestamptz NOT NULL,"
                     " maniere text NOT NULL CHECK (maniere IN ('complete', 'abandon', "
                     "'fermeture')),"
                     " note text NOT NULL DEFAULT '',"
                     " recu timestamptz NOT NULL DEFAULT now())"),
      QStringLiteral("REVOKE ALL ON ALL TABLES IN SCHEMA zepharo FROM PUBLIC"),
      QStringLiteral("GRANT USAGE ON SCHEMA zepharo TO %eleve%, %prof%"),
      QStringLiteral("GRANT SELECT ON zepharo.version TO %eleve%, %prof%"),
      QStringLiteral("GRANT INSERT ON zepharo.question, zepharo.serie TO %eleve%"),
      QStringLiteral("GRANT SELECT ON zepharo.question, zepharo.serie TO %prof%"),
  });
  // 2: the roles are the database's own. A first set-up granted its tables to roles shared by
  // every database of the server: every right on the schema held by another role is taken
  // back. Nobody but the class's roles connects to the database, and nobody makes temporary
  // tables in it. The pupils' role logs in no more: each pupil has a login, listed in
  // zepharo.eleve with the name and group the results are kept under.
  etapes.push_back({
      QStringLiteral(
          "DO $$ DECLARE r record; BEGIN"
          " FOR r IN SELECT DISTINCT a.grantee FROM pg_class c, aclexplode(c.relacl) a"
          "  WHERE c.relnamespace = 'zepharo'::regnamespace AND a.grantee <> 0"
          "  AND a.grantee <> c.relowner"
          "  AND a.grantee NOT IN (SELECT oid FROM pg_roles WHERE rolname IN (%eleve_nom%, "
          "%prof_nom%))"
          " LOOP"
          "  EXECUTE format('REVOKE ALL ON ALL TABLES IN SCHEMA zepharo FROM %s', "
          "r.grantee::regrole);"
          "  EXECUTE format('REVOKE ALL ON SCHEMA zepharo FROM %s', r.grantee::regrole);"
          " END LOOP;"
          " EXECUTE format('REVOKE ALL ON DATABASE %I FROM PUBLIC', current_database());"
          " EXECUTE format('GRANT CONNECT ON DATABASE %I TO %I, %I', current_database(), "
          "%eleve_nom%, %prof_nom%);"
          " END $$"),
      QStringLiteral("REVOKE ALL ON SCHEMA zepharo FROM PUBLIC"),
      QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
      QStringLiteral("ALTER ROLE %eleve% NOLOGIN"),
      QStringLiteral("CREATE TABLE zepharo.eleve ("
                     " login text PRIMARY KEY,"
                     " nom text NOT NULL,"
                     " prenom text NOT NULL,"
                     " groupe text NOT NULL,"
                     " ajoute timestamptz NOT NULL DEFAULT now(),"
                     " UNIQUE (nom, prenom, groupe))"),
      QStringLiteral("REVOKE ALL ON zepharo.eleve FROM PUBLIC"),
      QStringLiteral("GRANT SELECT ON zepharo.eleve TO %prof%"),
  });
  // 3: the server decides who wrote a row and refuses what no real run can send. Each row
  // carries the login that wrote it (row-level security: only the session's own), its pupil's
  // name and group are the class list's, its time of receipt the server's, each column is
  // bounded, and a pupil's logins send at most LignesParMinute rows a minute. Rows kept before
  // are not judged again.
  QStringList trois = {
      QStringLiteral("ALTER TABLE zepharo.question ADD COLUMN login text"),
      QStringLiteral("ALTER TABLE zepharo.question ALTER COLUMN login SET DEFAULT session_user"),
      QStringLiteral("ALTER TABLE zepharo.serie ADD COLUMN login text"),
      QStringLiteral("ALTER TABLE zepharo.serie ALTER COLUMN login SET DEFAULT session_user"),
      QStringLiteral("CREATE INDEX question_login ON zepharo.question (login)"),
      QStringLiteral("CREATE INDEX serie_login ON zepharo.serie (login)"),
      QStringLiteral("CREATE TABLE zepharo.debit ("
                     " login text NOT NULL,"
                     " minute timestamptz NOT NULL,"
                     " lignes integer NOT NULL,"
                     " PRIMARY KEY (login, minute))"),
      QStringLiteral("REVOKE ALL ON zepharo.debit FROM PUBLIC"),
      // A number as the program writes it ("– 3,5", "+ 12"), or null for any other answer.
      QStringLiteral(
          "CREATE FUNCTION zepharo.nombre(t text) RETURNS numeric LANGUAGE sql IMMUTABLE "
          "STRICT AS $$ SELECT CASE WHEN n ~ '^-?[0-9]+(\\.[0-9]+)?$' THEN n::numeric END"
          " FROM (SELECT regexp_replace(translate(regexp_replace(t, '[[:space:]\u00a0\u202f+]',"
          " '', 'g'), '\u2013\u2212,', '--.'), '^\\((.*)\\)$', '\\1') AS n) x $$"),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.nombre(text) FROM PUBLIC"),
      QStringLiteral("GRANT EXECUTE ON FUNCTION zepharo.nombre(text) TO %eleve%, %prof%"),
      QStringLiteral("ALTER TABLE zepharo.question ADD CONSTRAINT question_secondes CHECK "
                     "(secondes BETWEEN 0 AND %1) NOT VALID")
          .arg(SecondesMax),
      QStringLiteral("ALTER TABLE zepharo.question ADD CONSTRAINT question_numero CHECK "
                     "(numero BETWEEN 1 AND %1) NOT VALID")
          .arg(NumeroMax),
      // A right answer is the expected value: when both are numbers, they are equal.
      QStringLiteral("ALTER TABLE zepharo.question ADD CONSTRAINT question_verdict_juste CHECK "
                     "(verdict <> 'juste' OR (reponse <> '' AND (zepharo.nombre(reponse) IS NULL"
                     " OR zepharo.nombre(attendue) IS NULL"
                     " OR zepharo.nombre(reponse) = zepharo.nombre(attendue)))) NOT VALID"),
      QStringLiteral("ALTER TABLE zepharo.serie ADD CONSTRAINT serie_fin CHECK "
                     "(debut <= fin) NOT VALID"),
      // Runs as its owner, to read the class list and count the minute's rows, which the
      // pupils' role may not; its search path is fixed so that nothing of the session's
      // stands in for what it calls.
      QStringLiteral(
          "CREATE FUNCTION zepharo.verifie_ligne() RETURNS trigger LANGUAGE plpgsql"
          " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
          " DECLARE e record; n integer; quand timestamptz;"
          " BEGIN"
          "  IF (SELECT rolsuper FROM pg_roles WHERE rolname = session_user)"
          "   OR NOT pg_has_role(session_user, %eleve_nom%, 'USAGE') THEN RETURN NEW; END IF;"
          "  SELECT nom, prenom, groupe INTO e FROM zepharo.eleve WHERE login = session_user;"
          "  IF NOT FOUND THEN RAISE EXCEPTION 'login % absent de la liste de la classe',"
          "   session_user USING ERRCODE = 'insufficient_privilege'; END IF;"
          "  IF NEW.eleve <> '' AND NEW.eleve <> e.prenom || ' ' || e.nom THEN"
          "   RAISE EXCEPTION 'élève « % » : ce login est celui de « % »', NEW.eleve,"
          "    e.prenom || ' ' || e.nom USING ERRCODE = 'check_violation'; END IF;"
          "  IF NEW.groupe <> '' AND NEW.groupe <> e.groupe THEN"
          "   RAISE EXCEPTION 'groupe « % » : la liste de la classe dit « % »', NEW.groupe,"
          "    e.groupe USING ERRCODE = 'check_violation'; END IF;"
          "  NEW.eleve := e.prenom || ' ' || e.nom;"
          "  NEW.groupe := e.groupe;"
          "  NEW.recu := now();"
          "  IF TG_TABLE_NAME = 'question' THEN quand := NEW.moment; ELSE quand := NEW.fin; END IF;"
          "  IF quand > now() + interval '1 day' THEN"
          "   RAISE EXCEPTION 'date % postérieure à l’horloge du serveur', quand"
          "    USING ERRCODE = 'check_violation'; END IF;"
          "  INSERT INTO zepharo.debit AS d VALUES (session_user, date_trunc('minute', now()), 1)"
          "   ON CONFLICT (login, minute) DO UPDATE SET lignes = d.lignes + 1"
          "   RETURNING lignes INTO n;"
          "  IF n > %1 THEN RAISE EXCEPTION 'plus de %1 résultats en une minute pour %',"
          "   session_user USING ERRCODE = 'configuration_limit_exceeded'; END IF;"
          "  RETURN NEW;"
          " END $$")
          .arg(LignesParMinute),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.verifie_ligne() FROM PUBLIC"),
      QStringLiteral("CREATE TRIGGER question_verifie BEFORE INSERT ON zepharo.question"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.verifie_ligne()"),
      QStringLiteral("CREATE TRIGGER serie_verifie BEFORE INSERT ON zepharo.serie"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.verifie_ligne()"),
      QStringLiteral("ALTER TABLE zepharo.question ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE zepharo.serie ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE zepharo.eleve ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE zepharo.debit ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("CREATE POLICY eleve_ajoute ON zepharo.question FOR INSERT TO %eleve%"
                     " WITH CHECK (login = session_user)"),
      QStringLiteral("CREATE POLICY eleve_ajoute ON zepharo.serie FOR INSERT TO %eleve%"
                     " WITH CHECK (login = session_user)"),
      QStringLiteral(
          "CREATE POLICY prof_lit ON zepharo.question FOR SELECT TO %prof% USING (true)"),
      QStringLiteral("CREATE POLICY prof_lit ON zepharo.serie FOR SELECT TO %prof% USING (true)"),
      QStringLiteral("CREATE POLICY prof_lit ON zepharo.eleve FOR SELECT TO %prof% USING (true)"),
  };
  trois << contraintesLongueur(longueursServeur(), 3);
  etapes.push_back(trois);
  // 4: the question and its correction as values (JSON), beside the texts; empty in the rows
  // sent before. Bounded as the other texts are.
  QStringList quatre = {
      QStringLiteral("ALTER TABLE zepharo.question"
                     " ADD COLUMN valeur_question text NOT NULL DEFAULT '',"
                     " ADD COLUMN valeur_correction text NOT NULL DEFAULT ''"),
  };
  quatre << contraintesLongueur(longueursServeur(), 4);
  etapes.push_back(quatre);
  // 5: the kind of each mistake (a code of question/Erreur.h), empty for a right answer, a
  // correction asked with End and the rows sent before.
  QStringList cinq = {
      QStringLiteral("ALTER TABLE zepharo.question ADD COLUMN erreur text NOT NULL DEFAULT ''"),
  };
  cinq << contraintesLongueur(longueursServeur(), 5);
  etapes.push_back(cinq);
  // 6: the time setting each question was asked with; the rows before it had the program's own
  // timing. A question asked with a third more time may last a third longer, one asked without
  // limit at most a day.
  etapes.push_back({
      QStringLiteral("ALTER TABLE zepharo.question ADD COLUMN temps text NOT NULL DEFAULT "
                     "'normal' CHECK (temps IN ('normal', 'tiers-temps', 'sans-limite'))"),
      QStringLiteral("ALTER TABLE zepharo.question DROP CONSTRAINT question_secondes"),
      QStringLiteral("ALTER TABLE zepharo.question ADD CONSTRAINT question_secondes CHECK "
                     "(secondes BETWEEN 0 AND CASE temps WHEN 'normal' THEN %1"
                     " WHEN 'tiers-temps' THEN %2 ELSE %3 END) NOT VALID")
          .arg(SecondesMax)
          .arg(SecondesMaxTiersTemps)
          .arg(SecondesMaxSansLimite),
  });
  // 7: the work the teacher sets a group, and the news of results as they come.
  // A session of work: for one group, one or several activities (menu indexes from 0), mixed or
  // in order, the right answers required in all, the speed (1 to 10), the time setting, from a
  // day to a day. The time setting may be another for chosen pupils (seance_temps). The pupils'
  // role reads the sessions of its own pupil's group only, and its own pupil's time settings;
  // the teacher's role makes and changes them. A run says which session it was done for, if
  // any, and whether it was a free run, a review of the pupil's misses or a session's; its
  // questions say it too, so that a session started and not ended shows. A session given by a
  // run is one of its pupil's group.
  // Each question or run received tells the teacher's windows listening on the channel
  // zepharo_resultats, with the group's name, once per group and transaction.
  etapes.push_back({
      QStringLiteral(
          "CREATE TABLE zepharo.seance ("
          " seance uuid PRIMARY KEY DEFAULT gen_random_uuid(),"
          " groupe text NOT NULL CHECK (char_length(groupe) BETWEEN 1 AND 100),"
          " activites smallint[] NOT NULL CHECK (cardinality(activites) BETWEEN 1 AND 9"
          "  AND activites <@ '{0,1,2,3,4,5,6,7,8}'::smallint[] AND array_position(activites, "
          "NULL) IS NULL),"
          " melange boolean NOT NULL DEFAULT false,"
          " bonnes integer NOT NULL CHECK (bonnes BETWEEN 1 AND 1000),"
          " rapidite smallint NOT NULL DEFAULT 5 CHECK (rapidite BETWEEN 1 AND 10),"
          " temps text NOT NULL DEFAULT 'normal' CHECK (temps IN ('normal', 'tiers-temps', "
          "'sans-limite')),"
          " debut date NOT NULL,"
          " fin date NOT NULL,"
          " cree timestamptz NOT NULL DEFAULT now(),"
          " CHECK (debut <= fin))"),
      QStringLiteral("CREATE INDEX seance_groupe_fin ON zepharo.seance (groupe, fin)"),
      QStringLiteral("CREATE TABLE zepharo.seance_temps ("
                     " seance uuid NOT NULL REFERENCES zepharo.seance ON DELETE CASCADE,"
                     " login text NOT NULL REFERENCES zepharo.eleve ON DELETE CASCADE,"
                     " temps text NOT NULL CHECK (temps IN ('normal', 'tiers-temps', "
                     "'sans-limite')),"
                     " PRIMARY KEY (seance, login))"),
      QStringLiteral("REVOKE ALL ON zepharo.seance, zepharo.seance_temps FROM PUBLIC"),
      QStringLiteral("GRANT SELECT ON zepharo.seance, zepharo.seance_temps TO %eleve%"),
      QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON zepharo.seance, "
                     "zepharo.seance_temps TO %prof%"),
      // The group of the session's pupil, which the pupils' role may not read from the list.
      QStringLiteral("CREATE FUNCTION zepharo.groupe_de_l_eleve() RETURNS text LANGUAGE sql"
                     " STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS"
                     " $$ SELECT groupe FROM zepharo.eleve WHERE login = session_user $$"),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.groupe_de_l_eleve() FROM PUBLIC"),
      QStringLiteral("GRANT EXECUTE ON FUNCTION zepharo.groupe_de_l_eleve() TO %eleve%"),
      QStringLiteral("ALTER TABLE zepharo.seance ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("ALTER TABLE zepharo.seance_temps ENABLE ROW LEVEL SECURITY"),
      QStringLiteral("CREATE POLICY eleve_lit ON zepharo.seance FOR SELECT TO %eleve%"
                     " USING (groupe = zepharo.groupe_de_l_eleve())"),
      QStringLiteral("CREATE POLICY eleve_lit ON zepharo.seance_temps FOR SELECT TO %eleve%"
                     " USING (login = session_user)"),
      QStringLiteral("CREATE POLICY prof_fait ON zepharo.seance TO %prof% USING (true)"),
      QStringLiteral("CREATE POLICY prof_fait ON zepharo.seance_temps TO %prof% USING (true)"),
      QStringLiteral("ALTER TABLE zepharo.serie"
                     " ADD COLUMN seance uuid REFERENCES zepharo.seance ON DELETE SET NULL,"
                     " ADD COLUMN nature text NOT NULL DEFAULT 'libre'"
                     "  CHECK (nature IN ('libre', 'revision', 'seance'))"),
      QStringLiteral("ALTER TABLE zepharo.question"
                     " ADD COLUMN seance uuid REFERENCES zepharo.seance ON DELETE SET NULL,"
                     " ADD COLUMN nature text NOT NULL DEFAULT 'libre'"
                     "  CHECK (nature IN ('libre', 'revision', 'seance'))"),
      QStringLiteral("CREATE INDEX question_seance ON zepharo.question (seance)"
                     " WHERE seance IS NOT NULL"),
      QStringLiteral("CREATE INDEX serie_seance ON zepharo.serie (seance) WHERE seance IS NOT "
                     "NULL"),
      // After the row's check, which has put the list's group in it (triggers run in the order
      // of their names).
      QStringLiteral(
          "CREATE FUNCTION zepharo.verifie_seance() RETURNS trigger LANGUAGE plpgsql"
          " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
          " BEGIN"
          "  IF NEW.seance IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zepharo.seance s"
          "   WHERE s.seance = NEW.seance AND s.groupe = NEW.groupe) THEN"
          "   RAISE EXCEPTION 'séance % : pas une séance du groupe « % »', NEW.seance,"
          "    NEW.groupe USING ERRCODE = 'check_violation'; END IF;"
          "  RETURN NEW;"
          " END $$"),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.verifie_seance() FROM PUBLIC"),
      QStringLiteral("CREATE TRIGGER question_verifie_seance BEFORE INSERT ON zepharo.question"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.verifie_seance()"),
      QStringLiteral("CREATE TRIGGER serie_verifie_seance BEFORE INSERT ON zepharo.serie"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.verifie_seance()"),
      QStringLiteral("CREATE FUNCTION zepharo.signale() RETURNS trigger LANGUAGE plpgsql"
                     " SET search_path = pg_catalog, pg_temp AS $$"
                     " BEGIN PERFORM pg_notify('zepharo_resultats', NEW.groupe); RETURN NULL;"
                     " END $$"),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.signale() FROM PUBLIC"),
      QStringLiteral("CREATE TRIGGER question_signale AFTER INSERT ON zepharo.question"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.signale()"),
      QStringLiteral("CREATE TRIGGER serie_signale AFTER INSERT ON zepharo.serie"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.signale()"),
      QStringLiteral("CREATE INDEX question_groupe_recu ON zepharo.question (groupe, recu)"),
  });
  // 8: what the teacher reads of a group, from indexes alone. A group's figures (its pupils by
  // activity, the report's table, who has not worked since a day) read every question of the
  // group: through the group's index, each row from the table, scattered among the other groups'
  // (on a district's server a group's 250 000 rows lie on some 46 000 pages). The first index
  // keeps the columns they read in the group's order; it stands in for the group's index, whose
  // key it begins with. The second holds the misses, a quarter of the rows: they are counted by
  // question (and by pupil) and by kind of mistake from it, and only the few questions kept are
  // read from the table with their corrections. Both are read alone only where the table's pages
  // are marked all visible, which a vacuum does: one comes after every 0.5 % of new rows (a day
  // of a district's), not after 20 %. The teacher's sessions compile no query to machine code: on
  // these queries the compiling costs more than it saves.
  etapes.push_back({
      QStringLiteral("CREATE INDEX question_groupe_chiffres ON zepharo.question (groupe, moment)"
                     " INCLUDE (activite, login, eleve, verdict, secondes, temps, erreur)"),
      QStringLiteral("DROP INDEX zepharo.question_groupe_moment"),
      QStringLiteral("CREATE INDEX question_manquees ON zepharo.question (groupe, question,"
                     " attendue, eleve) INCLUDE (moment, activite, login, erreur)"
                     " WHERE verdict <> 'juste'"),
      QStringLiteral("ALTER TABLE zepharo.question SET (autovacuum_vacuum_insert_scale_factor"
                     " = 0.005)"),
      QStringLiteral("ALTER ROLE %prof% SET jit = off"),
  });
  // 9: a group's figures from a summary the server keeps, per group, pupil (login), activity and
  // day of UTC: the questions, the right ones, those answered (right or wrong) and their seconds,
  // the last moment. A group's table reads some 10 000 of its rows where it read the group's
  // 250 000 questions; only the days its bounds fall in (the day counted from, the trend's two
  // weeks) are read from the questions. Each question received adds itself to its day's row, as
  // the owner, since neither role may write it; rows deleted or changed (the purge, a pupil
  // erased) have their days counted again from the questions left, with the pupils' sends held
  // back meanwhile so that none is lost between the count and its writing. Only the teacher's
  // role reads it. Its rows change in place (a question is a count more): they keep room on their
  // page and no index holds a count, so that the change stays on the page.
  etapes.push_back({
      QStringLiteral("CREATE TABLE zepharo.resume_jour ("
                     " groupe text NOT NULL,"
                     " login text NOT NULL,"
                     " activite smallint NOT NULL,"
                     " jour date NOT NULL,"
                     " questions integer NOT NULL,"
                     " justes integer NOT NULL,"
                     " repondues integer NOT NULL,"
                     " secondes bigint NOT NULL,"
                     " derniere timestamptz NOT NULL,"
                     " PRIMARY KEY (groupe, login, activite, jour))"
                     " WITH (fillfactor = 70)"),
      QStringLiteral("REVOKE ALL ON zepharo.resume_jour FROM PUBLIC"),
      QStringLiteral("GRANT SELECT ON zepharo.resume_jour TO %prof%"),
      QStringLiteral("ALTER TABLE zepharo.resume_jour ENABLE ROW LEVEL SECURITY"),
      QStringLiteral(
          "CREATE POLICY prof_lit ON zepharo.resume_jour FOR SELECT TO %prof% USING (true)"),
      QStringLiteral(
          "CREATE FUNCTION zepharo.ajoute_au_resume() RETURNS trigger LANGUAGE plpgsql"
          " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
          " BEGIN"
          "  IF NEW.login IS NULL THEN RETURN NULL; END IF;"
          "  INSERT INTO zepharo.resume_jour AS r VALUES (NEW.groupe, NEW.login, NEW.activite,"
          "   (NEW.moment AT TIME ZONE 'UTC')::date, 1, (NEW.verdict = 'juste')::int,"
          "   (NEW.verdict IN ('juste', 'faux'))::int,"
          "   CASE WHEN NEW.verdict IN ('juste', 'faux') THEN NEW.secondes ELSE 0 END, NEW.moment)"
          "   ON CONFLICT (groupe, login, activite, jour) DO UPDATE SET"
          "   questions = r.questions + 1, justes = r.justes + excluded.justes,"
          "   repondues = r.repondues + excluded.repondues,"
          "   secondes = r.secondes + excluded.secondes,"
          "   derniere = greatest(r.derniere, excluded.derniere);"
          "  RETURN NULL;"
          " END $$"),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.ajoute_au_resume() FROM PUBLIC"),
      QStringLiteral("CREATE TRIGGER question_resume AFTER INSERT ON zepharo.question"
                     " FOR EACH ROW EXECUTE FUNCTION zepharo.ajoute_au_resume()"),
      QStringLiteral(
          "CREATE FUNCTION zepharo.refait_resume() RETURNS trigger LANGUAGE plpgsql"
          " SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$"
          " DECLARE g text[]; d date[];"
          " BEGIN"
          "  LOCK TABLE zepharo.resume_jour IN SHARE ROW EXCLUSIVE MODE;"
          "  IF TG_OP = 'TRUNCATE' THEN DELETE FROM zepharo.resume_jour; RETURN NULL; END IF;"
          "  SELECT array_agg(groupe), array_agg(jour) INTO g, d FROM (SELECT DISTINCT groupe,"
          "   (moment AT TIME ZONE 'UTC')::date AS jour FROM parties) x;"
          "  IF TG_OP = 'UPDATE' THEN"
          "   SELECT g || array_agg(groupe), d || array_agg(jour) INTO g, d FROM (SELECT DISTINCT"
          "    groupe, (moment AT TIME ZONE 'UTC')::date AS jour FROM venues) x;"
          "  END IF;"
          "  DELETE FROM zepharo.resume_jour r USING unnest(g, d) AS p(groupe, jour)"
          "   WHERE r.groupe = p.groupe AND r.jour = p.jour;"
          "  %1;"
          "  RETURN NULL;"
          " END $$")
          .arg(resumeDes(QStringLiteral("(SELECT DISTINCT * FROM unnest(g, d)) AS p(groupe, jour)"
                                        " JOIN zepharo.question q ON q.groupe = p.groupe"
                                        " AND q.moment >= p.jour::timestamp AT TIME ZONE 'UTC'"
                                        " AND q.moment < (p.jour + 1)::timestamp AT TIME ZONE"
                                        " 'UTC'"))),
      QStringLiteral("REVOKE ALL ON FUNCTION zepharo.refait_resume() FROM PUBLIC"),
      QStringLiteral("CREATE TRIGGER question_resume_efface AFTER DELETE ON zepharo.question"
                     " REFERENCING OLD TABLE AS parties"
                     " FOR EACH STATEMENT EXECUTE FUNCTION zepharo.refait_resume()"),
      QStringLiteral("CREATE TRIGGER question_resume_change AFTER UPDATE ON zepharo.question"
                     " REFERENCING OLD TABLE AS parties NEW TABLE AS venues"
                     " FOR EACH STATEMENT EXECUTE FUNCTION zepharo.refait_resume()"),
      QStringLiteral("CREATE TRIGGER question_resume_vide AFTER TRUNCATE ON zepharo.question"
                     " FOR EACH STATEMENT EXECUTE FUNCTION zepharo.refait_resume()"),
      remplitResume(),
  });
  for (QStringList& e : etapes) e = avecRoles(std::move(e), roles);
  return etapes;
}

QString remplitResume() { return resumeDes(QStringLiteral("zepharo.question q")); }

int versionServeur() {
  static const int version =
      static_cast<int>(etapesServeur(RolesClasse::de(QStringLiteral("zepharo"))).size());
  return version;
}

}  // namespace records
