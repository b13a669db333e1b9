// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <QPointer>
#include <memory>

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

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("zepharo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHARO_VERSION));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const cli::Demande demande = cli::analyse(arguments);
  QTextStream sortie(stdout), erreurs(stderr);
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

  ApplicationDuProgramme application(argc, argv);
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
