#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <type_traits>

// Fills the placeholders of a message text with arguments:
// "%" [index ":"] ["-"] [width] ["." precision] type, with the types
// d, u, x (integers), s (text), f, e, g, n (reals) and "%%" for "%".
// The texts come from data files, so a mismatch never throws: a
// placeholder without an argument stays as written, an argument of another
// kind is inserted as text, and arguments without placeholders are left out.
QString FormatText(const QString &AFormat, const QVariantList &AArgs = {});

inline QVariant FormatArg(const QString &AValue) { return AValue; }
inline QVariant FormatArg(const char *AValue) { return QString::fromUtf8(AValue); }
inline QVariant FormatArg(const QVariant &AValue) { return AValue; }
template <typename T>
    requires std::is_arithmetic_v<T>
QVariant FormatArg(T AValue)
{
    if constexpr (std::is_same_v<T, bool>)
        return QVariant(AValue);
    else if constexpr (std::is_floating_point_v<T>)
        return QVariant(double(AValue));
    else if constexpr (std::is_signed_v<T>)
        return QVariant(qint64(AValue));
    else
        return QVariant(quint64(AValue));
}

template <typename... TArgs>
    requires(sizeof...(TArgs) > 0)
QString FormatText(const QString &AFormat, const TArgs &...AArgs)
{
    return FormatText(AFormat, QVariantList{FormatArg(AArgs)...});
}
