/*
 * Checks how single controls are tied to fields of records held by a TArrayBindSourceAdapter. The
 * FieldTableOf specialisation describes each TTestRecord field by a getter, a setter where the
 * field may be written, and a check that returns a refusal message. The fixture binds six controls
 * over two records with AutoPost on, so edits land straight in Records. The tests cover writing on
 * every step, read-only fields and refused values, following the current record and outside
 * changes, combo choices filled from a second source, widget updates made on the main thread, and
 * the state-change reports of TTreeView.
 */
#include "WindowTestUtils.h"

#include "editor/BindSource.h"
#include "windows/FieldLinks.h"
#include "windows/FixedControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

namespace {

struct TTestRecord {
    int ID = 0;
    QString Name;
    int Count = 0;
    int Flag = 0;
    QString Kind;
};

} // namespace

template <>
const TBindFieldTable &FieldTableOf<TTestRecord>()
{
    // The table is built once, on first use, by a static initialised from a lambda.
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        // ID has only a getter, and the tests expect its spin box to be read-only and a slider on
        // it to be disabled.
        t.Add<TTestRecord>("ID", QMetaType::Int, [](const TTestRecord &r) { return QVariant(r.ID); });
        t.Add<TTestRecord>(
            "Name", QMetaType::QString, [](const TTestRecord &r) { return QVariant(r.Name); },
            [](TTestRecord &r, const QVariant &v) { r.Name = v.toString(); });
        t.Add<TTestRecord>(
            "Count", QMetaType::Int, [](const TTestRecord &r) { return QVariant(r.Count); },
            [](TTestRecord &r, const QVariant &v) { r.Count = v.toInt(); },
            [](const TTestRecord &, const QVariant &v) { return v.toInt() > 100 ? QString("at most 100") : QString(); });
        t.Add<TTestRecord>(
            "Flag", QMetaType::Int, [](const TTestRecord &r) { return QVariant(r.Flag); },
            [](TTestRecord &r, const QVariant &v) { r.Flag = v.toInt(); });
        t.Add<TTestRecord>(
            "Kind", QMetaType::QString, [](const TTestRecord &r) { return QVariant(r.Kind); },
            [](TTestRecord &r, const QVariant &v) { r.Kind = v.toString(); });
        return t;
    }();
    return table;
}

namespace {

class FieldLinksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Records[0] = {1, "first", 5, 0, "plain"};
        Records[1] = {2, "second", 70, 1, "hills"};
        // The source holds pointers into Records, so writes change the array itself, which the
        // tests read directly.
        Source.ChangeArray({&Records[0], &Records[1]});
        Source.AutoPost = true;
        Source.SetActive(true);
        // The layout makes Window the parent of the widgets, so Window deletes them; Window is
        // declared after Records and Source, so it is destroyed before them.
        auto *layout = new QVBoxLayout(&Window);
        for (QWidget *w : std::initializer_list<QWidget *> {Name, Count, CountSlider, Id, Flag, Kind})
            layout->addWidget(w);
        Count->setRange(0, 1000);
        CountSlider->setRange(0, 1000);
        Id->setRange(0, 1000);
        // The item text is what is shown; the item data is the stored value matched against Kind.
        Kind->addItem("Plain land", "plain");
        Kind->addItem("Hills", "hills");
        Kind->addItem("Swamp", "swamp");
        BindLineEdit(Name, Source, "Name");
        // Only Count's link is kept, for the checks on its refused signal.
        CountLink = BindSpinBox(Count, Source, "Count");
        BindSlider(CountSlider, Source, "Count");
        BindSpinBox(Id, Source, "ID");
        BindCheckBox(Flag, Source, "Flag");
        BindComboBox(Kind, Source, "Kind");
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }

    TTestRecord Records[2];
    TArrayBindSourceAdapter<TTestRecord> Source;
    QWidget Window;
    QLineEdit *Name = new QLineEdit;
    QSpinBox *Count = new QSpinBox;
    QSlider *CountSlider = new QSlider(Qt::Horizontal);
    QSpinBox *Id = new QSpinBox;
    QCheckBox *Flag = new QCheckBox("Flag");
    QComboBox *Kind = new QComboBox;
    TFieldLink *CountLink = nullptr;
};

} // namespace

