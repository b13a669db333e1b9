// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's notebook in the window: its entry in the menu (the key C), and its screen, which
// reads the notebook each time it is drawn. For each activity: the runs, the rate of right
// answers and a chart of the rate over the last runs; then the chosen activity's errors, one at
// a time, with the correction as it was printed. Escape goes back to the menu.
#include <QDateTime>

#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace {
const QColor Creme = RGB(255, 251, 240);
const QColor Choisie = RGB(0, 0, 255);
const QColor Autre = RGB(0, 0, 64);
const QColor Trait = RGB(0, 128, 0);
const QColor Repere = RGB(200, 204, 255);
const QString ComicSans = QStringLiteral("Comic Sans MS");

QString pluriel(int n, const QString& mot) {
  return NormaliseNombre(n) + QLatin1Char(' ') + mot + (n > 1 ? QStringLiteral("s") : QString());
}

QString texteVerdict(Verdict v) {
  switch (v) {
    case Verdict::Juste: return QStringLiteral("juste");
    case Verdict::Faux: return QStringLiteral("réponse fausse");
    case Verdict::Corrige: return QStringLiteral("correction demandée");
    case Verdict::HorsDelai: return QStringLiteral("temps dépassé");
  }
  return QString();
}

// Prints a text in lines that fit the box's width, cut between words.
void imprimeLong(PictureBox& b, const QString& texte) {
  QString ligne;
  for (const QString& mot : texte.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString essai = ligne.isEmpty() ? mot : ligne + QLatin1Char(' ') + mot;
    if (!ligne.isEmpty() && b.textWidth(essai) > b.scaleWidth() - 60) {
      b.printLine(ligne);
      ligne = mot;
    } else {
      ligne = essai;
    }
  }
  if (!ligne.isEmpty()) b.printLine(ligne);
}
}  // namespace

void Form1::construitCarnet() {
  auto etiquette = [](Label& l, Control& dans, const QString& nom, const QColor& couleur) {
    l.setName(nom);
    l.placeIn(dans);
    l.setTransparent(true);
    l.setForeColor(couleur);
    l.setFontName(ComicSans);
  };
  etiquette(EtiCarnet, Menu, QStringLiteral("EtiCarnet"), palette().color(QPalette::WindowText));
  EtiCarnet.setCaption(QStringLiteral("(C) Carnet"));
  EtiCarnet.setToolTip(QStringLiteral(" Tes séries et tes erreurs "));
  EtiCarnet.onClick = [this] { entree([this] { AfficheCarnet(); }); };
  EtiCarnet.hide();

  PicCarnet.setName(QStringLiteral("PicCarnet"));
  PicCarnet.placeIn(Fond);
  PicCarnet.setBackColor(Creme);
  PicCarnet.hide();
  etiquette(TitreCarnet, PicCarnet, QStringLiteral("TitreCarnet"), RGB(0, 0, 192));
  TitreCarnet.setCaption(QStringLiteral("Ton carnet : tes séries et tes réussites, activité par "
                                        "activité"));
  for (int i = 0; i < 9; ++i) {
    etiquette(LigneCarnet[i], PicCarnet, QStringLiteral("LigneCarnet%1").arg(i), Autre);
    // In the menu's words; the layout measures the column by them.
    LigneCarnet[i].setCaption(EtiMenu[i].caption());
    LigneCarnet[i].onClick = [this, i] { entree([this, i] { LigneCarnet_Click(i); }); };
    etiquette(BilanCarnet[i], PicCarnet, QStringLiteral("BilanCarnet%1").arg(i), Autre);
    CourbeCarnet[i].setName(QStringLiteral("CourbeCarnet%1").arg(i));
    CourbeCarnet[i].placeIn(PicCarnet);
    CourbeCarnet[i].setBackColor(Creme);
    CourbeCarnet[i].setBorder(true);
    CourbeCarnet[i].setAutoRedraw(true);
  }
  ErreursCarnet.setName(QStringLiteral("ErreursCarnet"));
  ErreursCarnet.placeIn(PicCarnet);
  ErreursCarnet.setBackColor(Creme);
  ErreursCarnet.setForeColor(RGB(0, 0, 128));
  ErreursCarnet.setFontName(ComicSans);
  ErreursCarnet.setBorder(true);
  ErreursCarnet.setAutoRedraw(true);
  ErreursCarnet.onClick = [this] { entree([this] { ErreursCarnet_Click(); }); };
  etiquette(AideCarnet, PicCarnet, QStringLiteral("AideCarnet"), RGB(0, 0, 255));
  AideCarnet.setAlignment(Alignement::Centre);
  AideCarnet.setCaption(QStringLiteral("Tape le numéro d'une activité pour voir ses erreurs, la "
                                       "barre d'espace pour la suivante, Echap pour le menu"));
}

