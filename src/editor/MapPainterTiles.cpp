// The map painter's tiles: the zoom level's picture with its highlights,
// zone outlines, icons and labels drawn once into tiles, copied on repaint
// and drawn again only where something changed since. A paint of a large
// part checks what the tiles were drawn with, so no caller has to say what
// changed; only a drag step trusts them on the caller's word that nothing
// but the dragged icon moved. The current zone's link lines are never in
// the tiles: they are drawn over them, as the dragged icon is.
#include "editor/MainData.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "editor/ZoneBorders.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <limits>
#include <cstdlib>

namespace {

constexpr int TileWidth = 512;
constexpr int TileHeight = 256;
// 32 MB of tiles: two full-screen views.
constexpr int MaxTiles = 64;

// A highlight as the tiles show it.
struct THighlight {
    const void *Backlight = nullptr;
    QRect Rect; // display pixels
    qint64 Picture = 0;
    bool operator==(const THighlight &) const = default;
};
using THighlights = QVarLengthArray<THighlight, 4>;

THighlights HighlightsOf(const TEditGB &AView)
{
    THighlights highlights;
    for (int i = 0; i < AView.BacklightCount(); ++i) {
        const TBacklightBase *backlight = AView.Backlight(i);
        THighlight highlight;
        highlight.Backlight = backlight;
        highlight.Rect = QRect(backlight->X(), backlight->Y(), backlight->Width(), backlight->Height());
        if (const auto *png = dynamic_cast<const TBacklightPngBase *>(backlight))
            highlight.Picture = png->Backlight().cacheKey();
        highlights.append(highlight);
    }
    return highlights;
}

// Rows that start on cache lines: repaints copy rows out of the tiles, a
// drag step many short ones, and the heap places large blocks anywhere.
QImage AlignedImage(const QSize &ASize)
{
    constexpr size_t Alignment = 64;
    const qsizetype line = (qsizetype(ASize.width()) * 4 + qsizetype(Alignment) - 1) / qsizetype(Alignment) *
                           qsizetype(Alignment);
    const size_t bytes = size_t(line) * size_t(ASize.height());
    void *data = std::aligned_alloc(Alignment, std::max<size_t>(bytes, Alignment));
    if (data == nullptr)
        return QImage();
    return QImage(static_cast<uchar *>(data), ASize.width(), ASize.height(), line, QImage::Format_RGB32,
                  [](void *AData) { std::free(AData); }, data);
}

} // namespace

struct TMapPainter::TTiles {
    // What every tile depends on: when any of it changes, all are dropped.
    struct TKey {
        TLabelsKey Labels;
        int Zones = -1;
        int Scale = -1;
        qint64 Picture = 0;
        QSize PictureSize;
        const void *Borders = nullptr;
        qint64 BordersPicture = 0;
        qreal PixelRatio = 1;
        bool Declutter = false;
        bool operator==(const TKey &) const = default;
    };
    struct TTile {
        QImage Image;
        bool Valid = false;
        // The data's count of changes when last checked (never: beyond any).
        quint64 CheckedAt = std::numeric_limits<quint64>::max();
        quint64 Used = 0;
    };
    // A zone as the tiles show it.
    struct TZone {
        QPoint Position; // display pixels
        QRect Extent;    // display pixels; empty: in no tile (or not known)
        quint64 Serial = 0;
    };

    TKey Key;
    int Columns = 0;
    int Rows = 0;
    std::vector<TTile> Tiles;
    std::vector<TZone> Zones;
    THighlights Highlights;
    // The zones (from 1, in drawing order) that may reach into the tiles of
    // the paint under way.
    std::vector<int> Near;
    int Allocated = 0;
    quint64 Clock = 0;
    // From the last check on, the data's changes were all moves of the
    // floating zone's icon, up to the count ChainEnd: a tile checked within
    // the chain still holds.
    bool Chain = false;
    quint64 ChainStart = 0;
    quint64 ChainEnd = 0;

    // Pictures of dropped tiles, drawn over by the next tiles: fresh memory
    // is slow to touch the first time, and a zoom change drops them all.
    std::vector<QImage> Spare;

