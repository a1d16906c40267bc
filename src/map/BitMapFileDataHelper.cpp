#include "map/BitMapFileDataHelper.h"

#include "map/AreaTracer.h"
#include "support/Exceptions.h"

#include <QImage>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Mask cells: a position just outside the patch, an edge pixel of it.
constexpr quint8 MaskOutside = 1;
constexpr quint8 MaskEdge = 2;

// Next pixel of the row at or after AFrom that is a colour not yet labelled.
qint32 NextUnlabelled(const qint32 *ARow, qint32 AFrom, qint32 AWidth)
{
    qint32 x = AFrom;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    while (x + 8 <= AWidth) {
        const __m128i a = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(ARow + x)), zero);
        const __m128i b = _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(ARow + x + 4)), zero);
        const unsigned bits = unsigned(_mm_movemask_epi8(a)) | (unsigned(_mm_movemask_epi8(b)) << 16);
        if (bits)
            return x + qint32(unsigned(__builtin_ctz(bits)) / 4);
        x += 8;
    }
#endif
    while (x < AWidth && ARow[x] <= 0)
        ++x;
    return x;
}

// Next marked mask cell in AFrom..ALast, or ALast + 1.
qint32 NextMark(const quint8 *ARow, qint32 AFrom, qint32 ALast)
{
    qint32 x = AFrom;
    while (x + 8 <= ALast + 1) {
        quint64 word;
        std::memcpy(&word, ARow + x, 8);
        if (word)
            return x + qint32(unsigned(__builtin_ctzll(word)) / 8);
        x += 8;
    }
    while (x <= ALast && !ARow[x])
        ++x;
    return x;
}

struct TReported
{
    qint32 X;
    qint32 Y;
    int Direction;
};

// Labels the tone map in place: the patches become -1, -2, ... in raster
// order. Each patch is traced once; the trace marks the mask (1 outside,
// 2 on the edge) and the rows of its rectangle are filled from an edge cell
// right after an outside cell up to the next outside cell. Only the marked
// cells are visited and cleared again, so the cost follows the patches'
// outlines and areas, not their rectangles.
qint32 LabelPatches(qint32 *APixels, qint32 AWidth, qint32 AHeight)
{
    const qint32 maskWidth = AWidth + 2;
    TMapBuffer mask = AllocateMapBuffer(quint64(maskWidth) * quint64(AHeight + 2), true);
    const auto maskRow = [&](qint32 AY) { return mask.get() + qint64(AY + 1) * maskWidth + 1; };
    std::vector<qint32> rowFirst(size_t(AHeight) + 2, std::numeric_limits<qint32>::max());
    std::vector<qint32> rowLast(size_t(AHeight) + 2, std::numeric_limits<qint32>::min());
    std::vector<TReported> reported;
    reported.reserve(4096);
    const AreaTracer::TGrid<qint32> grid{APixels, AWidth, AHeight};

    qint32 count = 0;
    for (qint32 y = 0; y < AHeight; ++y) {
        qint32 *row = APixels + qint64(y) * AWidth;
        for (qint32 x = NextUnlabelled(row, 0, AWidth); x < AWidth; x = NextUnlabelled(row, x + 1, AWidth)) {
            const qint32 colour = row[x];
            if (count == std::numeric_limits<qint32>::max() - 1)
                throw ENotSupportedException(QStringLiteral("Too many patches in the tone map"));
            const qint32 label = -(count + 1);

            reported.clear();
            qint32 left = AWidth + 1, top = AHeight + 1, right = -1, bottom = -1;
            AreaTracer::Trace(grid, x, y, true, [&](qint32 AX, qint32 AY, TDirection ADirection) {
                reported.push_back(TReported{AX, AY, int(ADirection)});
                right = std::max(right, AX);
                bottom = std::max(bottom, AY);
                left = std::min(left, AX);
                top = std::min(top, AY);
                return true;
            });

            const auto mark = [&](qint32 AX, qint32 AY, quint8 AValue) {
                maskRow(AY)[AX] = AValue;
                qint32 &first = rowFirst[size_t(AY + 1)];
                qint32 &last = rowLast[size_t(AY + 1)];
                first = std::min(first, AX);
                last = std::max(last, AX);
            };
            for (const TReported &r : reported) {
                mark(r.X, r.Y, MaskOutside);
                const int inward = (r.Direction + 1) & 3;
                mark(r.X + AreaTracer::StepX[inward], r.Y + AreaTracer::StepY[inward], MaskEdge);
            }

            const auto labelSpan = [&](qint32 *ARow, qint32 AFrom, qint32 ATo) {
                AFrom = std::max(AFrom, 0);
                ATo = std::min(ATo, AWidth - 1);
                for (qint32 i = AFrom; i <= ATo; ++i) {
                    const qint32 v = ARow[i];
                    ARow[i] = v == colour ? label : v;
                }
            };
            // The first and the last row of the rectangle lie outside the patch.
            for (qint32 ry = top + 1; ry <= bottom - 1; ++ry) {
                const qint32 first = rowFirst[size_t(ry + 1)];
                const qint32 last = rowLast[size_t(ry + 1)];
                if (first > last)
                    continue;
                const quint8 *cells = maskRow(ry);
                qint32 *pixels = APixels + qint64(ry) * AWidth;
                bool inside = false;
                qint32 entry = std::numeric_limits<qint32>::min();
                qint32 spanStart = 0;
                for (qint32 cx = NextMark(cells, first, last); cx <= last; cx = NextMark(cells, cx + 1, last)) {
                    if (cells[cx] == MaskOutside) {
                        if (inside)
                            labelSpan(pixels, spanStart, cx - 1);
                        inside = false;
                        entry = cx + 1;
                    } else if (!inside && entry == cx) {
                        inside = true;
                        spanStart = cx;
                    }
                }
                if (inside)
                    labelSpan(pixels, spanStart, right);
            }

            for (const TReported &r : reported) {
                maskRow(r.Y)[r.X] = 0;
                const int inward = (r.Direction + 1) & 3;
                maskRow(r.Y + AreaTracer::StepY[inward])[r.X + AreaTracer::StepX[inward]] = 0;
            }
            for (qint32 ry = top; ry <= bottom; ++ry) {
                rowFirst[size_t(ry + 1)] = std::numeric_limits<qint32>::max();
                rowLast[size_t(ry + 1)] = std::numeric_limits<qint32>::min();
            }
            ++count;
        }
    }
    return count;
}

