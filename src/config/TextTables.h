#pragma once

#include "config/CsvFile.h"
#include "config/TextFormat.h"
#include "vfs/DirectoryManager.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

// One table of localized texts read from a CSV file: text keys matched
// without regard to letter case, the first spelling of a key kept.
// Lines without a text and repeated keys are skipped (the first entry of a
// key wins), so a damaged line never stops a load.
class TTextDictionary
{
public:
    // Reads AFileName when the file manager resolves it; with ASubscribe the
    // table follows the file (re-read on change, emptied on deletion).
    explicit TTextDictionary(const QString &AFileName, bool ASubscribe = false);
    virtual ~TTextDictionary();
    TTextDictionary(const TTextDictionary &) = delete;
    TTextDictionary &operator=(const TTextDictionary &) = delete;

    // Empties the table and reads FFileName again.
    void ReadCsvFile();
    // Replaces the content by the entries of CSV bytes.
    void LoadFromBytes(const QByteArray &ABytes);
    // The CSV file of the table: sorted, UTF-8 with a byte-order mark.
    QByteArray SaveToBytes() const;
    // Writes the table to AFileName through the file manager, replacing the
    // file as a whole where it lies.
    void SaveToFile(const QString &AFileName);
    // Whether a text was set or removed since the table was read or saved.
    bool Changed() const;
    // Written at the next save although read as it is (a recovered table).
    void MarkChanged();

    bool TryGetValue(const QString &AKey, QString &AText) const;
    bool ContainsKey(const QString &AKey) const;
    void AddOrSetValue(const QString &AKey, const QString &AText);
    bool Remove(const QString &AKey);
    void Clear();
    int Count() const;
    QVector<TCsvEntry> Entries() const;

    const QString &FileName() const { return FFileName; }
    virtual TObjectContainer GetSubscribe();

private:
    static void FileUpdated(void *AUserValue);
    static void FileDeleted(void *AUserValue);

    QString FFileName;
    mutable QMutex FLock;
    QHash<QString, TCsvEntry> FItems; // folded key -> entry
    bool FChanged = false;
    TFileLink *FLink = nullptr;       // subscribed link while it lives
};

using TTextDictionaryPtr = std::shared_ptr<TTextDictionary>;

// The text tables of the process. The current locale is fixed at start-up;
// tables are read on first use and kept until ClearTextTablesCache. All of
// them may be used from the loading worker and the main thread at once.
void SetCurrentLocale(const QString &ALocale);
QString CurrentLocale();
// Changes whenever a text of any table may have changed (a table read, set,
// removed or dropped, the locale switched): what shows texts keeps a copy
// and lays them out again when it moves on.
quint64 TextTablesGeneration();
// Re-reads the default texts (":active:\defloc\Messages.csv") and empties
// both caches.
void InitTextTables();
// Drops every locale and map table (unsaved text changes included); the
// default texts stay.
void ClearTextTablesCache();
// Frees every table, the default texts included (at exit).
void FreeTextTables();

TTextDictionaryPtr GetDefaultTexts();
// ":active:\locale\<locale>\Messages.csv"
TTextDictionaryPtr GetLocaleTexts();
// ":active:\map\locale\<locale>\MapMessages.csv"
TTextDictionaryPtr GetLocaleMapTexts();

// Locale texts, then default texts, else "<" + AKey + ">".
QString GetLocalizedText(const QString &AKey);
// Locale texts, then map texts, then default texts, else "<" + AKey + ">".
QString GetMapLocalizedText(const QString &AKey);

// The text of AKey with its placeholders filled, for load-error lines.
template <typename... TArgs>
QString FormatLocalizedText(const QString &AKey, const TArgs &...AArgs)
{
    return FormatText(GetLocalizedText(AKey), QVariantList{FormatArg(AArgs)...});
}

// An editor's change of a text: stored in the current locale's table.
void SetLocalizedText(const QString &AKey, const QString &AText);
// Removes the key from every locale table held in memory.
void RemoveLocalizedText(const QString &AKey);
// Writes every locale table held in memory whose texts changed to its
// ":active:\locale\<locale>\Messages.csv".
void SaveLocaleTexts();
