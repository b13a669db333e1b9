// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DialogueClasse.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cli {

// Asks a pupil for a login and password without blocking the window behind it, and keeps them for
// one class server. The accept button goes to enregistre() rather than to accept(), so a refused
// entry leaves the dialog open with the reason shown. Once the login is kept, the callback
// receives it and the dialog closes; the reject button closes it with nothing kept.
DialogueClasse::DialogueClasse(QWidget* parent, ServeurClasse serveur,
                               std::function<void(const QString&)> surLogin)
    : QDialog(parent), m_serveur(std::move(serveur)), m_surLogin(std::move(surLogin)) {
  setWindowTitle(QStringLiteral("Zepharo : connexion à la classe"));
  setModal(false);
  // accept() and reject() therefore also delete the dialog: it must be created with new, and no
  // pointer to it used after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* texte = new QLabel(QStringLiteral("Tape une seule fois l’identifiant et le mot de passe "
                                          "de ta fiche. Ils restent sur ce poste, pour toi seul."),
                           this);
  texte->setWordWrap(true);
  m_login = new QLineEdit(this);
  m_mot = new QLineEdit(this);
  m_mot->setEchoMode(QLineEdit::Password);
  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("message"));
  m_message->setWordWrap(true);
  m_message->hide();
  auto* champs = new QFormLayout;
  champs->addRow(QStringLiteral("Identifiant :"), m_login);
  champs->addRow(QStringLiteral("Mot de passe :"), m_mot);
  auto* boutons = new QDialogButtonBox(this);
  boutons->addButton(QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  boutons->addButton(QStringLiteral("Plus tard"), QDialogButtonBox::RejectRole);
  connect(boutons, &QDialogButtonBox::accepted, this, [this] { enregistre(); });
  connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* tout = new QVBoxLayout(this);
  tout->addWidget(texte);
  tout->addLayout(champs);
  tout->addWidget(m_message);
  tout->addWidget(boutons);
  setMinimumWidth(420);
}

// An empty `erreur` means success, so gardeLogin() is reached only when both fields are filled and
// the login has this class's prefix. With base "b4", "alice" becomes "b4.alice", while "c5.alice"
// is refused. The password is taken untrimmed.
void DialogueClasse::enregistre() {
  QString login = m_login->text().trimmed();
  // The slip's login is base.name; the name alone is taken as this class's.
  if (!login.isEmpty() && !login.contains(QLatin1Char('.')))
    login = m_serveur.base + QLatin1Char('.') + login;
  QString erreur;
  if (login.isEmpty() || m_mot->text().isEmpty())
    erreur = QStringLiteral("L’identifiant et le mot de passe sont tous deux sur la fiche.");
  else if (!login.startsWith(m_serveur.base + QLatin1Char('.')))
    erreur = QStringLiteral("Cet identifiant n’est pas celui d’un élève de cette classe "
                            "(il commence par « %1. »).")
                 .arg(m_serveur.base);
  else if (gardeLogin(m_serveur, login, m_mot->text(), erreur)) erreur.clear();
  else erreur = QStringLiteral("Identifiant non gardé : %1.").arg(erreur);
  if (!erreur.isEmpty()) {
    m_message->setText(erreur);
    m_message->show();
    return;
  }
  m_mot->clear();
  // Runs before accept(), while the dialog still exists; the callback may be empty.
  if (m_surLogin) m_surLogin(login);
  accept();
}

}  // namespace cli
