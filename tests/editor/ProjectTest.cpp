/*
 * Exercises the editor's project model against the scenario that TProjectFixture provides. A
 * TMainData opens the scenario, edits go through its bound sources (pbsZoneInfo, pbsProductInfo
 * and the others) or through TZoneEdits, and Save writes them. A second TMainData then reopens the
 * files to check what reached disk. Several tests depend on call order: SelectZone posts pending
 * zone edits, and Save clears the changed mark. Loading is also checked with every pool thread
 * busy, on a failing file, and split across threads with signals delivered through
 * TMainDataNotifier.
 */
#include "../scenario/ProjectFixture.h"

#include "config/IniResource.h"
#include "config/TextTables.h"
#include "editor/FieldTables.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneEdits.h"
#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "scenario/CampaignController.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "TestUtils.h"
#include "vfs/FileManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

namespace {

// Snapshots every .ini file under ARoot, subfolders included, keyed by full path with FileState's
// result as the value. Two snapshots compare equal only when the same paths exist and FileState
// gives the same result for each, so any created, deleted or rewritten file shows up.
QMap<QString, QByteArray> IniFiles(const QString &ARoot)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(ARoot, {"*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, FileState(path));
    }
    return files;
}

} // namespace

TEST(Project, LoadReadsTheScenarioAndTheTradeTables)
{
    TProjectFixture f;
    TMainData data;
    int changedCalls = 0;
    TSubscription changed = data.OnProjectChanged.Subscribe([&] { ++changedCalls; });
    OpenProject(data, "camp", "s");
    EXPECT_TRUE(data.IsProjectLoaded());
    EXPECT_FALSE(data.IsProjectChanged());
    // Opening fires OnProjectChanged exactly once, as counted by the lambda subscribed above.
    EXPECT_EQ(changedCalls, 1);
    EXPECT_EQ(data.Traders(), QStringList({"Barman", "Sidor"}));
    ASSERT_EQ(data.Scenario()->GetZonesList().size(), 4);
    ASSERT_EQ(data.GameData()->ZonesCount(), 4);
    EXPECT_EQ(data.Scenario()->TypeLandsList().size(), 2); // the used one first, then the rest
    // FractionProducts is indexed first by the two numbers that UpdateFractionTrader takes, then
    // by a goods FIndex; TraderProducts by the global trader index, then by FIndex.
    EXPECT_EQ(data.FractionProducts()[0][0][data.Scenario()->GetGoodsByName("ak")->FIndex], true);
    EXPECT_EQ(data.TraderProducts()[1][data.Scenario()->GetGoodsByName("ak")->FIndex], true);
    EXPECT_EQ(data.GameData()->GetZoneData(2)->IncomingZones().size(), 1);
    // Diplomacy written the other way round, rules carried forward.
    EXPECT_EQ(data.GameData()->GetDiplomaticStatus(0, 1), dsAlly);
    EXPECT_EQ(data.GameData()->GetDiplomaticStatus(0, 2), dsNeutral);
    EXPECT_EQ(data.GameData()->GetFractionData(0)->FRules, (std::array<int, 4>{4, 4, 4, 4}));
}

TEST(Project, ZoneEditsSurviveSaveAndLoad)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    // Bound sources refuse edits while inactive (see the end of
    // ZoneEditsWriteAtOnceAndTheOwnerMovesBetweenFactions), so they are switched on before any
    // SetField.
    data.SetAllActive(true);
    data.SelectZone(1);
    // Rows count from 0 and zone IDs from 1 in this scenario, so row 1 is zone 2; ZoneData follows
    // the same zone.
    ASSERT_EQ(data.ZoneInfo()->ID(), 2);
    ASSERT_EQ(data.ZoneData()->ZoneIndex(), 2);
    // V1 and V4 are the first and fourth recruit values; the reopened project reads them back
    // through Mutants().V1() and Troops().V4().
    data.pbsZoneDataMutants.SetField("V1", 7);
    data.pbsZoneDataTroops.SetField("V4", 2);
    data.pbsZoneInfo.SetField("Position", QPoint(11, 12));
    data.pbsZoneInfo.SetField("OutgoingZones", QVariantList{1, 3});
    data.pbsZoneInfo.SetField("Title", "Bridge");
    data.SelectZone(2); // posts the zone's edits
    EXPECT_TRUE(data.IsProjectChanged());
    // Owner changes bypass the bound sources and go straight to the game data; fraction 2 reads
    // back as Mutants after the reload.
    data.GameData()->GetZoneData(3)->SetOwner(data.GameData()->GetFractionData(2), *data.GameData());
    data.Save();
    EXPECT_FALSE(data.IsProjectChanged());

    // A fresh TMainData that reads only from disk proves the edits reached the files and not just
    // memory.
    TMainData again;
    OpenProject(again, "camp", "s");
    TScenarioInfo &s = *again.Scenario();
    EXPECT_EQ(s.GetZoneInfo(2)->FPosition, QPoint(11, 12));
    EXPECT_EQ(s.GetZoneInfo(2)->FOutgoingZones, QVector<int>({1, 3}));
    EXPECT_EQ(s.GetZoneInfo(2)->Title(), "Bridge");
    EXPECT_EQ(again.GameData()->GetZoneData(2)->Mutants().V1(), 7);
    EXPECT_EQ(again.GameData()->GetZoneData(2)->Troops().V4(), 2);
    EXPECT_EQ(again.GameData()->GetZoneData(3)->Owner()->Identificator(), "Mutants");
}

