/*
 * Paints the map editor's overlay on the terrain picture: zone icons, their label lines, the links
 * out of the highlighted zone, frames of background objects and of a multi-zone selection. Label
 * work is cached behind keys. PrepareLabels checks the project, font, texts and pixel ratio, and
 * resets the per-zone cache when any of them change. ZoneLabelsOf rebuilds one zone's lines only
 * when its own values change, and LabelImage renders each distinct text once. With declutter on,
 * PrepareDeclutter hides zones whose lines would overlap lines already placed. Map pixels become
 * output pixels through DisplayPoint and Origin.
 */
#include "editor/MapPainter.h"

#include "config/TextTables.h"
#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "editor/ZoneBorders.h"
#include "editor/ZoneSelection.h"
#include "map/view/GraphicLoader.h"
#include "support/Exceptions.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A one-way link's arrow head.
constexpr qreal ArrowLength = 11;
constexpr qreal ArrowHalfWidth = 5;

// Ties a label flag to its command-line identifier. ParseLabels, LabelIdentifiers and ZoneLabels
// all walk LabelNames.
struct TLabelName {
    TMapLabel Label;
    const char *Identifier;
};

// Drawing order, with the command line's identifiers.
constexpr std::array<TLabelName, 11> LabelNames = {{
    {mlID, "id"},
    {mlName, "name"},
    {mlLocation, "location"},
    {mlControl, "control"},
    {mlUnits, "units"},
    {mlTerrainType, "terrain"},
    {mlRecruits, "recruits"},
    {mlArtifacts, "artifacts"},
    {mlMutants, "mutants"},
    {mlMutantsActivity, "activity"},
    {mlUnitsToBlock, "block"},
}};

QString Counts(const TRecruits &ACounts)
{
    return EditorTexts::LabelCounts(ACounts.V1(), ACounts.V2(), ACounts.V3(), ACounts.V4());
}

QString TitleAndIdentificator(const QString &ATitle, const QString &AIdentificator)
{
    return EditorTexts::LabelTitleAndIdentificator(ATitle, AIdentificator);
}

// The stand-in for a missing zone icon: a dark disc with a light ring.
QImage RoundMarker()
{
    // Premultiplied ARGB is the same format LoadLogoIcon converts a loaded icon to, so the marker
    // and a real icon draw the same way.
    QImage marker(TMapPainter::IconSize, TMapPainter::IconSize, QImage::Format_ARGB32_Premultiplied);
    marker.fill(Qt::transparent);
    QPainter painter(&marker);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(240, 240, 240), 2));
    painter.setBrush(QColor(30, 30, 30, 220));
    painter.drawEllipse(QRectF(3, 3, 24, 24));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawEllipse(QRectF(12, 12, 6, 6));
    return marker;
}

// A frame of a background object at the view's zoom, in output pixels.
QRect DisplayRect(const TEditGB &AView, const QRect &ARect, const QPoint &AOrigin)
{
    // At scale 0 the frame's map pixels are used as they are, only moved by the origin.
    if (AView.Scale() == 0)
        return ARect.translated(AOrigin);
    const int left = AView.ConvertToCurrentScale(ARect.left());
    const int top = AView.ConvertToCurrentScale(ARect.top());
    // Right and bottom are converted from the exclusive end (left + width) and 1 is then taken
    // off. Frames that meet in map pixels therefore still meet at any zoom, without a gap or an
    // overlap.
    const int right = AView.ConvertToCurrentScale(ARect.left() + ARect.width());
    const int bottom = AView.ConvertToCurrentScale(ARect.top() + ARect.height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).translated(AOrigin);
}

void DrawFrame(QPainter &APainter, const QRect &ARect)
{
    APainter.setBrush(Qt::NoBrush);
    // Shrunk by one pixel so a one-pixel outline stays inside the rectangle. The brush goes back
    // to black, the brush PaintDirect keeps for the rest of its paint.
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    APainter.setBrush(Qt::black);
}

} // namespace

const QColor TMapPainter::SelectionColor(255, 220, 0);

const QString TMapPainter::LogoIconPath = QStringLiteral("gfx\\icons\\map\\Unknown-Neutral.png");

void TMapPainter::LoadLogoIcon()
{
    // Any std::exception from loading counts as not loaded, and a null picture does too. Either
    // way RoundMarker takes the icon's place.
    try {
        FLogoIcon = LoadGraphic(LogoIconPath);
        FLogoIconLoaded = !FLogoIcon.isNull();
    } catch (const std::exception &) {
        FLogoIconLoaded = false;
    }
    if (!FLogoIconLoaded)
        FLogoIcon = RoundMarker();
    else if (FLogoIcon.format() != QImage::Format_ARGB32_Premultiplied)
        FLogoIcon.convertTo(QImage::Format_ARGB32_Premultiplied);
}

