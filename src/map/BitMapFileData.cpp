#include "map/BitMapFileData.h"

#include "map/AreaCenter.h"
#include "map/AreaTracer.h"
#include "map/MapTexts.h"
#include "map/PixelRuns.h"
#include "support/Exceptions.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Pixel and centre buffers are the file's bytes as they are.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the bitmap buffers are little-endian");

namespace {

constexpr int HeaderSize = 14;
constexpr qint32 MaxMapSide = TBitMapFileData::MaxMapSide;
constexpr quint64 MaxMapPixels = quint64(MaxMapSide) * quint64(MaxMapSide);
constexpr int BlockSize = 6;
constexpr size_t ChunkSize = size_t(1) << 18;

std::atomic<quint64> BufferLimit{0};

// The stream being read, the name the user knows it by (empty when the
// caller gave none) and how far it was read: every error says where.
struct TSource
{
    QIODevice &Stream;
    QString Name;
    quint64 Offset = 0;
};

QString Located(const TSource &ASource, const QString &AText)
{
    return ASource.Name.isEmpty() ? AText : ASource.Name + QStringLiteral(": ") + AText;
}

[[noreturn]] void Raise(const TSource &ASource, const QString &AText)
{
    throw EBaseException(Located(ASource, AText));
}

[[noreturn]] void Raise(const QString &AText)
{
    throw EBaseException(AText);
}

// AWhat was expected at AOffset; the data end at AEnd.
[[noreturn]] void RaiseReadError(const TSource &ASource, const QString &AWhat, quint64 AOffset, quint64 AEnd)
{
    throw EReadError(Located(ASource, MapTexts::StreamReadError(AWhat, AOffset, AEnd)));
}

void ReadExact(TSource &ASource, void *AData, quint64 ASize, const QString &AWhat)
{
    const quint64 start = ASource.Offset;
    char *data = static_cast<char *>(AData);
    while (ASize > 0) {
        const qint64 got = ASource.Stream.read(data, qint64(std::min<quint64>(ASize, quint64(1) << 30)));
        if (got <= 0)
            RaiseReadError(ASource, AWhat, start, ASource.Offset);
        data += got;
        ASize -= quint64(got);
        ASource.Offset += quint64(got);
    }
}

void WriteExact(QIODevice &AStream, const void *AData, quint64 ASize)
{
    const char *data = static_cast<const char *>(AData);
    while (ASize > 0) {
        const qint64 done = AStream.write(data, qint64(std::min<quint64>(ASize, quint64(1) << 30)));
        if (done <= 0)
            throw EInOutError(MapTexts::StreamWriteError());
        data += done;
        ASize -= quint64(done);
    }
}

// Refuses a buffer the machine cannot hold, before asking for it.
void CheckBufferSize(const TSource &ASource, quint64 ABytes, const QString &AWhat)
{
    if (ABytes < (quint64(16) << 20) && BufferLimit.load() == 0)
        return;
    const quint64 limit = BufferLimit.load() ? BufferLimit.load() : AvailableMemory();
    if (ABytes > limit)
        Raise(ASource, QStringLiteral("bt file too large: %1 needs %2 bytes, only %3 bytes of memory are available")
                           .arg(AWhat)
                           .arg(ABytes)
                           .arg(limit));
}

// ABytes of the stream into a new buffer. From a stream of unknown size a
// large table is read in chunks first, so a header that claims more than
// the stream holds fails at its end instead of taking that much memory.
TMapBuffer ReadTable(TSource &ASource, quint64 ABytes, bool AUnknownSize, const QString &AWhat)
{
    if (!AUnknownSize || ABytes <= ChunkSize) {
        TMapBuffer table = AllocateMapBuffer(ABytes);
        ReadExact(ASource, table.get(), ABytes, AWhat);
        return table;
    }
    const quint64 start = ASource.Offset;
    std::vector<quint8> staged;
    while (staged.size() < ABytes) {
        const size_t have = staged.size();
        staged.resize(have + size_t(std::min<quint64>(ChunkSize, ABytes - have)));
        const qint64 got = ASource.Stream.read(reinterpret_cast<char *>(staged.data() + have), qint64(staged.size() - have));
        if (got <= 0)
            RaiseReadError(ASource, AWhat, start, ASource.Offset);
        staged.resize(have + size_t(got));
        ASource.Offset += quint64(got);
    }
    TMapBuffer table = AllocateMapBuffer(ABytes);
    std::memcpy(table.get(), staged.data(), size_t(ABytes));
    return table;
}

// Bytes left in a stream that knows its size; -1 when it cannot tell.
qint64 BytesLeft(QIODevice &AStream)
{
    return AStream.isSequential() ? -1 : AStream.size() - AStream.pos();
}

// Reads run-length packets through a block buffer instead of one small read
// per packet.
class TChunkReader
{
public:
    explicit TChunkReader(TSource &ASource)
        : FSource(ASource), FBuffer(ChunkSize), FStart(ASource.Offset)
    {
    }

