/*
 * Holds an INI document in memory. Parse keeps the whole text in FBuffer and records each section
 * and line as offsets into it, rewriting "Name = Value" to "Name=Value" in place. FindSection and
 * FindLine scan short lists and build a TFoldedNameIndex on demand for longer ones, and
 * FindSection remembers its last answer. Writes append new "name=value" text to the buffer and
 * repoint the line, and Text rebuilds the file from sections and lines. Public methods take FLock,
 * some again through each other, for example SaveToBytes calls Text. TCachedMemIniFile adds a
 * changed flag, so UpdateFile writes only after a real change.
 */
#include "config/IniFile.h"

#include "support/Exceptions.h"

#include <QBuffer>
#include <QFileDevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Sections and keys this short are searched directly; longer ones get a
// hash index on first look-up.
constexpr qsizetype LinearSearchLimit = 8;

int HexDigit(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Any character that is not a hex digit gives -1.
    return -1;
}

// Accepts an optional sign, then a hex prefix ("$", "x", "X", "0x" or "0X") or none, then digits
// only, with no spaces. For example, "-$1F" gives -31, while "$", "-" and "" fail.
template <typename T>
bool TryParseInteger(QStringView AText, T &AValue)
{
    using U = std::make_unsigned_t<T>;
    const qsizetype n = AText.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (AText[i] == QLatin1Char('+') || AText[i] == QLatin1Char('-'))) {
        negative = AText[i] == QLatin1Char('-');
        ++i;
    }
    bool hex = false;
    if (i < n && (AText[i] == QLatin1Char('$') || AText[i] == QLatin1Char('x') || AText[i] == QLatin1Char('X'))) {
        hex = true;
        ++i;
    } else if (i + 1 < n && AText[i] == QLatin1Char('0') && (AText[i + 1] == QLatin1Char('x') || AText[i + 1] == QLatin1Char('X'))) {
        hex = true;
        i += 2;
    }
    if (i >= n)
        return false;
    U value = 0;
    if (hex) {
        for (; i < n; ++i) {
            const int digit = HexDigit(AText[i]);
            // Shifting a value above max>>4 would lose bits, so the parse fails first. Hex is
            // taken as raw bits, so for qint32 "$FFFFFFFF" gives -1.
            if (digit < 0 || value > (std::numeric_limits<U>::max() >> 4))
                return false;
            value = U(value << 4) | U(digit);
        }
    } else {
        // A negative number may reach one more than the positive maximum. For qint32,
        // "-2147483648" is accepted and "2147483648" is rejected.
        const U limit = negative ? U(U(std::numeric_limits<T>::max()) + 1u) : U(std::numeric_limits<T>::max());
        for (; i < n; ++i) {
            const char16_t c = AText[i].unicode();
            if (c < '0' || c > '9')
                return false;
            const U digit = U(c - '0');
            // This is value*10+digit <= limit rearranged so that it cannot overflow. With limit
            // 255 and value 25, the digit 5 passes and 6 fails.
            if (value > (limit - digit) / 10)
                return false;
            value = U(value * 10 + digit);
        }
    }
    // Negating in the unsigned type avoids signed overflow at the minimum value.
    AValue = T(negative ? U(U(0) - value) : value);
    return true;
}

} // namespace

bool TryIniStrToInt(QStringView AText, qint32 &AValue)
{
    return TryParseInteger(AText, AValue);
}

bool TryIniStrToInt64(QStringView AText, qint64 &AValue)
{
    return TryParseInteger(AText, AValue);
}

