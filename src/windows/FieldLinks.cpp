/*
 * Binds one Qt input widget to one named field of a TBindSourceAdapter, in both directions. Each
 * widget subclass of TFieldLink reads and shows the value through WidgetValue, ShowValue and
 * ShowEmpty. Its constructor connects the widget's change signal to Changed and then calls Start,
 * which subscribes to the source and shows the field once. Source notifications come back through
 * Refresh, which blocks the widget's signals so that showing a value never writes it back.
 * FWriting keeps a write in progress from being shown again. TComboItemsLink fills a combo's items
 * from a second source and then refreshes any field link on the same combo.
 */
#include "windows/FieldLinks.h"

#include "editor/BindSource.h"
#include "support/MainThread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {

// Sources may be told of changes on a loading thread (an adapter closed while
// the project it showed is freed); widgets are touched on the main thread
// only, and not at all once the link is gone.
void OnMainThread(QObject *AContext, std::function<void()> AProc)
{
    // On the main thread the work runs synchronously, inside the notification that asked for it.
    if (IsMainThread())
        AProc();
    else
        QMetaObject::invokeMethod(AContext, std::move(AProc), Qt::QueuedConnection);
}

} // namespace

// The link is a QObject child of the widget, so Qt deletes it along with the widget; FSource is
// held by reference and is not owned.
TFieldLink::TFieldLink(QWidget *AWidget, TBindSourceAdapter &ASource, const QString &AField)
    : QObject(AWidget)
    , FWidget(AWidget)
    , FSource(ASource)
    , FField(AField)
{
}

TFieldLink::~TFieldLink() = default;

void TFieldLink::Start()
{
    // One closure serves every notification, so each of them reaches the widget on the main
    // thread.
    auto refresh = [this] { OnMainThread(this, [this] { Refresh(); }); };
    FSubscriptions += FSource.AfterScroll.Subscribe(refresh);
    FSubscriptions += FSource.AfterOpen.Subscribe(refresh);
    FSubscriptions += FSource.AfterClose.Subscribe(refresh);
    FSubscriptions += FSource.AfterPost.Subscribe(refresh);
    // The field name is matched case-insensitively, so a change reported for "Name" refreshes a
    // link bound to "name".
    FSubscriptions += FSource.RecordChanged.Subscribe([this, refresh](int, const QString &AField) {
        // The row is compared when the refresh runs: the current record may change before.
        if (AField.compare(FField, Qt::CaseInsensitive) == 0)
            refresh();
    });
    // The field is shown at once because the source may already be open with a current record, and
    // no notification arrives until it moves.
    Refresh();
}

bool TFieldLink::FieldIsInt() const
{
    // Find returns null for a field the table lacks, which counts as not an integer field.
    const TBindFieldTable::TField *field = FSource.Fields().Find(FField);
    return field && field->Type == QMetaType::Int;
}

void TFieldLink::ShowReadOnly(bool AReadOnly)
{
    // Widgets without a read-only state of their own (slider, check box, combo box) are disabled
    // instead.
    FWidget->setEnabled(!AReadOnly);
}

void TFieldLink::Refresh()
{
    // The value just written comes back through the source's notifications:
    // showing it again would move a line edit's cursor under the user's hands.
    if (FWriting)
        return;
    // While values are shown, setText, setValue and setChecked below cannot reach Changed and
    // write the shown value back.
    const QSignalBlocker block(FWidget);
    const TBindFieldTable::TField *field = FSource.Fields().Find(FField);
    if (FSource.Current() == nullptr || field == nullptr) {
        ShowEmpty();
        FWidget->setEnabled(false);
        return;
    }
    FWidget->setEnabled(true);
    // For example, a field without Set but with a writer stays editable as long as CanModify is
    // true.
    ShowReadOnly((!field->Set && !FWriter) || !FSource.CanModify());
    ShowValue(FSource.GetField(FField));
}

// QVariant equality decides: a spin box showing 5 over a field holding 5 writes nothing.
void TFieldLink::Left()
{
    // Leaving without a change is no edit.
    if (FSource.Current() != nullptr && WidgetValue() != FSource.GetField(FField))
        Changed();
}

