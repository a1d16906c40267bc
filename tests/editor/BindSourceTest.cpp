/*
 * Tests a bind-source adapter over an array of record pointers, and the item model built on it. A
 * field table for TRec gives the adapter three fields: Number, which refuses values over 100,
 * Text, and a read-only Twice. Fixtures open an adapter over fixed records and log its hooks. The
 * tests then drive edits, posting, cancelling, filtering, insertion and removal. They compare the
 * adapter's state, current row, record values and notification log, and check the model's rows
 * directly, through QAbstractItemModelTester and through sorting proxies under random filter
 * changes.
 */
#include "editor/BindSource.h"
#include "editor/BindSourceModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QSortFilterProxyModel>

#include <algorithm>
#include <functional>

namespace {

struct TRec {
    int Number = 0;
    QString Text;
};

} // namespace

// Describes TRec to the adapter. The adapter looks fields up here by name, and the "an edit waits
// for the post" case shows the lookup ignores letter case.
template <>
const TBindFieldTable &FieldTableOf<TRec>()
{
    // Built by an immediately invoked lambda into a function-local static, so the table is filled
    // once, on the first call, and shared by every adapter of TRec.
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        // Number has a getter, a setter and a validator. A non-empty string from the validator is
        // the refusal text, so SetField("Number", 500) returns "too big" and leaves the record
        // unchanged.
        t.Add<TRec>(
            "Number", QMetaType::Int, [](const TRec &r) { return QVariant(r.Number); },
            [](TRec &r, const QVariant &v) { r.Number = v.toInt(); },
            [](const TRec &, const QVariant &v) { return v.toInt() > 100 ? QStringLiteral("too big") : QString(); });
        t.Add<TRec>(
            "Text", QMetaType::QString, [](const TRec &r) { return QVariant(r.Text); },
            [](TRec &r, const QVariant &v) { r.Text = v.toString(); });
        // Only a getter is given, so the field is derived and read-only: Number 10 reads as 20,
        // and SetField on it must return an error.
        t.Add<TRec>("Twice", QMetaType::Int, [](const TRec &r) { return QVariant(r.Number * 2); });
        return t;
    }();
    return table;
}

namespace {

using TAdapter = TArrayBindSourceAdapter<TRec>;

// A run of rows as the logs show it: "ins2" for one row, "ins2x3" for three.
QString RowRun(const char *AKind, int ARow, int ACount)
{
    // RowRun("rem", 1, 2) gives "rem1x2"; with a count of 1 the suffix is dropped, giving "rem1".
    return QString("%1%2").arg(AKind).arg(ARow) + (ACount > 1 ? QString("x%1").arg(ACount) : QString());
}

// Eight records numbered 1 to 8 on an open adapter that shows those whose
// number is in Shown: the filter changes by setting Shown and UpdateFilter.
struct TEightRecords {
    TRec Records[8];
    // Points into Records, so these pointers stay valid only while this object stays where it was
    // built.
    QVector<TRec *> Array;
    QVector<int> Shown;
    TAdapter Adapter;

    explicit TEightRecords(const QVector<int> &AShown) : Shown(AShown)
    {
        for (int i = 0; i < 8; ++i) {
            Records[i].Number = i + 1;
            Array.append(&Records[i]);
        }
        // The lambda reads Shown at each call, so a test changes the filter by assigning Shown and
        // calling UpdateFilter. It is set before ChangeArray and SetActive, so the first row list
        // is already filtered.
        Adapter.FilterFunction = [this](TRec *ARecord) { return Shown.contains(ARecord->Number); };
        Adapter.ChangeArray(Array);
        Adapter.SetActive(true);
    }
};

// The numbers a model lists, top to bottom.
QVector<int> ListedNumbers(const QAbstractItemModel &AModel)
{
    QVector<int> listed;
    for (int row = 0; row < AModel.rowCount(); ++row)
        listed << AModel.index(row, 0).data().toInt();
    return listed;
}

// Three records on an open adapter, every hook and change event logged.
struct TAdapterFixture {
    // Four records, but only three enter Array: Records[3] is kept out so a test can insert it.
    // Numbers() covers all four, so each expected Numbers list has four entries.
    TRec Records[4] {{10, "a"}, {20, "b"}, {30, "c"}, {40, "d"}};
    QVector<TRec *> Array {&Records[0], &Records[1], &Records[2]};
    TAdapter Adapter;
    QStringList Log;
    TSubscriptions Subscriptions;

