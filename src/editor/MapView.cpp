#include "editor/MapView.h"

#include "editor/MainData.h"
#include "editor/MapPictures.h"
#include "gamedata/ScenarioInfo.h"

const QColor TMapView::ColorOutline(0, 255, 0);
const QColor TMapView::ColorLinks(0, 255, 255);

TMapView::TMapView(TMapPictures &APictures) : TEditGB(APictures.SharedImage()), FPictures(APictures)
{
    // The current zone is drawn with the zones it links to.
    TMainData &data = FPictures.Data();
    SetBacklightGenerator([&data] {
        auto backlight = std::make_unique<TExtendedBacklight>();
        backlight->SetFillAlpha(HighlightFillAlpha);
        backlight->SetGetExtendedAreaList([&data](qint32 AParentArea) {
            QVector<TAreaInfo> links;
            const TScenarioInfo *scenario = data.Scenario();
            if (scenario == nullptr || AParentArea < 1 || AParentArea > scenario->GetZonesList().size())
                return links;
            for (int zone : scenario->GetZonesList()[AParentArea - 1]->FOutgoingZones)
                links.append(TAreaInfo {zone, ColorLinks});
            return links;
        });
        return backlight;
    });
}

TMapView::~TMapView() = default;

void TMapView::ResetViewSize()
{
    SetOutWidth(ScaleWidth());
    SetOutHeight(ScaleHeight());
}

void TMapView::HighlightZone(int AZone, bool ARebuild)
{
    // A map replaced a moment ago (a shared-map choice) is the view's only
    // once the map-loaded handler gives it: never draw through the old one.
    const TScenarioInfo *scenario = FPictures.Data().Scenario();
    if (scenario == nullptr || BitMap() != &scenario->Map())
        return;
    if (ARebuild)
        StopBacklight();
    SetBacklightForArea(AZone, ColorOutline);
}
