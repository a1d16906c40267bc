/*
 * Keeps one controller that maps the chosen scenario, its map and its languages into the
 * ":active:" tree through folder connections. SetCampaign builds them in order: first the scenario
 * folders, then its settings.ini, which names the map, then the map below the scenario, and then
 * the languages, the current save and an overlay above. Every connection made is remembered in
 * FConnectedList so later calls can undo it. ReplaceMap and MoveScenario rebuild that list around
 * a new map or scenario, and the Drop calls remove single entries.
 */
#include "scenario/CampaignController.h"

#include "config/IniResource.h"
#include "config/TextTables.h"
#include "scenario/ScenarioTexts.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

TCampaignController &CampaignController()
{
    // Created on first call. Every path it builds lies under ":active:".
    static TCampaignController controller(QStringLiteral(":active:"));
    return controller;
}

TCampaignController::TCampaignController(const QString &AFolder)
    : FFolder(AFolder)
{
}

TCampaignController::~TCampaignController()
{
    // Unregisters the settings only when they are still the current ones, leaving any others in
    // place.
    if (CurrentScenarioSettings() == FScenarioSettings.get())
        SetCurrentScenarioSettings(nullptr);
}

void TCampaignController::SetCampaign(const QString &ACampaignName, const QString &AScenarioName)
{
    // The same campaign and scenario again keep every connection. Only the text table cache is
    // cleared below.
    if (ACampaignName != FLastCampaignName || AScenarioName != FLastScenarioName) {
        // Unregistered before being freed, so the current settings never point at freed memory.
        SetCurrentScenarioSettings(nullptr);
        FScenarioSettings.reset();
        if (FileManager() && !FConnectedList.isEmpty())
            TFolderConnectionInfo::DoDisconnectAll(FConnectedList);
        FLastCampaignName = ACampaignName;
        FLastScenarioName = AScenarioName;
        // Dropping the archive makes ConnectMap open the map's zip afresh.
        MapAddon.reset();
        FConnectedList.clear();
        FScenarioConnections.clear();
        FScenarioLanguages.clear();

        // An empty campaign name leaves nothing connected and no settings loaded.
        if (!ACampaignName.isEmpty()) {
            const QString root = FFolder + QStringLiteral("\\");
            const TFolderConnectionList s = ScenarioFolderConnections(ACampaignName, AScenarioName);
            // Connected first so that settings.ini below is read from the scenario's folder and
            // can name the map.
            TFolderConnectionInfo::DoConnectAll(s);

            FScenarioSettings = std::make_unique<TScenarioSettingsInfo>();
            {
                TIniResource settings(FFolder + QStringLiteral("\\settings.ini"));
                FScenarioSettings->Load(settings);
            }
            SetCurrentScenarioSettings(FScenarioSettings.get());

            // Needs FMap, so it follows loading the settings.
            const TFolderConnectionList m = ConnectMap(true);
            {
                // The scenario's folders must stay above the map's.
                TFileManagerBatchConnection batch;
                batch.BeginUpdate(FileManager());
                // Connecting the scenario folders again after the map's is what puts them above
                // it. All three loops run between BeginUpdate and EndUpdate.
                for (const TFolderConnectionInfo &info : s)
                    info.DoDisconnect();
                for (const TFolderConnectionInfo &info : m)
                    info.DoConnect();
                for (const TFolderConnectionInfo &info : s)
                    info.DoConnect();
                batch.EndUpdate();
            }

            // Reads the map's settings through the map just connected, so it must come after the
            // batch.
            const TFolderConnectionList lm = MapLanguageConnections(m);
            const TFolderConnectionList ls = LanguageConnections(QString(), FScenarioSettings->FDefaultLocale, s);
            TFolderConnectionList a = lm + ls;
            // The user's current save and any overlay go in last, above everything before them.
            a.append(TFolderConnectionInfo::Create(UserFolder() + QStringLiteral(":currentSave"), root));
            if (!FOverlay.isEmpty())
                a.append(TFolderConnectionInfo::Create(FOverlay, root));
            TFolderConnectionInfo::DoConnectAll(a);
            // Later disconnects walk this full list. The scenario parts are also kept apart so
            // ReplaceMap can connect them again.
            FConnectedList = m + s + a;
            FScenarioConnections = s;
            FScenarioLanguages = ls;
        }
    }
    ClearTextTablesCache();
}