TMapLabels TMapPainter::Defaults()
{
    TMapLabels labels;
    for (TMapLabel label : DefaultLabels)
        labels |= label;
    return labels;
}

QString TMapPainter::LabelIdentifiers()
{
    QStringList names;
    for (const TLabelName &name : LabelNames)
        names.append(QString::fromLatin1(name.Identifier));
    return names.join(QLatin1Char(','));
}

TMapLabels TMapPainter::ParseLabels(const QString &AIdentifiers)
{
    TMapLabels labels;
    // Identifiers match after trimming and lower-casing, and empty parts are skipped. For example
    // " Name,,ID " gives mlName | mlID. An empty string gives no labels, and any unknown part
    // raises with the list of known identifiers.
    for (const QString &part : AIdentifiers.split(QLatin1Char(','))) {
        const QString identifier = part.trimmed().toLower();
        if (identifier.isEmpty())
            continue;
        bool known = false;
        for (const TLabelName &name : LabelNames)
            if (identifier == QLatin1String(name.Identifier)) {
                labels |= name.Label;
                known = true;
            }
        if (!known)
            throw EBaseException(EditorTexts::UnknownLabel(part.trimmed(), LabelIdentifiers()));
    }
    return labels;
}

QStringList TMapPainter::ZoneLabels(const TMainData &AData, int AZone, TMapLabels ALabels)
{
    QStringList lines;
    const TScenarioInfo *scenario = AData.Scenario();
    // Zone numbers are 1-based. Without a project, or with a number out of range, no lines are
    // returned.
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return lines;
    const TZoneInfo *zone = scenario->GetZonesList()[AZone - 1];
    const TGameData *game = AData.GameData();
    // Game state is used only when game data exists and covers this zone. Otherwise the control,
    // units, mutants, activity and block lines stay empty.
    const TZoneData *state = game && AZone <= game->ZonesCount() ? game->GetZoneData(AZone) : nullptr;
    for (const TLabelName &name : LabelNames) {
        if (!ALabels.testFlag(name.Label))
            continue;
        QString text;
        switch (name.Label) {
        case mlID:
            text = QString::number(AZone);
            break;
        case mlName:
            text = zone->Title();
            break;
        case mlLocation:
            if (zone->FLocation)
                text = TitleAndIdentificator(zone->FLocation->Title(), zone->FLocation->Identificator());
            break;
        case mlControl:
            if (state && state->Owner())
                text = TitleAndIdentificator(state->Owner()->Info()->Name(), state->Owner()->Identificator());
            break;
        case mlUnits:
            if (state)
                text = EditorTexts::LabelUnits(Counts(state->Troops()));
            break;
        case mlTerrainType:
            if (zone->FTerrainType)
                text = TitleAndIdentificator(zone->FTerrainType->Title(), zone->FTerrainType->Identificator());
            break;
        case mlRecruits:
            text = EditorTexts::LabelRecruits(Counts(zone->FRecruits));
            break;
        case mlArtifacts:
            // All the artifact levels present are joined into one line, in the order low, medium,
            // high.
            if (zone->FArtifacts.Contains(atLow))
                text += EditorTexts::LabelArtifactLow();
            if (zone->FArtifacts.Contains(atMedium))
                text += EditorTexts::LabelArtifactMedium();
            if (zone->FArtifacts.Contains(atHigh))
                text += EditorTexts::LabelArtifactHigh();
            break;
        case mlMutants:
            if (state)
                text = EditorTexts::LabelMutants(Counts(state->Mutants()));
            break;
        case mlMutantsActivity:
            if (state)
                text = EditorTexts::LabelMutantsActivity(state->FActiveMutantsPercent);
            break;
        case mlUnitsToBlock:
            if (state)
                text = EditorTexts::LabelUnitsToBlock(state->FNeedUnitsForBlockUpActiveMutants);
            break;
        }
        // An empty line still takes its place, so the lines below stay put.
        lines.append(text);
    }
    return lines;
}

