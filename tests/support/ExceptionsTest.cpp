#include "support/Exceptions.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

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
        ASSERT_EQ(lines.size(), e.StackTrace().size() + 1);
        EXPECT_EQ(lines[0], "Can't create file");
        const QRegularExpression hex(QString("^[0-9A-F]{%1}$").arg(sizeof(void *) * 2));
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_TRUE(hex.match(lines[i]).hasMatch()) << qPrintable(lines[i]);
    }
    EXPECT_EQ(EArgumentOutOfRangeException().Message(), "Argument out of range");
    EXPECT_EQ(ExceptionMessage(EGameDataException("x")), "x");
}
