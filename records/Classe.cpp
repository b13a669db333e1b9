// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Classe.h"

#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QSysInfo>

#include "records/Erreurs.h"
#include "records/Carnet.h"

namespace records {

namespace {

QString maintenant() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QString texte(const QSettings& s, const char* cle) {
  const QVariant v = s.value(QString::fromLatin1(cle));
  // A value with a comma is read as a list: it is taken as written.
  return (v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                               : v.toString())
      .trimmed();
}

}  // namespace

ReglagesClasse ReglagesClasse::lus() {
  QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zepharo"),
              QStringLiteral("zepharo"));
  s.beginGroup(QStringLiteral("classe"));
  ReglagesClasse c;
  c.url = texte(s, "url");
  c.groupe = texte(s, "groupe");
  c.eleve = texte(s, "eleve");
  c.fichierMotDePasse = texte(s, "mot_de_passe_fichier");
  return c;
}

QString nomEleve(const QString& configure) {
  if (!configure.trimmed().isEmpty()) return configure.trimmed();
  if (const passwd* p = ::getpwuid(::getuid())) {
    // The full name is the first field of the comment (GECOS) field.
    const QString complet =
        QString::fromLocal8Bit(p->pw_gecos ? p->pw_gecos : "").section(QLatin1Char(','), 0, 0);
    if (!complet.trimmed().isEmpty()) return complet.trimmed();
    if (p->pw_name && *p->pw_name) return QString::fromLocal8Bit(p->pw_name);
  }
  const QString login = qEnvironmentVariable("USER");
  return login.isEmpty() ? QStringLiteral("élève") : login;
}

QString etatEnDeuxParties(const QString& ligne, const QString& detail) {
  return detail.isEmpty() || detail == ligne ? ligne : ligne + QLatin1Char('\n') + detail;
}

namespace {

// A text for the menu's short line: the paths under the home folder written from "~".
QString cheminsCourts(QString texte) {
  const QString maison = QDir::homePath();
  if (maison.isEmpty() || maison == QLatin1String("/")) return texte;
  return texte.replace(maison + QLatin1Char('/'), QStringLiteral("~/"));
}

}  // namespace

QString texteEtat(const EtatEnvoi& e) {
  if (e.raison.isEmpty()) return {};
  if (e.enAttente <= 0) return QStringLiteral("Classe : %1").arg(e.raison);
  return QStringLiteral("Classe : envoi en attente (%1), %2").arg(e.enAttente).arg(e.raison);
}

RegistreClasse::RegistreClasse(const ReglagesClasse& c, ReglagesEnvoi envoi,
                               std::function<void(const QString&)> afficheEtat)
    : m_eleve(nomEleve(c.eleve)),
      m_groupe(c.groupe),
      m_poste(QSysInfo::machineHostName()),
      m_boite(QStringLiteral("zepharo-classe-boite")),
      m_afficheEtat(std::move(afficheEtat)) {
  if (m_groupe.isEmpty()) {
    m_note = QStringLiteral("Classe : aucun groupe réglé, les résultats arrivent sans groupe");
    m_detailNote = QStringLiteral("Classe : aucun groupe réglé (groupe= dans [classe] de "
                                  "zepharo.conf) : les résultats de ce poste arrivent sans groupe");
  }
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
  m_envoi = std::make_unique<EnvoiClasse>(std::move(envoi),
                                          [this](const EtatEnvoi& e) { montre(texteEtat(e)); });
  if (!m_note.isEmpty()) montre({});
}

void RegistreClasse::montre(const QString& etat) {
  const QString t = m_note.isEmpty() ? etat
                    : etat.isEmpty()
                        ? etatEnDeuxParties(m_note, m_detailNote)
                        : etatEnDeuxParties(etat, etat + QLatin1Char('\n') + m_detailNote);
  if (t == m_texte) return;
  m_texte = t;
  if (m_afficheEtat) m_afficheEtat(m_texte);
}

RegistreClasse::~RegistreClasse() = default;

std::unique_ptr<RegistreClasse> RegistreClasse::cree(
    const ReglagesClasse& c, std::function<void(const QString&)> afficheEtat,
    QStringList& avertissements) {
  ReglagesEnvoi envoi;
  envoi.adresse = AdresseClasse::lue(c.url);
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
  if (c.groupe.isEmpty())
    avertissements << QStringLiteral("zepharo : classe : aucun groupe réglé (groupe= dans "
                                     "[classe] de zepharo.conf) : les résultats de ce poste "
                                     "arrivent sans groupe.");
  auto r = std::make_unique<RegistreClasse>(c, std::move(envoi), std::move(afficheEtat));
  if (!r->erreurBoite().isEmpty())
    avertissements << QStringLiteral("zepharo : classe : %1.").arg(r->erreurBoite());
  return r;
}

void RegistreClasse::debutSerie(int activite) {
  m_serie = QUuid::createUuid();
  m_activite = activite;
  m_debut = maintenant();
}

void RegistreClasse::ajoute(LigneEnvoi l) {
  if (!m_boite.ouverte() || m_serie.isNull()) return;
  l.serie = m_serie.toString(QUuid::WithoutBraces);
  l.eleve = m_eleve;
  l.groupe = m_groupe;
  l.poste = m_poste;
  l.moment = maintenant();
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
  m_serie = QUuid();
}

}  // namespace records
