/*
 * Maps paths written in any letter case onto the names that are really on disk, in a single
 * instance shared by the process. Join cleans base plus relative path and records how long the
 * base is; that part is taken as written, and every component below it is matched
 * case-insensitively against a cached folder listing keyed by lower-case names. ResolveFolder
 * resolves the ancestors recursively and caches each result, empty ones included. MapPath and
 * ForceDirectories extend this to paths whose tail does not exist yet. Forget, Refresh and Clear
 * drop cached listings and folders after the disk has changed.
 */
#include "vfs/DiskPathResolver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

QString JoinPath(const QString &AFolder, QStringView AName)
{
    // Avoids a double slash when the folder is the root "/".
    if (AFolder.endsWith(u'/'))
        return AFolder + AName.toString();
    return AFolder + u'/' + AName.toString();
}

qsizetype ParentEnd(const QString &APath)
{
    return APath.lastIndexOf(u'/');
}

QString ParentOf(const QString &APath)
{
    const qsizetype separator = ParentEnd(APath);
    // "/a/b" gives "/a"; "/a" (separator at 0) and a path without a slash both give "/".
    return separator <= 0 ? QStringLiteral("/") : APath.left(separator);
}

} // namespace

TDiskPathResolver &TDiskPathResolver::Instance()
{
    static TDiskPathResolver resolver;
    return resolver;
}

