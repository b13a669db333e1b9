// SPDX-License-Identifier: GPL-3.0-or-later
#include "professeur/FenetreProfesseur.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <map>

#include "professeur/ModeleGroupe.h"
#include "professeur/VueCorrection.h"
#include "question/Erreur.h"
#include "records/ClasseBilan.h"

namespace professeur {

namespace {

// Builds the teacher's window and fills its four tabs from a worker living on a thread of its own.
// Requests are queued to the worker and answers come back as signals; group, pupil and session
// requests carry a number, and an answer whose number is no longer the latest is dropped. The list
// of groups leads to a group reading, which fills m_modele and then refreshes the pupils, the
// sessions and the missed questions. Pupils' names and the group's filter are read back from
// m_modele, so it is replaced before anything that depends on it.
const QLocale Francais(QLocale::French, QLocale::France);
// Activities are numbered 0 to 8. The session form relies on this too: the row of its list is the
// activity's number.
constexpr int NombreActivites = 9;

QString jour(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString moment(const QDateTime& t) { return t.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// A verdict not listed here is shown as it was stored, so that it stays visible to the teacher.
QString verdictLu(const QString& v) {
  if (v == QLatin1String("faux")) return QStringLiteral("réponse fausse");
  if (v == QLatin1String("corrige")) return QStringLiteral("correction demandée");
  if (v == QLatin1String("hors_delai")) return QStringLiteral("temps dépassé");
  return v;
}

QString maniereLue(const QString& m) {
  if (m == QLatin1String("complete")) return QStringLiteral("terminée");
  if (m == QLatin1String("abandon")) return QStringLiteral("abandonnée");
  if (m == QLatin1String("fermeture")) return QStringLiteral("programme fermé");
  return m;
}

// Unlike the two functions above, anything unlisted, an empty text included, reads as "libre".
QString natureLue(const QString& n) {
  if (n == QLatin1String("revision")) return QStringLiteral("révision");
  if (n == QLatin1String("seance")) return QStringLiteral("séance");
  return QStringLiteral("libre");
}

// A read-only table of text cells, each read by a screen reader as it is written.
QTableWidget* tableDeTextes(const QStringList& entetes, const QString& nom) {
  auto* t = new QTableWidget(0, int(entetes.size()));
  t->setHorizontalHeaderLabels(entetes);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  t->setAccessibleName(nom);
  // Tab leaves the table instead of going from cell to cell, so keyboard users are not held in it.
  t->setTabKeyNavigation(false);
  return t;
}

// The row must already exist: callers set the row count first. The table owns the new items and
// deletes the ones they replace.
void remplisLigne(QTableWidget* t, int ligne, const QStringList& cellules) {
  for (int c = 0; c < cellules.size(); ++c) t->setItem(ligne, c, new QTableWidgetItem(cellules[c]));
}

// The & in the text makes a shortcut that moves the focus to copain, the field the label stands
// for. The label has no parent until a layout takes it in.
QLabel* etiquette(const QString& texte, QWidget* copain) {
  auto* l = new QLabel(texte);
  l->setBuddy(copain);
  return l;
}

}  // namespace

// The widgets are built before the worker is connected, because the slots write to them. The
// connections come before the thread starts, so that no answer can be missed, and the worker's own
// start is queued to run on its thread.
FenetreProfesseur::FenetreProfesseur(const records::AdresseClasse& adresse, QWidget* parent)
    : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Zepharo 4e — professeur"));
  construis();
  // Made without a parent: Qt refuses to move an object that has one to another thread.
  m_travailleur = new Travailleur(adresse);
  m_travailleur->moveToThread(&m_fil);
  // The worker is deleted through its own thread as that thread ends, not by the window.
  connect(&m_fil, &QThread::finished, m_travailleur, &QObject::deleteLater);
  // The worker and the window live on different threads, so these connections are queued and the
  // slots run on the window's thread, where widgets may be touched.
  connect(m_travailleur, &Travailleur::etat, this,
          [this](const QString& t, bool) { m_etat->setText(t); });
  connect(m_travailleur, &Travailleur::groupesLus, this, &FenetreProfesseur::recoisGroupes);
  connect(m_travailleur, &Travailleur::groupeLu, this, &FenetreProfesseur::recoisGroupe);
  connect(m_travailleur, &Travailleur::eleveLu, this, &FenetreProfesseur::recoisEleve);
  connect(m_travailleur, &Travailleur::nouvelles, this, &FenetreProfesseur::recoisNouvelles);
  connect(m_travailleur, &Travailleur::seancesLues, this, &FenetreProfesseur::recoisSeances);
  connect(m_travailleur, &Travailleur::seanceLue, this, &FenetreProfesseur::recoisSeance);
  connect(m_travailleur, &Travailleur::seanceFaite, this,
          [this](bool, const QString& m) { m_message->setText(m); });
  connect(m_travailleur, &Travailleur::exporteFini, this, [this](bool ok, const QString& m) {
    m_message->setText(m);
    emit exporteFini(ok, m);
  });
  m_fil.setObjectName(QStringLiteral("zepharo-professeur"));
  m_fil.start();
  auTravailleur([t = m_travailleur] { t->demarre(); });
}

FenetreProfesseur::~FenetreProfesseur() {
  // quit ends the worker's event loop once the call in progress returns, and wait blocks until the
  // thread is over. Destroying a QThread that still runs would abort the program, and a long
  // reading can therefore delay the closing.
  m_fil.quit();
  m_fil.wait();
}

QString FenetreProfesseur::titreEleve() const { return m_titreEleve->text(); }

// Runs f on the worker's thread, after the calls queued before it, and returns at once. The
// callers' lambdas capture by value, because the caller's variables are gone by the time f runs.
template <typename F>
void FenetreProfesseur::auTravailleur(F&& f) {
  QMetaObject::invokeMethod(m_travailleur, std::forward<F>(f), Qt::QueuedConnection);
}

// Creates the widgets in the order they depend on each other. Fields are given their first values
// before their signals are connected, so that filling them starts no reading; the date must be set
// before the model, which is marked from it.
void FenetreProfesseur::construis() {
  // ---- The menus: every command has its shortcut.
  QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
  QAction* pdf = fichier->addAction(QStringLiteral("Exporter le bilan en &PDF…"));
  pdf->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(pdf, &QAction::triggered, this, [this] { demandeExport(true); });
  QAction* csv = fichier->addAction(QStringLiteral("Exporter le bilan en &CSV…"));
  csv->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(csv, &QAction::triggered, this, [this] { demandeExport(false); });
  QAction* actualise = fichier->addAction(QStringLiteral("&Actualiser"));
  actualise->setShortcut(QKeySequence(Qt::Key_F5));
  connect(actualise, &QAction::triggered, this, &FenetreProfesseur::demandeGroupe);
  fichier->addSeparator();
  QAction* quitte = fichier->addAction(QStringLiteral("&Quitter"));
  quitte->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(quitte, &QAction::triggered, this, &QWidget::close);
  QMenu* tri = menuBar()->addMenu(QStringLiteral("&Tri"));
  static const char* const Tris[] = {"par &élève",    "par &activité", "par &questions",
                                     "par &réussite", "par &secondes", "par &dernier travail",
                                     "par &tendance"};
  // Column c takes the shortcut Ctrl+(c + 1): column 0 is Ctrl+1, column 6 is Ctrl+7. Tris needs
  // one text for each column of the model, in the same order.
  for (int c = 0; c < ModeleGroupe::Colonnes; ++c) {
    QAction* a = tri->addAction(QStringLiteral("Trier ") + QString::fromUtf8(Tris[c]));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + c)));
    a->setToolTip(QStringLiteral("Une seconde fois : dans l’autre sens"));
    connect(a, &QAction::triggered, this, [this, c] { trie(c); });
  }

  // ---- The bar above the tabs: the group, the activity, the day since which pupils who did not
  // work stand out.
  auto* centre = new QWidget;
  auto* vertical = new QVBoxLayout(centre);
  auto* barre = new QHBoxLayout;
  m_groupes = new QComboBox;
  m_groupes->setAccessibleName(QStringLiteral("Groupe"));
  m_groupes->setMinimumContentsLength(10);
  m_activites = new QComboBox;
  m_activites->setAccessibleName(QStringLiteral("Activité"));
  // The number of each activity travels as item data, and demandeGroupe copies it into the filter;
  // -1 is the value for no single activity.
  m_activites->addItem(QStringLiteral("Toutes les activités"), -1);
  for (int a = 0; a < NombreActivites; ++a) m_activites->addItem(records::nomActivite(a), a);
  m_depuis = new QDateEdit(QDate::currentDate().addDays(-7));
  m_depuis->setCalendarPopup(true);
  m_depuis->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  m_depuis->setAccessibleName(QStringLiteral("Sans travail depuis le"));
  m_compte = new QCheckBox(QStringLiteral("&Compter depuis ce jour"));
  m_compte->setToolTip(QStringLiteral("Les chiffres ne comptent que les questions depuis ce jour"));
  barre->addWidget(etiquette(QStringLiteral("&Groupe :"), m_groupes));
  barre->addWidget(m_groupes);
  barre->addSpacing(12);
  barre->addWidget(etiquette(QStringLiteral("&Activité :"), m_activites));
  barre->addWidget(m_activites, 1);
  barre->addSpacing(12);
  barre->addWidget(etiquette(QStringLiteral("Sans travail &depuis le :"), m_depuis));
  barre->addWidget(m_depuis);
  barre->addWidget(m_compte);
  vertical->addLayout(barre);
  // The name is remembered apart from the list, so that a new list of groups, whose order may
  // differ, can find the choice again.
  connect(m_groupes, &QComboBox::currentIndexChanged, this, [this] {
    m_groupeVoulu = m_groupes->currentText();
    demandeGroupe();
  });
  connect(m_activites, &QComboBox::currentIndexChanged, this, &FenetreProfesseur::demandeGroupe);
  // The day always moves the mark for pupils without work, which the model does by itself. The
  // figures are read again only when they are counted from that day; demandeGroupe then turns
  // m_groupeAffiche off, so the line about missing work is cleared until the answer comes.
  connect(m_depuis, &QDateEdit::dateChanged, this, [this] {
    if (m_compte->isChecked()) demandeGroupe();
    m_modele->marqueSansTravailDepuis(m_depuis->date());
    metAJourSansTravail();
  });
  connect(m_compte, &QCheckBox::toggled, this, &FenetreProfesseur::demandeGroupe);

  m_onglets = new QTabWidget;
  vertical->addWidget(m_onglets, 1);
  setCentralWidget(centre);

  // ---- The class.
  auto* classe = new QWidget;
  auto* vc = new QVBoxLayout(classe);
  m_sansTravail = new QLabel;
  m_sansTravail->setWordWrap(true);
  m_sansTravail->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  // A label takes no focus by default; this one does, so that the keyboard and screen readers can
  // reach its text.
  m_sansTravail->setFocusPolicy(Qt::StrongFocus);
  m_filtre = new QLineEdit;
  m_filtre->setPlaceholderText(QStringLiteral("un nom, une activité…"));
  m_filtre->setAccessibleName(QStringLiteral("Filtrer les élèves"));
  m_filtre->setClearButtonEnabled(true);
  auto* ligneFiltre = new QHBoxLayout;
  ligneFiltre->addWidget(etiquette(QStringLiteral("Fi&ltrer :"), m_filtre));
  ligneFiltre->addWidget(m_filtre, 1);
  vc->addLayout(ligneFiltre);
  vc->addWidget(m_sansTravail);
  m_modele = new ModeleGroupe(this);
  m_modele->marqueSansTravailDepuis(m_depuis->date());
  m_proxy = new TriGroupe(this);
  m_proxy->setSourceModel(m_modele);
  // Sorting compares the values the model gives for this role instead of the displayed texts,
  // where "100" would come before "20".
  m_proxy->setSortRole(ModeleGroupe::RoleTri);
  m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
  // Column -1 makes the filter look in all the columns, so a name or an activity can be typed.
  m_proxy->setFilterKeyColumn(-1);
  connect(m_filtre, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);
  m_table = new QTableView;
  m_table->setModel(m_proxy);
  m_table->setSortingEnabled(true);
  m_table->sortByColumn(ModeleGroupe::Eleve, Qt::AscendingOrder);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setTabKeyNavigation(false);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // The activity column takes the width the others leave, as they are sized to their contents.
  m_table->horizontalHeader()->setSectionResizeMode(ModeleGroupe::Activite, QHeaderView::Stretch);
  m_table->setAccessibleName(QStringLiteral("Élèves du groupe"));
  m_table->setAccessibleDescription(
      QStringLiteral("Entrée ouvre la vue de l’élève ; Ctrl+1 à Ctrl+7 trient par colonne."));
  vc->addWidget(m_table, 1);
  // The index belongs to the sorted and filtered view, so the login is asked through its role
  // instead of using the row number, which differs from the model's.
  connect(m_table, &QTableView::activated, this, [this](const QModelIndex& i) {
    montreEleve(i.data(ModeleGroupe::RoleLogin).toString());
    // Tab 1 is the pupil's, by the order of the addTab calls: inserting a tab before it would
    // change this number.
    m_onglets->setCurrentIndex(1);
  });
  m_onglets->addTab(classe, QStringLiteral("Cla&sse"));

  // ---- One pupil.
  auto* eleve = new QWidget;
  auto* ve = new QVBoxLayout(eleve);
  m_eleves = new QComboBox;
  m_eleves->setAccessibleName(QStringLiteral("Élève"));
  m_eleves->setMinimumContentsLength(24);
  auto* ligneEleve = new QHBoxLayout;
  ligneEleve->addWidget(etiquette(QStringLiteral("N&om de l’élève :"), m_eleves));
  ligneEleve->addWidget(m_eleves);
  m_titreEleve = new QLabel;
  ligneEleve->addWidget(m_titreEleve, 1);
  ve->addLayout(ligneEleve);
  // activated comes only from a choice by the user, not from setCurrentIndex, so montreEleve can
  // move this list without asking for the pupil twice.
  connect(m_eleves, &QComboBox::activated, this,
          [this](int i) { montreEleve(m_eleves->itemData(i).toString()); });
  auto* haut = new QSplitter(Qt::Horizontal);
  m_graphique = new QChartView;
  m_graphique->setRenderHint(QPainter::Antialiasing);
  m_graphique->setMinimumHeight(260);
  m_graphique->setAccessibleName(QStringLiteral("Réussite par semaine"));
  m_graphique->setAccessibleDescription(
      QStringLiteral("Le tableau voisin donne les mêmes chiffres, semaine par semaine."));
  m_semaines = tableDeTextes({QStringLiteral("Semaine du"), QStringLiteral("Activité"),
                              QStringLiteral("Questions"), QStringLiteral("Réussite")},
                             QStringLiteral("Réussite par semaine, en chiffres"));
  m_semaines->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  haut->addWidget(m_graphique);
  haut->addWidget(m_semaines);
  haut->setStretchFactor(0, 3);
  haut->setStretchFactor(1, 2);
  haut->setSizes({620, 420});
  ve->addWidget(haut, 5);
  auto* bas = new QSplitter(Qt::Horizontal);
  m_notes =
      tableDeTextes({QStringLiteral("Fin de la série"), QStringLiteral("Activité"),
                     QStringLiteral("Note"), QStringLiteral("Série"), QStringLiteral("Genre")},
                    QStringLiteral("Notes des séries"));
  auto* erreurs = new QWidget;
  auto* verr = new QVBoxLayout(erreurs);
  verr->setContentsMargins(0, 0, 0, 0);
  m_erreurs = new QListWidget;
  m_erreurs->setAccessibleName(QStringLiteral("Erreurs de l’élève"));
  verr->addWidget(etiquette(QStringLiteral("Erre&urs (la dernière d’abord) :"), m_erreurs));
  verr->addWidget(m_erreurs, 1);
  m_correctionEleve = new VueCorrection;
  auto* defile = new QScrollArea;
  defile->setWidget(m_correctionEleve);
  defile->setWidgetResizable(true);
  verr->addWidget(defile, 1);
  // The row chosen is used as an index into m_vueEleve.erreurs, so the list must keep the order of
  // that vector.
  connect(m_erreurs, &QListWidget::currentRowChanged, this, &FenetreProfesseur::montreErreur);
  m_notes->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  m_erreurs->setWordWrap(true);
  bas->addWidget(m_notes);
  bas->addWidget(erreurs);
  bas->setStretchFactor(0, 2);
  bas->setStretchFactor(1, 3);
  bas->setSizes({440, 660});
  ve->addWidget(bas, 4);
  m_onglets->addTab(eleve, QStringLiteral("Élè&ve"));

  // ---- What the group misses most.
  auto* revoir = new QWidget;
  auto* vr = new QVBoxLayout(revoir);
  m_sortes = new QLabel;
  m_sortes->setWordWrap(true);
  m_sortes->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  m_sortes->setFocusPolicy(Qt::StrongFocus);
  vr->addWidget(m_sortes);
  m_manquees = tableDeTextes(
      {QStringLiteral("Activité"), QStringLiteral("Question"), QStringLiteral("Attendu"),
       QStringLiteral("Manquée"), QStringLiteral("Élèves")},
      QStringLiteral("Questions les plus manquées"));
  m_manquees->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  vr->addWidget(etiquette(QStringLiteral("&Questions les plus manquées :"), m_manquees));
  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(m_manquees);
  m_correctionGroupe = new VueCorrection;
  auto* defileGroupe = new QScrollArea;
  defileGroupe->setWidget(m_correctionGroupe);
  defileGroupe->setWidgetResizable(true);
  split->addWidget(defileGroupe);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 2);
  split->setSizes({200, 320});
  vr->addWidget(split, 1);
  // The signal carries four numbers; only the new row matters, since the whole row stands for one
  // question.
  connect(m_manquees, &QTableWidget::currentCellChanged, this,
          [this](int ligne) { montreManquee(ligne); });
  m_onglets->addTab(revoir, QStringLiteral("À &revoir"));
  m_onglets->addTab(construisSeances(), QStringLiteral("Séa&nces"));

  // ---- The status line: the server, and the last message.
  m_etat = new QLabel;
  // Read by its text, which a reader hears as it changes; what it is, in its description.
  m_etat->setAccessibleDescription(QStringLiteral("État du serveur"));
  m_message = new QLabel;
  m_message->setAccessibleDescription(QStringLiteral("Message"));
  statusBar()->addWidget(m_etat, 2);
  statusBar()->addWidget(m_message, 1);

  setTabOrder(m_groupes, m_activites);
  setTabOrder(m_activites, m_depuis);
  setTabOrder(m_depuis, m_compte);
  setTabOrder(m_compte, m_onglets);
  setTabOrder(m_onglets, m_filtre);
  setTabOrder(m_filtre, m_table);
  setTabOrder(m_table, m_sansTravail);

  // On a free area of 1366 by 768 the window gets 1366 * 95 / 100 = 1297 by 768 * 92 / 100 = 706;
  // larger screens stop at 1600 by 1000. Without a screen the default size stays.
  if (const QScreen* ecran = QApplication::primaryScreen()) {
    const QRect libre = ecran->availableGeometry();
    resize(std::min(1600, libre.width() * 95 / 100), std::min(1000, libre.height() * 92 / 100));
  }
}

