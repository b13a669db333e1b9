// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseInit.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

#include "records/ClasseAdresse.h"
#include "records/ClasseSchema.h"

namespace records {

namespace {

const QString Connexion = QStringLiteral("zepharo-classe-admin");

// Runs the whole set-up in one transaction; returns what it changed, one line each.
QStringList metsAJour(QSqlDatabase& db) {
  QStringList faits;
  seulAdministrateur(db);
  // The roles are named from the database's own name, as the server writes it.
  const RolesClasse roles =
      RolesClasse::de(valeurSql(db, QStringLiteral("SELECT current_database()")).toString());
  if (!roles.erreur.isEmpty()) throw EchecServeur{roles.erreur};
  // The teacher's role logs in with the password an administrator gives it (\password in
  // psql), or as the server's pg_hba.conf allows; members may be added with GRANT. The
  // pupils' role logs in no more: each pupil's login is a member of it (--classe-eleves).
  const struct {
    QString nom, attributs;
  } aCreer[] = {
      {roles.eleve, QStringLiteral("NOLOGIN")},
      {roles.prof, QStringLiteral("LOGIN")},
  };
  for (const auto& r : aCreer) {
    if (valeurSql(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {r.nom})
            .toInt() == 0) {
      // A role's name cannot be bound: it is quoted as an identifier.
      executeSql(db, QStringLiteral("CREATE ROLE %1 %2 NOSUPERUSER NOCREATEDB NOCREATEROLE")
                         .arg(identifiant(r.nom), r.attributs));
      faits << QStringLiteral("rôle %1 créé").arg(r.nom);
    }
  }
  for (const QString& sql : amorceServeur()) executeSql(db, sql);
  const int avant = valeurSql(db, QStringLiteral("SELECT version FROM zepharo.version")).toInt();
  const auto etapes = etapesServeur(roles);
  if (avant > static_cast<int>(etapes.size()))
    throw EchecServeur{QStringLiteral("le schéma du serveur (version %1) est plus récent que ce "
                                      "programme (version %2) : il n’est pas modifié")
                           .arg(avant)
                           .arg(etapes.size())};
  for (int v = avant + 1; v <= static_cast<int>(etapes.size()); ++v) {
    for (const QString& sql : etapes[static_cast<size_t>(v - 1)]) executeSql(db, sql);
    faits << QStringLiteral("schéma mis à la version %1").arg(v);
  }
  executeSql(db, QStringLiteral("UPDATE zepharo.version SET version = ?"),
             {static_cast<int>(etapes.size())});
  return faits;
}

}  // namespace

void executeSql(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs) {
  QSqlQuery q(db);
  // A statement with no value (the schema's, fixed texts of the program) runs as it is:
  // the server prepares no DDL.
  if (valeurs.isEmpty()) {
    if (!q.exec(sql)) throw EchecServeur{q.lastError().text()};
    return;
  }
  if (!q.prepare(sql)) throw EchecServeur{q.lastError().text()};
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) throw EchecServeur{q.lastError().text()};
}

QVariant valeurSql(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs) {
  QSqlQuery q(db);
  if (!q.prepare(sql)) throw EchecServeur{q.lastError().text()};
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) throw EchecServeur{q.lastError().text()};
  return q.next() ? q.value(0) : QVariant();
}

