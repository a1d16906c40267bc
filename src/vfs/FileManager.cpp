#include "vfs/FileManager.h"

#include "vfs/DiskPathResolver.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QReadLocker>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QWriteLocker>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

std::unique_ptr<TFileManager> GFileManager;

QString ToBackslashes(QString APath)
{
    APath.replace(u'/', u'\\');
    return APath;
}

QString ToSlashes(QString APath)
{
    APath.replace(u'\\', u'/');
    return APath;
}

QString WithTrailing(QString APath, QChar ASeparator)
{
    if (!APath.endsWith(ASeparator))
        APath += ASeparator;
    return APath;
}

QString FolderOf(const QString &ADiskPath)
{
    const qsizetype separator = ADiskPath.lastIndexOf(u'/');
    return separator <= 0 ? QStringLiteral("/") : ADiskPath.left(separator);
}

// A translated name needs no work when it is relative, lower-case, uses "\"
// only and has no ".", ".." or empty components. That is how the tool itself
// spells names, so the cached look-up skips the copying.
bool IsTranslated(QStringView AName)
{
    const char16_t *p = AName.utf16();
    const char16_t *const end = p + AName.size();
    if (p == end)
        return true;
    if (*p == u'\\')
        return false;
    char16_t previous = u'\\';
    for (; p != end; ++p) {
        const char16_t c = *p;
        // Lower-case letters, the bulk of a name, take the first test only.
        if (c < u'a') {
            if (c == u'/' || (c >= u'A' && c <= u'Z'))
                return false;
            if (c == u'\\') {
                if (previous == u'\\')
                    return false;
            } else if (c == u'.' && previous == u'\\') {
                if (p + 1 == end || p[1] == u'\\' || (p[1] == u'.' && (p + 2 == end || p[2] == u'\\')))
                    return false;
            }
        } else if (c >= 0x80) {
            return false;
        }
        previous = c;
    }
    return true;
}

bool IsOutsideRoot(QStringView AKey)
{
    return AKey == u".." || AKey.startsWith(u"..\\");
}

// Why a write failed: the system's reason. Qt gives none for a write the
// disk cut short (only for one that wrote nothing), but errno, cleared by the
// caller before writing, still holds it.
QString WriteError(const QIODevice &ATarget)
{
    const int error = errno;
    return error != 0 ? QString::fromLocal8Bit(strerror(error)) : ATarget.errorString();
}

// Copies the rest of ASource into ATarget.
void CopyStream(QIODevice &ASource, QIODevice &ATarget, const QString &AName)
{
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    while (true) {
        const qint64 count = ASource.read(buffer.data(), buffer.size());
        if (count < 0)
            throw EReadError(QStringLiteral("Cannot read \"%1\". %2").arg(AName, ASource.errorString()));
        if (count == 0)
            break;
        errno = 0;
        if (ATarget.write(buffer.constData(), count) != count)
            throw EInOutError(QStringLiteral("Cannot write \"%1\". %2").arg(AName, WriteError(ATarget)));
    }
}

bool HasFileHandle(QIODevice *AStream)
{
    auto *file = qobject_cast<QFileDevice *>(AStream);
    return file && file->handle() != -1;
}

} // namespace

// Path helpers

bool IsAbsolutePath(QStringView Path)
{
    return Path.startsWith(u'\\') || Path.startsWith(u'/');
}

QString NormalizePath(const QString &Path)
{
    const QString path = ToBackslashes(Path);
    const bool absolute = path.startsWith(u'\\');
    QVector<QStringView> components;
    int floor = 0;
    bool trailing = path.endsWith(u'\\');
    const QStringView view(path);
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'\\', start);
        if (end < 0)
            end = path.size();
        const QStringView component = view.mid(start, end - start);
        const bool last = end >= path.size();
        start = end + 1;
        if (component.isEmpty())
            continue;
        if (component == u".") {
            if (last)
                trailing = !components.isEmpty();
            continue;
        }
        if (component == u"..") {
            if (components.size() > floor)
                components.removeLast();
            else if (!absolute) {
                components.append(component);
                ++floor;
            }
            if (last)
                trailing = !components.isEmpty();
            continue;
        }
        components.append(component);
        if (last)
            trailing = false;
    }
    QString result;
    result.reserve(path.size());
    if (absolute)
        result += u'\\';
    for (qsizetype i = 0; i < components.size(); ++i) {
        if (i > 0)
            result += u'\\';
        result += components[i];
    }
    if (trailing && !components.isEmpty())
        result += u'\\';
    return result;
}

QString CombinePath(const QString &Base, const QString &Path)
{
    if (Path.isEmpty())
        return Base;
    if (IsAbsolutePath(Path))
        return NormalizePath(Path);
    if (Base.isEmpty() || Base.endsWith(u'\\') || Base.endsWith(u'/'))
        return NormalizePath(Base + Path);
    return NormalizePath(Base + u'\\' + Path);
}

// TFileManager

class TFileManager::TWriteGuard
{
public:
    explicit TWriteGuard(TFileManager *AManager)
        : FLocker(&AManager->FCacheGuard)
    {
    }

private:
    QWriteLocker FLocker;
};

void TFileManager::ChangeCache(const std::function<void(TNotifications &)> &AChange)
{
    TNotifications notifications;
    {
        TWriteGuard guard(this);
        AChange(notifications);
    }
    // Subscribers hear of the change once the cache is consistent and no
    // longer locked: they may look names up again.
    notifications.Deliver();
}

