/*
 * Works out the user's folders under the documents folder and connects folders and zip packs into
 * the file manager's virtual tree. InitUserFiles must run first, because it fills the process-wide
 * TUserFolders that the path helpers and PrepareCustomFolder read. Each connection is a
 * TFolderConnectionInfo naming either a disk folder or an add-on, together with the virtual root
 * it appears at. Lists of connections are applied in one file-manager batch and returned in the
 * form DoDisconnectAll takes. A pack may exist as a folder, as a zip beside it, or as both.
 */
#include "shell/FolderPlan.h"

#include "shell/CommandLine.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

namespace {

// Folder paths use '/' and end in one, as InitUserFiles makes them; Localization is filled by
// PrepareCustomFolder.
struct TUserFolders {
    QString User;
    QString Maps;
    QString Campaigns;
    TLocalizationData Localization;
};

// One instance for the process, empty until InitUserFiles runs.
TUserFolders &Folders()
{
    static TUserFolders folders;
    return folders;
}


// The tool's own folders (the user folder, the data root) are taken as they
// are on disk; below them names are matched without regard to case, so a
// switch may name "mymod" for a folder "MyMod".
void SplitBase(const QString &APath, QString &ABase, QString &ARelative)
{
    QString path = APath;
    // The user folder is stored with '/', so the path must use '/' too for the prefix test to
    // match.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The user folder is tried before the data root, and the first base that is a prefix wins,
    // compared with regard to case. For a user folder "C:/Docs/Velmora/", the path
    // "C:/Docs/Velmora/mods/x" splits into that base and "mods/x".
    QStringList bases = {Folders().User};
    if (FileManager())
        bases.append(FileManager()->RealRootDirectory());
    for (const QString &base : bases)
        if (!base.isEmpty() && path.startsWith(base)) {
            ABase = base;
            ARelative = path.mid(base.size());
            return;
        }
    // A path under neither base is resolved from the file-system root, with every component
    // matched without regard to case.
    ABase = QStringLiteral("/");
    ARelative = path;
}

// The real path of APath (existing components in their disk spelling).
QString RealPath(const QString &APath)
{
    QString base, relative;
    SplitBase(APath, base, relative);
    return TDiskPathResolver::Instance().MapPath(base, relative);
}

bool FolderExists(const QString &APath)
{
    QString base, relative;
    SplitBase(APath, base, relative);
    return TDiskPathResolver::Instance().DirectoryExists(base, relative);
}

// The real path of APath + ".zip" when that file exists, else "".
QString ZipOf(const QString &APath)
{
    QString base, relative, real;
    SplitBase(APath, base, relative);
    // FileExists writes the disk spelling of the zip it found into real.
    if (!TDiskPathResolver::Instance().FileExists(base, relative + QStringLiteral(".zip"), &real))
        return QString();
    return real;
}

bool ZipExists(const QString &APath)
{
    return !ZipOf(APath).isEmpty();
}

// Runs AAction inside one batch of connection changes.
template <typename F>
void InBatch(F AAction)
{
    // BeginUpdate and EndUpdate bracket AAction, so all its connections reach the file manager as
    // one change.
    TFileManagerBatchConnection batch;
    batch.BeginUpdate(&RequireFileManager());
    AAction();
    batch.EndUpdate();
}

} // namespace

void TFolderConnectionInfo::Init(const QString &AOldFolder, const QString &ARoot)
{
    // Clearing the add-on makes DoConnect and DoDisconnect take the folder branch.
    AddOn.reset();
    OldFolder = AOldFolder;
    Root = ARoot;
}

void TFolderConnectionInfo::Init(const IAddOnPtr &AAddOn, const QString &ARoot)
{
    AddOn = AAddOn;
    OldFolder.clear();
    Root = ARoot;
}

TFolderConnectionInfo TFolderConnectionInfo::Create(const QString &AOldFolder, const QString &ARoot)
{
    TFolderConnectionInfo info;
    info.Init(AOldFolder, ARoot);
    return info;
}

TFolderConnectionInfo TFolderConnectionInfo::Create(const IAddOnPtr &AAddOn, const QString &ARoot)
{
    TFolderConnectionInfo info;
    info.Init(AAddOn, ARoot);
    return info;
}

void TFolderConnectionInfo::DoConnect() const
{
    // An add-on, when set, is used in place of OldFolder.
    if (AddOn)
        RequireFileManager().ConnectAddOnAs(AddOn, Root);
    else
        RequireFileManager().ConnectDirectoryAs(OldFolder, Root);
}

void TFolderConnectionInfo::DoDisconnect() const
{
    if (AddOn)
        RequireFileManager().DisconnectAddOn(AddOn, Root);
    else
        RequireFileManager().DisconnectDirectory(OldFolder, Root);
}

