#pragma once

#include "support/Problems.h"

#include <QVector>

class TScenarioInfo;

// The checks of an open scenario that reading it does not make: links,
// icons, areas, titles and pictures, as the scenario is now in memory, so
// that a modder sees a problem go once it is fixed in the editor. Each
// finding is a warning naming its zone or item.
QVector<TProblem> RunScenarioChecks(const TScenarioInfo &AScenario);
