/*
 * Keeps the tree of resolved names in memory. TDirectoryCache nodes hold sorted folder and
 * file-link entries keyed by the components of a backslash-separated key, each node guarded by its
 * own mutex, which is held only while that node's lists are searched or changed. Lookups walk the
 * tree one node at a time and hold at most one node lock. A TFileLink carries the shared TFileInfo
 * of its current file and the callbacks of its subscribers. Clear destroys a subtree and
 * unregisters its links with the file manager. TLowerCaseStringList is an optionally sorted list
 * that stores lower-cased strings.
 */
#include "vfs/DirectoryManager.h"

#include "support/Exceptions.h"
#include "vfs/FileManager.h"
#include "vfs/VfsTexts.h"

#include <QMutexLocker>

#include <algorithm>
#include <functional>

// TFileInfo

TFileInfo::TFileInfo(IAddOnPtr AAddOn, const QString &ARealPath)
    : FAddOn(std::move(AAddOn))
    , FRealPath(ARealPath)
{
}

bool TFileInfo::Equals(const TFileInfo &AOther) const
{
    // Add-ons are compared by pointer, not by content, so two equal archives opened twice give
    // different identities.
    return this == &AOther || (FAddOn == AOther.FAddOn && FRealPath == AOther.FRealPath);
}

size_t TFileInfo::HashCode() const
{
    // Hashes the same two fields that Equals compares, so equal infos always hash alike.
    return qHash(FRealPath) ^ std::hash<const void *>()(FAddOn.get());
}

// TNamedObjectComparer

const TNamedObjectComparer &TNamedObjectComparer::Default()
{
    // A function-local static is built once, on the first call, even when several threads make
    // that call.
    static const TNamedObjectComparer comparer;
    return comparer;
}

// TFileLink

TFileLink::TFileLink(TFileInfoPtr AFileInfo, TFileManager *AFileManager, const QString &AFullName)
    : TNamedObject(AFileManager)
    , FFileInfo(std::move(AFileInfo))
    , FFullName(AFullName)
{
}

TFileLink::~TFileLink()
{
    // Subscribers are called while the link is being destroyed; the list is emptied before the
    // first call.
    DoDeleteFile();
}

void TFileLink::Subscribe(const TObjectContainer &AContainer)
{
    QMutexLocker lock(&FLock);
    // Duplicates (all three fields equal) are ignored, so one Unsubscribe always undoes the
    // Subscribe it matches.
    if (!FSubscriptions.contains(AContainer))
        FSubscriptions.append(AContainer);
}

void TFileLink::Unsubscribe(const TObjectContainer &AContainer)
{
    QMutexLocker lock(&FLock);
    FSubscriptions.removeOne(AContainer);
}

bool TFileLink::HasSubscribers() const
{
    QMutexLocker lock(&FLock);
    return !FSubscriptions.isEmpty();
}

QVector<TObjectContainer> TFileLink::Subscriptions() const
{
    QMutexLocker lock(&FLock);
    return FSubscriptions;
}

QVector<TObjectContainer> TFileLink::TakeSubscriptions()
{
    QMutexLocker lock(&FLock);
    // The list is swapped for an empty one under the lock; a Subscribe that comes after this is
    // kept and is not called.
    return std::exchange(FSubscriptions, {});
}

// Handlers run on a copy, so that they may unsubscribe while being called.
void TFileLink::DoUpdateFile()
{
    const QVector<TObjectContainer> subscriptions = Subscriptions();
    // A null callback is skipped, so a subscriber may listen to only one of the two events.
    for (qsizetype i = subscriptions.size() - 1; i >= 0; --i)
        if (subscriptions[i].FileUpdated)
            subscriptions[i].FileUpdated(subscriptions[i].UserValue);
}

void TFileLink::DoDeleteFile()
{
    // Because the subscriptions are taken out, a second DoDeleteFile (for example the one in the
    // destructor) calls nobody.
    const QVector<TObjectContainer> subscriptions = TakeSubscriptions();
    for (qsizetype i = subscriptions.size() - 1; i >= 0; --i)
        if (subscriptions[i].FileDeleted)
            subscriptions[i].FileDeleted(subscriptions[i].UserValue);
}

