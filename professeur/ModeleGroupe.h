// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The group's table: one line per pupil and activity, with the figures the server gave and the
// rows received since added in place. The pupils with no work since the chosen day stand out by
// an icon and a text in the last work's cell, which a screen reader says, and by a colour.
#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <vector>

#include "records/ClasseProfesseur.h"

namespace professeur {

class ModeleGroupe : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Colonne { Eleve, Activite, Questions, Reussite, Secondes, Dernier, Tendance, Colonnes };
  // The value a column sorts by (numbers as numbers, dates as dates).
  static constexpr int RoleTri = Qt::UserRole + 1;
  // The pupil's login, for their own view.
  static constexpr int RoleLogin = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  void remplace(const records::FiltreProfesseur& f, const QDateTime& maintenant,
                std::vector<records::ChiffresEleve> lignes);
  // A row received: its line changes, or is added. False when it is not the table's.
  bool ajoute(const records::LigneRecue& l);
  // The day since which a pupil who did not work stands out.
  void marqueSansTravailDepuis(const QDate& jour);
  // The logins with no question since that day, in the table's order, once each.
  QStringList sansTravail() const;
  bool sansTravail(const QString& login) const;
  const std::vector<records::ChiffresEleve>& lignes() const { return m_lignes; }
  const records::FiltreProfesseur& filtre() const { return m_filtre; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QDateTime derniereDe(const QString& login) const;
  records::FiltreProfesseur m_filtre;
  QDateTime m_maintenant;
  std::vector<records::ChiffresEleve> m_lignes;
  QDate m_depuis;
};

// Sorts by the columns' values (RoleTri), lines of equal value in the table's own order (by name,
// then activity), so that a line added live takes the place a new reading would give it.
class TriGroupe : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

 protected:
  bool lessThan(const QModelIndex& gauche, const QModelIndex& droite) const override;
};

// Figures as the window writes them, in French.
QString pourcent(double taux);
QString secondes(double moyenne);
// "+ 12 points", "– 5 points", "stable", or a dash when either week had no question.
QString tendance(const std::optional<double>& t);

}  // namespace professeur
