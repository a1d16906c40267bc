/*
 * Builds highlight pictures for a map view. TBacklight is a plain opaque outline of one area.
 * TExtendedBacklight draws two-pixel outlines of a main area and its extra areas, plus a
 * translucent fill. Both kinds trace each outline once to find its bounding rectangle in display
 * pixels, make a transparent picture one pixel larger on every side, then trace again to draw. The
 * extended kind draws through TBacklightPngWriter, whose alpha values keep empty, edge, outside
 * and filled pixels apart so that DoFill can find the runs lying between two edge pixels of one
 * colour.
 */
#include "map/view/Backlight.h"

#include "map/AreaSizeCalculator.h"
#include "map/AreaTracer.h"
#include "map/MapTexts.h"
#include "map/view/GlobalMap.h"
#include "support/Exceptions.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

// TAreaSizeCalculator::CalculateAreaSize over the view's tracer (astOuter
// or astOuterWithUnbound), with the widening inlined: a highlight is built
// on every zone selection.
void WidenOverArea(const TGlobalMapBase &AMap, TRect &ARect, const QPoint &AStart, bool AUnbound)
{
    // The rectangle starts from ARect, so successive calls grow one rectangle over several areas;
    // a trace that reports nothing leaves it unchanged.
    qint32 l = ARect.Left, t = ARect.Top, r = ARect.Right, b = ARect.Bottom;
    AMap.PathAreaWith(AStart.x(), AStart.y(), AUnbound, [&](qint32 X, qint32 Y, TDirection) {
        l = std::min(l, X);
        t = std::min(t, Y);
        r = std::max(r, X);
        b = std::max(b, Y);
        return true;
    });
    ARect = TRect{l, t, r, b};
}

// First column from AX on whose pixel is not 0 (empty pixels are all 0).
inline qint32 SkipEmpty(const QRgb *ARow, qint32 AX, qint32 AWidth)
{
    // Tests four 32-bit pixels at once as two 64-bit words (pixels AX to AX+1 and AX+2 to AX+3);
    // memcpy reads them at any alignment. The loop below settles the last up to three pixels and
    // the word that stopped this one.
    while (AX + 4 <= AWidth) {
        quint64 a, b;
        std::memcpy(&a, ARow + AX, 8);
        std::memcpy(&b, ARow + AX + 2, 8);
        if ((a | b) != 0)
            break;
        AX += 4;
    }
    while (AX < AWidth && ARow[AX] == 0)
        ++AX;
    return AX;
}

// 255 and 0 are reserved for edge pixels and empty ones.
quint8 OwnAlpha(quint8 AValue, quint8 AOther, bool AIsBorder)
{
    // E.g. border 255 against fill 34 becomes 254, and border 0 becomes 1.
    if (AValue == 255)
        AValue = 254;
    if (AIsBorder && AValue == 0)
        AValue = 1;
    // A clash moves one down, except from the lowest allowed value, which moves up: fill 34
    // against border 34 becomes 33, border 1 against fill 1 becomes 2, and fill 1 against border 1
    // becomes 0 (no fill).
    if (AValue == AOther)
        AValue = AValue == (AIsBorder ? 1 : 0) ? AValue + 1 : AValue - 1;
    return AValue;
}

} // namespace

void TBacklightPngBase::Draw(QPainter &Output, const QPoint &AOffset) const
{
    if (!FBacklight.isNull())
        Output.drawImage(AOffset + QPoint(FX, FY), FBacklight);
}

void TBacklightPngBase::CreatePicture(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom)
{
    // The position is set even when no picture is made.
    FX = ALeft;
    FY = ATop;
    FBacklight = QImage();
    // The bounds are inclusive, so the width is ARight - ALeft + 1.
    if (ARight < ALeft || ABottom < ATop)
        return; // nothing was traced
    FBacklight = QImage(ARight - ALeft + 1, ABottom - ATop + 1, QImage::Format_ARGB32_Premultiplied);
    if (FBacklight.isNull())
        throw EInOutError(MapTexts::NoMemoryForHighlight(ARight - ALeft + 1, ABottom - ATop + 1));
    // A new QImage is not cleared; 0 is the empty pixel that SkipEmpty and the alpha classes rely
    // on.
    FBacklight.fill(0);
}