void TFolderConnectionInfo::DoConnectAll(const QVector<TFolderConnectionInfo> &AList)
{
    InBatch([&] {
        for (const TFolderConnectionInfo &info : AList)
            info.DoConnect();
    });
}

void TFolderConnectionInfo::DoDisconnectAll(const QVector<TFolderConnectionInfo> &AList)
{
    InBatch([&] {
        for (const TFolderConnectionInfo &info : AList)
            info.DoDisconnect();
    });
}

TFolderConnectionList TLocalizationData::GetConnectionsByFolderInfo(const TFolderConnectionInfo &AFolder,
                                                                    bool AAsDefault)
{
    const QString &r = AFolder.Root;
    TFolderConnectionList result;
    if (AFolder.AddOn) {
        result.append(TFolderConnectionInfo::Create(AFolder.AddOn, r + QStringLiteral("\\loc\\")));
        if (AAsDefault)
            result.append(TFolderConnectionInfo::Create(AFolder.AddOn, r + QStringLiteral("\\defloc\\")));
        // In the add-on case the gfx and sfx entries are folder connections whose folder is
        // r\loc\gfx or r\loc\sfx, paths under the root the add-on was just given.
        result.append(TFolderConnectionInfo::Create(r + QStringLiteral("\\loc\\gfx"), r + QStringLiteral("\\gfx\\")));
        result.append(TFolderConnectionInfo::Create(r + QStringLiteral("\\loc\\sfx"), r + QStringLiteral("\\sfx\\")));
    } else {
        const QString &f = AFolder.OldFolder;
        result.append(TFolderConnectionInfo::Create(f, r + QStringLiteral("\\loc\\")));
        if (AAsDefault)
            result.append(TFolderConnectionInfo::Create(f, r + QStringLiteral("\\defloc\\")));
        // In the folder case they are the folder's own gfx and sfx subfolders.
        result.append(TFolderConnectionInfo::Create(f + QStringLiteral("\\gfx"), r + QStringLiteral("\\gfx\\")));
        result.append(TFolderConnectionInfo::Create(f + QStringLiteral("\\sfx"), r + QStringLiteral("\\sfx\\")));
    }
    return result;
}

TFolderConnectionList TLocalizationData::GetLocalizationConnections(const QString &AFolder, bool AAsDefault) const
{
    TFolderConnectionList result;
    const QString zip = ZipOf(Localization);
    // The zip's connections, when a zip exists, come before the folder's; the folder's connections
    // are added either way.
    if (!zip.isEmpty())
        result += GetConnectionsByFolderInfo(TFolderConnectionInfo::Create(TZipAsAddon::Create(zip), AFolder),
                                             AAsDefault);
    result += GetConnectionsByFolderInfo(TFolderConnectionInfo::Create(RealPath(Localization), AFolder), AAsDefault);
    return result;
}

TFolderConnectionList TLocalizationData::ConnectLocalization(const QString &AFolder, bool AAsDefault) const
{
    const TFolderConnectionList result = GetLocalizationConnections(AFolder, AAsDefault);
    TFolderConnectionInfo::DoConnectAll(result);
    return result;
}

QStringList ListFolderNames(const QString &AVirtualFolder)
{
    QStringList entries;
    // Only folders are listed, and their entries may come back as paths.
    RequireFileManager().GetFilesInDir(AVirtualFolder, QStringLiteral("*"), entries, ftFolders);
    QStringList names;
    names.reserve(entries.size());
    for (QString entry : std::as_const(entries)) {
        entry.replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Trailing separators are removed before the last component is taken, so
        // "campanings/mods/Coast/" gives "Coast".
        while (entry.endsWith(QLatin1Char('\\')))
            entry.chop(1);
        names.append(entry.mid(entry.lastIndexOf(QLatin1Char('\\')) + 1));
    }
    return names;
}

const QString &UserFolder()
{
    return Folders().User;
}

const QString &UserMapsFolder()
{
    return Folders().Maps;
}

const QString &UserCampaignsFolder()
{
    return Folders().Campaigns;
}

const TLocalizationData &ActiveLocalization()
{
    return Folders().Localization;
}

