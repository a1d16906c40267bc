/*
 * Keeps the folder and add-on connections as a shared, copy-on-write TConnections snapshot. Each
 * change copies the current snapshot, edits the copy and publishes it with SetConnections under
 * FLock, then asks for cache revalidation. FolderConnected, FolderDisconnected and AddOnChanged
 * either revalidate at once through ChangeCache or, while a TFileManagerBatchConnection is
 * registered, queue the work in it. A batch locks FLock in BeginUpdate and holds it until
 * EndUpdate. There only the batch that registered itself runs the queued add-on,
 * disconnected-folder and connected-folder revalidations, all in one ChangeCache call.
 */
#include "vfs/FileManager.h"

#include "vfs/FileManagerInternal.h"
#include "vfs/VfsTexts.h"

#include <QMutexLocker>

#include <utility>

using namespace FileManagerDetail;

// Connections

QVector<TFolderConnect> TFileManager::FolderConnects() const
{
    // Returns a copy of the list from the snapshot current at the time of the call.
    return Connections()->Folders;
}

QVector<TLoadedAddOn> TFileManager::LoadedAddOns() const
{
    return Connections()->AddOns;
}

int TFileManager::ConnectDirectoryAs(const QString &OldName, const QString &Directory)
{
    QMutexLocker lock(&FLock);
    TFolderConnect connect;
    // Root, taken from Directory, is the virtual place the folder appears. Folder, taken from
    // OldName, is its source name. Both are made absolute below FRootDirectory and end in a
    // backslash.
    connect.Root = WithTrailing(CombinePath(FRootDirectory, TranslateFileName(Directory)), u'\\');
    connect.Folder = WithTrailing(CombinePath(FRootDirectory, TranslateFileName(OldName)), u'\\');
    // A folder given by absolute path is used as written; a relative one is
    // a name below the data root like any other.
    const QString given = NormalizePath(ToBackslashes(OldName));
    if (IsAbsolutePath(given)) {
        // One trailing separator is dropped unless the path is a single character, and the
        // separators are turned into slashes. For example, "\srv\mods\" becomes "/srv/mods".
        connect.DiskBase = given.size() > 1 && given.endsWith(u'\\') ? ToSlashes(given.chopped(1)) : ToSlashes(given);
        // Below the data root or a folder already connected by its real path
        // (the user folder), only that base is used as written: a scenario
        // folder "MyScen" must answer to "mods\myscen" as the listing shows it.
        QString base;
        // A slash is appended before the prefix test, so "/data2/x" is not taken to lie under
        // "/data".
        if (connect.DiskBase.startsWith(FRealRoot + u'/'))
            base = FRealRoot;
        // Among connects that have no DiskFolder, the longest DiskBase that is a prefix wins, and
        // it replaces FRealRoot when it is longer. For example, base "/home/u/game" with DiskBase
        // "/home/u/game/mods/MyScen" gives DiskFolder "mods/MyScen".
        for (const TFolderConnect &other : Connections()->Folders)
            if (other.DiskFolder.isEmpty() && other.DiskBase.size() > base.size()
                && connect.DiskBase.startsWith(other.DiskBase + u'/'))
                base = other.DiskBase;
        if (!base.isEmpty()) {
            // mid(base.size() + 1) skips the slash that separates the base from the rest.
            connect.DiskFolder = connect.DiskBase.mid(base.size() + 1);
            connect.DiskBase = base;
        }
    } else {
        // A relative name is mapped through the existing connections to a disk base and a path
        // below it.
        const TDiskName disk = DiskPathOf(connect.Folder, *Connections());
        connect.DiskBase = disk.Base;
        connect.DiskFolder = disk.Relative;
    }
    // The trailing slash lets ExternalFileChange append a path tail directly to DiskFolder.
    if (!connect.DiskFolder.isEmpty())
        connect.DiskFolder = WithTrailing(connect.DiskFolder, u'/');

    // Copy-on-write: readers holding the old snapshot keep seeing it unchanged.
    auto connections = std::make_shared<TConnections>(*Connections());
    connections->Folders.append(connect);
    // The index refers to the snapshot just published; later disconnects can shift it.
    const int index = int(connections->Folders.size()) - 1;
    SetConnections(connections);
    // Revalidation runs only after publishing, so lookups made during it see the new connection.
    FolderConnected(connect);
    return index;
}

