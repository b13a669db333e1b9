// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Classe.h"

#include <QDateTime>
#include <QSysInfo>
#include <atomic>

namespace records {

namespace {

// Each registre's own connection to its outbox (a test holds many at once).
std::atomic<int> NumeroBoite{0};

QString maintenant() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QString ecritVerdict(Verdict v) {
  switch (v) {
    case Verdict::Juste: return QStringLiteral("juste");
    case Verdict::Faux: return QStringLiteral("faux");
    case Verdict::Corrige: return QStringLiteral("corrige");
    case Verdict::HorsDelai: return QStringLiteral("hors_delai");
  }
  return QStringLiteral("faux");
}

QString ecritFin(FinDeSerie f) {
  switch (f) {
    case FinDeSerie::Complete: return QStringLiteral("complete");
    case FinDeSerie::Abandon: return QStringLiteral("abandon");
    case FinDeSerie::Fermeture: return QStringLiteral("fermeture");
  }
  return QStringLiteral("abandon");
}

}  // namespace

QString texteEtat(const EtatEnvoi& e) {
  if (e.raison.isEmpty()) return {};
  if (e.enAttente <= 0) return QStringLiteral("Classe : %1").arg(e.raison);
  return QStringLiteral("Classe : envoi en attente (%1), %2").arg(e.enAttente).arg(e.raison);
}

RegistreClasse::RegistreClasse(ReglagesEnvoi envoi,
                               std::function<void(const QString&)> afficheEtat)
    : m_poste(QSysInfo::machineHostName()),
      m_boite(QStringLiteral("zepharo-classe-boite-%1").arg(++NumeroBoite)),
      m_afficheEtat(std::move(afficheEtat)) {
  if (!m_boite.ouvre(envoi.cheminBoite, m_erreurBoite)) {
    m_texte = QStringLiteral("Classe : résultats non gardés, %1").arg(m_erreurBoite);
    if (m_afficheEtat) m_afficheEtat(m_texte);
    return;
  }
  m_envoi = std::make_unique<EnvoiClasse>(std::move(envoi), [this](const EtatEnvoi& e) {
    // Asked once each time the login turns out missing or refused.
    if (e.identifiant && !m_identifiant && m_demandeIdentifiant) m_demandeIdentifiant();
    m_identifiant = e.identifiant;
    const QString t = texteEtat(e);
    if (t == m_texte) return;
    m_texte = t;
    if (m_afficheEtat) m_afficheEtat(m_texte);
  });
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
    QString erreur;
    envoi.motDePasse = lisFichierMotDePasse(c.fichierMotDePasse, erreur);
    if (!erreur.isEmpty()) avertissements << QStringLiteral("zepharo : classe : %1.").arg(erreur);
  }
  auto r = std::make_unique<RegistreClasse>(std::move(envoi), std::move(afficheEtat));
  r->m_demandeIdentifiant = c.demandeIdentifiant;
  if (!r->erreurBoite().isEmpty())
    avertissements
        << QStringLiteral("zepharo : classe : résultats non gardés : %1.").arg(r->erreurBoite());
  return r;
}

void RegistreClasse::identifie(const QString& login) {
  if (m_envoi) m_envoi->identifie(login);
}

void RegistreClasse::debutSerie(int activite) {
  m_serie = QUuid::createUuid();
  m_activite = activite;
  m_debut = maintenant();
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
  QString erreur;
  if (!m_boite.ajoute(l, erreur)) {
    const QString t = QStringLiteral("Classe : résultat non gardé, %1").arg(erreur);
    if (t != m_texte && m_afficheEtat) m_afficheEtat(m_texte = t);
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
  l.verdict = ecritVerdict(q.verdict);
  l.secondes = q.secondes;
  l.correction = q.correction.join(QLatin1Char('\n'));
  ajoute(std::move(l));
}

void RegistreClasse::finSerie(FinDeSerie fin, const QString& note) {
  LigneEnvoi l;
  l.genre = QStringLiteral("serie");
  l.numero = 0;
  l.activite = m_activite;
  l.debut = m_debut;
  l.maniere = ecritFin(fin);
  l.note = note;
  ajoute(std::move(l));
  m_serie = QUuid();
}

}  // namespace records
