// Tone maps in PNG files labelled while they are decoded: the pictures the
// reader takes, that it gives what Qt's reader and SetMap give, and damaged
// files; and the labeller reading only the rows that have arrived.
#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapPng.h"

#include "MapTestUtils.h"
#include "support/Exceptions.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <png.h>

#include <csetjmp>
#include <thread>

namespace {

// A PNG of APicture's pixels written by libpng in the form given.
struct TPngForm {
    int ColourType = PNG_COLOR_TYPE_RGB;
    int BitDepth = 8;
    int Interlace = PNG_INTERLACE_NONE;
    bool TransparentColour = false;
};

void Append(png_structp APng, png_bytep AData, size_t ALength)
{
    static_cast<QByteArray *>(png_get_io_ptr(APng))->append(reinterpret_cast<const char *>(AData), qsizetype(ALength));
}

QByteArray Png(const QImage &APicture, const TPngForm &AForm)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &bytes, Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(APicture.width()), png_uint_32(APicture.height()), AForm.BitDepth,
                 AForm.ColourType, AForm.Interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (AForm.TransparentColour) {
        png_color_16 colour {};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    png_set_interlace_handling(png);
    const int channels = AForm.ColourType == PNG_COLOR_TYPE_RGB ? 3 : AForm.ColourType == PNG_COLOR_TYPE_RGBA ? 4 : 1;
    const int bytesPerSample = AForm.BitDepth / 8;
    std::vector<png_byte> rows(size_t(APicture.height()) * size_t(APicture.width()) * channels * bytesPerSample);
    std::vector<png_bytep> rowPointers;
    for (int y = 0; y < APicture.height(); ++y) {
        png_bytep row = rows.data() + size_t(y) * size_t(APicture.width()) * channels * bytesPerSample;
        rowPointers.push_back(row);
        for (int x = 0; x < APicture.width(); ++x) {
            const QRgb rgb = APicture.pixel(x, y);
            const int samples[4] = {qRed(rgb), qGreen(rgb), qBlue(rgb), 255};
            for (int c = 0; c < channels; ++c)
                for (int b = 0; b < bytesPerSample; ++b)
                    *row++ = png_byte(channels == 1 ? qGray(rgb) : samples[c]);
        }
    }
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// Patches of several colours: bands, a square with a hole holding an island
// of its own colour, and a river of one colour from the top row to the
// bottom one, so that a trace reaches far below the row it starts on.
QImage Patches(int AWidth, int AHeight)
{
    QImage picture(AWidth, AHeight, QImage::Format_RGB32);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            QRgb colour = qRgb(20 + (x / 17) * 9, 60 + (y / 23) * 7, 100);
            if (x >= 30 && x < 70 && y >= 30 && y < 70)
                colour = x >= 40 && x < 60 && y >= 40 && y < 60 ? qRgb(1, 2, 3) : qRgb(200, 10, 10);
            if (x >= 48 && x < 52 && y >= 48 && y < 52)
                colour = qRgb(200, 10, 10);
            if (x == AWidth / 2 + y % 3)
                colour = qRgb(0, 90, 250);
            if ((x * 7 + y * 3) % 97 == 0)
                colour = qRgb(0, 0, 0);
            picture.setPixel(x, y, colour);
        }
    return picture;
}

void ExpectSameBitmap(const TBitMapFileData &AActual, const TBitMapFileData &AExpected)
{
    EXPECT_EQ(AActual.Width(), AExpected.Width());
    EXPECT_EQ(AActual.Height(), AExpected.Height());
    EXPECT_EQ(AActual.BytesPerPixel(), AExpected.BytesPerPixel());
    ASSERT_EQ(AActual.AreasCount(), AExpected.AreasCount());
    EXPECT_EQ(Save(AActual, false), Save(AExpected, false));
}

} // namespace