void TFileManager::TNotifications::Deliver()
{
    // Every call is made even when one throws; the first error is raised after.
    std::exception_ptr error;
    for (const auto &[subscriptions, deleted] : std::as_const(Items)) {
        for (qsizetype i = subscriptions.size() - 1; i >= 0; --i) {
            const TObjectContainer &container = subscriptions[i];
            const TObjectContainerEvent event = deleted ? container.FileDeleted : container.FileUpdated;
            if (!event)
                continue;
            try {
                event(container.UserValue);
            } catch (...) {
                if (!error)
                    error = std::current_exception();
            }
        }
    }
    Items.clear();
    if (error)
        std::rethrow_exception(error);
}

TFileManager::TFileManager(const QString &ARootDirectory)
    : FConnections(std::make_shared<TConnections>())
    , FCache(std::make_unique<TDirectoryCache>(QString(), this))
    , FResolver(&TDiskPathResolver::Instance())
{
    QString root = ToSlashes(ARootDirectory);
    if (!root.startsWith(u'/'))
        root = QDir::current().absoluteFilePath(root);
    root = QDir::cleanPath(root);
    FRealRoot = root;
    FRealRootDirectory = WithTrailing(root, u'/');
    FRootDirectory = WithTrailing(ToBackslashes(root).toLower(), u'\\');
    // The resolver is process-wide: listings read for an earlier manager may
    // be stale by now, so every manager starts from the disk.
    FResolver->Clear();
}

TFileManager::~TFileManager()
{
    try {
        DisconnectAll();
    } catch (...) {
        // Freeing goes on: nothing can be re-validated any more anyway.
    }
    {
        QMutexLocker lock(&FIndexLock);
        FIndex.clear();
    }
    FCache->Clear(false);
}

QString TFileManager::TranslateFileName(const QString &FileName) const
{
    if (IsTranslated(FileName))
        return FileName;
    QString result = NormalizePath(ToBackslashes(FileName).toLower());
    if (IsAbsolutePath(result)) {
        if (result.startsWith(FRootDirectory))
            result.remove(0, FRootDirectory.size());
        else if (result.size() + 1 == FRootDirectory.size() && FRootDirectory.startsWith(result))
            result.clear();
    }
    return result;
}

QString TFileManager::FullFileName(const QString &FileName) const
{
    return WithTrailing(CombinePath(FRootDirectory, ToBackslashes(FileName).toLower()), u'\\');
}

QString TFileManager::RelativeKey(const QString &AFullPath) const
{
    if (AFullPath.startsWith(FRootDirectory))
        return AFullPath.mid(FRootDirectory.size());
    return AFullPath;
}

TFileManager::TConnectionsPtr TFileManager::Connections() const
{
    QMutexLocker lock(&FConnectionsLock);
    return FConnections;
}

void TFileManager::SetConnections(TConnectionsPtr AConnections)
{
    QMutexLocker lock(&FConnectionsLock);
    FConnections = std::move(AConnections);
}

QVector<TFolderConnect> TFileManager::FolderConnects() const
{
    return Connections()->Folders;
}

QVector<TLoadedAddOn> TFileManager::LoadedAddOns() const
{
    return Connections()->AddOns;
}

// The place on disk of a full lower-case path: the data root and folders
// connected by absolute path are used as written; the rest is matched on
// disk without regard to case.
TFileManager::TDiskName TFileManager::DiskPathOf(const QString &AFullPath, const TConnections &AConnections) const
{
    if (AFullPath.startsWith(FRootDirectory))
        return {FRealRoot, ToSlashes(AFullPath.mid(FRootDirectory.size()))};
    const TFolderConnect *best = nullptr;
    for (const TFolderConnect &connect : AConnections.Folders)
        if (AFullPath.startsWith(connect.Folder) && (!best || connect.Folder.size() > best->Folder.size()))
            best = &connect;
    if (best)
        return {best->DiskBase, best->DiskFolder + ToSlashes(AFullPath.mid(best->Folder.size()))};
    return {QStringLiteral("/"), ToSlashes(AFullPath)};
}

bool TFileManager::FindInAddOns(const QString &APath, const TConnections &AConnections, TFound &AResult)
{
    for (qsizetype i = AConnections.AddOns.size() - 1; i >= 0; --i) {
        const TLoadedAddOn &addOn = AConnections.AddOns[i];
        if (!APath.startsWith(addOn.Root) || APath.size() == addOn.Root.size())
            continue;
        const QString inside = APath.mid(addOn.Root.size());
        if (addOn.AddOn->FileExist(inside)) {
            AResult.AddOn = addOn.AddOn;
            AResult.Path = inside;
            AResult.Found = true;
            return true;
        }
    }
    return false;
}

