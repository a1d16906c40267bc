#include "map/BitMapFileDataHelper.h"

#include "map/AreaCenter.h"
#include "map/AreaTracer.h"
#include "map/MapTexts.h"
#include "support/Exceptions.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The patches are labelled straight into a buffer of 16-bit labels (32-bit
// once there are more than 65535) beside the picture, which is only read:
// an unlabelled pixel reads as its colour and a pixel with label k as -k,
// exactly as if the labels were written into a copy of the picture, at a
// fraction of the memory traffic. Each patch's trace also gives the
// rectangle its centre needs, and a patch's pixels are final as soon as it
// is labelled, so the centre is found right away instead of by a second
// pass over the finished bitmap that would trace every outline again.

namespace {

// Mask cells: a position just outside the patch, an edge pixel of it.
constexpr quint8 MaskOutside = 1;
constexpr quint8 MaskEdge = 2;

// A tone-map colour; a negative value (fourth byte 128 or more) is no zone.
inline qint32 Colour(quint32 ARaw, quint32 AMask)
{
    const qint32 v = qint32(ARaw & AMask);
    return v & ~(v >> 31);
}

// The rows of the picture that may be read: all of them, or those the
// decoder has given so far.
struct TRowsThere
{
    qint32 Count;
    TArrivingRows *Arriving;

    // Out of line: taken only when the labeller catches up with the decoder.
    Q_NEVER_INLINE void WaitFor(qint32 ARow) { Count = Arriving->WaitFor(ARow); }
    void Need(qint32 ARow)
    {
        if (ARow >= Count) [[unlikely]]
            WaitFor(ARow);
    }
};

template <typename TLabel>
struct TToneGrid
{
    const uchar *Bits;
    qsizetype BytesPerLine;
    quint32 ColourMask;
    const TLabel *Labels;
    qint32 Width;
    qint32 Height;
    TRowsThere *Rows;

    const quint32 *ColourRow(qint32 Y) const
    {
        return reinterpret_cast<const quint32 *>(Bits + qsizetype(Y) * BytesPerLine);
    }
    bool Inside(qint32 X, qint32 Y) const { return quint32(X) < quint32(Width) && quint32(Y) < quint32(Height); }
    qint32 Raw(qint32 X, qint32 Y) const
    {
        const TLabel label = Labels[qint64(Y) * Width + X];
        if (label)
            return -qint32(label);
        Rows->Need(Y);
        return Colour(ColourRow(Y)[X], ColourMask);
    }
    qint32 At(qint32 X, qint32 Y) const { return Inside(X, Y) ? Raw(X, Y) : 0; }
};

// Next pixel at or after AFrom that is not labelled and has a colour.
template <typename TLabel>
qint32 NextUnlabelled(const TLabel *ALabels, const quint32 *AColours, quint32 AMask, qint32 AFrom, qint32 AWidth)
{
    qint32 x = AFrom;
#ifdef __SSE2__
    constexpr int PerBlock = 16 / int(sizeof(TLabel));
    constexpr unsigned ElementBits = (1u << sizeof(TLabel)) - 1;
    const __m128i zero = _mm_setzero_si128();
    while (x + PerBlock <= AWidth) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(ALabels + x));
        unsigned free = sizeof(TLabel) == 2 ? unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(block, zero)))
                                            : unsigned(_mm_movemask_epi8(_mm_cmpeq_epi32(block, zero)));
        while (free) {
            const unsigned bit = unsigned(__builtin_ctz(free));
            const qint32 k = qint32(bit / sizeof(TLabel));
            if (Colour(AColours[x + k], AMask) > 0)
                return x + k;
            free &= ~(ElementBits << bit);
        }
        x += PerBlock;
    }
#endif
    while (x < AWidth && (ALabels[x] != 0 || Colour(AColours[x], AMask) <= 0))
        ++x;
    return x;
}

