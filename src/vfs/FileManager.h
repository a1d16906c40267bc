#pragma once

#include "support/Exceptions.h"
#include "vfs/DirectoryManager.h"
#include "vfs/FileManagerTypes.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QReadWriteLock>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class TDiskPathResolver;
struct TFileManagerBatchConnection;

// Virtual path helpers ("\" separators, lower-case in the file manager).
// "." components are dropped, ".." removes the previous component (a leading
// ".." of a relative path stays and is a floor; at the root of an absolute
// path it is dropped); repeated separators count as one.
QString NormalizePath(const QString &Path);
// Path relative to Base, or Path itself when absolute (begins with "\").
QString CombinePath(const QString &Base, const QString &Path);
bool IsAbsolutePath(QStringView Path);

// One folder connection: Folder supplies the files of the virtual folder Root.
// Both are full lower-case paths with a trailing "\". On disk, Folder is
// DiskFolder ("/" separators, trailing "/", matched without regard to case)
// below DiskBase (a real folder used as written: the data root, or the folder
// itself when it was given as an absolute path).
struct TFolderConnect {
    QString Root;
    QString Folder;
    QString DiskBase;
    QString DiskFolder;

    bool operator==(const TFolderConnect &AOther) const = default;
};

// One mounted add-on: its contents appear at Root (full lower-case path, "\").
struct TLoadedAddOn {
    QString Root;
    IAddOnPtr AddOn;
};

// The single gateway through which the tool reads, creates, lists, copies and
// deletes files. Names are virtual: "\" or "/" separators, any letter case,
// relative to the data root; virtual folders such as ":active:" are layers of
// real folders and archives, the most recently connected winning.
//
// Threads: look-ups take no manager lock; connection changes, batches and
// DebugSettings hold the re-entrant manager lock. Cached links are destroyed
// only while no look-up runs, and subscribers are told after the cache is
// consistent again, on the thread that made the change.
// Text data files (INI, CSV, animation lists) beyond this size are refused
// unread: no game file comes near it, and a damaged or hostile one must not
// take the tool's memory and minutes.
constexpr qint64 TextFileSizeLimit = qint64(64) << 20;

class TFileManager
{
public:
    explicit TFileManager(const QString &ARootDirectory);
    ~TFileManager();
    TFileManager(const TFileManager &) = delete;
    TFileManager &operator=(const TFileManager &) = delete;

    // Lower-case, "\" separated, trailing "\".
    const QString &RootDirectory() const { return FRootDirectory; }
    // The data root as it is on disk (letter case kept), "/" separated, trailing "/".
    const QString &RealRootDirectory() const { return FRealRootDirectory; }

    QString TranslateFileName(const QString &FileName) const;
    QString FullFileName(const QString &FileName) const;

    int ConnectDirectoryAs(const QString &OldName, const QString &Directory);
    void ConnectAddOnAs(const IAddOnPtr &AddOn, const QString &Directory);
    void DisconnectDirectory(const QString &OldName, const QString &Directory);
    void DisconnectAddOn(const IAddOnPtr &AddOn, const QString &Directory);
    void DisconnectAll();
    void UpdateAddOn(const IAddOnPtr &AddOn);

    // The cached link of a name, resolved and cached on first use; nullptr
    // when no layer holds the file. The link stays valid until the next
    // change that re-validates it (subscribe to hear about that).
    TFileLink *GetFileLink(const QString &FileName);
    bool FileExists(const QString &FileName);
    // Disk path of the resolved file (path inside the archive for an add-on file).
    QString GetRealFileName(const QString &FileName);
    // nullptr for a missing file unless Options holds soNeedWrite.
    std::unique_ptr<QIODevice> GetFileStream(const QString &FileName, TStreamOptions Options = {});
    // The whole file at once into AData; false for a missing file. Cheaper
    // than a stream for the many small files a scenario reads whole. A file
    // larger than AMaxSize bytes (when not negative) raises EReadError
    // naming it and its size; an archive member is refused by its recorded
    // size before anything is inflated.
    bool ReadFileContents(const QString &FileName, QByteArray &AData, qint64 AMaxSize = -1);
    TFileLink *CreateFileLink(const QString &AFileName);
    std::unique_ptr<QIODevice> CreateFileStream(const QString &AFileName, TStreamOptions Options = {});
    void CopyFile(const QString &AFileNameFrom, const QString &AFileNameTo);
    void DeleteFile(const QString &AFileName);
    void ExternalFileChange(const QString &AFileName);
    // Crash-safe rewrite: AData goes to a temporary file beside the target,
    // which then replaces it, so the old file stays whole on any failure.
    // The target is the name's write target (topmost covering layer, as
    // CreateFileLink); with AInPlace an existing real file is replaced where
    // it lies, as a GetFileStream with soNeedWrite would write it. A
    // TFileWriteCapture of the calling thread takes AData instead.
    void ReplaceFileContents(const QString &AFileName, const QByteArray &AData, bool AInPlace = false);