std::unique_ptr<QIODevice> TFileLink::GetFileStream(TStreamOptions Options)
{
    // The shared pointer is copied under the lock, so the info stays alive even if SetFileInfo
    // replaces it during OpenFile.
    const TFileInfoPtr info = FileInfo();
    // A link without a manager or without an info gives nullptr rather than an exception.
    if (!FFileManager || !info)
        return nullptr;
    return FFileManager->OpenFile(*info, Options);
}

TFileInfoPtr TFileLink::FileInfo() const
{
    QMutexLocker lock(&FLock);
    return FFileInfo;
}

bool TFileLink::IsAddOn() const
{
    const TFileInfoPtr info = FileInfo();
    return info && info->IsAddOn();
}

void TFileLink::SetFileInfo(TFileInfoPtr AFileInfo)
{
    QMutexLocker lock(&FLock);
    FFileInfo = std::move(AFileInfo);
}

// TDirectoryCache

template <class T>
TDirectoryCache::TEntry<T>::TEntry(T *AObject)
    : Object(AObject)
{
    // A null object, as in default construction, leaves Size 0 and an empty prefix.
    if (!AObject)
        return;
    const QString &name = AObject->Name();
    Size = qint32(name.size());
    // Only the first 24 code units are kept; Compare goes back to the full name when both names
    // are longer than that and match in those units.
    std::copy_n(name.utf16(), qMin<qsizetype>(Inline, Size), Prefix);
}

template <class T>
int TDirectoryCache::TEntry<T>::Compare(QStringView AName) const
{
    // For example, an entry "readme.txt" (10) against "readme" (6): six units match, 6 <= 24, so
    // the lengths decide and the result is 1.
    const qsizetype shorter = qMin<qsizetype>(Size, AName.size());
    const qsizetype count = qMin<qsizetype>(Inline, shorter);
    const char16_t *name = AName.utf16();
    for (qsizetype i = 0; i < count; ++i)
        if (Prefix[i] != name[i])
            return Prefix[i] < name[i] ? -1 : 1;
    if (shorter <= Inline)
        return Size < AName.size() ? -1 : Size > AName.size() ? 1 : 0;
    // Both names are longer than 24 units and share those 24, so the object's full name is read.
    return TNamedObjectComparer::Compare(Object->Name(), AName);
}

