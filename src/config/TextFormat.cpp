/*
 * Implements a printf-like formatter for message texts taken from data files. FormatText scans for
 * '%', parses an optional argument index, a left-align flag, a width, a precision and the type
 * letter, then builds each piece from the matching QVariant. IsInteger and IsReal accept native
 * numbers and numeric strings, Text renders everything else, and WithThousands groups the digits
 * for n and m. Placeholders without an index take arguments from a running counter, which an
 * explicit index moves on as well.
 */
#include "config/TextFormat.h"

#include <QLocale>

#include <cmath>

namespace {

// Widths and precisions come from data files; a huge one must not make a
// line of megabytes.
constexpr qint64 MaxWidth = 4096;

// Bool counts as an integer, so true prints as 1 under d.
bool IsInteger(const QVariant &AValue, qint64 &AResult)
{
    switch (AValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        AResult = AValue.toLongLong();
        return true;
    case QMetaType::QString: {
        // Loaders pass numbers as text as often as not.
        bool ok = false;
        AResult = AValue.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    default:
        return false;
    }
}

bool IsReal(const QVariant &AValue, double &AResult)
{
    switch (AValue.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        AResult = AValue.toDouble();
        return true;
    }
    case QMetaType::QString: {
        bool ok = false;
        // QLocale::c() reads '.' as the decimal point whatever the user's locale is.
        AResult = QLocale::c().toDouble(AValue.toString().trimmed(), &ok);
        return ok;
    }
    default: {
        qint64 value = 0;
        if (IsInteger(AValue, value)) {
            AResult = double(value);
            return true;
        }
        return false;
    }
    }
}

QString Text(const QVariant &AValue)
{
    if (AValue.typeId() == QMetaType::Double || AValue.typeId() == QMetaType::Float)
        return QString::number(AValue.toDouble(), 'g', 15);
    return AValue.toString();
}

// Puts a comma before each group of three integer digits, counted back from the point:
// "-1234567.50" becomes "-1,234,567.50".
QString WithThousands(const QString &AFixed)
{
    const qsizetype point = AFixed.indexOf(QLatin1Char('.'));
    const qsizetype intEnd = point < 0 ? AFixed.size() : point;
    const qsizetype intStart = (AFixed.startsWith(QLatin1Char('-'))) ? 1 : 0;
    QString result = AFixed.left(intStart);
    for (qsizetype i = intStart; i < intEnd; ++i) {
        if (i > intStart && (intEnd - i) % 3 == 0)
            result.append(QLatin1Char(','));
        result.append(AFixed[i]);
    }
    result.append(AFixed.mid(intEnd));
    return result;
}

} // namespace

