// A script setting units.novice on every zone of the large generated
// scenario (about 3000 zones), as one step, against the same edits pushed
// as commands from C++ in one macro. Each run is undone before the next, so
// every one changes each zone.
#include "BenchPeers.h"
#include "LargeScenario.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ZoneCommands.h"
#include "script/ScriptRunner.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    TMainData project;
    project.LoadProject(large.Campaign, large.Scenario);
    project.SetAllActive(true);
    const int zones = int(project.Scenario()->GetZonesList().size());
    std::printf("Scenario %s\\%s: %d zones\n", qPrintable(large.Campaign), qPrintable(large.Scenario), zones);
    // Both timed loops below use this as the step between runs. clear() empties the stack after
    // the undo, so the script's check that the stack holds exactly one step sees only its own run.
    QUndoStack &stack = project.History().Stack();
    auto undo = [&] {
        stack.undo();
        stack.clear();
    };

    const double commands = BestOfRuns(
        5,
        [&](int ARun) {
            // The macro gathers all pushes into one step, like the script's single step. The value
            // 1000 + ARun differs per run, so every push changes its zone.
            TEditHistory::TMacro macro(project.History(), QStringLiteral("bench"));
            for (int zone = 0; zone < zones; ++zone) {
                // The command is given no zone number, so each zone is selected before its command
                // is pushed.
                project.SelectZone(zone);
                project.History().Push(
                    new TSetZoneFieldCommand(project, project.pbsZoneDataTroops, QStringLiteral("V1"), 1000 + ARun));
            }
        },
        undo);

    TScriptRunner runner(project);
    bool failed = false;
    const double script = BestOfRuns(
        5,
        [&](int ARun) {
            // n is fixed per run: run 0 writes 1000 and run 3 writes 1003, never the value the
            // previous, undone run left.
            const TScriptResult result = runner.Run(
                QStringLiteral("var n = %1;\n"
                               "scenario.zones.forEach(function (zone) { zone.units.novice = n; });")
                    .arg(1000 + ARun),
                QStringLiteral("bench.js"));
            if (!result.Ok()) {
                std::fprintf(stderr, "%s\n", qPrintable(result.Error));
                failed = true;
            }
            // Exactly one entry shows that the whole forEach became one undoable step.
            if (stack.count() != 1)
                failed = true;
        },
        undo);
    if (failed)
        return 1;
    std::printf("Every zone's units.novice: commands from C++ %.1f ms, script %.1f ms\n", commands * 1e3,
                script * 1e3);
    // For example, a script at 30 ms against commands at 12 ms gives 2.5, within the goal.
    PrintRatio("Script setting units.novice on every zone vs the same commands from C++", script / commands,
               "goal <= 3x");
    return 0;
}
