#pragma once

#include "support/ObserversList.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <algorithm>
#include <functional>
#include <memory>

// The field table of a record class: each field read and written as a
// QVariant, by name. Nothing here knows a widget; windows link their
// controls to these fields. A setter only changes the record it is given:
// a value it cannot set is refused with a reason a window can show.
class TBindFieldTable
{
public:
    struct TField {
        QString Name;
        // What a user reads for the field (a column caption); "" shows the name.
        QString Title;
        QMetaType::Type Type = QMetaType::UnknownType; // the type Get returns and Set takes
        std::function<QVariant(const void *)> Get;
        // Empty: read-only. Gets a value already converted to Type and checked.
        std::function<void(void *, const QVariant &)> Set;
        // Why a converted value cannot be set ("" when it can); empty: any value of Type.
        std::function<QString(const void *, const QVariant &)> Check;

        // A title in the editor's language (a translator installed); a name as it is.
        QString Caption() const
        {
            return Title.isEmpty() ? Name : QCoreApplication::translate("TBindFieldTable", Title.toUtf8().constData());
        }
        // A user may change the field (through a window or the command line);
        // the rest are read-only values computed or fixed by identity.
        bool Editable() const { return bool(Set); }
    };

    template <class T>
    TBindFieldTable &Add(const QString &AName, QMetaType::Type AType, std::function<QVariant(const T &)> AGet,
                         std::function<void(T &, const QVariant &)> ASet = {},
                         std::function<QString(const T &, const QVariant &)> ACheck = {})
    {
        TField field;
        field.Name = AName;
        field.Type = AType;
        field.Get = [AGet](const void *AObject) { return AGet(*static_cast<const T *>(AObject)); };
        if (ASet)
            field.Set = [ASet](void *AObject, const QVariant &AValue) { ASet(*static_cast<T *>(AObject), AValue); };
        if (ACheck)
            field.Check = [ACheck](const void *AObject, const QVariant &AValue) {
                return ACheck(*static_cast<const T *>(AObject), AValue);
            };
        FFields.append(field);
        return *this;
    }

    // Gives field AName the title a user reads (asserts on an unknown name).
    TBindFieldTable &SetTitle(const QString &AName, const QString &ATitle);

    // Null for a name the table does not have (names ignore letter case).
    const TField *Find(const QString &AName) const;
    // Asserts in debug builds: a field name is fixed in code, so an unknown
    // one is a programming error. Null in release builds.
    const TField *Field(const QString &AName) const;
    QStringList Names() const;
    const QVector<TField> &Items() const { return FFields; }

    // Converts AValue to the field's type and checks it for AObject: "" when
    // the field can take it (AValue then holds the converted value), else why not.
    static QString Refusal(const TField &AField, const void *AObject, QVariant &AValue);
    // Sets the field when it can take the value; returns the refusal otherwise.
    static QString SetValue(const TField &AField, void *AObject, const QVariant &AValue);

private:
    QVector<TField> FFields;
};

// The field table of T; defined once per record class the editor binds.
template <class T>
const TBindFieldTable &FieldTableOf();

enum TBindSourceState { bssInactive, bssBrowse, bssEdit };

// A list of records with a current record, an active flag, edit and post
// state, hooks with any number of subscribers and change events for item
// models. Subclasses say where the records come from.
class TBindSourceAdapter
{
public:
    explicit TBindSourceAdapter(const TBindFieldTable &AFields) : FFields(AFields) {}
    virtual ~TBindSourceAdapter() = default;
    TBindSourceAdapter(const TBindSourceAdapter &) = delete;
    TBindSourceAdapter &operator=(const TBindSourceAdapter &) = delete;

    virtual int ItemCount() const = 0;
    virtual void *ItemAt(int AIndex) const = 0;
    virtual bool CanModify() const { return true; }
    virtual bool CanInsert() const { return false; }
    virtual bool CanDelete() const { return false; }

    bool Active() const { return FActive; }
    // Opening makes position 0 current (when there are records).
    void SetActive(bool AValue);
    int ItemIndex() const { return FItemIndex; }
    // Posts a pending edit first; -1 leaves no current record.
    void SetItemIndex(int AIndex);
    void *Current() const;
    template <class T>
    T *CurrentAs() const { return static_cast<T *>(Current()); }
    // Row of a shown record, or -1.
    int RowOf(const void *AObject) const;

    TBindSourceState State() const;
    // The field of the current record (an unposted edit shows its new value).
    QVariant GetField(const QString &AName) const;
    // Starts editing and keeps the value until Post; with AutoPost it posts
    // at once. Returns why the value is refused ("" when taken); a refused
    // value changes nothing.
    QString SetField(const QString &AName, const QVariant &AValue);
    void Post();
    void Cancel();
    const TBindFieldTable &Fields() const { return FFields; }