QString FenetreProfesseur::texteEtat() const { return m_etat->text(); }
QString FenetreProfesseur::texteMessage() const { return m_message->text(); }
QString FenetreProfesseur::texteSansTravail() const { return m_sansTravail->text(); }

// Changing the index emits the signal that asks for the group. When the group is already current
// no signal comes, so it is asked for directly. A group not in the list yet is only remembered,
// and recoisGroupes looks for it when the list arrives.
void FenetreProfesseur::choisitGroupe(const QString& groupe) {
  m_groupeVoulu = groupe;
  const int i = m_groupes->findText(groupe);
  if (i >= 0 && i != m_groupes->currentIndex()) m_groupes->setCurrentIndex(i);
  else if (i >= 0) demandeGroupe();
}

void FenetreProfesseur::demandeGroupe() {
  // No group is current while the list is empty, and there is then nothing to read.
  if (m_groupes->currentIndex() < 0) return;
  records::FiltreProfesseur f;
  f.groupe = m_groupes->currentText();
  f.activite = m_activites->currentData().toInt();
  // Left unchecked, the box leaves the filter's day at its default, and the day serves only to
  // mark pupils without work.
  if (m_compte->isChecked()) f.depuis = m_depuis->date();
  // The new number makes the answers to earlier requests out of date, so quick changes of group or
  // activity show the last choice whatever still arrives.
  const int jeton = ++m_jeton;
  // Until the answer comes, live results are ignored and the report's export does nothing, as the
  // table no longer matches the choice made.
  m_groupeAffiche = false;
  m_message->setText(QStringLiteral("Lecture du groupe %1…").arg(f.groupe));
  auTravailleur([t = m_travailleur, f, jeton] { t->lisGroupe(f, jeton); });
}

