// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ModuleCarnet.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/Form1.h"
#include "cli/ChargeModule.h"
#include "platform/Texte.h"

namespace cli {

// Reaches the notebook through functions resolved from a library at run time, and ties that
// notebook to a window. `charge` must succeed before the other methods of `ModuleCarnet` can do
// their work; once it has, calling it again does nothing. `CarnetDeFenetre` waits for the window's
// first paint, or one second, then `ouvre` loads the module, opens the notebook and hands it to
// the window. The window receives plain pointers to objects held here, which the destructor takes
// back.
bool ModuleCarnet::charge(QString& message) {
  if (m_ouvre) return true;
  const bool charge = chargeModuleRecords(
      m_bibliotheque,
      [this](QLibrary& b) {
        m_ouvre = reinterpret_cast<OuvreCarnet>(b.resolve(ZEPHARO_OUVRE_CARNET));
        m_ferme = reinterpret_cast<FermeCarnet>(b.resolve(ZEPHARO_FERME_CARNET));
        m_exporte = reinterpret_cast<ExporteCarnet>(b.resolve(ZEPHARO_EXPORTE_CARNET));
        m_chemin = reinterpret_cast<CheminCarnet>(b.resolve(ZEPHARO_CHEMIN_CARNET));
        return m_ouvre && m_ferme && m_exporte && m_chemin;
      },
      message);
  if (!charge) m_ouvre = nullptr;
  return charge;
}

std::unique_ptr<Carnet, FermeCarnet> ModuleCarnet::ouvre(QString& message) const {
  // The notebook is released by the library's own function; unique_ptr does not call it on null.
  return std::unique_ptr<Carnet, FermeCarnet>(m_ouvre ? m_ouvre(&message) : nullptr, m_ferme);
}

bool ModuleCarnet::exporte(const QString& fichier, QString& message, bool tenu) const {
  return m_exporte && m_exporte(&fichier, &message, tenu);
}

QString ModuleCarnet::chemin() const {
  QString c;
  if (m_chemin) m_chemin(&c);
  return c;
}

CarnetDeFenetre::CarnetDeFenetre(Form1& f, std::function<void(const QString&)> avertit)
    : m_fenetre(f), m_avertit(std::move(avertit)) {
  f.demandeCarnet();
  // The first paint of the window or of any of its controls; a window that is not painted (shown
  // minimized) has its notebook a second after start-up all the same.
  qApp->installEventFilter(this);
  QTimer::singleShot(1000, this, [this] { ouvre(); });
}

CarnetDeFenetre::~CarnetDeFenetre() {
  qApp->removeEventFilter(this);
  m_fenetre.setRegistre(nullptr);
  m_fenetre.setCarnet(nullptr);
}

bool CarnetDeFenetre::eventFilter(QObject* o, QEvent* e) {
  // The filter sits on the application, so it sees events of unrelated objects too. `isWidgetType`
  // comes first because it is what makes the cast valid.
  if (e->type() == QEvent::Paint && !m_demande && o->isWidgetType() &&
      (o == &m_fenetre || m_fenetre.isAncestorOf(static_cast<QWidget*>(o)))) {
    m_demande = true;
    qApp->removeEventFilter(this);
    // Queued rather than called, so that this paint is delivered before the loading starts.
    QTimer::singleShot(0, this, [this] { ouvre(); });
  }
  return false;
}

void CarnetDeFenetre::ajouteRegistre(Registre* r) {
  if (!r) return;
  m_registres.ajoute(r);
  m_fenetre.setRegistre(&m_registres);
}

void CarnetDeFenetre::ouvre() {
  // The timer and the paint can both lead here; the second finds the work done, even if opening
  // failed.
  if (m_ouvert) return;
  m_ouvert = true;
  m_demande = true;
  qApp->removeEventFilter(this);
  QString avis;
  if (m_module.charge(avis)) m_carnet = m_module.ouvre(avis);
  else avis = QStringLiteral("Le carnet n’est pas tenu : ") + avis + QLatin1Char('.');
  if (m_carnet) {
    QStringList intitules;
    for (const Label& e : m_fenetre.EtiMenu) intitules << texte::Milieu(e.caption(), 5);
    m_carnet->setIntitules(intitules);
    // A notebook that stops being kept says so there and on the menu's status line.
    m_carnet->onAvis = [this](const QString& a) {
      if (m_avertit) m_avertit(a);
      m_fenetre.setCarnet(m_carnet.get(), a);
    };
    m_registres.ajoute(m_carnet.get());
    m_fenetre.setRegistre(&m_registres);
  } else if (m_avertit) {
    m_avertit(avis);
  }
  // Also done with a null notebook, so that the window receives the reason in `avis`.
  m_fenetre.setCarnet(m_carnet.get(), avis);
  if (onOuvert) onOuvert();
}

}  // namespace cli
