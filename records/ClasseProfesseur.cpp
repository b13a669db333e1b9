// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseProfesseur.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <algorithm>

#include "records/ClasseBilan.h"

namespace records {

namespace {

// A time bound to a statement: UTC to the millisecond, which the server reads whatever its
// time zone.
QString instant(const QDateTime& t) {
  // The Z is plain text in the format, true only because toUTC() comes first: 14:30 at two hours
  // ahead of UTC gives 12:30:00.000Z. An invalid time gives an empty text, which the server cannot
  // cast, so callers test optional days beforehand.
  return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
}

// The start of a day of the teacher's calendar.
QDateTime minuit(const QDate& jour) { return QDateTime(jour, QTime(0, 0)); }

// The filter's conditions on the question rows, as fixed text with its values: the statement's
// text depends only on which parts are set, so that each shape gets its own plan.
struct Conditions {
  // Written for a table under the alias q; a statement that inserts this text must use that alias.
  QString sql;
  // One value per question mark of sql, in the same order. A statement that inserts the text twice
  // must bind this list twice, each time at the matching place.
  QVariantList valeurs;
};

// With avecDepuis false the day is left out, for a caller that applies it by itself. A group, a
// day and an activity give three conditions and three values, in that order; a group alone gives
// one of each.
Conditions conditions(const FiltreProfesseur& f, bool avecDepuis = true) {
  Conditions c{QStringLiteral("q.groupe = ?"), {f.groupe}};
  if (avecDepuis && f.depuis.isValid()) {
    c.sql += QStringLiteral(" AND q.moment >= ?::timestamptz");
    c.valeurs << instant(minuit(f.depuis));
  }
  // A negative activity stands for no filter; 0 is an activity like the others.
  if (f.activite >= 0) {
    c.sql += QStringLiteral(" AND q.activite = ?");
    c.valeurs << f.activite;
  }
  return c;
}

// The server's time of receipt as the point keeps it.
const char* const RecuTexte =
    "to_char(q.recu AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"')";

}  // namespace

// Divides by the questions put, answered or not: 7 right out of 10 is 70, even if only 8 were
// answered. No question gives 0 rather than a division by zero.
double ChiffresEleve::taux() const {
  return questions ? 100.0 * double(justes) / double(questions) : 0;
}

// Only answered questions carry time here: 90 seconds over 6 answers is 15. The -1 means that
// there is no mean, which 0 could not say, being a possible mean.
double ChiffresEleve::moyenne() const {
  return repondues ? double(secondes) / double(repondues) : -1;
}

// A difference in points between two rates: 8 of 10 recently against 6 of 10 before gives +20. If
// either period is empty there is nothing to compare, and 0 would wrongly read as a steady pupil.
std::optional<double> ChiffresEleve::tendance() const {
  if (recentes == 0 || anterieures == 0) return std::nullopt;
  return 100.0 * double(justesRecentes) / double(recentes) -
         100.0 * double(justesAnterieures) / double(anterieures);
}

// Groups come from the pupils' table, so a group without questions is listed, while one that has
// questions but no pupil left is not.
bool groupesClasse(QSqlDatabase& db, QStringList& groupes, QString& erreur) {
  QSqlQuery q(db);
  if (!execute(q, QStringLiteral("SELECT DISTINCT groupe FROM zepharo.eleve ORDER BY groupe"), {},
               erreur))
    return false;
  // Cleared only once the statement has succeeded: after a failure the caller still holds its
  // former list. The other readings below do the same, except dernieresRecues.
  groupes.clear();
  while (q.next()) groupes << q.value(0).toString();
  return true;
}

// Gives one line per pupil and activity, and a single line with activity -1 for a pupil with no
// matching question. The order by name, login and activity keeps a pupil's lines together with
// activities rising, which ajouteLigne relies on.
bool chiffresGroupe(QSqlDatabase& db, const FiltreProfesseur& f, const QDateTime& maintenant,
                    std::vector<ChiffresEleve>& lignes, QString& erreur) {
  // The figures from the filter's day, the last question whatever its day, the two weeks of the
  // trend, from the server's summary per pupil, activity and day of UTC. A day that none of the
  // three bounds falls in lies wholly on one side of each, and is counted from its summary row
  // at its start; the days the bounds fall in are counted from their questions.
  const Conditions c = conditions(f, false);
  const QDateTime debut = f.depuis.isValid() ? minuit(f.depuis) : QDateTime();
  // Without a day the bound is -infinity, which every time passes, so the statement keeps the same
  // text and the same number of values.
  const QString depuis = debut.isValid() ? instant(debut) : QStringLiteral("-infinity");
  const QDateTime semaine = maintenant.addDays(-JoursTendance);
  const QDateTime quinzaine = maintenant.addDays(-2 * JoursTendance);
  // The days of UTC that hold a bound. A teacher's midnight of 4 March, one hour ahead of UTC, is
  // 23:00 on 3 March, so 3 March goes in the list.
  QStringList jours;
  for (const QDateTime& borne : {debut, semaine, quinzaine}) {
    if (!borne.isValid()) continue;
    const QString jour = borne.toUTC().date().toString(Qt::ISODate);
    // Each day must appear once: unnest would yield a repeated day twice and its questions would
    // be counted twice.
    if (!jours.contains(jour)) jours << jour;
  }
  // A PostgreSQL array literal, such as {2024-03-03,2024-03-10}, bound as one value.
  const QString bords = QLatin1Char('{') + jours.join(QLatin1Char(',')) + QLatin1Char('}');
  // Both halves of the union give the same columns: a summary row brings its totals, a question
  // brings 1 and its flags. The list of days is excluded from the first half and is the sole
  // source of the second, so no question is counted in both. The outer sums then apply the bounds
  // to m, the day's start or the question's own time.
  const QString sql =
      QStringLiteral(
          "SELECT e.login, e.prenom, e.nom, t.activite, t.questions, t.justes, t.repondues,"
          " t.secondes, t.derniere, t.recentes, t.justes_recentes, t.anterieures, "
          "t.justes_anterieures"
          " FROM zepharo.eleve e LEFT JOIN ("
          "  SELECT q.login, q.activite,"
          "  sum(q.n) FILTER (WHERE q.m >= ?::timestamptz)::bigint AS questions,"
          "  sum(q.j) FILTER (WHERE q.m >= ?::timestamptz)::bigint AS justes,"
          "  sum(q.r) FILTER (WHERE q.m >= ?::timestamptz)::bigint AS repondues,"
          "  coalesce(sum(q.s) FILTER (WHERE q.m >= ?::timestamptz), 0)::bigint AS secondes,"
          "  max(q.derniere) AS derniere,"
          "  sum(q.n) FILTER (WHERE q.m >= ?::timestamptz)::bigint AS recentes,"
          "  sum(q.j) FILTER (WHERE q.m >= ?::timestamptz)::bigint AS justes_recentes,"
          "  sum(q.n) FILTER (WHERE q.m >= ?::timestamptz AND q.m < ?::timestamptz)::bigint"
          "   AS anterieures,"
          "  sum(q.j) FILTER (WHERE q.m >= ?::timestamptz AND q.m < ?::timestamptz)::bigint"
          "   AS justes_anterieures"
          "  FROM ("
          "   SELECT q.login, q.activite, q.jour::timestamp AT TIME ZONE 'UTC' AS m,"
          "   q.questions AS n, q.justes AS j, q.repondues AS r, q.secondes AS s, q.derniere"
          "   FROM zepharo.resume_jour q WHERE %1 AND q.jour <> ALL (?::date[])"
          "   UNION ALL"
          "   SELECT q.login, q.activite, q.moment, 1, (q.verdict = 'juste')::int,"
          "   (q.verdict IN ('juste', 'faux'))::int,"
          "   CASE WHEN q.verdict IN ('juste', 'faux') THEN q.secondes ELSE 0 END, q.moment"
          "   FROM unnest(?::date[]) AS b(jour) JOIN zepharo.question q"
          "   ON q.moment >= b.jour::timestamp AT TIME ZONE 'UTC'"
          "   AND q.moment < (b.jour + 1)::timestamp AT TIME ZONE 'UTC'"
          "   WHERE %1 AND q.login IS NOT NULL) q"
          "  GROUP BY q.login, q.activite) t"
          " ON t.login = e.login"
          " WHERE e.groupe = ?"
          " ORDER BY e.nom, e.prenom, e.login, t.activite")
          .arg(c.sql);
  // In the order of the question marks: four times the filter's day for questions, right, answered
  // and seconds, then the recent period twice, then the earlier period's start and end twice.
  QVariantList valeurs{depuis,
                       depuis,
                       depuis,
                       depuis,
                       instant(semaine),
                       instant(semaine),
                       instant(quinzaine),
                       instant(semaine),
                       instant(quinzaine),
                       instant(semaine)};
  // The summary half takes its conditions before the days; the question half takes the days first,
  // in unnest, then its conditions. The last value is the group of the pupils' table.
  valeurs << c.valeurs << bords << bords << c.valeurs << f.groupe;
  QSqlQuery q(db);
  if (!execute(q, sql, valeurs, erreur)) return false;
  lignes.clear();
  while (q.next()) {
    ChiffresEleve l;
    l.login = q.value(0).toString();
    l.prenom = q.value(1).toString();
    l.nom = q.value(2).toString();
    // The outer join leaves the activity null for a pupil without work; toInt() would turn that
    // into 0, a real activity.
    l.activite = q.value(3).isNull() ? -1 : q.value(3).toInt();
    // A sum with no row inside its bound is null and reads as 0: a pupil who worked only before
    // the filter's day keeps a line, with no questions but with the date of the last one.
    l.questions = q.value(4).toLongLong();
    l.justes = q.value(5).toLongLong();
    l.repondues = q.value(6).toLongLong();
    l.secondes = q.value(7).toLongLong();
    l.derniere = q.value(8).toDateTime();
    l.recentes = q.value(9).toLongLong();
    l.justesRecentes = q.value(10).toLongLong();
    l.anterieures = q.value(11).toLongLong();
    l.justesAnterieures = q.value(12).toLongLong();
    lignes.push_back(l);
  }
  return true;
}

// The day is required here, unlike the filter's: it is bound without a test. Only questions
// recorded under the pupil's present group count as work.
bool elevesSansTravail(QSqlDatabase& db, const QString& groupe, const QDate& depuis,
                       std::vector<EleveClasse>& eleves, QString& erreur) {
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT e.login, e.prenom, e.nom FROM zepharo.eleve e"
                              " WHERE e.groupe = ? AND NOT EXISTS (SELECT 1 FROM zepharo.question q"
                              "  WHERE q.groupe = e.groupe AND q.login = e.login"
                              "  AND q.moment >= ?::timestamptz)"
                              " ORDER BY e.nom, e.prenom, e.login"),
               {groupe, instant(minuit(depuis))}, erreur))
    return false;
  eleves.clear();
  while (q.next())
    eleves.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
  return true;
}

