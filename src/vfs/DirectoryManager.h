#pragma once

#include "vfs/FileManagerTypes.h"

#include <QHashFunctions>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <memory>

class TFileManager;

// Identity of one physical file: a real file (no add-on, full disk path) or a
// member of an add-on (path inside the archive). Immutable.
class TFileInfo
{
public:
    TFileInfo() = default;
    TFileInfo(IAddOnPtr AAddOn, const QString &ARealPath);

    const IAddOnPtr &AddOn() const { return FAddOn; }
    const QString &RealPath() const { return FRealPath; }
    bool IsAddOn() const { return FAddOn != nullptr; }

    bool Equals(const TFileInfo &AOther) const;
    size_t HashCode() const;
    bool operator==(const TFileInfo &AOther) const { return Equals(AOther); }
    bool operator!=(const TFileInfo &AOther) const { return !Equals(AOther); }

private:
    IAddOnPtr FAddOn;
    QString FRealPath;
};

inline size_t qHash(const TFileInfo &AInfo, size_t ASeed = 0) { return AInfo.HashCode() ^ ASeed; }

// Shared by the file manager's table and the links that point at the file:
// it lives as long as either needs it.
using TFileInfoPtr = std::shared_ptr<const TFileInfo>;

using TObjectContainerEvent = void (*)(void *AUserValue);

// One subscription to a file link; equal when all three fields are equal.
struct TObjectContainer {
    void *UserValue = nullptr;
    TObjectContainerEvent FileUpdated = nullptr;
    TObjectContainerEvent FileDeleted = nullptr;

    bool operator==(const TObjectContainer &AOther) const
    {
        return UserValue == AOther.UserValue && FileUpdated == AOther.FileUpdated
            && FileDeleted == AOther.FileDeleted;
    }
};

// Base of directory nodes and file links: one lower-case path component.
class TNamedObject
{
public:
    explicit TNamedObject(TFileManager *AFileManager)
        : FFileManager(AFileManager)
    {
    }
    virtual ~TNamedObject() = default;
    TNamedObject(const TNamedObject &) = delete;
    TNamedObject &operator=(const TNamedObject &) = delete;

    const QString &Name() const { return FName; }
    void SetName(const QString &AName) { FName = AName; }
    TFileManager *FileManager() const { return FFileManager; }

protected:
    QString FName;
    TFileManager *FFileManager;
};

// Order of names in the directory nodes. Names are lower-case already, so an
// ordinal comparison of UTF-16 code units is enough and never makes two
// different names equal (collation may ignore characters).
class TNamedObjectComparer
{
public:
    static int Compare(QStringView ALeft, QStringView ARight)
    {
        const qsizetype count = qMin(ALeft.size(), ARight.size());
        const char16_t *left = ALeft.utf16();
        const char16_t *right = ARight.utf16();
        for (qsizetype i = 0; i < count; ++i)
            if (left[i] != right[i])
                return left[i] < right[i] ? -1 : 1;
        return ALeft.size() < ARight.size() ? -1 : ALeft.size() > ARight.size() ? 1 : 0;
    }
    int operator()(const TNamedObject *ALeft, const TNamedObject *ARight) const
    {
        return Compare(ALeft->Name(), ARight->Name());
    }
    static const TNamedObjectComparer &Default();
};

// A cached name: points at the physical file the name currently resolves to
// and carries the subscriptions of those who want to hear about changes.
class TFileLink : public TNamedObject
{
public:
    TFileLink(TFileInfoPtr AFileInfo, TFileManager *AFileManager, const QString &AFullName);
    // Tells every subscriber FileDeleted.
    ~TFileLink() override;

    void Subscribe(const TObjectContainer &AContainer);
    void Unsubscribe(const TObjectContainer &AContainer);
    bool HasSubscribers() const;
    // FileUpdated of every subscription, from the last to the first.
    void DoUpdateFile();
    // FileDeleted of every subscription, from the last to the first; then no
    // subscription is left.
    void DoDeleteFile();
    // Opens the link's current physical file through the file manager.
    std::unique_ptr<QIODevice> GetFileStream(TStreamOptions Options);

    const QString &FullName() const { return FFullName; }
    TFileInfoPtr FileInfo() const;
    bool IsAddOn() const;

private:
    friend class TFileManager;
    void SetFileInfo(TFileInfoPtr AFileInfo);
    QVector<TObjectContainer> Subscriptions() const;
    // Removes every subscription without calling anyone.
    QVector<TObjectContainer> TakeSubscriptions();