    // Offset in the file of the next byte handed out.
    quint64 Offset() const { return FStart + FPos; }
    const TSource &Source() const { return FSource; }

    template <typename T>
    T Get()
    {
        if (FEnd - FPos < sizeof(T))
            Refill(sizeof(T));
        T value;
        std::memcpy(&value, FBuffer.data() + FPos, sizeof(T));
        FPos += sizeof(T);
        return qFromLittleEndian(value);
    }

    void Read(void *AData, quint64 ASize)
    {
        const size_t take = size_t(std::min<quint64>(ASize, FEnd - FPos));
        const quint64 offset = Offset();
        std::memcpy(AData, FBuffer.data() + FPos, take);
        FPos += take;
        if (ASize > take) {
            // Straight from the stream: the buffer is empty and stays so.
            FSource.Offset = FStart + FEnd;
            try {
                ReadExact(FSource, static_cast<char *>(AData) + take, ASize - take, PacketText());
            } catch (const EReadError &) {
                RaiseReadError(FSource, PacketText(), offset, FSource.Offset);
            }
            FStart += FEnd + (ASize - take);
            FPos = FEnd = 0;
        }
    }

    bool Consumed() const { return FPos == FEnd; }
    const quint8 *Cursor() const { return reinterpret_cast<const quint8 *>(FBuffer.data()) + FPos; }
    const quint8 *End() const { return reinterpret_cast<const quint8 *>(FBuffer.data()) + FEnd; }
    void SetCursor(const quint8 *ACursor) { FPos = size_t(ACursor - Cursor()) + FPos; }

private:
    static QString PacketText() { return QStringLiteral("a run-length packet"); }

    void Refill(size_t ANeed)
    {
        std::memmove(FBuffer.data(), FBuffer.data() + FPos, FEnd - FPos);
        FStart += FPos;
        FEnd -= FPos;
        FPos = 0;
        while (FEnd < ANeed) {
            const qint64 got = FSource.Stream.read(FBuffer.data() + FEnd, qint64(FBuffer.size() - FEnd));
            if (got <= 0)
                RaiseReadError(FSource, PacketText(), FStart, FStart + FEnd);
            FEnd += size_t(got);
        }
        FSource.Offset = FStart + FEnd;
    }

    TSource &FSource;
    std::vector<char> FBuffer;
    quint64 FStart; // file offset of FBuffer[0]
    size_t FPos = 0;
    size_t FEnd = 0;
};

class TChunkWriter
{
public:
    explicit TChunkWriter(QIODevice &AStream)
        : FStream(AStream), FBuffer(ChunkSize)
    {
    }

    template <typename T>
    void Put(T AValue)
    {
        if (FBuffer.size() - FUsed < sizeof(T))
            Flush();
        AValue = qToLittleEndian(AValue);
        std::memcpy(FBuffer.data() + FUsed, &AValue, sizeof(T));
        FUsed += sizeof(T);
    }

