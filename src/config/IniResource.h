#pragma once

#include "config/IniFile.h"
#include "support/GameStream.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <type_traits>
#include <vector>

class TFileManager;

// An INI file of the virtual file system as a game stream. The file is read
// on first use under the file manager's lock; reads take defaults, writes
// skip values equal to what is stored, and the file is written back (UTF-8
// with a byte-order mark, replaced as a whole so a failed write leaves the
// old file intact) only when its content changed.
//
// Release writes back. A destructor cannot raise, so a failed write-back on
// release becomes a line of the load-error list; savers that must see the
// error call UpdateFile() before releasing.
class TIniResource : public TGameStream
{
public:
    explicit TIniResource(const QString &AFileName);
    ~TIniResource() override;
    TIniResource(const TIniResource &) = delete;
    TIniResource &operator=(const TIniResource &) = delete;

    // Writes the document back now if it was opened and changed. Raises
    // EFileNotFoundException "Файл <name> не найден!" when the file cannot be
    // written, or the file manager's error for a failed disk write.
    void UpdateFile();

    // Empties the document without counting that as a change.
    void Clear();
    QStringList GetBlocksList();
    bool ValueExists(const QString &ABlockName, const QString &AName);

    // Writes AValue into the current block unless that is what is stored; a
    // value equal to ADefault is removed instead of written.
    void WriteValueDef(const QString &AName, bool AValue, bool ADefault);
    void WriteValueDef(const QString &AName, const QString &AValue, const QString &ADefault);
    void WriteValueDef(const QString &AName, qint64 AValue, qint64 ADefault);
    // Keep plain ints, mixed integer types and literals away from the
    // Boolean form.
    template <typename TValue, typename TDefault>
        requires(std::is_integral_v<TValue> && std::is_integral_v<TDefault> && !std::is_same_v<TValue, bool>
                 && !std::is_same_v<TDefault, bool>)
    void WriteValueDef(const QString &AName, TValue AValue, TDefault ADefault)
    {
        WriteValueDef(AName, qint64(AValue), qint64(ADefault));
    }
    void WriteValueDef(const QString &AName, const char *AValue, const char *ADefault)
    {
        WriteValueDef(AName, QString::fromUtf8(AValue), QString::fromUtf8(ADefault));
    }

    using TGameStream::ReadBool;
    using TGameStream::ReadInt;
    using TGameStream::ReadInt64;
    using TGameStream::ReadReal;
    using TGameStream::WriteValue;

    void ValueNotFound(const QString &AName) override;
    void CountTooLarge(const QString &AName, qint64 ACount, int AEntries) override;
    void InvalidValue(const QString &ACode, const QString &AName, const QString &AValue,
                      const QString &AProblem) override;
    TProblemPlace PlaceOf(const QString &ASection, const QString &AKey) override;
    void WriteValue(const QString &AName, const QString &AValue) override;
    void WriteValue(const QString &AName, bool AValue) override;
    void WriteValue(const QString &AName, qint64 AValue) override;
    void WriteValue(const QString &AName, float AValue) override;
    bool HasValue(const QString &AName) override;
    bool TryReadStr(const QString &AName, QString &AValue) override;
    bool TryReadInt(const QString &AName, qint32 &AValue) override;
    qint32 ReadInt(const QString &AName, qint32 ADefault) override;
    qint64 ReadInt64(const QString &AName, qint64 ADefault) override;
    QString ReadStrWithDefault(const QString &AName, const QString &ADefault) override;
    bool ReadBool(const QString &AName, bool ADefault) override;
    float ReadReal(const QString &AName, float ADefault) override;
    void BeginBlock(const QString &ABlockName) override;
    // Raises EArgumentOutOfRangeException when no block was entered.
    void EndBlock() override;
    bool HasBlock(const QString &ABlockName) override;
    QString CurrentBlock() override;
    QStringList BlockAsArray(const QString &ABlockName) override;
    QStringList BlockKeys(const QString &ABlockName) override;
    int BlockValueCount(const QString &ABlockName) override;

    const QString &FileName() const { return FFileName; }
    // The document, opened on first use.
    TCachedMemIniFile &Ini();

private:
    friend std::vector<std::unique_ptr<TIniResource>> ReadAheadIniResources(const QStringList &AFileNames);
    // Reads the document unless it is open; the caller holds the manager's
    // lock (or knows that no connection changes meanwhile).
    TCachedMemIniFile &Open(TFileManager *AManager);
    // Reports a value of AName that is there but no integer (a read gave
    // its default for it).
    void CheckInteger(const QString &AName);

    QString FCurrentBlock;
    QStringList FInlineBlocks;
    QString FFileName;
    std::unique_ptr<TCachedMemIniFile> FIni;
    std::atomic<TCachedMemIniFile *> FOpened{nullptr};
    QMutex FOpenLock;
    QString FLayerPath; // for reports, under FOpenLock
    bool FLayerPathKnown = false;
};

// The resources of AFileNames with their documents read at once, on the
// calling thread and idle pool threads together: a folder of many small
// files costs a fraction of reading them one after the other.
std::vector<std::unique_ptr<TIniResource>> ReadAheadIniResources(const QStringList &AFileNames);

// One value of an INI file: ADefault when the file, section or key is absent.
QString ReadIniString(const QString &AFileName, const QString &ASection, const QString &AKey,
                      const QString &ADefault);
