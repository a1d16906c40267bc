#include "editor/BindSource.h"

const TBindFieldTable::TField *TBindFieldTable::Find(const QString &AName) const
{
    for (const TField &field : FFields)
        if (field.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

QStringList TBindFieldTable::Names() const
{
    QStringList names;
    for (const TField &field : FFields)
        names.append(field.Name);
    return names;
}

void TBindSourceAdapter::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    if (!AValue) {
        if (FEditing)
            Post();
        FActive = false;
        FItemIndex = -1;
        if (AfterClose)
            AfterClose();
        return;
    }
    FActive = true;
    FItemIndex = ItemCount() > 0 ? 0 : -1;
    if (AfterOpen)
        AfterOpen();
    if (AfterScroll)
        AfterScroll();
}

void TBindSourceAdapter::SetItemIndex(int AIndex)
{
    if (!FActive)
        return;
    if (FEditing)
        Post();
    if (AIndex < -1 || AIndex >= ItemCount())
        AIndex = -1;
    FItemIndex = AIndex;
    if (AfterScroll)
        AfterScroll();
}

void *TBindSourceAdapter::Current() const
{
    if (!FActive || FItemIndex < 0 || FItemIndex >= ItemCount())
        return nullptr;
    return ItemAt(FItemIndex);
}

TBindSourceState TBindSourceAdapter::State() const
{
    if (!FActive)
        return bssInactive;
    return FEditing ? bssEdit : bssBrowse;
}

QVariant TBindSourceAdapter::GetField(const QString &AName) const
{
    for (auto it = FPending.crbegin(); it != FPending.crend(); ++it)
        if (it->first.compare(AName, Qt::CaseInsensitive) == 0)
            return it->second;
    const void *object = Current();
    const TBindFieldTable::TField *field = FFields.Find(AName);
    if (object == nullptr || field == nullptr)
        return QVariant();
    return field->Get(object);
}

void TBindSourceAdapter::SetField(const QString &AName, const QVariant &AValue)
{
    const TBindFieldTable::TField *field = FFields.Find(AName);
    if (Current() == nullptr || field == nullptr || !field->Set || !CanModify())
        return;
    FEditing = true;
    FPending.append({field->Name, AValue});
    if (AutoPost)
        Post();
}

void TBindSourceAdapter::Post()
{
    if (!FEditing)
        return;
    void *object = Current();
    const auto pending = FPending;
    FPending.clear();
    FEditing = false;
    if (object)
        for (const auto &value : pending)
            FFields.Find(value.first)->Set(object, value.second);
    if (AfterPost)
        AfterPost();
}

void TBindSourceAdapter::Cancel()
{
    FPending.clear();
    FEditing = false;
}

void TBindSourceAdapter::DataChanged()
{
    if (FActive && FItemIndex >= ItemCount())
        SetItemIndex(ItemCount() - 1);
}
