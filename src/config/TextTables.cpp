/*
 * Keeps localized message tables loaded from CSV files in the virtual file system and looks texts
 * up in them. TTextDictionary holds one file's entries by folded key under its own mutex, reloads
 * when its file link reports an update, and can write its entries back. A process-wide TTextTables
 * holds the current locale, the default table and per-locale caches of locale and map tables under
 * one mutex. Lookups try the locale table, then the map table for map texts, then the defaults,
 * and otherwise give "<key>". Generation counts each change, so callers can tell when cached
 * results are stale.
 */
#include "config/TextTables.h"

#include "config/ConfigTexts.h"
#include "config/FoldedNameIndex.h"
#include "config/ProblemReports.h"
#include "config/TextCodec.h"
#include "support/Exceptions.h"
#include "vfs/FileManager.h"
#include "vfs/VfsTexts.h"

#include <atomic>

namespace {

struct TTextTables
{
    QMutex Lock;
    QString Locale = QStringLiteral("ruru");
    TTextDictionaryPtr Defaults;
    QHash<QString, TTextDictionaryPtr> LocaleCache; // lower-case locale -> table
    QHash<QString, TTextDictionaryPtr> MapCache;
};

// Bumped by every change of any table's texts and of the set of tables.
std::atomic<quint64> Generation {1};

void TextsChanged()
{
    // Relaxed order is enough because the counter is only compared; the tables themselves stay
    // behind their own locks.
    Generation.fetch_add(1, std::memory_order_relaxed);
}

TTextTables &Tables()
{
    // A function-local static, so the tables are built on first use, and C++ makes that
    // initialisation thread-safe.
    static TTextTables tables;
    return tables;
}

QString LocaleTextsFile(const QString &ALocale)
{
    return QStringLiteral(":active:\\locale\\") + ALocale + QStringLiteral("\\Messages.csv");
}

QString MapTextsFile(const QString &ALocale)
{
    return QStringLiteral(":active:\\map\\locale\\") + ALocale + QStringLiteral("\\MapMessages.csv");
}

// The cached table of the current locale, read outside the lock on first use.
TTextDictionaryPtr CachedTable(QHash<QString, TTextDictionaryPtr> TTextTables::*ACache,
                               QString (*AFileName)(const QString &))
{
    TTextTables &tables = Tables();
    QString locale;
    {
        QMutexLocker lock(&tables.Lock);
        locale = tables.Locale;
        if (const TTextDictionaryPtr found = (tables.*ACache).value(locale))
            return found;
    }
    // The file is read without the lock so that I/O does not block other lookups; two threads that
    // miss together may both read it.
    auto table = std::make_shared<TTextDictionary>(AFileName(locale));
    QMutexLocker lock(&tables.Lock);
    TTextDictionaryPtr &slot = (tables.*ACache)[locale];
    if (!slot) // another thread may have read it meanwhile; the first one stays
        slot = table;
    return slot;
}

bool Lookup(const TTextDictionaryPtr &ATable, const QString &AKey, QString &AText)
{
    return ATable && ATable->TryGetValue(AKey, AText);
}

QString Missing(const QString &AKey)
{
    return QLatin1Char('<') + AKey + QLatin1Char('>');
}

} // namespace

// Without a file manager or a link, the table stays empty. Only with ASubscribe is the link kept,
// and only then does the destructor unsubscribe.
TTextDictionary::TTextDictionary(const QString &AFileName, bool ASubscribe) : FFileName(AFileName)
{
    TFileManager *manager = FileManager();
    if (!manager)
        return;
    TFileLink *link = manager->GetFileLink(FFileName);
    if (!link)
        return;
    if (ASubscribe) {
        FLink = link;
        link->Subscribe(GetSubscribe());
    }
    ReadCsvFile();
}

TTextDictionary::~TTextDictionary()
{
    if (FLink)
        FLink->Unsubscribe(GetSubscribe());
}

TObjectContainer TTextDictionary::GetSubscribe()
{
    return TObjectContainer{this, &TTextDictionary::FileUpdated, &TTextDictionary::FileDeleted};
}

void TTextDictionary::FileUpdated(void *AUserValue)
{
    // AUserValue is the this passed in GetSubscribe, which is how the static callback reaches its
    // table.
    static_cast<TTextDictionary *>(AUserValue)->ReadCsvFile();
}

