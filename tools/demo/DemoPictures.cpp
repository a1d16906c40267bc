/*
 * Draws the demo's small pictures with QPainter onto fresh images, using only shapes and
 * gradients. Each public function makes its own image, sets up a painter with Begin and returns
 * the finished picture, so the calls share no state. Colours come from hue numbers through Hue, so
 * one hue argument tints a whole set of pictures alike. Scene alone uses random numbers and noise,
 * seeded from its arguments, so equal arguments give equal images.
 */
#include "DemoPictures.h"

#include "DemoRandom.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace DemoPictures {

namespace {

// The image is premultiplied ARGB and filled with full transparency, so every pixel left unpainted
// stays see-through in the returned picture.
QImage Blank(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Folds any hue, negative ones included, into 0 to 359 before building the HSV colour. For example
// -30 gives (-30 + 360) % 360 = 330, and 400 gives 40.
QColor Hue(int AHue, int ASaturation = 170, int AValue = 200, int AAlpha = 255)
{
    return QColor::fromHsv(((AHue % 360) + 360) % 360, ASaturation, AValue, AAlpha);
}

// With the pen off, shapes are filled without outlines unless a caller sets a pen for them.
void Begin(QPainter &APainter)
{
    APainter.setRenderHint(QPainter::Antialiasing, true);
    APainter.setPen(Qt::NoPen);
}

// Fills ARect with a rounded tile shaded from lighter at the top left to darker at the bottom
// right, with a dark border. The pen goes back to NoPen at the end so the caller's next shapes are
// unoutlined.
void Tile(QPainter &APainter, const QRectF &ARect, const QColor &AColor)
{
    QLinearGradient gradient(ARect.topLeft(), ARect.bottomRight());
    gradient.setColorAt(0, AColor.lighter(130));
    gradient.setColorAt(1, AColor.darker(150));
    APainter.setBrush(gradient);
    APainter.setPen(QPen(AColor.darker(220), 2));
    APainter.drawRoundedRect(ARect, 8, 8);
    APainter.setPen(Qt::NoPen);
}

// Builds a star of APoints tips with 2 * APoints corners that alternate between the outer and the
// inner radius, a step of pi / APoints apart. The first corner sits at -pi/2, straight up because
// y grows downward. With 5 points the step is 36 degrees, so the tips lie at 0, 72, 144 and so on
// degrees from the top.
QPolygonF Star(QPointF ACentre, double AOuter, double AInner, int APoints)
{
    QPolygonF star;
    for (int i = 0; i < APoints * 2; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / APoints;
        const double radius = i % 2 ? AInner : AOuter;
        star << ACentre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    return star;
}

} // namespace

// Each shape draws over a muted tile of the same hue, in a main colour turned 30 degrees round the
// colour wheel. A pen set inside a case stays on for the rest of that case's shapes.
QImage GoodsIcon(TGoodsShape AShape, int AHue)
{
    QImage image = Blank(64, 64);
    QPainter p(&image);
    Begin(p);
    Tile(p, QRectF(2, 2, 60, 60), Hue(AHue, 60, 120));
    const QColor main = Hue(AHue + 30, 150, 230);
    const QColor dark = main.darker(200);
    p.setBrush(main);
    switch (AShape) {
    case gsCoin:
        p.setPen(QPen(dark, 3));
        p.drawEllipse(QPointF(32, 32), 18, 18);
        p.drawEllipse(QPointF(32, 32), 9, 9);
        break;
    case gsStar:
        p.drawPolygon(Star(QPointF(32, 33), 21, 9, 5));
        break;
    case gsBox:
        p.setPen(QPen(dark, 2));
        p.drawRect(QRectF(14, 20, 36, 30));
        p.drawLine(QPointF(14, 30), QPointF(50, 30));
        p.drawLine(QPointF(32, 20), QPointF(32, 50));
        break;
    case gsCross:
        p.setBrush(QColor(235, 235, 225));
        p.drawRoundedRect(QRectF(12, 16, 40, 32), 5, 5);
        p.setBrush(QColor(200, 30, 30));
        p.drawRect(QRectF(28, 20, 8, 24));
        p.drawRect(QRectF(20, 28, 24, 8));
        break;
    case gsCan:
        p.setPen(QPen(dark, 2));
        p.drawRoundedRect(QRectF(19, 12, 26, 40), 6, 6);
        p.drawLine(QPointF(19, 22), QPointF(45, 22));
        p.drawLine(QPointF(19, 42), QPointF(45, 42));
        break;
    case gsArtifact: {
        QRadialGradient glow(QPointF(32, 32), 24);
        glow.setColorAt(0, Qt::white);
        glow.setColorAt(0.35, main.lighter(140));
        glow.setColorAt(1, Qt::transparent);
        p.setBrush(glow);
        p.drawEllipse(QPointF(32, 32), 24, 24);
        p.setBrush(main);
        p.drawPolygon(Star(QPointF(32, 32), 12, 6, 7));
        break;
    }
    case gsGear:
        // A star with close outer and inner radii (22 and 16) over 8 points reads as a cog, and
        // the hole in the middle uses the tile's colour.
        p.drawPolygon(Star(QPointF(32, 32), 22, 16, 8));
        p.setBrush(Hue(AHue, 60, 120));
        p.drawEllipse(QPointF(32, 32), 7, 7);
        break;
    case gsGun: {
        p.setBrush(QColor(50, 52, 56));
        p.drawRect(QRectF(8, 24, 46, 7));
        p.drawRect(QRectF(20, 28, 9, 18));
        p.setBrush(QColor(110, 72, 40));
        p.drawPolygon(QPolygonF({QPointF(36, 30), QPointF(56, 30), QPointF(58, 44), QPointF(48, 44)}));
        p.setBrush(main);
        p.drawRect(QRectF(10, 20, 14, 4));
        break;
    }
    case gsSuit: {
        QPainterPath suit;
        suit.moveTo(20, 12);
        suit.lineTo(44, 12);
        suit.lineTo(54, 22);
        suit.lineTo(48, 28);
        suit.lineTo(46, 54);
        suit.lineTo(18, 54);
        suit.lineTo(16, 28);
        suit.lineTo(10, 22);
        suit.closeSubpath();
        p.setPen(QPen(dark, 2));
        p.drawPath(suit);
        p.drawLine(QPointF(32, 14), QPointF(32, 52));
        break;
    }
    case gsTool:
        // The handle is a 7 px round-capped stroke in the main colour, and the pen is then turned
        // off so the head is a plain disc.
        p.setPen(QPen(main, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 48), QPointF(44, 20));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(46, 18), 9, 9);
        break;
    }
    return image;
}

// The variant is read through different remainders: AVariant % 3 shifts the collar hue by 0, 20 or
// 40, AVariant % 4 darkens the skin, and AVariant % 2 picks the hair. For variant 3 the skin comes
// out as (178, 148, 122).
QImage Portrait(int AHue, int AVariant)
{
    QImage image = Blank(96, 96);
    QPainter p(&image);
    Begin(p);
    QLinearGradient back(0, 0, 0, 96);
    back.setColorAt(0, Hue(AHue, 80, 150));
    back.setColorAt(1, Hue(AHue, 120, 60));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(0, 0, 96, 96), 10, 10);
    // Shoulders, then the head.
    p.setBrush(Hue(AHue + 20 * (AVariant % 3), 110, 90));
    p.drawRoundedRect(QRectF(14, 64, 68, 40), 20, 20);
    p.setBrush(QColor(214 - 12 * (AVariant % 4), 178 - 10 * (AVariant % 4), 146 - 8 * (AVariant % 4)));
    p.drawEllipse(QRectF(30, 22, 36, 44));
    p.setBrush(QColor(60 + 40 * (AVariant % 3), 46 + 20 * (AVariant % 2), 30));
    // Odd variants get a rounded cap of hair, a half-ellipse chord, since Qt counts angles in
    // sixteenths of a degree and 180 * 16 is half a turn. Even variants get a flat fringe.
    if (AVariant % 2)
        p.drawChord(QRectF(28, 16, 40, 30), 0, 180 * 16);
    else
        p.drawRect(QRectF(30, 20, 36, 9));
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPointF(41, 44), 2.5, 2.5);
    p.drawEllipse(QPointF(55, 44), 2.5, 2.5);
    // Variants 1, 4, 7 and so on, where AVariant % 3 == 1, get the extra disc over the mouth.
    if (AVariant % 3 == 1) {
        // A gas mask filter for the hardened ones.
        p.setBrush(QColor(70, 74, 70));
        p.drawEllipse(QPointF(48, 58), 7, 6);
    }
    return image;
}