TEST(Project, ItemsAddedDuplicatedAndDeletedSurviveSaveAndLoad)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    data.SetAllActive(true);
    auto *added = new TGoodsInfo();
    added->FIdentificator = "medkit";
    added->FGroup = gtResources;
    added->FCategory = "Medic";
    // Each AddNewProduct here is preceded by SetAddProduct(true), and the added item becomes
    // current.
    data.SetAddProduct(true);
    data.AddNewProduct(added);
    EXPECT_EQ(data.ProductInfo(), added);
    // Global trader 0 sells the new current item; after the reload this is
    // TraderProducts()[0][medkit].
    data.UpdateGlobalTrader(0, true);
    data.pbsProductInfo.SetItemIndex(data.Scenario()->GetGoodsByName("ak")->FIndex);
    // The copy takes ak's title and range under the new key and becomes the current item.
    data.DuplicateProduct("ak_2");
    EXPECT_EQ(data.ProductInfo()->FIdentificator, "ak_2");
    EXPECT_EQ(data.ProductInfo()->Title(), "Автомат");
    EXPECT_EQ(data.ProductInfo()->FRange, 3);
    // Fraction-trader slot 1,0 takes ak_2. After the reload, [1][0] has it and [0][0] does not,
    // and tradergoods.ini holds an ak_2 section with Bandits-freedom=True.
    data.UpdateFractionTrader(1, 0, true);
    data.pbsProductInfo.SetItemIndex(data.Scenario()->GetGoodsByName("bread")->FIndex);
    // The current item, bread, is deleted; DeletedGoods lists it until the save.
    data.DeleteProduct();
    EXPECT_EQ(data.DeletedGoods(), QStringList({"bread"}));
    data.Save();
    EXPECT_FALSE(data.IsProjectChanged());

    // Everything lands in the scenario's folder; the game's data stays as it was.
    EXPECT_FALSE(QFileInfo::exists(f.Data("campanings/camp/s/goods/bread.ini")));
    // Deleting leaves the game's default goods file in place; only the scenario folder is written.
    EXPECT_TRUE(QFileInfo::exists(f.Data("default/goods/bread.ini")));
    const QString trade = QString::fromUtf8(ReadFile(f.Data("campanings/camp/s/tradergoods.ini")));
    EXPECT_FALSE(trade.contains("[bread]", Qt::CaseInsensitive)) << qPrintable(trade); // bread's keys are gone
    // The trade file is written with CRLF line ends and one Fraction-trader=True key per seller.
    EXPECT_TRUE(trade.contains("[ak_2]\r\nBandits-freedom=True")) << qPrintable(trade);

    TMainData again;
    OpenProject(again, "camp", "s");
    TScenarioInfo &s = *again.Scenario();
    // The deleted item is still in the game's own data, so it is listed again.
    ASSERT_NE(s.GetGoodsByName("medkit"), EmptyGoods());
    ASSERT_NE(s.GetGoodsByName("ak_2"), EmptyGoods());
    EXPECT_EQ(s.GetGoodsByName("ak_2")->Title(), "Автомат");
    const int medkit = s.GetGoodsByName("medkit")->FIndex;
    const int ak2 = s.GetGoodsByName("ak_2")->FIndex;
    EXPECT_TRUE(again.TraderProducts()[0][medkit]);
    EXPECT_TRUE(again.FractionProducts()[1][0][ak2]);
    EXPECT_FALSE(again.FractionProducts()[0][0][ak2]);
}

