// Scripts over the open scenario: the API read, written and refused, one
// step per run, nothing left of a run that failed or was stopped.
#include "../editor/HistoryCheck.h"
#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/ItemCommands.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneCommands.h"
#include "script/ScriptRunner.h"
#include "TestUtils.h"

#include <gtest/gtest.h>

namespace {

// Bundles one open scenario with a runner bound to it. Members are built in declaration order, so
// Data exists before Runner takes it, and the fixture exists before the constructor starts it.
struct TScriptProject {
    TProjectFixture Fixture {false};
    TMainData Data;
    TScriptRunner Runner {Data};
    QStringList Output;

    TScriptProject()
    {
        // The fixture is started before the project is opened, and the runner's output hook is
        // attached after the project is open.
        Fixture.Start();
        OpenProject(Data, "camp", "s");
        // Every text a script prints is appended here. Value reads the first entry after clearing
        // the list, and OneRunIsOneStep compares the whole list.
        Runner.OnOutput = [this](const QString &AText) { Output.append(AText); };
    }
    // Every run is named "t.js", so every error checked below begins "t.js:<line>: " and the undo
    // text of a run is "Script t.js".
    TScriptResult Run(const QString &ASource) { return Runner.Run(ASource, QStringLiteral("t.js")); }
    // The value of a JavaScript expression, as JSON.
    QString Value(const QString &AExpression)
    {
        // Cleared first so that index 0 holds this run's print and not a leftover from an earlier
        // run; value(0) gives an empty string if nothing was printed.
        Output.clear();
        const TScriptResult result = Run("print(JSON.stringify(" + AExpression + "))");
        EXPECT_TRUE(result.Ok()) << qPrintable(result.Error);
        return Output.value(0);
    }
    // The undo stack behind the edit history. The tests count its steps to check that each run or
    // action adds at most one.
    QUndoStack &Stack() { return Data.History().Stack(); }
};

} // namespace

TEST(Script, ReadsTheScenario)
{
    TScriptProject p;
    // Each expected text is what print shows for JSON.stringify of the expression: zone(5) and
    // zone('1') print "undefined", so zone ids must be numbers; item('AK') finds "ak", so item
    // lookup ignores letter case.
    const std::pair<const char *, const char *> cases[] = {
        {"scenario.campaign", "\"camp\""},
        {"scenario.name", "\"s\""},
        {"scenario.zones.map(function (z) { return z.id; })", "[1,2,3,4]"},
        {"scenario.zone(5)", "undefined"},
        {"scenario.zone('1')", "undefined"},
        {"scenario.zone(3).owner", "\"Bandits\""},
        {"scenario.zone(1).location", "\"North\""},
        {"scenario.zone(1).terrain", "\"Plain\""},
        {"scenario.zone(1).picture", "\"z1.png\""},
        {"scenario.zone(1).units.novice", "3"},
        {"scenario.zone(1).mutants.master", "0"},
        {"scenario.zone(1).recruits.skilled", "0"},
        {"scenario.zone(1).activity", "0"},
        {"scenario.zone(1).unitsToBlock", "0"},
        {"scenario.zone(1).artifacts", "[]"},
        {"scenario.zone(1).icon", "{\"x\":5,\"y\":10}"},
        {"scenario.zone(1).links", "[2]"},
        {"scenario.zone(4).links", "[1]"},
        {"scenario.items.map(function (i) { return i.id; })", "[\"bread\",\"ak\"]"},
        {"scenario.item('AK').id", "\"ak\""},
        {"scenario.item('nope')", "undefined"},
        {"scenario.item('ak').title", "\"Автомат\""},
        {"scenario.item('ak').category", "\"Weapon\""},
        {"scenario.item('ak').price", "100"},
        {"scenario.item('ak').picture", "\"ak.png\""},
        {"[scenario.item('ak').level, scenario.item('ak').pvp, scenario.item('ak').pvm, scenario.item('ak').range,"
         " scenario.item('ak').ammo]",
         "[1,5,6,3,1]"},
        {"scenario.item('ak').trade('Stalkers', 'Freedom')", "true"},
        {"scenario.item('bread').trade('stalkers', 'freedom')", "false"},
        {"[scenario.item('ak').soldBy('Sidor'), scenario.item('ak').soldBy('Barman')]", "[true,false]"},
        {"scenario.factions.indexOf('Bandits') >= 0", "true"},
        {"typeof scenario.problems[0]", "\"string\""},
    };
    // Each expression is a separate run, and a failure message names the expression that failed.
    for (const auto &[expression, expected] : cases)
        EXPECT_EQ(p.Value(expression), expected) << expression;
    // Reading alone must leave no undo step and must not mark the project as changed.
    EXPECT_EQ(p.Stack().count(), 0);
    EXPECT_FALSE(p.Data.IsProjectChanged());
}

