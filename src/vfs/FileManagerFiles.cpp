/*
 * Reads, writes, copies and deletes files by virtual name. A name goes through TranslateFileName
 * to a cache key, and FileInfoOf turns the key into a TFileInfo for a disk path or an add-on
 * member. OpenFile turns that into a stream, adapting add-on streams when a handle or a size is
 * needed. Writes go through WriteAtomically into a QSaveFile. ExternalChange or ChangeCache then
 * updates the cached link and notifies its subscribers, and FResolver->Forget drops what the
 * resolver knew of the touched folder. A TFileWriteCapture, stacked per thread, diverts
 * ReplaceFileContents into memory and serves those bytes back to ReadFileContents. It also makes
 * the other writes through the same manager throw.
 */
#include "vfs/FileManager.h"

#include "support/SupportTexts.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManagerInternal.h"
#include "vfs/VfsTexts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QReadLocker>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace FileManagerDetail;
using namespace SupportTexts;

namespace {

// Why a write failed: the system's reason. Qt gives none for a write the
// disk cut short (only for one that wrote nothing), but errno, cleared by the
// caller before writing, still holds it.
QString WriteError(const QIODevice &ATarget)
{
    // errno is read at once, before any later call can change it.
    const int error = errno;
    return error != 0 ? QString::fromLocal8Bit(strerror(error)) : ATarget.errorString();
}

// Copies the rest of ASource into ATarget.
void CopyStream(QIODevice &ASource, QIODevice &ATarget, const QString &AName)
{
    // One 64 KiB buffer is reused for every chunk.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (true) {
        const qint64 count = ASource.read(buffer.data(), buffer.size());
        if (count < 0)
            throw EReadError(InOutError(ioRead, AName, ASource.errorString()));
        // A read of zero bytes ends the copy; a negative count is raised as a read error.
        if (count == 0)
            break;
        // errno is cleared so that WriteError reports only this write's reason.
        errno = 0;
        if (ATarget.write(buffer.constData(), count) != count)
            throw EInOutError(InOutError(ioWrite, AName, WriteError(ATarget)));
    }
}

bool HasFileHandle(QIODevice *AStream)
{
    auto *file = qobject_cast<QFileDevice *>(AStream);
    // Only a file device with an open system handle counts. Any other device, or a file that is
    // not open, does not.
    return file && file->handle() != -1;
}

[[noreturn]] void RaiseTooLarge(const QString &AFileName, qint64 ASize, qint64 AMaxSize)
{
    throw EReadError(VfsTexts::TooLarge(AFileName, ASize, AMaxSize));
}

// The innermost capture of this thread's writes.
thread_local TFileWriteCapture *ThreadCapture = nullptr;

} // namespace

// The constructor pushes this capture on the thread's stack and remembers the previous top in
// FOuter. Captures must therefore be destroyed in reverse order, as the destructor asserts.
TFileWriteCapture::TFileWriteCapture(TFileManager &AManager) : FManager(AManager), FOuter(ThreadCapture)
{
    ThreadCapture = this;
}

TFileWriteCapture::~TFileWriteCapture()
{
    Q_ASSERT(ThreadCapture == this);
    ThreadCapture = FOuter;
}

TFileWriteCapture *TFileWriteCapture::Active(const TFileManager *AManager)
{
    TFileWriteCapture *capture = ThreadCapture;
    // Only the innermost capture counts, and only for the same manager. A capture for another
    // manager on top hides an outer one for this manager.
    return capture && &capture->FManager == AManager ? capture : nullptr;
}

void TFileWriteCapture::RefuseWrite(const TFileManager *AManager, const QString &AFileName)
{
    if (Active(AManager))
        throw EFileManagerException(VfsTexts::WriteWhileCapturing(AFileName));
}

const QByteArray *TFileWriteCapture::Find(const QString &AKey) const
{
    const auto found = FIndex.constFind(AKey);
    // FIndex maps a key to a position in FFiles.
    return found == FIndex.cend() ? nullptr : &FFiles[*found].Data;
}

void TFileWriteCapture::Put(const QString &AKey, const QString &AName, const QByteArray &AData)
{
    const auto found = FIndex.constFind(AKey);
    // A second Put for the same key replaces the data but keeps the first name and position.
    if (found != FIndex.cend()) {
        FFiles[*found].Data = AData;
        return;
    }
    FIndex.insert(AKey, FFiles.size());
    FFiles.append({AKey, AData, AName});
}

