/*
 * Links records to windows through name-keyed field tables and a cursor over a list of records.
 * TBindFieldTable finds fields by name, converts a value to the field's type and asks the field's
 * check before its setter runs. TBindSourceAdapter keeps the current row and a list of pending
 * values. SetField checks a value and queues it, GetField shows the latest queued value, and Post
 * applies the queue to the current record, checking each value again. Moving to another row or
 * closing posts first.
 */
#include "editor/BindSource.h"

#include "editor/EditorTexts.h"

#include <cmath>
#include <limits>

const TBindFieldTable::TField *TBindFieldTable::Find(const QString &AName) const
{
    // Returns the first field whose name matches without regard to letter case.
    for (const TField &field : FFields)
        if (field.Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &field;
    return nullptr;
}

const TBindFieldTable::TField *TBindFieldTable::Field(const QString &AName) const
{
    const TField *field = Find(AName);
    Q_ASSERT_X(field != nullptr, "TBindFieldTable::Field", qPrintable(AName));
    return field;
}

TBindFieldTable &TBindFieldTable::SetTitle(const QString &AName, const QString &ATitle)
{
    // The field's index is its offset in the vector; in a release build an unknown name changes
    // nothing.
    if (const TField *field = Field(AName))
        FFields[field - FFields.constData()].Title = ATitle;
    return *this;
}

QStringList TBindFieldTable::Names() const
{
    QStringList names;
    for (const TField &field : FFields)
        names.append(field.Name);
    return names;
}

namespace {

// The value as the field's type, or an invalid variant when it has none.
QVariant Converted(QMetaType::Type AType, const QVariant &AValue)
{
    switch (AType) {
    case QMetaType::Int: {
        // A check box's Boolean or a fraction is no number a field means.
        if (AValue.typeId() == QMetaType::Bool)
            return QVariant();
        qint64 value = 0;
        if (AValue.typeId() == QMetaType::Double || AValue.typeId() == QMetaType::Float) {
            const double real = AValue.toDouble();
            // Only whole numbers within int range pass: 3.0 becomes 3, while 2.5 or 3e9 is
            // refused.
            if (real != std::trunc(real) || std::abs(real) > 2147483647.0)
                return QVariant();
            value = qint64(real);
        } else {
            bool ok = false;
            // Any other value, such as the string "12", goes through conversion to a 64-bit
            // integer and then the int range check.
            value = AValue.toLongLong(&ok);
            if (!ok)
                return QVariant();
        }
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return QVariant();
        return int(value);
    }
    case QMetaType::QString:
        if (AValue.typeId() == QMetaType::QString || AValue.typeId() == QMetaType::QChar)
            return AValue.toString();
        return QVariant();
    case QMetaType::QVariantList: {
        if (AValue.typeId() != QMetaType::QVariantList)
            return QVariant();
        QVariantList items;
        // A single element that is not a whole int refuses the whole list.
        for (const QVariant &item : AValue.toList()) {
            const QVariant number = Converted(QMetaType::Int, item);
            if (!number.isValid())
                return QVariant();
            items.append(number);
        }
        return items;
    }
    default:
        // Other types accept only a value of exactly that type, with no conversion.
        return AValue.typeId() == int(AType) ? AValue : QVariant();
    }
}

} // namespace

QString TBindFieldTable::Refusal(const TField &AField, const void *AObject, QVariant &AValue)
{
    // The order is fixed: read-only first, then type, then the field's own check, which sees the
    // converted value.
    if (!AField.Set)
        return EditorTexts::FieldIsReadOnly(AField.Name);
    const QVariant value = Converted(AField.Type, AValue);
    if (!value.isValid())
        return EditorTexts::FieldWrongType(AField.Name, AValue.toString());
    if (AField.Check) {
        const QString reason = AField.Check(AObject, value);
        if (!reason.isEmpty())
            return reason;
    }
    // AValue is replaced only when nothing refuses it.
    AValue = value;
    return QString();
}

QString TBindFieldTable::SetValue(const TField &AField, void *AObject, const QVariant &AValue)
{
    QVariant value = AValue;
    const QString reason = Refusal(AField, AObject, value);
    if (reason.isEmpty())
        AField.Set(AObject, value);
    return reason;
}

void TBindSourceAdapter::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    if (!AValue) {
        // A pending edit is posted before closing, so closing never loses it.
        if (FEditing)
            Post();
        FActive = false;
        FItemIndex = -1;
        AfterClose.Notify();
        return;
    }
    FActive = true;
    FItemIndex = ItemCount() > 0 ? 0 : -1;
    AfterOpen.Notify();
    AfterScroll.Notify();
}