// Gives ALabel to the pixels of AFrom..ATo that are not labelled and have
// the colour AColour (positive).
template <typename TLabel>
void LabelSpan(TLabel *ALabels, const quint32 *AColours, quint32 AMask, qint32 AFrom, qint32 ATo, qint32 AColour,
               TLabel ALabel)
{
    qint32 x = AFrom;
#ifdef __SSE2__
    // A masked colour that is negative never equals the positive AColour.
    const __m128i mask = _mm_set1_epi32(int(AMask));
    const __m128i colour = _mm_set1_epi32(AColour);
    const __m128i zero = _mm_setzero_si128();
    if constexpr (sizeof(TLabel) == 2) {
        const __m128i label = _mm_set1_epi16(short(ALabel));
        for (; x + 8 <= ATo + 1; x += 8) {
            const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(AColours + x));
            const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(AColours + x + 4));
            const __m128i same = _mm_packs_epi32(_mm_cmpeq_epi32(_mm_and_si128(c0, mask), colour),
                                                 _mm_cmpeq_epi32(_mm_and_si128(c1, mask), colour));
            __m128i *target = reinterpret_cast<__m128i *>(ALabels + x);
            const __m128i labels = _mm_loadu_si128(target);
            const __m128i take = _mm_and_si128(same, _mm_cmpeq_epi16(labels, zero));
            _mm_storeu_si128(target, _mm_or_si128(_mm_andnot_si128(take, labels), _mm_and_si128(take, label)));
        }
    } else {
        const __m128i label = _mm_set1_epi32(int(ALabel));
        for (; x + 4 <= ATo + 1; x += 4) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(AColours + x));
            __m128i *target = reinterpret_cast<__m128i *>(ALabels + x);
            const __m128i labels = _mm_loadu_si128(target);
            const __m128i take = _mm_and_si128(_mm_cmpeq_epi32(_mm_and_si128(c, mask), colour),
                                               _mm_cmpeq_epi32(labels, zero));
            _mm_storeu_si128(target, _mm_or_si128(_mm_andnot_si128(take, labels), _mm_and_si128(take, label)));
        }
    }
#endif
    for (; x <= ATo; ++x)
        if (ALabels[x] == 0 && Colour(AColours[x], AMask) == AColour)
            ALabels[x] = ALabel;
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

class TLabelling
{
public:
    TLabelling(const QImage &AMap, quint32 AColourMask, TArrivingRows *AArriving)
        : FRows{AArriving ? 0 : AMap.height(), AArriving},
          FBits(AMap.constBits()),
          FBytesPerLine(AMap.bytesPerLine()),
          FColourMask(AColourMask),
          FWidth(AMap.width()),
          FHeight(AMap.height()),
          FEntryWidth(AreaCenter::EntryWidth(FWidth, FHeight)),
          FRowFirst(size_t(FHeight) + 2, std::numeric_limits<qint32>::max()),
          FRowLast(size_t(FHeight) + 2, std::numeric_limits<qint32>::min())
    {
        FReported.reserve(4096);
    }

    // Labels the picture; the labels end up in Labels(), LabelBytes() wide.
    void Run()
    {
        const quint64 pixels = quint64(FWidth) * quint64(FHeight);
        FLabels = AllocateMapBuffer(pixels * 2, true);
        FLabelBytes = 2;
        if (!Label<quint16>()) {
            // More than 65535 patches: go on with 32-bit labels.
            TMapBuffer wide = AllocateMapBuffer(pixels * 4);
            const quint16 *narrow = reinterpret_cast<const quint16 *>(FLabels.get());
            quint32 *target = reinterpret_cast<quint32 *>(wide.get());
            for (quint64 i = 0; i < pixels; ++i)
                target[i] = narrow[i];
            FLabels = std::move(wide);
            FLabelBytes = 4;
            Label<quint32>();
        }
        FMask.reset();
        if (FCount < 256 && FLabelBytes == 2) {
            // Narrowed in place: each byte lands at or before the label it came from.
            quint8 *bytes = FLabels.get();
            for (quint64 i = 0; i < pixels; ++i)
                bytes[i] = quint8(qFromLittleEndian<quint16>(bytes + 2 * i));
            ShrinkMapBuffer(FLabels, pixels);
            FLabelBytes = 1;
        }
        ShrinkMapBuffer(FTable, quint64(FCount) * quint64(FEntryWidth));
    }

    qint32 Width() const { return FWidth; }
    qint32 Height() const { return FHeight; }
    int LabelBytes() const { return FLabelBytes; }
    TMapBuffer &Labels() { return FLabels; }
    qint32 Count() const { return FCount; }
    int EntryWidth() const { return FEntryWidth; }
    TMapBuffer &Table() { return FTable; }

private:
    // The mask covers the patch's rectangle only, rows of its width, so a
    // map of small patches touches a few kilobytes of it.
    quint8 *MaskRow(qint32 Y) { return FMask.get() + qint64(Y - FTop) * FMaskWidth; }

    void Mark(qint32 X, qint32 Y, quint8 AValue)
    {
        MaskRow(Y)[X - FLeft] = AValue;
        qint32 &first = FRowFirst[size_t(Y + 1)];
        qint32 &last = FRowLast[size_t(Y + 1)];
        first = std::min(first, X);
        last = std::max(last, X);
    }

