/*
 * Tests the editor's item and field editing through the data module and its bound adapters. The
 * first test deletes an item and restores it, adds one and removes it, and saves the trade table.
 * Along the way it checks that the group and category indexes, the trade flags and the adapter's
 * row announcements follow each change. The next two tests cover the computed full description and
 * the refusal of an unknown location or terrain. The last test runs every field table's getters
 * and setters over a loaded record through CheckFieldTable.
 */
#include "../scenario/ProjectFixture.h"

#include "config/IniResource.h"
#include "config/TextTables.h"
#include "editor/FieldTables.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Every item filed by group and by category, read through the pointers.
QStringList GroupsAndCategories(const TScenarioInfo &AScenario)
{
    // Groups are walked in enum order from gtUnknown to gtOther, then the three categories in
    // fixed order, so the expected lists are group-major. Each entry dereferences the stored
    // pointer, so a freed item still held by an index is read here.
    QStringList names;
    for (int g = gtUnknown; g <= gtOther; ++g)
        for (TGoodsInfo *goods : AScenario.GetGoodsByGroup(TGoodsGroup(g)))
            names << QString("%1:%2").arg(g).arg(goods->FIdentificator);
    // The category names are lower case, yet medkit, filed with "Medic", must appear under
    // "medic", so filing and lookup by category must not depend on letter case.
    for (const QString category : {"weapon", "food", "medic"})
        for (TGoodsInfo *goods : AScenario.GetGoodsByCategory(category))
            names << category + ":" + goods->FIdentificator;
    return names;
}

} // namespace

TEST(Items, DeleteLeavesNoPointerAndRestorePutsTheItemBack)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    TScenarioInfo &s = *data.Scenario();
    TGoodsInfo *ak = s.FindGoods("ak");
    // The index is kept so that after the restore the item must come back at the same FIndex, the
    // position the trade tables use.
    const int akIndex = ak->FIndex;
    QStringList rows;
    TSubscriptions subscriptions;
    // The adapter's row announcements are recorded as "ins"/"rem" plus row and count, so the exact
    // row removed and reinserted can be compared.
    subscriptions += data.pbsProductInfo.RowsInserted.Subscribe([&](int r, int n) { rows << QString("ins%1x%2").arg(r).arg(n); });
    subscriptions += data.pbsProductInfo.RowsRemoved.Subscribe([&](int r, int n) { rows << QString("rem%1x%2").arg(r).arg(n); });
    const QStringList filed = GroupsAndCategories(s);
    EXPECT_EQ(filed, QStringList({"2:bread", "3:ak", "weapon:ak", "food:bread"}));

    // DeleteProduct() with no argument deletes the adapter's current item, so ak is made current
    // first.
    data.pbsProductInfo.SetItemIndex(data.pbsProductInfo.RowOf(ak));
    ASSERT_EQ(data.pbsProductInfo.SetField("Description", "Rifle"), "");
    TDeletedProduct deleted = data.DeleteProduct();
    ASSERT_TRUE(deleted);
    EXPECT_EQ(GroupsAndCategories(s), QStringList({"2:bread", "food:bread"}));
    EXPECT_EQ(data.DeletedGoods(), QStringList({"ak"}));
    EXPECT_EQ(data.ProductInfo()->FIdentificator, "bread"); // the row before it, as the last row went
    // Trader 1's table holds one flag per item, so with ak gone only bread's remains.
    EXPECT_EQ(data.TraderProducts()[1].size(), 1);
    EXPECT_EQ(rows, QStringList({"rem1x1"}));

    // The deleted item's record is handed back by move; the same object must return, as the
    // pointer comparison below checks.
    data.RestoreProduct(std::move(deleted));
    EXPECT_EQ(GroupsAndCategories(s), filed);
    EXPECT_EQ(s.FindGoods("ak"), ak);
    EXPECT_EQ(ak->FIndex, akIndex);
    EXPECT_EQ(data.ProductInfo(), ak);
    EXPECT_EQ(ak->Description(), "Rifle");
    EXPECT_TRUE(data.FractionProducts()[0][0][akIndex]); // Stalkers-Freedom
    EXPECT_TRUE(data.TraderProducts()[1][akIndex]);      // Sidor
    EXPECT_TRUE(data.DeletedGoods().isEmpty());
    EXPECT_EQ(rows, QStringList({"rem1x1", "ins1x1"}));
    // A default-made TDeletedProduct holds nothing to restore and must throw rather than be
    // ignored.
    EXPECT_THROW(data.RestoreProduct(TDeletedProduct()), EBaseException);

    // Trade flags: told as a change of the item's record; no write outside the tables.
    QStringList changes;
    subscriptions += data.pbsProductInfo.RecordChanged.Subscribe(
        [&](int r, const QString &AField) { changes << QString("%1:%2").arg(r).arg(AField); });
    // Both flag updates act on the current item, ak at row 1, and must be announced as a record
    // change of that row naming the table.
    data.UpdateGlobalTrader(0, true);
    data.UpdateFractionTrader(1, 0, true);
    EXPECT_EQ(changes, QStringList({"1:TraderProducts", "1:FractionProducts"}));
    // Only traders 0 and 1 exist here, and faction 0 has only ideology 0 in this project, so each
    // of these is out of range.
    EXPECT_THROW(data.UpdateGlobalTrader(2, true), EArgumentOutOfRangeException);
    EXPECT_THROW(data.UpdateFractionTrader(0, 1, true), EArgumentOutOfRangeException);
    EXPECT_THROW(data.UpdateFractionTrader(-1, 0, true), EArgumentOutOfRangeException);

    // An added item is filed as the loader files it, and deleting it undoes that.
    auto *medkit = new TGoodsInfo();
    medkit->FIdentificator = "medkit";
    medkit->FGroup = gtResources;
    medkit->FCategory = "Medic";
    // Group gtResources is 2, so medkit is filed after bread within group 2, and under "medic" by
    // its category.
    data.AddNewProduct(medkit);
    EXPECT_EQ(GroupsAndCategories(s), QStringList({"2:bread", "2:medkit", "3:ak", "weapon:ak", "food:bread",
                                                   "medic:medkit"}));
    // Deleting by pointer returns a TDeletedProduct that is dropped here, so nothing restores
    // medkit.
    data.DeleteProduct(medkit);
    EXPECT_EQ(GroupsAndCategories(s), filed);

    // A deleted item that is really freed: whatever still pointed to it
    // would be read here (AddressSanitizer reports it).
    data.DeleteProduct(s.FindGoods("bread"));
    EXPECT_EQ(GroupsAndCategories(s), QStringList({"3:ak", "weapon:ak"}));
    // Every row left in the adapter must be ak; a row still pointing at bread would be a freed
    // object.
    for (int row = 0; row < data.pbsProductInfo.ItemCount(); ++row)
        EXPECT_EQ(data.pbsProductInfo.Array()[row]->FIdentificator, "ak");

    // The save rewrites TraderGoods.ini from the tables: ak keeps Sidor, and bread, now deleted,
    // keeps no Barman entry.
    data.Save();
    TIniResource trade(":active:\\TraderGoods.ini");
    EXPECT_TRUE(trade.ValueExists("ak", "Sidor"));
    EXPECT_FALSE(trade.ValueExists("bread", "Barman"));
}

