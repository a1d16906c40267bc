// Pictures by their path below ":active:\", animations by their first frame.
#include "ViewTestUtils.h"

#include "TestUtils.h"
#include "map/view/GraphicLoader.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

namespace {

// The fixture builds a scenario tree in a temporary directory and mounts its "scenario" folder as
// ":active:", so LoadGraphic can resolve the backslash paths the tests give it. Every file a test
// needs is written first, and Connect comes last.
class GraphicLoader : public ::testing::Test
{
protected:
    // Creating gfx/anim up front also creates gfx, because mkpath makes the parents. Tests can
    // then save straight into either folder.
    void SetUp() override { QDir().mkpath(FDir.filePath("scenario/gfx/anim")); }
    // After the files were written: the manager caches what it has seen.
    void Connect()
    {
        // The resolver is a process-wide instance. It is cleared before each new scope so that
        // state from an earlier test's directory does not carry over.
        TDiskPathResolver::Instance().Clear();
        // The scope is kept in the fixture, so the mount lasts until the test ends.
        FManager = std::make_unique<TFileManagerScope>(FDir.path());
        (*FManager)->ConnectDirectoryAs(QStringLiteral("scenario"), QStringLiteral(":active:"));
    }
    // Callers give disk paths with forward slashes below "scenario". The loader itself is given
    // ":active:"-relative paths, mostly with backslashes.
    QString File(const QString &APath) const { return FDir.filePath("scenario/" + APath); }
    // Returns the message of an EBaseException thrown by LoadGraphic, or an empty string when the
    // load succeeds. Exceptions of any other type reach the test.
    static QString ErrorOf(const QString &APath)
    {
        try {
            LoadGraphic(APath);
        } catch (const EBaseException &e) {
            return e.Message();
        }
        return QString();
    }

    // FDir is declared before FManager, so members are destroyed in reverse order: the file
    // manager scope goes before the temporary directory is removed.
    QTemporaryDir FDir;
    std::unique_ptr<TFileManagerScope> FManager;
};

} // namespace

// Both separators and any letter case reach a file, and the picture's contents, not its extension,
// choose the decoder. Results are converted to RGB32 before comparing, because the loader's format
// may differ from the RGB32 original.
TEST_F(GraphicLoader, PicturesInAnyFormatAndLetterCase)
{
    const QImage picture = NoisePicture(7, 5);
    // Tree.PNG and tree.bmp share a stem and differ in letter case. The request for "tree.png"
    // must pick the first one by its extension.
    ASSERT_TRUE(picture.save(File("gfx/Tree.PNG")));
    ASSERT_TRUE(picture.save(File("gfx/tree.bmp")));
    // The contents decide when the extension lies.
    ASSERT_TRUE(picture.save(File("gfx/wrong.jpg"), "PNG"));
    Connect();
    // A lower-case name with backslashes finds "Tree.PNG".
    EXPECT_EQ(LoadGraphic("gfx\\tree.png").convertToFormat(QImage::Format_RGB32), picture);
    // An upper-case folder and name with forward slashes find "tree.bmp".
    EXPECT_EQ(LoadGraphic("GFX/TREE.BMP").convertToFormat(QImage::Format_RGB32), picture);
    // wrong.jpg holds PNG data and still decodes to the same picture.
    EXPECT_EQ(LoadGraphic("gfx\\wrong.jpg").convertToFormat(QImage::Format_RGB32), picture);
}

