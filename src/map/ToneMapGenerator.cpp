/*
 * Turns a territory bitmap into a tone map picture, and writes pictures as BMP files.
 * GenerateBitMap chains three steps. BuildNeighbours traces each area's outline from its centre to
 * collect symmetric neighbour lists. ColourAreas gives each area a colour number that none of its
 * neighbours has. Paint maps those numbers through PaletteColor onto a Format_BGR888 image whose
 * pixel block is a TMapBuffer handed over to QImage. SaveToBmp stands apart and writes any picture
 * bottom row first, in blocks of about 1 MB.
 */
#include "map/ToneMapGenerator.h"

#include "map/AreaTracer.h"
#include "map/MapTexts.h"
#include "map/PixelRuns.h"
#include "support/Exceptions.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The linear search keeps the list free of duplicates and in discovery order.
void AddOnce(QList<qint32> &AList, qint32 AValue)
{
    if (!AList.contains(AValue))
        AList.append(AValue);
}

// With k neighbours at most k colours are taken, so one of 1 to k + 1 is free; higher colours
// cannot change the answer and are skipped, and 0 means uncoloured. Neighbours coloured 1, 2, 2
// give 3.
qint32 SmallestFreeColour(const QList<qint32> &ANeighbours, const QList<qint32> &AColours)
{
    std::vector<bool> used(size_t(ANeighbours.size()) + 2, false);
    for (qint32 j : ANeighbours) {
        const qint32 c = AColours[j];
        if (c > 0 && c < qint32(used.size()))
            used[size_t(c)] = true;
    }
    qint32 c = 1;
    while (used[size_t(c)])
        ++c;
    return c;
}

// Round-half-to-even of ANumerator / ADenominator, both non-negative.
int RoundHalfEven(qint64 ANumerator, qint64 ADenominator)
{
    // 5 / 2 gives 2 (an even q stays), and 7 / 2 gives 4 (an odd q goes up); ADenominator must be
    // positive.
    const qint64 q = ANumerator / ADenominator;
    const qint64 twice = 2 * (ANumerator % ADenominator);
    if (twice > ADenominator || (twice == ADenominator && (q & 1)))
        return int(q + 1);
    return int(q);
}

// The colour as it lies in a 24-bit row: blue, green, red (and a spare byte).
quint32 RowColour(QRgb AColor)
{
    // The top byte is always 0, and on a little-endian host the bytes in memory are blue, green,
    // red, 0.
    return quint32(qBlue(AColor)) | quint32(qGreen(AColor)) << 8 | quint32(qRed(AColor)) << 16;
}

// Fills ACount pixels of a 24-bit row with one colour, 48 bytes (16 pixels)
// per copy from a repeated pattern.
inline void FillRow24(quint8 *ATarget, const quint8 *APattern, quint64 ACount)
{
    quint64 bytes = ACount * 3;
    while (bytes >= 48) {
        std::memcpy(ATarget, APattern, 48);
        ATarget += 48;
        bytes -= 48;
    }
    std::memcpy(ATarget, APattern, size_t(bytes));
}

template <typename TPixel>
void PaintRows(const TPixel *APixels, qint32 AWidth, qint32 AHeight, const std::vector<quint32> &AColours,
               quint8 *ATarget, qsizetype ABytesPerLine)
{
    const quint64 count = quint64(AColours.size());
    // Sixteen 4-byte copies at 3-byte steps reach byte 48, so the pattern needs more than 48
    // bytes; each spare byte is overwritten by the next copy.
    alignas(16) quint8 pattern[48 + 4];
    // ~0u is never a RowColour value, so the first run always builds the pattern.
    quint32 patternColour = ~0u;
    for (qint32 y = 0; y < AHeight; ++y) {
        const TPixel *row = APixels + qint64(y) * AWidth;
        quint8 *target = ATarget + qint64(y) * ABytesPerLine;
        quint64 x = 0;
        while (x < quint64(AWidth)) {
            const quint64 end = RunEnd(row, x, quint64(AWidth));
            const qint64 area = qint64(row[x]);
            // The table has one entry more than there are areas: 0, negative numbers and numbers
            // past the table paint black.
            const quint32 colour = area > 0 && quint64(area) < count ? AColours[size_t(area)] : 0;
            if (colour != patternColour) {
                for (int i = 0; i < 16; ++i)
                    std::memcpy(pattern + 3 * i, &colour, 4);
                patternColour = colour;
            }
            FillRow24(target + 3 * x, pattern, end - x);
            x = end;
        }
        // Row padding, so that the picture's bytes are all defined.
        std::memset(target + 3 * qint64(AWidth), 0, size_t(ABytesPerLine - 3 * qint64(AWidth)));
    }
}

