#include "records/Carnet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

#include <cerrno>
#include <cstring>

#include "records/Schema.h"

namespace carnet {

namespace {

const QString Pas = QStringLiteral("Le carnet n’est pas tenu : ");

qint64 maintenant() { return QDateTime::currentMSecsSinceEpoch(); }

// A text for a column that is never NULL: an empty answer is kept as an empty text.
QString texte(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QString texteFin(FinDeSerie f) {
  switch (f) {
    case FinDeSerie::Complete: return QStringLiteral("complete");
    case FinDeSerie::Abandon: return QStringLiteral("abandon");
    case FinDeSerie::Fermeture: return QStringLiteral("fermeture");
  }
  return QString();
}

bool disquePlein(const QSqlError& e) { return e.nativeErrorCode() == QLatin1String("13"); }

// Makes the folder with mode 700 when it does not exist (its parents with the usual mode).
bool preparesDossier(const QString& dossier, QString& raison) {
  if (QFileInfo(dossier).isDir()) return true;
  const QString parent = QFileInfo(dossier).absolutePath();
  if (!QDir().mkpath(parent)) {
    raison = QStringLiteral("impossible d’écrire dans le dossier %1").arg(parent);
    return false;
  }
  if (::mkdir(QFile::encodeName(dossier).constData(), 0700) != 0 && errno != EEXIST) {
    raison = QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
                 .arg(parent, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  return true;
}

// Makes the file with mode 600 when it does not exist; an existing file is not touched.
bool preparesFichier(const QString& chemin, QString& raison) {
  const QByteArray nom = QFile::encodeName(chemin);
  const int fd = ::open(nom.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    raison =
        QStringLiteral("impossible d’écrire dans le dossier %1 (%2)")
            .arg(QFileInfo(chemin).absolutePath(), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  ::close(fd);
  return true;
}

}  // namespace

QString texteVerdict(Verdict v) {
  switch (v) {
    case Verdict::Juste: return QStringLiteral("juste");
    case Verdict::Faux: return QStringLiteral("faux");
    case Verdict::Corrige: return QStringLiteral("corrige");
    case Verdict::HorsDelai: return QStringLiteral("hors_delai");
  }
  return QString();
}

std::optional<Verdict> litVerdict(const QString& t) {
  for (Verdict v : {Verdict::Juste, Verdict::Faux, Verdict::Corrige, Verdict::HorsDelai})
    if (texteVerdict(v) == t) return v;
  return std::nullopt;
}

CarnetSqlite::CarnetSqlite(QString connexion, QString chemin)
    : m_connexion(std::move(connexion)), m_chemin(std::move(chemin)) {}

CarnetSqlite::~CarnetSqlite() {
  m_ajoutQuestion.reset();
  {
    QSqlDatabase db = base();
    if (db.isOpen()) db.close();
  }
  QSqlDatabase::removeDatabase(m_connexion);
}

std::unique_ptr<CarnetSqlite> CarnetSqlite::ouvre(const QString& chemin, QString& message) {
  QString raison;
  if (!preparesDossier(QFileInfo(chemin).absolutePath(), raison) ||
      !preparesFichier(chemin, raison)) {
    message = Pas + raison + QLatin1Char('.');
    return nullptr;
  }
  const QString connexion = QStringLiteral("carnet-") + QUuid::createUuid().toString(QUuid::Id128);
  std::unique_ptr<CarnetSqlite> c(new CarnetSqlite(connexion, chemin));
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
  db.setDatabaseName(chemin);
  // Another start of the program on the same account may be writing: wait for it a little.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
  if (!db.open()) {
    message =
        Pas +
        QStringLiteral("le fichier %1 ne s’ouvre pas (%2).").arg(chemin, db.lastError().text());
    return nullptr;
  }
  // What the file holds is read before anything is written to it.
  int version = 0;
  QString erreur;
  switch (litContenu(db, version, erreur)) {
    case Contenu::Etranger:
      message = Pas + QStringLiteral("le fichier %1 n’est pas un carnet de Zepharo ; il est "
                                     "laissé tel quel.")
                          .arg(chemin);
      return nullptr;
    case Contenu::PlusRecent:
      message = Pas + QStringLiteral("le fichier %1 vient d’une version plus récente de Zepharo ; "
                                     "il est laissé tel quel.")
                          .arg(chemin);
      return nullptr;
    case Contenu::Vide:
    case Contenu::Carnet: break;
  }
  QSqlQuery q(db);
  // The write-ahead journal: a commit is one append, and a killed program leaves a file the next
  // start reads whole. Synchronous NORMAL keeps every commit through a crash of the program (only
  // a power cut may lose the last ones), at a fraction of the time of a sync per commit.
  const bool wal = q.exec(QStringLiteral("PRAGMA journal_mode = WAL")) && q.next() &&
                   q.value(0).toString() == QLatin1String("wal");
  if (!wal) {
    // The journal cannot be made beside the file: its folder is not writable.
    message = Pas + QStringLiteral("impossible d’écrire dans le dossier %1 (%2).")
                        .arg(QFileInfo(chemin).absolutePath(),
                             q.lastError().isValid() ? q.lastError().text()
                                                     : QStringLiteral("journal refusé"));
    return nullptr;
  }
  if (!q.exec(QStringLiteral("PRAGMA synchronous = NORMAL")) ||
      !q.exec(QStringLiteral("PRAGMA foreign_keys = ON")) || !metAJour(db, version, erreur)) {
    const QSqlError e = q.lastError().isValid() ? q.lastError() : db.lastError();
    const QString detail = erreur.isEmpty() ? e.text() : erreur;
    message =
        Pas +
        (disquePlein(e)
             ? QStringLiteral("le disque est plein (%1).").arg(detail)
             : QStringLiteral("le fichier %1 ne peut pas être écrit (%2).").arg(chemin, detail));
    return nullptr;
  }
  c->m_ajoutQuestion = std::make_unique<QSqlQuery>(db);
  c->m_ajoutQuestion->prepare(QStringLiteral(
      "INSERT INTO questions (serie, activite, moment, numero, question, reponse, attendue, "
      "verdict, secondes, correction) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  return c;
}

void CarnetSqlite::panne(const QSqlError& e) {
  if (!tenu()) return;
  m_avis = (disquePlein(e) ? QStringLiteral("Le carnet n’est plus tenu : le disque est plein. ")
                           : QStringLiteral("Le carnet n’est plus tenu : %1. ").arg(e.text())) +
           QStringLiteral("Les questions déjà notées sont gardées dans %1.").arg(m_chemin);
  m_serie = -1;
  if (onAvis) onAvis(m_avis);
}

void CarnetSqlite::debutSerie(int activite) {
  m_serie = -1;
  m_activite = activite;
  if (!tenu()) return;
  QSqlQuery q(base());
  q.prepare(QStringLiteral("INSERT INTO series (debut, activite, intitule) VALUES (?, ?, ?)"));
  q.addBindValue(maintenant());
  q.addBindValue(activite);
  q.addBindValue(m_intitules.value(activite, QStringLiteral("Activité %1").arg(activite + 1)));
  if (!q.exec()) return panne(q.lastError());
  m_serie = q.lastInsertId().toLongLong();
}

void CarnetSqlite::questionJugee(const QuestionJugee& j) {
  if (!tenu() || m_serie < 0) return;
  QSqlQuery& q = *m_ajoutQuestion;
  q.bindValue(0, m_serie);
  q.bindValue(1, j.activite);
  q.bindValue(2, maintenant());
  q.bindValue(3, j.numero);
  q.bindValue(4, texte(j.question));
  q.bindValue(5, texte(j.reponse));
  q.bindValue(6, texte(j.attendue));
  q.bindValue(7, texteVerdict(j.verdict));
  q.bindValue(8, j.secondes);
  q.bindValue(9, texte(j.correction.join(QLatin1Char('\n'))));
  if (!q.exec()) panne(q.lastError());
}

void CarnetSqlite::finSerie(FinDeSerie fin, const QString& note) {
  if (!tenu() || m_serie < 0) return;
  QSqlQuery q(base());
  q.prepare(QStringLiteral("UPDATE series SET fin = ?, issue = ?, note = ? WHERE id = ?"));
  q.addBindValue(maintenant());
  q.addBindValue(texteFin(fin));
  q.addBindValue(texte(note));
  q.addBindValue(m_serie);
  m_serie = -1;
  if (!q.exec()) panne(q.lastError());
}

std::array<BilanActivite, 9> CarnetSqlite::bilans() {
  std::array<BilanActivite, 9> b{};
  QSqlQuery q(base());
  q.setForwardOnly(true);
  if (q.exec(QStringLiteral("SELECT activite, count(*), sum(questions), sum(justes) FROM series "
                            "GROUP BY activite")))
    while (q.next()) {
      const int a = q.value(0).toInt();
      if (a < 0 || a > 8) continue;
      b[static_cast<size_t>(a)].series = q.value(1).toInt();
      b[static_cast<size_t>(a)].questions = q.value(2).toInt();
      b[static_cast<size_t>(a)].justes = q.value(3).toInt();
    }
  q.prepare(QStringLiteral("SELECT questions, justes FROM series WHERE activite = ? AND "
                           "questions > 0 ORDER BY id DESC LIMIT 20"));
  for (int a = 0; a < 9; ++a) {
    if (b[static_cast<size_t>(a)].questions == 0) continue;
    q.bindValue(0, a);
    if (!q.exec()) continue;
    std::vector<int>& t = b[static_cast<size_t>(a)].tauxRecents;
    while (q.next()) t.insert(t.begin(), q.value(1).toInt() * 100 / q.value(0).toInt());
  }
  return b;
}

std::vector<QuestionNotee> CarnetSqlite::erreurs(int activite, int debut, int nombre) {
  std::vector<QuestionNotee> r;
  QSqlQuery q(base());
  q.setForwardOnly(true);
  q.prepare(QStringLiteral("SELECT moment, question, reponse, attendue, verdict, secondes, "
                           "correction FROM questions WHERE activite = ? AND verdict <> 'juste' "
                           "ORDER BY id DESC LIMIT ? OFFSET ?"));
  q.addBindValue(activite);
  q.addBindValue(nombre);
  q.addBindValue(debut);
  if (!q.exec()) return r;
  while (q.next()) {
    QuestionNotee n;
    n.moment = q.value(0).toLongLong();
    n.question = q.value(1).toString();
    n.reponse = q.value(2).toString();
    n.attendue = q.value(3).toString();
    n.verdict = litVerdict(q.value(4).toString()).value_or(Verdict::Faux);
    n.secondes = q.value(5).toInt();
    const QString c = q.value(6).toString();
    if (!c.isEmpty()) n.correction = c.split(QLatin1Char('\n'));
    r.push_back(std::move(n));
  }
  return r;
}

int CarnetSqlite::nombreErreurs(int activite) {
  QSqlQuery q(base());
  q.prepare(
      QStringLiteral("SELECT count(*) FROM questions WHERE activite = ? AND verdict <> 'juste'"));
  q.addBindValue(activite);
  return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

}  // namespace carnet