void FenetreProfesseur::recoisGroupes(const QStringList& groupes) {
  // The group asked for by name wins over the one shown, which serves when none was asked for yet.
  const QString garde = m_groupeVoulu.isEmpty() ? m_groupes->currentText() : m_groupeVoulu;
  {
    // Clearing and refilling the list would emit index changes, each overwriting m_groupeVoulu and
    // asking for a group. The one reading needed is decided at the end.
    const QSignalBlocker bloque(m_groupes);
    m_groupes->clear();
    m_groupes->addItems(groupes);
    // A group that is gone gives -1, raised to 0: the first group is taken instead.
    m_groupes->setCurrentIndex(std::max(0, int(groupes.indexOf(garde))));
  }
  if (groupes.isEmpty()) {
    m_message->setText(QStringLiteral("La liste de la classe est vide : zepharo --classe-eleves "
                                      "y inscrit les élèves."));
    return;
  }
  // Back after the server was away, the group on screen stays as it is (live news brings what
  // came meanwhile); at the start, the first group is read.
  if (!m_groupeAffiche || m_modele->filtre().groupe != m_groupes->currentText()) demandeGroupe();
}

// Takes a group's reading. The model is replaced first, because the line on missing work, the list
// of pupils and the sessions are all built from it. On an error the former table stays, but
// m_groupeAffiche stays off.
void FenetreProfesseur::recoisGroupe(const VueGroupe& v) {
  if (v.jeton != m_jeton) return;  // another group was chosen since
  if (!v.erreur.isEmpty()) {
    m_message->setText(QStringLiteral("Lecture impossible : %1").arg(v.erreur.simplified()));
    return;
  }
  m_modele->remplace(v.filtre, v.maintenant, v.lignes);
  m_groupeAffiche = true;
  // A login can come on several lines, so it is counted once: three lines for one pupil and one
  // for another make 2 élèves.
  QStringList logins;
  for (const records::ChiffresEleve& c : v.lignes)
    if (!logins.contains(c.login)) logins << c.login;
  m_message->setText(QStringLiteral("Groupe %1 : %2 élève%3.")
                         .arg(v.filtre.groupe)
                         .arg(logins.size())
                         .arg(logins.size() > 1 ? "s" : ""));
  metAJourSansTravail();
  remplisEleves();
  // This also rebuilds the list of pupils in the session form, which unticks them.
  demandeSeances();
  // What to revise: the kinds of mistake by activity, then the questions.
  std::map<int, std::vector<records::SorteManquee>> sortes;
  for (const records::SorteManquee& s : v.sortes) sortes[s.activite].push_back(s);
  QStringList texte;
  for (const auto& [activite, liste] : sortes) {
    // The total is taken over one activity, so each kind is set against the mistakes of its own
    // activity and not those of the whole group.
    qint64 total = 0;
    for (const auto& s : liste) total += s.fois;
    QStringList morceaux;
    for (const auto& s : liste)
      morceaux << question::compteErreur(s.erreur, int(s.fois), int(total)) +
                      QStringLiteral(" (%1 élève%2)").arg(s.eleves).arg(s.eleves > 1 ? "s" : "");
    texte << records::nomActivite(activite) + QStringLiteral(" : ") +
                 morceaux.join(QStringLiteral(", ")) + QLatin1Char('.');
  }
  m_sortes->setText(texte.isEmpty() ? QStringLiteral("Aucune erreur de sorte connue.")
                                    : QStringLiteral("Les sortes d’erreurs du groupe :\n") +
                                          texte.join(QLatin1Char('\n')));
  // Stored before the table changes: changing the rows can move the current cell, and
  // montreManquee then reads this vector by row number.
  m_vueManquees = v.manquees;
  m_manquees->setRowCount(int(v.manquees.size()));
  for (int i = 0; i < int(v.manquees.size()); ++i) {
    const records::QuestionManquee& q = v.manquees[size_t(i)];
    remplisLigne(m_manquees, i,
                 {records::nomActivite(q.activite), q.question, q.attendue,
                  QStringLiteral("%1 fois").arg(q.fois), Francais.toString(q.eleves)});
  }
  if (!v.manquees.empty()) m_manquees->setCurrentCell(0, 0);
  else m_correctionGroupe->vide();
}

