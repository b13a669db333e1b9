// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's notebook in the window: its entry in the menu (the key C), and its screen, which
// reads the notebook each time it is drawn. For each activity: the runs, the rate of right
// answers and a chart of the rate over the last runs; then the chosen activity's errors, one at
// a time, with the correction as it was printed. Escape goes back to the menu.
#include <QDateTime>

#include "app/Form1.h"
#include "app/Rendu.h"
#include "numbers/Nombres.h"
#include "question/Erreur.h"

namespace {
const QColor Creme = RGB(255, 251, 240);
const QColor Choisie = RGB(0, 0, 255);
const QColor Autre = RGB(0, 0, 64);
const QColor Trait = RGB(0, 128, 0);
const QColor Repere = RGB(200, 204, 255);
const QString ComicSans = QStringLiteral("Comic Sans MS");
// The colour of the pieces a correction sets apart, as in the window.
const QColor EnValeur = QColor::fromRgb(question::CouleurEnValeur);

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

// The chart of an activity's last runs: an axis from 0 to 100 % on the left, with lines at 0, 50
// and 100 %; a point per run, from the oldest on the left, joined by a line, its rate written
// above it (under it where the line would cross it) and its date (day/month) under the axis. The
// runs shown are the last ones that the width holds with their rates apart; dates too close for one
// row go on two, one run in two on the lower. A reader is told the activity and the number of runs
// as the chart's name, and each run's date, time and rate as its description.
void dessineCourbe(PictureBox& c, const QString& activite, const std::vector<SerieRecente>& tout) {
  c.cls();
  const float L = c.scaleWidth(), H = c.scaleHeight(), th = c.textHeight();
  const float pas = th / 2;    // the gap around the texts
  const float point = th / 6;  // half the side of a run's point
  const float xAxe = pas + c.textWidth(QStringLiteral("100 %")) + pas / 2;
  const float largeurDate = c.textWidth(QStringLiteral("00/00"));
  const float largeurTaux = c.textWidth(QStringLiteral("100"));
  // The first and last points leave their texts room inside the box, right of the axis.
  const float bord = std::max(largeurDate, largeurTaux) / 2 + pas / 2;
  const float gauche = xAxe + bord, droite = L - bord;
  // Two rates side by side stand apart; two dates on the same row too.
  const float ecartMini = std::max(largeurTaux + pas / 2, (largeurDate + pas / 2) / 2);
  const size_t tient = droite < gauche ? 0 : 1 + static_cast<size_t>((droite - gauche) / ecartMini);
  const size_t n = std::min(tout.size(), tient);
  const std::vector<SerieRecente> r(tout.end() - static_cast<std::ptrdiff_t>(n), tout.end());
  const float ecart = n > 1 ? (droite - gauche) / static_cast<float>(n - 1) : 0;
  const int rangs = n > 1 && ecart < largeurDate + pas / 2 ? 2 : 1;
  const float yHaut = pas / 2 + th + point, yBas = H - pas / 2 - rangs * th - pas / 2;

  QStringList dit;
  for (const SerieRecente& s : r) {
    const QDateTime quand = QDateTime::fromMSecsSinceEpoch(s.debut).toLocalTime();
    dit << QStringLiteral("le %1 à %2, %3 %")
               .arg(quand.toString(QStringLiteral("dd/MM/yyyy")),
                    quand.toString(QStringLiteral("HH:mm")))
               .arg(s.taux);
  }
  c.setNomLu(activite +
             (r.empty() ? QStringLiteral(" : aucune série notée")
              : r.size() == 1
                  ? QStringLiteral(" : réussite de la dernière série")
                  : QStringLiteral(" : réussite des %1 dernières séries").arg(r.size())));
  c.setToolTip(dit.join(QStringLiteral(" ; ")));
  if (yBas <= yHaut || droite < gauche) return;

  // The axis and its three lines, each with its rate on the left.
  auto y = [&](int v) { return yBas - static_cast<float>(v) / 100 * (yBas - yHaut); };
  const int epaisseur = c.drawWidth();
  c.setDrawWidth(1);
  for (int v : {100, 50, 0}) {
    c.line(xAxe, y(v), L - pas / 2, y(v), v == 0 ? Autre : Repere);
    const QString t = QStringLiteral("%1 %").arg(v);
    c.setCurrentX(xAxe - pas / 2 - c.textWidth(t));
    c.setCurrentY(y(v) - th / 2);
    c.printLine(t);
  }
  c.line(xAxe, yHaut - point, xAxe, yBas, Autre);
  if (r.empty()) {
    const QString t = QStringLiteral("aucune série notée");
    c.setCurrentX((xAxe + L - c.textWidth(t)) / 2);
    c.setCurrentY(y(75) - th / 2);
    c.printLine(t);
    c.setDrawWidth(epaisseur);
    return;
  }

  auto x = [&](size_t k) {
    return n == 1 ? (gauche + droite) / 2 : gauche + ecart * static_cast<float>(k);
  };
  c.setDrawWidth(epaisseur);
  for (size_t k = 1; k < n; ++k) c.line(x(k - 1), y(r[k - 1].taux), x(k), y(r[k].taux), Trait);
  // A point is a square outline as wide as its side: drawn full.
  c.setDrawWidth(std::max(2, static_cast<int>(std::nearbyint(point / TwipsParPixel))));
  // Whether the line from run k to run j crosses the text of k's rate, `demi` wide on each side of
  // the point, from `haut` to `haut + th` (less the blank above and under the letters).
  auto coupe = [&](size_t k, size_t j, float demi, float haut) {
    const float xa = x(k), ya = y(r[k].taux), xb = x(j), yb = y(r[j].taux);
    const float x1 = std::max(std::min(xa, xb), xa - demi);
    const float x2 = std::min(std::max(xa, xb), xa + demi);
    if (x2 <= x1) return false;
    const float y1 = ya + (yb - ya) * (x1 - xa) / (xb - xa);
    const float y2 = ya + (yb - ya) * (x2 - xa) / (xb - xa);
    return std::max(y1, y2) > haut + th / 6 && std::min(y1, y2) < haut + th - th / 6;
  };
  auto croise = [&](size_t k, float demi, float haut) {
    return (k > 0 && coupe(k, k - 1, demi, haut)) || (k + 1 < n && coupe(k, k + 1, demi, haut));
  };
  for (size_t k = 0; k < n; ++k) {
    const float px = x(k), py = y(r[k].taux);
    c.rectangle(px - point / 2, py - point / 2, px + point / 2, py + point / 2, Trait);
    // The rate above its point, or under it where the lines to its neighbours leave it alone
    // there and not above, and the axis leaves it room.
    const QString t = QString::number(r[k].taux);
    const float demi = c.textWidth(t) / 2, dessus = py - point - th, dessous = py + point;
    const bool enDessous = dessous + th <= yBas && croise(k, demi, dessus) &&
                           !croise(k, demi, dessous);
    // Still crossed by the line on one side only (the line falls steeply to a point on the axis),
    // it moves away from that side, within its point's share of the width.
    const float haut = enDessous ? dessous : dessus;
    const bool aGauche = k > 0 && coupe(k, k - 1, demi, haut);
    const bool aDroite = k + 1 < n && coupe(k, k + 1, demi, haut);
    const float part = n > 1 ? ecart / 2 - pas / 4 : L;
    float xTexte = px - demi;
    if (aGauche && !aDroite) xTexte = std::min(px + part, L - pas / 4) - 2 * demi;
    if (aDroite && !aGauche) xTexte = std::max(px - part, xAxe + pas / 4);
    c.setCurrentX(xTexte);
    c.setCurrentY(haut);
    c.printLine(t);
    const QString d =
        QDateTime::fromMSecsSinceEpoch(r[k].debut).toLocalTime().toString(QStringLiteral("dd/MM"));
    c.setCurrentX(px - c.textWidth(d) / 2);
    c.setCurrentY(yBas + pas / 2 + (rangs == 2 && k % 2 == 1 ? th : 0));
    c.printLine(d);
  }
  c.setDrawWidth(epaisseur);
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
  etiquette(EtiRevisions, Menu, QStringLiteral("EtiRevisions"),
            palette().color(QPalette::WindowText));
  EtiRevisions.setToolTip(QStringLiteral(" Tes questions manquées, à revoir "));
  EtiRevisions.onClick = [this] { entree([this] { lanceRevision(); }); };
  EtiRevisions.hide();

  PicCarnet.setName(QStringLiteral("PicCarnet"));
  PicCarnet.placeIn(Fond);
  PicCarnet.setBackColor(Creme);
  PicCarnet.hide();
  etiquette(TitreCarnet, PicCarnet, QStringLiteral("TitreCarnet"), RGB(0, 0, 192));
  TitreCarnet.setCaption(QStringLiteral("Ton carnet : tes séries et tes réussites, activité par "
                                        "activité"));
  for (int i = 0; i < NombreActivites; ++i) {
    etiquette(LigneCarnet[i], PicCarnet, QStringLiteral("LigneCarnet%1").arg(i), Autre);
    // In the menu's words; the layout measures the column by them.
    LigneCarnet[i].setCaption(EtiMenu[i].caption());
    LigneCarnet[i].onClick = [this, i] { entree([this, i] { LigneCarnet_Click(i); }); };
    etiquette(BilanCarnet[i], PicCarnet, QStringLiteral("BilanCarnet%1").arg(i), Autre);
  }
  CourbeCarnet.setName(QStringLiteral("CourbeCarnet"));
  CourbeCarnet.placeIn(PicCarnet);
  CourbeCarnet.setBackColor(Creme);
  CourbeCarnet.setForeColor(Autre);
  CourbeCarnet.setFontName(ComicSans);
  CourbeCarnet.setBorder(true);
  CourbeCarnet.setAutoRedraw(true);
  ErreursCarnet.setName(QStringLiteral("ErreursCarnet"));
  ErreursCarnet.placeIn(PicCarnet);
  ErreursCarnet.setBackColor(Creme);
  ErreursCarnet.setForeColor(RGB(0, 0, 128));
  ErreursCarnet.setFontName(ComicSans);
  ErreursCarnet.setBorder(true);
  ErreursCarnet.setAutoRedraw(true);
  ErreursCarnet.onClick = [this] { entree([this] { ErreursCarnet_Click(); }); };
  DessinCarnet.setName(QStringLiteral("DessinCarnet"));
  // Beside the errors' box rather than in it, so that a reader still reads that box as text.
  DessinCarnet.placeIn(PicCarnet);
  DessinCarnet.setBackColor(Creme);
  DessinCarnet.setForeColor(RGB(0, 0, 128));
  DessinCarnet.setFontName(ComicSans);
  DessinCarnet.setBorder(true);
  DessinCarnet.onClick = [this] { entree([this] { ErreursCarnet_Click(); }); };
  DessinCarnet.hide();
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
  afficheRevisions();
  if (m_ecran == Ecran::Carnet) dessineCarnet();
}

void Form1::afficheRevisions() {
  const int n = m_carnet ? m_carnet->questionsARevoir() : 0;
  if (n > 0) {
    EtiRevisions.setAutoSize(true);
    EtiRevisions.setCaption(QStringLiteral("(V) Révisions : ") +
                            pluriel(n, QStringLiteral("question")) + QStringLiteral(" à revoir"));
    EtiRevisions.setAutoSize(false);
  }
  EtiRevisions.setVisible(n > 0);
}

void Form1::AfficheCarnet() {
  if (!carnetDemande() || ecran() != Ecran::Menu || !Menu.visible()) return;
  Menu.hide();
  EtiSeance.hide();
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
  if (m_ecran != Ecran::Carnet || index < 0 || index >= NombreActivites) return;
  m_activiteCarnet = index;
  m_erreurCarnet = 0;
  dessineCarnet();
  // A reader hears the chosen activity's chart, its name saying which.
  if (CourbeCarnet.visible()) CourbeCarnet.setFocus();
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
  } else if (KeyCode == touche::Tab) {
    // Tab goes from the chart to the errors and back.
    if (!CourbeCarnet.visible()) return;
    (CourbeCarnet.hasFocus() ? static_cast<Control&>(ErreursCarnet) : CourbeCarnet).setFocus();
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
  DessinCarnet.hide();
  const bool tenu = m_carnet != nullptr;
  for (int i = 0; i < NombreActivites; ++i) {
    LigneCarnet[i].setVisible(tenu);
    BilanCarnet[i].setVisible(tenu);
  }
  CourbeCarnet.setVisible(tenu);
  if (!tenu) {
    imprimeLong(ErreursCarnet, m_avisCarnet);
    return;
  }

  const std::array<BilanActivite, NombreActivites> bilans = m_carnet->bilans();
  // The figures of each activity, and its most frequent kind of mistake among those named. The
  // column of figures is laid out again when one of them is wider than it; it leaves the chart a
  // quarter of the width at least, and a line wider than the column then says its rate shorter, or
  // leaves its kind of mistake to the headings of its errors.
  bool plusLarge = false;
  std::array<QStringList, NombreActivites> formes;
  for (int i = 0; i < NombreActivites; ++i) {
    const BilanActivite& b = bilans[static_cast<size_t>(i)];
    QString series, taux, sorte;
    if (b.series == 0) series = QStringLiteral("aucune série");
    else series = pluriel(b.series, QStringLiteral("série"));
    if (b.questions > 0) taux = QStringLiteral("%1 %").arg(pourcentArrondi(b.justes, b.questions));
    if (!b.sortesErreur.empty())
      sorte = question::compteErreur(b.sortesErreur.front().first, b.sortesErreur.front().second,
                                     b.erreursNommees);
    const QString point = QStringLiteral(" · ");
    const QString court = taux.isEmpty() ? series : series + point + taux;
    const QString sans =
        taux.isEmpty() ? series : series + point + taux + QStringLiteral(" de réponses justes");
    QStringList& f = formes[static_cast<size_t>(i)];
    if (!sorte.isEmpty()) f << sans + point + sorte << court + point + sorte;
    f << sans;
    BilanCarnet[i].setCaption(f.front());
    plusLarge = plusLarge ||
                largeurTexte(BilanCarnet[i].font(), f.front()) > BilanCarnet[i].width();
  }
  if (plusLarge) m_disposition.disposeCarnet();
  for (int i = 0; i < NombreActivites; ++i) {
    const QStringList& f = formes[static_cast<size_t>(i)];
    qsizetype k = 0;
    while (k + 1 < f.size() && largeurTexte(BilanCarnet[i].font(), f[k]) > BilanCarnet[i].width())
      ++k;
    BilanCarnet[i].setCaption(f[k]);
  }
  for (int i = 0; i < NombreActivites; ++i) {
    const QColor couleur = i == m_activiteCarnet ? Choisie : Autre;
    LigneCarnet[i].setCaption(EtiMenu[i].caption());
    LigneCarnet[i].setForeColor(couleur);
    LigneCarnet[i].setFontUnderline(i == m_activiteCarnet);
    BilanCarnet[i].setForeColor(couleur);
  }
  dessineCourbe(CourbeCarnet, EtiMenu[m_activiteCarnet].caption(),
                bilans[static_cast<size_t>(m_activiteCarnet)].recentes);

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
  // The kind of the mistake, when it was given one, beside its verdict.
  const QString sorte =
      q.erreur.isEmpty() ? QString() : QStringLiteral(" · ") + question::libelleErreur(q.erreur);
  ErreursCarnet.printLine(nom +
                          QStringLiteral(" : erreur %1 sur %2, le %3 à %4 (%5)")
                              .arg(m_erreurCarnet + 1)
                              .arg(n)
                              .arg(quand.toString(QStringLiteral("dd/MM/yyyy")),
                                   quand.toString(QStringLiteral("HH:mm")),
                                   texteVerdict(q.verdict)) +
                          sorte);
  const QString suite = QStringLiteral("   ta réponse : ") +
                        (q.reponse.isEmpty() ? QStringLiteral("aucune") : q.reponse) +
                        QStringLiteral("   attendu : ") + q.attendue;
  const float taille = ErreursCarnet.fontSize();
  // What a reader is told: the lines printed so far, then the question's and the correction's
  // plain text where they are rendered from their values.
  QStringList lus = ErreursCarnet.printedLines();
  if (q.valeurQuestion) {
    // The question from its value, its exponents raised as the window showed them.
    question::Correction ligne;
    ligne.lignes.push_back(question::ligneImprimee(*q.valeurQuestion));
    ligne.lignes.back().morceaux.emplace_back(question::Morceau::Sorte::Texte, suite);
    imprimeCorrection(ErreursCarnet, ligne, taille, EnValeur);
    lus << question::texteBrut(ligne.lignes.front());
  } else {
    ErreursCarnet.printLine(q.question + suite);
    lus << q.question + suite;
  }
  ErreursCarnet.printLine();
  lus << QString();
  if (!q.valeurCorrection) {
    // Kept by an earlier version: shown as it was stored.
    for (const QString& l : q.correction) ErreursCarnet.printLine(l);
    ErreursCarnet.setNomLu((lus + q.correction).join(QLatin1Char('\n')));
    return;
  }
  const float haut = ErreursCarnet.currentY();
  imprimeCorrection(ErreursCarnet, *q.valeurCorrection, taille, EnValeur);
  ErreursCarnet.setNomLu(
      (lus + question::lignesBrutes(*q.valeurCorrection)).join(QLatin1Char('\n')));
  if (q.valeurCorrection->ascenseur) {
    // The figure on the right of the correction, as beside it in the window, never over its
    // lines: narrower where they are long, left out where no room is left.
    float droite = 0;
    for (const auto& t : ErreursCarnet.printedTexts())
      if (t.y >= haut) droite = std::max(droite, t.x + largeurTexte(t.font, t.texte));
    const float W = ErreursCarnet.scaleWidth(), H = ErreursCarnet.scaleHeight();
    const float h = std::min(H - haut - 60, 0.45f * W);
    const float l = std::min(0.8f * h, W - droite - 180);
    if (h > 0 && l >= 0.5f * h) {
      DessinCarnet.setFontSize(taille);
      // In the notebook's screen, at the place it takes inside the errors' box (past its border).
      const float bord = (ErreursCarnet.width() - W) / 2;
      DessinCarnet.move(ErreursCarnet.left() + bord + W - l - 60, ErreursCarnet.top() + bord + haut,
                        l, h);
      dessineAscenseur(DessinCarnet, *q.valeurCorrection->ascenseur);
    }
  }
}