TEST(Project, DuplicateCopiesEveryFieldButTheIdentificator)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    data.SetAllActive(true);
    TGoodsInfo *ak = data.Scenario()->GetGoodsByName("ak");
    data.pbsProductInfo.SetItemIndex(data.pbsProductInfo.RowOf(ak));
    // A value of its own in every field a user can change, each within its range.
    const TBindFieldTable &fields = FieldTableOf<TGoodsInfo>();
    int n = 1;
    for (const TBindFieldTable::TField &field : fields.Items()) {
        if (!field.Editable())
            continue;
        // Strings get the field name plus -x. Other fields run ++n % 4 + 1, giving n=2→3, 3→4,
        // 4→1, 5→2, and so on. SetValue returns an empty message on success.
        const QVariant value = field.Type == QMetaType::QString ? QVariant(field.Name + "-x") : QVariant(++n % 4 + 1);
        ASSERT_EQ(TBindFieldTable::SetValue(field, ak, value), "") << qPrintable(field.Name);
    }
    data.pbsProductInfo.SetItemIndex(data.pbsProductInfo.RowOf(ak)); // a new group may have moved it
    ASSERT_EQ(data.ProductInfo(), ak);
    data.DuplicateProduct("ak_copy");
    const TGoodsInfo *copy = data.ProductInfo();
    ASSERT_EQ(copy->FIdentificator, "ak_copy");
    // Every field is compared, including those that cannot be edited; only the key may differ.
    for (const TBindFieldTable::TField &field : fields.Items()) {
        if (field.Name == "Identificator")
            continue;
        EXPECT_EQ(field.Get(copy), field.Get(ak)) << qPrintable(field.Name);
    }

    // An item without a description shows its key there: the copy does not
    // take that key as a description of its own.
    data.pbsProductInfo.SetItemIndex(data.pbsProductInfo.RowOf(data.Scenario()->GetGoodsByName("bread")));
    // bread has no description text of its own, so Description() shows its key in angle brackets.
    ASSERT_EQ(data.ProductInfo()->Description(), "<[Goods.bread].Desc>");
    data.DuplicateProduct("bread_copy");
    // The copy gets its own title text, taken from bread. It gets no description entry, so its
    // Description() falls back to its own key rather than to bread's.
    EXPECT_EQ(OwnItemText(ItemTitleKey("bread_copy")), std::optional<QString>("Хлеб"));
    EXPECT_EQ(OwnItemText(ItemDescriptionKey("bread_copy")), std::nullopt);
    EXPECT_EQ(data.ProductInfo()->Description(), "<[Goods.bread_copy].Desc>");
}

TEST(Project, UnchangedSaveWritesNoIniFile)
{
    TProjectFixture f;
    {
        TMainData data;
        OpenProject(data, "camp", "s");
        data.Save(); // the first save brings the files to the editor's layout
    }
    // Snapshot taken after the layout-changing first save, so the second save has nothing left to
    // rewrite.
    const auto before = IniFiles(f.Data());
    TMainData data;
    OpenProject(data, "camp", "s");
    data.Save();
    // Equal maps mean no .ini file was created, removed or changed as FileState sees it.
    EXPECT_EQ(IniFiles(f.Data()), before);
}

TEST(Project, LoadsWhileEveryPoolThreadIsBusy)
{
    // Work spread over the pool must not wait for threads that never come
    // free: the load reads everything itself then.
    TProjectFixture f;
    // One task per pool slot blocks on the semaphore, so no work handed to the pool can start
    // until after OpenProject returns.
    QThreadPool *pool = QThreadPool::globalInstance();
    QSemaphore release;
    for (int i = 0; i < pool->maxThreadCount(); ++i)
        pool->start([&release] { release.acquire(); });
    TMainData data;
    OpenProject(data, "camp", "s");
    EXPECT_TRUE(data.IsProjectLoaded());
    EXPECT_GT(data.Scenario()->Map().AreasCount(), 0);
    EXPECT_EQ(data.Scenario()->Goods().size(), 2);
    // Frees the blocked tasks. waitForDone then keeps the semaphore alive until every task that
    // refers to it has finished.
    release.release(pool->maxThreadCount());
    pool->waitForDone();
}