void TBindSourceAdapter::SetItemIndex(int AIndex)
{
    if (!FActive)
        return;
    if (FEditing)
        Post();
    // Any index outside 0..count-1 other than -1 leaves no record current instead of failing;
    // AfterScroll is told even when the index stays the same.
    if (AIndex < -1 || AIndex >= ItemCount())
        AIndex = -1;
    FItemIndex = AIndex;
    AfterScroll.Notify();
}

void *TBindSourceAdapter::Current() const
{
    if (!FActive || FItemIndex < 0 || FItemIndex >= ItemCount())
        return nullptr;
    return ItemAt(FItemIndex);
}

int TBindSourceAdapter::RowOf(const void *AObject) const
{
    if (AObject == nullptr)
        return -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemAt(i) == AObject)
            return i;
    return -1;
}

TBindSourceState TBindSourceAdapter::State() const
{
    if (!FActive)
        return bssInactive;
    return FEditing ? bssEdit : bssBrowse;
}

QVariant TBindSourceAdapter::GetField(const QString &AName) const
{
    const TBindFieldTable::TField *field = FFields.Field(AName);
    if (field == nullptr)
        return QVariant();
    // Searched from the newest pending value, so the last of several sets of one field wins.
    for (auto it = FPending.crbegin(); it != FPending.crend(); ++it)
        if (it->first == field->Name)
            return it->second;
    const void *object = Current();
    if (object == nullptr)
        return QVariant();
    return field->Get(object);
}

QString TBindSourceAdapter::SetField(const QString &AName, const QVariant &AValue)
{
    const TBindFieldTable::TField *field = FFields.Field(AName);
    if (field == nullptr)
        return EditorTexts::UnknownField(AName);
    const void *object = Current();
    if (object == nullptr)
        return EditorTexts::NoCurrentRecord();
    if (!CanModify())
        return EditorTexts::FieldIsReadOnly(field->Name);
    QVariant value = AValue;
    const QString reason = TBindFieldTable::Refusal(*field, object, value);
    if (!reason.isEmpty())
        return reason;
    FEditing = true;
    // Each accepted value is queued, repeats included, and Post applies them in the order they
    // were set.
    FPending.append({field->Name, value});
    if (AutoPost)
        Post();
    return QString();
}

void TBindSourceAdapter::Post()
{
    if (!FEditing)
        return;
    void *object = Current();
    const int row = FItemIndex;
    // The queue is taken and editing ends before any setter runs, so a hook reached from a setter
    // or from RecordChanged sees no edit in progress.
    const auto pending = FPending;
    FPending.clear();
    FEditing = false;
    // With no current record the queued values are dropped. RecordChanged is told only for values
    // that the setter took.
    if (object)
        for (const auto &value : pending)
            // Checked again: the scenario may have changed since the edit began.
            if (TBindFieldTable::SetValue(*FFields.Find(value.first), object, value.second).isEmpty())
                RecordChanged.Notify(row, value.first);
    AfterPost.Notify();
}

void TBindSourceAdapter::Cancel()
{
    // Drops the queued values without telling any hook.
    FPending.clear();
    FEditing = false;
}

void TBindSourceAdapter::NotifyRecordChanged(const void *AObject, const QString &AField)
{
    if (!FActive)
        return;
    const int row = RowOf(AObject);
    // Records that are not shown in the list are ignored.
    if (row >= 0)
        RecordChanged.Notify(row, AField);
}

void TBindSourceAdapter::DataChanged()
{
    // Only a current row past the end moves. With 5 rows, row 4 current and 3 rows left, row 2
    // becomes current; with no rows left, the index becomes -1.
    if (FActive && FItemIndex >= ItemCount())
        SetItemIndex(ItemCount() - 1);
}
