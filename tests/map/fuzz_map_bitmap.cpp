// The map.bt reader on arbitrary bytes: either a clear exception, or a
// bitmap that writes back (with and without run-length coding) and reads
// again to the same pixels and centres.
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
    ABitMap.LoadFromStream(buffer);
}

quint64 PixelBytes(const TBitMapFileData &ABitMap)
{
    return quint64(ABitMap.Width()) * quint64(ABitMap.Height()) * ABitMap.BytesPerPixel();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    // Small buffers keep each input fast; the size check itself is fuzzed.
    static const bool limited = (TBitMapFileData::SetBufferLimit(quint64(16) << 20), true);
    (void)limited;

    TBitMapFileData bitmap;
    try {
        Load(bitmap, QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const EBaseException &) {
        return 0;
    }

    for (bool rle : {true, false}) {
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