// "/" separators, no repeated or trailing separator (except the root itself).
QString TDiskPathResolver::Clean(const QString &APath)
{
    QString result = APath;
    // Backslashes become slashes first, so they collapse too. For example, "x\\y\" becomes
    // "x//y/", then "x/y/", then "x/y", and finally "<current folder>/x/y".
    result.replace(u'\\', u'/');
    if (result.contains(QLatin1String("//"))) {
        QString collapsed;
        collapsed.reserve(result.size());
        for (const QChar c : std::as_const(result))
            if (c != u'/' || !collapsed.endsWith(u'/'))
                collapsed.append(c);
        result = collapsed;
    }
    if (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    if (!result.startsWith(u'/'))
        result = QDir::current().absoluteFilePath(result);
    return result;
}

TDiskPathResolver::TListingPtr TDiskPathResolver::ReadListing(const QString &ARealFolder)
{
    // Shared, so a caller holding a listing still has it after Forget removes it from the cache.
    auto listing = std::make_shared<TListing>();
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(ARealFolder);
    DIR *dir = opendir(folder.constData());
    // A missing or unreadable folder gives null, and Listing does not cache null, so the folder is
    // read again on the next request.
    if (!dir)
        return nullptr;
    while (const dirent *entry = readdir(dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        TEntry item;
        item.Name = QFile::decodeName(name);
        // The type from readdir saves a stat call per entry; only links and file systems that
        // report no type need one.
        switch (entry->d_type) {
        case DT_REG:
            item.Kind = ekFile;
            break;
        case DT_DIR:
            item.Kind = ekFolder;
            break;
        case DT_LNK:
        case DT_UNKNOWN: {
            // Symbolic links are followed.
            struct stat status;
            // The path is built from the encoded bytes, so the name reaches stat exactly as
            // readdir gave it.
            const QByteArray path = folder + '/' + name;
            if (stat(path.constData(), &status) != 0)
                item.Kind = ekOther;
            else if (S_ISREG(status.st_mode))
                item.Kind = ekFile;
            else if (S_ISDIR(status.st_mode))
                item.Kind = ekFolder;
            else
                item.Kind = ekOther;
            break;
        }
        default:
            item.Kind = ekOther;
        }
        // Real names that differ only in letter case collect under one lower-case key.
        listing->Entries[item.Name.toLower()].append(item);
    }
    closedir(dir);
#else
    QDir dir(ARealFolder);
    if (!dir.exists())
        return nullptr;
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : entries) {
        TEntry item;
        item.Name = info.fileName();
        item.Kind = info.isFile() ? ekFile : info.isDir() ? ekFolder : ekOther;
        listing->Entries[item.Name.toLower()].append(item);
    }
#endif
    // Several real names for one lower-case name: a fixed order keeps the
    // choice among them the same from run to run.
    for (auto &variants : listing->Entries)
        if (variants.size() > 1)
            std::sort(variants.begin(), variants.end(),
                      [](const TEntry &A, const TEntry &B) { return A.Name < B.Name; });
    return listing;
}

TDiskPathResolver::TListingPtr TDiskPathResolver::Listing(const QString &ARealFolder)
{
    {
        QMutexLocker lock(&FLock);
        // Reading happens outside the lock, so two threads may read the same folder; the second
        // insert replaces the first, and both callers get a full listing.
        const auto it = FListings.constFind(ARealFolder);
        if (it != FListings.cend())
            return *it;
    }
    TListingPtr listing = ReadListing(ARealFolder);
    if (!listing)
        return nullptr;
    QMutexLocker lock(&FLock);
    return *FListings.insert(ARealFolder, listing);
}

bool TDiskPathResolver::VisitEntries(const QString &ARealFolder,
                                     const std::function<void(const QString &, const QString &, TEntryKind)> &AVisit)
{
    // Calls AVisit with the real name, the lower-case key and the kind; returns false when the
    // folder cannot be read. The order of keys is the hash's.
    const TListingPtr listing = Listing(Clean(ARealFolder));
    if (!listing)
        return false;
    for (auto it = listing->Entries.cbegin(); it != listing->Entries.cend(); ++it)
        for (const TEntry &entry : it.value())
            AVisit(entry.Name, it.key(), entry.Kind);
    return true;
}

// An entry written exactly as AName wins over one that differs in letter case.
TDiskPathResolver::TEntryKind TDiskPathResolver::KindOf(const QString &APath)
{
#ifdef Q_OS_UNIX
    struct stat status;
    if (stat(QFile::encodeName(APath).constData(), &status) != 0)
        return ekNone;
    return S_ISREG(status.st_mode) ? ekFile : S_ISDIR(status.st_mode) ? ekFolder : ekOther;
#else
    const QFileInfo info(APath);
    return !info.exists() ? ekNone : info.isFile() ? ekFile : info.isDir() ? ekFolder : ekOther;
#endif
}

TDiskPathResolver::TPath TDiskPathResolver::Join(const QString &ABase, const QString &ARelative)
{
    const QString base = Clean(ABase);
    // An empty relative path makes the whole path the base, so Find checks it as written.
    if (ARelative.isEmpty())
        return {base, int(base.size())};
    const QString path = Clean(base + u'/' + ARelative);
    // For example, Join("/data", "Maps/A.txt") gives {"/data/Maps/A.txt", 5}. A root base gives 0,
    // so even the first component is matched case-insensitively.
    return {path, base == u"/" ? 0 : int(base.size())};
}

// An entry written exactly as AName wins over one that differs in letter case.
const TDiskPathResolver::TEntry *TDiskPathResolver::Match(const TListing &AListing, QStringView AName,
                                                          TEntryKind AKind)
{
    const auto it = AListing.Entries.constFind(AName.toString().toLower());
    if (it == AListing.Entries.cend())
        return nullptr;
    const TEntry *fallback = nullptr;
    for (const TEntry &entry : *it) {
        // ekNone accepts any kind. An exact spelling of the wanted kind is returned at once;
        // otherwise the first match in sorted name order is returned.
        if (AKind != ekNone && entry.Kind != AKind)
            continue;
        if (entry.Name == AName)
            return &entry;
        if (!fallback)
            fallback = &entry;
    }
    return fallback;
}

QString TDiskPathResolver::ResolveFolder(const QString &AFolder, int AExact)
{
    // The root always resolves to itself, which ends the recursion.
    if (AFolder == u"/")
        return AFolder;
    const bool asWritten = AFolder.size() <= AExact;
    // The key starts with a character made from min(AExact, size) + 1, so the same folder resolved
    // with different base lengths gets separate entries.
    const QString key = QChar(char16_t(qMin<qsizetype>(AExact, AFolder.size()) + 1)) + AFolder;
    {
        QMutexLocker lock(&FLock);
        const auto it = FFolders.constFind(key);
        if (it != FFolders.cend())
            return *it;
    }
    QString real;
    if (asWritten) {
        // A base, or a folder above it: as written, never listed.
        if (KindOf(AFolder) == ekFolder)
            real = AFolder;
    } else {
        // Each ancestor is resolved and cached in turn; an empty parent means this folder is
        // missing too.
        const QString parent = ResolveFolder(ParentOf(AFolder), AExact);
        if (!parent.isEmpty()) {
            if (const TListingPtr listing = Listing(parent)) {
                const QStringView name = QStringView(AFolder).mid(ParentEnd(AFolder) + 1);
                if (const TEntry *entry = Match(*listing, name, ekFolder))
                    real = JoinPath(parent, entry->Name);
            }
        }
    }
    QMutexLocker lock(&FLock);
    // Empty results are cached as well, so a missing folder stays missing until Forget, Refresh or
    // Clear.
    FFolders.insert(key, real);
    return real;
}

QString TDiskPathResolver::Find(const TPath &APath, TEntryKind AWanted, TEntryKind *AKind)
{
    if (AKind)
        *AKind = ekNone;
    // Inside the base, or at the root, the path is checked as written and no listing is read.
    if (APath.Path.size() <= APath.Exact || APath.Path == u"/") {
        const TEntryKind kind = KindOf(APath.Path);
        if (kind == ekNone || (AWanted != ekNone && kind != AWanted))
            return {};
        if (AKind)
            *AKind = kind;
        return APath.Path;
    }
    const QString parent = ResolveFolder(ParentOf(APath.Path), APath.Exact);
    if (parent.isEmpty())
        return {};
    const TListingPtr listing = Listing(parent);
    if (!listing)
        return {};
    const TEntry *entry = Match(*listing, QStringView(APath.Path).mid(ParentEnd(APath.Path) + 1), AWanted);
    if (!entry)
        return {};
    if (AKind)
        *AKind = entry->Kind;
    return JoinPath(parent, entry->Name);
}

QString TDiskPathResolver::Resolve(const QString &ABase, const QString &ARelative, TEntryKind *AKind)
{
    return Find(Join(ABase, ARelative), ekNone, AKind);
}

bool TDiskPathResolver::FileExists(const QString &ABase, const QString &ARelative, QString *ARealPath)
{
    // With ekFile, a folder of that name does not count.
    const QString real = Find(Join(ABase, ARelative), ekFile, nullptr);
    if (ARealPath)
        *ARealPath = real;
    return !real.isEmpty();
}

bool TDiskPathResolver::DirectoryExists(const QString &ABase, const QString &ARelative, QString *ARealPath)
{
    const TPath path = Join(ABase, ARelative);
    const QString real = ResolveFolder(path.Path, path.Exact);
    if (ARealPath)
        *ARealPath = real;
    return !real.isEmpty();
}

QString TDiskPathResolver::MapPath(const QString &ABase, const QString &ARelative, int *AMissingFrom)
{
    return MapPath(Join(ABase, ARelative), AMissingFrom);
}

QString TDiskPathResolver::MapPath(const TPath &APath, int *AMissingFrom)
{
    const QString &path = APath.Path;
    // The deepest existing folder on the way, then the rest as written.
    QString folder = path;
    QString real;
    // The loop ends at the latest at "/", which ResolveFolder always returns.
    while (true) {
        real = ResolveFolder(folder, APath.Exact);
        if (!real.isEmpty())
            break;
        folder = ParentOf(folder);
    }
    // The whole path is an existing folder; AMissingFrom equal to the length means that nothing is
    // missing.
    if (folder == path) {
        if (AMissingFrom)
            *AMissingFrom = int(real.size());
        return real;
    }
    // The index of the first missing component; the root has no separator to skip.
    const qsizetype nextStart = folder.size() + (folder == u"/" ? 0 : 1);
    const qsizetype nextEnd = path.indexOf(u'/', nextStart);
    // Below the base the next component may exist as a file (or other entry):
    // its real name is kept, so that nothing is created beside it in another
    // letter case.
    if (folder.size() >= APath.Exact) {
        const QStringView next = QStringView(path).mid(nextStart, nextEnd < 0 ? -1 : nextEnd - nextStart);
        if (const TListingPtr listing = Listing(real)) {
            if (const TEntry *entry = Match(*listing, next, ekNone)) {
                const QString named = JoinPath(real, entry->Name);
                // For example, with "/d/a" existing, a file "b" in it and the path "/d/a/B/c",
                // named is "/d/a/b", the result is "/d/a/b/c" and AMissingFrom is 7.
                if (nextEnd < 0) {
                    if (AMissingFrom)
                        *AMissingFrom = int(named.size());
                    return named;
                }
                if (AMissingFrom)
                    *AMissingFrom = int(named.size() + 1);
                return named + path.mid(nextEnd);
            }
        }
    }
    // The rest is kept as written. For example, real "/d/a" and rest "B/c" give "/d/a/B/c", with
    // AMissingFrom 5.
    const QString rest = path.mid(nextStart);
    const QString result = JoinPath(real, rest);
    if (AMissingFrom)
        *AMissingFrom = int(result.size() - rest.size());
    return result;
}

QString TDiskPathResolver::ForceDirectories(const QString &ABase, const QString &ARelative)
{
    const TPath path = Join(ABase, ARelative);
    int missingFrom;
    QString mapped = MapPath(path, &missingFrom);
    // Creating is rare: look at the disk again where it happens, so that a
    // name added behind our back is not doubled in another letter case.
    Forget(missingFrom >= mapped.size() ? mapped
           : missingFrom > 1             ? mapped.left(missingFrom - 1)
                                         : QStringLiteral("/"));
    mapped = MapPath(path, &missingFrom);
    // Nothing is missing: the result is non-empty only when the existing entry is a folder.
    if (missingFrom >= mapped.size())
        return KindOf(mapped) == ekFolder ? mapped : QString();
    // A missing part that holds ':' is refused with an empty result.
    if (QStringView(mapped).mid(missingFrom).contains(u':'))
        return {};
    // mkpath creates every missing level; failure gives an empty result.
    if (!QDir().mkpath(mapped))
        return {};
    // The parent listing is dropped again, so that the new folder shows up in it.
    Forget(missingFrom > 1 ? mapped.left(missingFrom - 1) : QStringLiteral("/"));
    return mapped;
}

void TDiskPathResolver::Forget(const QString &ARealFolder)
{
    const QString folder = Clean(ARealFolder);
    QMutexLocker lock(&FLock);
    // Only this folder's listing goes; successful folder resolutions stay cached.
    FListings.remove(folder);
    // A folder may have appeared: forget which folders were missing.
    for (auto it = FFolders.begin(); it != FFolders.end();) {
        if (it->isEmpty())
            it = FFolders.erase(it);
        else
            ++it;
    }
}

void TDiskPathResolver::Refresh(const QString &ABase, const QString &ARelative)
{
    const TPath path = Join(ABase, ARelative);
    QStringList folders;
    // Walks from the path up to the base, and up to the root, collecting the real names of the
    // folders that exist.
    for (QString folder = path.Path; folder.size() >= path.Exact; folder = ParentOf(folder)) {
        const QString real = ResolveFolder(folder, path.Exact);
        if (!real.isEmpty())
            folders.append(real);
        if (folder == u"/")
            break;
    }
    QMutexLocker lock(&FLock);
    for (const QString &folder : std::as_const(folders))
        FListings.remove(folder);
    // Every folder resolution is dropped, hits and misses alike, but only the listings collected
    // above are dropped.
    FFolders.clear();
}

void TDiskPathResolver::Clear()
{
    QMutexLocker lock(&FLock);
    // After this, every request reads the disk again.
    FListings.clear();
    FFolders.clear();
}
