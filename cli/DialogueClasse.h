// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small window where a pupil types, once, the login and password of their slip. It is not
// modal and never waits for the server: the login is kept in ~/.pgpass and handed to the
// sender, which tries it on its own thread; the menu's status says how it went.
#include <QDialog>
#include <functional>

#include "cli/Pgpass.h"

class QLabel;
class QLineEdit;

namespace cli {

class DialogueClasse : public QDialog {
 public:
  // `surLogin` is called with the login once it is kept.
  DialogueClasse(QWidget* parent, ServeurClasse serveur,
                 std::function<void(const QString& login)> surLogin);

 private:
  void enregistre();

  ServeurClasse m_serveur;
  std::function<void(const QString&)> m_surLogin;
  QLineEdit* m_login;
  QLineEdit* m_mot;
  QLabel* m_message;
};

}  // namespace cli
