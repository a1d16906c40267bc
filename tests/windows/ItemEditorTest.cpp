// The item editor on a small scenario: the filtered list and its current
// row, the identifier prompt, the faction tree and the traders, and an edit
// session saved and read back by the command line.
#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/ItemEdits.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/MainThread.h"
#include "WindowTestUtils.h"
#include "windows/Accessibility.h"
#include "windows/MixedValues.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace {

// Goods beside the fixture's ak and bread: ak74 matches "AK" by its
// identifier, gun by its title only; knife has its file, texts and trade
// keys in the scenario's own folder.
class TItemEditorTest : public ::testing::Test
{
protected:
    TItemEditorTest()
        : Fixture(false)
    {
        Fixture.Put("default/goods/ak74.ini", "[main]\r\nCategory=Weapon\r\nType=Ammunition\r\nCost=300\r\n");
        Fixture.Put("default/goods/gun.ini", "[main]\r\nCategory=Weapon\r\nCost=50\r\n");
        Fixture.Put("campanings/camp/s/goods/knife.ini", "[main]\r\nCategory=Weapon\r\nCost=20\r\n");
        Fixture.Put("default/ideologies/Order.ini", "[main]\r\n");
        Fixture.Put("default/TraderGoods.ini", "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBarman=true\r\n");
        Fixture.Put("campanings/camp/s/TraderGoods.ini",
                    "[ak]\r\nStalkers-Freedom=True\r\nSidor=1\r\n[bread]\r\nBarman=true\r\n"
                    "[knife]\r\nBandits-Order=True\r\nBarman=True\r\n");
        Fixture.Put("locale/ruRu/Messages.csv", QString(QChar(0xFEFF)) +
                                                    "[Goods.ak].Name;Автомат\r\n[Goods.bread].Name;Хлеб\r\n"
                                                    "[Goods.gun].Name;Old AK-style gun\r\n"
                                                    "[Goods.knife].Name;Нож\r\n[Goods.knife].Desc;Sharp\r\n");
        // A second scenario with another faction and one more ideology.
        Fixture.Put("campanings/camp/t/settings.ini", "[Main]\r\nGroupsForPlayer=Monolith\r\n");
        Fixture.Put("campanings/camp/t/main.ini", "[Zona1]\r\nOwner=Monolith\r\n");
        Fixture.Put("campanings/camp/t/Groups/Monolith.ini", "[:Main]\r\nIconMap=m.png\r\n");
        Fixture.Put("campanings/camp/t/ideologies/Faith.ini", "[main]\r\n");
        Fixture.Put("campanings/camp/t/TraderGoods.ini", "[ak]\r\nMonolith-Faith=True\r\n");
        Fixture.Start();
        Data = std::make_unique<TMainData>();
        OpenProject(*Data, "camp", "s");
        Form = std::make_unique<TItemEditorForm>(*Data);
        Form->show();
        Form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Settle();
    }
    ~TItemEditorTest() override
    {
        Form.reset();
        Data.reset();
    }

