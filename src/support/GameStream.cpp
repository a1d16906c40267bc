/*
 * Implements the stream operations that rest on the pure virtual primitives. Required reads report
 * a missing name through ValueNotFound and return a neutral value. The block forms wrap a
 * primitive in a TGameStreamBlock guard, and ProcessValue picks read or write by DoRead. String
 * lists travel as one comma-joined value. ReadCount bounds a count key by what the stream actually
 * holds.
 */
#include "support/GameStream.h"

#include "support/Exceptions.h"
#include "support/Global.h"

#include <exception>

TGameStreamBlock::TGameStreamBlock(TGameStream &AStream, const QString &ABlockName)
    : FStream(AStream)
    , FExceptions(std::uncaught_exceptions())
{
    FStream.BeginBlock(ABlockName);
}

TGameStreamBlock::~TGameStreamBlock() noexcept(false)
{
    // On a normal exit EndBlock errors propagate, which is why the destructor is noexcept(false).
    if (std::uncaught_exceptions() == FExceptions) {
        FStream.EndBlock();
        return;
    }
    // While unwinding, a second exception escaping the destructor would call std::terminate, so
    // any EndBlock error is swallowed.
    try {
        FStream.EndBlock();
    } catch (...) {
    }
}

qint32 StrToInt(const QString &AText)
{
    bool ok = false;
    // Blanks around the number are allowed: " 42 " gives 42. "4x", "" or a value beyond qint32
    // raises EConvertError quoting the untrimmed text.
    const qint32 value = AText.trimmed().toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
    return value;
}

void TGameStream::WriteValue(const QString &AName, const QStringList &AValue)
{
    // Items are joined without escaping, so an item holding a comma reads back as two items.
    WriteValue(AName, AValue.join(QLatin1Char(',')));
}

QStringList TGameStream::ReadStrArray(const QString &AName)
{
    QStringList result;
    const QString text = ReadStrWithDefault(AName, QString());
    // Empty pieces are skipped before trimming, so "a,,b" gives two items while "a, ,b" keeps an
    // empty middle one.
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        result.append(piece.trimmed());
    return result;
}

bool TGameStream::TryReadStr(const QString &AName, QString &AValue)
{
    if (!HasValue(AName))
        return false;
    AValue = ReadStrWithDefault(AName, QString());
    return true;
}

void TGameStream::InvalidValue(const QString &ACode, const QString &AName, const QString &AValue,
                               const QString &AProblem)
{
    // The multi-argument arg fills %1 to %4 with block, name, problem and value in that order; the
    // report is shown asynchronously, so loading goes on.
    const QString message =
        QStringLiteral("В секции %1 неверное значение параметра %2 (%3): %4").arg(CurrentBlock(), AName, AProblem, AValue);
    TGlobal::ShowErrorMessageAsync(TProblem(ACode, message, Place(AName)));
}

TProblemPlace TGameStream::PlaceOf(const QString &ASection, const QString &AKey)
{
    // The base stream knows no file, so the first part of the place is left empty.
    return TProblemPlace(QString(), ASection, AKey);
}

bool TGameStream::TryReadInt(const QString &AName, qint32 &AValue)
{
    if (!HasValue(AName))
        return false;
    AValue = ReadInt(AName, 0);
    return true;
}

void TGameStream::ReadValue(const QString &AName, QString &AValue)
{
    if (!TryReadStr(AName, AValue))
        ValueNotFound(AName);
}

void TGameStream::ReadValue(const QString &AName, qint32 &AValue)
{
    if (!TryReadInt(AName, AValue))
        ValueNotFound(AName);
}

void TGameStream::ReadValue(const QString &AName, bool &AValue)
{
    if (HasValue(AName))
        AValue = ReadBool(AName, false);
    else
        ValueNotFound(AName);
}

void TGameStream::ReadValue(const QString &AName, qint64 &AValue)
{
    if (HasValue(AName))
        AValue = ReadInt64(AName, 0);
    else
        ValueNotFound(AName);
}

void TGameStream::ReadValue(const QString &AName, float &AValue)
{
    if (HasValue(AName))
        AValue = ReadReal(AName, 0.0f);
    else
        ValueNotFound(AName);
}

void TGameStream::ProcessValue(const QString &AName, QString &AValue, bool DoRead)
{
    if (DoRead)
        ReadValue(AName, AValue);
    else
        WriteValue(AName, AValue);
}

void TGameStream::ProcessValue(const QString &AName, qint32 &AValue, bool DoRead)
{
    if (DoRead)
        ReadValue(AName, AValue);
    else
        WriteValue(AName, qint64(AValue));
}

void TGameStream::ProcessValue(const QString &AName, bool &AValue, bool DoRead)
{
    if (DoRead)
        ReadValue(AName, AValue);
    else
        WriteValue(AName, AValue);
}