    void Write(const void *AData, quint64 ASize)
    {
        if (ASize > FBuffer.size() - FUsed) {
            Flush();
            if (ASize >= FBuffer.size()) {
                WriteExact(FStream, AData, ASize);
                return;
            }
        }
        // ASize < ChunkSize here; the mask lets the compiler see it too.
        const size_t size = size_t(ASize) & (ChunkSize - 1);
        std::memcpy(FBuffer.data() + FUsed, AData, size);
        FUsed += size;
    }

    void Flush()
    {
        WriteExact(FStream, FBuffer.data(), FUsed);
        FUsed = 0;
    }

private:
    QIODevice &FStream;
    std::vector<char> FBuffer;
    size_t FUsed = 0;
};

template <typename T>
constexpr quint64 PacketLimit()
{
    return quint64(1) << (8 * sizeof(T) - 1);
}

// Bytes behind the pixels that run fills may overwrite.
constexpr quint64 FillSlack = 256;

// Fills ACount pixels with AValue. Tone maps give hundreds of thousands of
// short runs; a fixed burst of 256 bytes for each of them avoids a
// mispredicted loop exit per run. The burst and the 16-byte steps behind it
// may reach past the run, into pixels that later packets write or into the
// buffer's slack.
template <typename T>
inline void FillRun(T *ATarget, quint64 ACount, T AValue)
{
#ifdef __SSE2__
    __m128i pattern;
    if constexpr (sizeof(T) == 1)
        pattern = _mm_set1_epi8(char(AValue));
    else if constexpr (sizeof(T) == 2)
        pattern = _mm_set1_epi16(short(AValue));
    else
        pattern = _mm_set1_epi32(int(AValue));
    quint8 *target = reinterpret_cast<quint8 *>(ATarget);
    for (int i = 0; i < int(FillSlack); i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + i), pattern);
    const quint64 bytes = ACount * sizeof(T);
    if (bytes > FillSlack) {
        quint8 *const end = target + bytes;
        for (target += FillSlack; target < end; target += 16)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(target), pattern);
    }
#else
    std::fill_n(ATarget, ACount, AValue);
#endif
}

// A packet running past the last pixel would write beyond the buffer.
[[noreturn]] void RaisePacketTooLong(const TChunkReader &AReader, quint64 AOffset)
{
    Raise(AReader.Source(), QStringLiteral("%1: the run-length packet at offset %2 runs past the last pixel")
                                .arg(MapTexts::Corrupted())
                                .arg(AOffset));
}

template <typename T>
void DecodeRle(TChunkReader &AReader, T *APixels, quint64 ACount)
{
    constexpr T RunFlag = T(PacketLimit<T>());
    constexpr T CountMask = T(~RunFlag);
    T *out = APixels;
    T *const outEnd = APixels + ACount;
    while (out < outEnd) {
        // Packets wholly in the reader's buffer, with the cursor in locals.
        const quint8 *cursor = AReader.Cursor();
        const quint8 *const end = AReader.End();
        while (out < outEnd && size_t(end - cursor) >= 2 * sizeof(T)) {
            const T control = qFromLittleEndian<T>(cursor);
            const quint64 count = quint64(T(control & CountMask)) + 1;
            if (count > quint64(outEnd - out)) {
                AReader.SetCursor(cursor);
                RaisePacketTooLong(AReader, AReader.Offset());
            }
            if (control & RunFlag) {
                FillRun(out, count, qFromLittleEndian<T>(cursor + sizeof(T)));
                cursor += 2 * sizeof(T);
            } else {
                const quint64 bytes = count * sizeof(T);
                if (quint64(end - cursor) - sizeof(T) < bytes)
                    break;
                std::memcpy(out, cursor + sizeof(T), size_t(bytes));
                cursor += sizeof(T) + bytes;
            }
            out += count;
        }
        AReader.SetCursor(cursor);
        if (out >= outEnd)
            break;
        // A packet across the buffer's end goes through the reader.
        const quint64 packet = AReader.Offset();
        const T control = AReader.Get<T>();
        const quint64 count = quint64(T(control & CountMask)) + 1;
        if (count > quint64(outEnd - out))
            RaisePacketTooLong(AReader, packet);
        if (control & RunFlag)
            FillRun(out, count, AReader.Get<T>());
        else
            AReader.Read(out, count * sizeof(T));
        out += count;
    }
}