// Resolution of a translated name by layer precedence. AWriteTarget gets the
// place at which the name would be created (an empty base when it cannot be).
TFileManager::TFound TFileManager::Find(const QString &AKey, const TConnections &AConnections,
                                        TDiskName *AWriteTarget) const
{
    TFound result;
    if (AWriteTarget)
        *AWriteTarget = {};
    // Not a file name, or a relative name climbing out of the data root.
    if (AKey.isEmpty() || AKey.endsWith(u'\\') || IsOutsideRoot(AKey))
        return result;
    const QString full = IsAbsolutePath(AKey) ? AKey : FRootDirectory + AKey;
    bool covered = false;
    QString real;
    for (qsizetype i = AConnections.Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = AConnections.Folders[i];
        if (!full.startsWith(connect.Root))
            continue;
        const QString rest = full.mid(connect.Root.size());
        const QString relative = connect.DiskFolder + ToSlashes(rest);
        const bool first = !covered;
        if (first) {
            covered = true;
            if (AWriteTarget)
                *AWriteTarget = {connect.DiskBase, relative};
        }
        if (FResolver->FileExists(connect.DiskBase, relative, &real)) {
            result.Found = true;
            result.Path = real;
            result.AtWriteTarget = first;
            return result;
        }
        if (FindInAddOns(connect.Folder + rest, AConnections, result))
            return result;
    }
    const TDiskName disk = DiskPathOf(full, AConnections);
    if (!covered && AWriteTarget)
        *AWriteTarget = disk;
    if (FResolver->FileExists(disk.Base, disk.Relative, &real)) {
        result.Found = true;
        result.Path = real;
        result.AtWriteTarget = !covered;
        return result;
    }
    FindInAddOns(full, AConnections, result);
    return result;
}

TFileInfoPtr TFileManager::ResolveFile(const QString &AFileName)
{
    const TFound found = Find(TranslateFileName(AFileName), *Connections(), nullptr);
    if (!found.Found)
        return nullptr;
    return std::make_shared<const TFileInfo>(found.AddOn, found.Path);
}

TFileInfoPtr TFileManager::ResolveForReading(const QString &AKey)
{
    const TFound found = Find(AKey, *Connections(), nullptr);
    if (!found.Found)
        return nullptr;
    return std::make_shared<const TFileInfo>(found.AddOn, found.Path);
}