    // Tells the change events that the data module changed a field of a
    // record directly (not through SetField).
    void NotifyRecordChanged(const void *AObject, const QString &AField);

    bool AutoPost = false;

    // Hooks: after the current record changed, after an edit was posted,
    // after opening and after closing. Closing and opening also mean that
    // the records may have been replaced wholesale.
    TObserversList<> AfterScroll;
    TObserversList<> AfterPost;
    TObserversList<> AfterOpen;
    TObserversList<> AfterClose;
    // Fine-grained changes of the shown records while the adapter stays
    // open, as runs of rows (first row, count): told before the records
    // move (the rows still read as they were) and after. A model passes
    // them on to its views as Qt's begin and end of the change.
    TObserversList<int, int> RowsInserting;
    TObserversList<int, int> RowsInserted;
    TObserversList<int, int> RowsRemoving;
    TObserversList<int, int> RowsRemoved;
    // A step of several runs (a filter change) is told by its number of
    // runs before the first one and ended after the last, so a model over
    // many rows may pass on one reset instead of each run.
    TObserversList<int> RowRunsBegin;
    TObserversList<> RowRunsEnd;
    TObserversList<int, const QString &> RecordChanged;

protected:
    // Called by subclasses when their records changed under the adapter.
    void DataChanged();
    // For subclasses that move rows: the current position without hooks.
    void SetItemIndexQuietly(int AIndex) { FItemIndex = AIndex; }

private:
    const TBindFieldTable &FFields;
    bool FActive = false;
    int FItemIndex = -1;
    bool FEditing = false;
    QVector<QPair<QString, QVariant>> FPending;
};

// An array of records given by the owner (not owned), optionally filtered.
template <class T>
class TArrayBindSourceAdapter : public TBindSourceAdapter
{
public:
    using TFilterAction = std::function<bool(T *AValue1)>;

    explicit TArrayBindSourceAdapter(const QVector<T *> &AArray = {})
        : TBindSourceAdapter(FieldTableOf<T>())
        , FOriginalArray(AArray)
    {
        ApplyFilter();
    }

    int ItemCount() const override { return int(FArray.size()); }
    void *ItemAt(int AIndex) const override { return AIndex >= 0 && AIndex < FArray.size() ? FArray[AIndex] : nullptr; }
    const QVector<T *> &Array() const { return FArray; }
    const QVector<T *> &OriginalArray() const { return FOriginalArray; }

    // Takes a new array; an adapter given an empty array stays inactive.
    virtual void ChangeArray(const QVector<T *> &AArray)
    {
        const bool wasActive = Active();
        SetActive(false);
        FOriginalArray = AArray;
        ApplyFilter();
        if (!FArray.isEmpty())
            SetActive(wasActive);
    }

    // Re-applies the filter keeping the current record when it is still
    // shown (else the first row becomes current). While records stay shown
    // the adapter stays open and tells the rows that went and came as
    // runs, so views keep what they have instead of starting afresh.
    void UpdateFilter()
    {
        if (State() == bssEdit)
            Post();
        T *current = CurrentAs<T>();
        QVector<T *> wanted = Filtered();
        if (!Active() || FArray.isEmpty() || wanted.isEmpty()) {
            SetActive(false);
            FArray = std::move(wanted);
            if (FArray.isEmpty())
                return;
            SetActive(true);
            const qsizetype at = current ? FArray.indexOf(current) : -1;
            SetItemIndex(at >= 0 ? int(at) : 0);
            return;
        }
        SetItemIndexQuietly(-1); // no record is current while rows move
        StepTo(wanted);
        const qsizetype at = current ? FArray.indexOf(current) : -1;
        if (at >= 0)
            SetItemIndexQuietly(int(at));
        else
            SetItemIndex(0);
    }

    // AItem was added to the owner's array, now AArray: shown (and told as
    // an inserted row) when the filter lets it through; the current record
    // stays current.
    void ItemInserted(const QVector<T *> &AArray, T *AItem)
    {
        Q_UNUSED(AItem); // the filter decides where and whether it shows
        if (State() == bssEdit)
            Post();
        T *current = CurrentAs<T>();
        FOriginalArray = AArray;
        if (!Active()) {
            ApplyFilter();
            return;
        }
        SetItemIndexQuietly(-1);
        StepTo(Filtered());
        SetItemIndexQuietly(current ? int(FArray.indexOf(current)) : -1);
    }

