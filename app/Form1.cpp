// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>

#include "app/Icone.h"
#include "numbers/Nombres.h"
#include "numbers/Parole.h"
#include "platform/Accessible.h"
#include "platform/Texte.h"

namespace {
const QString ComicSans = QStringLiteral("Comic Sans MS");
const QString Arial = QStringLiteral("Arial");
const QColor Creme = RGB(255, 251, 240);
const QColor Lavande = RGB(200, 204, 255);
const QString DeuxInsecables = QString(QChar(0x00A0)) + QChar(0x00A0);

void police(Control& c, const QString& famille, float taille, bool gras = false) {
  c.setFontName(famille);
  c.setFontSize(taille);
  if (gras) c.setFontBold(true);
}

void etiquette(Label& l, Control& dans, const QString& nom, float x, float y, float w, float h,
               const QColor& texte, const QString& famille, float taille, const QString& legende,
               bool transparente = true) {
  l.setName(nom);
  l.placeIn(dans);
  l.move(x, y, w, h);
  l.setTransparent(transparente);
  l.setForeColor(texte);
  police(l, famille, taille);
  l.setCaption(legende);
}

void boite(PictureBox& b, Control& dans, const QString& nom, float x, float y, float w, float h,
           const QColor& fond) {
  b.setName(nom);
  b.placeIn(dans);
  b.move(x, y, w, h);
  b.setBackColor(fond);
}
}  // namespace

Form1::Form1(Clock& c, RandomSource& r) : QWidget(nullptr), clock(c), random(r), m_fenetre(*this) {
  accessible::installe(this);
  setWindowTitle(QStringLiteral("Zepharo 4e"));
  setObjectName(QStringLiteral("Form1"));
  setWindowIcon(iconeZepharo());
  for (size_t i = 0; i < m_activites.size(); ++i) {
    m_activites[i] = creeActivite(static_cast<int>(i));
    m_fiches[i] = m_activites[i]->fiche();
  }
  construitControles();
  m_clavier = std::make_unique<KeyPreview>(
      this, [this](int k, int s) { entree([this, k, s] { Form_KeyUp(k, s); }); },
      [this](int k, int s) { return toucheEnfoncee(k, s); });
  resize(versPixels(width()), versPixels(height()));
  m_fenetre.onSurface = [this] { placeFond(); };
  m_fenetre.onRedimension = [this] {
    m_disposition.Form_Resize();
    // The notebook screen is printed again for its new places.
    if (m_ecran == Ecran::Carnet) dessineCarnet();
  };
  m_fenetre.onInterieurDeplace = [this](float largeur, float hauteur) {
    m_disposition.interieurDeplace(largeur, hauteur);
  };
}

Form1::~Form1() {
  m_clavier.reset();
  Timer1.setEnabled(false);
}