QString TFileManager::PrepareTarget(const TDiskName &ATarget)
{
    const qsizetype separator = ATarget.Relative.lastIndexOf(u'/');
    const QString name = ATarget.Relative.mid(separator + 1);
    if (ATarget.Base.isEmpty() || name.isEmpty() || name.contains(u':'))
        return {};
    const QString folder =
        FResolver->ForceDirectories(ATarget.Base, separator < 0 ? QString() : ATarget.Relative.left(separator));
    if (folder.isEmpty())
        return {};
    // The folder was just looked at again: the file may be there in another letter case.
    QString existing;
    if (FResolver->FileExists(folder, name, &existing))
        return existing;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The file at the name's write target, created empty (with its folders) when
// it is not there; a file of a lower layer or an archive is never written.
TFileInfoPtr TFileManager::ResolveForWriting(const QString &AKey)
{
    TDiskName target;
    const TFound found = Find(AKey, *Connections(), &target);
    if (found.Found && !found.AddOn && found.AtWriteTarget)
        return std::make_shared<const TFileInfo>(nullptr, found.Path);
    const QString path = PrepareTarget(target);
    if (path.isEmpty())
        throw EFileManagerException(QStringLiteral("Can't create file"));
    QFile file(path);
    // Not truncating: another thread may have created it in the meantime.
    const bool created = file.open(QIODevice::ReadWrite);
    FResolver->Forget(FolderOf(path));
    if (!created)
        throw EFileManagerException(QStringLiteral("Can't create file"));
    return std::make_shared<const TFileInfo>(nullptr, path);
}

TFileInfoPtr TFileManager::Register(const IAddOnPtr &AAddOn, const QString &APath)
{
    // The caller holds FTablesLock.
    const TFileInfo probe(AAddOn, APath);
    auto it = FFileLinks.find(probe);
    if (it == FFileLinks.end()) {
        TRegistration registration;
        registration.Info = std::make_shared<const TFileInfo>(probe);
        registration.Order = ++FNextOrder;
        FAddOnFiles[AAddOn.get()].emplace(registration.Order, registration.Info);
        it = FFileLinks.insert(probe, registration);
    }
    return it->Info;
}

void TFileManager::RegisterLink(TFileLink *ALink)
{
    QMutexLocker lock(&FTablesLock);
    const TFileInfoPtr info = ALink->FileInfo();
    Register(info->AddOn(), info->RealPath());
    const auto it = FFileLinks.find(*info);
    ALink->SetFileInfo(it->Info);
    it->Links.append(ALink);
}

void TFileManager::UnregisterLink(TFileLink *ALink)
{
    QMutexLocker lock(&FTablesLock);
    const TFileInfoPtr info = ALink->FileInfo();
    if (!info)
        return;
    const auto it = FFileLinks.find(*info);
    if (it == FFileLinks.end())
        return;
    it->Links.removeOne(ALink);
    if (!it->Links.isEmpty())
        return;
    const auto files = FAddOnFiles.find(info->AddOn().get());
    if (files != FAddOnFiles.end()) {
        files->erase(it->Order);
        if (files->empty())
            FAddOnFiles.erase(files);
    }
    FFileLinks.erase(it);
}

void TFileManager::MoveLink(TFileLink *ALink, const TFileInfoPtr &ATo)
{
    {
        QMutexLocker lock(&FTablesLock);
        if (!FFileLinks.contains(*ALink->FileInfo()))
            throw EFileManagerException(QStringLiteral("FileLink must exists"));
    }
    UnregisterLink(ALink);
    ALink->SetFileInfo(ATo);
    RegisterLink(ALink);
}

// The cached link, resolving and caching the name on first use. The caller
// holds the cache guard for reading.
TFileLink *TFileManager::LookUp(const QString &AKey, TFileInfoPtr *AInfo)
{
    TFileLink *link;
    {
        QMutexLocker lock(&FIndexLock);
        link = FIndex.value(AKey);
    }
    if (link) {
        if (AInfo)
            *AInfo = link->FileInfo();
        return link;
    }
    if (FCache->TryFileLink(AKey, link)) {
        AddToIndex(link);
    } else {
        const TFileInfoPtr info = ResolveForReading(AKey);
        if (!info)
            return nullptr;
        auto *created = new TFileLink(info, this, AKey);
        RegisterLink(created);
        try {
            link = FCache->InsertFileLink(AKey, created, true);
        } catch (...) {
            UnregisterLink(created);
            delete created;
            throw;
        }
        if (link != created) {
            // Another thread cached the name first.
            UnregisterLink(created);
            delete created;
        }
        AddToIndex(link);
    }
    if (AInfo)
        *AInfo = link->FileInfo();
    return link;
}

TFileInfoPtr TFileManager::FileInfoOf(const QString &AKey)
{
    TFileInfoPtr info;
    QReadLocker guard(&FCacheGuard);
    LookUp(AKey, &info);
    return info;
}

TFileLink *TFileManager::GetFileLink(const QString &FileName)
{
    const QString key = TranslateFileName(FileName);
    QReadLocker guard(&FCacheGuard);
    return LookUp(key, nullptr);
}

bool TFileManager::FileExists(const QString &FileName)
{
    return GetFileLink(FileName) != nullptr;
}

QString TFileManager::GetRealFileName(const QString &FileName)
{
    const QString key = TranslateFileName(FileName);
    TFileInfoPtr info = FileInfoOf(key);
    if (!info)
        throw EFileManagerException(QStringLiteral("Файл не найден:") + FileName);
    return info->RealPath();
}

std::unique_ptr<QIODevice> TFileManager::GetFileStream(const QString &FileName, TStreamOptions Options)
{
    const QString key = TranslateFileName(FileName);
    TFileInfoPtr info = FileInfoOf(key);
    if (!info && Options.testFlag(soNeedWrite))
        CreateFileLinkFor(key, FileName, &info);
    if (!info)
        return nullptr;
    return OpenFile(*info, Options);
}

namespace {

[[noreturn]] void RaiseTooLarge(const QString &AFileName, qint64 ASize, qint64 AMaxSize)
{
    throw EReadError(QStringLiteral("%1 is too large: %2 bytes, a text data file may have at most %3 bytes (%4 MiB)")
                         .arg(AFileName)
                         .arg(ASize)
                         .arg(AMaxSize)
                         .arg(AMaxSize >> 20));
}

} // namespace

bool TFileManager::ReadFileContents(const QString &FileName, QByteArray &AData, qint64 AMaxSize)
{
    const QString key = TranslateFileName(FileName);
    TFileInfoPtr info = FileInfoOf(key);
    if (!info)
        return false;
#ifdef Q_OS_UNIX
    if (!info->IsAddOn()) {
        const int fd = ::open(QFile::encodeName(info->RealPath()).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR)
                return false;
            throw EInOutError(QStringLiteral("Cannot open file \"%1\" (%2). %3")
                                  .arg(FileName, info->RealPath(), QString::fromLocal8Bit(std::strerror(error))));
        }
        // One open and the reads, no stat (system calls are what reading
        // many small files costs). Only a read of nothing ends the file: a
        // short read may come from a network or user-space file system, and
        // a file cut short here would be saved back cut.
        QByteArray data(16384, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            const ssize_t read = ::read(fd, data.data() + size, size_t(data.size() - size));
            if (read < 0 && errno == EINTR)
                continue;
            if (read < 0) {
                const int error = errno;
                ::close(fd);
                throw EInOutError(QStringLiteral("Cannot read file \"%1\" (%2). %3")
                                      .arg(FileName, info->RealPath(), QString::fromLocal8Bit(std::strerror(error))));
            }
            if (read == 0)
                break;
            size += read;
            if (AMaxSize >= 0 && size > AMaxSize) {
                // Only now is the size worth a system call.
                struct stat status;
                const qint64 total = ::fstat(fd, &status) == 0 ? qint64(status.st_size) : qint64(size);
                ::close(fd);
                RaiseTooLarge(FileName, qMax<qint64>(total, size), AMaxSize);
            }
            if (size == data.size())
                data.resize(AMaxSize >= 0 ? qMin<qsizetype>(data.size() * 2, AMaxSize + 1) : data.size() * 2);
        }
        ::close(fd);
        data.truncate(size);
        AData = std::move(data);
        return true;
    }
#endif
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
        const bool write = Options.testFlag(soNeedWrite);
        if (!file->open(write ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
            if (!write && !QFileInfo::exists(AFile.RealPath()))
                return nullptr;
            throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFile.RealPath(), file->errorString()));
        }
        if (write)
            FResolver->Forget(FolderOf(AFile.RealPath()));
        return file;
    }
    std::unique_ptr<QIODevice> stream = AFile.AddOn()->GetFile(AFile.RealPath(), Options);
    if (!stream)
        return nullptr;
    if (Options.testFlag(soNeedHandle) && !HasFileHandle(stream.get())) {
        // Removed when the stream is freed, also when the copy fails.
        auto temporary = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/GAOXXXXXX"));
        if (!temporary->open())
            throw EInOutError(QStringLiteral("Cannot create a temporary file. %1").arg(temporary->errorString()));
        CopyStream(*stream, *temporary, AFile.RealPath());
        if (!temporary->flush() || !temporary->seek(0))
            throw EInOutError(QStringLiteral("Cannot write a temporary file. %1").arg(temporary->errorString()));
        return temporary;
    }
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
    const TFileInfoPtr target = ResolveForWriting(AKey);
    TFileLink *link = nullptr;
    ChangeCache([&](TNotifications &ANotify) {
        if (FCache->TryFileLink(AKey, link)) {
            if (*link->FileInfo() != *target) {
                MoveLink(link, target);
                ANotify.Updated(link);
            }
        } else {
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
        if (!link)
            throw EFileManagerException(
                QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, QString::fromLocal8Bit(strerror(errno))));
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
    return OpenFile(*info, Options | soNeedWrite);
}

void TFileManager::CopyFile(const QString &AFileNameFrom, const QString &AFileNameTo)
{
    const QString keyFrom = TranslateFileName(AFileNameFrom);
    const QString keyTo = TranslateFileName(AFileNameTo);
    TFileInfoPtr source;
    TFileInfoPtr target;
    {
        QReadLocker guard(&FCacheGuard);
        LookUp(keyFrom, &source);
        TFileLink *link;
        if (FCache->TryFileLink(keyTo, link))
            target = link->FileInfo();
    }
    if (!source)
        throw EFileNotFoundException(AFileNameFrom);
    if (!target)
        target = ResolveForWriting(keyTo);

    if (target->IsAddOn()) {
        OpenFile(*target, soNeedWrite); // an archive raises its own refusal
        throw EFileManagerException(QStringLiteral("Can't create file"));
    }
    const QString folder = FResolver->ForceDirectories(FolderOf(target->RealPath()), QString());
    if (folder.isEmpty())
        throw EInOutError(QStringLiteral("Cannot create the folder of \"%1\"").arg(target->RealPath()));
    std::unique_ptr<QIODevice> input;
    if (source->IsAddOn()) {
        input = OpenFile(*source, soNeedSize);
        if (!input)
            throw EFileNotFoundException(AFileNameFrom);
    } else {
        // Disk names are case-sensitive here, so only the same path is the same file.
        if (source->RealPath() == target->RealPath())
            return;
        auto file = std::make_unique<QFile>(source->RealPath());
        if (!file->open(QIODevice::ReadOnly))
            throw EInOutError(file->errorString());
        input = std::move(file);
    }
    // Written beside the destination and renamed over it: a failed copy (a
    // damaged archive member, a full disk) leaves the old destination whole.
    QSaveFile output(target->RealPath());
    output.setDirectWriteFallback(false);
    if (!output.open(QIODevice::WriteOnly))
        throw EInOutError(output.errorString());
    CopyStream(*input, output, AFileNameTo);
    // commit() would rename a cut copy over the old file if the last flush failed.
    errno = 0;
    if (!output.flush()) {
        const QString error = WriteError(output);
        output.cancelWriting();
        throw EInOutError(QStringLiteral("Cannot write \"%1\". %2").arg(AFileNameTo, error));
    }
    const bool committed = output.commit();
    FResolver->Forget(folder);
    if (!committed)
        throw EInOutError(output.errorString());
    ExternalChange(keyTo);
}

void TFileManager::DeleteFile(const QString &AFileName)
{
    const QString key = TranslateFileName(AFileName);
    TFileInfoPtr info = FileInfoOf(key);
    if (!info)
        return;
    if (info->IsAddOn())
        throw ENotImplemented(QStringLiteral("Deleting a file from the addon is not yet implemented."));
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(info->RealPath());
    const int result = ::unlink(path.constData());
    const int error = errno;
    FResolver->Forget(FolderOf(info->RealPath()));
    // Only a file that is already gone counts as deleted: any other failure
    // (read-only disk, I/O error, no permission) would leave the file to
    // come back on the next load.
    if (result != 0 && error != ENOENT)
        throw EInOutError(QStringLiteral("Cannot delete file \"%1\" (%2). %3")
                              .arg(AFileName, info->RealPath(), QString::fromLocal8Bit(strerror(error))));
#else
    QFile file(info->RealPath());
    const bool removed = file.remove() || !file.exists();
    FResolver->Forget(FolderOf(info->RealPath()));
    if (!removed)
        throw EInOutError(QStringLiteral("Cannot delete file \"%1\" (%2). %3")
                              .arg(AFileName, info->RealPath(), file.errorString()));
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
        const QString full = IsAbsolutePath(key) ? key : FRootDirectory + key;
        for (const TFolderConnect &connect : connections->Folders)
            if (full.startsWith(connect.Root))
                FResolver->Refresh(connect.DiskBase, connect.DiskFolder + ToSlashes(full.mid(connect.Root.size())));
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
        if (FCache->TryGetFileData(AKey, folder, index))
            RevalidateLink(folder, index, true, ANotify);
    });
}