    QStringList Listed() const
    {
        const QAbstractItemModel *model = Form->lvItems->model();
        QStringList ids;
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data().toString();
        return ids;
    }
    QString Current() const { return Data->ProductInfo() ? Data->ProductInfo()->FIdentificator : QString(); }
    QString ListCurrent() const
    {
        const int row = Form->CurrentListRow();
        return row < 0 ? QString() : Form->lvItems->model()->index(row, 0).data().toString();
    }
    void Select(const QString &AIdentificator)
    {
        const QModelIndexList found = Form->lvItems->model()->match(Form->lvItems->model()->index(0, 0),
                                                                    Qt::DisplayRole, AIdentificator, 1,
                                                                    Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1) << AIdentificator.toStdString();
        Form->lvItems->setFocus();
        // That row alone, whatever modifier the last key event left behind.
        Form->lvItems->selectionModel()->setCurrentIndex(found[0], QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
        Settle();
    }
    void Filter(const QString &AText)
    {
        Named<QLineEdit>(*Form, "edtFilter")->setFocus();
        Named<QLineEdit>(*Form, "edtFilter")->selectAll();
        if (AText.isEmpty())
            QTest::keyClick(Named<QLineEdit>(*Form, "edtFilter"), Qt::Key_Backspace);
        else
            QTest::keyClicks(Named<QLineEdit>(*Form, "edtFilter"), AText);
        Settle();
    }
    QModelIndex Node(const QString &AFaction, const QString &AIdeology = QString()) const
    {
        const QAbstractItemModel *tree = Form->Tree()->model();
        QStringList names;
        for (int f = 0; f < tree->rowCount(); ++f) {
            const QModelIndex node = tree->index(f, 0);
            names << node.data().toString();
            if (node.data().toString() != AFaction)
                continue;
            if (AIdeology.isEmpty())
                return node;
            for (int i = 0; i < tree->rowCount(node); ++i)
                if (tree->index(i, 0, node).data().toString() == AIdeology)
                    return tree->index(i, 0, node);
        }
        ADD_FAILURE() << "no node " << AFaction.toStdString() << " " << AIdeology.toStdString() << " in "
                      << names.join(',').toStdString();
        return QModelIndex();
    }
    // Space on a node toggles its check box, as a click on it does.
    void Toggle(const QModelIndex &ANode)
    {
        Form->Tree()->setFocus();
        Form->Tree()->setCurrentIndex(ANode);
        QTest::keyClick(Form->Tree()->viewport(), Qt::Key_Space);
        Settle();
    }
    static int State(const QModelIndex &ANode) { return ANode.data(Qt::CheckStateRole).toInt(); }
    QString States() const
    {
        QStringList states;
        const QAbstractItemModel *tree = Form->Tree()->model();
        for (int f = 0; f < tree->rowCount(); ++f) {
            const QModelIndex node = tree->index(f, 0);
            QString line = node.data().toString() + ":" + QString::number(State(node));
            for (int i = 0; i < tree->rowCount(node); ++i)
                line += QString::number(State(tree->index(i, 0, node)));
            states << line;
        }
        return states.join(' ');
    }
    // A click on the item's row, with Ctrl or Shift as given.
    void Click(const QString &AIdentificator, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        const QModelIndexList found = Form->lvItems->model()->match(Form->lvItems->model()->index(0, 0),
                                                                    Qt::DisplayRole, AIdentificator, 1,
                                                                    Qt::MatchFixedString);
        ASSERT_EQ(found.size(), 1) << AIdentificator.toStdString();
        QTest::mouseClick(Form->lvItems->viewport(), Qt::LeftButton, AModifiers,
                          Form->lvItems->visualRect(found[0]).center());
        Settle();
    }
    QString TraderStates() const
    {
        QString states;
        for (int t = 0; t < Form->Traders()->model()->rowCount(); ++t)
            states += QString::number(State(Trader(t)));
        return states;
    }
    QModelIndex Trader(int ARow) const { return Form->Traders()->model()->index(ARow, 0); }
    bool Fraction(int AFraction, int AIdeology, const QString &AItem) const
    {
        return Data->FractionProducts()[AFraction][AIdeology][Data->Scenario()->FindGoods(AItem)->FIndex];
    }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TItemEditorForm> Form;
};

} // namespace