void TFU::InitUserFiles(const QString &ADocumentsFolder, bool ACreate)
{
    // An empty "/custom" value is taken as no value: the folder would be the
    // documents folder itself.
    QString name = FindSwitch(QStringLiteral("/custom")).value_or(QString());
    // Without the switch, the user folder is named "Velmora".
    if (name.isEmpty())
        name = QStringLiteral("Velmora");
    TUserFolders &folders = Folders();
    QString documents = ADocumentsFolder;
    documents.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trailing slashes are removed but a lone "/" stays, so the joins below never double a slash.
    while (documents.endsWith(QLatin1Char('/')) && documents.size() > 1)
        documents.chop(1);
    // Folders that exist in another letter case are used as they are; a
    // folder that cannot be made is connected all the same and supplies nothing.
    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    auto makeFolder = [&resolver, ACreate](const QString &ABase, const QString &AName) {
        // With ACreate the folders are made; otherwise only an existing folder's spelling is
        // looked up and nothing is made.
        QString real = ACreate ? resolver.ForceDirectories(ABase, AName) : resolver.MapPath(ABase, AName);
        if (real.isEmpty())
            real = ABase + AName;
        // Every folder ends in '/': a documents folder "C:/Docs" gives User "C:/Docs/Velmora/" and
        // Maps "C:/Docs/Velmora/maps/" when no other spelling exists on disk.
        return real.endsWith(QLatin1Char('/')) ? real : real + QLatin1Char('/');
    };
    folders.User = makeFolder(documents + QLatin1Char('/'), name);
    folders.Maps = makeFolder(folders.User, QStringLiteral("maps"));
    folders.Campaigns = makeFolder(folders.User, QStringLiteral("campanings"));

    TFileManager &manager = RequireFileManager();
    manager.ConnectDirectoryAs(folders.User, QStringLiteral("\\:userData"));
    manager.ConnectDirectoryAs(folders.Maps, QStringLiteral("maps"));
    // The user's campaigns appear as the virtual "campanings\mods", the root ListScenarios reads
    // for user scenarios.
    manager.ConnectDirectoryAs(folders.Campaigns, QStringLiteral("campanings\\mods"));
}

TFolderConnectionList TFU::LayerPack(const QString &APack, const QString &ATarget)
{
    TFolderConnectionList result;
    // The pack's zip, when one exists, is connected before its folder, both at ATarget.
    const QString zip = ZipOf(APack);
    if (!zip.isEmpty())
        result.append(TFolderConnectionInfo::Create(TZipAsAddon::Create(zip), ATarget));
    result.append(TFolderConnectionInfo::Create(RealPath(APack), ATarget));
    TFolderConnectionInfo::DoConnectAll(result);
    return result;
}

TFolderConnectionList TFU::PrepareCustomFolder(const QString &AFolder)
{
    TFolderConnectionList result;
    // The virtual "gfx", "sfx", "music" and "default" folders are connected under AFolder before
    // any pack, in one batch.
    const TFolderConnectionList base = {
        TFolderConnectionInfo::Create(QStringLiteral("gfx"), AFolder + QStringLiteral("\\gfx\\")),
        TFolderConnectionInfo::Create(QStringLiteral("sfx"), AFolder + QStringLiteral("\\sfx\\")),
        TFolderConnectionInfo::Create(QStringLiteral("music"), AFolder + QStringLiteral("\\music\\")),
        TFolderConnectionInfo::Create(QStringLiteral("default"), AFolder + QStringLiteral("\\")),
    };
    TFolderConnectionInfo::DoConnectAll(base);
    result += base;

    const QString user = UserFolder();
    // /activeGFX holds '|'-separated names relative to the user folder: "/activeGFX hd|old" layers
    // user+"hd" and then user+"old" over AFolder\gfx\, and blank names are skipped.
    for (const QString &item : FindSwitch(QStringLiteral("/activeGFX")).value_or(QString()).split(QLatin1Char('|'))) {
        if (item.trimmed().isEmpty())
            continue;
        result += LayerPack(user + item, AFolder + QStringLiteral("\\gfx\\"));
    }
    for (const QString &raw : FindSwitch(QStringLiteral("/activeMods")).value_or(QString()).split(QLatin1Char('|'))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        // Mods are named relative to the user's "mods/" folder and layered over AFolder itself.
        result += LayerPack(user + QStringLiteral("mods/") + item, AFolder + QStringLiteral("\\"));
    }

    const QString dataLocale = RequireFileManager().RealRootDirectory() + QStringLiteral("locale/");
    const QString modsFolder = user + QStringLiteral("mods/");
    QString name = QStringLiteral("ruRu");
    // /local is taken only when that name exists in the user's mods or in the data's locale
    // folder; otherwise "ruRu" stays.
    if (const std::optional<QString> local = FindSwitch(QStringLiteral("/local")); local && !local->isEmpty()) {
        if (IsModExists(modsFolder + *local) || IsModExists(dataLocale + *local))
            name = *local;
    }
    TLocalizationData &localization = Folders().Localization;
    // The user's mods folder wins over the data locale folder when both hold the name.
    localization.Localization =
        IsModExists(modsFolder + name) ? modsFolder + name : dataLocale + name;
    // Name is kept lower-cased, so "ruRu" becomes "ruru".
    localization.Name = name.toLower();
    // Passing true also connects the localization as AFolder\defloc\.
    result += localization.ConnectLocalization(AFolder, true);
    return result;
}

bool TFU::IsModExists(const QString &AMod)
{
    // A mod exists either as a folder or as a zip beside where that folder would be.
    return FolderExists(AMod) || ZipExists(AMod);
}
