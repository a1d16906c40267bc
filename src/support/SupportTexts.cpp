/*
 * Builds the wording of the shared error messages from their parts; every function returns a new
 * QString and keeps no state.
 */
#include "support/SupportTexts.h"

namespace SupportTexts {

QString ArgumentOutOfRange()
{
    return QStringLiteral("Argument out of range");
}

QString FileNotFound(const QString &AName)
{
    return QStringLiteral("Файл не найден: ") + AName;
}

QString IsAFolder(const QString &AName)
{
    return AName + QStringLiteral(" is a folder, not a file");
}

QString NoMemoryForPicture(const QString &AKind, int AWidth, int AHeight)
{
    // Each arg fills the lowest marker left, so ("bitmap", 640, 480) gives "Not enough memory for
    // a bitmap of 640 x 480 pixels".
    return QStringLiteral("Not enough memory for a %1 of %2 x %3 pixels").arg(AKind).arg(AWidth).arg(AHeight);
}

QString NameRefusal(const QString &AName, const QString &APrompt, const QString &AForbidden)
{
    // An empty name gets the prompt before any character is looked at.
    if (AName.isEmpty())
        return APrompt;
    // The first character among the nine listed or below code 32 ends the scan with AForbidden.
    for (QChar c : AName)
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            return AForbidden;
    return QString();
}

QString InOutError(TInOutAction AAction, const QString &AName, const QString &AReason)
{
    QString verb;
    switch (AAction) {
    case ioRead:
        verb = QStringLiteral("read");
        break;
    case ioWrite:
        verb = QStringLiteral("write");
        break;
    case ioCreate:
        verb = QStringLiteral("create");
        break;
    case ioOpen:
        verb = QStringLiteral("open");
        break;
    case ioDelete:
        verb = QStringLiteral("delete");
        break;
    case ioCreateFolder:
        verb = QStringLiteral("create the folder");
        break;
    }
    // Both markers are filled in one call. For example, (ioWrite, "a.txt", "disk full") gives
    // Cannot write "a.txt": disk full.
    const QString text = QStringLiteral("Cannot %1 \"%2\"").arg(verb, AName);
    return AReason.isEmpty() ? text : text + QStringLiteral(": ") + AReason;
}

} // namespace SupportTexts