TEST_F(FieldLinksTest, SpinBoxAndSliderWriteEveryStepNotOnlyOnLeaving)
{
    EXPECT_EQ(Count->value(), 5);
    Count->setFocus();
    std::vector<int> seen;
    auto spy = Source.RecordChanged.Subscribe([&](int, const QString &AField) {
        if (AField == "Count")
            seen.push_back(Records[0].Count);
    });
    // Two Up steps from 5 write 6 and then 7.
    QTest::keyClick(Count, Qt::Key_Up);
    QTest::keyClick(Count, Qt::Key_Up);
    EXPECT_EQ(Records[0].Count, 7);
    // Typed digits are written as they are typed.
    QTest::keyClick(Count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Count, "42");
    EXPECT_EQ(Records[0].Count, 42);
    EXPECT_EQ(seen, (std::vector<int> {6, 7, 4, 42}));
    EXPECT_EQ(CountSlider->value(), 42); // the other control on the field follows

    CountSlider->setFocus();
    // Right moves one step, to 43; PageUp moves by the default page step of 10, to 53.
    QTest::keyClick(CountSlider, Qt::Key_Right);
    EXPECT_EQ(Records[0].Count, 43);
    QTest::keyClick(CountSlider, Qt::Key_PageUp);
    EXPECT_EQ(Records[0].Count, 53);
    EXPECT_EQ(Count->value(), 53);

    // Without AutoPost every step is still the field's value, posted later.
    Source.AutoPost = false;
    QTest::keyClick(CountSlider, Qt::Key_Right);
    EXPECT_EQ(Source.GetField("Count").toInt(), 54);
    EXPECT_EQ(Source.State(), bssEdit);
    Source.Post();
    EXPECT_EQ(Records[0].Count, 54);
}

TEST_F(FieldLinksTest, ReadOnlyFieldAndRefusedValuesChangeNothing)
{
    EXPECT_TRUE(Id->isReadOnly());
    EXPECT_EQ(Id->value(), 1);
    Id->setFocus();
    QTest::keyClick(Id, Qt::Key_Up);
    // A click near the top right corner hits the up arrow, which must not change the value either.
    QTest::mouseClick(Id, Qt::LeftButton, {}, QPoint(Id->width() - 5, 4)); // the up arrow
    EXPECT_EQ(Records[0].ID, 1);
    EXPECT_EQ(Id->value(), 1);
    // A slider on a read-only field cannot be moved.
    auto *idSlider = new QSlider(Qt::Horizontal);
    Window.layout()->addWidget(idSlider);
    BindSlider(idSlider, Source, "ID");
    EXPECT_FALSE(idSlider->isEnabled());

    QSignalSpy refused(CountLink, &TFieldLink::refused);
    Count->setFocus();
    QTest::keyClick(Count, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Count, "150");
    EXPECT_EQ(Records[0].Count, 15); // "1", "15" taken, "150" refused
    // Only the third key is refused, once, and the check's message is also kept as LastRefusal.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_EQ(refused[0][0].toString(), "at most 100");
    EXPECT_EQ(CountLink->LastRefusal(), "at most 100");
}

TEST_F(FieldLinksTest, ControlsFollowTheCurrentRecordAndChangesMadeElsewhere)
{
    EXPECT_EQ(Name->text(), "first");
    EXPECT_EQ(Kind->currentData(), "plain");
    EXPECT_FALSE(Flag->isChecked());

    // Moving to the second record refills every bound control.
    Source.SetItemIndex(1);
    EXPECT_EQ(Name->text(), "second");
    EXPECT_EQ(Count->value(), 70);
    EXPECT_EQ(CountSlider->value(), 70);
    EXPECT_TRUE(Flag->isChecked());
    EXPECT_EQ(Kind->currentText(), "Hills");

    // Check box and combo write what the field holds.
    QTest::mouseClick(Flag, Qt::LeftButton, {}, QPoint(8, Flag->height() / 2));
    EXPECT_EQ(Records[1].Flag, 0);
    // Index 2 writes its item data, swamp, not its text.
    Kind->setCurrentIndex(2);
    EXPECT_EQ(Records[1].Kind, "swamp");

    // Typing in the middle of a line edit writes each key and keeps the cursor.
    Name->setFocus();
    Name->setCursorPosition(3);
    // With the cursor after sec, XY lands in the middle and the cursor ends at 5.
    QTest::keyClicks(Name, "XY");
    EXPECT_EQ(Records[1].Name, "secXYond");
    EXPECT_EQ(Name->cursorPosition(), 5);

    // A change made by the data module shows at once.
    Records[1].Name = "renamed";
    // NotifyRecordChanged makes the controls show a change that was written straight into the
    // record.
    Source.NotifyRecordChanged(&Records[1], "Name");
    EXPECT_EQ(Name->text(), "renamed");

    // Closed: nothing to show or edit.
    Source.SetActive(false);
    for (QWidget *w : std::initializer_list<QWidget *> {Name, Count, CountSlider, Flag, Kind})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(Name->text().isEmpty());
    // Opening the source again shows the first record.
    Source.SetActive(true);
    EXPECT_TRUE(Name->isEnabled());
    EXPECT_EQ(Name->text(), "first");
}

