#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// The progress window: borderless, an indeterminate bar under a line of text,
// centred on its owner. It is shown modally while a background task runs
// (RunInBackground) and closes only through Finish: Escape and close requests
// are ignored, the user cannot end the wait before the task has.
class TfMarquee : public QDialog
{
    Q_OBJECT

public:
    explicit TfMarquee(QWidget *AParent = nullptr);

    void SetText(const QString &AText);
    QString Text() const;
    // Hides the window; the only way it closes.
    void Finish();

    void reject() override;

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    QLabel *FText;
    QProgressBar *pb1;
    bool FFinishing = false;
};