QString TFileManager::GetRealFileName(const QString &FileName)
{
    const QString key = TranslateFileName(FileName);
    TFileInfoPtr info = FileInfoOf(key);
    // An unresolvable name raises an error here instead of giving an empty path.
    if (!info)
        throw EFileManagerException(VfsTexts::RealFileNotFound(FileName));
    return info->RealPath();
}

std::unique_ptr<QIODevice> TFileManager::GetFileStream(const QString &FileName, TStreamOptions Options)
{
    const QString key = TranslateFileName(FileName);
    TFileInfoPtr info = FileInfoOf(key);
    // With soNeedWrite, a name that does not resolve first gets a link created at its write
    // target.
    if (!info && Options.testFlag(soNeedWrite))
        CreateFileLinkFor(key, FileName, &info);
    if (!info)
        return nullptr;
    return OpenFile(*info, Options);
}

bool TFileManager::ReadFileContents(const QString &FileName, QByteArray &AData, qint64 AMaxSize)
{
    const QString key = TranslateFileName(FileName);
    // Captured contents win over the disk and are held to the same size limit.
    if (const TFileWriteCapture *capture = TFileWriteCapture::Active(this))
        if (const QByteArray *captured = capture->Find(key)) {
            // A negative AMaxSize means no limit.
            if (AMaxSize >= 0 && captured->size() > AMaxSize)
                RaiseTooLarge(FileName, captured->size(), AMaxSize);
            AData = *captured;
            return true;
        }
    TFileInfoPtr info = FileInfoOf(key);
    if (!info)
        return false;
#ifdef Q_OS_UNIX
    if (!info->IsAddOn()) {
        // O_CLOEXEC keeps the descriptor out of any child process started meanwhile.
        const int fd = ::open(QFile::encodeName(info->RealPath()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            // A missing file, or a missing folder on the way, is reported as "not found" instead
            // of an error.
            if (error == ENOENT || error == ENOTDIR)
                return false;
            throw EInOutError(
                VfsTexts::CannotOpenFile(FileName, info->RealPath(), QString::fromLocal8Bit(std::strerror(error))));
        }
        // One open and the reads, no stat (system calls are what reading
        // many small files costs). Only a read of nothing ends the file: a
        // short read may come from a network or user-space file system, and
        // a file cut short here would be saved back cut.
        QByteArray data(16384, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            const ssize_t read = ::read(fd, data.data() + size, size_t(data.size() - size));
            // A read interrupted by a signal is retried.
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                const int error = errno;
                ::close(fd);
                throw EInOutError(
                    VfsTexts::CannotReadFile(FileName, info->RealPath(), QString::fromLocal8Bit(std::strerror(error))));
            }
            if (read == 0)
                break;
            size += read;
            // For example, with AMaxSize 100 the first read can already return up to 16384 bytes,
            // which exceeds the limit and leads to the fstat.
            if (AMaxSize >= 0 && size > AMaxSize) {
                // Only now is the size worth a system call.
                struct stat status;
                // If fstat fails, the bytes read so far stand as the size. The larger of the two
                // is reported.
                const qint64 total = ::fstat(fd, &status) == 0 ? qint64(status.st_size) : qint64(size);
                ::close(fd);
                RaiseTooLarge(FileName, qMax<qint64>(total, size), AMaxSize);
            }
            // A full buffer doubles; with a limit it grows to at most AMaxSize + 1, enough to
            // detect an overrun. For example, AMaxSize 20000 turns 16384 into min(32768, 20001) =
            // 20001.
            if (size == data.size())
                data.resize(AMaxSize >= 0 ? qMin<qsizetype>(data.size() * 2, AMaxSize + 1) : data.size() * 2);
        }
        ::close(fd);
        // The buffer is cut back to the bytes actually read.
        data.truncate(size);
        AData = std::move(data);
        return true;
    }
#endif
    // Add-on members, and every file on systems other than Unix, go through a stream.
    std::unique_ptr<QIODevice> stream = OpenFile(*info, {});
    if (!stream)
        return false;
    if (AMaxSize < 0) {
        AData = stream->readAll();
        return true;
    }
    // An archive member knows its recorded size before it is inflated, and
    // its stream never gives more than that.
    if (!stream->isSequential()) {
        if (stream->size() > AMaxSize)
            RaiseTooLarge(FileName, stream->size(), AMaxSize);
        AData = stream->readAll();
        return true;
    }
    QByteArray data;
    for (;;) {
        // Each request asks for at most the bytes still allowed plus one, capped at 64 KiB. So
        // with AMaxSize 10 no more than 11 bytes are ever read.
        const QByteArray chunk = stream->read(qMin<qint64>(AMaxSize + 1 - data.size(), qint64(1) << 16));
        if (chunk.isEmpty())
            break;
        data += chunk;
        if (data.size() > AMaxSize)
            RaiseTooLarge(FileName, data.size() + stream->bytesAvailable(), AMaxSize);
    }
    AData = std::move(data);
    return true;
}

