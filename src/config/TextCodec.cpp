/*
 * Converts text-file bytes to and from QString. DecodeText chooses the encoding from a byte-order
 * mark: UTF-8 goes through QStringDecoder, UTF-16 through a byte-swapping loop, and anything else
 * through iconv in the single-byte code page. EncodeText writes the chosen encoding back. Each
 * iconv conversion opens its own descriptor in the RAII wrapper TIconv, which closes it at scope
 * exit. Pure ASCII skips iconv in both directions, and a missing converter falls back to Latin-1.
 */
#include "config/TextCodec.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const char *const AnsiCodePage = "CP1251";
// QString stores its char16_t units in host byte order, so iconv must read and write UTF-16 in
// that order for the casts to result.data() and constData() to hold.
const char *const NativeUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

bool IsAscii(const char *AData, qsizetype ASize)
{
    for (qsizetype i = 0; i < ASize; ++i)
        if (static_cast<unsigned char>(AData[i]) >= 0x80)
            return false;
    return true;
}

// One conversion descriptor per call keeps the codec free of shared state.
class TIconv
{
public:
    TIconv(const char *ATo, const char *AFrom) : FHandle(iconv_open(ATo, AFrom)) {}
    ~TIconv()
    {
        if (Valid())
            iconv_close(FHandle);
    }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;
    bool Valid() const { return FHandle != iconv_t(-1); }
    iconv_t Handle() const { return FHandle; }

private:
    iconv_t FHandle;
};

QString DecodeUtf16(const char *AData, qsizetype ASize, bool ABigEndian)
{
    // The integer division drops an odd trailing byte: 5 bytes give 2 units.
    const qsizetype count = ASize / 2;
    QString result(count, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(result.data());
    for (qsizetype i = 0; i < count; ++i)
        out[i] = ABigEndian ? qFromBigEndian<quint16>(AData + 2 * i) : qFromLittleEndian<quint16>(AData + 2 * i);
    return result;
}

} // namespace

QString DecodeAnsi(const char *AData, qsizetype ASize)
{
    if (IsAscii(AData, ASize))
        return QString::fromLatin1(AData, ASize);
    // Every byte yields exactly one UTF-16 unit in a single-byte code page.
    QString result(ASize, Qt::Uninitialized);
    TIconv conv(NativeUtf16, AnsiCodePage);
    char *in = const_cast<char *>(AData);
    size_t inLeft = size_t(ASize);
    char *out = reinterpret_cast<char *>(result.data());
    // The output room is exactly two bytes per input byte, matching one unit per byte.
    size_t outLeft = size_t(ASize) * 2;
    if (!conv.Valid()) {
        // No converter installed: keep the text readable as Latin-1.
        return QString::fromLatin1(AData, ASize);
    }
    while (inLeft > 0) {
        if (iconv(conv.Handle(), &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        // Any other error ends the loop; the units converted so far are kept by the truncate
        // below.
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte the code page leaves unassigned (0x98).
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, 2);
        out += 2;
        outLeft -= 2;
        // Skipping exactly one input byte for one output unit keeps input and output counts in
        // step.
        ++in;
        --inLeft;
    }
    // The distance from the start to out, in QChar units, is the number of units written; this
    // drops any unused tail left when the loop stopped early.
    result.truncate(qsizetype((reinterpret_cast<QChar *>(out) - result.constData())));
    return result;
}

QByteArray EncodeAnsi(const QString &AText)
{
    bool ascii = true;
    for (QChar c : AText)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return AText.toLatin1();
    QByteArray result;
    result.reserve(AText.size());
    TIconv conv(AnsiCodePage, NativeUtf16);
    if (!conv.Valid())
        return AText.toLatin1();
    // Character by character, so an unencodable one (or a lone surrogate)
    // costs only itself.
    const char16_t *data = reinterpret_cast<const char16_t *>(AText.constData());
    const qsizetype size = AText.size();
    for (qsizetype i = 0; i < size;) {
        // A well-formed surrogate pair is converted as one character of two units; an unpaired
        // surrogate is passed on alone.
        const qsizetype units = (QChar::isHighSurrogate(data[i]) && i + 1 < size && QChar::isLowSurrogate(data[i + 1])) ? 2 : 1;
        if (data[i] < 0x80) {
            result.append(char(data[i]));
        } else {
            char *in = reinterpret_cast<char *>(const_cast<char16_t *>(data + i));
            size_t inLeft = size_t(units) * 2;
            char buffer[8];
            char *out = buffer;
            size_t outLeft = sizeof(buffer);
            // Resets the conversion state, so a failure on the previous character cannot carry
            // over to this one.
            iconv(conv.Handle(), nullptr, nullptr, nullptr, nullptr);
            // A failure, or a success that wrote no bytes, gives one '?' per character or pair.
            if (iconv(conv.Handle(), &in, &inLeft, &out, &outLeft) == size_t(-1) || out == buffer)
                result.append('?');
            else
                result.append(buffer, out - buffer);
        }
        i += units;
    }
    return result;
}

QString DecodeText(const QByteArray &ABytes, TTextEncoding *AEncoding)
{
    const char *data = ABytes.constData();
    const qsizetype size = ABytes.size();
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(data[i]); };
    TTextEncoding encoding = teAnsi;
    QString text;
    if (size >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        encoding = teUtf8;
        // Only the first mark is the byte-order mark: QString::fromUtf8 would
        // take a second one too, so a text beginning with U+FEFF would lose a
        // character on every read and save.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
        text = decoder.decode(QByteArrayView(data + 3, size - 3));
    } else if (size >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
        encoding = teUtf16LE;
        text = DecodeUtf16(data + 2, size - 2, false);
    } else if (size >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
        encoding = teUtf16BE;
        text = DecodeUtf16(data + 2, size - 2, true);
    } else {
        text = DecodeAnsi(data, size);
    }
    if (AEncoding)
        *AEncoding = encoding;
    return text;
}

QByteArray EncodeText(const QString &AText, TTextEncoding AEncoding)
{
    switch (AEncoding) {
    case teUtf8:
        // The three mark bytes are prepended here; DecodeText strips exactly one on reading, so a
        // text beginning with U+FEFF keeps it.
        return QByteArray("\xEF\xBB\xBF", 3) + AText.toUtf8();
    case teUtf16LE:
    case teUtf16BE: {
        const bool big = AEncoding == teUtf16BE;
        // Two mark bytes plus two bytes per UTF-16 unit; a surrogate pair already counts as two
        // units.
        QByteArray result(2 + AText.size() * 2, Qt::Uninitialized);
        char *out = result.data();
        out[0] = big ? char(0xFE) : char(0xFF);
        out[1] = big ? char(0xFF) : char(0xFE);
        for (qsizetype i = 0; i < AText.size(); ++i) {
            const quint16 unit = AText.at(i).unicode();
            if (big)
                qToBigEndian(unit, out + 2 + 2 * i);
            else
                qToLittleEndian(unit, out + 2 + 2 * i);
        }
        return result;
    }
    case teAnsi:
        break;
    }
    // teAnsi and any value outside the enum end up here.
    return EncodeAnsi(AText);
}
