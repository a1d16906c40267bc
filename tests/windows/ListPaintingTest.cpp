// Long lists paint through shortcuts (kept cell pictures, scroll bars drawn
// in bands): what they show must be exactly what the plain way shows.
#include "windows/BandedScrollBars.h"
#include "windows/FastTextDelegate.h"
#include "windows/KeptLineEditPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The first pixel where two pictures differ, for the failure message.
std::string Difference(const QImage &AOne, const QImage &AOther)
{
    if (AOne.size() != AOther.size())
        return "sizes differ";
    for (int y = 0; y < AOne.height(); ++y)
        for (int x = 0; x < AOne.width(); ++x)
            if (AOne.pixel(x, y) != AOther.pixel(x, y))
                return QStringLiteral("%1,%2: %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(QColor(AOne.pixel(x, y)).name(), QColor(AOther.pixel(x, y)).name())
                    .toStdString();
    return "same";
}

// The largest difference of a colour channel between two pictures.
int LargestDifference(const QImage &AOne, const QImage &AOther)
{
    if (AOne.size() != AOther.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < AOne.height(); ++y)
        for (int x = 0; x < AOne.width(); ++x) {
            const QRgb a = AOne.pixel(x, y), b = AOther.pixel(x, y);
            largest =
                std::max({largest, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
        }
    return largest;
}

} // namespace

TEST(ListPainting, KeptCellPicturesShowWhatDrawnTextShows)
{
    QStandardItemModel model(0, 3);
    for (int row = 0; row < 60; ++row) {
        auto *number = new QStandardItem(QString::number(row * 37 % 1000));
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *centred = new QStandardItem(QStringLiteral("c%1").arg(row));
        centred->setTextAlignment(Qt::AlignCenter);
        // Some names are cut at the column's edge.
        model.appendRow(
            {new QStandardItem(QStringLiteral("item_%1%2").arg(row).arg(QString(row % 7, QLatin1Char('w')))), number,
             centred});
    }
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setModel(&model);
    auto *delegate = new TFastTextDelegate(&view);
    view.setItemDelegate(delegate);
    TFastTextDelegate::UsePlainRowPanels(&view);
    for (int column = 0; column < 3; ++column)
        view.header()->resizeSection(column, 77);
    view.resize(300, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(3, 0)); // one row on the selection's colours
    QApplication::processEvents();

    // As the window shows it: painted by the window's own repaint.
    auto shown = [&] {
        view.viewport()->repaint();
        const QRect area(view.viewport()->mapTo(&view, QPoint()), view.viewport()->size());
        return view.screen()->grabWindow(view.winId()).toImage().copy(area);
    };
    // Scrolled to a few places: drawn the first time, copied the second.
    for (const int row : {0, 17, 59, 17}) {
        view.scrollTo(model.index(row, 0));
        delegate->SetKeepCellPictures(true);
        const QImage first = shown();
        const QImage kept = shown();
        delegate->SetKeepCellPictures(false);
        const QImage drawn = shown();
        EXPECT_EQ(first, drawn) << "row " << row << ": " << Difference(first, drawn);
        EXPECT_EQ(kept, drawn) << "row " << row << ": " << Difference(kept, drawn);
    }
}

TEST(ListPainting, ScrollBarsInBandsShowWhatOnePassShows)
{
    QListWidget list;
    list.resize(200, 500);
    PaintScrollBarsInBands(&list);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QScrollBar *bar = list.verticalScrollBar();
    QStyle *banded = bar->style();
    // A long list (a short slider) and a short one (a slider longer than a
    // band), at the top, in the middle and at the end.
    for (const int count : {1000, 40}) {
        list.clear();
        for (int i = 0; i < count; ++i)
            list.addItem(QStringLiteral("line %1").arg(i));
        QApplication::processEvents();
        ASSERT_TRUE(bar->isVisible()) << count;
        for (const int value : {0, bar->maximum() / 2, bar->maximum()}) {
            bar->setValue(value);
            bar->setStyle(banded);
            const QImage bands = bar->grab().toImage();
            bar->setStyle(QApplication::style());
            const QImage plain = bar->grab().toImage();
            EXPECT_EQ(bands, plain) << count << " lines at " << value << ": " << Difference(bands, plain);
        }
    }
}

TEST(ListPainting, KeptFilterBoxPanelShowsWhatTheStyleDraws)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit(&window);
    edit->setClearButtonEnabled(true);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    KeepLineEditPanel(edit);
    QStyle *kept = edit->style();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Empty and typed into, without and with the focus, and at another size.
    for (const bool focus : {false, true})
        for (const QString &text : {QString(), QStringLiteral("rif")}) {
            if (focus)
                edit->setFocus();
            else
                other->setFocus();
            edit->setText(text);
            QApplication::processEvents();
            edit->setStyle(kept);
            const QImage picture = window.grab().toImage();
            edit->setStyle(QApplication::style());
            const QImage direct = window.grab().toImage();
            // Only the rounding of antialiased corners may differ.
            EXPECT_LE(LargestDifference(picture, direct), 2) << focus << " " << text.toStdString();
        }
    window.resize(window.width() + 40, window.height());
    QApplication::processEvents();
    edit->setStyle(kept);
    const QImage wider = window.grab().toImage();
    edit->setStyle(QApplication::style());
    EXPECT_LE(LargestDifference(wider, window.grab().toImage()), 2);
}
