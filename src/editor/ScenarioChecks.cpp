/*
 * Collects warnings about the open scenario's zones and items as they stand in memory.
 * RunScenarioChecks builds a short-lived TChecks that walks the zone list once: for each zone it
 * checks its outgoing links, whether its area has a pixel on the map bitmap, whether its icon lies
 * inside its own area, whether its trimmed title repeats an earlier zone's title without regard to
 * letter case, and whether its picture exists under ":active:\". It then checks each item's
 * picture. Each problem carries a place in an ini file, found through TIniPlaces, and the zone or
 * item it names, in the order the problems are found.
 */
#include "editor/ScenarioChecks.h"

#include "config/ProblemReports.h"
#include "config/TextTables.h"
#include "editor/EditorTexts.h"
#include "gamedata/GoodsInfo.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "vfs/FileManager.h"

#include <QHash>

#include <algorithm>

#include <vector>

namespace {

// The ini files the zone problems point at, so a report can lead the modder to the section and key
// to edit.
const QString LinksFile = QStringLiteral(":active:\\map\\Links.ini");
const QString IconsFile = QStringLiteral(":active:\\map\\Territories_Icon_Coordinates.ini");
const QString InfoFile = QStringLiteral(":active:\\map\\TerritoriesInfo.ini");

// The key of a zone in the icon and info files; zone 7, for example, gives "Zona7".
QString ZoneKey(int AZone)
{
    return QStringLiteral("Zona") + QString::number(AZone);
}

// Pictures are named relative to ":active:\".
bool PictureHeld(const QString &AName)
{
    // With no file manager every picture counts as held, so no missing-picture warning is raised.
    TFileManager *manager = FileManager();
    return manager == nullptr || manager->FileExists(QStringLiteral(":active:\\") + AName);
}

// The text table that gives the zone's title, for its place.
QString TitleFile(const QString &AKey)
{
    // The tables are tried in this order, so a key in the locale texts wins over the map texts and
    // the defaults; the result is an empty name when no table holds the key.
    for (const TTextDictionaryPtr &table : {GetLocaleTexts(), GetLocaleMapTexts(), GetDefaultTexts()})
        if (table && table->ContainsKey(AKey))
            return table->FileName();
    return QString();
}

// Whether each area (from 1) has a pixel: one pass over the bitmap.
std::vector<bool> PaintedAreas(const TMapInfo &AMap)
{
    // Indexed by area number, so slot 0 stays unused and the vector has AreasCount() + 1 entries;
    // a negative count still gives the one unused slot.
    std::vector<bool> painted(size_t(qMax(AMap.AreasCount(), 0)) + 1, false);
    // The usual map paints every area, which the bitmap's own scan of its
    // runs tells in a fraction of a look-up per pixel: the checks run on
    // the main thread before an opened map is first painted.
    qint32 first = 0;
    if (AMap.AreasWithoutPixel(first) == 0) {
        std::fill(painted.begin() + 1, painted.end(), true);
        return painted;
    }
    // Otherwise each pixel is looked up, and area numbers of 0 or beyond the vector are ignored.
    for (int y = 0; y < AMap.Height(); ++y)
        for (int x = 0; x < AMap.Width(); ++x) {
            const qint32 area = AMap.GetAreaAt(QPoint(x, y));
            if (area > 0 && size_t(area) < painted.size())
                painted[size_t(area)] = true;
        }
    return painted;
}

class TChecks
{
public:
    explicit TChecks(const TScenarioInfo &AScenario) : FScenario(AScenario) {}