std::unique_ptr<QIODevice> TFileManager::OpenFile(const TFileInfo &AFile, TStreamOptions Options)
{
    if (!AFile.IsAddOn()) {
        auto file = std::make_unique<QFile>(AFile.RealPath());
        // A disk file is opened read-write for soNeedWrite and read-only otherwise.
        const bool write = Options.testFlag(soNeedWrite);
        if (write)
            TFileWriteCapture::RefuseWrite(this, AFile.RealPath());
        if (!file->open(write ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
            // On a read, a file that has vanished gives null. Any other open failure, and every
            // failed write open, throws.
            if (!write && !QFileInfo::exists(AFile.RealPath()))
                return nullptr;
            throw EInOutError(InOutError(ioOpen, AFile.RealPath(), file->errorString()));
        }
        if (write)
            FResolver->Forget(FolderOf(AFile.RealPath()));
        return file;
    }
    std::unique_ptr<QIODevice> stream = AFile.AddOn()->GetFile(AFile.RealPath(), Options);
    if (!stream)
        return nullptr;
    // A caller needing a system handle gets a temporary file holding a copy of the member.
    if (Options.testFlag(soNeedHandle) && !HasFileHandle(stream.get())) {
        // Removed when the stream is freed, also when the copy fails.
        auto temporary = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/GAOXXXXXX"));
        if (!temporary->open())
            throw EInOutError(InOutError(ioCreate, temporary->fileTemplate(), temporary->errorString()));
        CopyStream(*stream, *temporary, AFile.RealPath());
        // The temporary file is flushed so the handle sees every byte, then rewound for the
        // reader.
        if (!temporary->flush() || !temporary->seek(0))
            throw EInOutError(InOutError(ioWrite, temporary->fileName(), temporary->errorString()));
        return temporary;
    }
    // A sequential stream cannot give its size, so it is read whole into a memory buffer.
    if (Options.testFlag(soNeedSize) && stream->isSequential()) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(stream->readAll());
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
    return stream;
}

TFileLink *TFileManager::CreateFileLinkFor(const QString &AKey, const QString &AFileName, TFileInfoPtr *AInfo)
{
    TFileWriteCapture::RefuseWrite(this, AFileName);
    // The write target is resolved before ChangeCache runs.
    const TFileInfoPtr target = ResolveForWriting(AKey);
    TFileLink *link = nullptr;
    ChangeCache([&](TNotifications &ANotify) {
        // An existing link pointing elsewhere, such as an add-on member or another layer, is moved
        // to the write target and notified.
        if (FCache->TryFileLink(AKey, link)) {
            if (*link->FileInfo() != *target) {
                MoveLink(link, target);
                ANotify.Updated(link);
            }
        } else {
            // The new link is registered before insertion. If insertion throws, it is unregistered
            // and freed, and the exception is passed on.
            auto *created = new TFileLink(target, this, AKey);
            RegisterLink(created);
            try {
                link = FCache->InsertFileLink(AKey, created, true);
            } catch (...) {
                UnregisterLink(created);
                delete created;
                throw;
            }
            AddToIndex(link);
        }
        // InsertFileLink may give null, in which case the error text comes from errno.
        if (!link)
            throw EFileManagerException(InOutError(ioCreate, AFileName, QString::fromLocal8Bit(strerror(errno))));
        if (AInfo)
            *AInfo = link->FileInfo();
    });
    return link;
}

TFileLink *TFileManager::CreateFileLink(const QString &AFileName)
{
    return CreateFileLinkFor(TranslateFileName(AFileName), AFileName, nullptr);
}

std::unique_ptr<QIODevice> TFileManager::CreateFileStream(const QString &AFileName, TStreamOptions Options)
{
    TFileInfoPtr info;
    CreateFileLinkFor(TranslateFileName(AFileName), AFileName, &info);
    // soNeedWrite is always added, whatever options the caller passed.
    return OpenFile(*info, Options | soNeedWrite);
}

void TFileManager::CopyFile(const QString &AFileNameFrom, const QString &AFileNameTo)
{
    TFileWriteCapture::RefuseWrite(this, AFileNameTo);
    const QString keyFrom = TranslateFileName(AFileNameFrom);
    const QString keyTo = TranslateFileName(AFileNameTo);
    TFileInfoPtr source;
    TFileInfoPtr target;
    {
        // The read guard covers only the two cache look-ups. An existing link for the destination
        // decides the target over a fresh write resolution.
        QReadLocker guard(&FCacheGuard);
        LookUp(keyFrom, &source);
        TFileLink *link;
        if (FCache->TryFileLink(keyTo, link))
            target = link->FileInfo();
    }
    if (!source)
        throw EFileNotFoundException(AFileNameFrom);
    // A destination not in the cache is resolved as a write would be.
    if (!target)
        target = ResolveForWriting(keyTo);

    if (target->IsAddOn()) {
        // OpenFile is called for the archive's own error. If it does not throw, the generic
        // refusal follows.
        OpenFile(*target, soNeedWrite); // an archive raises its own refusal
        throw EFileManagerException(VfsTexts::CannotCreateFile());
    }
    // ForceDirectories gives an empty path when the folder cannot be made.
    if (FResolver->ForceDirectories(FolderOf(target->RealPath()), QString()).isEmpty())
        throw EInOutError(InOutError(ioCreateFolder, FolderOf(target->RealPath())));
    std::unique_ptr<QIODevice> input;
    if (source->IsAddOn()) {
        // soNeedSize makes a sequential member buffered in memory.
        input = OpenFile(*source, soNeedSize);
        if (!input)
            throw EFileNotFoundException(AFileNameFrom);
    } else {
        // Disk names are case-sensitive here, so only the same path is the same file.
        if (source->RealPath() == target->RealPath())
            return;
        auto file = std::make_unique<QFile>(source->RealPath());
        if (!file->open(QIODevice::ReadOnly))
            throw EInOutError(InOutError(ioOpen, source->RealPath(), file->errorString()));
        input = std::move(file);
    }
    // A failed copy (a damaged archive member, a full disk) leaves the old destination whole.
    WriteAtomically(target->RealPath(), [&](QIODevice &AOutput) { CopyStream(*input, AOutput, AFileNameTo); });
    // With changed-in-place true, subscribers of the destination hear of the new contents even
    // when its link did not move.
    ExternalChange(keyTo);
}

void TFileManager::DeleteFile(const QString &AFileName)
{
    TFileWriteCapture::RefuseWrite(this, AFileName);
    const QString key = TranslateFileName(AFileName);
    TFileInfoPtr info = FileInfoOf(key);
    if (!info)
        return;
    if (info->IsAddOn())
        throw ENotImplemented(VfsTexts::DeletingFromAddOn());
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(info->RealPath());
    const int result = ::unlink(path.constData());
    // errno is saved right after unlink, before Forget can change it.
    const int error = errno;
    // The folder is forgotten whether or not the unlink worked.
    FResolver->Forget(FolderOf(info->RealPath()));
    // Only a file that is already gone counts as deleted: any other failure
    // (read-only disk, I/O error, no permission) would leave the file to
    // come back on the next load.
    if (result != 0 && error != ENOENT)
        throw EInOutError(
            InOutError(ioDelete, AFileName, VfsTexts::OnDisk(QString::fromLocal8Bit(strerror(error)), info->RealPath())));
#else
    QFile file(info->RealPath());
    // Removal counts as done if remove succeeded or the file no longer exists.
    const bool removed = file.remove() || !file.exists();
    FResolver->Forget(FolderOf(info->RealPath()));
    if (!removed)
        throw EInOutError(InOutError(ioDelete, AFileName, VfsTexts::OnDisk(file.errorString(), info->RealPath())));
#endif
    ExternalChange(key);
}

void TFileManager::ExternalFileChange(const QString &AFileName)
{
    const QString key = TranslateFileName(AFileName);
    // The change was made behind our back: forget what the disk looked like
    // on the way to every place the name may lie.
    if (!key.isEmpty() && !IsOutsideRoot(key)) {
        const TConnectionsPtr connections = Connections();
        // A relative key is made absolute below the root.
        const QString full = IsAbsolutePath(key) ? key : FRootDirectory + key;
        // Each connection whose Root prefixes the name refreshes the matching disk path. For
        // example, Root "R\mods\" and name "R\mods\a\b.txt" refresh DiskFolder + "a/b.txt" under
        // DiskBase.
        for (const TFolderConnect &connect : connections->Folders)
            if (full.startsWith(connect.Root))
                FResolver->Refresh(connect.DiskBase, connect.DiskFolder + ToSlashes(full.mid(connect.Root.size())));
        // The path the name maps to directly is refreshed as well.
        const TDiskName disk = DiskPathOf(full, *connections);
        FResolver->Refresh(disk.Base, disk.Relative);
    }
    ExternalChange(key);
}

void TFileManager::ExternalChange(const QString &AKey)
{
    ChangeCache([&](TNotifications &ANotify) {
        TDirectoryCache *folder;
        int index;
        // A name with no cached link needs no revalidation.
        if (FCache->TryGetFileData(AKey, folder, index))
            RevalidateLink(folder, index, true, ANotify);
    });
}

void TFileManager::ReplaceFileContents(const QString &AFileName, const QByteArray &AData, bool AInPlace)
{
    const QString key = TranslateFileName(AFileName);
    // While capturing, contents go to memory only: nothing is written to disk and the cache is
    // untouched.
    if (TFileWriteCapture *capture = TFileWriteCapture::Active(this)) {
        capture->Put(key, AFileName, AData);
        return;
    }
    QString target;
    // In place means reusing the file the name resolves to now, but only if that file is on disk.
    // Add-on members fall through to the write target.
    if (AInPlace) {
        const TFileInfoPtr info = FileInfoOf(key);
        if (info && !info->IsAddOn())
            target = info->RealPath();
    }
    if (target.isEmpty()) {
        TDiskName writeTarget;
        const TFound found = Find(key, *Connections(), &writeTarget);
        // An existing disk file already at the write target is written over. Otherwise
        // PrepareTarget gives the path, and an empty path means there is no folder to write into.
        if (found.Found && !found.AddOn && found.AtWriteTarget)
            target = found.Path;
        else
            target = PrepareTarget(writeTarget);
        if (target.isEmpty())
            throw EFileManagerException(InOutError(ioWrite, AFileName, VfsTexts::NoFolderForFile()));
    }

    WriteAtomically(target, [&](QIODevice &AOutput) {
        errno = 0;
        if (AOutput.write(AData) != AData.size())
            throw EInOutError(InOutError(ioWrite, target, WriteError(AOutput)));
    });

    // The cached link now points at the written file; its subscribers re-read it.
    const auto written = std::make_shared<const TFileInfo>(nullptr, target);
    ChangeCache([&](TNotifications &ANotify) {
        TFileLink *link;
        if (FCache->TryFileLink(key, link)) {
            if (*link->FileInfo() != *written)
                MoveLink(link, written);
            // Subscribers are notified even when the link did not move, since the contents
            // changed.
            ANotify.Updated(link);
        }
    });
}

void TFileManager::WriteAtomically(const QString &ATarget, const std::function<void(QIODevice &)> &AWrite)
{
    // The disk's own reason (full, denied) is raised as an in/out error.
    QSaveFile file(ATarget);
    // Without the fallback, a target whose temporary file cannot be used fails to open instead of
    // being written in place.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(InOutError(ioWrite, ATarget, file.errorString()));
    // An error of AWrite leaves the temporary file to go with the object.
    AWrite(file);
    // commit() does not notice a failed final flush and would rename a cut
    // file over the old one, so the buffer is flushed and checked first.
    errno = 0;
    if (!file.flush()) {
        const QString error = WriteError(file);
        // cancelWriting makes the object discard the temporary file instead of committing it.
        file.cancelWriting();
        throw EInOutError(InOutError(ioWrite, ATarget, error));
    }
    const bool committed = file.commit();
    // The folder is forgotten whether or not commit succeeded, since it may already have renamed
    // the file.
    FResolver->Forget(FolderOf(ATarget));
    if (!committed)
        throw EInOutError(InOutError(ioWrite, ATarget, file.errorString()));
}