// The packets the writer's run/plain state machine produces, found run by
// run instead of pixel by pixel: a run of L >= 2 equal pixels becomes run
// packets of at most M pixels, a single pixel left over from a cut joins the
// plain pixels, and plain pixels are written in packets of at most M.
template <typename T>
void EncodeRle(TChunkWriter &AWriter, const T *APixels, quint64 ACount)
{
    constexpr quint64 M = PacketLimit<T>();
    quint64 plainStart = 0, plainCount = 0;
    const auto writePlain = [&] {
        AWriter.Put<T>(T(plainCount - 1));
        AWriter.Write(APixels + plainStart, plainCount * sizeof(T));
        plainCount = 0;
    };
    const auto writeRun = [&](quint64 ALength, T AValue) {
        AWriter.Put<T>(T(M | (ALength - 1)));
        AWriter.Put<T>(AValue);
    };
    quint64 i = 0;
    while (i < ACount) {
        const quint64 end = RunEnd(APixels, i, ACount);
        quint64 length = end - i;
        if (length == 1) {
            if (plainCount == M)
                writePlain();
            if (plainCount == 0)
                plainStart = i;
            ++plainCount;
        } else {
            if (plainCount)
                writePlain();
            while (length > M) {
                writeRun(M, APixels[i]);
                length -= M;
            }
            if (length >= 2) {
                writeRun(length, APixels[i]);
            } else {
                plainStart = end - 1;
                plainCount = 1;
            }
        }
        i = end;
    }
    if (plainCount)
        writePlain();
}

void CutOffBehind(QIODevice &AStream)
{
    const qint64 end = AStream.pos();
    if (auto file = qobject_cast<QFileDevice *>(&AStream)) {
        if (file->size() > end && !file->resize(end))
            throw EInOutError(MapTexts::StreamWriteError());
    } else if (auto buffer = qobject_cast<QBuffer *>(&AStream)) {
        buffer->buffer().truncate(end);
    } else if (!AStream.isSequential() && AStream.size() > end) {
        throw EInOutError(MapTexts::StreamCannotBeCut());
    }
}

} // namespace

void TBitMapFileData::SetBufferLimit(quint64 ABytes)
{
    BufferLimit.store(ABytes);
}

TBitMapFileData::TBitMapFileData(TBitMapFileData &&AOther) noexcept
{
    *this = std::move(AOther);
}

TBitMapFileData &TBitMapFileData::operator=(TBitMapFileData &&AOther) noexcept
{
    if (this == &AOther)
        return *this;
    FHeight = std::exchange(AOther.FHeight, 0);
    FWidth = std::exchange(AOther.FWidth, 0);
    FBytesPerPixel = std::exchange(AOther.FBytesPerPixel, quint8(0));
    FFileVersion = std::exchange(AOther.FFileVersion, quint8(0));
    FFileRLE = std::exchange(AOther.FFileRLE, false);
    FBitMap = std::move(AOther.FBitMap);
    FBitMapBytes = std::exchange(AOther.FBitMapBytes, quint64(0));
    FProcessedBytesPerArea = std::exchange(AOther.FProcessedBytesPerArea, 0);
    FAreasCount = std::exchange(AOther.FAreasCount, 0);
    FProcessedData = std::move(AOther.FProcessedData);
    return *this;
}

void TBitMapFileData::Clear()
{
    FHeight = 0;
    FWidth = 0;
    FBytesPerPixel = 0;
    FFileVersion = 0;
    FFileRLE = false;
    FBitMap.reset();
    FBitMapBytes = 0;
    FProcessedBytesPerArea = 0;
    FAreasCount = 0;
    FProcessedData.reset();
}

