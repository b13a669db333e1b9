// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long a question may last, as the pupil's needs set it: the program's own timing, a third
// more for every question (the extra time of French exams), or no limit at all (no time bar, no
// time out; the seconds taken are still measured and kept).
#include <QString>
#include <optional>

enum class ReglageTemps { Normal, TiersTemps, SansLimite };

// The setting as zepharo.conf, the command line and the records write it.
inline QString nomDuReglageTemps(ReglageTemps r) {
  switch (r) {
    case ReglageTemps::TiersTemps: return QStringLiteral("tiers-temps");
    case ReglageTemps::SansLimite: return QStringLiteral("sans-limite");
    case ReglageTemps::Normal: break;
  }
  return QStringLiteral("normal");
}

// The setting a written name gives, or none for a name that is none of the three.
inline std::optional<ReglageTemps> reglageTempsDe(const QString& nom) {
  for (ReglageTemps r : {ReglageTemps::Normal, ReglageTemps::TiersTemps, ReglageTemps::SansLimite})
    if (nom.trimmed().compare(nomDuReglageTemps(r), Qt::CaseInsensitive) == 0) return r;
  return std::nullopt;
}

// What the top strip shows beside the speed when the setting is not the default.
inline QString legendeDuReglageTemps(ReglageTemps r) {
  switch (r) {
    case ReglageTemps::TiersTemps: return QStringLiteral("Tiers-temps");
    case ReglageTemps::SansLimite: return QStringLiteral("Sans limite de temps");
    case ReglageTemps::Normal: break;
  }
  return QString();
}