    TAdapterFixture()
    {
        Adapter.ChangeArray(Array);
        Adapter.SetActive(true);
        // A factory: each call returns a callback that appends its own tag, so one helper serves
        // every parameterless hook.
        auto log = [this](const QString &AText) { return [this, AText] { Log.append(AText); }; };
        Subscriptions += Adapter.AfterScroll.Subscribe(log("scroll"));
        Subscriptions += Adapter.AfterPost.Subscribe(log("post"));
        Subscriptions += Adapter.AfterOpen.Subscribe(log("open"));
        Subscriptions += Adapter.AfterClose.Subscribe(log("close"));
        Subscriptions += Adapter.RowsInserted.Subscribe([this](int r, int n) { Log.append(RowRun("ins", r, n)); });
        Subscriptions += Adapter.RowsRemoved.Subscribe([this](int r, int n) { Log.append(RowRun("rem", r, n)); });
        Subscriptions += Adapter.RecordChanged.Subscribe(
            [this](int r, const QString &f) { Log.append(QString("chg%1:%2").arg(r).arg(f)); });
    }
    QVector<int> Numbers() const
    {
        QVector<int> numbers;
        for (const TRec &r : Records)
            numbers.append(r.Number);
        return numbers;
    }
};

} // namespace

TEST(BindSource, AdapterStates)
{
    // Each case runs its steps on a fresh fixture, then checks state, current row, all record
    // numbers and the full hook log.
    const struct {
        const char *Name;
        std::function<void(TAdapterFixture &)> Steps;
        TBindSourceState State;
        int ItemIndex;
        QVector<int> Numbers;
        QStringList Log;
    } cases[] = {
        {"an edit waits for the post",
         [](TAdapterFixture &f) {
             EXPECT_EQ(f.Adapter.SetField("Number", 5), "");
             EXPECT_EQ(f.Adapter.GetField("number"), 5); // the pending value shows, any letter case
         },
         bssEdit, 0, {10, 20, 30, 40}, {}},
        {"post",
         [](TAdapterFixture &f) {
             f.Adapter.SetField("Number", "5");
             f.Adapter.Post();
         },
         bssBrowse, 0, {5, 20, 30, 40}, {"chg0:Number", "post"}},
        {"cancel",
         [](TAdapterFixture &f) {
             f.Adapter.SetField("Number", 5);
             f.Adapter.Cancel();
             EXPECT_EQ(f.Adapter.GetField("Number"), 10);
         },
         bssBrowse, 0, {10, 20, 30, 40}, {}},
        {"auto-post",
         [](TAdapterFixture &f) {
             f.Adapter.AutoPost = true;
             f.Adapter.SetField("Number", 6);
         },
         bssBrowse, 0, {6, 20, 30, 40}, {"chg0:Number", "post"}},
        {"moving the current record posts the pending edit to the record it was made on",
         [](TAdapterFixture &f) {
             f.Adapter.SetField("Number", 7);
             // Expected log is "chg0:Number", "post", "scroll": the pending edit is written to row
             // 0 and posted before the move to row 2 is announced.
             f.Adapter.SetItemIndex(2);
         },
         bssBrowse, 2, {7, 20, 30, 40}, {"chg0:Number", "post", "scroll"}},
        {"refused values change nothing",
         [](TAdapterFixture &f) {
             EXPECT_EQ(f.Adapter.SetField("Number", 500), "too big");
             EXPECT_FALSE(f.Adapter.SetField("Number", "many").isEmpty());
             EXPECT_FALSE(f.Adapter.SetField("Number", 1.5).isEmpty());
             EXPECT_FALSE(f.Adapter.SetField("Text", 3).isEmpty());
             EXPECT_FALSE(f.Adapter.SetField("Twice", 4).isEmpty()); // read-only
         },
         bssBrowse, 0, {10, 20, 30, 40}, {}},
        {"ChangeArray with an empty array closes and stays closed",
         [](TAdapterFixture &f) {
             f.Adapter.SetField("Number", 8);
             // The empty array closes the adapter, and the later ChangeArray with three records
             // does not reopen it: the state stays inactive and the current row is -1.
             f.Adapter.ChangeArray({});
             f.Adapter.ChangeArray(f.Array);
         },
         bssInactive, -1, {8, 20, 30, 40}, {"chg0:Number", "post", "close"}},
        {"re-filtering keeps the current record",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(2);
             // Current is row 2, record 30. Hiding 20 removes row 1 ("rem1"), so record 30 is now
             // row 1. No second "scroll" is logged, because the current record did not change.
             f.Adapter.FilterFunction = [](TRec *r) { return r->Number != 20; };
             f.Adapter.UpdateFilter();
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[2]);
         },
         bssBrowse, 1, {10, 20, 30, 40}, {"scroll", "rem1"}},
        {"a record inserted before the current one keeps it current",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(1);
             // Record 40 goes in at array position 0, so the adapter logs "ins0" and the current
             // record 20 shifts from row 1 to row 2.
             f.Array.insert(0, &f.Records[3]);
             f.Adapter.ItemInserted(f.Array, &f.Records[3]);
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[1]);
         },
         bssBrowse, 2, {10, 20, 30, 40}, {"scroll", "ins0"}},
        {"removing the current record makes the next one current",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(1);
             // After row 1 goes, record 30 moves into row 1 and becomes current. The second
             // "scroll" in the log records that change of current record.
             f.Array.removeAt(1);
             f.Adapter.ItemRemoved(f.Array, &f.Records[1]);
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[2]);
         },
         bssBrowse, 1, {10, 20, 30, 40}, {"scroll", "rem1", "scroll"}},
        {"removing the last record closes the adapter",
         [](TAdapterFixture &f) {
             f.Adapter.FilterFunction = [](TRec *r) { return r->Number == 10; };
             f.Adapter.UpdateFilter();
             // Clears the log after the filter step, so only the removal is checked: with its
             // single shown record gone, the adapter closes and logs "close".
             f.Log.clear();
             f.Array.removeAt(0);
             f.Adapter.ItemRemoved(f.Array, &f.Records[0]);
         },
         bssInactive, -1, {10, 20, 30, 40}, {"close"}},
    };
    // A fresh fixture per case keeps one case's edits and subscriptions out of the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TAdapterFixture f;
        c.Steps(f);
        EXPECT_EQ(f.Adapter.State(), c.State);
        EXPECT_EQ(f.Adapter.ItemIndex(), c.ItemIndex);
        EXPECT_EQ(f.Numbers(), c.Numbers);
        EXPECT_EQ(f.Log, c.Log);
    }
}

