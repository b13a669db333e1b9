// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ClasseBilan.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <map>

#include "app/NomsDesActivites.h"
#include "records/ClasseAdresse.h"
#include "records/ClasseBoite.h"

namespace records {

const char* const SourceServeur = "zepharo.question";
// The notebook's questions table (records/Schema.cpp): its times are milliseconds since the epoch,
// read as this machine's local time, since --depuis names a day of the pupil's calendar.
const char* const SourceCarnet =
    "(SELECT '' AS groupe, '' AS eleve, activite,"
    " strftime('%Y-%m-%dT%H:%M:%f', moment / 1000.0, 'unixepoch', 'localtime') AS moment,"
    " question, attendue,"
    " verdict, secondes, correction, temps FROM questions) AS carnet";

namespace {

const QLocale Francais(QLocale::French, QLocale::France);

QString nombre(double v) { return Francais.toString(v, 'f', 1); }

// The filter as fixed SQL text and the values bound to it, in order.
struct Conditions {
  QString sql;
  QVariantList valeurs;
};

Conditions conditions(const FiltreBilan& f) {
  Conditions c;
  QStringList morceaux;
  if (!f.groupe.isEmpty()) {
    morceaux << QStringLiteral("groupe = ?");
    c.valeurs << f.groupe;
  }
  if (f.depuis.isValid()) {
    morceaux << QStringLiteral("moment >= ?");
    c.valeurs << f.depuis.toString(Qt::ISODate);
  }
  if (f.activite >= 0) {
    morceaux << QStringLiteral("activite = ?");
    c.valeurs << f.activite;
  }
  c.sql = morceaux.isEmpty() ? QStringLiteral("TRUE") : morceaux.join(QStringLiteral(" AND "));
  return c;
}

bool execute(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, QString& erreur) {
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    erreur = q.lastError().text();
    return false;
  }
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) {
    erreur = q.lastError().text();
    return false;
  }
  return true;
}

QString champCsv(const QString& t) {
  if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) &&
      !t.contains(QLatin1Char('\n')) && !t.contains(QLatin1Char('\r')))
    return t;
  QString q = t;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

bool enregistre(const QString& chemin, const QByteArray& contenu, QString& erreur) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit()) {
    erreur = QStringLiteral("impossible d’écrire « %1 » : %2").arg(chemin, f.errorString());
    return false;
  }
  return true;
}

// ---- The PDF: A4 pages in points, a cursor going down, a new page when one is full.
class Page {
 public:
  Page(QPdfWriter& w, QPainter& p) : m_w(w), m_p(p) {
    m_largeur = m_w.width();
    m_hauteur = m_w.height();
  }
  float largeur() const { return m_largeur; }
  float y() const { return m_y; }
  void avance(float dy) { m_y += dy; }
  // Starts a new page when fewer than `hauteur` points remain.
  void reserve(float hauteur) {
    if (m_y + hauteur <= m_hauteur) return;
    m_w.newPage();
    m_y = 0;
  }
  void texte(const QString& t, float taille, bool gras = false, float x = 0,
             QColor couleur = Qt::black) {
    police(taille, gras);
    const QFontMetricsF m(m_p.font());
    reserve(m.height());
    m_p.setPen(couleur);
    m_p.drawText(QPointF(x, m_y + m.ascent()), t);
    m_y += m.height() * 1.15f;
  }
  // A line of cells at the given left edges.
  void ligne(const QStringList& cellules, const std::vector<float>& gauches, float taille,
             bool gras = false) {
    police(taille, gras);
    const QFontMetricsF m(m_p.font());
    reserve(m.height());
    m_p.setPen(Qt::black);
    for (qsizetype i = 0; i < cellules.size() && i < static_cast<qsizetype>(gauches.size()); ++i) {
      const float fin = i + 1 < static_cast<qsizetype>(gauches.size()) ? gauches[i + 1] - 4
                                                                       : m_largeur;
      m_p.drawText(QPointF(gauches[i], m_y + m.ascent()),
                   m.elidedText(cellules[i], Qt::ElideRight, fin - gauches[i]));
    }
    m_y += m.height() * 1.2f;
  }
  // A horizontal bar chart of rates (0 to 100), one bar per label.
  void graphique(const std::vector<std::pair<QString, double>>& barres) {
    if (barres.empty()) return;
    const float pas = 11, etiquette = 150, echelle = m_largeur - etiquette - 60;
    police(7, false);
    const QFontMetricsF m(m_p.font());
    for (const auto& [nom, taux] : barres) {
      reserve(pas);
      m_p.setPen(Qt::black);
      m_p.drawText(QPointF(0, m_y + m.ascent()), m.elidedText(nom, Qt::ElideRight, etiquette - 6));
      const QRectF fond(etiquette, m_y + 1.5, echelle, pas - 3);
      m_p.fillRect(fond, QColor(230, 230, 240));
      m_p.fillRect(QRectF(fond.left(), fond.top(), echelle * taux / 100.0, fond.height()),
                   QColor(60, 90, 200));
      m_p.drawText(QPointF(etiquette + echelle + 4, m_y + m.ascent()),
                   nombre(taux) + QStringLiteral(" %"));
      m_y += pas;
    }
    m_y += 6;
  }

