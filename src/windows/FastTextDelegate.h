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
    struct TCellKey {
        QString Text;
        QSize Size; // in device pixels
        QPointF Offset;
        QRgb Pen;
        QRgb Back;
        qreal Ratio;
        bool operator==(const TCellKey &) const = default;
        friend size_t qHash(const TCellKey &AKey, size_t ASeed = 0)
        {
            return qHashMulti(ASeed, AKey.Text, AKey.Size.width(), AKey.Size.height(), AKey.Offset.x(), AKey.Offset.y(),
                              AKey.Pen, AKey.Back);
        }
    };

    // Draws ALaid at APosition through a kept picture; false when the cell
    // cannot be kept (the painter or the view's background is not plain).
    bool DrawKept(QPainter *APainter, const QStyleOptionViewItem &AOption, const QStaticText &ALaid, QPointF APosition,
                  const QColor &APen) const;

    const QStaticText &Laid(const QString &AText, int AWidth, const QFont &AFont) const;
    // Starts the kept texts and sizes afresh for another font or style.
    void Follow(const QFont &AFont, const QStyle *AStyle) const;

    mutable QHash<std::pair<int, QString>, QStaticText> FLaid; // width, text -> laid out (elided) text
    mutable QHash<QString, QSize> FSizes; // text -> the style's size hint
    mutable QHash<TCellKey, QImage> FCells;
    mutable qsizetype FCellBytes = 0;
    bool FKeepCells = true;
    mutable QFont FFont;
    mutable const QStyle *FStyle = nullptr;
};