void TMapPainter::PrepareLabels(const TMainData &AData, TMapLabels ALabels, qreal APixelRatio, bool AFont) const
{
    const TScenarioInfo *scenario = AData.Scenario();
    // The key records everything that makes every zone's lines stale at once. A zone's own values
    // are checked later, in ZoneLabelsOf.
    TLabelsKey key;
    key.Data = &AData;
    key.ProjectLoads = AData.ProjectLoads();
    key.Scenario = scenario;
    key.Map = scenario ? &scenario->Map() : nullptr;
    key.Game = AData.GameData();
    key.Texts = TextTablesGeneration();
    key.Labels = ALabels.toInt();
    // The application's font at the labels' size, made again only when the
    // application's font changes: this runs on every drag step.
    if (FFonts == 0 || AFont) {
        const QFont base;
        if (FFonts == 0 || !base.isCopyOf(FFontBase)) {
            ++FFonts;
            FFontBase = base;
            FFont = base;
            FFont.setPixelSize(LabelPixelSize);
        }
    }
    // The key holds the generation number rather than the font, so comparing keys stays cheap.
    key.Font = FFonts;
    key.PixelRatio = APixelRatio;
    const int zones = scenario ? int(scenario->GetZonesList().size()) : 0;
    // An unchanged key with one cache entry per zone means nothing needs rebuilding.
    if (key == FLabelsKey && int(FZoneLabels.size()) == zones)
        return;
    // Rendered images, widths and metrics depend only on the font, the pixel ratio and the texts.
    // Other key changes keep them and reset only the per-zone lines.
    if (key.Font != FLabelsKey.Font || key.PixelRatio != FLabelsKey.PixelRatio || key.Texts != FLabelsKey.Texts) {
        FLabelImages.clear();
        FLabelWidths.clear();
        const QFontMetrics metrics(FFont);
        FLineHeight = metrics.height();
        FLineAscent = metrics.ascent();
    }
    FLabelsKey = key;
    // Default-constructed entries, one per zone. ZoneLabelsOf indexes this vector directly.
    FZoneLabels.assign(size_t(zones), TZoneLabels());
}

const TMapPainter::TZoneLabels &TMapPainter::ZoneLabelsOf(const TMainData &AData, int AZone) const
{
    // Requires AZone in 1..FZoneLabels.size(), so PrepareLabels must have run since the zone list
    // last changed.
    TZoneLabels &labels = FZoneLabels[size_t(AZone - 1)];
    const TZoneInfo *zone = AData.Scenario()->GetZonesList()[AZone - 1];
    const TGameData *game = AData.GameData();
    const TZoneData *state = game && AZone <= game->ZonesCount() ? game->GetZoneData(AZone) : nullptr;
    // Collects every value ZoneLabels reads for this zone. The state-based fields are filled only
    // when there is a state.
    TZoneKey key;
    key.Zone = zone;
    key.State = state;
    key.Location = zone->FLocation;
    key.Terrain = zone->FTerrainType;
    key.Artifacts = zone->FArtifacts.Mask();
    const auto counts = [](const TRecruits &ACounts) {
        return std::array<int, 4> {ACounts.V1(), ACounts.V2(), ACounts.V3(), ACounts.V4()};
    };
    key.Recruits = counts(zone->FRecruits);
    if (state) {
        key.Owner = state->Owner();
        key.Troops = counts(state->Troops());
        key.Mutants = counts(state->Mutants());
        key.Activity = state->FActiveMutantsPercent;
        key.Block = state->FNeedUnitsForBlockUpActiveMutants;
    }
    if (labels.Valid && labels.Key == key)
        return labels;

    labels.Valid = true;
    labels.Key = key;
    // Each rebuild gets a fresh serial from FLayouts. PrepareDeclutter compares serials to notice
    // that a zone's lines have changed.
    labels.Serial = ++FLayouts;
    labels.Lines.clear();
    // The extent starts as the icon square centred on the zone's point and grows by each line's
    // band, so it bounds everything DrawZone draws for the zone.
    labels.Extent = QRect(-IconSize / 2, -IconSize / 2, IconSize, IconSize);
    int y = 0;
    const QFontMetrics metrics(FFont);
    for (const QString &line : ZoneLabels(AData, AZone, TMapLabels::fromInt(FLabelsKey.Labels))) {
        // An empty line draws nothing but still takes its place.
        if (!line.isEmpty()) {
            auto width = FLabelWidths.constFind(line);
            if (width == FLabelWidths.constEnd()) {
                // Past 20000 entries the whole width cache is dropped rather than trimmed.
                if (FLabelWidths.size() > 20000) // only a bound on the memory
                    FLabelWidths.clear();
                width = FLabelWidths.insert(line, metrics.horizontalAdvance(line));
            }
            // The band LabelImage makes for it.
            const QRect rect(-2, y, *width + 4, FLineHeight);
            labels.Lines.append(TLabelLine {line, QImage(), rect});
            labels.Extent |= rect;
        }
        // y grows for empty lines too. For example, the lines "3", "", "Forest" put bands at y = 0
        // and y = 2 * LabelStep.
        y += LabelStep;
    }
    return labels;
}

