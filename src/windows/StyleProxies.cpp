/*
 * Helpers for proxy styles: a fresh base style of the kind a widget is drawn with, a test of when
 * a painter copies a picture pixel for pixel, and such a picture painted with a painter's state.
 */
#include "windows/StyleProxies.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cmath>

QStyle *CreateBaseStyleFor(const QWidget *AWidget)
{
    // A proxy made here has no name of its own: the kind is its base's.
    const QStyle *style = AWidget->style();
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    return QStyleFactory::create(style->name());
}

int WholePixelRatio(const QPainter &APainter)
{
    const qreal ratio = APainter.device()->devicePixelRatio();
    // Ratio 2 with only a move, full opacity and SourceOver gives 2; ratio 1.5, a rotation or
    // opacity 0.5 give 0.
    if (ratio < 1 || ratio != std::floor(ratio) || APainter.worldTransform().type() > QTransform::TxTranslate
        || APainter.opacity() != 1.0 || APainter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return 0;
    return int(ratio);
}

QImage PaintedPicture(const QPainter &ALike, const QSize &ASize, int ARatio,
                      const std::function<void(QPainter &)> &ADraw)
{
    // Allocated in device pixels: 16×16 at ratio 2 is a 32×32 image, still 16×16 in the painter's
    // units.
    QImage picture(ASize * ARatio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ARatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(ALike.renderHints());
    painter.setPen(ALike.pen());
    painter.setBrush(ALike.brush());
    painter.setFont(ALike.font());
    painter.setLayoutDirection(ALike.layoutDirection());
    ADraw(painter);
    painter.end();
    return picture;
}
