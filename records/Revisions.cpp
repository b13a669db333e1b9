// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Revisions.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>

namespace carnet {

// Keeps the review schedule as one table row per question, holding its box and due day. Judgings
// go through one upsert that sets both, or a delete once the last box is passed; the due queries
// compare the stored day with the clock's. A database failure is kept in m_erreur until it is
// replaced or cleared, so a later success does not erase it.
Revisions::Revisions(QString connexion, Clock& horloge)
    : m_connexion(std::move(connexion)), m_horloge(horloge) {}

qint64 Revisions::aujourdhui() { return static_cast<qint64>(std::floor(m_horloge.now())); }

// The box must be 1 to 5, as it indexes the waits from 0: box 3 on day 100 gives day 107.
bool Revisions::place(qint64 question, int boite) {
  QSqlQuery q(base());
  q.prepare(QStringLiteral("INSERT INTO revisions (question, boite, jour) VALUES (?, ?, ?)"
                           " ON CONFLICT (question) DO UPDATE SET boite = excluded.boite,"
                           " jour = excluded.jour"));
  q.addBindValue(question);
  q.addBindValue(boite);
  q.addBindValue(aujourdhui() + Attentes[static_cast<size_t>(boite - 1)]);
  if (q.exec()) return true;
  m_erreur = q.lastError();
  return false;
}

bool Revisions::manquee(qint64 question) { return place(question, 1); }

bool Revisions::revue(qint64 question, bool juste) {
  const int b = boite(question);
  // Zero means not scheduled or a failed read; the stored error tells them apart if it was cleared
  // beforehand.
  if (b == 0) return false;
  if (!juste) return place(question, 1);
  if (b < static_cast<int>(Attentes.size())) return place(question, b + 1);
  // Right out of box 5: the row is deleted.
  QSqlQuery q(base());
  q.prepare(QStringLiteral("DELETE FROM revisions WHERE question = ?"));
  q.addBindValue(question);
  if (q.exec()) return true;
  m_erreur = q.lastError();
  return false;
}

std::vector<qint64> Revisions::dues(int nombre) {
  std::vector<qint64> r;
  QSqlQuery q(base());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral(
      "SELECT question FROM revisions WHERE jour <= ? ORDER BY jour, question LIMIT ?"));
  q.addBindValue(aujourdhui());
  q.addBindValue(nombre);
  if (!q.exec()) {
    m_erreur = q.lastError();
    return r;
  }
  while (q.next()) r.push_back(q.value(0).toLongLong());
  return r;
}

int Revisions::nombreDues() {
  QSqlQuery q(base());
  q.prepare(QStringLiteral("SELECT count(*) FROM revisions WHERE jour <= ?"));
  q.addBindValue(aujourdhui());
  if (q.exec() && q.next()) return q.value(0).toInt();
  m_erreur = q.lastError();
  return 0;
}

int Revisions::boite(qint64 question) {
  QSqlQuery q(base());
  q.prepare(QStringLiteral("SELECT boite FROM revisions WHERE question = ?"));
  q.addBindValue(question);
  if (!q.exec()) {
    m_erreur = q.lastError();
    return 0;
  }
  return q.next() ? q.value(0).toInt() : 0;
}

double HorlogeCalendrier::now() {
  const QDateTime t = QDateTime::currentDateTime();
  // The offset is in seconds, hence the 1000. At UTC+1, 23:30 UTC on day 10 gives about 11.02, so
  // day 11.
  const qint64 ms = t.toMSecsSinceEpoch() + qint64{1000} * t.offsetFromUtc();
  return static_cast<double>(ms) / 86400000.0;
}

}  // namespace carnet
