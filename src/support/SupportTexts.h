#pragma once

#include <QString>

// The wording of the tool's own errors that every module shares, in one
// place: modules keep their own texts in their texts unit and use these for
// the common cases.
namespace SupportTexts {

QString ArgumentOutOfRange();

enum TInOutAction { ioRead, ioWrite, ioCreate, ioOpen, ioDelete, ioCreateFolder };

// The one form of a failed file operation: Cannot write "name": reason
// (without a reason when the system gave none).
QString InOutError(TInOutAction AAction, const QString &AName, const QString &AReason = QString());

} // namespace SupportTexts