TEST(Items, FullDescriptionFollowsTheDescriptionAndStatistics)
{
    // The fixture is not started yet, so the message table can be written before the project is
    // opened.
    TProjectFixture f(false);
    // The CSV starts with a byte-order mark and uses CRLF; the short weapon format takes four
    // numbers.
    f.Put("locale/ruRu/Messages.csv", QString(QChar(0xFEFF)) + "[Goods.ak].Name;Автомат\r\n[Goods.ak].Desc;Gun\r\n"
                                      "[Common_Strings].WeaponDescriptionShort;%d/%d/%d/%d\r\n");
    f.Start();
    TMainData data;
    OpenProject(data, "camp", "s");
    TBindSourceAdapter &items = data.pbsProductInfo;
    items.SetItemIndex(items.RowOf(data.Scenario()->FindGoods("ak")));
    // The full description is the description, a carriage return, then the four statistics filled
    // into the format from the message table.
    EXPECT_EQ(items.GetField("FullDescription").toString(), "Gun\r5/6/3/1");
    items.SetField("Description", "Rifle");
    items.Post();
    EXPECT_EQ(items.GetField("FullDescription").toString(), "Rifle\r5/6/3/1");
    // PVP fills the first number and Consum the last, as 5/…/1 becoming 9/…/2 shows.
    items.SetField("PVP", 9);
    items.SetField("Consum", 2);
    items.Post();
    EXPECT_EQ(items.GetField("FullDescription").toString(), "Rifle\r9/6/3/2");

    // Bread gets no statistics line: its full description is the description alone.
    items.SetItemIndex(items.RowOf(data.Scenario()->FindGoods("bread")));
    items.SetField("Description", "Fresh");
    items.Post();
    EXPECT_EQ(items.GetField("FullDescription").toString(), "Fresh");
}