TEST_F(TItemEditorTest, FilterAddAndDeleteKeepTheListAndTheCurrentItemTogether)
{
    // The catalogue's order (groups, then sort order).
    EXPECT_EQ(Listed(), QStringList({"gun", "knife", "bread", "ak74", "ak"}));
    EXPECT_EQ(ListCurrent(), "gun");

    Filter("AK"); // by identifier (ak74, ak) and by title (gun)
    EXPECT_EQ(Listed(), QStringList({"gun", "ak74", "ak"}));
    Select("ak74");
    EXPECT_EQ(Current(), "ak74");
    EXPECT_EQ(Named<QSpinBox>(*Form, "ePrice")->value(), 300);

    // A new item that does not match stays listed and current until the filter changes.
    Dialogs.Texts.enqueue(QString("medkit"));
    Named<QAction>(*Form, "aAddItem")->trigger();
    Settle();
    EXPECT_EQ(Listed(), QStringList({"gun", "ak74", "ak", "medkit"}));
    EXPECT_EQ(Current(), "medkit");
    EXPECT_EQ(ListCurrent(), "medkit");
    EXPECT_EQ(Named<QGroupBox>(*Form, "grpItem")->title(), "medkit");
    EXPECT_TRUE(Data->IsProjectChanged()); // a new item is a change to save
    Filter("AK7");
    EXPECT_EQ(Listed(), QStringList({"ak74"}));
    Filter("AK");

    // Del in the list deletes the item; the one after it becomes current.
    Select("ak74");
    QTest::keyClick(Form->lvItems, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Listed(), QStringList({"gun", "ak"}));
    EXPECT_EQ(Current(), "ak");
    EXPECT_EQ(ListCurrent(), "ak");
    EXPECT_EQ(Data->Scenario()->FindGoods("ak74"), nullptr);

    // Del while typing in a text field edits the text, not the catalogue.
    Named<QLineEdit>(*Form, "eName")->setFocus();
    Named<QLineEdit>(*Form, "eName")->setCursorPosition(0);
    QTest::keyClick(Named<QLineEdit>(*Form, "eName"), Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Listed(), QStringList({"gun", "ak"}));
    EXPECT_EQ(Data->ProductInfo()->Title(), "втомат");
    Named<QPlainTextEdit>(*Form, "mDesc")->setFocus();
    Named<QPlainTextEdit>(*Form, "mDesc")->selectAll();
    QTest::keyClicks(Named<QPlainTextEdit>(*Form, "mDesc"), "xy");
    QTest::keyClick(Named<QPlainTextEdit>(*Form, "mDesc"), Qt::Key_Left);
    QTest::keyClick(Named<QPlainTextEdit>(*Form, "mDesc"), Qt::Key_Delete);
    EXPECT_EQ(Listed(), QStringList({"gun", "ak"}));
    Named<QLineEdit>(*Form, "edtFilter")->setFocus(); // the description is written when left
    Settle();
    EXPECT_EQ(Data->ProductInfo()->Description(), "x");

    // The last row deleted: the row before it becomes current; no row left: nothing current.
    Named<QAction>(*Form, "actionDeleteItem")->trigger();
    Settle();
    EXPECT_EQ(ListCurrent(), "gun");
    Named<QAction>(*Form, "actionDeleteItem")->trigger();
    Settle();
    EXPECT_EQ(Listed(), QStringList());
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(Named<QAction>(*Form, "actionDeleteItem")->isEnabled());
    EXPECT_FALSE(Form->Tree()->isEnabled());
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

// A filter key that moves many scattered rows at once, in the catalogue's
// order and sorted by a column: the current item stays current and selected
// in the list and is not announced again (its fields are not shown anew).
TEST_F(TItemEditorTest, FilterChangeOfManyRowsKeepsTheCurrentItemQuietly)
{
    for (const char *id : {"q1", "w2", "q3", "w4", "q5", "w6", "q7", "w8"})
        TItemEdits::AddItem(*Data, id);
    Settle();
    const QStringList all = Listed();
    Select("q5");
    bool announced = false;
    const TSubscription scrolls = Data->pbsProductInfo.AfterScroll.Subscribe([&] { announced = true; });
    auto expectCurrentQ5 = [this] {
        EXPECT_EQ(Current(), "q5");
        EXPECT_EQ(ListCurrent(), "q5");
        const QModelIndexList selected = Form->lvItems->selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected[0].data().toString(), "q5");
    };
    const struct {
        int SortColumn;
        QStringList Narrowed;
    } cases[] = {
        {-1, {"q1", "q3", "q5", "q7"}},
        {0, {"q7", "q5", "q3", "q1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.SortColumn);
        // Sorted for the first time, the list takes another model: the
        // columns keep their widths and the item stays current.
        const int width = Form->lvItems->header()->sectionSize(1);
        Form->lvItems->sortByColumn(c.SortColumn, Qt::DescendingOrder);
        Settle();
        EXPECT_EQ(Form->lvItems->header()->sectionSize(1), width);
        expectCurrentQ5();
        Filter("Q");
        EXPECT_EQ(Listed(), c.Narrowed);
        expectCurrentQ5();
        Filter("");
        QStringList listed = Listed(), expected = all;
        if (c.SortColumn >= 0) {
            std::sort(expected.begin(), expected.end(), std::greater<QString>());
            EXPECT_EQ(listed, expected);
        } else {
            EXPECT_EQ(listed, all);
        }
        expectCurrentQ5();
    }
    EXPECT_FALSE(announced);
    // The sorted list still makes the row chosen in it current.
    Select("w2");
    EXPECT_EQ(Current(), "w2");
}

TEST_F(TItemEditorTest, IdentifierPromptRefusesBadAndUsedNamesAndDuplicateCopiesTheItem)
{
    const int count = int(Data->Scenario()->Goods().size());
    // Cancel, an empty answer, forbidden characters and a name in use: nothing changes.
    struct Case {
        QList<std::optional<QString>> answers;
        QStringList warnings;
    } cases[] = {
        {{std::nullopt}, {}},
        {{QString("  ")}, {}},
        {{QString("a/b"), QString("a?b"), std::nullopt},
         {"New Item: Запрещены символы: \\/:*?\"<>|", "New Item: Запрещены символы: \\/:*?\"<>|"}},
        {{QString("AK"), std::nullopt}, {"New Item: Предмет с таким ID уже есть: AK"}},
    };
    for (const Case &c : cases) {
        Dialogs.ClearCalls();
        for (const auto &answer : c.answers)
            Dialogs.Texts.enqueue(answer);
        Named<QAction>(*Form, "aAddItem")->trigger();
        Settle();
        EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkWarn), c.warnings);
        EXPECT_EQ(Data->Scenario()->Goods().size(), count);
        EXPECT_FALSE(Data->IsProjectChanged());
        EXPECT_EQ(Current(), "gun");
    }
    // Asked again with what was typed.
    const QList<TScriptedDialogs::TCall> prompts = Dialogs.CallsOf(TScriptedDialogs::dkAskText);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[0].Title + ": " + prompts[0].Text, "New Item: ID for new item");
    EXPECT_EQ(prompts[1].Details, "AK");

    // Ctrl+D proposes the identifier with "_"; the copy has the fields and no trade.
    Select("ak");
    Dialogs.ClearCalls();
    Dialogs.Texts.enqueue(QString("ak_"));
    Form->lvItems->setFocus();
    QTest::keyClick(Form->lvItems, Qt::Key_D, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkAskText).size(), 1);
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkAskText)[0].Details, "ak_");
    ASSERT_EQ(Current(), "ak_");
    const TGoodsInfo *copy = Data->ProductInfo();
    EXPECT_EQ(copy->Title(), "Автомат");
    EXPECT_EQ(copy->FCost, 100);
    EXPECT_EQ(copy->FCategory, "Weapon");
    EXPECT_EQ(ListCurrent(), "ak_");
    EXPECT_EQ(Named<QSpinBox>(*Form, "ePVP")->value(), 5);
    EXPECT_TRUE(Named(*Form, "panelWeapon")->isVisibleTo(Form.get()));
    for (const auto &byIdeology : Data->FractionProducts())
        for (const auto &items : byIdeology)
            EXPECT_FALSE(items[copy->FIndex]);
    for (const auto &items : Data->TraderProducts())
        EXPECT_FALSE(items[copy->FIndex]);
    EXPECT_EQ(States(), "Stalkers:000 Bandits:000 Mutants:000");
    EXPECT_TRUE(Data->IsProjectChanged());
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

