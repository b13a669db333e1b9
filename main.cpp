// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "app/Form1.h"
#include "cli/Configuration.h"
#include "cli/DialogueClasse.h"
#include "cli/LigneDeCommande.h"
#include "cli/ModuleCarnet.h"
#include "cli/ModuleClasse.h"
#include "cli/Pgpass.h"
#include "platform/Application.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace {

// A command writes its own lines and nothing else: the toolkit's notes ("QStandardPaths:
// XDG_RUNTIME_DIR not set ...") are not for the one who runs it.
void tais(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
}

// While the application connects to the display, what the toolkit says is held back: with no
// display it would end the program with an English message and an abort. The program says in
// French what it needs and ends with code 1; once connected, what was held back is said as usual.
std::vector<std::pair<QtMsgType, QString>> g_retenus;
QtMessageHandler g_precedent = nullptr;
void rends() {
  qInstallMessageHandler(g_precedent);
  for (const auto& [type, message] : g_retenus)
    qt_message_output(type, QMessageLogContext(), message);
  g_retenus.clear();
}
void retiens(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
  if (type != QtFatalMsg) {
    g_retenus.emplace_back(type, message);
    return;
  }
  if (!message.contains(QLatin1String("platform plugin"))) {
    rends();
    qt_message_output(type, contexte, message);
    return;
  }
  std::fputs("zepharo : la fenêtre du programme demande une session graphique, et aucun "
             "affichage n’est joignable (DISPLAY, WAYLAND_DISPLAY). Sans affichage, seules les "
             "options --help, --version, --exporte-carnet, --bilan, --classe-init, "
             "--classe-eleves, --classe-purge et --classe-efface-eleve s’emploient.\n",
             stderr);
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("zepharo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHARO_VERSION));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const cli::Demande demande = cli::analyse(arguments);
  QTextStream sortie(stdout), erreurs(stderr);
  if (demande.commande && demande.fenetre) {
    // The teacher's window, in the system's look: none of the drill window's start-up.
    g_precedent = qInstallMessageHandler(retiens);
    QApplication app(argc, argv);
    rends();
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.zepharo.zepharo4e.professeur"));
    return demande.commande(sortie, erreurs);
  }
  if (demande.commande) qInstallMessageHandler(tais);
  if (demande.commande && demande.graphique) {
    // It draws into a file, never on a screen: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return demande.commande(sortie, erreurs);
  }
  if (demande.commande) {
    // A command needs no window, hence no display.
    QCoreApplication app(argc, argv);
    return demande.commande(sortie, erreurs);
  }

  g_precedent = qInstallMessageHandler(retiens);
  ApplicationDuProgramme application(argc, argv);
  rends();
  QApplication& app = application.app();
  QStringList avertissements;
  cli::Configuration configuration = cli::Configuration::lue(avertissements);
  for (const QString& a : avertissements) erreurs << a << '\n';
  erreurs.flush();
  demande.ajuste(configuration);

  SystemClock clock;
  SystemRandom random;
  Form1 fenetre(clock, random);
  // The window is built while the font configuration is read; it is laid out once it is.
  application.attendsLesPolices();
  // The pupil's notebook, only when it is asked for: only then is its module (and Qt SQL) loaded
  // and its file opened or made, once the window has shown. Asked for before the start-up, the
  // menu's first layout has its entry.
  std::unique_ptr<cli::CarnetDeFenetre> carnet;
  if (configuration.carnet)
    carnet = std::make_unique<cli::CarnetDeFenetre>(fenetre, [&erreurs](const QString& a) {
      erreurs << "zepharo : " << a << '\n';
      erreurs.flush();
    });
  fenetre.Form_Load();
  configuration.applique(fenetre);
  // The class: only with an address in the [classe] group (the records module brings Qt SQL).
  cli::ModuleClasse moduleClasse;
  std::unique_ptr<Registre, FermeClasse> classe{nullptr, nullptr};
  const cli::ServeurClasse serveur = cli::ServeurClasse::de(configuration.classe.url);
  QPointer<cli::DialogueClasse> dialogue;
  if (configuration.classe.actif()) {
    QString message;
    QStringList alertes;
    // The pupil's own login: the one kept in ~/.pgpass for this server, unless the address
    // names a login of the class itself. (An address of an older set-up names the pupils' role,
    // which logs in no more.)
    if (!serveur.login.startsWith(serveur.base + QLatin1Char('.')))
      configuration.classe.login = cli::loginGarde(serveur);
    // None, or refused: the pupil types the slip's login once, in a small window beside the
    // menu that waits for nothing; the sender keeps the rows until then.
    configuration.classe.demandeIdentifiant = [&] {
      if (dialogue || !serveur.valide) return;
      dialogue = new cli::DialogueClasse(&fenetre, serveur, [&](const QString& login) {
        moduleClasse.identifie(classe.get(), login);
      });
      dialogue->show();
    };
    // The sessions of work the teacher set, open today: the menu tells the nearest due.
    configuration.classe.afficheSeances = [&fenetre](const std::vector<SeanceOuverte>& s) {
      fenetre.afficheSeances(s);
    };
    if (moduleClasse.charge(message))
      classe = moduleClasse.ouvre(
          configuration.classe, [&fenetre](const QString& t) { fenetre.afficheEtatClasse(t); },
          alertes);
    else alertes << message;
    for (const QString& a : alertes) erreurs << a << '\n';
    erreurs.flush();
    // With the notebook too, the window tells both, through the notebook's fan-out registre.
    if (carnet) carnet->ajouteRegistre(classe.get());
    else fenetre.setRegistre(classe.get());
  }
  fenetre.show();
  const int code = app.exec();
  carnet.reset();
  fenetre.setRegistre(nullptr);
  classe.reset();
  return code;
}
