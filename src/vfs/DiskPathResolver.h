#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVarLengthArray>

#include <memory>

// Maps a path whose letter case may not match the disk (game data written for
// a case-blind file system) to the real path, component by component: a
// component that exists exactly as written wins, else one that differs only
// in letter case. Directory listings are cached; the file manager drops them
// when it writes, creates or deletes, and ResetCache / ExternalFileChange drop
// them too, so a file created behind its back in a folder already listed is
// seen after one of those.
//
// Paths are absolute, with "/" (or "\") separators. Thread-safe.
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
    QString Resolve(const QString &APath, TEntryKind *AKind = nullptr);
    // Regular file (symbolic links followed); its real path goes to ARealPath.
    bool FileExists(const QString &APath, QString *ARealPath = nullptr);
    bool DirectoryExists(const QString &APath, QString *ARealPath = nullptr);
    // The real path at which APath is (or would be) found: existing components
    // mapped to their real names, the missing rest kept as written.
    // AMissingFrom gets the index in the result where the missing part begins
    // (the result's length when everything exists).
    QString MapPath(const QString &APath, int *AMissingFrom = nullptr);
    // Creates the folder with every missing level (missing components named
    // as written) and returns its real path, or an empty string on failure.
    // A missing component holding ':' is refused: virtual folder names must
    // never appear on disk.
    QString ForceDirectories(const QString &APath);

    // Drops the listing of one real folder (after creating or deleting inside it).
    void Forget(const QString &ARealFolder);
    // Drops the listings of every folder on the way to APath, so that a change
    // made there by someone else is seen.
    void Refresh(const QString &APath);
    void Clear();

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

    static QString Clean(const QString &APath);
    TListingPtr Listing(const QString &ARealFolder);
    static TListingPtr ReadListing(const QString &ARealFolder);
    static const TEntry *Match(const TListing &AListing, QStringView AName, TEntryKind AKind);
    // APath is clean; AWanted ekNone accepts any kind.
    QString Find(const QString &APath, TEntryKind AWanted, TEntryKind *AKind);
    // Real path of a folder written as AFolder, or empty when it does not exist.
    QString ResolveFolder(const QString &AFolder);

    QMutex FLock;
    QHash<QString, TListingPtr> FListings;
    // Folder as written -> real folder ("" when missing).
    QHash<QString, QString> FFolders;
};