// Adds results that arrive while a group is shown. They must carry the number of the latest group
// request, and are dropped while its answer is awaited. The message and the line on missing work
// change only if the model took at least one of them.
void FenetreProfesseur::recoisNouvelles(const Nouvelles& n) {
  if (n.jeton != m_jeton || !m_groupeAffiche) return;
  bool change = false;
  QString dernier;
  for (const records::LigneRecue& l : n.lignes)
    if (m_modele->ajoute(l)) {
      change = true;
      dernier = l.login;
    }
  if (!change) return;
  // The login stands in for the name when no line of the model has it.
  QString nom = dernier;
  for (const records::ChiffresEleve& c : m_modele->lignes())
    if (c.login == dernier) nom = c.nomAffiche();
  // The time shown is when the result reached this window, not when the pupil answered.
  m_message->setText(QStringLiteral("Dernier résultat reçu à %1 : %2.")
                         .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), nom));
  metAJourSansTravail();
}

// Rewrites the line naming the pupils without work. The model gives logins, and names are looked
// up in its lines. While no group is shown the line is emptied, so that it does not claim that
// everyone worked.
void FenetreProfesseur::metAJourSansTravail() {
  QStringList noms;
  for (const QString& login : m_modele->sansTravail())
    for (const records::ChiffresEleve& c : m_modele->lignes())
      if (c.login == login) {
        noms << c.nomAffiche();
        // A pupil can have several lines; stopping at the first keeps the name from being listed
        // twice.
        break;
      }
  const QString depuis = jour(m_depuis->date());
  if (!m_groupeAffiche) m_sansTravail->clear();
  else if (noms.isEmpty())
    m_sansTravail->setText(
        QStringLiteral("Tous les élèves ont travaillé depuis le %1.").arg(depuis));
  else
    m_sansTravail->setText(QStringLiteral("⚠ %1 sans travail depuis le %2 : %3.")
                               .arg(noms.size() > 1 ? QStringLiteral("%1 élèves").arg(noms.size())
                                                    : QStringLiteral("1 élève"),
                                    depuis, noms.join(QStringLiteral(", "))));
  // The accessible name follows the text, so that a screen reader speaks the pupils listed now.
  m_sansTravail->setAccessibleName(m_sansTravail->text());
}

// Refills the list of pupils with one entry per login, in the order of the model's lines. The
// choice is kept by login, since positions can change; a pupil no longer there gives -1 and the
// first entry is taken. Only the list is changed: no pupil is read here.
void FenetreProfesseur::remplisEleves() {
  const QString garde = m_eleves->currentData().toString();
  const QSignalBlocker bloque(m_eleves);
  m_eleves->clear();
  QStringList vus;
  for (const records::ChiffresEleve& c : m_modele->lignes())
    if (!vus.contains(c.login)) {
      vus << c.login;
      m_eleves->addItem(c.nomAffiche(), c.login);
    }
  m_eleves->setCurrentIndex(std::max(0, m_eleves->findData(garde)));
}