bool semainesEleve(QSqlDatabase& db, const QString& login, std::vector<Semaine>& semaines,
                   QString& erreur) {
  // The weeks of the teacher's calendar: the server is told the offset of this machine's zone.
  const int decalage = QDateTime::currentDateTime().offsetFromUtc();
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT activite, lundi, count(*), count(*) FILTER (WHERE verdict ="
                              " 'juste') FROM (SELECT activite, verdict, date_trunc('week',"
                              " (moment AT TIME ZONE 'UTC') + ? * interval '1 second')::date AS"
                              " lundi FROM zepharo.question WHERE login = ?) s"
                              " GROUP BY activite, lundi ORDER BY activite, lundi"),
               {decalage, login}, erreur))
    return false;
  semaines.clear();
  while (q.next())
    semaines.push_back({q.value(0).toInt(), q.value(1).toDate(), q.value(2).toLongLong(),
                        q.value(3).toLongLong()});
  return true;
}

// The most recently ended runs are the ones kept by the limit; the run's id settles equal ends, so
// that the same call gives the same list.
bool seriesEleve(QSqlDatabase& db, const QString& login, int maximum, std::vector<Serie>& series,
                 QString& erreur) {
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT serie::text, activite, debut, fin, maniere, note, nature"
                              " FROM zepharo.serie WHERE login = ? ORDER BY fin DESC, serie"
                              " LIMIT ?"),
               {login, maximum}, erreur))
    return false;
  series.clear();
  while (q.next())
    series.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toDateTime(),
                      q.value(3).toDateTime(), q.value(4).toString(), q.value(5).toString(),
                      q.value(6).toString()});
  return true;
}