    QVector<TProblem> Run()
    {
        const QVector<TZoneInfo *> &zones = FScenario.GetZonesList();
        const std::vector<bool> painted = PaintedAreas(FScenario.Map());
        QHash<QString, int> titles; // folded title -> first zone with it
        for (const TZoneInfo *zone : zones) {
            const int id = zone->ID();
            CheckLinks(*zone, int(zones.size()));
            // A zone whose ID lies beyond the area count has no slot and so counts as having no
            // pixel.
            const bool hasPixel = size_t(id) < painted.size() && painted[size_t(id)];
            // The icon check runs only when the area has a pixel, so a zone reports at most one of
            // these two problems.
            if (!hasPixel)
                Add(ProblemCode::ZoneWithoutPixel, EditorTexts::ZoneWithoutPixel(id),
                    FPlaces.Place(LinksFile, QStringLiteral("Zona-") + QString::number(id), QString()), id);
            else if (FScenario.Map().GetAreaAt(zone->FPosition) != id)
                Add(ProblemCode::ZoneIconOutsideArea, EditorTexts::ZoneIconOutsideArea(id, zone->FPosition),
                    FPlaces.Place(IconsFile, QStringLiteral("Icons"), ZoneKey(id) + QStringLiteral("-X")), id);
            const QString title = zone->Title().trimmed();
            if (!title.isEmpty()) {
                // value() yields 0 for a title not seen yet, so the first zone with a title stays
                // the one later duplicates are reported against; zones 3 and 9 both titled "Port"
                // give one warning, on zone 9, naming zone 3.
                const int first = titles.value(title.toLower());
                if (first == 0) {
                    titles.insert(title.toLower(), id);
                } else {
                    // The title's place is the file of whichever text table holds
                    // "[Territories.Name].ZonaN", not a fixed file.
                    const QString key = QStringLiteral("[Territories.Name].") + ZoneKey(id);
                    Add(ProblemCode::ZoneTitleDuplicate, EditorTexts::ZoneTitleDuplicate(id, first, title),
                        CompletePlace(TProblemPlace(TitleFile(key), QString(), key)), id);
                }
            }
            if (!zone->FImage.isEmpty() && !PictureHeld(zone->FImage))
                Add(ProblemCode::ZonePictureMissing, EditorTexts::ZonePictureMissing(id, zone->FImage),
                    FPlaces.Place(InfoFile, QStringLiteral("Image"), ZoneKey(id)), id);
        }
        // Item problems carry no zone; they name the item instead and point at [main] Img of the
        // item's own ini under ":active:\goods".
        for (const TGoodsInfo *item : FScenario.Goods())
            if (!item->FImageSource.isEmpty() && !PictureHeld(item->FImageSource)) {
                TProblem problem(ProblemCode::ItemPictureMissing,
                                 EditorTexts::ItemPictureMissing(item->FIdentificator, item->FImageSource),
                                 FPlaces.Place(QStringLiteral(":active:\\goods\\") + item->FIdentificator
                                                   + QStringLiteral(".ini"),
                                               QStringLiteral("main"), QStringLiteral("Img")));
                problem.Item = item->FIdentificator;
                FProblems.append(problem);
            }
        return FProblems;
    }

private:
    void CheckLinks(const TZoneInfo &AZone, int AZones)
    {
        const int id = AZone.ID();
        const QString section = QStringLiteral("Zona-") + QString::number(id);
        for (int i = 0; i < AZone.FOutgoingZones.size(); ++i) {
            const int target = AZone.FOutgoingZones[i];
            const QString key = QString::number(i + 1);
            // Targets are zone numbers from 1 to the zone count, and the key is the link's
            // position from 1; with 40 zones, a target of 0 or 41 is out of the map.
            if (target < 1 || target > AZones)
                Add(ProblemCode::ZoneLinkOutOfMap, EditorTexts::ZoneLinkOutOfMap(id, target, AZones),
                    FPlaces.Place(LinksFile, section, key), id);
            else if (target == id)
                Add(ProblemCode::ZoneLinkToItself, EditorTexts::ZoneLinkToItself(id),
                    FPlaces.Place(LinksFile, section, key), id);
        }
    }

    // Every zone problem goes through here so that it carries the zone it is about.
    void Add(const QString &ACode, const QString &AMessage, const TProblemPlace &APlace, int AZone)
    {
        TProblem problem(ACode, AMessage, APlace);
        problem.Zone = AZone;
        FProblems.append(problem);
    }

    const TScenarioInfo &FScenario;
    TIniPlaces FPlaces;
    QVector<TProblem> FProblems;
};

} // namespace

QVector<TProblem> RunScenarioChecks(const TScenarioInfo &AScenario)
{
    return TChecks(AScenario).Run();
}
