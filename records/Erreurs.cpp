// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/Erreurs.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace records {

// Looks at the number alone, never at a path, which is why `raisonEcriture` uses it last. Zero
// stands for a failure that left no error number. A number without a sentence is kept in the text,
// so that it can still be looked up: 110 gives "erreur système n° 110".
QString texteErreurSysteme(int numero) {
  switch (numero) {
    case 0: return QStringLiteral("erreur inconnue");
    case ENOENT: return QStringLiteral("fichier ou dossier introuvable");
    case EACCES:
    case EPERM: return QStringLiteral("permission refusée");
    case EROFS: return QStringLiteral("système de fichiers en lecture seule");
    case ENOSPC: return QStringLiteral("le disque est plein");
    case EDQUOT: return QStringLiteral("le quota de disque est atteint");
    case EISDIR: return QStringLiteral("c’est un dossier");
    case ENOTDIR: return QStringLiteral("un élément du chemin n’est pas un dossier");
    case EEXIST: return QStringLiteral("le fichier existe déjà");
    case ENAMETOOLONG: return QStringLiteral("nom de fichier trop long");
    case ELOOP: return QStringLiteral("trop de liens symboliques dans le chemin");
    case EIO: return QStringLiteral("erreur d’entrée-sortie du disque");
    case EMFILE:
    case ENFILE: return QStringLiteral("trop de fichiers ouverts");
    case ENOMEM: return QStringLiteral("mémoire insuffisante");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("fichier occupé");
    case EFBIG: return QStringLiteral("fichier trop grand");
    case EXDEV: return QStringLiteral("déplacement impossible entre deux disques");
    default: return QStringLiteral("erreur système n° %1").arg(numero);
  }
}

namespace {

// The folder `dossier`, which exists, cannot take a new file: why, or empty.
QString dossierFerme(const QString& dossier) {
  // Must come before `access`, which would succeed on a plain file that can be written.
  if (!QFileInfo(dossier).isDir()) return QStringLiteral("%1 n’est pas un dossier").arg(dossier);
  if (::access(QFile::encodeName(dossier).constData(), W_OK) == 0) return {};
  // `errno` is the one `access` has just set, so no other system call may come between the two.
  if (errno == EROFS)
    return QStringLiteral("le dossier %1 est sur un système de fichiers en lecture seule")
        .arg(dossier);
  return QStringLiteral("pas le droit d’écrire dans le dossier %1").arg(dossier);
}

}  // namespace

// Goes from the most telling cause to the vaguest: for /a/b.txt with /a missing, the answer names
// /a whatever `numero` is. The number is passed in because the checks made here can change
// `errno`; the caller must save it right after the failure.
QString raisonEcriture(const QString& chemin, int numero) {
  const QFileInfo fichier(chemin);
  const QString dossier = fichier.absolutePath();
  if (!QFileInfo::exists(dossier)) return QStringLiteral("le dossier %1 n’existe pas").arg(dossier);
  if (fichier.isDir()) return QStringLiteral("%1 est un dossier").arg(chemin);
  const QString r = dossierFerme(dossier);
  return r.isEmpty() ? texteErreurSysteme(numero) : r;
}

// Climbs to the nearest folder that exists: for /a/b/c/f with only /a there, it tries /a/b/c, then
// /a/b, and judges /a. The root is its own parent, so without the second test the loop could run
// forever. An empty answer means no obstacle was found.
QString raisonDossier(const QString& chemin) {
  QString dossier = QFileInfo(chemin).absolutePath();
  while (!QFileInfo::exists(dossier) && dossier != QLatin1String("/"))
    dossier = QFileInfo(dossier).absolutePath();
  return dossierFerme(dossier);
}

QString texteErreurSqlite(const QSqlError& e) {
  bool ok = false;
  // SQLite keeps the primary code in the low byte: 778 is 3 × 256 + 10, so it is read as 10, a
  // disk error.
  const int code = e.nativeErrorCode().toInt(&ok) & 0xff;  // the primary code of an extended one
  // A code that is missing or not a number converts to 0, so `ok` must be tested before the
  // switch.
  if (!ok) return QStringLiteral("erreur de la base");
  switch (code) {
    case 3:
    case 23: return QStringLiteral("accès refusé au fichier");
    case 5:
    case 6: return QStringLiteral("le fichier est occupé par une autre connexion");
    case 8: return QStringLiteral("le fichier est en lecture seule");
    case 10: return QStringLiteral("erreur d’entrée-sortie du disque");
    case 11: return QStringLiteral("le fichier est endommagé");
    case 13: return QStringLiteral("le disque est plein");
    case 14: return QStringLiteral("le fichier ne peut pas être ouvert");
    case 26: return QStringLiteral("ce n’est pas une base SQLite");
    default: return QStringLiteral("erreur de la base (code SQLite %1)").arg(code);
  }
}

}  // namespace records