    // Merged, sorted, duplicate-free listing of every layer, appended to List.
    int GetFilesInDir(const QString &Directory, const QString &FileMask, QStringList &List, TFileTypes FileType);
    // Whether a folder of that name lies on disk in a layer: a folder where
    // a file is expected is damage worth telling, not a missing file.
    bool FolderExists(const QString &AName);

    // Directory is a cache key as given ("" for the whole cache).
    void ResetCache(const QString &Directory, TCacheOperation CacheOperation);

    void LockManager() { FLock.lock(); }
    void UnlockManager() { FLock.unlock(); }
    QString DebugSettings();

    // Snapshots of the connection tables, in connection order.
    QVector<TFolderConnect> FolderConnects() const;
    QVector<TLoadedAddOn> LoadedAddOns() const;
    // The root of the name cache, for inspection (changes go through the manager).
    const TDirectoryCache &Cache() const { return *FCache; }
    TDiskPathResolver &Resolver() { return *FResolver; }
    // The physical file a name resolves to (bypassing the cache), or nullptr.
    TFileInfoPtr ResolveFile(const QString &AFileName);
    // Opens one physical file as GetFileStream does.
    std::unique_ptr<QIODevice> OpenFile(const TFileInfo &AFile, TStreamOptions Options);

private:
    friend class TDirectoryCache;
    friend struct TFileManagerBatchConnection;

    struct TConnections {
        QVector<TFolderConnect> Folders;
        QVector<TLoadedAddOn> AddOns;
    };
    using TConnectionsPtr = std::shared_ptr<const TConnections>;

    struct TFound {
        IAddOnPtr AddOn;
        QString Path;
        bool Found = false;
        bool AtWriteTarget = false;
    };
    struct TRegistration {
        TFileInfoPtr Info;
        QVector<TFileLink *> Links;
        quint64 Order = 0;
    };
    // Calls to make once the cache is consistent again and no guard is held:
    // copies of the subscriptions, so no link pointer is kept.
    struct TNotifications {
        QVector<std::pair<QVector<TObjectContainer>, bool>> Items; // subscriptions, deleted (else updated)
        void Updated(const TFileLink *ALink) { Items.append({ALink->Subscriptions(), false}); }
        void Deleted(QVector<TObjectContainer> ASubscriptions) { Items.append({std::move(ASubscriptions), true}); }
        void Deliver();
    };
    class TWriteGuard;
    // Runs AChange with the cache guard held for writing, then delivers the
    // notifications it gathered (not when it raises).
    void ChangeCache(const std::function<void(TNotifications &)> &AChange);

    TConnectionsPtr Connections() const;
    void SetConnections(TConnectionsPtr AConnections);
    // A place on disk: Base used as written, Relative matched without regard to case.
    struct TDiskName {
        QString Base;
        QString Relative;
    };
    TDiskName DiskPathOf(const QString &AFullPath, const TConnections &AConnections) const;
    // The real path for a file at ATarget, its folders created (the name of
    // a file already there in another letter case); empty when impossible.
    QString PrepareTarget(const TDiskName &ATarget);
    // Writes the real file ATarget through a temporary file beside it that
    // replaces it only once AWrite and the final flush succeeded, so a
    // failure leaves the old file whole.
    void WriteAtomically(const QString &ATarget, const std::function<void(QIODevice &)> &AWrite);
    QString RelativeKey(const QString &AFullPath) const;

    TFound Find(const QString &AKey, const TConnections &AConnections, TDiskName *AWriteTarget) const;
    static bool FindInAddOns(const QString &APath, const TConnections &AConnections, TFound &AResult);
    TFileInfoPtr ResolveForReading(const QString &AKey);
    TFileInfoPtr ResolveForWriting(const QString &AKey);
    TFileInfoPtr Register(const IAddOnPtr &AAddOn, const QString &APath);
    void RegisterLink(TFileLink *ALink);
    void UnregisterLink(TFileLink *ALink);
    void MoveLink(TFileLink *ALink, const TFileInfoPtr &ATo);

    TFileLink *LookUp(const QString &AKey, TFileInfoPtr *AInfo);
    // The resolved file of a key (looked up under the cache guard), or nullptr.
    TFileInfoPtr FileInfoOf(const QString &AKey);
    TFileLink *CreateFileLinkFor(const QString &AKey, const QString &AFileName, TFileInfoPtr *AInfo);
    void ExternalChange(const QString &AKey);

    // Re-validation; the caller holds the write guard.
    void RevalidateLink(TDirectoryCache *ANode, int AIndex, bool AChangedInPlace, TNotifications &ANotify);
    void RevalidateConnected(const TFolderConnect &AConnect, TNotifications &ANotify);
    void RevalidateConnectedNode(TDirectoryCache *ANode, const QString &ADiskFolder, const QString &AFolder,
                                 TNotifications &ANotify);
    void RevalidateFolder(const QString &AFolder, TNotifications &ANotify);
    void RevalidateNode(TDirectoryCache *ANode, TNotifications &ANotify);
    void RevalidateAddOn(IAddOn *AAddOn, TNotifications &ANotify);
    void AddToIndex(TFileLink *ALink);
    void RemoveFromIndex(const TDirectoryCache &ANode);

