// velmora-mod run: its exits, what it writes, and the example scripts on
// the demo scenario.
#include "TestUtils.h"

#include "DemoData.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

class RunTest : public ::testing::Test
{
protected:
    // Dir is declared before Demo, so the temporary folder exists when the constructor body fills
    // it with demo data; each test gets its own folder.
    RunTest() { Demo = GenerateDemoData(Dir.path(), false); }

    // Every velmora-mod call gets /data and /documents pointing at the demo's folders ahead of the
    // command, so runs read and save only the generated data.
    TRun Mod(const QStringList &AArguments)
    {
        return RunProgram(QStringLiteral(VELMORA_MOD),
                          QStringList {"/data", Demo.DataRoot, "/documents", Demo.DocumentsFolder} + AArguments);
    }
    // Runs a script on scenario Outskirts of campaign main; options such as --save or --arg follow
    // those three positional arguments.
    TRun Run(const QString &AScript, const QStringList &AOptions = {})
    {
        return Mod(QStringList {"run", AScript, "main", "Outskirts"} + AOptions);
    }
    // Scripts go into the same temporary folder, and their names must end in .js, or Files() would
    // count them as output of a run.
    QString Script(const QString &AName, const QByteArray &ASource)
    {
        const QString path = Dir.filePath(AName);
        WriteFile(path, ASource);
        return path;
    }
    // Every file under the temporary folder but the scripts: what a run wrote.
    QMap<QString, QByteArray> Files()
    {
        QMap<QString, QByteArray> files;
        QDirIterator it(Dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(".js"))
                files.insert(path, ReadFile(path));
        }
        return files;
    }
    // Reads zones back through velmora-mod itself, which is how these tests see what --save
    // stored. After a failed run, the parse yields an empty array.
    QJsonArray Zones()
    {
        const TRun run = Mod({"zones", "main", "Outskirts", "--json"});
        EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
        return QJsonDocument::fromJson(run.Out.toUtf8()).array();
    }

    QTemporaryDir Dir;
    TDemoDataSummary Demo;
};

} // namespace

TEST_F(RunTest, ExitsAndWritesOnlyWithSave)
{
    const QString edit = Script("edit.js", "scenario.zone(1).units.novice = 33;\n"
                                           "console.log('zone', scenario.zone(1).id, velmora.args.who, velmora.args.n);\n");
    const QString failing = Script("failing.js", "scenario.zone(1).units.novice = 33;\n\nscenario.zone(1).owner = 'Nobody';\n");
    const QString endless = Script("endless.js", "scenario.zone(1).units.novice = 33;\nfor (;;) {}\n");
    const QMap<QString, QByteArray> before = Files();

    // Both forms of --arg are accepted, and only the first '=' splits: "--arg=n=a=b" gives n the
    // value "a=b".
    TRun run = Run(edit, {"--arg", "who=me", "--arg=n=a=b"});
    EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_EQ(run.Out, "zone 1 me a=b\n");
    EXPECT_EQ(Files(), before) << "nothing written without --save";

    run = Run(failing, {"--save"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_EQ(run.Err, failing + ":3: unknown faction \"Nobody\"\n");
    // The loop never ends on its own: --timeout 1 interrupts it after one second, and the run
    // fails like any other script error.
    run = Run(endless, {"--save", "--timeout", "1"});
    EXPECT_EQ(run.Code, 1);
    EXPECT_TRUE(run.Err.startsWith(endless + ":")) << qPrintable(run.Err);
    EXPECT_TRUE(run.Err.contains("interrupted after 1 s")) << qPrintable(run.Err);
    EXPECT_EQ(Files(), before) << "nothing written after an error";

    // Bad command lines exit with 64, apart from 1 for a failing script and 2 for a script file
    // that is not there.
    const struct {
        QStringList Args;
        const char *Says;
    } usage[] = {
        {{"run", edit, "main"}, "run takes 3 argument(s)"},
        {{"run", edit, "main", "Outskirts", "--arg", "novalue"}, "--arg takes NAME=VALUE"},
        {{"run", edit, "main", "Outskirts", "--timeout", "soon"}, "--timeout"},
        {{"run", edit, "main", "Outskirts", "--json"}, "run takes no option --json"},
    };
    for (const auto &c : usage) {
        run = Mod(c.Args);
        EXPECT_EQ(run.Code, 64) << qPrintable(c.Args.join(' '));
        EXPECT_TRUE(run.Err.contains(c.Says)) << qPrintable(run.Err);
    }
    EXPECT_EQ(Run(Dir.filePath("missing.js")).Code, 2);

    // zone(1) is the first element of the zones listing, and its novice count is the first troops
    // entry, so the saved 33 shows there.
    run = Run(edit, {"--save"});
    EXPECT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_EQ(Zones()[0].toObject()["troops"].toArray()[0].toInt(), 33);
}

TEST_F(RunTest, ExampleScriptsRunOnTheDemo)
{
    // VELMORA_SCRIPTS is a path to the example scripts, fixed at build time.
    const QString scripts = QStringLiteral(VELMORA_SCRIPTS);
    // garrison.js sets the novice count of every zone the named faction owns; the loop below
    // checks that each such zone now holds 12.
    TRun run = Run(scripts + "/garrison.js", {"--arg", "faction=Bandits", "--arg", "novice=12", "--save"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_TRUE(run.Out.startsWith("garrison of ")) << qPrintable(run.Out);
    int bandits = 0;
    for (const QJsonValue &zone : Zones())
        if (zone["owner"] == "Bandits") {
            ++bandits;
            EXPECT_EQ(zone["troops"].toArray()[0].toInt(), 12);
        }
    // Requires at least one Bandits zone, so the checks above did run, and the printed count must
    // match the zones found.
    EXPECT_GT(bandits, 0);
    EXPECT_TRUE(run.Out.contains(QString("garrison of %1 zones").arg(bandits))) << qPrintable(run.Out);

    // A percent of -50 halves prices: the pistol's 150 becomes 75, and 8 weapon items are
    // repriced.
    run = Run(scripts + "/reprice.js", {"--arg", "category=Weapon", "--arg", "percent=-50", "--save"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_TRUE(run.Out.contains("pistol: 150 -> 75\n")) << qPrintable(run.Out);
    EXPECT_TRUE(run.Out.contains("8 items of weapon repriced by -50%")) << qPrintable(run.Out);

    run = Run(scripts + "/one-way-links.js", {"--arg", "fix=1", "--save"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_TRUE(run.Out.contains("one-way links")) << qPrintable(run.Out);
    // This run has no --save and reads the saved state, so its 0 shows the earlier fixing run
    // wrote its changes.
    run = Run(scripts + "/one-way-links.js");
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    EXPECT_EQ(run.Out, "0 one-way links\n");
}
