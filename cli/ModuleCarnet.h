// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records module, loaded on demand: the pupil's notebook and its export live in
// libzepharo-records.so (with the class, cli/ModuleClasse.h), which brings Qt SQL with it. The
// program loads it only when the notebook is turned on or exported, or a class is set, so that by
// default Qt SQL is never loaded.
#include <QLibrary>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "app/Carnet.h"
#include "records/Module.h"
#include "records/Registres.h"

class Form1;

namespace cli {

class ModuleCarnet {
 public:
  // Loads the module from the program's own folder, else from the folder it is installed in.
  // False when it is missing or incomplete, with the reason in French (a clause, for a sentence
  // of the caller's).
  bool charge(QString& message);

  // The notebook opened at its usual path, or null with a French message.
  std::unique_ptr<Carnet, FermeCarnet> ouvre(QString& message) const;
  // `tenu`: the notebook is on (see carnet::exporte).
  bool exporte(const QString& fichier, QString& message, bool tenu) const;
  QString chemin() const;

 private:
  QLibrary m_bibliotheque;
  OuvreCarnet m_ouvre = nullptr;
  FermeCarnet m_ferme = nullptr;
  ExporteCarnet m_exporte = nullptr;
  CheminCarnet m_chemin = nullptr;
};

// The notebook of a window, opened once the window has been painted for the first time, so that
// the window shows as fast as without it: the module, Qt SQL and the file are loaded and opened
// just after. The menu has its entry from the start. What could not be opened is said once, on
// the error output, on the notebook screen and on the menu's status line; so is a notebook that
// stops being kept.
class CarnetDeFenetre : public QObject {
 public:
  CarnetDeFenetre(Form1& fenetre, std::function<void(const QString&)> avertit);
  ~CarnetDeFenetre() override;
  // Opens it now (the window calls it after its first paint).
  void ouvre();
  bool ouvert() const { return m_ouvert; }
  Carnet* carnet() const { return m_carnet.get(); }
  // Another registre told what the notebook is told (the class's outbox), from now on and before
  // the notebook; the window's registre is then the fan-out one. Not owned.
  void ajouteRegistre(Registre* r);
  // Told once the notebook is open, or known not to be kept.
  std::function<void()> onOuvert;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Form1& m_fenetre;
  std::function<void(const QString&)> m_avertit;
  ModuleCarnet m_module;
  std::unique_ptr<Carnet, FermeCarnet> m_carnet{nullptr, nullptr};
  Registres m_registres;
  bool m_ouvert = false, m_demande = false;
};

}  // namespace cli