void FreeBuffer(void *AInfo)
{
    // This is the cleanup hook for QImage: a temporary TMapBuffer frees the block through its
    // deleter.
    TMapBuffer(static_cast<quint8 *>(AInfo));
}

} // namespace

QList<QList<qint32>> TToneMapGenerator::BuildNeighbours(const TBitMapFileData &ABitMap)
{
    const qint32 count = qMax(ABitMap.AreasCount(), 0);
    QList<QList<qint32>> neighbours(count);
    AreaTracer::VisitGrid(ABitMap, [&](const auto &AGrid) {
        for (qint32 i = 0; i < count; ++i) {
            const QPoint center = ABitMap.GetAreaCenter(i + 1);
            qint32 last = 0;
            AreaTracer::Trace(AGrid, center.x(), center.y(), false, [&](qint32 AX, qint32 AY, TDirection) {
                const qint32 b = AGrid.Raw(AX, AY);
                // A run of positions along one neighbour adds nothing new;
                // numbers beyond the area count have no entry.
                if (b != last && b > 0 && b <= count) {
                    // Both directions are added, so each list holds every area that it found or
                    // that found it.
                    AddOnce(neighbours[i], b - 1);
                    AddOnce(neighbours[b - 1], i);
                }
                last = b;
                return true;
            });
        }
    });
    return neighbours;
}

QList<qint32> TToneMapGenerator::ColourAreas(const QList<QList<qint32>> &ANeighbours)
{
    // Colour 0 marks an area not yet coloured. Each later one takes the smallest number its
    // neighbours lack, so the result depends on list order.
    QList<qint32> colours(ANeighbours.size(), 0);
    for (qsizetype i = 0; i < ANeighbours.size(); ++i) {
        if (colours[i] == 0)
            colours[i] = SmallestFreeColour(ANeighbours[i], colours);
        for (qint32 j : ANeighbours[i])
            if (colours[j] == 0)
                colours[j] = SmallestFreeColour(ANeighbours[j], colours);
    }
    return colours;
}

QRgb TToneMapGenerator::PaletteColor(qint32 AColor)
{
    static constexpr int Hues[12] = {0, 60, 120, 180, 240, 300, 30, 90, 150, 210, 270, 330};
    // n counts from 0 (numbers below 1 act as 1). r is the place within a block of 245, and q is
    // the block, which darkens v by q % 19.
    const qint64 n = qMax<qint64>(AColor, 1) - 1;
    const qint64 r = n % 245;
    const qint64 q = n / 245;
    qint64 h, s, v;
    // The first 240 places cover 12 hues. Saturation drops by 20 every 12 numbers over 5 levels,
    // and value by 20 every 60 over 4. The last 5 places are greys of value 100 down to 20.
    if (r < 240) {
        h = Hues[n % 12];
        s = (5 - (n / 12) % 5) * 20 - (n / 4655) % 19;
        v = (5 - (n / 60) % 4) * 20 - q % 19;
    } else {
        h = 0;
        s = 0;
        v = (245 - r) * 20 - q % 19;
    }
    // Hexcone conversion in exact fractions of 20000 (v and s in percent,
    // f in halves), so that halves round to even as they should.
    const qint64 sector = (h % 360) / 60;
    // Hues are multiples of 30, so f2 is 0 or 1 half-sector; u and t are the falling and rising
    // edges within the sector.
    const qint64 f2 = h / 30 - 2 * sector;
    const qint64 full = 200 * v;
    const qint64 p = 2 * v * (100 - s);
    const qint64 u = v * (200 - s * f2);
    const qint64 t = v * (200 - s * (2 - f2));
    qint64 red, green, blue;
    switch (sector) {
    case 0: red = full; green = t; blue = p; break;
    case 1: red = u; green = full; blue = p; break;
    case 2: red = p; green = full; blue = t; break;
    case 3: red = p; green = u; blue = full; break;
    case 4: red = t; green = p; blue = full; break;
    default: red = full; green = p; blue = u; break;
    }
    // Number 7 is hue 30 at full saturation and value: t is 10000, which is 127.5 of 255 and
    // rounds to the even 128, giving (255, 128, 0).
    return qRgb(RoundHalfEven(red * 255, 20000), RoundHalfEven(green * 255, 20000), RoundHalfEven(blue * 255, 20000));
}