void TFileManager::ReplaceFileContents(const QString &AFileName, const QByteArray &AData, bool AInPlace)
{
    const QString key = TranslateFileName(AFileName);
    QString target;
    if (AInPlace) {
        const TFileInfoPtr info = FileInfoOf(key);
        if (info && !info->IsAddOn())
            target = info->RealPath();
    }
    if (target.isEmpty()) {
        TDiskName writeTarget;
        const TFound found = Find(key, *Connections(), &writeTarget);
        if (found.Found && !found.AddOn && found.AtWriteTarget)
            target = found.Path;
        else
            target = PrepareTarget(writeTarget);
        if (target.isEmpty())
            throw EFileManagerException(
                QStringLiteral("Cannot write \"%1\": no folder can be made for it").arg(AFileName));
    }

    // The disk's own reason (full, denied) is raised as an in/out error.
    QSaveFile file(target);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, file.errorString()));
    // commit() does not notice a failed final flush and would rename a cut
    // file over the old one, so the buffer is flushed and checked first.
    errno = 0;
    if (file.write(AData) != AData.size() || !file.flush()) {
        const QString error = WriteError(file);
        file.cancelWriting(); // the temporary file goes with the object
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, error));
    }
    const bool committed = file.commit();
    FResolver->Forget(FolderOf(target));
    if (!committed)
        throw EInOutError(QStringLiteral("Cannot write \"%1\": %2").arg(target, file.errorString()));

    // The cached link now points at the written file; its subscribers re-read it.
    const auto written = std::make_shared<const TFileInfo>(nullptr, target);
    ChangeCache([&](TNotifications &ANotify) {
        TFileLink *link;
        if (FCache->TryFileLink(key, link)) {
            if (*link->FileInfo() != *written)
                MoveLink(link, written);
            ANotify.Updated(link);
        }
    });
}

