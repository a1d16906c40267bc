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

// The generic list: subscribers in subscription order, guarded by the list's lock.
// Notify delivers at once on the calling thread.
template <typename... Args>
class TObserversList
{
public:
    using TEventType = TEvent<Args...>;

    TObserversList() = default;
    TObserversList(const TObserversList &) = delete;
    TObserversList &operator=(const TObserversList &) = delete;
    virtual ~TObserversList() = default;

    void Subscribe(const TEventType &AEvent)
    {
        QMutexLocker lock(&FLock);
        if (!FSubscribers.contains(AEvent))
            FSubscribers.append(AEvent);
    }

    void Unsubscribe(const TEventType &AEvent)
    {
        QMutexLocker lock(&FLock);
        const qsizetype index = FSubscribers.indexOf(AEvent);
        if (index >= 0)
            FSubscribers.removeAt(index);
    }

    void Clear()
    {
        QMutexLocker lock(&FLock);
        FSubscribers.clear();
    }

    qsizetype Count() const
    {
        QMutexLocker lock(&FLock);
        return FSubscribers.size();
    }

    // Immediate delivery. The array must not shrink while handlers run: a
    // handler that unsubscribes from this list ends the delivery with an
    // out-of-range error.
    void Notify(Args... AValues)
    {
        qsizetype count;
        {
            QMutexLocker lock(&FLock);
            count = FSubscribers.size();
        }
        for (qsizetype i = 0; i < count; ++i) {
            TEventType event;
            {
                QMutexLocker lock(&FLock);
                if (i >= FSubscribers.size())
                    throw EArgumentOutOfRangeException();
                event = FSubscribers.at(i);
            }
            event(AValues...);
        }
    }

protected:
    mutable QRecursiveMutex FLock;
    QVector<TEventType> FSubscribers;
};

template <typename... Args>
using TObserversListWithParams = TObserversList<Args...>;

// Each handler runs on the main thread, in subscription order, after the
// notifier has moved on (at once when notified on the main thread).
template <typename... Args>
class TObserversListWithParamsSync : public TObserversList<Args...>
{
public:
    void Notify(Args... AValues)
    {
        QMutexLocker lock(&this->FLock);
        for (const auto &event : this->FSubscribers)
            QueueAction(event, AValues...);
    }

private:
    static void QueueAction(const typename TObserversList<Args...>::TEventType &AEvent, Args... AValues)
    {
        auto values = std::make_tuple(std::decay_t<Args>(AValues)...);
        RunOnMainThread([AEvent, values]() { std::apply(AEvent, values); });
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
    // Handlers run on a copy, so they may subscribe and unsubscribe; the
    // change applies to the next delivery.
    void Deliver() override
    {
        QVector<typename TObserversList<TSender>::TEventType> copy;
        {
            QMutexLocker lock(&this->FLock);
            copy = this->FSubscribers;
        }
        for (const auto &event : copy)
            event(this->FSenderObject);
    }
};