void TBitMapFileData::LoadFromStream(QIODevice &AStream, const QString &AFileName)
{
    TSource source{AStream, AFileName};
    quint8 header[HeaderSize];
    ReadExact(source, header, HeaderSize, QStringLiteral("a header of %1 bytes").arg(HeaderSize));
    const QByteArray magic(reinterpret_cast<const char *>(header), qstrnlen(reinterpret_cast<const char *>(header), 4));
    if (magic != "GBM")
        Raise(source, MapTexts::WrongFormat());
    const quint8 version = header[13];
    if (version > 2)
        Raise(source, MapTexts::WrongVersion());
    const qint32 width = qFromLittleEndian<qint32>(header + 4);
    const qint32 height = qFromLittleEndian<qint32>(header + 8);
    const quint8 bytesPerPixel = header[12];

    // Reading a map of the same size again reuses the pixel buffer: fresh
    // memory costs page faults that take longer than the decoding.
    TMapBuffer previous = std::move(FBitMap);
    const quint64 previousBytes = FBitMapBytes;
    Clear();
    try {
        if (width < 0 || height < 0)
            Raise(source, QStringLiteral("%1: a size of %2 x %3 pixels").arg(MapTexts::Corrupted()).arg(width).arg(height));
        const quint64 pixelCount = quint64(width) * quint64(height);
        // Far beyond any game map; a header of a few bytes must not make
        // the reader ask for gigabytes. Long strips are fine.
        if (pixelCount > MaxMapPixels)
            Raise(source, QStringLiteral("bt file too large: %1 x %2 pixels, a map may have at most %3 x %3 = %4 pixels")
                              .arg(width)
                              .arg(height)
                              .arg(MaxMapSide)
                              .arg(MaxMapPixels));
        // An empty bitmap (as a new object writes it) has no pixel size.
        if (bytesPerPixel != 1 && bytesPerPixel != 2 && bytesPerPixel != 4 && pixelCount > 0)
            Raise(source, QStringLiteral("bt file has an unsupported pixel size of %1 bytes").arg(bytesPerPixel));
        const quint64 pixelBytes = pixelCount * bytesPerPixel;

        quint8 entryWidth = 0;
        bool rle = false;
        qint32 areasCount = 0;
        TMapBuffer table;
        if (version == 2) {
            quint8 block[BlockSize];
            ReadExact(source, block, BlockSize, QStringLiteral("the area block of %1 bytes").arg(BlockSize));
            entryWidth = block[0];
            rle = block[1] != 0;
            areasCount = qFromLittleEndian<qint32>(block + 2);
            // Areas without pixels are allowed (the stored table proves the
            // count, and the loader reports them); the table must be in the
            // file, which bounds the memory it takes.
            if (areasCount < 0)
                Raise(source, QStringLiteral("%1: %2 areas in a map of %3 x %4 pixels")
                                  .arg(MapTexts::Corrupted())
                                  .arg(areasCount)
                                  .arg(width)
                                  .arg(height));
            if (areasCount > 0 && entryWidth != 2 && entryWidth != 4 && entryWidth != 8)
                Raise(source, QStringLiteral("%1: centre entries of %2 bytes at offset %3, 2, 4 or 8 expected")
                                  .arg(MapTexts::Corrupted())
                                  .arg(entryWidth)
                                  .arg(HeaderSize));
            const quint64 tableBytes = quint64(areasCount) * entryWidth;
            const QString tableText = QStringLiteral("a centre table of %1 bytes").arg(tableBytes);
            const qint64 left = BytesLeft(AStream);
            if (left >= 0 && quint64(left) < tableBytes)
                RaiseReadError(source, tableText, source.Offset, source.Offset + quint64(left));
            CheckBufferSize(source, tableBytes, QStringLiteral("a centre table of %1 areas").arg(areasCount));
            table = ReadTable(source, tableBytes, left < 0, tableText);
        }

        // The fewest bytes that can hold the pixels: a short file fails here
        // instead of after a huge allocation.
        quint64 leastBytes = pixelBytes;
        if (rle && pixelCount > 0) {
            const quint64 limit = quint64(1) << (8 * bytesPerPixel - 1);
            leastBytes = (pixelCount + limit - 1) / limit * 2 * bytesPerPixel;
        }
        const QString pixelsText = rle ? QStringLiteral("run-length packets of at least %1 bytes").arg(leastBytes)
                                       : QStringLiteral("%1 bytes of pixels").arg(pixelBytes);
        const qint64 left = BytesLeft(AStream);
        if (left >= 0 && quint64(left) < leastBytes)
            RaiseReadError(source, pixelsText, source.Offset, source.Offset + quint64(left));
        CheckBufferSize(source, pixelBytes, QStringLiteral("a map of %1 x %2 pixels").arg(width).arg(height));
        TMapBuffer pixels =
            previous && previousBytes == pixelBytes + FillSlack ? std::move(previous) : AllocateMapBuffer(pixelBytes + FillSlack);
        previous.reset();

        if (rle) {
            TChunkReader reader(source);
            switch (bytesPerPixel) {
            case 1:
                DecodeRle(reader, pixels.get(), pixelCount);
                break;
            case 2:
                DecodeRle(reader, reinterpret_cast<quint16 *>(pixels.get()), pixelCount);
                break;
            default:
                DecodeRle(reader, reinterpret_cast<quint32 *>(pixels.get()), pixelCount);
                break;
            }
            const bool atEnd = AStream.isSequential() ? AStream.bytesAvailable() == 0 : AStream.pos() == AStream.size();
            if (!reader.Consumed() || !atEnd)
                Raise(source, QStringLiteral("%1: data after the last pixel at offset %2")
                                  .arg(MapTexts::Corrupted())
                                  .arg(reader.Offset()));
        } else {
            ReadExact(source, pixels.get(), pixelBytes, pixelsText);
        }

        FWidth = width;
        FHeight = height;
        FBytesPerPixel = bytesPerPixel;
        FFileVersion = version;
        FFileRLE = rle;
        FBitMap = std::move(pixels);
        FBitMapBytes = pixelBytes + FillSlack;
        FProcessedBytesPerArea = entryWidth;
        FAreasCount = areasCount;
        FProcessedData = std::move(table);
    } catch (...) {
        Clear();
        throw;
    }
    // Version 1 files carry no centres. Version 0 is no file this tool
    // writes; it is read the same way rather than keeping stale centres.
    if (version != 2) {
        try {
            RecreateProcessedData();
        } catch (const EBaseException &E) {
            if (AFileName.isEmpty())
                throw;
            throw EBaseException(Located(source, E.Message()));
        }
    }
}

