/*
 * Builds small label maps for the map tests, turns them into map file bytes, and passes them
 * through TBitMapFileData by stream so the loader and writer can be checked both ways. The
 * Reference namespace recomputes the same results slowly, pixel by pixel: PathArea traces a
 * patch's outer border, and RecreateProcessedData and SetMap build on it to find centres and
 * labels, while EncodeRle yields the packets the writer is expected to emit. TTestMap::At reads
 * zero outside the map, which the tracing relies on at the edges.
 */
#include "MapTestUtils.h"

#include "support/Exceptions.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>

// Both corners are inclusive and must lie inside the map, since operator() indexes Pixels without
// the bounds check At has; a left edge past the right one fills nothing.
void TTestMap::Fill(qint32 ALeft, qint32 ATop, qint32 ARight, qint32 ABottom, qint64 AValue)
{
    for (qint32 y = ATop; y <= ABottom; ++y)
        for (qint32 x = ALeft; x <= ARight; ++x)
            (*this)(x, y) = AValue;
}

TTestMap MapFromRows(const std::vector<const char *> &ARows)
{
    // The width comes from the first row, so every row must be at least that long; an empty vector
    // makes at(0) throw.
    TTestMap map(qint32(strlen(ARows.at(0))), qint32(ARows.size()));
    for (qint32 y = 0; y < map.Height; ++y)
        for (qint32 x = 0; x < map.Width; ++x) {
            const char c = ARows[size_t(y)][x];
            // Letters count on from ten, so 'c' becomes 12.
            map(x, y) = c == '.' ? 0 : (c >= '1' && c <= '9') ? c - '0' : c - 'a' + 10;
        }
    return map;
}

// Writes the low ABytesPerPixel bytes of each value, least significant first, in row order; with
// one byte, 0x0102 becomes 0x02.
QByteArray PixelBytes(const TTestMap &AMap, int ABytesPerPixel)
{
    QByteArray bytes;
    for (qint64 v : AMap.Pixels)
        for (int i = 0; i < ABytesPerPixel; ++i)
            bytes.append(char((quint64(v) >> (8 * i)) & 0xFF));
    return bytes;
}

static void AppendInt(QByteArray &ABytes, qint32 AValue)
{
    char raw[4];
    qToLittleEndian<qint32>(AValue, raw);
    ABytes.append(raw, 4);
}

QByteArray FileBytes(const TTestMap &AMap, int ABytesPerPixel, int AVersion, int AEntryWidth, qint32 AAreasCount,
                     const QByteArray &ATable, int ARleFlag, const QByteArray *APacked)
{
    // The magic is four bytes including the terminating zero, followed by width, height, bytes per
    // pixel and the version byte.
    QByteArray bytes("GBM", 4);
    AppendInt(bytes, AMap.Width);
    AppendInt(bytes, AMap.Height);
    bytes.append(char(ABytesPerPixel));
    bytes.append(char(AVersion));
    // Only version 2 carries the entry width, RLE flag, areas count and centre table; version 1
    // goes straight to the pixels.
    if (AVersion == 2) {
        bytes.append(char(AEntryWidth));
        bytes.append(char(ARleFlag));
        AppendInt(bytes, AAreasCount);
        const QByteArray table =
            ATable.isNull() ? QByteArray(qsizetype(AAreasCount) * AEntryWidth, '\0') : ATable;
        bytes.append(table);
    }
    // APacked replaces the whole pixel section, for example with EncodeRle output when the RLE
    // flag is set.
    bytes.append(APacked ? *APacked : PixelBytes(AMap, ABytesPerPixel));
    return bytes;
}

static void LoadBytes(TBitMapFileData &ABitMap, QByteArray ABytes)
{
    QBuffer buffer(&ABytes);
    buffer.open(QIODevice::ReadOnly);
    ABitMap.LoadFromStream(buffer);
}

void LoadPlain(TBitMapFileData &ABitMap, const TTestMap &AMap, int ABytesPerPixel, qint32 AAreasCount)
{
    // Version 2 with two-byte entries and the RLE flag left at zero.
    LoadBytes(ABitMap, FileBytes(AMap, ABytesPerPixel, 2, 2, AAreasCount));
}

void LoadVersion1(TBitMapFileData &ABitMap, const TTestMap &AMap, int ABytesPerPixel)
{
    LoadBytes(ABitMap, FileBytes(AMap, ABytesPerPixel, 1));
}

QByteArray Save(const TBitMapFileData &ABitMap, bool AUseRLE)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // ReadWrite lets SaveToStream seek in the buffer as well as write to it.
    buffer.open(QIODevice::ReadWrite);
    ABitMap.SaveToStream(buffer, AUseRLE);
    return bytes;
}

