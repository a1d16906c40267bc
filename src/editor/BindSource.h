#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

// The field table of a record class: each field read and written as a
// QVariant, by name. Nothing here knows a widget; windows link their
// controls to these fields.
class TBindFieldTable
{
public:
    struct TField {
        QString Name;
        std::function<QVariant(const void *)> Get;
        std::function<void(void *, const QVariant &)> Set; // empty: read-only
    };

    template <class T>
    TBindFieldTable &Add(const QString &AName, std::function<QVariant(const T &)> AGet,
                         std::function<void(T &, const QVariant &)> ASet = {})
    {
        TField field;
        field.Name = AName;
        field.Get = [AGet](const void *AObject) { return AGet(*static_cast<const T *>(AObject)); };
        if (ASet)
            field.Set = [ASet](void *AObject, const QVariant &AValue) { ASet(*static_cast<T *>(AObject), AValue); };
        FFields.append(field);
        return *this;
    }

    const TField *Find(const QString &AName) const;
    QStringList Names() const;

private:
    QVector<TField> FFields;
};

// The field table of T; defined once per record class the editor binds.
template <class T>
const TBindFieldTable &FieldTableOf();

enum TBindSourceState { bssInactive, bssBrowse, bssEdit };

// A list of records with a current record, an active flag, edit and post
// state and four hooks. Subclasses say where the records come from.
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

    TBindSourceState State() const;
    // The field of the current record (an unposted edit shows its new value).
    QVariant GetField(const QString &AName) const;
    // Starts editing and keeps the value until Post; with AutoPost it posts at once.
    void SetField(const QString &AName, const QVariant &AValue);
    void Post();
    void Cancel();
    const TBindFieldTable &Fields() const { return FFields; }

    bool AutoPost = false;
    std::function<void()> AfterScroll;
    std::function<void()> AfterPost;
    std::function<void()> AfterOpen;
    std::function<void()> AfterClose;

protected:
    // Called by subclasses when their records changed under the adapter.
    void DataChanged();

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

    // Re-applies the filter keeping the current record when it is still shown.
    void UpdateFilter()
    {
        T *current = CurrentAs<T>();
        SetActive(false);
        struct TReopen {
            TArrayBindSourceAdapter &a;
            T *current;
            ~TReopen()
            {
                if (a.FArray.isEmpty())
                    return;
                a.SetActive(true);
                const qsizetype at = current ? a.FArray.indexOf(current) : -1;
                a.SetItemIndex(at >= 0 ? int(at) : 0);
            }
        } reopen {*this, current};
        ApplyFilter();
    }

    TFilterAction FilerFunction;

private:
    void ApplyFilter()
    {
        if (FilerFunction) {
            FArray.clear();
            for (T *item : FOriginalArray)
                if (FilerFunction(item))
                    FArray.append(item);
        } else {
            FArray = FOriginalArray;
        }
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
