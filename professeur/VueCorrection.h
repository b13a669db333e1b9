// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question and its correction drawn as the pupil saw them, from their stored values: the
// question line, then the correction's lines piece by piece (exponents raised and smaller, the
// pieces set apart in green, tab stops, underlined titles, the long dash), and for a sum the
// elevator figure beside the lines. A row of an earlier version, which kept only the texts, shows
// its correction's text. Its accessible name is the plain text of it all, for a screen reader.
#include <QWidget>
#include <optional>

#include "question/Valeur.h"

namespace professeur {

class VueCorrection : public QWidget {
  Q_OBJECT
 public:
  explicit VueCorrection(QWidget* parent = nullptr);

  // `titre`: a line above (the question's day, the pupil's answer); the values as stored (JSON,
  // possibly empty); `texte`: the correction's text, used when there is no value.
  void montre(const QString& titre, const QString& valeurQuestion, const QString& question,
              const QString& valeurCorrection, const QString& texte);
  void vide();
  // What is shown, as plain text (one line each): the accessible name's.
  QString texteBrut() const { return m_brut; }
  bool aUneFigure() const { return m_correction && m_correction->ascenseur.has_value(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {200, 60}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int largeur) const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // Lays everything out in that width, drawing it when a painter is given; the height used.
  int dispose(int largeur, class QPainter* p) const;

  QString m_titre;
  std::optional<question::Ligne> m_question;
  QString m_questionTexte;
  std::optional<question::Correction> m_correction;
  QStringList m_lignesTexte;
  QString m_brut;
};

}  // namespace professeur