const TMapPainter::TZoneLabels &TMapPainter::DrawnLabelsOf(const TMainData &AData, int AZone) const
{
    // A hidden zone gets FIconOnly in place of its lines. An FHidden too short for the zone, as
    // before any declutter pass, leaves it shown.
    if (FDeclutter && size_t(AZone - 1) < FHidden.size() && FHidden[size_t(AZone - 1)])
        return FIconOnly;
    return ZoneLabelsOf(AData, AZone);
}

void TMapPainter::SetDeclutter(bool AOn)
{
    FDeclutter = AOn;
    // Emptied so that the size checks in PrepareDeclutter fail and the next pass starts from
    // scratch.
    FHidden.clear();
    FDeclutterZones.clear();
}

void TMapPainter::PrepareDeclutter(TMapView &AMap) const
{
    if (!FDeclutter)
        return;
    const TEditGB &view = AMap;
    const TMainData &data = AMap.Pictures().Data();
    const int zones = ZonesShown(AMap.Pictures());
    const int floating = Floating(AMap);
    const int current = CurrentZone(AMap);
    // Every zone's place and lines are looked at: hiding one zone's labels
    // may uncover another's anywhere down the order. A zone being dragged
    // counts where it was: a drag step repaints it alone, so the others
    // must stay as they are until it is put down.
    const QVector<TZoneInfo *> &list = data.Scenario()->GetZonesList();
    const auto zoneNow = [&](int k) {
        return TDeclutterZone {DisplayPoint(view, list[k - 1]->FPosition), ZoneLabelsOf(data, k).Serial};
    };
    // Looked at on every paint: compared in place, made anew only on a change.
    bool same = FDeclutterZones.size() == size_t(zones) && current == FDeclutterCurrent &&
                FHidden.size() == size_t(zones);
    for (int k = 1; same && k <= zones; ++k)
        same = k == floating || zoneNow(k) == FDeclutterZones[size_t(k - 1)];
    if (same)
        return;
    // When the stored list already has the right size, the floating zone keeps its stored pre-drag
    // place. Otherwise every zone, the floating one included, is taken as it is now.
    const bool known = FDeclutterZones.size() == size_t(zones);
    if (!known)
        FDeclutterZones.assign(size_t(zones), TDeclutterZone());
    for (int k = 1; k <= zones; ++k)
        if (k != floating || !known)
            FDeclutterZones[size_t(k - 1)] = zoneNow(k);
    FDeclutterCurrent = current;
    // Every zone starts out shown, and place marks the ones it hides.
    FHidden.assign(size_t(zones), 0);

    // The lines drawn so far, found through a grid of cells about a line's
    // size, so that each zone looks at its neighbours only.
    constexpr int CellWidth = 128;
    constexpr int CellHeight = 32;
    // A grid covering the scaled view, with one cell more in each direction. For example, a width
    // of 1000 gives 1000 / 128 + 1 = 8 columns.
    const int columns = std::max(1, view.ScaleWidth() / CellWidth + 1);
    const int rows = std::max(1, view.ScaleHeight() / CellHeight + 1);
    std::vector<QVarLengthArray<int, 4>> cells(size_t(columns) * size_t(rows));
    std::vector<QRect> drawn;
    const auto forCells = [&](const QRect &ARect, auto &&AVisit) {
        // Rectangles off the grid clamp into the edge cells, so lines beyond the view are still
        // checked against each other.
        const int left = std::clamp(ARect.left() / CellWidth, 0, columns - 1);
        const int right = std::clamp(ARect.right() / CellWidth, 0, columns - 1);
        const int top = std::clamp(ARect.top() / CellHeight, 0, rows - 1);
        const int bottom = std::clamp(ARect.bottom() / CellHeight, 0, rows - 1);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (!AVisit(cells[size_t(y) * size_t(columns) + size_t(x)]))
                    return false;
        return true;
    };
    // A zone is placed whole or hidden whole. If any of its lines meets a line already drawn, none
    // of its lines are added to the grid.
    const auto place = [&](int k) {
        const TZoneLabels &labels = ZoneLabelsOf(data, k);
        const QPoint p = FDeclutterZones[size_t(k - 1)].Position;
        for (const TLabelLine &line : labels.Lines) {
            const QRect rect = line.Rect.translated(p);
            const bool free = forCells(rect, [&](const QVarLengthArray<int, 4> &ACell) {
                for (int other : ACell)
                    if (drawn[size_t(other)].intersects(rect))
                        return false;
                return true;
            });
            if (!free) {
                FHidden[size_t(k - 1)] = 1;
                return;
            }
        }
        for (const TLabelLine &line : labels.Lines) {
            const QRect rect = line.Rect.translated(p);
            const int index = int(drawn.size());
            drawn.push_back(rect);
            forCells(rect, [index](QVarLengthArray<int, 4> &ACell) {
                ACell.append(index);
                return true;
            });
        }
    };
    // The highlighted zone is placed first, onto an empty grid, so its labels are always shown.
    if (current > 0)
        place(current);
    for (int k = 1; k <= zones; ++k)
        if (k != current)
            place(k);
}

