// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Export.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cerrno>

#include "records/Erreurs.h"
#include "question/Valeur.h"
#include "records/Schema.h"

namespace carnet {

// Turns the notebook's judged questions into a CSV file. The export opens the notebook on a
// connection of its own, checks what the file holds, then streams the joined rows of runs and
// questions into a temporary file that takes the target's name at the commit. Verdicts and
// corrections are made readable first; each cell then passes through the quoting here just before
// its line is joined. A failure on the way returns false with its message.
QString champCsv(const QString& t) {
  if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) &&
      !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')))
    return t;
  QString r = t;
  // Quotes are doubled before the outer pair is added, or that pair would be doubled too: a;"b"
  // becomes "a;""b""".
  r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + r + QLatin1Char('"');
}

// A code not listed comes out as it was stored, so no verdict is lost from the file.
QString verdictLisible(const QString& v) {
  if (v == QLatin1String("juste")) return QStringLiteral("juste");
  if (v == QLatin1String("faux")) return QStringLiteral("faux");
  if (v == QLatin1String("corrige")) return QStringLiteral("correction demandée");
  if (v == QLatin1String("hors_delai")) return QStringLiteral("temps dépassé");
  return v;
}

QString corrigeBrut(const QString& valeur, const QString& imprimee) {
  if (valeur.isEmpty()) return imprimee;
  // A value that does not parse falls back to the printed lines, as an empty one does.
  const auto c = question::correctionDeJson(valeur.toUtf8());
  return c ? question::lignesBrutes(*c).join(QLatin1Char('\n')) : imprimee;
}

namespace {

// Reads the notebook through its own connection, closed when done.
class Lecture {
 public:
  // The random part of the name keeps two exports from sharing, and closing, one connection.
  explicit Lecture(const QString& chemin)
      : m_nom(QStringLiteral("export-") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_nom);
    db.setDatabaseName(chemin);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    // The result is not tested here: the caller checks isOpen() and reads lastError().
    db.open();
  }
  ~Lecture() {
    {
      // The inner block ends this handle's life before removeDatabase, which needs the connection
      // no longer in use. The false keeps the lookup from reopening it.
      QSqlDatabase db = QSqlDatabase::database(m_nom, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(m_nom);
  }
  QSqlDatabase base() const { return QSqlDatabase::database(m_nom, false); }

 private:
  QString m_nom;
};

}  // namespace

bool exporte(const QString& carnet, const QString& fichier, QString& message, bool tenu) {
  if (!QFileInfo(carnet).isFile()) {
    message = QStringLiteral("aucun carnet à exporter : %1 n’existe pas").arg(carnet);
    return false;
  }
  // Declared before the handle and the queries below, so it is destroyed after them, when nothing
  // uses the connection any more.
  Lecture lecture(carnet);
  QSqlDatabase db = lecture.base();
  if (!db.isOpen()) {
    message = QStringLiteral("le carnet %1 ne s’ouvre pas (%2)")
                  .arg(carnet, records::texteErreurSqlite(db.lastError()));
    return false;
  }
  int version = 0;
  QString erreur;
  // Also fills the schema version, which later decides whether the correction values can be
  // selected.
  switch (litContenu(db, version, erreur)) {
    case Contenu::Carnet: break;
    case Contenu::PlusRecent:
      message =
          QStringLiteral("le carnet %1 vient d’une version plus récente de Zepharo").arg(carnet);
      return false;
    case Contenu::Vide:
    case Contenu::Etranger:
      message = QStringLiteral("le fichier %1 n’est pas un carnet de Zepharo").arg(carnet);
      return false;
  }

  // With the notebook off, a file without a single run is the one the class's outbox made: there
  // is no notebook to export.
  QSqlQuery compte(db);
  if (!tenu && compte.exec(QStringLiteral("SELECT count(*) FROM series")) && compte.next() &&
      compte.value(0).toLongLong() == 0) {
    message = QStringLiteral("aucun carnet à exporter : le carnet n’est pas tenu sur ce poste "
                             "(--carnet, ou carnet=true dans zepharo.conf), et %1 ne garde que "
                             "les résultats de la classe")
                  .arg(carnet);
    return false;
  }
  compte.finish();

  QSaveFile sortie(fichier);
  // Cleared so that a failure which sets no errno does not report one left by an earlier call.
  errno = 0;
  if (!sortie.open(QIODevice::WriteOnly)) {
    // Copied at once, since the calls that build the message may change errno.
    const int numero = errno;
    message = QStringLiteral("impossible d’écrire %1 (%2)")
                  .arg(fichier, records::raisonEcriture(fichier, numero));
    return false;
  }
  auto ligne = [&](const QStringList& champs) {
    QStringList c;
    for (const QString& s : champs) c << champCsv(s);
    sortie.write((c.join(QLatin1Char(';')) + QStringLiteral("\r\n")).toUtf8());
  };
  // The byte-order mark must be the first bytes of the file, ahead of the column titles.
  sortie.write("\xEF\xBB\xBF");
  ligne({QStringLiteral("date"), QStringLiteral("activité"), QStringLiteral("question"),
         QStringLiteral("réponse"), QStringLiteral("attendu"), QStringLiteral("verdict"),
         QStringLiteral("secondes"), QStringLiteral("corrigé")});
  QSqlQuery q(db);
  q.setForwardOnly(true);
  // A notebook of an earlier version (read as it is, never migrated here) has no values: its
  // corrections are given as they were printed.
  const QString valeurs = version >= VersionDesValeurs ? QStringLiteral("q.valeur_correction")
                                       : QStringLiteral("''");
  // Column 8 is the stored value or, for an older schema, an empty literal: naming a column the
  // table lacks would fail the whole query. Ordering by id gives the rows in the order of their
  // row numbers.
  if (!q.exec(QStringLiteral("SELECT q.moment, s.intitule, q.question, q.reponse, q.attendue, "
                             "q.verdict, q.secondes, q.correction, %1 FROM questions q JOIN "
                             "series s ON s.id = q.serie ORDER BY q.id")
                  .arg(valeurs))) {
    message = QStringLiteral("le carnet %1 ne se lit pas (%2)")
                  .arg(carnet, records::texteErreurSqlite(q.lastError()));
    sortie.cancelWriting();
    return false;
  }
  while (q.next()) {
    // The moment is stored in milliseconds since the epoch and shown in this machine's local time.
    const QDateTime quand = QDateTime::fromMSecsSinceEpoch(q.value(0).toLongLong());
    ligne({quand.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
           q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
           q.value(4).toString(), verdictLisible(q.value(5).toString()),
           QString::number(q.value(6).toInt()),
           corrigeBrut(q.value(8).toString(), q.value(7).toString())});
  }
  errno = 0;
  // The rename happens here; an earlier failed write also makes the commit fail, so the writes
  // above need no test of their own.
  if (!sortie.commit()) {
    const int numero = errno;
    message = QStringLiteral("impossible d’écrire %1 (%2)")
                  .arg(fichier, records::raisonEcriture(fichier, numero));
    return false;
  }
  return true;
}

}  // namespace carnet
