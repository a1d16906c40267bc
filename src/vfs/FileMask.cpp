/*
 * Parses a mask into literal, one-character, any-run and separator elements and matches names
 * against them. SetMask only stores the text and marks it unparsed. The first Compare or
 * IsSimpleString then parses it through CustomMask with the symbols "?*;" and no escape, while a
 * direct CustomMask call parses at once with any symbols. Compare walks the elements with a
 * position in the value, and each separator starts the next alternative from position 0.
 */
#include "vfs/FileMask.h"

#include "support/Exceptions.h"
#include "vfs/VfsTexts.h"

void TFileMask::SetMask(const QString &AMask)
{
    FMask = AMask;
    FProcessed.clear();
    FParsed = false;
}

void TFileMask::CustomMask(const QString &AMask, const QString &ASymbols)
{
    if (ASymbols.size() < 2 || ASymbols.size() > 4)
        throw ENotSupportedException(VfsTexts::WrongEscapeSymbolsCount());
    const QChar sym = ASymbols[0];
    const QChar ast = ASymbols[1];
    const bool hasReset = ASymbols.size() > 2;
    const QChar reset = hasReset ? ASymbols[2] : QChar();
    const bool hasEscape = ASymbols.size() > 3;
    const QChar escape = hasEscape ? ASymbols[3] : QChar();

    QVector<TMaskElement> elements;
    QString literal;
    bool inLiteral = false;
    auto flushLiteral = [&] {
        if (inLiteral) {
            elements.append({metVal, literal});
            literal.clear();
            inLiteral = false;
        }
    };
    for (qsizetype i = 0; i < AMask.size(); ++i) {
        const QChar c = AMask[i];
        if (hasEscape && c == escape) {
            inLiteral = true;
            if (i + 1 < AMask.size())
                literal += AMask[++i];
        } else if (c == sym) {
            flushLiteral();
            elements.append({metSym, QString()});
        } else if (c == ast) {
            flushLiteral();
            // Runs of "*" collapse into one element, as do runs of separators. "*.wav;;*.ogg"
            // gives any-run, ".wav", separator, any-run, ".ogg".
            if (elements.isEmpty() || elements.last().Element != metAst)
                elements.append({metAst, QString()});
        } else if (hasReset && c == reset) {
            flushLiteral();
            if (elements.isEmpty() || elements.last().Element != metReset)
                elements.append({metReset, QString()});
        } else {
            inLiteral = true;
            literal += c;
        }
    }
    flushLiteral();
    FMask = AMask;
    FProcessed = elements;
    FParsed = true;
}

void TFileMask::EnsureParsed()
{
    if (!FParsed)
        CustomMask(FMask, QStringLiteral("?*;"));
}

bool TFileMask::IsSimpleString()
{
    EnsureParsed();
    // True for an empty mask or plain text such as "readme.txt". "a;" holds a separator and so is
    // not simple.
    return FProcessed.isEmpty() || (FProcessed.size() == 1 && FProcessed[0].Element == metVal);
}

bool TFileMask::Compare(const QString &Value)
{
    EnsureParsed();
    // An empty value matches only an empty mask, so "*" does not match "".
    if (Value.isEmpty())
        return FMask.isEmpty();
    const qsizetype length = Value.size();
    const qsizetype count = FProcessed.size();
    qsizetype pos = 0;
    qsizetype i = 0;
    while (i < count) {
        const TMaskElement &e = FProcessed[i];
        switch (e.Element) {
        case metVal:
            if (QStringView(Value).mid(pos).startsWith(e.Value, Qt::CaseInsensitive)) {
                pos += e.Value.size();
                ++i;
                break;
            }
            return false; // the next alternative is not tried
        case metSym:
            if (pos >= length)
                return false;
            ++pos;
            ++i;
            break;
        case metReset:
            // Reaching a separator with the whole value used means this alternative matched;
            // "*.wav;*.ogg;" accepts "a.wav" here. Otherwise the next alternative starts from
            // position 0.
            if (pos == length)
                return true;
            pos = 0;
            ++i;
            break;
        case metAst: {
            if (i == count - 1)
                return true;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= count)
                    return length >= pos;
                const TMaskElement &next = FProcessed[j];
                // Further "*" and "?" after a star are absorbed, and each "?" advances pos by one
                // without a bounds check.
                if (next.Element == metSym || next.Element == metAst) {
                    if (next.Element == metSym)
                        ++pos;
                    ++j;
                    continue;
                }
                if (next.Element == metReset) {
                    i = j;
                    break;
                }
                // The earliest occurrence at or after pos is taken; later ones are not tried.
                const qsizetype found = pos > length ? -1 : Value.indexOf(next.Value, pos, Qt::CaseInsensitive);
                if (found < 0) {
                    // If the literal is not found, skip to the next separator, where the next
                    // alternative begins; with none left there is no match.
                    qsizetype r = j + 1;
                    while (r < count && FProcessed[r].Element != metReset)
                        ++r;
                    if (r >= count)
                        return false;
                    i = r;
                    break;
                }
                pos = found + next.Value.size();
                // A literal that ends the mask must end exactly at the value's end.
                if (j == count - 1)
                    return pos == length;
                i = j + 1;
                break;
            }
            break;
        }
        }
    }
    return pos == length;
}
