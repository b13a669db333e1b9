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

namespace records {

// [classe] in ~/.config/zepharo/zepharo.conf or /etc/xdg/zepharo/zepharo.conf (the user's
// file wins): url= the pupil role's address, groupe= the class ("4e B"), eleve= the pupil's
// name, mot_de_passe_fichier= a file holding the password (mode 600), when ~/.pgpass is not
// used.
struct ReglagesClasse {
  QString url, groupe, eleve, fichierMotDePasse;
  bool actif() const { return !url.trimmed().isEmpty(); }
  static ReglagesClasse lus();
};

// The pupil's name: the one configured, else the account's full name, else the login name.
QString nomEleve(const QString& configure);

// The window's status text for the sender's state: empty while everything goes.
QString texteEtat(const EtatEnvoi& e);

// A status text in two parts: the short line the menu shows, and the whole of it, what is wrong
// and where, for its tooltip. Joined by a line feed (see Form1::afficheEtatClasse).
QString etatEnDeuxParties(const QString& ligne, const QString& detail);

class RegistreClasse : public Registre {
 public:
  // `afficheEtat` is called on the window's thread with the status text when it changes (a
  // short line, then possibly its detail after a line feed).
  RegistreClasse(const ReglagesClasse& c, ReglagesEnvoi envoi,
                 std::function<void(const QString&)> afficheEtat);
  ~RegistreClasse() override;

  // The registre of the configuration's class, with the warnings to show once (a bad
  // address, a password file others may read ...). The outbox is kept in any case.
  static std::unique_ptr<RegistreClasse> cree(const ReglagesClasse& c,
                                              std::function<void(const QString&)> afficheEtat,
                                              QStringList& avertissements);

  void debutSerie(int activite) override;
  void questionJugee(const QuestionJugee& q) override;
  void finSerie(FinDeSerie fin, const QString& note) override;

  QString etat() const { return m_texte; }
  // The rows in the outbox (read on the window's thread), -1 without an outbox.
  int enAttente() { return m_boite.enAttente(); }
  // Why the outbox could not be opened (nothing is recorded then); empty when it is open.
  const QString& erreurBoite() const { return m_erreurBoite; }

 private:
  void ajoute(LigneEnvoi l);
  // Shows the sender's status with the standing note (no group), if any.
  void montre(const QString& etat);

  QString m_eleve, m_groupe, m_poste;
  BoiteEnvoi m_boite;
  QString m_erreurBoite;
  std::unique_ptr<EnvoiClasse> m_envoi;
  std::function<void(const QString&)> m_afficheEtat;
  QString m_texte, m_note, m_detailNote;
  QUuid m_serie;
  int m_activite = -1;
  QString m_debut;
};

}  // namespace records
