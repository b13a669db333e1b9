// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Classe.h"

#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QSettings>
#include <QSysInfo>

namespace records {

namespace {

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
  if (!m_boite.ouvre(envoi.cheminBoite, m_erreurBoite)) {
    m_texte = QStringLiteral("Classe : résultats non gardés, %1").arg(m_erreurBoite);
    if (m_afficheEtat) m_afficheEtat(m_texte);
    return;
  }
  m_envoi = std::make_unique<EnvoiClasse>(std::move(envoi), [this](const EtatEnvoi& e) {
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
  auto r = std::make_unique<RegistreClasse>(c, std::move(envoi), std::move(afficheEtat));
  if (!r->erreurBoite().isEmpty())
    avertissements
        << QStringLiteral("zepharo : classe : résultats non gardés : %1.").arg(r->erreurBoite());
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
  l.temps = q.temps;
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
