#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// Hash of a name as compared without regard to letter case: equal for any
// two names that QStringView::compare(..., Qt::CaseInsensitive) finds equal.
// ASCII names are hashed as they are read, without a copy.
quint32 FoldedNameHash(QStringView AName);

// The case-folded copy of a name, as a key of hash tables: two names have
// the same copy exactly when SameFoldedName finds them equal. ASCII names
// are folded in one pass without Qt's tables.
QString FoldedName(QStringView AName);

// The same comparison the index uses: same length, equal under case folding.
inline bool SameFoldedName(QStringView A, QStringView B)
{
    if (A.size() != B.size())
        return false;
    const char16_t *a = A.utf16();
    const char16_t *b = B.utf16();
    for (qsizetype i = 0; i < A.size(); ++i) {
        const char16_t x = a[i];
        const char16_t y = b[i];
        if (x == y)
            continue;
        if ((x | y) >= 0x80) {
            // Other scripts: Qt's folding decides, from the start of the
            // character (a surrogate pair is folded as one).
            const qsizetype from = i > 0 && QChar::isHighSurrogate(a[i - 1]) ? i - 1 : i;
            return A.mid(from).compare(B.mid(from), Qt::CaseInsensitive) == 0;
        }
        if ((x | 0x20) != (y | 0x20) || char16_t((x | 0x20) - 'a') > 'z' - 'a')
            return false;
    }
    return true;
}

// Positions of names in a list kept elsewhere, found by name without regard
// to letter case. The index stores only hashes and positions; the names are
// read back through the accessor given to each call, so building and
// searching allocate nothing per name. When a name occurs more than once,
// the first position added is the one found.
class TFoldedNameIndex
{
public:
    void Clear()
    {
        FSlots.clear();
        FCount = 0;
    }
    bool IsEmpty() const { return FCount == 0; }

    // Capacity for ACount names without growing.
    void Reserve(qsizetype ACount)
    {
        size_t capacity = 16;
        while (capacity < size_t(ACount) * 2)
            capacity *= 2;
        if (capacity > FSlots.size())
            Rehash(capacity);
    }

    // Adds APosition under its name unless the name is already there.
    template <typename TNameOf>
    void Add(qsizetype APosition, const TNameOf &ANameOf)
    {
        if (size_t(FCount + 1) * 2 > FSlots.size())
            Rehash(FSlots.empty() ? 16 : FSlots.size() * 2);
        const QStringView name = ANameOf(APosition);
        const quint32 hash = FoldedNameHash(name);
        const size_t mask = FSlots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            TSlot &slot = FSlots[i];
            if (slot.Position < 0) {
                slot.Hash = hash;
                slot.Position = qint32(APosition);
                ++FCount;
                return;
            }
            if (slot.Hash == hash && SameFoldedName(ANameOf(slot.Position), name))
                return;
        }
    }

    // The first position added under AName, or -1.
    template <typename TNameOf>
    qsizetype Find(QStringView AName, const TNameOf &ANameOf) const
    {
        if (FCount == 0)
            return -1;
        const quint32 hash = FoldedNameHash(AName);
        const size_t mask = FSlots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const TSlot &slot = FSlots[i];
            if (slot.Position < 0)
                return -1;
            if (slot.Hash == hash && SameFoldedName(ANameOf(slot.Position), AName))
                return slot.Position;
        }
    }

private:
    struct TSlot
    {
        quint32 Hash = 0;
        qint32 Position = -1;
    };

    void Rehash(size_t ACapacity)
    {
        std::vector<TSlot> old(ACapacity);
        old.swap(FSlots);
        const size_t mask = FSlots.size() - 1;
        // Re-inserted in slot order; names are unique here, so the order
        // decides nothing.
        for (const TSlot &slot : old) {
            if (slot.Position < 0)
                continue;
            size_t i = slot.Hash & mask;
            while (FSlots[i].Position >= 0)
                i = (i + 1) & mask;
            FSlots[i] = slot;
        }
    }

    std::vector<TSlot> FSlots;
    qsizetype FCount = 0;
};
