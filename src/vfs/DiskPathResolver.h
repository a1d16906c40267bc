#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVarLengthArray>

#include <functional>
#include <memory>

// Maps a path whose letter case may not match the disk (game data written for
// a case-blind file system) to the real path.
//
// A path is given as a base and a relative part. The base (the data root, the
// user's folder, a folder given by absolute path) is a real folder used as
// written. The components of the relative part are matched one by one: an
// entry written exactly so wins, else one that differs only in letter case.
//
// Listings of the folders below a base are cached; the file manager drops
// them when it writes, creates or deletes, and ResetCache / ExternalFileChange
// drop them too, so a file created behind its back in a folder already listed
// is seen after one of those. Folders above a base are never listed.
//
// "/" or "\" separate; bases are absolute. Thread-safe.
class TDiskPathResolver
{
public:
    enum TEntryKind : quint8 { ekNone, ekFile, ekFolder, ekOther };

    TDiskPathResolver() = default;
    TDiskPathResolver(const TDiskPathResolver &) = delete;
    TDiskPathResolver &operator=(const TDiskPathResolver &) = delete;

    // The process-wide resolver the file manager uses.
    static TDiskPathResolver &Instance();

    // The real path of an existing entry, or an empty string.
    QString Resolve(const QString &ABase, const QString &ARelative, TEntryKind *AKind = nullptr);
    // A regular file (symbolic links followed); its real path goes to ARealPath.
    bool FileExists(const QString &ABase, const QString &ARelative, QString *ARealPath = nullptr);
    bool DirectoryExists(const QString &ABase, const QString &ARelative, QString *ARealPath = nullptr);
    // The real path at which the entry is (or would be) found: existing
    // components mapped to their real names, the missing rest as written.
    // AMissingFrom gets the index in the result where the missing part begins
    // (the result's length when everything exists).
    QString MapPath(const QString &ABase, const QString &ARelative, int *AMissingFrom = nullptr);
    // Creates the folder with every missing level (named as written) and
    // returns its real path, or an empty string on failure. A missing
    // component holding ':' is refused: virtual folder names never reach the disk.
    QString ForceDirectories(const QString &ABase, const QString &ARelative);

    // The same with the whole of an absolute path matched without regard to case.
    QString Resolve(const QString &APath, TEntryKind *AKind = nullptr) { return Resolve(QStringLiteral("/"), APath, AKind); }
    bool FileExists(const QString &APath, QString *ARealPath = nullptr)
    {
        return FileExists(QStringLiteral("/"), APath, ARealPath);
    }
    bool DirectoryExists(const QString &APath, QString *ARealPath = nullptr)
    {
        return DirectoryExists(QStringLiteral("/"), APath, ARealPath);
    }
    QString MapPath(const QString &APath, int *AMissingFrom = nullptr)
    {
        return MapPath(QStringLiteral("/"), APath, AMissingFrom);
    }
    QString ForceDirectories(const QString &APath) { return ForceDirectories(QStringLiteral("/"), APath); }

    // Drops the listing of one real folder (after creating or deleting inside it).
    void Forget(const QString &ARealFolder);
    // Drops the listings on the way to an entry, so that a change made there
    // by someone else is seen.
    void Refresh(const QString &ABase, const QString &ARelative);
    void Clear();

    // Calls AVisit with the real name, its lower-case form and the kind of
    // every entry of the real folder ARealFolder, from its cached listing
    // (read on first use), so a listing and the look-ups after it see the
    // same entries; false when the folder cannot be listed.
    bool VisitEntries(const QString &ARealFolder,
                      const std::function<void(const QString &, const QString &, TEntryKind)> &AVisit);

private:
    struct TEntry {
        QString Name;
        TEntryKind Kind = ekNone;
    };
    struct TListing {
        // Lower-case name -> the real names that lower-case to it.
        QHash<QString, QVarLengthArray<TEntry, 1>> Entries;
    };
    using TListingPtr = std::shared_ptr<const TListing>;
    // A written path: its first Exact characters are the base, used as written.
    struct TPath {
        QString Path;
        int Exact = 0;
    };

    static QString Clean(const QString &APath);
    static TPath Join(const QString &ABase, const QString &ARelative);
    TListingPtr Listing(const QString &ARealFolder);
    static TListingPtr ReadListing(const QString &ARealFolder);
    static TEntryKind KindOf(const QString &APath);
    static const TEntry *Match(const TListing &AListing, QStringView AName, TEntryKind AKind);
    QString Find(const TPath &APath, TEntryKind AWanted, TEntryKind *AKind);
    // Real path of a folder written as AFolder (its first AExact characters
    // as written), or empty when it does not exist.
    QString ResolveFolder(const QString &AFolder, int AExact);
    QString MapPath(const TPath &APath, int *AMissingFrom);

    QMutex FLock;
    QHash<QString, TListingPtr> FListings;
    // Folder as written (prefixed by its exact length) -> real folder ("" when missing).
    QHash<QString, QString> FFolders;
};