    void Reset(const TKey &AKey)
    {
        for (TTile &tile : Tiles)
            if (!tile.Image.isNull())
                Spare.push_back(std::move(tile.Image));
        Key = AKey;
        Columns = (AKey.PictureSize.width() + TileWidth - 1) / TileWidth;
        Rows = (AKey.PictureSize.height() + TileHeight - 1) / TileHeight;
        Tiles.assign(size_t(Columns) * size_t(Rows), TTile());
        Zones.assign(size_t(std::max(AKey.Zones, 0)), TZone());
        Highlights.clear();
        Allocated = 0;
        Chain = false;
    }

    QRect TileRect(int AIndex) const
    {
        return QRect((AIndex % Columns) * TileWidth, (AIndex / Columns) * TileHeight, TileWidth, TileHeight);
    }

    // Tiles over ARect (display pixels), clipped to the grid.
    template <typename TVisit>
    void ForTiles(const QRect &ARect, TVisit &&AVisit) const
    {
        if (ARect.isEmpty() || Columns == 0 || ARect.right() < 0 || ARect.bottom() < 0)
            return;
        const int left = std::max(0, ARect.left() / TileWidth);
        const int top = std::max(0, ARect.top() / TileHeight);
        const int right = std::min(Columns - 1, ARect.right() / TileWidth);
        const int bottom = std::min(Rows - 1, ARect.bottom() / TileHeight);
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                AVisit(y * Columns + x);
    }

    void Invalidate(const QRect &ARect)
    {
        ForTiles(ARect, [this](int AIndex) { Tiles[size_t(AIndex)].Valid = false; });
    }

    static TKey KeyOf(const TMapPainter &APainter, TMapView &AMap, qreal APixelRatio)
    {
        TEditGB &view = AMap;
        const QImage &picture = view.ScaledMap();
        TKey key;
        key.Labels = APainter.FLabelsKey;
        key.Zones = ZonesShown(AMap.Pictures());
        key.Scale = view.Scale();
        key.Picture = picture.cacheKey();
        key.PictureSize = picture.size();
        key.Borders = APainter.FZoneBorders;
        key.BordersPicture = APainter.FZoneBorders ? APainter.FZoneBorders->Overlay(view).cacheKey() : 0;
        key.PixelRatio = APixelRatio;
        key.Declutter = APainter.FDeclutter;
        return key;
    }
};

// Here, where the tiles are known.
TMapPainter::TMapPainter()
{
    LoadLogoIcon();
    FIconOnly.Valid = true;
    FIconOnly.Extent = QRect(-IconSize / 2, -IconSize / 2, IconSize, IconSize);
}

TMapPainter::~TMapPainter() = default;

void TMapPainter::DropTiles()
{
    if (FTiles)
        FTiles->Reset(TTiles::TKey());
}

void TMapPainter::SetTileCache(bool AOn)
{
    if (AOn && !FTiles)
        FTiles = std::make_unique<TTiles>();
    else if (!AOn)
        FTiles.reset();
}

void TMapPainter::SetFloatingZone(int AZone)
{
    if (AZone == FFloating)
        return;
    FFloating = AZone;
    // The tiles are checked again, the zone left out or put back in.
    if (FTiles)
        FTiles->Chain = false;
}

void TMapPainter::FloatingMoved(quint64 ABefore, quint64 AAfter)
{
    if (!FTiles)
        return;
    if (FTiles->Chain && ABefore == FTiles->ChainEnd && FFloating > 0)
        FTiles->ChainEnd = AAfter;
    else
        FTiles->Chain = false;
}

int TMapPainter::Floating(const TMapView &AMap) const
{
    return FFloating >= 1 && FFloating <= ZonesShown(AMap.Pictures()) ? FFloating : 0;
}