template <class T>
int TDirectoryCache::LowerBound(const QVector<TEntry<T>> &AList, QStringView AName, bool &AFound)
{
    // Finds the first entry that is not less than AName; AFound then checks that entry for
    // equality. An empty list gives 0 and false.
    int low = 0;
    int high = int(AList.size());
    while (low < high) {
        const int middle = (low + high) / 2;
        if (AList[middle].Compare(AName) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    AFound = low < AList.size() && AList[low].Compare(AName) == 0;
    return low;
}

TDirectoryCache::TDirectoryCache(const QString &AName, TFileManager *AFileManager)
    : TNamedObject(AFileManager)
{
    FName = AName;
}

TDirectoryCache::~TDirectoryCache()
{
    Clear(false);
}

int TDirectoryCache::FindFolder(QStringView AName, bool &AFound) const
{
    return LowerBound(FFolders, AName, AFound);
}

int TDirectoryCache::FindFile(QStringView AName, bool &AFound) const
{
    return LowerBound(FFiles, AName, AFound);
}

TDirectoryCache *TDirectoryCache::WalkToFolder(QStringView APath)
{
    TDirectoryCache *node = this;
    if (APath.isEmpty())
        return node;
    const char16_t *start = APath.utf16();
    const char16_t *const end = start + APath.size();
    while (true) {
        const char16_t *separator = start;
        while (separator != end && *separator != u'\\')
            ++separator;
        const QStringView component(start, separator);
        {
            // The block releases the lock before the walk goes down to the child, so only one node
            // is locked at a time.
            QMutexLocker lock(&node->FLock);
            bool found;
            const int index = node->FindFolder(component, found);
            if (!found)
                return nullptr;
            node = node->FFolders[index].Object;
        }
        if (separator == end)
            return node;
        start = separator + 1;
    }
}

void TDirectoryCache::AddFileLink(const QString &Name, TFileLink *Cache)
{
    InsertFileLink(Name, Cache, false);
}

TFileLink *TDirectoryCache::InsertFileLink(const QString &AName, TFileLink *ACache, bool AReuseExisting)
{
    const QStringView key(AName);
    TDirectoryCache *node = this;
    qsizetype start = 0;
    qsizetype separator;
    // Every component that ends in a backslash is a folder; missing folders are created under
    // their parent's lock, which is released at the end of each step.
    while ((separator = key.indexOf(u'\\', start)) >= 0) {
        const QStringView component = key.mid(start, separator - start);
        QMutexLocker lock(&node->FLock);
        bool found;
        const int index = node->FindFolder(component, found);
        if (!found) {
            bool isFile;
            // A file of that name in this node blocks the folder. For example, the key
            // "data\x.bin" when a file "data" is there raises FileWhereFolderGoes.
            node->FindFile(component, isFile);
            if (isFile)
                throw EFileManagerException(
                    VfsTexts::FileWhereFolderGoes(node->FName + u'\\' + component.toString()));
            // Inserting at the lower-bound index keeps FFolders sorted. Folders created here stay
            // even when a later check raises.
            node->FFolders.insert(index, TEntry<TDirectoryCache>(new TDirectoryCache(component.toString(), FFileManager)));
        }
        node = node->FFolders[index].Object;
        start = separator + 1;
    }

    QMutexLocker lock(&node->FLock);
    // With no backslash in the key (start 0), the whole key is the name. ACache is renamed before
    // the duplicate checks.
    ACache->SetName(start == 0 ? AName : key.mid(start).toString());
    bool found;
    const int index = node->FindFile(ACache->Name(), found);
    if (found) {
        // ACache is then not inserted, but it keeps the name it was given above.
        if (AReuseExisting)
            return node->FFiles[index].Object;
        throw EFileManagerException(VfsTexts::FileAlreadyThere(AName));
    }
    bool isFolder;
    // A folder and a file may not share a name in one node.
    node->FindFolder(ACache->Name(), isFolder);
    if (isFolder)
        throw EFileManagerException(VfsTexts::FolderWhereFileGoes(AName));
    // From here on the node owns the link; Clear unregisters it and deletes it.
    node->FFiles.insert(index, TEntry<TFileLink>(ACache));
    return ACache;
}

bool TDirectoryCache::TryFileLink(QStringView Name, TFileLink *&Cache)
{
    // Cache is null on every false return.
    Cache = nullptr;
    if (Name.isEmpty())
        return false;
    const qsizetype separator = Name.lastIndexOf(u'\\');
    TDirectoryCache *node = separator < 0 ? this : WalkToFolder(Name.left(separator));
    if (!node)
        return false;
    QMutexLocker lock(&node->FLock);
    bool found;
    // With no separator, separator is -1 and mid(0) is the whole name.
    const int index = node->FindFile(Name.mid(separator + 1), found);
    if (found)
        Cache = node->FFiles[index].Object;
    return found;
}

TFileLink *TDirectoryCache::GetFileCache(QStringView Name)
{
    TFileLink *link;
    TryFileLink(Name, link);
    return link;
}

bool TDirectoryCache::TryGetFileData(QStringView AName, TDirectoryCache *&ADir, int &AFileIndex)
{
    ADir = nullptr;
    AFileIndex = -1;
    // An empty name or a missing folder gives a null ADir and index -1. Otherwise AFileIndex is
    // the insertion index even when the file is absent, and it is valid only while ADir stays
    // unchanged, because the lock is released on return.
    if (AName.isEmpty())
        return false;
    const qsizetype separator = AName.lastIndexOf(u'\\');
    ADir = separator < 0 ? this : WalkToFolder(AName.left(separator));
    if (!ADir)
        return false;
    QMutexLocker lock(&ADir->FLock);
    bool found;
    AFileIndex = ADir->FindFile(AName.mid(separator + 1), found);
    return found;
}

TDirectoryCache *TDirectoryCache::GetDirectory(QStringView Name)
{
    // One trailing backslash is dropped, so "a\b\" and "a\b" give the same node; an empty name
    // gives this node.
    if (Name.endsWith(u'\\'))
        Name.chop(1);
    return WalkToFolder(Name);
}

TFileLink *TDirectoryCache::GetFileLink(int AIndex)
{
    QMutexLocker lock(&FLock);
    // The index is checked under the lock, but the pointer is used after the lock is released.
    if (AIndex < 0 || AIndex >= FFiles.size())
        throw EArgumentOutOfRangeException();
    return FFiles[AIndex].Object;
}

TDirectoryCache *TDirectoryCache::GetDirectoryCache(int AIndex)
{
    QMutexLocker lock(&FLock);
    if (AIndex < 0 || AIndex >= FFolders.size())
        throw EArgumentOutOfRangeException();
    return FFolders[AIndex].Object;
}

int TDirectoryCache::FilesCount() const
{
    QMutexLocker lock(&FLock);
    return int(FFiles.size());
}

int TDirectoryCache::FoldersCount() const
{
    QMutexLocker lock(&FLock);
    return int(FFolders.size());
}

bool TDirectoryCache::IsEmpty() const
{
    QMutexLocker lock(&FLock);
    return FFiles.isEmpty() && FFolders.isEmpty();
}

TFileLink *TDirectoryCache::TakeFileLink(int AIndex)
{
    QMutexLocker lock(&FLock);
    return FFiles.takeAt(AIndex).Object;
}

TDirectoryCache *TDirectoryCache::TakeDirectoryCache(int AIndex)
{
    QMutexLocker lock(&FLock);
    return FFolders.takeAt(AIndex).Object;
}

void TDirectoryCache::MoveContentTo(TDirectoryCache &ATarget)
{
    QMutexLocker lock(&FLock);
    QMutexLocker targetLock(&ATarget.FLock);
    // The target's lists are replaced, not merged.
    ATarget.FFolders = std::exchange(FFolders, {});
    ATarget.FFiles = std::exchange(FFiles, {});
}

void TDirectoryCache::Clear(bool DoSave)
{
    // The lists are taken out under the lock and the children are destroyed after it is released,
    // so the lock is never held while calling out and the recursion takes only the children's own
    // locks.
    QVector<TEntry<TDirectoryCache>> folders;
    QVector<TEntry<TFileLink>> files;
    {
        QMutexLocker lock(&FLock);
        folders = std::exchange(FFolders, {});
        files = std::exchange(FFiles, {});
    }
    for (const auto &folder : std::as_const(folders)) {
        // The child's Clear empties it first, so its destructor's Clear finds nothing left to do.
        folder.Object->Clear(DoSave);
        delete folder.Object;
    }
    for (const auto &link : std::as_const(files)) {
        // The manager forgets the link before it is deleted; deleting it calls FileDeleted of its
        // subscribers.
        if (FFileManager)
            FFileManager->UnregisterLink(link.Object);
        delete link.Object;
    }
}

// TLowerCaseStringList

void TLowerCaseStringList::SetSorted(bool ASorted)
{
    // Only switching sorting on sorts the list; switching it off keeps the current order.
    if (ASorted && !FSorted)
        std::sort(FStrings.begin(), FStrings.end());
    FSorted = ASorted;
}

int TLowerCaseStringList::Add(const QString &AValue)
{
    const QString value = AValue.toLower();
    if (!FSorted) {
        FStrings.append(value);
        return int(FStrings.size()) - 1;
    }
    int index;
    // Equal strings are allowed: the new one goes in front of those already there.
    Find(value, index);
    FStrings.insert(index, value);
    return index;
}

void TLowerCaseStringList::AddStrings(const QStringList &AValues)
{
    if (!FSorted) {
        FStrings.reserve(FStrings.size() + AValues.size());
        for (const QString &value : AValues)
            FStrings.append(value.toLower());
        return;
    }
    // In a sorted list, everything is appended and the whole list is sorted once, instead of
    // inserting each string in its place.
    for (const QString &value : AValues)
        FStrings.append(value.toLower());
    std::sort(FStrings.begin(), FStrings.end());
}

void TLowerCaseStringList::Insert(int AIndex, const QString &AValue)
{
    // The order is not checked: in a sorted list the caller must give an index that keeps the
    // order.
    FStrings.insert(AIndex, AValue.toLower());
}

bool TLowerCaseStringList::Find(const QString &AValue, int &AIndex) const
{
    const QString value = AValue.toLower();
    // The binary search is meaningful only on a sorted list; IndexOf calls Find only when sorted.
    const auto it = std::lower_bound(FStrings.cbegin(), FStrings.cend(), value);
    AIndex = int(it - FStrings.cbegin());
    return it != FStrings.cend() && *it == value;
}

int TLowerCaseStringList::IndexOf(const QString &AValue) const
{
    if (FSorted) {
        int index;
        return Find(AValue, index) ? index : -1;
    }
    // An unsorted list is searched one string at a time.
    return int(FStrings.indexOf(AValue.toLower()));
}
