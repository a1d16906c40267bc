#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A problem found in scenario data: one line of the load-error list with
// what a modder needs to find and judge it. The code is stable (scripts and
// suppression files name it); every code is listed in ProblemCodes() and in
// docs/problems.md.

// Error: the game will misbehave or the record is dropped. Warning: the
// record is kept but looks wrong.
enum TProblemSeverity { psError, psWarning };

// Where the reader met the problem, as far as it knows: any part may be empty.
struct TProblemPlace {
    TProblemPlace() = default;
    explicit TProblemPlace(const QString &AFile, const QString &ASection = QString(), const QString &AKey = QString(),
                           int ALine = 0)
        : File(AFile), Section(ASection), Key(AKey), Line(ALine)
    {
    }

    QString File;    // the virtual file name (":active:\map\Links.ini")
    QString Path;    // the file on disk in the layer it came from (an archive for a packed file)
    QString Section;
    QString Key;
    int Line = 0; // from 1; 0 when not known

    bool operator==(const TProblemPlace &) const = default;
};

struct TProblem {
    TProblem() = default;
    // The severity is the code's (an unlisted code counts as an error).
    TProblem(const QString &ACode, const QString &AMessage, const TProblemPlace &APlace = {});

    QString Code;
    TProblemSeverity Severity = psError;
    QString Message; // the line of the load-error list
    TProblemPlace Place;
    // What the problem is about when the reporter knows it: a zone (from 1)
    // or an item's identificator.
    int Zone = 0;
    QString Item;

    bool operator==(const TProblem &) const = default;
};

struct TProblemCode {
    QString Code;
    TProblemSeverity Severity;
};

// Every code a report may carry, in the order of docs/problems.md.
const QVector<TProblemCode> &ProblemCodes();
const TProblemCode *FindProblemCode(const QString &ACode);
// The code of a message read under "[Other].Exception_" + ANumber: "E" + number.
QString ExceptionProblemCode(int ANumber);

// "error" or "warning", as the reports and formats write it.
QString ProblemSeverityName(TProblemSeverity ASeverity);
bool ParseProblemSeverity(const QString &AText, TProblemSeverity &ASeverity);

// The codes of the reports made outside the "[Other].Exception_" texts.
namespace ProblemCode {
inline const QString IniMissingKey = QStringLiteral("ini-missing-key");
inline const QString IniCountTooLarge = QStringLiteral("ini-count-too-large");
inline const QString BadNumber = QStringLiteral("bad-number");
inline const QString BadValue = QStringLiteral("bad-value");
inline const QString UnknownBuilding = QStringLiteral("unknown-building");
inline const QString IniNotText = QStringLiteral("ini-not-text");
inline const QString IniIsFolder = QStringLiteral("ini-is-folder");
inline const QString IniWriteFailed = QStringLiteral("ini-write-failed");
inline const QString CsvSkippedLine = QStringLiteral("csv-skipped-line");
inline const QString MapAreaWithoutPixel = QStringLiteral("map-area-without-pixel");
inline const QString EventWithoutSound = QStringLiteral("event-without-sound");
inline const QString MapPictureUnreadable = QStringLiteral("map-picture-unreadable");
inline const QString BackgroundObjectUnreadable = QStringLiteral("background-object-unreadable");
inline const QString MapNotShown = QStringLiteral("map-not-shown");
// The scenario checks (run on the open document, not while reading).
inline const QString ZoneLinkOutOfMap = QStringLiteral("zone-link-out-of-map");
inline const QString ZoneLinkToItself = QStringLiteral("zone-link-to-itself");
inline const QString ZoneIconOutsideArea = QStringLiteral("zone-icon-outside-area");
inline const QString ZoneWithoutPixel = QStringLiteral("zone-without-pixel");
inline const QString ZoneTitleDuplicate = QStringLiteral("zone-title-duplicate");
inline const QString ZonePictureMissing = QStringLiteral("zone-picture-missing");
inline const QString ItemPictureMissing = QStringLiteral("item-picture-missing");
} // namespace ProblemCode
