#include "editor/BindSource.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct TRec {
    int Number = 0;
    QString Text;
};

} // namespace

template <>
const TBindFieldTable &FieldTableOf<TRec>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TRec>(
            "Number", QMetaType::Int, [](const TRec &r) { return QVariant(r.Number); },
            [](TRec &r, const QVariant &v) { r.Number = v.toInt(); },
            [](const TRec &, const QVariant &v) { return v.toInt() > 100 ? QStringLiteral("too big") : QString(); });
        t.Add<TRec>(
            "Text", QMetaType::QString, [](const TRec &r) { return QVariant(r.Text); },
            [](TRec &r, const QVariant &v) { r.Text = v.toString(); });
        t.Add<TRec>("Twice", QMetaType::Int, [](const TRec &r) { return QVariant(r.Number * 2); });
        return t;
    }();
    return table;
}

namespace {

using TAdapter = TArrayBindSourceAdapter<TRec>;

// Three records on an open adapter, every hook and change event logged.
struct TAdapterFixture {
    TRec Records[4] {{10, "a"}, {20, "b"}, {30, "c"}, {40, "d"}};
    QVector<TRec *> Array {&Records[0], &Records[1], &Records[2]};
    TAdapter Adapter;
    QStringList Log;
    TSubscriptions Subscriptions;

    TAdapterFixture()
    {
        Adapter.ChangeArray(Array);
        Adapter.SetActive(true);
        auto log = [this](const QString &AText) { return [this, AText] { Log.append(AText); }; };
        Subscriptions += Adapter.AfterScroll.Subscribe(log("scroll"));
        Subscriptions += Adapter.AfterPost.Subscribe(log("post"));
        Subscriptions += Adapter.AfterOpen.Subscribe(log("open"));
        Subscriptions += Adapter.AfterClose.Subscribe(log("close"));
        Subscriptions += Adapter.RowInserted.Subscribe([this](int r) { Log.append(QString("ins%1").arg(r)); });
        Subscriptions += Adapter.RowRemoved.Subscribe([this](int r) { Log.append(QString("rem%1").arg(r)); });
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
             f.Adapter.ChangeArray({});
             f.Adapter.ChangeArray(f.Array);
         },
         bssInactive, -1, {8, 20, 30, 40}, {"chg0:Number", "post", "close"}},
        {"re-filtering keeps the current record",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(2);
             f.Adapter.FilerFunction = [](TRec *r) { return r->Number != 20; };
             f.Adapter.UpdateFilter();
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[2]);
         },
         bssBrowse, 1, {10, 20, 30, 40}, {"scroll", "close", "open", "scroll", "scroll"}},
        {"a record inserted before the current one keeps it current",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(1);
             f.Array.insert(0, &f.Records[3]);
             f.Adapter.ItemInserted(f.Array, &f.Records[3]);
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[1]);
         },
         bssBrowse, 2, {10, 20, 30, 40}, {"scroll", "ins0"}},
        {"removing the current record makes the next one current",
         [](TAdapterFixture &f) {
             f.Adapter.SetItemIndex(1);
             f.Array.removeAt(1);
             f.Adapter.ItemRemoved(f.Array, &f.Records[1]);
             EXPECT_EQ(f.Adapter.CurrentAs<TRec>(), &f.Records[2]);
         },
         bssBrowse, 1, {10, 20, 30, 40}, {"scroll", "rem1", "scroll"}},
        {"removing the last record closes the adapter",
         [](TAdapterFixture &f) {
             f.Adapter.FilerFunction = [](TRec *r) { return r->Number == 10; };
             f.Adapter.UpdateFilter();
             f.Log.clear();
             f.Array.removeAt(0);
             f.Adapter.ItemRemoved(f.Array, &f.Records[0]);
         },
         bssInactive, -1, {10, 20, 30, 40}, {"close"}},
    };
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
    EXPECT_DEBUG_DEATH(f.Adapter.SetField("Nummer", 1), "Nummer");
#ifdef QT_NO_DEBUG
    EXPECT_FALSE(f.Adapter.SetField("Nummer", 1).isEmpty());
    EXPECT_FALSE(f.Adapter.GetField("Nummer").isValid());
    EXPECT_EQ(f.Adapter.State(), bssBrowse);
#endif
}