int TMapPainter::CurrentZone(const TMapView &AMap)
{
    const TBacklightAuto *highlight = AMap.AutoBacklight();
    const int zone = highlight ? highlight->Area() : 0;
    // The highlighted area, or 0 when there is none or it is past the zones shown.
    return zone >= 1 && zone <= ZonesShown(AMap.Pictures()) ? zone : 0;
}

QVector<QRect> TMapPainter::LabelRects(TMapView &AMap, TMapLabels ALabels) const
{
    QVector<QRect> rects;
    if (!AMap.Pictures().MapReady() || AMap.Pictures().Data().Scenario() == nullptr)
        return rects;
    // Uses the pixel ratio of the last paint, since there is no device here.
    PrepareLabels(AMap.Pictures().Data(), ALabels, FLabelsKey.PixelRatio, false);
    PrepareDeclutter(AMap);
    const int floating = Floating(AMap);
    for (int k = 1; k <= ZonesShown(AMap.Pictures()); ++k) {
        const QPoint p = OutputPoint(AMap, AMap.Pictures().Data().Scenario()->GetZonesList()[k - 1]->FPosition);
        // The floating zone always reports all its lines, as PaintDirect draws it.
        const TZoneLabels &labels = k == floating ? ZoneLabelsOf(AMap.Pictures().Data(), k) : DrawnLabelsOf(AMap.Pictures().Data(), k);
        for (const TLabelLine &line : labels.Lines)
            rects.append(line.Rect.translated(p));
    }
    return rects;
}

std::vector<TMapPainter::TLinkLine> TMapPainter::LinkLinesOf(const TMapView &AMap) const
{
    std::vector<TLinkLine> lines;
    // Link lines exist only when FLinkLines is on and a zone is highlighted.
    const int current = FLinkLines ? CurrentZone(AMap) : 0;
    if (current == 0)
        return lines;
    const TEditGB &view = AMap;
    const QVector<TZoneInfo *> &zones = AMap.Pictures().Data().Scenario()->GetZonesList();
    const int shown = ZonesShown(AMap.Pictures());
    const QPointF from = DisplayPoint(view, zones[current - 1]->FPosition);
    for (const int to : zones[current - 1]->FOutgoingZones) {
        // Targets out of range and links back to the zone itself are skipped.
        if (to < 1 || to > shown || to == current)
            continue;
        const QPointF target = DisplayPoint(view, zones[to - 1]->FPosition);
        const QPointF d = target - from;
        const qreal length = std::hypot(d.x(), d.y());
        // Icons that touch or overlap show the link by themselves.
        if (length <= IconSize)
            continue;
        const QPointF unit = d / length;
        TLinkLine line;
        // Both ends are pulled back by half an icon along the line, so the line runs from icon
        // edge to icon edge.
        line.From = from + unit * (IconSize / 2.0);
        line.To = target - unit * (IconSize / 2.0);
        // A link is one-way when the target does not link back.
        line.OneWay = !zones[to - 1]->FOutgoingZones.contains(current);
        line.Zone = to;
        lines.push_back(line);
    }
    return lines;
}

QRect TMapPainter::LinkLineBounds(const TLinkLine &ALine, const QPoint &AOrigin)
{
    // The arrow's wings and the dark edge under the line reach beyond the ends.
    const qreal margin = ArrowHalfWidth + 3;
    // normalized handles lines that run left or up.
    return QRectF(ALine.From, ALine.To)
        .normalized()
        .adjusted(-margin, -margin, margin, margin)
        .toAlignedRect()
        .translated(AOrigin);
}