bool TryIniStrToFloat(QStringView AText, double &AValue)
{
    AText = AText.trimmed();
    // The length cap keeps every character inside buffer. Characters outside ASCII become '\0',
    // which the grammar below then rejects.
    if (AText.isEmpty() || AText.size() > 512)
        return false;
    char buffer[520];
    qsizetype size = 0;
    bool dotSeen = false;
    bool commaSeen = false;
    for (QChar ch : AText) {
        char c = ch.unicode() < 0x80 ? char(ch.unicode()) : '\0';
        if (c == ',') {
            if (commaSeen)
                return false;
            commaSeen = true;
            // A comma is read as the decimal point, so "1,5" gives 1.5. One comma and one dot each
            // are allowed, and the grammar then allows only one point in total.
            c = '.';
        } else if (c == '.') {
            if (dotSeen)
                return false;
            dotSeen = true;
        }
        buffer[size++] = c;
    }
    // Grammar: [sign] digits [. digits] [e [sign] digits], at least one
    // mantissa digit; both a "." and a "," make two separators.
    qsizetype i = 0;
    bool negative = false;
    // The sign is removed before std::from_chars, which does not accept a leading '+', and is
    // applied to the result.
    if (buffer[i] == '+' || buffer[i] == '-') {
        negative = buffer[i] == '-';
        ++i;
    }
    const qsizetype start = i;
    int digits = 0;
    bool point = false;
    for (; i < size; ++i) {
        if (buffer[i] >= '0' && buffer[i] <= '9')
            ++digits;
        else if (buffer[i] == '.' && !point)
            point = true;
        else
            break;
    }
    // ".5" and "5." pass because a digit on either side of the point counts. "." alone and "-"
    // alone fail.
    if (digits == 0)
        return false;
    if (i < size && (buffer[i] == 'e' || buffer[i] == 'E')) {
        ++i;
        if (i < size && (buffer[i] == '+' || buffer[i] == '-'))
            ++i;
        const qsizetype expStart = i;
        while (i < size && buffer[i] >= '0' && buffer[i] <= '9')
            ++i;
        if (i == expStart)
            return false;
    }
    // Anything left after the number, such as "5x", fails the whole parse.
    if (i != size)
        return false;
    double value = 0;
    const auto [end, error] = std::from_chars(buffer + start, buffer + size, value, std::chars_format::general);
    if (error != std::errc() || end != buffer + size)
        return false;
    AValue = negative ? -value : value;
    return true;
}

QString IniFloatToStr(double AValue, QChar ADecimalSeparator)
{
    // NaN, the infinities and zero (negative zero too, since it equals 0) get fixed words.
    if (std::isnan(AValue))
        return QStringLiteral("NAN");
    if (std::isinf(AValue))
        return AValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (AValue == 0)
        return QStringLiteral("0");
    // printf's %g rule with 15 digits: fixed unless the exponent is below -4
    // or at least 15; trailing zeros dropped.
    char buffer[64];
    // With 15 significant digits, 0.1 prints as "0.1" and not as its binary expansion; 123456.789
    // with ',' gives "123456,789".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), AValue, std::chars_format::general, 15);
    QString text;
    for (const char *p = buffer; p != result.ptr; ++p) {
        if (*p == '.') {
            text.append(ADecimalSeparator);
        } else if (*p == 'e') {
            // "1e+15" -> "1E15", "1.5e-07" -> "1.5E-7"
            text.append(QLatin1Char('E'));
            ++p;
            if (*p == '-')
                text.append(QLatin1Char('-'));
            ++p;
            // Leading zeros of the exponent are skipped, but the last digit is always kept, and
            // the '+' was dropped above.
            while (p + 1 != result.ptr && *p == '0')
                ++p;
            for (; p != result.ptr; ++p)
                text.append(QLatin1Char(*p));
            break;
        } else {
            text.append(QLatin1Char(*p));
        }
    }
    return text;
}

