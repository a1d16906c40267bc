#include "map/ToneMapPng.h"

#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "map/MapBuffer.h"
#include "map/MapTexts.h"
#include "support/Exceptions.h"

#include <QImageReader>
#include <QSemaphore>
#include <QThreadPool>

#include <png.h>

#include <atomic>
#include <csetjmp>
#include <cstring>

namespace {

// libpng reports errors by a long jump to the setjmp of the call that
// failed: the functions holding one keep nothing with a destructor in
// their frames, and tell failure by their result.
struct TDecoder
{
    const uchar *Data = nullptr;
    size_t Size = 0;
    size_t Offset = 0;
    png_structp Png = nullptr;
    png_infop Info = nullptr;
    png_uint_32 Width = 0;
    png_uint_32 Height = 0;
    int BitDepth = 0;
    int ColourType = 0;
    int Interlace = 0;
    bool Transparent = false;
    char Reason[200] = {};

    explicit TDecoder(const QByteArray &AFile)
        : Data(reinterpret_cast<const uchar *>(AFile.constData())), Size(size_t(AFile.size()))
    {
        Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, OnError, OnWarning);
        if (Png)
            Info = png_create_info_struct(Png);
    }
    ~TDecoder() { png_destroy_read_struct(&Png, &Info, nullptr); }
    TDecoder(const TDecoder &) = delete;
    TDecoder &operator=(const TDecoder &) = delete;

    static void OnError(png_structp APng, png_const_charp AMessage)
    {
        auto *decoder = static_cast<TDecoder *>(png_get_error_ptr(APng));
        qstrncpy(decoder->Reason, AMessage, sizeof(decoder->Reason));
        png_longjmp(APng, 1);
    }
    static void OnWarning(png_structp, png_const_charp) {}
    static void OnRead(png_structp APng, png_bytep ATarget, size_t ALength)
    {
        auto *decoder = static_cast<TDecoder *>(png_get_io_ptr(APng));
        if (decoder->Size - decoder->Offset < ALength)
            png_error(APng, "the file ends early");
        std::memcpy(ATarget, decoder->Data + decoder->Offset, ALength);
        decoder->Offset += ALength;
    }

    bool ReadHeader()
    {
        if (!Info)
            return false;
        if (setjmp(png_jmpbuf(Png)))
            return false;
        png_set_read_fn(Png, this, OnRead);
        // As Qt's reader: files whose zlib header names too small a window
        // are read all the same.
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
        png_set_option(Png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
        png_read_info(Png, Info);
        png_get_IHDR(Png, Info, &Width, &Height, &BitDepth, &ColourType, &Interlace, nullptr, nullptr);
        Transparent = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
        return true;
    }

    bool Takes() const
    {
        // Beyond the largest map, or the readers' own limit (a header may
        // claim any size), Qt's reader says what it says of such a file.
        const qint64 bytes = qint64(Width) * qint64(Height) * 4;
        return BitDepth == 8 && ColourType == PNG_COLOR_TYPE_RGB && Interlace == PNG_INTERLACE_NONE && !Transparent &&
               Width > 0 && Height > 0 && Width <= quint32(TBitMapFileData::MaxMapSide) &&
               Height <= quint32(TBitMapFileData::MaxMapSide) && bytes <= qint64(QImageReader::allocationLimit()) << 20;
    }

    // The rows as Format_RGB32 (blue, green, red, 255), each told to ARows
    // as it is there; stops early when ACancel is set.
    bool ReadRows(uchar *ABits, qsizetype ABytesPerLine, TArrivingRows &ARows, const std::atomic<bool> &ACancel)
    {
        if (setjmp(png_jmpbuf(Png)))
            return false;
        png_set_bgr(Png);
        png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
        png_read_update_info(Png, Info);
        for (png_uint_32 y = 0; y < Height; ++y) {
            if (ACancel.load(std::memory_order_relaxed))
                return true;
            png_read_row(Png, ABits + qsizetype(y) * ABytesPerLine, nullptr);
            ARows.Arrived(qint32(y + 1));
        }
        // The chunks after the pixels, as Qt's reader reads them: a file
        // damaged there is refused as that reader refuses it.
        png_read_end(Png, nullptr);
        return true;
    }
};

} // namespace

bool ToneMapPng::Takes(const QByteArray &AFile)
{
    if (!AFile.startsWith("\x89PNG\r\n\x1a\n"))
        return false;
    TDecoder decoder(AFile);
    return decoder.ReadHeader() && decoder.Takes();
}

void ToneMapPng::Read(const QByteArray &AFile, QImage &AToneMap, TBitMapFileData &ABitMap)
{
    TDecoder decoder(AFile);
    if (!decoder.ReadHeader())
        throw EReadError(MapTexts::PictureUnreadable(QString::fromLatin1(decoder.Reason)));
    if (!decoder.Takes())
        throw EReadError(MapTexts::PictureUnreadable(QStringLiteral("not an 8-bit RGB PNG of a map's size")));
    QImage picture(int(decoder.Width), int(decoder.Height), QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    // A fresh picture of a large map would cost a page fault per 4 KB.
    AdviseHugePages(picture.bits(), quint64(picture.sizeInBytes()));

    TArrivingRows rows(picture.height());
    std::atomic<bool> cancel {false};
    bool decoded = false;
    QSemaphore finished;
    uchar *bits = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const auto decode = [&] {
        decoded = decoder.ReadRows(bits, bytesPerLine, rows, cancel);
        if (!decoded)
            rows.Failed(MapTexts::PictureUnreadable(QString::fromLatin1(decoder.Reason)));
        finished.release();
    };
    // Without an idle pool thread the rows are all decoded first.
    const bool beside = QThreadPool::globalInstance()->tryStart(decode);
    if (!beside)
        decode();
    // The decoder writes into the picture and reads the file: it ends
    // before they go, also when the labelling fails.
    struct TJoin {
        std::atomic<bool> &Cancel;
        QSemaphore &Finished;
        bool Beside;
        ~TJoin()
        {
            Cancel = true;
            if (Beside)
                Finished.acquire();
        }
    };
    TBitMapFileData bitmap;
    {
        TJoin join {cancel, finished, beside};
        TBitMapFileDataHelper::SetMap(bitmap, picture, rows);
    }
    if (!decoded)
        throw EReadError(MapTexts::PictureUnreadable(QString::fromLatin1(decoder.Reason)));
    AToneMap = std::move(picture);
    ABitMap = std::move(bitmap);
}
