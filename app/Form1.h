// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window: every control it ever shows, under its own name, and the program state. The
// handlers are split by subsystem into their own files; this class is where things are.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "app/Activity.h"
#include "app/Carnet.h"
#include "app/Disposition.h"
#include "app/PlanDeSerie.h"
#include "app/ProgramState.h"
#include "app/ReglageTemps.h"
#include "app/Registre.h"
#include "app/Seance.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FenetreTwips.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "platform/Retenue.h"
#include "question/Valeur.h"

// The screen the window shows. The question cycle sets it; the handlers read it.
enum class Ecran {
  Menu,      // the activity menu
  Reglages,  // the settings panel of the good answers required, over the screen it was opened on
  Question,  // a question waiting for its answer
  Pause,     // the praise after a good answer (or the simpler writing before the summary)
  Verdict,   // a wrong answer with its correction
  Resume,    // the end-of-run summary
  Carnet,    // the pupil's notebook: the runs of each activity, the errors of one
};

// The two modes of the settings panel: the counts are shown, or one of them is being changed.
enum class ModeReglages { Consultation, Modification };

class Form1 : public QWidget {
 public:
  Form1(Clock& clock, RandomSource& random);
  ~Form1() override;

  Clock& clock;
  RandomSource& random;
  ProgramState state;

  // ---- The window's surface: background colour and the frame drawn on it.
  PictureBox Fond;

  // ---- Top strip.
  PictureBox Bandeau[2];  // Bandeau[1] top, Bandeau[0] bottom
  Label LabelTitreExo;
  Label Rapide[3];
  Label Options;
  // The time setting, when it is not the default, left of the speed.
  Label EtiTemps;

  // ---- Bottom strip: three bars with their captions.
  Label EtiBarre[3];
  PictureBox Barre[3];
  PictureBox Progression, Temps, Score;

  // ---- Menu.
  PictureBox Menu;
  Label EtiMenu[NombreActivites];
  Label TitreMenu;
  // What the class's sender has to say (results waiting for the server), or nothing.
  Label EtatClasse;
  // The session of work to do next, while the class's server gives one open today: in the bottom
  // strip on the menu, which the bars leave empty there. Its Tag holds the whole line.
  Label EtiSeance;

  // ---- Question, verdict and summary screens.
  Label LblEnonceQuestion;
  Label Nb[6];
  TextBox RéponseBox;
  Label Label1;
  CommandButton EntréeRéponse;
  Timer Timer1;
  Label Faux;
  Label BonneRéponse;
  Label Bravo;
  PictureBox Commentaire;
  PictureBox Dessin;
  Label Label2;
  CommandButton Vu;
  PictureBox Fin;

  // ---- The pupil's notebook, when it is asked for: its entry in the menu and its screen.
  Label EtiCarnet;
  Label EtiRevisions;  // on the notebook's row of the menu, while questions are due for review
  PictureBox PicCarnet;
  Label TitreCarnet;
  Label LigneCarnet[NombreActivites];  // the activity's name
  Label BilanCarnet[NombreActivites];  // its runs and rate of right answers
  // The chosen activity's last runs: a point per run at its rate, on an axis from 0 to 100 %,
  // with the rate written above it and the run's date under the axis.
  PictureBox CourbeCarnet;
  PictureBox ErreursCarnet;    // the chosen activity's errors, one at a time, with the correction
  PictureBox DessinCarnet;     // in ErreursCarnet: the elevator figure beside a sum's correction
  Label AideCarnet;

  // ---- Other controls.
  CommandButton Quitter;
  PictureBox PictLogo;

  // ---- Settings panel of the good answers required.
  PictureBox PicNbQ;
  Label NbqLabel0, NbQLabel1, NbQLabel2;
  ComboBox NbqCombo1;
  TextBox NbqText1;
  Label NbqLabel3[5];
  CommandButton NbqCommand3, NbqCommand2;
  CommandButton NbqCommand1[2];
  PictureBox NbQPicture1;

