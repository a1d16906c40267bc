/*
 * Re-checks cached file links after connections or add-ons change, and drops whole cache subtrees
 * on request. RevalidateLink does the per-link work. A link with subscribers is looked up again
 * through Find and is moved or notified. Any other link, or a subscribed one that no longer
 * resolves, is unregistered, taken from its node, removed from the name index and deleted, and its
 * subscriptions are handed to the deletion notification. RevalidateConnected, RevalidateFolder,
 * RevalidateNode and RevalidateAddOn only choose which links reach it. The name index FIndex has
 * its own FIndexLock, separate from the cache guard. ResetCache detaches a subtree under the write
 * guard and clears it only after the guard is released.
 */
#include "vfs/FileManager.h"

#include "vfs/DiskPathResolver.h"
#include "vfs/FileManagerInternal.h"
#include "vfs/VfsTexts.h"

#include <QMutexLocker>

using namespace FileManagerDetail;

// Re-validation (the caller holds the cache guard for writing, so no look-up
// runs and indexes in the nodes stay put).

void TFileManager::RevalidateLink(TDirectoryCache *ANode, int AIndex, bool AChangedInPlace, TNotifications &ANotify)
{
    // AIndex stays valid up to TakeFileLink below only because the caller holds the cache guard
    // for writing.
    TFileLink *link = ANode->FileAt(AIndex);
    if (link->HasSubscribers()) {
        // Only a subscribed link is resolved again against the current connections snapshot;
        // found.AddOn and found.Path describe where the name now lies.
        const TFound found = Find(link->FullName(), *Connections(), nullptr);
        if (found.Found) {
            const auto info = std::make_shared<const TFileInfo>(found.AddOn, found.Path);
            // If a different layer or archive now answers for the name, the link is moved and
            // notified. If the target is unchanged, it is notified only when the caller says the
            // contents changed in place (ExternalChange passes true).
            if (*info != *link->FileInfo()) {
                MoveLink(link, info);
                ANotify.Updated(link);
            } else if (AChangedInPlace) {
                ANotify.Updated(link);
            }
            return;
        }
    }
    // This path is reached by unsubscribed links and by subscribed ones whose name no longer
    // resolves.
    UnregisterLink(link);
    ANode->TakeFileLink(AIndex);
    {
        QMutexLocker lock(&FIndexLock);
        FIndex.remove(link->FullName());
    }
    // The subscriptions are taken out before the link is deleted on the next line, so the
    // notification does not depend on the freed link.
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
    // Indexes run downward because RevalidateLink may remove entry i. Removal shifts only the
    // entries above i, and those have already been visited.
    for (int i = ANode->FileCountUnlocked() - 1; i >= 0; --i)
        RevalidateLink(ANode, i, false, ANotify);
    // Each child is revalidated first. A child left with nothing in it is then taken out and
    // freed, so emptied folders do not linger in the tree.
    for (int i = ANode->FolderCountUnlocked() - 1; i >= 0; --i) {
        TDirectoryCache *child = ANode->FolderAt(i);
        RevalidateNode(child, ANotify);
        if (child->IsEmpty())
            delete ANode->TakeDirectoryCache(i);
    }
}

void TFileManager::RevalidateAddOn(IAddOn *AAddOn, TNotifications &ANotify)
{
    // The add-on's file infos are copied while FTablesLock is held, and the lock is dropped before
    // RevalidateLink runs.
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
            // An add-on file with no link entry means the tables and the cache disagree, and this
            // is raised as an error rather than skipped.
            if (it == FFileLinks.cend())
                throw EFileManagerException(VfsTexts::AddOnFileNotCached(files[i]->RealPath()));
            links = it->Links;
        }
        for (qsizetype j = links.size() - 1; j >= 0; --j) {
            TDirectoryCache *folder;
            int index;
            // Each link must still sit in the tree at its own full name. Finding another link at
            // that index is treated as the same disagreement.
            if (!FCache->TryGetFileData(links[j]->FullName(), folder, index) || folder->FileAt(index) != links[j])
                throw EFileManagerException(VfsTexts::FileNotCached(links[j]->FullName()));
            RevalidateLink(folder, index, false, ANotify);
        }
    }
}

void TFileManager::AddToIndex(TFileLink *ALink)
{
    QMutexLocker lock(&FIndexLock);
    FIndex.insert(ALink->FullName(), ALink);
}

// The method walks a detached subtree recursively and takes FIndexLock once per file name.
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
    // coDropNotChanged leaves the cache and the index untouched.
    if (CacheOperation == coDropNotChanged)
        return;
    // Taken out under the guard, destroyed after it: subscribers told about
    // the deletion may look names up again.
    TDirectoryCache detached(QString(), this);
    {
        TWriteGuard guard(this);
        // An empty Directory means the whole cache, starting at its root node.
        TDirectoryCache *node = Directory.isEmpty() ? FCache.get() : FCache->GetDirectory(Directory);
        if (!node)
            return;
        node->MoveContentTo(detached);
        // When the root is emptied every name goes, so the index is cleared in one step instead of
        // being walked.
        if (node == FCache.get()) {
            QMutexLocker lock(&FIndexLock);
            FIndex.clear();
        } else {
            RemoveFromIndex(detached);
        }
    }
    // The resolver is cleared after the write guard has been released.
    FResolver->Clear();
    // The argument to Clear is true only for coSaveChanges.
    detached.Clear(CacheOperation == coSaveChanges);
}
