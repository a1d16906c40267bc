/*
 * Marks a control as showing the mixed state through a dynamic "mixed" property and the hint as
 * its accessible description. The spin box and slider widen their minimum by one and sit on that
 * extra value, while the combo box selects no entry. The range and tool tip in force before are
 * kept so that leaving the state restores them, and signals are blocked throughout, so nothing is
 * emitted.
 */
#include "windows/MixedValues.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

namespace {

// Dynamic property names on the widgets; the slider keeps its own values in them, a free function
// having no fields.
const char *const MixedProperty = "mixed";
const char *const MixedMinimumProperty = "mixedMinimum";
const char *const MixedToolTipProperty = "mixedToolTip";

void MarkMixed(QWidget *AControl, bool AMixed)
{
    AControl->setProperty(MixedProperty, AMixed);
    AControl->setAccessibleDescription(AMixed ? MixedHint() : QString());
}

} // namespace

QString MixedHint()
{
    return QCoreApplication::translate("MixedValues", "mixed");
}

bool ShowsMixed(const QWidget *AControl)
{
    return AControl->property(MixedProperty).toBool();
}

TMixedSpinBox::TMixedSpinBox(QWidget *AParent) : QSpinBox(AParent)
{
}

void TMixedSpinBox::SetMixed(bool AMixed)
{
    const QSignalBlocker block(this);
    const bool changed = AMixed != FMixed;
    if (changed) {
        FMixed = AMixed;
        if (AMixed) {
            // Range 0..10 becomes −1..10 and the value −1 is shown as an empty text; the minimum
            // is saved only on entering, so repeated calls never widen it twice.
            FMinimum = minimum();
            setMinimum(FMinimum - 1);
        } else {
            setMinimum(FMinimum);
        }
        lineEdit()->setPlaceholderText(AMixed ? MixedHint() : QString());
        MarkMixed(this, AMixed);
    }
    // Also when a value was shown meanwhile.
    if (AMixed)
        setValue(minimum());
    if (changed || AMixed)
        lineEdit()->setText(textFromValue(value()));
}

QString TMixedSpinBox::textFromValue(int AValue) const
{
    return FMixed && AValue == minimum() ? QString() : QSpinBox::textFromValue(AValue);
}

QValidator::State TMixedSpinBox::validate(QString &AText, int &APosition) const
{
    const QValidator::State state = QSpinBox::validate(AText, APosition);
    // The value below the range stands for "mixed" only.
    if (FMixed && state == QValidator::Acceptable && valueFromText(AText) == minimum())
        return QValidator::Intermediate;
    return state;
}

void ShowMixed(QComboBox *ACombo, bool AMixed)
{
    const QSignalBlocker block(ACombo);
    // Also when a value was shown meanwhile.
    if (AMixed) {
        // Index −1 leaves no entry selected; this repeats on every mixed call, since a value may
        // have been set between calls.
        ACombo->setCurrentIndex(-1);
        if (ACombo->isEditable())
            ACombo->setEditText(QString());
    }
    // The placeholder and the mark change only when the state does.
    if (AMixed == ShowsMixed(ACombo))
        return;
    if (ACombo->isEditable())
        ACombo->lineEdit()->setPlaceholderText(AMixed ? MixedHint() : QString());
    else
        ACombo->setPlaceholderText(AMixed ? MixedHint() : QString());
    MarkMixed(ACombo, AMixed);
}

void ShowMixed(QSlider *ASlider, bool AMixed)
{
    const QSignalBlocker block(ASlider);
    if (AMixed == ShowsMixed(ASlider)) {
        // Also when a value was shown meanwhile.
        if (AMixed)
            ASlider->setValue(ASlider->minimum());
        return;
    }
    if (AMixed) {
        ASlider->setProperty(MixedMinimumProperty, ASlider->minimum());
        ASlider->setProperty(MixedToolTipProperty, ASlider->toolTip());
        // A slider at 0..100 becomes −1..100 and moves to −1, so any position the user gives is a
        // change.
        ASlider->setMinimum(ASlider->minimum() - 1);
        ASlider->setValue(ASlider->minimum());
        ASlider->setToolTip(MixedHint());
    } else {
        ASlider->setMinimum(ASlider->property(MixedMinimumProperty).toInt());
        ASlider->setToolTip(ASlider->property(MixedToolTipProperty).toString());
    }
    MarkMixed(ASlider, AMixed);
}