void Form1::demandeCarnet() {
  if (m_carnetDemande) return;
  m_carnetDemande = true;
  EtiCarnet.show();
  // The menu takes its tenth line (during a run, at its next layout).
  if (state.FormePrete != 0) m_disposition.Form_Resize();
}

void Form1::setCarnet(Carnet* c, const QString& avis) {
  m_carnet = c;
  m_avisCarnet = avis;
  afficheLigneEtat();
  if (c || !avis.isEmpty()) demandeCarnet();
  if (m_ecran == Ecran::Carnet) dessineCarnet();
}

void Form1::AfficheCarnet() {
  if (!carnetDemande() || ecran() != Ecran::Menu || !Menu.visible()) return;
  Menu.hide();
  Options.hide();
  PictZoom.hide();
  LabelTitreExo.setAutoSize(true);
  LabelTitreExo.setCaption(QStringLiteral(" Carnet"));
  LabelTitreExo.setAutoSize(false);
  m_ecran = Ecran::Carnet;
  m_erreurCarnet = 0;
  PicCarnet.show();
  PicCarnet.widget()->raise();
  m_disposition.disposeCarnet();
  dessineCarnet();
  PicCarnet.setFocus();
}

void Form1::LigneCarnet_Click(int index) {
  if (m_ecran != Ecran::Carnet || index < 0 || index > 8) return;
  m_activiteCarnet = index;
  m_erreurCarnet = 0;
  dessineCarnet();
}

void Form1::ErreursCarnet_Click() { toucheCarnet(touche::Espace, 0); }

void Form1::toucheCarnet(int KeyCode, int) {
  if (KeyCode == touche::Echap) {
    PicCarnet.hide();
    AfficheMenu();
  } else if (KeyCode >= 49 && KeyCode <= 57) {
    LigneCarnet_Click(KeyCode - 49);
  } else if (KeyCode >= 97 && KeyCode <= 105) {
    LigneCarnet_Click(KeyCode - 97);
  } else if (KeyCode == touche::Espace || KeyCode == touche::Retour) {
    const int n = m_carnet ? m_carnet->nombreErreurs(m_activiteCarnet) : 0;
    const int pas = KeyCode == touche::Espace ? 1 : -1;
    if (m_erreurCarnet + pas < 0 || m_erreurCarnet + pas >= n) return;
    m_erreurCarnet += pas;
    dessineCarnet();
  }
}

