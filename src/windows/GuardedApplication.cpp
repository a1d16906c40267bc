#include "windows/GuardedApplication.h"

#include "windows/UserDialogs.h"

#include <QWidget>

TGuardedApplication::TGuardedApplication(int &AArgc, char **AArgv)
    : QApplication(AArgc, AArgv)
{
}

bool TGuardedApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        ShowCurrentException(AReceiver);
        return false;
    }
}

void TGuardedApplication::ShowCurrentException(QObject *AReceiver)
{
    QWidget *parent = activeModalWidget();
    if (parent == nullptr)
        parent = activeWindow();
    if (parent == nullptr) {
        if (auto *widget = qobject_cast<QWidget *>(AReceiver))
            parent = widget->window();
    }
    const std::exception_ptr error = std::current_exception();
    try {
        ShowException(parent, applicationDisplayName(), error);
    } catch (...) {
        // Showing the message failed too: nothing else can be done for it here.
    }
}
