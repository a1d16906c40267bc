#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

class QPainter;
class TEditGB;
class TMainData;
class TMapPictures;
class TMapView;
class TZoneBorders;
class TZoneSelection;

// The labels the map editor can draw beside each zone's icon, in the order
// they are drawn.
enum TMapLabel : quint16 {
    mlID = 0x0001,
    mlName = 0x0002,
    mlLocation = 0x0004,
    mlControl = 0x0008,
    mlUnits = 0x0010,
    mlTerrainType = 0x0020,
    mlRecruits = 0x0040,
    mlArtifacts = 0x0080,
    mlMutants = 0x0100,
    mlMutantsActivity = 0x0200,
    mlUnitsToBlock = 0x0400,
};
Q_DECLARE_FLAGS(TMapLabels, TMapLabel)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMapLabels)

// The map as the editor paints it: the view at its zoom level with its
// highlights, the background object being moved or chosen, and every zone's
// icon with the checked labels. Shared by the map window and the command
// line's render.
class TMapPainter
{
public:
    // Loads the zone icon (FLogoIcon) through the graphic loader; without a
    // readable icon a round marker of the same size stands in, so that the
    // map stays readable.
    TMapPainter();
    ~TMapPainter();
    TMapPainter(const TMapPainter &) = delete;
    TMapPainter &operator=(const TMapPainter &) = delete;

    void LoadLogoIcon();
    // Keeps what it painted in tiles of the zoom level's picture, so that a
    // repaint copies them and draws only what changed since: for a window
    // that repaints often. Paints that show a background object's frame,
    // paints of the whole output and painters that scale are drawn as ever.
    void SetTileCache(bool AOn);
    // Every tile drawn again when it is next shown.
    void DropTiles();
    // The zone whose icon is being dragged (from 1; 0: none): drawn over the
    // others and kept out of the tiles, so that a drag step copies the tiles
    // under it and draws that zone alone.
    void SetFloatingZone(int AZone);
    // The floating zone's icon was moved and nothing else changed: the
    // data's count of changes went from ABefore to AAfter by that move.
    void FloatingMoved(quint64 ABefore, quint64 AAfter);
    // Zone outlines drawn over the picture while set (not owned; nullptr: none).
    void SetZoneBorders(TZoneBorders *ABorders) { FZoneBorders = ABorders; }
    // Lines from the current zone's icon to the icons of the zones it links
    // to, an arrow head where the other zone does not link back: drawn over
    // everything else while on (the default).
    void SetLinkLines(bool AOn) { FLinkLines = AOn; }
    // A window's selection of zones: while it holds several, each selected
    // icon is framed, over everything else (not owned; nullptr: none).
    void SetSelection(const TZoneSelection *ASelection) { FSelection = ASelection; }
    bool LinkLines() const { return FLinkLines; }
    // A zone's labels drawn only when none of their lines overlaps a line
    // of labels drawn before: the current zone's first, then in zone order.
    // Icons are all drawn. While a zone is dragged its labels are all drawn
    // and the others stay as they were; the choice is made again once it is
    // put down (a window repaints everything then).
    void SetDeclutter(bool AOn);
    bool Declutter() const { return FDeclutter; }
    const QImage &LogoIcon() const { return FLogoIcon; }
    bool LogoIconLoaded() const { return FLogoIconLoaded; }

    // Paints onto APainter, whose target covers the view's output. Nothing
    // is painted until the map is ready. ASelectedObject: the background
    // object whose frame is shown (-1: none); the one being dragged is drawn
    // with its frame whatever it is. AExposed (output pixels, empty: all)
    // limits the zones drawn to those whose icon or labels reach into it: a
    // window repaints a small part of a map of thousands of zones.
    void Paint(QPainter &APainter, TMapView &AMap, TMapLabels ALabels, int ASelectedObject = -1,
               const QRect &AExposed = QRect()) const;