TFolderConnectionList TCampaignController::ConnectMap(bool ARealoadAddOn)
{
    TFolderConnectionList result;
    // Builds connections without making them. No settings or no map name gives an empty list.
    if (FScenarioSettings == nullptr || FScenarioSettings->FMap.isEmpty())
        return result;
    const QString &map = FScenarioSettings->FMap;
    const QString target = FFolder + QStringLiteral("\\map");
    // "maps\NAME" would reach only the data root's copy: a connection does
    // not follow the user's maps connection that serves "maps". So a map in
    // the user's maps folder (folder or zip) is connected by its disk path
    // and, as the user's copy, replaces a data-root map of the same name.
    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    QString userZip;
    const bool userFolder = resolver.DirectoryExists(UserMapsFolder(), map);
    resolver.FileExists(UserMapsFolder(), map + QStringLiteral(".zip"), &userZip);
    // For a map "Europe" found in the user's maps folder, the source is that folder plus "Europe"
    // and the zip is the path found there. Otherwise they are "maps\Europe" and "maps\Europe.zip".
    const bool userCopy = !UserMapsFolder().isEmpty() && (userFolder || !userZip.isEmpty());
    result.append(
        TFolderConnectionInfo::Create(userCopy ? UserMapsFolder() + map : QStringLiteral("maps\\") + map, target));
    QString zip = QStringLiteral("maps\\") + map + QStringLiteral(".zip");
    if (userCopy)
        zip = userZip;
    // A new archive is opened only when asked and the zip exists. MoveScenario passes false, so
    // the archive already open is connected again.
    if (ARealoadAddOn && !zip.isEmpty() && FileManager()->FileExists(zip)) {
        MapAddon = TZipAsAddon::Create(zip);
        result.append(TFolderConnectionInfo::Create(MapAddon, target));
    } else if (MapAddon) {
        result.append(TFolderConnectionInfo::Create(MapAddon, target));
    }
    return result;
}

void TCampaignController::ReplaceMap(const QString &ANewMap)
{
    if (FScenarioSettings == nullptr)
        return;
    // Beside the new map, the scenario's own folders and languages are
    // connected again above it, so that the scenario's files stay where a
    // save writes them.
    TFileManagerBatchConnection batch;
    // Everything connected is dropped. Then the map, the scenario folders, the map languages and
    // the scenario languages are connected in that order, each above the one before.
    batch.BeginUpdate(FileManager());
    for (const TFolderConnectionInfo &info : FConnectedList)
        info.DoDisconnect();
    FScenarioSettings->FMap = ANewMap;
    const TFolderConnectionList m = ConnectMap(true);
    for (const TFolderConnectionInfo &info : m)
        info.DoConnect();
    for (const TFolderConnectionInfo &info : FScenarioConnections)
        info.DoConnect();
    const TFolderConnectionList lm = MapLanguageConnections(m);
    for (const TFolderConnectionInfo &info : lm)
        info.DoConnect();
    for (const TFolderConnectionInfo &info : FScenarioLanguages)
        info.DoConnect();
    FConnectedList = m + FScenarioConnections + lm + FScenarioLanguages;
    batch.EndUpdate();
}

TFolderConnectionList TCampaignController::ScenarioFolderConnections(const QString &ACampaignName,
                                                                    const QString &AScenarioName) const
{
    const QString root = FFolder + QStringLiteral("\\");
    TFolderConnectionList s;
    s.append(TFolderConnectionInfo::Create(
        QStringLiteral("campanings\\") + ACampaignName + QStringLiteral("\\") + AScenarioName, root));
    // The "mods" campaign also connects the scenario from the user's campaigns folder, after the
    // data-root one.
    if (ACampaignName == QLatin1String("mods"))
        s.append(TFolderConnectionInfo::Create(UserCampaignsFolder() + AScenarioName, root));
    return s;
}

void TCampaignController::MoveScenario(const QString &ACampaignName, const QString &AScenarioName)
{
    if (FScenarioSettings == nullptr)
        return;
    const TFolderConnectionList s = ScenarioFolderConnections(ACampaignName, AScenarioName);
    TFolderConnectionList m;
    {
        TFileManagerBatchConnection batch;
        batch.BeginUpdate(FileManager());
        for (const TFolderConnectionInfo &info : FConnectedList)
            info.DoDisconnect();
        // The names change inside the batch, before the map and the new folders are connected.
        FLastCampaignName = ACampaignName;
        FLastScenarioName = AScenarioName;
        // The map is connected again (its archive kept) below the new folder.
        m = ConnectMap(false);
        for (const TFolderConnectionInfo &info : m)
            info.DoConnect();
        for (const TFolderConnectionInfo &info : s)
            info.DoConnect();
        batch.EndUpdate();
    }
    const TFolderConnectionList lm = MapLanguageConnections(m);
    const TFolderConnectionList ls = LanguageConnections(QString(), FScenarioSettings->FDefaultLocale, s);
    // Languages follow the batch because their folders are listed through the new connections.
    TFolderConnectionInfo::DoConnectAll(lm + ls);
    FConnectedList = m + s + lm + ls;
    FScenarioConnections = s;
    FScenarioLanguages = ls;
}

