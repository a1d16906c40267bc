/*
 * Builds the Scripts menu and its console dock on the map window, lists the .js files of the
 * scripts folder as actions above FListEnd, and runs scripts through a TScriptRunner made per run.
 * RunFile keeps a runner, with the menu actions it registered, in FLoaded only when it registered
 * any. Every run, of a file or of such an action, goes through Run, which sets the time limit and
 * the output, sets FRunning, installs the application-wide event filter and blocks the window's
 * direct-child notifiers, then undoes all of it at the end, also when the run throws.
 */
#include "windows/ScriptsMenu.h"

#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "shell/FolderPlan.h"
#include "windows/TMapEditorForm.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char TimeLimitKey[] = "Scripts/TimeLimit";
constexpr int DefaultTimeLimit = 10;

// The event types eventFilter swallows while a script runs; Close is among them, so no window is
// closed under a run.
bool IsUserInput(QEvent::Type AType)
{
    switch (AType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

TScriptsMenu::TScriptsMenu(TMapEditorForm &AForm, QMenuBar &AMenuBar) : QObject(&AForm), FForm(AForm)
{
    mmScripts = new QMenu(tr("Scripts"), &AForm);
    mmScripts->setObjectName(QStringLiteral("mmScripts"));
    mmScripts->setAccessibleName(mmScripts->title());
    // Before Help, which stays last.
    QAction *help = nullptr;
    // The last menu named mmHelp wins; with none, help stays null and insertMenu appends Scripts
    // at the end.
    for (QAction *action : AMenuBar.actions())
        if (action->menu() && action->menu()->objectName() == QLatin1String("mmHelp"))
            help = action;
    AMenuBar.insertMenu(help, mmScripts);

    // Everything above this separator is the script list: file entries and registered actions are
    // inserted before it, and Rebuild's deletion stops at it.
    FListEnd = mmScripts->addSeparator();
    aRunScript = mmScripts->addAction(tr("Run script..."), this, &TScriptsMenu::ChooseAndRun);
    aRunScript->setObjectName(QStringLiteral("aRunScript"));
    aTimeLimit = mmScripts->addAction(tr("Time limit..."), this, &TScriptsMenu::AskTimeLimit);
    aTimeLimit->setObjectName(QStringLiteral("aScriptTimeLimit"));

    FDock = new QDockWidget(tr("Script console"), &AForm);
    FDock->setObjectName(QStringLiteral("dockScriptConsole"));
    auto *panel = new QWidget(FDock);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    FOutput = new QPlainTextEdit(panel);
    FOutput->setReadOnly(true);
    FOutput->setObjectName(QStringLiteral("scriptOutput"));
    FOutput->setAccessibleName(tr("Script output"));
    layout->addWidget(FOutput);
    auto *buttons = new QHBoxLayout;
    FStop = new QPushButton(tr("Stop"), panel);
    FStop->setObjectName(QStringLiteral("scriptStop"));
    FStop->setAccessibleName(FStop->text());
    FStop->setEnabled(false);
    auto *clear = new QPushButton(tr("Clear"), panel);
    clear->setAccessibleName(clear->text());
    buttons->addWidget(FStop);
    buttons->addWidget(clear);
    buttons->addStretch();
    layout->addLayout(buttons);
    FDock->setWidget(panel);
    AForm.addDockWidget(Qt::BottomDockWidgetArea, FDock);
    FDock->hide();
    mmScripts->addAction(FDock->toggleViewAction());
    // Only a request: Run's end clears FRunning and disables the button once the runner returns.
    connect(FStop, &QPushButton::clicked, this, [this] {
        if (FRunning)
            FRunning->Interrupt();
    });
    connect(clear, &QPushButton::clicked, FOutput, &QPlainTextEdit::clear);

    FWatcher = new QFileSystemWatcher(this);
    const QString folder = ScriptsFolder();
    // Without a user folder nothing is watched, and Rebuild lists no scripts.
    if (!folder.isEmpty())
        FWatcher->addPath(folder);
    connect(FWatcher, &QFileSystemWatcher::directoryChanged, this, &TScriptsMenu::Rebuild);
    Rebuild();
}

TScriptsMenu::~TScriptsMenu() = default;

QString TScriptsMenu::ScriptsFolder()
{
    // Rebuild and the constructor take an empty result as no scripts folder.
    if (UserFolder().isEmpty())
        return QString();
    const QString folder = UserFolder() + QStringLiteral("scripts");
    // Made on every call when missing, since the watcher can only watch a folder that exists.
    QDir().mkpath(folder);
    return folder;
}

int TScriptsMenu::TimeLimit()
{
    const int seconds = QSettings().value(QLatin1String(TimeLimitKey), DefaultTimeLimit).toInt();
    // A stored 0, a negative number or text that is no number (toInt gives 0) falls back to 10.
    return seconds > 0 ? seconds : DefaultTimeLimit;
}

void TScriptsMenu::Rebuild()
{
    // Only the file entries carry "scriptFile"; the actions scripts registered sit above FListEnd
    // too and stay.
    for (QAction *action : mmScripts->actions()) {
        if (action == FListEnd)
            break;
        if (action->property("scriptFile").isValid())
            delete action;
    }
    const QString folder = ScriptsFolder();
    if (folder.isEmpty())
        return;
    const QFileInfoList scripts =
        QDir(folder).entryInfoList({QStringLiteral("*.js")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &script : scripts) {
        // The name without the last suffix: "my.tool.js" shows as "my.tool".
        auto *action = new QAction(script.completeBaseName(), mmScripts);
        action->setProperty("scriptFile", script.absoluteFilePath());
        const QString path = script.absoluteFilePath();
        connect(action, &QAction::triggered, this, [this, path] { RunFile(path); });
        mmScripts->insertAction(FListEnd, action);
    }
}

void TScriptsMenu::ChooseAndRun()
{
    const QString file =
        UserDialogs().OpenFileName(&FForm, tr("Run script"), ScriptsFolder(), tr("Scripts (*.js);;All files (*)"));
    if (!file.isEmpty())
        RunFile(file);
}

void TScriptsMenu::AskTimeLimit()
{
    const std::optional<QString> answer = UserDialogs().AskText(
        &FForm, tr("Time limit"), tr("Stop a script after this many seconds:"), QString::number(TimeLimit()));
    bool ok = false;
    // Cancel, text that is no number, zero and negatives leave the setting as it was; " 30 " is
    // trimmed and stored as 30.
    const int seconds = answer ? answer->trimmed().toInt(&ok) : 0;
    if (ok && seconds > 0)
        QSettings().setValue(QLatin1String(TimeLimitKey), seconds);
}

bool TScriptsMenu::RunFile(const QString &AFileName)
{
    // One run at a time: a call while FRunning is set returns false without running anything.
    if (FRunning)
        return false;
    if (!FForm.Data().IsProjectLoaded()) {
        UserDialogs().Warn(&FForm, tr("Scripts"), tr("Open a scenario first."));
        return false;
    }
    // Absolute, so the same script reached through another relative path matches its FLoaded
    // entry.
    const QString file = QFileInfo(AFileName).absoluteFilePath();
    // A script run again replaces the actions it registered before.
    for (auto it = FLoaded.begin(); it != FLoaded.end(); ++it)
        if (it->Runner->FileName() == file) {
            for (QAction *action : it->Actions)
                delete action;
            // Erasing destroys the old runner; the break is needed since erase invalidates the
            // iterator, and a file has at most one entry because every run removes the earlier one
            // first.
            FLoaded.erase(it);
            break;
        }
    auto runner = std::make_unique<TScriptRunner>(FForm.Data());
    TLoaded loaded;
    TScriptRunner *raw = runner.get();
    // The hook captures the local loaded by reference, so it may fire only inside the Run call
    // below; it is cleared once the runner is kept.
    runner->OnActionRegistered = [this, raw, &loaded](int AIndex, const QString &ATitle, const QString &AShortcut) {
        auto *action = new QAction(ATitle, mmScripts);
        action->setShortcut(QKeySequence(AShortcut));
        // An application shortcut, and also an action of the form, so the script's key works while
        // any window of the program is active.
        action->setShortcutContext(Qt::ApplicationShortcut);
        mmScripts->insertAction(FListEnd, action);
        FForm.addAction(action);
        // raw stays valid while the FLoaded entry owning the runner lives, and that entry's
        // removal deletes this action with it.
        connect(action, &QAction::triggered, this, [this, raw, AIndex] {
            Run(*raw, [raw, AIndex] { return raw->RunAction(AIndex); });
        });
        loaded.Actions.push_back(action);
    };
    const bool ok = Run(*runner, [raw, file] { return raw->RunFile(file); });
    // A failed run still keeps the actions registered before the failure; a script that registered
    // none is dropped with its runner when this call returns.
    if (!loaded.Actions.empty()) {
        loaded.Runner = std::move(runner);
        FLoaded.push_back(std::move(loaded));
        // Actions registered later run on the runner kept.
        FLoaded.back().Runner->OnActionRegistered = nullptr;
    }
    return ok;
}

bool TScriptsMenu::Run(TScriptRunner &ARunner, const std::function<TScriptResult()> &ARun)
{
    // Seconds to milliseconds: the default 10 gives 10000.
    ARunner.SetTimeout(TimeLimit() * 1000);
    ARunner.OnOutput = [this](const QString &AText) { Write(AText); };
    // The runner calls this while busy; the filter installed below keeps all input but the Stop
    // button's away from the window.
    ARunner.OnBusy = [] { QCoreApplication::processEvents(); };
    FRunning = &ARunner;
    FStop->setEnabled(true);
    qApp->installEventFilter(this);
    // The map follows the current zone, which each edit of a run makes the
    // zone it touches: the window's own notifications wait for the end,
    // when the zone the user had is current again.
    std::vector<std::unique_ptr<QSignalBlocker>> blocked;
    const QList<TMainDataNotifier *> notifiers =
        FForm.findChildren<TMainDataNotifier *>(QString(), Qt::FindDirectChildrenOnly);
    for (TMainDataNotifier *notifier : notifiers)
        blocked.push_back(std::make_unique<QSignalBlocker>(notifier));
    // Called on return and when ARun throws, so neither the filter nor the blockers outlive the
    // run.
    const auto end = [&] {
        // The blockers are released first, so the signals emitted below reach their receivers.
        blocked.clear();
        for (TMainDataNotifier *notifier : notifiers) {
            Q_EMIT notifier->zoneScroll();
            Q_EMIT notifier->projectChanged();
        }
        qApp->removeEventFilter(this);
        FRunning = nullptr;
        FStop->setEnabled(false);
    };
    TScriptResult result;
    try {
        result = ARun();
    } catch (...) {
        end();
        throw;
    }
    end();
    // After end, so the error Finish writes is shown with the window taking input again.
    return Finish(ARunner, result);
}

bool TScriptsMenu::Finish(TScriptRunner &, const TScriptResult &AResult)
{
    if (AResult.Ok())
        return true;
    Write(AResult.Error);
    FDock->show();
    return false;
}

void TScriptsMenu::Write(const QString &AText)
{
    FOutput->appendPlainText(AText);
    if (!FDock->isVisible())
        FDock->show();
}

QString TScriptsMenu::ConsoleText() const
{
    return FOutput->toPlainText();
}

bool TScriptsMenu::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Only the Stop button takes input while a script runs. The window
    // system's windows pass their input on to the widgets, which are
    // filtered then; shortcuts arrive at their actions.
    if (FRunning && IsUserInput(AEvent->type()) && AWatched != FStop &&
        (AWatched->isWidgetType() || qobject_cast<QAction *>(AWatched)))
        return true;
    return QObject::eventFilter(AWatched, AEvent);
}
