/*
 * Defines the table of problem codes with their default severities, and the lookups over it. A
 * TProblem takes its severity from that table when it is built, so reporters pass only a code, a
 * message and a place. FindProblemCode matches codes case-insensitively through a lazily built
 * hash of pointers into the static table. The severity names round-trip through
 * ProblemSeverityName and ParseProblemSeverity.
 */
#include "support/Problems.h"

#include <QHash>

TProblem::TProblem(const QString &ACode, const QString &AMessage, const TProblemPlace &APlace)
    : Code(ACode)
    , Message(AMessage)
    , Place(APlace)
{
    // Lookup ignores case, so "INI-MISSING-KEY" gets the severity listed for
    // ProblemCode::IniMissingKey.
    if (const TProblemCode *code = FindProblemCode(ACode))
        Severity = code->Severity;
}

// The table is built once, on first call. FindProblemCode's index stores addresses into this
// vector, and they stay valid because the vector is never changed after construction.
const QVector<TProblemCode> &ProblemCodes()
{
    // docs/problems.md says what each means and how to fix it; a test
    // keeps the two lists equal.
    static const QVector<TProblemCode> codes = {
        {ExceptionProblemCode(5), psError},
        {ExceptionProblemCode(32), psError},
        {ExceptionProblemCode(34), psError},
        {ExceptionProblemCode(35), psError},
        {ExceptionProblemCode(36), psError},
        {ExceptionProblemCode(37), psError},
        {ExceptionProblemCode(38), psError},
        {ExceptionProblemCode(39), psError},
        {ExceptionProblemCode(40), psError},
        {ExceptionProblemCode(45), psError},
        {ExceptionProblemCode(52), psWarning},
        {ExceptionProblemCode(53), psWarning},
        {ExceptionProblemCode(54), psError},
        {ExceptionProblemCode(55), psError},
        {ExceptionProblemCode(56), psError},
        {ExceptionProblemCode(57), psError},
        {ExceptionProblemCode(58), psError},
        {ExceptionProblemCode(59), psError},
        {ExceptionProblemCode(60), psError},
        {ExceptionProblemCode(61), psError},
        {ExceptionProblemCode(62), psError},
        {ExceptionProblemCode(66), psError},
        {ExceptionProblemCode(73), psError},
        {ExceptionProblemCode(74), psError},
        {ExceptionProblemCode(75), psWarning},
        {ExceptionProblemCode(76), psWarning},
        {ExceptionProblemCode(77), psError},
        {ExceptionProblemCode(78), psWarning},
        {ExceptionProblemCode(79), psError},
        {ProblemCode::IniMissingKey, psError},
        {ProblemCode::IniCountTooLarge, psWarning},
        {ProblemCode::BadNumber, psError},
        {ProblemCode::BadValue, psError},
        {ProblemCode::UnknownBuilding, psError},
        {ProblemCode::IniNotText, psError},
        {ProblemCode::IniIsFolder, psError},
        {ProblemCode::IniWriteFailed, psError},
        {ProblemCode::CsvSkippedLine, psError},
        {ProblemCode::MapAreaWithoutPixel, psWarning},
        {ProblemCode::EventWithoutSound, psWarning},
        {ProblemCode::MapPictureUnreadable, psError},
        {ProblemCode::BackgroundObjectUnreadable, psWarning},
        {ProblemCode::MapNotShown, psError},
        {ProblemCode::ZoneLinkOutOfMap, psWarning},
        {ProblemCode::ZoneLinkToItself, psWarning},
        {ProblemCode::ZoneIconOutsideArea, psWarning},
        {ProblemCode::ZoneWithoutPixel, psWarning},
        {ProblemCode::ZoneTitleDuplicate, psWarning},
        {ProblemCode::ZonePictureMissing, psWarning},
        {ProblemCode::ItemPictureMissing, psWarning},
    };
    return codes;
}

const TProblemCode *FindProblemCode(const QString &ACode)
{
    // The lambda runs once, on first call, after ProblemCodes has built its table. Keys are
    // lowercased so that lookups ignore case.
    static const QHash<QString, const TProblemCode *> index = [] {
        QHash<QString, const TProblemCode *> result;
        for (const TProblemCode &code : ProblemCodes())
            result.insert(code.Code.toLower(), &code);
        return result;
    }();
    // Returns nullptr for a code that is absent from the table.
    return index.value(ACode.toLower(), nullptr);
}

QString ExceptionProblemCode(int ANumber)
{
    // For example, 52 gives "E52".
    return QLatin1Char('E') + QString::number(ANumber);
}

QString ProblemSeverityName(TProblemSeverity ASeverity)
{
    // Any value other than psWarning reads as "error".
    return ASeverity == psWarning ? QStringLiteral("warning") : QStringLiteral("error");
}

bool ParseProblemSeverity(const QString &AText, TProblemSeverity &ASeverity)
{
    // Compares against the same names that ProblemSeverityName writes, ignoring case, so "Warning"
    // sets psWarning and returns true.
    for (TProblemSeverity severity : {psError, psWarning})
        if (AText.compare(ProblemSeverityName(severity), Qt::CaseInsensitive) == 0) {
            ASeverity = severity;
            return true;
        }
    // When nothing matches, ASeverity keeps its previous value.
    return false;
}
