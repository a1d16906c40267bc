#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QStaticText>
#include <QStyledItemDelegate>

class QAbstractItemView;

#include <utility>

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
    // The style's size of the text, kept: a view lays its rows out again
    // after every change of them and asks for the same texts each time.
    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override;

    // Gives AView (a list of plain rows, not alternating) a style that
    // draws a row's panel only where it shows something: selected or under
    // the mouse. Everything else is drawn by the view's style as before.
    static void UsePlainRowPanels(QAbstractItemView *AView);

    // In a view with plain row panels, a plain cell's text is kept as a
    // picture over the view's background and copied on the next paint
    // (drawing its glyphs costs several times more). On unless switched off.
    void SetKeepCellPictures(bool AKeep) { FKeepCells = AKeep; }

private:
    // A text laid out for one width, and the picture of it last copied.
    struct TLaid {
        QStaticText Text;
        QImage Picture; // over the background Back, in the pen Pen
        QPointF Offset; // of the text in the picture, in device pixels
        QRgb Pen = 0, Back = 0;
    };

    // Draws ALaid at APosition through a kept picture; false when the cell
    // cannot be kept (the painter or the view's background is not plain).
    bool DrawKept(QPainter *APainter, const QStyleOptionViewItem &AOption, TLaid &ALaid, QPointF APosition,
                  const QColor &APen) const;

    TLaid &Laid(const QString &AText, int AWidth, const QFont &AFont) const;
    // Starts the kept texts and sizes afresh for another font or style.
    void Follow(const QFont &AFont, const QStyle *AStyle) const;

    mutable QHash<std::pair<int, QString>, TLaid> FLaid; // width, text -> laid out (elided) text
    mutable QHash<QString, QSize> FSizes; // text -> the style's size hint
    mutable qsizetype FCellBytes = 0;
    bool FKeepCells = true;
    mutable QFont FFont;
    mutable const QStyle *FStyle = nullptr;
};
