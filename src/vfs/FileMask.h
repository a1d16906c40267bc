#pragma once

#include <QString>
#include <QVector>

enum TMaskElementType { metVal, metAst, metSym, metReset };

struct TMaskElement {
    TMaskElementType Element = metVal;
    QString Value;
};

// A file-name mask such as "*.ini" or "*.wav;*.ogg;*.mp3;": "?" one
// character, "*" any run, ";" separates alternatives; letter case is ignored.
// The parsed form is built on the first comparison.
class TFileMask
{
public:
    TFileMask() = default;
    TFileMask(const QString &AMask) { SetMask(AMask); } // implicit, as masks are passed as strings

    void SetMask(const QString &AMask);
    // ASymbols: one-character wildcard, any-run wildcard, optionally the
    // alternative separator, optionally an escape character.
    void CustomMask(const QString &AMask, const QString &ASymbols);
    bool Compare(const QString &Value);
    bool IsSimpleString();
    const QString &Mask() const { return FMask; }

private:
    void EnsureParsed();

    QString FMask;
    QVector<TMaskElement> FProcessed;
    bool FParsed = false;
};