TEST(BindSource, HooksHaveSeveralSubscribersWhoMayLeaveDuringANotification)
{
    TAdapterFixture f;
    QStringList seen;
    TSubscription first, second, third;
    // While AfterScroll is being delivered, first resets second and third resets itself. The first
    // scroll therefore reaches first and third only, and the second scroll reaches first alone,
    // giving "first", "third", "first".
    first = f.Adapter.AfterScroll.Subscribe([&] {
        seen.append("first");
        second.Reset(); // a window closing another one's subscription
    });
    second = f.Adapter.AfterScroll.Subscribe([&] { seen.append("second"); });
    third = f.Adapter.AfterScroll.Subscribe([&] {
        seen.append("third");
        third.Reset(); // and its own
    });
    f.Adapter.SetItemIndex(1);
    f.Adapter.SetItemIndex(2);
    EXPECT_EQ(seen, QStringList({"first", "third", "first"}));
    EXPECT_EQ(f.Log, QStringList({"scroll", "scroll"})); // the fixture's own subscriber stays
}

TEST(BindSource, UnknownFieldNameIsAProgrammingError)
{
    TAdapterFixture f;
    // In debug builds the call must die with a message naming the field. Under QT_NO_DEBUG the
    // block below instead checks that it returns an error, reads an invalid QVariant and leaves
    // the state alone.
    EXPECT_DEBUG_DEATH(f.Adapter.SetField("Nummer", 1), "Nummer");
#ifdef QT_NO_DEBUG
    EXPECT_FALSE(f.Adapter.SetField("Nummer", 1).isEmpty());
    EXPECT_FALSE(f.Adapter.GetField("Nummer").isValid());
    EXPECT_EQ(f.Adapter.State(), bssBrowse);
#endif
}

