// The merged listing of a virtual folder over every layer that covers it.
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "vfs/FileMask.h"


#include <map>

namespace {

QString JoinRealPath(const QString &AFolder, const QString &AName)
{
    // Avoids a doubled slash when the folder already ends in "/", as the file system root does.
    return AFolder.endsWith(u'/') ? AFolder + AName : AFolder + u'/' + AName;
}

// Entries sorted without regard to letter case; the first one added under a
// name wins.
class TListing
{
public:
    TListing(TFileTypes AType, const QString &AMask)
        : FType(AType)
        , FMask(AMask.toLower())
    {
    }

    TFileTypes Type() const { return FType; }
    bool Matches(const QString &AName) { return FMask.Compare(AName); }
    void Add(const QString &AEntry) { AddLower(AEntry.toLower()); }
    // AEntry is in lower case already.
    void AddLower(const QString &AEntry) { FEntries.emplace(AEntry, AEntry); }
    // Folder entries end in "\", so a folder and a file of the same name stay separate entries.
    void AddFolder(const QString &APrefix, const QString &AName) { Add(APrefix + AName + u'\\'); }

    // Appends in case-insensitive order and returns this listing's own count, not the size of
    // AList.
    int AppendTo(QStringList &AList) const
    {
        for (const auto &[key, entry] : FEntries)
            AList.append(entry);
        return int(FEntries.size());
    }

    // One real folder by the rules of the listing kind, from the resolver's
    // listing of it.
    void AddRealFolder(TDiskPathResolver &AResolver, const QString &ARealFolder, const QString &APrefix)
    {
        // Entries are stored under their lower-case name. The on-disk spelling AName is used only
        // to descend into a real subfolder, and kinds other than folder and file are ignored.
        AResolver.VisitEntries(ARealFolder, [&](const QString &AName, const QString &ALowerName,
                                                TDiskPathResolver::TEntryKind AKind) {
            const QString &name = ALowerName;
            if (AKind == TDiskPathResolver::ekFolder) {
                // ftAllInFolder lists folders without the mask and ftFolders masks them.
                // ftFilesInSubfolders lists no folders but descends with the prefix extended.
                switch (FType) {
                case ftAllInFolder:
                    AddFolder(APrefix, name);
                    break;
                case ftFolders:
                    if (Matches(name))
                        AddFolder(APrefix, name);
                    break;
                case ftFilesInSubfolders:
                    AddRealFolder(AResolver, JoinRealPath(ARealFolder, AName), APrefix + name + u'\\');
                    break;
                case ftFiles:
                    break;
                }
            } else if (AKind == TDiskPathResolver::ekFile && FType != ftFolders && Matches(name)) {
                // Files count for every kind but ftFolders, and the mask always applies to them.
                AddLower(APrefix + name);
            }
        });
    }

private:
    static bool Less(const QString &A, const QString &B) { return A.compare(B, Qt::CaseInsensitive) < 0; }

    TFileTypes FType;
    TFileMask FMask;
    std::map<QString, QString, decltype(&Less)> FEntries {&Less};
};

QString FirstComponent(QStringView APath)
{
    const qsizetype separator = APath.indexOf(u'\\');
    return (separator < 0 ? APath : APath.left(separator)).toString();
}

} // namespace

