#pragma once

#include "support/ObserversList.h"

#include <QWidget>

class QPlainTextEdit;

// The load-error list window: one line per problem of the last open, in the
// order reported; a view of the process-wide load-error list that follows it
// as lines are added and cleared. Lines can be selected and copied.
class TfErrorsList : public QWidget
{
    Q_OBJECT

public:
    explicit TfErrorsList(QWidget *AParent = nullptr);

    int LineCount() const;
    QStringList Lines() const;
    // Shows the window (not modally, beside the editor) when it holds lines.
    void ShowIfLines();
    // Shows and raises it whatever it holds.
    void ShowList();

private:
    void LineAdded(const QString &ALine);
    void Cleared();

    QPlainTextEdit *mmoList;
    int FLineCount = 0;
    TSubscriptions FSubscriptions;
};
