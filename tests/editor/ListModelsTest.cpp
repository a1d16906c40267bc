// The editor's list models: the zone list, the background objects and the
// item's trade tree and traders follow the data module's and the pictures'
// announcements, telling their views exactly the rows an edit changed,
// under Qt's own model tester.
#include "../scenario/ProjectFixture.h"

#include "editor/BackgroundObjectEdits.h"
#include "editor/BackgroundObjectsModel.h"
#include "editor/EditHistory.h"
#include "editor/ItemCommands.h"
#include "editor/MainData.h"
#include "editor/MapCommands.h"
#include "editor/MapPictures.h"
#include "editor/ProjectOpen.h"
#include "editor/TradeModels.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneListModel.h"
#include "gamedata/ScenarioInfo.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QUndoStack>

#include <atomic>
#include <thread>

namespace {

using TTester = QAbstractItemModelTester;
constexpr auto Fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

QString Line(const QAbstractItemModel &AModel, int ARow, const QModelIndex &AParent = QModelIndex())
{
    return AModel.index(ARow, 0, AParent).data().toString();
}

// The rows each dataChanged of ASpy named, as "first-last" (parent's row
// and "/" before them for nodes under a parent).
QStringList ChangedRows(const QSignalSpy &ASpy)
{
    QStringList rows;
    for (const QList<QVariant> &signal : ASpy) {
        const auto from = signal[0].value<QModelIndex>(), to = signal[1].value<QModelIndex>();
        const QString parent = from.parent().isValid() ? QString::number(from.parent().row()) + "/" : QString();
        rows << parent + QString::number(from.row()) + "-" + QString::number(to.row());
    }
    return rows;
}

void SavePicture(const QString &APath, QSize ASize)
{
    QDir().mkpath(QFileInfo(APath).path());
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(Qt::white);
    ASSERT_TRUE(image.save(APath, "PNG"));
}

// Runs AWork on another thread, as the window's loads run, while the main
// thread answers what it hands over.
void OnAnotherThread(const std::function<void()> &AWork)
{
    std::atomic<bool> done {false};
    std::thread worker([&] {
        AWork();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();
    QCoreApplication::processEvents();
}

} // namespace

TEST(ZoneListModel, ChangesOnlyTheRowsOfMovedIconsAndStartsAfreshWithTheMap)
{
    TProjectFixture f;
    TMainData data;
    TMapPictures pictures(data);
    TZoneListModel model(data, pictures);
    TTester tester(&model, Fatal);
    const TSubscription mapLoaded = data.OnMapLoaded.Subscribe([&] { pictures.MapLoaded(); });
    OpenProject(data, "camp", "s");
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Line(model, 0), " 1: 5 - 10");
    EXPECT_EQ(Line(model, 3), " 4: 35 - 10");
    data.SelectZone(2);
    EXPECT_EQ(model.CurrentRow(), 2);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // An icon moved, a field edit and an undo: each its own row.
    ASSERT_EQ(data.History().Push(new TMoveIconCommand(data, 2, QPoint(7, 8))), "");
    EXPECT_EQ(Line(model, 1), " 2: 7 - 8");
    data.SelectZone(2);
    ASSERT_EQ(data.History().Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, "Position", QPoint(30, 12))), "");
    data.History().Stack().undo();
    data.History().Stack().undo();
    EXPECT_EQ(ChangedRows(changed), QStringList({"1-1", "2-2", "2-2", "1-1"}));
    EXPECT_EQ(Line(model, 1), " 2: 15 - 10");
    // The line shows no title: its edit changes no row.
    changed.clear();
    ASSERT_EQ(data.History().Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, "Title", "Swamp")), "");
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(reset.size(), 0);

    // Fewer zones: the rows start afresh.
    data.UpdateZonesCount(2);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_GT(reset.size(), 0);

    // A load on another thread empties the list before it frees the zones
    // and fills it once the map is shown.
    int rowsDuringLoad = -1;
    const TSubscription connected = data.OnProjectConnected.Subscribe([&] { rowsDuringLoad = model.rowCount(); });
    OnAnotherThread([&] { data.LoadProject("camp", "s"); });
    EXPECT_EQ(rowsDuringLoad, 0);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(Line(model, 1), " 2: 15 - 10");
}