    // The output pixels zone AZone's (from 1) icon and labels cover at the
    // view's zoom, with the link lines that end at its icon: a window
    // redraws only these when the icon moves.
    QRect ZoneBounds(const TMapView &AMap, TMapLabels ALabels, int AZone) const;
    // The zone whose highlight the view shows (from 1; 0: none): the current
    // zone, whose links are drawn and whose labels come first.
    static int CurrentZone(const TMapView &AMap);
    // The output rectangles of the label lines a paint with ALabels draws,
    // zone by zone (decluttering applied).
    QVector<QRect> LabelRects(TMapView &AMap, TMapLabels ALabels) const;
    // Output position of a map point at the view's zoom and scroll position.
    static QPoint OutputPoint(const TMapView &AMap, const QPoint &AMapPoint);
    // The zones drawn: those of the scenario that have an area on the map.
    static int ZonesShown(const TMapPictures &APictures);
    // The output pixels the zoom level's picture covers (empty until the
    // map is ready), and the same where its pixels are all opaque: a paint
    // covers whatever lies beneath there, and nothing needs filling first.
    static QRect PictureRect(TMapView &AMap);
    static QRect OpaqueRect(TMapView &AMap);
    // The output pixels the background object being moved and its frame
    // cover (empty: none is moved): a window redraws only these when it moves.
    static QRect ActiveObjectBounds(TMapView &AMap);

    // The label lines of zone AZone (from 1), in drawing order.
    static QStringList ZoneLabels(const TMainData &AData, int AZone, TMapLabels ALabels);
    // Labels by their identifiers, separated by commas: id, name, location,
    // control, units, terrain, artifacts, recruits, mutants, activity,
    // block. Throws EBaseException naming an unknown identifier.
    static TMapLabels ParseLabels(const QString &AIdentifiers);
    static QString LabelIdentifiers();

    // Checked when the editor starts.
    static constexpr TMapLabel DefaultLabels[] = {mlID, mlName, mlControl, mlUnits, mlTerrainType};
    static TMapLabels Defaults();

    static const QString LogoIconPath;
    static constexpr int IconSize = 30;
    // The frame of a selected icon.
    static const QColor SelectionColor;
    static constexpr int LabelStep = 20;
    static constexpr int LabelPixelSize = 12;

private:
    // What every zone's labels depend on besides the zone itself: when any
    // of it changes, every zone's labels are laid out again.
    struct TLabelsKey {
        const void *Data = nullptr;
        quint64 ProjectLoads = 0;
        const void *Scenario = nullptr;
        const void *Map = nullptr;
        const void *Game = nullptr;
        quint64 Texts = 0;
        int Labels = -1;
        quint64 Font = 0; // which of the label fonts made (FFont)
        qreal PixelRatio = 1;
        bool operator==(const TLabelsKey &) const = default;
    };
    // The values of one zone its labels show; titles and names come from
    // the text tables (TLabelsKey::Texts).
    struct TZoneKey {
        const void *Zone = nullptr;
        const void *State = nullptr;
        const void *Location = nullptr;
        const void *Terrain = nullptr;
        const void *Owner = nullptr;
        int Artifacts = 0;
        std::array<int, 4> Recruits {};
        std::array<int, 4> Troops {};
        std::array<int, 4> Mutants {};
        int Activity = 0;
        int Block = 0;
        bool operator==(const TZoneKey &) const = default;
    };
    // A label line as drawn: its band with the text on it, made when it is
    // first drawn (decluttering measures every zone's lines, a window draws
    // few), and where it lies relative to the zone's position.
    struct TLabelLine {
        QString Text;
        mutable QImage Image;
        QRect Rect;
    };
    // One zone's labels laid out: a repaint draws them, or skips the zone
    // when Extent misses the exposed rectangle, without any text work.
    struct TZoneLabels {
        bool Valid = false;
        TZoneKey Key;
        QRect Extent; // icon and bands, relative to the zone's position
        quint64 Serial = 0; // which layout: tiles tell an old one from this
        QVarLengthArray<TLabelLine, 6> Lines;
    };

    struct TTiles;
    // A link line in display pixels: from the edge of one icon to the edge
    // of the other.
    struct TLinkLine {
        QPointF From;
        QPointF To;
        bool OneWay = false;
        int Zone = 0; // the zone it goes to
    };
    // What the decluttering was worked out from: when any of it changes,
    // it is worked out again.
    struct TDeclutterZone {
        QPoint Position; // display pixels
        quint64 Serial = 0;
        bool operator==(const TDeclutterZone &) const = default;
    };

