/*
 * Resolves virtual file names to physical files and caches the result as shared links. Find checks
 * the folder connections newest first, asking the process-wide disk resolver and then the add-ons
 * under each one, and falls back to the name's own place on disk. Every resolved file is
 * registered once in FFileLinks, so all links to the same physical file share one TFileInfo.
 * LookUp first tries the flat FIndex, then FCache, and only then resolves the name; its callers
 * must hold FCacheGuard for reading. Cache changes run through ChangeCache, and subscribers are
 * told only after the write guard is released.
 */
#include "vfs/FileManager.h"

#include "vfs/DiskPathResolver.h"
#include "vfs/FileManagerInternal.h"
#include "vfs/VfsTexts.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QReadLocker>

#include <exception>

using namespace FileManagerDetail;

namespace {

// Backs FileManager and RequireFileManager; resetting it runs the old manager's destructor.
std::unique_ptr<TFileManager> GFileManager;

} // namespace

// TFileManager

void TFileManager::ChangeCache(const std::function<void(TNotifications &)> &AChange)
{
    // Declared outside the guarded block so the gathered calls outlive the write guard and are
    // made with no lock held.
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
            // A container may set only one of its two events; a null event is skipped.
            if (!event)
                continue;
            try {
                event(container.UserValue);
            } catch (...) {
                // Only the first exception is kept; any later ones are dropped so that every
                // remaining subscriber is still called.
                if (!error)
                    error = std::current_exception();
            }
        }
    }
    // Emptied before the rethrow, so a second Deliver never repeats calls already made.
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
    // A relative root is taken against the current working directory.
    if (!root.startsWith(u'/'))
        root = QDir::current().absoluteFilePath(root);
    root = QDir::cleanPath(root);
    FRealRoot = root;
    FRealRootDirectory = WithTrailing(root, u'/');
    // For example, "/Games/Data" gives FRealRoot "/Games/Data", FRealRootDirectory "/Games/Data/"
    // and FRootDirectory "\games\data\".
    FRootDirectory = WithTrailing(ToBackslashes(root).toLower(), u'\\');
    // The resolver is process-wide: listings read for an earlier manager may
    // be stale by now, so every manager starts from the disk.
    FResolver->Clear();
}

TFileManager::~TFileManager()
{
    try {
        // DisconnectAll can raise (Deliver rethrows a subscriber's error); a destructor must not
        // let it escape.
        DisconnectAll();
    } catch (...) {
        // Freeing goes on: nothing can be re-validated any more anyway.
    }
    {
        // The index is emptied before the cache is cleared, in keeping with the rule that links
        // leave the index before they are destroyed.
        QMutexLocker lock(&FIndexLock);
        FIndex.clear();
    }
    FCache->Clear(false);
}

TFileManager::TConnectionsPtr TFileManager::Connections() const
{
    QMutexLocker lock(&FConnectionsLock);
    // Callers keep the snapshot they were given even after SetConnections swaps in a new one; the
    // shared_ptr keeps the old tables alive.
    return FConnections;
}

void TFileManager::SetConnections(TConnectionsPtr AConnections)
{
    QMutexLocker lock(&FConnectionsLock);
    FConnections = std::move(AConnections);
}

