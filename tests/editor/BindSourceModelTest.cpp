// The item list's model over the goods adapter: it follows filtering,
// added and deleted items, field edits and a closing project, checked by
// Qt's own model tester on every change.
#include "../scenario/ProjectFixture.h"

#include "editor/BindSourceModel.h"
#include "editor/FieldTables.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

QStringList Column(const TBindSourceModel &AModel, int AColumn)
{
    QStringList values;
    for (int row = 0; row < AModel.rowCount(); ++row)
        values << AModel.index(row, AColumn).data().toString();
    return values;
}

} // namespace

TEST(BindSourceModel, FollowsTheGoodsAdapter)
{
    TProjectFixture f;
    TMainData data;
    TBindSourceModel model(data.pbsProductInfo, GoodsListFields());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    OpenProject(data, "camp", "s");

    QStringList captions;
    for (int c = 0; c < model.columnCount(); ++c)
        captions << model.headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"ID", "Название", "Категория", "Стоимость", "Ранг"}));
    EXPECT_EQ(Column(model, 0), QStringList({"bread", "ak"})); // the catalogue's order
    EXPECT_EQ(Column(model, 1), QStringList({"Хлеб", "Автомат"}));
    const QVariant cost = model.index(1, model.ColumnOf("cost")).data();
    EXPECT_EQ(cost.typeId(), QMetaType::Int); // sorted as a number
    EXPECT_EQ(cost.toInt(), 100);
    EXPECT_FALSE(model.flags(model.index(1, 0)).testFlag(Qt::ItemIsEditable));

    data.SetItemsFilter("хл");
    EXPECT_EQ(Column(model, 0), QStringList({"bread"}));

    // An added item that does not match stays listed; an edit is told for its cell only.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    auto *added = new TGoodsInfo();
    added->FIdentificator = "zzz";
    data.SetAddProduct(true);
    data.AddNewProduct(added);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(Column(model, 0), QStringList({"bread", "zzz"}));
    ASSERT_EQ(data.pbsProductInfo.SetField("Cost", 7), "");
    data.pbsProductInfo.Post();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), model.index(1, model.ColumnOf("Cost")));
    EXPECT_EQ(model.index(1, 3).data().toInt(), 7);

    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    data.DeleteProduct(added);
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(Column(model, 0), QStringList({"bread"}));
    data.DeleteProduct();
    EXPECT_EQ(model.rowCount(), 0); // the last one: the adapter closed

    data.SetItemsFilter("");
    EXPECT_EQ(Column(model, 0), QStringList({"ak"}));
    data.SetAllActive(false);
    EXPECT_EQ(model.rowCount(), 0);
}