TEST_F(TItemEditorTest, FactionTreeAndTradersShowAndWriteTheCurrentItemsTrade)
{
    Select("ak");
    // Stalkers trade ak under Freedom only: partly checked (0 unchecked, 1 partly, 2 checked).
    EXPECT_EQ(States(), "Stalkers:120 Bandits:000 Mutants:000");
    EXPECT_EQ(Trader(1).data().toString(), "Sidor");
    EXPECT_EQ(State(Trader(1)), Qt::Checked);
    EXPECT_EQ(State(Trader(0)), Qt::Unchecked);

    // Checking a faction checks every ideology of it, in the table too.
    Toggle(Node("Bandits"));
    EXPECT_EQ(States(), "Stalkers:120 Bandits:222 Mutants:000");
    EXPECT_TRUE(Fraction(1, 0, "ak") && Fraction(1, 1, "ak"));
    EXPECT_TRUE(Data->IsProjectChanged());
    // Unchecking one ideology shows the faction partly checked.
    Toggle(Node("Bandits", "order"));
    EXPECT_EQ(States(), "Stalkers:120 Bandits:120 Mutants:000");
    EXPECT_FALSE(Fraction(1, 1, "ak"));
    // A partly checked faction clicked is cleared.
    Toggle(Node("Stalkers"));
    EXPECT_EQ(States(), "Stalkers:000 Bandits:120 Mutants:000");
    EXPECT_FALSE(Fraction(0, 0, "ak"));

    const QModelIndex barman = Trader(0);
    Form->Traders()->setFocus();
    Form->Traders()->setCurrentIndex(barman);
    QTest::keyClick(Form->Traders()->viewport(), Qt::Key_Space); // as a click on its box does
    Settle();
    EXPECT_TRUE(Data->TraderProducts()[0][Data->ProductInfo()->FIndex]);

    // Another item shows its own trade; the first keeps what was set.
    Select("knife");
    EXPECT_EQ(States(), "Stalkers:000 Bandits:102 Mutants:000");
    EXPECT_EQ(State(barman), Qt::Checked);
    EXPECT_EQ(State(Trader(1)), Qt::Unchecked);
    Select("ak");
    EXPECT_EQ(States(), "Stalkers:000 Bandits:120 Mutants:000");

    // A second scenario with other factions and ideologies: the tree is built for it.
    OpenProject(*Data, "camp", "t");
    Settle();
    Select("ak");
    EXPECT_EQ(States(), "Monolith:1200 Mutants:0000");
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

TEST_F(TItemEditorTest, EditedAddedAndDeletedItemsAreSavedAsTheCommandLineReadsThem)
{
    Select("ak");
    Named<QSpinBox>(*Form, "ePrice")->setFocus();
    Named<QSpinBox>(*Form, "ePrice")->selectAll();
    QTest::keyClicks(Named<QSpinBox>(*Form, "ePrice"), "250");
    Named<QLineEdit>(*Form, "eName")->setFocus();
    Named<QLineEdit>(*Form, "eName")->selectAll();
    QTest::keyClicks(Named<QLineEdit>(*Form, "eName"), "Kalash");

    Dialogs.Texts.enqueue(QString("medkit"));
    Named<QAction>(*Form, "aAddItem")->trigger();
    Settle();
    QTest::keyClicks(Named<QLineEdit>(*Form, "eName"), "Medkit"); // the new item's name has the focus
    Named<QPlainTextEdit>(*Form, "mDesc")->setFocus();
    Named<QPlainTextEdit>(*Form, "mDesc")->selectAll();
    QTest::keyClicks(Named<QPlainTextEdit>(*Form, "mDesc"), "Heals");
    Named<QComboBox>(*Form, "cbGroup")->setFocus();
    Named<QComboBox>(*Form, "cbGroup")->setCurrentIndex(2);
    Dialogs.Pictures.enqueue(std::nullopt); // cancelled: nothing written
    Named<QAction>(*Form, "aChoosePicture")->trigger();
    Dialogs.Pictures.enqueue(QString("gfx\\medkit.png"));
    Named<QAction>(*Form, "aChoosePicture")->trigger();
    Settle();
    EXPECT_EQ(Data->ProductInfo()->FImageSource, "gfx\\medkit.png");

    Select("knife");
    Named<QAction>(*Form, "actionDeleteItem")->trigger();
    Settle();
    Data->Save();

    const QString scenario = Fixture.Data("campanings/camp/s/");
    EXPECT_FALSE(QFile::exists(scenario + "goods/knife.ini"));
    EXPECT_TRUE(ReadFile(scenario + "goods/medkit.ini").contains("Img=gfx\\medkit.png"));
    const QByteArray texts = ReadFile(scenario + "locale/ruRu/Messages.csv");
    EXPECT_FALSE(texts.contains("Goods.knife")) << texts.constData();
    const QByteArray trade = ReadFile(scenario + "TraderGoods.ini");
    EXPECT_FALSE(trade.contains("[knife]") || trade.contains("Bandits-Order")) << trade.constData();

    const TRun run = RunProgram(QStringLiteral(VELMORA_MOD), {"/data", Fixture.Data(), "/documents", Fixture.Docs(),
                                                               "goods", "camp", "s", "--json"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    QStringList items;
    for (const QJsonValue &value : QJsonDocument::fromJson(run.Out.toUtf8()).array()) {
        const QJsonObject item = value.toObject();
        items << QString("%1 %2 %3 %4 %5")
                     .arg(item["identificator"].toString(), item["title"].toString(), item["description"].toString())
                     .arg(item["group"].toInt())
                     .arg(item["cost"].toInt());
    }
    // Texts nobody wrote read as their keys.
    EXPECT_EQ(items, QStringList({"gun Old AK-style gun <[Goods.gun].Desc> 0 50", "bread Хлеб <[Goods.bread].Desc> 2 5",
                                  "medkit Medkit Heals 2 0", "ak74 <[Goods.ak74].Name> <[Goods.ak74].Desc> 3 300",
                                  "ak Kalash <[Goods.ak].Desc> 3 250"}));
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

// Ctrl+Z and Ctrl+Y in the item editor's own window: the list, the fields
// and the trade tables show the step undone at once, on the item it touched.
TEST_F(TItemEditorTest, UndoAndRedoInTheWindowShowTheItemTouched)
{
    const QStringList all = Listed();
    auto key = [this](Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::ControlModifier) {
        Form->lvItems->setFocus();
        QTest::keyClick(Form->lvItems, AKey, AModifiers);
        Settle();
    };

    Select("ak74");
    key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Listed(), QStringList({"gun", "knife", "bread", "ak"}));
    EXPECT_TRUE(Data->IsProjectChanged());
    key(Qt::Key_Z);
    EXPECT_EQ(Listed(), all);
    EXPECT_EQ(Current(), "ak74");
    EXPECT_EQ(ListCurrent(), "ak74");
    EXPECT_EQ(Named<QSpinBox>(*Form, "ePrice")->value(), 300);
    EXPECT_FALSE(Data->IsProjectChanged());
    key(Qt::Key_Y);
    EXPECT_EQ(Listed(), QStringList({"gun", "knife", "bread", "ak"}));
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo has nothing more
    key(Qt::Key_Z);
    EXPECT_EQ(Listed(), all);

    // A name typed is one step; undone from the list, the field and the list's column follow.
    Select("ak");
    Named<QLineEdit>(*Form, "eName")->setFocus();
    Named<QLineEdit>(*Form, "eName")->selectAll();
    QTest::keyClicks(Named<QLineEdit>(*Form, "eName"), "Kalash");
    Toggle(Node("Bandits"));
    Select("knife");
    key(Qt::Key_Z);
    EXPECT_EQ(Current(), "ak");
    EXPECT_EQ(States(), "Stalkers:120 Bandits:000 Mutants:000");
    key(Qt::Key_Z);
    EXPECT_EQ(Named<QLineEdit>(*Form, "eName")->text(), "Автомат");
    EXPECT_TRUE(Form->lvItems->model()->match(Form->lvItems->model()->index(0, 1), Qt::DisplayRole, "Kalash")
                    .isEmpty());
    EXPECT_FALSE(Named<QAction>(*Form, "aUndo")->isEnabled());
    EXPECT_EQ(Named<QAction>(*Form, "aRedo")->text(), "Повторить Название предмета ak");
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

// Undo shows the item it touched though the filter hides it: the filter,
// its edit included, is cleared.
TEST_F(TItemEditorTest, UndoOfAnItemTheFilterHidesClearsTheFilter)
{
    const QStringList all = Listed();
    Select("ak74");
    Named<QSpinBox>(*Form, "ePrice")->setValue(310);
    Settle();
    Filter("bread");
    ASSERT_EQ(Listed(), QStringList({"bread"}));
    Form->lvItems->setFocus();
    QTest::keyClick(Form->lvItems, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Named<QLineEdit>(*Form, "edtFilter")->text(), "");
    EXPECT_EQ(Listed(), all);
    EXPECT_EQ(Current(), "ak74");
    EXPECT_EQ(ListCurrent(), "ak74");
    EXPECT_EQ(Named<QSpinBox>(*Form, "ePrice")->value(), 300);
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

TEST_F(TItemEditorTest, PanelsFollowGroupAndCategoryAndEveryControlHasAName)
{
    EXPECT_TRUE(UnnamedControls(Form.get()).isEmpty()) << UnnamedControls(Form.get()).join(", ").toStdString();
    struct Case {
        int group;
        QString category;
        bool props, weapon, armor;
    } cases[] = {
        {3, "weapon", true, true, false},
        {3, "ARMOR", true, false, true},
        {3, "Medic", true, false, false},
        {2, "Weapon", false, false, false},
    };
    for (const Case &c : cases) {
        Named<QComboBox>(*Form, "cbGroup")->setCurrentIndex(c.group);
        Named<QComboBox>(*Form, "selectCategory")->setEditText(c.category);
        Settle();
        EXPECT_EQ(Data->ProductInfo()->FGroup, c.group);
        EXPECT_EQ(Data->ProductInfo()->FCategory, c.category);
        EXPECT_EQ(Named<QGroupBox>(*Form, "grpProps")->isVisibleTo(Form.get()), c.props) << c.category.toStdString();
        EXPECT_EQ(Named(*Form, "panelWeapon")->isVisibleTo(Form.get()), c.props && c.weapon) << c.category.toStdString();
        EXPECT_EQ(Named(*Form, "panelArmor")->isVisibleTo(Form.get()), c.props && c.armor) << c.category.toStdString();
    }
    EXPECT_TRUE(Data->IsProjectChanged());
}

// The item editor's place and split come back in the next run. Left open,
// it stays closed at the next start until asked for: it never covers the
// map by itself.
TEST(ItemEditorLayout, PlaceKeptBetweenRunsAndClosedUntilAsked)
{
    TProjectFixture f;
    TDialogScript dialogs;
    QSettings().clear();
    QList<int> split;
    for (const bool leaveOpen : {true, false}) {
        SCOPED_TRACE(leaveOpen ? "left open" : "closed first");
        {
            TMainData data;
            TMapEditorForm form(data);
            form.show();
            OpenProject(data, "camp", "s");
            Settle();
            ActionNamed(form, "aItemsEditor")->trigger();
            TItemEditorForm *items = form.ItemEditor();
            items->resize(700, 500);
            items->move(30, 40);
            Named<QSplitter>(*items, "splitter")->setSizes({250, 450});
            Settle();
            split = Named<QSplitter>(*items, "splitter")->sizes();
            if (!leaveOpen)
                items->close();
            EXPECT_TRUE(form.close());
        }
        TMainData data;
        TMapEditorForm form(data);
        form.show();
        OpenProject(data, "camp", "s");
        Settle();
        EXPECT_EQ(form.findChild<TItemEditorForm *>(), nullptr);
        ActionNamed(form, "aItemsEditor")->trigger();
        Settle();
        TItemEditorForm *items = form.ItemEditor();
        ASSERT_TRUE(items->isVisible());
        EXPECT_EQ(items->size(), QSize(700, 500));
        EXPECT_EQ(items->pos(), QPoint(30, 40));
        EXPECT_EQ(Named<QSplitter>(*items, "splitter")->sizes(), split);
        EXPECT_TRUE(form.close());
    }
    QSettings().clear();
}

// The list paints each text in its own cell: numbers at the right of their
// column, names from the left, the current row on the selection colour.
TEST_F(TItemEditorTest, ListCellsArePaintedWhereTheirColumnsSay)
{
    Select("knife");
    QTreeView *list = Form->lvItems;
    const QImage image = list->viewport()->grab().toImage();
    const QColor background = list->palette().color(QPalette::Active, QPalette::Base);
    // Columns of pixels with ink (not the row's background) in a cell.
    auto inkColumns = [&](const QModelIndex &AIndex, const QColor &ABackground) {
        const QRect cell = list->visualRect(AIndex);
        QVector<int> ink;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                if (qAbs(qGray(image.pixel(x, y)) - qGray(ABackground.rgb())) > 60) {
                    ink << x - cell.left();
                    break;
                }
        return std::make_pair(ink, cell.width());
    };
    const QAbstractItemModel *model = list->model();
    const int current = Form->CurrentListRow();
    const int other = current == 0 ? 1 : 0;
    const auto [price, priceWidth] = inkColumns(model->index(other, 3), background);
    ASSERT_FALSE(price.isEmpty());
    EXPECT_GT(price.first(), priceWidth / 2); // "50" or "5" at the right
    const auto [id, idWidth] = inkColumns(model->index(other, 0), background);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_LT(id.first(), idWidth / 4);
    const QRect selected = list->visualRect(model->index(current, 0));
    const QColor painted = image.pixel(selected.left() + 1, selected.center().y());
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_LT(qAbs(painted.red() - highlight.red()) + qAbs(painted.green() - highlight.green())
                  + qAbs(painted.blue() - highlight.blue()),
              16)
        << painted.name().toStdString() << " " << highlight.name().toStdString(); // the style's shading aside
}

// Rows chosen with Ctrl and Shift: the price, group, category and level show
// what the items have in common, or nothing with the hint "mixed"; the trade
// is partly checked where they differ; the fields of one item are closed.
TEST_F(TItemEditorTest, SeveralItemsSelectedShowWhatTheyHaveInCommonOrMixed)
{
    auto *price = Named<QSpinBox>(*Form, "ePrice");
    auto *group = Named<QComboBox>(*Form, "cbGroup");
    auto *category = Named<QComboBox>(*Form, "selectCategory");
    auto *level = Named<QSlider>(*Form, "trackLevel");
    // Each shared field's text, or its hint in <> when it shows none.
    const auto shown = [&] {
        const auto text = [](const QString &AText, const QString &AHint) {
            return AText.isEmpty() ? "<" + AHint + ">" : AText;
        };
        return QStringList {text(price->text(), price->findChild<QLineEdit *>()->placeholderText()),
                            text(group->currentText(), group->placeholderText()),
                            text(category->currentText(), category->lineEdit()->placeholderText()),
                            level->value() < 1 ? "<" + level->toolTip() + ">" : QString::number(level->value()),
                            Named<QLineEdit>(*Form, "eName")->isEnabled() ? "one" : "several"}
            .join(' ');
    };
    using TClicks = QList<std::pair<QString, Qt::KeyboardModifiers>>;
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const struct {
        TClicks Clicks;
        QStringList Selected;
        QString Shown, Current, Fractions, Traders;
    } cases[] = {
        {{{"knife", none}, {"gun", ctrl}},
         {"gun", "knife"},
         "<mixed> NONE Weapon 1 several",
         "gun",
         "Stalkers:000 Bandits:101 Mutants:000",
         "10"},
        {{{"ak74", none}, {"ak", shift}},
         {"ak74", "ak"},
         "<mixed> Ammunition Weapon <mixed> several",
         "ak",
         "Stalkers:110 Bandits:000 Mutants:000",
         "01"},
        {{{"bread", none}, {"ak", ctrl}},
         {"bread", "ak"},
         "<mixed> <mixed> <mixed> <mixed> several",
         "ak",
         "Stalkers:110 Bandits:000 Mutants:000",
         "11"},
        // Ctrl again takes a row out; the row left becomes the current item.
        {{{"bread", none}, {"ak", ctrl}, {"ak", ctrl}}, {"bread"}, "5 Resource Food 1 one", "bread", "", ""},
        {{{"ak", none}}, {"ak"}, "100 Ammunition Weapon 1 one", "ak", "Stalkers:120 Bandits:000 Mutants:000", "02"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown.toStdString());
        for (const auto &[item, modifiers] : c.Clicks)
            Click(item, modifiers);
        EXPECT_EQ(Form->SelectedItems(), c.Selected);
        EXPECT_EQ(shown(), c.Shown);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(ListCurrent(), c.Current);
        if (!c.Fractions.isEmpty()) {
            EXPECT_EQ(States(), c.Fractions);
            EXPECT_EQ(TraderStates(), c.Traders);
        }
    }
    // Ctrl+A: every item.
    Form->lvItems->setFocus();
    QTest::keyClick(Form->lvItems, Qt::Key_A, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Form->SelectedItems().size(), 5);
    EXPECT_EQ(shown(), "<mixed> <mixed> <mixed> <mixed> several");
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

// An edit with several items selected is one step for all of them, named
// with their count; undo takes it back for all; the selection stays.
TEST_F(TItemEditorTest, AnEditOfSeveralItemsIsOneStepForAll)
{
    QUndoStack &stack = Data->History().Stack();
    const auto value = [this](const char *AItem, const char *AField) {
        return Data->pbsProductInfo.Fields().Find(AField)->Get(Data->Scenario()->FindGoods(AItem)).toString();
    };
    Click("knife");
    Click("gun", Qt::ControlModifier);

    // Digits typed are one step once the number is done.
    auto *price = Named<QSpinBox>(*Form, "ePrice");
    price->setFocus();
    QTest::keyClicks(price, "75");
    QTest::keyClick(price, Qt::Key_Return);
    Settle();
    EXPECT_EQ(value("knife", "Cost") + value("gun", "Cost"), "7575");
    EXPECT_EQ(price->text(), "75");
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(Named<QAction>(*Form, "aUndo")->text(), "Отменить Стоимость 2 предметов");
    EXPECT_EQ(Form->SelectedItems(), QStringList({"gun", "knife"}));

    // A category typed is written when left, as one step.
    auto *category = Named<QComboBox>(*Form, "selectCategory");
    category->setFocus();
    category->lineEdit()->selectAll();
    QTest::keyClicks(category->lineEdit(), "Tools");
    QTest::keyClick(category->lineEdit(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(value("knife", "Category") + value("gun", "Category"), "ToolsTools");
    EXPECT_EQ(stack.count(), 2);

    // The trade: a partly checked faction cleared for both, then checked for
    // both; a partly checked trader cleared for both.
    Toggle(Node("Bandits"));
    EXPECT_EQ(States(), "Stalkers:000 Bandits:000 Mutants:000");
    Toggle(Node("Bandits"));
    EXPECT_EQ(States(), "Stalkers:000 Bandits:222 Mutants:000");
    EXPECT_TRUE(Fraction(1, 0, "gun") && Fraction(1, 1, "gun") && Fraction(1, 0, "knife"));
    Form->Traders()->setFocus();
    Form->Traders()->setCurrentIndex(Trader(0));
    QTest::keyClick(Form->Traders()->viewport(), Qt::Key_Space);
    Settle();
    EXPECT_EQ(TraderStates(), "00");
    EXPECT_EQ(stack.count(), 5);
    EXPECT_EQ(Named<QAction>(*Form, "aUndo")->text(), "Отменить торговля 2 предметами");

    // Every step undone: the items are as loaded.
    for (int step = 0; step < 5; ++step)
        stack.undo();
    Settle();
    EXPECT_EQ(value("knife", "Cost") + value("gun", "Cost"), "2050");
    EXPECT_EQ(value("knife", "Category") + value("gun", "Category"), "WeaponWeapon");
    EXPECT_TRUE(Fraction(1, 1, "knife"));
    EXPECT_FALSE(Fraction(1, 0, "knife") || Fraction(1, 1, "gun"));
    EXPECT_TRUE(Data->TraderProducts()[0][Data->Scenario()->FindGoods("knife")->FIndex]);
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_EQ(Form->SelectedItems(), QStringList({"gun", "knife"}));

    // Levels and groups that differ: a key on the slider or the combo box sets them all.
    Click("bread");
    Click("ak", Qt::ControlModifier);
    auto *level = Named<QSlider>(*Form, "trackLevel");
    level->setFocus();
    QTest::keyClick(level, Qt::Key_End);
    Settle();
    EXPECT_EQ(value("bread", "Level") + value("ak", "Level"), "44");
    EXPECT_EQ(level->value(), 4);
    auto *group = Named<QComboBox>(*Form, "cbGroup");
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Down);
    Settle();
    EXPECT_EQ(value("bread", "Group") + value("ak", "Group"), "00");
    EXPECT_EQ(group->currentText(), "NONE");
    EXPECT_EQ(stack.count(), 2);
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}

// Del with several items selected asks once; yes deletes them all as one
// step, the row after the first of them becomes current, and undo brings
// every one back in its place.
TEST_F(TItemEditorTest, DeletingSeveralItemsAsksOnceAndUndoPutsThemBack)
{
    const QStringList all = Listed();
    Click("knife");
    Click("ak74", Qt::ControlModifier);
    Dialogs.Answers.enqueue(TAnswer::No);
    QTest::keyClick(Form->lvItems, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Listed(), all);
    Dialogs.Answers.enqueue(TAnswer::Yes);
    QTest::keyClick(Form->lvItems, Qt::Key_Delete);
    Settle();
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk),
              QStringList({"Item Editor: Delete the 2 selected items?", "Item Editor: Delete the 2 selected items?"}));
    EXPECT_EQ(Listed(), QStringList({"gun", "bread", "ak"}));
    EXPECT_EQ(Current(), "bread");
    EXPECT_EQ(Form->SelectedItems(), QStringList({"bread"}));
    EXPECT_EQ(Data->History().Stack().count(), 1);
    EXPECT_EQ(Named<QAction>(*Form, "aUndo")->text(), "Отменить удаление 2 предметов");
    Form->lvItems->setFocus();
    QTest::keyClick(Form->lvItems, Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Listed(), all);
    EXPECT_EQ(Form->SelectedItems(), QStringList({"knife", "ak74"}));
    EXPECT_EQ(States(), "Stalkers:000 Bandits:101 Mutants:000"); // knife's trade back, ak74 has none
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_TRUE(Dialogs.Unexpected().isEmpty());
}
