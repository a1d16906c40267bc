#pragma once

#include "script/ScriptRunner.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDockWidget;
class QFileSystemWatcher;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class TMapEditorForm;

// The "Scripts" menu of the map window: the scripts of the user folder's
// "scripts" folder (re-read when it changes), "Run script..." for any
// file, the actions scripts register, and the console dock with the output,
// the errors and the Stop button. A part of the map window.
//
// A script runs on the GUI thread, which owns the document. While it runs,
// the window processes its events every 50 ms of API calls, so the Stop
// button can be pressed; every other click, key and close is swallowed
// until the run ends, so the user never edits under a script. A script
// that never calls the API is stopped by the time limit alone.
class TScriptsMenu : public QObject
{
    Q_OBJECT

public:
    TScriptsMenu(TMapEditorForm &AForm, QMenuBar &AMenuBar);
    ~TScriptsMenu() override;

    // Runs the script file; false when it failed (its error is in the console).
    bool RunFile(const QString &AFileName);
    QMenu &Menu() const { return *mmScripts; }
    QDockWidget &Console() const { return *FDock; }
    QString ConsoleText() const;
    // The user folder's scripts, made when missing.
    static QString ScriptsFolder();
    // The time limit of a run in seconds (QSettings "Scripts/TimeLimit", default 10).
    static int TimeLimit();

private:
    void Rebuild();
    void ChooseAndRun();
    void AskTimeLimit();
    bool Finish(TScriptRunner &ARunner, const TScriptResult &AResult);
    bool Run(TScriptRunner &ARunner, const std::function<TScriptResult()> &ARun);
    void Write(const QString &AText);
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

    TMapEditorForm &FForm;
    QMenu *mmScripts;
    QAction *aRunScript, *aTimeLimit, *FListEnd;
    QDockWidget *FDock;
    QPlainTextEdit *FOutput;
    QPushButton *FStop;
    QFileSystemWatcher *FWatcher;
    // Scripts that registered actions stay loaded, with their actions.
    struct TLoaded {
        std::unique_ptr<TScriptRunner> Runner;
        std::vector<QAction *> Actions;
    };
    std::vector<TLoaded> FLoaded;
    TScriptRunner *FRunning = nullptr;
};