    // AItem left the owner's array, now AArray. The record after it becomes
    // current when it was current; an adapter left without records closes.
    void ItemRemoved(const QVector<T *> &AArray, T *AItem)
    {
        if (State() == bssEdit)
            Post();
        T *current = CurrentAs<T>();
        const int row = int(FArray.indexOf(AItem));
        FOriginalArray = AArray;
        if (!Active() || row < 0) {
            ApplyFilter();
            return;
        }
        QVector<T *> wanted = Filtered();
        if (wanted.isEmpty()) {
            SetActive(false);
            FArray = std::move(wanted);
            return;
        }
        SetItemIndexQuietly(-1);
        RowsRemoving.Notify(row, 1);
        FArray.removeAt(row);
        RowsRemoved.Notify(row, 1);
        if (FArray != wanted) // the filter's answer for another record changed with it
            StepTo(wanted);
        if (current != AItem) {
            SetItemIndexQuietly(int(FArray.indexOf(current)));
            return;
        }
        SetItemIndex(qMin(row, ItemCount() - 1));
    }

    TFilterAction FilterFunction;

private:
    QVector<T *> Filtered() const
    {
        if (!FilterFunction)
            return FOriginalArray;
        QVector<T *> shown;
        for (T *item : FOriginalArray)
            if (FilterFunction(item))
                shown.append(item);
        return shown;
    }
    void ApplyFilter() { FArray = Filtered(); }

    // Moves the shown records to AWanted (both in the owner's order), one
    // run of rows removed or inserted at a time, each told before and
    // after the array changes, so what the views read is always right.
    void StepTo(const QVector<T *> &AWanted)
    {
        // A run's rows as they stand when it comes (earlier runs done):
        // inserted rows are then also their places in AWanted.
        struct TRun {
            int First;
            int Count;
            bool Insert;
        };
        QVector<TRun> runs;
        qsizetype was = 0, will = 0;
        int row = 0;
        TRun run {-1, 0, false}; // First -1: no pending run
        auto close = [&] {
            if (run.First >= 0)
                runs.append(run);
            run = {-1, 0, false};
        };
        for (T *item : FOriginalArray) {
            const bool before = was < FArray.size() && FArray[was] == item;
            const bool after = will < AWanted.size() && AWanted[will] == item;
            was += before;
            will += after;
            if (before && !after) { // goes: rows after it move up
                if (run.First >= 0 && (run.Insert || run.First != row))
                    close();
                if (run.First < 0)
                    run = {row, 0, false};
                ++run.Count;
            } else if (!before && after) {
                if (run.First >= 0 && !run.Insert)
                    close();
                if (run.First < 0)
                    run = {row, 0, true};
                ++run.Count;
                ++row;
            } else if (before && after) {
                close();
                ++row;
            }
        }
        close();
        if (runs.isEmpty())
            return;
        RowRunsBegin.Notify(int(runs.size()));
        for (const TRun &r : runs) {
            if (r.Insert) {
                RowsInserting.Notify(r.First, r.Count);
                FArray.insert(r.First, r.Count, nullptr);
                std::copy_n(AWanted.cbegin() + r.First, r.Count, FArray.begin() + r.First);
                RowsInserted.Notify(r.First, r.Count);
            } else {
                RowsRemoving.Notify(r.First, r.Count);
                FArray.remove(r.First, r.Count);
                RowsRemoved.Notify(r.First, r.Count);
            }
        }
        RowRunsEnd.Notify();
    }

    QVector<T *> FArray;
    QVector<T *> FOriginalArray;
};

// A list that lives elsewhere and is seen as it is now (not owned).
template <class T>
class TListBindSourceAdapter : public TBindSourceAdapter
{
public:
    TListBindSourceAdapter() : TBindSourceAdapter(FieldTableOf<T>()) {}

    void SetList(const QVector<T *> *AList)
    {
        const bool wasActive = Active();
        SetActive(false);
        FList = AList;
        if (FList && !FList->isEmpty())
            SetActive(wasActive);
    }
    int ItemCount() const override { return FList ? int(FList->size()) : 0; }
    void *ItemAt(int AIndex) const override
    {
        return FList && AIndex >= 0 && AIndex < FList->size() ? FList->at(AIndex) : nullptr;
    }

private:
    const QVector<T *> *FList = nullptr;
};

// One object (not owned), or none.
template <class T>
class TObjectBindSourceAdapter : public TBindSourceAdapter
{
public:
    TObjectBindSourceAdapter() : TBindSourceAdapter(FieldTableOf<T>()) {}

    void SetDataObject(T *AObject)
    {
        SetActive(false);
        FObject = AObject;
    }
    T *DataObject() const { return FObject; }
    int ItemCount() const override { return FObject ? 1 : 0; }
    void *ItemAt(int AIndex) const override { return AIndex == 0 ? FObject : nullptr; }

private:
    T *FObject = nullptr;
};
