/*
 * Checks the two text forms of a thrown EBaseException. ToString gives the message line followed
 * by one line per captured stack address, each exactly as many upper-case hex digits as a pointer
 * has nibbles. SymbolizedTrace gives one line per address that begins with that same address text
 * and, where a name was found, goes on to name the function.
 */
#include "support/Exceptions.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

TEST(Exceptions, TextFormAppendsStackAddresses)
{
    try {
        throw EFileManagerException("Can't create file");
    } catch (const EBaseException &e) {
        EXPECT_EQ(e.Message(), "Can't create file");
        EXPECT_STREQ(e.what(), "Can't create file");
        ASSERT_FALSE(e.StackTrace().isEmpty());
        EXPECT_LE(e.StackTrace().size(), EBaseException::MaxStackDepth);
        const QStringList lines = e.ToString().split('\n');
        // One line for the message plus one per captured address.
        ASSERT_EQ(lines.size(), e.StackTrace().size() + 1);
        EXPECT_EQ(lines[0], "Can't create file");
        // The digit count is twice the pointer size, so a 64-bit build needs exactly 16 digits per
        // address line.
        const QRegularExpression hex(QString("^[0-9A-F]{%1}$").arg(sizeof(void *) * 2));
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(hex.match(lines[i]).hasMatch()) << qPrintable(lines[i]);
    }
    // A default-constructed exception carries a fixed message, and ExceptionMessage returns the
    // message the exception was built with.
    EXPECT_EQ(EArgumentOutOfRangeException().Message(), "Argument out of range");
    EXPECT_EQ(ExceptionMessage(EGameDataException("x")), "x");
}

namespace {

// Kept out of line so that it has a frame of its own, and so its name can appear in the trace.
[[gnu::noinline]] void RaiseForTheTrace()
{
    throw EInOutError("cannot write");
}

} // namespace

// What "Show Details..." shows: per address a line that starts as the text
// form's and names the function it lies in.
TEST(Exceptions, SymbolizedTraceNamesTheFunctions)
{
    try {
        RaiseForTheTrace();
        FAIL();
    } catch (const EBaseException &e) {
        const QStringList lines = e.SymbolizedTrace().split('\n');
        // Dropping the message line lines these entries up index by index with the symbolized
        // lines.
        const QStringList plain = e.ToString().split('\n').mid(1);
        ASSERT_EQ(lines.size(), plain.size());
        for (int i = 0; i < lines.size(); ++i)
            EXPECT_TRUE(lines[i].startsWith(plain[i])) << qPrintable(lines[i]);
        // Near the top: a checked build may put a frame of its own above it.
        EXPECT_TRUE(lines.mid(0, 4).join('\n').contains("RaiseForTheTrace()")) << qPrintable(lines.join('\n'));
        // A line longer than a bare address carries a symbol name, and at least two of the lines
        // must carry one.
        const qsizetype named = std::count_if(lines.begin(), lines.end(),
                                              [&](const QString &ALine) { return ALine.size() > plain[0].size(); });
        EXPECT_GE(named, 2) << qPrintable(lines.join('\n'));
    }
}
