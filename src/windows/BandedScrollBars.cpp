#include "windows/BandedScrollBars.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Fills of fewer than 96 rows are drawn by the painting thread itself.
constexpr int BandRows = 95;

class TBandedScrollBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl AControl, const QStyleOptionComplex *AOption, QPainter *APainter,
                            const QWidget *AWidget) const override
    {
        const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(AOption);
        const QRect area = AOption->rect;
        // Device pixels per pixel: whole ones only, so the bands meet exactly.
        const qreal ratio = APainter->device()->devicePixelRatio();
        const int rows = ratio >= 1 && ratio == std::floor(ratio) ? int(BandRows / ratio) : 0;
        if (AControl != CC_ScrollBar || bar == nullptr || rows == 0 || area.height() <= rows
            || APainter->worldTransform().type() > QTransform::TxTranslate) {
            QProxyStyle::drawComplexControl(AControl, AOption, APainter, AWidget);
            return;
        }
        // Each band is drawn into a picture of its own, as tall as the band:
        // the picture's edges cut every fill and line exactly where the bar
        // itself would continue. Only the parts that reach into a band are
        // drawn there.
        static constexpr SubControl Parts[] = {SC_ScrollBarGroove, SC_ScrollBarAddPage, SC_ScrollBarSubPage,
                                               SC_ScrollBarSlider, SC_ScrollBarAddLine, SC_ScrollBarSubLine,
                                               SC_ScrollBarFirst,  SC_ScrollBarLast};
        QRect partRects[std::size(Parts)];
        for (size_t i = 0; i < std::size(Parts); ++i)
            partRects[i] = subControlRect(CC_ScrollBar, bar, Parts[i], AWidget);
        QStyleOptionSlider band = *bar;
        for (int top = area.top(); top <= area.bottom(); top += rows) {
            const QRect strip(area.left(), top, area.width(), std::min(rows, area.bottom() + 1 - top));
            band.subControls = SC_None;
            for (size_t i = 0; i < std::size(Parts); ++i)
                if ((bar->subControls & Parts[i]) && partRects[i].intersects(strip))
                    band.subControls |= Parts[i];
            if (band.subControls == SC_None)
                continue;
            QImage picture(strip.size() * int(ratio), QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHints(APainter->renderHints());
            painter.setPen(APainter->pen());
            painter.setBrush(APainter->brush());
            painter.setFont(APainter->font());
            painter.setLayoutDirection(APainter->layoutDirection());
            painter.translate(-strip.topLeft());
            QProxyStyle::drawComplexControl(AControl, &band, &painter, AWidget);
            painter.end();
            APainter->drawImage(strip.topLeft(), picture);
        }
    }
};

} // namespace

QStyle *CreateBaseStyleFor(const QWidget *AWidget)
{
    // A proxy made here has no name of its own: the kind is its base's.
    const QStyle *style = AWidget->style();
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return QStyleFactory::create(style->name());
}

void PaintScrollBarsInBands(QAbstractScrollArea *AArea)
{
    QStyle *base = CreateBaseStyleFor(AArea);
    if (base == nullptr)
        return;
    auto *style = new TBandedScrollBarStyle(base);
    style->setParent(AArea);
    AArea->verticalScrollBar()->setStyle(style);
    AArea->horizontalScrollBar()->setStyle(style);
}