// Gathers layers in a fixed order: folder connections from last to first, then the folder's own
// disk place, then add-ons from last to first. When two layers give the same name, the one
// gathered first is kept.
int TFileManager::GetFilesInDir(const QString &Directory, const QString &FileMask, QStringList &List,
                                TFileTypes FileType)
{
    const QString folder = FullFileName(Directory);
    // prefix is the folder as a key under the data root, empty for the root itself, and it begins
    // every entry.
    const QString prefix = RelativeKey(folder);
    const TConnectionsPtr connections = Connections();
    TListing listing(FileType, FileMask);

    for (qsizetype i = connections->Folders.size() - 1; i >= 0; --i) {
        const TFolderConnect &connect = connections->Folders[i];
        if (folder.startsWith(connect.Root)) {
            QString real;
            // The part of the folder below the connection root is mapped under DiskFolder with "/"
            // separators, and real receives the resolved path.
            if (FResolver->DirectoryExists(connect.DiskBase,
                                           connect.DiskFolder + folder.mid(connect.Root.size()).replace(u'\\', u'/'),
                                           &real))
                listing.AddRealFolder(*FResolver, real, prefix);
        } else if (connect.Root.startsWith(folder) && (FileType == ftAllInFolder || FileType == ftFolders)) {
            // A connection root below the folder shows as a subfolder named by its first component
            // past the folder, with no mask. With data root "\data\", root "\data\mods\x\" adds
            // "mods\".
            listing.AddFolder(prefix, FirstComponent(QStringView(connect.Root).mid(folder.size())));
        }
    }

    QString real;
    // The folder's own place is whichever DiskPathOf picks: the data root, the longest connected
    // folder or the file system root.
    const TDiskName disk = DiskPathOf(folder, *connections);
    if (FResolver->DirectoryExists(disk.Base, disk.Relative, &real))
        listing.AddRealFolder(*FResolver, real, prefix);

    for (qsizetype i = connections->AddOns.size() - 1; i >= 0; --i) {
        const TLoadedAddOn &addOn = connections->AddOns[i];
        if (folder.startsWith(addOn.Root)) {
            QStringList names;
            addOn.AddOn->GetFileList(names);
            TLowerCaseStringList members;
            members.AddStrings(names);
            members.SetSorted(true);
            const QString inside = folder.mid(addOn.Root.size());
            int index;
            // The loop starts at the index Find gives for inside and stops at the first member not
            // starting with it. This relies on the list being sorted so that such members are
            // adjacent.
            members.Find(inside, index);
            for (; index < members.Count() && members[index].startsWith(inside); ++index) {
                const QString rest = members[index].mid(inside.size());
                // A member equal to inside is the folder itself and is skipped.
                if (rest.isEmpty())
                    continue;
                if (rest.contains(u'\\')) {
                    // For folder listings, a deeper member yields its first component as a masked
                    // subfolder. For ftFilesInSubfolders it yields the whole path, masked on its
                    // file name, so "music\a.ogg" is tested as "a.ogg". ftFiles ignores deeper
                    // members.
                    if (FileType == ftAllInFolder || FileType == ftFolders) {
                        const QString first = FirstComponent(rest);
                        if (listing.Matches(first))
                            listing.AddFolder(prefix, first);
                    } else if (FileType == ftFilesInSubfolders) {
                        if (listing.Matches(rest.mid(rest.lastIndexOf(u'\\') + 1)))
                            listing.Add(prefix + rest);
                    }
                } else if (FileType != ftFolders && listing.Matches(rest)) {
                    listing.Add(prefix + rest);
                }
            }
        } else if (addOn.Root.startsWith(folder)) {
            // For ftFolders, an add-on root below the folder adds its first component, unmasked.
            // For ftFilesInSubfolders every member is listed under that path, and ftAllInFolder
            // gets nothing from it.
            const QString below = addOn.Root.mid(folder.size());
            if (FileType == ftFolders) {
                listing.AddFolder(prefix, FirstComponent(below));
            } else if (FileType == ftFilesInSubfolders) {
                QStringList names;
                addOn.AddOn->GetFileList(names);
                for (QString name : std::as_const(names)) {
                    name = name.toLower();
                    if (listing.Matches(name.mid(name.lastIndexOf(u'\\') + 1)))
                        listing.Add(prefix + below + name);
                }
            }
        }
    }
    return listing.AppendTo(List);
}

bool TFileManager::FolderExists(const QString &AName)
{
    // Only folder connections and the place DiskPathOf picks are checked. Add-on contents and
    // connection roots below the folder do not make a folder exist.
    const QString folder = FullFileName(AName);
    const TConnectionsPtr connections = Connections();
    for (const TFolderConnect &connect : connections->Folders)
        if (folder.startsWith(connect.Root)
            && FResolver->DirectoryExists(connect.DiskBase,
                                          connect.DiskFolder + folder.mid(connect.Root.size()).replace(u'\\', u'/')))
            return true;
    const TDiskName disk = DiskPathOf(folder, *connections);
    return FResolver->DirectoryExists(disk.Base, disk.Relative);
}
