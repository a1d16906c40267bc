/*
 * Carries out the map editor's work on the open project's territory map: reading picture files,
 * making a tone map picture into a territory bitmap, putting that bitmap into the scenario,
 * generating zone links, and writing out the tone map or the bitmap's bytes. Each operation that
 * touches the project calls ScenarioOf first, so with no project loaded it raises before anything
 * changes. A bitmap is always built apart from the map and then moved in by UseBitMap, which
 * resizes the zone list, recentres the zone icons and marks the project changed.
 */
#include "editor/MapOperations.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapFiles.h"
#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapGenerator.h"
#include "map/ToneMapPng.h"
#include "map/ZoneLinksGenerator.h"
#include "map/view/GraphicLoader.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace {

// Raises the no-project error when there is no scenario. Callers use it as a guard even when they
// drop the result, as BuildFromToneMap does.
TScenarioInfo &ScenarioOf(TMainData &AData)
{
    if (AData.Scenario() == nullptr)
        throw EBaseException(EditorTexts::NoProjectLoaded());
    return *AData.Scenario();
}

} // namespace

QImage TMapOperations::ReadPicture(const QString &AFileName)
{
    // isFile is false for a directory as well as for a missing path, so both are reported as not
    // found rather than unreadable.
    if (!QFileInfo(AFileName).isFile())
        throw EFileNotFoundException(EditorTexts::PictureFileNotFound(AFileName));
    QImageReader reader(AFileName);
    QImage picture = ReadLargePicture(reader);
    // A null picture is how a failed decode shows. The reader's own error string goes into the
    // message.
    if (picture.isNull())
        throw EReadError(EditorTexts::PictureUnreadable(AFileName, reader.errorString()));
    return picture;
}

QSize TMapOperations::PictureSize(const QString &AFileName)
{
    if (!QFileInfo(AFileName).isFile())
        throw EFileNotFoundException(EditorTexts::PictureFileNotFound(AFileName));
    QImageReader reader(AFileName);
    // QImageReader::size reads the header only, so a huge picture costs nothing here. It is
    // invalid when the format declares no size or cannot be read.
    const QSize size = reader.size();
    if (!size.isValid())
        throw EReadError(EditorTexts::PictureUnreadable(AFileName, reader.errorString()));
    return size;
}

QImage TMapOperations::Flattened(const QImage &APicture)
{
    // Opaque 32-bit pixels (decoded JPEGs, RGB PNGs) come out of drawing
    // on black as they went in.
    if (APicture.format() == QImage::Format_RGB32)
        return APicture;
    // A null result for a non-null source means the pixels could not be allocated, which is
    // reported as a memory failure.
    QImage result(APicture.size(), QImage::Format_RGB32);
    if (result.isNull() && !APicture.isNull())
        throw EInvalidGraphic(EditorTexts::PictureUnreadable(
            QStringLiteral("%1 x %2").arg(APicture.width()).arg(APicture.height()),
            QStringLiteral("not enough memory")));
    // Black underneath makes transparent and partly transparent pixels come out as if drawn on
    // black, since drawImage blends by default.
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.drawImage(0, 0, APicture);
    painter.end();
    return result;
}

TBuiltToneMap TMapOperations::ReadToneMap(const QString &AFileName)
{
    TBuiltToneMap built;
    QFile file(AFileName);
    if (!QFileInfo(AFileName).isFile())
        throw EFileNotFoundException(EditorTexts::PictureFileNotFound(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(EditorTexts::PictureUnreadable(AFileName, file.errorString()));
    // Only a PNG is read whole here: any other picture may be far larger
    // than its decoded pixels.
    if (file.peek(8) == QByteArray("\x89PNG\r\n\x1a\n", 8)) {
        const QByteArray bytes = file.readAll();
        // Bytes that ToneMapPng does not take fall through to the general reader below. Its
        // EReadError is raised again with the file name in the message.
        if (ToneMapPng::Takes(bytes)) {
            try {
                ToneMapPng::Read(bytes, built.ToneMap, built.Bitmap);
            } catch (const EReadError &e) {
                throw EReadError(EditorTexts::PictureUnreadable(AFileName, e.Message()));
            }
            return built;
        }
    }
    // The file is closed before ReadPicture opens the same path through its own reader.
    file.close();
    built.ToneMap = Flattened(ReadPicture(AFileName));
    TBitMapFileDataHelper::SetMap(built.Bitmap, built.ToneMap);
    return built;
}

void TMapOperations::BuildFromToneMap(TMainData &AData, const QImage &AToneMap,
                                     std::unique_ptr<TBitMapFileData> *AOld)
{
    ScenarioOf(AData);
    if (AToneMap.isNull())
        throw EBaseException(EditorTexts::ToneMapEmpty());
    // The long part first, beside the map: a failure leaves the map as it was.
    TBitMapFileData built;
    // Built into a local bitmap, so a throw here leaves the scenario's map untouched.
    TBitMapFileDataHelper::SetMap(built, AToneMap);
    UseBitMap(AData, std::move(built), AOld);
}

void TMapOperations::UseBitMap(TMainData &AData, TBitMapFileData &&ABitmap, std::unique_ptr<TBitMapFileData> *AOld)
{
    TScenarioInfo &scenario = ScenarioOf(AData);
    // A scenario just created has no terrain type or location yet, and every
    // zone needs one of each: a plain one is made, written at the next save.
    if (scenario.TypeLandsList().isEmpty())
        scenario.GetTypeLand(QStringLiteral("Default"));
    if (scenario.LocationsList().isEmpty())
        scenario.GetLocation(QStringLiteral("Default"));
    TMapInfo &map = scenario.Map();
    // The static_cast moves only the TBitMapFileData base part of the map. The rest of TMapInfo
    // stays, and AOld receives the old bitmap on the heap.
    if (AOld != nullptr) {
        *AOld = std::make_unique<TBitMapFileData>();
        **AOld = std::move(static_cast<TBitMapFileData &>(map));
    }
    static_cast<TBitMapFileData &>(map) = std::move(ABitmap);
    // Called after the swap, so the map files see the new bitmap.
    AData.MapFiles().BitmapReplaced();
    // The zone count is set before the loop, so the loop covers exactly one zone per area. Each
    // zone is then placed at the centre of the area with its own ID.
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
        // Zone IDs start at 1 and links are indexed by area from 0, so zone 1 reads links[0]. A
        // zone past the end of the links list is left with no links at all.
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
    // Generated first, so a missing project raises before any file is opened.
    const QImage picture = GenerateToneMap(AData);
    // QSaveFile writes to a temporary file and replaces the target only at commit, so an existing
    // file survives a failed write.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
    TToneMapGenerator::SaveToBmp(picture, file);
    if (!file.flush() || !file.commit())
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, AFileName, file.errorString()));
}

namespace {

QByteArray BitMapFile(const TBitMapFileData &ABitMap)
{
    QByteArray bytes;
    // The bytes are collected in memory through the same SaveToStream call a stream save uses.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ABitMap.SaveToStream(buffer, true);
    return bytes;
}

} // namespace

QByteArray TMapOperations::BitMapBytes(TMainData &AData)
{
    return BitMapFile(ScenarioOf(AData).Map());
}