QImage FactionLogo(int AHue, int ASymbol)
{
    QImage image = Blank(64, 64);
    QPainter p(&image);
    Begin(p);
    p.setBrush(Hue(AHue, 180, 140));
    p.setPen(QPen(Hue(AHue, 200, 60), 3));
    p.drawEllipse(QPointF(32, 32), 28, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 236, 220));
    // The symbol is chosen by ASymbol % 5. A negative ASymbol gives a negative remainder and lands
    // in the default ring.
    switch (ASymbol % 5) {
    case 0:
        p.drawPolygon(Star(QPointF(32, 33), 18, 7, 5));
        break;
    case 1:
        p.drawPolygon(QPolygonF({QPointF(32, 12), QPointF(52, 48), QPointF(12, 48)}));
        break;
    case 2:
        p.drawRect(QRectF(27, 12, 10, 40));
        p.drawRect(QRectF(12, 27, 40, 10));
        break;
    case 3:
        // A 3-point star with a small inner radius gives a three-bladed sign.
        p.drawPolygon(Star(QPointF(32, 32), 20, 6, 3));
        break;
    default:
        p.drawEllipse(QPointF(32, 32), 14, 14);
        p.setBrush(Hue(AHue, 180, 140));
        p.drawEllipse(QPointF(32, 32), 7, 7);
        break;
    }
    return image;
}

