#pragma once

#include "support/Problems.h"

#include <QHash>
#include <QString>

#include <memory>

class TFixedIniFile;

// Reporting a problem of scenario data with its place: the readers name the
// virtual file, the file's place on disk is filled in here, where the file
// manager is known.

// The disk path of the file AFileName resolves to, in the layer it comes
// from (the archive's path for a packed file); "" when no layer holds it.
QString LayerPathOf(const QString &AFileName);
// APlace with the path of its file filled in when it has none.
TProblemPlace CompletePlace(TProblemPlace APlace);
// One problem to the load-error list (see TGlobal::ShowErrorMessageAsync).
void ReportProblem(const QString &ACode, const QString &AMessage, const TProblemPlace &APlace = {});

// Places in INI files as the files are now, for problems found after the
// reading (the checks of the open scenario): each file is read once, and
// reading never reports anything itself.
class TIniPlaces
{
public:
    TIniPlaces();
    ~TIniPlaces();
    TIniPlaces(const TIniPlaces &) = delete;
    TIniPlaces &operator=(const TIniPlaces &) = delete;

    // File, path, section and key; the line of the key (or of the section
    // when the key is absent) when the file holds it.
    TProblemPlace Place(const QString &AFileName, const QString &ASection, const QString &AKey);

private:
    struct TFile;
    QHash<QString, std::shared_ptr<TFile>> FFiles;
};