// A filter change moves the shown rows in runs: the rows that went and the
// ones that came, each told once the array holds it, so a view over the
// adapter always reads the right records; the current record stays.
TEST(BindSource, FilterChangesAreToldAsRunsOfRows)
{
    // Each logged row is counted in the list as it stands at that moment. Narrowing 1–8 to {2, 5,
    // 6}: 1 is row 0 ("rem0"); then 3 and 4 sit at rows 1–2 ("rem1x2"); then 7 and 8 sit at rows
    // 3–4 ("rem3x2").
    struct TCase {
        const char *Name;
        QVector<int> Before, After; // numbers shown
        QStringList Log;
    } cases[] = {
        {"narrowed", {1, 2, 3, 4, 5, 6, 7, 8}, {2, 5, 6}, {"rem0", "rem1x2", "rem3x2"}},
        {"widened", {2, 5, 6}, {1, 2, 3, 4, 5, 6, 7, 8}, {"ins0", "ins2x2", "ins6x2"}},
        {"swapped in one place", {1, 2, 7, 8}, {1, 3, 4, 8}, {"rem1", "ins1x2", "rem3"}},
        {"hidden records between do not split a run", {1, 3, 5}, {5}, {"rem0x2"}},
        {"unchanged", {1, 4}, {1, 4}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TEightRecords records(c.Before);
        TAdapter &adapter = records.Adapter;
        // The current record is the last one shown. When the new filter hides it, as with 8 in
        // "narrowed", the first row becomes current and one scroll is expected.
        adapter.SetItemIndex(int(c.Before.size()) - 1);
        TRec *current = adapter.CurrentAs<TRec>();
        TBindSourceModel model(adapter, {"Number"});
        // Fatal mode aborts the test at the first inconsistency between the model's signals and
        // its row counts.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList log;
        TSubscriptions subscriptions;
        subscriptions += adapter.RowsInserted.Subscribe([&](int r, int n) { log << RowRun("ins", r, n); });
        subscriptions += adapter.RowsRemoved.Subscribe([&](int r, int n) { log << RowRun("rem", r, n); });
        int scrolls = 0;
        subscriptions += adapter.AfterScroll.Subscribe([&] { ++scrolls; });

        records.Shown = c.After;
        adapter.UpdateFilter();
        EXPECT_EQ(log, c.Log);
        EXPECT_EQ(ListedNumbers(model), c.After);
        const bool kept = c.After.contains(current->Number);
        EXPECT_EQ(adapter.CurrentAs<TRec>(), kept ? current : adapter.ItemAt(0));
        EXPECT_EQ(scrolls, kept ? 0 : 1); // only a new current record is news
    }
}

// A step of many scattered runs reaches a model's views as one reset when
// the model is told to; up to that many runs still come as runs. Either
// way the adapter brackets the runs for whoever follows them.
TEST(BindSource, ModelPassesStepsOfManyRunsOnAsOneReset)
{
    const QVector<int> all {1, 2, 3, 4, 5, 6, 7, 8};
    const struct {
        const char *Name;
        QVector<int> Before, After;
        QStringList Log;
        bool Reset;
    } cases[] = {
        {"three runs", all, {2, 5, 6}, {"begin3", "rem0", "rem1x2", "rem3x2", "end"}, false},
        {"four runs", all, {2, 4, 6}, {"begin4", "rem0", "rem1", "rem2", "rem3x2", "end"}, true},
        {"four runs the other way", {2, 4, 6}, all, {"begin4", "ins0", "ins2", "ins4", "ins6x2", "end"}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TEightRecords records(c.Before);
        TAdapter &adapter = records.Adapter;
        TBindSourceModel model(adapter, {"Number"});
        // Up to three runs reach the views as row signals; four or more reach them as one reset.
        // Removing 1, 3, 5 and 7–8 from 1–8 gives rem0, rem1, rem2 and rem3x2: four runs, so a
        // reset.
        model.SetMaxRowRuns(3);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QStringList log;
        TSubscriptions subscriptions;
        subscriptions += adapter.RowRunsBegin.Subscribe([&](int n) { log << QString("begin%1").arg(n); });
        subscriptions += adapter.RowRunsEnd.Subscribe([&] { log << "end"; });
        subscriptions += adapter.RowsInserted.Subscribe([&](int r, int n) { log << RowRun("ins", r, n); });
        subscriptions += adapter.RowsRemoved.Subscribe([&](int r, int n) { log << RowRun("rem", r, n); });
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        records.Shown = c.After;
        adapter.UpdateFilter();
        EXPECT_EQ(log, c.Log);
        // Reset and row signals exclude each other: a step shows up as one or the other, never
        // both.
        EXPECT_EQ(resets.isEmpty(), !c.Reset);
        EXPECT_EQ(removed.isEmpty() && inserted.isEmpty(), c.Reset);
        EXPECT_EQ(ListedNumbers(model), c.After);
    }
}

// Any filter change, seen through a sorting proxy as the item list sees it.
TEST(BindSource, ModelFollowsRandomFilterChanges)
{
    std::vector<TRec> records(60);
    QVector<TRec *> array;
    for (int i = 0; i < int(records.size()); ++i) {
        // 37 and 60 share no factor, so each number 0–59 occurs exactly once, in scrambled order
        // (row 1 holds 37, row 2 holds 14), so the sorting proxies really reorder.
        records[size_t(i)].Number = (i * 37) % 60;
        array.append(&records[size_t(i)]);
    }
    // A fixed seed makes every run replay the same 200 filter changes.
    QRandomGenerator random(7);
    QSet<int> shown;
    TAdapter adapter;
    adapter.FilterFunction = [&shown](TRec *r) { return shown.contains(r->Number); };
    adapter.ChangeArray(array);
    adapter.SetActive(true);
    TBindSourceModel model(adapter, {"Number"});
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(0);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The same through a model that passes steps of many runs on as resets.
    TBindSourceModel resetting(adapter, {"Number"});
    // A limit of two runs makes this model reset on most dense steps, while the first model, left
    // at its default limit, receives those same steps as row changes.
    resetting.SetMaxRowRuns(2);
    QSortFilterProxyModel resettingSorted;
    resettingSorted.setSourceModel(&resetting);
    resettingSorted.sort(0);
    QAbstractItemModelTester resettingTester(&resetting, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester resettingSortedTester(&resettingSorted,
                                                   QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (int step = 0; step < 200; ++step) {
        // Even steps draw a fresh set at a random density from 0 to 99 percent, which gives many
        // scattered runs. Odd steps toggle one to three numbers.
        if (step % 2 == 0) {
            const int density = int(random.bounded(100));
            shown.clear();
            for (int n = 0; n < 60; ++n)
                if (int(random.bounded(100)) < density)
                    shown.insert(n);
        } else { // a few rows only: told as runs by both models
            for (int flips = 1 + int(random.bounded(3)); flips > 0; --flips) {
                const int n = int(random.bounded(60));
                // QSet::remove returns false when the number was absent, so it is inserted
                // instead: a toggle.
                if (!shown.remove(n))
                    shown.insert(n);
            }
        }
        adapter.UpdateFilter();
        QVector<int> expected;
        // Expected rows keep the array's order, since the adapter lists shown records in that
        // order.
        for (TRec *r : array)
            if (shown.contains(r->Number))
                expected << r->Number;
        QVector<int> listed;
        for (int row = 0; row < model.rowCount(); ++row)
            listed << model.index(row, 0).data().toInt();
        ASSERT_EQ(listed, expected) << "step " << step;
        listed.clear();
        for (int row = 0; row < resetting.rowCount(); ++row)
            listed << resetting.index(row, 0).data().toInt();
        ASSERT_EQ(listed, expected) << "step " << step;
        // Sorted ascending to match the proxies, which sort column 0 in ascending order.
        std::sort(expected.begin(), expected.end());
        for (const QSortFilterProxyModel *proxy : {&sorted, &resettingSorted}) {
            QVector<int> listedSorted;
            for (int row = 0; row < proxy->rowCount(); ++row)
                listedSorted << proxy->index(row, 0).data().toInt();
            ASSERT_EQ(listedSorted, expected) << "step " << step;
        }
    }
}
