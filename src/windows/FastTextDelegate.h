#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Paints one line of text per cell (the display text, elided at the right,
// aligned as the model says) over the style's item panel, keeping the laid
// out text of each string and width, so a list of many rows repaints
// without shaping its texts again on every change. Check boxes, icons and
// editing are not its business: lists of plain text cells only.
class TFastTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

private:
    const QStaticText &Laid(const QString &AText, int AWidth, const QFont &AFont) const;

    mutable QHash<QString, QStaticText> FLaid; // text + width -> laid out (elided) text
    mutable QFont FFont;
};