 private:
  void police(float taille, bool gras) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(taille);
    f.setBold(gras);
    m_p.setFont(f);
  }
  QPdfWriter& m_w;
  QPainter& m_p;
  float m_largeur = 0, m_hauteur = 0, m_y = 0;
};

const std::vector<float> ColonnesActivite = {0, 180, 240, 290, 345, 400};

// The time settings the questions were asked with, as the report writes them: "normal" alone
// when nothing else, otherwise each setting used.
QString reglagesDuTemps(const LigneBilan& l) {
  QStringList r;
  if (l.questions > l.tiersTemps + l.sansLimite) r << QStringLiteral("normal");
  if (l.tiersTemps > 0) r << QStringLiteral("tiers-temps");
  if (l.sansLimite > 0) r << QStringLiteral("sans limite");
  return r.join(QStringLiteral(", "));
}

// A pupil as the report names them; the notebook of a machine has no name.
QString nomAffiche(const QString& groupe, const QString& eleve) {
  if (eleve.isEmpty()) return QStringLiteral("Ce poste");
  return groupe.isEmpty() ? eleve : eleve + QStringLiteral(" (") + groupe + QLatin1Char(')');
}

QStringList cellules(const QString& premier, const LigneBilan& l) {
  return {premier,
          QString::number(l.questions),
          QString::number(l.justes),
          nombre(l.taux) + QStringLiteral(" %"),
          nombre(l.secondes) + QStringLiteral(" s"),
          reglagesDuTemps(l)};
}

}  // namespace

QString nomActivite(int activite) {
  if (activite < 0 || activite > 8) return QStringLiteral("(%1)").arg(activite + 1);
  return QString::fromUtf8(NomsDesActivites[activite]);
}

bool litBilan(QSqlDatabase& db, const QString& source, const FiltreBilan& filtre, Bilan& b,
              QString& erreur) {
  const Conditions c = conditions(filtre);
  // Per pupil and activity, then each activity's total, in one statement.
  const QString chiffres = QStringLiteral(
      "count(*) AS questions,"
      " count(*) FILTER (WHERE verdict = 'juste') AS justes,"
      " round(100.0 * count(*) FILTER (WHERE verdict = 'juste') / count(*), 1) AS taux,"
      " round(avg(secondes), 1) AS secondes,"
      " count(*) FILTER (WHERE temps = 'tiers-temps') AS tiers_temps,"
      " count(*) FILTER (WHERE temps = 'sans-limite') AS sans_limite");
  const QString sql =
      QStringLiteral("SELECT 0 AS total, activite, groupe, eleve, %1 FROM %2 WHERE %3"
                     " GROUP BY activite, groupe, eleve"
                     " UNION ALL"
                     " SELECT 1, activite, '', '', %1 FROM %2 WHERE %3 GROUP BY activite"
                     " ORDER BY 2, 1, 3, 4")
          .arg(chiffres, source, c.sql);
  QSqlQuery q(db);
  if (!execute(q, sql, c.valeurs + c.valeurs, erreur)) return false;
  while (q.next()) {
    LigneBilan l;
    l.activite = q.value(1).toInt();
    l.groupe = q.value(2).toString();
    l.eleve = q.value(3).toString();
    l.questions = q.value(4).toLongLong();
    l.justes = q.value(5).toLongLong();
    l.taux = q.value(6).toDouble();
    l.secondes = q.value(7).toDouble();
    l.tiersTemps = q.value(8).toLongLong();
    l.sansLimite = q.value(9).toLongLong();
    (q.value(0).toInt() == 1 ? b.totaux : b.lignes).push_back(l);
  }
  // The five questions each pupil missed most often, with a stored correction.
  const QString manquees =
      QStringLiteral("SELECT groupe, eleve, question, attendue, fois, correction FROM ("
                     " SELECT groupe, eleve, question, attendue, count(*) AS fois,"
                     " max(correction) AS correction,"
                     " row_number() OVER (PARTITION BY groupe, eleve"
                     " ORDER BY count(*) DESC, max(moment) DESC) AS rang"
                     " FROM %1 WHERE verdict <> 'juste' AND %2"
                     " GROUP BY groupe, eleve, question, attendue) AS t"
                     " WHERE rang <= 5 ORDER BY groupe, eleve, rang")
          .arg(source, c.sql);
  QSqlQuery m(db);
  if (!execute(m, manquees, c.valeurs, erreur)) return false;
  while (m.next())
    b.manquees.push_back({m.value(0).toString(), m.value(1).toString(), m.value(2).toString(),
                          m.value(3).toString(), m.value(5).toString(), m.value(4).toLongLong()});
  return true;
}

