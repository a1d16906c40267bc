#include "editor/Recovery.h"

#include "config/TextTables.h"
#include "editor/MainData.h"
#include "editor/MapFiles.h"
#include "editor/ProjectOpen.h"
#include "editor/ScenarioSaveAs.h"
#include "scenario/CampaignController.h"
#include "shell/FolderPlan.h"
#include "support/Exceptions.h"
#include "support/SupportTexts.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString InfoFile = QStringLiteral("/recovery.ini");
const QString FilesFolder = QStringLiteral("/files");

// Written first, then put in the place of the recovery before it: a crash
// while writing never leaves a half recovery in use.
QString Staging()
{
    return UserFolder().isEmpty() ? QString() : UserFolder() + QStringLiteral("recovery.new");
}

QString ActiveKey()
{
    return RequireFileManager().TranslateFileName(QStringLiteral(":active:"));
}

// ARelative (a lower-case key below the scenario) in the letter case of
// the name its writer gave: the loader takes records' identifiers from file
// names ("Locations\North.ini"), so a restored file keeps its case.
QString KeptCase(const QString &ARelative, QString AName)
{
    AName.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString tail = AName.right(ARelative.size());
    return tail.compare(ARelative, Qt::CaseInsensitive) == 0 ? tail : ARelative;
}

} // namespace

QString TRecovery::Folder()
{
    // Nothing before the start-up has set the user folder: never a path
    // relative to wherever the program runs.
    return UserFolder().isEmpty() ? QString() : UserFolder() + QStringLiteral("recovery");
}

TRecoveryFiles TRecovery::Capture(TMainData &AData, TRecoveryInfo &AInfo)
{
    if (!AData.IsProjectLoaded())
        throw EBaseException(QStringLiteral("No scenario is open"));
    if (Staging().isEmpty())
        throw EBaseException(QStringLiteral("No user folder for the recovery"));
    TFileManager &files = RequireFileManager();
    TRecoveryFiles result;
    const bool terrain = AData.MapFiles().TerrainEdited();
    {
        // The save's own steps run with their writes kept in memory: the
        // scenario and the cache of names stay as they are, and the disk
        // work waits for Commit on a pool thread.
        TFileWriteCapture capture(files);
        AData.WriteSaveForRecovery();
        const QString active = ActiveKey() + QLatin1Char('\\');
        for (const TFileWriteCapture::TFile &file : capture.Files()) {
            // Only the scenario's folder is restored over the scenario.
            if (!file.Key.startsWith(active))
                throw EBaseException(QStringLiteral("%1 lies outside the scenario").arg(file.Key));
            result.append({KeptCase(file.Key.mid(active.size()), file.Name), file.Data});
        }
    }
    const TCampaignController &controller = CampaignController();
    AInfo = TRecoveryInfo();
    // The map's files the restore marks as to be written again.
    for (const TRecoveryFile &file : std::as_const(result)) {
        if (file.Name.compare(QStringLiteral("map\\map.bt"), Qt::CaseInsensitive) == 0)
            AInfo.Bitmap = true;
        else if (terrain && file.Name.startsWith(QStringLiteral("map\\map."), Qt::CaseInsensitive))
            AInfo.Terrain = file.Name;
    }
    AInfo.Campaign = controller.CampaignName();
    AInfo.Scenario = controller.ScenarioName();
    AInfo.Written = QDateTime::currentDateTime();
    AInfo.DeletedGoods = AData.DeletedGoods();
    return result;
}

void TRecovery::Commit(const TRecoveryFiles &AFiles, TRecoveryInfo AInfo)
{
    const QString staging = Staging();
    if (staging.isEmpty())
        throw EBaseException(QStringLiteral("No user folder for the recovery"));
    QDir(staging).removeRecursively();
    TDiskPathResolver &resolver = TDiskPathResolver::Instance();
    if (resolver.ForceDirectories(staging + FilesFolder).isEmpty())
        throw EInOutError(SupportTexts::InOutError(SupportTexts::ioCreateFolder, staging + FilesFolder));
    for (const TRecoveryFile &file : AFiles) {
        const QString path =
            staging + FilesFolder + QLatin1Char('/') + QString(file.Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString folder = QFileInfo(path).path();
        if (resolver.ForceDirectories(folder).isEmpty())
            throw EInOutError(SupportTexts::InOutError(SupportTexts::ioCreateFolder, folder));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file.Data) != file.Data.size() || !out.flush())
            throw EInOutError(SupportTexts::InOutError(SupportTexts::ioWrite, path, out.errorString()));
    }
    AInfo.Fingerprint = Fingerprint(AInfo.Campaign, AInfo.Scenario);
    {
        QSettings info(staging + InfoFile, QSettings::IniFormat);
        info.setValue(QStringLiteral("Campaign"), AInfo.Campaign);
        info.setValue(QStringLiteral("Scenario"), AInfo.Scenario);
        info.setValue(QStringLiteral("Written"), AInfo.Written);
        info.setValue(QStringLiteral("DeletedGoods"), AInfo.DeletedGoods);
        info.setValue(QStringLiteral("Bitmap"), AInfo.Bitmap);
        info.setValue(QStringLiteral("Terrain"), AInfo.Terrain);
        info.setValue(QStringLiteral("Fingerprint"), AInfo.Fingerprint);
        info.sync();
        if (info.status() != QSettings::NoError)
            throw EInOutError(QStringLiteral("Cannot write %1").arg(staging + InfoFile));
    }
    QDir(Folder()).removeRecursively();
    if (!QDir().rename(staging, Folder()))
        throw EInOutError(QStringLiteral("Cannot move %1 to %2").arg(staging, Folder()));
    TDiskPathResolver::Instance().Clear();
}