  // ---- Options panel: size and format of the window.
  PictureBox PictZoom;
  Label LblZoom[11];
  Label LblForme[4];

  // ---- The window, in twips: outer frame, inner area, state; the screen.
  float left() const { return m_fenetre.left(); }
  float top() const { return m_fenetre.top(); }
  float width() const { return m_fenetre.width(); }
  float height() const { return m_fenetre.height(); }
  void setLeft(float v) { m_fenetre.setLeft(v); }
  void setTop(float v) { m_fenetre.setTop(v); }
  void setWidth(float v) { m_fenetre.setWidth(v); }
  void setHeight(float v) { m_fenetre.setHeight(v); }
  float scaleWidth() const { return m_fenetre.scaleWidth(); }
  float scaleHeight() const { return m_fenetre.scaleHeight(); }
  EtatFenetre windowState() const { return m_fenetre.windowState(); }
  void setWindowState(EtatFenetre e) { m_fenetre.setWindowState(e); }
  float screenWidth() const { return m_fenetre.screenWidth(); }
  float screenHeight() const { return m_fenetre.screenHeight(); }
  void setScreenSize(float widthTwips, float heightTwips) {
    m_fenetre.setScreenSize(widthTwips, heightTwips);
  }
  // The window's default command (Enter activates it while it is shown), or none.
  void setDefaultCommand(CommandButton* b) { m_defaut = b; }
  CommandButton* defaultCommand() const { return m_defaut; }
  // Redraws the window now (repaints what changed).
  void Refresh();
  // Lets pending window events be handled.
  void DoEvents();
  // Ends the program at once.
  void Terminer();
  std::function<void()> onTerminer;

  // ---- The screen shown, and the mode of the settings panel.
  Ecran ecran() const { return PicNbQ.visible() ? Ecran::Reglages : m_ecran; }
  ModeReglages modeReglages() const { return m_modeReglages; }

  // ---- Records of the sitting: a registre that keeps nothing unless one is set.
  void setRegistre(Registre* r) { m_registre = r ? r : &m_registreNul; }
  // The class's status text on the menu's status line (after the notebook's notice, when there
  // is one); empty takes it away.
  void afficheEtatClasse(const QString& texte);
  Registre& registre() const { return *m_registre; }
  // The sessions of work open today, the last day nearest first, as the class's registre gives
  // them; the menu's line tells the first, and starts it (a click on it, the key S, Enter on it).
  void afficheSeances(std::vector<SeanceOuverte> seances);
  const std::vector<SeanceOuverte>& seancesOuvertes() const { return m_seances; }
  void EtiSeance_Click();
  // The line in the hover colour, as an entry of the menu, under the pointer or with the focus.
  void EtiSeance_MouseMove();
  // The question on screen as the pupil reads it, set once it is asked.
  const QString& ligneQuestion() const { return m_ligneQuestion; }
  // The time setting the question on screen was asked with.
  ReglageTemps tempsDeLaQuestion() const { return m_tempsDeLaQuestion; }
  // ---- The question and its correction as values (question/Valeur.h): the activity composes
  // them, the window renders them, the records keep them.
  // Keeps the question and writes its line into the labels it names.
  void poseQuestion(question::Question q);
  const question::Question& question() const { return m_question; }
  // Keeps the correction, prints it into Commentaire and draws its figure into Dessin.
  void afficheCorrection(question::Correction c);
  const question::Correction& correction() const { return m_correction; }
  // The run in progress ends: the records are told how, once.
  void fermeSerie(FinDeSerie fin, const QString& note = QString());

