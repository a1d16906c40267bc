/*
 * Exercises the observer lists: plain and parameterised lists, the sender-carrying
 * TObserversListNotifyEvent with Lock/Unlock, and the Sync list that delivers on the main thread.
 * Subscriptions are made either from events or from lambdas that return TSubscription tokens, and
 * resetting or destroying a token ends its subscription. Several tests change subscriptions from
 * inside a handler to check that a running delivery skips the ended ones and leaves new ones for
 * the next delivery.
 */
#include "support/ObserversList.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QThread>
#include <thread>

namespace {

// Appends its name, plus the value or the sender's object name, to a shared log so that delivery
// order can be read back.
struct Recorder {
    QStringList *log;
    QString name;
    void Handle() { log->append(name); }
    void HandleValue(int AValue) { log->append(name + QString::number(AValue)); }
    void HandleSender(QObject *ASender) { log->append(name + ASender->objectName()); }
};

} // namespace

TEST(ObserversList, SubscriptionIdentityIsHandlerAndObject)
{
    QStringList log;
    Recorder a {&log, "a"}, b {&log, "b"};
    TObserversList<> list;
    list.Notify(); // empty list: nothing happens
    list.Subscribe(TEvent<>::Bind(&a, &Recorder::Handle));
    // Binding the same object and handler a second time adds nothing, which is why the count is 2
    // rather than 3.
    list.Subscribe(TEvent<>::Bind(&a, &Recorder::Handle));
    list.Subscribe(TEvent<>::Bind(&b, &Recorder::Handle));
    EXPECT_EQ(list.Count(), 2);
    Recorder never {&log, "x"};
    // Unsubscribing an event that was never subscribed is ignored.
    list.Unsubscribe(TEvent<>::Bind(&never, &Recorder::Handle));
    EXPECT_EQ(list.Count(), 2);
    list.Notify();
    EXPECT_EQ(log, QStringList({"a", "b"}));
    list.Unsubscribe(TEvent<>::Bind(&a, &Recorder::Handle));
    list.Notify();
    EXPECT_EQ(log, QStringList({"a", "b", "b"}));
}

TEST(ObserversList, WithParamsPassesValuesInOrder)
{
    QStringList log;
    Recorder a {&log, "a"}, b {&log, "b"};
    TObserversListWithParams<int> list;
    list.Subscribe(TEvent<int>::Bind(&a, &Recorder::HandleValue));
    list.Subscribe(TEvent<int>::Bind(&b, &Recorder::HandleValue));
    list.Notify(5);
    EXPECT_EQ(log, QStringList({"a5", "b5"}));
}

