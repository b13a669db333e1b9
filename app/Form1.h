#pragma once
// The window: every control it ever shows, under its own name, and the program state. The
// handlers are split by subsystem into their own files; this class is where things are.
#include <QMargins>
#include <QTimer>
#include <QWidget>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "app/Activity.h"
#include "app/ProgramState.h"
#include "app/Registre.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Keys.h"
#include "platform/Random.h"
#include "platform/Retenue.h"

// The screen the window shows. The question cycle sets it; the handlers read it.
enum class Ecran {
  Menu,      // the activity menu
  Reglages,  // the settings panel of the good answers required, over the screen it was opened on
  Question,  // a question waiting for its answer
  Pause,     // the praise after a good answer (or the simpler writing before the summary)
  Verdict,   // a wrong answer with its correction
  Resume,    // the end-of-run summary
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

  // ---- Bottom strip: three bars with their captions.
  Label EtiBarre[3];
  PictureBox Barre[3];
  PictureBox Progression, Temps, Score;

  // ---- Menu.
  PictureBox Menu;
  Label EtiMenu[9];
  Label TitreMenu;
  // What the class's sender has to say (results waiting for the server), or nothing.
  Label EtatClasse;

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
  float left() const { return m_left; }
  float top() const { return m_top; }
  float width() const { return m_width; }
  float height() const { return m_height; }
  void setLeft(float v);
  void setTop(float v);
  void setWidth(float v);
  void setHeight(float v);
  float scaleWidth() const;
  float scaleHeight() const;
  EtatFenetre windowState() const { return m_etat; }
  void setWindowState(EtatFenetre e);
  float screenWidth() const { return m_ecranLargeur; }
  float screenHeight() const { return m_ecranHauteur; }
  void setScreenSize(float widthTwips, float heightTwips);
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
  // The class's status text on the menu; empty hides it.
  void afficheEtatClasse(const QString& texte);
  Registre& registre() const { return *m_registre; }
  // The question on screen as the pupil reads it, set once it is asked.
  const QString& ligneQuestion() const { return m_ligneQuestion; }
  // The run in progress ends: the records are told how, once.
  void fermeSerie(FinDeSerie fin, const QString& note = QString());

  // ---- Activities.
  Activity* activite(int index) const;
  // Puts another activity at an index (tests use it to run the frame around a known question).
  void remplaceActivite(int index, std::unique_ptr<Activity> a);

  // ---- Start-up and exit.
  void Form_Load();
  void Quitter_Click();

  // ---- Menu and activity start.
  void AfficheMenu();
  void EtiMenu_Click(int index);
  void EtiMenu_MouseMove(int index);
  void Menu_MouseMove(float y);
  void Form_MouseMove();

  // ---- Question cycle.
  void NouvelleQuestion();
  void Timer1_Timer();
  void EntréeRéponse_Click();
  void Rapide_Click(int index);
  void Rapide_MouseMove(int index);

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

  // ---- Layout and options.
  void Form_Resize();
  void Bandeau_MouseMove(int index);
  void Options_Click();
  void Options_MouseMove();
  void LblZoom_Click(int index);
  void LblForme_Click(int index);
  void AppliqueZoom();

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
  void appliqueFenetre();
  void signaleRedimension();
  void finPause();
  float margeLargeur() const;
  float margeHauteur() const;
  bool toucheEnfoncee(int keyCode, int shift);
  // Layout: the size limits of one pass, and the size kept for the freeze during a run.
  void corrigeLimites();
  void restaureTailleRetenue();
  // Reads the frame's margins once the window system has decorated the window; true when they
  // changed.
  bool litMarges();
  // The screen's free area, in pixels, the frame is kept in (none without a real screen).
  QRect zoneEcran() const;
  void placeFond();
  void noteDemande(QSize interieur);
  void termineRapport(bool margesNeuves);
  void verifieFenetre();
  // Layout: the controls' places for the current size; the run's screen moved to a new inner
  // area while the window keeps its size.
  void disposeControles();
  void reporteEcranEnCours(float ancienneLargeur, float ancienneHauteur);

  float m_left = 0, m_top = 0, m_width = 9480, m_height = 6795;
  EtatFenetre m_etat = EtatFenetre::Normal;
  float m_ecranLargeur = 0, m_ecranHauteur = 0;
  int m_profondeurRedim = 0;
  // Nested layout passes in progress, and the size limits already corrected in that chain.
  int m_passesLayout = 0;
  unsigned m_limitesCorrigees = 0;
  // The frame's share of the outer size when the window's geometry was last applied.
  QMargins m_marges, m_margesAppliquees;
  // Inner sizes, in pixels, asked of the window system and not answered yet, oldest first.
  std::deque<QSize> m_demandes;
  QTimer m_verification;
  bool m_fermeture = false;
  // The inner size, in pixels, the last layout pass was made for.
  QSize m_interieurDispose;
  // The normal frame of the window while it is maximized, given back when it leaves that state.
  float m_normalLeft = 0, m_normalTop = 0, m_normalWidth = 0, m_normalHeight = 0;
  bool m_appliqueEnCours = false;
  bool m_dejaMontree = false;
  CommandButton* m_defaut = nullptr;
  Ecran m_ecran = Ecran::Menu;
  Registre m_registreNul;
  Registre* m_registre = &m_registreNul;
  bool m_serieEnCours = false;
  QString m_ligneQuestion;
  ModeReglages m_modeReglages = ModeReglages::Consultation;
  // The menu entries shown in the hover colour.
  std::array<bool, 9> m_survolMenu{};
  std::array<std::unique_ptr<Activity>, 9> m_activites;
  std::unique_ptr<KeyPreview> m_clavier;
  // The pause after a good answer and the inputs held during it.
  Retenue m_pause;
};