// Connections

int TFileManager::ConnectDirectoryAs(const QString &OldName, const QString &Directory)
{
    QMutexLocker lock(&FLock);
    TFolderConnect connect;
    connect.Root = WithTrailing(CombinePath(FRootDirectory, TranslateFileName(Directory)), u'\\');
    connect.Folder = WithTrailing(CombinePath(FRootDirectory, TranslateFileName(OldName)), u'\\');
    // A folder given by absolute path is used as written; a relative one is
    // a name below the data root like any other.
    const QString given = NormalizePath(ToBackslashes(OldName));
    if (IsAbsolutePath(given)) {
        connect.DiskBase = given.size() > 1 && given.endsWith(u'\\') ? ToSlashes(given.chopped(1)) : ToSlashes(given);
        // Below the data root or a folder already connected by its real path
        // (the user folder), only that base is used as written: a scenario
        // folder "MyScen" must answer to "mods\myscen" as the listing shows it.
        QString base;
        if (connect.DiskBase.startsWith(FRealRoot + u'/'))
            base = FRealRoot;
        for (const TFolderConnect &other : Connections()->Folders)
            if (other.DiskFolder.isEmpty() && other.DiskBase.size() > base.size()
                && connect.DiskBase.startsWith(other.DiskBase + u'/'))
                base = other.DiskBase;
        if (!base.isEmpty()) {
            connect.DiskFolder = connect.DiskBase.mid(base.size() + 1);
            connect.DiskBase = base;
        }
    } else {
        const TDiskName disk = DiskPathOf(connect.Folder, *Connections());
        connect.DiskBase = disk.Base;
        connect.DiskFolder = disk.Relative;
    }
    if (!connect.DiskFolder.isEmpty())
        connect.DiskFolder = WithTrailing(connect.DiskFolder, u'/');

    auto connections = std::make_shared<TConnections>(*Connections());
    connections->Folders.append(connect);
    const int index = int(connections->Folders.size()) - 1;
    SetConnections(connections);
    FolderConnected(connect);
    return index;
}

void TFileManager::ConnectAddOnAs(const IAddOnPtr &AddOn, const QString &Directory)
{
    if (!AddOn)
        return;
    QMutexLocker lock(&FLock);
    auto connections = std::make_shared<TConnections>(*Connections());
    connections->AddOns.append({WithTrailing(CombinePath(FRootDirectory, TranslateFileName(Directory)), u'\\'), AddOn});
    SetConnections(connections);
}

void TFileManager::DisconnectDirectory(const QString &OldName, const QString &Directory)
{
    QMutexLocker lock(&FLock);
    const QString folder = FullFileName(OldName);
    const QString root = FullFileName(Directory);
    auto connections = std::make_shared<TConnections>(*Connections());
    QStringList removed;
    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = connections->Folders[i];
        if (connect.Folder == folder && connect.Root == root) {
            removed.append(RelativeKey(connect.Root));
            connections->Folders.removeAt(i);
        }
    }
    if (removed.isEmpty())
        return;
    SetConnections(connections);
    for (const QString &virtualFolder : std::as_const(removed))
        FolderDisconnected(virtualFolder);
}

void TFileManager::DisconnectAddOn(const IAddOnPtr &AddOn, const QString &Directory)
{
    if (!AddOn)
        return;
    QMutexLocker lock(&FLock);
    const QString root = FullFileName(Directory);
    auto connections = std::make_shared<TConnections>(*Connections());
    for (qsizetype i = 0; i < connections->AddOns.size(); ++i) {
        if (connections->AddOns[i].AddOn == AddOn && connections->AddOns[i].Root == root) {
            connections->AddOns.removeAt(i);
            SetConnections(connections);
            AddOnChanged(AddOn);
            return;
        }
    }
}