TEST(ObserversList, HandlersMayEndSubscriptionsDuringDelivery)
{
    // A handler ends its own subscription and a later one's: the delivery
    // goes on, the ended one is not called, the rest are.
    TObserversList<int> list;
    QStringList log;
    TSubscription first, second, third;
    // The first handler ends both its own subscription and the second one, so the second is never
    // called and only the third remains.
    first = list.Subscribe([&](int v) {
        log.append(QString("1:%1").arg(v));
        first.Reset();
        second.Reset();
    });
    second = list.Subscribe([&](int v) { log.append(QString("2:%1").arg(v)); });
    third = list.Subscribe([&](int v) { log.append(QString("3:%1").arg(v)); });
    list.Notify(1);
    EXPECT_EQ(log, QStringList({"1:1", "3:1"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(list.Count(), 1);

    // The same with events compared by identity, and a subscription made
    // during a delivery takes part only from the next one.
    TObserversList<> events;
    int calls = 0, late = 0;
    int tag1 = 0, tag2 = 0;
    // Kept in a variable so that Unsubscribe can later be given the same event.
    TEvent<> second2 = TEvent<>::Make(&tag2, &tag2, [&] { ++calls; });
    TSubscription lateSubscription;
    events.Subscribe(TEvent<>::Make(&tag1, &tag1, [&] {
        ++calls;
        events.Unsubscribe(second2);
        // Guarded so that the late subscription is made only on the first delivery and not again
        // on every later one.
        if (!lateSubscription.IsActive())
            lateSubscription = events.Subscribe([&] { ++late; });
    }));
    events.Subscribe(second2);
    events.Notify();
    // A calls value of 1 shows that second2 was removed before its turn, and late at 0 shows the
    // new subscription stayed out of the running delivery.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(late, 0);
    events.Notify();
    EXPECT_EQ(late, 1);
}

TEST(ObserversList, SubscriptionTokensEndWithTheirOwnerInEitherOrder)
{
    int calls = 0;
    auto list = std::make_unique<TObserversList<>>();
    {
        TSubscription token = list->Subscribe([&] { ++calls; });
        // Moving leaves the source token inactive, and only the moved-to token ends the
        // subscription when its scope closes.
        TSubscription moved = std::move(token);
        EXPECT_FALSE(token.IsActive());
        EXPECT_TRUE(moved.IsActive());
        list->Notify();
        EXPECT_EQ(calls, 1);
    } // the moved token ends the subscription
    list->Notify();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list->Count(), 0);

    TSubscriptions outliving;
    outliving += list->Subscribe([&] { ++calls; });
    // The list is destroyed before the token, and the later Reset must complete without calling
    // any handler.
    list.reset(); // the list goes first: the token is left harmless
    outliving.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(ObserversList, HeldNotificationsMergeIntoOneAtOutermostUnlock)
{
    QObject sender;
    sender.setObjectName("S");
    QStringList log;
    Recorder a {&log, "a"};
    TObserversListNotifyEvent<QObject *> list(&sender);
    list.Subscribe(TEvent<QObject *>::Bind(&a, &Recorder::HandleSender));

    // While the list is locked, notifications are held and the three of them merge into one
    // delivery at Unlock. The handler receives the sender given to the constructor, named "S".
    list.Lock();
    list.Notify();
    list.Notify();
    list.Notify();
    EXPECT_TRUE(list.IsLocked());
    EXPECT_TRUE(log.isEmpty());
    list.Unlock();
    EXPECT_EQ(log, QStringList({"aS"}));

    // Locks nest, so only the outermost Unlock delivers.
    list.Lock();
    list.Lock();
    list.Notify();
    list.Unlock();
    EXPECT_EQ(log.size(), 1);
    list.Unlock();
    EXPECT_EQ(log.size(), 2);

    list.Lock();
    list.Unlock(); // nothing pending: no delivery
    EXPECT_EQ(log.size(), 2);
    EXPECT_FALSE(list.IsLocked());
}

TEST(ObserversList, NotifyEventHandlersMaySubscribeDuringDelivery)
{
    QObject sender;
    TObserversListNotifyEvent<QObject *> list(&sender);
    int late = 0, first = 0;
    int tagLate = 0, tagFirst = 0;
    TEvent<QObject *> lateEvent = TEvent<QObject *>::Make(&tagLate, &tagLate, [&](QObject *) { ++late; });
    list.Subscribe(TEvent<QObject *>::Make(&tagFirst, &tagFirst, [&](QObject *) {
        ++first;
        // A subscription added during delivery does not run in the delivery that added it.
        list.Subscribe(lateEvent);
    }));
    list.Notify();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 0); // applies to the next delivery
    list.Notify();
    EXPECT_EQ(late, 1);
}

TEST(ObserversList, SyncListDeliversOnMainThreadInOrderAfterWorkerMovesOn)
{
    TObserversListWithParamsSync<int, QString> list;
    QStringList log;
    QVector<bool> onMain;
    int t1 = 0, t2 = 0;
    list.Subscribe(TEvent<int, QString>::Make(&t1, &t1, [&](int v, QString s) {
        log.append(QString("1:%1%2").arg(v).arg(s));
        onMain.append(IsMainThread());
    }));
    list.Subscribe(TEvent<int, QString>::Make(&t2, &t2, [&](int v, QString s) {
        log.append(QString("2:%1%2").arg(v).arg(s));
        onMain.append(IsMainThread());
    }));

    std::atomic<bool> workerDone {false};
    QStringList seenByWorker;
    std::thread worker([&] {
        list.Notify(7, QStringLiteral("x"));
        // Notify from a worker only queues the delivery, so no handler has run when it returns.
        seenByWorker = log; // the worker does not wait for the handlers
        workerDone = true;
    });
    worker.join();
    EXPECT_TRUE(workerDone);
    EXPECT_TRUE(seenByWorker.isEmpty());
    // The handlers run later, in subscription order and on the main thread.
    ASSERT_TRUE(WaitOnMainThread([&] { return log.size() == 2; }));
    EXPECT_EQ(log, QStringList({"1:7x", "2:7x"}));
    EXPECT_EQ(onMain, QVector<bool>({true, true}));

    // On the main thread Notify delivers at once, bringing the log to 4 entries right away.
    list.Notify(1, QStringLiteral("m")); // on the main thread: at once
    EXPECT_EQ(log.size(), 4);

    // A subscription that ended before the main thread came to it is skipped.
    int ended = 0;
    TSubscription gone = list.Subscribe([&](int, QString) { ++ended; });
    std::thread another([&] { list.Notify(2, QStringLiteral("y")); });
    another.join();
    // Ended after the worker queued its delivery but before the main thread ran it, so this
    // handler is skipped while the other two still log.
    gone.Reset();
    ASSERT_TRUE(WaitOnMainThread([&] { return log.size() == 6; }));
    EXPECT_EQ(ended, 0);
}