TFolderConnectionList TCampaignController::MapLanguageConnections(const TFolderConnectionList &AMap)
{
    // The map's own default language, read through the map just connected.
    const QString mapLocale = ReadIniString(FFolder + QStringLiteral("\\map\\Settings.ini"), QStringLiteral("Main"),
                                            QStringLiteral("DefaultLocale"), QStringLiteral("ruRu"));
    return LanguageConnections(QStringLiteral("\\map"), mapLocale, AMap);
}

TFolderConnectionList TCampaignController::LanguageConnections(const QString &ALocaleFolder, const QString &ADefault,
                                                               const TFolderConnectionList &ABase)
{
    const QString localeFolder = FFolder + ALocaleFolder + QStringLiteral("\\locale\\");
    const QStringList names = ListFolderNames(localeFolder);

    // Picks a locale folder: the active localization's name when a folder matches it ignoring
    // case, else the first folder sharing its first two letters, else ADefault. With active "enUs"
    // and folders "enGb" and "ruRu", "enGb" is chosen.
    const QString active = ActiveLocalization().Name.toLower();
    QString choice;
    for (const QString &name : names)
        if (name.compare(active, Qt::CaseInsensitive) == 0) {
            choice = active;
            break;
        }
    if (choice.isEmpty())
        for (const QString &name : names)
            if (name.left(2) == active.left(2) && active.size() >= 2) {
                choice = name;
                break;
            }
    if (choice.isEmpty())
        choice = ADefault;

    TFolderConnectionList result;
    for (const TFolderConnectionInfo &base : ABase) {
        // An archive base takes the locale from the merged tree under ALocaleFolder, a folder base
        // from its own locale subfolder. Each base adds three connections, so two bases give six.
        const QString source = base.AddOn ? localeFolder + choice
                                          : base.OldFolder + QStringLiteral("\\locale\\") + choice;
        result.append(TFolderConnectionInfo::Create(source, FFolder + QStringLiteral("\\loc\\")));
        result.append(TFolderConnectionInfo::Create(source + QStringLiteral("\\gfx"), FFolder + QStringLiteral("\\gfx\\")));
        result.append(TFolderConnectionInfo::Create(source + QStringLiteral("\\sfx"), FFolder + QStringLiteral("\\sfx\\")));
    }
    return result;
}

QString TCampaignController::ScenarioFolder() const
{
    // A "mods" scenario lives in the user's campaigns folder, whatever the letter case of the
    // campaign name.
    if (FLastCampaignName.compare(QLatin1String("mods"), Qt::CaseInsensitive) == 0)
        return UserCampaignsFolder() + FLastScenarioName;
    return QStringLiteral("campanings\\") + FLastCampaignName + QStringLiteral("\\") + FLastScenarioName;
}

QString TCampaignController::DisplayName() const
{
    return FLastCampaignName + QStringLiteral("\\") + FLastScenarioName;
}

void TCampaignController::DropOverlay()
{
    if (FOverlay.isEmpty())
        return;
    // Creating a connection gives the folder in the form the list entries store, so the two can be
    // compared.
    const QString overlay = TFolderConnectionInfo::Create(FOverlay, FFolder + QStringLiteral("\\")).OldFolder;
    // Walking backwards keeps removeAt from skipping the entry after each one removed.
    for (qsizetype i = FConnectedList.size() - 1; i >= 0; --i)
        if (!FConnectedList[i].AddOn && FConnectedList[i].OldFolder == overlay) {
            FConnectedList[i].DoDisconnect();
            FConnectedList.removeAt(i);
        }
    // Cleared so a later SetCampaign does not connect the overlay again.
    FOverlay.clear();
}

void TCampaignController::DropCurrentSave()
{
    for (qsizetype i = FConnectedList.size() - 1; i >= 0; --i) {
        const TFolderConnectionInfo &info = FConnectedList[i];
        // Matches every folder connection ending in ":currentSave" and leaves archives aside.
        if (!info.AddOn && info.OldFolder.endsWith(QStringLiteral(":currentSave"))) {
            info.DoDisconnect();
            FConnectedList.removeAt(i);
        }
    }
}

bool TCampaignController::ScenarioExists(const QString &ACampaignName, const QString &AScenarioName)
{
    // Rejects empty names, separators, "." and "..", so each name is a single folder name under
    // "campanings".
    for (const QString &name : {ACampaignName, AScenarioName})
        if (name.isEmpty() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'))
            || name == QLatin1String(".") || name == QLatin1String(".."))
            return false;
    const QString scenario = AScenarioName.toLower();
    // The scenario name is lower-cased and compared exactly with each listed folder name.
    for (const QString &name : ListFolderNames(QStringLiteral("campanings\\") + ACampaignName))
        if (name == scenario)
            return true;
    return false;
}

void TCampaignController::RequireScenario(const QString &ACampaignName, const QString &AScenarioName)
{
    if (!ScenarioExists(ACampaignName, AScenarioName))
        throw EFileNotFoundException(ScenarioTexts::ScenarioNotFound(ACampaignName, AScenarioName));
}