  // ---- The pupil's notebook. Asked for (by the command line or a configuration file), it is
  // either kept (a notebook is set) or not, and then the notice says why. Not asked for, the
  // menu has no entry for it and the key C does nothing. The menu has its entry as soon as it is
  // asked for, before the notebook is opened.
  void demandeCarnet();
  // The notice (why the notebook is not kept, or stopped being kept) shows on the notebook screen
  // and on the menu's status line.
  void setCarnet(Carnet* c, const QString& avis = QString());
  Carnet* carnet() const { return m_carnet; }
  bool carnetDemande() const { return m_carnetDemande; }
  const QString& avisCarnet() const { return m_avisCarnet; }
  void AfficheCarnet();
  // The menu's line of the reviews, shown while the notebook is kept and has questions due, with
  // their number read from it.
  void afficheRevisions();
  void LigneCarnet_Click(int index);
  void ErreursCarnet_Click();
  // The activity whose errors are shown, and which of them (0: the latest).
  int activiteCarnet() const { return m_activiteCarnet; }
  int erreurCarnet() const { return m_erreurCarnet; }

  // ---- Activities.
  Activity* activite(int index) const;
  // The fixed facts of the menu entry of an index 0 .. NombreActivites - 1.
  const FicheActivite& ficheActivite(int index) const {
    return *m_fiches[static_cast<size_t>(index)];
  }
  // Puts another activity at an index (tests use it to run the frame around a known question).
  void remplaceActivite(int index, std::unique_ptr<Activity> a);

  // ---- Start-up and exit.
  void Form_Load();
  void Quitter_Click();

  // ---- Menu and activity start.
  void AfficheMenu();
  void EtiMenu_Click(int index);
  void EtiMenu_MouseMove(int index);
  // Moves the keyboard focus to the next (1) or previous (-1) entry of the menu: the nine
  // activities, then the options while they are shown. The entry shows the hover colour.
  void deplaceFocusMenu(int sens);
  void Menu_MouseMove(float y);
  // The review of the missed questions due (the key V while the menu's line of the reviews
  // shows): at most Revisions::ParSerie of them, the one due for the longest first, each asked
  // again as it was first asked and corrected as it was then. Nothing without a notebook or with
  // nothing due.
  void lanceRevision();
  // Runs a teacher's work session from the menu, at its speed and time setting (the pupil's own
  // come back with the menu), recorded as one run told the session's id. False, and nothing
  // started, when the menu is not on screen, the session's last day is past, or it names no
  // activity.
  bool lanceSeance(const SeanceDeTravail& seance);
  // The plan of the run in progress (empty out of a run), and the step of the question on screen.
  const PlanDeSerie& plan() const { return m_plan; }
  const EtapeDeSerie& etape() const { return m_etape; }

  // ---- Question cycle.
  void NouvelleQuestion();
  void Timer1_Timer();
  void EntréeRéponse_Click();
  void Rapide_Click(int index);
  // The speed setting, 1 to 10, shown in the top strip with the arrows that can still change it.
  void setRapidite(int rapidite);
  // The time setting, from the next question on.
  void setReglageTemps(ReglageTemps r);
  ReglageTemps reglageTemps() const { return m_reglageTemps; }
  void Rapide_MouseMove(int index);
  // Gives the three bars, as a screen reader reads them, their values: the good answers out of
  // those required, the seconds left out of the question's limit (the bar's green part), the
  // good answers out of the questions asked.
  void valeursDesBarres(double secondesUtilisees);
  // Empties the answer box, which is hidden then: after the judging and on the menu, so that the
  // next question finds it empty. A screen reader told of a change of the box just before the box
  // takes the focus takes that focus without a word (Orca does), and the question goes unsaid.
  void videBoiteReponse();

  // ---- Keyboard.
  void Form_KeyUp(int KeyCode, int Shift);
  void RéponseBox_LostFocus(QWidget* vers);

  // ---- Settings panel.
  void AfficheNbqt();
  void NbqCombo1_Click();
  void NbqText1_Change();
  void NbqCommand1_Click(int index);
  void NbqCommand2_Click();
  void NbqCommand3_Click();

  // ---- Judging and end of run.
  void CorrigeReponse();

