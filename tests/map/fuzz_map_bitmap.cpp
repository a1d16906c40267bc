// The map.bt reader on arbitrary bytes: either a clear exception, or a
// bitmap within the reader's limits (pixels, areas the input proves, centre entries) that
// writes back (with and without run-length coding) and reads again to the
// same pixels and centres. No buffer cap here: a header that makes the
// reader allocate beyond its stated limits meets libFuzzer's malloc limit.
#include "map/BitMapFileData.h"
#include "support/Exceptions.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

QByteArray Save(const TBitMapFileData &ABitMap, bool AUseRLE)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    ABitMap.SaveToStream(buffer, AUseRLE);
    return bytes;
}

void Load(TBitMapFileData &ABitMap, const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    buffer.open(QIODevice::ReadOnly);
    ABitMap.LoadFromStream(buffer, QStringLiteral(":active:\\map\\map.bt"));
}

quint64 PixelBytes(const TBitMapFileData &ABitMap)
{
    return quint64(ABitMap.Width()) * quint64(ABitMap.Height()) * ABitMap.BytesPerPixel();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
#ifdef VELMORA_FUZZ_REPLAY
    // Small buffers keep the regression run fast; the size check itself is fuzzed.
    static const bool limited = (TBitMapFileData::SetBufferLimit(quint64(64) << 20), true);
    (void)limited;
#endif

    TBitMapFileData bitmap;
    try {
        Load(bitmap, QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const EBaseException &) {
        return 0;
    }

    const quint64 pixels = quint64(bitmap.Width()) * quint64(bitmap.Height());
    const qint32 side = TBitMapFileData::MaxMapSide;
    // Areas may outnumber pixels, but only as far as the centre table the
    // input holds (a computed table has one area per pixel at most).
    const quint64 tableBytes = quint64(bitmap.AreasCount()) * quint64(bitmap.ProcessedBytesPerArea());
    if (pixels > quint64(side) * quint64(side) || (tableBytes > ASize && quint64(bitmap.AreasCount()) > pixels))
        std::abort();
    if (bitmap.AreasCount() > 0 && bitmap.ProcessedBytesPerArea() != 2 && bitmap.ProcessedBytesPerArea() != 4
        && bitmap.ProcessedBytesPerArea() != 8)
        std::abort();
    qint32 first = 0;
    if (bitmap.AreasWithoutPixel(first) > 0 && (first < 1 || first > bitmap.AreasCount()))
        std::abort();

    // A plain copy of a map near the limit would be a gigabyte more.
    for (bool rle : {true, false}) {
        if (!rle && PixelBytes(bitmap) > (quint64(64) << 20))
            continue;
        TBitMapFileData back;
        Load(back, Save(bitmap, rle));
        if (back.Width() != bitmap.Width() || back.Height() != bitmap.Height()
            || back.AreasCount() != bitmap.AreasCount()
            || (PixelBytes(bitmap) && std::memcmp(back.GetScanLine(0), bitmap.GetScanLine(0), PixelBytes(bitmap))))
            std::abort();
        for (qint32 area = 0; area <= bitmap.AreasCount() && area < 64; ++area)
            if (back.GetAreaCenter(area) != bitmap.GetAreaCenter(area))
                std::abort();
    }

    // Trace a few areas from their centres, as the map view does.
    qint64 reported = 0;
    for (qint32 area = 1; area <= bitmap.AreasCount() && area <= 8; ++area) {
        const QPoint center = bitmap.GetAreaCenter(area);
        bitmap.PathArea(center.x(), center.y(), true, [&](qint32, qint32, TDirection) { return ++reported < 100000; });
    }
    bitmap.GetAreaAt(QPoint(bitmap.Width() - 1, bitmap.Height() - 1));
    return 0;
}
