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
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <map>

#include "activities/Fiches.h"
#include "question/Erreur.h"
#include "question/Valeur.h"
#include "records/ClasseAdresse.h"
#include "records/ClasseBoite.h"
#include "records/ClasseSeances.h"
#include "records/Erreurs.h"
#include "records/Export.h"

namespace records {

const char* const SourceServeur = "zepharo.question";
// The notebook's questions table (records/Schema.cpp): its times are milliseconds since the epoch,
// read as this machine's local time, since --depuis names a day of the pupil's calendar.
const char* const SourceCarnet =
    "(SELECT '' AS groupe, '' AS eleve, activite,"
    " strftime('%Y-%m-%dT%H:%M:%f', moment / 1000.0, 'unixepoch', 'localtime') AS moment,"
    " question, attendue,"
    " verdict, secondes, correction, %1, %2 FROM questions) AS carnet";

namespace {

const QLocale Francais(QLocale::French, QLocale::France);
// The titles and the figure's labels, the corrections.
const QColor Marine(0, 0, 128);
const QColor GrisCorrection(70, 70, 70);

// A figure of the PDF, in French typography (a narrow no-break space between thousands).
QString nombre(double v) { return Francais.toString(v, 'f', 1); }

// The mean seconds, or a dash when no question was answered.
QString secondesPdf(const LigneBilan& l) {
  return l.secondes < 0 ? QStringLiteral("–") : nombre(l.secondes) + QStringLiteral(" s");
}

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
  if (!f.seance.isEmpty()) {
    morceaux << QStringLiteral("seance = CAST(? AS uuid)");
    c.valeurs << f.seance;
  }
  c.sql = morceaux.isEmpty() ? QStringLiteral("TRUE") : morceaux.join(QStringLiteral(" AND "));
  return c;
}

// The server's errors are told later by expliqueErreur, from their text; the notebook's by their
// SQLite code.
QString texteErreur(const QSqlQuery& q) {
  return q.driver() && q.driver()->dbmsType() == QSqlDriver::SQLite
             ? texteErreurSqlite(q.lastError())
             : q.lastError().text();
}


QString impossibleDEcrire(const QString& chemin) {
  const int numero = errno;
  return QStringLiteral("impossible d’écrire « %1 » : %2")
      .arg(chemin, raisonEcriture(chemin, numero));
}

bool enregistre(const QString& chemin, const QByteArray& contenu, QString& erreur) {
  QSaveFile f(chemin);
  errno = 0;
  if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit()) {
    erreur = impossibleDEcrire(chemin);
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
  // `fin` is kept whole after the text, which alone is cut ("Alice… – 4e B").
  void texte(const QString& t, float taille, bool gras = false, float x = 0,
             QColor couleur = Qt::black, const QString& fin = {}) {
    police(taille, gras);
    const QFontMetricsF m(m_p.font());
    reserve(m.height());
    m_p.setPen(couleur);
    // A name as long as a pupil may type it is cut to the page, with an ellipsis.
    const qreal place = m_largeur - x - (fin.isEmpty() ? 0 : m.horizontalAdvance(fin));
    m_p.drawText(QPointF(x, m_y + m.ascent()), m.elidedText(t, Qt::ElideRight, place) + fin);
    m_y += m.height() * 1.15f;
  }
  // A text in as many lines as the page's width needs, broken at blanks.
  void paragraphe(const QString& t, float taille) {
    police(taille, false);
    const QFontMetricsF m(m_p.font());
    QString ligne;
    for (const QString& mot : t.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString essai = ligne.isEmpty() ? mot : ligne + QLatin1Char(' ') + mot;
      if (!ligne.isEmpty() && m.horizontalAdvance(essai) > m_largeur) {
        texte(ligne, taille);
        ligne = mot;
      } else {
        ligne = essai;
      }
    }
    if (!ligne.isEmpty()) texte(ligne, taille);
  }
  // The left edges of a table's columns, the names' and then one per heading: each figure's
  // column as wide as its heading (or as a figure, or as its widest cell of `lignes`, when wider),
  // from the right edge; the names' column takes what is left.
  std::vector<float> colonnes(const QStringList& entetes, float taille,
                              const std::vector<QStringList>& lignes) {
    police(taille, true);
    const QFontMetricsF m(m_p.font());
    const float chiffre = static_cast<float>(m.horizontalAdvance(QStringLiteral("100,0 %")));
    std::vector<float> gauches(static_cast<size_t>(entetes.size()) + 1, 0);
    float droite = m_largeur;
    for (qsizetype i = entetes.size(); i > 0; --i) {
      float large = std::max(static_cast<float>(m.horizontalAdvance(entetes[i - 1])), chiffre);
      for (const QStringList& l : lignes)
        large = std::max(large, static_cast<float>(m.horizontalAdvance(l.value(i))));
      droite -= large + 8;
      gauches[static_cast<size_t>(i)] = droite;
    }
    return gauches;
  }
  // A correction from its value: its lines from the left edge x, each written as its plain text
  // (exponents in superscripts, drawn dashes as the long dash); the elevator
  // figure, when it has one, on the right beside the lines.
  void correction(const question::Correction& c, float taille, float x, const QColor& couleur) {
    police(taille, false);
    const QFontMetricsF m(m_p.font());
    const float ligne = static_cast<float>(m.height()) * 1.15f;
    const float figure = c.ascenseur ? 110 : 0;
    // The lines and the figure beside them on one page.
    float lignes = 0;
    for (const question::Ligne& l : c.lignes)
      lignes += l.avance * static_cast<float>(m.height()) + ligne;
    reserve(std::max(figure, lignes));
    const float haut = m_y;
    m_p.setPen(couleur);
    for (const question::Ligne& l : c.lignes) {
      m_y += l.avance * static_cast<float>(m.height());
      // The line as one text, as its plain text writes it (exponents in superscripts, tab stops
      // as blanks), its indent as a margin and the wider gaps as one blank, so that the page's
      // text reads it whole, in its order, as a sentence.
      const QString t = question::texteBrut(l);
      qsizetype retrait = 0;
      while (retrait < t.size() && t[retrait] == QLatin1Char(' ')) ++retrait;
      const float marge = static_cast<float>(m.horizontalAdvance(t.left(retrait)));
      m_p.drawText(QPointF(x + marge, m_y + m.ascent()), t.mid(retrait).simplified());
      m_y += ligne;
    }
    if (c.ascenseur) {
      const float cote = figure - 10;
      dessineFigure(*c.ascenseur, m_largeur - cote * 1.2f - 10, haut, cote * 1.2f, cote, taille);
      m_y = std::max(m_y, haut + figure);
    }
  }
  void dessineFigure(const question::Ascenseur& e, float x, float y, float w, float h,
                     float taille) {
    police(taille, false);
    const QFontMetricsF m(m_p.font());
    const question::Figure fig = question::dispose(
        e, w, h, [&](const QString& t) { return static_cast<float>(m.horizontalAdvance(t)); },
        static_cast<float>(m.height()));
    m_p.save();
    m_p.translate(x, y);
    m_p.setPen(QColor(160, 160, 160));
    m_p.drawRect(QRectF(0, 0, w, h));
    for (const question::Trait& t : fig.traits) {
      QPen pen{QColor::fromRgb(t.rgb)};
      pen.setWidthF(t.largeur * 0.75);
      pen.setStyle(t.pointille ? Qt::DotLine : Qt::SolidLine);
      m_p.setPen(pen);
      m_p.drawLine(QPointF(t.x1, t.y1), QPointF(t.x2, t.y2));
    }
    m_p.setPen(Marine);
    for (const question::Inscription& i : fig.inscriptions)
      m_p.drawText(QPointF(i.x, i.y + m.ascent()), i.texte);
    m_p.restore();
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
  // A title followed by pieces joined by commas, in as many lines as the page's width needs; the
  // lines after the first start at x.
  void enumeration(const QString& titre, const QStringList& morceaux, float taille, float x) {
    police(taille, false);
    const QFontMetricsF m(m_p.font());
    QString ligne = titre;
    for (qsizetype i = 0; i < morceaux.size(); ++i) {
      const QString piece = morceaux[i] +
                            (i + 1 < morceaux.size() ? QStringLiteral(",") : QString());
      const QString essai = ligne.isEmpty() ? piece : ligne + QLatin1Char(' ') + piece;
      if (!ligne.isEmpty() && ligne != titre && m.horizontalAdvance(essai) > m_largeur - x) {
        texte(ligne, taille, false, ligne.startsWith(titre) ? 0 : x);
        ligne = piece;
      } else {
        ligne = essai;
      }
    }
    texte(ligne, taille, false, ligne.startsWith(titre) ? 0 : x);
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

// The headings of the tables after their first column.
const QStringList EntetesChiffres = {QStringLiteral("Questions"),     QStringLiteral("Justes"),
                                     QStringLiteral("Faux"),          QStringLiteral("Corrigés"),
                                     QStringLiteral("Temps dépassé"), QStringLiteral("Réussite"),
                                     QStringLiteral("Secondes"),      QStringLiteral("Temps")};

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

// "3 erreurs de signe sur 4" for each kind.
QStringList comptes(const ErreursNommees& e) {
  QStringList t;
  for (const auto& [sorte, fois] : e.sortes)
    t << question::compteErreur(sorte, static_cast<int>(fois), static_cast<int>(e.total));
  return t;
}

// The kinds of mistake per activity, group and pupil, then per activity and group, the most
// frequent first ("autre" after the named kinds of the same count); nothing for a source of an
// earlier version, which kept none.
bool litErreursNommees(QSqlDatabase& db, const QString& source, const Conditions& c, Bilan& b,
                       QString& erreur) {
  if (!QSqlQuery(db).exec(QStringLiteral("SELECT erreur FROM %1 WHERE 1 = 0").arg(source)))
    return true;
  const QString sql =
      QStringLiteral(
          "SELECT * FROM ("
          " SELECT 0 AS total, activite, groupe, eleve, erreur, count(*) AS fois FROM %1"
          " WHERE verdict <> 'juste' AND erreur <> '' AND %2"
          " GROUP BY activite, groupe, eleve, erreur"
          " UNION ALL"
          " SELECT 1, activite, groupe, '', erreur, count(*) FROM %1"
          " WHERE verdict <> 'juste' AND erreur <> '' AND %2"
          " GROUP BY activite, groupe, erreur) AS t"
          " ORDER BY total, activite, groupe, eleve, fois DESC, erreur = 'autre', erreur")
          .arg(source, c.sql);
  QSqlQuery q(db);
  if (!execute(q, sql, c.valeurs + c.valeurs, erreur)) return false;
  while (q.next()) {
    const bool duGroupe = q.value(0).toInt() == 1;
    const int activite = q.value(1).toInt();
    const QString groupe = q.value(2).toString(), eleve = q.value(3).toString();
    if (duGroupe && groupe.isEmpty()) continue;  // this machine's notebook has no group
    const bool meme = !b.erreurs.empty() && b.erreurs.back().duGroupe == duGroupe &&
                      b.erreurs.back().activite == activite && b.erreurs.back().groupe == groupe &&
                      b.erreurs.back().eleve == eleve;
    if (!meme) b.erreurs.push_back({activite, groupe, eleve, duGroupe, {}, 0});
    b.erreurs.back().sortes.push_back({q.value(4).toString(), q.value(5).toLongLong()});
    b.erreurs.back().total += q.value(5).toLongLong();
  }
  return true;
}

QStringList cellules(const QString& premier, const LigneBilan& l) {
  return {premier,
          Francais.toString(l.questions),
          Francais.toString(l.justes),
          Francais.toString(l.faux),
          Francais.toString(l.corriges),
          Francais.toString(l.horsDelai),
          nombre(l.taux) + QStringLiteral(" %"),
          secondesPdf(l),
          reglagesDuTemps(l)};
}

}  // namespace

bool execute(QSqlQuery& q, const QString& sql, const QVariantList& valeurs, QString& erreur) {
  q.setForwardOnly(true);
  if (!q.prepare(sql)) {
    erreur = texteErreur(q);
    return false;
  }
  for (const QVariant& v : valeurs) q.addBindValue(v);
  if (!q.exec()) {
    erreur = texteErreur(q);
    return false;
  }
  return true;
}

QString nomActivite(int activite) {
  if (activite < 0 || activite >= NombreActivites) return QStringLiteral("(%1)").arg(activite + 1);
  return numerote(activite, FichesDesActivites[static_cast<size_t>(activite)]->nom);
}

QString nomCourtActivite(int activite) {
  if (activite < 0 || activite >= NombreActivites) return QStringLiteral("(%1)").arg(activite + 1);
  return numerote(activite, FichesDesActivites[static_cast<size_t>(activite)]->nomCourt);
}

QString nombreCsv(double v) {
  return QString::number(v, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool litGroupes(QSqlDatabase& db, const QString& source, QStringList& groupes, QString& erreur) {
  // Each group after the one before, the least first: one look into the index of the groups per
  // group, where a DISTINCT reads an entry per question (seconds on a district's server).
  QSqlQuery q(db);
  if (!execute(
          q,
          QStringLiteral("WITH RECURSIVE g (groupe) AS (SELECT min(groupe) FROM %1"
                         " UNION ALL SELECT (SELECT min(groupe) FROM %1 WHERE groupe > g.groupe)"
                         " FROM g WHERE g.groupe IS NOT NULL)"
                         " SELECT groupe FROM g WHERE groupe IS NOT NULL")
              .arg(source),
          {}, erreur))
    return false;
  while (q.next()) groupes << q.value(0).toString();
  return true;
}

bool litBilan(QSqlDatabase& db, const QString& source, const FiltreBilan& filtre, Bilan& b,
              QString& erreur) {
  const Conditions c = conditions(filtre);
  // Per pupil and activity, then each activity's total, in one statement.
  const QString chiffres = QStringLiteral(
      "count(*) AS questions,"
      " count(*) FILTER (WHERE verdict = 'juste') AS justes,"
      " count(*) FILTER (WHERE verdict = 'faux') AS faux,"
      " count(*) FILTER (WHERE verdict = 'corrige') AS corriges,"
      " count(*) FILTER (WHERE verdict = 'hors_delai') AS hors_delai,"
      " round(100.0 * count(*) FILTER (WHERE verdict = 'juste') / count(*), 1) AS taux,"
      " round(avg(secondes) FILTER (WHERE verdict IN ('juste', 'faux')), 1) AS secondes,"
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
    l.faux = q.value(6).toLongLong();
    l.corriges = q.value(7).toLongLong();
    l.horsDelai = q.value(8).toLongLong();
    l.taux = q.value(9).toDouble();
    if (!q.value(10).isNull()) l.secondes = q.value(10).toDouble();
    l.tiersTemps = q.value(11).toLongLong();
    l.sansLimite = q.value(12).toLongLong();
    (q.value(0).toInt() == 1 ? b.totaux : b.lignes).push_back(l);
  }
  // The five questions each pupil missed most often, with a stored correction (and its value,
  // where the version that kept it stored one; a source of an earlier version has none). They
  // are counted first and their corrections read after, for the five kept only: the counts come
  // from the server's index of the misses alone, the long texts from the table for a few rows.
  const bool avecValeurs = QSqlQuery(db).exec(
      QStringLiteral("SELECT valeur_correction FROM %1 WHERE 1 = 0").arg(source));
  // One of its misses in the filter, read within the subquery (its columns come first).
  const QString uneManquee = QStringLiteral(
      "(SELECT max(%3) FROM %1 WHERE groupe = t.groupe AND eleve = t.eleve"
      " AND question = t.question AND attendue = t.attendue AND verdict <> 'juste' AND %2)");
  const QString manquees =
      QStringLiteral("SELECT t.groupe, t.eleve, t.question, t.attendue, t.fois, %3, %4 FROM ("
                     " SELECT groupe, eleve, question, attendue, count(*) AS fois,"
                     " row_number() OVER (PARTITION BY groupe, eleve"
                     " ORDER BY count(*) DESC, max(moment) DESC) AS rang"
                     " FROM %1 WHERE verdict <> 'juste' AND %2"
                     " GROUP BY groupe, eleve, question, attendue) AS t"
                     " WHERE t.rang <= 5 ORDER BY t.groupe, t.eleve, t.rang")
          .arg(source, c.sql, QString(uneManquee).arg(source, c.sql, QStringLiteral("correction")),
               avecValeurs
                   ? QString(uneManquee).arg(source, c.sql, QStringLiteral("valeur_correction"))
                   : QStringLiteral("''"));
  // The values of the subqueries come first in the statement, then those of the counts.
  QVariantList valeurs = c.valeurs + c.valeurs;
  if (avecValeurs) valeurs += c.valeurs;
  QSqlQuery m(db);
  if (!execute(m, manquees, valeurs, erreur)) return false;
  while (m.next())
    b.manquees.push_back({m.value(0).toString(), m.value(1).toString(), m.value(2).toString(),
                          m.value(3).toString(), m.value(5).toString(), m.value(4).toLongLong(),
                          m.value(6).toString()});
  return litErreursNommees(db, source, c, b, erreur);
}

void intituleBilan(const FiltreBilan& f, Bilan& b) {
  b.titre = f.groupe.isEmpty() ? QStringLiteral("Bilan de la classe")
                               : QStringLiteral("Bilan de la classe %1").arg(f.groupe);
  QStringList periode;
  if (f.depuis.isValid())
    periode << QStringLiteral("depuis le %1").arg(f.depuis.toString(QStringLiteral("dd/MM/yyyy")));
  if (f.activite >= 0) periode << QStringLiteral("activité %1").arg(nomActivite(f.activite));
  b.periode = periode.join(QStringLiteral(", "));
}

void intituleSeance(const Seance& seance, Bilan& b) {
  b.titre = QStringLiteral("Bilan de la séance de la classe %1").arg(seance.groupe);
  const QString s = QStringLiteral("séance du %1 au %2 : %3")
                        .arg(seance.debut.toString(QStringLiteral("dd/MM/yyyy")),
                             seance.fin.toString(QStringLiteral("dd/MM/yyyy")),
                             travailSeance(seance));
  b.periode = b.periode.isEmpty() ? s : s + QStringLiteral(", ") + b.periode;
}

QString texteErreurs(const ErreursNommees& e) { return comptes(e).join(QStringLiteral(", ")); }

bool ecritCsv(const Bilan& b, const QString& chemin, QString& erreur) {
  QString t =
      QStringLiteral("groupe;élève;activité;questions;justes;faux;corrigés demandés;temps dépassé;"
                     "réussite (%);secondes moyennes des réponses;"
                     "questions en tiers-temps;questions sans limite de temps;erreurs\r\n");
  const auto erreurs = [&](const QString& groupe, const QString& eleve, int activite,
                           bool duGroupe) {
    for (const ErreursNommees& e : b.erreurs)
      if (e.duGroupe == duGroupe && e.activite == activite && e.groupe == groupe &&
          e.eleve == eleve)
        return texteErreurs(e);
    return QString();
  };
  for (const LigneBilan& l : b.lignes)
    t += QStringList{carnet::champCsv(l.groupe),
                     carnet::champCsv(l.eleve),
                     carnet::champCsv(nomActivite(l.activite)),
                     QString::number(l.questions),
                     QString::number(l.justes),
                     QString::number(l.faux),
                     QString::number(l.corriges),
                     QString::number(l.horsDelai),
                     nombreCsv(l.taux),
                     l.secondes < 0 ? QString() : nombreCsv(l.secondes),
                     QString::number(l.tiersTemps),
                     QString::number(l.sansLimite),
                     carnet::champCsv(erreurs(l.groupe, l.eleve, l.activite, false))}
             .join(QLatin1Char(';')) +
         QStringLiteral("\r\n");
  // Each group's mistakes by kind, on a line of their own with no pupil and no figures.
  for (const ErreursNommees& e : b.erreurs)
    if (e.duGroupe)
      t += QStringList{carnet::champCsv(e.groupe),
                       QString(),
                       carnet::champCsv(nomActivite(e.activite)),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       QString(),
                       carnet::champCsv(texteErreurs(e))}
               .join(QLatin1Char(';')) +
           QStringLiteral("\r\n");
  return enregistre(chemin, QByteArray("\xEF\xBB\xBF") + t.toUtf8(), erreur);
}

bool ecritPdf(const Bilan& b, const QString& chemin, QString& erreur) {
  QSaveFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) {
    erreur = impossibleDEcrire(chemin);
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
    // A session's period names its activities, which may take more than a line.
    if (!b.periode.isEmpty()) page.paragraphe(b.periode, 10);
    page.texte(QStringLiteral("Établi le %1")
                   .arg(Francais.toString(QDate::currentDate(), QStringLiteral("dd/MM/yyyy"))),
               9);
    page.texte(
        QStringLiteral("Corrigés : corrigé demandé par la touche Fin. Secondes : temps moyen "
                       "des réponses données, justes ou fausses."),
        8, false, 0, QColor(70, 70, 70));
    page.avance(8);
    std::vector<QStringList> tableaux;
    for (const auto* liste : {&b.lignes, &b.totaux})
      for (const LigneBilan& l : *liste) tableaux.push_back(cellules(QString(), l));
    const std::vector<float> gauches = page.colonnes(EntetesChiffres, 9, tableaux);
    if (b.lignes.empty()) page.texte(QStringLiteral("Aucune question enregistrée."), 11);

    // Per activity: its total, its pupils and the chart of their rates.
    for (const LigneBilan& total : b.totaux) {
      page.reserve(90);
      page.texte(nomActivite(total.activite), 12, true, 0, Marine);
      page.ligne(QStringList{QStringLiteral("Élève")} + EntetesChiffres, gauches, 9, true);
      std::vector<std::pair<QString, double>> barres;
      for (const LigneBilan& l : b.lignes)
        if (l.activite == total.activite) {
          const QString nom = nomAffiche(l.groupe, l.eleve);
          page.ligne(cellules(nom, l), gauches, 9);
          barres.emplace_back(nom, l.taux);
        }
      page.ligne(cellules(QStringLiteral("Ensemble"), total), gauches, 9, true);
      for (const ErreursNommees& e : b.erreurs)
        if (e.duGroupe && e.activite == total.activite) {
          page.enumeration(QStringLiteral("Erreurs du groupe %1 :").arg(e.groupe), comptes(e), 9,
                           20);
        }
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
      if (cle.first.isEmpty()) page.texte(nomAffiche({}, cle.second), 12, true, 0, Marine);
      else page.texte(cle.second, 12, true, 0, Marine, QStringLiteral(" – ") + cle.first);
      page.ligne(QStringList{QStringLiteral("Activité")} + EntetesChiffres, gauches, 9, true);
      std::vector<std::pair<QString, double>> barres;
      for (const LigneBilan* l : lignes) {
        page.ligne(cellules(nomCourtActivite(l->activite), *l), gauches, 9);
        barres.emplace_back(nomActivite(l->activite), l->taux);
      }
      page.avance(3);
      page.graphique(barres);
      for (const ErreursNommees& e : b.erreurs)
        if (!e.duGroupe && e.groupe == cle.first && e.eleve == cle.second) {
          page.enumeration(QStringLiteral("Erreurs en %1 :").arg(nomActivite(e.activite)),
                           comptes(e), 9, 20);
        }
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
        const auto valeur = question::correctionDeJson(m.valeurCorrection.toUtf8());
        if (valeur) {
          page.correction(*valeur, 8, 20, GrisCorrection);
        } else {
          for (const QString& c : m.correction.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            page.texte(c, 8, false, 20, GrisCorrection);
        }
      }
    }
    p.end();
  }
  if (!f.commit()) {
    erreur = impossibleDEcrire(chemin);
    return false;
  }
  return true;
}

namespace {

// Why the group asked for is not one of those the source holds, or empty when it is. The group
// is compared as written: "4e b" is not "4e B", and the teacher is told so.
QString groupeAbsent(const QString& groupe, const QStringList& groupes, bool carnet) {
  if (groupe.isEmpty() || groupes.contains(groupe)) return {};
  if (carnet)
    return QStringLiteral("le carnet de ce poste n’a pas de groupe : --groupe s’emploie avec "
                          "--classe URL");
  QStringList noms;
  QString casse;
  for (const QString& g : groupes) {
    noms << (g.isEmpty() ? QStringLiteral("(sans groupe)") : QStringLiteral("« %1 »").arg(g));
    if (g.compare(groupe, Qt::CaseInsensitive) == 0) casse = g;
  }
  QString t = QStringLiteral("aucun groupe « %1 » dans la classe").arg(groupe);
  if (!casse.isEmpty())
    t += QStringLiteral(" (les majuscules comptent : « %1 » existe)").arg(casse);
  if (noms.isEmpty()) return t + QStringLiteral(" ; elle n’a encore aucun résultat");
  return t + QStringLiteral(" ; ses groupes : ") + noms.join(QStringLiteral(", "));
}

}  // namespace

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
    if (!ok || n < 1 || n > NombreActivites) {
      erreurs << "zepharo : activité « " << d.activite << " » invalide (1 à " << NombreActivites
              << ").\n";
      return 2;
    }
    filtre.activite = n - 1;
  }
  filtre.seance = d.seance.trimmed();
  if (!filtre.seance.isEmpty()) {
    if (QUuid::fromString(filtre.seance).isNull()) {
      erreurs << "zepharo : séance « " << filtre.seance
              << " » invalide (un identifiant comme 6f1c2d1e-0000-4000-8000-000000000001).\n";
      return 2;
    }
    if (d.url.isEmpty()) {
      erreurs << "zepharo : --seance donne le bilan d’une séance de la classe : --classe URL.\n";
      return 2;
    }
  }
  Bilan b;
  intituleBilan(filtre, b);
  QString erreur, absent;
  bool lu = false;
  // The groups first: a group that does not exist is said, with those that do.
  auto lis = [&](QSqlDatabase& db, const QString& source, bool carnet) {
    QStringList groupes;
    if (!filtre.groupe.isEmpty() && !litGroupes(db, source, groupes, erreur)) return false;
    absent = groupeAbsent(filtre.groupe, groupes, carnet);
    return !absent.isEmpty() || litBilan(db, source, filtre, b, erreur);
  };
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
        // A notebook of an earlier version, read as it is, has no values.
        const bool avecValeurs = QSqlQuery(db).exec(
            QStringLiteral("SELECT valeur_correction FROM questions WHERE 1 = 0"));
        const bool avecErreurs =
            QSqlQuery(db).exec(QStringLiteral("SELECT erreur FROM questions WHERE 1 = 0"));
        // Nor, before the time setting, which one its questions had: the program's own.
        const bool avecTemps =
            QSqlQuery(db).exec(QStringLiteral("SELECT temps FROM questions WHERE 1 = 0"));
        const QString source =
            QString::fromLatin1(SourceCarnet)
                .arg((avecValeurs ? QStringLiteral("valeur_correction")
                                  : QStringLiteral("'' AS valeur_correction")) +
                         (avecErreurs ? QStringLiteral(", erreur") : QString()),
                     avecTemps ? QStringLiteral("temps") : QStringLiteral("'normal' AS temps"));
        lu = lis(db, source, true);
        if (!lu) erreur = QStringLiteral("carnet illisible (%1)").arg(erreur.simplified());
        db.close();
      } else {
        erreur = QStringLiteral("carnet illisible (%1)").arg(texteErreurSqlite(db.lastError()));
      }
    }
    QSqlDatabase::removeDatabase(connexion);
  } else {
    const AdresseClasse a = AdresseClasse::lue(d.url);
    if (!a.valide()) {
      erreurs << "zepharo : " << a.erreur << ".\n";
      return 2;
    }
    const QString connexion = QStringLiteral("zepharo-bilan");
    {
      QSqlDatabase db = ouvreServeur(a, connexion, QString(), erreur);
      if (db.isValid()) {
        // One session's report says which, for whom and when.
        Seance seance;
        const bool avecSeance = !filtre.seance.isEmpty();
        if (avecSeance && !litSeance(db, filtre.seance, seance, erreur)) {
          erreur = expliqueErreur(erreur, a);
        } else {
          if (avecSeance) intituleSeance(seance, b);
          lu = lis(db, QString::fromLatin1(SourceServeur), false);
          if (!lu) erreur = expliqueErreur(erreur, a);
        }
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(connexion);
  }
  if (!lu) {
    erreurs << "zepharo : bilan impossible : " << erreur << ".\n";
    return 1;
  }
  if (!absent.isEmpty()) {
    erreurs << "zepharo : " << absent << ".\n";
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
  const qsizetype lignes = static_cast<qsizetype>(b.lignes.size());
  sortie << "Bilan : " << lignes << (lignes > 1 ? " lignes" : " ligne") << " élève et activité, "
         << questions << (questions > 1 ? " questions" : " question") << ".\n";
  return 0;
}

}  // namespace records