void TMapPainter::DrawLinkLines(QPainter &APainter, const TMapView &AMap, const QPoint &AOrigin) const
{
    const std::vector<TLinkLine> lines = LinkLinesOf(AMap);
    if (lines.empty())
        return;
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, false);
    APainter.translate(AOrigin);
    // A wide line drawn as thin ones side by side, not smoothed: the raster
    // engine has a fast path for those, where a wide or smoothed stroke cost
    // a drag step fifty times the rest of its paint. The dark edges keep the
    // line visible on a light or aqua terrain.
    QPen edge(QColor(20, 20, 20), 1);
    edge.setCosmetic(true);
    QPen middle(TMapView::ColorLinks, 1);
    middle.setCosmetic(true);
    // Every line's edges first, then every middle, then the arrow heads:
    // one call per pen instead of four pen changes per line, and a crossing
    // keeps both middles visible.
    std::vector<QLineF> edges, middles;
    edges.reserve(lines.size() * 2);
    middles.reserve(lines.size() * 2);
    std::vector<std::array<QPointF, 3>> heads;
    for (const TLinkLine &line : lines) {
        const QPointF d = line.To - line.From;
        // Never divides by zero: LinkLinesOf dropped every line no longer than IconSize before
        // shortening it by IconSize.
        const QPointF unit = d / std::hypot(d.x(), d.y());
        const QPointF normal(-unit.y(), unit.x());
        // A one-way line ends where its arrow head begins.
        const QLineF centre(line.From, line.OneWay ? line.To - unit * ArrowLength : line.To);
        // Side by side across the axis the line runs less along: no gaps.
        const QPointF across = std::abs(d.x()) >= std::abs(d.y()) ? QPointF(0, 1) : QPointF(1, 0);
        // Four one-pixel lines across the axis, at -2, -1, 0 and +1: dark at the outside offsets
        // and ColorLinks at the two inner ones.
        edges.push_back(centre.translated(-across * 2));
        edges.push_back(centre.translated(across));
        middles.push_back(centre.translated(-across));
        middles.push_back(centre);
        if (line.OneWay) {
            // The head is a triangle with its tip at To and a base ArrowLength back,
            // ArrowHalfWidth to each side.
            const QPointF base = line.To - unit * ArrowLength;
            heads.push_back({line.To, base + normal * ArrowHalfWidth, base - normal * ArrowHalfWidth});
        }
    }
    APainter.setPen(edge);
    APainter.drawLines(edges.data(), int(edges.size()));
    APainter.setPen(middle);
    APainter.drawLines(middles.data(), int(middles.size()));
    APainter.setPen(edge);
    APainter.setBrush(TMapView::ColorLinks);
    for (const auto &head : heads)
        APainter.drawPolygon(head.data(), 3);
    APainter.restore();
}

QImage TMapPainter::LabelImage(const QString &ALine) const
{
    auto found = FLabelImages.constFind(ALine);
    if (found != FLabelImages.constEnd())
        return found.value();
    // White on black, as the canvas's brush fills behind the text, with the
    // band reaching 2 pixels either side: legible on any terrain. Drawn
    // once into an opaque picture, a line costs one copy per repaint.
    const QFont &font = FFont;
    const qreal ratio = FLabelsKey.PixelRatio;
    const QSize size(QFontMetrics(font).horizontalAdvance(ALine) + 4, FLineHeight);
    // Made in device pixels with the ratio set, so it draws at its logical size. For example, at
    // ratio 2 a 40-pixel line gives a 44-pixel band held as 88 device pixels.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        // The baseline sits at the ascent, so the text's top meets the band's top.
        painter.drawText(QPointF(2, FLineAscent), ALine);
    }
    // Only a bound on the memory: the zones keep the lines they show.
    if (FLabelImages.size() > 20000)
        FLabelImages.clear();
    FLabelImages.insert(ALine, image);
    return image;
}

QPoint TMapPainter::DisplayPoint(const TEditGB &AView, const QPoint &AMapPoint)
{
    return QPoint(AView.ConvertToCurrentScale(AMapPoint.x()), AView.ConvertToCurrentScale(AMapPoint.y()));
}

QPoint TMapPainter::Origin(const TEditGB &AView)
{
    // The output position of map point (0, 0): the window's offset less the scaled scroll
    // position.
    return QPoint(AView.OutX(), AView.OutY()) - DisplayPoint(AView, QPoint(AView.CurrX(), AView.CurrY()));
}

QPoint TMapPainter::OutputPoint(const TMapView &AMap, const QPoint &AMapPoint)
{
    return Origin(AMap) + DisplayPoint(AMap, AMapPoint);
}

int TMapPainter::ZonesShown(const TMapPictures &APictures)
{
    const TScenarioInfo *scenario = APictures.Data().Scenario();
    // The smaller of the bitmap's areas and the zone list, so no zone without an area and no area
    // without a zone is drawn.
    return scenario ? std::min<int>(APictures.Image().AreasCount(), int(scenario->GetZonesList().size())) : 0;
}

