// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseInit.h"

#include <QSqlError>
#include <QSqlQuery>

#include "records/ClasseAdresse.h"
#include "records/ClasseSchema.h"

namespace records {

namespace {

const QString Connexion = QStringLiteral("zepharo-classe-init");

struct Echec {
  QString message;
};

void execute(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs = {}) {
  QSqlQuery q(db);
  // A statement with no value (the schema's, fixed texts of the program) runs as it is:
  // the server prepares no DDL.
  if (valeurs.isEmpty()) {
    if (!q.exec(sql)) throw Echec{q.lastError().text()};
    return;
  }
  if (!q.prepare(sql)) throw Echec{q.lastError().text()};
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) throw Echec{q.lastError().text()};
}

QVariant valeur(QSqlDatabase& db, const QString& sql, const QVariantList& valeurs = {}) {
  QSqlQuery q(db);
  if (!q.prepare(sql)) throw Echec{q.lastError().text()};
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) throw Echec{q.lastError().text()};
  return q.next() ? q.value(0) : QVariant();
}

// Runs the whole set-up in one transaction; returns what it changed, one line each.
QStringList metsAJour(QSqlDatabase& db) {
  QStringList faits;
  // The server's notices ("already exists, skipping") are not for the teacher.
  execute(db, QStringLiteral("SET LOCAL client_min_messages = warning"));
  // Two teachers running it at once wait for each other.
  execute(db, QStringLiteral("SELECT pg_advisory_xact_lock(7345001)"));
  // The roles belong to the whole server: they may exist already from another class's base.
  // They log in with the password an administrator gives them (\password in psql), or as the
  // server's pg_hba.conf allows; members may be added with GRANT zepharo_prof TO ....
  for (const QString& role : {QStringLiteral("zepharo_eleve"), QStringLiteral("zepharo_prof")}) {
    if (valeur(db, QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role})
            .toInt() == 0) {
      // A role's name cannot be bound; these two are constants of the program.
      execute(db,
              QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE").arg(role));
      faits << QStringLiteral("rôle %1 créé").arg(role);
    }
  }
  for (const QString& sql : amorceServeur()) execute(db, sql);
  const int avant = valeur(db, QStringLiteral("SELECT version FROM zepharo.version")).toInt();
  const auto& etapes = etapesServeur();
  if (avant > static_cast<int>(etapes.size()))
    throw Echec{QStringLiteral("le schéma du serveur (version %1) est plus récent que ce "
                               "programme (version %2) : il n’est pas modifié")
                    .arg(avant)
                    .arg(etapes.size())};
  for (int v = avant + 1; v <= static_cast<int>(etapes.size()); ++v) {
    for (const QString& sql : etapes[static_cast<size_t>(v - 1)]) execute(db, sql);
    faits << QStringLiteral("schéma mis à la version %1").arg(v);
  }
  execute(db, QStringLiteral("UPDATE zepharo.version SET version = ?"),
          {static_cast<int>(etapes.size())});
  return faits;
}

}  // namespace

int initialiseClasse(const QString& url, QTextStream& sortie, QTextStream& erreurs) {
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
      erreurs << "zepharo : classe non préparée : " << erreur << ".\n";
      return 1;
    }
    try {
      if (!db.transaction()) throw Echec{db.lastError().text()};
      const QStringList faits = metsAJour(db);
      if (!db.commit()) throw Echec{db.lastError().text()};
      if (faits.isEmpty())
        sortie << "Classe déjà prête sur " << a.affichee() << " (schéma version "
               << versionServeur() << ") : rien n’a changé.\n";
      else
        sortie << "Classe prête sur " << a.affichee() << " : " << faits.join(QStringLiteral(", "))
               << ".\n";
    } catch (const Echec& e) {
      db.rollback();
      QString raison = expliqueErreur(e.message, a);
      // Roles are made and the schema set up: a login that may not is told what it needs.
      if (raison.startsWith(QLatin1String("droits insuffisants")))
        raison += QStringLiteral(" : --classe-init demande un rôle qui peut créer des rôles "
                                 "(CREATEROLE) et qui a le droit CREATE sur la base (son "
                                 "propriétaire)");
      erreurs << "zepharo : classe non préparée : " << raison << ".\n";
      code = 1;
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(Connexion);
  return code;
}

}  // namespace records