TEST(Items, UnknownLocationOrTerrainIsRefusedAndNothingIsWritten)
{
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    data.SelectZone(0);
    // Both an unknown name and the empty name must be refused, each with a message.
    for (const char *name : {"Typo", ""}) {
        EXPECT_EQ(data.pbsZoneInfo.SetField("Location", name), QString("The scenario has no location \"%1\"").arg(name));
        EXPECT_FALSE(data.pbsZoneInfo.SetField("TerrainType", name).isEmpty());
    }
    // The refused edits must leave the adapter browsing, not editing a record.
    EXPECT_EQ(data.pbsZoneInfo.State(), bssBrowse);
    EXPECT_EQ(data.pbsZoneInfo.SetField("TerrainType", "hills"), ""); // any letter case
    // Moving to another zone ends the edit of zone 0 before the checks and the save.
    data.SelectZone(1);
    // The refused names added no location and no terrain type to the scenario.
    EXPECT_EQ(data.Scenario()->LocationsList().size(), 1);
    EXPECT_EQ(data.Scenario()->TypeLandsList().size(), 2);
    data.Save();

    const QDir locations(f.Data("campanings/camp/s/map/locations"));
    // After the save the only location file is north.ini, so nothing was written for the refused
    // names.
    EXPECT_EQ(locations.entryList(QDir::Files).join(',').toLower(), "north.ini");
    TMainData again;
    OpenProject(again, "camp", "s");
    // A second data module reads the saved files back and finds the accepted terrain and the
    // location left as it was.
    EXPECT_EQ(again.Scenario()->GetZoneInfo(1)->FTerrainType->Identificator().toLower(), "hills");
    EXPECT_EQ(again.Scenario()->GetZoneInfo(1)->FLocation->Identificator().toLower(), "north");
}

namespace {

// One field of a field table: its type, a value it takes (invalid: the
// field is read-only) with what it reads back (invalid: the same), and values
// it refuses.
struct TFieldRow {
    const char *Name;
    QMetaType::Type Type;
    // An invalid Value marks a read-only field, which must have no setter.
    QVariant Value;
    // For a value the field normalizes, e.g. Cost set as the text "250" reads back as the number
    // 250.
    QVariant Expected;
    QVariantList Refused;
};

// The record is changed in place, row by row, so a later row sees the values earlier rows wrote.
void CheckFieldTable(const TBindFieldTable &ATable, void *ARecord, const QVector<TFieldRow> &ARows)
{
    QStringList names;
    for (const TFieldRow &row : ARows)
        names << row.Name;
    // The table's names must match the rows one for one and in order, so a field added to a table
    // without a row fails here.
    EXPECT_EQ(names, ATable.Names()); // every field, in order
    for (const TFieldRow &row : ARows) {
        SCOPED_TRACE(row.Name);
        const TBindFieldTable::TField *field = ATable.Find(row.Name);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->Type, row.Type);
        const QVariant before = field->Get(ARecord);
        EXPECT_EQ(before.typeId(), int(row.Type));
        // Refused values are tried before the accepted one, so before is the value as loaded and
        // must stay unchanged after each refusal.
        for (const QVariant &refused : row.Refused) {
            EXPECT_FALSE(TBindFieldTable::SetValue(*field, ARecord, refused).isEmpty()) << qPrintable(refused.toString());
            EXPECT_EQ(field->Get(ARecord), before);
        }
        if (!row.Value.isValid()) {
            EXPECT_FALSE(field->Set);
            continue;
        }
        EXPECT_EQ(TBindFieldTable::SetValue(*field, ARecord, row.Value), "");
        EXPECT_EQ(field->Get(ARecord), row.Expected.isValid() ? row.Expected : row.Value);
    }
}

} // namespace

