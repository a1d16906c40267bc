/*
 * Turns a path under the active data tree into a QImage. LoadGraphic replaces an .agr animation by
 * its first frame, which FirstFrame reads from the animation's text once DecodeText has picked its
 * encoding. It then reads the file with a reader chosen by extension and, failing that, by
 * contents. ReadLargePicture does the reading for both readers. Manager throws when no file
 * manager exists, so each lookup either succeeds or raises.
 */
#include "map/view/GraphicLoader.h"

#include "map/MapBuffer.h"
#include "map/MapTexts.h"
#include "support/SupportTexts.h"
#include "vfs/FileManager.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const QString ActivePrefix = QStringLiteral(":active:\\");

TFileManager &Manager()
{
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(MapTexts::NoFileManager());
    return *manager;
}

QString KindOf(const QString &APath)
{
    // Backslashes become slashes so QFileInfo finds the last suffix on any platform, lower-cased:
    // "gfx\Trees.PNG" gives "png".
    return QFileInfo(QString(APath).replace(QLatin1Char('\\'), QLatin1Char('/'))).suffix().toLower();
}

// Windows-1251, the code page of the game's data, from 0x80 up.
constexpr char16_t Cp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// A text file of the game: by its byte-order mark, else UTF-8 when the bytes
// are valid UTF-8, else Windows-1251.
QString DecodeText(const QByteArray &ABytes)
{
    if (ABytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(ABytes.mid(3));
    // UTF-16 little-endian. An odd trailing byte is dropped: 7 bytes give (7 - 2) / 2 = 2 code
    // units.
    if (ABytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(ABytes.constData() + 2), (ABytes.size() - 2) / 2);
    if (ABytes.startsWith("\xFE\xFF")) {
        QString text;
        // UTF-16 big-endian, high byte first. The test i + 1 < size also stops before an odd
        // trailing byte.
        for (qsizetype i = 2; i + 1 < ABytes.size(); i += 2)
            text.append(QChar(char16_t((quint8(ABytes[i]) << 8) | quint8(ABytes[i + 1]))));
        return text;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(ABytes);
    // Any invalid sequence sets the error, so one bad byte sends the whole file to the code page
    // below.
    if (!utf8.hasError())
        return text;
    QString ansi;
    ansi.reserve(ABytes.size());
    for (const char c : ABytes) {
        const quint8 b = quint8(c);
        // Bytes below 0x80 stand for themselves. 0xC0 to 0xFF map to consecutive code points from
        // U+0410 (0xC3 gives U+0413), and 0x80 to 0xBF go through the table at b - 0x80.
        ansi.append(b < 0x80 ? QChar(b) : b >= 0xC0 ? QChar(char16_t(0x0410 + b - 0xC0)) : QChar(Cp1251High[b - 0x80]));
    }
    return ansi;
}

// The path of an animation's first frame.
QString FirstFrame(const QString &AAnimation)
{
    QByteArray bytes;
    if (!Manager().ReadFileContents(ActivePrefix + AAnimation, bytes, TextFileSizeLimit))
        throw EFileNotFoundException(SupportTexts::FileNotFound(AAnimation));
    // A CRLF splits into an extra empty line, which the blank check skips.
    const QStringList lines = DecodeText(bytes).split(QRegularExpression(QStringLiteral("[\r\n]")));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString frame = trimmed.section(QLatin1Char(','), 0, 0).trimmed();
        // Only the first non-blank line counts. A frame that is empty or absent fails the
        // animation instead of falling through to later lines.
        if (frame.isEmpty() || !Manager().FileExists(ActivePrefix + frame))
            throw EInvalidGraphic(MapTexts::AnimationDamaged(AAnimation));
        return frame;
    }
    throw EInvalidGraphic(MapTexts::AnimationWithoutFrames());
}

} // namespace

QImage LoadGraphic(const QString &APath)
{
    QString path = APath;
    QString kind = KindOf(path);
    // Only a path with the .agr extension is replaced, and the frame's own extension then picks
    // the reader.
    if (kind == QLatin1String("agr")) {
        path = FirstFrame(APath);
        kind = KindOf(path);
    }
    std::unique_ptr<QIODevice> stream =
        Manager().GetFileStream(ActivePrefix + path, soNeedSize | soNeedSeekForward | soNeedSeekBackward);
    if (!stream)
        throw EFileNotFoundException(SupportTexts::FileNotFound(path));
    // Terrain pictures of large maps pass the readers' default 256 MB limit.
    if (QImageReader::allocationLimit() < 2048)
        QImageReader::setAllocationLimit(2048);
    // The extension is only a hint to the reader. The allocation limit raised just above is
    // process-wide, in megabytes, and is only ever raised here.
    QImageReader reader(stream.get(), kind.toLatin1());
    QImage picture = ReadLargePicture(reader);
    if (picture.isNull() && stream->seek(0)) {
        // A file whose extension names another format: let the contents decide.
        QImageReader byContents(stream.get());
        picture = ReadLargePicture(byContents);
    }
    if (picture.isNull())
        throw EInvalidGraphic(QStringLiteral("%1: %2").arg(path, reader.errorString()));
    return picture;
}

// The handlers reuse a picture of the size and format they make.
QImage ReadLargePicture(QImageReader &AReader)
{
    constexpr qint64 LargeBytes = qint64(16) << 20;
    QImage picture;
    const QSize size = AReader.size();
    const QImage::Format format = AReader.imageFormat();
    if (size.isValid() && format != QImage::Format_Invalid) {
        // From the header, 8000 x 4000 at 32 bits per pixel gives 128,000,000 bytes. That is at
        // least 16 MB and under a 2048 MB limit, so the picture is preallocated.
        const qint64 bytes = qint64(size.width()) * size.height() * QImage::toPixelFormat(format).bitsPerPixel() / 8;
        // The readers' own limit holds: a header may claim any size.
        if (bytes >= LargeBytes && bytes <= qint64(QImageReader::allocationLimit()) << 20) {
            picture = QImage(size, format);
            // A failed allocation leaves a null picture, and read() then allocates on its own.
            if (!picture.isNull())
                AdviseHugePages(picture.bits(), quint64(picture.sizeInBytes()));
        }
    }
    if (!AReader.read(&picture))
        return QImage();
    return picture;
}
