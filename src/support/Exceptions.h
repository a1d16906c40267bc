#pragma once

#include <QString>
#include <QVector>
#include <exception>
#include <string>

// Base of every exception of the tool: a message and the return addresses
// of the place that raised it (up to 16).
class EBaseException : public std::exception
{
public:
    explicit EBaseException(const QString &AMessage);
    ~EBaseException() override = default;

    const QString &Message() const { return FMessage; }
    const QVector<quintptr> &StackTrace() const { return FStackTrace; }
    // Message followed, per return address, by a line break and the address
    // in upper-case hexadecimal at pointer width.
    QString ToString() const;
    // The stack trace for a person: one line per return address (see
    // SymbolizeStackTrace).
    QString SymbolizedTrace() const;
    const char *what() const noexcept override { return FWhat.c_str(); }

    static constexpr int MaxStackDepth = 16;

private:
    QString FMessage;
    QVector<quintptr> FStackTrace;
    std::string FWhat;
};

#define VELMORA_DECLARE_EXCEPTION(Name, Base)                                  \
    class Name : public Base                                                   \
    {                                                                          \
    public:                                                                    \
        using Base::Base;                                                      \
    };

VELMORA_DECLARE_EXCEPTION(EFileManagerException, EBaseException)
VELMORA_DECLARE_EXCEPTION(EGameDataException, EBaseException)
VELMORA_DECLARE_EXCEPTION(ENotSupportedException, EBaseException)
VELMORA_DECLARE_EXCEPTION(ENotImplemented, EBaseException)
VELMORA_DECLARE_EXCEPTION(EInOutError, EBaseException)
VELMORA_DECLARE_EXCEPTION(EConvertError, EBaseException)
VELMORA_DECLARE_EXCEPTION(EFileNotFoundException, EBaseException)
VELMORA_DECLARE_EXCEPTION(EReadError, EBaseException)
// Work that stopped because the person asked it to.
VELMORA_DECLARE_EXCEPTION(EAbort, EBaseException)

class EArgumentOutOfRangeException : public EBaseException
{
public:
    EArgumentOutOfRangeException();
    using EBaseException::EBaseException;
};

// Text of an exception for a user: the message without the stack lines.
QString ExceptionMessage(const std::exception &E);

// Per return address of this process: the address as ToString writes it,
// the function that holds it and, where the build has debug information,
// the source file and line of the call ("in" the module's file when not).
// Reads the symbols of the executable and its libraries, so it is for
// showing a trace, not for every exception raised.
QStringList SymbolizeStackTrace(const QVector<quintptr> &ATrace);
