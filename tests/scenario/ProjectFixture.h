#pragma once

#include "ScenarioFixture.h"

// A scenario "camp\\s" on a 40 x 20 map of four zones in a row (10 pixels
// each), with three factions, an ideology, two goods and two traders.
class TProjectFixture : public TScenarioFixture
{
public:
    // AStart: run the start-up in this process too.
    explicit TProjectFixture(bool AStart = true);
};