QImage MapIcon(int AHue, int ASymbol)
{
    QImage image = Blank(24, 24);
    QPainter p(&image);
    Begin(p);
    p.setBrush(QColor(60, 50, 40));
    p.drawRect(QRectF(4, 2, 2.5, 20));
    p.setBrush(Hue(AHue, 200, 220));
    // The outline pen stays on for the flag, so only the pole drawn before it is unoutlined.
    p.setPen(QPen(Hue(AHue, 200, 80), 1));
    if (ASymbol % 2)
        p.drawPolygon(QPolygonF({QPointF(6.5, 3), QPointF(21, 7.5), QPointF(6.5, 12)}));
    else
        p.drawRect(QRectF(6.5, 3, 14, 9));
    return image;
}

QImage ZoneMarker()
{
    QImage image = Blank(30, 30);
    QPainter p(&image);
    Begin(p);
    p.setPen(QPen(QColor(20, 20, 20, 220), 2));
    p.setBrush(QColor(235, 225, 190, 230));
    p.drawEllipse(QRectF(3, 3, 24, 24));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 40));
    p.drawRect(QRectF(11, 8, 2, 15));
    p.setBrush(QColor(200, 60, 40));
    p.drawPolygon(QPolygonF({QPointF(13, 8), QPointF(22, 11.5), QPointF(13, 15)}));
    return image;
}

// Inactive buildings are drawn in greys instead of the hue. The variant sets the wall width
// through AVariant % 4 and the roof through AVariant % 3.
QImage BuildingLogo(int AHue, int AVariant, bool AActive)
{
    QImage image = Blank(64, 64);
    QPainter p(&image);
    Begin(p);
    Tile(p, QRectF(2, 2, 60, 60), AActive ? Hue(AHue, 90, 150) : QColor(90, 90, 90));
    const QColor wall = AActive ? Hue(AHue + 20, 60, 210) : QColor(150, 150, 150);
    p.setBrush(wall);
    // The wall width runs from 26 to 38 px, and the wall is centred on x = 32. For variant 2 the
    // width is 34, so the wall spans 15 to 49.
    const double w = 26 + 4 * (AVariant % 4);
    p.drawRect(QRectF(32 - w / 2, 28, w, 26));
    p.setBrush(wall.darker(170));
    // Roofs: a gable reaching 4 px past each wall side, a chimney block, or a dome as the top half
    // of an ellipse.
    if (AVariant % 3 == 0)
        p.drawPolygon(QPolygonF({QPointF(32 - w / 2 - 4, 28), QPointF(32, 12), QPointF(32 + w / 2 + 4, 28)}));
    else if (AVariant % 3 == 1)
        p.drawRect(QRectF(40, 10, 7, 18));
    else
        p.drawChord(QRectF(32 - w / 2, 16, w, 24), 0, 180 * 16);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(QRectF(28, 40, 8, 14));
    return image;
}

