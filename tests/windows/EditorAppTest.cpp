// velmora-editor as a program: the start-up with its switches, the direct
// open of CAMPAIGN SCENARIO and the pictures of its windows.
#include "TestUtils.h"
#include "../scenario/ProjectFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TRun Editor(const QStringList &AArguments)
{
    // The editor's settings in a folder of the test, never the user's.
    static QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", config.path());
    return RunProgram(QStringLiteral(VELMORA_EDITOR), AArguments, environment);
}

} // namespace

TEST(EditorApp, OpensTheScenarioOfTheCommandLineAndPicturesEveryWindow)
{
    TProjectFixture f(false);
    QImage terrain(40, 20, QImage::Format_RGB32);
    terrain.fill(qRgb(90, 120, 60));
    ASSERT_TRUE(terrain.save(f.Data("default/map/map.png")));
    QTemporaryDir shots;
    const TRun run = Editor({"/data", f.Data(), "/documents", f.Docs(), "--screenshots", shots.path(), "camp", "s"});
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    for (const char *name : {"map-editor-empty", "map-editor", "map-editor-tone-map", "map-editor-zoomed-out",
                             "map-editor-borders", "map-editor-find", "menu-file", "menu-map", "menu-view",
                             "menu-view-mmlabels", "menu-edit", "menu-edit-mmlocale", "catalogue", "errors-list",
                             "progress", "map-editor-zone-settings", "territory-settings"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(QImage(QDir(shots.path()).filePath(QString::fromLatin1(name) + ".png")).isNull());
    }
    // The opened scenario's map is in the window, not the empty frame.
    EXPECT_NE(QImage(QDir(shots.path()).filePath("map-editor.png")),
              QImage(QDir(shots.path()).filePath("map-editor-empty.png")));
    EXPECT_NE(QImage(QDir(shots.path()).filePath("map-editor.png")),
              QImage(QDir(shots.path()).filePath("map-editor-tone-map.png")));
    // The start-up made the user folder in the documents folder given.
    EXPECT_TRUE(QFileInfo(f.Docs("Velmora/campanings")).isDir());
}

TEST(EditorApp, RefusesABadCommandLineAndReportsWhatCannotBeOpened)
{
    TProjectFixture f(false);
    WriteFile(f.Data("campanings/camp/broken/map/map.bt"), QByteArray("GBM\0\3\0\0\0\2\0\0\0\2\3", 14));
    QTemporaryDir shots;
    struct TCase {
        QStringList Arguments;
        int Code;
        const char *Message;
    };
    const QStringList start = {"/data", f.Data(), "/documents", f.Docs()};
    const TCase cases[] = {
        {start + QStringList {"camp"}, 64, "Give both a campaign and a scenario"},
        {start + QStringList {"/bogus", "x"}, 64, "Unknown switch: /bogus"},
        {start + QStringList {"/local"}, 64, "The switch /local needs a value"},
        {start + QStringList {"--screenshots", shots.path(), "camp", "broken"}, 2, "camp\\broken did not open"},
        // A missing data folder is named, and the editor still starts.
        {{"/data", f.Data("nothing"), "/documents", f.Docs(), "--screenshots", shots.path()}, 0, "does not exist"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Arguments.join(' ').toStdString());
        const TRun run = Editor(c.Arguments);
        EXPECT_EQ(run.Code, c.Code);
        EXPECT_TRUE(run.Err.contains(QString::fromUtf8(c.Message))) << run.Err.toStdString();
    }
}

TEST(EditorApp, UsageAndVersionNeedNoDisplay)
{
    // Neither a display nor a platform is asked for: a bad one would fail.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        QProcess process;
        environment.insert("QT_QPA_PLATFORM", "no-such-platform");
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VELMORA_EDITOR), {QString::fromLatin1(option)});
        process.waitForFinished(60000);
        EXPECT_EQ(process.exitCode(), 0);
        const QByteArray expected = option[2] == 'h' ? "Usage: velmora-editor" : "velmora-editor " VELMORA_VERSION;
        EXPECT_TRUE(process.readAllStandardOutput().startsWith(expected));
    }
}