QString FormatText(const QString &AFormat, const QVariantList &AArgs)
{
    QString result;
    result.reserve(AFormat.size() + 16 * AArgs.size());
    const qsizetype size = AFormat.size();
    qsizetype next = 0; // the argument a placeholder without index takes
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype percent = AFormat.indexOf(QLatin1Char('%'), pos);
        if (percent < 0) {
            result.append(QStringView(AFormat).mid(pos));
            break;
        }
        result.append(QStringView(AFormat).mid(pos, percent - pos));
        qsizetype i = percent + 1;
        // "%%" is checked before any number, so "%%d" gives "%d" literally.
        if (i < size && AFormat[i] == QLatin1Char('%')) {
            result.append(QLatin1Char('%'));
            pos = i + 1;
            continue;
        }
        const auto readNumber = [&](qsizetype &AAt, int &ANumber) {
            const qsizetype start = AAt;
            qint64 number = 0;
            while (AAt < size && AFormat[AAt].isDigit() && AFormat[AAt].unicode() < 0x80) {
                // Only ASCII digits count, and the value is capped at MaxWidth while it is read,
                // so "%99999999999d" cannot overflow and pads to at most 4096 characters.
                number = qMin<qint64>(number * 10 + (AFormat[AAt].unicode() - '0'), MaxWidth);
                ++AAt;
            }
            ANumber = int(number);
            return AAt > start;
        };
        int number = 0;
        qsizetype index = -1;
        const qsizetype afterPercent = i;
        // A leading number is an index only when a colon follows it; otherwise the scan rewinds,
        // so "%5d" reads 5 as the width.
        if (readNumber(i, number) && i < size && AFormat[i] == QLatin1Char(':')) {
            index = number;
            ++i;
        } else {
            i = afterPercent;
        }
        bool left = false;
        if (i < size && AFormat[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        int width = -1;
        if (readNumber(i, number))
            width = number;
        int precision = -1;
        if (i < size && AFormat[i] == QLatin1Char('.')) {
            ++i;
            // A dot without digits means precision zero.
            precision = readNumber(i, number) ? number : 0;
        }
        if (i >= size) { // unfinished placeholder: keep it as written
            result.append(QStringView(AFormat).mid(percent));
            break;
        }
        // Type letters are case-insensitive: "%D" works like "%d".
        const char16_t type = AFormat[i].toLower().unicode();
        ++i;
        const QStringView placeholder = QStringView(AFormat).mid(percent, i - percent);
        const bool known = type == 'd' || type == 'u' || type == 'x' || type == 's' || type == 'f' || type == 'e'
                           || type == 'g' || type == 'n' || type == 'm';
        const qsizetype argIndex = index >= 0 ? index : next;
        // An unknown type consumes no argument, so "%q %s" fills %s with the first argument. A
        // known type whose argument is missing still moves next on.
        if (!known || argIndex >= AArgs.size()) {
            result.append(placeholder);
            pos = i;
            if (known)
                next = argIndex + 1;
            continue;
        }
        next = argIndex + 1;
        const QVariant &arg = AArgs[argIndex];
        QString piece;
        qint64 integer = 0;
        double real = 0;
        switch (type) {
        case 'd':
        case 'u':
        case 'x':
            if (IsInteger(arg, integer)) {
                const bool negative = integer < 0 && type == 'd';
                // Only d is signed. u and x show the raw 64 bits, so -1 under x gives
                // FFFFFFFFFFFFFFFF. For d, the magnitude is negated as unsigned, so the smallest
                // qint64 does not overflow.
                QString digits = type == 'x' ? QString::number(quint64(integer), 16).toUpper()
                                 : type == 'u' ? QString::number(quint64(integer))
                                               : QString::number(negative ? -quint64(integer) : quint64(integer));
                // Zeros are padded before the sign is added: -5 under "%.3d" becomes "-005".
                if (precision > digits.size())
                    digits = QString(precision - digits.size(), QLatin1Char('0')) + digits;
                piece = negative ? QLatin1Char('-') + digits : digits;
            } else {
                piece = Text(arg);
            }
            break;
        case 's':
            piece = Text(arg);
            if (precision >= 0 && precision < piece.size())
                piece.truncate(precision);
            break;
        default:
            if (IsReal(arg, real)) {
                // Precision is capped at 18. Without one, g gets 15 digits and f, e, n and m get
                // two. For g, a precision of 0 is raised to 1.
                const int digits = precision >= 0 ? qMin(precision, 18) : (type == 'g' ? 15 : 2);
                if (type == 'e')
                    piece = QString::number(real, 'e', digits).toUpper();
                else if (type == 'g')
                    piece = QString::number(real, 'g', qMax(digits, 1)).toUpper();
                else
                    piece = QString::number(real, 'f', digits);
                if (type == 'n' || type == 'm')
                    piece = WithThousands(piece);
            } else {
                piece = Text(arg);
            }
            break;
        }
        // The width counts the whole piece, sign included: "%-6d" with 42 gives "42" followed by
        // four spaces.
        if (width > piece.size()) {
            const QString padding(width - piece.size(), QLatin1Char(' '));
            piece = left ? piece + padding : padding + piece;
        }
        result.append(piece);
        pos = i;
    }
    return result;
}
