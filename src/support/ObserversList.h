#pragma once

#include "support/Exceptions.h"
#include "support/MainThread.h"

#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QVector>

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <type_traits>

// A handler bound to an object. Two events are equal when both the handler and
// the object are the same, so subscribing twice keeps one subscription.
template <typename... Args>
class TEvent
{
public:
    TEvent() = default;

    template <class T>
    static TEvent Bind(T *AObject, void (T::*AMethod)(Args...))
    {
        TEvent result;
        result.FObject = AObject;
        static_assert(sizeof(AMethod) <= sizeof(result.FHandler), "member pointer too large");
        std::memcpy(result.FHandler.data(), &AMethod, sizeof(AMethod));
        result.FCall = [AObject, AMethod](Args... AValues) { (AObject->*AMethod)(AValues...); };
        return result;
    }

    // A free handler; AObject and AHandlerTag identify it for equality.
    static TEvent Make(const void *AObject, const void *AHandlerTag, std::function<void(Args...)> ACall)
    {
        TEvent result;
        result.FObject = AObject;
        std::memcpy(result.FHandler.data(), &AHandlerTag, sizeof(AHandlerTag));
        result.FCall = std::move(ACall);
        return result;
    }

    bool operator==(const TEvent &AOther) const
    {
        return FObject == AOther.FObject && FHandler == AOther.FHandler;
    }

    void operator()(Args... AValues) const { FCall(AValues...); }
    explicit operator bool() const { return bool(FCall); }

private:
    const void *FObject = nullptr;
    std::array<unsigned char, 2 * sizeof(void *)> FHandler {};
    std::function<void(Args...)> FCall;
};

// What a subscription is registered with; the list keeps it alive, a
// subscription only refers to it, so either may go first.
class TSubscriptionOwner
{
public:
    virtual ~TSubscriptionOwner() = default;
    virtual void Remove(quint64 AId) = 0;
};

// A subscription made with a handler: it ends when this token goes away (or
// on Reset), so a window's subscriptions end with the window. Move-only.
class [[nodiscard]] TSubscription
{
public:
    TSubscription() = default;
    TSubscription(std::weak_ptr<TSubscriptionOwner> AOwner, quint64 AId)
        : FOwner(std::move(AOwner))
        , FId(AId)
    {
    }
    TSubscription(TSubscription &&AOther) noexcept
        : FOwner(std::move(AOther.FOwner))
        , FId(std::exchange(AOther.FId, 0))
    {
    }
    TSubscription &operator=(TSubscription &&AOther) noexcept
    {
        if (this != &AOther) {
            Reset();
            FOwner = std::move(AOther.FOwner);
            FId = std::exchange(AOther.FId, 0);
        }
        return *this;
    }
    TSubscription(const TSubscription &) = delete;
    TSubscription &operator=(const TSubscription &) = delete;
    ~TSubscription() { Reset(); }

    void Reset()
    {
        if (std::shared_ptr<TSubscriptionOwner> owner = FOwner.lock())
            owner->Remove(FId);
        FOwner.reset();
        FId = 0;
    }
    // True while the list exists and still holds the subscription's handler.
    bool IsActive() const { return FId != 0 && !FOwner.expired(); }

private:
    std::weak_ptr<TSubscriptionOwner> FOwner;
    quint64 FId = 0;
};

// Subscriptions that end together (a window's, a helper's).
class TSubscriptions
{
public:
    TSubscriptions &operator+=(TSubscription &&ASubscription)
    {
        FItems.push_back(std::move(ASubscription));
        return *this;
    }
    void Reset() { FItems.clear(); }
    size_t size() const { return FItems.size(); }

private:
    std::vector<TSubscription> FItems;
};

// The generic list: subscribers in subscription order, guarded by the list's lock.
// Notify delivers at once on the calling thread, to the subscribers present
// when it began; one removed meanwhile is skipped, so a handler may end its
// own or any other subscription during a delivery.
template <typename... Args>
class TObserversList
{
public:
    using TEventType = TEvent<Args...>;
    using THandler = std::function<void(Args...)>;

    TObserversList()
        : FCore(std::make_shared<TCore>())
    {
    }
    TObserversList(const TObserversList &) = delete;
    TObserversList &operator=(const TObserversList &) = delete;
    virtual ~TObserversList() = default;

    // An event equal to one already subscribed is not added again.
    void Subscribe(const TEventType &AEvent)
    {
        QMutexLocker lock(&FCore->Lock);
        for (const auto &slot : FCore->Slots)
            if (slot->Event == AEvent)
                return;
        FCore->Add(AEvent);
    }