void TBitMapFileData::SaveToStream(QIODevice &AStream, bool AUseRLE) const
{
    TChunkWriter writer(AStream);
    writer.Write("GBM", 4);
    writer.Put<qint32>(FWidth);
    writer.Put<qint32>(FHeight);
    writer.Put<quint8>(FBytesPerPixel);
    writer.Put<quint8>(2);
    writer.Put<quint8>(quint8(FProcessedBytesPerArea));
    writer.Put<quint8>(AUseRLE ? 255 : 0);
    writer.Put<qint32>(FAreasCount);
    const quint64 tableBytes = FAreasCount > 0 && FProcessedBytesPerArea > 0
                                   ? quint64(FAreasCount) * quint64(FProcessedBytesPerArea)
                                   : 0;
    if (tableBytes) {
        if (FProcessedData) {
            writer.Write(FProcessedData.get(), tableBytes);
        } else {
            for (quint64 i = 0; i < tableBytes; ++i)
                writer.Put<quint8>(0);
        }
    }

    const quint64 pixelCount = FBitMap && FWidth > 0 && FHeight > 0 ? quint64(FWidth) * quint64(FHeight) : 0;
    if (!AUseRLE) {
        writer.Write(FBitMap.get(), pixelCount * FBytesPerPixel);
    } else {
        // An empty bitmap has no packets at all: a packet of count -1 would
        // make the file unreadable.
        switch (FBytesPerPixel) {
        case 1:
            EncodeRle(writer, FBitMap.get(), pixelCount);
            break;
        case 2:
            EncodeRle(writer, reinterpret_cast<const quint16 *>(FBitMap.get()), pixelCount);
            break;
        case 4:
            EncodeRle(writer, reinterpret_cast<const quint32 *>(FBitMap.get()), pixelCount);
            break;
        default:
            if (pixelCount)
                throw ENotSupportedException(MapTexts::PixelsCannotBeCoded(FBytesPerPixel));
        }
    }
    writer.Flush();
    CutOffBehind(AStream);
}

