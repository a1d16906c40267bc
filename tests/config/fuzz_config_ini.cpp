// The INI reader on arbitrary bytes: no crash, no hang, no exception, and
// what it writes reads back to the same document.
#include "config/IniFile.h"

#include <cstdint>
#include <cstdlib>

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
    } catch (...) {
        std::abort(); // nothing may escape a read
    }
    return 0;
}
