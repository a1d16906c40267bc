/*
 * Presents a zip archive, read through the file manager, as a read-only folder of add-on files.
 * The constructor opens the archive once through a libzip source built on a file-manager stream,
 * lists its members, refuses entries whose recorded sizes cannot be real, and closes it again,
 * keeping only names, indexes, sizes and CRCs. Each GetFile opens the archive anew on a fresh
 * stream and wraps one member in TZipMemberStream, which decompresses on demand and turns short,
 * overlong or CRC-failing data into EReadError. Lookups ignore case and accept either slash, while
 * GetFileList gives names back with backslashes.
 */
#include "vfs/ZipAsAddon.h"

#include "support/Exceptions.h"
#include "vfs/FileManager.h"
#include "vfs/StreamExtensions.h"
#include "vfs/VfsTexts.h"

#include <QBuffer>

#include <zip.h>

#include <cstring>

namespace {

// The options asked of the file manager for the archive's stream, by the constructor and by
// GetFile alike.
constexpr TStreamOptions ArchiveOptions = TStreamOptions(soNeedReset) | soNeedSize | soNeedSeekForward;

// A libzip source reading one of our streams; the stream stays ours.
zip_int64_t StreamSourceCallback(void *AUserData, void *AData, zip_uint64_t ALength, zip_source_cmd_t ACommand)
{
    // Answers libzip's source commands from the QIODevice passed as user data; FREE does nothing
    // because the stream belongs to whoever created the source.
    auto *stream = static_cast<QIODevice *>(AUserData);
    switch (ACommand) {
    case ZIP_SOURCE_OPEN:
        // OPEN rewinds, so each time libzip opens the source it reads from the start.
        return stream->seek(0) ? 0 : -1;
    case ZIP_SOURCE_READ:
        return stream->read(static_cast<char *>(AData), qint64(ALength));
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(AData);
        zip_stat_init(st);
        st->size = zip_uint64_t(stream->size());
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        auto *errors = static_cast<int *>(AData);
        // Every failure is reported as a read error with no system error code.
        errors[0] = ZIP_ER_READ;
        errors[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_SEEK: {
        // libzip passes the offset and its origin in AData; the helper turns them into an absolute
        // position from the current position and the size, and gives a negative value for a target
        // out of range.
        const zip_int64_t target = zip_source_seek_compute_offset(zip_uint64_t(stream->pos()),
                                                                  zip_uint64_t(stream->size()), AData, ALength, nullptr);
        if (target < 0 || !stream->seek(target))
            return -1;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return stream->pos();
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Offering SEEK and TELL makes the source seekable, which libzip needs to reach the
        // central directory at the archive's end.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        return -1;
    }
}

QString ZipErrorText(zip_error_t *AError)
{
    return QString::fromLocal8Bit(zip_error_strerror(AError));
}

// Builds the message for a bare libzip code, such as ZIP_ER_INCONS for data that ends early, and
// throws it as EReadError after the archive's or member's name; it never returns, so callers need
// no value after it.
[[noreturn]] void RaiseZipError(const QString &AName, int ACode)
{
    zip_error_t error;
    zip_error_init_with_code(&error, ACode);
    const QString text = ZipErrorText(&error);
    zip_error_fini(&error);
    throw EReadError(VfsTexts::ZipError(AName, text));
}

// Opens the archive held by AStream; raises the reader's error when the
// archive is damaged.
zip_t *OpenArchive(QIODevice *AStream, const QString &AFileName)
{
    // On success the archive owns the source and zip_discard frees both; AStream itself is never
    // freed here and must outlive the archive.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_function_create(StreamSourceCallback, AStream, &error);
    if (source == nullptr) {
        const QString text = ZipErrorText(&error);
        zip_error_fini(&error);
        throw EReadError(VfsTexts::ZipError(AFileName, text));
    }
    // ZIP_CHECKCONS makes the open check the archive's consistency, so a damaged directory fails
    // here rather than during a later read.
    zip_t *archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr) {
        const QString text = ZipErrorText(&error);
        // After a failed open the source is still the caller's, so it is freed before throwing.
        zip_source_free(source);
        zip_error_fini(&error);
        throw EReadError(VfsTexts::ZipError(AFileName, text));
    }
    zip_error_fini(&error);
    return archive;
}

// A name that could step out of the archive's folder when laid on disk.
bool IsUnsafeMemberName(const QString &AName)
{
    // Empty names and names starting with either slash count as unsafe.
    if (AName.isEmpty() || AName.startsWith(QLatin1Char('/')) || AName.startsWith(QLatin1Char('\\')))
        return true;
    // A second character ':' marks a drive letter, as in "C:x".
    if (AName.size() > 1 && AName[1] == QLatin1Char(':'))
        return true;
    // Both separators are treated alike, so "a\..\b" splits into a, .., b and is refused, while
    // "a..b" is one part and passes.
    const QStringList parts = QString(AName).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// One member's decompressed bytes. Forward seeks read ahead; backward seeks
// open the member again. Owns the archive handle it reads from.
class TZipMemberStream : public QIODevice
{
public:
    // Takes over AArchive, which the destructor discards; if Reopen throws, no destructor runs and
    // the caller still holds the archive. Unbuffered keeps QIODevice from reading ahead, so pos()
    // stays equal to FPosition.
    TZipMemberStream(zip_t *AArchive, zip_uint64_t AIndex, qint64 ASize, const QString &AName)
        : FArchive(AArchive)
        , FIndex(AIndex)
        , FSize(ASize)
        , FName(AName)
    {
        Reopen();
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    ~TZipMemberStream() override
    {
        if (FFile)
            zip_fclose(FFile);
        zip_discard(FArchive);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return FSize; }

    // Example: at position 50000, seek(10000) reopens the member and reads 10000 bytes into the
    // scratch buffer, while seek(60000) only reads 10000 more; positions past the recorded size
    // are refused.
    bool seek(qint64 APos) override
    {
        if (APos < 0 || APos > FSize)
            return false;
        if (APos < FPosition)
            Reopen();
        char buffer[16384];
        while (FPosition < APos) {
            const qint64 step = qMin<qint64>(sizeof(buffer), APos - FPosition);
            if (ReadRaw(buffer, step) <= 0)
                return false;
        }
        // QIODevice's own position is moved too, so pos() and later reads agree with FPosition.
        return QIODevice::seek(APos);
    }

protected:
    // Requests are capped at the bytes left, so at the end ReadRaw gets 0 and returns 0, which
    // QIODevice takes as end of data.
    qint64 readData(char *AData, qint64 AMaxSize) override { return ReadRaw(AData, qMin(AMaxSize, FSize - FPosition)); }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Closes any open member handle and starts again at byte 0; the check past the end has to be
    // made again on the new pass.
    void Reopen()
    {
        if (FFile)
            zip_fclose(FFile);
        FFile = zip_fopen_index(FArchive, FIndex, 0);
        FPosition = 0;
        FVerified = false;
        if (FFile == nullptr)
            throw EReadError(VfsTexts::ZipError(FName, QString::fromLocal8Bit(zip_strerror(FArchive))));
    }

    // A damaged member raises the reader's error rather than pass as whole:
    // a read error, data that ends before the recorded size, and, at the
    // recorded size, the reader's own check (CRC), which it makes only when
    // asked for more. Requests never pass the recorded size and are filled
    // completely, so a caller reading size() bytes at once is told as well.
    qint64 ReadRaw(char *AData, qint64 AMaxSize)
    {
        qint64 done = 0;
        while (done < AMaxSize) {
            const zip_int64_t count = zip_fread(FFile, AData + done, zip_uint64_t(AMaxSize - done));
            if (count < 0)
                throw EReadError(VfsTexts::ZipError(FName, QString::fromLocal8Bit(zip_file_strerror(FFile))));
            // A zero count before the request is filled means the data ended short of the recorded
            // size.
            if (count == 0)
                RaiseZipError(FName, ZIP_ER_INCONS);
            done += count;
        }
        FPosition += done;
        // The check runs when a read that moved reaches the recorded size; FVerified keeps it to
        // once per pass.
        if (done > 0 && FPosition >= FSize)
            Verify();
        return done;
    }

    // Asks for one byte past the recorded size: a byte there means the member holds more than
    // recorded, and none means it ended where recorded.
    void Verify()
    {
        if (FVerified)
            return;
        char extra;
        const zip_int64_t count = zip_fread(FFile, &extra, 1);
        if (count < 0)
            throw EReadError(VfsTexts::ZipError(FName, QString::fromLocal8Bit(zip_file_strerror(FFile))));
        if (count > 0)
            RaiseZipError(FName, ZIP_ER_INCONS);
        FVerified = true;
    }

    zip_t *FArchive;
    zip_file_t *FFile = nullptr;
    zip_uint64_t FIndex;
    qint64 FSize;
    // Bytes decompressed since the last Reopen.
    qint64 FPosition = 0;
    // Set once the read past the end found nothing; cleared by Reopen.
    bool FVerified = false;
    QString FName;
};

} // namespace

// An archive that cannot be reached throws EFileNotFoundException, as does the lack of a file
// manager.
TZipAsAddon::TZipAsAddon(const QString &AFileName)
    : FFileName(AFileName)
{
    TFileManager *manager = FileManager();
    std::unique_ptr<QIODevice> stream = manager ? manager->GetFileStream(AFileName, ArchiveOptions) : nullptr;
    if (!stream)
        throw EFileNotFoundException(AFileName);
    // A zero-length file gives an add-on with no members instead of being handed to libzip.
    if (stream->size() <= 0)
        return;
    zip_t *archive = OpenArchive(stream.get(), AFileName);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        // Entries libzip cannot describe, or without a name, are skipped.
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            continue;
        const QString name = QString::fromUtf8(st.name);
        // Folder entries and names that climb out of the archive are not members.
        if (name.endsWith(QLatin1Char('/')) || IsUnsafeMemberName(name))
            continue;
        TMember member;
        member.Name = name;
        member.Index = i;
        // Fields libzip did not fill count as 0, so a member of unknown size is served as an empty
        // one with its CRC checked against 0.
        member.Size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        member.Crc = (st.valid & ZIP_STAT_CRC) ? quint32(st.crc) : 0;
        // A recorded size no compression can reach marks a damaged entry;
        // refusing it here keeps a reader from reserving gigabytes for it.
        if ((st.valid & ZIP_STAT_COMP_SIZE) && (st.valid & ZIP_STAT_COMP_METHOD)) {
            const quint64 packed = st.comp_size;
            const bool stored = st.comp_method == ZIP_CM_STORE;
            // Stored data must be exactly its packed size; otherwise the limit grows with the
            // packed size, e.g. 1000 packed bytes allow at most 1000 * 1032 + 1024 = 1,033,024.
            if ((stored && st.size != packed) || (!stored && st.size > packed * 1032 + 1024)) {
                // One impossible entry fails the whole add-on; the handle is discarded before the
                // throw.
                zip_discard(archive);
                throw EReadError(VfsTexts::ZipSizeDoesNotFit(AFileName, name));
            }
        }
        // Of several names equal but for case, the first wins the lookup; the others stay in
        // FMembers and still show in GetFileList.
        const QString key = name.toLower();
        if (!FByName.contains(key))
            FByName.insert(key, int(FMembers.size()));
        FMembers.append(member);
    }
    // The archive is closed before the stream, which the unique_ptr frees at scope end.
    zip_discard(archive);
}

IAddOnPtr TZipAsAddon::Create(const QString &AFileName)
{
    return std::make_shared<TZipAsAddon>(AFileName);
}

const TZipAsAddon::TMember *TZipAsAddon::FindMember(const QString &AFileName) const
{
    // Backslashes become slashes and case is folded, as the keys were stored, so "Maps\A.txt"
    // finds "maps/a.txt".
    const QString key = QString(AFileName).replace(QLatin1Char('\\'), QLatin1Char('/')).toLower();
    const auto it = FByName.constFind(key);
    return it == FByName.constEnd() ? nullptr : &FMembers[*it];
}

bool TZipAsAddon::FileExist(const QString &FileName)
{
    return FindMember(FileName) != nullptr;
}

std::unique_ptr<QIODevice> TZipAsAddon::GetFile(const QString &FileName, TStreamOptions Options)
{
    const TMember *member = FindMember(FileName);
    // An unknown name gives nullptr even when writing is asked; a known one with soNeedWrite
    // throws.
    if (member == nullptr)
        return nullptr;
    if (Options.testFlag(soNeedWrite))
        throw ENotSupportedException(VfsTexts::WriteNotSupported());
    // Empty members are served without opening the archive.
    if (member->Size == 0) {
        // An empty member has the CRC of no bytes.
        if (member->Crc != 0)
            RaiseZipError(member->Name, ZIP_ER_CRC);
        auto empty = std::make_unique<QBuffer>();
        empty->open(QIODevice::ReadOnly);
        return empty;
    }
    TFileManager *manager = FileManager();
    // A fresh archive stream per call lets each returned member stream read and seek on its own.
    std::unique_ptr<QIODevice> archiveStream = manager ? manager->GetFileStream(FFileName, ArchiveOptions) : nullptr;
    if (!archiveStream)
        throw EFileNotFoundException(FFileName);
    zip_t *archive = OpenArchive(archiveStream.get(), FFileName);
    TZipMemberStream *memberStream = nullptr;
    try {
        memberStream = new TZipMemberStream(archive, zip_uint64_t(member->Index), member->Size, member->Name);
    } catch (...) {
        // The member stream's constructor threw before it owned the archive, so the handle is
        // discarded here.
        zip_discard(archive);
        throw;
    }
    // The member stream owns the archive handle; the aggregator frees it
    // before the archive stream it reads from.
    auto *partial = new TPartialStream(memberStream, member->Size, true);
    // The archive stream is released into the aggregator along with the partial stream over the
    // member.
    return std::make_unique<TStreamAgregator>(partial, QVector<QIODevice *> {archiveStream.release()});
}

void TZipAsAddon::GetFileList(QStringList &List)
{
    // Names are appended after whatever List already holds, with backslash separators and
    // duplicates included.
    List.reserve(List.size() + FMembers.size());
    for (const TMember &member : FMembers)
        List.append(QString(member.Name).replace(QLatin1Char('/'), QLatin1Char('\\')));
}