void TTextDictionary::FileDeleted(void *AUserValue)
{
    auto *self = static_cast<TTextDictionary *>(AUserValue);
    // Clearing FLink keeps the destructor from unsubscribing from a link that no longer exists.
    self->FLink = nullptr; // the link is gone
    self->Clear();
}

void TTextDictionary::ReadCsvFile()
{
    QByteArray bytes;
    // A missing manager or a failed read leaves bytes empty, which loads an empty table.
    if (TFileManager *manager = FileManager())
        manager->ReadFileContents(FFileName, bytes, TextFileSizeLimit);
    LoadFromBytes(bytes);
}

void TTextDictionary::LoadFromBytes(const QByteArray &ABytes)
{
    QHash<QString, TCsvEntry> items;
    // A line the table cannot hold is told, line by line: a save that
    // changes a text would drop it.
    const auto skipped = [&](int ALine, const QString &AWhy, const QString &AKey) {
        ReportProblem(ProblemCode::CsvSkippedLine, ConfigTexts::TableLineSkipped(FFileName, ALine, AWhy),
                      TProblemPlace(FFileName, QString(), AKey, ALine));
    };
    ParseCsvText(
        DecodeText(ABytes),
        [&](QString &&AKey, QString &&AText, int ALine) {
            // Keys are matched by folded name: when a later line's folded key is already present,
            // that line is reported and skipped, and the first line stays.
            QString folded = FoldedName(AKey);
            if (items.contains(folded))
                skipped(ALine, ConfigTexts::TableKeyRepeated(AKey), AKey);
            else
                items.insert(std::move(folded), TCsvEntry{std::move(AKey), std::move(AText)});
        },
        [&](int ALine) { skipped(ALine, ConfigTexts::TableLineWithoutSeparator(), QString()); });
    // The entries are built outside the lock and swapped in at once, so a reader sees the old
    // table or the new one and never a half-filled one.
    QMutexLocker lock(&FLock);
    FItems.swap(items);
    TextsChanged();
    // A fresh load matches the file, so nothing is waiting to be saved.
    FChanged = false;
}

QByteArray TTextDictionary::SaveToBytes() const
{
    return WriteCsv(Entries());
}

void TTextDictionary::SaveToFile(const QString &AFileName)
{
    TFileManager *manager = FileManager();
    if (!manager)
        throw EFileManagerException(VfsTexts::CannotCreateFile());
    // In place, as a stream opened for writing would write it; as a whole,
    // so a failed write leaves the old table intact.
    manager->ReplaceFileContents(AFileName, SaveToBytes(), true);
    QMutexLocker lock(&FLock);
    FChanged = false;
}

void TTextDictionary::MarkChanged()
{
    QMutexLocker lock(&FLock);
    FChanged = true;
}

bool TTextDictionary::Changed() const
{
    QMutexLocker lock(&FLock);
    return FChanged;
}

bool TTextDictionary::TryGetValue(const QString &AKey, QString &AText) const
{
    // The key is folded before the lock is taken, to keep the locked section short.
    const QString folded = FoldedName(AKey);
    QMutexLocker lock(&FLock);
    const auto it = FItems.constFind(folded);
    if (it == FItems.constEnd())
        return false;
    AText = it->Text;
    return true;
}

bool TTextDictionary::ContainsKey(const QString &AKey) const
{
    const QString folded = FoldedName(AKey);
    QMutexLocker lock(&FLock);
    return FItems.contains(folded);
}

void TTextDictionary::AddOrSetValue(const QString &AKey, const QString &AText)
{
    const QString folded = FoldedName(AKey);
    QMutexLocker lock(&FLock);
    const auto it = FItems.find(folded);
    if (it == FItems.end()) {
        FItems.insert(folded, TCsvEntry{AKey, AText});
        FChanged = true;
        TextsChanged();
    } else if (it->Text != AText) {
        it->Text = AText; // the key keeps its first spelling
        FChanged = true;
        TextsChanged();
    }
}

bool TTextDictionary::Remove(const QString &AKey)
{
    const QString folded = FoldedName(AKey);
    QMutexLocker lock(&FLock);
    if (!FItems.remove(folded))
        return false;
    FChanged = true;
    TextsChanged();
    return true;
}

void TTextDictionary::Clear()
{
    QMutexLocker lock(&FLock);
    FItems.clear();
    // Clear does not set FChanged, so SaveLocaleTexts does not write a cleared table.
    TextsChanged();
}