QImage Badge(int AHue, int ALevel, bool AActive, bool ASelected)
{
    QImage image = Blank(48, 48);
    QPainter p(&image);
    Begin(p);
    const QColor base = AActive ? Hue(AHue, 170, 190) : QColor(105, 105, 105);
    p.setBrush(base);
    // Selection shows as a thicker yellow ring, 4 px in place of 2.
    p.setPen(QPen(ASelected ? QColor(250, 220, 80) : base.darker(200), ASelected ? 4 : 2));
    p.drawEllipse(QPointF(24, 24), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(AActive ? QColor(250, 246, 230) : QColor(170, 170, 170));
    // Notches stack upward 6 px apart from y = 34, so level 3 fills y = 34, 28 and 22. A level of
    // zero or less draws none.
    for (int i = 0; i < ALevel; ++i)
        p.drawRect(QRectF(14, 34 - i * 6, 20, 3.5));
    return image;
}

QImage Unit(int AHue, int ALevel)
{
    QImage image = Blank(64, 96);
    QPainter p(&image);
    Begin(p);
    // Higher levels get lighter cloth, as the value grows by 20 a level: level 1 gives 130 and
    // level 4 gives 190.
    const QColor cloth = Hue(AHue, 100, 110 + 20 * ALevel);
    // The legs are drawn before the body so the torso covers their tops.
    p.setBrush(cloth.darker(140));
    p.drawRect(QRectF(22, 58, 8, 34));
    p.drawRect(QRectF(34, 58, 8, 34));
    p.setBrush(cloth);
    p.drawRoundedRect(QRectF(16, 26, 32, 36), 6, 6);
    p.setBrush(QColor(205, 170, 140));
    p.drawEllipse(QRectF(23, 6, 18, 20));
    p.setBrush(cloth.darker(170));
    p.drawChord(QRectF(21, 3, 22, 16), 0, 180 * 16);
    p.setBrush(QColor(45, 45, 48));
    p.drawRect(QRectF(10, 36, 44, 5));
    p.setBrush(QColor(230, 200, 80));
    // Stripes go down the chest 4 px apart starting at y = 30.
    for (int i = 0; i < ALevel; ++i)
        p.drawRect(QRectF(18, 30 + i * 4, 8, 2));
    return image;
}

QImage Scene(int AWidth, int AHeight, TSceneKind AKind, quint32 ASeed)
{
    // RGB32 has no alpha; the sky gradient fills the whole frame, so no pixel is left undefined.
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    // The seed mixes in the kind, so one seed gives different silhouettes for different scenes.
    TDemoRandom random(ASeed * 31ULL + quint64(AKind));
    QPainter p(&image);
    Begin(p);
    const bool dark = AKind == skLose || AKind == skEvent;
    QLinearGradient sky(0, 0, 0, AHeight * 0.6);
    sky.setColorAt(0, dark ? QColor(60, 50, 60) : QColor(120, 140, 160));
    sky.setColorAt(1, dark ? QColor(150, 90, 60) : QColor(200, 196, 170));
    p.fillRect(QRectF(0, 0, AWidth, AHeight), sky);

    QColor ground(96, 110, 64);
    if (AKind == skSwamp)
        ground = QColor(76, 86, 56);
    else if (AKind == skHills)
        ground = QColor(120, 110, 92);
    else if (AKind == skFactory || AKind == skDepot || AKind == skRuins)
        ground = QColor(110, 104, 90);
    // Ground line as a noisy ridge.
    QPolygonF land;
    land << QPointF(0, AHeight);
    const double horizon = AHeight * (AKind == skHills ? 0.5 : 0.62);
    // Sampling the noise at x / 60 makes the bumps about 60 px wide. The fixed y of 0.5 keeps the
    // ridge one line of noise.
    for (int x = 0; x <= AWidth; x += 8)
        land << QPointF(x, horizon - AHeight * 0.08 * DemoNoise::Fractal(x / 60.0, 0.5, ASeed, 3));
    land << QPointF(AWidth, AHeight);
    p.setBrush(ground);
    p.drawPolygon(land);

    const QColor silhouette = dark ? QColor(30, 24, 28) : QColor(52, 56, 52);
    p.setBrush(silhouette);
    // Draws 3 to 7 silhouettes. The number of random draws made for each silhouette depends on the
    // kind, so the kind and the order of these calls fix the picture for a given seed.
    const int things = 3 + random.Int(0, 4);
    for (int i = 0; i < things; ++i) {
        // Silhouettes start between 5% and 90% of the width, and their bases sit up to 10% of the
        // height below the horizon.
        const double x = random.Real(0.05, 0.9) * AWidth;
        const double base = horizon + random.Real(0.0, 0.1) * AHeight;
        switch (AKind) {
        case skForest:
        case skSwamp: {
            const double h = random.Real(0.15, 0.35) * AHeight;
            p.drawPolygon(QPolygonF({QPointF(x, base - h), QPointF(x + h * 0.3, base), QPointF(x - h * 0.3, base)}));
            break;
        }
        case skFactory:
        case skLab: {
            const double w = random.Real(0.08, 0.16) * AWidth;
            const double h = random.Real(0.12, 0.3) * AHeight;
            p.drawRect(QRectF(x, base - h, w, h));
            // Every second factory or lab block gets a chimney reaching above its roof.
            if (i % 2)
                p.drawRect(QRectF(x + w * 0.6, base - h * 1.8, w * 0.15, h * 0.8));
            break;
        }
        case skRuins: {
            const double w = random.Real(0.05, 0.12) * AWidth;
            const double h = random.Real(0.05, 0.2) * AHeight;
            p.drawPolygon(QPolygonF({QPointF(x, base), QPointF(x, base - h), QPointF(x + w * 0.4, base - h * 0.6),
                                     QPointF(x + w, base - h * 0.9), QPointF(x + w, base)}));
            break;
        }
        // Each iteration repeats the full-width deck at the same place and adds one pillar at its
        // own x. The pillar takes none of the random size draws the other kinds use.
        case skBridge:
            p.drawRect(QRectF(0, horizon - AHeight * 0.05, AWidth, AHeight * 0.03));
            p.drawRect(QRectF(x, horizon - AHeight * 0.05, AWidth * 0.02, AHeight * 0.2));
            break;
        case skHills:
            p.drawEllipse(QPointF(x, base), AWidth * 0.2, AHeight * 0.12);
            break;
        // Villages, camps, depots, events and the end scenes get houses: a block with a roof
        // slightly wider than the walls.
        default: {
            const double w = random.Real(0.06, 0.1) * AWidth;
            const double h = random.Real(0.08, 0.14) * AHeight;
            p.drawRect(QRectF(x, base - h, w, h));
            p.drawPolygon(QPolygonF(
                {QPointF(x - w * 0.1, base - h), QPointF(x + w / 2, base - h * 1.6), QPointF(x + w * 1.1, base - h)}));
            break;
        }
        }
    }
    // The glow is painted last so it lies over the silhouettes; it fades to fully transparent at
    // its edge.
    if (AKind == skVictory || AKind == skEvent) {
        QRadialGradient sun(QPointF(AWidth * 0.75, AHeight * 0.25), AHeight * 0.2);
        sun.setColorAt(0, QColor(255, 240, 200, 230));
        sun.setColorAt(1, QColor(255, 200, 120, 0));
        p.setBrush(sun);
        p.drawEllipse(QPointF(AWidth * 0.75, AHeight * 0.25), AHeight * 0.2, AHeight * 0.2);
    }
    return image;
}

// Each object gets its own canvas size. A value outside the four kinds returns a null image.
QImage MapObject(TObjectKind AKind)
{
    switch (AKind) {
    case okTower: {
        QImage image = Blank(40, 72);
        QPainter p(&image);
        Begin(p);
        p.setPen(QPen(QColor(70, 66, 60), 2.5));
        p.drawLine(QPointF(8, 70), QPointF(18, 4));
        p.drawLine(QPointF(32, 70), QPointF(22, 4));
        // Cross braces every 12 px, at y = 14, 26, 38, 50 and 62, each pair forming an X between
        // the two legs.
        for (int y = 14; y < 70; y += 12) {
            p.drawLine(QPointF(9, y + 10), QPointF(30, y));
            p.drawLine(QPointF(31, y + 10), QPointF(10, y));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 40, 30));
        p.drawEllipse(QPointF(20, 4), 3, 3);
        return image;
    }
    case okWreck: {
        QImage image = Blank(64, 36);
        QPainter p(&image);
        Begin(p);
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawEllipse(QRectF(4, 22, 58, 12));
        p.setBrush(QColor(122, 70, 42));
        p.drawPolygon(QPolygonF({QPointF(6, 26), QPointF(12, 12), QPointF(40, 10), QPointF(58, 18), QPointF(56, 28)}));
        p.setBrush(QColor(60, 48, 40));
        p.drawEllipse(QPointF(18, 28), 6, 6);
        p.drawEllipse(QPointF(46, 28), 6, 6);
        p.setBrush(QColor(150, 180, 190, 150));
        p.drawRect(QRectF(18, 14, 12, 6));
        return image;
    }
    case okAnomaly: {
        QImage image = Blank(56, 56);
        QPainter p(&image);
        Begin(p);
        QRadialGradient glow(QPointF(28, 28), 27);
        glow.setColorAt(0, QColor(230, 250, 255, 220));
        glow.setColorAt(0.3, QColor(120, 200, 255, 150));
        glow.setColorAt(0.7, QColor(80, 120, 255, 60));
        glow.setColorAt(1, QColor(60, 80, 255, 0));
        p.setBrush(glow);
        p.drawEllipse(QPointF(28, 28), 27, 27);
        p.setPen(QPen(QColor(220, 240, 255, 160), 1.5));
        p.setBrush(Qt::NoBrush);
        // Three arcs shrink by 10 px and shift by 5 px each step, so they stay centred on (28,
        // 28). Each starts a quarter turn further round and spans 200 degrees.
        for (int i = 0; i < 3; ++i)
            p.drawArc(QRectF(10 + i * 5, 10 + i * 5, 36 - i * 10, 36 - i * 10), i * 90 * 16, 200 * 16);
        return image;
    }
    case okCrater: {
        QImage image = Blank(60, 44);
        QPainter p(&image);
        Begin(p);
        // The gradient fades to full transparency at radius 28, so the crater blends into the map
        // under it.
        QRadialGradient hole(QPointF(30, 22), 28);
        hole.setColorAt(0, QColor(40, 34, 28, 230));
        hole.setColorAt(0.6, QColor(90, 80, 60, 160));
        hole.setColorAt(1, QColor(90, 80, 60, 0));
        p.setBrush(hole);
        p.drawEllipse(QRectF(2, 2, 56, 40));
        return image;
    }
    }
    return QImage();
}

