// SPDX-License-Identifier: GPL-3.0-or-later
// The activity menu, the start of a run, and the hover colours of the menu and the window.
#include <QDate>

#include "app/Echelle.h"
#include "app/Form1.h"
#include "numbers/Nombres.h"
#include "platform/Texte.h"

namespace {
const QColor Survol = RGB(0, 0, 255);
const QColor Repos = RGB(0, 0, 64);
// The session's line, away from the pointer and the focus.
const QColor CouleurSeance = RGB(0, 0, 128);
}  // namespace

void Form1::AfficheMenu() {
  fermeSerie(FinDeSerie::Abandon);
  m_plan = {};
  m_etape = {};
  m_titreSerie.clear();
  // A work session's speed and time setting were its own: the pupil's come back.
  if (m_reglagesDuPupille) {
    setRapidite(m_reglagesDuPupille->rapidite);
    setReglageTemps(m_reglagesDuPupille->temps);
    m_reglagesDuPupille.reset();
  }
  Timer1.setEnabled(false);
  Timer1.setInterval(0);
  for (Control* c : std::initializer_list<Control*>{
           &Vu, &RéponseBox, &Faux, &Commentaire, &Fin, &LblEnonceQuestion, &EntréeRéponse,
           &Label1, &Dessin, &BonneRéponse, &Label2, &Barre[0], &Barre[1], &Barre[2],
           &EtiBarre[0], &EtiBarre[1], &EtiBarre[2]})
    c->hide();
  videBoiteReponse();
  for (Label& n : Nb) n.hide();
  // Out of a run the bars are not told.
  Barre[0].setLuCache(false);
  Barre[2].setLuCache(false);
  Rapide[2].setToolTip(QString());
  state.NbQuestions = 0;
  state.NbBonnes = 0;
  state.Indicateur = 0;
  state.EnPause = 0;
  state.AttenteSuite = 0;
  LabelTitreExo.setCaption(QStringLiteral(" Au menu ..."));
  LabelTitreExo.setToolTip(QString());
  state.TempsLimite = 1;
  state.Activite = -1;
  m_ecran = Ecran::Menu;
  if (m_carnet) afficheRevisions();
  Menu.show();
  // What the line shows now stays until the server's newer answer comes.
  afficheLigneSeance();
  m_registre->demandeSeances();
  if (windowState() == EtatFenetre::Normal) Options.show();
  if (state.FormePrete != 0) {
    Menu.setFocus();
    DoEvents();
    Temps.setWidth(0);
  }
}

void Form1::EtiMenu_Click(int index) {
  if (index < 0 || index >= NombreActivites) return;
  if (ecran() == Ecran::Reglages) return;
  const int bonnes = static_cast<int>(std::nearbyint(ValeurTexte(EtiMenu[index].tag())));
  commenceSerie(PlanDeSerie::uneActivite(index, bonnes), DebutDeSerie(index), QString());
}

void Form1::commenceSerie(PlanDeSerie plan, const DebutDeSerie& debut, const QString& titre) {
  const int index = plan.premiereActivite();
  if (index < 0 || index >= NombreActivites) return;
  Menu.hide();
  EtiSeance.hide();
  Options.hide();
  PictZoom.hide();
  state.NbQuestions = 0;
  state.NbBonnes = 0;
  for (Control* c : std::initializer_list<Control*>{&Barre[0], &Barre[2], &Progression, &Score,
                                                    &Commentaire, &Dessin})
    c->hide();
  m_plan = std::move(plan);
  m_etape = {};
  m_titreSerie = titre;
  state.BonnesDemandees = static_cast<short>(m_plan.bonnesDemandees());
  metEnPlaceActivite(index);
  LabelTitreExo.setToolTip(QStringLiteral("Tu as ") + NormaliseNombre(state.BonnesDemandees) +
                           QStringLiteral(" bonnes réponses à donner"));
  m_serieEnCours = true;
  m_registre->debutSerie(debut);
  NouvelleQuestion();
  Commentaire.setLeft(Nb[0].left());
  EtiMenu[index].setForeColor(Survol);
  m_survolMenu[static_cast<size_t>(index)] = true;
}