void TFieldLink::Changed()
{
    // A change raised by the write's own notifications is dropped instead of nesting.
    if (FWriting)
        return;
    FWriting = true;
    // The guard clears FWriting on every exit, including an exception from the writer or from
    // SetField, so refreshes are not blocked afterwards.
    struct TDone {
        bool &Flag;
        ~TDone() { Flag = false; }
    } done {FWriting};
    // An empty result means the value was taken; either way the result is kept for LastRefusal.
    FLastRefusal = FWriter ? FWriter(WidgetValue()) : FSource.SetField(FField, WidgetValue());
    if (!FLastRefusal.isEmpty())
        Q_EMIT refused(FLastRefusal);
}

void TFieldLink::SetWriter(TWriter AWriter)
{
    FWriter = std::move(AWriter);
    // Shown again because having a writer changes whether the widget is read-only.
    Refresh();
}

namespace {

class TLineEditLink : public TFieldLink
{
public:
    TLineEditLink(QLineEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField, TEditWrite AWhen)
        : TFieldLink(AEdit, ASource, AField)
        , FEdit(AEdit)
    {
        // textEdited is raised by the user's typing only, not by setText, so showing a value never
        // writes it.
        if (AWhen == TEditWrite::EveryChange)
            connect(AEdit, &QLineEdit::textEdited, this, &TLineEditLink::Changed);
        else
            connect(AEdit, &QLineEdit::editingFinished, this, [this] {
                // Leaving an edit the user did not change writes nothing.
                if (!FEdit->isModified())
                    return;
                // Cleared before writing, so a second editingFinished (Return, then a focus
                // change) finds nothing modified and the text is written once.
                FEdit->setModified(false);
                Changed();
            });
        Start();
    }

protected:
    QVariant WidgetValue() const override { return FEdit->text(); }
    void ShowValue(const QVariant &AValue) override
    {
        const QString text = AValue.toString();
        // setText moves the cursor to the end, so it is called only when the text differs.
        if (FEdit->text() != text)
            FEdit->setText(text);
        // The shown text is not the user's, so an OnLeave edit that is only left writes nothing.
        FEdit->setModified(false);
    }
    void ShowEmpty() override
    {
        FEdit->clear();
        FEdit->setModified(false);
    }
    void ShowReadOnly(bool AReadOnly) override { FEdit->setReadOnly(AReadOnly); }

private:
    QLineEdit *FEdit;
};

class TPlainTextLink : public TFieldLink
{
public:
    TPlainTextLink(QPlainTextEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField)
        : TFieldLink(AEdit, ASource, AField)
        , FEdit(AEdit)
    {
        AEdit->installEventFilter(this);
        Start();
    }

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        // Focus also leaves when the window loses activation: the text is
        // written before the user acts elsewhere (a save in the main window).
        if (AObject == FEdit && AEvent->type() == QEvent::FocusOut)
            Left();
        return TFieldLink::eventFilter(AObject, AEvent);
    }
    QVariant WidgetValue() const override
    {
        // A typed "a\nb" becomes "a\r\nb", both for the field and for Left's comparison.
        return FEdit->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    void ShowValue(const QVariant &AValue) override
    {
        const QString text = AValue.toString();
        // The comparison uses the CR LF form: a field holding "a\r\nb" matches an editor showing
        // "a\nb", so the text and its cursor stay as they are.
        if (WidgetValue().toString() != text)
            FEdit->setPlainText(text);
    }
    void ShowEmpty() override { FEdit->clear(); }
    void ShowReadOnly(bool AReadOnly) override { FEdit->setReadOnly(AReadOnly); }

private:
    QPlainTextEdit *FEdit;
};

class TSpinBoxLink : public TFieldLink
{
public:
    TSpinBoxLink(QSpinBox *ASpin, TBindSourceAdapter &ASource, const QString &AField)
        : TFieldLink(ASpin, ASource, AField)
        , FSpin(ASpin)
    {
        // Each typed digit emits valueChanged, so typing 25 writes 2 and then 25.
        FSpin->setKeyboardTracking(true);
        connect(ASpin, &QSpinBox::valueChanged, this, &TSpinBoxLink::Changed);
        Start();
    }

protected:
    QVariant WidgetValue() const override { return FSpin->value(); }
    void ShowValue(const QVariant &AValue) override { FSpin->setValue(AValue.toInt()); }
    // A spin box has no empty state, so it shows its minimum.
    void ShowEmpty() override { FSpin->setValue(FSpin->minimum()); }
    void ShowReadOnly(bool AReadOnly) override { FSpin->setReadOnly(AReadOnly); }

private:
    QSpinBox *FSpin;
};

class TSliderLink : public TFieldLink
{
public:
    TSliderLink(QSlider *ASlider, TBindSourceAdapter &ASource, const QString &AField)
        : TFieldLink(ASlider, ASource, AField)
        , FSlider(ASlider)
    {
        // valueChanged also fires during a drag, not only on release.
        FSlider->setTracking(true);
        connect(ASlider, &QSlider::valueChanged, this, &TSliderLink::Changed);
        Start();
    }

protected:
    QVariant WidgetValue() const override { return FSlider->value(); }
    void ShowValue(const QVariant &AValue) override { FSlider->setValue(AValue.toInt()); }
    void ShowEmpty() override { FSlider->setValue(FSlider->minimum()); }

private:
    QSlider *FSlider;
};

class TCheckBoxLink : public TFieldLink
{
public:
    TCheckBoxLink(QCheckBox *ACheck, TBindSourceAdapter &ASource, const QString &AField)
        : TFieldLink(ACheck, ASource, AField)
        , FCheck(ACheck)
    {
        connect(ACheck, &QCheckBox::toggled, this, &TCheckBoxLink::Changed);
        Start();
    }

protected:
    QVariant WidgetValue() const override
    {
        // The field table is consulted on each read: an Int field receives 1 or 0, any other field
        // true or false.
        return FieldIsInt() ? QVariant(FCheck->isChecked() ? 1 : 0) : QVariant(FCheck->isChecked());
    }
    void ShowValue(const QVariant &AValue) override { FCheck->setChecked(AValue.toBool()); }
    void ShowEmpty() override { FCheck->setChecked(false); }

private:
    QCheckBox *FCheck;
};

class TComboBoxLink : public TFieldLink
{
public:
    TComboBoxLink(QComboBox *ACombo, TBindSourceAdapter &ASource, const QString &AField, TComboValue AValue)
        : TFieldLink(ACombo, ASource, AField)
        , FCombo(ACombo)
        , FValue(AValue)
    {
        connect(ACombo, &QComboBox::currentIndexChanged, this, &TComboBoxLink::Changed);
        // An editable combo also writes typed text that need not match any item.
        if (ACombo->isEditable())
            connect(ACombo, &QComboBox::editTextChanged, this, &TComboBoxLink::Changed);
        Start();
    }

protected:
    QVariant WidgetValue() const override
    {
        switch (FValue) {
        case TComboValue::Data:
            return FCombo->currentData();
        case TComboValue::Text:
            return FCombo->currentText();
        case TComboValue::Index:
            break;
        }
        return FCombo->currentIndex();
    }
    void ShowValue(const QVariant &AValue) override
    {
        switch (FValue) {
        case TComboValue::Data:
            // findData returns -1 when no item holds the value, which leaves nothing selected.
            FCombo->setCurrentIndex(FCombo->findData(AValue));
            return;
        case TComboValue::Text: {
            // MatchFixedString matches the whole text, ignoring case.
            const int index = FCombo->findText(AValue.toString(), Qt::MatchFixedString);
            FCombo->setCurrentIndex(index);
            // A value that no item has is kept in an editable combo's edit text.
            if (FCombo->isEditable() && FCombo->currentText() != AValue.toString())
                FCombo->setEditText(AValue.toString());
            return;
        }
        case TComboValue::Index:
            // A null value selects nothing; any other value is used as the index.
            FCombo->setCurrentIndex(AValue.isValid() ? AValue.toInt() : -1);
            return;
        }
    }
    void ShowEmpty() override { FCombo->setCurrentIndex(-1); }

private:
    QComboBox *FCombo;
    TComboValue FValue;
};

class TComboItemsLink : public QObject
{
public:
    TComboItemsLink(QComboBox *ACombo, TBindSourceAdapter &AItems, const QString &ATextField,
                    const QString &AValueField, TComboItemText AItemText)
        : QObject(ACombo)
        , FCombo(ACombo)
        , FItems(AItems)
        , FText(AItems.Fields().Find(ATextField))
        , FValue(AItems.Fields().Find(AValueField))
        , FItemText(std::move(AItemText))
    {
        // Fill checks the fields again, so a field missing in a build without asserts leaves the
        // items untouched.
        Q_ASSERT(FText && FValue);
        auto fill = [this] { OnMainThread(this, [this] { Fill(); }); };
        FSubscriptions += AItems.AfterOpen.Subscribe(fill);
        FSubscriptions += AItems.AfterClose.Subscribe(fill);
        FSubscriptions += AItems.RowsInserted.Subscribe([fill](int, int) { fill(); });
        FSubscriptions += AItems.RowsRemoved.Subscribe([fill](int, int) { fill(); });
        FSubscriptions += AItems.RecordChanged.Subscribe([this, fill](int, const QString &AField) {
            if (AField == FText->Name || AField == FValue->Name)
                fill();
        });
        Fill();
    }

private:
    void Fill()
    {
        if (!FText || !FValue)
            return;
        // Clearing and adding items change the current index; with signals blocked, this does not
        // reach a TComboBoxLink on the same combo.
        const QSignalBlocker block(FCombo);
        // Saved before clear so the old choice can be found again by its data.
        const QVariant chosen = FCombo->currentData();
        FCombo->clear();
        // A closed source may be about to lose its records: no choices then.
        if (!FItems.Active())
            return;
        for (int i = 0; i < FItems.ItemCount(); ++i)
            if (const void *item = FItems.ItemAt(i)) {
                const QVariant value = FValue->Get(item);
                const QString text = FText->Get(item).toString();
                FCombo->addItem(FItemText ? FItemText(text, value.toString()) : text, value);
            }
        // The field the combo is bound to says what is chosen (it may have
        // been shown before these choices existed); else the old choice stays.
        const QList<TFieldLink *> links = FCombo->findChildren<TFieldLink *>(Qt::FindDirectChildrenOnly);
        if (links.isEmpty())
            FCombo->setCurrentIndex(chosen.isValid() ? FCombo->findData(chosen) : -1);
        for (TFieldLink *link : links)
            link->Refresh();
    }

