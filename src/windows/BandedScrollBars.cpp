#include "windows/BandedScrollBars.h"

#include "windows/StyleProxies.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>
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
        // Device pixels of the painter's own size only: at other ratios the
        // end pixel of a line that stops at a band's edge can come out
        // otherwise than in one pass, so the bar is drawn in one pass there.
        if (AControl != CC_ScrollBar || bar == nullptr || area.height() <= BandRows
            || WholePixelRatio(*APainter) != 1) {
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
        for (int top = area.top(); top <= area.bottom(); top += BandRows) {
            const QRect strip(area.left(), top, area.width(), std::min(BandRows, area.bottom() + 1 - top));
            band.subControls = SC_None;
            for (size_t i = 0; i < std::size(Parts); ++i)
                if ((bar->subControls & Parts[i]) && partRects[i].intersects(strip))
                    band.subControls |= Parts[i];
            if (band.subControls == SC_None)
                continue;
            const QImage picture = PaintedPicture(*APainter, strip.size(), 1, [&](QPainter &APart) {
                APart.translate(-strip.topLeft());
                QProxyStyle::drawComplexControl(AControl, &band, &APart, AWidget);
            });
            APainter->drawImage(strip.topLeft(), picture);
        }
    }
};

} // namespace

void PaintScrollBarsInBands(QAbstractScrollArea *AArea)
{
    if (auto *style = CreateProxyStyleFor<TBandedScrollBarStyle>(AArea)) {
        AArea->verticalScrollBar()->setStyle(style);
        AArea->horizontalScrollBar()->setStyle(style);
    }
}
