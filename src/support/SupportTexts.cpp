#include "support/SupportTexts.h"

namespace SupportTexts {

QString ArgumentOutOfRange()
{
    return QStringLiteral("Argument out of range");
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
    const QString text = QStringLiteral("Cannot %1 \"%2\"").arg(verb, AName);
    return AReason.isEmpty() ? text : text + QStringLiteral(": ") + AReason;
}

} // namespace SupportTexts
