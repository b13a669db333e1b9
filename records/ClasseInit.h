// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The administrator's commands on a class's server. `zepharo --classe-init URL` creates or brings
// up to date the class's schema and its two roles, named from the database (base_eleve, whose
// members may only add their own results, and base_prof, which reads them); run again, it changes
// nothing and says so. `--classe-purge URL --avant DATE` deletes the results older than a day;
// `--classe-efface-eleve URL LOGIN` deletes one pupil's results and login.
#include <QSqlDatabase>
#include <QString>
#include <QTextStream>
#include <QVariantList>
#include <functional>

#include "records/ClasseAdresse.h"
#include "records/ClasseSchema.h"

namespace records {

// A statement the server refused, with its message.
struct EchecServeur {
  QString message;
};
// Runs a statement (bound values, if any), or throws EchecServeur.
void executeSql(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs = {});
// The first column of the first row (null without a row), or throws EchecServeur.
QVariant valeurSql(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs = {});

// Opens the address's connection and runs `travail` in one transaction, committed when it
// returns, rolled back when it throws EchecServeur. The exit code: 0 done, 1 the server refused
// or could not be reached (the message begins with `echec`), 2 a bad address. `besoin`, if
// given, says what the command needs when the server finds the login's rights short.
int enTransaction(const QString& url, const QString& echec, QTextStream& erreurs,
                  const std::function<void(QSqlDatabase&, const AdresseClasse&)>& travail,
                  const QString& besoin = {});

// The first statements of an administrator's transaction: the server's notices kept back,
// literals read as standard, one administrator's command at a time.
void seulAdministrateur(QSqlDatabase& db);
// The commands that stand on the class's tables first check that the schema is this program's;
// the class's roles, or throws EchecServeur.
RolesClasse classePrete(QSqlDatabase& db);

// Gives the exit code: 0 done (or nothing to do), 1 the server refused or could not be reached,
// 2 a bad address.
int initialiseClasse(const QString& url, QTextStream& sortie, QTextStream& erreurs);
// DATE is AAAA-MM-JJ: the questions and runs of the days before it go (at midnight, the
// server's time zone). Exit codes as above, 2 also for a bad date.
int purgeClasse(const QString& url, const QString& avant, QTextStream& sortie,
                QTextStream& erreurs);
int effaceEleve(const QString& url, const QString& login, QTextStream& sortie,
                QTextStream& erreurs);

}  // namespace records
