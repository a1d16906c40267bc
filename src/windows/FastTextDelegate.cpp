#include "windows/FastTextDelegate.h"

#include "windows/StyleProxies.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <optional>

namespace {

// Enough for the visible rows of a few lists at several column widths; a
// full cache starts again rather than growing without end.
constexpr qsizetype MaxLaid = 4096;
// Kept cell pictures: a few screens of cells at any pixel ratio.
constexpr qsizetype MaxCellBytes = 8 << 20;

} // namespace

void TFastTextDelegate::Follow(const QFont &AFont, const QStyle *AStyle) const
{
    if (AFont != FFont || AStyle != FStyle) {
        FLaid.clear();
        FSizes.clear();
        FCellBytes = 0;
        FFont = AFont;
        FStyle = AStyle;
    }
}

TFastTextDelegate::TLaid &TFastTextDelegate::Laid(const QString &AText, int AWidth, const QFont &AFont) const
{
    const auto key = std::make_pair(AWidth, AText);
    auto found = FLaid.find(key);
    if (found == FLaid.end()) {
        if (FLaid.size() > MaxLaid) {
            FLaid.clear();
            FCellBytes = 0;
        }
        TLaid laid;
        laid.Text.setText(QFontMetrics(AFont).elidedText(AText, Qt::ElideRight, AWidth));
        laid.Text.setTextFormat(Qt::PlainText);
        laid.Text.prepare(QTransform(), AFont);
        found = FLaid.insert(key, laid);
    }
    return *found;
}

QSize TFastTextDelegate::sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const QVariant value = AIndex.data(Qt::DisplayRole);
    // A cell without a value is sized as the style likes (it may differ from an empty text).
    if (!value.isValid())
        return QStyledItemDelegate::sizeHint(AOption, AIndex);
    const QWidget *widget = AOption.widget;
    Follow(AOption.font, widget ? widget->style() : QApplication::style());
    const QString text = value.toString();
    auto found = FSizes.constFind(text);
    if (found != FSizes.constEnd())
        return *found;
    if (FSizes.size() > MaxLaid)
        FSizes.clear();
    const QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
    FSizes.insert(text, size);
    return size;
}

namespace {

class TPlainRowStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                       const QWidget *AWidget) const override
    {
        if (AElement == PE_PanelItemViewRow)
            if (const auto *row = qstyleoption_cast<const QStyleOptionViewItem *>(AOption))
                if (!(row->state & (State_Selected | State_MouseOver))
                    && !(row->features & QStyleOptionViewItem::Alternate))
                    return;
        QProxyStyle::drawPrimitive(AElement, AOption, APainter, AWidget);
    }
};

} // namespace

void TFastTextDelegate::UsePlainRowPanels(QAbstractItemView *AView)
{
    if (auto *style = CreateProxyStyleFor<TPlainRowStyle>(AView))
        AView->setStyle(style);
}

bool TFastTextDelegate::DrawKept(QPainter *APainter, const QStyleOptionViewItem &AOption, TLaid &ALaid,
                                 QPointF APosition, const QColor &APen) const
{
    // Under a plain cell lies nothing but the view's background: its style
    // draws no row panel there, and the viewport fills itself with one colour.
    const auto *view = qobject_cast<const QAbstractItemView *>(AOption.widget);
    if (!FKeepCells || view == nullptr || dynamic_cast<const TPlainRowStyle *>(view->style()) == nullptr)
        return false;
    const QWidget *viewport = view->viewport();
    if (!viewport->autoFillBackground() || APainter->device() != viewport)
        return false;
    const QBrush &back = viewport->palette().brush(viewport->backgroundRole());
    const int ratio = WholePixelRatio(*APainter);
    if (back.style() != Qt::SolidPattern || !back.isOpaque() || APen.alpha() != 255 || ratio == 0)
        return false;
    // Whole device pixels from the painter's origin, so the glyphs fall on
    // the same fractions of a pixel in the picture as they would directly.
    const QTransform &transform = APainter->deviceTransform();
    const QPointF device = transform.map(APosition);
    const QRect pixels = QRectF(device, ALaid.Text.size() * ratio).toAlignedRect();
    const QPointF offset = device - pixels.topLeft();
    if (ALaid.Picture.isNull() || ALaid.Picture.size() != pixels.size() || ALaid.Offset != offset
        || ALaid.Pen != APen.rgba() || ALaid.Back != back.color().rgba()) {
        QImage picture(pixels.size(), QImage::Format_RGB32);
        picture.fill(back.color());
        picture.setDevicePixelRatio(ratio);
        QPainter painter(&picture);
        painter.setFont(APainter->font());
        painter.setPen(APen);
        painter.setRenderHints(APainter->renderHints());
        painter.drawStaticText(offset / ratio, ALaid.Text);
        painter.end();
        FCellBytes += picture.sizeInBytes() - ALaid.Picture.sizeInBytes();
        if (FCellBytes > MaxCellBytes) {
            // A full store starts again, as the laid texts do.
            for (TLaid &laid : FLaid)
                laid.Picture = QImage();
            FCellBytes = picture.sizeInBytes();
        }
        ALaid.Picture = picture;
        ALaid.Offset = offset;
        ALaid.Pen = APen.rgba();
        ALaid.Back = back.color().rgba();
    }
    APainter->drawImage(transform.inverted().map(QPointF(pixels.topLeft())), ALaid.Picture);
    return true;
}

void TFastTextDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const QWidget *widget = AOption.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Background, selection and hover as the style draws them for any item;
    // a plain cell has none of them, and most cells of a long list are plain.
    const bool plain = !(AOption.state & (QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus))
                       && AOption.backgroundBrush.style() == Qt::NoBrush
                       && !(AOption.features & QStyleOptionViewItem::Alternate);
    if (!plain) {
        QStyleOptionViewItem option = AOption;
        option.index = AIndex;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, APainter, widget);
    }

    const QString text = AIndex.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = AOption.rect.adjusted(margin, 0, -margin, 0);
    if (area.width() <= 0)
        return;
    Follow(AOption.font, style);
    TLaid &laid = Laid(text, area.width(), AOption.font);
    const QVariant alignment = AIndex.data(Qt::TextAlignmentRole);
    const Qt::Alignment horizontal =
        Qt::Alignment(alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft)) & Qt::AlignHorizontal_Mask;
    const QSizeF size = laid.Text.size();
    qreal x = area.left();
    if (horizontal & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (horizontal & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    const qreal y = area.top() + (area.height() - size.height()) / 2;
    const bool selected = AOption.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(AOption.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (AOption.state & QStyle::State_Active) ? QPalette::Active
                                                                                : QPalette::Inactive;
    // The painter as it came, without saving its whole state for every cell:
    // only the pen, and the font where the cell's differs.
    const QPen pen = APainter->pen();
    std::optional<QFont> font;
    if (APainter->font() != AOption.font) {
        font = APainter->font();
        APainter->setFont(AOption.font);
    }
    const QColor &color = AOption.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    if (!plain || !DrawKept(APainter, AOption, laid, QPointF(x, y), color)) {
        APainter->setPen(color);
        APainter->drawStaticText(QPointF(x, y), laid.Text);
    }
    APainter->setPen(pen);
    if (font)
        APainter->setFont(*font);
}