void Form1::construitControles() {
  // The window's own surface.
  Fond.setName(QStringLiteral("Fond"));
  Fond.widget()->setParent(this);
  Fond.setBackColor(Creme);
  Fond.setForeColor(RGB(0, 0, 0));
  Fond.move(0, 0, width(), height());
  Fond.widget()->show();
  Fond.onMouseMove = [this](float, float) {
    if (!enPause()) Form_MouseMove();
  };

  // Top strip.
  boite(Bandeau[1], Fond, QStringLiteral("Bandeau1"), 0, 0, 9504, 315, Lavande);
  Bandeau[1].setForeColor(RGB(128, 128, 255));
  police(Bandeau[1], ComicSans, 9);
  etiquette(LabelTitreExo, Bandeau[1], QStringLiteral("LabelTitreExo"), 15, -15, 3015, 555,
            RGB(0, 0, 192), ComicSans, 9.75f, QStringLiteral(" Au menu ..."));
  etiquette(Rapide[0], Bandeau[1], QStringLiteral("Rapide0"), 8430, 15, 210, 225, RGB(0, 0, 192),
            ComicSans, 8.25f, QStringLiteral(" » "), false);
  Rapide[0].setBackColor(Lavande);
  Rapide[0].setFontBold(true);
  Rapide[0].setToolTip(QStringLiteral("Clique ici pour avoir à répondre plus vite"));
  etiquette(Rapide[1], Bandeau[1], QStringLiteral("Rapide1"), 7515, 15, 195, 210, RGB(0, 0, 192),
            ComicSans, 8.25f, QStringLiteral(" « "), false);
  Rapide[1].setBackColor(Lavande);
  Rapide[1].setFontBold(true);
  Rapide[1].setToolTip(QStringLiteral("Clique ici pour avoir plus de temps pour répondre"));
  etiquette(Rapide[2], Bandeau[1], QStringLiteral("Rapide2"), 7755, 45, 690, 195, RGB(0, 0, 192),
            ComicSans, 6, QStringLiteral("Rapidité : 5") + DeuxInsecables);
  Rapide[2].setToolTip(QStringLiteral("Clique sur + ou - pour modifier la rapidité"));
  etiquette(EtiTemps, Bandeau[1], QStringLiteral("EtiTemps"), 6300, 45, 1200, 195, RGB(0, 0, 192),
            ComicSans, 6, QString());
  EtiTemps.setToolTip(QStringLiteral("Le temps de réponse réglé pour toi"));
  EtiTemps.hide();
  etiquette(Options, Bandeau[1], QStringLiteral("Options"), 6615, 75, 690, 195, RGB(0, 0, 192),
            ComicSans, 6, QStringLiteral(" Options") + DeuxInsecables, false);
  Options.setBackColor(Lavande);
  for (int i = 0; i < 3; ++i) {
    Rapide[i].onClick = [this, i] { entree([this, i] { Rapide_Click(i); }); };
    Rapide[i].onMouseMove = [this, i](float, float) {
      if (!enPause()) Rapide_MouseMove(i);
    };
  }
  Options.onClick = [this] { entree([this] { Options_Click(); }); };
  Options.onMouseMove = [this](float, float) {
    if (!enPause()) Options_MouseMove();
  };

  // Bottom strip.
  boite(Bandeau[0], Fond, QStringLiteral("Bandeau0"), 0, 6435, 9480, 360, Lavande);
  police(Bandeau[0], ComicSans, 9);
  const char* legendes[3] = {"Progression", "Temps restant", "Réussite"};
  const float xEti[3] = {473, 3555, 6915}, wEti[3] = {945, 1395, 795};
  const float xBarre[3] = {1560, 4920, 7973}, yBarre[3] = {45, 45, 30};
  const QColor fondBarre[3] = {Lavande, RGB(0, 255, 0), RGB(255, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    etiquette(EtiBarre[i], Bandeau[0], QStringLiteral("EtiBarre%1").arg(i), xEti[i], 45, wEti[i],
              225, RGB(0, 0, 192), ComicSans, 8.25f, QString::fromUtf8(legendes[i]));
    EtiBarre[i].hide();
    boite(Barre[i], Bandeau[0], QStringLiteral("Barre%1").arg(i), xBarre[i], yBarre[i], 1035, 225,
          fondBarre[i]);
    Barre[i].setBorder(true);
    Barre[i].hide();
    Barre[i].onMouseMove = [this](float, float) {
      if (!enPause()) Bandeau_MouseMove(0);
    };
  }
  boite(Progression, Barre[0], QStringLiteral("Progression"), 0, 3, 345, 225, RGB(0, 255, 0));
  boite(Temps, Barre[1], QStringLiteral("Temps"), 0, 0, 345, 150, RGB(255, 0, 0));
  boite(Score, Barre[2], QStringLiteral("Score"), 0, 3, 345, 225, RGB(0, 255, 0));
  for (int i = 0; i < 2; ++i) {
    Bandeau[i].onMouseMove = [this, i](float, float) {
      if (!enPause()) Bandeau_MouseMove(i);
    };
  }

  // The menu.
  boite(Menu, Fond, QStringLiteral("Menu"), 7695, 600, 615, 2490, Creme);
  Menu.onMouseMove = [this](float, float y) {
    if (!enPause()) Menu_MouseMove(y);
  };
  for (int i = 0; i < NombreActivites; ++i) {
    const FicheActivite& a = ficheActivite(i);
    etiquette(EtiMenu[i], Menu, QStringLiteral("EtiMenu%1").arg(i), 900, a.hautMenu, a.largeurMenu,
              270, palette().color(QPalette::WindowText), ComicSans, 9.75f, numerote(i, a.nom));
    EtiMenu[i].setTag(NormaliseNombre(a.bonnesDemandees));
    EtiMenu[i].setToolTip(QString::fromUtf8(a.bulle));
    EtiMenu[i].onClick = [this, i] { entree([this, i] { EtiMenu_Click(i); }); };
    EtiMenu[i].onMouseMove = [this, i](float, float) {
      if (!enPause()) EtiMenu_MouseMove(i);
    };
  }
  etiquette(TitreMenu, Menu, QStringLiteral("TitreMenu"), 1740, 5205, 4200, 270, RGB(0, 0, 255),
            ComicSans, 9.75f, QStringLiteral("Choisis une activité ou tape Echap pour quitter"));
  // A reader names the menu, when it has the focus, by its title.
  Menu.widget()->setAccessibleName(TitreMenu.caption());
  etiquette(EtatClasse, Menu, QStringLiteral("EtatClasse"), 120, 90, 4200, 210, RGB(128, 64, 0),
            Arial, 7.5f, QString());
  EtatClasse.hide();
  etiquette(EtiSeance, Bandeau[0], QStringLiteral("EtiSeance"), 120, 45, 4200, 270, RGB(0, 0, 128),
            ComicSans, 9.75f, QString());
  EtiSeance.setAlignment(Alignement::Centre);
  EtiSeance.setToolTip(QStringLiteral(" Tape S pour commencer "));
  EtiSeance.onClick = [this] { entree([this] { EtiSeance_Click(); }); };
  EtiSeance.onMouseMove = [this](float, float) {
    if (!enPause()) EtiSeance_MouseMove();
  };
  EtiSeance.hide();

  // Question, verdict and summary screens.
  etiquette(LblEnonceQuestion, Fond, QStringLiteral("LblEnonceQuestion"), 1290, 1170, 4410, 315,
            RGB(0, 0, 128), ComicSans, 9.75f, QStringLiteral("LblEnonceQuestion"));
  LblEnonceQuestion.hide();
  const float xNb[6] = {4680, 3210, 3900, 3210, 4035, 4785};
  const float yNb[6] = {2010, 2010, 2040, 1710, 1710, 1695};
  for (int i = 0; i < 6; ++i) {
    etiquette(Nb[i], Fond, QStringLiteral("Nb%1").arg(i), xNb[i], yNb[i], 465, 240, RGB(0, 0, 0),
              Arial, 9.75f, QStringLiteral("Nb"));
    Nb[i].setAutoSize(true);
    Nb[i].hide();
  }
  RéponseBox.setName(QStringLiteral("RéponseBox"));
  RéponseBox.placeIn(Fond);
  RéponseBox.move(5580, 1500, 1935, 705);
  RéponseBox.setBackColor(Creme);
  RéponseBox.setForeColor(RGB(0, 0, 128));
  RéponseBox.setBorder(false);
  police(RéponseBox, Arial, 9.75f);
  RéponseBox.setText(QStringLiteral("Répons"));
  RéponseBox.setMaxLength(10);
  RéponseBox.setAcceptsTyping(false);
  RéponseBox.setNomLu(QStringLiteral("Réponse"));
  RéponseBox.setCursor(Qt::ArrowCursor);
  RéponseBox.onLostFocus = [this](QWidget* vers) { RéponseBox_LostFocus(vers); };
  RéponseBox.hide();
  etiquette(Label1, Fond, QStringLiteral("Label1"), 3375, 5625, 2910, 255, RGB(0, 0, 192),
            ComicSans, 9, QStringLiteral("Donne ta réponse, puis tape Entrée"));
  Label1.hide();
  EntréeRéponse.setName(QStringLiteral("EntréeRéponse"));
  EntréeRéponse.placeIn(Fond);
  EntréeRéponse.move(90, 5580, 765, 315);
  police(EntréeRéponse, Arial, 8.25f);
  EntréeRéponse.setCaption(QStringLiteral("Entrée"));
  EntréeRéponse.onClick = [this] { entree([this] { EntréeRéponse_Click(); }); };
  EntréeRéponse.hide();
  Timer1.onTimer = [this] { Timer1_Timer(); };
  etiquette(Faux, Fond, QStringLiteral("Faux"), 2430, 2700, 5175, 345, RGB(128, 0, 0), ComicSans,
            9.75f, QStringLiteral("faux "));
  Faux.hide();
  etiquette(BonneRéponse, Fond, QStringLiteral("BonneRéponse"), 3720, 3240, 4440, 240,
            RGB(192, 0, 0), Arial, 9.75f, QStringLiteral("BonneRéponse"));
  BonneRéponse.setAutoSize(true);
  BonneRéponse.hide();
  etiquette(Bravo, Fond, QStringLiteral("Bravo"), 2565, 4680, 4755, 285, RGB(0, 128, 0), ComicSans,
            9.75f, QStringLiteral("Très Bien. C'est juste, on continue !"));
  Bravo.setAlignment(Alignement::Centre);
  Bravo.hide();
  boite(Commentaire, Fond, QStringLiteral("Commentaire"), 1725, 3300, 6945, 2025, Creme);
  Commentaire.setForeColor(RGB(0, 0, 128));
  police(Commentaire, ComicSans, 9.75f);
  Commentaire.setBorder(true);
  Commentaire.hide();
  boite(Dessin, Fond, QStringLiteral("Dessin"), 7560, 1785, 1815, 4065, Creme);
  police(Dessin, Arial, 8.25f);
  Dessin.setBorder(true);
  Dessin.setAutoRedraw(true);
  Dessin.hide();
  etiquette(Label2, Fond, QStringLiteral("Label2"), 1920, 5850, 5865, 285, RGB(0, 0, 192),
            ComicSans, 9,
            QStringLiteral("Tape la barre d'espace pour passer à la question suivante"));
  Label2.setAlignment(Alignement::Centre);
  Label2.hide();
  Vu.setName(QStringLiteral("Vu"));
  Vu.placeIn(Fond);
  Vu.move(4560, 5760, 495, 315);
  police(Vu, ComicSans, 9.75f);
  Vu.setCaption(QStringLiteral("&Vu"));
  Vu.hide();
  boite(Fin, Fond, QStringLiteral("Fin"), 2430, 3795, 5175, 1785, Creme);
  Fin.setForeColor(RGB(0, 64, 0));
  police(Fin, ComicSans, 9.75f);
  Fin.hide();

  // Other controls.
  Quitter.setName(QStringLiteral("Quitter"));
  Quitter.placeIn(Fond);
  Quitter.move(60, 6030, 825, 345);
  Quitter.setCaption(QStringLiteral("(non visible)"));
  // It acts only when the program calls it, and never takes the focus: an arrow key or Tab would
  // otherwise move the focus onto it from the verdict's command, and Space there would click it,
  // leaving the summary (or a run, after Tab from the answer box) for the menu.
  Quitter.widget()->setFocusPolicy(Qt::NoFocus);
  Quitter.onClick = [this] { entree([this] { Quitter_Click(); }); };
  boite(PictLogo, Fond, QStringLiteral("PictLogo"), 105, 630, 810, 900, Creme);
  PictLogo.setBorder(true);

  // Settings panel of the good answers required.
  const QColor gris = RGB(224, 224, 224), texte = RGB(0, 0, 128), bouton = RGB(192, 192, 192);
  boite(PicNbQ, Fond, QStringLiteral("PicNbQ"), 1770, 1215, 3240, 4065, gris);
  PicNbQ.setBorder(true);
  PicNbQ.hide();
  etiquette(NbqLabel0, PicNbQ, QStringLiteral("NbqLabel0"), 225, 255, 1875, 585, texte, ComicSans,
            9, QStringLiteral("Nombre de bonnes réponses demandées"));
  NbqLabel0.setAlignment(Alignement::Centre);
  NbqLabel0.setCaption(QStringLiteral("Nombre de bonnes\rréponses demandées"));
  etiquette(NbQLabel1, PicNbQ, QStringLiteral("NbQLabel1"), 150, 1200, 2910, 2415, texte,
            ComicSans, 8.25f, QString(), false);
  NbQLabel1.setBackColor(gris);
  NbQLabel1.setBorder(true);
  etiquette(NbQLabel2, PicNbQ, QStringLiteral("NbQLabel2"), 2505, 1230, 420, 2520, texte,
            ComicSans, 8.25f, QString());
  NbQLabel2.setAlignment(Alignement::Droite);
  NbqCombo1.setName(QStringLiteral("NbqCombo1"));
  NbqCombo1.placeIn(PicNbQ);
  NbqCombo1.move(165, 270, 2040, 345);
  police(NbqCombo1, ComicSans, 8.25f);
  for (int i = 1; i <= NombreActivites; ++i)
    NbqCombo1.addItem(QStringLiteral("Activité (%1)").arg(i));
  NbqCombo1.setText(QStringLiteral("... choisis l'activité ..."));
  NbqCombo1.onClick = [this] { entree([this] { NbqCombo1_Click(); }); };
  NbqCombo1.hide();
  NbqText1.setName(QStringLiteral("NbqText1"));
  NbqText1.placeIn(PicNbQ);
  NbqText1.move(1035, 750, 360, 330);
  NbqText1.setMaxLength(2);
  NbqText1.setAcceptsTyping(true);
  NbqText1.setAlignment(Alignement::Centre);
  NbqText1.setBorder(true);
  NbqText1.setText(QStringLiteral("10"));
  NbqText1.onChange = [this] { NbqText1_Change(); };
  NbqText1.hide();
  const float x3[5] = {2235, 2715, 2235, 2730, 195}, y3[5] = {210, 210, 420, 420, 810};
  const float w3[5] = {285, 315, 300, 300, 525}, h3[5] = {195, 195, 225, 225, 195};
  const char* l3[5] = {"Mini", "Maxi", "MM", "MM", "Nouvelle"};
  for (int i = 0; i < 5; ++i) {
    etiquette(NbqLabel3[i], PicNbQ, QStringLiteral("NbqLabel3_%1").arg(i), x3[i], y3[i], w3[i],
              h3[i], texte, ComicSans, i < 2 || i == 4 ? 6.75f : 8.25f, QString::fromUtf8(l3[i]));
    NbqLabel3[i].setAlignment(Alignement::Droite);
    NbqLabel3[i].hide();
  }
  auto commande = [&](CommandButton& b, const QString& nom, float x, float y, float w, float h,
                      const QString& legende, float taille) {
    b.setName(nom);
    b.placeIn(PicNbQ);
    b.move(x, y, w, h);
    police(b, ComicSans, taille);
    b.setCaption(legende);
    b.setBackColor(bouton);
  };
  commande(NbqCommand3, QStringLiteral("NbqCommand3"), 2235, 720, 840, 360,
           QStringLiteral("Modifier"), 6.75f);
  commande(NbqCommand2, QStringLiteral("NbqCommand2"), 2235, 180, 840, 360,
           QStringLiteral("Par défaut"), 6.75f);
  commande(NbqCommand1[0], QStringLiteral("NbqCommand1_0"), 270, 3675, 975, 300,
           QStringLiteral("Annuler"), 8.25f);
  commande(NbqCommand1[1], QStringLiteral("NbqCommand1_1"), 2055, 3675, 975, 300,
           QStringLiteral("Quitter"), 8.25f);
  NbqCommand3.onClick = [this] { entree([this] { NbqCommand3_Click(); }); };
  NbqCommand2.onClick = [this] { entree([this] { NbqCommand2_Click(); }); };
  for (int i = 0; i < 2; ++i)
    NbqCommand1[i].onClick = [this, i] { entree([this, i] { NbqCommand1_Click(i); }); };
  boite(NbQPicture1, PicNbQ, QStringLiteral("NbQPicture1"), 1845, 780, 285, 270, gris);

  // Options panel.
  boite(PictZoom, Fond, QStringLiteral("PictZoom"), 6225, 195, 3210, 1080, gris);
  PictZoom.setBorder(true);
  PictZoom.hide();
  struct Choix {
    int index;
    const char* legende;
    float x, y;
  };
  const Choix tailles[11] = {{0, "Taille", 135, 150}, {1, "100%", 645, 60},  {2, "90%", 1140, 60},
                             {3, "80%", 1590, 60},    {4, "70%", 2115, 60},  {5, "60%", 2595, 60},
                             {8, "95%", 660, 360},    {7, "85%", 1170, 360}, {6, "75%", 1620, 360},
                             {9, "65%", 2115, 360},   {10, "50%", 2580, 360}};
  // Both groups of choice labels: the title (index 0) in dark blue, the choices in grey; the
  // design shows "100%" and "Ecran" as the current ones.
  auto choix = [&](Label* labels, const QString& prefixe, const Choix* liste, int n,
                   void (Form1::*clic)(int)) {
    for (int k = 0; k < n; ++k) {
      const Choix& c = liste[k];
      Label& l = labels[c.index];
      etiquette(l, PictZoom, prefixe + QString::number(c.index), c.x, c.y, 0, 0,
                c.index == 0 ? RGB(0, 0, 64) : RGB(64, 64, 64), ComicSans, 8.25f,
                QString::fromUtf8(c.legende));
      l.setAutoSize(true);
      const int i = c.index;
      l.onClick = [this, i, clic] { entree([this, i, clic] { (this->*clic)(i); }); };
    }
    labels[1].setForeColor(RGB(0, 0, 192));
  };
  choix(LblZoom, QStringLiteral("LblZoom"), tailles, 11, &Form1::LblZoom_Click);
  const Choix formes[4] = {{0, "Format", 135, 675}, {2, "4/3", 810, 675}, {3, "16/9", 1515, 675},
                           {1, "Ecran", 2400, 675}};
  choix(LblForme, QStringLiteral("LblForme"), formes, 4, &Form1::LblForme_Click);

  construitCarnet();

  // What shows mathematics is read aloud in words, its signs said; the rest is read as written.
  for (Control* c : std::initializer_list<Control*>{&LblEnonceQuestion, &RéponseBox, &Faux,
                                                    &BonneRéponse, &Commentaire, &Dessin,
                                                    &ErreursCarnet, &DessinCarnet})
    c->setLecture(formeParlee);
  for (Label& n : Nb) n.setLecture(formeParlee);

  // Stacking: the panels over what they cover, the summary over the correction.
  Fin.widget()->raise();
  PicNbQ.widget()->raise();
  PictZoom.widget()->raise();
}

Activity* Form1::activite(int index) const {
  if (index < 0 || index >= NombreActivites) return nullptr;
  return m_activites[static_cast<size_t>(index)].get();
}

void Form1::remplaceActivite(int index, std::unique_ptr<Activity> a) {
  if (index >= 0 && index < NombreActivites) m_activites[static_cast<size_t>(index)] = std::move(a);
}

// ---------------------------------------------------------------- the window in twips
//
// The twips model is FenetreTwips's; the window hands it the window system's events and gives it
// the layout to call when the size changes.

void Form1::placeFond() {
  // The bottom strip stays attached to the bottom edge, as wide as the window.
  const float SW = scaleWidth(), SH = scaleHeight();
  Fond.move(0, 0, SW, SH);
  Bandeau[0].move(0, SH - Bandeau[0].height(), SW, Bandeau[0].height());
}

void Form1::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  m_fenetre.resizeEvent(e);
}

