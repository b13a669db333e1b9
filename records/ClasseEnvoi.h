// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sender: on its own thread, with its own SQLite connection to the outbox and its own
// PostgreSQL connection, held only while it has rows to send, it sends what the outbox holds. A lot
// leaves the outbox only once the server has committed it; a lot sent twice is kept once there (the
// key of a question is its run and its number). When the server cannot take it, the sender waits
// longer each time before it tries again, so that thirty machines do not storm a server that is
// down, nor three hundred one that has no connection left for them (SQL state 53300).
#include <QObject>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QString>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>

#include "records/ClasseAdresse.h"
#include "records/ClasseBoite.h"
#include "records/ClasseSeances.h"

namespace records {

struct ReglagesEnvoi {
  AdresseClasse adresse;
  QString motDePasse;  // empty: libpq finds it (~/.pgpass, PGPASSFILE)
  // The configuration's password file (mot_de_passe_fichier): read again at each try, so that a
  // file mended while the program runs is taken at the next one. It wins over `motDePasse`.
  QString fichierMotDePasse;
  QString cheminBoite;     // the notebook's file
  int delaiMinMs = 1000;   // the first wait after a failure
  int delaiMaxMs = 60000;  // the longest
  int lotMax = 500;        // rows per transaction
};

// What the sender knows, told to the window's thread.
struct EtatEnvoi {
  int enAttente = 0;  // rows in the outbox
  QString raison;     // why they wait (server down, password refused ...); empty when sending
  bool identifiant = false;  // the pupil's login is missing, or refused with its password
};

class Expediteur : public QObject {
  Q_OBJECT
 public:
  explicit Expediteur(ReglagesEnvoi r);
  ~Expediteur() override;

  // Called on the sender's thread through queued calls.
  Q_INVOKABLE void demarre();
  // New rows are in the outbox.
  Q_INVOKABLE void signale();
  // The pupil's login to connect with, from now on; tried at once.
  Q_INVOKABLE void identifie(const QString& login);
  // Reads the sessions of work open on that day for the pupil's login, on this thread's
  // connection, opened for it when nothing is being sent. A server that cannot be reached now is
  // read again once rows go through.
  Q_INVOKABLE void litSeances(const QDate& jour);
  Q_INVOKABLE void arrete();

 signals:
  void etat(int enAttente, const QString& raison, bool identifiant);
  void seances(const std::vector<records::Seance>& ouvertes);

 private:
  void essaie();
  // Opens the server's connection and checks the schema's version.
  bool connecte(QString& erreur);
  // Sends a lot in one transaction. False on failure; `refusee` is then the index of a row
  // the server refused for what it holds (-1 when the failure is the connection's or the
  // server's).
  bool envoie(const std::vector<LigneEnvoi>& lot, QString& erreur, int& refusee);
  // What the window is told while nothing waits: the refused rows, if any.
  QString noteRefusees();
  void echec(const QString& raison);
  void ferme();
  // The sessions asked for and not yet read, read now if the server can be reached.
  void lisSeances();

  ReglagesEnvoi m_r;
  std::unique_ptr<BoiteEnvoi> m_boite;
  QString m_connexion;
  bool m_connecte = false;
  QTimer* m_relance = nullptr;
  int m_delai = 0;  // the wait before the next try, 0 while the server takes rows
  QString m_raison;
  bool m_arrete = false;
  bool m_sansServeur = false;   // the address cannot be used, or names no login yet
  bool m_identifiant = false;   // the login is missing or was refused
  bool m_seancesALire = false;  // asked for and not read yet
  bool m_seanceRefusee = false;  // the row the server refused named a session it does not have
  QDate m_jourSeances;
};

// The sender's thread and its object; the window's side calls `signale` after each row.
class EnvoiClasse : public QObject {
  Q_OBJECT
 public:
  EnvoiClasse(ReglagesEnvoi r, std::function<void(const EtatEnvoi&)> surEtat);
  // Stops the sender. A sender held by a server that does not answer is not waited for
  // longer than a moment: what it has not sent stays in the outbox for the next start.
  ~EnvoiClasse() override;
  void signale();
  void identifie(const QString& login);
  // Asks the sender for the sessions open on that day; `surSeances` has them, on this thread.
  void litSeances(const QDate& jour);
  void surSeances(std::function<void(const std::vector<Seance>&)> f) {
    m_surSeances = std::move(f);
  }
  const EtatEnvoi& dernierEtat() const { return m_etat; }

 private:
  QThread* m_fil;  // left to the process's end if it cannot stop in time
  Expediteur* m_expediteur;
  EtatEnvoi m_etat;
  std::function<void(const EtatEnvoi&)> m_surEtat;
  std::function<void(const std::vector<Seance>&)> m_surSeances;
};

}  // namespace records
