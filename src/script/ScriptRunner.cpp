#include "script/ScriptRunner.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "scenario/CampaignController.h"
#include "script/ScriptObjects.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJSEngine>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// console.log, console.info ... and print: their arguments as text, objects
// as JSON, one line per call, through the native writer only.
const char ConsoleSetUp[] = R"((function (out) {
    var text = function (value) {
        if (typeof value === 'string') return value;
        if (value !== null && typeof value === 'object' && !(value instanceof Error)
            && typeof value.toString === 'function' && value.toString !== Object.prototype.toString
            && !Array.isArray(value)) return String(value);
        try { var json = JSON.stringify(value); if (json !== undefined) return json; } catch (e) {}
        return String(value);
    };
    var write = function () { out.write(Array.prototype.map.call(arguments, text).join(' ')); };
    var global = Function('return this')();
    global.console = { log: write, info: write, warn: write, error: write, debug: write };
    global.print = write;
}))";

QString StepText(const QString &AFileName)
{
    return QCoreApplication::translate("TScriptRunner", "Script %1").arg(QFileInfo(AFileName).fileName());
}

} // namespace

struct TScriptRunner::TPrivate {
    TMainData &Data;
    QJSEngine Engine;
    TScriptContext Context;
    TScriptOutput *Output = nullptr;
    TScriptVelmora *Velmora = nullptr;
    QVariantMap Args;
    QString FileName;
    int Timeout = 0;
    bool Running = false;
    std::atomic<bool> Stopped {false};
    bool SetUp = false;
    // Held for the engine's life: the engine keeps the values C++ holds on
    // pages it maps and unmaps as they fill and empty; one value that stays
    // keeps a page, so the values each API call returns do not map and unmap
    // one every call (twenty times slower).
    QJSValue Pin;

    explicit TPrivate(TMainData &AData) : Data(AData), Context {AData, Engine, {}, {}, {}, {}} {}
    void Prepare(TScriptRunner &ARunner);
    // ARun gives the value and fills the stack trace when it threw.
    TScriptResult Call(const std::function<QJSValue(QStringList *)> &ARun, const QString &AStep);
};

void TScriptRunner::TPrivate::Prepare(TScriptRunner &ARunner)
{
    if (SetUp)
        return;
    SetUp = true;
    Pin = Engine.newObject();
    QJSValue global = Engine.globalObject();
    const TCampaignController &campaign = CampaignController();
    global.setProperty(QStringLiteral("scenario"),
                       Engine.newQObject(new TScriptScenario(Context, campaign.CampaignName(), campaign.ScenarioName())));
    Velmora = new TScriptVelmora(Context, Args);
    Velmora->OnRegistered = [&ARunner](int AIndex, const QString &ATitle, const QString &AShortcut) {
        if (ARunner.OnActionRegistered)
            ARunner.OnActionRegistered(AIndex, ATitle, AShortcut);
    };
    global.setProperty(QStringLiteral("velmora"), Engine.newQObject(Velmora));
    Output = new TScriptOutput;
    Output->OnOutput = [&ARunner](const QString &AText) {
        if (ARunner.OnOutput)
            ARunner.OnOutput(AText);
    };
    Engine.evaluate(QLatin1String(ConsoleSetUp)).call({Engine.newQObject(Output)});
    Context.OnBusy = [&ARunner] {
        if (ARunner.OnBusy)
            ARunner.OnBusy();
    };
}

