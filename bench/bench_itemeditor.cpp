// The item editor on the large generated scenario (1500 goods, 40 factions
// with 8 ideologies, 20 traders): a character typed into the filter, until
// the list, the fields and the trade tables have caught up and the window
// was painted, against the goods adapter's filter alone (no window), in the
// same run; and a change of the current item (tree, traders and fields
// refreshed and painted) per 100 faction-ideology nodes.
#include "BenchPeers.h"
#include "editor/MainData.h"
#include "shell/StartUp.h"
#include "windows/FixedControls.h"
#include "windows/TItemEditorForm.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Best time of a run of ARepeats calls, in seconds per call.
double Best(const std::function<void()> &AWork, int ARepeats = 10, int ARuns = 5)
{
    double best = 1e9;
    for (int run = 0; run < ARuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < ARepeats; ++i)
            AWork();
        best = std::min(best, timer.nsecsElapsed() / 1e9 / ARepeats);
    }
    return best;
}

// The filter texts one typing pass goes through: a word typed, then erased.
const QString Word = QStringLiteral("rif");

// Turns of adapter and window measurements.
const int Rounds = 8;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("Generating the large scenario...\n");
    std::fflush(stdout);
    QProcess generator;
    generator.start(QString::fromUtf8(VELMORA_DEMO_DATA), {dir.path(), QStringLiteral("--large")});
    if (!generator.waitForFinished(900000) || generator.exitCode() != 0) {
        std::fprintf(stderr, "generator failed: %s\n", generator.readAllStandardError().constData());
        return 1;
    }
    const QString data = dir.filePath(QStringLiteral("data"));
    StartUp({QStringLiteral("bench"), QStringLiteral("/data"), data, QStringLiteral("/documents"),
             dir.filePath(QStringLiteral("docs"))},
            dir.path());
    QString campaign, scenario;
    {
        QDirIterator it(data + QStringLiteral("/campanings"), QDir::Dirs | QDir::NoDotAndDotDot);
        while (campaign.isEmpty() && it.hasNext()) {
            const QString folder = it.next();
            const QStringList scenarios = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
            if (!scenarios.isEmpty()) {
                campaign = QFileInfo(folder).fileName();
                scenario = scenarios.first();
            }
        }
    }
    TMainData project;
    project.LoadProject(campaign, scenario);
    project.SetAllActive(true);
    const int goods = int(project.Scenario()->Goods().size());
    const int nodes = int(project.Scenario()->GetFractionsList().size() * project.Scenario()->Ideologies().size());
    std::printf("Scenario %s\\%s: %d goods, %d faction-ideology nodes, %d traders\n", qPrintable(campaign),
                qPrintable(scenario), goods, nodes, int(project.Traders().size()));

    // The adapter alone (the same filter texts, nobody listening) and the
    // window, measured in turns so that both see the machine in the same
    // state; the best of each counts.
    const auto typeWord = [](const std::function<void(const QString &)> &ATo) {
        for (int i = 1; i <= Word.size(); ++i)
            ATo(Word.left(i));
        for (int i = Word.size() - 1; i >= 0; --i)
            ATo(Word.left(i));
    };
    double adapter = 1e9, window = 1e9;
    std::unique_ptr<TItemEditorForm> form;
    for (int round = 0; round < Rounds; ++round) {
        form.reset();
        adapter =
            std::min(adapter, Best([&] { typeWord([&](const QString &AText) { project.SetItemsFilter(AText); }); }));
        form = std::make_unique<TItemEditorForm>(project);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            std::fprintf(stderr, "the window was not shown\n");
        QApplication::processEvents();
        QLineEdit *filter = form->findChild<QLineEdit *>(QStringLiteral("edtFilter"));
        filter->setFocus();
        // Each key as the user presses it, then the event loop until the
        // window has answered it (deferred refreshes, layout and painting).
        // No event loop runs here: what the window lets go of (the clear
        // button's fading) is deleted as the editor's loop would.
        const auto press = [&](const QString &AText) {
            QTest::keyClick(filter,
                            AText.size() < filter->text().size() ? '\b' : AText.back().toLatin1());
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        window = std::min(window, Best([&] { typeWord(press); }));
    }
    const int steps = 2 * int(Word.size());
    std::printf(
        "Filter keystroke: window %.3f ms, adapter alone %.3f ms (%d matching \"%s\")\n", window * 1e3 / steps,
        adapter * 1e3 / steps,
        [&] {
            project.SetItemsFilter(Word);
            const int n = project.pbsProductInfo.ItemCount();
            project.SetItemsFilter(QString());
            QApplication::processEvents();
            return n;
        }(),
        qPrintable(Word));
    PrintRatio("Filter keystroke in the window vs the adapter's filter", window / adapter, "goal <= 2x");

    // Another item current: the tree, the traders and the fields follow and are painted.
    int next = 0;
    const double scroll = Best(
        [&] {
            next = (next + 7) % project.pbsProductInfo.ItemCount();
            project.pbsProductInfo.SetItemIndex(next);
            QApplication::processEvents();
        },
        50);
    const double per100 = scroll * 1e3 / (nodes / 100.0);
    std::printf("Current item change: %.3f ms for %d nodes, %.3f ms per 100 nodes\n", scroll * 1e3, nodes, per100);
    PrintRatio("Current item change per 100 faction-ideology nodes vs 5 ms", per100 / 5.0, "goal <= 1x");
    return 0;
}