// Each assignment is read back as written and makes one step; undo puts
// back the value read before.
TEST(Script, WritesThroughTheCommands)
{
    TScriptProject p;
    // Statement is the edit, Read is the expression that checks it, and Expected is Read's JSON
    // after the edit.
    const struct {
        const char *Statement;
        const char *Read;
        const char *Expected;
    } cases[] = {
        {"scenario.zone(2).title = 'Ford'", "scenario.zone(2).title", "\"Ford\""},
        {"scenario.zone(2).owner = 'Bandits'", "scenario.zone(2).owner", "\"Bandits\""},
        {"scenario.zone(2).terrain = 'HILLS'", "scenario.zone(2).terrain", "\"hills\""},
        {"scenario.zone(2).picture = 'gfx\\\\ford.png'", "scenario.zone(2).picture", "\"gfx\\\\ford.png\""},
        {"scenario.zone(2).units.novice = 7", "scenario.zone(2).units.novice", "7"},
        {"scenario.zone(2).units = {skilled: 2, master: 1}",
         "[scenario.zone(2).units.novice, scenario.zone(2).units.skilled, scenario.zone(2).units.master]", "[3,2,1]"},
        {"scenario.zone(2).mutants.master = 4", "scenario.zone(2).mutants.master", "4"},
        {"scenario.zone(2).recruits = {veteran: 1}", "scenario.zone(2).recruits.veteran", "1"},
        {"scenario.zone(2).activity = 40", "scenario.zone(2).activity", "40"},
        {"scenario.zone(2).unitsToBlock = 12", "scenario.zone(2).unitsToBlock", "12"},
        {"scenario.zone(2).artifacts = ['high', 'low']", "scenario.zone(2).artifacts", "[\"low\",\"high\"]"},
        {"scenario.zone(2).icon = {x: 30, y: 5}", "scenario.zone(2).icon", "{\"x\":30,\"y\":5}"},
        {"scenario.zone(2).links = [1, 3]", "scenario.zone(2).links", "[1,3]"},
        {"scenario.zone(2).links = [4, 3]", "scenario.zone(2).links", "[4,3]"},
        {"scenario.zone(2).links = []", "scenario.zone(2).links", "[]"},
        {"scenario.generateLinks()", "scenario.zone(1).links.indexOf(2) >= 0", "true"},
        {"scenario.item('ak').title = 'Kalash'", "scenario.item('ak').title", "\"Kalash\""},
        {"scenario.item('ak').description = 'Rifle'", "scenario.item('ak').description", "\"Rifle\""},
        {"scenario.item('ak').group = 4", "scenario.item('ak').group", "4"},
        {"scenario.item('ak').category = 'Armor'", "scenario.item('ak').category", "\"Armor\""},
        {"scenario.item('ak').price = 250", "scenario.item('ak').price", "250"},
        {"scenario.item('ak').picture = 'gfx\\\\ak2.png'", "scenario.item('ak').picture", "\"gfx\\\\ak2.png\""},
        {"scenario.item('ak').level = 2", "scenario.item('ak').level", "2"},
        {"scenario.item('ak').pvp = 9", "scenario.item('ak').pvp", "9"},
        {"scenario.item('ak').pvm = 8", "scenario.item('ak').pvm", "8"},
        {"scenario.item('ak').range = 7", "scenario.item('ak').range", "7"},
        {"scenario.item('ak').ammo = 2", "scenario.item('ak').ammo", "2"},
        {"scenario.item('bread').setTrade('Bandits', 'Freedom', true)", "scenario.item('bread').trade('Bandits', 'Freedom')",
         "true"},
        {"scenario.item('ak').setTrade('Stalkers', null, false)", "scenario.item('ak').trade('Stalkers', 'Freedom')",
         "false"},
        {"scenario.item('bread').setSoldBy('sidor', true)", "scenario.item('bread').soldBy('Sidor')", "true"},
        {"scenario.addItem('medkit').price = 30",
         "[scenario.items.length, scenario.item('medkit') ? scenario.item('medkit').price : null]", "[3,30]"},
        {"scenario.deleteItem('Bread')", "[scenario.items.length, scenario.item('bread')]", "[1,null]"},
    };
    // Each case starts from the same document: the previous case is undone and the stack is
    // cleared, which also drops the redo step the undo left.
    for (const auto &c : cases) {
        const QString before = p.Value(c.Read);
        const TScriptResult result = p.Run(c.Statement);
        ASSERT_TRUE(result.Ok()) << c.Statement << ": " << qPrintable(result.Error);
        EXPECT_EQ(p.Value(c.Read), c.Expected) << c.Statement;
        // The whole statement, even a call such as generateLinks or addItem followed by an
        // assignment, must add exactly one step.
        EXPECT_EQ(p.Stack().count(), 1) << c.Statement;
        p.Stack().undo();
        EXPECT_EQ(p.Value(c.Read), before) << c.Statement;
        p.Stack().clear();
    }
}