  // ---- Layout and options: the layout's own (app/Disposition.h, defined in layout/).
  void Form_Resize() { m_disposition.Form_Resize(); }
  void Form_MouseMove() { m_disposition.Form_MouseMove(); }
  void Bandeau_MouseMove(int index) { m_disposition.Bandeau_MouseMove(index); }
  void Options_Click() { m_disposition.Options_Click(); }
  void Options_MouseMove() { m_disposition.Options_MouseMove(); }
  void LblZoom_Click(int index) { m_disposition.LblZoom_Click(index); }
  void LblForme_Click(int index) { m_disposition.LblForme_Click(index); }
  void AppliqueZoom() { m_disposition.AppliqueZoom(); }

  // ---- The pause after a good answer: a state ended by the tick, during which keys and
  // clicks are held, then delivered once the next question is on screen.
  bool enPause() const { return m_pause.enCours(); }
  void commencePause(std::function<void()> ensuite);
  // Runs an input now, or holds it while the pause lasts.
  void entree(std::function<void()> action);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void construitControles();
  void construitCarnet();
  // Starts a run that follows `plan`: the records are told `debut`; a title, when given, stays
  // in the top strip instead of the name of each question's activity.
  void commenceSerie(PlanDeSerie plan, const DebutDeSerie& debut, const QString& titre);
  // Sets the question screen up for an activity: at the start of a run, and in a run over several
  // activities each time the next question's activity is another.
  void metEnPlaceActivite(int index);
  // After the verdict of a wrong answer: the next question, or the summary once the plan is over.
  void apresVerdict();
  // The end-of-run summary.
  void afficheResume();
  // Whether the run's plan is over with the right answers given and the questions asked.
  bool serieTerminee() const;
  // The speed's arrows: the one that would pass 10 or 1 is hidden.
  void montreFlechesRapidite();
  void finPause();
  bool toucheEnfoncee(int keyCode, int shift);
  // The window's own surface and its bottom strip follow the inner area.
  void placeFond();
  // The notebook screen's contents, read from the notebook and printed for the current layout.
  void dessineCarnet();
  void toucheCarnet(int KeyCode, int Shift);

  // The window's frame, inner area and state in twips, kept true to the window system.
  FenetreTwips m_fenetre;
  // The layout, which works on this window.
  Disposition m_disposition{*this};
  bool m_fermeture = false;
  CommandButton* m_defaut = nullptr;
  Ecran m_ecran = Ecran::Menu;
  Registre m_registreNul;
  Registre* m_registre = &m_registreNul;
  bool m_serieEnCours = false;
  PlanDeSerie m_plan;
  EtapeDeSerie m_etape;
  QString m_titreSerie;
  // The pupil's own speed and time setting while a work session runs with its own.
  struct ReglagesDuPupille {
    int rapidite;
    ReglageTemps temps;
  };
  std::optional<ReglagesDuPupille> m_reglagesDuPupille;
  Carnet* m_carnet = nullptr;
  bool m_carnetDemande = false;
  QString m_avisCarnet;
  QString m_etatClasse;
  // The menu's status line: the notebook's notice, then the class's status.
  void afficheLigneEtat();
  std::vector<SeanceOuverte> m_seances;
  // The session of the run in progress (empty for none), and those this sitting has completed.
  QString m_seanceEnCours;
  QStringList m_seancesFaites;
  // The menu's line of the first session, shown on the menu only.
  void afficheLigneSeance();
  void survolSeance(bool survol);
  int m_activiteCarnet = 0, m_erreurCarnet = 0;
  QString m_ligneQuestion;
  ReglageTemps m_reglageTemps = ReglageTemps::Normal;
  // The setting the question on screen was asked with.
  ReglageTemps m_tempsDeLaQuestion = ReglageTemps::Normal;
  question::Question m_question;
  question::Correction m_correction;
  ModeReglages m_modeReglages = ModeReglages::Consultation;
  // The menu entries shown in the hover colour.
  std::array<bool, NombreActivites> m_survolMenu{};
  std::array<std::unique_ptr<Activity>, NombreActivites> m_activites;
  // The fixed facts of each menu entry, those of the activity made for it.
  std::array<const FicheActivite*, NombreActivites> m_fiches{};
  std::unique_ptr<KeyPreview> m_clavier;
  // The pause after a good answer and the inputs held during it.
  Retenue m_pause;
};