// Turns the labels -1 ... -n into 1 ... n at ABytes per pixel, in place:
// each block is read whole before its narrower copy is written, and the
// copy never reaches past the block.
void NarrowLabels(quint8 *ABuffer, quint64 ACount, int ABytes)
{
    constexpr quint64 Block = 1024;
    qint32 values[Block];
    quint16 narrow16[Block];
    quint8 narrow8[Block];
    for (quint64 from = 0; from < ACount; from += Block) {
        const quint64 n = std::min(Block, ACount - from);
        std::memcpy(values, ABuffer + from * 4, size_t(n) * 4);
        if (ABytes == 4) {
            for (quint64 i = 0; i < n; ++i)
                values[i] = -values[i];
            std::memcpy(ABuffer + from * 4, values, size_t(n) * 4);
        } else if (ABytes == 2) {
            for (quint64 i = 0; i < n; ++i)
                narrow16[i] = quint16(-values[i]);
            std::memcpy(ABuffer + from * 2, narrow16, size_t(n) * 2);
        } else {
            for (quint64 i = 0; i < n; ++i)
                narrow8[i] = quint8(-values[i]);
            std::memcpy(ABuffer + from, narrow8, size_t(n));
        }
    }
}

} // namespace

void TBitMapFileDataHelper::SetMap(TBitMapFileData &ABitMap, const QImage &AMap)
{
    QImage converted;
    const QImage *map = &AMap;
    bool ignoreFourthByte = true;
    switch (AMap.format()) {
    case QImage::Format_RGB32:
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        ignoreFourthByte = false;
        break;
    default:
        converted = AMap.convertToFormat(QImage::Format_RGB32);
        map = &converted;
        break;
    }

    ABitMap.Clear();
    const qint32 width = map->width();
    const qint32 height = map->height();
    const quint64 count = quint64(width) * quint64(height);
    TMapBuffer buffer = AllocateMapBuffer(count * 4);
    qint32 *pixels = reinterpret_cast<qint32 *>(buffer.get());
    for (qint32 y = 0; y < height; ++y) {
        const quint32 *source = reinterpret_cast<const quint32 *>(map->constScanLine(y));
        qint32 *target = pixels + qint64(y) * width;
        if (ignoreFourthByte) {
            for (qint32 x = 0; x < width; ++x)
                target[x] = qint32(source[x] & 0x00FFFFFFu);
        } else {
            for (qint32 x = 0; x < width; ++x) {
                const qint32 v = qint32(source[x]);
                target[x] = v < 0 ? 0 : v;
            }
        }
    }

    const qint32 areas = LabelPatches(pixels, width, height);
    const int bytes = areas < 256 ? 1 : areas < 65536 ? 2 : 4;
    NarrowLabels(buffer.get(), count, bytes);
    if (bytes != 4)
        ShrinkMapBuffer(buffer, count * quint64(bytes));

    ABitMap.FWidth = width;
    ABitMap.FHeight = height;
    ABitMap.FBytesPerPixel = quint8(bytes);
    ABitMap.FBitMap = std::move(buffer);
    ABitMap.RecreateProcessedData();
}