TEST(ToneMapPng, TakesOnlyEightBitRgbWithoutTransparency)
{
    const QImage picture = Patches(40, 30);
    struct TCase {
        const char *Name;
        TPngForm Form;
        bool Taken;
    } cases[] = {
        {"8-bit RGB", {}, true},
        {"with alpha", {PNG_COLOR_TYPE_RGBA}, false},
        {"grey", {PNG_COLOR_TYPE_GRAY}, false},
        {"16-bit RGB", {PNG_COLOR_TYPE_RGB, 16}, false},
        {"interlaced", {PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_ADAM7}, false},
        {"transparent colour", {PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE, true}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray file = Png(picture, c.Form);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(ToneMapPng::Takes(file), c.Taken);
    }
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    EXPECT_FALSE(ToneMapPng::Takes(bmp));
    EXPECT_FALSE(ToneMapPng::Takes(Png(picture, {}).left(20))); // cut inside the header
}

TEST(ToneMapPng, GivesThePixelsOfQtsReaderAndTheAreasOfSetMap)
{
    // Tall enough that the labeller catches up with the decoder now and then.
    const QImage picture = Patches(160, 1500);
    QByteArray file;
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG")); // as a modder's tools write one
    ASSERT_TRUE(ToneMapPng::Takes(file));

    QImage toneMap;
    TBitMapFileData bitmap;
    ToneMapPng::Read(file, toneMap, bitmap);
    const QImage byQt = QImage::fromData(file, "PNG");
    EXPECT_EQ(toneMap.format(), QImage::Format_RGB32);
    EXPECT_EQ(toneMap, byQt);
    TBitMapFileData expected;
    TBitMapFileDataHelper::SetMap(expected, byQt);
    ExpectSameBitmap(bitmap, expected);
    EXPECT_GT(bitmap.AreasCount(), 100);
}

TEST(ToneMapPng, ADamagedFileRaisesAndGivesNothing)
{
    const QByteArray file = Png(Patches(200, 400), {});
    const qsizetype data = file.indexOf("IDAT") + 4;
    QByteArray flipped = file;
    flipped[data + 100] = char(flipped[data + 100] ^ 0x55);
    struct TCase {
        const char *Name;
        QByteArray File;
    } cases[] = {
        {"cut in the pixels", file.left(data + 300)},
        {"a byte changed in the pixels", flipped},
        {"cut before the end chunk", file.left(file.size() - 6)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(ToneMapPng::Takes(c.File));
        QImage toneMap(2, 2, QImage::Format_RGB32);
        toneMap.fill(Qt::white);
        const QImage before = toneMap;
        TBitMapFileData bitmap;
        EXPECT_THROW(ToneMapPng::Read(c.File, toneMap, bitmap), EReadError);
        EXPECT_EQ(toneMap, before);
        EXPECT_EQ(bitmap.Width(), 0);
        // Qt's reader refuses it as well.
        EXPECT_TRUE(QImage::fromData(c.File, "PNG").isNull());
    }
}

// The labeller reads a row only once it has arrived: rows not yet there
// hold another picture, which must not show in the areas.
TEST(ToneMapPng, RowsAreReadOnlyOnceTheyArrived)
{
    const QImage picture = Patches(120, 600);
    TBitMapFileData expected;
    TBitMapFileDataHelper::SetMap(expected, picture);

    QImage arriving(picture.size(), QImage::Format_RGB32);
    arriving.fill(qRgb(9, 9, 9));
    TArrivingRows rows(picture.height());
    std::thread decoder([&] {
        for (int y = 0; y < picture.height(); ++y) {
            std::memcpy(arriving.scanLine(y), picture.constScanLine(y), size_t(picture.bytesPerLine()));
            rows.Arrived(y + 1);
            if (y % 50 == 0)
                std::this_thread::yield();
        }
    });
    TBitMapFileData bitmap;
    TBitMapFileDataHelper::SetMap(bitmap, arriving, rows);
    decoder.join();
    ExpectSameBitmap(bitmap, expected);

    // A decoder that gives up wakes the labeller with its reason.
    TArrivingRows failing(picture.height());
    std::thread stopper([&] {
        failing.Arrived(10);
        failing.Failed("row 10 is damaged");
    });
    try {
        TBitMapFileDataHelper::SetMap(bitmap, arriving, failing);
        ADD_FAILURE() << "no error";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), "row 10 is damaged");
    }
    stopper.join();
}