// A refused value throws with a clear message, and the run changes nothing.
TEST(Script, RefusesWhatTheWindowsRefuse)
{
    TScriptProject p;
    // Snapshot of the saved files before any refused run, compared with a new snapshot at the end.
    const QMap<QString, QByteArray> saved = SavedFiles(p.Data, p.Fixture);
    const std::pair<const char *, const char *> cases[] = {
        {"scenario.zone(2).owner = 'Nobody'", "unknown faction \"Nobody\""},
        {"scenario.zone(2).units.novice = -1", "novice must not be negative"},
        {"scenario.zone(2).units.novice = 1.5", "novice must be a whole number"},
        {"scenario.zone(2).units.novice = '4'", "novice must be a whole number"},
        {"scenario.zone(2).units = {novice: 1, elite: 2}", "unknown level \"elite\""},
        {"scenario.zone(2).units = {novice: 1, skilled: -2}", "skilled must not be negative"},
        {"scenario.zone(2).links = [1, 9]", "unknown zone 9"},
        {"scenario.zone(2).links = [1, 1]", "zone 1 is twice"},
        {"scenario.zone(2).terrain = 'Lava'", "Lava"},
        {"scenario.zone(2).location = 'South'", "South"},
        {"scenario.zone(2).activity = 101", "ActiveMutantsPercent"},
        {"scenario.zone(2).artifacts = ['gold']", "unknown artifact kind \"gold\""},
        {"scenario.zone(2).icon = {x: -1, y: 0}", "outside the map"},
        {"scenario.zone(2).icon = {x: 40, y: 0}", "outside the map"},
        {"scenario.zone(2).title = 5", "title must be a string"},
        {"scenario.item('ak').price = -5", "Cost"},
        {"scenario.item('ak').level = 99", "Level"},
        {"scenario.item('ak').setTrade('Nobody', 'Freedom', true)", "unknown faction \"Nobody\""},
        {"scenario.item('ak').setTrade('Stalkers', 'Nope', true)", "unknown ideology \"Nope\""},
        {"scenario.item('ak').setSoldBy('Nobody', true)", "unknown trader \"Nobody\""},
        {"scenario.item('ak').setSoldBy('Sidor', 1)", "true or false"},
        {"scenario.addItem('AK')", "AK"},
        {"scenario.addItem('a/b')", ""},
        {"scenario.deleteItem('nope')", "unknown item \"nope\""},
        {"velmora.registerAction('x', 'Ctrl+1', 5)", "needs a function"},
    };
    for (const auto &[statement, message] : cases) {
        // Edits before the refused one go too: the run is undone whole.
        const TScriptResult result = p.Run(QString("scenario.zone(1).units.master = 9;\n") + statement);
        EXPECT_FALSE(result.Ok()) << statement;
        EXPECT_TRUE(result.Error.startsWith("t.js:2: ")) << statement << ": " << qPrintable(result.Error);
        // Only a part of the message is required, e.g. "Cost" for a negative price, so the full
        // wording can change as long as that part remains.
        EXPECT_TRUE(result.Error.contains(QString::fromUtf8(message))) << statement << ": " << qPrintable(result.Error);
        // Neither the refused edit nor the edit on line one leaves a step or a changed flag.
        EXPECT_EQ(p.Stack().count(), 0) << statement;
        EXPECT_FALSE(p.Data.IsProjectChanged()) << statement;
    }
    // Differences gives an empty text when both snapshots hold the same files with the same bytes.
    EXPECT_EQ(Differences(saved, SavedFiles(p.Data, p.Fixture)), "");
}

