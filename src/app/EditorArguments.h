#pragma once

#include <QString>
#include <QStringList>

// The editor's command line: velmora-editor [switches] [CAMPAIGN SCENARIO].
// Switches take one value each; "--screenshots DIR" (for reviews and the
// README) opens the scenario, writes a picture of every window into DIR and
// quits. "--language en|ru|system" speaks that language for this run in
// place of the one chosen in View > Language.
struct TEditorArguments {
    QStringList StartUp; // program name and the start-up switches with their values
    QString Campaign;
    QString Scenario;
    QString ScreenshotFolder;
    QString Language;    // empty: the saved choice
    bool Help = false;    // --help: print the usage and stop
    bool Version = false; // --version
    QString Error;        // not empty: the command line cannot be used
};

TEditorArguments ParseEditorArguments(const QStringList &AArguments);
extern const char *const EditorUsageText;
