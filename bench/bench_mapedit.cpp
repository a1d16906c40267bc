// The map window's painting on the large generated scenario (about 3000
// zones on 4096 x 4096): repainting a 1920 x 1080 viewport with the default
// labels and a current zone with links, against a bare QPainter::drawImage of
// the same region of the same picture, at zoom levels 0 and 4, with the
// painter keeping tiles as the window's does (the first paint after a zoom
// change, which draws them, is printed too); and one drag step of a zone
// icon (the move and the paint of the region it updates, with the current
// zone's link lines) at every zoom level, against an absolute bound; all of
// it again with the labels decluttered.
#include "BenchPeers.h"
#include "LargeScenario.h"
#include "editor/MainData.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "editor/ZoneEdits.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Best time of one call, in seconds, among the calls made in about
// ASeconds (at least AMinCalls): on a machine shared with other work a
// single call is the likeliest to run undisturbed. Every figure is timed for
// about as long: a fixed number of calls gave a step of a few microseconds
// a thirtieth of the time a repaint got to be caught undisturbed.
double Best(const std::function<void()> &AWork, double ASeconds = 0.05, int AMinCalls = 10)
{
    double best = 1e9;
    QElapsedTimer spent;
    spent.start();
    for (int i = 0; i < AMinCalls || spent.nsecsElapsed() < qint64(ASeconds * 1e9); ++i) {
        QElapsedTimer timer;
        timer.start();
        AWork();
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TLargeScenario large;
    if (!large.Make())
        return 1;
    const QString &campaign = large.Campaign;
    const QString &scenario = large.Scenario;
    TMainData project;
    project.LoadProject(campaign, scenario);
    project.SetAllActive(true);
    TMapPictures pictures(project);
    pictures.MapLoaded();
    TMapPainter painter;
    // As the map window paints.
    painter.SetTileCache(true);
    const TMapLabels labels = TMapPainter::Defaults();
    TMapView view(pictures);
    const int zones = TMapPainter::ZonesShown(pictures);
    std::printf("Scenario %s\\%s: %d zones on %d x %d\n", qPrintable(campaign), qPrintable(scenario), zones,
                view.MapWithoutScale()->width(), view.MapWithoutScale()->height());

    const QSize viewport(1920, 1080);
    // Also with the labels decluttered, as View > "Declutter labels" paints them.
    for (const bool declutter : {false, true}) {
        painter.SetDeclutter(declutter);
        const QByteArray mode = declutter ? QByteArray(", labels decluttered") : QByteArray();
        for (int level = 0; level <= 4; ++level) {
            // The repaint goals are set for the two levels the tool bar shows.
            const bool repaintGoal = level == 0 || level == 4;
            view.SetScale(level);
            view.ResetViewSize();
            // The viewport in the middle of the map, as the window scrolls it;
            // the current zone is the one under its centre.
            const QPoint scroll((view.ScaleWidth() - viewport.width()) / 2, (view.ScaleHeight() - viewport.height()) / 2);
            const QRect exposed(scroll, viewport);
            const QPoint centre = view.ConvertToReal(exposed.center().x(), exposed.center().y());
            const int zone = std::max(1, view.GetAreaAt(centre));
            project.SelectZone(zone - 1);
            view.HighlightZone(zone);
            const QImage &picture = level == 0 ? *view.MapWithoutScale() : view.ScaledMap();

            QImage target(viewport, QImage::Format_RGB32);
            auto repaint = [&](const QRect &AExposed) {
                QPainter p(&target);
                p.translate(-scroll);
                p.setClipRect(AExposed);
                painter.Paint(p, view, labels, -1, AExposed);
            };
            const double bare = Best([&] {
                QPainter p(&target);
                p.drawImage(QPoint(0, 0), picture, exposed);
            });
            // Nothing kept: the first paint after a zoom change or a load.
            const double cold = Best(
                [&] {
                    painter.DropTiles();
                    repaint(exposed);
                });
            const double full = Best([&] { repaint(exposed); });
            std::printf("Zoom %d%s: viewport repaint %.3f ms, bare drawImage %.3f ms (zone %d with %d links)\n", level,
                        mode.constData(), full * 1e3, bare * 1e3, zone,
                        int(project.ZoneInfo()->FOutgoingZones.size()));
            if (repaintGoal) {
                const QByteArray text =
                    QByteArray("Viewport repaint vs drawImage at zoom ") + QByteArray::number(level) + mode;
                PrintRatio(text.constData(), full / bare, "goal <= 3x");
            }
            std::printf("Zoom %d%s: first repaint after a zoom change %.3f ms (%.1fx)\n", level, mode.constData(),
                        cold * 1e3, cold / bare);

            // One drag step of the current zone's icon: back and forth by a few pixels.
            const QPoint home = project.ZoneInfo()->FPosition;
            int step = 0;
            QRect updated;
            // As the window drags: the icon floats over the tiles.
            painter.SetFloatingZone(zone);
            const double drag = Best(
                [&] {
                    const QRect before = painter.ZoneBounds(view, labels, zone);
                    const quint64 changes = project.Changes();
                    TZoneEdits::MoveIcon(project, zone, home + QPoint((step++ & 1) * 7, 0));
                    painter.FloatingMoved(changes, project.Changes());
                    updated = before | painter.ZoneBounds(view, labels, zone);
                    repaint(updated);
                });
            painter.SetFloatingZone(0);
            TZoneEdits::MoveIcon(project, zone, home);
            const double share = double(updated.width()) * updated.height() / (viewport.width() * viewport.height());
            std::printf("Zoom %d%s: drag step %.4f ms, update region %d x %d (%.2f%% of the viewport, %.2fx its share "
                        "of the repaint)\n",
                        level, mode.constData(), drag * 1e3, updated.width(), updated.height(), share * 100,
                        drag / (full * share));
            // A step is bounded absolutely: its share of a repaint says
            // little once the repaint itself is fast.
            std::printf("Drag step at zoom %d%s: %.2f us (best call; goal <= 10 us): %s\n", level, mode.constData(),
                        drag * 1e6, drag <= 10e-6 ? "met" : "MISSED");
        }
    }
    return 0;
}
