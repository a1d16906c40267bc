// velmora-editor: the map editor and its windows.
#include "app/Editor.h"
#include "windows/GuardedApplication.h"

#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Pictures of the windows need no display.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--screenshots") == 0 && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    TGuardedApplication app(argc, argv);
    // QSettings keys follow these names.
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("velmora-editor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora Modding Tools"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velmora-editor"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/velmora-editor.png")));

    const TEditorArguments arguments = ParseEditorArguments(QApplication::arguments());
    if (!arguments.Error.isEmpty()) {
        std::fprintf(stderr, "velmora-editor: %s\n\n%s", qPrintable(arguments.Error), EditorUsageText);
        return 64;
    }
    return RunEditor(arguments);
}
