// velmora-mod check: its formats, suppression and exit codes, on the demo
// scenario with one error and one warning put in.
#include "TestUtils.h"
#include "../scenario/ProjectFixture.h"

#include "DemoData.h"
#include "support/Problems.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The same fields as TRun: exit code, stdout and stderr.
struct TCheckRun {
    int Code = -1;
    QString Out;
    QString Err;
};

class CheckTest : public ::testing::Test
{
protected:
    CheckTest()
    {
        Demo = GenerateDemoData(Dir.path(), false);
        // A copy of the demo scenario: a zone's state names a building
        // that does not exist (an error while reading), and the scenario's
        // own links let zone 1 link to itself (a warning of the checks).
        const QString from = Demo.DataRoot + "/campanings/main/Outskirts";
        Folder = Demo.DataRoot + "/campanings/main/Broken";
        // Only the plain files of Outskirts are copied. Broken's map folder gets just the
        // Links.ini written below.
        for (const QString &name : QDir(from).entryList(QDir::Files))
            WriteFile(Folder + "/" + name, ReadFile(from + "/" + name));
        QByteArray state = ReadFile(Folder + "/main.ini");
        // The two keys go right after the section header, which is matched with its CRLF ending.
        state.replace("[Zona1]\r\n", "[Zona1]\r\nBuildings-Count=1\r\nBuild1=nosuch\r\n");
        WriteFile(Folder + "/main.ini", state);
        StateLine = int(state.left(state.indexOf("Build1=nosuch")).count('\n')) + 1;
        QByteArray links = ReadFile(Demo.DataRoot + "/maps/Outskirts/Links.ini");
        // Guards the replace below: if the demo's links began otherwise, replace would change
        // nothing and the self-link warning would never appear.
        EXPECT_TRUE(links.startsWith("\xEF\xBB\xBF[Zona-1]\r\nCount=2\r\n1=2\r\n2=9\r\n"));
        links.replace("2=9\r\n", "2=1\r\n");
        WriteFile(Folder + "/map/Links.ini", links);
    }

    TCheckRun Check(const QStringList &AOptions, const QString &AScenario = "Broken", const QString &AFolder = {})
    {
        QProcess process;
        if (!AFolder.isEmpty())
            process.setWorkingDirectory(AFolder);
        // Data and documents folders come first as switches, then the command with campaign
        // "main", the scenario, and the options under test.
        process.start(QStringLiteral(VELMORA_MOD), QStringList {"/data", Demo.DataRoot, "/documents",
                                                                 Demo.DocumentsFolder, "check", "main", AScenario} +
                                                       AOptions);
        // EXPECT rather than ASSERT, so a run that times out is recorded and its output is still
        // read.
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir Dir;
    TDemoDataSummary Demo;
    QString Folder;
    int StateLine = 0;
};

} // namespace

TEST_F(CheckTest, EachFormatOnAnErrorAndAWarning)
{
    const QString state = QDir::toNativeSeparators(Folder + "/main.ini");
    const QString links = QDir::toNativeSeparators(Folder + "/map/Links.ini");
    const QString error =
        "В файле :active:\\main.ini в секции Zona1 неверное значение параметра Build1 (нет такого строения): nosuch";
    const QString warning = "Zone 1 links to itself";

    // As it always was: the load errors only.
    const TCheckRun plain = Check({});
    EXPECT_EQ(plain.Code, 1);
    EXPECT_EQ(plain.Out, error + "\n");
    EXPECT_EQ(plain.Err, "");

    const TCheckRun text = Check({"--format", "text"});
    EXPECT_EQ(text.Code, 1);
    EXPECT_EQ(text.Out, error + "\n" + warning + "\n");

    // The arguments fill %1 and %2 with the path and line, then %3, %4 and %5 with the error, the
    // links path and the warning.
    const TCheckRun gcc = Check({"--format=gcc"});
    EXPECT_EQ(gcc.Out, QString("%1:%2: error: %3 [unknown-building]\n%4:4: warning: %5 [zone-link-to-itself]\n")
                           .arg(state)
                           .arg(StateLine)
                           .arg(error, links, warning));

    // Paths below the current folder are relative.
    const TCheckRun github = Check({"--format", "github"}, "Broken", Demo.DataRoot);
    EXPECT_EQ(github.Out,
              QString("::error file=campanings/main/Broken/main.ini,line=%1,title=unknown-building::%2\n"
                      "::warning file=campanings/main/Broken/map/Links.ini,line=4,title=zone-link-to-itself::%3\n")
                  .arg(StateLine)
                  .arg(error, warning));
    EXPECT_EQ(github.Code, 1);

    const TCheckRun json = Check({"--format", "json"});
    EXPECT_EQ(json.Code, 1);
    const QJsonObject document = QJsonDocument::fromJson(json.Out.toUtf8()).object();
    // The scenario is named campaign and folder joined by a backslash.
    EXPECT_EQ(document["scenario"].toString(), "main\\Broken");
    EXPECT_EQ(document["counts"].toObject(), QJsonObject({{"error", 1}, {"warning", 1}, {"suppressed", 0}}));
    EXPECT_EQ(document["suppressed"].toArray(), QJsonArray());
    const QJsonArray problems = document["problems"].toArray();
    ASSERT_EQ(problems.size(), 2);
    EXPECT_EQ(problems[0].toObject(), QJsonObject({{"code", "unknown-building"},
                                                   {"severity", "error"},
                                                   {"message", error},
                                                   {"file", ":active:\\main.ini"},
                                                   {"path", Folder + "/main.ini"},
                                                   {"section", "Zona1"},
                                                   {"key", "Build1"},
                                                   {"line", StateLine}}));
    // The warning carries its zone number and the links section instead of a key.
    EXPECT_EQ(problems[1].toObject()["zone"].toInt(), 1);
    EXPECT_EQ(problems[1].toObject()["section"].toString(), "Zona-1");
}