// One run is one step: undo puts back every file a save writes, redo
// gives the run's result again; the user's current zone stays current.
TEST(Script, OneRunIsOneStep)
{
    TScriptProject p;
    p.Data.SelectZone(2);
    const TScriptResult result = p.Run("scenario.zones.forEach(function (z) { z.units.novice = 10 + z.id; });\n"
                                       "scenario.zone(1).links = [2, 3];\n"
                                       "scenario.item('ak').price = 1;\n"
                                       "console.log('done', 4, {a: 1});");
    ASSERT_TRUE(result.Ok()) << qPrintable(result.Error);
    // console.log joins its arguments with single spaces and writes an object as JSON.
    EXPECT_EQ(p.Output, QStringList {"done 4 {\"a\":1}"});
    EXPECT_EQ(p.Stack().count(), 1);
    EXPECT_EQ(p.Stack().undoText(), "Script t.js");
    EXPECT_EQ(p.Data.pbsZoneInfo.ItemIndex(), 2);
    // Checks undo and redo of the single step against the saved files.
    ExpectUndoAndRedoExact(p.Data, p.Fixture);
}

// A run that fails before it edits leaves the steps to redo; one that
// fails after leaves no step; a saved state stays the saved one.
TEST(Script, FailedRunKeepsTheHistory)
{
    TScriptProject p;
    const QString activity = p.Value("scenario.zone(3).activity");
    p.Data.SelectZone(0);
    // Pushes and then undoes one command, so the stack holds a step to redo before any script
    // runs.
    ASSERT_EQ(p.Data.History().Push(new TSetOwnerCommand(p.Data, "Bandits")), "");
    p.Stack().undo();
    ASSERT_TRUE(p.Stack().canRedo());
    EXPECT_EQ(p.Run("var x = 1;\nnosuch();").Error, "t.js:2: ReferenceError: nosuch is not defined");
    EXPECT_TRUE(p.Stack().canRedo());
    // The message of a thrown Error is given without its type name, while a ReferenceError above
    // keeps its type name.
    EXPECT_EQ(p.Run("scenario.zone(3).activity = 20;\nthrow new Error('mine');").Error, "t.js:2: mine");
    EXPECT_EQ(p.Run("scenario.zone(3).activity = 20;\n\nthrow 'a string';").Error, "t.js:3: a string");
    // A run that edited and then failed leaves no step at all, not even the earlier one to redo,
    // yet the stack stays clean.
    EXPECT_EQ(p.Stack().count(), 0);
    EXPECT_TRUE(p.Stack().isClean());
    EXPECT_FALSE(p.Data.IsProjectChanged());
    EXPECT_EQ(p.Value("scenario.zone(3).activity"), activity);
}

// The time limit stops a loop that never calls the API; Interrupt stops
// one that does (as the Stop button, called while the run is busy). The
// document is as before either way.
TEST(Script, InterruptLeavesTheDocumentAsItWas)
{
    TScriptProject p;
    const QMap<QString, QByteArray> before = SavedFiles(p.Data, p.Fixture);
    // A 200 ms limit appears in the message as "0.2 s"; the first line's edit must be discarded
    // with the rest of the run.
    p.Runner.SetTimeout(200);
    TScriptResult result = p.Run("scenario.zone(1).units.skilled = 8;\nwhile (true) {}");
    EXPECT_TRUE(result.Interrupted);
    EXPECT_TRUE(result.Error.startsWith("t.js:")) << qPrintable(result.Error);
    EXPECT_TRUE(result.Error.contains("interrupted after 0.2 s")) << qPrintable(result.Error);
    EXPECT_EQ(p.Stack().count(), 0);

    // With the limit at 0, the loop below ends only through Interrupt, which the ": stopped"
    // ending checks.
    p.Runner.SetTimeout(0);
    int busy = 0;
    // The second call of OnBusy calls Interrupt from inside the run, after the loop has already
    // made edits.
    p.Runner.OnBusy = [&] {
        if (++busy == 2)
            p.Runner.Interrupt();
    };
    result = p.Run("for (var n = 0; ; ++n) scenario.zone(1 + n % 4).units.novice = n % 50;");
    EXPECT_TRUE(result.Interrupted);
    EXPECT_TRUE(result.Error.endsWith(": stopped")) << qPrintable(result.Error);
    EXPECT_EQ(p.Stack().count(), 0);
    EXPECT_EQ(Differences(before, SavedFiles(p.Data, p.Fixture)), "");

    // The engine runs again afterwards.
    p.Runner.OnBusy = nullptr;
    // The first zone's novice count is back to the 3 it was opened with, and the engine still
    // evaluates.
    EXPECT_EQ(p.Value("scenario.zone(1).units.novice"), "3");
}