bool TFileManager::FindInAddOns(const QString &APath, const TConnections &AConnections, TFound &AResult)
{
    // Add-ons are tried newest first, and the first one holding the inner path wins. A path equal
    // to an add-on's root names the root itself and is skipped; for root "\a\" and path
    // "\a\b.txt", "b.txt" is asked for.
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
    // A relative key is prefixed with the lower-case data root, so it can be compared with the
    // connection roots.
    const QString full = IsAbsolutePath(AKey) ? AKey : FRootDirectory + AKey;
    bool covered = false;
    QString real;
    for (qsizetype i = AConnections.Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = AConnections.Folders[i];
        if (!full.startsWith(connect.Root))
            continue;
        const QString rest = full.mid(connect.Root.size());
        // For Root "\data\act\", DiskFolder "mods/x/" and full "\data\act\ini\a.ini", rest is
        // "ini\a.ini" and relative is "mods/x/ini/a.ini".
        const QString relative = connect.DiskFolder + ToSlashes(rest);
        // Only the newest covering connection is the write target, so AtWriteTarget is true only
        // for a disk hit in that connection.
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
        // The connection's source folder path is also tried against the add-on roots, so an add-on
        // connected as a folder is searched at this layer.
        if (FindInAddOns(connect.Folder + rest, AConnections, result))
            return result;
    }
    const TDiskName disk = DiskPathOf(full, AConnections);
    // The file's own disk place is the write target only when no connection covered the name.
    if (!covered && AWriteTarget)
        *AWriteTarget = disk;
    if (FResolver->FileExists(disk.Base, disk.Relative, &real)) {
        result.Found = true;
        result.Path = real;
        result.AtWriteTarget = !covered;
        return result;
    }
    // If no add-on holds the name either, result stays not found.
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
    // With no "/" the index is -1, so name is the whole Relative part and the folder is empty;
    // "ini/a.ini" gives folder "ini" and name "a.ini".
    const qsizetype separator = ATarget.Relative.lastIndexOf(u'/');
    const QString name = ATarget.Relative.mid(separator + 1);
    // A name holding ':' is refused because it is a virtual folder name and must never reach the
    // disk.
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
    // Joined without doubling the "/" when the folder already ends with one.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The file at the name's write target, created empty (with its folders) when
// it is not there; a file of a lower layer or an archive is never written.
TFileInfoPtr TFileManager::ResolveForWriting(const QString &AKey)
{
    TDiskName target;
    const TFound found = Find(AKey, *Connections(), &target);
    // Only a real disk file at the topmost covering layer is reused. A hit in a lower layer or an
    // archive falls through, and a new file is created at the target.
    if (found.Found && !found.AddOn && found.AtWriteTarget)
        return std::make_shared<const TFileInfo>(nullptr, found.Path);
    const QString path = PrepareTarget(target);
    if (path.isEmpty())
        throw EFileManagerException(VfsTexts::CannotCreateFile());
    QFile file(path);
    // Not truncating: another thread may have created it in the meantime.
    const bool created = file.open(QIODevice::ReadWrite);
    // The folder's cached listing is dropped whether or not open succeeded, so the next look-up
    // reads the disk again.
    FResolver->Forget(FolderOf(path));
    if (!created)
        throw EFileManagerException(VfsTexts::CannotCreateFile());
    return std::make_shared<const TFileInfo>(nullptr, path);
}

TFileInfoPtr TFileManager::Register(const IAddOnPtr &AAddOn, const QString &APath)
{
    // The caller holds FTablesLock.
    const TFileInfo probe(AAddOn, APath);
    // There is one registration per (add-on, path). Order is a rising sequence number that keys
    // the add-on's files in the order they were registered.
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
    // The link is switched to the registered shared info, so links to the same file share one
    // TFileInfo.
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
    // The registration stays while any link remains; the last link removes it from both tables and
    // drops an add-on's map once it is empty.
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
        // The lock is released before UnregisterLink and RegisterLink, which take FTablesLock
        // themselves.
        if (!FFileLinks.contains(*ALink->FileInfo()))
            throw EFileManagerException(VfsTexts::FileLinkMustExist());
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
        // This is the fast path: only the short index lock is taken, with no walk through the
        // cache nodes.
        QMutexLocker lock(&FIndexLock);
        link = FIndex.value(AKey);
    }
    if (link) {
        if (AInfo)
            *AInfo = link->FileInfo();
        return link;
    }
    // The cache already holds the link but the index does not yet, so only the index is updated.
    if (FCache->TryFileLink(AKey, link)) {
        AddToIndex(link);
    } else {
        const TFileInfoPtr info = ResolveForReading(AKey);
        if (!info)
            return nullptr;
        auto *created = new TFileLink(info, this, AKey);
        // The link is registered before it is cached, so it already carries the shared info; on a
        // failed insert the registration is undone before the error propagates.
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
    // Held for reading because LookUp requires it; while it is held, no link can be destroyed
    // under the returned info.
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

// The process-wide instance

TFileManager *FileManager()
{
    return GFileManager.get();
}

TFileManager &RequireFileManager()
{
    // Raises instead of returning null, for callers that cannot go on without a manager.
    if (!GFileManager)
        throw EFileManagerException(VfsTexts::NoFileManager());
    return *GFileManager;
}

TFileManager &CreateFileManager(const QString &ARootDirectory)
{
    // The old manager is freed before the new one is built, so two managers never exist at once.
    GFileManager.reset();
    GFileManager = std::make_unique<TFileManager>(ARootDirectory);
    return *GFileManager;
}

void FreeFileManager()
{
    GFileManager.reset();
}
