// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One login per pupil. `zepharo --classe-eleves URL liste.csv`, with an administrator's
// connection, reads the class list (nom;prénom;groupe, UTF-8, as a spreadsheet in French writes
// it) and makes a login for each pupil not yet listed, member of the pupils' role, with a
// generated password. The server keeps only the password's SCRAM verifier, made here: the
// password itself is never sent, and lives only on the printed slips (a PDF beside the list,
// mode 600, one slip per new pupil). Run again with a changed list, it adds the new pupils, says
// which are no longer in it, and changes no password unless asked
// (`--nouveau-mot-de-passe LOGIN`).
#include <QByteArray>
#include <QString>
#include <QTextStream>
#include <vector>

#include "records/ClasseModule.h"

namespace records {

struct EleveListe {
  QString nom, prenom, groupe;
};

// Reads a class list: one pupil a line, three fields separated by `;` (a field in double quotes
// may hold one, "" standing for a quote), an optional header line (nom;prénom;groupe), blank
// lines skipped, CRLF or LF. False with a French message naming the line at fault.
bool lisListe(const QByteArray& contenu, std::vector<EleveListe>& eleves, QString& erreur);

// The short part of a login from the pupil's names: the first name's initial and the name, in
// lower case letters and digits without accents ("Élodie Le Gall" gives "elegall").
QString loginCourt(const QString& prenom, const QString& nom);

// A password of 12 letters and digits that cannot be mistaken for each other, in three groups
// ("k7pm-x3qa-9fte"), drawn from the system's cryptographic source.
QString motDePasseAleatoire();

// The verifier PostgreSQL keeps for a password (SCRAM-SHA-256, 4096 rounds, a random salt).
QString verificateurScram(const QString& motDePasse);

// A slip: what the pupil is given on paper.
struct FicheEleve {
  QString nom, prenom, groupe, login, motDePasse;
};

// The PDF of slips beside the list ("liste.csv" gives "liste-fiches.pdf").
QString cheminFiches(const QString& liste);

// Gives the exit code: 0 done, 1 the server refused or the files could not be read or written,
// 2 a bad address or list. `fiches`, when given, receives the slips written.
int elevesClasse(const DemandeEleves& d, QTextStream& sortie, QTextStream& erreurs,
                 std::vector<FicheEleve>* fiches = nullptr);

}  // namespace records