// What a script edits is saved byte for byte as the same edits made
// through the commands, as the windows make them.
TEST(Script, SavesAsTheWindowsEdits)
{
    // Two separate projects, each built and destroyed inside its own block: one edited by a
    // script, the other by the same edits pushed as commands.
    QMap<QString, QByteArray> byScript, byCommands;
    {
        TScriptProject p;
        const TScriptResult result = p.Run("var z = scenario.zone(2);\n"
                                           "z.title = 'Ford'; z.owner = 'Bandits'; z.units.veteran = 5;\n"
                                           "z.links = [1, 3, 4];\n"
                                           "scenario.item('ak').price = 120;\n"
                                           "scenario.item('bread').setSoldBy('Sidor', true);");
        ASSERT_TRUE(result.Ok()) << qPrintable(result.Error);
        byScript = SavedFiles(p.Data, p.Fixture);
    }
    {
        TProjectFixture fixture(false);
        TMainData data;
        fixture.Start();
        OpenProject(data, "camp", "s");
        TEditHistory &history = data.History();
        // Index 1 is the zone the script calls zone(2); the byte comparison at the end depends on
        // both sides editing the same zone.
        data.SelectZone(1);
        ASSERT_EQ(history.Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, "Title", "Ford")), "");
        ASSERT_EQ(history.Push(new TSetOwnerCommand(data, "Bandits")), "");
        ASSERT_EQ(history.Push(new TSetZoneFieldCommand(data, data.pbsZoneDataTroops, "V3", 5)), "");
        for (int area : {3, 1, 3, 4}) // zone 2 links to 3: out, then the three in, as Ctrl-clicks
            history.Push(new TToggleLinkCommand(data, area));
        SelectItem(data, "ak");
        ASSERT_EQ(history.Push(new TSetItemFieldCommand(data, "Cost", 120)), "");
        SelectItem(data, "bread");
        // The trader is passed by its position in the trader list, while the script passes its
        // name.
        history.Push(new TSetTraderTradeCommand(data, data.Traders().indexOf("Sidor"), true));
        byCommands = SavedFiles(data, fixture);
    }
    EXPECT_EQ(Differences(byScript, byCommands), "");
}

// Scripts reach the scenario only through the API.
TEST(Script, HasNoWayOut)
{
    TScriptProject p;
    EXPECT_EQ(p.Value("[typeof require, typeof Qt, typeof XMLHttpRequest, typeof process, typeof importScripts]"),
              "[\"undefined\",\"undefined\",\"undefined\",\"undefined\",\"undefined\"]");
    // Module syntax is refused, so a script cannot import anything.
    const TScriptResult result = p.Run("import fs from 'fs';");
    EXPECT_FALSE(result.Ok());
}

// An action a script registered runs later, as a step of its own; one that
// throws leaves nothing.
TEST(Script, RegisteredActionsRunAsOneStepEach)
{
    TScriptProject p;
    QStringList actions;
    // Records each registration as "index title shortcut"; an empty shortcut leaves a trailing
    // space.
    p.Runner.OnActionRegistered = [&](int AIndex, const QString &ATitle, const QString &AShortcut) {
        actions.append(QString("%1 %2 %3").arg(AIndex).arg(ATitle, AShortcut));
    };
    const TScriptResult result = p.Run(
        "velmora.registerAction('More', 'Ctrl+Shift+M', function () {\n"
        "    scenario.zones.forEach(function (z) { z.units.novice += 1; });\n"
        "});\n"
        "velmora.registerAction('Fail', '', function () { scenario.zone(1).units.novice = 0; throw 'no'; });");
    ASSERT_TRUE(result.Ok()) << qPrintable(result.Error);
    // Indexes count from 0 in the order of registration.
    EXPECT_EQ(actions, (QStringList {"0 More Ctrl+Shift+M", "1 Fail "}));
    // Registering an action runs nothing in the document and adds no step.
    EXPECT_EQ(p.Stack().count(), 0);
    ASSERT_TRUE(p.Runner.RunAction(0).Ok());
    // Action 0 adds 1 to each zone's novice count: zones 1 and 4 go from 3 to 4.
    EXPECT_EQ(p.Value("[scenario.zone(1).units.novice, scenario.zone(4).units.novice]"), "[4,4]");
    EXPECT_EQ(p.Stack().count(), 1);
    // Action 1 sets a count to 0 and then throws "no". Its edit is dropped, the count stays 4, and
    // the stack keeps only action 0's step.
    EXPECT_TRUE(p.Runner.RunAction(1).Error.endsWith(": no"));
    EXPECT_EQ(p.Value("scenario.zone(1).units.novice"), "4");
    EXPECT_EQ(p.Stack().count(), 1);
}
