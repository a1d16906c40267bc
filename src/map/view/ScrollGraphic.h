#pragma once

#include <QPoint>
#include <QtGlobal>

// Scroll position, output size, zoom level and dragging of the map view.
// Three kinds of pixels meet here: map pixels (the full-size picture and the
// territory bitmap), display pixels (map pixels times (7/8) to the power of
// the zoom level) and output pixels (display pixels moved by the scroll
// position and the output offset).
class TScrollGraphic
{
public:
    TScrollGraphic() = default;
    virtual ~TScrollGraphic() = default;
    TScrollGraphic(const TScrollGraphic &) = delete;
    TScrollGraphic &operator=(const TScrollGraphic &) = delete;

    // Nearest integer, halves to the even neighbour, kept within 32 bits.
    static qint32 RoundHalfEven(long double AValue);

    // Map pixels to display pixels and back, rounded half to even.
    qint32 ConvertToCurrentScale(qint32 Value) const
    {
        if (FExactShift < 0)
            return RoundHalfEven(Value * FScaleCoefficient);
        // Value * 7^n / 8^n: the tracer converts every reported position, so
        // this is integer arithmetic with a shift, exact like the factor.
        const qint64 product = qint64(Value) * FExactPower;
        const qint64 whole = product >> FExactShift;
        const qint64 twice = (product - (whole << FExactShift)) << 1;
        const qint64 denominator = qint64(1) << FExactShift;
        return Saturate(whole + (twice > denominator || (twice == denominator && (whole & 1))));
    }
    qint32 ConvertToDefaultScale(qint32 Value) const
    {
        if (FExactShift < 0)
            return RoundHalfEven(Value / FScaleCoefficient);
        const qint64 product = qint64(Value) << FExactShift;
        qint64 whole = product / FExactPower;
        qint64 rest = product % FExactPower;
        if (rest < 0) {
            --whole;
            rest += FExactPower;
        }
        return Saturate(whole + (2 * rest > FExactPower || (2 * rest == FExactPower && (whole & 1))));
    }
    // The map point under a point of the output window.
    QPoint ConvertToReal(qint32 X, qint32 Y) const;

    void StartDrag(qint32 X, qint32 Y);
    // One drag step to the mouse position (X, Y): the map follows the mouse.
    void AutoDrag(qint32 X, qint32 Y, bool Update);
    // Moves the scroll position by (X, Y) map pixels, clamped.
    void DragTo(qint32 X, qint32 Y);
    void StopDrag();

    // Changes the zoom level keeping the map point at the window's centre.
    virtual void SetScale(qint32 Value);
    virtual void UpdateImage() = 0;

    qint32 CurrX() const { return FCurrX; }
    qint32 CurrY() const { return FCurrY; }
    qint32 Width() const { return FWidth; }
    qint32 Height() const { return FHeight; }
    bool IsDrag() const { return FIsDrag; }
    bool UseDrag() const { return FUseDrag; }
    qint32 Scale() const { return FScale; }
    long double ScaleCoefficient() const { return FScaleCoefficient; }
    qint32 OutWidth() const { return FOutWidth; }
    qint32 OutHeight() const { return FOutHeight; }
    void SetOutWidth(qint32 AValue);
    void SetOutHeight(qint32 AValue);

protected:
    static qint32 Saturate(qint64 AValue)
    {
        return AValue > 2147483647 ? 2147483647 : AValue < -2147483647 - 1 ? -2147483647 - 1 : qint32(AValue);
    }
    void ClampX();
    void ClampY();

    qint32 FCurrX = 0;
    qint32 FCurrY = 0;
    qint32 FDragX = 0;
    qint32 FDragY = 0;
    bool FUseDrag = false;
    bool FIsDrag = false;
    qint32 FOutWidth = 0;
    qint32 FOutHeight = 0;
    qint32 FWidth = 0;
    qint32 FHeight = 0;
    qint32 FScale = 0;
    long double FScaleCoefficient = 1.0L;

private:
    // The factor as 7^n / 2^(3n) for levels 0 to 10 (-1: use the float).
    qint64 FExactPower = 1;
    int FExactShift = 0;
};
