// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class on a pupil's machine: the [classe] group of the configuration, and the registre
// that puts each judged question and each run's end in the local outbox, then tells the
// sender. Without a class address nothing of this is made.
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>

#include "app/Registre.h"
#include "records/ClasseBoite.h"
#include "records/ClasseEnvoi.h"
#include "records/ClasseModule.h"

namespace records {

// The window's status text for the sender's state: empty while everything goes.
QString texteEtat(const EtatEnvoi& e);

// A status text in two parts: the short line the menu shows, and the whole of it, what is wrong
// and where, for its tooltip. Joined by a line feed (see Form1::afficheEtatClasse).
QString etatEnDeuxParties(const QString& ligne, const QString& detail);

class RegistreClasse : public Registre {
 public:
  // `afficheEtat` is called on the window's thread with the status text when it changes (a
  // short line, then possibly its detail after a line feed).
  RegistreClasse(ReglagesEnvoi envoi, std::function<void(const QString&)> afficheEtat);
  ~RegistreClasse() override;

  // The registre of the configuration's class, with the warnings to show once (a bad
  // address, a password file others may read ...). The outbox is kept in any case.
  static std::unique_ptr<RegistreClasse> cree(const ReglagesClasse& c,
                                              std::function<void(const QString&)> afficheEtat,
                                              QStringList& avertissements);

  void demandeSeances() override;
  void debutSerie(const DebutDeSerie& d) override;
  void questionJugee(const QuestionJugee& q) override;
  void finSerie(FinDeSerie fin, const QString& note) override;

  // The pupil's login, typed in the window when the address and ~/.pgpass named none: the
  // sender connects with it at once.
  void identifie(const QString& login);

  QString etat() const { return m_texte; }
  // The rows in the outbox (read on the window's thread), -1 without an outbox.
  int enAttente() { return m_boite.enAttente(); }
  // Why the outbox could not be opened (nothing is recorded then); empty when it is open.
  const QString& erreurBoite() const { return m_erreurBoite; }

 private:
  void ajoute(LigneEnvoi l);
  // Shows a new status text, once.
  void montre(const QString& etat);

  QString m_poste;
  BoiteEnvoi m_boite;
  QString m_erreurBoite;
  std::unique_ptr<EnvoiClasse> m_envoi;
  std::function<void(const QString&)> m_afficheEtat;
  std::function<void()> m_demandeIdentifiant;
  std::function<void(const std::vector<SeanceOuverte>&)> m_afficheSeances;
  // The session of work the run is done for (empty for none), and the run's nature.
  QString m_seance, m_nature = QStringLiteral("libre");
  bool m_identifiant = false;
  QString m_texte;
  QUuid m_serie;
  int m_activite = -1;
  QString m_debut;
};

}  // namespace records
