#pragma once

#include <QSpinBox>

class QComboBox;
class QSlider;

// Controls that show one field of several records at once: the value they
// have in common, or a mixed state where the records differ. Any value the
// user then gives differs from what the control holds, so it is written.

// The hint a control in the mixed state shows.
QString MixedHint();

// A spin box that can show no number, only the hint: its minimum is then
// one below its range and that value is shown as an empty text which typing
// cannot give back.
class TMixedSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit TMixedSpinBox(QWidget *AParent = nullptr);
    // Emits nothing.
    void SetMixed(bool AMixed);
    bool Mixed() const { return FMixed; }

protected:
    QString textFromValue(int AValue) const override;
    QValidator::State validate(QString &AText, int &APosition) const override;

private:
    bool FMixed = false;
    int FMinimum = 0;
};

// A combo box with no entry chosen and the hint where its text would be.
// Emits nothing.
void ShowMixed(QComboBox *ACombo, bool AMixed);
// A slider one step below its range, the hint as its tool tip: moving it
// to any position of the range is a change. Emits nothing.
void ShowMixed(QSlider *ASlider, bool AMixed);
// Whether the control shows the mixed state (set by the functions above).
bool ShowsMixed(const QWidget *AControl);