TEST(BackgroundObjectsModel, EditsTellTheirRowsAndANewMapStartsAfresh)
{
    TProjectFixture f(false);
    SavePicture(f.Data("default/map/map.png"), QSize(40, 20));
    SavePicture(f.Data("gfx/rock.png"), QSize(4, 3));
    SavePicture(f.Data("gfx/tree.png"), QSize(2, 2));
    f.Start();
    TMainData data;
    OpenProject(data, "camp", "s");
    TMapPictures pictures(data);
    pictures.MapLoaded();
    TBackgroundObjectsModel model(pictures);
    TTester tester(&model, Fatal);
    EXPECT_EQ(model.rowCount(), 0);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    TBackgroundObjectEdits::Add(pictures, QPoint(4, 2), "gfx\\rock.png");
    ASSERT_EQ(data.History().Push(new TAddBackgroundObjectCommand(pictures, QPoint(9, 1), "gfx\\tree.png")), "");
    EXPECT_THROW(TBackgroundObjectEdits::Add(pictures, QPoint(1, 1), "gfx\\none.png"), EBaseException);
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_EQ(Line(model, 0), "X: 4; Y: 2; rock.png");
    EXPECT_EQ(Line(model, 1), "X: 9; Y: 1; tree.png");

    TBackgroundObjectEdits::Move(pictures, 1, QPoint(6, 3));
    TBackgroundObjectEdits::SetPicture(pictures, 0, "gfx\\tree.png");
    EXPECT_EQ(ChangedRows(changed), QStringList({"1-1", "0-0"}));
    EXPECT_EQ(Line(model, 0), "X: 4; Y: 2; tree.png");
    EXPECT_EQ(Line(model, 1), "X: 6; Y: 3; tree.png");

    // Undoing the second add takes its row; deleting the first leaves none.
    data.History().Stack().undo(); // the move
    data.History().Stack().undo(); // the add
    TBackgroundObjectEdits::Delete(pictures, 0);
    ASSERT_EQ(removed.size(), 2);
    EXPECT_EQ(removed[0][1].toInt(), 1);
    EXPECT_EQ(removed[1][1].toInt(), 0);
    EXPECT_EQ(model.rowCount(), 0);

    TBackgroundObjectEdits::Add(pictures, QPoint(4, 2), "gfx\\rock.png");
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    pictures.MapLoaded(); // the entries made again from the map's elements
    EXPECT_GT(reset.size(), 0);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(Line(model, 0), "X: 4; Y: 2; rock.png");
}

namespace {

// The project fixture with a second ideology and the trade of ak and bread.
class TTradeModelsTest : public ::testing::Test
{
protected:
    TTradeModelsTest()
        : Fixture(false)
    {
        Fixture.Put("default/ideologies/Order.ini", "[main]\r\n");
        Fixture.Put("default/TraderGoods.ini",
                    "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBandits-Order=true\r\nBarman=true\r\n");
        Fixture.Start();
        OpenProject(Data, "camp", "s");
        Select("ak");
    }
    void Select(const QString &AItem)
    {
        Data.pbsProductInfo.SetItemIndex(Data.pbsProductInfo.RowOf(Data.Scenario()->FindGoods(AItem)));
    }
    // Per faction: its state, then its ideologies' (0 unchecked, 1 partly, 2 checked).
    QString States() const
    {
        QStringList states;
        for (int f = 0; f < Tree.rowCount(); ++f) {
            const QModelIndex node = Tree.index(f, 0);
            QString line = node.data().toString() + ":" + node.data(Qt::CheckStateRole).toString();
            for (int i = 0; i < Tree.rowCount(node); ++i)
                line += Tree.index(i, 0, node).data(Qt::CheckStateRole).toString();
            states << line;
        }
        return states.join(' ');
    }
    QString Traders() const
    {
        QString states;
        for (int t = 0; t < Sellers.rowCount(); ++t)
            states += Sellers.index(t, 0).data(Qt::CheckStateRole).toString();
        return states;
    }
    bool Trades(int AFaction, int AIdeology) const
    {
        return Data.FractionProducts()[AFaction][AIdeology][Data.ProductInfo()->FIndex];
    }

