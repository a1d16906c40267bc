// The module layer check (scripts/check-layers.cmake) on small trees of its
// own; ctest runs it on src/ as the test ModuleLayers.
#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// Runs the layer-check script in CMake's script mode (-P) with SOURCE_DIR pointing at the tree to
// check; TRun carries the exit code and stderr.
TRun CheckLayers(const QString &ASourceDir)
{
    return RunProgram(QStringLiteral(CMAKE_PROGRAM),
                      {QStringLiteral("-DSOURCE_DIR=") + ASourceDir, QStringLiteral("-P"),
                       QStringLiteral(LAYER_CHECK_SCRIPT)});
}

TEST(LayerCheck, FailsOnAnIncludeOfAHigherModule)
{
    struct TCase {
        const char *File;
        const char *Text;
        bool Allowed;
    };
    // Each case is one file in a tree of its own, and Allowed says whether the check must pass.
    // The cases cover includes of lower modules, a folder that is not a module, an include inside
    // a comment, upward includes, and a sideways include from a subfolder written with angle
    // brackets and spaces around '#'.
    const TCase cases[] = {
        {"vfs/FileManager.cpp", "#include \"support/Exceptions.h\"\n#include \"vfs/FileMask.h\"\n", true},
        {"editor/MapPainter.cpp", "#include \"map/GlobalMap.h\"\n#include <QPainter>\n", true},
        {"app/main.cpp", "#include \"windows/TMapEditorForm.h\"\n", true},
        {"tools/Anything.cpp", "#include \"windows/TMapEditorForm.h\"\n", true}, // not a module
        {"support/Global.cpp", "// #include \"vfs/FileManager.h\" in a comment\n", true},
        {"vfs/FileManager.cpp", "#include \"editor/MainData.h\"\n", false},
        {"map/view/GlobalMap.h", "  #  include <gamedata/MapInfo.h>\n", false}, // sideways, a subfolder
        {"config/IniResource.cpp", "#include \"shell/StartUp.h\"\n", false},
        {"cli/Commands.cpp", "#include \"windows/TMapEditorForm.h\"\n", false},
    };
    for (const TCase &c : cases) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        WriteFile(root.filePath(QString::fromLatin1(c.File)), c.Text);
        // Every tree also gets support/Exceptions.h, the header the first case includes.
        WriteFile(root.filePath(QStringLiteral("support/Exceptions.h")), "#pragma once\n");
        const TRun run = CheckLayers(root.path());
        if (c.Allowed) {
            EXPECT_EQ(run.Code, 0) << c.File << ": " << run.Err.toStdString();
        } else {
            EXPECT_NE(run.Code, 0) << c.File;
            // The message names the file and the include that broke the layers.
            EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.File))) << run.Err.toStdString();
            // The case text ends in a newline, so it is trimmed before being looked for in the
            // message.
            EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.Text).trimmed())) << run.Err.toStdString();
        }
    }
}

} // namespace