QImage TToneMapGenerator::Paint(const TBitMapFileData &ABitMap, const QList<qint32> &AColours)
{
    const qint32 width = qMax(ABitMap.Width(), 0);
    const qint32 height = qMax(ABitMap.Height(), 0);
    if (width == 0 || height == 0)
        return QImage(width, height, QImage::Format_BGR888);
    // Row colours by area number; 0 and areas without a colour stay black.
    std::vector<quint32> colours(size_t(AColours.size()) + 1, 0);
    for (qsizetype i = 0; i < AColours.size(); ++i)
        if (AColours[i] > 0)
            colours[size_t(i) + 1] = RowColour(PaletteColor(AColours[i]));

    // Our own block (huge pages for large maps) handed to the image.
    const qsizetype bytesPerLine = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    // The block is left uncleared, because PaintRows writes every byte including the padding, and
    // the memset covers a grid without pixels.
    TMapBuffer buffer = AllocateMapBuffer(quint64(bytesPerLine) * quint64(height));
    AreaTracer::VisitGrid(ABitMap, [&](const auto &AGrid) {
        if (AGrid.Pixels)
            PaintRows(AGrid.Pixels, width, height, colours, buffer.get(), bytesPerLine);
        else
            std::memset(buffer.get(), 0, size_t(bytesPerLine) * size_t(height));
    });
    quint8 *data = buffer.get();
    // If the image cannot be made, buffer still owns the block and frees it as the exception
    // leaves.
    QImage image(data, width, height, bytesPerLine, QImage::Format_BGR888, FreeBuffer, data);
    if (image.isNull())
        throw ENotSupportedException(MapTexts::PictureTooLarge(width, height));
    (void)buffer.release(); // the image frees it now
    return image;
}

QImage TToneMapGenerator::GenerateBitMap(const TBitMapFileData &ABitMap)
{
    return Paint(ABitMap, ColourAreas(BuildNeighbours(ABitMap)));
}

void TToneMapGenerator::SaveToBmp(const QImage &APicture, QIODevice &AStream)
{
    // Format_BGR888 rows already hold blue, green, red bytes, which is the order of a 24-bit BMP.
    const QImage picture =
        APicture.format() == QImage::Format_BGR888 ? APicture : APicture.convertToFormat(QImage::Format_BGR888);
    const qint64 width = picture.width();
    const qint64 height = picture.height();
    const qint64 rowBytes = (width * 3 + 3) & ~qint64(3);
    const qint64 imageBytes = rowBytes * height;
    // The BMP size field is 32 bits; 54 is the 14-byte file header plus the 40-byte info header.
    if (54 + imageBytes > qint64(0xFFFFFFFFu))
        throw ENotSupportedException(MapTexts::PictureTooLargeForBmp());

    QByteArray header(54, '\0');
    uchar *h = reinterpret_cast<uchar *>(header.data());
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(quint32(54 + imageBytes), h + 2);
    qToLittleEndian<quint32>(54, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(qint32(width), h + 18);
    qToLittleEndian<qint32>(qint32(height), h + 22); // positive: bottom row first
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(24, h + 28);
    qToLittleEndian<quint32>(quint32(imageBytes), h + 34);
    qToLittleEndian<qint32>(2835, h + 38); // 72 dots per inch
    qToLittleEndian<qint32>(2835, h + 42);

    QByteArray block;
    block.reserve(1 << 20);
    block.append(header);
    const auto flush = [&] {
        if (AStream.write(block) != block.size())
            throw EInOutError(MapTexts::StreamWriteError());
        block.clear();
    };
    // Each row gets 0 to 3 zero bytes to reach rowBytes.
    const QByteArray padding(int(rowBytes - width * 3), '\0');
    for (qint64 y = height - 1; y >= 0; --y) {
        block.append(reinterpret_cast<const char *>(picture.constScanLine(int(y))), qsizetype(width * 3));
        block.append(padding);
        // Flushing once another row could take the block past 1 MB keeps each write under that
        // size.
        if (block.size() >= (1 << 20) - rowBytes)
            flush();
    }
    // This writes what is left, which is at least the header for a picture without rows.
    flush();
}
