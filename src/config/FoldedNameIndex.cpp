/*
 * Computes the case-insensitive hash and folded copy of a name. Both take an ASCII fast path that
 * lowers A to Z by adding 32. At the first non-ASCII unit both fall back to Qt's case folding of
 * the whole name, so a name's hash always equals the FNV-1a hash of its FoldedName.
 */
#include "config/FoldedNameIndex.h"

namespace {

// FNV-1a over UTF-16 code units.
constexpr quint32 HashSeed = 2166136261u;

inline quint32 HashUnit(quint32 AHash, char16_t AUnit)
{
    return (AHash ^ AUnit) * 16777619u;
}

} // namespace

quint32 FoldedNameHash(QStringView AName)
{
    quint32 hash = HashSeed;
    for (const QChar ch : AName) {
        const char16_t c = ch.unicode();
        if (c >= 0x80) {
            // Rare: hash the folded text, whose ASCII part is the lower case
            // the fast path produces.
            hash = HashSeed;
            for (const QChar folded : FoldedName(AName))
                hash = HashUnit(hash, folded.unicode());
            return hash;
        }
        hash = HashUnit(hash, c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c);
    }
    return hash;
}

QString FoldedName(QStringView AName)
{
    QString folded(AName.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(folded.data());
    const char16_t *in = AName.utf16();
    for (qsizetype i = 0; i < AName.size(); ++i) {
        const char16_t c = in[i];
        if (c >= 0x80)
            return AName.toString().toCaseFolded();
        out[i] = c >= 'A' && c <= 'Z' ? char16_t(c + 32) : c;
    }
    return folded;
}
