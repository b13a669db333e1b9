#pragma once
// The class's tables, in one place: the server's (PostgreSQL), each version a step of
// migration, and the pupil's local outbox (SQLite, in the notebook's file).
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

// The local outbox's statements, in order. Each creates what is missing, so that running them
// again changes nothing.
QStringList etapesBoiteEnvoi();

}  // namespace records