    // A handler whose subscription lasts as long as the returned token.
    TSubscription Subscribe(THandler AHandler)
    {
        QMutexLocker lock(&FCore->Lock);
        const quint64 id = FCore->Add(TEventType::Make(nullptr, nullptr, std::move(AHandler)));
        return TSubscription(FCore, id);
    }

    void Unsubscribe(const TEventType &AEvent)
    {
        QMutexLocker lock(&FCore->Lock);
        for (qsizetype i = 0; i < FCore->Slots.size(); ++i)
            if (FCore->Slots[i]->Event == AEvent) {
                FCore->Slots[i]->Alive.store(false);
                FCore->Slots.removeAt(i);
                return;
            }
    }

    void Clear()
    {
        QMutexLocker lock(&FCore->Lock);
        for (const auto &slot : FCore->Slots)
            slot->Alive.store(false);
        FCore->Slots.clear();
    }

    qsizetype Count() const
    {
        QMutexLocker lock(&FCore->Lock);
        return FCore->Slots.size();
    }

    void Notify(Args... AValues)
    {
        for (const auto &slot : Snapshot())
            if (slot->Alive.load())
                slot->Event(AValues...);
    }

protected:
    struct TSlot {
        TEventType Event;
        quint64 Id = 0;
        std::atomic<bool> Alive {true};
    };
    using TSlotPtr = std::shared_ptr<TSlot>;

    struct TCore : TSubscriptionOwner {
        QRecursiveMutex Lock;
        QVector<TSlotPtr> Slots;
        quint64 NextId = 0;

        quint64 Add(const TEventType &AEvent)
        {
            auto slot = std::make_shared<TSlot>();
            slot->Event = AEvent;
            slot->Id = ++NextId;
            Slots.append(slot);
            return slot->Id;
        }
        void Remove(quint64 AId) override
        {
            QMutexLocker lock(&Lock);
            for (qsizetype i = 0; i < Slots.size(); ++i)
                if (Slots[i]->Id == AId) {
                    Slots[i]->Alive.store(false);
                    Slots.removeAt(i);
                    return;
                }
        }
    };

    // The subscribers as they are now; a delivery runs over this copy.
    QVector<TSlotPtr> Snapshot() const
    {
        QMutexLocker lock(&FCore->Lock);
        return FCore->Slots;
    }

    std::shared_ptr<TCore> FCore;
};

template <typename... Args>
using TObserversListWithParams = TObserversList<Args...>;

// Each handler runs on the main thread, in subscription order, after the
// notifier has moved on (at once when notified on the main thread).
// Each handler runs on the main thread, in subscription order, after the
// notifier has moved on (at once when notified on the main thread). A
// subscription ended before its turn comes is skipped.
template <typename... Args>
class TObserversListWithParamsSync : public TObserversList<Args...>
{
public:
    void Notify(Args... AValues)
    {
        for (const auto &slot : this->Snapshot())
            QueueAction(slot, AValues...);
    }

private:
    static void QueueAction(const typename TObserversList<Args...>::TSlotPtr &ASlot, Args... AValues)
    {
        auto values = std::make_tuple(std::decay_t<Args>(AValues)...);
        RunOnMainThread([ASlot, values]() {
            if (ASlot->Alive.load())
                std::apply(ASlot->Event, values);
        });
    }
};

// A list whose handlers get the sender; notifications made while the list is
// held are merged into one delivery at the outermost Unlock.
template <typename TSender>
class TObserversWithSenderList : public TObserversList<TSender>
{
public:
    explicit TObserversWithSenderList(TSender ASenderObject)
        : FSenderObject(ASenderObject)
    {
    }

    void Lock() { FLockCounter.fetch_add(1); }

    void Unlock()
    {
        if (FLockCounter.fetch_sub(1) - 1 == 0 && FRealCallCount.load() > 0) {
            Deliver();
            FRealCallCount.store(0);
        }
    }

    bool IsLocked() const { return FLockCounter.load() != 0; }

    void Notify()
    {
        if (FLockCounter.load() != 0) {
            FRealCallCount.fetch_add(1);
            return;
        }
        Deliver();
    }

protected:
    virtual void Deliver() = 0;

    TSender FSenderObject;
    std::atomic<qint32> FLockCounter {0};
    std::atomic<qint32> FRealCallCount {0};
};

template <typename TSender>
class TObserversListNotifyEvent : public TObserversWithSenderList<TSender>
{
public:
    using TObserversWithSenderList<TSender>::TObserversWithSenderList;

protected:
    // Handlers run on a copy, so they may subscribe and unsubscribe; a new
    // subscription applies to the next delivery.
    void Deliver() override { TObserversList<TSender>::Notify(this->FSenderObject); }
};
