/*
 * Highlights an area by passing its centre to SetBacklight.
 */
#include "map/view/EditGB.h"

void TEditGB::SetBacklightForArea(qint32 Area, const QColor &Color)
{
    SetBacklight(GetAreaCenter(Area), Color);
}