int TTextDictionary::Count() const
{
    QMutexLocker lock(&FLock);
    return int(FItems.size());
}

QVector<TCsvEntry> TTextDictionary::Entries() const
{
    QMutexLocker lock(&FLock);
    QVector<TCsvEntry> entries;
    entries.reserve(FItems.size());
    for (const TCsvEntry &entry : FItems)
        entries.append(entry);
    return entries;
}

// ---------------------------------------------------------------------------

void SetCurrentLocale(const QString &ALocale)
{
    QMutexLocker lock(&Tables().Lock);
    // Lower-cased to match the cache keys; cached tables of other locales stay for a later switch
    // back.
    Tables().Locale = ALocale.toLower();
    TextsChanged();
}

quint64 TextTablesGeneration()
{
    return Generation.load(std::memory_order_relaxed);
}

QString CurrentLocale()
{
    QMutexLocker lock(&Tables().Lock);
    return Tables().Locale;
}

void InitTextTables()
{
    // The defaults are read before the lock is taken; the cached locale and map tables are dropped
    // so that they are read again.
    auto defaults = std::make_shared<TTextDictionary>(QStringLiteral(":active:\\defloc\\Messages.csv"));
    TTextTables &tables = Tables();
    QMutexLocker lock(&tables.Lock);
    tables.Defaults = std::move(defaults);
    tables.LocaleCache.clear();
    tables.MapCache.clear();
    TextsChanged();
}

void ClearTextTablesCache()
{
    TTextTables &tables = Tables();
    QMutexLocker lock(&tables.Lock);
    tables.LocaleCache.clear();
    tables.MapCache.clear();
    TextsChanged();
}

void FreeTextTables()
{
    TTextTables &tables = Tables();
    QMutexLocker lock(&tables.Lock);
    tables.Defaults.reset();
    tables.LocaleCache.clear();
    tables.MapCache.clear();
    TextsChanged();
}

TTextDictionaryPtr GetDefaultTexts()
{
    QMutexLocker lock(&Tables().Lock);
    return Tables().Defaults;
}

TTextDictionaryPtr GetLocaleTexts()
{
    return CachedTable(&TTextTables::LocaleCache, &LocaleTextsFile);
}

TTextDictionaryPtr GetLocaleMapTexts()
{
    return CachedTable(&TTextTables::MapCache, &MapTextsFile);
}

QString GetLocalizedText(const QString &AKey)
{
    QString text;
    // The locale table wins over the defaults; when neither holds the key, "Hello" gives
    // "<Hello>".
    if (Lookup(GetLocaleTexts(), AKey, text) || Lookup(GetDefaultTexts(), AKey, text))
        return text;
    return Missing(AKey);
}

QString GetMapLocalizedText(const QString &AKey)
{
    QString text;
    if (Lookup(GetLocaleTexts(), AKey, text) || Lookup(GetLocaleMapTexts(), AKey, text)
        || Lookup(GetDefaultTexts(), AKey, text))
        return text;
    return Missing(AKey);
}

void SetLocalizedText(const QString &AKey, const QString &AText)
{
    // The edit goes into the current locale's cached table, which is created on first use; it
    // reaches disk only through SaveLocaleTexts.
    GetLocaleTexts()->AddOrSetValue(AKey, AText);
}

void RemoveLocalizedText(const QString &AKey)
{
    QVector<TTextDictionaryPtr> tables;
    {
        QMutexLocker lock(&Tables().Lock);
        // The tables are copied out so that Remove, which takes each table's own lock, runs
        // without the global lock.
        tables = Tables().LocaleCache.values().toVector();
    }
    // The key is removed from every cached locale, not only the current one.
    for (const TTextDictionaryPtr &table : std::as_const(tables))
        table->Remove(AKey);
}

void SaveLocaleTexts()
{
    QVector<std::pair<QString, TTextDictionaryPtr>> tables;
    {
        // The pairs are copied under the lock and saved after it is released. Each table goes to
        // the file of the locale it was cached under, which need not be the current one.
        QMutexLocker lock(&Tables().Lock);
        for (auto it = Tables().LocaleCache.cbegin(); it != Tables().LocaleCache.cend(); ++it)
            tables.append({it.key(), it.value()});
    }
    // A table no text of which changed stays as the modder wrote it, lines
    // the reader skipped included.
    for (const auto &[locale, table] : std::as_const(tables))
        if (table->Changed())
            table->SaveToFile(LocaleTextsFile(locale));
}