TEST_F(FieldLinksTest, ComboChoicesFollowTheirSourceAndTheChoiceFollowsTheField)
{
    // The choices are records too (text from Name, stored value from Kind).
    TTestRecord choices[3] = {{0, "Plain land", 0, 0, "plain"}, {0, "Hills", 0, 0, "hills"}, {0, "Swamp", 0, 0, "swamp"}};
    // kinds starts inactive, so the binding below gives no choices until kinds is opened.
    TArrayBindSourceAdapter<TTestRecord> kinds({&choices[0], &choices[1], &choices[2]});
    auto *combo = new QComboBox;
    Window.layout()->addWidget(combo);
    // Bound before its choices exist, as when sources open one after another.
    BindComboBox(combo, Source, "Kind");
    BindComboItems(combo, kinds, "Name", "Kind");
    EXPECT_EQ(combo->count(), 0);
    kinds.SetActive(true);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Plain land");
    // The choice is found by the field's stored value, hills.
    Source.SetItemIndex(1);
    EXPECT_EQ(combo->currentText(), "Hills");

    choices[1].Name = "High hills";
    // Renaming a choice changes its text in place and keeps the current index.
    kinds.NotifyRecordChanged(&choices[1], "Name");
    EXPECT_EQ(combo->itemText(1), "High hills");
    EXPECT_EQ(combo->currentIndex(), 1);

    // Refills never write to the bound field.
    kinds.SetActive(false);
    // Closing the choices empties the combo, yet Records[1].Kind stays hills and the choice comes
    // back on reopening.
    EXPECT_EQ(combo->count(), 0);
    kinds.SetActive(true);
    EXPECT_EQ(combo->currentText(), "High hills");
    EXPECT_EQ(Records[1].Kind, "hills");
    combo->setCurrentIndex(2);
    // A choice made in the control is still written to the field.
    EXPECT_EQ(Records[1].Kind, "swamp");
}

namespace {

// Notes the thread on which its enabled state changes.
class TThreadNotingEdit : public QLineEdit
{
public:
    QList<QThread *> Threads;

protected:
    void changeEvent(QEvent *AEvent) override
    {
        // Only enabled-state changes are noted, and every event is still passed on to QLineEdit.
        if (AEvent->type() == QEvent::EnabledChange)
            Threads.append(QThread::currentThread());
        QLineEdit::changeEvent(AEvent);
    }
};

} // namespace

TEST_F(FieldLinksTest, ASourceClosedOnALoadingThreadUpdatesItsWidgetsOnTheMainThread)
{
    auto *edit = new TThreadNotingEdit;
    Window.layout()->addWidget(edit);
    BindLineEdit(edit, Source, "Name");
    ASSERT_TRUE(edit->isEnabled());
    // The source is closed on a separate thread, which the test waits for.
    std::unique_ptr<QThread> loader(QThread::create([&] { Source.SetActive(false); }));
    loader->start();
    loader->wait();
    // Right after that thread ends, the edit is still enabled, because the change is applied later
    // on the main thread.
    EXPECT_TRUE(edit->isEnabled()); // nothing touched from the loading thread
    EXPECT_TRUE(WaitOnMainThread([&] { return !edit->isEnabled(); }));
    // Exactly one enabled change happened, and it happened on the main thread.
    EXPECT_EQ(edit->Threads, QList<QThread *>({QThread::currentThread()}));
    EXPECT_TRUE(edit->text().isEmpty());
}

TEST(TreeView, ReportsEveryStateChangeByUserOrCodeWithTheNewStateStored)
{
    TTreeView tree;
    QTreeWidgetItem *root = tree.AddNode(nullptr, "Stalkers", Qt::PartiallyChecked);
    QTreeWidgetItem *child = tree.AddNode(root, "Freedom", Qt::Checked);
    QTreeWidgetItem *other = tree.AddNode(root, "Duty");
    tree.expandAll();
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));

    QList<QPair<QTreeWidgetItem *, Qt::CheckState>> reports;
    // The state is read inside the handler, so each report must already see the new state.
    QObject::connect(&tree, &TTreeView::OnNodeStateChahged, [&](QTreeWidgetItem *ANode) {
        reports.append({ANode, TTreeView::NodeState(ANode)});
    });
    // Adding nodes with a state, renaming, setting the same state: no report.
    tree.AddNode(root, "Monolith", Qt::Checked);
    child->setText(0, "Freedom!");
    TTreeView::SetNodeState(child, Qt::Checked);
    EXPECT_TRUE(reports.isEmpty());

    // Code.
    TTreeView::SetNodeState(root, Qt::Unchecked);
    TTreeView::SetNodeState(child, Qt::PartiallyChecked);
    // The user: a click on the check box, then the space bar.
    const QRect rect = tree.visualItemRect(other);
    // Ten pixels into the row of Duty hits its check box, and the report gives Checked.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
    tree.setCurrentItem(child);
    tree.setFocus();
    // Space changes the state of the current item, child.
    QTest::keyClick(tree.viewport(), Qt::Key_Space);

    ASSERT_EQ(reports.size(), 4);
    EXPECT_EQ(reports[0], qMakePair(root, Qt::Unchecked));
    EXPECT_EQ(reports[1], qMakePair(child, Qt::PartiallyChecked));
    EXPECT_EQ(reports[2], qMakePair(other, Qt::Checked));
    EXPECT_EQ(reports[3].first, child);
    // The state after partially checked is not fixed here; the test only requires that it changed.
    EXPECT_NE(reports[3].second, Qt::PartiallyChecked);
}