// Asks for one pupil, from the class table or the list of names. Moving the list here starts no
// second request, as that list answers only to the user's own choice. An empty login, as from an
// empty entry, is ignored.
void FenetreProfesseur::montreEleve(const QString& login) {
  if (login.isEmpty()) return;
  const int i = m_eleves->findData(login);
  if (i >= 0) m_eleves->setCurrentIndex(i);
  // Pupils have a counter of their own, so reading a group again does not discard a pupil's answer
  // on its way.
  const int jeton = ++m_jetonEleve;
  m_eleveAffiche = false;
  auTravailleur([t = m_travailleur, login, jeton] { t->lisEleve(login, jeton); });
}

void FenetreProfesseur::recoisEleve(const VueEleve& v) {
  if (v.jeton != m_jetonEleve) return;
  if (!v.erreur.isEmpty()) {
    m_message->setText(QStringLiteral("Lecture impossible : %1").arg(v.erreur.simplified()));
    return;
  }
  // Copied before the list of mistakes is refilled, because montreErreur takes its details from
  // this copy by row number.
  m_vueEleve = v;
  m_eleveAffiche = true;
  QString nom = v.login;
  for (const records::ChiffresEleve& c : m_modele->lignes())
    if (c.login == v.login) nom = c.nomAffiche();
  // French counts 0 and 1 in the singular.
  const auto pluriel = [](size_t n) { return n > 1 ? QStringLiteral("s") : QString(); };
  // arg fills both places marked %5 with one text, so the noun and its participle agree: "1 erreur
  // gardée", "3 erreurs gardées".
  m_titreEleve->setText(QStringLiteral("%1 : %2 série%3, %4 erreur%5 gardée%5.")
                            .arg(nom)
                            .arg(v.series.size())
                            .arg(pluriel(v.series.size()))
                            .arg(v.erreurs.size())
                            .arg(pluriel(v.erreurs.size())));

  // The chart: one line per activity, a point per week, its rate written beside it.
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("Réussite par semaine — %1").arg(nom));
  chart->legend()->setAlignment(Qt::AlignBottom);
  // The plot keeps the room: on a 768-pixel screen the margins took a third of its height and
  // the rate's labels fell one in two.
  chart->setMargins(QMargins(4, 2, 4, 2));
  auto* x = new QDateTimeAxis;
  x->setFormat(QStringLiteral("dd/MM/yy"));
  x->setTitleText(QStringLiteral("Semaine du"));
  auto* y = new QValueAxis;
  y->setRange(0, 100);
  y->setLabelFormat(QStringLiteral("%d %%"));
  y->setTitleText(QStringLiteral("Réussite"));
  y->setTickCount(6);
  // The axes must belong to the chart before a series can be attached to them below.
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  std::map<int, QLineSeries*> series;
  QDate premier, dernier;
  for (const records::Semaine& s : v.semaines) {
    // The reference is to the map's own entry, null the first time an activity is met, so that
    // assigning to it also records the new line for the following weeks.
    QLineSeries*& serie = series[s.activite];
    if (!serie) {
      serie = new QLineSeries;
      serie->setName(records::nomCourtActivite(s.activite));
      serie->setPointsVisible(true);
      serie->setPointLabelsVisible(true);
      serie->setPointLabelsFormat(QStringLiteral("@yPoint %"));
      serie->setPointLabelsClipping(false);
      // The series joins the chart before its axes are attached: attachAxis works only for a
      // series and an axis already in the same chart.
      chart->addSeries(serie);
      serie->attachAxis(x);
      serie->attachAxis(y);
    }
    // A date axis places points by milliseconds since the epoch, here midnight on the Monday. The
    // rate is rounded because the point's label prints it as it is.
    serie->append(double(QDateTime(s.lundi, QTime(0, 0)).toMSecsSinceEpoch()),
                  std::round(s.taux()));
    if (!premier.isValid() || s.lundi < premier) premier = s.lundi;
    if (!dernier.isValid() || s.lundi > dernier) dernier = s.lundi;
  }
  if (premier.isValid()) {
    // A week's margin each side, so that the first and last points' labels show whole; a tick
    // on each Monday while they are few enough to be read.
    const int semaines = int(premier.daysTo(dernier) / 7) + 3;
    x->setRange(QDateTime(premier.addDays(-7), QTime(0, 0)),
                QDateTime(dernier.addDays(7), QTime(0, 0)));
    // With the last Monday three weeks after the first, semaines is 21 / 7 + 3 = 6, and the range
    // with its margins is 35 days: six ticks make five steps of 7 days. Beyond 12, twelve ticks
    // are spread evenly and need not fall on Mondays.
    x->setTickCount(semaines <= 12 ? semaines : 12);
  } else {
    chart->setTitle(QStringLiteral("%1 : aucune question").arg(nom));
  }
  // The view hands the former chart back to its caller when a new one is set, so it is fetched
  // first and deleted here; otherwise one chart would be left behind at each reading.
  QChart* ancien = m_graphique->chart();
  m_graphique->setChart(chart);
  delete ancien;

  m_semaines->setRowCount(int(v.semaines.size()));
  int r = 0;
  // The table shows the latest week first, on a sorted copy. The stable sort keeps the activities
  // of one week in the order received.
  std::vector<records::Semaine> parDate = v.semaines;
  std::stable_sort(parDate.begin(), parDate.end(),
                   [](const auto& a, const auto& b) { return a.lundi > b.lundi; });
  for (const records::Semaine& s : parDate)
    remplisLigne(m_semaines, r++,
                 {jour(s.lundi), records::nomCourtActivite(s.activite),
                  Francais.toString(s.questions), pourcent(s.taux())});
  m_notes->setRowCount(int(v.series.size()));
  r = 0;
  for (const records::Serie& s : v.series)
    remplisLigne(m_notes, r++,
                 {moment(s.fin), records::nomCourtActivite(s.activite),
                  s.note.isEmpty() ? QStringLiteral("–") : s.note, maniereLue(s.maniere),
                  natureLue(s.nature)});
  // The row is read before the list is cleared, which would lose it. It is a position and not a
  // given mistake: with 3 mistakes now, a former row 5 becomes row 2, and -1 becomes 0.
  const int garde = m_erreurs->currentRow();
  {
    // Without this, clearing and filling would call montreErreur on a list only partly built.
    const QSignalBlocker bloque(m_erreurs);
    m_erreurs->clear();
    for (const records::ErreurEleve& e : v.erreurs) {
      QString t = QStringLiteral("%1 — %2 — %3 réponse « %4 », attendu « %5 » : %6")
                      .arg(moment(e.moment), records::nomActivite(e.activite), e.question,
                           e.reponse, e.attendue, verdictLu(e.verdict));
      if (!e.erreur.isEmpty())
        t += QStringLiteral(", ") + question::libelleErreur(e.erreur).toLower();
      m_erreurs->addItem(t);
    }
  }
  if (m_erreurs->count() > 0)
    m_erreurs->setCurrentRow(std::clamp(garde, 0, m_erreurs->count() - 1));
  else m_correctionEleve->vide();
  // Called directly, so that the correction matches the new list whether or not the row change
  // sent a signal. An empty list has row -1, which empties the view.
  montreErreur(m_erreurs->currentRow());
}