qint32 TBitMapFileData::GetAreaAt(const QPoint &Pos) const
{
    if (!FBitMap || Pos.x() < 0 || Pos.x() >= FWidth || Pos.y() < 0 || Pos.y() >= FHeight)
        return 0;
    const qint64 index = qint64(Pos.y()) * FWidth + Pos.x();
    switch (FBytesPerPixel) {
    case 1:
        return FBitMap[index];
    case 2:
        return qFromLittleEndian<quint16>(FBitMap.get() + index * 2);
    case 4:
        return qFromLittleEndian<qint32>(FBitMap.get() + index * 4);
    default:
        return 0;
    }
}

QPoint TBitMapFileData::GetAreaCenter(qint32 Area) const
{
    if (!FProcessedData || Area < 1 || Area > FAreasCount)
        return QPoint(0, 0);
    const quint8 *entry = FProcessedData.get() + qint64(Area - 1) * FProcessedBytesPerArea;
    switch (FProcessedBytesPerArea) {
    case 2:
        return QPoint(entry[0], entry[1]);
    case 4:
        return QPoint(qFromLittleEndian<quint16>(entry), qFromLittleEndian<quint16>(entry + 2));
    case 8:
        return QPoint(qFromLittleEndian<qint32>(entry), qFromLittleEndian<qint32>(entry + 4));
    default:
        return QPoint(0, 0);
    }
}

void TBitMapFileData::SetAreaCenter(qint32 Area, qint32 X, qint32 Y)
{
    if (!FProcessedData || Area < 1 || Area > FAreasCount)
        return;
    quint8 *entry = FProcessedData.get() + qint64(Area - 1) * FProcessedBytesPerArea;
    switch (FProcessedBytesPerArea) {
    case 2:
        entry[0] = quint8(X);
        entry[1] = quint8(Y);
        break;
    case 4:
        qToLittleEndian<quint16>(quint16(X), entry);
        qToLittleEndian<quint16>(quint16(Y), entry + 2);
        break;
    case 8:
        qToLittleEndian<qint32>(X, entry);
        qToLittleEndian<qint32>(Y, entry + 4);
        break;
    default:
        break;
    }
}

quint8 *TBitMapFileData::GetScanLine(qint32 Y) const
{
    return FBitMap.get() + qint64(Y) * FWidth * FBytesPerPixel;
}

void TBitMapFileData::PathArea(qint32 X, qint32 Y, bool UseAround, const TPathAreaCallback &Callback) const
{
    AreaTracer::VisitGrid(*this, [&](const auto &AGrid) {
        AreaTracer::Trace(AGrid, X, Y, UseAround,
                          [&](qint32 AX, qint32 AY, TDirection ADirection) { return Callback(AX, AY, ADirection); });
    });
}

void TBitMapFileData::RecreateProcessedData()
{
    switch (FBitMap ? FBytesPerPixel : 0) {
    case 1:
        RecreateProcessedDataOf<quint8>();
        break;
    case 2:
        RecreateProcessedDataOf<quint16>();
        break;
    case 4:
        RecreateProcessedDataOf<qint32>();
        break;
    default:
        FProcessedBytesPerArea = AreaCenter::EntryWidth(FWidth, FHeight);
        FAreasCount = 0;
        FProcessedData.reset();
        break;
    }
}