// Takes each verdict other than right, so not just wrong answers: a question left unanswered
// belongs here too if its verdict says so.
bool erreursEleve(QSqlDatabase& db, const QString& login, int maximum,
                  std::vector<ErreurEleve>& erreurs, QString& erreur) {
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT moment, activite, question, reponse, attendue, verdict,"
                              " erreur, valeur_question, valeur_correction, correction"
                              " FROM zepharo.question WHERE login = ? AND verdict <> 'juste'"
                              " ORDER BY moment DESC, serie, numero LIMIT ?"),
               {login, maximum}, erreur))
    return false;
  erreurs.clear();
  while (q.next()) {
    // Columns are read by position, so a change in the SELECT list must be carried into these
    // numbers.
    ErreurEleve e;
    e.moment = q.value(0).toDateTime();
    e.activite = q.value(1).toInt();
    e.question = q.value(2).toString();
    e.reponse = q.value(3).toString();
    e.attendue = q.value(4).toString();
    e.verdict = q.value(5).toString();
    e.erreur = q.value(6).toString();
    e.valeurQuestion = q.value(7).toString();
    e.valeurCorrection = q.value(8).toString();
    e.correction = q.value(9).toString();
    erreurs.push_back(e);
  }
  return true;
}

// Ranks by number of misses, then by number of different pupils, then by the latest miss: five
// misses by five pupils come before five by one pupil.
bool questionsManquees(QSqlDatabase& db, const FiltreProfesseur& f, int maximum,
                       std::vector<QuestionManquee>& questions, QString& erreur) {
  const Conditions c = conditions(f);
  // Counted first, from the server's index of the misses alone; the stored values of the few
  // kept are read after, where carrying them through the count of every miss read the whole
  // group's rows from the table.
  QSqlQuery q(db);
  // The inner statement groups and limits; the lateral one then runs once per group kept, where
  // max() reduces the stored values to one each. It repeats the filter, so the values come from
  // the same misses that were counted. The order is given again outside because a join does not
  // promise to keep it. Hence the values: conditions, limit, conditions.
  if (!execute(q,
               QStringLiteral("SELECT t.activite, t.question, t.attendue, t.fois, t.eleves,"
                              " v.valeur_question, v.valeur_correction, v.correction FROM ("
                              " SELECT q.activite, q.question, q.attendue, count(*) AS fois,"
                              " count(DISTINCT q.login) AS eleves, max(q.moment) AS derniere"
                              " FROM zepharo.question q WHERE %1 AND q.verdict <> 'juste'"
                              " GROUP BY q.activite, q.question, q.attendue"
                              " ORDER BY fois DESC, eleves DESC, derniere DESC LIMIT ?) t"
                              " CROSS JOIN LATERAL (SELECT max(q.valeur_question) AS"
                              " valeur_question, max(q.valeur_correction) AS valeur_correction,"
                              " max(q.correction) AS correction FROM zepharo.question q"
                              " WHERE %1 AND q.verdict <> 'juste' AND q.activite = t.activite"
                              " AND q.question = t.question AND q.attendue = t.attendue) v"
                              " ORDER BY t.fois DESC, t.eleves DESC, t.derniere DESC")
                   .arg(c.sql),
               c.valeurs + QVariantList{maximum} + c.valeurs, erreur))
    return false;
  questions.clear();
  while (q.next())
    questions.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toString(),
                         q.value(6).toString(), q.value(7).toString()});
  return true;
}