std::optional<TRecoveryInfo> TRecovery::Find()
{
    for (const QString &folder : {Folder(), Staging()}) {
        if (folder.isEmpty() || !QFileInfo::exists(folder + InfoFile))
            continue;
        const QSettings info(folder + InfoFile, QSettings::IniFormat);
        TRecoveryInfo result;
        result.Campaign = info.value(QStringLiteral("Campaign")).toString();
        result.Scenario = info.value(QStringLiteral("Scenario")).toString();
        result.Written = info.value(QStringLiteral("Written")).toDateTime();
        result.DeletedGoods = info.value(QStringLiteral("DeletedGoods")).toStringList();
        result.Bitmap = info.value(QStringLiteral("Bitmap")).toBool();
        result.Terrain = info.value(QStringLiteral("Terrain")).toString();
        result.Fingerprint = info.value(QStringLiteral("Fingerprint")).toString();
        result.Folder = folder;
        if (!result.Campaign.isEmpty() && !result.Scenario.isEmpty())
            return result;
    }
    return std::nullopt;
}

QString TRecovery::Fingerprint(const QString &ACampaign, const QString &AScenario)
{
    TFileManager &files = RequireFileManager();
    const QString folder = QStringLiteral("campanings\\") + ACampaign + QLatin1Char('\\') + AScenario;
    QStringList names = TScenarioSaveAs::FolderFiles(folder);
    names.sort();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString &name : std::as_const(names)) {
        const QFileInfo file(files.GetRealFileName(folder + QLatin1Char('\\') + name));
        hash.addData(QStringLiteral("%1|%2|%3\n")
                         .arg(name)
                         .arg(file.size())
                         .arg(file.lastModified().toMSecsSinceEpoch())
                         .toUtf8());
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool TRecovery::ScenarioChangedSince(const TRecoveryInfo &AInfo)
{
    // Changes made outside the editor since the folders were last listed.
    TDiskPathResolver::Instance().Clear();
    if (!TCampaignController::ScenarioExists(AInfo.Campaign, AInfo.Scenario))
        return true;
    return Fingerprint(AInfo.Campaign, AInfo.Scenario) != AInfo.Fingerprint;
}

void TRecovery::Restore(TMainData &AData, const TRecoveryInfo &AInfo)
{
    TCampaignController &controller = CampaignController();
    controller.SetOverlay(AInfo.Folder + FilesFolder);
    bool recoveredTexts = false;
    try {
        OpenProject(AData, AInfo.Campaign, AInfo.Scenario);
        // Read while the recovered table is the one visible.
        const TTextDictionaryPtr texts = GetLocaleTexts();
        recoveredTexts = TDiskPathResolver::Instance().FileExists(
            AInfo.Folder + FilesFolder, QStringLiteral("locale/") + CurrentLocale() + QStringLiteral("/Messages.csv"));
        if (recoveredTexts && texts)
            texts->MarkChanged();
        // The map was read from the recovery's files, which the scenario's
        // folder does not hold: the next save writes them.
        if (AInfo.Bitmap || !AInfo.Terrain.isEmpty()) {
            QByteArray terrain;
            if (!AInfo.Terrain.isEmpty()) {
                QFile file(AInfo.Folder + FilesFolder + QLatin1Char('/') +
                           QString(AInfo.Terrain).replace(QLatin1Char('\\'), QLatin1Char('/')));
                if (!file.open(QIODevice::ReadOnly))
                    throw EInOutError(SupportTexts::InOutError(SupportTexts::ioRead, file.fileName(), file.errorString()));
                terrain = file.readAll();
            }
            AData.MapFiles().MarkRecovered(AInfo.Bitmap, terrain);
        }
    } catch (...) {
        controller.DropOverlay();
        throw;
    }
    controller.DropOverlay();
    RequireFileManager().ResetCache(ActiveKey(), coDropChanges);
    // Deleted items still have their files in the scenario.
    for (const QString &identificator : AInfo.DeletedGoods)
        for (TGoodsInfo *item : AData.Scenario()->Goods())
            if (item->FIdentificator.compare(identificator, Qt::CaseInsensitive) == 0) {
                AData.DeleteProduct(item);
                break;
            }
    AData.SetProjectChanged();
}

void TRecovery::Remove()
{
    if (Folder().isEmpty())
        return;
    QDir(Folder()).removeRecursively();
    QDir(Staging()).removeRecursively();
    TDiskPathResolver::Instance().Clear();
}