void TBacklight::BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor)
{
    FColor = AColor;
    FArea = Area;
    FBacklight = QImage();
    const QPoint centre = Map.GetAreaCenter(Area);
    TRect rect = TAreaSizeCalculator::EmptyRect(Map.ScaleWidth(), Map.ScaleHeight());
    WidenOverArea(Map, rect, centre, false);
    // One pixel of margin on each side around the traced rectangle.
    CreatePicture(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    if (FBacklight.isNull())
        return;
    // Forced opaque, so the straight value equals its premultiplied form.
    const QRgb colour = FColor.rgb() | 0xFF000000u;
    const qint32 width = FBacklight.width(), height = FBacklight.height();
    Map.PathAreaWith(centre.x(), centre.y(), false, [&](qint32 X, qint32 Y, TDirection) {
        const qint32 x = X - FX, y = Y - FY;
        // The unsigned compare rejects negative and too-large positions in one test.
        if (quint32(x) < quint32(width) && quint32(y) < quint32(height))
            reinterpret_cast<QRgb *>(FBacklight.scanLine(y))[x] = colour;
        return true;
    });
}

void TBacklightPngWriter::SetBorderAlpha(quint8 Value)
{
    // Adjusted against the current fill alpha, so the order of the two setters matters.
    FBorderAlpha = OwnAlpha(Value, FFillAlpha, true);
}

void TBacklightPngWriter::SetFillAlpha(quint8 Value)
{
    FFillAlpha = OwnAlpha(Value, FBorderAlpha, false);
}

void TBacklightPngWriter::SetColor(const QColor &Value)
{
    // Skips recomputing FRGB when the colour is unchanged.
    if (Value == FCurrentColor)
        return;
    FCurrentColor = Value;
    FRGB = Value.rgb() & 0x00FFFFFFu;
}

QRgb *TBacklightPngWriter::Row(qint32 AY)
{
    // Fetches the pointer and stride again when the picture is another one or its data moved;
    // afterwards bits() and constBits() agree.
    if (FRowsOf != Backlight || FBits != Backlight->constBits()) {
        FBits = Backlight->bits();
        FStride = Backlight->bytesPerLine();
        FRowsOf = Backlight;
    }
    return reinterpret_cast<QRgb *>(FBits + AY * FStride);
}

void TBacklightPngWriter::DoBorder(qint32 cX, qint32 cY, int Direct)
{
    const qint32 width = Backlight->width(), height = Backlight->height();
    qint32 x = cX - X, y = cY - Y;
    if (quint32(x) >= quint32(width) || quint32(y) >= quint32(height))
        throw EBaseException(MapTexts::HighlightOutside());
    // Only an empty pixel takes the translucent border colour, so an edge pixel or an earlier
    // outline there is kept.
    QRgb &outside = Row(y)[x];
    if (qAlpha(outside) == 0)
        outside = qPremultiply(FRGB | (QRgb(FBorderAlpha) << 24));
    // One step clockwise from the facing direction is the area's own edge pixel.
    const int inward = (Direct + 1) & 3;
    x += AreaTracer::StepX[inward];
    y += AreaTracer::StepY[inward];
    if (quint32(x) >= quint32(width) || quint32(y) >= quint32(height))
        throw EBaseException(MapTexts::HighlightOutside());
    // The edge pixel is always written opaque, over any outside pixel a neighbouring outline left
    // there.
    Row(y)[x] = FRGB | 0xFF000000u;
}

void TBacklightPngWriter::DoFill()
{
    const qint32 width = Backlight->width(), height = Backlight->height();
    const QRgb fill = QRgb(FFillAlpha) << 24;
    // Fills begin and end at opaque pixels, which premultiplying leaves as
    // they are, so comparing premultiplied pixels decides exactly as
    // comparing straight ones would.
    QRgb remembered = 0;
    // p is the first pixel after the remembered one, or -1 when no run is open; it is reset per
    // row, so the first pixel of a row always opens a run.
    for (qint32 y = 0; y < height; ++y) {
        QRgb *row = Row(y);
        qint32 p = -1;
        // Pixels of alpha 0 are skipped (a highlight's are all 0: those go fast).
        for (qint32 x = SkipEmpty(row, 0, width); x < width; x = SkipEmpty(row, x + 1, width)) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) == 0)
                continue;
            // Alpha and colour are compared together.
            if (p == -1 || pixel != remembered) {
                remembered = pixel;
                p = x + 1;
            } else if (x > p && qAlpha(pixel) == 255) {
                // Keeps the edge pixel's colour under the fill alpha.
                const QRgb value = qPremultiply((pixel & 0x00FFFFFFu) | fill);
                for (qint32 i = p; i < x; ++i)
                    row[i] = value;
                p = -1;
            } else {
                p = x + 1;
            }
        }
    }
}