void Form1::dessineCarnet() {
  if (m_ecran != Ecran::Carnet) return;
  ErreursCarnet.cls();
  const bool tenu = m_carnet != nullptr;
  for (int i = 0; i < 9; ++i) {
    LigneCarnet[i].setVisible(tenu);
    BilanCarnet[i].setVisible(tenu);
    CourbeCarnet[i].setVisible(tenu);
  }
  if (!tenu) {
    imprimeLong(ErreursCarnet, m_avisCarnet);
    return;
  }

  const std::array<BilanActivite, 9> bilans = m_carnet->bilans();
  for (int i = 0; i < 9; ++i) {
    const BilanActivite& b = bilans[static_cast<size_t>(i)];
    const QColor couleur = i == m_activiteCarnet ? Choisie : Autre;
    LigneCarnet[i].setCaption(EtiMenu[i].caption());
    LigneCarnet[i].setForeColor(couleur);
    LigneCarnet[i].setFontUnderline(i == m_activiteCarnet);
    BilanCarnet[i].setForeColor(couleur);
    if (b.series == 0) BilanCarnet[i].setCaption(QStringLiteral("aucune série"));
    else if (b.questions == 0)
      BilanCarnet[i].setCaption(pluriel(b.series, QStringLiteral("série")));
    else
      BilanCarnet[i].setCaption(
          pluriel(b.series, QStringLiteral("série")) +
          QStringLiteral(" · %1 % de réponses justes").arg(b.justes * 100 / b.questions));

    // The chart: the rate of each of the last runs, from 0 % at the bottom to 100 % at the top,
    // over a line at one half.
    PictureBox& c = CourbeCarnet[i];
    c.cls();
    const float w = c.scaleWidth(), h = c.scaleHeight(), m = std::min(45.f, h / 6);
    const std::vector<int>& t = b.tauxRecents;
    QStringList taux;
    for (int v : t) taux << QStringLiteral("%1 %").arg(v);
    c.setToolTip(t.empty() ? QString()
                           : QStringLiteral("Réussite des dernières séries : ") +
                                 taux.join(QStringLiteral(", ")));
    if (t.empty() || w <= 2 * m || h <= 2 * m) continue;
    c.line(m, h / 2, w - m, h / 2, Repere);
    auto y = [&](int v) { return m + (100 - v) / 100.0f * (h - 2 * m); };
    if (t.size() == 1) {
      c.line(w / 2 - m, y(t[0]), w / 2 + m, y(t[0]), Trait);
      continue;
    }
    const float dx = (w - 2 * m) / static_cast<float>(t.size() - 1);
    c.line(m, y(t[0]), m, y(t[0]), Trait);
    for (size_t k = 1; k < t.size(); ++k) c.lineTo(m + dx * static_cast<float>(k), y(t[k]), Trait);
  }

  if (!m_carnet->avis().isEmpty()) {
    imprimeLong(ErreursCarnet, m_carnet->avis());
    ErreursCarnet.printLine();
  }
  const int n = m_carnet->nombreErreurs(m_activiteCarnet);
  const QString nom = EtiMenu[m_activiteCarnet].caption();
  if (n == 0) {
    ErreursCarnet.printLine(nom + QStringLiteral(" : aucune erreur notée."));
    return;
  }
  m_erreurCarnet = std::clamp(m_erreurCarnet, 0, n - 1);
  const std::vector<QuestionNotee> e = m_carnet->erreurs(m_activiteCarnet, m_erreurCarnet, 1);
  if (e.empty()) return;
  const QuestionNotee& q = e.front();
  const QDateTime quand = QDateTime::fromMSecsSinceEpoch(q.moment).toLocalTime();
  ErreursCarnet.printLine(nom + QStringLiteral(" : erreur %1 sur %2, le %3 à %4 (%5)")
                                    .arg(m_erreurCarnet + 1)
                                    .arg(n)
                                    .arg(quand.toString(QStringLiteral("dd/MM/yyyy")),
                                         quand.toString(QStringLiteral("HH:mm")),
                                         texteVerdict(q.verdict)));
  ErreursCarnet.printLine(q.question + QStringLiteral("   ta réponse : ") +
                          (q.reponse.isEmpty() ? QStringLiteral("aucune") : q.reponse) +
                          QStringLiteral("   attendu : ") + q.attendue);
  ErreursCarnet.printLine();
  for (const QString& l : q.correction) ErreursCarnet.printLine(l);
}