bool IniStrToBool(QStringView AText)
{
    // Only "1" and "true" in any case count as true. "yes", "2" and " true" are false.
    return AText == QLatin1String("1") || AText.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

QStringView IniTrim(QStringView AText)
{
    // Trims every unit up to 0x20, meaning space and ASCII control characters, the same bound that
    // Parse uses.
    qsizetype begin = 0;
    qsizetype end = AText.size();
    while (begin < end && AText[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && AText[end - 1].unicode() <= 0x20)
        --end;
    return AText.mid(begin, end - begin);
}

// ---------------------------------------------------------------------------

TFixedIniFile::TFixedIniFile() = default;
TFixedIniFile::~TFixedIniFile() = default;

void TFixedIniFile::ResetDocument()
{
    // The cached section and both indexes refer to positions in the old sections, so they are
    // reset with them.
    FBuffer.clear();
    FTextSize = 0;
    FLineStarts.clear();
    FSections.clear();
    FSectionIndex.Clear();
    FSectionsIndexed = false;
    FLastSectionValid = false;
}

void TFixedIniFile::Parse(QString &&AText)
{
    ResetDocument();
    FBuffer = std::move(AText);
    char16_t *data = reinterpret_cast<char16_t *>(FBuffer.data());
    const qsizetype size = FBuffer.size();
    FTextSize = size;
    // Lines of the current section gather here and move into it with one
    // exact allocation when the next section begins.
    std::vector<TLine> lines;
    lines.reserve(256);
    qsizetype current = -1;
    // Copies the gathered lines into the current section. Lines before the first header are never
    // gathered, because they are skipped below.
    const auto flush = [&] {
        if (current >= 0)
            FSections[size_t(current)].Lines.assign(lines.begin(), lines.end());
        lines.clear();
    };
    qsizetype pos = 0;
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && data[end] != u'\n' && data[end] != u'\r')
            ++end;
        // Trimmed bounds of the line: space and control characters.
        qsizetype first = pos;
        qsizetype last = end;
        while (first < last && data[first] <= 0x20)
            ++first;
        while (last > first && data[last - 1] <= 0x20)
            --last;
        // CR LF, CR or LF ends the line.
        pos = end;
        if (pos < size && data[pos++] == u'\r' && pos < size && data[pos] == u'\n')
            ++pos;

        // Blank lines and ";" comment lines are not kept at all, so Text and every save leave them
        // out.
        if (first == last || data[first] == u';')
            continue;
        // "[ Main ]" gives the section "Main", and "[]" gives a section with an empty name.
        if (data[first] == u'[' && data[last - 1] == u']' && last - first >= 2) {
            flush();
            TSection section;
            section.Name = IniTrim(QStringView(data + first + 1, last - first - 2)).toString();
            section.HeaderStart = first;
            FSections.push_back(std::move(section));
            current = qsizetype(FSections.size()) - 1;
            continue;
        }
        if (current < 0)
            continue; // text before the first section has no place
        TLine line;
        const qsizetype eq = QStringView(data + first, last - first).indexOf(u'=');
        // A line without "=" records only its start and length; ReadSection and FindLine pass over
        // lines whose NameLength is negative, while Text and SectionAsArray still use them.
        if (eq < 0) {
            line.Start = first;
            line.ValueLength = last - first;
        } else {
            // Spaces around "=" are cut on both sides, so "Speed = 10" gives the name "Speed" and
            // the value "10".
            qsizetype nameEnd = first + eq;
            while (nameEnd > first && data[nameEnd - 1] <= 0x20)
                --nameEnd;
            qsizetype valueStart = first + eq + 1;
            while (valueStart < last && data[valueStart] <= 0x20)
                ++valueStart;
            line.Start = first;
            line.NameLength = nameEnd - first;
            line.ValueLength = last - valueStart;
            line.ValueOffset = line.NameLength + 1;
            // memmove is used because the ranges overlap. Characters beyond the moved value stay
            // in the buffer but lie outside the line's recorded lengths, and no line break moves,
            // so LineOf stays right.
            if (valueStart != first + line.ValueOffset) {
                // "Name = Value" is kept as "Name=Value", moved up in place.
                data[first + line.NameLength] = u'=';
                std::memmove(data + first + line.ValueOffset, data + valueStart,
                             size_t(line.ValueLength) * sizeof(char16_t));
            }
        }
        lines.push_back(line);
    }
    flush();
}