void TExtendedBacklight::SetBorderAlpha(quint8 Value)
{
    FBorderAlpha = OwnAlpha(Value, FFillAlpha, true);
}

void TExtendedBacklight::SetFillAlpha(quint8 Value)
{
    FFillAlpha = OwnAlpha(Value, FBorderAlpha, false);
}

void TExtendedBacklight::BuildArea(TGlobalMapBase &Map, qint32 Area, const QColor &AColor)
{
    FArea = Area;
    FBacklight = QImage();
    // Without a list callback only the main area is drawn.
    const QVector<TAreaInfo> extra = FGetExtendedAreaList ? FGetExtendedAreaList(Area) : QVector<TAreaInfo>();

    TRect rect = TAreaSizeCalculator::EmptyRect(Map.ScaleWidth(), Map.ScaleHeight());
    const QPoint centre = Map.GetAreaCenter(Area);
    // Every area is traced with UseAround true; the rectangle covers all of them.
    WidenOverArea(Map, rect, centre, true);
    QVector<QPoint> extraCentres;
    for (const TAreaInfo &info : extra) {
        extraCentres.append(Map.GetAreaCenter(info.Area));
        WidenOverArea(Map, rect, extraCentres.last(), true);
    }
    CreatePicture(rect.Left - 1, rect.Top - 1, rect.Right + 1, rect.Bottom + 1);
    if (FBacklight.isNull())
        return;

    TBacklightPngWriter writer;
    writer.Backlight = &FBacklight;
    writer.X = FX;
    writer.Y = FY;
    writer.SetBorderAlpha(FBorderAlpha);
    writer.SetFillAlpha(FFillAlpha);
    writer.SetColor(AColor);
    // One callback serves all traces; the writer's current colour decides what each one draws.
    auto border = [&writer](qint32 X, qint32 Y, TDirection ADirection) {
        writer.DoBorder(X, Y, int(ADirection));
        return true;
    };
    Map.PathAreaWith(centre.x(), centre.y(), true, border);
    // Filling before the extra outlines are drawn limits the fill to runs between the main area's
    // edges.
    if (FillOnlyMainArea && writer.FFillAlpha != 0)
        writer.DoFill();
    for (int i = 0; i < extra.size(); ++i) {
        // Each extra area gets its own colour, so DoFill does not pair edges of different colours.
        writer.SetColor(extra[i].Color);
        Map.PathAreaWith(extraCentres[i].x(), extraCentres[i].y(), true, border);
    }
    // Here the fill spans runs between edges of every outlined area.
    if (!FillOnlyMainArea && writer.FFillAlpha != 0)
        writer.DoFill();
}
