// SPDX-License-Identifier: GPL-3.0-or-later
#include "professeur/ModeleGroupe.h"

#include <QApplication>
#include <QBrush>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <cmath>

#include "records/ClasseBilan.h"

namespace professeur {

namespace {
// Keeps the group's figures in one vector and turns them into cells, sort keys and marks for a Qt
// view. remplace swaps the whole table, while ajoute folds one received row into it and signals
// just the lines it touches. The mark for pupils without work is not stored: data works it out
// from m_lignes and m_depuis at each call, so whatever changes either of them must also signal the
// lines concerned. TriGroupe orders the lines by the RoleTri values that data returns.
const QLocale Francais(QLocale::French, QLocale::France);
}

QString pourcent(double taux) { return Francais.toString(taux, 'f', 1) + QStringLiteral(" %"); }

QString secondes(double moyenne) {
  return moyenne < 0 ? QStringLiteral("–")
                     : Francais.toString(moyenne, 'f', 1) + QStringLiteral(" s");
}

QString tendance(const std::optional<double>& t) {
  if (!t) return QStringLiteral("–");
  // Rounded before the sign is read, so that the words agree with the printed figure: 0.04 becomes
  // 0 and reads "stable", 0.06 becomes 0.1 and reads as a rise.
  const double arrondi = std::round(*t * 10) / 10;
  if (arrondi == 0) return QStringLiteral("stable");
  const QString points = Francais.toString(std::abs(arrondi), 'f', 1);
  return (arrondi > 0 ? QStringLiteral("en hausse, + ") : QStringLiteral("en baisse, – ")) +
         points + QStringLiteral(" points");
}

bool TriGroupe::lessThan(const QModelIndex& gauche, const QModelIndex& droite) const {
  const QVariant a = gauche.data(ModeleGroupe::RoleTri), b = droite.data(ModeleGroupe::RoleTri);
  const QPartialOrdering o = QVariant::compare(a, b);
  if (o == QPartialOrdering::Less) return true;
  if (o == QPartialOrdering::Greater) return false;
  // Equal values, and values that cannot be compared, fall back on the source row, which is the
  // place in m_lignes.
  return gauche.row() < droite.row();
}

void ModeleGroupe::remplace(const records::FiltreProfesseur& f, const QDateTime& maintenant,
                            std::vector<records::ChiffresEleve> lignes) {
  beginResetModel();
  m_filtre = f;
  m_maintenant = maintenant;
  m_lignes = std::move(lignes);
  endResetModel();
}

bool ModeleGroupe::ajoute(const records::LigneRecue& l) {
  // On a copy first: a new line is announced before it is there.
  std::vector<records::ChiffresEleve> copie = m_lignes;
  bool nouvelle = false;
  // i is the line's place in the copy, negative when the row is not for this table; nouvelle tells
  // an inserted line from a changed one.
  const int i = records::ajouteLigne(copie, m_filtre, m_maintenant, l, &nouvelle);
  if (i < 0) return false;
  // Read before m_lignes changes: afterwards the new row's date may already have cleared the mark,
  // and the pupil's other lines would stay painted with it.
  const bool etaitSans = sansTravail(l.login);
  if (nouvelle) {
    beginInsertRows({}, i, i);
    m_lignes = std::move(copie);
    endInsertRows();
  } else {
    m_lignes = std::move(copie);
    emit dataChanged(index(i, 0), index(i, Colonnes - 1));
  }
  // The pupil's other lines lose their mark.
  if (etaitSans)
    for (int r = 0; r < rowCount(); ++r)
      if (m_lignes[size_t(r)].login == l.login)
        emit dataChanged(index(r, 0), index(r, Colonnes - 1));
  return true;
}

void ModeleGroupe::marqueSansTravailDepuis(const QDate& jour) {
  m_depuis = jour;
  // An empty table has no cell to name in the signal. An invalid day turns the mark off for
  // everyone.
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, Colonnes - 1));
}