const TFixedIniFile::TSection *TFixedIniFile::FindSection(const QString &AName) const
{
    // The cache compares the name exactly, so another letter case misses the cache but still finds
    // the section. A name found to be absent is cached as -1.
    if (FLastSectionValid && AName == FLastSectionName)
        return FLastSection < 0 ? nullptr : &FSections[size_t(FLastSection)];
    qsizetype found = -1;
    // The linear scan returns the first match, as the index does, so duplicate sections resolve
    // the same way whichever path is taken.
    if (FSections.size() <= size_t(LinearSearchLimit)) {
        for (size_t i = 0; i < FSections.size(); ++i)
            if (SameFoldedName(FSections[i].Name, AName)) {
                found = qsizetype(i);
                break;
            }
    } else {
        const auto nameOf = [this](qsizetype AIndex) { return QStringView(FSections[size_t(AIndex)].Name); };
        // The index is built once, on the first look-up past the limit. WriteString keeps it
        // current and EraseSection drops it.
        if (!FSectionsIndexed) {
            FSectionIndex.Clear();
            FSectionIndex.Reserve(qsizetype(FSections.size()));
            for (qsizetype i = 0; i < qsizetype(FSections.size()); ++i)
                FSectionIndex.Add(i, nameOf);
            FSectionsIndexed = true;
        }
        found = FSectionIndex.Find(AName, nameOf);
    }
    FLastSectionName = AName;
    FLastSection = found;
    FLastSectionValid = true;
    return found < 0 ? nullptr : &FSections[size_t(found)];
}

TFixedIniFile::TSection *TFixedIniFile::FindSection(const QString &AName)
{
    return const_cast<TSection *>(std::as_const(*this).FindSection(AName));
}

// Returns the 1-based line number of the key, or of the section header when the key is empty or
// missing. It returns 0 for a missing section or for an offset outside the loaded text, as for
// lines added by WriteString.
int TFixedIniFile::LineOf(const QString &ASection, const QString &AIdent) const
{
    QMutexLocker lock(&FLock);
    const TSection *section = FindSection(ASection);
    if (!section)
        return 0;
    qsizetype offset = section->HeaderStart;
    if (!AIdent.isEmpty())
        if (const qsizetype index = FindLine(*section, AIdent); index >= 0)
            offset = section->Lines[size_t(index)].Start;
    if (offset < 0 || offset >= FTextSize)
        return 0;
    if (FLineStarts.empty()) {
        // CR LF, CR or LF ends a line, as Parse reads them.
        const QStringView text = QStringView(FBuffer).left(FTextSize);
        FLineStarts.push_back(0);
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\n' || (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
                FLineStarts.push_back(i + 1);
    }
    return int(std::upper_bound(FLineStarts.begin(), FLineStarts.end(), offset) - FLineStarts.begin());
}

// Runs with FLock held by the caller. The index is built lazily on a const section and holds only
// lines that have a name.
qsizetype TFixedIniFile::FindLine(const TSection &ASection, QStringView AIdent) const
{
    const qsizetype count = qsizetype(ASection.Lines.size());
    if (count <= LinearSearchLimit) {
        for (qsizetype i = 0; i < count; ++i) {
            const TLine &line = ASection.Lines[size_t(i)];
            if (line.NameLength >= 0 && SameFoldedName(Name(line), AIdent))
                return i;
        }
        return -1;
    }
    const auto nameOf = [this, &ASection](qsizetype AIndex) { return Name(ASection.Lines[size_t(AIndex)]); };
    if (!ASection.Indexed) {
        ASection.Index.Clear();
        ASection.Index.Reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            if (ASection.Lines[size_t(i)].NameLength >= 0)
                ASection.Index.Add(i, nameOf);
        ASection.Indexed = true;
    }
    return ASection.Index.Find(AIdent, nameOf);
}

// The caller holds FLock. AValue points into FBuffer, so a later write that grows the buffer may
// leave it dangling.
bool TFixedIniFile::FindValue(const QString &ASection, const QString &AIdent, QStringView &AValue) const
{
    const TSection *section = FindSection(ASection);
    if (!section)
        return false;
    const qsizetype index = FindLine(*section, AIdent);
    if (index < 0)
        return false;
    AValue = Value(section->Lines[size_t(index)]);
    return true;
}

void TFixedIniFile::LoadFromStream(QIODevice &AStream)
{
    LoadFromBytes(AStream.readAll());
}

