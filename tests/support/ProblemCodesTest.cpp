// The code table against docs/problems.md and against the reports in src/.
#include "support/Problems.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// A file that fails to open records a test failure and then yields empty text, so the caller goes
// on.
QString Read(const QString &APath)
{
    QFile file(APath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(APath);
    return QString::fromUtf8(file.readAll());
}

// Collects the first capture group of every match into a set, so repeated codes count once.
QSet<QString> Matches(const QString &AText, const QRegularExpression &APattern)
{
    QSet<QString> found;
    for (QRegularExpressionMatchIterator it = APattern.globalMatch(AText); it.hasNext();)
        found.insert(it.next().captured(1));
    return found;
}

} // namespace

TEST(ProblemCodes, TheDocumentListsEveryCodeWithItsSeverity)
{
    const QString text = Read(VELMORA_SOURCE_DIR "/docs/problems.md");
    // Matches table rows that start with "| `code` | Severity" at the beginning of a line.
    const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\| (\\w+)"), QRegularExpression::MultilineOption);
    QStringList documented, listed;
    for (QRegularExpressionMatchIterator it = row.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        documented.append(match.captured(1) + ' ' + match.captured(2));
    }
    for (const TProblemCode &code : ProblemCodes())
        listed.append(code.Code + ' ' + ProblemSeverityName(code.Severity));
    // Compared as lists, so the document must keep the table's order and severity names exactly.
    EXPECT_EQ(documented, listed);
}

// No report without a listed code: every "[Other].Exception_" number the
// readers report and every named code.
TEST(ProblemCodes, EveryCodeTheSourcesReportIsListed)
{
    // Every ReportException(N) call under src is turned into its code through
    // ExceptionProblemCode.
    QSet<QString> used;
    for (QDirIterator it(VELMORA_SOURCE_DIR "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        for (const QString &number :
             Matches(Read(it.next()), QRegularExpression(QStringLiteral("ReportException\\((\\d+)"))))
            used.insert(ExceptionProblemCode(number.toInt()));
    // A lower bound, so that a scan that finds nothing does not pass by checking an empty set.
    EXPECT_GT(used.size(), 20);
    const QRegularExpression constant(QStringLiteral("inline const QString \\w+ = QStringLiteral\\(\"([^\"]+)\"\\)"));
    const QSet<QString> named = Matches(Read(VELMORA_SOURCE_DIR "/src/support/Problems.h"), constant);
    EXPECT_GT(named.size(), 10);
    for (const QString &code : used + named)
        EXPECT_NE(FindProblemCode(code), nullptr) << qPrintable(code);
    // And a code looked up in any letter case finds its entry.
    ASSERT_NE(FindProblemCode("e76"), nullptr);
    EXPECT_EQ(FindProblemCode("e76")->Code, "E76");
    // An unlisted code gets the error severity.
    EXPECT_EQ(TProblem("no-such-code", "x").Severity, psError);
}
