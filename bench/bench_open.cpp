// Opening the large generated scenario (about 3000 zones on a 4096 x 4096
// map with a JPEG terrain picture) in the editor's window, offscreen: from
// the open the command line asks for until the map was painted once and the
// zone list is full, against the floor of the same run: the data module's
// load (the work of "velmora-mod check") plus the decode of the scenario's
// terrain picture. Also the peak resident memory of the editor with the
// scenario open at zoom level 0, against the bytes of the pictures it holds.
// Each open runs in a fresh editor process (this program, started again),
// so that its memory and its first-time costs are those of a real start.
#include "BenchPeers.h"
#include "LargeScenario.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "map/view/GraphicLoader.h"
#include "shell/StartUp.h"
#include "support/Global.h"
#include "vfs/FileManager.h"
#include "windows/EditorWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QAbstractItemModel>
#include <QListView>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const int Runs = 5;

// Ends the wait at the first paint of the map box that shows the map while
// the zone list holds every zone: the paint is done here, then timed.
class TFirstPaint : public QObject
{
public:
    TFirstPaint(TMapEditorForm &AForm, QElapsedTimer &ATimer) : FForm(AForm), FTimer(ATimer)
    {
        FForm.findChild<QWidget *>(QStringLiteral("MapBox"))->installEventFilter(this);
    }
    qint64 Nanoseconds = -1;
    qint64 PeakKb = -1;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        if (AEvent->type() != QEvent::Paint || Nanoseconds >= 0 || !FForm.MapShown())
            return false;
        const TScenarioInfo *scenario = FForm.Data().Scenario();
        if (scenario == nullptr || FForm.ZoneList()->model()->rowCount() != scenario->GetZonesList().size())
            return false;
        FForm.findChild<QWidget *>(QStringLiteral("MapBox"))->removeEventFilter(this);
        AObject->event(AEvent); // public through QObject
        Nanoseconds = FTimer.nsecsElapsed();
        // The peak so far, before anything is closed.
        PeakKb = StatusKb("VmHWM:");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }

private:
    TMapEditorForm &FForm;
    QElapsedTimer &FTimer;
};