    mutable QMutex FLock;
    TFileInfoPtr FFileInfo;
    QVector<TObjectContainer> FSubscriptions;
    QString FFullName;
};

// A node of the cache of resolved names: sorted child nodes and sorted links,
// searched by binary search under the node's own lock.
class TDirectoryCache : public TNamedObject
{
public:
    TDirectoryCache(const QString &AName, TFileManager *AFileManager);
    ~TDirectoryCache() override;

    // Inserts the link under the key (creating missing nodes) and names it by
    // the key's last component.
    void AddFileLink(const QString &Name, TFileLink *Cache);
    bool TryFileLink(QStringView Name, TFileLink *&Cache);
    TFileLink *GetFileCache(QStringView Name);
    // The node that would hold the key's last component and that component's
    // index there (or its insertion index when absent).
    bool TryGetFileData(QStringView AName, TDirectoryCache *&ADir, int &AFileIndex);
    TDirectoryCache *GetDirectory(QStringView Name);
    TFileLink *GetFileLink(int AIndex);
    TDirectoryCache *GetDirectoryCache(int AIndex);
    int FilesCount() const;
    int FoldersCount() const;
    bool IsEmpty() const;
    // Destroys all nodes and links below this node; DoSave is only handed down.
    void Clear(bool DoSave);

    TDirectoryCache *Directory(QStringView AKey) { return GetDirectory(AKey); }
    TFileLink *FileCache(QStringView AKey) { return GetFileCache(AKey); }
    TFileLink *Files(int AIndex) { return GetFileLink(AIndex); }
    TDirectoryCache *Folders(int AIndex) { return GetDirectoryCache(AIndex); }

private:
    friend class TFileManager;

    // As AddFileLink; when AReuseExisting and a link of that key is already
    // there (another thread was quicker), returns it instead of raising.
    TFileLink *InsertFileLink(const QString &AName, TFileLink *ACache, bool AReuseExisting);
    TDirectoryCache *WalkToFolder(QStringView APath);
    // Under the node's lock (or while nothing else can change the node).
    int FindFolder(QStringView AName, bool &AFound) const;
    int FindFile(QStringView AName, bool &AFound) const;
    TFileLink *FileAt(int AIndex) const { return FFiles[AIndex].Object; }
    TDirectoryCache *FolderAt(int AIndex) const { return FFolders[AIndex].Object; }
    int FileCountUnlocked() const { return int(FFiles.size()); }
    int FolderCountUnlocked() const { return int(FFolders.size()); }
    // Removes (without destroying) the link or node at an index.
    TFileLink *TakeFileLink(int AIndex);
    TDirectoryCache *TakeDirectoryCache(int AIndex);
    // Moves both lists into ATarget, leaving this node empty.
    void MoveContentTo(TDirectoryCache &ATarget);

    // An element of a sorted list: the object with the start of its name kept
    // beside it, so that a search rarely has to follow the pointer.
    template <class T>
    struct TEntry {
        static constexpr int Inline = 24;
        explicit TEntry(T *AObject = nullptr);
        // The sign of this entry's name compared with AName.
        int Compare(QStringView AName) const;

        // One cache line: most names fit whole.
        char16_t Prefix[Inline] {};
        qint32 Size = 0;
        T *Object = nullptr;
    };
    template <class T>
    static int LowerBound(const QVector<TEntry<T>> &AList, QStringView AName, bool &AFound);

    // Held only while the lists are searched or changed, never while calling
    // out, so it is never entered twice: a plain mutex, cheapest to take.
    mutable QMutex FLock;
    QVector<TEntry<TDirectoryCache>> FFolders;
    QVector<TEntry<TFileLink>> FFiles;
};

// A string list that lower-cases every string it stores, so that archive
// names can be searched and prefix-matched with lower-case keys.
class TLowerCaseStringList
{
public:
    TLowerCaseStringList() = default;

    bool Sorted() const { return FSorted; }
    void SetSorted(bool ASorted);
    // Returns the index of the stored string.
    int Add(const QString &AValue);
    void AddStrings(const QStringList &AValues);
    void Insert(int AIndex, const QString &AValue);
    // Binary search in a sorted list; AIndex is the insertion index when absent.
    bool Find(const QString &AValue, int &AIndex) const;
    int IndexOf(const QString &AValue) const;
    int Count() const { return int(FStrings.size()); }
    const QString &operator[](int AIndex) const { return FStrings.at(AIndex); }
    const QStringList &Strings() const { return FStrings; }
    void Clear() { FStrings.clear(); }

private:
    QStringList FStrings;
    bool FSorted = false;
};
