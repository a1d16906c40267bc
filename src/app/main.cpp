// velmora-editor: the map editor and its windows.
#include "app/Editor.h"
#include "windows/GuardedApplication.h"
#include "windows/WindowPlacement.h"

#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line is read before the application object exists: usage
    // and version need no display.
    QStringList argumentList;
    for (int i = 0; i < argc; ++i)
        argumentList.append(QString::fromLocal8Bit(argv[i]));
    const TEditorArguments arguments = ParseEditorArguments(argumentList);
    if (arguments.Help) {
        std::fputs(EditorUsageText, stdout);
        return 0;
    }
    if (arguments.Version) {
        std::printf("velmora-editor %s\n", VELMORA_VERSION);
        return 0;
    }
    if (!arguments.Error.isEmpty()) {
        std::fprintf(stderr, "velmora-editor: %s\n\n%s", qPrintable(arguments.Error), EditorUsageText);
        return 64;
    }
    // Pictures of the windows need no display.
    if (!arguments.ScreenshotFolder.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        UseDesktopSizedOffscreenScreen();
    }

    TGuardedApplication app(argc, argv);
    // QSettings keys follow these names.
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("velmora-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora Modding Tools"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velmora-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmora-editor.png")));
    return RunEditor(arguments);
}
