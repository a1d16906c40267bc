/*
 * Captures the return addresses when each tool exception is built, and turns them into readable
 * lines only when asked. The constructor stores up to MaxStackDepth addresses, without its own
 * frame. ToString prints them as hex. SymbolizedTrace and SymbolizeStackTrace resolve them through
 * libdw when the build has it, or through the dynamic symbol tables otherwise. ExceptionMessage
 * gives the plain message for any std::exception.
 */
#include "support/Exceptions.h"

#include "support/SupportTexts.h"

#include <QFileInfo>

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>
#include <unistd.h>

#ifdef VELMORA_HAVE_LIBDW
#include <elfutils/libdwfl.h>
#endif

namespace {

QString AddressText(quintptr AAddress)
{
    // Zero-padded to two hex digits per pointer byte, so on a 64-bit build 0x4a1f becomes
    // "0000000000004A1F".
    return QStringLiteral("%1").arg(AAddress, int(sizeof(void *) * 2), 16, QLatin1Char('0')).toUpper();
}

QString Demangled(const char *AName)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(AName, nullptr, nullptr, &status),
                                                     &std::free);
    // When demangling fails, for example for a plain C name, the raw name is returned; the
    // unique_ptr frees the buffer that __cxa_demangle allocates.
    return status == 0 && name ? QString::fromUtf8(name.get()) : QString::fromUtf8(AName);
}

#ifdef VELMORA_HAVE_LIBDW

QStringList Symbolize(const QVector<quintptr> &ATrace)
{
    char *debugInfoPath = nullptr;
    const Dwfl_Callbacks callbacks = {dwfl_linux_proc_find_elf, dwfl_standard_find_debuginfo, nullptr,
                                      &debugInfoPath};
    std::unique_ptr<Dwfl, decltype(&dwfl_end)> dwfl(dwfl_begin(&callbacks), &dwfl_end);
    if (dwfl) {
        dwfl_report_begin(dwfl.get());
        // If reporting the process's modules fails, dwfl is dropped and every line keeps only its
        // bare address.
        if (dwfl_linux_proc_report(dwfl.get(), getpid()) != 0 || dwfl_report_end(dwfl.get(), nullptr, nullptr) != 0)
            dwfl.reset();
    }
    QStringList lines;
    for (const quintptr address : ATrace) {
        QString line = AddressText(address);
        // A return address follows the call: the call is a byte before it.
        const Dwarf_Addr pc = address - 1;
        Dwfl_Module *module = dwfl ? dwfl_addrmodule(dwfl.get(), pc) : nullptr;
        if (module) {
            if (const char *name = dwfl_module_addrname(module, pc))
                line += QLatin1Char(' ') + Demangled(name);
            int number = 0;
            const char *file = nullptr;
            if (Dwfl_Line *source = dwfl_module_getsrc(module, pc))
                file = dwfl_lineinfo(source, nullptr, &number, nullptr, nullptr, nullptr);
            // Source file and line come first; without line information the module's file name is
            // shown instead.
            if (file)
                line += QStringLiteral(" at %1:%2").arg(QString::fromUtf8(file)).arg(number);
            else if (const char *moduleName =
                         dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr))
                line += QStringLiteral(" in ") + QFileInfo(QString::fromUtf8(moduleName)).fileName();
        }
        lines.append(line);
    }
    return lines;
}

#else

// Without libdw: the names the dynamic symbol tables give, no lines.
QStringList Symbolize(const QVector<quintptr> &ATrace)
{
    std::vector<void *> frames;
    for (const quintptr address : ATrace)
        frames.push_back(reinterpret_cast<void *>(address));
    std::unique_ptr<char *, decltype(&std::free)> symbols(
        backtrace_symbols(frames.data(), int(frames.size())), &std::free);
    QStringList lines;
    for (int i = 0; i < ATrace.size(); ++i) {
        QString line = AddressText(ATrace[i]);
        // "module(name+0x12) [0x...]"
        const QString text = symbols ? QString::fromLocal8Bit(symbols.get()[i]) : QString();
        // The function name lies between "(" and "+"; a frame with no name, "module(+0x12)", has
        // plus == open + 1 and gets only the module.
        const qsizetype open = text.indexOf(QLatin1Char('('));
        const qsizetype plus = text.indexOf(QLatin1Char('+'), open);
        if (open >= 0 && plus > open + 1)
            line += QLatin1Char(' ') + Demangled(text.mid(open + 1, plus - open - 1).toLocal8Bit().constData());
        // open > 0 needs a module path before "("; when backtrace_symbols returns null, text is
        // empty and the line keeps only the address.
        if (open > 0)
            line += QStringLiteral(" in ") + QFileInfo(text.left(open)).fileName();
        lines.append(line);
    }
    return lines;
}

#endif

} // namespace

EBaseException::EBaseException(const QString &AMessage)
    : FMessage(AMessage)
{
    // One extra slot because frame 0 is dropped, which leaves at most MaxStackDepth addresses.
    void *frames[MaxStackDepth + 1];
    const int count = backtrace(frames, MaxStackDepth + 1);
    // Frame 0 is this constructor; the trace starts at its caller.
    for (int i = 1; i < count; ++i)
        FStackTrace.append(reinterpret_cast<quintptr>(frames[i]));
    // what() returns a pointer into this std::string, so the converted text is held for the
    // exception's life instead of being made on each call.
    FWhat = FMessage.toStdString();
}

QString EBaseException::ToString() const
{
    QString result = FMessage;
    for (quintptr address : FStackTrace)
        result += QLatin1Char('\n') + AddressText(address);
    return result;
}

QString EBaseException::SymbolizedTrace() const
{
    return SymbolizeStackTrace(FStackTrace).join(QLatin1Char('\n'));
}

QStringList SymbolizeStackTrace(const QVector<quintptr> &ATrace)
{
    return Symbolize(ATrace);
}

EArgumentOutOfRangeException::EArgumentOutOfRangeException()
    : EBaseException(SupportTexts::ArgumentOutOfRange())
{
}

QString ExceptionMessage(const std::exception &E)
{
    // Tool exceptions give their QString message directly; any other exception is decoded from
    // what() in the local 8-bit encoding.
    if (auto base = dynamic_cast<const EBaseException *>(&E))
        return base->Message();
    return QString::fromLocal8Bit(E.what());
}
