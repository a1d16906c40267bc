/*
 * Replaces a proxied style's painting of line-edit panels with cached pictures. Each panel is
 * keyed by size, state, frame widths, features, direction, palette and pixel ratio. A panel not
 * yet cached is painted once into a picture, then the picture is copied to the panel's place.
 */
#include "windows/KeptLineEditPanel.h"

#include "windows/StyleProxies.h"

#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionFrame>

namespace {

class TKeptPanelStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                       const QWidget *AWidget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(AOption);
        const int ratio = WholePixelRatio(*APainter);
        // Other primitives, options that are not frames, and painters for which WholePixelRatio
        // gives 0 are painted directly.
        if (AElement != PE_PanelLineEdit || frame == nullptr || ratio == 0) {
            QProxyStyle::drawPrimitive(AElement, AOption, APainter, AWidget);
            return;
        }
        const TKey key{frame->rect.size(),   int(frame->state),     frame->lineWidth,          frame->midLineWidth,
                       int(frame->features), int(frame->direction), frame->palette.cacheKey(), ratio};
        auto found = FPanels.constFind(key);
        if (found == FPanels.constEnd()) {
            // A handful of sizes and states (focus, hover) in a window's life.
            if (FPanels.size() >= 16)
                FPanels.clear();
            QStyleOptionFrame placed = *frame;
            // Painted at the origin so that one picture serves the panel wherever it sits.
            placed.rect.moveTopLeft(QPoint());
            const QImage picture = PaintedPicture(*APainter, frame->rect.size(), ratio, [&](QPainter &APanel) {
                QProxyStyle::drawPrimitive(AElement, &placed, &APanel, AWidget);
            });
            found = FPanels.insert(key, picture);
        }
        APainter->drawImage(frame->rect.topLeft(), *found);
    }

private:
    struct TKey {
        QSize Size;
        int State, LineWidth, MidLineWidth, Features, Direction;
        qint64 Palette;
        int Ratio;
        bool operator==(const TKey &) const = default;
        friend size_t qHash(const TKey &AKey, size_t ASeed = 0)
        {
            // Only size, state and palette are hashed; keys that differ elsewhere share a bucket,
            // and operator== tells them apart.
            return qHashMulti(ASeed, AKey.Size.width(), AKey.Size.height(), AKey.State, AKey.Palette);
        }
    };
    // Mutable because drawPrimitive is const.
    mutable QHash<TKey, QImage> FPanels;
};

} // namespace

void KeepLineEditPanel(QLineEdit *AEdit)
{
    // If no proxy is created, the edit keeps its current style.
    if (auto *style = CreateProxyStyleFor<TKeptPanelStyle>(AEdit))
        AEdit->setStyle(style);
}
