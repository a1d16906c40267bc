#pragma once

#include "map/view/EditGB.h"

#include <QColor>

class TMapPictures;

// One window's view of the open scenario's map: its zoom level, scroll
// position, highlights and the scaled copies of the pictures, over the map
// image the document's pictures own. Each window (and each render) has its
// own; the pictures are shared.
class TMapView : public TEditGB
{
public:
    explicit TMapView(TMapPictures &APictures);
    ~TMapView() override;

    TMapPictures &Pictures() const { return FPictures; }

    // The output at the size of the current zoom level's picture.
    void ResetViewSize();
    // The current zone's highlight: a lime outline with the zones it links
    // to in aqua and a light fill, at the view's zoom level. With ARebuild a
    // highlight already shown for the zone is built again (after its links
    // or the zoom changed).
    void HighlightZone(int AZone, bool ARebuild = true);
    void StopHighlight() { StopBacklight(); }

    static const QColor ColorOutline; // lime: the current zone
    static const QColor ColorLinks;   // aqua: the zones it links to
    static constexpr int HighlightFillAlpha = 17;

private:
    TMapPictures &FPictures;
};