    TProjectFixture Fixture;
    TMainData Data;
    TFractionTradeModel Tree {Data};
    TTraderTradeModel Sellers {Data};
    TTester TreeTester {&Tree, Fatal};
    TTester SellersTester {&Sellers, Fatal};
};

} // namespace

TEST_F(TTradeModelsTest, AFlagChangeTellsItsNodeAndItsFactionOnly)
{
    EXPECT_EQ(States(), "Stalkers:120 Bandits:000 Mutants:000");
    EXPECT_EQ(Line(Sellers, 1), "Sidor");
    EXPECT_EQ(Traders(), "02");
    EXPECT_FALSE(Tree.flags(Tree.index(0, 0)).testFlag(Qt::ItemNeverHasChildren));
    EXPECT_TRUE(Tree.flags(Tree.index(0, 0, Tree.index(0, 0))).testFlag(Qt::ItemIsUserCheckable));

    QSignalSpy changed(&Tree, &QAbstractItemModel::dataChanged);
    // The command (as the command line pushes it): the ideology and its faction, now whole.
    ASSERT_EQ(Data.History().Push(new TSetFractionTradeCommand(Data, 0, 1, true)), "");
    EXPECT_EQ(ChangedRows(changed), QStringList({"0/1-1", "0-0"}));
    EXPECT_EQ(States(), "Stalkers:222 Bandits:000 Mutants:000");
    // Through a view's check box: a faction checks every ideology of it,
    // one after the other (partly checked in between).
    changed.clear();
    EXPECT_TRUE(Tree.setData(Tree.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ChangedRows(changed), QStringList({"1/0-0", "1-1", "1/1-1", "1-1"}));
    EXPECT_TRUE(Trades(1, 0) && Trades(1, 1));
    // One ideology unchecked leaves the faction partly checked; a partly
    // checked faction clicked (asked to be checked) is cleared.
    EXPECT_TRUE(Tree.setData(Tree.index(1, 0, Tree.index(1, 0)), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(States(), "Stalkers:222 Bandits:120 Mutants:000");
    EXPECT_TRUE(Tree.setData(Tree.index(1, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(States(), "Stalkers:222 Bandits:000 Mutants:000");
    EXPECT_FALSE(Trades(1, 0));

    QSignalSpy traderChanged(&Sellers, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(Sellers.setData(Sellers.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(ChangedRows(traderChanged), QStringList({"0-0"}));
    EXPECT_TRUE(Data.TraderProducts()[0][Data.ProductInfo()->FIndex]);
    Data.History().Stack().undo();
    EXPECT_EQ(Traders(), "02");

    // Another item shows its own trade; the nodes alike for both are not told.
    changed.clear();
    Select("bread");
    EXPECT_EQ(States(), "Stalkers:000 Bandits:102 Mutants:000");
    EXPECT_EQ(Traders(), "20");
    EXPECT_EQ(changed.size(), 5); // Stalkers' three nodes, Bandits' Order and Bandits
    // No current item: nothing checked, and no edit to make.
    Data.pbsProductInfo.SetItemIndex(-1);
    EXPECT_EQ(States(), "Stalkers:000 Bandits:000 Mutants:000");
    EXPECT_FALSE(Sellers.setData(Sellers.index(0, 0), Qt::Checked, Qt::CheckStateRole));
}
