// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's window (`zepharo --professeur`), in the system's own look: a group chosen from the
// class list, its pupils' figures by activity in a table sorted and filtered by a click or a key,
// the pupils with no work since a day set apart, one pupil's progress by week, grades and errors
// with their corrections, what the group misses most, and the PDF and CSV report of what is on
// screen. Every query runs on its worker's thread (professeur/Travailleur.h); the rows the pupils
// send appear as they come.
#include <QMainWindow>
#include <QThread>

#include "professeur/Travailleur.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class QTableWidget;
class QSpinBox;
class QPushButton;
class QChartView;

namespace professeur {

class ModeleGroupe;
class VueCorrection;

class FenetreProfesseur : public QMainWindow {
  Q_OBJECT
 public:
  explicit FenetreProfesseur(const records::AdresseClasse& adresse, QWidget* parent = nullptr);
  ~FenetreProfesseur() override;

  // For the tests and the pictures: what a teacher reaches with the mouse or the keyboard.
  void choisitGroupe(const QString& groupe);
  void montreEleve(const QString& login);
  // Writes the report of what is on screen; the answer comes in the status line.
  void exporte(const QString& chemin, bool pdf);
  ModeleGroupe& modele() { return *m_modele; }
  QSortFilterProxyModel& proxy() { return *m_proxy; }
  QTableView& table() { return *m_table; }
  QTabWidget& onglets() { return *m_onglets; }
  QString texteEtat() const;
  QString texteMessage() const;
  QString texteSansTravail() const;
  int lecturesDeGroupe() const { return m_travailleur ? m_travailleur->lecturesDeGroupe() : 0; }
  bool groupeAffiche() const { return m_groupeAffiche; }
  bool eleveAffiche() const { return m_eleveAffiche; }
  QListWidget& listeErreurs() { return *m_erreurs; }
  QTableWidget& tableNotes() { return *m_notes; }
  QTableWidget& tableManquees() { return *m_manquees; }
  VueCorrection& correctionEleve() { return *m_correctionEleve; }
  VueCorrection& correctionGroupe() { return *m_correctionGroupe; }
  QChartView& graphique() { return *m_graphique; }
  QString titreEleve() const;  // "Alice Martin : 1 série, 1 erreur gardée."
  QDateEdit& dateSansTravail() { return *m_depuis; }
  // The sessions: one made from the form's values as they stand, the group's list, one's pupils.
  void creeSeance();
  // The report of the session chosen in the list.
  void exporteSeance(const QString& chemin, bool pdf);
  void montreSeance(int ligne);
  QListWidget& listeSeances() { return *m_seances; }
  QTableWidget& tableSeance() { return *m_etatSeance; }
  QListWidget& activitesSeance() { return *m_activitesSeance; }
  QListWidget& elevesTempsSeance() { return *m_elevesTemps; }
  QComboBox& tempsChoisis() { return *m_tempsChoisis; }
  QSpinBox& bonnesSeance() { return *m_bonnes; }
  QDateEdit& finSeance() { return *m_finSeance; }
  QCheckBox& melangeSeance() { return *m_melange; }
  bool seancesAffichees() const { return m_seancesAffichees; }
  bool seanceAffichee() const { return m_seanceAffichee; }
  QString texteSeance() const;
  QLineEdit& filtre() { return *m_filtre; }

 signals:
  void exporteFini(bool reussi, const QString& message);

 private:
  void construis();
  void demandeGroupe();
  void recoisGroupes(const QStringList& groupes);
  void recoisGroupe(const VueGroupe& v);
  void recoisEleve(const VueEleve& v);
  void recoisNouvelles(const Nouvelles& n);
  void metAJourSansTravail();
  void remplisEleves();
  void trie(int colonne);
  void demandeExport(bool pdf);
  void montreErreur(int ligne);
  void montreManquee(int ligne);
  QWidget* construisSeances();
  void demandeSeances();
  void recoisSeances(const VueSeances& v);
  void recoisSeance(const VueSeance& v);
  void supprimeSeance();
  void demandeExportSeance(bool pdf);
  records::FiltreBilan filtreBilan() const;
  template <typename F>
  void auTravailleur(F&& f);

  QThread m_fil;
  Travailleur* m_travailleur = nullptr;
  int m_jeton = 0, m_jetonEleve = 0;
  bool m_groupeAffiche = false, m_eleveAffiche = false;
  ModeleGroupe* m_modele = nullptr;
  QSortFilterProxyModel* m_proxy = nullptr;
  QComboBox *m_groupes = nullptr, *m_activites = nullptr, *m_eleves = nullptr;
  QDateEdit* m_depuis = nullptr;
  QCheckBox* m_compte = nullptr;
  QLineEdit* m_filtre = nullptr;
  QTabWidget* m_onglets = nullptr;
  QTableView* m_table = nullptr;
  QLabel *m_sansTravail = nullptr, *m_etat = nullptr, *m_message = nullptr, *m_titreEleve = nullptr,
         *m_sortes = nullptr;
  QChartView* m_graphique = nullptr;
  QTableWidget *m_semaines = nullptr, *m_notes = nullptr, *m_manquees = nullptr;
  QListWidget* m_erreurs = nullptr;
  VueCorrection *m_correctionEleve = nullptr, *m_correctionGroupe = nullptr;
  VueEleve m_vueEleve;
  std::vector<records::QuestionManquee> m_vueManquees;
  QString m_groupeVoulu;
  // The sessions' tab.
  int m_jetonSeances = 0, m_jetonSeance = 0;
  bool m_seancesAffichees = false, m_seanceAffichee = false;
  std::vector<records::Seance> m_vueSeances;
  QListWidget *m_seances = nullptr, *m_activitesSeance = nullptr, *m_elevesTemps = nullptr;
  QTableWidget* m_etatSeance = nullptr;
  QLabel *m_resumeSeance = nullptr, *m_titreSeance = nullptr;
  QCheckBox* m_melange = nullptr;
  QSpinBox *m_bonnes = nullptr, *m_rapidite = nullptr;
  QComboBox *m_tempsSeance = nullptr, *m_tempsChoisis = nullptr;
  QDateEdit *m_debutSeance = nullptr, *m_finSeance = nullptr;
};

}  // namespace professeur
