// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pupil's notebook in an SQLite file, through Qt SQL: every run and every judged question,
// each committed as soon as the cycle tells it, so that a program killed at any moment loses at
// most the question on screen. The file is made only by `ouvre`, and only when it can be a
// notebook; a file that is not one, or one of a newer version, is never written to.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <optional>

#include "app/Carnet.h"
#include "records/Revisions.h"

namespace carnet {

// The verdict as the notebook, its export and the class write it, and back.
QString texteVerdict(Verdict v);
// How a run ended, as the notebook and the class write it.
QString texteFin(FinDeSerie f);
std::optional<Verdict> litVerdict(const QString& texte);

class CarnetSqlite : public Carnet {
 public:
  // Opens the notebook at `chemin`, making its folder (mode 700) and the file (mode 600) when
  // they do not exist. Null when it cannot be kept there: `message` then says why, in French.
  // The reviews count their days on `horloge`, by default the computer's calendar.
  static std::unique_ptr<CarnetSqlite> ouvre(const QString& chemin, QString& message,
                                             Clock* horloge = nullptr);
  ~CarnetSqlite() override;

  void debutSerie(const DebutDeSerie& d) override;
  void questionJugee(const QuestionJugee& q) override;
  void finSerie(FinDeSerie fin, const QString& note) override;

  std::array<BilanActivite, NombreActivites> bilans() override;
  std::vector<QuestionNotee> erreurs(int activite, int debut, int nombre) override;
  int nombreErreurs(int activite) override;
  int questionsARevoir() override { return tenu() ? m_revisions->nombreDues() : 0; }
  std::vector<QuestionARevoir> questionsDues(int nombre) override;
  QString avis() const override { return m_avis; }
  void setIntitules(const QStringList& intitules) override { m_intitules = intitules; }

  // The reviews of the missed questions, each judged question missed being put in them.
  Revisions& revisions() { return *m_revisions; }
  const QString& chemin() const { return m_chemin; }
  // The connection the notebook writes through (the tests read the file through it).
  QSqlDatabase base() const { return QSqlDatabase::database(m_connexion, false); }

 private:
  CarnetSqlite(QString connexion, QString chemin);
  // A write failed: the notebook stops, says why once, and leaves the file as it is.
  void panne(const QSqlError& e);
  bool tenu() const { return m_avis.isEmpty(); }

  QString m_connexion, m_chemin;
  QStringList m_intitules;
  QString m_avis;
  qint64 m_serie = -1;  // the run in progress, or -1
  int m_activite = -1;
  std::unique_ptr<QSqlQuery> m_ajoutQuestion;
  HorlogeCalendrier m_calendrier;
  std::unique_ptr<Revisions> m_revisions;
};

}  // namespace carnet
