// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseSeances.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include "activities/Fiches.h"
#include "app/ReglageTemps.h"
#include "records/ClasseBilan.h"

namespace records {

namespace {

// The activities as the server's array writes them ("{2,0}"), and back.
QString tableau(const std::vector<int>& activites) {
  // Only whole numbers go in, so nothing needs quoting or escaping. An empty list would give "{}",
  // but `defautSeance` refuses that before either writer gets here.
  QStringList t;
  for (int a : activites) t << QString::number(a);
  return QLatin1Char('{') + t.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Takes the text of `array_to_string`, which has no braces: "2,0" gives 2 then 0, in the order the
// teacher chose. Skipping empty parts matters for an empty text, which would otherwise split into
// one empty part and be read as activity 0.
std::vector<int> activitesDe(const QString& texte) {
  std::vector<int> activites;
  for (const QString& a : texte.split(QLatin1Char(','), Qt::SkipEmptyParts))
    activites.push_back(a.toInt());
  return activites;
}

// An id the server could take for a uuid; anything else names no session.
bool idValide(const QString& id) { return !QUuid::fromString(id).isNull(); }

// Said alike for an id that is malformed and for one that has no row, so a caller sees one kind of
// failure for both.
QString seanceInconnue(const QString& id) {
  return QStringLiteral("la séance « %1 » n’existe pas").arg(id);
}

// The columns a session is read with, in the order `lue` takes them; `temps` is given apart (the
// session's own, or the pupil's).
const char* const ColonnesSeance =
    "s.seance::text, s.groupe, array_to_string(s.activites, ','), s.melange, s.bonnes,"
    " s.rapidite, s.debut, s.fin, s.cree";

// Reads by position, from the row `q` stands on: a column added to `ColonnesSeance` must be added
// here at the same rank, and it moves `temps` from index 9 in the callers that select it last.
// `tempsEleves` stays empty; `lisSeances` fills it afterwards.
Seance lue(const QSqlQuery& q, const QString& temps) {
  Seance s;
  s.id = q.value(0).toString();
  s.groupe = q.value(1).toString();
  s.activites = activitesDe(q.value(2).toString());
  s.melange = q.value(3).toBool();
  s.bonnes = q.value(4).toInt();
  s.rapidite = q.value(5).toInt();
  s.debut = q.value(6).toDate();
  s.fin = q.value(7).toDate();
  s.cree = q.value(8).toDateTime();
  s.temps = temps;
  return s;
}

// The pupils' time settings of a session, after its row: all of them replaced.
bool ecritTempsEleves(QSqlQuery& q, const Seance& s, QString& erreur) {
  // Deleting first makes the list in `s` the whole truth: a pupil taken out of it falls back to
  // the session's own setting. For a session just created it removes nothing. The caller's
  // transaction must surround this, or a failed insert would leave the old settings gone and the
  // new ones half written.
  if (!execute(q, QStringLiteral("DELETE FROM zepharo.seance_temps WHERE seance = ?::uuid"), {s.id},
               erreur))
    return false;
  for (const auto& [login, temps] : s.tempsEleves)
    if (!execute(q,
                 QStringLiteral("INSERT INTO zepharo.seance_temps (seance, login, temps)"
                                " VALUES (?::uuid, ?, ?)"),
                 {s.id, login, temps}, erreur))
      return false;
  return true;
}

// Runs `travail` on one query in one transaction: all of it is kept, or nothing. The query
// outlives the rollback, so that its prepared statement is freed outside the failed transaction.
template <typename F>
bool enUnBloc(QSqlDatabase& db, QString& erreur, F travail) {
  // Without a transaction `travail` is not run at all, since its statements would then be kept one
  // by one.
  if (!db.transaction()) {
    erreur = db.lastError().text();
    return false;
  }
  QSqlQuery q(db);
  // `travail` has put its own message in `erreur`, so the rollback here leaves that text alone.
  if (!travail(q)) {
    db.rollback();
    return false;
  }
  // A commit can fail after every statement has passed, so success is told only from here. The
  // error is copied before the rollback, which could put another in its place.
  if (!db.commit()) {
    erreur = db.lastError().text();
    db.rollback();
    return false;
  }
  return true;
}

}  // namespace

// Stops at the first fault found, so the order of the tests decides which sentence is shown. The
// id is not looked at: a session not yet made has none, and `changeSeance` checks it separately.
QString defautSeance(const Seance& s) {
  if (s.groupe.trimmed().isEmpty()) return QStringLiteral("la séance n’a pas de groupe");
  if (s.activites.empty()) return QStringLiteral("la séance n’a pas d’activité");
  if (s.activites.size() > static_cast<size_t>(NombreActivites))
    return QStringLiteral("une séance a %1 activités au plus").arg(NombreActivites);
  // Indexes start at 0 but the messages count from 1 as the menu does: index 2 is shown as
  // activity 3. Each entry is compared with those before it, so 2, 0, 2 is refused at the third
  // entry with "l’activité 3 est donnée deux fois".
  for (size_t i = 0; i < s.activites.size(); ++i) {
    if (s.activites[i] < 0 || s.activites[i] >= NombreActivites)
      return QStringLiteral("activité %1 inconnue (1 à %2)")
          .arg(s.activites[i] + 1)
          .arg(NombreActivites);
    for (size_t j = 0; j < i; ++j)
      if (s.activites[j] == s.activites[i])
        return QStringLiteral("l’activité %1 est donnée deux fois").arg(s.activites[i] + 1);
  }
  if (s.bonnes < 1 || s.bonnes > 1000)
    return QStringLiteral("de 1 à 1000 bonnes réponses, pas %1").arg(s.bonnes);
  if (s.rapidite < 1 || s.rapidite > 10)
    return QStringLiteral("une rapidité de 1 à 10, pas %1").arg(s.rapidite);
  // The text is sent to the server as it stands, so it must already be in its exact form: "
  // Normal" is refused by the second test whatever `reglageTempsDe` makes of it.
  if (!reglageTempsDe(s.temps) || s.temps != s.temps.trimmed().toLower())
    return QStringLiteral("réglage du temps « %1 » inconnu").arg(s.temps);
  for (const auto& [login, temps] : s.tempsEleves)
    if (!reglageTempsDe(temps) || temps != temps.trimmed().toLower())
      return QStringLiteral("réglage du temps « %1 » inconnu pour %2").arg(temps, login);
  // Validity comes first because comparing with an invalid date would mean nothing. The same day
  // for both is accepted: a session of one day.
  if (!s.debut.isValid() || !s.fin.isValid()) return QStringLiteral("la séance n’a pas de dates");
  if (s.fin < s.debut) return QStringLiteral("la séance finit avant de commencer");
  return {};
}

bool creeSeance(QSqlDatabase& db, Seance& s, QString& erreur) {
  erreur = defautSeance(s);
  if (!erreur.isEmpty()) return false;
  // The id and the creation time go into a copy, so that a failure at any step, the commit
  // included, leaves the caller's session without the id of a row that was rolled back.
  Seance faite = s;
  const bool ok = enUnBloc(db, erreur, [&](QSqlQuery& q) {
    if (!execute(q,
                 QStringLiteral("INSERT INTO zepharo.seance"
                                " (groupe, activites, melange, bonnes, rapidite, temps, debut, fin)"
                                " VALUES (?, ?::smallint[], ?, ?, ?, ?, ?::date, ?::date)"
                                " RETURNING seance::text, cree"),
                 {s.groupe, tableau(s.activites), s.melange, s.bonnes, s.rapidite, s.temps,
                  s.debut.toString(Qt::ISODate), s.fin.toString(Qt::ISODate)},
                 erreur))
      return false;
    if (!q.next()) {
      erreur = QStringLiteral("le serveur n’a pas donné l’identifiant de la séance");
      return false;
    }
    // Both values must be read before `ecritTempsEleves` runs other statements on the same query,
    // and it needs the id as the key of its rows.
    faite.id = q.value(0).toString();
    faite.cree = q.value(1).toDateTime();
    return ecritTempsEleves(q, faite, erreur);
  });
  if (ok) s = faite;
  return ok;
}

bool changeSeance(QSqlDatabase& db, const Seance& s, QString& erreur) {
  erreur = defautSeance(s);
  if (!erreur.isEmpty()) return false;
  // Tested here because the cast to uuid in the statement would fail on the server with a
  // technical message instead of this sentence.
  if (!idValide(s.id)) {
    erreur = seanceInconnue(s.id);
    return false;
  }
  return enUnBloc(db, erreur, [&](QSqlQuery& q) {
    if (!execute(q,
                 QStringLiteral("UPDATE zepharo.seance SET groupe = ?, activites = ?::smallint[],"
                                " melange = ?, bonnes = ?, rapidite = ?, temps = ?,"
                                " debut = ?::date, fin = ?::date WHERE seance = ?::uuid"),
                 {s.groupe, tableau(s.activites), s.melange, s.bonnes, s.rapidite, s.temps,
                  s.debut.toString(Qt::ISODate), s.fin.toString(Qt::ISODate), s.id},
                 erreur))
      return false;
    // PostgreSQL counts the rows matched, even when no value differs, so saving a session
    // unchanged still gives 1. Zero means it is gone, and stopping here keeps pupils' settings
    // from being written for it.
    if (q.numRowsAffected() != 1) {
      erreur = seanceInconnue(s.id);
      return false;
    }
    return ecritTempsEleves(q, s, erreur);
  });
}

bool supprimeSeance(QSqlDatabase& db, const QString& id, QString& erreur) {
  if (!idValide(id)) {
    erreur = seanceInconnue(id);
    return false;
  }
  // One statement is kept or refused as a whole, so no explicit transaction is needed.
  QSqlQuery q(db);
  if (!execute(q, QStringLiteral("DELETE FROM zepharo.seance WHERE seance = ?::uuid"), {id},
               erreur))
    return false;
  if (q.numRowsAffected() != 1) {
    erreur = seanceInconnue(id);
    return false;
  }
  return true;
}

namespace {

// The sessions `condition` (on the session `s`, with one value bound) picks, with their pupils'
// time settings.
bool lisSeances(QSqlDatabase& db, const QString& condition, const QVariant& valeur,
                std::vector<Seance>& seances, QString& erreur) {
  // `condition` is pasted into the text of both queries, so it must be a fixed fragment written in
  // the code; what comes from outside goes through `valeur`. Two queries are used because joining
  // the settings to the first would repeat a session once per pupil.
  seances.clear();
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT %1, s.temps FROM zepharo.seance s WHERE %2"
                              " ORDER BY s.fin, s.cree, s.seance")
                   .arg(QString::fromLatin1(ColonnesSeance), condition),
               {valeur}, erreur))
    return false;
  while (q.next()) seances.push_back(lue(q, q.value(9).toString()));
  if (!execute(q,
               QStringLiteral("SELECT t.seance::text, t.login, t.temps FROM zepharo.seance_temps t"
                              " JOIN zepharo.seance s ON s.seance = t.seance WHERE %1"
                              " ORDER BY t.login")
                   .arg(condition),
               {valeur}, erreur))
    return false;
  // Rows come sorted by login, so each session's settings end up in that order whatever order the
  // sessions have. A setting whose session is not in the list is dropped.
  while (q.next())
    for (Seance& s : seances)
      if (s.id == q.value(0).toString())
        s.tempsEleves.emplace_back(q.value(1).toString(), q.value(2).toString());
  return true;
}

}  // namespace

