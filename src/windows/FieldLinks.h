#pragma once

#include "support/ObserversList.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSlider;
class QSpinBox;
class QWidget;
class TBindSourceAdapter;

// Ties one widget to one field of a bind source of the data module: the
// widget shows the field of the current record and follows the source (a
// new current record, opening, closing, a posted edit, a change of the field
// made elsewhere), and every change the user makes is written to the field
// at once, not when the widget loses focus (unless a line edit is bound to
// write when it is left). Without a current record the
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
    // Writes the widget's value now, as after a change by the user (for a
    // value code put into the widget, such as a chosen file's name).
    void WriteNow() { Changed(); }
    // The operation of the data module a change goes through instead of the
    // source's SetField; it returns why a value was refused ("" when taken).
    // The widget is then editable also where the field table keeps the field
    // read-only: the operation decides (the owner of a zone moves the zone
    // between factions and is set by its own operation).
    using TWriter = std::function<QString(const QVariant &AValue)>;
    void SetWriter(TWriter AWriter);
    // The user left the control: its value is written when it differs from
    // the field (a window calls it before acting on the records itself).
    void Left();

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
    TWriter FWriter;
    bool FWriting = false;
    TSubscriptions FSubscriptions;

};

// What a combo box writes to its field: the current item's data (Qt::UserRole,
// for lists whose shown text differs from the stored value, such as titles of
// identificators), its text (also the typed text of an editable combo), or its index.
enum class TComboValue { Data, Text, Index };

// When a line edit writes: at every keystroke, or once the user leaves it
// (Return, or the focus going elsewhere) after changing its text.
enum class TEditWrite { EveryChange, OnLeave };

TFieldLink *BindLineEdit(QLineEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField,
                         TEditWrite AWhen = TEditWrite::EveryChange);
// A multi-line text, written when the user leaves it (also when its window
// loses activation), with the game's CR LF line breaks.
TFieldLink *BindPlainTextEdit(QPlainTextEdit *AEdit, TBindSourceAdapter &ASource, const QString &AField);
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
// that stores the choice. AText, when given, forms an item's text from the
// two fields' texts. The link belongs to the combo box.
using TComboItemText = std::function<QString(const QString &AText, const QString &AValue)>;
QObject *BindComboItems(QComboBox *ACombo, TBindSourceAdapter &AItems, const QString &ATextField,
                        const QString &AValueField, TComboItemText AText = {});