int enTransaction(const QString& url, const QString& echec, QTextStream& erreurs,
                  const std::function<void(QSqlDatabase&, const AdresseClasse&)>& travail,
                  const QString& besoin) {
  const AdresseClasse a = AdresseClasse::lue(url);
  if (!a.valide()) {
    erreurs << "zepharo : " << a.erreur << ".\n";
    return 2;
  }
  int code = 0;
  {
    QString erreur;
    QSqlDatabase db = ouvreServeur(a, Connexion, QString(), erreur);
    if (!db.isValid()) {
      erreurs << "zepharo : " << echec << " : " << erreur << ".\n";
      return 1;
    }
    try {
      if (!db.transaction()) throw EchecServeur{db.lastError().text()};
      travail(db, a);
      if (!db.commit()) throw EchecServeur{db.lastError().text()};
    } catch (const EchecServeur& e) {
      db.rollback();
      QString raison = expliqueErreur(e.message, a);
      // A login that may not do what the command does is told what it needs.
      if (!besoin.isEmpty() && raison.startsWith(QLatin1String("droits insuffisants")))
        raison += QStringLiteral(" : ") + besoin;
      erreurs << "zepharo : " << echec << " : " << raison << ".\n";
      code = 1;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(Connexion);
  return code;
}

int initialiseClasse(const QString& url, QTextStream& sortie, QTextStream& erreurs) {
  QString fait;
  const int code = enTransaction(
      url, QStringLiteral("classe non préparée"), erreurs,
      [&](QSqlDatabase& db, const AdresseClasse& a) {
        const QStringList faits = metsAJour(db);
        if (faits.isEmpty())
          fait = QStringLiteral("Classe déjà prête sur %1 (schéma version %2) : rien n’a changé.\n")
                     .arg(a.affichee())
                     .arg(versionServeur());
        else
          fait = QStringLiteral("Classe prête sur %1 : %2.\n")
                     .arg(a.affichee(), faits.join(QStringLiteral(", ")));
      },
      // Roles are made and the schema set up.
      QStringLiteral("--classe-init demande un rôle qui peut créer des rôles (CREATEROLE) et qui a "
                     "le droit CREATE sur la base (son propriétaire)"));
  // Said once the transaction is committed, not before.
  if (code == 0) sortie << fait;
  return code;
}

void seulAdministrateur(QSqlDatabase& db) {
  // The server's notices ("already exists, skipping") are not for the teacher.
  executeSql(db, QStringLiteral("SET LOCAL client_min_messages = warning"));
  // The literals made here are read with a backslash standing for itself.
  executeSql(db, QStringLiteral("SET LOCAL standard_conforming_strings = on"));
  // Two teachers running a command at once wait for each other.
  executeSql(db, QStringLiteral("SELECT pg_advisory_xact_lock(7345001)"));
}

RolesClasse classePrete(QSqlDatabase& db) {
  const QVariant v =
      valeurSql(db, QStringLiteral("SELECT (SELECT version FROM zepharo.version) FROM pg_namespace "
                                   "WHERE nspname = 'zepharo'"));
  if (v.isNull() || v.toInt() < versionServeur())
    throw EchecServeur{QStringLiteral("classe non préparée ou schéma ancien sur ce serveur "
                                      "(zepharo --classe-init d’abord)")};
  return RolesClasse::de(valeurSql(db, QStringLiteral("SELECT current_database()")).toString());
}

int purgeClasse(const QString& url, const QString& avant, QTextStream& sortie,
                QTextStream& erreurs) {
  const QDate jour = QDate::fromString(avant, Qt::ISODate);
  if (!jour.isValid() || avant.size() != 10) {
    erreurs << "zepharo : date « " << avant << " » invalide (attendu : AAAA-MM-JJ).\n";
    return 2;
  }
  QString fait;
  const int code = enTransaction(
      url, QStringLiteral("résultats non effacés"), erreurs,
      [&](QSqlDatabase& db, const AdresseClasse& a) {
        seulAdministrateur(db);
        classePrete(db);
        const QString date = jour.toString(Qt::ISODate);
        QSqlQuery q(db);
        auto efface = [&](const QString& sql) {
          if (!q.prepare(sql)) throw EchecServeur{q.lastError().text()};
          q.addBindValue(date);
          if (!q.exec()) throw EchecServeur{q.lastError().text()};
          return q.numRowsAffected();
        };
        const int questions =
            efface(QStringLiteral("DELETE FROM zepharo.question WHERE moment < CAST(? AS date)"));
        const int series =
            efface(QStringLiteral("DELETE FROM zepharo.serie WHERE fin < CAST(? AS date)"));
        efface(QStringLiteral("DELETE FROM zepharo.debit WHERE minute < CAST(? AS date)"));
        fait = QStringLiteral("Résultats d’avant le %1 effacés sur %2 : %3 questions, %4 séries.\n")
                   .arg(jour.toString(QStringLiteral("dd/MM/yyyy")), a.affichee())
                   .arg(questions)
                   .arg(series);
      });
  if (code == 0) sortie << fait;
  return code;
}

int effaceEleve(const QString& url, const QString& login, QTextStream& sortie,
                QTextStream& erreurs) {
  QString fait;
  const int code = enTransaction(
      url, QStringLiteral("élève non effacé"), erreurs,
      [&](QSqlDatabase& db, const AdresseClasse& a) {
        seulAdministrateur(db);
        const RolesClasse roles = classePrete(db);
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral(
                "SELECT prenom || ' ' || nom, groupe FROM zepharo.eleve WHERE login = ?")))
          throw EchecServeur{q.lastError().text()};
        q.addBindValue(login);
        if (!q.exec()) throw EchecServeur{q.lastError().text()};
        if (!q.next())
          throw EchecServeur{QStringLiteral("« %1 » n’est pas un élève de la classe de %2")
                                 .arg(login, a.affichee())};
        const QString nom = q.value(0).toString(), groupe = q.value(1).toString();
        q.finish();
        int lignes = 0;
        for (const char* table : {"question", "serie"}) {
          // The rows sent under this login, and those a first set-up kept under the pupil's
          // name and group before logins were the pupils' own.
          if (!q.prepare(QStringLiteral("DELETE FROM zepharo.%1 WHERE login = ? OR "
                                        "(login IS NULL AND eleve = ? AND groupe = ?)")
                             .arg(QString::fromLatin1(table))))
            throw EchecServeur{q.lastError().text()};
          q.addBindValue(login);
          q.addBindValue(nom);
          q.addBindValue(groupe);
          if (!q.exec()) throw EchecServeur{q.lastError().text()};
          lignes += q.numRowsAffected();
        }
        executeSql(db, QStringLiteral("DELETE FROM zepharo.debit WHERE login = ?"), {login});
        executeSql(db, QStringLiteral("DELETE FROM zepharo.eleve WHERE login = ?"), {login});
        // Only a login of this class is dropped: its name begins with the database's.
        if (login.startsWith(roles.base + QLatin1Char('.')) &&
            valeurSql(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"),
                      {login})
                    .toInt() == 1)
          executeSql(db, QStringLiteral("DROP ROLE %1").arg(identifiant(login)));
        fait = QStringLiteral("%1 (%2, %3) effacé de %4 : %5 résultats et son login.\n")
                   .arg(nom, groupe, login, a.affichee())
                   .arg(lignes);
      });
  if (code == 0) sortie << fait;
  return code;
}

}  // namespace records
