// SPDX-License-Identifier: GPL-3.0-or-later
#include "professeur/Travailleur.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace professeur {

namespace {

// Keeps one database connection alive and answers the window's requests over it. essaie opens the
// connection and subscribes to the channel, perdu closes it and plans the next try, and verifie,
// called by the pulse and after failed statements, tells a refused statement from a lost server.
// Group and pupil requests are held in flags, so those made while the server is away run once
// essaie succeeds. A notification starts a short timer, after which lisNouvelles reads the new
// rows and refreshes the session and the pupil being followed.
const QString Canal = QStringLiteral("zepharo_resultats");

QString heure(const QDateTime& t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// "dans 4 s", "dans 30 s".
QString dans(int ms) { return QStringLiteral("dans %1 s").arg((ms + 999) / 1000); }

}  // namespace

// The object's address in the connection's name keeps two workers from sharing one connection. The
// timers are children of the worker, so that moveToThread takes them along.
Travailleur::Travailleur(const records::AdresseClasse& adresse)
    : m_adresse(adresse),
      m_nom(QStringLiteral("zepharo-professeur-%1").arg(quintptr(this), 0, 16)),
      m_reessai(this),
      m_pouls(this),
      m_groupement(this) {
  m_reessai.setSingleShot(true);
  connect(&m_reessai, &QTimer::timeout, this, &Travailleur::essaie);
  m_pouls.setInterval(PoulsMs);
  connect(&m_pouls, &QTimer::timeout, this, [this] {
    if (m_joint) verifie();
  });
  // The notifications of a burst of rows are read together.
  m_groupement.setSingleShot(true);
  m_groupement.setInterval(50);
  connect(&m_groupement, &QTimer::timeout, this, &Travailleur::lisNouvelles);
}

Travailleur::~Travailleur() {
  {
    // The handle lives in a block of its own because removeDatabase expects no copy of the
    // connection to remain. The false argument keeps database() from opening it again.
    QSqlDatabase db = QSqlDatabase::database(m_nom, false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(m_nom);
}

void Travailleur::demarre() {
  emit etat(QStringLiteral("Connexion à %1…").arg(m_adresse.affichee()), false);
  essaie();
}

void Travailleur::essaie() {
  QSqlDatabase::removeDatabase(m_nom);
  QString erreur;
  QSqlDatabase db = records::ouvreServeur(m_adresse, m_nom, {}, erreur);
  if (!db.isValid()) {
    emit etat(QStringLiteral("%1 %2 ; nouvel essai %3.")
                  .arg(m_dejaJoint
                           ? QStringLiteral("Serveur injoignable depuis %1 :").arg(heure(m_perduA))
                           : QStringLiteral("Connexion impossible :"),
                       erreur, dans(m_attente)),
              false);
    // The message above has already given this wait, so it is doubled only afterwards. Successive
    // failures wait 1, 2, 4, 8, 16, then 30 seconds, where 32 is cut to AttenteMax.
    m_reessai.start(m_attente);
    m_attente = std::min(m_attente * 2, AttenteMax);
    return;
  }
  // Each try makes a new connection with its own driver, so the signal has to be connected again.
  connect(db.driver(), &QSqlDriver::notification, this,
          [this](const QString& canal, QSqlDriver::NotificationSource s, const QVariant& charge) {
            ecoute(canal, static_cast<int>(s), charge);
          });
  if (!db.driver()->subscribeToNotification(Canal)) {
    // No retry is pending at this point, so perdu does not return early and plans one.
    perdu(QStringLiteral("l’écoute des résultats est refusée"));
    return;
  }
  m_joint = true;
  // The next outage starts again from the shortest wait.
  m_attente = AttentePremiere;
  m_pouls.start();
  emit etat(m_dejaJoint ? QStringLiteral("Serveur de nouveau joint à %1 (absent depuis %2) : "
                                         "les résultats arrivent en direct.")
                              .arg(heure(QDateTime::currentDateTime()), heure(m_perduA))
                        : QStringLiteral("Connecté à %1 : les résultats arrivent en direct.")
                              .arg(m_adresse.affichee()),
            true);
  // Kept before the flag is set, since it tells a return from a first connection below.
  const bool retour = m_dejaJoint;
  m_dejaJoint = true;
  QStringList groupes;
  // When the server still answers, a failed list of groups does not stop the rest. When it is
  // lost, perdu has already planned the next try.
  if (records::groupesClasse(db, groupes, erreur)) emit groupesLus(groupes);
  else if (!verifie()) return;
  // What came while the server was away, read from the last row seen; what was asked meanwhile.
  if (retour && m_groupeLu && !m_groupeAFaire) lisNouvelles();
  // A full read already counts what came meanwhile, so the catch-up above is skipped when one is
  // due.
  if (m_groupeAFaire) faisGroupe();
  if (m_eleveAFaire) faisEleve();
}

bool Travailleur::verifie() {
  QString raison;
  {
    // The query and the handle end with this block, before perdu closes the connection.
    QSqlDatabase db = QSqlDatabase::database(m_nom, false);
    QSqlQuery q(db);
    if (db.isOpen() && q.exec(QStringLiteral("SELECT 1"))) return true;
    raison = q.lastError().text();
  }
  perdu(raison);
  return false;
}

void Travailleur::perdu(const QString& raison) {
  // Several statements can fail on one loss. The later reports stop here, or each would double the
  // wait and move the time of the loss.
  if (!m_joint && m_reessai.isActive()) return;
  m_joint = false;
  m_pouls.stop();
  m_perduA = QDateTime::currentDateTime();
  // Closed here, removed before the next try: the statement that failed may still hold it.
  QSqlDatabase::database(m_nom, false).close();
  emit etat(QStringLiteral("Serveur injoignable depuis %1 (%2) ; nouvel essai %3.")
                .arg(heure(m_perduA), raison.simplified().left(200), dans(m_attente)),
            false);
  m_reessai.start(m_attente);
  m_attente = std::min(m_attente * 2, AttenteMax);
}

void Travailleur::lisGroupe(const records::FiltreProfesseur& f, int jeton) {
  m_filtre = f;
  m_jetonGroupe = jeton;
  m_groupeAFaire = true;
  // Until the new group is read, m_suivi still follows the former one: this keeps ecoute and
  // lisNouvelles from using it.
  m_groupeLu = false;
  if (m_joint) faisGroupe();
}

void Travailleur::faisGroupe() {
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  VueGroupe v;
  v.jeton = m_jetonGroupe;
  v.filtre = m_filtre;
  v.maintenant = QDateTime::currentDateTime();
  std::vector<records::LigneRecue> comptees;
  // The figures and the last rows they count, in one snapshot: live news starts after them.
  bool lu = db.transaction();
  if (lu) {
    // Has to come inside the transaction and before its first read, which fixes the snapshot.
    QSqlQuery(db).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
    // The chain stops at the first failure, so v.erreur keeps that statement's reason.
    lu = records::chiffresGroupe(db, m_filtre, v.maintenant, v.lignes, v.erreur) &&
         records::dernieresRecues(db, m_filtre.groupe, records::MargeRecus, comptees, v.erreur) &&
         records::questionsManquees(db, m_filtre, ManqueesMax, v.manquees, v.erreur) &&
         records::sortesManquees(db, m_filtre, v.sortes, v.erreur);
    // Ends the transaction after a failed read too, so that the connection can serve the next
    // statement.
    db.commit();
  }
  if (!lu) {
    if (!verifie()) return;  // read again once the server is back
    // The server answers, so the reading itself failed: the view goes out with its error and is
    // not tried again. m_groupeLu stays false, so no live news follows.
    m_groupeAFaire = false;
    emit groupeLu(v);
    return;
  }
  ++m_lectures;
  // m_suivi must know the rows already counted before live reading is allowed, as the margin
  // brings some of them back.
  m_suivi.part(comptees);
  m_groupeAFaire = false;
  m_groupeLu = true;
  emit groupeLu(v);
}

void Travailleur::lisEleve(const QString& login, int jeton) {
  m_login = login;
  m_jetonEleve = jeton;
  m_eleveAFaire = true;
  if (m_joint) faisEleve();
}

void Travailleur::faisEleve() {
  if (m_login.isEmpty()) return;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  VueEleve v;
  v.jeton = m_jetonEleve;
  v.login = m_login;
  const bool lu = records::semainesEleve(db, m_login, v.semaines, v.erreur) &&
                  records::seriesEleve(db, m_login, SeriesMax, v.series, v.erreur) &&
                  records::erreursEleve(db, m_login, ErreursMax, v.erreurs, v.erreur);
  // On a lost server, a request from lisEleve keeps its flag and essaie takes it up. If the server
  // answers, the view goes out with its error.
  if (!lu && !verifie()) return;
  m_eleveAFaire = false;
  emit eleveLu(v);
}

void Travailleur::ecoute(const QString& canal, int, const QVariant& charge) {
  // Each notification restarts the 50 ms, so the read comes once the burst pauses. The payload is
  // the group's name, and other groups are ignored.
  if (canal == Canal && m_groupeLu && charge.toString() == m_filtre.groupe) m_groupement.start();
}

void Travailleur::lisNouvelles() {
  if (!m_joint || !m_groupeLu) return;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  Nouvelles n;
  n.jeton = m_jetonGroupe;
  // Many rows at once (a class back on line sends its outboxes) are read in bounded lots: the
  // first from the margin before the last row seen, the next ones each after the lot before.
  records::PointRecu depuis = m_suivi.aLire();
  for (;;) {
    std::vector<records::LigneRecue> lues;
    QString erreur;
    // A failure ends the loop but not the method: rows from the lots already read are still sent
    // below.
    if (!records::lignesRecues(db, m_filtre.groupe, depuis, LotRecus, lues, erreur)) {
      verifie();
      break;
    }
    const std::vector<records::LigneRecue> neuves = m_suivi.nouvelles(lues);
    n.lignes.insert(n.lignes.end(), neuves.begin(), neuves.end());
    // A short lot is the last one: 4500 rows are read as 2000, 2000 and 500. Past this test the
    // lot is full, so back() has a row to give.
    if (lues.size() < size_t(LotRecus)) break;
    depuis = lues.back().point;
  }
  if (n.lignes.empty()) return;
  emit nouvelles(n);
  if (!m_seance.isEmpty()) faisSeance();
  // The pupil on screen answered: their weeks, runs and errors are read again.
  if (!m_login.isEmpty())
    for (const records::LigneRecue& l : n.lignes)
      if (l.login == m_login) {
        // One read covers all the pupil's rows in this batch, hence the break.
        faisEleve();
        break;
      }
}

void Travailleur::lisSeances(const QString& groupe, int jeton) {
  VueSeances v;
  v.jeton = jeton;
  v.groupe = groupe;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  // Nothing is held for later here: the window gets an answer at once, with the reason in
  // v.erreur.
  if (!m_joint) v.erreur = QStringLiteral("le serveur est injoignable");
  else if (!records::seancesDuGroupe(db, groupe, v.seances, v.erreur)) verifie();
  emit seancesLues(v);
}

void Travailleur::lisSeance(const QString& id, int jeton) {
  // Kept after this read, so that lisNouvelles can refresh the session. An empty id stops that.
  m_seance = id;
  m_jetonSeance = jeton;
  faisSeance();
}

void Travailleur::faisSeance() {
  if (m_seance.isEmpty() || !m_joint) return;
  VueSeance v;
  v.jeton = m_jetonSeance;
  v.id = m_seance;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  if (!records::etatSeance(db, m_seance, v.eleves, v.erreur) && !verifie()) return;
  emit seanceLue(v);
}

void Travailleur::creeSeance(const records::Seance& s, int jeton) {
  records::Seance faite = s;
  QString erreur;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  if (!m_joint) {
    emit seanceFaite(false, QStringLiteral("Séance non créée : le serveur est injoignable."));
    return;
  }
  if (!records::creeSeance(db, faite, erreur)) {
    // The answer is not needed, as the failure is reported either way; the call is there to start
    // reconnecting if the server is gone.
    verifie();
    emit seanceFaite(false, QStringLiteral("Séance non créée : %1.").arg(erreur.simplified()));
    return;
  }
  emit seanceFaite(true, QStringLiteral("Séance créée pour le groupe %1 : %2.")
                             .arg(faite.groupe, records::ligneSeance(faite)));
  lisSeances(faite.groupe, jeton);
}

void Travailleur::supprimeSeance(const QString& id, const QString& groupe, int jeton) {
  QString erreur;
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  if (!m_joint || !records::supprimeSeance(db, id, erreur)) {
    if (m_joint) verifie();
    // m_joint is read again after verifie, so a connection just found lost is reported as
    // unreachable rather than with the statement's error.
    emit seanceFaite(false, QStringLiteral("Séance non supprimée : %1.")
                                .arg(m_joint ? erreur.simplified()
                                             : QStringLiteral("le serveur est injoignable")));
    return;
  }
  // Otherwise each batch of news would read the deleted session again.
  if (m_seance == id) m_seance.clear();
  emit seanceFaite(true, QStringLiteral("Séance supprimée."));
  lisSeances(groupe, jeton);
}

void Travailleur::exporte(const records::FiltreBilan& f, const QString& chemin, bool pdf) {
  records::Bilan b;
  records::intituleBilan(f, b);
  ecrisBilan(b, f, chemin, pdf);
}

void Travailleur::exporteSeance(const QString& id, const QString& chemin, bool pdf) {
  if (!m_joint) {
    emit exporteFini(false, QStringLiteral("Export impossible : le serveur est injoignable."));
    return;
  }
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  records::Seance seance;
  QString erreur;
  // The session is read first because its group is needed for the filter.
  if (!records::litSeance(db, id, seance, erreur)) {
    verifie();
    emit exporteFini(false, QStringLiteral("Export impossible : %1.").arg(erreur.simplified()));
    return;
  }
  records::FiltreBilan f;
  f.groupe = seance.groupe;
  f.seance = id;
  records::Bilan b;
  records::intituleBilan(f, b);
  records::intituleSeance(seance, b);
  ecrisBilan(b, f, chemin, pdf);
}

void Travailleur::ecrisBilan(records::Bilan& b, const records::FiltreBilan& f,
                             const QString& chemin, bool pdf) {
  QSqlDatabase db = QSqlDatabase::database(m_nom, false);
  QString erreur;
  if (!m_joint) {
    emit exporteFini(false, QStringLiteral("Export impossible : le serveur est injoignable."));
    return;
  }
  if (!records::litBilan(db, QString::fromLatin1(records::SourceServeur), f, b, erreur)) {
    verifie();
    emit exporteFini(false, QStringLiteral("Export impossible : %1.").arg(erreur.simplified()));
    return;
  }
  // Writing the file does not involve the server, so a failure here is reported without verifie.
  const bool ecrit = pdf ? records::ecritPdf(b, chemin, erreur)
                         : records::ecritCsv(b, chemin, erreur);
  emit exporteFini(ecrit, ecrit ? QStringLiteral("Bilan écrit dans %1.").arg(chemin)
                                : QStringLiteral("Export impossible : %1.").arg(erreur));
}

}  // namespace professeur