void TMapPainter::CheckTiles(TMapView &AMap, const QRect &ADisplay, qreal APixelRatio) const
{
    TTiles &tiles = *FTiles;
    TEditGB &view = AMap;
    const TScenarioInfo *scenario = AMap.Pictures().Data().Scenario();
    const TTiles::TKey key = TTiles::KeyOf(*this, AMap, APixelRatio);
    if (!(key == tiles.Key))
        tiles.Reset(key);
    PrepareDeclutter(AMap);

    THighlights highlights = HighlightsOf(view);
    if (highlights != tiles.Highlights) {
        for (const THighlight &highlight : tiles.Highlights)
            tiles.Invalidate(highlight.Rect);
        for (const THighlight &highlight : highlights)
            tiles.Invalidate(highlight.Rect);
        tiles.Highlights = std::move(highlights);
    }

    // The zones that may reach into the tiles shown: their labels are
    // looked at; any other zone only for a move, which may have taken it
    // out of these tiles (it is then in no tile until it is looked at).
    QRect shown;
    tiles.ForTiles(ADisplay, [&](int AIndex) { shown |= tiles.TileRect(AIndex); });
    const int floating = Floating(AMap);
    tiles.Near.clear();
    for (int k = 1; k <= key.Zones; ++k) {
        TTiles::TZone &drawn = tiles.Zones[size_t(k - 1)];
        const QPoint p = DisplayPoint(view, scenario->GetZonesList()[k - 1]->FPosition);
        if (k == floating) {
            // Drawn over the tiles while it floats.
            tiles.Invalidate(drawn.Extent);
            drawn.Position = p;
            drawn.Extent = QRect();
            continue;
        }
        if (!MayReach(p, shown)) {
            if (p != drawn.Position) {
                tiles.Invalidate(drawn.Extent);
                drawn.Position = p;
                drawn.Extent = QRect();
            }
            continue;
        }
        const TZoneLabels &labels = DrawnLabelsOf(AMap.Pictures().Data(), k);
        const QRect extent = labels.Extent.translated(p);
        if (p != drawn.Position || extent != drawn.Extent || labels.Serial != drawn.Serial) {
            tiles.Invalidate(drawn.Extent);
            tiles.Invalidate(extent);
            drawn.Position = p;
            drawn.Extent = extent;
            drawn.Serial = labels.Serial;
        }
        tiles.Near.push_back(k);
    }

    const quint64 changes = AMap.Pictures().Data().Changes();
    tiles.ForTiles(ADisplay, [&](int AIndex) { tiles.Tiles[size_t(AIndex)].CheckedAt = changes; });
    tiles.Chain = true;
    tiles.ChainStart = changes;
    tiles.ChainEnd = changes;
}

bool TMapPainter::TilesStillHold(TMapView &AMap, const QRect &ADisplay, qreal APixelRatio) const
{
    const TTiles &tiles = *FTiles;
    if (!tiles.Chain || AMap.Pictures().Data().Changes() != tiles.ChainEnd ||
        !(TTiles::KeyOf(*this, AMap, APixelRatio) == tiles.Key) || HighlightsOf(AMap) != tiles.Highlights)
        return false;
    bool hold = true;
    tiles.ForTiles(ADisplay, [&](int AIndex) {
        const TTiles::TTile &tile = tiles.Tiles[size_t(AIndex)];
        hold = hold && tile.Valid && tile.CheckedAt >= tiles.ChainStart && tile.CheckedAt <= tiles.ChainEnd;
    });
    return hold;
}

void TMapPainter::ComposeTile(TMapView &AMap, int AIndex, qreal APixelRatio) const
{
    TTiles &tiles = *FTiles;
    TTiles::TTile &tile = tiles.Tiles[size_t(AIndex)];
    if (tile.Image.isNull()) {
        // The tile used longest ago gives up its picture.
        if (tiles.Allocated >= MaxTiles) {
            TTiles::TTile *oldest = nullptr;
            for (TTiles::TTile &other : tiles.Tiles)
                if (!other.Image.isNull() && other.Used < tiles.Clock && (!oldest || other.Used < oldest->Used))
                    oldest = &other;
            if (oldest) {
                oldest->Image = QImage();
                oldest->Valid = false;
                --tiles.Allocated;
            }
        }
        const QSize size = QSize(TileWidth, TileHeight) * APixelRatio;
        while (!tiles.Spare.empty() && tile.Image.isNull()) {
            if (tiles.Spare.back().size() == size)
                tile.Image = std::move(tiles.Spare.back());
            tiles.Spare.pop_back();
        }
        if (tile.Image.isNull())
            tile.Image = AlignedImage(size);
        tile.Image.setDevicePixelRatio(APixelRatio);
        ++tiles.Allocated;
    }
    TEditGB &view = AMap;
    const QImage &picture = view.ScaledMap();
    const QRect rect = tiles.TileRect(AIndex);
    QPainter painter(&tile.Image);
    painter.translate(-rect.topLeft());
    painter.setClipRect(rect);
    // In the order a direct paint draws them.
    painter.drawImage(rect.topLeft(), picture, rect.intersected(picture.rect()));
    for (int i = 0; i < view.BacklightCount(); ++i)
        view.Backlight(i)->Draw(painter, QPoint(0, 0));
    painter.setBrush(Qt::black);
    painter.setPen(QColor(0, 255, 255));
    if (FZoneBorders)
        FZoneBorders->Paint(painter, view, QPoint(0, 0), rect);
    for (const int k : tiles.Near)
        if (tiles.Zones[size_t(k - 1)].Extent.intersects(rect))
            DrawZone(painter, DrawnLabelsOf(AMap.Pictures().Data(), k), tiles.Zones[size_t(k - 1)].Position, rect);
    tile.Valid = true;
}

