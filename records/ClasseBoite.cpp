// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseBoite.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

#include "records/Erreurs.h"

namespace records {

namespace {
// The columns of a row after its id, for every statement that names them: the refused rows are
// copied column by column, since the columns added by later steps stand after the reason in the
// table of refused rows.
const QString Colonnes = QStringLiteral(
    "genre, serie, numero, eleve, groupe, poste, moment, activite, question, reponse, attendue, "
    "verdict, secondes, correction, debut, maniere, note, valeur_question, valeur_correction, "
    "erreur, temps, seance, nature");
}  // namespace

// The connection is known by its name alone: each method fetches it again through m_nom and first
// checks m_ouverte, which a successful ouvre sets. Two boxes need two names, since Qt keeps one
// connection per name.
BoiteEnvoi::BoiteEnvoi(QString nomConnexion) : m_nom(std::move(nomConnexion)) {}

BoiteEnvoi::~BoiteEnvoi() {
  // Nothing to undo when ouvre was never called or left no connection under this name.
  if (QSqlDatabase::contains(m_nom)) {
    // Closed through a temporary that dies with this statement: removeDatabase wants no
    // QSqlDatabase of that name still alive. The false keeps Qt from opening the file just to
    // close it.
    QSqlDatabase::database(m_nom, false).close();
    QSqlDatabase::removeDatabase(m_nom);
  }
}

bool BoiteEnvoi::ouvre(const QString& chemin, QString& erreur) {
  // On failure m_ouverte stays as it was, so on a fresh box the other methods return at once
  // without touching the file.
  if (!carnet::ouvreFichier(chemin, m_nom, erreur)) return false;
  m_ouverte = true;
  return true;
}

// Returns false with `erreur` untouched when the box is not open; the text is filled only when
// SQLite refuses the insert.
bool BoiteEnvoi::ajoute(const LigneEnvoi& l, QString& erreur) {
  if (!m_ouverte) return false;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  // One placeholder per column.
  const QString places = QStringList(Colonnes.count(QLatin1Char(',')) + 1, QStringLiteral("?"))
                             .join(QStringLiteral(", "));
  // A conflict is no error: adding run S, number 3 twice returns true both times and leaves the
  // first row as it was, so a caller may repeat an add.
  q.prepare(QStringLiteral("INSERT INTO classe_boite_envoi (%1) VALUES (%2) ON CONFLICT (serie, "
                           "numero) DO NOTHING")
                .arg(Colonnes, places));
  // The values follow the order of Colonnes, to which the 23 placeholders are bound by position: a
  // column added there needs its value at the same place here and its index in lot. valeurTexte
  // turns a null text into ''.
  for (const QVariant& v : {valeurTexte(l.genre),
                            valeurTexte(l.serie),
                            QVariant(l.numero),
                            valeurTexte(l.eleve),
                            valeurTexte(l.groupe),
                            valeurTexte(l.poste),
                            valeurTexte(l.moment),
                            QVariant(l.activite),
                            valeurTexte(l.question),
                            valeurTexte(l.reponse),
                            valeurTexte(l.attendue),
                            valeurTexte(l.verdict),
                            QVariant(l.secondes),
                            valeurTexte(l.correction),
                            valeurTexte(l.debut),
                            valeurTexte(l.maniere),
                            valeurTexte(l.note),
                            valeurTexte(l.valeurQuestion),
                            valeurTexte(l.valeurCorrection),
                            valeurTexte(l.erreur),
                            valeurTexte(l.temps),
                            valeurTexte(l.seance),
                            valeurTexte(l.nature)})
    q.addBindValue(v);
  if (!q.exec()) {
    erreur = texteErreurSqlite(q.lastError());
    return false;
  }
  return true;
}

// -1 sets a box that is closed or unreadable apart from an empty one, which gives 0.
int BoiteEnvoi::enAttente() {
  if (!m_ouverte) return -1;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  if (!q.exec(QStringLiteral("SELECT count(*) FROM classe_boite_envoi")) || !q.next()) return -1;
  return q.value(0).toInt();
}

// An empty vector means either that no row waits or that the read failed; enAttente tells the two
// apart.
std::vector<LigneEnvoi> BoiteEnvoi::lot(int n) {
  std::vector<LigneEnvoi> lignes;
  if (!m_ouverte) return lignes;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  q.setForwardOnly(true);
  // The order by id is what lets retireJusqua take the lot out by its last id: for rows 4, 5 and 7
  // read with n = 3, retireJusqua(7) removes these three and leaves row 8.
  q.prepare(
      QStringLiteral("SELECT id, %1 FROM classe_boite_envoi ORDER BY id LIMIT ?").arg(Colonnes));
  q.addBindValue(n);
  if (!q.exec()) return lignes;
  while (q.next()) {
    LigneEnvoi l;
    // The id is column 0, so the columns of Colonnes start at 1 and nature, the 23rd, is read at
    // 23.
    l.id = q.value(0).toLongLong();
    l.genre = q.value(1).toString();
    l.serie = q.value(2).toString();
    l.numero = q.value(3).toInt();
    l.eleve = q.value(4).toString();
    l.groupe = q.value(5).toString();
    l.poste = q.value(6).toString();
    l.moment = q.value(7).toString();
    l.activite = q.value(8).toInt();
    l.question = q.value(9).toString();
    l.reponse = q.value(10).toString();
    l.attendue = q.value(11).toString();
    l.verdict = q.value(12).toString();
    l.secondes = q.value(13).toInt();
    l.correction = q.value(14).toString();
    l.debut = q.value(15).toString();
    l.maniere = q.value(16).toString();
    l.note = q.value(17).toString();
    l.valeurQuestion = q.value(18).toString();
    l.valeurCorrection = q.value(19).toString();
    l.erreur = q.value(20).toString();
    l.temps = q.value(21).toString();
    l.seance = q.value(22).toString();
    l.nature = q.value(23).toString();
    lignes.push_back(std::move(l));
  }
  return lignes;
}

// True says the statement ran, not that a row was there to delete.
bool BoiteEnvoi::retireJusqua(qint64 id) {
  if (!m_ouverte) return false;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  q.prepare(QStringLiteral("DELETE FROM classe_boite_envoi WHERE id <= ?"));
  q.addBindValue(id);
  return q.exec();
}

bool BoiteEnvoi::oublieSeance(const QString& serie, QString& erreur) {
  if (!m_ouverte) return false;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  // The rows stay in the box and keep their ids; only the session's name is emptied. A run without
  // waiting rows gives true as well.
  q.prepare(QStringLiteral("UPDATE classe_boite_envoi SET seance = '' WHERE serie = ?"));
  q.addBindValue(serie);
  if (!q.exec()) {
    erreur = texteErreurSqlite(q.lastError());
    return false;
  }
  return true;
}

bool BoiteEnvoi::noteSeanceFaite(const QString& seance, QString& erreur) {
  if (!m_ouverte) return false;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  // OR IGNORE makes a second note of the same session a success without effect, provided the table
  // holds a session once; the time is in UTC.
  q.prepare(QStringLiteral("INSERT OR IGNORE INTO classe_seances_faites (seance, faite) VALUES "
                           "(?, ?)"));
  q.addBindValue(seance);
  q.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
  if (!q.exec()) {
    erreur = texteErreurSqlite(q.lastError());
    return false;
  }
  return true;
}

QStringList BoiteEnvoi::seancesFaites() {
  QStringList faites;
  if (!m_ouverte) return faites;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  // In no set order; a failed query gives an empty list, as does a closed box.
  if (q.exec(QStringLiteral("SELECT seance FROM classe_seances_faites")))
    while (q.next()) faites << q.value(0).toString();
  return faites;
}

bool BoiteEnvoi::refuse(qint64 id, const QString& motif) {
  if (!m_ouverte) return false;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  // The copy and the delete stand or fall together: without the transaction, a stop between them
  // would leave the row in both tables, and it would be sent again.
  if (!db.transaction()) return false;
  QSqlQuery q(db);
  q.prepare(QStringLiteral("INSERT INTO classe_refusees (id, %1, motif) SELECT id, %1, ? FROM "
                           "classe_boite_envoi WHERE id = ?")
                .arg(Colonnes));
  // Bound in the order of the question marks: the reason stands in the SELECT's list, before the
  // id of the WHERE.
  q.addBindValue(valeurTexte(motif));
  q.addBindValue(id);
  QSqlQuery r(db);
  r.prepare(QStringLiteral("DELETE FROM classe_boite_envoi WHERE id = ?"));
  r.addBindValue(id);
  // The copy runs first, and the || skips the delete when it fails, so no row is deleted without
  // its copy.
  if (!q.exec() || !r.exec()) {
    db.rollback();
    return false;
  }
  return db.commit();
}

// Unlike enAttente, a box that is closed or cannot be read counts as 0 here.
int BoiteEnvoi::refusees() {
  if (!m_ouverte) return 0;
  QSqlQuery q(QSqlDatabase::database(m_nom, false));
  if (!q.exec(QStringLiteral("SELECT count(*) FROM classe_refusees")) || !q.next()) return 0;
  return q.value(0).toInt();
}

}  // namespace records
