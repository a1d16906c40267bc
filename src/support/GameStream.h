#pragma once

#include "support/Problems.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

enum TNullableBool { nbNull, nbFalse, nbTrue };

// The abstract typed key/value stream with nested blocks against which every
// record is loaded and saved. A missing required value is reported through
// ValueNotFound and never raised, so one load collects every missing value.
class TGameStream
{
public:
    virtual ~TGameStream() = default;

    virtual void ValueNotFound(const QString &AName) = 0;
    // A value present but unusable (not a number, naming no record): one
    // line of the load-error list under ACode; the reader goes on with its
    // default.
    virtual void InvalidValue(const QString &ACode, const QString &AName, const QString &AValue,
                              const QString &AProblem);
    // Where the key AKey of the block ASection lies (either may be empty),
    // for a report; a stream that knows its file adds the file and line.
    virtual TProblemPlace PlaceOf(const QString &ASection, const QString &AKey);
    // The same in the current block.
    TProblemPlace Place(const QString &AKey) { return PlaceOf(CurrentBlock(), AKey); }
    virtual void WriteValue(const QString &AName, const QString &AValue) = 0;
    virtual void WriteValue(const QString &AName, bool AValue) = 0;
    virtual void WriteValue(const QString &AName, qint64 AValue) = 0;
    virtual void WriteValue(const QString &AName, float AValue) = 0;
    virtual void WriteValue(const QString &AName, const QStringList &AValue);
    virtual bool HasValue(const QString &AName) = 0;
    virtual qint32 ReadInt(const QString &AName, qint32 ADefault) = 0;
    virtual qint64 ReadInt64(const QString &AName, qint64 ADefault) = 0;
    virtual QString ReadStrWithDefault(const QString &AName, const QString &ADefault) = 0;
    virtual bool ReadBool(const QString &AName, bool ADefault) = 0;
    virtual float ReadReal(const QString &AName, float ADefault) = 0;
    virtual QStringList ReadStrArray(const QString &AName);
    // False when the value is absent; otherwise AValue gets what
    // ReadStrWithDefault / ReadInt with a default of 0 would give. One look-up
    // where HasValue and a read make two; the base class makes the two.
    virtual bool TryReadStr(const QString &AName, QString &AValue);
    virtual bool TryReadInt(const QString &AName, qint32 &AValue);
    virtual void BeginBlock(const QString &ABlockName) = 0;
    virtual void EndBlock() = 0;
    virtual bool HasBlock(const QString &ABlockName) = 0;
    virtual QString CurrentBlock() = 0;
    virtual QStringList BlockAsArray(const QString &ABlockName) = 0;
    // Names of the values of the block ABlockName (not nested in the current
    // one), in stream order: what a look-up there can find.
    virtual QStringList BlockKeys(const QString &ABlockName) = 0;
    // How many values the block ABlockName (named as for BlockKeys) holds.
    virtual int BlockValueCount(const QString &ABlockName) { return int(BlockKeys(ABlockName).size()); }
    // Told once when the count key AName of the current block promises ACount
    // entries where the stream holds fewer; AEntries are read instead.
    virtual void CountTooLarge(const QString &AName, qint64 ACount, int AEntries) = 0;

    // Keeps string literals and plain ints away from the bool and 64-bit forms.
    void WriteValue(const QString &AName, const char *AValue) { WriteValue(AName, QString::fromUtf8(AValue)); }
    void WriteValue(const QString &AName, qint32 AValue) { WriteValue(AName, qint64(AValue)); }
    void WriteValue(const QString &AName, double AValue) { WriteValue(AName, float(AValue)); }

    // Reads into AValue when present; otherwise reports the name and leaves AValue.
    void ReadValue(const QString &AName, QString &AValue);
    void ReadValue(const QString &AName, qint32 &AValue);
    void ReadValue(const QString &AName, bool &AValue);
    void ReadValue(const QString &AName, qint64 &AValue);
    void ReadValue(const QString &AName, float &AValue);

    // One routine both loads and saves a field.
    void ProcessValue(const QString &AName, QString &AValue, bool DoRead);
    void ProcessValue(const QString &AName, qint32 &AValue, bool DoRead);
    void ProcessValue(const QString &AName, bool &AValue, bool DoRead);
    void ProcessValue(const QString &AName, qint64 &AValue, bool DoRead);
    void ProcessValue(const QString &AName, float &AValue, bool DoRead);

    // Required reads: the neutral value after ValueNotFound when missing.
    qint32 ReadInt(const QString &AName);
    qint64 ReadInt64(const QString &AName);
    QString ReadStr(const QString &AName);
    bool ReadBool(const QString &AName);
    float ReadReal(const QString &AName);

    // Required reads inside a named block; the block is left again also on failure.
    qint32 ReadInt(const QString &ABlockName, const QString &AName);
    QString ReadStr(const QString &ABlockName, const QString &AName);
    bool ReadBool(const QString &ABlockName, const QString &AName);
    // Two literals would otherwise pick the (name, default) form.
    bool ReadBool(const QString &ABlockName, const char *AName) { return ReadBool(ABlockName, QString::fromUtf8(AName)); }
    float ReadReal(const QString &ABlockName, const QString &AName);

    void WriteValue(const QString &ABlockName, const QString &AName, const QString &AValue);
    void WriteValue(const QString &ABlockName, const QString &AName, qint64 AValue);
    void WriteValue(const QString &ABlockName, const QString &AName, bool AValue);
    void WriteValue(const QString &ABlockName, const QString &AName, float AValue);
    void WriteValue(const QString &ABlockName, const QString &AName, qint32 AValue)
    {
        WriteValue(ABlockName, AName, qint64(AValue));
    }
    void WriteValue(const QString &ABlockName, const QString &AName, const char *AValue)
    {
        WriteValue(ABlockName, AName, QString::fromUtf8(AValue));
    }

    // Items of the list as decimal integers; a bad item raises EConvertError.
    QVector<qint32> ReadIntArray(const QString &AName);

    TNullableBool ReadNullableBool(const QString &AName);

    // A count key of the current block: how many entries numbered from 1
    // follow it. A count cannot exceed AHeld, what its block or file holds
    // (the block's values or the file's blocks, whichever the entries are):
    // a larger one would loop and reserve for billions of entries that
    // cannot be there. It is reported once and replaced by the highest
    // number up to AHeld whose entry AHasEntry finds. A negative count is 0.
    int ReadCount(const QString &AName, int AHeld, const std::function<bool(int)> &AHasEntry);
    // The same for entries that are values of the current block.
    int ReadValueCount(const QString &AName, const std::function<bool(int)> &AHasEntry);
};

// Enters a block for the life of the guard and leaves it again whatever
// happens; an error leaving the block while another one unwinds is dropped.
class TGameStreamBlock
{
public:
    TGameStreamBlock(TGameStream &AStream, const QString &ABlockName);
    ~TGameStreamBlock() noexcept(false);
    TGameStreamBlock(const TGameStreamBlock &) = delete;
    TGameStreamBlock &operator=(const TGameStreamBlock &) = delete;

private:
    TGameStream &FStream;
    int FExceptions;
};

// Decimal integer text as the platform's conversion reads it (blanks around
// it allowed); raises EConvertError "'x' is not a valid integer value".
qint32 StrToInt(const QString &AText);
