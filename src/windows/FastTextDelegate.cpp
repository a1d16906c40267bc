#include "windows/FastTextDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

// Enough for the visible rows of a few lists at several column widths; a
// full cache starts again rather than growing without end.
constexpr qsizetype MaxLaid = 4096;

} // namespace

const QStaticText &TFastTextDelegate::Laid(const QString &AText, int AWidth, const QFont &AFont) const
{
    if (AFont != FFont || FLaid.size() > MaxLaid) {
        FLaid.clear();
        FFont = AFont;
    }
    const QString key = QString::number(AWidth) + QLatin1Char('\n') + AText;
    auto found = FLaid.find(key);
    if (found == FLaid.end()) {
        QStaticText text(QFontMetrics(AFont).elidedText(AText, Qt::ElideRight, AWidth));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), AFont);
        found = FLaid.insert(key, text);
    }
    return *found;
}

void TFastTextDelegate::paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const
{
    QStyleOptionViewItem option = AOption;
    option.index = AIndex;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // Background, selection and hover as the style draws them for any item;
    // a plain cell has none of them, and most cells of a long list are plain.
    if ((option.state & (QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus))
        || option.backgroundBrush.style() != Qt::NoBrush)
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, APainter, widget);

    const QString text = AIndex.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    if (area.width() <= 0)
        return;
    const QStaticText &laid = Laid(text, area.width(), option.font);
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
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Active
                                                                               : QPalette::Inactive;
    APainter->save();
    APainter->setFont(option.font);
    APainter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    APainter->drawStaticText(QPointF(x, y), laid);
    APainter->restore();
}