bool sortesManquees(QSqlDatabase& db, const FiltreProfesseur& f, std::vector<SorteManquee>& sortes,
                    QString& erreur) {
  const Conditions c = conditions(f);
  QSqlQuery q(db);
  // Within an activity the commonest kinds come first. For equal counts, the test against 'autre'
  // is false before true, which puts that kind after the named ones. Misses without a kind are
  // left out.
  if (!execute(q,
               QStringLiteral("SELECT q.activite, q.erreur, count(*) AS fois,"
                              " count(DISTINCT q.login) FROM zepharo.question q"
                              " WHERE %1 AND q.verdict <> 'juste' AND q.erreur <> ''"
                              " GROUP BY q.activite, q.erreur"
                              " ORDER BY q.activite, fois DESC, q.erreur = 'autre', q.erreur")
                   .arg(c.sql),
               c.valeurs, erreur))
    return false;
  sortes.clear();
  while (q.next())
    sortes.push_back({q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong(),
                      q.value(3).toLongLong()});
  return true;
}

// Reads by pages: passing the point of the last line received as apres gives the lines that follow
// it. An empty point starts from the group's first line.
bool lignesRecues(QSqlDatabase& db, const QString& groupe, const PointRecu& apres, int maximum,
                  std::vector<LigneRecue>& lignes, QString& erreur) {
  QString sql = QStringLiteral("SELECT %1, q.serie::text, q.numero, q.login, q.activite, q.moment,"
                               " q.verdict, q.secondes FROM zepharo.question q WHERE q.groupe = ?")
                    .arg(QString::fromLatin1(RecuTexte));
  QVariantList valeurs{groupe};
  if (!apres.recu.isEmpty()) {
    // The index on (groupe, recu) finds them; the run and number order the rows of one instant.
    sql += QStringLiteral(" AND q.recu >= ?::timestamptz AND (q.recu, q.serie, q.numero) >"
                          " (?::timestamptz, ?::uuid, ?)");
    // The instant is bound twice, for the index condition and for the comparison of the three
    // columns. An empty text cannot be cast to uuid, so an empty run needs a well-formed id.
    valeurs << apres.recu << apres.recu
            << (apres.serie.isEmpty() ? QStringLiteral("00000000-0000-0000-0000-000000000000")
                                      : apres.serie)
            << apres.numero;
  }
  sql += QStringLiteral(" ORDER BY q.recu, q.serie, q.numero LIMIT ?");
  valeurs << maximum;
  QSqlQuery q(db);
  if (!execute(q, sql, valeurs, erreur)) return false;
  lignes.clear();
  while (q.next()) {
    LigneRecue l;
    // The instant stays the server's text, to the microsecond. A QDateTime stops at the
    // millisecond, and a reading resumed from it could repeat or miss rows received within the
    // same millisecond.
    l.point = {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt()};
    l.login = q.value(3).toString();
    l.activite = q.value(4).toInt();
    l.moment = q.value(5).toDateTime();
    l.verdict = q.value(6).toString();
    l.secondes = q.value(7).toInt();
    lignes.push_back(l);
  }
  return true;
}