QRect TMapPainter::PictureRect(TMapView &AMap)
{
    if (!AMap.Pictures().MapReady())
        return QRect();
    TEditGB &view = AMap;
    const QRect window(view.OutX(), view.OutY(), view.OutWidth(), view.OutHeight());
    // The part of the window the scaled map covers once placed at the origin.
    return window & view.ScaledMap().rect().translated(Origin(view));
}

QRect TMapPainter::OpaqueRect(TMapView &AMap)
{
    // Empty when the scaled map has an alpha channel, since then nothing under it is known to be
    // hidden.
    return AMap.Pictures().MapReady() && !AMap.ScaledMap().hasAlphaChannel() ? PictureRect(AMap) : QRect();
}

QRect TMapPainter::ActiveObjectBounds(TMapView &AMap)
{
    const TBackgroundObjectEditor *active = AMap.Pictures().ActiveBackgroundObject();
    if (active == nullptr || !AMap.Pictures().MapReady())
        return QRect();
    TEditGB &view = AMap;
    // The picture is scaled on its own and may reach a pixel beyond its
    // frame at another zoom level.
    return DisplayRect(view, active->Rectangle, Origin(view)).adjusted(-1, -1, 1, 1);
}

QRect TMapPainter::ZoneBounds(const TMapView &AMap, TMapLabels ALabels, int AZone) const
{
    const TScenarioInfo *scenario = AMap.Pictures().Data().Scenario();
    if (scenario == nullptr || AZone < 1 || AZone > scenario->GetZonesList().size())
        return QRect();
    PrepareLabels(AMap.Pictures().Data(), ALabels, FLabelsKey.PixelRatio, false);
    const QPoint p = OutputPoint(AMap, scenario->GetZonesList()[AZone - 1]->FPosition);
    QRect bounds = ZoneLabelsOf(AMap.Pictures().Data(), AZone).Extent.translated(p);
    const QPoint origin = Origin(AMap);
    // For the highlighted zone every link line counts. For any other zone, only the lines that end
    // at it count.
    const bool current = CurrentZone(AMap) == AZone;
    for (const TLinkLine &line : LinkLinesOf(AMap))
        if (current || line.Zone == AZone)
            bounds |= LinkLineBounds(line, origin);
    return bounds;
}

void TMapPainter::Paint(QPainter &APainter, TMapView &AMap, TMapLabels ALabels, int ASelectedObject,
                        const QRect &AExposed) const
{
    if (!AMap.Pictures().MapReady())
        return;
    // A frame is drawn between the picture and the icons: such paints are
    // not kept.
    if (FTiles && !AExposed.isEmpty() && ASelectedObject < 0 && AMap.Pictures().ActiveBackgroundObject() == nullptr &&
        APainter.worldTransform().type() <= QTransform::TxTranslate)
        PaintFromTiles(APainter, AMap, ALabels, AExposed);
    else
        PaintDirect(APainter, AMap, ALabels, ASelectedObject, AExposed);
}

int TMapPainter::LabelsBottom() const
{
    // The lowest a zone's labels can reach below its point: the number of label flags set times
    // LabelStep, plus one line's height, and never less than half an icon.
    return std::max(IconSize / 2, int(qPopulationCount(quint16(FLabelsKey.Labels))) * LabelStep + FLineHeight);
}

void TMapPainter::DrawZone(QPainter &APainter, const TZoneLabels &ALabels, const QPoint &AAt,
                           const QRect &AExposed) const
{
    // An empty exposed rectangle means the whole zone is drawn.
    const bool all = AExposed.isEmpty();
    const QRect icon(AAt - QPoint(IconSize / 2, IconSize / 2), QSize(IconSize, IconSize));
    if (all || icon.intersects(AExposed))
        APainter.drawImage(icon.topLeft(), FLogoIcon);
    for (const TLabelLine &line : ALabels.Lines) {
        const QRect rect = line.Rect.translated(AAt);
        if (all || rect.intersects(AExposed)) {
            // The image is fetched on first draw and kept in the line, so later paints skip the
            // cache lookup.
            if (line.Image.isNull())
                line.Image = LabelImage(line.Text);
            APainter.drawImage(rect.topLeft(), line.Image);
        }
    }
}

