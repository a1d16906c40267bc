// Editing many zones at once on the large generated scenario (about 3000
// zones): the owner of 1,000 selected zones set through the territory panel
// of a shown map window, until the panel, the list and the map were painted
// again, against the same edits through the commands with no window, in the
// same run.
#include "BenchPeers.h"
#include "LargeScenario.h"
#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneSelection.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TMapEditorForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

const int Selected = 1000;

// Counts the paints of the widget it watches.
class TPaintCount : public QObject
{
public:
    int Count = 0;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        Count += AEvent->type() == QEvent::Paint;
        return QObject::eventFilter(AObject, AEvent);
    }
};
// Turns of command and window measurements.
const int Rounds = 5;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    TMainData project;
    project.LoadProject(large.Campaign, large.Scenario);
    project.SetAllActive(true);
    const QVector<TFractionInfo *> &fractions = project.Scenario()->GetFractionsList();
    const int zones = int(project.Scenario()->GetZonesList().size());
    if (zones < Selected || fractions.size() < 2) {
        std::fprintf(stderr, "the scenario has %d zones and %d factions\n", zones, int(fractions.size()));
        return 1;
    }
    // Every other zone, from the second: not one run of the list's rows.
    QVector<int> selected;
    for (int k = 2; selected.size() < Selected; k += 2)
        selected.append(k <= zones ? k : k - zones + 1);
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    const QString owners[2] = {fractions[0]->Identificator(), fractions[1]->Identificator()};
    std::printf("Scenario %s\\%s: %d zones, %d selected\n", qPrintable(large.Campaign), qPrintable(large.Scenario),
                zones, int(selected.size()));

    // The commands alone (no window listening) and the window, measured in
    // turns so that both see the machine in the same state; the best of
    // each counts. The owners alternate so that every edit changes each zone.
    int turn = 0;
    double commands = 1e9, window = 1e9, selection = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        commands = std::min(commands, BestOfRuns(5, [&](int) {
            TZonesEdits::SetOwner(project, selected, owners[turn++ % 2], QStringLiteral("owner"));
        }));
        // The map, its list and the panel shown, the zones selected.
        TMapEditorForm form(project);
        form.resize(1600, 1000);
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the window was not shown\n");
        // The project was loaded before the window: it follows as after a load.
        project.OnMapLoaded.Notify();
        project.OnProjectLoaded.Notify();
        form.findChild<QAction *>(QStringLiteral("aZoneInfo"))->setChecked(true);
        QApplication::processEvents();
        QElapsedTimer selecting;
        selecting.start();
        form.Selection().SetZones(selected);
        QApplication::processEvents();
        selection = std::min(selection, selecting.nsecsElapsed() / 1e9);
        QComboBox *owner = form.TerritorySettings().findChild<QComboBox *>(QStringLiteral("cbOwner"));
        TPaintCount painted;
        form.findChild<QWidget *>(QStringLiteral("MapBox"))->installEventFilter(&painted);
        // The event loop until the window has answered: the panel, the list
        // and the map painted again.
        window = std::min(window, BestOfRuns(5, [&](int) {
            owner->setCurrentIndex(owner->findData(owners[turn++ % 2]));
            QApplication::processEvents();
        }));
        // Each edit a step that gave every selected zone the owner asked for.
        const int steps = project.History().Stack().count();
        painted.Count = 0;
        const QString &wanted = owners[turn++ % 2];
        owner->setCurrentIndex(owner->findData(wanted));
        QApplication::processEvents();
        int given = 0;
        for (const int zone : selected)
            given += project.GameData()->Zones()[zone - 1]->Owner()->Identificator() == wanted;
        if (project.History().Stack().count() != steps + 1 || given != selected.size() ||
            form.Selection().Count() != selected.size() || painted.Count == 0) {
            std::fprintf(stderr,
                         "the window did not set the owner of the selected zones (%d of %d, %d selected, %d paints)\n",
                         given, int(selected.size()), form.Selection().Count(), painted.Count);
            return 1;
        }
    }
    std::printf("Owner of %d zones: window %.2f ms (with the repaint), commands alone %.2f ms; selecting them %.2f ms\n",
                int(selected.size()), window * 1e3, commands * 1e3, selection * 1e3);
    PrintRatio("Owner of 1,000 selected zones in the window vs the commands alone", window / commands, "goal <= 2x");
    return 0;
}