    QComboBox *FCombo;
    TBindSourceAdapter &FItems;
    const TBindFieldTable::TField *FText;
    const TBindFieldTable::TField *FValue;
    TComboItemText FItemText;
    TSubscriptions FSubscriptions;
};

} // namespace

QObject *BindComboItems(QComboBox *ACombo, TBindSourceAdapter &AItems, const QString &ATextField,
                        const QString &AValueField, TComboItemText AText)
{
    // The combo box owns the link as its QObject parent.
    return new TComboItemsLink(ACombo, AItems, ATextField, AValueField, std::move(AText));
}

// Each Bind function returns a link owned by its widget; callers may keep it to call SetWriter,
// Left or WriteNow, or to connect refused.
TFieldLink *BindLineEdit(QLineEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField, TEditWrite AWhen)
{
    return new TLineEditLink(AEdit, ASource, AField, AWhen);
}

TFieldLink *BindPlainTextEdit(QPlainTextEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField)
{
    return new TPlainTextLink(AEdit, ASource, AField);
}

TFieldLink *BindSpinBox(QSpinBox *ASpin, TBindSourceAdapter &ASource, const QString &AField)
{
    return new TSpinBoxLink(ASpin, ASource, AField);
}

TFieldLink *BindSlider(QSlider *ASlider, TBindSourceAdapter &ASource, const QString &AField)
{
    return new TSliderLink(ASlider, ASource, AField);
}

TFieldLink *BindCheckBox(QCheckBox *ACheck, TBindSourceAdapter &ASource, const QString &AField)
{
    return new TCheckBoxLink(ACheck, ASource, AField);
}

TFieldLink *BindComboBox(QComboBox *ACombo, TBindSourceAdapter &ASource, const QString &AField, TComboValue AValue)
{
    return new TComboBoxLink(ACombo, ASource, AField, AValue);
}