// An .agr file lists frames one per line as a path followed by numbers, and only the first frame's
// picture is returned. In fire.agr, a byte-order mark, blank lines and spaces around the path are
// skipped. The path "F1.png" differs in case from f1.png, and f2.png, which does not exist, is
// never opened.
TEST_F(GraphicLoader, AnimationsGiveTheirFirstFrame)
{
    const QImage frame = NoisePicture(4, 4, 7);
    ASSERT_TRUE(frame.save(File("gfx/anim/f1.png")));
    WriteFile(File("gfx/anim/fire.agr"), "\xEF\xBB\xBF\r\n  \r\n gfx\\anim\\F1.png , 100, 3\r\ngfx\\anim\\f2.png,100\r\n");

    // Without a byte-order mark and not UTF-8: the game's code page.
    ASSERT_TRUE(QDir().mkpath(File("gfx/огонь")));
    ASSERT_TRUE(frame.save(File("gfx/огонь/Кадр1.png")));
    WriteFile(File("gfx/anim/ansi.agr"), QByteArray("gfx\\\xEE\xE3\xEE\xED\xFC\\\xCA\xE0\xE4\xF0" "1.png,50\r\n"));
    // utf8.agr writes "кадр1" in lower case while the file is "Кадр1.png", so the case-insensitive
    // match covers Cyrillic letters too.
    WriteFile(File("gfx/anim/utf8.agr"), QString("gfx\\огонь\\кадр1.png,50").toUtf8());
    // Blank lines only: no frame at all, which gets its own message rather than the damaged-file
    // one.
    WriteFile(File("gfx/anim/empty.agr"), "\r\n   \r\n");
    // The first frame is missing. The report names the animation file, not the frame.
    WriteFile(File("gfx/anim/broken.agr"), "gfx\\anim\\missing.png,100\r\n");
    // An empty path before the comma counts as damaged too, not as a frame-less file.
    WriteFile(File("gfx/anim/blank.agr"), ",100\r\n");
    Connect();
    EXPECT_EQ(LoadGraphic("gfx\\anim\\fire.agr").convertToFormat(QImage::Format_RGB32), frame);
    EXPECT_EQ(LoadGraphic("gfx\\anim\\ansi.agr").convertToFormat(QImage::Format_RGB32), frame);
    EXPECT_EQ(LoadGraphic("gfx\\anim\\utf8.agr").convertToFormat(QImage::Format_RGB32), frame);
    EXPECT_EQ(ErrorOf("gfx\\anim\\empty.agr"), "Анимация не имеет кадров");
    EXPECT_EQ(ErrorOf("gfx\\anim\\broken.agr"), "Файл анимации повреждён. gfx\\anim\\broken.agr");
    EXPECT_EQ(ErrorOf("gfx\\anim\\blank.agr"), "Файл анимации повреждён. gfx\\anim\\blank.agr");
}

// A missing file of either kind, picture or animation, throws EFileNotFoundException. A file that
// starts like a picture but cannot be decoded throws EInvalidGraphic, whose message starts with
// the requested path and ": ".
TEST_F(GraphicLoader, MissingAndDamagedFiles)
{
    WriteFile(File("gfx/damaged.png"), "\x89PNG\r\n\x1a\nnot really");
    Connect();
    EXPECT_THROW(LoadGraphic("gfx\\none.png"), EFileNotFoundException);
    EXPECT_THROW(LoadGraphic("gfx\\none.agr"), EFileNotFoundException);
    EXPECT_THROW(LoadGraphic("gfx\\damaged.png"), EInvalidGraphic);
    EXPECT_TRUE(ErrorOf("gfx\\damaged.png").startsWith("gfx\\damaged.png: "));
}

// Pictures of a large map are decoded into a picture made beforehand: they
// come out as the readers give them, also one whose file is damaged late.
TEST_F(GraphicLoader, LargePicturesAsTheReadersGiveThem)
{
    ASSERT_TRUE(QDir().mkpath(File("map")));
    // The channels come from the coordinates: red x/8, green y/8 (0 to 255 over 2048 pixels) and
    // blue the low byte of x^y. For example, pixel (2047, 8) is qRgb(255, 1, 247).
    QImage picture(2048, 2048, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x / 8, y / 8, (x ^ y) & 0xFF));
    ASSERT_TRUE(picture.save(File("map/map.png")));
    // JPEG is lossy at quality 90, so the check below compares against Qt's own decode of the same
    // file, not against the original picture.
    ASSERT_TRUE(picture.save(File("map/map.jpg"), "JPG", 90));
    const QByteArray png = ReadFile(File("map/map.png"));
    // cut.png keeps the first two thirds of the PNG bytes. The header is intact, and decoding
    // fails partway through.
    WriteFile(File("map/cut.png"), png.left(png.size() * 2 / 3));
    Connect();
    // For each file, the loader must agree with a QImage read straight from disk in both format
    // and pixels. These names use forward slashes.
    for (const char *name : {"map/map.png", "map/map.jpg"}) {
        SCOPED_TRACE(name);
        const QImage loaded = LoadGraphic(name);
        const QImage byQt(File(name));
        EXPECT_EQ(loaded.format(), byQt.format());
        EXPECT_EQ(loaded, byQt);
    }
    EXPECT_THROW(LoadGraphic("map\\cut.png"), EInvalidGraphic);
}
