// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Carnet.h"

#include <QDateTime>
#include <QSqlError>
#include <QUuid>

#include "records/Erreurs.h"
#include "records/Schema.h"

namespace carnet {

namespace {

// Writes runs and judged questions into the SQLite notebook and reads them back as summaries,
// lists of mistakes and reviews that are due. `ouvre` must succeed first: it opens the connection,
// prepares the question insert and makes the reviews. `debutSerie` then stores the run's row and
// keeps its id in `m_serie`, which `questionJugee` puts on its rows and `finSerie` uses to close
// the run. The first failed write goes through `panne`, whose notice in `m_avis` turns later
// writes into no-ops. `bilans`, `erreurs` and `nombreErreurs` don't look at that notice, so they
// still query the file afterwards.
const QString Pas = QStringLiteral("Le carnet n’est pas tenu : ");

qint64 maintenant() { return QDateTime::currentMSecsSinceEpoch(); }

// A text for a column that is never NULL: an empty answer is kept as an empty text.
QString texte(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// SQLite's result code for a full disk is 13, which Qt hands over as text. `panne` gives this case
// its own wording.
bool disquePlein(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("13"); }

}  // namespace

// The switch has no default; a value outside the enumeration falls through to a null string.
QString texteFin(FinDeSerie f) {
  switch (f) {
    case FinDeSerie::Complete: return QStringLiteral("complete");
    case FinDeSerie::Abandon: return QStringLiteral("abandon");
    case FinDeSerie::Fermeture: return QStringLiteral("fermeture");
  }
  return QString();
}

QString texteVerdict(Verdict v) {
  switch (v) {
    case Verdict::Juste: return QStringLiteral("juste");
    case Verdict::Faux: return QStringLiteral("faux");
    case Verdict::Corrige: return QStringLiteral("corrige");
    case Verdict::HorsDelai: return QStringLiteral("hors_delai");
  }
  return QString();
}

// Searches by writing each verdict with `texteVerdict`, so the words stand in one place. A verdict
// added to the enumeration must also join this list, or its rows read back as nothing and
// `erreurs` shows them as `Faux`.
std::optional<Verdict> litVerdict(const QString& t) {
  for (Verdict v : {Verdict::Juste, Verdict::Faux, Verdict::Corrige, Verdict::HorsDelai})
    if (texteVerdict(v) == t) return v;
  return std::nullopt;
}

CarnetSqlite::CarnetSqlite(QString connexion, QString chemin)
    : m_connexion(std::move(connexion)), m_chemin(std::move(chemin)) {}

// The prepared query goes first, since it uses the connection. The local handle `db` lives in its
// own block because Qt wants no open handle or query left when `removeDatabase` runs.
CarnetSqlite::~CarnetSqlite() {
  m_ajoutQuestion.reset();
  {
    QSqlDatabase db = base();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_connexion);
}

std::unique_ptr<CarnetSqlite> CarnetSqlite::ouvre(const QString& chemin, QString& message,
                                                  Clock* horloge) {
  // Qt registers connections under names shared by the whole program, so a fresh identifier lets
  // two notebooks be open at once without one replacing the other.
  const QString connexion = QStringLiteral("carnet-") + QUuid::createUuid().toString(QUuid::Id128);
  // Made first, so that the connection is removed on every way out.
  std::unique_ptr<CarnetSqlite> c(new CarnetSqlite(connexion, chemin));
  QString raison;
  if (!ouvreFichier(chemin, connexion, raison)) {
    message = Pas + raison + QLatin1Char('.');
    return nullptr;
  }
  QSqlDatabase db = c->base();
  c->m_ajoutQuestion = std::make_unique<QSqlQuery>(db);
  // Prepared once and run again for each question. Its fifteen placeholders are filled by
  // position, 0 to 14, in `questionJugee`: a column added or moved here must be added or moved
  // there too.
  c->m_ajoutQuestion->prepare(QStringLiteral(
      "INSERT INTO questions (serie, activite, moment, numero, question, reponse, attendue, "
      "verdict, secondes, correction, valeur_question, valeur_correction, erreur, temps, revoit) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // The fallback clock is a member declared before `m_revisions`, so it is destroyed after it.
  c->m_revisions = std::make_unique<Revisions>(connexion, horloge ? *horloge : c->m_calendrier);
  return c;
}

void CarnetSqlite::panne(const QSqlError& e) {
  // Only the first failure is told; later ones find the notice already set and leave its text
  // alone.
  if (!tenu()) return;
  m_avis = (disquePlein(e) ? QStringLiteral("Le carnet n’est plus tenu : le disque est plein. ")
                           : QStringLiteral("Le carnet n’est plus tenu : %1. ")
                                 .arg(records::texteErreurSqlite(e))) +
           QStringLiteral("Les questions déjà notées sont gardées dans %1.").arg(m_chemin);
  // Forgets the run as well.
  m_serie = -1;
  if (onAvis) onAvis(m_avis);
}

// A review wins over a run of several activities. An ordinary run gets an empty text, not a null
// one: `bilans` selects on `genre = ''`, which a NULL would never match.
QString genreDeSerie(const DebutDeSerie& d) {
  if (d.revision) return QStringLiteral("revision");
  return d.plusieurs ? QStringLiteral("plusieurs") : QStringLiteral("");
}

void CarnetSqlite::debutSerie(const DebutDeSerie& d) {
  // Cleared before anything can fail, so that questions are dropped rather than added to the
  // previous run if the insert below goes wrong.
  m_serie = -1;
  m_activite = d.activite;
  if (!tenu()) return;
  QSqlQuery q(base());
  q.prepare(QStringLiteral("INSERT INTO series (debut, activite, intitule, genre, seance) "
                           "VALUES (?, ?, ?, ?, ?)"));
  q.addBindValue(maintenant());
  q.addBindValue(d.activite);
  // Activities count from 0 but are shown from 1: activity 0 with no title set is stored as
  // "Activité 1".
  const QString intitule =
      d.revision ? QStringLiteral("Révisions")
      : d.plusieurs
          ? QStringLiteral("Séance de travail")
          : m_intitules.value(d.activite, QStringLiteral("Activité %1").arg(d.activite + 1));
  q.addBindValue(intitule);
  q.addBindValue(genreDeSerie(d));
  q.addBindValue(texte(d.seance));
  if (!q.exec()) return panne(q.lastError());
  m_serie = q.lastInsertId().toLongLong();
}

void CarnetSqlite::questionJugee(const QuestionJugee& j) {
  if (!tenu() || m_serie < 0) return;
  // A missed question enters the reviews in the same commit as its row; a question asked again
  // in a review moves its first judging's entry instead, up a box or back to the first.
  const bool manquee = j.verdict != Verdict::Juste;
  const bool revue = j.revoit > 0;
  // An ordinary question answered right needs only its insert, which SQLite commits by itself. The
  // three other cases also touch the reviews and so need a transaction: with `revoit` at 42 and a
  // right answer, `manquee` is false but `revue` is true.
  const bool planifie = manquee || revue;
  QSqlDatabase db = base();
  if (planifie && !db.transaction()) return panne(db.lastError());
  // Undoes the row together with its review entry, then stops the notebook. The rollback is
  // skipped when no transaction was begun.
  auto annule = [this, &db, planifie](const QSqlError& e) {
    if (planifie) db.rollback();
    panne(e);
  };
  QSqlQuery& q = *m_ajoutQuestion;
  // The same query object is used each time, so all positions are bound afresh and nothing stays
  // from the question before.
  q.bindValue(0, m_serie);
  q.bindValue(1, j.activite);
  q.bindValue(2, maintenant());
  q.bindValue(3, j.numero);
  q.bindValue(4, texte(j.question));
  q.bindValue(5, texte(j.reponse));
  q.bindValue(6, texte(j.attendue));
  q.bindValue(7, texteVerdict(j.verdict));
  q.bindValue(8, j.secondes);
  q.bindValue(9, texte(j.correction.join(QLatin1Char('\n'))));
  q.bindValue(10, QString::fromUtf8(question::enJson(j.valeurQuestion)));
  q.bindValue(11, j.valeurCorrection.vide()
                      ? QStringLiteral("")
                      : QString::fromUtf8(question::enJson(j.valeurCorrection)));
  q.bindValue(12, texte(j.erreur));
  q.bindValue(13, texte(j.temps));
  q.bindValue(14, j.revoit);
  if (!q.exec()) return annule(q.lastError());
  if (!planifie) return;
  if (revue) {
    // An entry no longer in the schedule (learnt meanwhile) is left so.
    m_revisions->effaceErreur();
    // False alone is not a failure: it also means the entry is gone. Only a valid error tells the
    // two apart, which is why the old error is cleared just before.
    if (!m_revisions->revue(j.revoit, !manquee) && m_revisions->erreur().isValid())
      return annule(m_revisions->erreur());
  } else if (!m_revisions->manquee(q.lastInsertId().toLongLong())) {
    return annule(m_revisions->erreur());
  }
  if (!db.commit()) annule(db.lastError());
}

void CarnetSqlite::finSerie(FinDeSerie fin, const QString& note) {
  if (!tenu() || m_serie < 0) return;
  QSqlQuery q(base());
  q.prepare(QStringLiteral("UPDATE series SET fin = ?, issue = ?, note = ? WHERE id = ?"));
  q.addBindValue(maintenant());
  q.addBindValue(texteFin(fin));
  q.addBindValue(texte(note));
  q.addBindValue(m_serie);
  // The id is already bound, so the run can be forgotten now; whether or not the update works,
  // late questions find no run to join.
  m_serie = -1;
  if (!q.exec()) panne(q.lastError());
}

std::array<BilanActivite, NombreActivites> CarnetSqlite::bilans() {
  // Starts with every count at zero; an activity without rows, or a query that fails, leaves them
  // so.
  std::array<BilanActivite, NombreActivites> b{};
  QSqlQuery q(base());
  q.setForwardOnly(true);
  // The runs of each activity: a review or a run over several activities is none of them (its
  // questions still count among their activity's errors).
  if (q.exec(QStringLiteral("SELECT activite, count(*), sum(questions), sum(justes) FROM series "
                            "WHERE genre = '' GROUP BY activite")))
    while (q.next()) {
      const int a = q.value(0).toInt();
      // An activity number outside the array is skipped, as it would write past its end.
      if (a < 0 || a >= NombreActivites) continue;
      b[static_cast<size_t>(a)].series = q.value(1).toInt();
      b[static_cast<size_t>(a)].questions = q.value(2).toInt();
      b[static_cast<size_t>(a)].justes = q.value(3).toInt();
    }
  q.prepare(QStringLiteral("SELECT questions, justes, debut FROM series WHERE activite = ? AND "
                           "genre = '' AND questions > 0 ORDER BY id DESC LIMIT 20"));
  for (int a = 0; a < NombreActivites; ++a) {
    // Activities with no question in their ordinary runs have no percentage to show. The query's
    // own `questions > 0` likewise keeps empty runs out of the division.
    if (b[static_cast<size_t>(a)].questions == 0) continue;
    q.bindValue(0, a);
    if (!q.exec()) continue;
    // The query gives the latest twenty runs, newest first; inserting each at the front leaves
    // them oldest first.
    std::vector<SerieRecente>& r = b[static_cast<size_t>(a)].recentes;
    while (q.next())
      r.insert(r.begin(),
               {q.value(2).toLongLong(), pourcentArrondi(q.value(1).toInt(), q.value(0).toInt())});
  }
  // The named mistakes of each activity by kind, the most frequent first, "autre" after the named
  // kinds of the same count.
  if (q.exec(QStringLiteral(
          "SELECT activite, erreur, count(*) AS n FROM questions "
          "WHERE verdict <> 'juste' AND erreur <> '' "
          "GROUP BY activite, erreur ORDER BY activite, n DESC, erreur = 'autre', erreur")))
    while (q.next()) {
      const int a = q.value(0).toInt();
      if (a < 0 || a >= NombreActivites) continue;
      BilanActivite& ba = b[static_cast<size_t>(a)];
      ba.sortesErreur.push_back({q.value(1).toString(), q.value(2).toInt()});
      ba.erreursNommees += q.value(2).toInt();
    }
  return b;
}

// One page of an activity's mistakes, newest first: `erreurs(2, 20, 10)` skips the 20 latest of
// activity 2 and returns up to the next 10. A failed query gives an empty list, the same as a page
// past the end.
std::vector<QuestionNotee> CarnetSqlite::erreurs(int activite, int debut, int nombre) {
  std::vector<QuestionNotee> r;
  QSqlQuery q(base());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT moment, question, reponse, attendue, verdict, secondes, "
                           "correction, valeur_question, valeur_correction, erreur FROM questions "
                           "WHERE activite = ? AND verdict <> 'juste' "
                           "ORDER BY id DESC LIMIT ? OFFSET ?"));
  q.addBindValue(activite);
  q.addBindValue(nombre);
  q.addBindValue(debut);
  if (!q.exec()) return r;
  while (q.next()) {
    QuestionNotee n;
    n.moment = q.value(0).toLongLong();
    n.question = q.value(1).toString();
    n.reponse = q.value(2).toString();
    n.attendue = q.value(3).toString();
    // A mistake whose verdict word is unknown is still listed, as a plain wrong answer.
    n.verdict = litVerdict(q.value(4).toString()).value_or(Verdict::Faux);
    n.secondes = q.value(5).toInt();
    const QString c = q.value(6).toString();
    // Splitting an empty text would give a list of one empty line, not an empty list.
    if (!c.isEmpty()) n.correction = c.split(QLatin1Char('\n'));
    n.valeurQuestion = question::questionDeJson(q.value(7).toString().toUtf8());
    n.valeurCorrection = question::correctionDeJson(q.value(8).toString().toUtf8());
    n.erreur = q.value(9).toString();
    r.push_back(std::move(n));
  }
  return r;
}

// The schedule gives only row ids, so each question is read again from its own row, in the
// schedule's order. Rows that are gone, can't be read back or have an activity out of range are
// passed over, so fewer than `nombre` may come back.
std::vector<QuestionARevoir> CarnetSqlite::questionsDues(int nombre) {
  std::vector<QuestionARevoir> r;
  if (!tenu()) return r;
  const std::vector<qint64> dues = m_revisions->dues(nombre);
  QSqlQuery q(base());
  q.prepare(QStringLiteral(
      "SELECT activite, valeur_question, valeur_correction FROM questions WHERE id = ?"));
  for (qint64 id : dues) {
    q.bindValue(0, id);
    if (!q.exec() || !q.next()) continue;
    auto question = question::questionDeJson(q.value(1).toString().toUtf8());
    auto correction = question::correctionDeJson(q.value(2).toString().toUtf8());
    const int activite = q.value(0).toInt();
    if (!question || !correction || activite < 0 || activite >= NombreActivites) continue;
    r.push_back({id, activite, std::move(*question), std::move(*correction)});
  }
  return r;
}

// Counts with the same condition as `erreurs`, so the total agrees with its pages. A failed query
// counts as 0.
int CarnetSqlite::nombreErreurs(int activite) {
  QSqlQuery q(base());
  q.prepare(
      QStringLiteral("SELECT count(*) FROM questions WHERE activite = ? AND verdict <> 'juste'"));
  q.addBindValue(activite);
  return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

}  // namespace carnet
