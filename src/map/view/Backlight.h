#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QVector>

#include <functional>
#include <memory>

class QPainter;
class TGlobalMapBase;

// An area (of the territory bitmap) with the colour to outline it in.
struct TAreaInfo
{
    qint32 Area = 0;
    QColor Color;
};

// The extra areas an extended highlight outlines with its main area.
using TGetExtendedAreaList = std::function<QVector<TAreaInfo>(qint32 ParentArea)>;

// A highlight: a picture the map view draws over its window, placed in
// display pixels of the zoom level it was built at.
class TBacklightBase
{
public:
    TBacklightBase() = default;
    virtual ~TBacklightBase() = default;
    TBacklightBase(const TBacklightBase &) = delete;
    TBacklightBase &operator=(const TBacklightBase &) = delete;

    qint32 X() const { return FX; }
    qint32 Y() const { return FY; }
    virtual qint32 Width() const = 0;
    virtual qint32 Height() const = 0;
    // Draws the highlight with its top-left corner at AOffset + (X, Y).
    virtual void Draw(QPainter &Output, const QPoint &AOffset) const = 0;

protected:
    qint32 FX = 0;
    qint32 FY = 0;
};

// A highlight held as a picture with 8-bit alpha.
class TBacklightPngBase : public TBacklightBase
{
public:
    qint32 Width() const override { return FBacklight.width(); }
    qint32 Height() const override { return FBacklight.height(); }
    void Draw(QPainter &Output, const QPoint &AOffset) const override;
    // Format_ARGB32_Premultiplied; null before it was built.
    const QImage &Backlight() const { return FBacklight; }

protected:
    // A blank (transparent) picture covering ARect, in display pixels.
    void CreatePicture(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom);

    QImage FBacklight;
};

// The kind of highlight the view makes for the area under a point.
class TBacklightAuto : public TBacklightPngBase
{
public:
    qint32 Area() const { return FArea; }
    // Builds the picture for Area at the view's current zoom level.
    virtual void BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor) = 0;

protected:
    qint32 FArea = 0;
};

using TBacklightAutoGenerator = std::function<std::unique_ptr<TBacklightAuto>()>;

// A one-pixel line just outside the area's edge (not along the map's border).
class TBacklight : public TBacklightAuto
{
public:
    void BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor) override;
    const QColor &Color() const { return FColor; }

private:
    QColor FColor;
};

// The drawing state of an extended highlight. Alphas keep four classes of
// pixels apart: 0 empty, 255 an edge pixel of an area, the border alpha a
// pixel just outside an area, the fill alpha a filled pixel.
struct TBacklightPngWriter
{
    quint8 FBorderAlpha = 0;
    quint8 FFillAlpha = 0;
    QRgb FRGB = 0; // red, green and blue of FCurrentColor, alpha 0
    QColor FCurrentColor;
    QImage *Backlight = nullptr; // Format_ARGB32_Premultiplied
    qint32 X = 0;
    qint32 Y = 0;

    void SetBorderAlpha(quint8 Value);
    void SetFillAlpha(quint8 Value);
    void SetColor(const QColor &Value);
    // For a position reported just outside an area while facing Direct.
    void DoBorder(qint32 cX, qint32 cY, int Direct);
    // Fills each row between two edge pixels of one colour across empty pixels.
    void DoFill();

private:
    // Rows of Backlight, looked up once per picture rather than per pixel.
    QRgb *Row(qint32 AY);
    const QImage *FRowsOf = nullptr;
    uchar *FBits = nullptr;
    qsizetype FStride = 0;
};

// Outlines of a main area and of its extra areas, each two pixels wide
// (opaque on the edge, translucent outside), with a translucent fill.
class TExtendedBacklight : public TBacklightAuto
{
public:
    void BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor) override;

    quint8 BorderAlpha() const { return FBorderAlpha; }
    quint8 FillAlpha() const { return FFillAlpha; }
    // 255 becomes 254 and 0 becomes 1; a value equal to the fill alpha moves
    // one down (1 moves up to 2).
    void SetBorderAlpha(quint8 Value);
    // 255 becomes 254; a value equal to the border alpha moves one down (0
    // moves up to 1). 0 means no fill.
    void SetFillAlpha(quint8 Value);
    const TGetExtendedAreaList &GetExtendedAreaList() const { return FGetExtendedAreaList; }
    void SetGetExtendedAreaList(TGetExtendedAreaList AValue) { FGetExtendedAreaList = std::move(AValue); }

    bool FillOnlyMainArea = false;

private:
    quint8 FBorderAlpha = 136;
    quint8 FFillAlpha = 34;
    TGetExtendedAreaList FGetExtendedAreaList;
};