bool seancesDuGroupe(QSqlDatabase& db, const QString& groupe, std::vector<Seance>& seances,
                     QString& erreur) {
  return lisSeances(db, QStringLiteral("s.groupe = ?"), groupe, seances, erreur);
}

bool litSeance(QSqlDatabase& db, const QString& id, Seance& s, QString& erreur) {
  std::vector<Seance> lues;
  // Emptiness counts as an unknown session only after a read that succeeded; a failed query keeps
  // the server's message.
  if (!idValide(id) ||
      (lisSeances(db, QStringLiteral("s.seance = ?::uuid"), id, lues, erreur) && lues.empty())) {
    erreur = seanceInconnue(id);
    return false;
  }
  if (lues.empty()) return false;
  s = std::move(lues.front());
  return true;
}

bool etatSeance(QSqlDatabase& db, const QString& id, std::vector<EleveSeance>& eleves,
                QString& erreur) {
  eleves.clear();
  if (!idValide(id)) {
    erreur = seanceInconnue(id);
    return false;
  }
  QSqlQuery q(db);
  // Asked apart because the second query gives no rows both for a missing session and for a group
  // without pupils; only the first is an error.
  if (!execute(q, QStringLiteral("SELECT bonnes FROM zepharo.seance WHERE seance = ?::uuid"), {id},
               erreur))
    return false;
  if (!q.next()) {
    erreur = seanceInconnue(id);
    return false;
  }
  const qint64 bonnes = q.value(0).toLongLong();
  // Each pupil of the list in the session's group, with the questions its own login sent for
  // the session on the session's days (a question's day is the server's calendar).
  if (!execute(q,
               QStringLiteral(
                   "SELECT e.login, e.nom, e.prenom, count(q.serie),"
                   " count(q.serie) FILTER (WHERE q.verdict = 'juste'), max(q.moment)"
                   " FROM zepharo.seance s JOIN zepharo.eleve e ON e.groupe = s.groupe"
                   " LEFT JOIN zepharo.question q ON q.seance = s.seance AND q.login = e.login"
                   "  AND q.moment::date BETWEEN s.debut AND s.fin"
                   " WHERE s.seance = ?::uuid"
                   " GROUP BY e.login, e.nom, e.prenom ORDER BY e.nom, e.prenom, e.login"),
               {id}, erreur))
    return false;
  while (q.next()) {
    EleveSeance e;
    e.login = q.value(0).toString();
    e.nom = q.value(1).toString();
    e.prenom = q.value(2).toString();
    // The count is on a column of the left-joined table, so a pupil without questions gets 0 and
    // not 1. The day limits sit in the join for the same reason: in the WHERE they would remove
    // that pupil.
    e.questions = q.value(3).toLongLong();
    e.justes = q.value(4).toLongLong();
    e.taux = e.questions > 0
                 ? 100.0 * static_cast<double>(e.justes) / static_cast<double>(e.questions)
                 : 0;
    e.dernier = q.value(5).toDateTime();
    // The goal is tested first, and nothing is stored: with a goal of 20, 20 right out of 25 is
    // done at 80 %, while 12 out of 15 is only begun at the same rate. Raising the goal can
    // therefore turn a finished pupil back to begun.
    e.etat = e.justes >= bonnes ? EtatSeance::Faite
             : e.questions > 0  ? EtatSeance::Commencee
                                : EtatSeance::PasCommencee;
    eleves.push_back(std::move(e));
  }
  return true;
}