TEST(Project, ReaddedItemIsKeptAndDeletedOneLosesEverything)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    auto *first = new TGoodsInfo();
    first->FIdentificator = "vodka";
    data.SetAddProduct(true);
    data.AddNewProduct(first);
    // The title is set after adding, so the saved file carries it.
    first->SetTitle("Водка");
    data.UpdateGlobalTrader(0, true);
    data.Save();
    EXPECT_TRUE(QFileInfo::exists(f.Data("campanings/camp/s/goods/vodka.ini")));

    data.DeleteProduct(); // vodka is current
    auto *again = new TGoodsInfo();
    // Re-adding under a differently cased key clears the pending deletion, and the save keeps
    // vodka.ini under its lowercase name.
    again->FIdentificator = "VODKA";
    data.SetAddProduct(true);
    data.AddNewProduct(again);
    EXPECT_TRUE(data.DeletedGoods().isEmpty());
    data.Save();
    EXPECT_TRUE(QFileInfo::exists(f.Data("campanings/camp/s/goods/vodka.ini")));

    data.DeleteProduct();
    data.Save();
    EXPECT_FALSE(QFileInfo::exists(f.Data("campanings/camp/s/goods/vodka.ini")));
    // After deletion and save, the localized name is gone too, and the lookup falls back to the
    // key in angle brackets.
    EXPECT_EQ(GetLocalizedText("[Goods.vodka].Name"), "<[Goods.vodka].Name>");
    // Reads the scenario's trade table through the :active: mount to show that the vodka keys were
    // removed.
    TIniResource trade(":active:\\TraderGoods.ini");
    EXPECT_FALSE(trade.ValueExists("vodka", "Barman"));
    // CheckNewProductName returns an empty string for an acceptable key and a message otherwise. A
    // slash is refused, AK clashes with the existing ak despite the case, and new is free.
    EXPECT_EQ(data.CheckNewProductName("a/b"), "Запрещены символы: \\/:*?\"<>|");
    EXPECT_FALSE(data.CheckNewProductName("AK").isEmpty()); // in use
    EXPECT_TRUE(data.CheckNewProductName("new").isEmpty());
}

TEST(Project, ZoneCountKeepsOrResetsTheCurrentZone)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    data.SelectZone(2);
    // A count equal to the current one keeps the selection at row 2.
    data.UpdateZonesCount(4);
    EXPECT_EQ(data.pbsZoneInfo.ItemIndex(), 2);
    data.UpdateZonesCount(6);
    EXPECT_EQ(data.pbsZoneInfo.ItemIndex(), 2);
    // Zone 6, created by growing the count, gets location North and owner Mutants.
    EXPECT_EQ(data.Scenario()->GetZoneInfo(6)->FLocation->Identificator(), "North");
    EXPECT_EQ(data.GameData()->GetZoneData(6)->Owner()->Identificator(), "Mutants");
    // Shrinking to 2 removes zone 3, the current row, so the selection resets to row 0, which is
    // zone 1.
    data.UpdateZonesCount(2);
    EXPECT_EQ(data.pbsZoneInfo.ItemIndex(), 0);
    EXPECT_EQ(data.ZoneData()->ZoneIndex(), 1);
    // Zone 1 linked to zone 2 only; zones beyond the count are gone from every list.
    for (TFractionData *fraction : {data.GameData()->GetFractionData(0), data.GameData()->GetFractionData(1)})
        for (TZoneData *zone : fraction->Zones())
            EXPECT_LE(zone->ZoneIndex(), 2);
}

