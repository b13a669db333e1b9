// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's entry points in the records module (libzepharo-records.so; the notebook's are in
// Module.h). The program loads it, and with it Qt SQL, only when a class is configured, a class
// command is asked for or the notebook is on: without them the program never loads Qt SQL. Each
// entry point is a plain C function looked up by name.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "app/Registre.h"

namespace records {

// `zepharo --bilan`: the report of a class's server (`url`), filtered, to the files named.
struct DemandeBilan {
  QString url, groupe, depuis, activite, pdf, csv;
  QString seance{};  // a session of work's id: its questions only
};

// `zepharo --classe-eleves URL LISTE.csv [--nouveau-mot-de-passe LOGIN]`.
struct DemandeEleves {
  QString url, liste, nouveauMotDePasse;
};

// [classe] of zepharo.conf, as the program read it: url= the class's server (the pupil's login
// is the one kept in ~/.pgpass), mot_de_passe_fichier= a file holding the password (mode 600),
// when ~/.pgpass is not used. The pupil's name and group are the class list's, on the server.
struct ReglagesClasse {
  QString url, fichierMotDePasse;
  // The pupil's login when the address names none: the one kept in ~/.pgpass for this server
  // (cli/Pgpass.h). Empty: the sender waits until one is given (zepharo_identifie_classe).
  QString login;
  // Called on the window's thread when the sender finds no login, or the server refuses it or
  // its password: the window asks the pupil for them.
  std::function<void()> demandeIdentifiant;
  // Called on the window's thread with the sessions of work open today for the pupil, the last
  // day nearest first, each time the server has given them (at start and when the pupil comes
  // back to the menu).
  std::function<void(const std::vector<SeanceOuverte>&)> afficheSeances{};
  bool actif() const { return !url.trimmed().isEmpty(); }
};

}  // namespace records

extern "C" {
// The registre of the class configured in [classe], or null when no address is set. The status
// text goes to `afficheEtat` on the window's thread; what to say once at start-up is appended
// to `avertissements`. Deleted through zepharo_ferme_classe.
using OuvreClasse = Registre* (*)(const records::ReglagesClasse* reglages,
                                  const std::function<void(const QString&)>* afficheEtat,
                                  QStringList* avertissements);
using FermeClasse = void (*)(Registre*);
// The pupil's login, typed once in the window: the sender takes it and tries at once.
using IdentifieClasse = void (*)(Registre*, const QString* login);
// `--classe-init URL` and `--bilan`: the exit code, with what to print.
using InitialiseClasse = int (*)(const QString* url, QString* sortie, QString* erreurs);
// `--classe-eleves`, `--classe-purge URL --avant DATE` (the date as `valeur`) and
// `--classe-efface-eleve URL LOGIN` (the login as `valeur`).
using ElevesClasse = int (*)(const records::DemandeEleves* demande, QString* sortie,
                             QString* erreurs);
using AdministreClasse = int (*)(const QString* url, const QString* valeur, QString* sortie,
                                 QString* erreurs);
using BilanClasse = int (*)(const records::DemandeBilan* demande, QString* sortie,
                            QString* erreurs);
}

// The names the entry points are looked up by.
#define ZEPHARO_OUVRE_CLASSE "zepharo_ouvre_classe"
#define ZEPHARO_FERME_CLASSE "zepharo_ferme_classe"
#define ZEPHARO_IDENTIFIE_CLASSE "zepharo_identifie_classe"
#define ZEPHARO_INITIALISE_CLASSE "zepharo_initialise_classe"
#define ZEPHARO_BILAN_CLASSE "zepharo_bilan_classe"
#define ZEPHARO_ELEVES_CLASSE "zepharo_eleves_classe"
#define ZEPHARO_PURGE_CLASSE "zepharo_purge_classe"
#define ZEPHARO_EFFACE_ELEVE "zepharo_efface_eleve"
