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

  // The notebook's and the time's keys, in the file's keys without a group (QSettings writes
  // their group [General]) or in a group written [general]. The user's file is read first, on
  // its own, so that its value wins in either spelling over the system's.
  QSettings utilisateur(QSettings::NativeFormat, QSettings::UserScope,
                              QStringLiteral("zepharo"), QStringLiteral("zepharo"));
  const QSettings systeme(QSettings::NativeFormat, QSettings::SystemScope,
                          QStringLiteral("zepharo"), QStringLiteral("zepharo"));
  utilisateur.setFallbacksEnabled(false);
  // A key of either group, read by `lis` in the user's file first, then in the system's: the
  // first value `lis` takes wins, and a value it refuses is described.
  auto cle = [&](const QString& nom, auto lis, const QString& attendu) {
    for (const QSettings* fichier : {static_cast<const QSettings*>(&utilisateur), &systeme})
      for (const QString& c : {nom, QStringLiteral("general/") + nom}) {
        const QVariant v = fichier->value(c);
        if (!v.isValid()) continue;
        if (const auto lu = lis(ecrit(v).trimmed())) return lu;
        refuse(nom, v, attendu);
      }
    return decltype(lis(QString()))();
  };
  auto vraiOuFaux = [](const QString& t) -> std::optional<bool> {
    if (t.toLower() == QLatin1String("true") || t == QLatin1String("1")) return true;
    if (t.toLower() == QLatin1String("false") || t == QLatin1String("0")) return false;
    return std::nullopt;
  };
  c.carnet = cle(QStringLiteral("carnet"), vraiOuFaux, QStringLiteral("true ou false est attendu"))
                 .value_or(false);
  c.temps = cle(QStringLiteral("temps"), reglageTempsDe,
                QStringLiteral("normal, tiers-temps ou sans-limite est attendu"));
  return c;
}

void Configuration::applique(Form1& f) const {
  if (rapidite) {
    // The arrows move the speed one step at a time within its range.
    while (f.state.Rapidite < *rapidite) f.Rapide_Click(0);
    while (f.state.Rapidite > *rapidite) f.Rapide_Click(1);
  }
  if (temps) f.setReglageTemps(*temps);
  // The options panel opens only from the "Options" label: a screen too small for it has none.
  if (taille && f.Options.enabled()) {
    for (int i = 1; i <= 10; ++i)
      if (ValeurTexte(f.LblZoom[i].caption()) == *taille) f.LblZoom_Click(i);
  }
}

}  // namespace cli
