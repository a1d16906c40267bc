#pragma once

#include "map/AreaTracer.h"
#include "map/BitMapFileData.h"
#include "map/view/Backlight.h"
#include "map/view/MapImage.h"
#include "map/view/ScrollGraphic.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;
class QPainter;

// One view of a map image: its highlights and output offset, area look-ups
// and outline tracing at the view's zoom level. The image may be shared with
// other views; this one follows its changes.
class TGlobalMapBase : public TScrollGraphic
{
public:
    // A view of AImage, or of an image of its own.
    explicit TGlobalMapBase(std::shared_ptr<TMapImage> AImage = nullptr);
    ~TGlobalMapBase() override;

    TMapImage &Image() const { return *FImage; }
    const std::shared_ptr<TMapImage> &SharedImage() const { return FImage; }

    // The bitmap's value at Pos (map pixels), 0 without bitmap.
    qint32 GetAreaAt(const QPoint &Pos) const { return FImage->GetAreaAt(Pos); }
    QPoint GetAreaCenter(qint32 Area) const { return FImage->GetAreaCenter(Area); }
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
    qint32 AreasCount() const { return FImage->AreasCount(); }
    TBitMapFileData *BitMap() const { return FImage->BitMap(); }
    const TUniqueObject *UniqueObject(const QString &AID) const { return FImage->UniqueObject(AID); }
    int UniqueObjectsCount() const { return FImage->UniqueObjectsCount(); }

    // Where the window is drawn on the output, output pixels.
    qint32 OutX() const { return FOffsetX; }
    qint32 OutY() const { return FOffsetY; }
    void SetOutX(qint32 AValue) { FOffsetX = AValue; }
    void SetOutY(qint32 AValue) { FOffsetY = AValue; }

protected:
    // The image changed (TMapImage::TChange flags): the size is taken, the
    // automatic highlight of a replaced bitmap goes, scaled copies of a
    // changed picture are made again when next drawn.
    virtual void ImageChanged(int AChanges);

    std::shared_ptr<TMapImage> FImage;
    TSubscription FImageChanged;
    qint32 FAutoBacklight = -1; // index of the automatic highlight, always the last entry
    std::vector<std::unique_ptr<TBacklightBase>> FBacklightList;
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

// The map view: the picture's scaled copies, drawing onto a painter, the
// highlight of the area under a point.
class TGlobalMap : public TGlobalMapBase
{
public:
    explicit TGlobalMap(QPainter *AOutput = nullptr);
    // A view of an image other views may show too.
    explicit TGlobalMap(std::shared_ptr<TMapImage> AImage, QPainter *AOutput = nullptr);
    ~TGlobalMap() override;

    // The painter UpdateImage draws on (not owned; may change per paint).
    QPainter *Output() const { return FOutput; }
    void SetOutput(QPainter *AOutput) { FOutput = AOutput; }

    // A picture file and a map.bt file, both through the file manager, into
    // the image (TMapImage::Load); the output takes the size given.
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

    // Drops every scaled picture; the current level is made again from the
    // full-size picture when it is next drawn.
    void RefreshScales() override;
    // The full-size picture (the image's).
    const std::shared_ptr<QImage> &MapWithoutScale() const { return FImage->Picture(); }

    qint32 ScaleWidth() const override;
    qint32 ScaleHeight() const override;
    // The picture of the current zoom level, made on first use; null when
    // there is nothing to show.
    const QImage &ScaledMap();

protected:
    // Entry s is the picture of zoom level s (from 1), made from the
    // full-size picture when first needed and kept until RefreshScales.
    std::vector<std::shared_ptr<QImage>> FScaled;
    TBacklightAutoGenerator FBacklightGenerator;
    QPainter *FOutput = nullptr;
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
    if (const TBitMapFileData *bitmap = FImage->BitMap())
        AreaTracer::VisitGrid(*bitmap, trace);
    else
        trace(AreaTracer::TGrid<quint8>{nullptr, 0, 0});
}
