// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseEnvoi.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

#include "records/ClasseSchema.h"

namespace records {

namespace {
std::atomic<int> NumeroConnexion{0};
}

Expediteur::Expediteur(ReglagesEnvoi r) : m_r(std::move(r)) {
  const int n = ++NumeroConnexion;
  m_connexion = QStringLiteral("zepharo-classe-serveur-%1").arg(n);
  m_boite = std::make_unique<BoiteEnvoi>(QStringLiteral("zepharo-classe-envoi-%1").arg(n));
}

Expediteur::~Expediteur() { ferme(); }

void Expediteur::demarre() {
  m_relance = new QTimer(this);
  m_relance->setSingleShot(true);
  connect(m_relance, &QTimer::timeout, this, [this] { essaie(); });
  QString erreur;
  if (!m_boite->ouvre(m_r.cheminBoite, erreur)) {
    // Without its outbox the sender has nothing to send; the window's side says why.
    m_arrete = true;
    emit etat(0, erreur, m_identifiant);
    return;
  }
  if (!m_r.adresse.valide()) {
    // Nothing can be sent: the rows wait for a corrected address and the next start.
    m_sansServeur = true;
    m_raison = m_r.adresse.erreur;
    emit etat(m_boite->enAttente(), m_raison, m_identifiant);
    return;
  }
  if (m_r.adresse.utilisateur.isEmpty()) {
    // Without a login libpq would take the account's name: the rows wait for the pupil's own.
    m_sansServeur = true;
    m_identifiant = true;
    m_raison = QStringLiteral("identifiant de la classe à taper (fiche de l’élève)");
    emit etat(m_boite->enAttente(), m_raison, m_identifiant);
    return;
  }
  essaie();
}

void Expediteur::identifie(const QString& login) {
  if (m_arrete || !m_relance || !m_r.adresse.valide() || login.isEmpty()) return;
  m_r.adresse.utilisateur = login;
  m_sansServeur = false;
  m_identifiant = false;
  m_delai = 0;
  m_relance->stop();
  ferme();
  essaie();
  lisSeances();
}

void Expediteur::litSeances(const QDate& jour) {
  m_jourSeances = jour;
  m_seancesALire = true;
  // After a failure the server is left alone until the next try.
  if (m_delai == 0) lisSeances();
}

void Expediteur::lisSeances() {
  if (!m_seancesALire || m_arrete || m_sansServeur || !m_relance) return;
  QString erreur;
  if (!m_connecte && !connecte(erreur)) {
    ferme();
    return;
  }
  std::vector<Seance> ouvertes;
  bool lues = false;
  {
    // The handle goes before the connection may be closed.
    QSqlDatabase db = QSqlDatabase::database(m_connexion, false);
    lues = seancesOuvertes(db, m_jourSeances, ouvertes, erreur);
  }
  if (!lues) {
    ferme();
    return;
  }
  m_seancesALire = false;
  // The connection stays only while rows wait to be sent.
  if (m_boite->enAttente() == 0) ferme();
  emit seances(ouvertes);
}

void Expediteur::signale() {
  if (m_arrete || !m_relance) return;
  if (m_delai > 0 || m_sansServeur) {
    // Waiting after a failure: the count changes, the wait does not.
    emit etat(m_boite->enAttente(), m_raison, m_identifiant);
    return;
  }
  // Rows that come together go together.
  if (!m_relance->isActive()) m_relance->start(20);
}

void Expediteur::arrete() {
  // A server that took rows the last time gets the last ones (a run's end) before the program
  // ends.
  if (m_delai == 0 && !m_sansServeur && m_boite && m_boite->ouverte()) essaie();
  m_arrete = true;
  if (m_relance) m_relance->stop();
  ferme();
  m_boite.reset();
  QThread::currentThread()->quit();
}

void Expediteur::ferme() {
  if (QSqlDatabase::contains(m_connexion)) {
    QSqlDatabase::database(m_connexion, false).close();
    QSqlDatabase::removeDatabase(m_connexion);
  }
  m_connecte = false;
}

void Expediteur::echec(const QString& raison) {
  ferme();
  m_raison = raison;
  // The wait doubles from the first to the longest, with a share of chance so that machines
  // that failed together do not come back together.
  m_delai = m_delai == 0 ? m_r.delaiMinMs : std::min(m_delai * 2, m_r.delaiMaxMs);
  const int ecart = m_delai / 5;
  const int attente = m_delai - ecart +
                      (ecart > 0 ? QRandomGenerator::global()->bounded(2 * ecart) : 0);
  m_relance->start(attente);
  emit etat(m_boite->enAttente(), raison, m_identifiant);
}

void Expediteur::essaie() {
  if (m_arrete || m_sansServeur) return;
  for (;;) {
    const std::vector<LigneEnvoi> lot = m_boite->lot(m_r.lotMax);
    if (lot.empty()) {
      // Nothing to send: the connection goes back to the server, which a school's machines
      // share (at the bell, hundreds of them for a hundred connections).
      lisSeances();
      ferme();
      m_delai = 0;
      m_raison.clear();
      emit etat(0, noteRefusees(), m_identifiant);
      return;
    }
    QString erreur;
    if (!m_connecte && !connecte(erreur)) return echec(erreur);
    int refusee = -1;
    if (!envoie(lot, erreur, refusee)) {
      if (refusee < 0) return echec(erreur);
      const LigneEnvoi& l = lot[static_cast<size_t>(refusee)];
      // A session the teacher deleted since the run (or one the pupil's group no longer has):
      // its run goes without it, as the server keeps the rows it already had of a deleted
      // session, and is tried again at once.
      if (m_seanceRefusee && !l.seance.isEmpty()) {
        if (!m_boite->oublieSeance(l.serie, erreur)) return echec(erreur);
        continue;
      }
      // The server is there and takes rows, but not this one: it is kept aside, and the
      // others go on at once.
      if (!m_boite->refuse(l.id, erreur)) return echec(erreur);
      continue;
    }
    // Committed by the server: the rows leave the outbox. Were the program stopped here,
    // they would be sent again and kept once.
    m_boite->retireJusqua(lot.back().id);
    m_delai = 0;
    m_raison.clear();
    if (static_cast<int>(lot.size()) < m_r.lotMax) {
      emit etat(m_boite->enAttente(), noteRefusees(), m_identifiant);
      // Rows added meanwhile are sent by the next signal, or now if one came.
      if (m_boite->enAttente() == 0) {
        lisSeances();
        ferme();
        return;
      }
    }
    if (m_arrete) return;
  }
}

bool Expediteur::connecte(QString& erreur) {
  QString motDePasse = m_r.motDePasse, raisonFichier;
  if (!m_r.fichierMotDePasse.isEmpty())
    motDePasse = lisFichierMotDePasse(m_r.fichierMotDePasse, raisonFichier);
  {
    // A file that cannot be used leaves libpq to its own password file; when that fails too,
    // the file is what the teacher has to mend.
    QString brut;
    QSqlDatabase db =
        ouvreServeur(m_r.adresse, m_connexion, motDePasse, erreur, m_r.fichierMotDePasse, &brut);
    // A refused login waits for the one the pupil types; any other failure is the server's. A
    // password the configuration's file gives is not the pupil's to type (the window keeps what
    // is typed in ~/.pgpass, which that file overrides): the message names the file to mend.
    m_identifiant = !db.isValid() && identifiantRefuse(brut) &&
                    (m_r.fichierMotDePasse.isEmpty() || !raisonFichier.isEmpty());
    if (!db.isValid()) {
      if (!raisonFichier.isEmpty()) erreur = raisonFichier;
      return false;
    }
    QSqlQuery q(db);
    // The pupil's role reads this table, and no other.
    if (!q.exec(QStringLiteral("SELECT version FROM zepharo.version")) || !q.next()) {
      erreur = QStringLiteral("classe non préparée sur le serveur (zepharo --classe-init)");
      return false;
    }
    if (const int v = q.value(0).toInt(); v < versionServeur()) {
      erreur = QStringLiteral("schéma ancien sur le serveur (version %1 sur %2, "
                              "zepharo --classe-init)")
                   .arg(v)
                   .arg(versionServeur());
      return false;
    }
  }
  m_connecte = true;
  return true;
}

QString Expediteur::noteRefusees() {
  const int n = m_boite ? m_boite->refusees() : 0;
  if (n == 0) return {};
  return n == 1 ? QStringLiteral("1 résultat refusé par le serveur, gardé sur ce poste")
                : QStringLiteral("%1 résultats refusés par le serveur, gardés sur ce poste").arg(n);
}

bool Expediteur::envoie(const std::vector<LigneEnvoi>& lot, QString& erreur, int& refusee) {
  QSqlDatabase db = QSqlDatabase::database(m_connexion, false);
  refusee = -1;
  m_seanceRefusee = false;
  auto rate = [&](const QSqlError& e) {
    erreur = expliqueErreur(e.text(), m_r.adresse, m_r.fichierMotDePasse);
    if (db.isOpen()) db.rollback();
    return false;
  };
  // The server's check of a row's session refused it: not a session of the pupil's group.
  auto seanceRefusee = [](const QSqlError& e) {
    return e.nativeErrorCode() == QLatin1String("23514") &&
           e.databaseText().contains(QStringLiteral("pas une séance du groupe"));
  };
  // A value the server's checks refuse (SQL states 22... and 23...): that row, not the server.
  auto refusParLeServeur = [](const QSqlError& e) {
    const QString etat = e.nativeErrorCode();
    return etat.startsWith(QLatin1String("22")) || etat.startsWith(QLatin1String("23"));
  };
  if (!db.transaction()) return rate(db.lastError());
  // No conflict target: the pupil's role may not read the table, and the primary key alone
  // decides that a row sent again is already there.
  QSqlQuery question(db), serie(db);
  if (!question.prepare(QStringLiteral(
          "INSERT INTO zepharo.question (serie, numero, eleve, groupe, poste, moment, activite, "
          "question, reponse, attendue, verdict, secondes, correction, valeur_question, "
          "valeur_correction, erreur, temps, seance, nature) VALUES (CAST(? AS uuid), ?, ?, ?, ?, "
          "CAST(? AS timestamptz), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(NULLIF(?, '') AS uuid), "
          "?) ON CONFLICT DO NOTHING")))
    return rate(question.lastError());
  if (!serie.prepare(QStringLiteral(
          "INSERT INTO zepharo.serie (serie, eleve, groupe, poste, activite, debut, fin, maniere, "
          "note, seance, nature) VALUES (CAST(? AS uuid), ?, ?, ?, ?, CAST(? AS timestamptz), "
          "CAST(? AS timestamptz), ?, ?, CAST(NULLIF(?, '') AS uuid), ?) ON CONFLICT DO NOTHING")))
    return rate(serie.lastError());
  for (const LigneEnvoi& l : lot) {
    if (l.genre == QLatin1String("question")) {
      const QVariant valeurs[] = {valeurTexte(l.serie),
                                  l.numero,
                                  valeurTexte(l.eleve),
                                  valeurTexte(l.groupe),
                                  valeurTexte(l.poste),
                                  valeurTexte(l.moment),
                                  l.activite,
                                  valeurTexte(l.question),
                                  valeurTexte(l.reponse),
                                  valeurTexte(l.attendue),
                                  valeurTexte(l.verdict),
                                  l.secondes,
                                  valeurTexte(l.correction),
                                  valeurTexte(l.valeurQuestion),
                                  valeurTexte(l.valeurCorrection),
                                  valeurTexte(l.erreur),
                                  valeurTexte(l.temps),
                                  valeurTexte(l.seance),
                                  valeurTexte(l.nature)};
      for (int i = 0; i < static_cast<int>(std::size(valeurs)); ++i)
        question.bindValue(i, valeurs[i]);
      if (!question.exec()) {
        if (refusParLeServeur(question.lastError())) refusee = static_cast<int>(&l - lot.data());
        m_seanceRefusee = seanceRefusee(question.lastError());
        return rate(question.lastError());
      }
    } else {
      const QVariant valeurs[] = {valeurTexte(l.serie),
                                  valeurTexte(l.eleve),
                                  valeurTexte(l.groupe),
                                  valeurTexte(l.poste),
                                  l.activite,
                                  valeurTexte(l.debut),
                                  valeurTexte(l.moment),
                                  valeurTexte(l.maniere),
                                  valeurTexte(l.note),
                                  valeurTexte(l.seance),
                                  valeurTexte(l.nature)};
      for (int i = 0; i < static_cast<int>(std::size(valeurs)); ++i) serie.bindValue(i, valeurs[i]);
      if (!serie.exec()) {
        if (refusParLeServeur(serie.lastError())) refusee = static_cast<int>(&l - lot.data());
        m_seanceRefusee = seanceRefusee(serie.lastError());
        return rate(serie.lastError());
      }
    }
  }
  if (!db.commit()) return rate(db.lastError());
  return true;
}

EnvoiClasse::EnvoiClasse(ReglagesEnvoi r, std::function<void(const EtatEnvoi&)> surEtat)
    : m_fil(new QThread),
      m_expediteur(new Expediteur(std::move(r))),
      m_surEtat(std::move(surEtat)) {
  m_fil->setObjectName(QStringLiteral("zepharo-classe"));
  m_expediteur->moveToThread(m_fil);
  connect(m_fil, &QThread::finished, m_expediteur, &QObject::deleteLater);
  connect(m_expediteur, &Expediteur::etat, this,
          [this](int n, const QString& raison, bool identifiant) {
            m_etat = {n, raison, identifiant};
            if (m_surEtat) m_surEtat(m_etat);
          });
  qRegisterMetaType<std::vector<Seance>>();
  connect(m_expediteur, &Expediteur::seances, this, [this](const std::vector<Seance>& ouvertes) {
    if (m_surSeances) m_surSeances(ouvertes);
  });
  m_fil->start();
  QMetaObject::invokeMethod(m_expediteur, "demarre", Qt::QueuedConnection);
}

EnvoiClasse::~EnvoiClasse() {
  disconnect(m_expediteur, nullptr, this, nullptr);
  // The sender stops its own thread once its connections are closed.
  QMetaObject::invokeMethod(m_expediteur, "arrete", Qt::QueuedConnection);
  if (m_fil->wait(1500)) {
    delete m_fil;
  }
  // Otherwise the sender is held in a connection to a server that does not answer: its thread
  // is left to end with the process, and the outbox keeps what was not sent.
}

void EnvoiClasse::signale() {
  QMetaObject::invokeMethod(m_expediteur, "signale", Qt::QueuedConnection);
}

void EnvoiClasse::litSeances(const QDate& jour) {
  QMetaObject::invokeMethod(m_expediteur, "litSeances", Qt::QueuedConnection, Q_ARG(QDate, jour));
}

void EnvoiClasse::identifie(const QString& login) {
  QMetaObject::invokeMethod(m_expediteur, "identifie", Qt::QueuedConnection, Q_ARG(QString, login));
}

}  // namespace records