    // Immediate or batched re-validation.
    void FolderConnected(const TFolderConnect &AConnect);
    void FolderDisconnected(const QString &AFolder);
    void AddOnChanged(const IAddOnPtr &AAddOn);

    QString FRootDirectory;
    QString FRealRootDirectory;
    QString FRealRoot; // without the trailing "/"
    mutable QMutex FConnectionsLock;
    TConnectionsPtr FConnections;
    // Registration tables, guarded by FTablesLock (a leaf lock).
    mutable QMutex FTablesLock;
    QHash<TFileInfo, TRegistration> FFileLinks;
    QHash<IAddOn *, std::map<quint64, TFileInfoPtr>> FAddOnFiles;
    quint64 FNextOrder = 0;
    std::unique_ptr<TDirectoryCache> FCache;
    // Every cached link by its key: the cached look-up in one step instead of
    // a walk through the nodes. Changed under FIndexLock; links leave it
    // before they are destroyed, under the cache guard.
    QHash<QString, TFileLink *> FIndex;
    mutable QMutex FIndexLock;
    TFileManagerBatchConnection *FBatchProcessor = nullptr;
    QRecursiveMutex FLock;
    // Look-ups hold it for reading; destroying or moving links holds it for writing.
    QReadWriteLock FCacheGuard;
    TDiskPathResolver *FResolver;
};

// A batch of connection changes whose re-validation is deferred and merged
// until the outermost batch ends. Lives on the caller's stack; holds the
// manager lock from BeginUpdate to EndUpdate. If it is destroyed without
// EndUpdate (an exception), it ends itself quietly so the lock is released.
struct TFileManagerBatchConnection {
    TFileManagerBatchConnection() = default;
    ~TFileManagerBatchConnection();
    TFileManagerBatchConnection(const TFileManagerBatchConnection &) = delete;
    TFileManagerBatchConnection &operator=(const TFileManagerBatchConnection &) = delete;

    void BeginUpdate(TFileManager *AManager);
    void EndUpdate();

    TFileManager *FManager = nullptr;
    QVector<TFolderConnect> FConnectedFolders;
    QVector<IAddOnPtr> FDisconnectedAddOns;
    QStringList FDisconnectedFolders;
    TFileManagerBatchConnection *FPrevBatch = nullptr;
};

// While it lives, what its thread writes through the manager's
// ReplaceFileContents is kept here instead of on disk, and that thread's
// ReadFileContents of such a name reads it back; any other write of that
// thread (streams, links, copies, deletions) raises, so nothing reaches the
// disk behind it. Other threads read and write as ever. It lets a caller take
// what a save would write without touching a file.
class TFileWriteCapture
{
public:
    struct TFile {
        QString Key; // as TranslateFileName gives it
        QByteArray Data;
        // The name as the writer gave it, in its letter case ("/" or "\").
        QString Name;
    };

    explicit TFileWriteCapture(TFileManager &AManager);
    ~TFileWriteCapture();
    TFileWriteCapture(const TFileWriteCapture &) = delete;
    TFileWriteCapture &operator=(const TFileWriteCapture &) = delete;

    // Every name written, with its last contents, in the order first written.
    const QVector<TFile> &Files() const { return FFiles; }

private:
    friend class TFileManager;
    // The capture of the calling thread over AManager, or nullptr.
    static TFileWriteCapture *Active(const TFileManager *AManager);
    // Raises when the calling thread captures writes over AManager.
    static void RefuseWrite(const TFileManager *AManager, const QString &AFileName);
    const QByteArray *Find(const QString &AKey) const;
    void Put(const QString &AKey, const QString &AName, const QByteArray &AData);

    TFileManager &FManager;
    TFileWriteCapture *FOuter;
    QVector<TFile> FFiles;
    QHash<QString, qsizetype> FIndex;
};

// The process-wide file manager (nullptr before CreateFileManager).
TFileManager *FileManager();
// The same, for callers that cannot work without it: raises when there is none.
TFileManager &RequireFileManager();
// Creates the process-wide file manager on ARootDirectory, freeing any previous one.
TFileManager &CreateFileManager(const QString &ARootDirectory);
void FreeFileManager();

// For tests and tools: the process-wide file manager for one scope.
class TFileManagerScope
{
public:
    explicit TFileManagerScope(const QString &ARootDirectory) { CreateFileManager(ARootDirectory); }
    ~TFileManagerScope() { FreeFileManager(); }
    TFileManagerScope(const TFileManagerScope &) = delete;
    TFileManagerScope &operator=(const TFileManagerScope &) = delete;
    TFileManager &operator*() const { return *FileManager(); }
    TFileManager *operator->() const { return FileManager(); }
};
