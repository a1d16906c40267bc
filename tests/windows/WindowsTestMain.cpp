#include "support/MainThread.h"
#include "windows/GuardedApplication.h"
#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

// The window suites run on the editor's own application object, so an
// exception escaping a handler is handled as in the editor.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The windows size themselves for their screen: a common desktop's.
    UseDesktopSizedOffscreenScreen();
    // Also while ctest lists the tests: no platform warning lines in its output.
    EnsureRuntimeFolder();
    TGuardedApplication app(argc, argv);
    // The windows remember things between runs: never in the real user's settings.
    QTemporaryDir settings;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QCoreApplication::setOrganizationName(QStringLiteral("VelmoraTests"));
    QCoreApplication::setApplicationName(QStringLiteral("windows_tests"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