void TFileManager::DisconnectAll()
{
    TFileManagerBatchConnection batch;
    batch.BeginUpdate(this);
    const TConnectionsPtr connections = Connections();
    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = connections->Folders[i];
        auto changed = std::make_shared<TConnections>(*Connections());
        changed->Folders.removeOne(connect);
        SetConnections(changed);
        FolderDisconnected(RelativeKey(connect.Root));
    }
    while (true) {
        auto changed = std::make_shared<TConnections>(*Connections());
        if (changed->AddOns.isEmpty())
            break;
        const IAddOnPtr addOn = changed->AddOns.takeLast().AddOn;
        SetConnections(changed);
        AddOnChanged(addOn);
    }
    batch.EndUpdate();
}

void TFileManager::UpdateAddOn(const IAddOnPtr &AddOn)
{
    if (!AddOn)
        return;
    QMutexLocker lock(&FLock);
    for (const TLoadedAddOn &loaded : Connections()->AddOns)
        if (loaded.AddOn == AddOn) {
            AddOnChanged(AddOn);
            return;
        }
}

void TFileManager::FolderConnected(const TFolderConnect &AConnect)
{
    const QString folder = RelativeKey(AConnect.Root);
    if (FBatchProcessor) {
        if (!FBatchProcessor->FDisconnectedFolders.contains(folder))
            FBatchProcessor->FConnectedFolders.append(AConnect);
        return;
    }
    ChangeCache([&](TNotifications &ANotify) { RevalidateConnected(AConnect, ANotify); });
}

void TFileManager::FolderDisconnected(const QString &AFolder)
{
    if (FBatchProcessor) {
        if (!FBatchProcessor->FDisconnectedFolders.contains(AFolder))
            FBatchProcessor->FDisconnectedFolders.append(AFolder);
        FBatchProcessor->FConnectedFolders.removeIf(
            [&](const TFolderConnect &AConnect) { return RelativeKey(AConnect.Root) == AFolder; });
        return;
    }
    ChangeCache([&](TNotifications &ANotify) { RevalidateFolder(AFolder, ANotify); });
}

void TFileManager::AddOnChanged(const IAddOnPtr &AAddOn)
{
    if (FBatchProcessor) {
        if (!FBatchProcessor->FDisconnectedAddOns.contains(AAddOn))
            FBatchProcessor->FDisconnectedAddOns.append(AAddOn);
        return;
    }
    ChangeCache([&](TNotifications &ANotify) { RevalidateAddOn(AAddOn.get(), ANotify); });
}

// Re-validation (the caller holds the cache guard for writing, so no look-up
// runs and indexes in the nodes stay put).

void TFileManager::RevalidateLink(TDirectoryCache *ANode, int AIndex, bool AChangedInPlace, TNotifications &ANotify)
{
    TFileLink *link = ANode->FileAt(AIndex);
    if (link->HasSubscribers()) {
        const TFound found = Find(link->FullName(), *Connections(), nullptr);
        if (found.Found) {
            const auto info = std::make_shared<const TFileInfo>(found.AddOn, found.Path);
            if (*info != *link->FileInfo()) {
                MoveLink(link, info);
                ANotify.Updated(link);
            } else if (AChangedInPlace) {
                ANotify.Updated(link);
            }
            return;
        }
    }
    UnregisterLink(link);
    ANode->TakeFileLink(AIndex);
    {
        QMutexLocker lock(&FIndexLock);
        FIndex.remove(link->FullName());
    }
    ANotify.Deleted(link->TakeSubscriptions());
    delete link;
}

// Links with subscribers are resolved again, so they follow the new top
// layer also where it reaches into an archive; the others are dropped and
// resolved again on their next use.
void TFileManager::RevalidateConnected(const TFolderConnect &AConnect, TNotifications &ANotify)
{
    RevalidateFolder(RelativeKey(AConnect.Root), ANotify);
}

void TFileManager::RevalidateFolder(const QString &AFolder, TNotifications &ANotify)
{
    if (TDirectoryCache *node = FCache->GetDirectory(AFolder))
        RevalidateNode(node, ANotify);
}

void TFileManager::RevalidateNode(TDirectoryCache *ANode, TNotifications &ANotify)
{
    for (int i = ANode->FileCountUnlocked() - 1; i >= 0; --i)
        RevalidateLink(ANode, i, false, ANotify);
    for (int i = ANode->FolderCountUnlocked() - 1; i >= 0; --i) {
        TDirectoryCache *child = ANode->FolderAt(i);
        RevalidateNode(child, ANotify);
        if (child->IsEmpty())
            delete ANode->TakeDirectoryCache(i);
    }
}