QImage ScenarioLogo(bool AActive)
{
    QImage image = Blank(256, 128);
    QPainter p(&image);
    Begin(p);
    QLinearGradient back(0, 0, 256, 128);
    back.setColorAt(0, AActive ? QColor(150, 110, 40) : QColor(70, 70, 70));
    back.setColorAt(1, AActive ? QColor(60, 40, 20) : QColor(30, 30, 30));
    p.setBrush(back);
    p.setPen(QPen(AActive ? QColor(240, 200, 90) : QColor(130, 130, 130), 3));
    p.drawRoundedRect(QRectF(2, 2, 252, 124), 12, 12);
    p.setPen(Qt::NoPen);
    // The warning trefoil of a contaminated zone.
    p.setBrush(AActive ? QColor(250, 210, 60) : QColor(160, 160, 160));
    p.drawEllipse(QPointF(64, 64), 40, 40);
    p.setBrush(QColor(20, 20, 20));
    for (int i = 0; i < 3; ++i)
        p.drawPie(QRectF(30, 30, 68, 68), (90 + i * 120 - 30) * 16, 60 * 16);
    // The yellow hub and its black core go over the wedges' meeting point.
    p.setBrush(AActive ? QColor(250, 210, 60) : QColor(160, 160, 160));
    p.drawEllipse(QPointF(64, 64), 10, 10);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(64, 64), 6, 6);
    p.setBrush(AActive ? QColor(240, 220, 170) : QColor(150, 150, 150));
    // Three bars shorten by 24 px each, 110, 86 and 62 wide, at y = 34, 56 and 78.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(124, 34 + i * 22, 110 - i * 24, 12), 4, 4);
    return image;
}

} // namespace DemoPictures
