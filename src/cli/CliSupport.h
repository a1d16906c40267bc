#pragma once

// Pieces of velmora-mod shared by its command files.
#include "editor/MapPainter.h"
#include "support/Exceptions.h"
#include "support/Problems.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class TMainData;

// Bad usage: the message, the command's usage, exit 64.
VELMORA_DECLARE_EXCEPTION(EUsageError, EBaseException)

// The image format a file name asks for by its extension, or ADefault when
// it has none; raises EUsageError for an extension Qt cannot write.
QByteArray PictureFormat(const QString &AFileName, const QByteArray &ADefault);
// Writes APicture in AFormat through Qt's image writers, replacing the file
// only once the whole picture is written.
void WritePicture(const QImage &APicture, const QString &AFileName, const QByteArray &AFormat);

struct TRenderOptions {
    int Zoom = 0;
    TMapLabels Labels;
    // The zone to highlight; checked against the scenario once it is open.
    bool HasZone = false;
    int Zone = 0;
    bool Borders = false;
    bool Declutter = false;
};

// Draws the open scenario's map as the editor shows it into AOutput.
void RenderMap(TMainData &AData, const QString &AOutput, const QByteArray &AFormat, const TRenderOptions &AOptions);

class QCommandLineParser;

// check's options; any of them also runs the scenario checks, which the
// plain check (the load errors, as it always printed them) leaves out.
struct TCheckOptions {
    enum TFormat { cfText, cfJson, cfGcc, cfGitHub };
    TFormat Format = cfText;
    // The least severity that gives exit 1; psWarning: any problem.
    TProblemSeverity FailOn = psWarning;
    bool FailNever = false;
    QStringList Ignore;
    bool WithChecks = false;
};
// Reads --format, --fail-on and --ignore; raises EUsageError for a value
// they do not take.
TCheckOptions CheckOptions(const QCommandLineParser &AParser);

struct TCheckResult {
    QString Out;
    QString Err;
    int Code = 0;
};
// The problems of the scenario AData has just opened (its load-error list,
// and the scenario checks when asked for), less those velmora-check.ini of
// its folder and --ignore suppress, written in the format asked for.
TCheckResult CheckOpenScenario(TMainData &AData, const TCheckOptions &AOptions, const QString &AScenario);