void Form1::metEnPlaceActivite(int index) {
  const float Z = state.Zoom;
  for (Label& n : Nb) {
    n.hide();
    n.setCaption(QString());
    n.setFontSize(TaillePolice(Z, 32));
  }
  state.Activite = static_cast<short>(index);
  Bandeau[0].show();
  Bandeau[0].setFontSize(TaillePolice(Z, 32));
  Bandeau[1].show();
  Nb[0].setTag(QString());
  BonneRéponse.setFontSize(TaillePolice(Z, 26));

  LabelTitreExo.setAutoSize(true);
  LabelTitreExo.setCaption(m_titreSerie.isEmpty() ? texte::Milieu(EtiMenu[index].caption(), 5)
                                                  : m_titreSerie);
  LabelTitreExo.setAutoSize(false);
  LabelTitreExo.show();

  Rapide[2].setToolTip(QStringLiteral("Une pause est possible (touche Pause)"));
  state.EnPause = 0;
  Label2.setCaption(QStringLiteral("Tape la barre d'espace pour passer à la question suivante"));

  const float W = scaleWidth(), H = scaleHeight();
  LblEnonceQuestion.setTop(0.15f * H);
  LblEnonceQuestion.setLeft(0.2f * W);
  RéponseBox.setFontSize(TaillePolice(Z, 32));
  RéponseBox.setWidth(Z * 1800);
  RéponseBox.setMaxLength(10);
  Nb[0].setTop(0.225f * H);
  Label1.setCaption(QStringLiteral("Donne ta réponse puis tape la touche Entrée"));
  Commentaire.setForeColor(RGB(0, 0, 128));
  Commentaire.setFontSize(state.TailleCommentaire);
  for (int i = 1; i <= 5; ++i) Nb[i].setTop(Nb[0].top());

  // The activity's own question screen: left edge of the question line, wording, figure font,
  // answer box.
  const FicheActivite& r = ficheActivite(index);
  Nb[0].setLeft(r.gaucheQuestion * W);
  if (r.enonce) LblEnonceQuestion.setCaption(QString::fromUtf8(r.enonce));
  if (r.lignesEnonce == 2) {
    LblEnonceQuestion.setHeight(2 * LblEnonceQuestion.height());
    LblEnonceQuestion.setTop(LblEnonceQuestion.top() - LblEnonceQuestion.height() / 2);
  }
  if (r.consigne) Label1.setCaption(QString::fromUtf8(r.consigne));
  if (r.kDessin > 0) Dessin.setFontSize(TaillePolice(Z, r.kDessin));
  if (r.largeurReponse > 0) RéponseBox.setWidth(Z * r.largeurReponse);
  RéponseBox.setMaxLength(r.longueurReponse);

  Faux.setLeft(LblEnonceQuestion.left());
  Faux.setTop(0.36f * H);
  BonneRéponse.setTop(0.42f * H);
  BonneRéponse.setLeft(Nb[0].left());
  Commentaire.setTop(0.51f * H);
  Commentaire.setHeight(10 * Commentaire.textHeight(QStringLiteral("o")));
  Commentaire.setWidth(0.57f * W);
  Label2.setTop(H - Bandeau[0].height() - Label2.height() - Z * 270);

  LblEnonceQuestion.setAutoSize(true);
  if (!r.enonceAjuste) LblEnonceQuestion.setAutoSize(false);
  LblEnonceQuestion.show();
  Refresh();
  RéponseBox.setTop(Nb[0].top());
  // Within a run, the correction starts under the new activity's question line.
  if (m_serieEnCours) Commentaire.setLeft(Nb[0].left());
}

// The hover colour is kept in m_survolMenu beside the colours themselves: nothing reads a colour
// back to know which entry is under the mouse.
void Form1::EtiMenu_MouseMove(int index) {
  if (index < 0 || index >= NombreActivites) return;
  if (m_survolMenu[static_cast<size_t>(index)]) return;
  for (Label& e : EtiMenu) e.setForeColor(Repos);
  m_survolMenu.fill(false);
  EtiMenu[index].setForeColor(Survol);
  m_survolMenu[static_cast<size_t>(index)] = true;
}

void Form1::deplaceFocusMenu(int sens) {
  std::vector<Label*> entrees;
  for (Label& e : EtiMenu) entrees.push_back(&e);
  if (EtiSeance.visible()) entrees.push_back(&EtiSeance);
  if (Options.widget()->isVisible() && Options.enabled()) entrees.push_back(&Options);
  const int n = static_cast<int>(entrees.size());
  int courant = -1;
  for (int i = 0; i < n; ++i)
    if (entrees[static_cast<size_t>(i)]->hasFocus()) courant = i;
  const int suivant = courant < 0 ? (sens > 0 ? 0 : n - 1) : (courant + sens + n) % n;
  Label& e = *entrees[static_cast<size_t>(suivant)];
  e.setFocus();
  if (&e == &Options || &e == &EtiSeance) {
    for (Label& l : EtiMenu) l.setForeColor(Repos);
    m_survolMenu.fill(false);
    if (&e == &Options) Options_MouseMove();
    else Options.setBackColor(Bandeau[0].backColor());
  } else {
    Options.setBackColor(Bandeau[0].backColor());
    EtiMenu_MouseMove(suivant);
  }
  survolSeance(&e == &EtiSeance);
}