TEST_F(CheckTest, SuppressionByCodeAndByFileMask)
{
    // A mask of another file leaves the warning; of its own file, suppresses it.
    WriteFile(Folder + "/velmora-check.ini", "[Ignore]\r\nzone-link-to-itself=*.csv\r\n");
    // The mask *.csv does not match Links.ini, so only the warning line is left.
    EXPECT_EQ(Check({"--format", "gcc", "--ignore", "unknown-building"}).Out.count('\n'), 1);
    // A mask written with a backslash and in a different case still matches map/Links.ini. E99 is
    // a bare entry whose code no problem has.
    WriteFile(Folder + "/velmora-check.ini", "[Ignore]\r\nzone-link-to-itself=map\\links.INI\r\nE99\r\n");
    const TCheckRun text = Check({"--format", "text", "--ignore", "unknown-building"});
    EXPECT_EQ(text.Code, 0);
    EXPECT_EQ(text.Out, "");
    // The unused entry is reported on stderr along with the number of problems suppressed.
    EXPECT_EQ(text.Err, "velmora-check.ini: no problem has the code \"E99\"\n2 problem(s) suppressed\n");

    const QJsonObject json =
        QJsonDocument::fromJson(Check({"--format=json", "--ignore=unknown-building"}).Out.toUtf8()).object();
    // Suppressed problems are still listed and counted in JSON, apart from "problems". The second
    // of them is the link warning.
    EXPECT_EQ(json["counts"].toObject(), QJsonObject({{"error", 0}, {"warning", 0}, {"suppressed", 2}}));
    ASSERT_EQ(json["suppressed"].toArray().size(), 2);
    EXPECT_EQ(json["suppressed"].toArray()[1].toObject()["code"].toString(), "zone-link-to-itself");
    EXPECT_TRUE(json["problems"].toArray().isEmpty());
}

TEST_F(CheckTest, FailOnSetsWhatGivesExitOne)
{
    // Exit 0: nothing at or above the --fail-on level. Exit 1: a problem that counts. Exit 64: an
    // option value the tool does not accept.
    const struct {
        QStringList Options;
        int Code;
    } cases[] = {
        {{"--fail-on", "error"}, 1},
        {{"--fail-on", "error", "--ignore", "unknown-building"}, 0}, // a warning only
        {{"--fail-on", "warning", "--ignore", "unknown-building"}, 1},
        {{"--format", "text", "--ignore", "unknown-building"}, 1}, // any problem, as without the option
        {{"--fail-on", "never"}, 0},
        {{"--ignore", "unknown-building,zone-link-to-itself"}, 0},
        {{"--fail-on", "sometimes"}, 64},
        {{"--format", "xml"}, 64},
        {{"--ignore", "no-such-code"}, 64},
    };
    for (const auto &c : cases) {
        const TCheckRun run = Check(c.Options);
        // The message shows the options and stderr of a failing case.
        EXPECT_EQ(run.Code, c.Code) << qPrintable(c.Options.join(' ') + "\n" + run.Err);
    }
    // The demo itself passes every check.
    const TCheckRun demo = Check({"--format", "gcc"}, "Outskirts");
    EXPECT_EQ(demo.Code, 0);
    EXPECT_EQ(demo.Out, "");
}

// No report without a code: every problem of a scenario that lacks much,
// with its file.
TEST(CheckCodes, EveryReportOfALoadHasAListedCode)
{
    TProjectFixture f(false);
    const TRun run = RunProgram(QStringLiteral(VELMORA_MOD),
                                {"/data", f.Data(), "/documents", f.Docs(), "check", "camp", "s", "--format", "json"});
    EXPECT_EQ(run.Code, 1);
    const QJsonArray problems = QJsonDocument::fromJson(run.Out.toUtf8()).object()["problems"].toArray();
    // More than five problems, so the loop below covers many kinds of report.
    ASSERT_GT(problems.size(), 5);
    for (const QJsonValue &value : problems) {
        const QJsonObject problem = value.toObject();
        // FindProblemCode returns nullptr for a code missing from the listed codes.
        EXPECT_NE(FindProblemCode(problem["code"].toString()), nullptr) << qPrintable(problem["message"].toString());
        EXPECT_FALSE(problem["file"].toString().isEmpty()) << qPrintable(problem["message"].toString());
    }
}