void Form1::moveEvent(QMoveEvent* e) { m_fenetre.moveEvent(e); }

void Form1::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  m_fenetre.changeEvent(e);
}

void Form1::closeEvent(QCloseEvent* e) {
  // Closing from the window system ends the program on every screen, also during the pause
  // after a good answer: nothing held is delivered any more.
  Timer1.setEnabled(false);
  m_pause.abandonne();
  fermeSerie(FinDeSerie::Fermeture);
  e->accept();
  if (!m_fermeture) {
    m_fermeture = true;
    if (onTerminer) onTerminer();
    else QCoreApplication::exit(0);
  }
}

void Form1::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The first layout is made when the window is first shown.
  if (!m_fenetre.showEvent()) return;
  // The program's one window takes the keyboard when it opens: without a window manager to give
  // it the focus, keys would still reach it but the answer box would never show its caret.
  activateWindow();
}

void Form1::Refresh() { update(); }

void Form1::DoEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void Form1::Terminer() {
  Timer1.setEnabled(false);
  if (onTerminer) {
    onTerminer();
    return;
  }
  close();
  QCoreApplication::exit(0);
}

// ---------------------------------------------------------------- pause and held inputs

void Form1::commencePause(std::function<void()> ensuite) { m_pause.commence(std::move(ensuite)); }