bool dernieresRecues(QSqlDatabase& db, const QString& groupe, int margeSecondes,
                     std::vector<LigneRecue>& lignes, QString& erreur) {
  // Emptied first, so that a group with no question returns true with no line.
  lignes.clear();
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT to_char((max(recu) - ? * interval '1 second') AT TIME ZONE"
                              " 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.US\"Z\"') FROM"
                              " zepharo.question WHERE groupe = ?"),
               {margeSecondes, groupe}, erreur))
    return false;
  // max() gives a row even when nothing matches, with a null in it: that is the group without
  // questions, not a failure.
  if (!q.next() || q.value(0).isNull()) return true;
  // From just before that instant: every row of it and after.
  return lignesRecues(db, groupe, {q.value(0).toString(), {}, 0}, 1000000, lignes, erreur);
}

// Starts afresh from lines the figures already include. Passing them through nouvelles marks them
// as seen, and its result is dropped on purpose: they must not be added again.
void SuiviRecus::part(const std::vector<LigneRecue>& comptees) {
  m_dernier = {};
  m_vus.clear();
  nouvelles(comptees);
}

// Goes back by the margin from the latest point, so that a row which shows up late with an earlier
// time of receipt is still read. With a margin of 10 seconds and a last receipt at 10:00:30,
// reading resumes at 10:00:20; nouvelles drops what was already seen.
PointRecu SuiviRecus::aLire() const {
  if (m_dernier.recu.isEmpty()) return {};
  const QDateTime t = QDateTime::fromString(m_dernier.recu, Qt::ISODateWithMs);
  // Without a readable time no margin can be taken off: reading goes on from the exact point.
  if (!t.isValid()) return m_dernier;
  // Before every row of that instant minus the margin.
  return {instant(t.addSecs(-m_marge)), {}, 0};
}