// One editor process: the windows made as the editor makes them, then the
// command line's open; prints "open NS peak KB pictures BYTES held TEXT",
// the peak resident memory as it is at the first paint.
int OpenChild(int argc, char **argv, const QStringList &AArguments)
{
    QApplication app(argc, argv);
    // The editor as it first starts: no remembered zoom, layout or windows.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("velmora-editor"));
    StartUp({QStringLiteral("bench"), QStringLiteral("/data"), AArguments[0], QStringLiteral("/documents"),
             AArguments[1]},
            QCoreApplication::applicationDirPath());
    qint64 nanoseconds = -1;
    qint64 peakKb = -1;
    QString held;
    double pictureBytes = 0;
    {
        TMainData data;
        TEditorWindows windows(data);
        TMapEditorForm &mapEditor = windows.MapEditor;
        mapEditor.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        TFirstPaint firstPaint(mapEditor, timer);
        QTimer::singleShot(0, &windows.Tools, [&] {
            timer.start();
            windows.Tools.OpenScenario(AArguments[2], AArguments[3]);
        });
        QTimer::singleShot(600000, qApp, &QCoreApplication::quit);
        QApplication::exec();
        nanoseconds = firstPaint.Nanoseconds;
        peakKb = firstPaint.PeakKb;
        // What the editor holds: each picture as 32-bit pixels, the
        // territory bitmap at its own pixel width.
        TMapPictures &pictures = mapEditor.Pictures();
        QStringList parts;
        for (const auto &[name, picture] : {std::pair{"terrain picture", pictures.RealMap()},
                                            std::pair{"tone map", pictures.ToneMap()}})
            if (picture && !picture->isNull()) {
                pictureBytes += double(picture->width()) * picture->height() * 4;
                parts.append(QStringLiteral("%1 %2 x %3").arg(QLatin1String(name)).arg(picture->width()).arg(picture->height()));
            }
        if (const TBitMapFileData *bitmap = pictures.Image().BitMap()) {
            pictureBytes += double(bitmap->Width()) * bitmap->Height() * bitmap->BytesPerPixel();
            parts.append(QStringLiteral("territory bitmap %1 x %2 x %3 bytes")
                             .arg(bitmap->Width())
                             .arg(bitmap->Height())
                             .arg(bitmap->BytesPerPixel()));
        }
        parts.append(QStringLiteral("zoom level %1").arg(mapEditor.MapView().Scale()));
        held = parts.join(QStringLiteral(", "));
    }
    std::printf("open %lld peak %lld pictures %.0f held %s\n", nanoseconds, peakKb, pictureBytes, qPrintable(held));
    ShutDown();
    return nanoseconds >= 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 6 && QByteArray(argv[1]) == "--open-child") {
        QStringList arguments;
        for (int i = 2; i < 6; ++i)
            arguments.append(QString::fromLocal8Bit(argv[i]));
        return OpenChild(argc, argv, arguments);
    }

    QApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    const QString docs = large.Dir.filePath(QStringLiteral("docs"));
    std::printf("Scenario %s\\%s\n", qPrintable(large.Campaign), qPrintable(large.Scenario));

    // The floor: the data module's load, as "velmora-mod check" does it, and
    // the decode of the terrain picture alone.
    QString terrain;
    double load = 0;
    double decode = 0;
    double qtDecode = 0;
    QSize terrainSize;
    {
        TMainData data;
        load = BestOfRuns(Runs, [&](int) { OpenProject(data, large.Campaign, large.Scenario); });
        terrain = QStringLiteral("map\\map.") + data.Scenario()->Map().Extension();
        // Qt's reader as any program calls it, and the editor's own loader
        // (which decodes into huge pages): the faster is the floor.
        qtDecode = BestOfRuns(Runs, [&](int) {
            const std::unique_ptr<QIODevice> file = FileManager()->GetFileStream(QStringLiteral(":active:\\") + terrain);
            terrainSize = QImageReader(file.get()).read().size();
        });
        decode = BestOfRuns(Runs, [&](int) { LoadGraphic(terrain); });
    }
    std::printf("Floor: load %.3f s + decode of %s (%d x %d): Qt's reader %.3f s, the editor's loader %.3f s "
                "(best of %d each)\n",
                load, qPrintable(terrain), terrainSize.width(), terrainSize.height(), qtDecode, decode, Runs);
    decode = std::min(decode, qtDecode);

    std::vector<double> opens;
    qint64 peakKb = 0;
    double pictureBytes = 0;
    QString held;
    for (int run = 0; run < Runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--open-child"), large.Data, docs, large.Campaign, large.Scenario});
        if (!child.waitForFinished(900000) || child.exitCode() != 0) {
            std::fprintf(stderr, "open failed: %s%s\n", child.readAllStandardOutput().constData(),
                         child.readAllStandardError().constData());
            return 1;
        }
        const QByteArray line = child.readAllStandardOutput().trimmed();
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() < 7 || parts[0] != "open") {
            std::fprintf(stderr, "open printed: %s\n", line.constData());
            return 1;
        }
        opens.push_back(parts[1].toLongLong() / 1e9);
        peakKb = std::max(peakKb, parts[3].toLongLong());
        pictureBytes = parts[5].toDouble();
        held = QString::fromUtf8(line.mid(line.indexOf(" held ") + 6));
        std::printf("Open %d: %.3f s, peak resident %.1f MB\n", run + 1, opens.back(), parts[3].toLongLong() / 1024.0);
        std::fflush(stdout);
    }
    const double open = *std::min_element(opens.begin(), opens.end());
    PrintLoadAverage();
    std::printf("Open until painted with the full zone list: %.3f s (best of %d)\n", open, Runs);
    PrintRatio("Open in the window vs load + the faster terrain decode", open / (load + decode), "goal <= 1.5x");
    std::printf("Pictures held: %s: %.1f MB\n", qPrintable(held), pictureBytes / (1 << 20));
    std::printf("Peak resident memory with the scenario open at zoom 0: %.1f MB (highest of %d)\n", peakKb / 1024.0,
                Runs);
    PrintRatio("Peak resident memory vs the pictures held", peakKb * 1024.0 / pictureBytes, "goal <= 1.5x");
    ShutDown();
    return 0;
}