void Form1::finPause() { m_pause.termine(); }

void Form1::entree(std::function<void()> action) { m_pause.entree(std::move(action)); }

bool Form1::toucheEnfoncee(int keyCode, int) {
  // During the pause after a good answer no key acts on a control: the focus has left the hidden
  // answer box for a command, which Space would click at once. The releases are held and handled
  // on the next question.
  if (enPause()) return true;
  if (keyCode != touche::Entree || !m_defaut) return false;
  QWidget* w = m_defaut->widget();
  if (!w || !w->isVisible() || !m_defaut->enabled()) return false;
  m_defaut->click();
  return true;
}

void Form1::afficheEtatClasse(const QString& texte) {
  m_etatClasse = texte;
  afficheLigneEtat();
}

namespace {
// The text in lines of at most `longueur` characters, broken at blanks, `lignes` lines at most; the
// last one ends with an ellipsis when the text goes on.
QStringList enLignes(const QString& t, qsizetype longueur, int lignes) {
  QStringList r;
  QString reste = t;
  while (!reste.isEmpty()) {
    if (reste.size() <= longueur) {
      r << reste;
      break;
    }
    if (static_cast<int>(r.size()) == lignes - 1) {
      r << texte::Gauche(reste, longueur - 1) + QChar(0x2026);
      break;
    }
    // The last blank within the line's length (0-based), else a cut at that length.
    const qsizetype blanc = reste.lastIndexOf(QLatin1Char(' '), longueur);
    const qsizetype coupure = blanc > 0 ? blanc : longueur;
    r << texte::Gauche(reste, coupure);
    reste = texte::Milieu(reste, coupure + 1).trimmed();
  }
  return r;
}
}  // namespace

