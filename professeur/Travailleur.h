// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window's one worker: on a thread of its own, with its own connection to the class's
// server, it runs every query the window asks for and sends the results back by queued signals,
// so that the window never waits on the network. Its connection listens on zepharo_resultats:
// news for the group on screen has it read only the rows received since the last one seen. When
// the server is away it says so, tries again after a growing wait, listens again once back, and
// reads what came meanwhile.
#include <QDateTime>
#include <QObject>
#include <QSqlDatabase>
#include <QTimer>
#include <atomic>

#include "records/ClasseAdresse.h"
#include "records/ClasseBilan.h"
#include "records/ClasseProfesseur.h"
#include "records/ClasseSeances.h"

namespace professeur {

// A group's first view: its pupils' figures, what it misses most, and the kinds of mistake.
struct VueGroupe {
  int jeton = 0;
  records::FiltreProfesseur filtre;
  QDateTime maintenant;
  std::vector<records::ChiffresEleve> lignes;
  std::vector<records::QuestionManquee> manquees;
  std::vector<records::SorteManquee> sortes;
  QString erreur;
};

struct VueEleve {
  int jeton = 0;
  QString login;
  std::vector<records::Semaine> semaines;
  std::vector<records::Serie> series;
  std::vector<records::ErreurEleve> erreurs;
  QString erreur;
};

// A group's sessions; one session's pupils and where each stands in it.
struct VueSeances {
  int jeton = 0;
  QString groupe;
  std::vector<records::Seance> seances;
  QString erreur;
};
struct VueSeance {
  int jeton = 0;
  QString id;
  std::vector<records::EleveSeance> eleves;
  QString erreur;
};

struct Nouvelles {
  int jeton = 0;
  std::vector<records::LigneRecue> lignes;
};

class Travailleur : public QObject {
  Q_OBJECT
 public:
  // The errors a pupil's view lists, its runs.
  static constexpr int ErreursMax = 200, SeriesMax = 200, ManqueesMax = 30;
  // The rows received read at once.
  static constexpr int LotRecus = 2000;
  // Waits between two tries when the server is away, in milliseconds: doubled each time, up to
  // the last.
  static constexpr int AttentePremiere = 1000, AttenteMax = 30000;
  // How often the connection is checked while the server is quiet.
  static constexpr int PoulsMs = 2000;

  explicit Travailleur(const records::AdresseClasse& adresse);
  ~Travailleur() override;

  // All called on the worker's thread (queued).
  void demarre();
  void lisGroupe(const records::FiltreProfesseur& f, int jeton);
  void lisEleve(const QString& login, int jeton);
  void exporte(const records::FiltreBilan& f, const QString& chemin, bool pdf);
  // One session's report (its questions only), as --bilan --seance writes it.
  void exporteSeance(const QString& id, const QString& chemin, bool pdf);
  void lisSeances(const QString& groupe, int jeton);
  void lisSeance(const QString& id, int jeton);
  // Makes the session (or deletes the one of that id), then reads the group's sessions again.
  void creeSeance(const records::Seance& s, int jeton);
  void supprimeSeance(const QString& id, const QString& groupe, int jeton);

  // Full reads of a group since the start: the live news reads only what is new.
  int lecturesDeGroupe() const { return m_lectures; }

 signals:
  void etat(const QString& texte, bool joint);
  void groupesLus(const QStringList& groupes);
  void groupeLu(const professeur::VueGroupe& vue);
  void eleveLu(const professeur::VueEleve& vue);
  void nouvelles(const professeur::Nouvelles& n);
  void exporteFini(bool reussi, const QString& message);
  void seancesLues(const professeur::VueSeances& vue);
  void seanceLue(const professeur::VueSeance& vue);
  // A session made or deleted, or why not.
  void seanceFaite(bool reussi, const QString& message);

 private:
  void perdu(const QString& raison);
  void essaie();
  void ecoute(const QString& canal, int, const QVariant& charge);
  void lisNouvelles();
  void faisGroupe();
  void faisEleve();
  void faisSeance();
  // A failed statement: the connection is checked, and lost when the server does not answer.
  bool verifie();
  // Reads the report and writes it; the message for the window.
  void ecrisBilan(records::Bilan& b, const records::FiltreBilan& f, const QString& chemin,
                  bool pdf);

  records::AdresseClasse m_adresse;
  QString m_nom;
  bool m_joint = false;
  bool m_dejaJoint = false;
  int m_attente = AttentePremiere;
  QDateTime m_perduA;
  QTimer m_reessai, m_pouls, m_groupement;
  // What the window shows: the group (and its token) and the pupil, to read again once back.
  records::FiltreProfesseur m_filtre;
  int m_jetonGroupe = 0, m_jetonEleve = 0;
  bool m_groupeAFaire = false, m_groupeLu = false, m_eleveAFaire = false;
  QString m_login;
  QString m_seance;  // the session on screen, read again as its pupils answer
  int m_jetonSeance = 0;
  records::SuiviRecus m_suivi;
  std::atomic<int> m_lectures = 0;
};

}  // namespace professeur