void Form1::Menu_MouseMove(float y) {
  if (y >= EtiMenu[0].top() && PictZoom.visible()) PictZoom.hide();
  for (Label& e : EtiMenu) e.setForeColor(Repos);
  m_survolMenu.fill(false);
  survolSeance(false);
}

void Form1::fermeSerie(FinDeSerie fin, const QString& note) {
  if (!m_serieEnCours) return;
  m_serieEnCours = false;
  m_registre->finSerie(fin, note);
  if (fin == FinDeSerie::Complete && !m_seanceEnCours.isEmpty()) {
    m_seancesFaites << m_seanceEnCours;
    std::erase_if(m_seances,
                  [this](const SeanceOuverte& s) { return s.seance.id == m_seanceEnCours; });
  }
  m_seanceEnCours.clear();
}

void Form1::lanceRevision() {
  if (!m_carnet || ecran() != Ecran::Menu || !Menu.visible()) return;
  std::vector<QuestionARevoir> dues = m_carnet->questionsDues(QuestionsParRevision);
  // Only the questions their activity can ask again as they were asked.
  std::erase_if(dues, [this](const QuestionARevoir& q) {
    const Activity* a = activite(q.activite);
    return !a || !a->reconnait(q.question);
  });
  if (dues.empty()) {
    afficheRevisions();
    return;
  }
  PlanDeSerie plan = PlanDeSerie::revision(std::move(dues));
  DebutDeSerie debut(plan.premiereActivite());
  debut.plusieurs = plan.plusieursActivites();
  debut.revision = true;
  commenceSerie(std::move(plan), debut, QStringLiteral(" Révisions"));
  LabelTitreExo.setToolTip(QStringLiteral("Tes questions manquées, à revoir"));
}

bool Form1::lanceSeance(const SeanceDeTravail& seance) {
  if (ecran() != Ecran::Menu || !Menu.visible()) return false;
  // The window's clock only measures the questions: the last day is the computer's calendar's.
  if (seance.fin.isValid() && QDate::currentDate() > seance.fin) return false;
  PlanDeSerie plan = PlanDeSerie::seance(seance.activites, seance.melange, seance.bonnes);
  if (plan.vide()) return false;
  if (!m_reglagesDuPupille) m_reglagesDuPupille = ReglagesDuPupille{state.Rapidite, m_reglageTemps};
  setRapidite(seance.vitesse);
  setReglageTemps(seance.temps);
  DebutDeSerie debut(plan.premiereActivite());
  debut.plusieurs = plan.plusieursActivites();
  debut.seance = seance.id;
  commenceSerie(
      std::move(plan), debut,
      debut.plusieurs && seance.melange ? QStringLiteral(" Séance de travail") : QString());
  return true;
}

void Form1::afficheSeances(std::vector<SeanceOuverte> seances) {
  // The pupil cannot read the results: a session done in this sitting is known here only.
  std::erase_if(seances,
                [this](const SeanceOuverte& s) { return m_seancesFaites.contains(s.seance.id); });
  m_seances = std::move(seances);
  afficheLigneSeance();
}

void Form1::afficheLigneSeance() {
  // Also under the settings panel, which the menu stays under.
  const bool montre = !m_seances.empty() && m_ecran == Ecran::Menu && Menu.visible();
  if (montre && EtiSeance.tag() != m_seances.front().ligne) {
    // The layout writes it, on one line or two.
    EtiSeance.setTag(m_seances.front().ligne);
    // The whole line for a reader, and how to start it.
    EtiSeance.setDescription(m_seances.front().ligne + QStringLiteral(". Tape S pour commencer."));
    m_disposition.disposeSeance();
  }
  EtiSeance.setVisible(montre);
}

void Form1::survolSeance(bool survol) { EtiSeance.setForeColor(survol ? Survol : CouleurSeance); }

void Form1::EtiSeance_MouseMove() {
  for (Label& e : EtiMenu) e.setForeColor(Repos);
  m_survolMenu.fill(false);
  survolSeance(true);
}

void Form1::EtiSeance_Click() {
  if (m_seances.empty() || !EtiSeance.visible() || ecran() != Ecran::Menu) return;
  m_seanceEnCours = m_seances.front().seance.id;
  if (lanceSeance(m_seances.front().seance)) return;
  // Refused from the menu: its last day is past (the program left open overnight), or it names
  // no activity this program has. The menu reads the sessions again.
  m_seanceEnCours.clear();
  m_seances.erase(m_seances.begin());
  afficheLigneSeance();
  m_registre->demandeSeances();
}