void TGameStream::ProcessValue(const QString &AName, qint64 &AValue, bool DoRead)
{
    if (DoRead)
        ReadValue(AName, AValue);
    else
        WriteValue(AName, AValue);
}

void TGameStream::ProcessValue(const QString &AName, float &AValue, bool DoRead)
{
    if (DoRead)
        ReadValue(AName, AValue);
    else
        WriteValue(AName, AValue);
}

qint32 TGameStream::ReadInt(const QString &AName)
{
    qint32 value = 0;
    if (!TryReadInt(AName, value))
        ValueNotFound(AName);
    return value;
}

qint64 TGameStream::ReadInt64(const QString &AName)
{
    if (HasValue(AName))
        return ReadInt64(AName, 0);
    ValueNotFound(AName);
    return 0;
}

QString TGameStream::ReadStr(const QString &AName)
{
    QString value;
    if (!TryReadStr(AName, value))
        ValueNotFound(AName);
    return value;
}

bool TGameStream::ReadBool(const QString &AName)
{
    if (HasValue(AName))
        return ReadBool(AName, false);
    ValueNotFound(AName);
    return false;
}

float TGameStream::ReadReal(const QString &AName)
{
    if (HasValue(AName))
        return ReadReal(AName, 0.0f);
    ValueNotFound(AName);
    return 0.0f;
}

qint32 TGameStream::ReadInt(const QString &ABlockName, const QString &AName)
{
    // The guard leaves the block even if the read throws, and the return value is produced before
    // the guard's destructor calls EndBlock.
    TGameStreamBlock block(*this, ABlockName);
    return ReadInt(AName);
}

QString TGameStream::ReadStr(const QString &ABlockName, const QString &AName)
{
    TGameStreamBlock block(*this, ABlockName);
    return ReadStr(AName);
}

bool TGameStream::ReadBool(const QString &ABlockName, const QString &AName)
{
    TGameStreamBlock block(*this, ABlockName);
    return ReadBool(AName);
}

float TGameStream::ReadReal(const QString &ABlockName, const QString &AName)
{
    TGameStreamBlock block(*this, ABlockName);
    return ReadReal(AName);
}

void TGameStream::WriteValue(const QString &ABlockName, const QString &AName, const QString &AValue)
{
    TGameStreamBlock block(*this, ABlockName);
    WriteValue(AName, AValue);
}

void TGameStream::WriteValue(const QString &ABlockName, const QString &AName, qint64 AValue)
{
    TGameStreamBlock block(*this, ABlockName);
    WriteValue(AName, AValue);
}

void TGameStream::WriteValue(const QString &ABlockName, const QString &AName, bool AValue)
{
    TGameStreamBlock block(*this, ABlockName);
    WriteValue(AName, AValue);
}

void TGameStream::WriteValue(const QString &ABlockName, const QString &AName, float AValue)
{
    TGameStreamBlock block(*this, ABlockName);
    WriteValue(AName, AValue);
}

QVector<qint32> TGameStream::ReadIntArray(const QString &AName)
{
    QVector<qint32> result;
    for (const QString &item : ReadStrArray(AName))
        result.append(StrToInt(item));
    return result;
}

TNullableBool TGameStream::ReadNullableBool(const QString &AName)
{
    const QString text = ReadStrWithDefault(AName, QString());
    // Blank or missing text gives nbNull; only "1", or "true" in any letter case, gives nbTrue.
    // Any other text, such as "0", "yes" or " 1" (not trimmed here), gives nbFalse.
    if (text.trimmed().isEmpty())
        return nbNull;
    if (text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return nbTrue;
    return nbFalse;
}

int TGameStream::ReadCount(const QString &AName, int AHeld, const std::function<bool(int)> &AHasEntry)
{
    const qint32 count = ReadInt(AName, 0);
    // A count within AHeld is taken as it is, with a negative count becoming 0, and nothing is
    // reported.
    if (count <= AHeld)
        return qMax(count, 0);
    int entries = qMax(AHeld, 0);
    // Walks down from AHeld to the highest number AHasEntry finds. For example, count 1000, AHeld
    // 5 and entries 1 to 3 present: it tests 5, 4, then 3 and returns 3, with one CountTooLarge
    // report. If no entry is found it returns 0.
    while (entries > 0 && !AHasEntry(entries))
        --entries;
    CountTooLarge(AName, count, entries);
    return entries;
}

int TGameStream::ReadValueCount(const QString &AName, const std::function<bool(int)> &AHasEntry)
{
    // For entries stored as values, the current block's value count bounds the count, because each
    // entry is one value of that block.
    return ReadCount(AName, BlockValueCount(CurrentBlock()), AHasEntry);
}
