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

// A wrong answer to "n + 1 =", the n-th question of a run, as the class's tests send it.
inline QuestionJugee questionDeClasse(int numero) {
  return {0,
          numero,
          QStringLiteral("%1 + 1 =").arg(numero),
          QStringLiteral("0"),
          QString::number(numero + 1),
          Verdict::Faux,
          2,
          {QStringLiteral("On ajoute 1.")}};
}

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

// A CSV reader after RFC 4180, with ';' as the separator: quoted fields may hold separators,
// line breaks and doubled quotes. Fails on a quote inside an unquoted field or an unclosed quote.
inline bool litCsv(const QString& texte, std::vector<QStringList>& lignes) {
  lignes.clear();
  QStringList ligne;
  QString champ;
  bool entreGuillemets = false, guillemete = false;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (entreGuillemets) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < texte.size() && texte[i + 1] == QLatin1Char('"')) {
          champ += c;
          ++i;
        } else {
          entreGuillemets = false;
        }
      } else {
        champ += c;
      }
    } else if (c == QLatin1Char('"')) {
      if (!champ.isEmpty() || guillemete) return false;
      entreGuillemets = guillemete = true;
    } else if (c == QLatin1Char(';')) {
      ligne << champ;
      champ.clear();
      guillemete = false;
    } else if (c == QLatin1Char('\r') && i + 1 < texte.size() &&
               texte[i + 1] == QLatin1Char('\n')) {
      ligne << champ;
      lignes.push_back(ligne);
      ligne.clear();
      champ.clear();
      guillemete = false;
      ++i;
    } else {
      if (guillemete) return false;
      champ += c;
    }
  }
  return !entreGuillemets && champ.isEmpty() && ligne.isEmpty();
}
