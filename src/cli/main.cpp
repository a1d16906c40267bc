// velmora-mod: the editor's jobs without windows, for checks and batch work.
#include "cli/Commands.h"

#include "support/MainThread.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // The command line never shows a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a runtime folder Qt warns on stderr, whose first line belongs
    // to the command's own message.
    EnsureRuntimeFolder();
    QGuiApplication app(argc, argv);
    return RunCommandLine(app.arguments());
}
