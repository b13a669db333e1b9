// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's local outbox: what goes to the class's server is first committed here, in the
// notebook's SQLite file (carnet::cheminDuCarnet(), opened through carnet::ouvreFichier with the
// notebook's migrations, so that the file is a notebook's whether the notebook is kept or not),
// and leaves only once the server has committed it. Each thread opens its own connection (a Qt
// SQL connection belongs to the thread that opened it).
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "records/Schema.h"

namespace records {

// One row: a judged question (genre "question", numero from 1) or a run's end (genre "serie",
// numero 0). Times are UTC, ISO 8601.
struct LigneEnvoi {
  qint64 id = 0;
  QString genre, serie;
  int numero = 0;
  QString eleve, groupe, poste, moment;
  int activite = 0;
  QString question, reponse, attendue, verdict;
  int secondes = 0;
  QString correction, debut, maniere, note;
  QString temps = QStringLiteral("normal");  // the time setting the question was asked with
  QString valeurQuestion, valeurCorrection;  // the question and its correction as values (JSON)
  QString erreur{};                          // the kind of the mistake (question/Erreur.h)
  // The session of work it was done for (its id; empty for none), and the run's nature:
  // "libre", "revision" or "seance".
  QString seance{}, nature = QStringLiteral("libre");
};

// A text to bind: a null QString is bound as SQL NULL, an empty one as ''.
inline QVariant valeurTexte(const QString& t) {
  return t.isNull() ? QVariant(QStringLiteral("")) : QVariant(t);
}

class BoiteEnvoi {
 public:
  explicit BoiteEnvoi(QString nomConnexion);
  ~BoiteEnvoi();
  BoiteEnvoi(const BoiteEnvoi&) = delete;
  BoiteEnvoi& operator=(const BoiteEnvoi&) = delete;

  // Opens the file (made if missing, with the notebook's tables and the outbox's) in WAL mode;
  // a file that is not the notebook's, or of a newer version, is left as it is.
  bool ouvre(const QString& chemin, QString& erreur);
  bool ouverte() const { return m_ouverte; }
  // Adds a row, committed before it returns. A row already there (same run and number) is
  // kept as it was.
  bool ajoute(const LigneEnvoi& l, QString& erreur);
  // The rows waiting, or -1 when the file cannot be read.
  int enAttente();
  // The oldest rows, at most n.
  std::vector<LigneEnvoi> lot(int n);
  // Takes out every row up to that id (the rows of a lot the server committed).
  bool retireJusqua(qint64 id);
  // The rows of a run no longer name their session.
  bool oublieSeance(const QString& serie, QString& erreur);
  // The session of work `seance` was done on this machine (a run of it ended on its right
  // answers); the sessions done, whatever the run's rows became.
  bool noteSeanceFaite(const QString& seance, QString& erreur);
  QStringList seancesFaites();
  // Moves a row the server refused for what it holds to the refused rows, with the reason.
  bool refuse(qint64 id, const QString& motif);
  // The rows the server refused, kept on this machine.
  int refusees();

 private:
  QString m_nom;
  bool m_ouverte = false;
};

}  // namespace records
