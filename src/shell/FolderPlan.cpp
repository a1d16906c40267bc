#include "shell/FolderPlan.h"

#include "shell/CommandLine.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

namespace {

struct TUserFolders {
    QString User;
    QString Maps;
    QString Campaigns;
    TLocalizationData Localization;
};

TUserFolders &Folders()
{
    static TUserFolders folders;
    return folders;
}

TFileManager &Manager()
{
    TFileManager *manager = FileManager();
    if (manager == nullptr)
        throw EFileManagerException(QStringLiteral("The file manager is not created"));
    return *manager;
}

bool FolderExists(const QString &APath)
{
    return TDiskPathResolver::Instance().DirectoryExists(APath);
}

bool ZipExists(const QString &APath)
{
    return TDiskPathResolver::Instance().FileExists(APath + QStringLiteral(".zip"));
}

// Runs AAction inside one batch of connection changes.
template <typename F>
void InBatch(F AAction)
{
    TFileManagerBatchConnection batch;
    batch.BeginUpdate(&Manager());
    AAction();
    batch.EndUpdate();
}

} // namespace

void TFolderConnectionInfo::Init(const QString &AOldFolder, const QString &ARoot)
{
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
    if (AddOn)
        Manager().ConnectAddOnAs(AddOn, Root);
    else
        Manager().ConnectDirectoryAs(OldFolder, Root);
}

void TFolderConnectionInfo::DoDisconnect() const
{
    if (AddOn)
        Manager().DisconnectAddOn(AddOn, Root);
    else
        Manager().DisconnectDirectory(OldFolder, Root);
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
        result.append(TFolderConnectionInfo::Create(r + QStringLiteral("\\loc\\gfx"), r + QStringLiteral("\\gfx\\")));
        result.append(TFolderConnectionInfo::Create(r + QStringLiteral("\\loc\\sfx"), r + QStringLiteral("\\sfx\\")));
    } else {
        const QString &f = AFolder.OldFolder;
        result.append(TFolderConnectionInfo::Create(f, r + QStringLiteral("\\loc\\")));
        if (AAsDefault)
            result.append(TFolderConnectionInfo::Create(f, r + QStringLiteral("\\defloc\\")));
        result.append(TFolderConnectionInfo::Create(f + QStringLiteral("\\gfx"), r + QStringLiteral("\\gfx\\")));
        result.append(TFolderConnectionInfo::Create(f + QStringLiteral("\\sfx"), r + QStringLiteral("\\sfx\\")));
    }
    return result;
}

TFolderConnectionList TLocalizationData::GetLocalizationConnections(const QString &AFolder, bool AAsDefault) const
{
    TFolderConnectionList result;
    if (ZipExists(Localization))
        result += GetConnectionsByFolderInfo(
            TFolderConnectionInfo::Create(TZipAsAddon::Create(Localization + QStringLiteral(".zip")), AFolder),
            AAsDefault);
    result += GetConnectionsByFolderInfo(TFolderConnectionInfo::Create(Localization, AFolder), AAsDefault);
    return result;
}

TFolderConnectionList TLocalizationData::ConnectLocalization(const QString &AFolder, bool AAsDefault) const
{
    const TFolderConnectionList result = GetLocalizationConnections(AFolder, AAsDefault);
    TFolderConnectionInfo::DoConnectAll(result);
    return result;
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

void TFU::InitUserFiles(const QString &ADocumentsFolder)
{
    // An empty "/custom" value is taken as no value: the folder would be the
    // documents folder itself.
    QString name = FindSwitch(QStringLiteral("/custom")).value_or(QString());
    if (name.isEmpty())
        name = QStringLiteral("Velmora");
    TUserFolders &folders = Folders();
    QString documents = ADocumentsFolder;
    documents.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (documents.endsWith(QLatin1Char('/')) && documents.size() > 1)
        documents.chop(1);
    folders.User = documents + QLatin1Char('/') + name + QLatin1Char('/');
    folders.Maps = folders.User + QStringLiteral("maps/");
    folders.Campaigns = folders.User + QStringLiteral("campanings/");

    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    for (const QString &folder : {folders.User, folders.Maps, folders.Campaigns})
        resolver.ForceDirectories(folder); // a folder that cannot be made simply supplies nothing

    TFileManager &manager = Manager();
    manager.ConnectDirectoryAs(folders.User, QStringLiteral("\\:userData"));
    manager.ConnectDirectoryAs(folders.Maps, QStringLiteral("maps"));
    manager.ConnectDirectoryAs(folders.Campaigns, QStringLiteral("campanings\\mods"));
}

TFolderConnectionList TFU::LayerPack(const QString &APack, const QString &ATarget)
{
    TFolderConnectionList result;
    if (ZipExists(APack))
        result.append(TFolderConnectionInfo::Create(TZipAsAddon::Create(APack + QStringLiteral(".zip")), ATarget));
    result.append(TFolderConnectionInfo::Create(APack, ATarget));
    TFolderConnectionInfo::DoConnectAll(result);
    return result;
}

TFolderConnectionList TFU::PrepareCustomFolder(const QString &AFolder)
{
    TFolderConnectionList result;
    const TFolderConnectionList base = {
        TFolderConnectionInfo::Create(QStringLiteral("gfx"), AFolder + QStringLiteral("\\gfx\\")),
        TFolderConnectionInfo::Create(QStringLiteral("sfx"), AFolder + QStringLiteral("\\sfx\\")),
        TFolderConnectionInfo::Create(QStringLiteral("music"), AFolder + QStringLiteral("\\music\\")),
        TFolderConnectionInfo::Create(QStringLiteral("default"), AFolder + QStringLiteral("\\")),
    };
    TFolderConnectionInfo::DoConnectAll(base);
    result += base;

    const QString user = UserFolder();
    for (const QString &item : FindSwitch(QStringLiteral("/activeGFX")).value_or(QString()).split(QLatin1Char('|'))) {
        if (item.trimmed().isEmpty())
            continue;
        result += LayerPack(user + item, AFolder + QStringLiteral("\\gfx\\"));
    }
    for (const QString &raw : FindSwitch(QStringLiteral("/activeMods")).value_or(QString()).split(QLatin1Char('|'))) {
        const QString item = raw.trimmed();
        if (item.isEmpty())
            continue;
        result += LayerPack(user + QStringLiteral("mods/") + item, AFolder + QStringLiteral("\\"));
    }

    const QString dataLocale = Manager().RealRootDirectory() + QStringLiteral("locale/");
    const QString modsFolder = user + QStringLiteral("mods/");
    QString name = QStringLiteral("ruRu");
    if (const std::optional<QString> local = FindSwitch(QStringLiteral("/local")); local && !local->isEmpty()) {
        if (IsModExists(modsFolder + *local) || IsModExists(dataLocale + *local))
            name = *local;
    }
    TLocalizationData &localization = Folders().Localization;
    localization.Localization =
        IsModExists(modsFolder + name) ? modsFolder + name : dataLocale + name;
    localization.Name = name.toLower();
    result += localization.ConnectLocalization(AFolder, true);
    return result;
}

bool TFU::IsModExists(const QString &AMod)
{
    return FolderExists(AMod) || ZipExists(AMod);
}
