// The map window's Scripts menu: the user folder's scripts, "Run script...",
// registered actions, the console and Stop, each run one step.
#include "../scenario/ScenarioFixture.h"

#include "DemoData.h"
#include "WindowTestUtils.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "shell/FolderPlan.h"
#include "windows/ScriptsMenu.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QDockWidget>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

namespace {

class ScriptsMenuTest : public ::testing::Test
{
protected:
    ScriptsMenuTest()
    {
        // Settings are cleared and demo data is written before the fixture starts, so every test
        // opens the same "Outskirts" scenario.
        QSettings().clear();
        GenerateDemoData(Fixture.Dir.path(), false);
        Fixture.Start();
        Form = std::make_unique<TMapEditorForm>(Data);
        // The form is shown so that the console dock can later be checked for visibility.
        Form->show();
        OpenProject(Data, "main", "Outskirts");
        Settle();
    }
    ~ScriptsMenuTest() override { Form.reset(); }

    QMenu *Menu() const { return Named<QMenu>(*Form, "mmScripts"); }
    // The first menu entry with exactly this text, or null if there is none.
    QAction *Entry(const QString &AText) const
    {
        for (QAction *action : Menu()->actions())
            if (action->text() == AText)
                return action;
        return nullptr;
    }
    // Waits for the folder watcher to list AText (or not).
    bool Listed(const QString &AText, bool AListed = true) const
    {
        // Polls in 50 ms slices of event processing for up to 10 s. Returns whether the menu
        // reached the expected state in time.
        QElapsedTimer waited;
        waited.start();
        while ((Entry(AText) != nullptr) != AListed && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return (Entry(AText) != nullptr) == AListed;
    }
    QString Console() const { return Named<QPlainTextEdit>(*Form, "scriptOutput")->toPlainText(); }
    QUndoStack &Stack() { return Data.History().Stack(); }
    // AZone counts from 1.
    int Novice(int AZone) const { return Data.GameData()->Zones()[AZone - 1]->Troops().V1(); }

    TScenarioFixture Fixture;
    TMainData Data;
    std::unique_ptr<TMapEditorForm> Form;
};

} // namespace

TEST_F(ScriptsMenuTest, ScriptsOfTheUserFolderRunAsOneStep)
{
    // Scripts put in the user folder's scripts/ subfolder appear in the menu under the file name
    // without ".js".
    const QString folder = UserFolder() + "scripts/";
    EXPECT_NE(Named<QDockWidget>(*Form, "dockScriptConsole"), nullptr);
    WriteFile(folder + "double.js", "scenario.zones.forEach(function (z) { z.units.novice = z.units.novice * 2; });\n"
                                    "console.log('doubled', scenario.zones.length);\n");
    ASSERT_TRUE(Listed("double"));
    const int before = Novice(1);
    Entry("double")->trigger();
    // The whole run is one step on the stack, so one undo brings every zone back.
    EXPECT_EQ(Novice(1), before * 2);
    EXPECT_EQ(Stack().count(), 1);
    EXPECT_TRUE(Console().contains("doubled 40")) << qPrintable(Console());
    ActionNamed(*Form, "aUndo")->trigger();
    EXPECT_EQ(Novice(1), before);

    QFile::remove(folder + "double.js");
    EXPECT_TRUE(Listed("double", false));

    // The examples, from the menu, with their default arguments.
    for (const char *name : {"garrison", "reprice", "one-way-links"})
        QFile::copy(QStringLiteral(VELMORA_SCRIPTS "/%1.js").arg(name), folder + name + ".js");
    ASSERT_TRUE(Listed("one-way-links"));
    Stack().clear();
    for (const char *name : {"garrison", "reprice", "one-way-links"})
        Entry(name)->trigger();
    EXPECT_TRUE(Console().contains("zones of Bandits: {\"novice\":10}")) << qPrintable(Console());
    EXPECT_TRUE(Console().contains("items of weapon repriced by 10%")) << qPrintable(Console());
    EXPECT_TRUE(Console().endsWith("0 one-way links")) << qPrintable(Console());
    EXPECT_EQ(Stack().count(), 2); // the last changed nothing: no step
}

TEST_F(ScriptsMenuTest, RunScriptShowsErrorsAndChangesNothing)
{
    TDialogScript dialogs;
    const QString script = Fixture.Dir.filePath("bad.js");
    WriteFile(script, "scenario.zone(1).units.novice = 50;\nscenario.zone(2).owner = 'Nobody';\n");
    dialogs.FileNames.enqueue(script);
    const int before = Novice(1);
    ActionNamed(*Form, "aRunScript")->trigger();
    EXPECT_TRUE(Console().contains(script + ":2: unknown faction \"Nobody\"")) << qPrintable(Console());
    EXPECT_TRUE(Named<QDockWidget>(*Form, "dockScriptConsole")->isVisible());
    EXPECT_EQ(Novice(1), before);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(Data.IsProjectChanged());
}

TEST_F(ScriptsMenuTest, RegisteredActionsAndStop)
{
    TDialogScript dialogs;
    const QString script = Fixture.Dir.filePath("actions.js");
    // Registers two menu actions: one with a shortcut that adds 1, and one that never ends.
    WriteFile(script, "velmora.registerAction('Add one', 'Ctrl+Alt+1', function () {\n"
                      "    scenario.zone(1).units.novice += 1;\n"
                      "});\n"
                      "velmora.registerAction('Forever', '', function () {\n"
                      "    for (var n = 0; ; ++n) scenario.zone(2).units.novice = n % 7;\n"
                      "});\n");
    dialogs.FileNames.enqueue(script);
    ActionNamed(*Form, "aRunScript")->trigger();
    ASSERT_NE(Entry("Add one"), nullptr);
    EXPECT_EQ(Entry("Add one")->shortcut(), QKeySequence("Ctrl+Alt+1"));
    const int before = Novice(1), second = Novice(2);
    Entry("Add one")->trigger();
    EXPECT_EQ(Novice(1), before + 1);
    EXPECT_EQ(Stack().count(), 1);

    // Stop while the endless action runs: pressed from the events the run
    // processes; the document is as before and no step is added.
    auto *stop = Named<QPushButton>(*Form, "scriptStop");
    // The click comes 300 ms later, while the endless action is still running.
    QTimer::singleShot(300, stop, [stop] { stop->click(); });
    Entry("Forever")->trigger();
    EXPECT_TRUE(Console().endsWith(": stopped")) << qPrintable(Console());
    EXPECT_EQ(Novice(2), second);
    EXPECT_EQ(Stack().count(), 1);
    // Stop is disabled once no script is running.
    EXPECT_FALSE(stop->isEnabled());

    // Run again, the script's actions are replaced, not doubled.
    dialogs.FileNames.enqueue(script);
    ActionNamed(*Form, "aRunScript")->trigger();
    // Counts entries with this text, to show the second run replaced the action instead of adding
    // another.
    int count = 0;
    for (QAction *action : Menu()->actions())
        count += action->text() == "Add one";
    EXPECT_EQ(count, 1);
}