// Shows the question and the correction of one mistake of m_vueEleve. The row is -1 when nothing
// is chosen; it and rows past the end empty the view instead of being used as an index.
void FenetreProfesseur::montreErreur(int ligne) {
  if (ligne < 0 || ligne >= int(m_vueEleve.erreurs.size())) {
    m_correctionEleve->vide();
    return;
  }
  const records::ErreurEleve& e = m_vueEleve.erreurs[size_t(ligne)];
  m_correctionEleve->montre(QStringLiteral("%1 — réponse « %2 », attendu « %3 »")
                                .arg(moment(e.moment), e.reponse, e.attendue),
                            e.valeurQuestion, e.question, e.valeurCorrection, e.correction);
}

// The counterpart of montreErreur for the group: the row indexes m_vueManquees, and one out of
// range empties the group's correction.
void FenetreProfesseur::montreManquee(int ligne) {
  if (ligne < 0 || ligne >= int(m_vueManquees.size())) {
    m_correctionGroupe->vide();
    return;
  }
  const records::QuestionManquee& q = m_vueManquees[size_t(ligne)];
  m_correctionGroupe->montre(QStringLiteral("Manquée %1 fois par %2 élève%3 — attendu « %4 »")
                                 .arg(q.fois)
                                 .arg(q.eleves)
                                 .arg(q.eleves > 1 ? "s" : "", q.attendue),
                             q.valeurQuestion, q.question, q.valeurCorrection, q.correction);
}

// Builds the sessions tab: the existing sessions and their pupils on the left, the form for a new
// one on the right. The page is returned without a parent, and the tab widget becomes its owner
// when it is added.
QWidget* FenetreProfesseur::construisSeances() {
  auto* page = new QWidget;
  auto* h = new QHBoxLayout(page);
  // The group's sessions and, for the one chosen, where each pupil stands.
  auto* gauche = new QVBoxLayout;
  m_seances = new QListWidget;
  m_seances->setAccessibleName(QStringLiteral("Séances du groupe"));
  m_seances->setWordWrap(true);
  gauche->addWidget(etiquette(QStringLiteral("Séances &existantes :"), m_seances));
  gauche->addWidget(m_seances, 1);
  auto* boutons = new QHBoxLayout;
  auto* supprime = new QPushButton(QStringLiteral("Supprimer la séance (Suppr)"));
  auto* pdf = new QPushButton(QStringLiteral("Bilan de la séance en PDF…"));
  auto* csv = new QPushButton(QStringLiteral("Bilan de la séance en CSV…"));
  pdf->setToolTip(QStringLiteral("Les questions faites pour cette séance seules"));
  csv->setToolTip(pdf->toolTip());
  boutons->addWidget(supprime);
  boutons->addWidget(pdf);
  boutons->addWidget(csv);
  gauche->addLayout(boutons);
  connect(pdf, &QPushButton::clicked, this, [this] { demandeExportSeance(true); });
  connect(csv, &QPushButton::clicked, this, [this] { demandeExportSeance(false); });
  m_resumeSeance = new QLabel;
  m_resumeSeance->setWordWrap(true);
  m_resumeSeance->setFocusPolicy(Qt::StrongFocus);
  gauche->addWidget(m_resumeSeance);
  m_etatSeance =
      tableDeTextes({QStringLiteral("Élève"), QStringLiteral("État"), QStringLiteral("Questions"),
                     QStringLiteral("Réussite"), QStringLiteral("Dernière question")},
                    QStringLiteral("Élèves de la séance"));
  m_etatSeance->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  gauche->addWidget(m_etatSeance, 2);
  h->addLayout(gauche, 1);
  connect(m_seances, &QListWidget::currentRowChanged, this, &FenetreProfesseur::montreSeance);
  connect(supprime, &QPushButton::clicked, this, &FenetreProfesseur::supprimeSeance);
  auto* suppr = new QShortcut(QKeySequence(Qt::Key_Delete), m_seances);
  // Delete acts on a session only while the list itself has the focus, so the same key used in a
  // field of the form cannot remove one.
  suppr->setContext(Qt::WidgetShortcut);
  connect(suppr, &QShortcut::activated, this, &FenetreProfesseur::supprimeSeance);

  // A new session for the group on screen.
  auto* forme = new QFormLayout;
  m_activitesSeance = new QListWidget;
  m_activitesSeance->setAccessibleName(QStringLiteral("Activités de la séance"));
  // The rows follow the activity numbers, and creeSeance takes the row of a ticked item as its
  // activity.
  for (int a = 0; a < NombreActivites; ++a) {
    auto* i = new QListWidgetItem(records::nomActivite(a), m_activitesSeance);
    i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // The box appears only once the item has a check state; the flag alone does not draw it.
    i->setCheckState(Qt::Unchecked);
  }
  m_activitesSeance->setMinimumHeight(120);
  forme->addRow(etiquette(QStringLiteral("Activ&ités (Espace coche) :"), m_activitesSeance),
                m_activitesSeance);
  m_melange = new QCheckBox(QStringLiteral("Questions des activités &mêlées (sinon dans l’ordre)"));
  forme->addRow(m_melange);
  m_bonnes = new QSpinBox;
  m_bonnes->setRange(1, 1000);
  m_bonnes->setValue(20);
  m_bonnes->setAccessibleName(QStringLiteral("Bonnes réponses demandées"));
  forme->addRow(etiquette(QStringLiteral("&Bonnes réponses demandées :"), m_bonnes), m_bonnes);
  m_rapidite = new QSpinBox;
  m_rapidite->setRange(1, 10);
  m_rapidite->setValue(5);
  m_rapidite->setAccessibleName(QStringLiteral("Rapidité"));
  forme->addRow(etiquette(QStringLiteral("Ra&pidité (1 à 10) :"), m_rapidite), m_rapidite);
  // The first text is shown, the second is the value put in the session: "sans limite" on screen
  // is "sans-limite" in the data.
  auto reglages = [](QComboBox* c) {
    c->addItem(QStringLiteral("normal"), QStringLiteral("normal"));
    c->addItem(QStringLiteral("tiers-temps"), QStringLiteral("tiers-temps"));
    c->addItem(QStringLiteral("sans limite"), QStringLiteral("sans-limite"));
  };
  m_tempsSeance = new QComboBox;
  reglages(m_tempsSeance);
  m_tempsSeance->setAccessibleName(QStringLiteral("Temps du groupe"));
  forme->addRow(etiquette(QStringLiteral("Temps du gro&upe :"), m_tempsSeance), m_tempsSeance);
  m_elevesTemps = new QListWidget;
  m_elevesTemps->setAccessibleName(QStringLiteral("Élèves au temps choisi"));
  m_elevesTemps->setMinimumHeight(90);
  forme->addRow(etiquette(QStringLiteral("É&lèves à un autre temps :"), m_elevesTemps),
                m_elevesTemps);
  m_tempsChoisis = new QComboBox;
  reglages(m_tempsChoisis);
  // Starts on "tiers-temps": the ticked pupils are meant to differ from the group, whose own list
  // starts on "normal".
  m_tempsChoisis->setCurrentIndex(1);
  m_tempsChoisis->setAccessibleName(QStringLiteral("Temps des élèves cochés"));
  forme->addRow(etiquette(QStringLiteral("&Quel temps pour eux :"), m_tempsChoisis),
                m_tempsChoisis);
  m_debutSeance = new QDateEdit(QDate::currentDate());
  m_finSeance = new QDateEdit(QDate::currentDate().addDays(7));
  for (QDateEdit* d : {m_debutSeance, m_finSeance}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  m_debutSeance->setAccessibleName(QStringLiteral("Du"));
  m_finSeance->setAccessibleName(QStringLiteral("Au"));
  auto* dates = new QHBoxLayout;
  dates->addWidget(m_debutSeance);
  dates->addWidget(etiquette(QStringLiteral("au"), m_finSeance));
  dates->addWidget(m_finSeance);
  forme->addRow(etiquette(QStringLiteral("&Ouverte du :"), m_debutSeance), dates);
  auto* cree = new QPushButton(QStringLiteral("Créer la séance (Ctrl+Entrée)"));
  forme->addRow(cree);
  connect(cree, &QPushButton::clicked, this, &FenetreProfesseur::creeSeance);
  auto* raccourci = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), page);
  // The shortcut works from any field of this page, and not from the other tabs.
  raccourci->setContext(Qt::WidgetWithChildrenShortcut);
  connect(raccourci, &QShortcut::activated, this, &FenetreProfesseur::creeSeance);
  auto* boite = new QWidget;
  boite->setLayout(forme);
  auto* titre = new QVBoxLayout;
  m_titreSeance = new QLabel(QStringLiteral("Nouvelle séance pour le groupe"));
  QFont gras = m_titreSeance->font();
  gras.setBold(true);
  m_titreSeance->setFont(gras);
  titre->addWidget(m_titreSeance);
  titre->addWidget(boite, 1);
  h->addLayout(titre, 1);
  return page;
}