    // Labels from where the last call stopped; false when a label would not
    // fit TLabel (the pixel is then labelled by the next call).
    template <typename TLabel>
    bool Label()
    {
        TLabel *labels = reinterpret_cast<TLabel *>(FLabels.get());
        const TToneGrid<TLabel> tone{FBits, FBytesPerLine, FColourMask, labels, FWidth, FHeight, &FRows};
        const AreaTracer::TGrid<TLabel> areas{labels, FWidth, FHeight};
        for (; FY < FHeight; ++FY, FX = 0) {
            FRows.Need(FY);
            TLabel *row = labels + qint64(FY) * FWidth;
            const quint32 *colours = tone.ColourRow(FY);
            for (FX = NextUnlabelled(row, colours, FColourMask, FX, FWidth); FX < FWidth;
                 FX = NextUnlabelled(row, colours, FColourMask, FX + 1, FWidth)) {
                if (quint64(FCount) >= quint64(std::numeric_limits<TLabel>::max())) {
                    if (sizeof(TLabel) == 2)
                        return false;
                    throw ENotSupportedException(MapTexts::TooManyPatches());
                }
                if (FCount == std::numeric_limits<qint32>::max() - 1)
                    throw ENotSupportedException(MapTexts::TooManyPatches());
                const TLabel label = TLabel(FCount + 1);
                LabelPatch(tone, labels, FX, FY, Colour(colours[FX], FColourMask), label);
                StoreCenter(AreaCenter::Find(areas, qint32(label), FLeft, FTop, FRight, FBottom));
                ++FCount;
            }
        }
        return true;
    }

    template <typename TLabel>
    void LabelPatch(const TToneGrid<TLabel> &ATone, TLabel *ALabels, qint32 X, qint32 Y, qint32 AColour, TLabel ALabel)
    {
        // One trace: the rectangle (outside positions, also beyond the
        // picture) and the mask.
        FReported.clear();
        FLeft = FWidth + 1;
        FTop = FHeight + 1;
        FRight = -1;
        FBottom = -1;
        AreaTracer::Trace(ATone, X, Y, true, [&](qint32 AX, qint32 AY, TDirection ADirection) {
            FReported.push_back(TReported{AX, AY, int(ADirection)});
            FRight = std::max(FRight, AX);
            FBottom = std::max(FBottom, AY);
            FLeft = std::min(FLeft, AX);
            FTop = std::min(FTop, AY);
            return true;
        });
        FMaskWidth = FRight - FLeft + 1;
        const quint64 cells = quint64(FMaskWidth) * quint64(FBottom - FTop + 1);
        if (cells > FMaskCapacity) {
            // Cells are cleared after each patch, so a new block starts zeroed.
            FMaskCapacity = std::max(cells, 2 * FMaskCapacity);
            FMask = AllocateMapBuffer(FMaskCapacity, true);
        }
        for (const TReported &r : FReported) {
            Mark(r.X, r.Y, MaskOutside);
            // One step clockwise from the facing direction: the edge pixel.
            const int inward = (r.Direction + 1) & 3;
            Mark(r.X + AreaTracer::StepX[inward], r.Y + AreaTracer::StepY[inward], MaskEdge);
        }

        // Rows between the first and the last of the rectangle: inside from
        // an edge cell right after an outside cell to the next outside cell.
        // Only the marked cells change the state, so only they are visited.
        const auto labelSpan = [&](qint32 ARow, qint32 AFrom, qint32 ATo) {
            AFrom = std::max(AFrom, 0);
            ATo = std::min(ATo, FWidth - 1);
            if (AFrom <= ATo)
                LabelSpan(ALabels + qint64(ARow) * FWidth, ATone.ColourRow(ARow), FColourMask, AFrom, ATo, AColour,
                          ALabel);
        };
        for (qint32 ry = FTop + 1; ry <= FBottom - 1; ++ry) {
            const qint32 first = FRowFirst[size_t(ry + 1)];
            const qint32 last = FRowLast[size_t(ry + 1)];
            if (first > last)
                continue;
            bool inside = false;
            qint32 entry = std::numeric_limits<qint32>::min();
            qint32 spanStart = 0;
            const quint8 *row = MaskRow(ry);
            const auto next = [&](qint32 AFrom) { return FLeft + NextMark(row, AFrom - FLeft, last - FLeft); };
            for (qint32 cx = next(first); cx <= last; cx = next(cx + 1)) {
                if (row[cx - FLeft] == MaskOutside) {
                    if (inside)
                        labelSpan(ry, spanStart, cx - 1);
                    inside = false;
                    entry = cx + 1;
                } else if (!inside && entry == cx) {
                    inside = true;
                    spanStart = cx;
                }
            }
            if (inside)
                labelSpan(ry, spanStart, FRight);
        }

        for (const TReported &r : FReported) {
            MaskRow(r.Y)[r.X - FLeft] = 0;
            const int inward = (r.Direction + 1) & 3;
            MaskRow(r.Y + AreaTracer::StepY[inward])[r.X + AreaTracer::StepX[inward] - FLeft] = 0;
        }
        for (qint32 ry = FTop; ry <= FBottom; ++ry) {
            FRowFirst[size_t(ry + 1)] = std::numeric_limits<qint32>::max();
            FRowLast[size_t(ry + 1)] = std::numeric_limits<qint32>::min();
        }
    }

