#pragma once

#include <QApplication>

// The editor's application object: an exception that escapes an event
// handler is shown to the user (message, stack lines as details) and the
// event loop goes on; it never ends the process. Every window is kept on
// its screen as it is shown and named after its caption.
class TGuardedApplication : public QApplication
{
    Q_OBJECT

public:
    TGuardedApplication(int &AArgc, char **AArgv);

    bool notify(QObject *AReceiver, QEvent *AEvent) override;

    // Shows the exception in flight; used by notify and usable by code that
    // catches on its own (call only inside a catch block).
    static void ShowCurrentException(QObject *AReceiver);
};
