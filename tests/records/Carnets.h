// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the notebook's tests: a notebook in a folder of its own, and a run played in a
// window with the notebook as its registre.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "records/Carnet.h"
#include "support/Aides.h"
#include "support/Fenetre.h"

struct DossierCarnet {
  DossierCarnet() { EXPECT_TRUE(racine.isValid()); }
  QString chemin() const { return racine.filePath(QStringLiteral("zepharo/carnet.sqlite")); }
  std::unique_ptr<carnet::CarnetSqlite> ouvre(QString* message = nullptr) {
    QString m;
    auto c = carnet::CarnetSqlite::ouvre(chemin(), m);
    if (message) *message = m;
    return c;
  }
  QTemporaryDir racine;
};

// One value read from the notebook's file through its own connection.
inline QVariant litUne(const QSqlDatabase& db, const QString& requete) {
  QSqlQuery q(db);
  if (!q.exec(requete) || !q.next()) return {};
  return q.value(0);
}

inline QByteArray contenu(const QString& chemin) {
  QFile f(chemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
