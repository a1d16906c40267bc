// Tone map PNGs labelled while they decode, on arbitrary bytes: either a
// clear exception, or the pixels Qt's reader gives for the same file and the
// areas SetMap gives for those pixels. Pictures beyond the readers'
// allocation limit are left to Qt's reader, as the editor leaves them.
#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/ToneMapPng.h"
#include "support/Exceptions.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Pixels(const TBitMapFileData &ABitMap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ABitMap.SaveToStream(buffer, false);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
#ifdef VELMORA_FUZZ_REPLAY
    // Small pictures keep the regression run fast.
    static const bool limited = (QImageReader::setAllocationLimit(16), true);
    (void)limited;
#endif
    const QByteArray file(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    if (!ToneMapPng::Takes(file))
        return 0;
    QImage toneMap;
    TBitMapFileData bitmap;
    try {
        ToneMapPng::Read(file, toneMap, bitmap);
    } catch (const EBaseException &) {
        if (!toneMap.isNull() || bitmap.Width() != 0)
            std::abort(); // a failed read gives nothing
        return 0;
    }
    if (toneMap.format() != QImage::Format_RGB32 || bitmap.Width() != toneMap.width() ||
        bitmap.Height() != toneMap.height())
        std::abort();
    const QImage byQt = QImage::fromData(file, "PNG");
    if (!byQt.isNull() && byQt.convertToFormat(QImage::Format_RGB32) != toneMap)
        std::abort();
    TBitMapFileData expected;
    TBitMapFileDataHelper::SetMap(expected, toneMap);
    if (expected.AreasCount() != bitmap.AreasCount() || Pixels(expected) != Pixels(bitmap))
        std::abort();
    return 0;
}