void TFixedIniFile::LoadFromBytes(const QByteArray &ABytes)
{
    // Decoding happens outside the lock, and only the parse and the remembered encoding are
    // guarded.
    TTextEncoding encoding = teAnsi;
    QString text = DecodeText(ABytes, &encoding);
    QMutexLocker lock(&FLock);
    Parse(std::move(text));
    FEncoding = encoding;
}

QString TFixedIniFile::Text() const
{
    QMutexLocker lock(&FLock);
    qsizetype total = 0;
    for (const TSection &section : FSections) {
        // The 6 extra characters cover "[" and "]", the header's CR LF and the blank line's CR LF;
        // each line adds its name, "=", value and 2 for CR LF.
        total += section.Name.size() + 6;
        for (const TLine &line : section.Lines)
            total += line.ValueOffset + line.ValueLength + 2;
    }
    QString text;
    text.reserve(total);
    const QLatin1String lineBreak("\r\n");
    for (const TSection &section : FSections) {
        text.append(QLatin1Char('[')).append(section.Name).append(QLatin1Char(']')).append(lineBreak);
        for (const TLine &line : section.Lines)
            text.append(LineText(line)).append(lineBreak);
        text.append(lineBreak);
    }
    return text;
}

QByteArray TFixedIniFile::SaveToBytes() const
{
    QMutexLocker lock(&FLock);
    // The text is saved in the encoding it was loaded with, unless SetEncoding changed it.
    return EncodeText(Text(), FEncoding);
}

void TFixedIniFile::UpdateFile(QIODevice &AStream)
{
    const QByteArray bytes = SaveToBytes();
    // The device is emptied first, so a shorter text leaves no tail of the old one. Other devices
    // are only overwritten from the start.
    if (auto *file = qobject_cast<QFileDevice *>(&AStream))
        file->resize(0);
    else if (auto *buffer = qobject_cast<QBuffer *>(&AStream))
        buffer->buffer().clear();
    AStream.seek(0);
    if (AStream.write(bytes) != bytes.size())
        throw EInOutError(AStream.errorString());
}

TTextEncoding TFixedIniFile::Encoding() const
{
    QMutexLocker lock(&FLock);
    return FEncoding;
}

void TFixedIniFile::SetEncoding(TTextEncoding AEncoding)
{
    QMutexLocker lock(&FLock);
    FEncoding = AEncoding;
}

QString TFixedIniFile::ReadString(const QString &ASection, const QString &AIdent, const QString &ADefault) const
{
    QString value;
    return ReadStringIfPresent(ASection, AIdent, value) ? value : ADefault;
}

void TFixedIniFile::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    QMutexLocker lock(&FLock);
    TSection *section = FindSection(ASection);
    if (!section) {
        TSection added;
        added.Name = ASection;
        FSections.push_back(std::move(added));
        section = &FSections.back();
        FLastSectionValid = false; // it may have been asked for as absent
        if (FSectionsIndexed) // a new name: no earlier section of it exists
            FSectionIndex.Add(qsizetype(FSections.size()) - 1,
                              [this](qsizetype AIndex) { return QStringView(FSections[size_t(AIndex)].Name); });
    }
    // Case-insensitive look-up, so "speed" finds a stored "Speed".
    const qsizetype index = FindLine(*section, AIdent);
    if (index >= 0) {
        const TLine &stored = section->Lines[size_t(index)];
        // Nothing is written only when both name and value match exactly. Writing "Speed" over a
        // stored "speed=1" stores "Speed=1", adopting the new case.
        if (Name(stored) == AIdent && Value(stored) == AValue)
            return;
    }
    TLine line;
    // The new text goes at the end of FBuffer, and any old text stays there unused. Its Start lies
    // past FTextSize, so LineOf gives 0 for it.
    line.Start = FBuffer.size();
    line.NameLength = AIdent.size();
    line.ValueOffset = AIdent.size() + 1;
    line.ValueLength = AValue.size();
    FBuffer.append(AIdent).append(QLatin1Char('=')).append(AValue);
    if (index >= 0) {
        // The line keeps its position, so the section's index stays valid without a rebuild.
        section->Lines[size_t(index)] = line;
        return;
    }
    section->Lines.push_back(line);
    if (section->Indexed)
        section->Index.Add(qsizetype(section->Lines.size()) - 1,
                           [this, section](qsizetype AIndex) { return Name(section->Lines[size_t(AIndex)]); });
}