void TFileManager::RevalidateAddOn(IAddOn *AAddOn, TNotifications &ANotify)
{
    QVector<TFileInfoPtr> files;
    {
        QMutexLocker lock(&FTablesLock);
        const auto it = FAddOnFiles.constFind(AAddOn);
        if (it == FAddOnFiles.cend())
            return;
        for (const auto &[order, info] : *it)
            files.append(info);
    }
    for (qsizetype i = files.size() - 1; i >= 0; --i) {
        QVector<TFileLink *> links;
        {
            QMutexLocker lock(&FTablesLock);
            const auto it = FFileLinks.constFind(*files[i]);
            if (it == FFileLinks.cend())
                throw EFileManagerException(QStringLiteral("Addon file not cashed: %1").arg(files[i]->RealPath()));
            links = it->Links;
        }
        for (qsizetype j = links.size() - 1; j >= 0; --j) {
            TDirectoryCache *folder;
            int index;
            if (!FCache->TryGetFileData(links[j]->FullName(), folder, index) || folder->FileAt(index) != links[j])
                throw EFileManagerException(QStringLiteral("File not cached: %1").arg(links[j]->FullName()));
            RevalidateLink(folder, index, false, ANotify);
        }
    }
}

void TFileManager::AddToIndex(TFileLink *ALink)
{
    QMutexLocker lock(&FIndexLock);
    FIndex.insert(ALink->FullName(), ALink);
}

void TFileManager::RemoveFromIndex(const TDirectoryCache &ANode)
{
    for (int i = 0; i < ANode.FileCountUnlocked(); ++i) {
        QMutexLocker lock(&FIndexLock);
        FIndex.remove(ANode.FileAt(i)->FullName());
    }
    for (int i = 0; i < ANode.FolderCountUnlocked(); ++i)
        RemoveFromIndex(*ANode.FolderAt(i));
}

void TFileManager::ResetCache(const QString &Directory, TCacheOperation CacheOperation)
{
    if (CacheOperation == coDropNotChanged)
        return;
    // Taken out under the guard, destroyed after it: subscribers told about
    // the deletion may look names up again.
    TDirectoryCache detached(QString(), this);
    {
        TWriteGuard guard(this);
        TDirectoryCache *node = Directory.isEmpty() ? FCache.get() : FCache->GetDirectory(Directory);
        if (!node)
            return;
        node->MoveContentTo(detached);
        if (node == FCache.get()) {
            QMutexLocker lock(&FIndexLock);
            FIndex.clear();
        } else {
            RemoveFromIndex(detached);
        }
    }
    FResolver->Clear();
    detached.Clear(CacheOperation == coSaveChanges);
}

QString TFileManager::DebugSettings()
{
    QMutexLocker lock(&FLock);
    const TConnectionsPtr connections = Connections();
    QStringList lines;
    lines << QStringLiteral("Root: ") + FRootDirectory << QStringLiteral("Connections:");
    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i)
        lines << QStringLiteral("  To folder: ") + connections->Folders[i].Root + QStringLiteral("  From: ")
                + connections->Folders[i].Folder;
    lines << QStringLiteral("AddOns:");
    for (qsizetype i = connections->AddOns.size() - 1; i >= 0; --i)
        lines << QStringLiteral("  To folder: ") + connections->AddOns[i].Root;
    return lines.join(u'\n') + u'\n';
}

// TFileManagerBatchConnection

TFileManagerBatchConnection::~TFileManagerBatchConnection()
{
    if (FManager) {
        try {
            EndUpdate();
        } catch (...) {
            // Already unwinding from an error; the lock is released either way.
        }
    }
}

void TFileManagerBatchConnection::BeginUpdate(TFileManager *AManager)
{
    // The lock first: another thread's batch may be ending right now.
    AManager->FLock.lock();
    FManager = AManager;
    FPrevBatch = AManager->FBatchProcessor;
    if (!FPrevBatch)
        AManager->FBatchProcessor = this;
    FConnectedFolders.reserve(10);
    FDisconnectedAddOns.reserve(10);
    FDisconnectedFolders.reserve(10);
}

void TFileManagerBatchConnection::EndUpdate()
{
    TFileManager *manager = std::exchange(FManager, nullptr);
    if (!manager)
        return;
    struct TUnlock {
        TFileManager *Manager;
        ~TUnlock() { Manager->FLock.unlock(); }
    } unlock {manager};

    if (manager->FBatchProcessor != this && manager->FBatchProcessor != FPrevBatch)
        throw EFileManagerException(QStringLiteral("Error Message"));
    if (manager->FBatchProcessor != this)
        return;
    manager->FBatchProcessor = nullptr;
    const QVector<IAddOnPtr> addOns = std::exchange(FDisconnectedAddOns, {});
    const QStringList disconnected = std::exchange(FDisconnectedFolders, {});
    const QVector<TFolderConnect> connected = std::exchange(FConnectedFolders, {});
    manager->ChangeCache([&](TFileManager::TNotifications &ANotify) {
        for (const IAddOnPtr &addOn : addOns)
            manager->RevalidateAddOn(addOn.get(), ANotify);
        for (const QString &folder : disconnected)
            manager->RevalidateFolder(folder, ANotify);
        for (const TFolderConnect &connect : connected)
            manager->RevalidateConnected(connect, ANotify);
    });
}

// The process-wide instance

TFileManager *FileManager()
{
    return GFileManager.get();
}

TFileManager &RequireFileManager()
{
    if (!GFileManager)
        throw EFileManagerException(QStringLiteral("The file manager is not created"));
    return *GFileManager;
}

TFileManager &CreateFileManager(const QString &ARootDirectory)
{
    GFileManager.reset();
    GFileManager = std::make_unique<TFileManager>(ARootDirectory);
    return *GFileManager;
}

void FreeFileManager()
{
    GFileManager.reset();
}