template <typename TPixel>
void TBitMapFileData::RecreateProcessedDataOf()
{
    const TPixel *pixels = reinterpret_cast<const TPixel *>(FBitMap.get());
    const quint64 pixelCount = FWidth > 0 && FHeight > 0 ? quint64(FWidth) * quint64(FHeight) : 0;
    TPixel largest = 0;
    for (quint64 i = 0; i < pixelCount; ++i)
        largest = std::max(largest, pixels[i]);

    FProcessedBytesPerArea = AreaCenter::EntryWidth(FWidth, FHeight);
    FProcessedData.reset();
    FAreasCount = 0;
    // More areas than pixels means numbers without pixels; such a count
    // (up to 2^31 from one damaged 4-byte pixel) is not worth a table.
    if (quint64(largest) > pixelCount)
        Raise(MapTexts::NotAllAreas());
    FAreasCount = qint32(largest);
    FProcessedData = AllocateMapBuffer(quint64(FAreasCount) * quint64(FProcessedBytesPerArea), true);

    // An area is done once its first pixel in raster order gave it a centre.
    // A flag rather than the (0, 0) entry marks that, so a one-pixel area in
    // the top-left corner keeps its true centre (0, 0).
    std::vector<quint8> done(size_t(FAreasCount) + 1, 0);
    // Rows of no pixels need no visit (a damaged header may claim millions).
    for (qint32 y = 0; pixelCount > 0 && y < FHeight; ++y) {
        const TPixel *row = pixels + qint64(y) * FWidth;
        quint64 x = 0;
        while (x < quint64(FWidth)) {
            const quint64 end = RunEnd(row, x, quint64(FWidth));
            const qint32 area = qint32(row[x]);
            if (area > 0 && !done[size_t(area)]) {
                ComputeAreaCenter<TPixel>(area, qint32(x), y);
                done[size_t(area)] = 1;
            }
            x = end;
        }
    }
    for (qint32 area = 1; area <= FAreasCount; ++area)
        if (!done[size_t(area)])
            Raise(MapTexts::NotAllAreas());
}


qint32 TBitMapFileData::AreasWithoutPixel(qint32 &AFirst) const
{
    AFirst = 0;
    if (FAreasCount <= 0)
        return 0;
    std::vector<quint8> seen(size_t(FAreasCount) + 1, 0);
    const quint64 pixelCount = FBitMap && FWidth > 0 && FHeight > 0 ? quint64(FWidth) * quint64(FHeight) : 0;
    const auto scan = [&](const auto *APixels) {
        for (quint64 i = 0; i < pixelCount;) {
            const quint64 end = RunEnd(APixels, i, pixelCount);
            const qint64 area = qint64(APixels[i]);
            if (area > 0 && area <= FAreasCount)
                seen[size_t(area)] = 1;
            i = end;
        }
    };
    switch (FBytesPerPixel) {
    case 1:
        scan(FBitMap.get());
        break;
    case 2:
        scan(reinterpret_cast<const quint16 *>(FBitMap.get()));
        break;
    case 4:
        scan(reinterpret_cast<const qint32 *>(FBitMap.get()));
        break;
    default:
        break;
    }
    qint32 missing = 0;
    for (qint32 area = FAreasCount; area >= 1; --area)
        if (!seen[size_t(area)]) {
            ++missing;
            AFirst = area;
        }
    return missing;
}

template <typename TPixel>
void TBitMapFileData::ComputeAreaCenter(qint32 AArea, qint32 X, qint32 Y)
{
    const AreaTracer::TGrid<TPixel> grid{reinterpret_cast<const TPixel *>(FBitMap.get()), FWidth, FHeight};
    qint32 left = FWidth + 1, top = FHeight + 1, right = -1, bottom = -1;
    AreaTracer::Trace(grid, X, Y, true, [&](qint32 AX, qint32 AY, TDirection) {
        right = std::max(right, AX);
        bottom = std::max(bottom, AY);
        left = std::min(left, AX);
        top = std::min(top, AY);
        return true;
    });
    const QPoint center = AreaCenter::Find(grid, AArea, left, top, right, bottom);
    SetAreaCenter(AArea, center.x(), center.y());
}
