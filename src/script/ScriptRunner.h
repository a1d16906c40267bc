#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class TMainData;

// How a run ended: Error is "" on success, else "SCRIPT:LINE: message".
struct TScriptResult {
    QString Error;
    bool Interrupted = false;
    bool Ok() const { return Error.isEmpty(); }
};

// One script over the open scenario, in its own JavaScript engine: the
// globals `scenario`, `velmora`, `console` and `print`, nothing that reaches
// files, processes or the network. A run is one step of the edit history;
// a run that fails or is interrupted leaves the document as it was. The
// engine stays after the run, so the functions a script registered as
// actions can run later. Runs on the thread that owns the document.
class TScriptRunner
{
public:
    explicit TScriptRunner(TMainData &AData);
    ~TScriptRunner();
    TScriptRunner(const TScriptRunner &) = delete;
    TScriptRunner &operator=(const TScriptRunner &) = delete;

    // What console.log and print write, one call per line.
    std::function<void(const QString &)> OnOutput;
    // velmora.registerAction(title, shortcut, function): AIndex names the
    // action for RunAction.
    std::function<void(int AIndex, const QString &ATitle, const QString &AShortcut)> OnActionRegistered;
    // Called now and then while a run calls the API (about every 50 ms), so
    // a window can process its events (a Stop button); it must not edit.
    std::function<void()> OnBusy;

    // velmora.args.
    void SetArgs(const QVariantMap &AArgs);
    // The longest a run may take, in milliseconds (0: no limit).
    void SetTimeout(int AMilliseconds);
    int Timeout() const;

    // Reads and runs a file; the step is named after it.
    TScriptResult RunFile(const QString &AFileName);
    TScriptResult Run(const QString &ASource, const QString &AFileName);
    // Runs the function registered as action AIndex, as one step.
    TScriptResult RunAction(int AIndex);
    // Stops the run at once (from any thread); the run ends interrupted.
    void Interrupt();
    bool Running() const;
    const QString &FileName() const;

private:
    struct TPrivate;
    std::unique_ptr<TPrivate> d;
};