void TMapPainter::PaintFromTiles(QPainter &APainter, TMapView &AMap, TMapLabels ALabels,
                                 const QRect &AExposed) const
{
    TEditGB &view = AMap;
    const QPaintDevice *device = APainter.device();
    const qreal ratio = device ? device->devicePixelRatio() : 1.0;
    const QPoint origin = Origin(view);
    const QRect kept = AExposed & PictureRect(AMap);
    const int floating = Floating(AMap);
    const bool small = qint64(kept.width()) * kept.height() < qint64(TileWidth) * TileHeight;
    PrepareLabels(AMap.Pictures().Data(), ALabels, ratio, !small || floating == 0);

    // Where the picture does not reach (beside the map, beyond the view's
    // window): drawn as ever.
    QRegion direct;
    if (kept != AExposed)
        direct = QRegion(AExposed) - kept;
    if (!kept.isEmpty()) {
        const QRect display = kept.translated(-origin);
        TTiles &tiles = *FTiles;
        if (small && floating == 0) {
            // A small paint is what an edit of one zone causes: drawn as
            // ever. The next larger paint finds what changed under the
            // tiles and draws those again.
            direct += kept;
        } else {
            // A drag step: the tiles under the dragged icon, checked when
            // the drag began, and the icon over them.
            if (!small || !TilesStillHold(AMap, display, ratio))
                CheckTiles(AMap, display, ratio);
            ++tiles.Clock;
            tiles.ForTiles(display, [&](int AIndex) {
                TTiles::TTile &tile = tiles.Tiles[size_t(AIndex)];
                if (!tile.Valid)
                    ComposeTile(AMap, AIndex, ratio);
                tile.Used = tiles.Clock;
                const QRect rect = tiles.TileRect(AIndex);
                const QRect part = rect & display;
                const QRect source = part.translated(-rect.topLeft());
                if (ratio == 1.0)
                    APainter.drawImage(part.topLeft() + origin, tile.Image, source);
                else
                    APainter.drawImage(QRectF(part.translated(origin)), tile.Image,
                                       QRectF(QPointF(source.topLeft()) * ratio, QSizeF(source.size()) * ratio));
            });
            if (floating > 0) {
                const QPoint p =
                    DisplayPoint(view, AMap.Pictures().Data().Scenario()->GetZonesList()[floating - 1]->FPosition) + origin;
                const TZoneLabels &labels = ZoneLabelsOf(AMap.Pictures().Data(), floating);
                if (labels.Extent.translated(p).intersects(kept))
                    DrawZone(APainter, labels, p, kept);
            }
            // Over the tiles, as the floating icon: they move with it.
            if (FLinkLines && CurrentZone(AMap) > 0) {
                APainter.save();
                APainter.setClipRect(kept, Qt::IntersectClip);
                DrawLinkLines(APainter, AMap, origin);
                APainter.restore();
            }
            DrawSelection(APainter, AMap, kept);
        }
    }
    if (direct.isEmpty())
        return;
    APainter.save();
    APainter.setClipRegion(direct, Qt::IntersectClip);
    PaintDirect(APainter, AMap, ALabels, -1, direct.boundingRect());
    APainter.restore();
}
