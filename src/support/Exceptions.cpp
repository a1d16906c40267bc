#include "support/Exceptions.h"

#include "support/SupportTexts.h"

#include <execinfo.h>

EBaseException::EBaseException(const QString &AMessage)
    : FMessage(AMessage)
{
    void *frames[MaxStackDepth + 1];
    const int count = backtrace(frames, MaxStackDepth + 1);
    // Frame 0 is this constructor; the trace starts at its caller.
    for (int i = 1; i < count; ++i)
        FStackTrace.append(reinterpret_cast<quintptr>(frames[i]));
    FWhat = FMessage.toStdString();
}

QString EBaseException::ToString() const
{
    QString result = FMessage;
    for (quintptr address : FStackTrace)
        result += QLatin1Char('\n')
                  + QStringLiteral("%1").arg(address, int(sizeof(void *) * 2), 16, QLatin1Char('0')).toUpper();
    return result;
}

EArgumentOutOfRangeException::EArgumentOutOfRangeException()
    : EBaseException(SupportTexts::ArgumentOutOfRange())
{
}

QString ExceptionMessage(const std::exception &E)
{
    if (auto base = dynamic_cast<const EBaseException *>(&E))
        return base->Message();
    return QString::fromLocal8Bit(E.what());
}