    // Appends a centre in the table's entry layout (half the entry per
    // coordinate, X first, little-endian).
    void StoreCenter(const QPoint &ACenter)
    {
        const quint64 offset = quint64(FCount) * quint64(FEntryWidth);
        if (offset + quint64(FEntryWidth) > FTableCapacity) {
            FTableCapacity = std::max<quint64>(4096, FTableCapacity * 2);
            GrowMapBuffer(FTable, FTableCapacity);
        }
        quint8 *entry = FTable.get() + offset;
        switch (FEntryWidth) {
        case 2:
            entry[0] = quint8(ACenter.x());
            entry[1] = quint8(ACenter.y());
            break;
        case 4:
            qToLittleEndian<quint16>(quint16(ACenter.x()), entry);
            qToLittleEndian<quint16>(quint16(ACenter.y()), entry + 2);
            break;
        default:
            qToLittleEndian<qint32>(ACenter.x(), entry);
            qToLittleEndian<qint32>(ACenter.y(), entry + 4);
            break;
        }
    }

    TRowsThere FRows;
    const uchar *FBits;
    qsizetype FBytesPerLine;
    quint32 FColourMask;
    qint32 FWidth;
    qint32 FHeight;
    int FEntryWidth;
    qint32 FMaskWidth = 0;
    quint64 FMaskCapacity = 0;
    TMapBuffer FMask;
    std::vector<qint32> FRowFirst;
    std::vector<qint32> FRowLast;
    std::vector<TReported> FReported;
    TMapBuffer FLabels;
    int FLabelBytes = 2;
    TMapBuffer FTable;
    quint64 FTableCapacity = 0;
    qint32 FCount = 0;
    qint32 FX = 0;
    qint32 FY = 0;
    qint32 FLeft = 0;
    qint32 FTop = 0;
    qint32 FRight = 0;
    qint32 FBottom = 0;
};

} // namespace

void TBitMapFileDataHelper::Build(TBitMapFileData &ABitMap, const QImage &AMap, quint32 AColourMask,
                                  TArrivingRows *AArriving)
{
    ABitMap.Clear();
    TLabelling labelling(AMap, AColourMask, AArriving);
    labelling.Run();
    ABitMap.FWidth = labelling.Width();
    ABitMap.FHeight = labelling.Height();
    ABitMap.FBytesPerPixel = quint8(labelling.LabelBytes());
    ABitMap.FBitMap = std::move(labelling.Labels());
    ABitMap.FProcessedBytesPerArea = labelling.EntryWidth();
    ABitMap.FAreasCount = labelling.Count();
    ABitMap.FProcessedData = std::move(labelling.Table());
}

void TBitMapFileDataHelper::SetMap(TBitMapFileData &ABitMap, const QImage &AMap)
{
    QImage converted;
    const QImage *map = &AMap;
    quint32 colourMask = 0x00FFFFFFu;
    switch (AMap.format()) {
    case QImage::Format_RGB32:
        break;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        colourMask = 0xFFFFFFFFu;
        break;
    default:
        converted = AMap.convertToFormat(QImage::Format_RGB32);
        map = &converted;
        break;
    }

    Build(ABitMap, *map, colourMask, nullptr);
}

void TBitMapFileDataHelper::SetMap(TBitMapFileData &ABitMap, const QImage &AMap, TArrivingRows &ARows)
{
    Q_ASSERT(AMap.format() == QImage::Format_RGB32);
    Build(ABitMap, AMap, 0x00FFFFFFu, &ARows);
}

namespace {

// Rows a waiting labeller lets the decoder give before it is woken: it
// labels faster than rows are decoded, and a wake-up per row would cost a
// system call on both sides of each row.
constexpr qint32 RowsPerWakeUp = 64;

} // namespace

void TArrivingRows::Arrived(qint32 ACount)
{
    FCount.store(ACount);
    if (ACount >= FWanted.load())
        FCount.notify_all();
}

void TArrivingRows::Failed(const QString &AReason)
{
    FReason = AReason;
    FFailed.store(true);
    // Whoever waits wakes up to see it.
    FCount.store(std::numeric_limits<qint32>::max());
    FCount.notify_all();
}

qint32 TArrivingRows::WaitFor(qint32 ARow)
{
    qint32 count = FCount.load();
    if (count <= ARow) {
        // Told before the count is looked at again: the decoder either sees
        // it after its own store, or the look sees that store.
        FWanted.store(std::min(ARow + RowsPerWakeUp, FRows));
        for (count = FCount.load(); count <= ARow; count = FCount.load())
            FCount.wait(count);
        FWanted.store(std::numeric_limits<qint32>::max());
    }
    if (FFailed.load())
        throw EReadError(FReason);
    return count;
}
