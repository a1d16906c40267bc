#include "editor/MapOperations.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapGenerator.h"
#include "map/ZoneLinksGenerator.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace {

TScenarioInfo &ScenarioOf(TMainData &AData)
{
    if (AData.Scenario() == nullptr)
        throw EBaseException(EditorTexts::NoProjectLoaded());
    return *AData.Scenario();
}

} // namespace

QImage TMapOperations::ReadPicture(const QString &AFileName)
{
    if (!QFileInfo(AFileName).isFile())
        throw EFileNotFoundException(EditorTexts::PictureFileNotFound(AFileName));
    QImageReader reader(AFileName);
    QImage picture = reader.read();
    if (picture.isNull())
        throw EReadError(EditorTexts::PictureUnreadable(AFileName, reader.errorString()));
    return picture;
}

void TMapOperations::BuildFromToneMap(TMainData &AData, const QImage &AToneMap,
                                     std::unique_ptr<TBitMapFileData> *AOld)
{
    TScenarioInfo &scenario = ScenarioOf(AData);
    if (AToneMap.isNull())
        throw EBaseException(EditorTexts::ToneMapEmpty());
    // The long part first, beside the map: a failure leaves the map as it was.
    TBitMapFileData built;
    TBitMapFileDataHelper::SetMap(built, AToneMap);
    // A scenario just created has no terrain type or location yet, and every
    // zone needs one of each: a plain one is made, written at the next save.
    if (scenario.TypeLandsList().isEmpty())
        scenario.GetTypeLand(QStringLiteral("Default"));
    if (scenario.LocationsList().isEmpty())
        scenario.GetLocation(QStringLiteral("Default"));
    TMapInfo &map = scenario.Map();
    if (AOld != nullptr) {
        *AOld = std::make_unique<TBitMapFileData>();
        **AOld = std::move(static_cast<TBitMapFileData &>(map));
    }
    static_cast<TBitMapFileData &>(map) = std::move(built);
    AData.UpdateZonesCount(map.AreasCount());
    for (TZoneInfo *zone : scenario.GetZonesList())
        zone->FPosition = map.GetAreaCenter(zone->ID());
    AData.SetProjectChanged();
}

void TMapOperations::GenerateLinks(TMainData &AData)
{
    TScenarioInfo &scenario = ScenarioOf(AData);
    const QList<QList<qint32>> links = TZoneLinksGenerator::GenerateLinks(scenario.Map());
    for (TZoneInfo *zone : scenario.GetZonesList()) {
        const int area = zone->ID() - 1;
        zone->FOutgoingZones.clear();
        if (area < links.size())
            for (qint32 target : links[area])
                zone->FOutgoingZones.append(target);
    }
    AData.SetProjectChanged();
}

QImage TMapOperations::GenerateToneMap(TMainData &AData)
{
    return TToneMapGenerator::GenerateBitMap(ScenarioOf(AData).Map());
}

void TMapOperations::SaveToneMap(TMainData &AData, const QString &AFileName)
{
    const QImage picture = GenerateToneMap(AData);
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
    TToneMapGenerator::SaveToBmp(picture, file);
    if (!file.flush() || !file.commit())
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
}

QByteArray TMapOperations::BitMapBytes(TMainData &AData)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ScenarioOf(AData).Map().SaveToStream(buffer, true);
    return buffer.data();
}

void TMapOperations::SaveBitMap(TMainData &AData)
{
    FileManager()->ReplaceFileContents(QStringLiteral(":active:\\map\\map.bt"), BitMapBytes(AData));
}