void TMapPainter::PaintDirect(QPainter &APainter, TMapView &AMap, TMapLabels ALabels, int ASelectedObject,
                              const QRect &AExposed) const
{
    TEditGB &view = AMap;
    // UpdateImage draws to the view's output. That output is pointed at APainter for the call and
    // then put back.
    QPainter *previous = view.Output();
    view.SetOutput(&APainter);
    view.UpdateImage();
    view.SetOutput(previous);

    APainter.save();
    APainter.setBrush(Qt::black);
    APainter.setPen(QColor(0, 255, 255));
    const QPoint origin = Origin(view);
    if (FZoneBorders)
        FZoneBorders->Paint(APainter, view, origin, AExposed);

    // The background object being moved is drawn on its own.
    const auto &objects = AMap.Pictures().BackgroundObjects();
    if (TBackgroundObjectEditor *active = AMap.Pictures().ActiveBackgroundObject()) {
        const QRect frame = DisplayRect(view, active->Rectangle, origin);
        if (view.Scale() == 0) {
            APainter.drawImage(frame.topLeft(), active->Image);
        } else {
            // The scaled picture is made at the image's size at the current zoom.
            active->GenerateScale(view.ConvertToCurrentScale(active->Image.width()),
                                  view.ConvertToCurrentScale(active->Image.height()));
            APainter.drawImage(frame.topLeft(), active->Scaled);
        }
        DrawFrame(APainter, frame);
    } else if (ASelectedObject >= 0 && size_t(ASelectedObject) < objects.size()) {
        DrawFrame(APainter, DisplayRect(view, objects[size_t(ASelectedObject)]->Rectangle, origin));
    }

    const TScenarioInfo *scenario = AMap.Pictures().Data().Scenario();
    if (scenario == nullptr) {
        // Restored before returning, to balance the save above.
        APainter.restore();
        return;
    }
    const QPaintDevice *device = APainter.device();
    // Labels are made at the device's pixel ratio, or at 1 when the painter has no device.
    PrepareLabels(AMap.Pictures().Data(), ALabels, device ? device->devicePixelRatio() : 1.0);
    PrepareDeclutter(AMap);
    const int zones = ZonesShown(AMap.Pictures());
    const bool all = AExposed.isEmpty();
    const int floating = Floating(AMap);
    const auto draw = [&](int k) {
        const QPoint p = DisplayPoint(view, scenario->GetZonesList()[k - 1]->FPosition) + origin;
        // Two tests against the exposed rectangle before drawing: MayReach on the zone's point,
        // then the zone's full extent.
        if (!all && !MayReach(p, AExposed))
            return;
        const TZoneLabels &labels =
            k == floating ? ZoneLabelsOf(AMap.Pictures().Data(), k) : DrawnLabelsOf(AMap.Pictures().Data(), k);
        if (!all && !labels.Extent.translated(p).intersects(AExposed))
            return;
        DrawZone(APainter, labels, p, AExposed);
    };
    for (int k = 1; k <= zones; ++k)
        if (k != floating)
            draw(k);
    // The icon being dragged lies over the others.
    if (floating > 0)
        draw(floating);
    // Link lines and selection frames come after every zone, so they lie over the icons and
    // labels.
    DrawLinkLines(APainter, AMap, origin);
    DrawSelection(APainter, AMap, AExposed);
    APainter.restore();
}

void TMapPainter::DrawSelection(QPainter &APainter, const TMapView &AMap, const QRect &AExposed) const
{
    if (FSelection == nullptr || !FSelection->Several())
        return;
    const QVector<TZoneInfo *> &list = AMap.Pictures().Data().Scenario()->GetZonesList();
    const int zones = ZonesShown(AMap.Pictures());
    const QPoint origin = Origin(AMap);
    // A light frame with a dark edge outside, a little off the icon: seen on any terrain.
    std::vector<QRect> light, dark;
    for (const int k : FSelection->Zones()) {
        if (k > zones)
            break;
        const QPoint p = origin + DisplayPoint(AMap, list[k - 1]->FPosition);
        // A frame a little outside the icon. Two light rectangles one pixel apart and a dark one a
        // pixel outside them make a two-pixel light frame with a dark edge.
        const QRect frame(p - QPoint(IconSize / 2 + 2, IconSize / 2 + 2), QSize(IconSize + 3, IconSize + 3));
        if (!AExposed.isEmpty() && !frame.adjusted(-1, -1, 1, 1).intersects(AExposed))
            continue;
        light.push_back(frame);
        light.push_back(frame.adjusted(1, 1, -1, -1));
        dark.push_back(frame.adjusted(-1, -1, 1, 1));
    }
    if (light.empty())
        return;
    APainter.save();
    APainter.setRenderHint(QPainter::Antialiasing, false);
    APainter.setBrush(Qt::NoBrush);
    // Pen width 0 is a cosmetic one-pixel pen.
    APainter.setPen(QPen(QColor(20, 20, 20), 0));
    APainter.drawRects(dark.data(), int(dark.size()));
    APainter.setPen(QPen(SelectionColor, 0));
    APainter.drawRects(light.data(), int(light.size()));
    APainter.restore();
}
