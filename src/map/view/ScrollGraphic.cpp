/*
 * Implements the scroll arithmetic of the map view. The scroll position FCurrX, FCurrY is kept in
 * map pixels and clamped after every move, resize and zoom, so the window never shows past the
 * map's right or bottom edge. Drag steps arrive in output pixels and are converted to map pixels
 * first.
 */
#include "map/view/ScrollGraphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

qint32 TScrollGraphic::RoundHalfEven(long double AValue)
{
    long double whole = std::floor(AValue);
    const long double fraction = AValue - whole;
    // 2.5 stays 2 and 3.5 becomes 4. For -2.5 the floor is -3, which is odd, so the result is -2.
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += 1;
    if (whole >= std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (whole <= std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return qint32(whole);
}

QPoint TScrollGraphic::ConvertToReal(qint32 X, qint32 Y) const
{
    // The scroll position is already in map pixels, so it is added after the conversion.
    return QPoint(ConvertToDefaultScale(X) + FCurrX, ConvertToDefaultScale(Y) + FCurrY);
}

void TScrollGraphic::StartDrag(qint32 X, qint32 Y)
{
    FDragX = X;
    FDragY = Y;
    FUseDrag = true;
}

void TScrollGraphic::AutoDrag(qint32 X, qint32 Y, bool Update)
{
    if (!FUseDrag)
        return;
    DragTo(ConvertToDefaultScale(FDragX - X), ConvertToDefaultScale(FDragY - Y));
    // A mouse 10 pixels right of the last point gives DragTo minus 10 converted, so the scroll
    // position drops and the map moves with the mouse.
    FIsDrag = X != FDragX || Y != FDragY;
    if (FIsDrag && Update)
        UpdateImage();
    FDragX = X;
    FDragY = Y;
}

void TScrollGraphic::DragTo(qint32 X, qint32 Y)
{
    // Saturating: a wild drag must not wrap the position round.
    const auto add = [](qint32 A, qint32 B) {
        return qint32(std::clamp<qint64>(qint64(A) + B, std::numeric_limits<qint32>::min(),
                                         std::numeric_limits<qint32>::max()));
    };
    FCurrX = add(FCurrX, X);
    FCurrY = add(FCurrY, Y);
    ClampX();
    ClampY();
}

void TScrollGraphic::StopDrag()
{
    FUseDrag = false;
    FIsDrag = false;
}

void TScrollGraphic::SetScale(qint32 Value)
{
    // Taken at the old level: at level 0 with an 800-pixel window, a is 400. At level 1 the half
    // window spans 457 map pixels, so FCurrX moves by -57.
    const qint32 a = ConvertToDefaultScale(FOutWidth / 2);
    const qint32 b = ConvertToDefaultScale(FOutHeight / 2);
    FScale = Value;
    FScaleCoefficient = 1.0L;
    for (qint32 i = 0; i < Value; ++i)
        FScaleCoefficient = FScaleCoefficient * 7 / 8;
    // Level 2 gives shift 6 and power 49, the factor 49/64. Outside 0 to 10 the float path is
    // used, and a negative level leaves the factor at 1.
    FExactShift = Value >= 0 && Value <= 10 ? 3 * Value : -1;
    FExactPower = 1;
    for (qint32 i = 0; i < Value && FExactShift >= 0; ++i)
        FExactPower *= 7;
    StopDrag();
    if (FWidth <= 0)
        return;
    // Keep the map point at the window's centre where it was.
    FCurrX += a - ConvertToDefaultScale(FOutWidth / 2);
    FCurrY += b - ConvertToDefaultScale(FOutHeight / 2);
    ClampX();
    ClampY();
}

void TScrollGraphic::SetOutWidth(qint32 AValue)
{
    FOutWidth = AValue;
    ClampX();
}

void TScrollGraphic::SetOutHeight(qint32 AValue)
{
    FOutHeight = AValue;
    ClampY();
}

void TScrollGraphic::ClampX()
{
    const qint32 v = ConvertToDefaultScale(FOutWidth);
    // With a 1000-pixel map and 457 shown, FCurrX 600 becomes 543. A map no wider than the window
    // sits at 0.
    if (FCurrX < 0 || v >= FWidth)
        FCurrX = 0;
    else if (FCurrX > FWidth - v)
        FCurrX = FWidth - v;
}

void TScrollGraphic::ClampY()
{
    const qint32 v = ConvertToDefaultScale(FOutHeight);
    if (FCurrY < 0 || v >= FHeight)
        FCurrY = 0;
    else if (FCurrY > FHeight - v)
        FCurrY = FHeight - v;
}
