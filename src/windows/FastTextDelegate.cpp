#include "windows/FastTextDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>

#include <optional>

namespace {

// Enough for the visible rows of a few lists at several column widths; a
// full cache starts again rather than growing without end.
constexpr qsizetype MaxLaid = 4096;

} // namespace

void TFastTextDelegate::Follow(const QFont &AFont, const QStyle *AStyle) const
{
    if (AFont != FFont || AStyle != FStyle) {
        FLaid.clear();
        FSizes.clear();
        FFont = AFont;
        FStyle = AStyle;
    }
}

const QStaticText &TFastTextDelegate::Laid(const QString &AText, int AWidth, const QFont &AFont) const
{
    if (FLaid.size() > MaxLaid)
        FLaid.clear();
    const auto key = std::make_pair(AWidth, AText);
    auto found = FLaid.find(key);
    if (found == FLaid.end()) {
        QStaticText text(QFontMetrics(AFont).elidedText(AText, Qt::ElideRight, AWidth));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), AFont);
        found = FLaid.insert(key, text);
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
    // A style of the view's own kind: a proxy owns its base, the view's is the application's.
    QStyle *base = QStyleFactory::create(AView->style()->name());
    if (base == nullptr)
        return;
    auto *style = new TPlainRowStyle(base);
    style->setParent(AView);
    AView->setStyle(style);
}

void TFastTextDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    const QWidget *widget = AOption.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Background, selection and hover as the style draws them for any item;
    // a plain cell has none of them, and most cells of a long list are plain.
    if ((AOption.state & (QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus))
        || AOption.backgroundBrush.style() != Qt::NoBrush) {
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
    const QStaticText &laid = Laid(text, area.width(), AOption.font);
    const QVariant alignment = AIndex.data(Qt::TextAlignmentRole);
    const Qt::Alignment horizontal =
        Qt::Alignment(alignment.isValid() ? alignment.toInt() : int(Qt::AlignLeft)) & Qt::AlignHorizontal_Mask;
    const QSizeF size = laid.size();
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
    APainter->setPen(AOption.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    APainter->drawStaticText(QPointF(x, y), laid);
    APainter->setPen(pen);
    if (font)
        APainter->setFont(*font);
}
