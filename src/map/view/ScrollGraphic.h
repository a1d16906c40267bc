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
    qint32 ConvertToCurrentScale(qint32 Value) const { return RoundHalfEven(Value * FScaleCoefficient); }
    qint32 ConvertToDefaultScale(qint32 Value) const { return RoundHalfEven(Value / FScaleCoefficient); }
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
};