TEST(Project, ZoneEditsWriteAtOnceAndTheOwnerMovesBetweenFactions)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    data.SelectZone(0);
    TGameData &game = *data.GameData();
    TZoneData *zone1 = game.GetZoneData(1);
    TFractionData *stalkers = game.FractionByIdentificator("Stalkers");
    TFractionData *bandits = game.FractionByIdentificator("Bandits");
    TFractionData *mutants = game.FractionByIdentificator("Mutants");

    // Refusals change nothing and mark nothing.
    EXPECT_FALSE(TZoneEdits::SetZoneField(data, data.pbsZoneInfo, "Location", "Nowhere").isEmpty());
    // Each refusal returns a non-empty message: an unknown location, a percent above 100, and
    // Owner, which only SetOwner may change.
    EXPECT_FALSE(TZoneEdits::SetZoneField(data, data.pbsZoneData, "ActiveMutantsPercent", 101).isEmpty());
    EXPECT_FALSE(TZoneEdits::SetZoneField(data, data.pbsZoneData, "Owner", "Bandits").isEmpty()); // its own operation
    EXPECT_FALSE(data.IsProjectChanged());
    // A refused edit leaves the source in browse state rather than editing.
    EXPECT_EQ(data.pbsZoneInfo.State(), bssBrowse);

    // Written to the zone at once, without a post or another zone.
    EXPECT_EQ(TZoneEdits::SetZoneField(data, data.pbsZoneInfo, "TerrainType", "hills"), "");
    EXPECT_EQ(data.ZoneInfo()->FTerrainType->Identificator(), "hills");
    // The terrain selection follows the zone's new terrain type.
    EXPECT_EQ(data.pbsTypeLand.ItemIndex(), data.ZoneInfo()->FTerrainType->Index);
    EXPECT_EQ(TZoneEdits::SetZoneField(data, data.pbsZoneDataTroops, "V3", 12), "");
    // V3 is ordinal 2 of the recruit values, since GetValues counts from 0.
    EXPECT_EQ(zone1->Troops().GetValues(2), 12);
    EXPECT_TRUE(data.IsProjectChanged());

    struct TCase {
        const char *Fraction;
        TFractionData *Owner;
        bool Changes;
    };
    // The cases build on each other in order. Stalkers first changes nothing, because zone 1
    // already belongs to Stalkers. BANDITS shows that names match in any case, an unknown name
    // lands on Mutants, and Stalkers then moves the zone back.
    for (const TCase &c : {TCase {"Stalkers", stalkers, false}, TCase {"BANDITS", bandits, true},
                           TCase {"nobody", mutants, true}, TCase {"Stalkers", stalkers, true}}) {
        SCOPED_TRACE(c.Fraction);
        TFractionData *before = zone1->Owner();
        const QVector<TZoneData *> zonesBefore = before->Zones();
        data.Save(); // clears the changed mark
        EXPECT_EQ(TZoneEdits::SetOwner(data, c.Fraction), "");
        EXPECT_EQ(zone1->Owner(), c.Owner);
        EXPECT_EQ(data.IsProjectChanged(), c.Changes);
        // The fraction selection follows the new owner; its row equals the fraction's info ID.
        EXPECT_EQ(data.pbsFractionInfo.ItemIndex(), c.Owner->Info()->ID());
        if (!c.Changes) {
            EXPECT_EQ(before->Zones(), zonesBefore);
            continue;
        }
        // A moved zone leaves its old fraction's list and is appended once at the end of the new
        // owner's list.
        EXPECT_FALSE(before->Zones().contains(zone1));
        EXPECT_EQ(c.Owner->Zones().last(), zone1);
        EXPECT_EQ(c.Owner->Zones().count(zone1), 1);
    }
    // With the sources inactive, both SetOwner and SetZoneField refuse.
    data.SetAllActive(false);
    EXPECT_FALSE(TZoneEdits::SetOwner(data, "Bandits").isEmpty());
    EXPECT_FALSE(TZoneEdits::SetZoneField(data, data.pbsZoneInfo, "Title", "x").isEmpty());
}

TEST(Project, ItemFilter)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    // Filtering by key leaves only ak.
    data.SetItemsFilter("ak");
    ASSERT_EQ(data.pbsProductInfo.ItemCount(), 1);
    data.SetItemsFilter("хлеб"); // by title, any case
    ASSERT_EQ(data.pbsProductInfo.ItemCount(), 1);
    EXPECT_EQ(data.ProductInfo()->FIdentificator, "bread");
    auto *added = new TGoodsInfo();
    added->FIdentificator = "zzz";
    data.SetAddProduct(true);
    data.AddNewProduct(added);
    EXPECT_EQ(data.ProductInfo(), added); // shown although the filter does not match
    data.SetItemsFilter("nothing at all");
    // A filter that matches nothing, not even the added zzz, makes the source inactive and leaves
    // no current item.
    EXPECT_FALSE(data.pbsProductInfo.Active());
    EXPECT_EQ(data.ProductInfo(), nullptr);
}

