// The text-table reader on arbitrary bytes: no crash, no hang, no exception,
// a written table reads back the same, and message formatting of any text
// with any arguments gives a line.
#include "config/CsvFile.h"
#include "config/TextFormat.h"
#include "config/TextTables.h"
#include "support/Global.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    try {
        const QByteArray bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
        const QVector<TCsvEntry> entries = ParseCsv(bytes);
        for (qsizetype i = 0; i < entries.size() && i < 16; ++i) {
            FormatText(entries[i].Text, QVariantList{QStringLiteral("a"), 5});
            FormatText(entries[i].Key);
        }

        // Skipped lines are told; the list must not grow from run to run.
        TLoadErrorList::Instance().Clear();
        TTextDictionary table(QStringLiteral(":active:\\locale\\ruru\\Messages.csv"));
        table.LoadFromBytes(bytes);
        if (table.Changed())
            std::abort(); // what was read is no change
        const QByteArray once = table.SaveToBytes();
        TTextDictionary again(QString{});
        again.LoadFromBytes(once);
        const QByteArray twice = again.SaveToBytes();
        TTextDictionary third(QString{});
        third.LoadFromBytes(twice);
        if (third.SaveToBytes() != twice)
            std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