// Returns the lines not seen before, in the order given, and remembers them. Each line it returns
// should be counted once, since a later call will not give it again.
std::vector<LigneRecue> SuiviRecus::nouvelles(const std::vector<LigneRecue>& lues) {
  std::vector<LigneRecue> neuves;
  for (const LigneRecue& l : lues) {
    if (!m_vus.insert(l.point).second) continue;
    neuves.push_back(l);
    // Keeps the greatest point, not the last one read: a late row with an earlier receipt must not
    // move the mark back.
    if (m_dernier < l.point) m_dernier = l.point;
  }
  // Only the points within the margin of the last one can come back.
  const QDateTime t = QDateTime::fromString(m_dernier.recu, Qt::ISODateWithMs);
  if (t.isValid()) {
    // Points are kept for twice the margin, while aLire goes back by one, so whatever can be read
    // again is still known. With a margin of 10 and a last receipt at 10:00:30, those before
    // 10:00:10 are forgotten, which keeps the set from growing all day.
    const QString limite = instant(t.addSecs(-2 * m_marge));
    m_vus.erase(m_vus.begin(), m_vus.lower_bound(PointRecu{limite, {}, 0}));
  }
  return neuves;
}

// Adds one received question to the lines of chiffresGroupe without asking the server again, by
// the same rules as its statement. Gives the index of the line changed, or -1 if the activity is
// filtered out or the pupil is not in the lines. The question's group is not checked, and the same
// question passed twice counts twice.
int ajouteLigne(std::vector<ChiffresEleve>& lignes, const FiltreProfesseur& f,
                const QDateTime& maintenant, const LigneRecue& l, bool* nouvelleLigne) {
  if (nouvelleLigne) *nouvelleLigne = false;
  if (f.activite >= 0 && l.activite != f.activite) return -1;
  const auto premier = std::find_if(lignes.begin(), lignes.end(),
                                    [&](const ChiffresEleve& c) { return c.login == l.login; });
  if (premier == lignes.end()) return -1;
  // The pupil's lines are next to each other, so the run from premier to fin holds them all.
  auto fin = premier;
  while (fin != lignes.end() && fin->login == l.login) ++fin;
  auto ligne =
      std::find_if(premier, fin, [&](const ChiffresEleve& c) { return c.activite == l.activite; });
  if (ligne == fin) {
    if (premier->activite < 0) {
      // The line of a pupil who had never worked becomes the activity's.
      ligne = premier;
      // The number of lines does not change here, so nouvelleLigne stays false.
      ligne->activite = l.activite;
    } else {
      // Keeps activities rising: with lines for 1 and 4, activity 3 goes before 4, and activity 6
      // goes at fin, after the pupil's last line.
      auto place = std::find_if(premier, fin,
                                [&](const ChiffresEleve& c) { return c.activite > l.activite; });
      ChiffresEleve c;
      c.login = premier->login;
      c.prenom = premier->prenom;
      c.nom = premier->nom;
      c.activite = l.activite;
      // Inserting may move the whole vector, so premier and fin are not used after this; the names
      // were copied before it.
      ligne = lignes.insert(place, c);
      // Tells the caller that the lines after the returned index have moved down by one.
      if (nouvelleLigne) *nouvelleLigne = true;
    }
  }
  const bool juste = l.verdict == QLatin1String("juste");
  // As in the statement, any other verdict counts as a question but adds neither an answer nor its
  // seconds.
  const bool repondue = juste || l.verdict == QLatin1String("faux");
  if (!f.depuis.isValid() || l.moment >= minuit(f.depuis)) {
    ++ligne->questions;
    if (juste) ++ligne->justes;
    if (repondue) {
      ++ligne->repondues;
      ligne->secondes += l.secondes;
    }
  }
  // The trend ignores the filter's day. A question exactly at the limit is recent, not earlier, as
  // with the statement's >= and <; one older than both periods adds to neither.
  if (l.moment >= maintenant.addDays(-JoursTendance)) {
    ++ligne->recentes;
    if (juste) ++ligne->justesRecentes;
  } else if (l.moment >= maintenant.addDays(-2 * JoursTendance)) {
    ++ligne->anterieures;
    if (juste) ++ligne->justesAnterieures;
  }
  // Lines come in order of receipt, not of work: a question sent late must not put the date of the
  // last one back.
  if (!ligne->derniere.isValid() || l.moment > ligne->derniere) ligne->derniere = l.moment;
  return static_cast<int>(ligne - lignes.begin());
}

}  // namespace records