TEST(Project, FailedLoadLeavesTheProjectClosed)
{
    // The bitmap is read on a pool thread while the other files load: its
    // error still ends the load, with its own message naming the file.
    const struct {
        const char *File;
        QByteArray Content;
        const char *Message;
    } cases[] = {
        {"campanings/camp/s/map/Links.ini", "[Zona-1]\r\nCount=1\r\n1=99\r\n", "Неизвестная зона: 99"},
        {"campanings/camp/s/map/map.bt", QByteArray("GBM\0\3\0\0\0\2\0\0\0\2\3", 14),
         ":active:\\map\\map.bt: Не поддерживаемая версия карты!"},
    };
    // One case names an unknown zone in Links.ini, and the other writes a map file that the loader
    // rejects. Its QByteArray gets an explicit length of 14 because the char pointer constructor
    // would stop at the first zero byte.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.File);
        TProjectFixture f;
        WriteFile(f.Data(c.File), c.Content);
        // An empty scenario is opened first, so that a loaded project exists when the failing load
        // starts.
        QDir().mkpath(f.Data("campanings/camp/empty"));
        TMainData data;
        OpenProject(data, "camp", "empty");
        ASSERT_TRUE(data.IsProjectLoaded());
        try {
            // A failing load throws EBaseException with the message for the file that failed.
            OpenProject(data, "camp", "s");
            ADD_FAILURE() << "expected the load to end";
        } catch (const EBaseException &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message));
        }
        // The project open before the failed load is closed as well, leaving no scenario and no
        // current zone.
        EXPECT_FALSE(data.IsProjectLoaded());
        EXPECT_EQ(data.Scenario(), nullptr);
        EXPECT_EQ(data.ZoneInfo(), nullptr);
    }
}

TEST(Project, NotifierSignalsOnTheMainThread)
{
    TProjectFixture f;
    TMainData data;
    QStringList seen;
    auto notifier = std::make_unique<TMainDataNotifier>(data);
    // AName is captured by value because the returned lambda is called long after record returns;
    // seen is shared by reference.
    auto record = [&](const char *AName) {
        return [&seen, AName] {
            EXPECT_TRUE(IsMainThread());
            seen.append(AName);
        };
    };
    QObject::connect(notifier.get(), &TMainDataNotifier::beforeProjectLoaded, record("before"));
    QObject::connect(notifier.get(), &TMainDataNotifier::projectLoaded, record("loaded"));
    QObject::connect(notifier.get(), &TMainDataNotifier::mapLoaded, record("map"));
    QObject::connect(notifier.get(), &TMainDataNotifier::projectChanged, record("changed"));
    QObject::connect(notifier.get(), &TMainDataNotifier::isProjectLoadedChanged,
                     [&](bool AValue) { seen.append(AValue ? "open" : "closed"); });
    QObject::connect(notifier.get(), &TMainDataNotifier::zoneScroll, record("zone"));

    // Loaded on a pool thread, as the catalogue does: the signals come on
    // the main thread once it gets to them.
    BeginOpenProject(data);
    // BeginOpenProject runs on the main thread, the load itself on a pool thread, and
    // EndOpenProject back on the main thread.
    QThreadPool::globalInstance()->start([&] { RunOpenProject(data, "camp", "s", nullptr); });
    QThreadPool::globalInstance()->waitForDone();
    // Signals are queued for the main thread, so none arrive while only the pool has run.
    EXPECT_TRUE(seen.isEmpty());
    EndOpenProject(data);
    // Waits on the main thread until its queue has delivered loaded, since EndOpenProject alone
    // does not deliver it.
    ASSERT_TRUE(WaitOnMainThread([&] { return seen.contains("loaded"); }));
    EXPECT_EQ(seen.mid(0, 5), QStringList({"before", "open", "map", "loaded", "changed"}));
    seen.clear();
    data.SelectZone(2);
    // On the main thread, zoneScroll arrives before SelectZone returns.
    EXPECT_EQ(seen, QStringList({"zone"}));

    // A notifier gone before its queued signal is harmless.
    QThreadPool::globalInstance()->start([&] { data.SetProjectChanged(); });
    // The pool task's signal sits in the main-thread queue; the notifier is destroyed before the
    // queue is run, so nothing is recorded.
    QThreadPool::globalInstance()->waitForDone();
    notifier.reset();
    ProcessMainThreadQueue();
    EXPECT_EQ(seen, QStringList({"zone"}));
}
