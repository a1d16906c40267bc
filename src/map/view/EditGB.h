#pragma once

#include "map/view/GlobalMap.h"

// The map editor's view of the scenario's map image: highlights an area
// from its centre.
class TEditGB : public TGlobalMap
{
public:
    using TGlobalMap::TGlobalMap;

    // Highlights Area from its centre.
    void SetBacklightForArea(qint32 Area, const QColor &Color);
};
