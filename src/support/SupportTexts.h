#pragma once

#include <QString>

// The wording of the tool's own errors that every module shares, in one
// place: modules keep their own texts in their texts unit and use these for
// the common cases.
namespace SupportTexts {

QString ArgumentOutOfRange();
// "Файл не найден: <name>", the system's own words for a missing file.
QString FileNotFound(const QString &AName);
// A folder where a file was expected: "<name> is a folder, not a file".
QString IsAFolder(const QString &AName);

// "Not enough memory for a <kind> of <width> x <height> pixels".
QString NoMemoryForPicture(const QString &AKind, int AWidth, int AHeight);

// The refusal of a new name the user typed (items and scenarios are named
// after files): APrompt when it is empty, AForbidden when it holds a
// character no file name may hold or a control character; empty when the
// name may be used.
QString NameRefusal(const QString &AName, const QString &APrompt, const QString &AForbidden);

enum TInOutAction { ioRead, ioWrite, ioCreate, ioOpen, ioDelete, ioCreateFolder };

// The one form of a failed file operation: Cannot write "name": reason
// (without a reason when the system gave none).
QString InOutError(TInOutAction AAction, const QString &AName, const QString &AReason = QString());

} // namespace SupportTexts