void TFileManager::ConnectAddOnAs(const IAddOnPtr &AddOn, const QString &Directory)
{
    if (!AddOn)
        return;
    QMutexLocker lock(&FLock);
    auto connections = std::make_shared<TConnections>(*Connections());
    // Adding an add-on publishes a snapshot but triggers no revalidation here.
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
    // Every entry matching both name and root is removed. The loop runs downward so that removeAt
    // does not skip the entry after a removed one.
    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = connections->Folders[i];
        if (connect.Folder == folder && connect.Root == root) {
            removed.append(RelativeKey(connect.Root));
            connections->Folders.removeAt(i);
        }
    }
    // With no match, no snapshot is published and nothing is revalidated.
    if (removed.isEmpty())
        return;
    SetConnections(connections);
    // One revalidation runs per removed entry, after the snapshot without them is published.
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
    // Only the first entry matching both add-on and root is removed.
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
    // The batch holds FLock and collects the revalidations until EndUpdate. Its destructor ends it
    // if an exception leaves early.
    TFileManagerBatchConnection batch;
    batch.BeginUpdate(this);
    const TConnectionsPtr connections = Connections();
    // The local pointer keeps the starting snapshot alive, so connect stays valid while new
    // snapshots are published. removeOne drops the first equal entry of each new copy.
    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = connections->Folders[i];
        auto changed = std::make_shared<TConnections>(*Connections());
        changed->Folders.removeOne(connect);
        SetConnections(changed);
        FolderDisconnected(RelativeKey(connect.Root));
    }
    // Add-ons are removed from the end until none are left, one published snapshot per removal.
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
    // Revalidation is triggered only for an add-on that is currently connected.
    for (const TLoadedAddOn &loaded : Connections()->AddOns)
        if (loaded.AddOn == AddOn) {
            AddOnChanged(AddOn);
            return;
        }
}

void TFileManager::FolderConnected(const TFolderConnect &AConnect)
{
    const QString folder = RelativeKey(AConnect.Root);
    // A connect is queued only if its folder was not disconnected earlier in the batch. The queued
    // disconnect revalidates the same RelativeKey folder, so it covers the connect too.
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
        // A disconnect queues its folder once and cancels any queued connects that have the same
        // key.
        FBatchProcessor->FConnectedFolders.removeIf(
            [&](const TFolderConnect &AConnect) { return RelativeKey(AConnect.Root) == AFolder; });
        return;
    }
    ChangeCache([&](TNotifications &ANotify) { RevalidateFolder(AFolder, ANotify); });
}

void TFileManager::AddOnChanged(const IAddOnPtr &AAddOn)
{
    if (FBatchProcessor) {
        // Each add-on is queued once, kept in the order of its first change.
        if (!FBatchProcessor->FDisconnectedAddOns.contains(AAddOn))
            FBatchProcessor->FDisconnectedAddOns.append(AAddOn);
        return;
    }
    ChangeCache([&](TNotifications &ANotify) { RevalidateAddOn(AAddOn.get(), ANotify); });
}

QString TFileManager::DebugSettings()
{
    QMutexLocker lock(&FLock);
    const TConnectionsPtr connections = Connections();
    QStringList lines;
    lines << QStringLiteral("Root: ") + FRootDirectory << QStringLiteral("Connections:");
    // Both lists are printed newest entry first.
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
    // This ends a batch that was not ended explicitly. An exception cannot leave a destructor, so
    // it is swallowed here.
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
    // If a batch is already registered, this one stays unregistered. Its queues then go unused,
    // and its EndUpdate only unlocks.
    FPrevBatch = AManager->FBatchProcessor;
    if (!FPrevBatch)
        AManager->FBatchProcessor = this;
    FConnectedFolders.reserve(10);
    FDisconnectedAddOns.reserve(10);
    FDisconnectedFolders.reserve(10);
}

void TFileManagerBatchConnection::EndUpdate()
{
    // The exchange makes a second EndUpdate, including the one from the destructor, do nothing.
    TFileManager *manager = std::exchange(FManager, nullptr);
    if (!manager)
        return;
    // The guard unlocks FLock on every exit, including the throw below and any exception from
    // ChangeCache.
    struct TUnlock {
        TFileManager *Manager;
        ~TUnlock() { Manager->FLock.unlock(); }
    } unlock {manager};

    // The registered batch must be either this one or the one found at BeginUpdate. Anything else
    // means batches ended out of order.
    if (manager->FBatchProcessor != this && manager->FBatchProcessor != FPrevBatch)
        throw EFileManagerException(VfsTexts::BatchOutOfOrder());
    if (manager->FBatchProcessor != this)
        return;
    // The processor is cleared and the queues are moved out first, so this batch is empty before
    // revalidation starts.
    manager->FBatchProcessor = nullptr;
    const QVector<IAddOnPtr> addOns = std::exchange(FDisconnectedAddOns, {});
    const QStringList disconnected = std::exchange(FDisconnectedFolders, {});
    const QVector<TFolderConnect> connected = std::exchange(FConnectedFolders, {});
    // A single ChangeCache runs everything in order: add-ons first, then disconnected folders,
    // then newly connected folders.
    manager->ChangeCache([&](TFileManager::TNotifications &ANotify) {
        for (const IAddOnPtr &addOn : addOns)
            manager->RevalidateAddOn(addOn.get(), ANotify);
        for (const QString &folder : disconnected)
            manager->RevalidateFolder(folder, ANotify);
        for (const TFolderConnect &connect : connected)
            manager->RevalidateConnected(connect, ANotify);
    });
}