TEST(FieldTables, EveryFieldReadsWritesAndRefuses)
{
    using T = QMetaType;
    TProjectFixture f;
    TMainData data;
    OpenProject(data, "camp", "s");
    TScenarioInfo &s = *data.Scenario();
    // A negative number, text and a boolean: refused by each count field that uses this list.
    const QVariantList negative {-1, "many", true};

    // Zone 1 of the four-zone project; Location reads back in the scenario's own letter case
    // ("north" gives "North") and TerrainType in its own ("Hills" gives "hills"). OutgoingZones
    // refuses zone 9, zone 0, text and a bare number.
    CheckFieldTable(FieldTableOf<TZoneInfo>(), s.GetZoneInfo(1),
                    {{"ID", T::Int, {}, {}, {5}},
                     {"Title", T::QString, "Bridge", {}, {3}},
                     {"Image", T::QString, "x.png", {}, {QPoint(1, 1)}},
                     {"Location", T::QString, "north", "North", {"Typo", ""}},
                     {"TerrainType", T::QString, "Hills", "hills", {"Nowhere", ""}},
                     {"Artifacts", T::Int, 5, {}, {256, -1, "x"}},
                     {"Recruits", T::QVariantList, {}, {}, {QVariantList {1, 2, 3, 4}}},
                     {"Position", T::QPoint, QPoint(3, 4), {}, {QPoint(-1, 0), "3,4"}},
                     {"OutgoingZones", T::QVariantList, QVariantList {2, 3}, {},
                      {QVariantList {9}, QVariantList {0}, QVariantList {"a"}, 2}}});
    // Cost takes the numeric text "250" but refuses a fraction; Group refuses 5 and -1; the
    // statistics refuse 100000.
    CheckFieldTable(FieldTableOf<TGoodsInfo>(), s.FindGoods("ak"),
                    {{"Identificator", T::QString, {}, {}, {"other"}},
                     {"ImageSource", T::QString, "b.png", {}, {1}},
                     {"Title", T::QString, "Калаш", {}, {}},
                     {"Description", T::QString, "Rifle", {}, {}},
                     {"Category", T::QString, "Armor", {}, {5}},
                     {"Group", T::Int, int(gtResources), {}, {5, -1}},
                     {"Cost", T::Int, "250", 250, {-1, "cheap", 2.5}},
                     {"SortOrder", T::Int, -3, {}, {"x"}},
                     {"Level", T::Int, 2, {}, {5, -1}},
                     {"PVP", T::Int, 9, {}, {100000, -1}},
                     {"PVM", T::Int, 8, {}, {100000}},
                     {"Range", T::Int, 7, {}, {100000}},
                     {"Consum", T::Int, 6, {}, {-2}},
                     {"AntiRad", T::Int, 5, {}, {100000}},
                     {"Mass", T::Int, 4, {}, {-1}},
                     {"FullDescription", T::QString, {}, {}, {"x"}}});
    // Setting Group through the table moves ak into the gtResources index, not only its field.
    EXPECT_TRUE(s.GetGoodsByGroup(gtResources).contains(s.FindGoods("ak"))); // filed anew
    CheckFieldTable(FieldTableOf<TFractionInfo>(), s.GetFractionInfo(0),
                    {{"Name", T::QString, {}, {}, {"x"}},
                     {"Identificator", T::QString, {}, {}, {"x"}},
                     {"ID", T::Int, {}, {}, {1}}});
    CheckFieldTable(FieldTableOf<TLocationInfo>(), s.LocationsList()[0],
                    {{"Title", T::QString, {}, {}, {"x"}}, {"Identificator", T::QString, {}, {}, {"x"}}});
    CheckFieldTable(FieldTableOf<TTypeLand>(), s.TypeLandsList()[0],
                    {{"Title", T::QString, {}, {}, {"x"}},
                     {"Identificator", T::QString, {}, {}, {"x"}},
                     {"CountBuildings", T::Int, 3, {}, negative}});
    // ActiveMutantsPercent refuses 101 and -1, a percentage range; ZoneIndex, Owner and
    // BuildsCount are read-only.
    CheckFieldTable(FieldTableOf<TZoneData>(), data.GameData()->GetZoneData(1),
                    {{"ZoneIndex", T::Int, {}, {}, {2}},
                     {"Owner", T::QString, {}, {}, {"Bandits"}},
                     {"ActiveMutantsPercent", T::Int, 40, {}, {101, -1}},
                     {"NeedUnitsForBlockUpActiveMutants", T::Int, 5, {}, negative},
                     {"LastArtifactSearch", T::Int, 2, {}, negative},
                     {"BuildsCount", T::Int, {}, {}, {1}}});
    // The troops are checked in place through their address inside the zone data.
    CheckFieldTable(FieldTableOf<TRecruits>(), &data.GameData()->GetZoneData(1)->Troops(),
                    {{"V1", T::Int, 1, {}, negative},
                     {"V2", T::Int, 2, {}, negative},
                     {"V3", T::Int, 3, {}, negative},
                     {"V4", T::Int, 4, {}, negative}});
}