TScriptResult TScriptRunner::TPrivate::Call(const std::function<QJSValue(QStringList *)> &ARun, const QString &AStep)
{
    TScriptResult result;
    if (Running) {
        result.Error = QStringLiteral("%1: a script is running already").arg(FileName);
        return result;
    }
    if (!Data.IsProjectLoaded() || Data.Scenario() == nullptr) {
        result.Error = QStringLiteral("%1: no scenario is open").arg(FileName);
        return result;
    }
    Running = true;
    Stopped = false;
    Engine.setInterrupted(false);
    Context.SinceBusy.start();
    // What the user had current: the commands make each zone and item they
    // touch current, the run's end gives the user's back.
    const int zone = Data.pbsZoneInfo.ItemIndex();
    const QString item = Data.ProductInfo() ? Data.ProductInfo()->FIdentificator : QString();

    // The watchdog: the engine stops at its next instruction.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog;
    if (Timeout > 0)
        watchdog = std::thread([&] {
            std::unique_lock lock(mutex);
            if (!done.wait_for(lock, std::chrono::milliseconds(Timeout), [&] { return finished; }))
                Engine.setInterrupted(true);
        });

    QJSValue value;
    {
        TEditHistory::TMacro macro(Data.History(), AStep);
        QStringList trace;
        value = ARun(&trace);
        {
            std::lock_guard lock(mutex);
            finished = true;
        }
        done.notify_all();
        if (watchdog.joinable())
            watchdog.join();
        result.Interrupted = Engine.isInterrupted();
        // A thrown value that is no Error shows only in the trace.
        const bool thrown = value.isError() || !trace.isEmpty();
        if (thrown || result.Interrupted) {
            macro.Cancel();
            int line = value.property(QStringLiteral("lineNumber")).toInt();
            if (!value.isError() && !trace.isEmpty())
                line = trace.first().section(QLatin1Char(':'), 1, 1).toInt();
            // The API's own errors say what is wrong; the engine's keep their kind.
            const QString name = value.property(QStringLiteral("name")).toString();
            QString message = value.isError() && name == QLatin1String("Error")
                                  ? value.property(QStringLiteral("message")).toString()
                                  : value.toString();
            if (result.Interrupted)
                message = Stopped ? QStringLiteral("stopped")
                                  : QStringLiteral("interrupted after %1 s").arg(Timeout / 1000.0);
            result.Error = QStringLiteral("%1:%2: %3").arg(FileName).arg(line).arg(message);
        }
    }
    Engine.setInterrupted(false);
    if (Data.pbsZoneInfo.ItemIndex() != zone && zone < Data.pbsZoneInfo.ItemCount())
        Data.SelectZone(zone);
    if (!item.isEmpty() && Data.Scenario()->FindGoods(item) != nullptr && Data.pbsProductInfo.RowOf(Data.Scenario()->FindGoods(item)) >= 0)
        Data.pbsProductInfo.SetItemIndex(Data.pbsProductInfo.RowOf(Data.Scenario()->FindGoods(item)));
    Running = false;
    return result;
}

TScriptRunner::TScriptRunner(TMainData &AData) : d(std::make_unique<TPrivate>(AData))
{
}

TScriptRunner::~TScriptRunner() = default;

void TScriptRunner::SetArgs(const QVariantMap &AArgs)
{
    d->Args = AArgs;
}

void TScriptRunner::SetTimeout(int AMilliseconds)
{
    d->Timeout = qMax(0, AMilliseconds);
}

int TScriptRunner::Timeout() const
{
    return d->Timeout;
}

TScriptResult TScriptRunner::RunFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TScriptResult result;
        result.Error = QStringLiteral("%1:0: cannot read the script: %2").arg(AFileName, file.errorString());
        return result;
    }
    return Run(QString::fromUtf8(file.readAll()), AFileName);
}

TScriptResult TScriptRunner::Run(const QString &ASource, const QString &AFileName)
{
    d->FileName = AFileName;
    d->Prepare(*this);
    return d->Call([&](QStringList *ATrace) { return d->Engine.evaluate(ASource, AFileName, 1, ATrace); },
                   StepText(AFileName));
}

TScriptResult TScriptRunner::RunAction(int AIndex)
{
    if (d->Velmora == nullptr || AIndex < 0 || AIndex >= d->Velmora->Actions.size()) {
        TScriptResult result;
        result.Error = QStringLiteral("%1:0: no such action").arg(d->FileName);
        return result;
    }
    // Called through a wrapper, so that a thrown value that is no Error
    // still reads as an error.
    QJSValue wrapper = d->Engine.evaluate(QStringLiteral(
        "(function (f) { try { f(); } catch (e) { if (e instanceof Error) throw e; throw new Error(String(e)); } })"));
    const QJSValue function = d->Velmora->Actions[AIndex];
    return d->Call([&](QStringList *) { return wrapper.call({function}); }, StepText(d->FileName));
}

void TScriptRunner::Interrupt()
{
    d->Stopped = true;
    d->Engine.setInterrupted(true);
}

bool TScriptRunner::Running() const
{
    return d->Running;
}

const QString &TScriptRunner::FileName() const
{
    return d->FileName;
}
