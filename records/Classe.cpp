// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Classe.h"

#include <QDateTime>
#include <QDir>
#include <QSysInfo>
#include <atomic>

#include "records/Carnet.h"
#include "records/Erreurs.h"

namespace records {

namespace {

// Each registre's own connection to its outbox (a test holds many at once).
std::atomic<int> NumeroBoite{0};

QString maintenant() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// A text for the menu's short line: the paths under the home folder written from "~".
QString cheminsCourts(QString texte) {
  const QString maison = QDir::homePath();
  if (maison.isEmpty() || maison == QLatin1String("/")) return texte;
  return texte.replace(maison + QLatin1Char('/'), QStringLiteral("~/"));
}

}  // namespace

QString etatEnDeuxParties(const QString& ligne, const QString& detail) {
  return detail.isEmpty() || detail == ligne ? ligne : ligne + QLatin1Char('\n') + detail;
}

QString texteEtat(const EtatEnvoi& e) {
  if (e.raison.isEmpty()) return {};
  if (e.enAttente <= 0) return QStringLiteral("Classe : %1").arg(e.raison);
  return QStringLiteral("Classe : envoi en attente (%1), %2").arg(e.enAttente).arg(e.raison);
}

RegistreClasse::RegistreClasse(ReglagesEnvoi envoi, std::function<void(const QString&)> afficheEtat)
    : m_poste(QSysInfo::machineHostName()),
      m_boite(QStringLiteral("zepharo-classe-boite-%1").arg(++NumeroBoite)),
      m_afficheEtat(std::move(afficheEtat)) {
  QString raison;
  if (!m_boite.ouvre(envoi.cheminBoite, raison)) {
    // What keeps the outbox from being made, and where, said in full; the menu's line keeps
    // the folder's end in view.
    const QString dossier = raisonDossier(envoi.cheminBoite);
    m_erreurBoite =
        QStringLiteral("les résultats de la classe ne sont ni gardés ni envoyés : la boîte "
                       "d’envoi %1 est inutilisable : %2")
            .arg(envoi.cheminBoite, dossier.isEmpty() ? raison : dossier);
    QString ligne = QStringLiteral("Classe : rien n’est gardé ni envoyé");
    if (!dossier.isEmpty()) ligne += QStringLiteral(", ") + cheminsCourts(dossier);
    m_texte = etatEnDeuxParties(ligne, QStringLiteral("Classe : ") + m_erreurBoite);
    if (m_afficheEtat) m_afficheEtat(m_texte);
    return;
  }
  m_envoi = std::make_unique<EnvoiClasse>(std::move(envoi), [this](const EtatEnvoi& e) {
    // Asked once each time the login turns out missing or refused.
    if (e.identifiant && !m_identifiant && m_demandeIdentifiant) m_demandeIdentifiant();
    m_identifiant = e.identifiant;
    montre(texteEtat(e));
  });
}

void RegistreClasse::montre(const QString& etat) {
  if (etat == m_texte) return;
  m_texte = etat;
  if (m_afficheEtat) m_afficheEtat(m_texte);
}

RegistreClasse::~RegistreClasse() = default;

std::unique_ptr<RegistreClasse> RegistreClasse::cree(
    const ReglagesClasse& c, std::function<void(const QString&)> afficheEtat,
    QStringList& avertissements) {
  ReglagesEnvoi envoi;
  envoi.adresse = AdresseClasse::lue(c.url);
  // The login kept for the pupil wins over an address's that is not one of a pupil.
  if (envoi.adresse.valide() && !c.login.isEmpty()) envoi.adresse.utilisateur = c.login;
  envoi.cheminBoite = carnet::cheminDuCarnet();
  if (!envoi.adresse.valide())
    avertissements << QStringLiteral("zepharo : classe : %1 ; les résultats restent en attente "
                                     "sur ce poste.")
                          .arg(envoi.adresse.erreur);
  if (!c.fichierMotDePasse.isEmpty()) {
    // Read here for the start-up's warning; the sender reads it again at each try.
    QString erreur;
    lisFichierMotDePasse(c.fichierMotDePasse, erreur);
    if (!erreur.isEmpty()) avertissements << QStringLiteral("zepharo : classe : %1.").arg(erreur);
    envoi.fichierMotDePasse = c.fichierMotDePasse;
  }
  auto r = std::make_unique<RegistreClasse>(std::move(envoi), std::move(afficheEtat));
  r->m_demandeIdentifiant = c.demandeIdentifiant;
  r->m_afficheSeances = c.afficheSeances;
  if (r->m_envoi && r->m_afficheSeances) {
    // Told on the window's thread, as the outbox is written; the registre owns the sender.
    r->m_envoi->surSeances([f = r->m_afficheSeances,
                            boite = &r->m_boite](const std::vector<Seance>& ouvertes) {
      // The pupil's login reads no results: the sessions done are this machine's to know.
      const QStringList faites = boite->seancesFaites();
      std::vector<SeanceOuverte> s;
      for (const Seance& o : ouvertes) {
        if (faites.contains(o.id)) continue;
        SeanceDeTravail t;
        t.id = o.id;
        t.activites = QList<int>(o.activites.begin(), o.activites.end());
        t.melange = o.melange;
        t.bonnes = o.bonnes;
        t.vitesse = o.rapidite;
        t.temps = reglageTempsDe(o.temps).value_or(ReglageTemps::Normal);
        t.fin = o.fin;
        s.push_back({std::move(t), ligneSeance(o)});
      }
      f(s);
    });
    r->demandeSeances();
  }
  if (!r->erreurBoite().isEmpty())
    avertissements << QStringLiteral("zepharo : classe : %1.").arg(r->erreurBoite());
  return r;
}

void RegistreClasse::identifie(const QString& login) {
  if (m_envoi) m_envoi->identifie(login);
}

void RegistreClasse::demandeSeances() {
  if (m_envoi && m_afficheSeances) m_envoi->litSeances(QDate::currentDate());
}

void RegistreClasse::debutSerie(const DebutDeSerie& d) {
  m_serie = QUuid::createUuid();
  m_activite = d.activite;
  m_debut = maintenant();
  // The server's words for what the run is.
  m_seance = d.seance;
  m_nature = !d.seance.isEmpty() ? QStringLiteral("seance")
             : d.revision        ? QStringLiteral("revision")
                                 : QStringLiteral("libre");
}

void RegistreClasse::ajoute(LigneEnvoi l) {
  if (!m_boite.ouverte() || m_serie.isNull()) return;
  l.serie = m_serie.toString(QUuid::WithoutBraces);
  // The pupil's name and group are not the machine's to say: the server writes those of the
  // class list for the login that sends the row.
  l.eleve = QStringLiteral("");
  l.groupe = QStringLiteral("");
  l.poste = m_poste;
  l.moment = maintenant();
  l.seance = m_seance;
  l.nature = m_nature;
  QString erreur;
  if (!m_boite.ajoute(l, erreur)) {
    montre(QStringLiteral("Classe : résultat non gardé, %1").arg(erreur));
    return;
  }
  if (m_envoi) m_envoi->signale();
}

void RegistreClasse::questionJugee(const QuestionJugee& q) {
  LigneEnvoi l;
  l.genre = QStringLiteral("question");
  l.numero = q.numero;
  l.activite = q.activite;
  l.question = q.question;
  l.reponse = q.reponse;
  l.attendue = q.attendue;
  l.verdict = carnet::texteVerdict(q.verdict);
  l.secondes = q.secondes;
  l.temps = q.temps;
  l.correction = q.correction.join(QLatin1Char('\n'));
  l.valeurQuestion = QString::fromUtf8(question::enJson(q.valeurQuestion));
  if (!q.valeurCorrection.vide())
    l.valeurCorrection = QString::fromUtf8(question::enJson(q.valeurCorrection));
  l.erreur = q.erreur;
  ajoute(std::move(l));
}

void RegistreClasse::finSerie(FinDeSerie fin, const QString& note) {
  LigneEnvoi l;
  l.genre = QStringLiteral("serie");
  l.numero = 0;
  l.activite = m_activite;
  l.debut = m_debut;
  l.maniere = carnet::texteFin(fin);
  l.note = note;
  ajoute(std::move(l));
  if (fin == FinDeSerie::Complete && !m_seance.isEmpty() && m_boite.ouverte()) {
    QString erreur;
    if (!m_boite.noteSeanceFaite(m_seance, erreur))
      montre(QStringLiteral("Classe : séance faite non notée, %1").arg(erreur));
  }
  m_serie = QUuid();
}

}  // namespace records