void Form1::afficheLigneEtat() {
  // Short lines on the menu, two at most: the notebook's notice (on both lines when the class
  // tells nothing), then the class's status; the whole texts in the tooltip.
  constexpr int Longueur = 96;
  QStringList lignes, entiers;
  if (!m_avisCarnet.isEmpty()) {
    lignes << enLignes(m_avisCarnet, Longueur, m_etatClasse.isEmpty() ? 2 : 1);
    entiers << m_avisCarnet;
  }
  if (!m_etatClasse.isEmpty()) {
    // The class's status may come in two parts, a line feed between them: its line, then the
    // whole of it for the tooltip.
    const qsizetype saut = texte::Position(m_etatClasse, QStringLiteral("\n"));
    lignes << enLignes(saut == 0 ? m_etatClasse : texte::Gauche(m_etatClasse, saut - 1), Longueur,
                       1);
    entiers << (saut == 0 ? m_etatClasse : texte::Milieu(m_etatClasse, saut + 1));
  }
  const QString texte = entiers.join(QLatin1Char('\n'));
  // Lines of a caption end with a carriage return.
  EtatClasse.setCaption(lignes.join(QLatin1Char('\r')));
  EtatClasse.setToolTip(texte);
  // The label takes its caption's size.
  EtatClasse.setAutoSize(true);
  EtatClasse.setAutoSize(false);
  EtatClasse.setVisible(!texte.isEmpty());
}
