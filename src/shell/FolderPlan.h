#pragma once

#include "vfs/FileManagerTypes.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One planned connection: a folder (OldFolder) or an archive (AddOn) shown
// at the virtual folder Root.
struct TFolderConnectionInfo {
    IAddOnPtr AddOn;
    QString Root;
    QString OldFolder;

    void Init(const QString &AOldFolder, const QString &ARoot);
    void Init(const IAddOnPtr &AAddOn, const QString &ARoot);
    static TFolderConnectionInfo Create(const QString &AOldFolder, const QString &ARoot);
    static TFolderConnectionInfo Create(const IAddOnPtr &AAddOn, const QString &ARoot);

    void DoConnect() const;
    void DoDisconnect() const;
    // Each inside one batch of the file manager, first to last.
    static void DoConnectAll(const QVector<TFolderConnectionInfo> &AList);
    static void DoDisconnectAll(const QVector<TFolderConnectionInfo> &AList);
};
using TFolderConnectionList = QVector<TFolderConnectionInfo>;

// A localization: its folder (without ".zip") and its name.
struct TLocalizationData {
    QString Localization;
    QString Name;

    static TFolderConnectionList GetConnectionsByFolderInfo(const TFolderConnectionInfo &AFolder, bool AAsDefault);
    // Those of the archive Localization + ".zip" when it exists, then those of the folder.
    TFolderConnectionList GetLocalizationConnections(const QString &AFolder, bool AAsDefault) const;
    TFolderConnectionList ConnectLocalization(const QString &AFolder, bool AAsDefault) const;
};

// The names of the folders below a virtual folder, merged over every layer
// (sorted, lower-case, without path or trailing separator).
QStringList ListFolderNames(const QString &AVirtualFolder);

// The user's own folders (real paths with a trailing "/") and the active
// localization, fixed at start-up.
const QString &UserFolder();
const QString &UserMapsFolder();
const QString &UserCampaignsFolder();
const TLocalizationData &ActiveLocalization();

class TFU
{
public:
    // Sets the user folders below ADocumentsFolder, creates them (unless
    // not ACreate: then those that exist are used as they are) and connects
    // them as "\:userData", "maps" and "campanings\mods".
    static void InitUserFiles(const QString &ADocumentsFolder, bool ACreate = true);
    // Connects the start-up plan of AFolder (":active:") and returns every
    // record connected, in connection order.
    static TFolderConnectionList PrepareCustomFolder(const QString &AFolder);
    // A folder AMod or a file AMod + ".zip" exists.
    static bool IsModExists(const QString &AMod);
    // Archive (when AFolder + ".zip" exists) then folder, over ATarget, in one batch.
    static TFolderConnectionList LayerPack(const QString &APack, const QString &ATarget);
};
