// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Configuration.h"

#include <QSettings>

#include "app/Form1.h"
#include "numbers/Nombres.h"

namespace cli {

namespace {
constexpr int RapiditeMin = 1, RapiditeMax = 10;
// The size choices of the options panel, in percent of the screen.
constexpr int Tailles[] = {50, 60, 65, 70, 75, 80, 85, 90, 95, 100};

QString ecrit(const QVariant& v) {
  // A value with a comma is read by QSettings as a list: it is shown as written.
  return v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                               : v.toString();
}
}  // namespace

Configuration Configuration::lue(QStringList& avertissements) {
  Configuration c;
  // The user's file, then the system's: XDG_CONFIG_HOME, then each folder of XDG_CONFIG_DIRS.
  // On Linux the native format is the INI one, in files named .conf (the INI format's are .ini).
  const QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("zepharo"),
                           QStringLiteral("zepharo"));
  auto refuse = [&](const QString& cle, const QVariant& v, const QString& attendu) {
    avertissements << QStringLiteral("zepharo : réglage « %1=%2 » ignoré : %3.")
                          .arg(cle, ecrit(v), attendu);
  };

  if (const QVariant v = reglages.value(QStringLiteral("rapidite")); v.isValid()) {
    bool ok = false;
    const int r = ecrit(v).trimmed().toInt(&ok);
    if (ok && r >= RapiditeMin && r <= RapiditeMax) c.rapidite = r;
    else refuse(QStringLiteral("rapidite"), v, QStringLiteral("un entier de 1 à 10 est attendu"));
  }

  if (const QVariant v = reglages.value(QStringLiteral("taille")); v.isValid()) {
    QString texte = ecrit(v).trimmed();
    if (texte.endsWith(QLatin1Char('%'))) texte.chop(1);
    bool ok = false;
    const int t = texte.toInt(&ok);
    if (ok && std::find(std::begin(Tailles), std::end(Tailles), t) != std::end(Tailles)) c.taille = t;
    else
      refuse(QStringLiteral("taille"), v,
             QStringLiteral("une des tailles 50, 60, 65, 70, 75, 80, 85, 90, 95 ou 100 est attendue"));
  }

  // The notebook's key, in the file's keys without a group (QSettings writes their group
  // [General]) or in a group written [general]. The user's file is read first, on its own, so
  // that its value wins in either spelling over the system's.
  QSettings utilisateur(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("zepharo"), QStringLiteral("zepharo"));
  const QSettings systeme(QSettings::NativeFormat, QSettings::SystemScope,
                          QStringLiteral("zepharo"), QStringLiteral("zepharo"));
  utilisateur.setFallbacksEnabled(false);
  auto litCarnet = [&](const QSettings& fichier) -> std::optional<bool> {
    for (const QString& cle : {QStringLiteral("carnet"), QStringLiteral("general/carnet")}) {
      const QVariant v = fichier.value(cle);
      if (!v.isValid()) continue;
      const QString t = ecrit(v).trimmed().toLower();
      if (t == QLatin1String("true") || t == QLatin1String("1")) return true;
      if (t == QLatin1String("false") || t == QLatin1String("0")) return false;
      refuse(QStringLiteral("carnet"), v, QStringLiteral("true ou false est attendu"));
    }
    return std::nullopt;
  };
  if (const auto u = litCarnet(utilisateur)) c.carnet = *u;
  else if (const auto s = litCarnet(systeme)) c.carnet = *s;
  return c;
}

void Configuration::applique(Form1& f) const {
  if (rapidite) {
    // The arrows move the speed one step at a time within its range.
    while (f.state.Rapidite < *rapidite) f.Rapide_Click(0);
    while (f.state.Rapidite > *rapidite) f.Rapide_Click(1);
  }
  // The options panel opens only from the "Options" label: a screen too small for it has none.
  if (taille && f.Options.enabled()) {
    for (int i = 1; i <= 10; ++i)
      if (ValeurTexte(f.LblZoom[i].caption()) == *taille) f.LblZoom_Click(i);
  }
}

}  // namespace cli
