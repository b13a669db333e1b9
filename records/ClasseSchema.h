// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class's tables on the server (PostgreSQL), in one place, each version a step of migration.
// The pupil's local outbox is a step of the notebook's migrations (records/Schema.cpp).
#include <QStringList>
#include <vector>

namespace records {

// What every later step stands on: the schema zepharo and its version table (one row).
// Each statement creates only what is missing.
QStringList amorceServeur();

// The server's migration steps, in order: step i (from 1) brings the schema from version i-1
// to version i. Each step is a list of statements run in one transaction with the version's
// update. The two roles exist before the steps run.
const std::vector<QStringList>& etapesServeur();
// The version a pupil's program writes for: a server of an older version is not sent to.
int versionServeur();

}  // namespace records
