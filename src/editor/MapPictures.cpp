#include "editor/MapPictures.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "gamedata/DataFiles.h"
#include "map/view/GraphicLoader.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "vfs/FileManager.h"

#include <QPainter>

const QColor TMapPictures::ColorOutline(0, 255, 0);
const QColor TMapPictures::ColorLinks(0, 255, 255);

QString TBackgroundObjectEditor::GetTitle() const
{
    return EditorTexts::BackgroundObjectTitle(Rectangle.left(), Rectangle.top(), Name);
}

void TBackgroundObjectEditor::GenerateScale(int ANewWidth, int ANewHeight)
{
    if (!Scaled.isNull() && Scaled.size() == QSize(ANewWidth, ANewHeight))
        return;
    if (Image.isNull() || ANewWidth <= 0 || ANewHeight <= 0) {
        Scaled = QImage();
        return;
    }
    Scaled = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                 .scaled(ANewWidth, ANewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

TMapPictures::TMapPictures(TMainData &AData) : FData(AData)
{
    // The current zone is drawn with the zones it links to.
    FMapData.SetBacklightGenerator([this] {
        auto backlight = std::make_unique<TExtendedBacklight>();
        backlight->SetFillAlpha(HighlightFillAlpha);
        backlight->SetGetExtendedAreaList([this](qint32 AParentArea) {
            QVector<TAreaInfo> links;
            const TScenarioInfo *scenario = FData.Scenario();
            if (scenario == nullptr || AParentArea < 1 || AParentArea > scenario->GetZonesList().size())
                return links;
            for (int zone : scenario->GetZonesList()[AParentArea - 1]->FOutgoingZones)
                links.append(TAreaInfo {zone, ColorLinks});
            return links;
        });
        return backlight;
    });
}

TMapPictures::~TMapPictures()
{
    FMapData.ClearUniqueObjects();
}

void TMapPictures::MapLoaded()
{
    FMapReady = false;
    FActiveBackgroundObject = nullptr;
    FBackgroundObjects.clear();

    // The pictures of the previous map go; the view's own goes below.
    FRealMap.reset();
    FToneMap.reset();
    FMapData.ClearUniqueObjects();
    FMapData.StopBacklight();
    FObjectId = 0;

    TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr) {
        FMapData.SetMapWithoutScale(std::make_shared<QImage>());
        FMapData.SetBitMap(static_cast<TBitMapFileData *>(nullptr));
        return;
    }
    TMapInfo &map = scenario->Map();
    const qint32 scale = FMapData.Scale();
    FMapData.SetScale(0);
    bool pictureLoaded = false;
    bool toneMapGenerated = false;
    try {
        FMapData.SetMapWithoutScale(std::make_shared<QImage>());
        FMapData.SetBitMap(&map);
        FWrongSizes = true;

        const bool hasAreas = map.AreasCount() > 0;
        const QString terrain = QStringLiteral("map\\map.") + map.Extension();
        if (!map.Extension().isEmpty() && FileManager()->FileExists(QStringLiteral(":active:\\") + terrain)) {
            const QImage picture = LoadGraphic(terrain);
            pictureLoaded = true;
            FWrongSizes = picture.size() != QSize(FMapData.Width(), FMapData.Height());
            if (!FWrongSizes || !hasAreas) {
                MakeRealMap(picture);
                FWrongSizes = false;
            }
            if (!hasAreas)
                FMapData.SetSize(picture.width(), picture.height());
        }

        if (FWrongSizes && hasAreas) {
            FToneMap = std::make_shared<QImage>(TMapOperations::GenerateToneMap(FData));
            toneMapGenerated = true;
        }
    } catch (...) {
        FMapData.SetScale(scale);
        throw;
    }
    FMapData.SetScale(scale);

    if (toneMapGenerated || pictureLoaded) {
        ShowToneMap(toneMapGenerated);
        ResetViewSize();
    }

    for (int i = 0; i < map.BackgroundObjectsCount(); ++i) {
        const TBackgroundMapElement element = map.GetBackgroundObject(i);
        try {
            CreateBackgroundObject(element.Position, element.FileName);
        } catch (const std::exception &e) {
            // The entry keeps the list in step with the map's elements.
            auto record = std::make_unique<TBackgroundObjectEditor>();
            record->Rectangle = QRect(element.Position, QSize(0, 0));
            record->Name = FileNameOf(element.FileName);
            record->ID = QString::number(++FObjectId);
            FBackgroundObjects.push_back(std::move(record));
            TGlobal::ShowErrorMessageAsync(ExceptionMessage(e));
        }
    }

    FMapReady = !(FWrongSizes && map.AreasCount() == 0);
}

void TMapPictures::MakeRealMap(const QImage &APicture)
{
    const std::shared_ptr<QImage> &shown = FMapData.MapWithoutScale();
    if (shown != FToneMap)
        FRealMap = shown;
    else if (!FRealMap)
        FRealMap = std::make_shared<QImage>();
    // Transparent parts of the picture show black, as on a new bitmap.
    QImage real(APicture.size(), QImage::Format_RGB32);
    real.fill(Qt::black);
    QPainter painter(&real);
    painter.drawImage(0, 0, APicture);
    painter.end();
    *FRealMap = std::move(real);
}

void TMapPictures::ShowToneMap(bool AToneMap)
{
    if (AToneMap) {
        if (!FToneMap) {
            const qint32 scale = FMapData.Scale();
            FMapData.SetScale(0);
            FToneMap = std::make_shared<QImage>(TMapOperations::GenerateToneMap(FData));
            FMapData.SetScale(scale);
        }
        if (FMapData.MapWithoutScale() == FToneMap)
            return;
        if (!FRealMap)
            FRealMap = FMapData.MapWithoutScale();
        FMapData.SetMapWithoutScale(FToneMap);
    } else {
        if (!FRealMap || FMapData.MapWithoutScale() == FRealMap)
            return;
        FMapData.SetMapWithoutScale(FRealMap);
    }
}

void TMapPictures::ResetViewSize()
{
    FMapData.SetOutWidth(FMapData.ScaleWidth());
    FMapData.SetOutHeight(FMapData.ScaleHeight());
}

void TMapPictures::HighlightZone(int AZone, bool ARebuild)
{
    if (ARebuild)
        FMapData.StopBacklight();
    FMapData.SetBacklightForArea(AZone, ColorOutline);
}

TBackgroundObjectEditor &TMapPictures::CreateBackgroundObject(const QPoint &APosition, const QString &AFileName)
{
    QImage picture = LoadGraphic(AFileName);
    auto record = std::make_unique<TBackgroundObjectEditor>();
    record->Image = std::move(picture);
    record->Rectangle = QRect(APosition, record->Image.size());
    record->Name = FileNameOf(AFileName);
    record->ID = QString::number(++FObjectId);
    FBackgroundObjects.push_back(std::move(record));
    StampBackgroundObject(*FBackgroundObjects.back());
    return *FBackgroundObjects.back();
}

void TMapPictures::StampBackgroundObject(const TBackgroundObjectEditor &AObject)
{
    FMapData.SetUniqueObject(AObject.Rectangle.left(), AObject.Rectangle.top(), AObject.Image, AObject.ID);
}