// The pupil is whoever opened the connection, through `session_user`, so no login is passed.
// `coalesce` puts the pupil's own setting in `temps` when there is one, and `tempsEleves` stays
// empty.
bool seancesOuvertes(QSqlDatabase& db, const QDate& jour, std::vector<Seance>& seances,
                     QString& erreur) {
  seances.clear();
  QSqlQuery q(db);
  if (!execute(q,
               QStringLiteral("SELECT %1, coalesce(t.temps, s.temps) FROM zepharo.seance s"
                              " LEFT JOIN zepharo.seance_temps t ON t.seance = s.seance"
                              "  AND t.login = session_user"
                              " WHERE ?::date BETWEEN s.debut AND s.fin"
                              " ORDER BY s.fin, s.cree, s.seance")
                   .arg(QString::fromLatin1(ColonnesSeance)),
               {jour.toString(Qt::ISODate)}, erreur))
    return false;
  while (q.next()) seances.push_back(lue(q, q.value(9).toString()));
  return true;
}

QString travailSeance(const Seance& s) {
  QStringList activites;
  for (int a : s.activites) activites << nomActivite(a);
  return QStringLiteral("%1, %2 %3")
      .arg(activites.join(QStringLiteral(", ")))
      .arg(s.bonnes)
      .arg(s.bonnes == 1 ? QStringLiteral("bonne réponse") : QStringLiteral("bonnes réponses"));
}

// Both texts go in by a single `arg` call, so a percent sign inside the work's text is not taken
// for a place to fill.
QString ligneSeance(const Seance& s) {
  return QStringLiteral("À faire avant le %1 : %2")
      .arg(s.fin.toString(QStringLiteral("dd/MM")), travailSeance(s));
}

}  // namespace records
