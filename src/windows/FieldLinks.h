#pragma once

#include "support/ObserversList.h"

#include <QObject>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QSpinBox;
class QWidget;
class TBindSourceAdapter;

// Ties one widget to one field of a bind source of the data module: the
// widget shows the field of the current record and follows the source (a
// new current record, opening, closing, a posted edit, a change of the field
// made elsewhere), and every change the user makes is written to the field
// at once, not when the widget loses focus. Without a current record the
// widget is disabled and empty; a read-only field makes it read-only. A
// value the field refuses is not written; the reason goes to refused().
// The link belongs to the widget; the bind source must outlive the widget.
class TFieldLink : public QObject
{
    Q_OBJECT

public:
    ~TFieldLink() override;

    TBindSourceAdapter &Source() const { return FSource; }
    const QString &Field() const { return FField; }
    // Why the last change was refused ("" when it was taken).
    const QString &LastRefusal() const { return FLastRefusal; }
    // Shows the field again (the link does it on the source's notifications).
    void Refresh();

Q_SIGNALS:
    void refused(const QString &AReason);

protected:
    TFieldLink(QWidget *AWidget, TBindSourceAdapter &ASource, const QString &AField);

    // Subscribes to the source and shows the field; the last step of a subclass's constructor.
    void Start();
    void Changed();
    virtual QVariant WidgetValue() const = 0;
    virtual void ShowValue(const QVariant &AValue) = 0;
    virtual void ShowEmpty() = 0;
    // Read-only without disabling where the widget has such a state (text and numbers stay selectable).
    virtual void ShowReadOnly(bool AReadOnly);
    bool FieldIsInt() const;

    QWidget *FWidget;

private:
    TBindSourceAdapter &FSource;
    QString FField;
    QString FLastRefusal;
    bool FWriting = false;
    TSubscriptions FSubscriptions;

};

// What a combo box writes to its field: the current item's data (Qt::UserRole,
// for lists whose shown text differs from the stored value, such as titles of
// identificators), its text (also the typed text of an editable combo), or its index.
enum class TComboValue { Data, Text, Index };

TFieldLink *BindLineEdit(QLineEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField);
// Each step, arrow click and typed digit is written.
TFieldLink *BindSpinBox(QSpinBox *ASpin, TBindSourceAdapter &ASource, const QString &AField);
// Every position the slider passes is written.
TFieldLink *BindSlider(QSlider *ASlider, TBindSourceAdapter &ASource, const QString &AField);
// Writes 0/1 to a number field, true/false to any other.
TFieldLink *BindCheckBox(QCheckBox *ACheck, TBindSourceAdapter &ASource, const QString &AField);
TFieldLink *BindComboBox(QComboBox *ACombo, TBindSourceAdapter &ASource, const QString &AField,
                         TComboValue AValue = TComboValue::Data);

// Keeps a combo box's items equal to the records of a bind source (a list of
// choices such as the locations or the terrain types): item text from
// ATextField, item data from AValueField. The items follow the source as it
// opens, closes, gains, loses or changes records; the chosen item stays
// chosen (by its data) and a refill never writes to a field the combo is
// bound to. Pair it with BindComboBox(..., TComboValue::Data) for the field
// that stores the choice. The link belongs to the combo box.
QObject *BindComboItems(QComboBox *ACombo, TBindSourceAdapter &AItems, const QString &ATextField,
                        const QString &AValueField);
