#include <QApplication>
#include <QFont>
#include <QTextStream>

#include "app/Form1.h"
#include "cli/Configuration.h"
#include "cli/LigneDeCommande.h"
#include "cli/ModuleCarnet.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Texte.h"
#include "records/Registres.h"

int main(int argc, char** argv) {
  QCoreApplication::setApplicationName(QStringLiteral("zepharo"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZEPHARO_VERSION));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const cli::Demande demande = cli::analyse(arguments);
  QTextStream sortie(stdout), erreurs(stderr);
  if (demande.commande) {
    // A command needs no window, hence no display.
    QCoreApplication app(argc, argv);
    return demande.commande(sortie, erreurs);
  }

  // Twips are counted at 96 dots per inch; fonts are measured and drawn at that resolution.
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QApplication app(argc, argv);
  // The desktop entry's name: the window is tied to its launcher by it.
  QGuiApplication::setDesktopFileName(QStringLiteral("fr.zepharo.zepharo4e"));
  QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QStringList avertissements;
  cli::Configuration configuration = cli::Configuration::lue(avertissements);
  for (const QString& a : avertissements) erreurs << a << '\n';
  erreurs.flush();
  demande.ajuste(configuration);

  // The pupil's notebook, only when it is asked for: only then is its module (and Qt SQL) loaded
  // and its file opened or made. It outlives the window, which tells it the end of a run when it
  // closes.
  cli::ModuleCarnet module;
  std::unique_ptr<Carnet, FermeCarnet> carnet(nullptr, nullptr);
  QString avis;
  if (configuration.carnet) {
    if (module.charge(avis)) carnet = module.ouvre(avis);
    else avis = QStringLiteral("Le carnet n’est pas tenu : ") + avis + QLatin1Char('.');
    if (!avis.isEmpty()) erreurs << "zepharo : " << avis << '\n';
    erreurs.flush();
  }
  Registres registres;
  SystemClock clock;
  SystemRandom random;
  Form1 fenetre(clock, random);
  fenetre.Form_Load();
  if (configuration.carnet) {
    if (carnet) {
      QStringList intitules;
      for (const Label& e : fenetre.EtiMenu) intitules << texte::Milieu(e.caption(), 5);
      carnet->setIntitules(intitules);
      carnet->onAvis = [&erreurs](const QString& a) {
        erreurs << "zepharo : " << a << '\n';
        erreurs.flush();
      };
      registres.ajoute(carnet.get());
      fenetre.setRegistre(&registres);
    }
    fenetre.setCarnet(carnet.get(), avis);
  }
  configuration.applique(fenetre);
  fenetre.show();
  return app.exec();
}