bool ecritCsv(const Bilan& b, const QString& chemin, QString& erreur) {
  QString t =
      QStringLiteral("groupe;élève;activité;questions;justes;réussite (%);secondes moyennes;"
                     "questions en tiers-temps;questions sans limite de temps\r\n");
  for (const LigneBilan& l : b.lignes)
    t += QStringList{champCsv(l.groupe),
                     champCsv(l.eleve),
                     champCsv(nomActivite(l.activite)),
                     QString::number(l.questions),
                     QString::number(l.justes),
                     nombre(l.taux),
                     nombre(l.secondes),
                     QString::number(l.tiersTemps),
                     QString::number(l.sansLimite)}
             .join(QLatin1Char(';')) +
         QStringLiteral("\r\n");
  return enregistre(chemin, QByteArray("\xEF\xBB\xBF") + t.toUtf8(), erreur);
}

bool ecritPdf(const Bilan& b, const QString& chemin, QString& erreur) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) {
    erreur = QStringLiteral("impossible d’écrire « %1 » : %2").arg(chemin, f.errorString());
    return false;
  }
  {
    QPdfWriter w(&f);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    w.setResolution(72);  // one unit, one point
    w.setTitle(b.titre);
    w.setCreator(QStringLiteral("Zepharo 4e"));
    QPainter p(&w);
    Page page(w, p);
    page.texte(b.titre, 16, true);
    if (!b.periode.isEmpty()) page.texte(b.periode, 10);
    page.texte(QStringLiteral("Établi le %1")
                   .arg(Francais.toString(QDate::currentDate(), QStringLiteral("dd/MM/yyyy"))),
               9);
    page.avance(8);
    if (b.lignes.empty()) page.texte(QStringLiteral("Aucune question enregistrée."), 11);

    // Per activity: its total, its pupils and the chart of their rates.
    for (const LigneBilan& total : b.totaux) {
      page.reserve(90);
      page.texte(nomActivite(total.activite), 12, true, 0, QColor(0, 0, 128));
      page.ligne({QStringLiteral("Élève"), QStringLiteral("Questions"), QStringLiteral("Justes"),
                  QStringLiteral("Réussite"), QStringLiteral("Secondes"), QStringLiteral("Temps")},
                 ColonnesActivite, 9, true);
      std::vector<std::pair<QString, double>> barres;
      for (const LigneBilan& l : b.lignes)
        if (l.activite == total.activite) {
          const QString nom = nomAffiche(l.groupe, l.eleve);
          page.ligne(cellules(nom, l), ColonnesActivite, 9);
          barres.emplace_back(nom, l.taux);
        }
      page.ligne(cellules(QStringLiteral("Ensemble"), total), ColonnesActivite, 9, true);
      page.avance(3);
      page.graphique(barres);
      page.avance(6);
    }

    // Per pupil: the activities, the chart, the questions most often missed.
    std::map<std::pair<QString, QString>, std::vector<const LigneBilan*>> eleves;
    for (const LigneBilan& l : b.lignes) eleves[{l.groupe, l.eleve}].push_back(&l);
    for (const auto& [cle, lignes] : eleves) {
      page.reserve(120);
      page.avance(6);
      page.texte(cle.first.isEmpty() ? nomAffiche({}, cle.second)
                                     : cle.second + QStringLiteral(" – ") + cle.first,
                 12, true, 0, QColor(0, 0, 128));
      page.ligne({QStringLiteral("Activité"), QStringLiteral("Questions"), QStringLiteral("Justes"),
                  QStringLiteral("Réussite"), QStringLiteral("Secondes"), QStringLiteral("Temps")},
                 ColonnesActivite, 9, true);
      std::vector<std::pair<QString, double>> barres;
      for (const LigneBilan* l : lignes) {
        page.ligne(cellules(nomActivite(l->activite), *l), ColonnesActivite, 9);
        barres.emplace_back(nomActivite(l->activite), l->taux);
      }
      page.avance(3);
      page.graphique(barres);
      bool titre = false;
      for (const Manquee& m : b.manquees) {
        if (m.groupe != cle.first || m.eleve != cle.second) continue;
        if (!titre) {
          page.texte(QStringLiteral("Questions les plus souvent manquées"), 10, true);
          titre = true;
        }
        page.reserve(40);
        page.texte(QStringLiteral("%1   (attendu : %2 ; manquée %3 fois)")
                       .arg(m.question, m.attendue)
                       .arg(m.fois),
                   9, false, 8);
        for (const QString& c : m.correction.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
          page.texte(c, 8, false, 20, QColor(70, 70, 70));
      }
    }
    p.end();
  }
  if (!f.commit()) {
    erreur = QStringLiteral("impossible d’écrire « %1 » : %2").arg(chemin, f.errorString());
    return false;
  }
  return true;
}

