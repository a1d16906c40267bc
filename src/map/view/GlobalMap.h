#pragma once

#include "map/AreaTracer.h"
#include "map/BitMapFileData.h"
#include "map/view/Backlight.h"
#include "map/view/ScrollGraphic.h"

#include <QColor>
#include <QImage>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class QPainter;

// What a unique object covers of the full-size picture, and where.
class TUniqueObject
{
public:
    QImage SavedUnder; // the covered pixels, format of the full-size picture
    qint32 X = 0;      // map pixels
    qint32 Y = 0;
};

// The territory bitmap, the highlights, the unique objects and the output
// offset of the map view; area look-ups and outline tracing.
class TGlobalMapBase : public TScrollGraphic
{
public:
    TGlobalMapBase() = default;
    ~TGlobalMapBase() override;

    // The bitmap's value at Pos (map pixels), 0 without bitmap.
    qint32 GetAreaAt(const QPoint &Pos) const { return FBitMap ? FBitMap->GetAreaAt(Pos) : 0; }
    QPoint GetAreaCenter(qint32 Area) const { return FBitMap ? FBitMap->GetAreaCenter(Area) : QPoint(0, 0); }
    // Traces the area under (X, Y) in map pixels and reports display pixels.
    void PathArea(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback) const;
    // The same from the centre of Area.
    void PathArea(qint32 Area, bool UseAround, const TPathAreaCallback &Callback) const;
    // PathArea with a callback the compiler can inline.
    template <typename TReport>
    void PathAreaWith(qint32 X, qint32 Y, bool UseAround, TReport &&AReport) const;

    // A highlight that stays until removed, drawn before the automatic one.
    int AddCustomBacklight(std::unique_ptr<TBacklightBase> ABacklight);
    // None for an index outside 0 to CustomBacklightCount - 1.
    TBacklightBase *GetCustomBacklight(int Index) const;
    // Replaces (and frees) a custom highlight; a bad index stores nothing.
    void SetCustomBacklight(int Index, std::unique_ptr<TBacklightBase> ABacklight);
    // Takes a custom highlight out of the list without freeing it.
    std::unique_ptr<TBacklightBase> ExtractCustomBacklight(int Index);
    virtual void DeleteCustomBacklight(int Index);
    // Highlights the area under Pos (map pixels).
    virtual void SetBacklight(const QPoint &Pos, const QColor &Color) = 0;
    virtual void RefreshScales() {}

    int CustomBacklightCount() const { return int(FBacklightList.size()) - (FAutoBacklight >= 0 ? 1 : 0); }
    // Every highlight in drawing order, the automatic one last.
    int BacklightCount() const { return int(FBacklightList.size()); }
    TBacklightBase *Backlight(int AIndex) const;
    TBacklightAuto *AutoBacklight() const;

    // Size of the current zoom level's picture.
    virtual qint32 ScaleWidth() const = 0;
    virtual qint32 ScaleHeight() const = 0;
    qint32 AreasCount() const { return FBitMap ? FBitMap->AreasCount() : 0; }
    TBitMapFileData *BitMap() const { return FBitMap; }
    bool BitmapOwner() const { return FBitmapOwner; }
    const TUniqueObject *UniqueObject(const QString &AID) const;
    int UniqueObjectsCount() const { return int(FUniqueObjects.size()); }

    // Where the window is drawn on the output, output pixels.
    qint32 OutX() const { return FOffsetX; }
    qint32 OutY() const { return FOffsetY; }
    void SetOutX(qint32 AValue) { FOffsetX = AValue; }
    void SetOutY(qint32 AValue) { FOffsetY = AValue; }

protected:
    // Frees the bitmap when it is owned and takes ABitMap (none allowed).
    void ReplaceBitMap(TBitMapFileData *ABitMap, bool AOwner);

    qint32 FAutoBacklight = -1; // index of the automatic highlight, always the last entry
    std::vector<std::unique_ptr<TBacklightBase>> FBacklightList;
    QMap<QString, std::shared_ptr<TUniqueObject>> FUniqueObjects; // upper-case identifiers
    TBitMapFileData *FBitMap = nullptr;
    bool FBitmapOwner = false;
    qint32 FOffsetX = 0;
    qint32 FOffsetY = 0;

private:
    // The bitmap's pixels seen through the view's size: positions outside
    // the view are outside, positions beyond the bitmap read 0.
    template <typename TPixel>
    struct TViewGrid
    {
        AreaTracer::TGrid<TPixel> Bits;
        qint32 Width;
        qint32 Height;