TTestMap PixelsOf(const TBitMapFileData &ABitMap)
{
    TTestMap map(ABitMap.Width(), ABitMap.Height());
    for (qint32 y = 0; y < map.Height; ++y)
        for (qint32 x = 0; x < map.Width; ++x)
            map(x, y) = ABitMap.GetAreaAt(QPoint(x, y));
    return map;
}

QImage ToneMap(const TTestMap &AColours)
{
    // The alpha byte is forced to 0xFF; only the low 32 bits of each value reach the pixel.
    QImage image(AColours.Width, AColours.Height, QImage::Format_RGB32);
    for (qint32 y = 0; y < AColours.Height; ++y)
        for (qint32 x = 0; x < AColours.Width; ++x)
            image.setPixel(x, y, 0xFF000000u | quint32(AColours.At(x, y)));
    return image;
}

namespace Reference {

namespace {

// Direction index 0 steps right, 1 down, 2 left and 3 up, so (d + 3) % 4 turns left and (d + 1) %
// 4 turns right.
const qint32 StepX[4] = {1, 0, -1, 0};
const qint32 StepY[4] = {0, 1, 0, -1};

// Counts base-256 digits, so 300 needs 2 and 0 needs none; three digits round up to four, so 70000
// gives 4.
int CoordinateBytes(qint32 AValue)
{
    int count = 0;
    while (AValue != 0) {
        AValue /= 256;
        ++count;
    }
    return count == 3 ? 4 : count;
}

} // namespace

void PathArea(const TTestMap &AMap, qint32 X, qint32 Y, bool AUseAround, const TReport &AReport)
{
    const qint64 b = AMap.At(X, Y);
    QPoint pos(X, Y);
    // Climbs up and then left within the value while either move changes the point, stepping back
    // whenever a loop left the patch; this settles on a pixel with no same-valued neighbour above
    // or to its left.
    for (;;) {
        const QPoint remembered = pos;
        while (pos.y() > 0 && AMap.At(pos.x(), pos.y()) == b)
            pos.ry()--;
        if (AMap.At(pos.x(), pos.y()) != b)
            pos.ry()++;
        while (pos.x() > 0 && AMap.At(pos.x(), pos.y()) == b)
            pos.rx()--;
        if (AMap.At(pos.x(), pos.y()) != b)
            pos.rx()++;
        if (pos == remembered)
            break;
    }
    const QPoint start = pos;
    int d = dRight;
    for (;;) {
        // Follows the border with the patch on the right: moves left when it can, otherwise
        // reports the outside cell on the left with the current direction, then goes straight or
        // turns right.
        const int l = (d + 3) % 4;
        const QPoint c(pos.x() + StepX[l], pos.y() + StepY[l]);
        if (AMap.Inside(c.x(), c.y()) && AMap.At(c.x(), c.y()) == b) {
            d = l;
            pos = c;
        } else {
            // Cells off the map are reported only with AUseAround; a cell can be reported more
            // than once, and a false return ends the trace.
            if (AMap.Inside(c.x(), c.y()) || AUseAround)
                if (!AReport(c.x(), c.y(), d))
                    return;
            const QPoint f(pos.x() + StepX[d], pos.y() + StepY[d]);
            if (AMap.Inside(f.x(), f.y()) && AMap.At(f.x(), f.y()) == b)
                pos = f;
            else
                d = (d + 1) % 4;
        }
        // The trace ends on coming back to the start heading the way it began; holes inside the
        // patch are never visited.
        if (pos == start && d == dRight)
            return;
    }
}

QByteArray EncodeRle(const std::vector<quint32> &APixels, int ABytes)
{
    QByteArray out;
    const auto put = [&](quint64 AValue) {
        for (int i = 0; i < ABytes; ++i)
            out.append(char((AValue >> (8 * i)) & 0xFF));
    };
    const qint64 n = qint64(APixels.size());
    // The high bit of a packet header marks a run; the header holds the length minus one, so one
    // packet covers at most m pixels (128 for one byte).
    const qint64 m = qint64(1) << (8 * ABytes - 1);
    const auto run = [&](qint64 ACount, quint32 AValue) {
        put(quint64(m) | quint64(ACount));
        put(AValue);
    };
    const auto plain = [&](qint64 ACount, qint64 AFrom, qint64 ATo) {
        put(quint64(ACount));
        for (qint64 k = AFrom; k <= ATo; ++k)
            put(APixels[size_t(k)]);
    };
    qint64 start = 0;
    // Example with one byte, {5, 5, 5, 7}: the run of three gives 0x82 0x05, and the lone 7 gives
    // a literal packet 0x00 0x07. Empty input gives no bytes.
    quint32 prev = APixels.empty() ? 0 : APixels[0];
    bool inRun = false;
    for (qint64 i = 1; i < n; ++i) {
        const quint32 cur = APixels[size_t(i)];
        if (cur != prev) {
            if (inRun) {
                run(i - start - 1, prev);
                start = i;
                inRun = false;
            } else if (i - start >= m) {
                plain(i - start - 1, start, i - 1);
                start = i;
            }
            prev = cur;
        } else if (!inRun) {
            // The second equal pixel in a row ends the literals before the pair, and the run
            // starts at i - 1.
            if (i - start - 2 >= 0) {
                plain(i - start - 2, start, i - 2);
                start = i - 1;
            }
            inRun = true;
        } else if (i - start >= m) {
            run(i - start - 1, prev);
            start = i;
            inRun = false;
        }
    }
    if (n > 0) {
        if (inRun)
            run(n - 1 - start, prev);
        else
            plain(n - 1 - start, start, n - 1);
    }
    return out;
}

TCenters RecreateProcessedData(const TTestMap &AMap)
{
    TCenters result;
    // AreasCount is the largest label, so labels that are absent still get an entry.
    qint64 largest = 0;
    for (qint64 v : AMap.Pixels)
        largest = std::max(largest, v);
    result.AreasCount = qint32(largest);
    // Both coordinates share one width, for example 300 by 200 gives 2 + 2 = 4 bytes; cut
    // truncates centres to that width.
    result.EntryWidth = 2 * std::max(CoordinateBytes(AMap.Width), CoordinateBytes(AMap.Height));
    result.Centers.assign(size_t(result.AreasCount), QPoint(0, 0));
    const int half = result.EntryWidth / 2;
    const auto cut = [&](qint32 AValue) {
        return half == 1 ? qint32(quint8(AValue)) : half == 2 ? qint32(quint16(AValue)) : AValue;
    };
    const auto setCenter = [&](qint64 AArea, qint32 X, qint32 Y) {
        result.Centers[size_t(AArea - 1)] = QPoint(cut(X), cut(Y));
    };

    for (qint32 y = 0; y < AMap.Height; ++y)
        for (qint32 x = 0; x < AMap.Width; ++x) {
            const qint64 j = AMap.At(x, y);
            // (0, 0) means not computed yet, so an area whose centre really is (0, 0) is
            // recomputed at each of its pixels.
            if (j <= 0 || result.Centers[size_t(j - 1)] != QPoint(0, 0))
                continue;
            // The reported cells frame the patch one pixel out, and the +1 on r and b makes w and
            // h span that frame; for columns 6 to 11 and rows 0 to 7 the frame runs from (-1, 5)
            // to (8, 12), giving the centre (9, 4).
            qint32 l = AMap.Width + 1, t = AMap.Height + 1, r = -1, b = -1;
            PathArea(AMap, x, y, true, [&](qint32 AX, qint32 AY, int) {
                r = std::max(r, AX);
                b = std::max(b, AY);
                l = std::min(l, AX);
                t = std::min(t, AY);
                return true;
            });
            r += 1;
            b += 1;
            const qint32 w = r - l, h = b - t;
            setCenter(j, l + w / 2, t + h / 2);
            const QPoint guess = result.Centers[size_t(j - 1)];
            if (AMap.At(guess.x(), guess.y()) == j)
                continue;
            // The last column and row of the grid lie on the frame, so every horizontal and
            // vertical run closes inside the loops.
            std::vector<quint16> grid(size_t(w) * size_t(h), 0);
            const auto cell = [&](qint32 ACol, qint32 ARow) -> quint16 & {
                return grid[size_t(ARow) * size_t(w) + size_t(ACol)];
            };
            qint32 maxHalf = 0;
            for (qint32 row = 0; row < h; ++row) {
                qint32 runStart = -1;
                for (qint32 col = 0; col < w; ++col) {
                    const bool in = AMap.At(l + col, t + row) == j;
                    if (in && runStart < 0)
                        runStart = col;
                    if (!in && runStart >= 0) {
                        // A run of n cells rises from 2 towards its middle and falls back to 2; n
                        // = 4 gives 2, 3, 3, 2, and cells outside the patch stay 0.
                        const qint32 n = col - runStart, halfRun = n / 2;
                        for (qint32 k = 0; k < n; ++k)
                            cell(runStart + k, row) = quint16(k < halfRun ? k + 2 : n - k + 1);
                        maxHalf = std::max(maxHalf, halfRun);
                        runStart = -1;
                    }
                }
            }
            // With maxHalf 5, a = 12 and bThreshold = 7: a vertical run scoring above 12 is taken
            // at once, and one above 7 is kept only when it beats the best so far.
            const qint32 a = maxHalf * maxHalf / 2;
            const qint32 bThreshold = a / 2 + 1;
            qint32 best = 0;
            bool stop = false;
            for (qint32 col = 0; col < w && !stop; ++col) {
                qint32 v = 0;
                for (qint32 row = 0; row < h; ++row) {
                    if (cell(col, row) > 1) {
                        ++v;
                    } else if (v > 0) {
                        const qint32 hv = v / 2;
                        const qint32 score = cell(col, row - hv) * hv;
                        if (score > a) {
                            setCenter(j, l + col, t + row - hv);
                            stop = true;
                            break;
                        } else if (score > bThreshold && score > best) {
                            setCenter(j, l + col, t + row - hv);
                            best = score;
                        }
                        v = 0;
                    }
                }
            }
            const QPoint center = result.Centers[size_t(j - 1)];
            // The break leaves only the row loop, so the centre ends up on the topmost marked cell
            // of the rightmost column that has one.
            if (AMap.At(center.x(), center.y()) != j)
                for (qint32 col = 0; col < w; ++col)
                    for (qint32 row = 0; row < h; ++row)
                        if (cell(col, row) > 1) {
                            setCenter(j, l + col, t + row);
                            break;
                        }
        }
    // Any centre left at (0, 0) sets NotAllAreas, whether the area is absent or its centre really
    // lies there.
    for (const QPoint &center : result.Centers)
        if (center == QPoint(0, 0)) {
            result.NotAllAreas = true;
            break;
        }
    return result;
}

TSetMapResult SetMap(const TTestMap &AColours)
{
    TTestMap map = AColours;
    const qint32 width = map.Width, height = map.Height;
    // Reused for every patch; (width + 2) by (height + 2) bytes hold the largest frame around a
    // patch.
    std::vector<quint8> area(size_t(width + 2) * size_t(height + 2), 0);
    qint64 n = 0;
    for (qint32 y = 0; y < height; ++y)
        for (qint32 x = 0; x < width; ++x) {
            const qint64 c = map.At(x, y);
            // Labelled pixels are stored negated and black is 0, so only unlabelled coloured
            // pixels start a patch, and patches are numbered in the raster order of their first
            // pixel.
            if (c <= 0)
                continue;
            qint32 left = width + 1, top = height + 1, right = -1, bottom = -1;
            PathArea(map, x, y, true, [&](qint32 AX, qint32 AY, int) {
                right = std::max(right, AX);
                bottom = std::max(bottom, AY);
                left = std::min(left, AX);
                top = std::min(top, AY);
                return true;
            });
            const qint32 oX = left, oY = top, sizeX = right - left + 1;
            std::fill(area.begin(), area.begin() + qsizetype(bottom - top + 1) * sizeX, 0);
            // Each reported outside cell is marked 1, and the cell one step to its right, which is
            // the border pixel being traced, is marked 2.
            PathArea(map, x, y, true, [&](qint32 AX, qint32 AY, int ADirection) {
                area[size_t((AY - oY) * sizeX + (AX - oX))] = 1;
                const int after = (ADirection + 1) % 4;
                area[size_t((AY + StepY[after] - oY) * sizeX + (AX + StepX[after] - oX))] = 2;
                return true;
            });
            // Scans rows between the top and bottom of the frame: a 2 right after a 1 enters the
            // patch and the next 1 leaves it, so same-coloured islands inside a hole take the
            // patch's label.
            for (qint32 row = 1; row <= bottom - top - 1; ++row) {
                bool inside = false, possibleEntry = false;
                for (qint32 col = 0; col < sizeX; ++col) {
                    const quint8 cell = area[size_t(row * sizeX + col)];
                    if (cell == 1)
                        inside = false;
                    else if (cell == 2 && possibleEntry)
                        inside = true;
                    possibleEntry = cell == 1;
                    if (inside && map.At(oX + col, oY + row) == c)
                        map(oX + col, oY + row) = -(n + 1);
                }
            }
            ++n;
        }
    TSetMapResult result;
    // 255 patches fit one byte and 300 need two.
    result.BytesPerPixel = n < 256 ? 1 : n < 65536 ? 2 : 4;
    // Negation turns the labels into 1 to n, and black stays 0.
    for (qint64 &v : map.Pixels)
        v = -v;
    result.Labels = map;
    return result;
}

} // namespace Reference