int commandeBilan(const DemandeBilan& d, QTextStream& sortie, QTextStream& erreurs) {
  if (d.pdf.isEmpty() && d.csv.isEmpty()) {
    erreurs << "zepharo : --bilan écrit un fichier --pdf FICHIER.pdf et/ou --csv FICHIER.csv.\n";
    return 2;
  }
  FiltreBilan filtre;
  filtre.groupe = d.groupe.trimmed();
  if (!d.depuis.isEmpty()) {
    filtre.depuis = QDate::fromString(d.depuis, QStringLiteral("yyyy-MM-dd"));
    if (!filtre.depuis.isValid()) {
      erreurs << "zepharo : date « " << d.depuis << " » invalide (attendu AAAA-MM-JJ).\n";
      return 2;
    }
  }
  if (!d.activite.isEmpty()) {
    bool ok = false;
    const int n = d.activite.toInt(&ok);
    if (!ok || n < 1 || n > 9) {
      erreurs << "zepharo : activité « " << d.activite << " » invalide (1 à 9).\n";
      return 2;
    }
    filtre.activite = n - 1;
  }
  Bilan b;
  QStringList periode;
  if (filtre.depuis.isValid())
    periode
        << QStringLiteral("depuis le %1").arg(filtre.depuis.toString(QStringLiteral("dd/MM/yyyy")));
  if (filtre.activite >= 0)
    periode << QStringLiteral("activité %1").arg(nomActivite(filtre.activite));
  b.periode = periode.join(QStringLiteral(", "));
  QString erreur;
  bool lu = false;
  if (d.url.isEmpty()) {
    // The notebook of this machine, read only: nothing in it is changed.
    b.titre = QStringLiteral("Bilan du carnet de ce poste");
    const QString chemin = carnet::cheminDuCarnet();
    if (!QFileInfo::exists(chemin)) {
      erreurs << "zepharo : aucun carnet sur ce poste (" << chemin
              << ") ; --classe URL donne le bilan d’une classe.\n";
      return 1;
    }
    const QString connexion = QStringLiteral("zepharo-bilan-carnet");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connexion);
      db.setDatabaseName(chemin);
      db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
      if (db.open()) {
        lu = litBilan(db, QString::fromLatin1(SourceCarnet), filtre, b, erreur);
        if (!lu) erreur = QStringLiteral("carnet illisible (%1)").arg(erreur.simplified());
        db.close();
      } else {
        erreur = QStringLiteral("carnet illisible (%1)").arg(db.lastError().text());
      }
    }
    QSqlDatabase::removeDatabase(connexion);
  } else {
    const AdresseClasse a = AdresseClasse::lue(d.url);
    if (!a.valide()) {
      erreurs << "zepharo : " << a.erreur << ".\n";
      return 2;
    }
    b.titre = filtre.groupe.isEmpty() ? QStringLiteral("Bilan de la classe")
                                      : QStringLiteral("Bilan de la classe %1").arg(filtre.groupe);
    const QString connexion = QStringLiteral("zepharo-bilan");
    {
      QSqlDatabase db = ouvreServeur(a, connexion, QString(), erreur);
      if (db.isValid()) {
        lu = litBilan(db, QString::fromLatin1(SourceServeur), filtre, b, erreur);
        if (!lu) erreur = expliqueErreur(erreur, a);
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(connexion);
  }
  if (!lu) {
    erreurs << "zepharo : bilan impossible : " << erreur << ".\n";
    return 1;
  }
  if (!d.csv.isEmpty() && !ecritCsv(b, d.csv, erreur)) {
    erreurs << "zepharo : " << erreur << ".\n";
    return 1;
  }
  if (!d.pdf.isEmpty() && !ecritPdf(b, d.pdf, erreur)) {
    erreurs << "zepharo : " << erreur << ".\n";
    return 1;
  }
  qint64 questions = 0;
  for (const LigneBilan& t : b.totaux) questions += t.questions;
  sortie << "Bilan : " << b.lignes.size() << " lignes élève et activité, " << questions
         << " questions.\n";
  return 0;
}

}  // namespace records
