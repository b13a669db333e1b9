// SPDX-License-Identifier: GPL-3.0-or-later
// The activities' records: each activity made for a menu entry carries the record the records of
// a sitting name that entry by, and the time allowed follows the base time and the speed.
#include <gtest/gtest.h>

#include "activities/Fiches.h"
#include "app/Activity.h"
#include "app/ProgramState.h"
#include "support/Aides.h"

namespace {

TEST(Fiches, ChaqueEntreeAUneActiviteEtSonRecord) {
  for (int i = 0; i < NombreActivites; ++i) {
    const auto a = creeActivite(i);
    ASSERT_TRUE(a) << i;
    EXPECT_EQ(a->fiche(), FichesDesActivites[static_cast<size_t>(i)]) << i;
  }
  EXPECT_FALSE(creeActivite(-1));
  EXPECT_FALSE(creeActivite(NombreActivites));
  EXPECT_EQ(numerote(4, FicheFacteurManquant.nom),
            QStringLiteral("(5) Multiplications à trous (avec calcul du signe)"));
}

TEST(Fiches, TempsLimiteSelonLaRapidite) {
  const struct {
    double base;
    short rapidite;
    double secondes;
  } cas[] = {{15, 5, 15}, {15, 10, 7.5}, {15, 1, 75}, {45, 10, 22.5}, {60, 1, 300}, {25, 4, 31.25}};
  for (const auto& c : cas) {
    ProgramState s;
    s.Rapidite = c.rapidite;
    EXPECT_DOUBLE_EQ(tempsLimite(s, c.base) / Seconde, c.secondes) << c.base << " " << c.rapidite;
  }
}

}  // namespace