        bool Inside(qint32 X, qint32 Y) const { return quint32(X) < quint32(Width) && quint32(Y) < quint32(Height); }
        qint32 Raw(qint32 X, qint32 Y) const { return Bits.At(X, Y); }
        qint32 At(qint32 X, qint32 Y) const { return Inside(X, Y) ? Bits.At(X, Y) : 0; }
    };
};

// The map view: the picture and its scaled copies, drawing onto a painter,
// the highlight of the area under a point, unique objects stamped into the
// picture.
class TGlobalMap : public TGlobalMapBase
{
public:
    explicit TGlobalMap(QPainter *AOutput = nullptr);
    ~TGlobalMap() override;

    // The painter UpdateImage draws on (not owned; may change per paint).
    QPainter *Output() const { return FOutput; }
    void SetOutput(QPainter *AOutput) { FOutput = AOutput; }

    // A picture file and a map.bt file, both through the file manager.
    void Load(const QString &AMap, const QString &ABitMap, qint32 AOutWidth, qint32 AOutHeight);
    // AMapName and ABitMapName, when given, name the files in errors.
    void Load(QIODevice &AMap, QIODevice &ABitMap, qint32 AOutWidth, qint32 AOutHeight,
              const QString &AMapName = QString(), const QString &ABitMapName = QString());

    void SetScale(qint32 Value) override;
    // The window and the highlights onto the output.
    void UpdateImage() override;
    void SetBacklight(const QPoint &Pos, const QColor &Color) override;
    void StopBacklight();
    const TBacklightAutoGenerator &BacklightGenerator() const { return FBacklightGenerator; }
    void SetBacklightGenerator(TBacklightAutoGenerator AValue) { FBacklightGenerator = std::move(AValue); }

    // Stamps AObject into the full-size picture at (X, Y), or moves the
    // object of that identifier (letter case ignored). Scaled pictures are
    // not updated: call RefreshScales.
    void SetUniqueObject(qint32 X, qint32 Y, const QString &ID, const QImage &AObject);
    // Restores the picture under the object and forgets it.
    void DeleteUniqueObject(const QString &ID);
    // Drops every scaled picture; the current level is made again from the
    // full-size picture when it is next drawn.
    void RefreshScales() override;

    qint32 ScaleWidth() const override;
    qint32 ScaleHeight() const override;
    // The picture of the current zoom level, made on first use; null when
    // there is nothing to show.
    const QImage &ScaledMap();

protected:
    // Entry 0 is the full-size picture (Format_RGB32 or
    // Format_ARGB32_Premultiplied); entry s the picture of zoom level s, made
    // from entry 0 when first needed and kept until RefreshScales.
    std::vector<std::shared_ptr<QImage>> FMap;
    TBacklightAutoGenerator FBacklightGenerator;
    QPainter *FOutput = nullptr;

    // Formats a painter draws on quickly; others are converted in place.
    static void PrepareMapPicture(QImage &APicture);
};

template <typename TReport>
void TGlobalMapBase::PathAreaWith(qint32 X, qint32 Y, bool UseAround, TReport &&AReport) const
{
    const bool fullScale = FScale == 0;
    auto report = [&](qint32 AX, qint32 AY, TDirection ADirection) -> bool {
        if (fullScale)
            return AReport(AX, AY, ADirection);
        return AReport(ConvertToCurrentScale(AX), ConvertToCurrentScale(AY), ADirection);
    };
    auto trace = [&](const auto &AGrid) {
        using TPixel = std::remove_cv_t<std::remove_pointer_t<decltype(AGrid.Pixels)>>;
        AreaTracer::Trace(TViewGrid<TPixel>{AGrid, FWidth, FHeight}, X, Y, UseAround, report);
    };
    if (FBitMap)
        AreaTracer::VisitGrid(*FBitMap, trace);
    else
        trace(AreaTracer::TGrid<quint8>{nullptr, 0, 0});
}