QString FenetreProfesseur::texteSeance() const { return m_resumeSeance->text(); }

// Asks for the sessions of the group in the model, not of the one in the list above, so the title,
// the sessions and the pupils agree with the table. The list of pupils is rebuilt from the model
// at once, without waiting for the worker.
void FenetreProfesseur::demandeSeances() {
  m_titreSeance->setText(
      QStringLiteral("Nouvelle séance pour le groupe %1").arg(m_modele->filtre().groupe));
  // This counter is shared with creating and deleting a session, so the latest of the three makes
  // the answers to the earlier ones out of date.
  const int jeton = ++m_jetonSeances;
  m_seancesAffichees = false;
  auTravailleur(
      [t = m_travailleur, g = m_modele->filtre().groupe, jeton] { t->lisSeances(g, jeton); });
  // The pupils of the group, for another time setting.
  m_elevesTemps->clear();
  QStringList vus;
  for (const records::ChiffresEleve& c : m_modele->lignes())
    if (!vus.contains(c.login)) {
      vus << c.login;
      auto* i = new QListWidgetItem(c.nomAffiche(), m_elevesTemps);
      // The login goes with the item, since creeSeance needs it and the name shown may not be
      // unique.
      i->setData(Qt::UserRole, c.login);
      i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      i->setCheckState(Qt::Unchecked);
    }
}

// Replaces the list of sessions and keeps the one chosen when it is still there. An error leaves
// the former list on screen.
void FenetreProfesseur::recoisSeances(const VueSeances& v) {
  if (v.jeton != m_jetonSeances) return;
  if (!v.erreur.isEmpty()) {
    m_message->setText(QStringLiteral("Séances illisibles : %1.").arg(v.erreur.simplified()));
    return;
  }
  // The row refers to the former vector, so its identifier must be taken before m_vueSeances is
  // replaced: after a deletion or a creation the same row may be another session.
  const QString garde = m_seances->currentRow() >= 0 &&
                                m_seances->currentRow() < int(m_vueSeances.size())
                            ? m_vueSeances[size_t(m_seances->currentRow())].id
                            : QString();
  m_vueSeances = v.seances;
  m_seancesAffichees = true;
  // The first session is the fallback when the former choice is gone; -1 means that the group has
  // none.
  int choisie = m_vueSeances.empty() ? -1 : 0;
  {
    // The selection is restored silently, and montreSeance is called once afterwards; otherwise a
    // session could be asked for several times during the refill.
    const QSignalBlocker bloque(m_seances);
    m_seances->clear();
    for (size_t i = 0; i < m_vueSeances.size(); ++i) {
      const records::Seance& s = m_vueSeances[i];
      QString t = QStringLiteral("Du %1 au %2 — %3")
                      .arg(jour(s.debut), jour(s.fin), records::ligneSeance(s));
      t += s.melange ? QStringLiteral(", activités mêlées") : QString();
      t += QStringLiteral(", rapidité %1, temps %2").arg(s.rapidite).arg(s.temps);
      if (!s.tempsEleves.empty())
        t += QStringLiteral(" (%1 élève%2 à un autre temps)")
                 .arg(s.tempsEleves.size())
                 .arg(s.tempsEleves.size() > 1 ? "s" : "");
      m_seances->addItem(t);
      if (s.id == garde) choisie = int(i);
    }
    m_seances->setCurrentRow(choisie);
  }
  montreSeance(choisie);
}

// Asks for the state of the pupils in the session at this row. A row outside the list, such as -1
// for a group without sessions, empties the table and says so without asking the worker.
void FenetreProfesseur::montreSeance(int ligne) {
  m_seanceAffichee = false;
  if (ligne < 0 || ligne >= int(m_vueSeances.size())) {
    m_etatSeance->setRowCount(0);
    m_resumeSeance->setText(QStringLiteral("Aucune séance pour ce groupe."));
    return;
  }
  const int jeton = ++m_jetonSeance;
  auTravailleur(
      [t = m_travailleur, id = m_vueSeances[size_t(ligne)].id, jeton] { t->lisSeance(id, jeton); });
}

// Fills the table of one session and counts its pupils by state in the same pass, so the summary
// agrees with the rows below it.
void FenetreProfesseur::recoisSeance(const VueSeance& v) {
  if (v.jeton != m_jetonSeance) return;
  if (!v.erreur.isEmpty()) {
    m_resumeSeance->setText(QStringLiteral("Séance illisible : %1.").arg(v.erreur.simplified()));
    return;
  }
  int faites = 0, commencees = 0, pas = 0;
  // The rows are made first, as remplisLigne only fills existing ones.
  m_etatSeance->setRowCount(int(v.eleves.size()));
  int r = 0;
  for (const records::EleveSeance& e : v.eleves) {
    QString etat;
    switch (e.etat) {
      case records::EtatSeance::Faite: etat = QStringLiteral("faite"), ++faites; break;
      case records::EtatSeance::Commencee: etat = QStringLiteral("commencée"), ++commencees; break;
      case records::EtatSeance::PasCommencee: etat = QStringLiteral("pas commencée"), ++pas; break;
    }
    // A pupil who has answered nothing gets a dash instead of a rate, which would read as a
    // failure at 0 %.
    remplisLigne(m_etatSeance, r++,
                 {e.prenom + QLatin1Char(' ') + e.nom, etat, Francais.toString(e.questions),
                  e.questions ? pourcent(e.taux) : QStringLiteral("–"),
                  e.dernier.isValid() ? moment(e.dernier) : QStringLiteral("–")});
  }
  m_resumeSeance->setText(QStringLiteral("Faite : %1 ; commencée : %2 ; pas commencée : %3.")
                              .arg(faites)
                              .arg(commencees)
                              .arg(pas));
  m_resumeSeance->setAccessibleName(m_resumeSeance->text());
  m_seanceAffichee = true;
}