bool TFixedIniFile::DeleteKey(const QString &ASection, const QString &AIdent)
{
    QMutexLocker lock(&FLock);
    TSection *section = FindSection(ASection);
    if (!section)
        return false;
    const qsizetype index = FindLine(*section, AIdent);
    if (index < 0)
        return false;
    // Only the first matching line goes, so a later line with the same name becomes the one found.
    // Erasing shifts later positions, which is why the index is dropped.
    section->Lines.erase(section->Lines.begin() + index);
    section->Index.Clear();
    section->Indexed = false;
    return true;
}

bool TFixedIniFile::EraseSection(const QString &ASection)
{
    QMutexLocker lock(&FLock);
    // Every section with the name is removed, not only the first one.
    const auto erased = std::remove_if(FSections.begin(), FSections.end(),
                                       [&](const TSection &ASectionItem) { return SameFoldedName(ASectionItem.Name, ASection); });
    if (erased == FSections.end())
        return false;
    FSections.erase(erased, FSections.end());
    // Positions moved: the name index and the remembered section start afresh.
    FSectionIndex.Clear();
    FSectionsIndexed = false;
    FLastSectionValid = false;
    return true;
}

qint32 TFixedIniFile::ReadInteger(const QString &ASection, const QString &AIdent, qint32 ADefault) const
{
    qint32 value = ADefault;
    // A present but unparsable value also gives ADefault, through ReadIntegerIfPresent.
    ReadIntegerIfPresent(ASection, AIdent, ADefault, value);
    return value;
}

bool TFixedIniFile::ReadStringIfPresent(const QString &ASection, const QString &AIdent, QString &AValue) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    if (!FindValue(ASection, AIdent, value))
        return false;
    AValue = value.toString();
    return true;
}

bool TFixedIniFile::ReadIntegerIfPresent(const QString &ASection, const QString &AIdent, qint32 ADefault,
                                         qint32 &AValue) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    if (!FindValue(ASection, AIdent, value))
        return false;
    // The result is still true for a present key with a bad value: "abc" gives true with AValue
    // set to ADefault.
    if (!TryIniStrToInt(value, AValue))
        AValue = ADefault;
    return true;
}

qint64 TFixedIniFile::ReadInt64(const QString &ASection, const QString &AIdent, qint64 ADefault) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    qint64 result = 0;
    // A missing key and a value that is not an integer both give ADefault.
    return FindValue(ASection, AIdent, value) && TryIniStrToInt64(value, result) ? result : ADefault;
}

bool TFixedIniFile::ReadBool(const QString &ASection, const QString &AIdent, bool ADefault) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    // A present key never gives ADefault; an empty value or "yes" reads as false.
    return FindValue(ASection, AIdent, value) ? IniStrToBool(value) : ADefault;
}

void TFixedIniFile::WriteBool(const QString &ASection, const QString &AIdent, bool AValue)
{
    // "True" and "False" are read back correctly by IniStrToBool.
    WriteString(ASection, AIdent, AValue ? QStringLiteral("True") : QStringLiteral("False"));
}

double TFixedIniFile::ReadFloat(const QString &ASection, const QString &AIdent, double ADefault) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    double result = 0;
    // An empty value gives ADefault, just as a missing key does.
    if (!FindValue(ASection, AIdent, value) || value.isEmpty() || !TryIniStrToFloat(value, result))
        return ADefault;
    return result;
}

TNullableBool TFixedIniFile::ReadNullableBool(const QString &ASection, const QString &AIdent) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    // An empty value counts as null, like a missing key; anything else reads as true or false.
    if (!FindValue(ASection, AIdent, value) || value.isEmpty())
        return nbNull;
    return IniStrToBool(value) ? nbTrue : nbFalse;
}

