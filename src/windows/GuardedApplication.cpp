#include "windows/GuardedApplication.h"

#include "windows/Accessibility.h"
#include "windows/UserDialogs.h"
#include "windows/WindowPlacement.h"

#include <QWidget>

TGuardedApplication::TGuardedApplication(int &AArgc, char **AArgv)
    : QApplication(AArgc, AArgv)
{
}

bool TGuardedApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    try {
        // Every window of the editor: kept on its screen as it is shown, and
        // named after its caption for screen readers.
        switch (AEvent->type()) {
        case QEvent::Show:
            if (AReceiver->isWidgetType())
                KeepOnScreenAsShown(static_cast<QWidget *>(AReceiver));
            break;
        case QEvent::WindowTitleChange:
        case QEvent::ModifiedChange:
            if (AReceiver->isWidgetType())
                NameAfterCaption(static_cast<QWidget *>(AReceiver));
            break;
        default:
            break;
        }
        return QApplication::notify(AReceiver, AEvent);
    } catch (...) {
        ShowCurrentException(AReceiver);
        return false;
    }
}

namespace {

// True while a message about an exception is up: its own event loop may meet
// the same fault again (a paint handler that raises on every paint), which
// must not stack message upon message.
bool GShowing = false;

} // namespace

void TGuardedApplication::ShowCurrentException(QObject *AReceiver)
{
    const std::exception_ptr error = std::current_exception();
    if (GShowing) {
        QString text, details;
        ExceptionText(error, text, details);
        qWarning("%s", qPrintable(text));
        return;
    }
    GShowing = true;
    struct TDone {
        ~TDone() { GShowing = false; }
    } done;
    QWidget *parent = activeModalWidget();
    if (parent == nullptr)
        parent = activeWindow();
    if (parent == nullptr) {
        if (auto *widget = qobject_cast<QWidget *>(AReceiver))
            parent = widget->window();
    }
    try {
        ShowException(parent, applicationDisplayName(), error);
    } catch (...) {
        // Showing the message failed too: nothing else can be done for it here.
    }
}
