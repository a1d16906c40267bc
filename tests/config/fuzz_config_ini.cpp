// The INI reader on arbitrary bytes: no crash, no hang, no exception, and
// what it writes reads back to the same document. The same bytes as a data
// file: every value taken for a count key never yields more entries, nor
// asks about more, than its section holds.
#include "config/IniFile.h"
#include "config/IniResource.h"
#include "support/Global.h"
#include "vfs/FileManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct TFixture {
    QTemporaryDir Temp;

    TFixture() { CreateFileManager(Temp.path()); }
};

void ReadCounts(const QByteArray &ABytes)
{
    static TFixture fixture;
    {
        QFile file(fixture.Temp.filePath(QStringLiteral("fuzz.ini")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(ABytes);
    }
    FileManager()->ExternalFileChange(QStringLiteral("fuzz.ini"));
    TLoadErrorList::Instance().Clear();
    TIniResource resource(QStringLiteral("fuzz.ini"));
    const QStringList blocks = resource.GetBlocksList();
    for (qsizetype i = 0; i < blocks.size() && i < 16; ++i) {
        TGameStreamBlock block(resource, blocks[i]);
        const int held = resource.BlockValueCount(blocks[i]);
        const QStringList keys = resource.BlockKeys(blocks[i]);
        for (qsizetype k = 0; k < keys.size() && k < 16; ++k) {
            int asked = 0;
            const int count = resource.ReadValueCount(keys[k], [&](int AEntry) {
                ++asked;
                return resource.HasValue(QString::number(AEntry));
            });
            if (count < 0 || count > held || asked > held)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    try {
        TCachedMemIniFile ini;
        ini.LoadFromBytes(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
        const QStringList sections = ini.ReadSections();
        for (qsizetype i = 0; i < sections.size() && i < 64; ++i) {
            const QString &section = sections[i];
            ini.SectionAsArray(section);
            const QStringList keys = ini.ReadSection(section);
            for (qsizetype k = 0; k < keys.size() && k < 64; ++k) {
                ini.ReadString(section, keys[k], QString());
                ini.ReadInteger(section, keys[k], 0);
                ini.ReadInt64(section, keys[k], 0);
                ini.ReadFloat(section, keys[k], 0);
                ini.ReadBool(section, keys[k], false);
                ini.ReadNullableBool(section, keys[k]);
            }
        }
        ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("Value"));
        ini.DeleteKey(sections.value(0), QStringLiteral("a"));

        // Written text is a fixed point of reading and writing.
        ini.SetEncoding(teUtf8);
        const QByteArray once = ini.SaveToBytes();
        TCachedMemIniFile again;
        again.LoadFromBytes(once);
        const QByteArray twice = again.SaveToBytes();
        TCachedMemIniFile third;
        third.LoadFromBytes(twice);
        if (third.SaveToBytes() != twice)
            std::abort();

        ReadCounts(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (...) {
        std::abort(); // nothing may escape a read
    }
    return 0;
}
