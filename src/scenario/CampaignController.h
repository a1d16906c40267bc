#pragma once

#include "gamedata/ScenarioSettingsInfo.h"
#include "shell/FolderPlan.h"

#include <QString>

#include <memory>

// Makes one scenario of a campaign active: connects its folder, its map
// (folder or zip) and the chosen language folders under one virtual root,
// and reads its "settings.ini".
class TCampaignController
{
public:
    explicit TCampaignController(const QString &AFolder);
    ~TCampaignController();
    TCampaignController(const TCampaignController &) = delete;
    TCampaignController &operator=(const TCampaignController &) = delete;

    // With two empty names it only disconnects and frees.
    void SetCampaign(const QString &ACampaignName, const QString &AScenarioName);
    // The connections of the map named by the settings (not applied).
    TFolderConnectionList ConnectMap(bool ARealoadAddOn);
    void ReplaceMap(const QString &ANewMap);
    // Points the active scenario at another scenario folder holding the same
    // files (a copy just made), keeping the settings read, the map and the
    // texts in memory: the project goes on as the copy's.
    void MoveScenario(const QString &ACampaignName, const QString &AScenarioName);

    TScenarioSettingsInfo *ScenarioSettings() const { return FScenarioSettings.get(); }
    const QString &CampaignName() const { return FLastCampaignName; }
    const QString &ScenarioName() const { return FLastScenarioName; }
    const QString &Folder() const { return FFolder; }
    const TFolderConnectionList &ConnectedList() const { return FConnectedList; }
    // The active scenario's folder as a virtual path ("mods" lives in the
    // user's campaigns folder).
    QString ScenarioFolder() const;
    QString DisplayName() const;
    // Disconnects and forgets the current-save layer (the editor never edits a saved game).
    void DropCurrentSave();
    // A disk folder the next SetCampaign connects above all of the
    // scenario's layers (a recovery's files while they are read);
    // DropOverlay takes it away again.
    void SetOverlay(const QString &AFolder) { FOverlay = AFolder; }
    void DropOverlay();

    // A scenario exists when some layer holds its folder below
    // "campanings\" + campaign (what the catalogue lists), in any letter case.
    static bool ScenarioExists(const QString &ACampaignName, const QString &AScenarioName);
    // Raises EFileNotFoundException naming the scenario when it does not
    // exist, before anything is connected or created.
    static void RequireScenario(const QString &ACampaignName, const QString &AScenarioName);

private:
    // The scenario's own folder (and for "mods" the user's copy) at the root.
    TFolderConnectionList ScenarioFolderConnections(const QString &ACampaignName, const QString &AScenarioName) const;
    TFolderConnectionList MapLanguageConnections(const TFolderConnectionList &AMap);
    TFolderConnectionList LanguageConnections(const QString &ALocaleFolder, const QString &ADefault,
                                              const TFolderConnectionList &ABase);

    QString FLastCampaignName;
    QString FLastScenarioName;
    QString FFolder;
    std::unique_ptr<TScenarioSettingsInfo> FScenarioSettings;
    TFolderConnectionList FConnectedList;
    // The scenario's own folders and their languages, kept to be connected
    // again above a replaced map.
    TFolderConnectionList FScenarioConnections;
    TFolderConnectionList FScenarioLanguages;
    IAddOnPtr MapAddon;
    QString FOverlay;
};

// The program's one controller, on ":active:".
TCampaignController &CampaignController();