QDateTime ModeleGroupe::derniereDe(const QString& login) const {
  QDateTime t;
  // A pupil has a line for each activity, so the latest valid date among them counts; with none, t
  // stays invalid.
  for (const records::ChiffresEleve& c : m_lignes)
    if (c.login == login && c.derniere.isValid() && (!t.isValid() || c.derniere > t))
      t = c.derniere;
  return t;
}

bool ModeleGroupe::sansTravail(const QString& login) const {
  if (!m_depuis.isValid()) return false;
  const QDateTime t = derniereDe(login);
  // The limit is the first instant of the day: with the 10th chosen, work at 00:00 on the 10th
  // counts, work at 23:59 on the 9th does not.
  return !t.isValid() || t < QDateTime(m_depuis, QTime(0, 0));
}

QStringList ModeleGroupe::sansTravail() const {
  QStringList logins;
  for (const records::ChiffresEleve& c : m_lignes)
    if (!logins.contains(c.login) && sansTravail(c.login)) logins << c.login;
  return logins;
}

int ModeleGroupe::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells have no children in a flat table.
  return parent.isValid() ? 0 : static_cast<int>(m_lignes.size());
}

int ModeleGroupe::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : Colonnes;
}

QVariant ModeleGroupe::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
    return {};
  // Titres and Bulles are indexed by Colonne: a new column needs an entry in both, at the same
  // place.
  static const char* const Titres[] = {"Élève",    "Activité",        "Questions", "Réussite",
                                       "Secondes", "Dernier travail", "Tendance"};
  static const char* const Bulles[] = {
      "L’élève, de la liste de la classe",
      "L’activité du menu",
      "Les questions posées",
      "Les bonnes réponses, en pourcentage des questions",
      "Le temps moyen des questions répondues (justes ou fausses)",
      "La dernière question de l’activité",
      "La réussite des sept derniers jours comparée à celle des sept jours d’avant"};
  if (section < 0 || section >= Colonnes) return {};
  return QString::fromUtf8(role == Qt::DisplayRole ? Titres[section] : Bulles[section]);
}

QVariant ModeleGroupe::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const records::ChiffresEleve& c = m_lignes[size_t(index.row())];
  const bool sans = sansTravail(c.login);
  // A negative activity marks a line without any question.
  const bool aucune = c.activite < 0;
  if (role == RoleLogin) return c.login;
  if (role == Qt::BackgroundRole) return sans ? QBrush(QColor(255, 228, 196)) : QVariant();
  if (role == Qt::DecorationRole && index.column() == Eleve && sans)
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
  if (role == RoleTri) {
    switch (index.column()) {
      case Eleve: return QString(c.nom + QLatin1Char(' ') + c.prenom).toLower();
      case Activite: return c.activite;
      case Questions: return c.questions;
      // Below any real rate, so that a line without questions sorts apart from one at 0 %.
      case Reussite: return aucune || !c.questions ? -1.0 : c.taux();
      case Secondes: return c.moyenne();
      case Dernier: return c.derniere.isValid() ? c.derniere.toMSecsSinceEpoch() : qint64(0);
      // Two percentages differ by 100 at most, so -1000 sorts a missing trend below every real
      // one.
      case Tendance: return c.tendance().value_or(-1000.0);
    }
    return {};
  }
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
    return {};
  switch (index.column()) {
    case Eleve: return c.nomAffiche();
    case Activite:
      return aucune ? QStringLiteral("aucune question") : records::nomActivite(c.activite);
    case Questions: return Francais.toString(c.questions);
    case Reussite: return aucune || !c.questions ? QStringLiteral("–") : pourcent(c.taux());
    case Secondes: return secondes(c.moyenne());
    case Dernier: {
      QString t = c.derniere.isValid() ? c.derniere.toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                       : QStringLiteral("jamais");
      if (sans)
        t += QStringLiteral(" — sans travail depuis le %1")
                 .arg(m_depuis.toString(QStringLiteral("dd/MM/yyyy")));
      return t;
    }
    case Tendance: return tendance(c.tendance());
  }
  return {};
}

}  // namespace professeur
