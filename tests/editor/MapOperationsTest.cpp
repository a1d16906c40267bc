// Tone map files made into territory bitmaps, whichever form the picture
// takes, and what is said of one that cannot be used.
#include "TestUtils.h"

#include "editor/MapOperations.h"
#include "map/BitMapFileDataHelper.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Flat patches, a few of them sharing a colour without touching.
QImage Patches()
{
    QImage picture(90, 60, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, (x / 30 + y / 20) % 2 ? qRgb(200, 40, 40) : qRgb(30 + x / 30 * 50, 90, y / 20 * 60));
    return picture;
}

QByteArray Bitmap(const TBitMapFileData &ABitMap)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ABitMap.SaveToStream(buffer, true);
    return buffer.data();
}

} // namespace

TEST(MapOperations, ToneMapFilesOfEveryFormGiveTheAreasOfThePictureOnBlack)
{
    QTemporaryDir dir;
    const QImage picture = Patches();
    QImage halfTransparent = picture.convertToFormat(QImage::Format_ARGB32);
    for (int x = 0; x < 30; ++x)
        halfTransparent.setPixel(x, 0, qRgba(200, 40, 40, 100));
    struct TCase {
        const char *Name;
        QImage Picture;
        const char *Format;
    } cases[] = {
        {"tone.png", picture, "PNG"}, // labelled while decoded
        {"tone.bmp", picture, "BMP"},
        {"opaque-alpha.png", picture.convertToFormat(QImage::Format_ARGB32), "PNG"},
        {"palette.png", picture.convertToFormat(QImage::Format_Indexed8), "PNG"},
        {"half-transparent.png", halfTransparent, "PNG"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = dir.filePath(c.Name);
        ASSERT_TRUE(c.Picture.save(path, c.Format));
        const TBuiltToneMap built = TMapOperations::ReadToneMap(path);
        // What the window showed and cut its areas from before: the file
        // as Qt reads it, drawn on black.
        const QImage expected = TMapOperations::Flattened(QImage(path));
        EXPECT_EQ(built.ToneMap, expected);
        TBitMapFileData areas;
        TBitMapFileDataHelper::SetMap(areas, expected);
        EXPECT_EQ(built.Bitmap.AreasCount(), areas.AreasCount());
        EXPECT_EQ(Bitmap(built.Bitmap), Bitmap(areas));
    }
}

TEST(MapOperations, AToneMapFileThatCannotBeUsedIsNamed)
{
    QTemporaryDir dir;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    Patches().save(&png, "PNG");
    WriteFile(dir.filePath("cut.png"), png.data().left(png.data().size() / 2));
    WriteFile(dir.filePath("text.png"), "not a picture");
    EXPECT_THROW(TMapOperations::ReadToneMap(dir.filePath("missing.png")), EFileNotFoundException);
    for (const char *name : {"cut.png", "text.png"}) {
        SCOPED_TRACE(name);
        try {
            TMapOperations::ReadToneMap(dir.filePath(name));
            ADD_FAILURE() << "no error";
        } catch (const EReadError &e) {
            EXPECT_TRUE(e.Message().startsWith(dir.filePath(name) + ": ")) << qPrintable(e.Message());
        }
    }
}