// Collects the form into a session for the group on screen and checks it before sending it. A
// session with a fault is not sent: the reason is shown and the form keeps its values for
// correction.
void FenetreProfesseur::creeSeance() {
  records::Seance s;
  s.groupe = m_modele->filtre().groupe;
  for (int a = 0; a < m_activitesSeance->count(); ++a)
    if (m_activitesSeance->item(a)->checkState() == Qt::Checked) s.activites.push_back(a);
  s.melange = m_melange->isChecked();
  s.bonnes = m_bonnes->value();
  s.rapidite = m_rapidite->value();
  s.temps = m_tempsSeance->currentData().toString();
  s.debut = m_debutSeance->date();
  s.fin = m_finSeance->date();
  // Each ticked pupil is paired with the one setting chosen below the list, so a session made here
  // gives the same other time to all of them.
  for (int i = 0; i < m_elevesTemps->count(); ++i)
    if (m_elevesTemps->item(i)->checkState() == Qt::Checked)
      s.tempsEleves.emplace_back(m_elevesTemps->item(i)->data(Qt::UserRole).toString(),
                                 m_tempsChoisis->currentData().toString());
  // Said at once, before any round trip.
  const QString defaut = records::defautSeance(s);
  if (!defaut.isEmpty()) {
    m_message->setText(QStringLiteral("Séance non créée : %1.").arg(defaut));
    return;
  }
  // Taking a new number from the sessions' counter drops a list asked for before the creation,
  // which would not show the new session.
  const int jeton = ++m_jetonSeances;
  auTravailleur([t = m_travailleur, s, jeton] { t->creeSeance(s, jeton); });
}

// Asks where to save the report of the chosen session, proposing a name made from its last day. An
// empty path means that the dialog was cancelled, and nothing is exported.
void FenetreProfesseur::demandeExportSeance(bool pdf) {
  if (m_seances->currentRow() < 0 || m_seances->currentRow() >= int(m_vueSeances.size())) return;
  const QString chemin = QFileDialog::getSaveFileName(
      this,
      pdf ? QStringLiteral("Bilan de la séance en PDF")
          : QStringLiteral("Bilan de la séance en CSV"),
      QStringLiteral("seance-%1.%2")
          .arg(m_vueSeances[size_t(m_seances->currentRow())].fin.toString(Qt::ISODate),
               pdf ? QStringLiteral("pdf") : QStringLiteral("csv")),
      pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("CSV (*.csv)"));
  if (!chemin.isEmpty()) exporteSeance(chemin, pdf);
}

// Exports to a given path without a dialog. The row is checked again because the list can change
// while the file dialog is open. The identifier is copied into the request, so later changes of
// selection do not affect it.
void FenetreProfesseur::exporteSeance(const QString& chemin, bool pdf) {
  const int ligne = m_seances->currentRow();
  if (ligne < 0 || ligne >= int(m_vueSeances.size())) return;
  m_message->setText(QStringLiteral("Export en cours…"));
  auTravailleur([t = m_travailleur, id = m_vueSeances[size_t(ligne)].id, chemin, pdf] {
    t->exporteSeance(id, chemin, pdf);
  });
}

// Deletes the chosen session by its identifier, without a question first. The group goes along
// with a new number of the sessions' counter, so an older list still on its way cannot bring the
// session back on screen.
void FenetreProfesseur::supprimeSeance() {
  const int ligne = m_seances->currentRow();
  if (ligne < 0 || ligne >= int(m_vueSeances.size())) return;
  const int jeton = ++m_jetonSeances;
  auTravailleur([t = m_travailleur, id = m_vueSeances[size_t(ligne)].id,
                 g = m_modele->filtre().groupe, jeton] { t->supprimeSeance(id, g, jeton); });
}

// Sorts by a column from the menu. The direction is read from the header, so a click there and a
// shortcut share one state: Ctrl+2 sorts upwards, Ctrl+2 again downwards, and another column
// starts upwards once more.
void FenetreProfesseur::trie(int colonne) {
  const QHeaderView* h = m_table->horizontalHeader();
  const Qt::SortOrder sens = h->sortIndicatorSection() == colonne &&
                                     h->sortIndicatorOrder() == Qt::AscendingOrder
                                 ? Qt::DescendingOrder
                                 : Qt::AscendingOrder;
  m_table->sortByColumn(colonne, sens);
  m_message->setText(
      QStringLiteral("Trié par %1, %2.")
          .arg(m_modele->headerData(colonne, Qt::Horizontal, Qt::DisplayRole).toString().toLower(),
               sens == Qt::AscendingOrder ? QStringLiteral("dans l’ordre croissant")
                                          : QStringLiteral("dans l’ordre décroissant")));
}

// Built from the filter of the reading on screen and not from the fields above the tabs, so that
// the exported report covers what the table shows.
records::FiltreBilan FenetreProfesseur::filtreBilan() const {
  records::FiltreBilan f;
  f.groupe = m_modele->filtre().groupe;
  f.depuis = m_modele->filtre().depuis;
  f.activite = m_modele->filtre().activite;
  return f;
}

void FenetreProfesseur::demandeExport(bool pdf) {
  // Without a group on screen the model's filter may be empty or no longer match the choice, so no
  // export is offered.
  if (!m_groupeAffiche) return;
  // Runs of blanks become one dash: the group "4e  B" gives "bilan-4e-B.pdf".
  const QString nom =
      QStringLiteral("bilan-%1.%2")
          .arg(m_modele->filtre().groupe.simplified().replace(QLatin1Char(' '), QLatin1Char('-')),
               pdf ? QStringLiteral("pdf") : QStringLiteral("csv"));
  const QString chemin = QFileDialog::getSaveFileName(
      this,
      pdf ? QStringLiteral("Exporter le bilan en PDF") : QStringLiteral("Exporter le bilan en CSV"),
      nom, pdf ? QStringLiteral("PDF (*.pdf)") : QStringLiteral("CSV (*.csv)"));
  if (!chemin.isEmpty()) exporte(chemin, pdf);
}

// Queues the export and returns before the file is written. The filter is copied at this moment,
// so changing group meanwhile does not alter the report; the end is told by the exporteFini
// signal, with its success and message.
void FenetreProfesseur::exporte(const QString& chemin, bool pdf) {
  const records::FiltreBilan f = filtreBilan();
  m_message->setText(QStringLiteral("Export en cours…"));
  auTravailleur([t = m_travailleur, f, chemin, pdf] { t->exporte(f, chemin, pdf); });
}

}  // namespace professeur
