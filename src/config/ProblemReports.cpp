/*
 * Fills in the disk location of problem places before problems are reported. LayerPathOf resolves
 * a virtual file name through the file manager to the file's real path or, for a file served from
 * a zip add-on, to the archive's file name. ReportProblem completes the place and passes the
 * problem to TGlobal::ShowErrorMessageAsync. TIniPlaces keeps each INI file's path and parsed
 * content by lower-cased name, so later places get line numbers without reading the file again.
 */
#include "config/ProblemReports.h"

#include "config/IniFile.h"
#include "support/Global.h"
#include "vfs/DirectoryManager.h"
#include "vfs/FileManager.h"
#include "vfs/ZipAsAddon.h"

QString LayerPathOf(const QString &AFileName)
{
    TFileManager *manager = FileManager();
    if (!manager || AFileName.isEmpty())
        return QString();
    try {
        const TFileInfoPtr file = manager->ResolveFile(AFileName);
        if (!file)
            return QString();
        if (!file->IsAddOn())
            return file->RealPath();
        if (const auto *zip = dynamic_cast<const TZipAsAddon *>(file->AddOn().get()))
            return zip->FileName();
    } catch (const std::exception &) {
        // A name the manager refuses has no place on disk to show.
    }
    return QString();
}

TProblemPlace CompletePlace(TProblemPlace APlace)
{
    if (APlace.Path.isEmpty())
        APlace.Path = LayerPathOf(APlace.File);
    return APlace;
}

void ReportProblem(const QString &ACode, const QString &AMessage, const TProblemPlace &APlace)
{
    TGlobal::ShowErrorMessageAsync(TProblem(ACode, AMessage, CompletePlace(APlace)));
}

struct TIniPlaces::TFile {
    QString Path;
    TFixedIniFile Ini;
};

TIniPlaces::TIniPlaces() = default;
TIniPlaces::~TIniPlaces() = default;

TProblemPlace TIniPlaces::Place(const QString &AFileName, const QString &ASection, const QString &AKey)
{
    // The lower-cased name is the cache key, so names that differ only in case share one read; a
    // failed read is cached too and is not retried.
    std::shared_ptr<TFile> &file = FFiles[AFileName.toLower()];
    if (!file) {
        file = std::make_shared<TFile>();
        file->Path = LayerPathOf(AFileName);
        QByteArray bytes;
        try {
            if (TFileManager *manager = FileManager();
                manager && manager->ReadFileContents(AFileName, bytes, TextFileSizeLimit))
                file->Ini.LoadFromBytes(bytes);
        } catch (const std::exception &) {
            // Unreadable now: the place has no line.
        }
    }
    TProblemPlace place(AFileName, ASection, AKey, file->Ini.LineOf(ASection, AKey));
    place.Path = file->Path;
    return place;
}