QStringList TFixedIniFile::ReadSections() const
{
    QMutexLocker lock(&FLock);
    QStringList result;
    result.reserve(qsizetype(FSections.size()));
    // Names are listed in file order, duplicates included.
    for (const TSection &section : FSections)
        result.append(section.Name);
    return result;
}

QStringList TFixedIniFile::ReadSection(const QString &ASection) const
{
    QMutexLocker lock(&FLock);
    QStringList result;
    if (const TSection *section = FindSection(ASection))
        for (const TLine &line : section->Lines)
            if (line.NameLength >= 0)
                result.append(Name(line).toString());
    return result;
}

bool TFixedIniFile::SectionExists(const QString &ASection) const
{
    QMutexLocker lock(&FLock);
    return FindSection(ASection) != nullptr;
}

qsizetype TFixedIniFile::SectionLineCount(const QString &ASection) const
{
    QMutexLocker lock(&FLock);
    const TSection *section = FindSection(ASection);
    // Every kept line counts, including those without "=".
    return section ? qsizetype(section->Lines.size()) : 0;
}

bool TFixedIniFile::ValueExists(const QString &ASection, const QString &AIdent) const
{
    QMutexLocker lock(&FLock);
    QStringView value;
    return FindValue(ASection, AIdent, value);
}

QStringList TFixedIniFile::SectionAsArray(const QString &ASection) const
{
    QMutexLocker lock(&FLock);
    QStringList result;
    if (const TSection *section = FindSection(ASection))
        for (const TLine &line : section->Lines) {
            // Each line is returned as stored, "name=value" or bare text; blank results are
            // dropped.
            const QStringView text = IniTrim(LineText(line));
            if (!text.isEmpty())
                result.append(text.toString());
        }
    return result;
}

void TFixedIniFile::Clear()
{
    QMutexLocker lock(&FLock);
    ResetDocument();
}

// ---------------------------------------------------------------------------

TCachedMemIniFile::TCachedMemIniFile(QIODevice *AStream)
{
    // A null stream leaves an empty document.
    if (AStream)
        LoadFromStream(*AStream);
}

void TCachedMemIniFile::LoadFromBytes(const QByteArray &ABytes)
{
    QMutexLocker lock(&FLock);
    TFixedIniFile::LoadFromBytes(ABytes);
    // A freshly loaded document counts as unchanged.
    FChanged = false;
}

void TCachedMemIniFile::WriteString(const QString &ASection, const QString &AIdent, const QString &AValue)
{
    QMutexLocker lock(&FLock);
    // The default differs from the new value, so a missing key always counts
    // as a change, also when an empty value is written.
    const QString old = ReadString(ASection, AIdent, AValue.isEmpty() ? QStringLiteral("-") : QString());
    TFixedIniFile::WriteString(ASection, AIdent, AValue);
    // The comparison is case-sensitive and covers only the value. Rewriting the same value under a
    // differently cased name keeps FChanged as it was.
    if (old != AValue)
        FChanged = true;
}

bool TCachedMemIniFile::DeleteKey(const QString &ASection, const QString &AIdent)
{
    QMutexLocker lock(&FLock);
    const bool deleted = TFixedIniFile::DeleteKey(ASection, AIdent);
    if (deleted)
        FChanged = true;
    return deleted;
}

bool TCachedMemIniFile::EraseSection(const QString &ASection)
{
    QMutexLocker lock(&FLock);
    const bool erased = TFixedIniFile::EraseSection(ASection);
    if (erased)
        FChanged = true;
    return erased;
}

void TCachedMemIniFile::UpdateFile(QIODevice &AStream)
{
    QMutexLocker lock(&FLock);
    // FChanged stays set when the write throws, because the exception leaves before it is cleared.
    // Otherwise it is cleared even when nothing had to be written.
    if (FChanged)
        TFixedIniFile::UpdateFile(AStream);
    FChanged = false;
}

bool TCachedMemIniFile::Changed() const
{
    QMutexLocker lock(&FLock);
    return FChanged;
}

void TCachedMemIniFile::SetChanged(bool AChanged)
{
    QMutexLocker lock(&FLock);
    FChanged = AChanged;
}
