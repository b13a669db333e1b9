// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Configuration.h"

#include "app/Form1.h"
#include "cli/FichiersConf.h"
#include "numbers/Nombres.h"

namespace cli {

namespace {
constexpr int RapiditeMin = 1, RapiditeMax = 10;
// The size choices of the options panel, in percent of the screen.
constexpr int Tailles[] = {50, 60, 65, 70, 75, 80, 85, 90, 95, 100};

}  // namespace

Configuration Configuration::lue(QStringList& avertissements) {
  Configuration c;
  // The user's file, then the system's: XDG_CONFIG_HOME, then each folder of XDG_CONFIG_DIRS,
  // each value as it is written on its line.
  const FichiersConf fichiers = FichiersConf::lus();
  avertissements << fichiers.remarques();
  auto refuse = [&](const QString& cle, const QString& v, const QString& attendu) {
    avertissements
        << QStringLiteral("zepharo : réglage « %1=%2 » ignoré : %3.").arg(cle, v, attendu);
  };
  const QString general = QStringLiteral("general");

  if (const auto v = fichiers.valeur(general, QStringLiteral("rapidite"), avertissements)) {
    bool ok = false;
    const int r = v->toInt(&ok);
    if (ok && r >= RapiditeMin && r <= RapiditeMax) c.rapidite = r;
    else refuse(QStringLiteral("rapidite"), *v, QStringLiteral("un entier de 1 à 10 est attendu"));
  }

  if (const auto v = fichiers.valeur(general, QStringLiteral("taille"), avertissements)) {
    QString texte = *v;
    if (texte.endsWith(QLatin1Char('%'))) texte.chop(1);
    bool ok = false;
    const int t = texte.toInt(&ok);
    if (ok && std::find(std::begin(Tailles), std::end(Tailles), t) != std::end(Tailles))
      c.taille = t;
    else
      refuse(
          QStringLiteral("taille"), *v,
          QStringLiteral("une des tailles 50, 60, 65, 70, 75, 80, 85, 90, 95 ou 100 est attendue"));
  }

  // The notebook's key, before any group or in [General] ([general]).
  if (const auto v = fichiers.valeur(general, QStringLiteral("carnet"), avertissements)) {
    const QString t = v->toLower();
    if (t == QLatin1String("true") || t == QLatin1String("1")) c.carnet = true;
    else if (t == QLatin1String("false") || t == QLatin1String("0")) c.carnet = false;
    else refuse(QStringLiteral("carnet"), *v, QStringLiteral("true ou false est attendu"));
  }

  // How long a question may last.
  if (const auto v = fichiers.valeur(general, QStringLiteral("temps"), avertissements)) {
    if (const auto t = reglageTempsDe(v->trimmed())) c.temps = t;
    else
      refuse(QStringLiteral("temps"), *v,
             QStringLiteral("normal, tiers-temps ou sans-limite est attendu"));
  }

  // The class: only its address decides that the records module is loaded.
  const QString classe = QStringLiteral("classe");
  c.classe.url = fichiers.valeur(classe, QStringLiteral("url"), avertissements).value_or(QString());
  c.classe.fichierMotDePasse =
      fichiers.valeur(classe, QStringLiteral("mot_de_passe_fichier"), avertissements)
          .value_or(QString());
  // The pupil's name and group were once the machine's to say: the server now takes them from
  // the class list, for the login that sends.
  for (const QString& cle : {QStringLiteral("eleve"), QStringLiteral("groupe")})
    if (QStringList ignore; fichiers.valeur(classe, cle, ignore) || !ignore.isEmpty())
      avertissements << QStringLiteral("zepharo : [classe] %1 n’est plus lu : le nom et le groupe "
                                       "de l’élève sont ceux de la liste de la classe, sur le "
                                       "serveur.")
                            .arg(cle);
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