    void PaintDirect(QPainter &APainter, TMapView &AMap, TMapLabels ALabels, int ASelectedObject,
                     const QRect &AExposed) const;
    void PaintFromTiles(QPainter &APainter, TMapView &AMap, TMapLabels ALabels, const QRect &AExposed) const;
    // The tiles over ADisplay made current: the picture, highlights and
    // zones they show checked against what they were drawn with.
    void CheckTiles(TMapView &AMap, const QRect &ADisplay, qreal APixelRatio) const;
    // Nothing but the floating zone changed since the tiles over ADisplay
    // were checked, and they are all there: a drag step copies them.
    bool TilesStillHold(TMapView &AMap, const QRect &ADisplay, qreal APixelRatio) const;
    // The floating zone when it is one of the zones drawn, else 0.
    int Floating(const TMapView &AMap) const;
    void ComposeTile(TMapView &AMap, int AIndex, qreal APixelRatio) const;
    // Zone AZone's icon and label lines at output position AAt, those that
    // meet AExposed (empty: all).
    void DrawZone(QPainter &APainter, const TZoneLabels &ALabels, const QPoint &AAt, const QRect &AExposed) const;
    // How far below its position a zone's lines may reach.
    int LabelsBottom() const;
    // A zone at AAt may reach into ARect: everything of it lies right of and
    // below its icon's top-left corner, at most LabelsBottom below AAt.
    // Zones that may not are passed over without looking at their labels.
    bool MayReach(const QPoint &AAt, const QRect &ARect) const
    {
        return AAt.x() - IconSize / 2 <= ARect.right() && AAt.y() - IconSize / 2 <= ARect.bottom() &&
               AAt.y() + LabelsBottom() >= ARect.top();
    }
    // A map point at the view's zoom, and where display pixel (0, 0) lies on
    // the output.
    static QPoint DisplayPoint(const TEditGB &AView, const QPoint &AMapPoint);
    static QPoint Origin(const TEditGB &AView);
    // AFont: the application's font looked at again (not on a drag step,
    // where the next larger paint does it).
    void PrepareLabels(const TMainData &AData, TMapLabels ALabels, qreal APixelRatio, bool AFont = true) const;
    const TZoneLabels &ZoneLabelsOf(const TMainData &AData, int AZone) const;
    // The labels a paint draws for AZone: none while decluttering hides them.
    const TZoneLabels &DrawnLabelsOf(const TMainData &AData, int AZone) const;
    // Works out again which zones' labels are hidden, when anything they
    // depend on changed; after PrepareLabels.
    void PrepareDeclutter(TMapView &AMap) const;
    QImage LabelImage(const QString &ALine) const;
    std::vector<TLinkLine> LinkLinesOf(const TMapView &AMap) const;
    // Output pixels a link line covers with its arrow head.
    static QRect LinkLineBounds(const TLinkLine &ALine, const QPoint &AOrigin);
    void DrawLinkLines(QPainter &APainter, const TMapView &AMap, const QPoint &AOrigin) const;
    void DrawSelection(QPainter &APainter, const TMapView &AMap, const QRect &AExposed) const;

    QImage FLogoIcon;
    TZoneBorders *FZoneBorders = nullptr;
    const TZoneSelection *FSelection = nullptr;
    bool FLogoIconLoaded = false;
    mutable TLabelsKey FLabelsKey;
    mutable QFont FFontBase;
    mutable QFont FFont;
    mutable quint64 FFonts = 0; // the label fonts made

    mutable int FLineHeight = 0;
    mutable int FLineAscent = 0;
    mutable std::vector<TZoneLabels> FZoneLabels;
    // Lines by their text: owners, terrains and counts repeat over thousands of zones.
    mutable QHash<QString, QImage> FLabelImages;
    // Their widths: an edit of many zones lays out their labels again.
    mutable QHash<QString, int> FLabelWidths;
    mutable quint64 FLayouts = 0;
    std::unique_ptr<TTiles> FTiles;
    int FFloating = 0;
    bool FLinkLines = true;
    bool FDeclutter = false;
    // Zones whose labels decluttering hides (index: zone - 1), what that was
    // worked out from, and the labels of such a zone: its icon alone.
    mutable std::vector<char> FHidden;
    mutable std::vector<TDeclutterZone> FDeclutterZones;
    mutable int FDeclutterCurrent = -1;
    TZoneLabels FIconOnly;
};
