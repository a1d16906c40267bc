// render: the map as the editor paints it, through the executable, and the
// zone labels it draws.
#include "TestUtils.h"
#include "../scenario/ProjectFixture.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/MapPainter.h"
#include "editor/MapPictures.h"
#include "editor/MapView.h"
#include "editor/ZoneEdits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cmath>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {

TRun Mod(const TScenarioFixture &AFixture, const QStringList &AArguments)
{
    return RunProgram(QStringLiteral(VELMORA_MOD),
                      QStringList {"/data", AFixture.Data(), "/documents", AFixture.Docs()} + AArguments);
}

QImage Noise(int AWidth, int AHeight)
{
    QImage picture(AWidth, AHeight, QImage::Format_RGB32);
    quint32 state = 99;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            picture.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return picture;
}

QImage Solid(int AWidth, int AHeight, QRgb AColour)
{
    QImage picture(AWidth, AHeight, QImage::Format_ARGB32);
    picture.fill(AColour);
    return picture;
}

// The fixture's four zones on a 200 x 100 map (or another size): four
// columns, icons in their middles at height AIconY.
void LargerMap(TProjectFixture &AFixture, int AIconY = 50, int AWidth = 200, int AHeight = 100)
{
    QImage tone(AWidth, AHeight, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    const int column = AWidth / 4;
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            tone.setPixel(x, y, colours[std::min(3, x / column)]);
    WriteFile(AFixture.Data("default/map/map.bt"), BitmapFile(tone));
    QString icons = "[Icons]\r\n";
    for (int z = 1; z <= 4; ++z)
        icons += QString("Zona%1-X=%2\r\nZona%1-Y=%3\r\n").arg(z).arg(z * column - column / 2).arg(AIconY);
    AFixture.Put("default/map/Territories_Icon_Coordinates.ini", icons);
}

void SavePicture(const QImage &APicture, const QString &APath)
{
    WriteFile(APath, QByteArray());
    ASSERT_TRUE(APicture.save(APath, "PNG"));
}

// The started fixture's scenario opened.
struct TOpenedScenario {
    TMainData Data;
    TOpenedScenario() { OpenProject(Data, "camp", "s"); }
};

// ... and its map shown whole, at full size, as the window first shows it.
struct TShownMap : TOpenedScenario {
    TMapPictures Pictures {Data};
    TMapView View {Pictures};
    TShownMap()
    {
        Pictures.MapLoaded();
        View.ResetViewSize();
    }
};

// A painter keeping tiles, on a canvas of pixel ratio ARatio kept from paint
// to paint as a window's is, shows what a fresh painter draws directly.
// ADeclutter: both declutter, the zones crowded so that labels are hidden.
void CheckKeptTiles(qreal ARatio, bool ADeclutter)
{
    TProjectFixture f(false);
    // Large enough for the painter to keep tiles rather than draw directly.
    LargerMap(f, 100, 640, 360);
    SavePicture(Noise(640, 360), f.Data("default/map/map.png"));
    f.Start();
    TShownMap shown;
    TMainData &data = shown.Data;
    TMapView &view = shown.View;
    if (ADeclutter)
        for (int z = 2; z <= 3; ++z)
            data.Scenario()->GetZonesList()[z - 1]->FPosition = QPoint(60 + 20 * z, 95 + 12 * z);
    TMapLabels labels = mlID | mlName | mlControl | mlUnits;
    TMapPainter tiled;
    tiled.SetTileCache(true);
    tiled.SetDeclutter(ADeclutter);
    // The window's canvas: kept from paint to paint, as a widget's is.
    const QRect all(0, 0, 640, 360);
    const auto newCanvas = [&] {
        QImage canvas(all.size() * ARatio, QImage::Format_RGB32);
        canvas.setDevicePixelRatio(ARatio);
        canvas.fill(Qt::black);
        return canvas;
    };
    QImage canvas = newCanvas();
    const auto paint = [&](const TMapPainter &APainter, QImage &ACanvas, const QRect &AExposed) {
        QPainter painter(&ACanvas);
        painter.setClipRect(AExposed);
        APainter.Paint(painter, view, labels, -1, AExposed);
    };
    const auto direct = [&](int AFloating = 0) {
        QImage fresh = newCanvas();
        TMapPainter painter;
        painter.SetDeclutter(ADeclutter);
        painter.SetFloatingZone(AFloating);
        paint(painter, fresh, all);
        return fresh;
    };
    // As the window drags an icon: the region it covered and covers.
    const auto moveIcon = [&](int AZone, const QPoint &ABy) {
        const QRect before = tiled.ZoneBounds(view, labels, AZone);
        const quint64 changes = data.Changes();
        TZoneEdits::MoveIcon(data, AZone, data.Scenario()->GetZonesList()[AZone - 1]->FPosition + ABy);
        tiled.FloatingMoved(changes, data.Changes());
        return before | tiled.ZoneBounds(view, labels, AZone);
    };

    const struct {
        const char *What;
        std::function<void()> Change;
    } changes[] = {
        {"first paint", [] {}},
        {"icon moved into another tile", [&] { moveIcon(2, QPoint(300, 150)); }},
        {"title", [&] { data.Scenario()->GetZonesList()[2]->SetTitle(QString(40, 'W')); }},
        {"garrison", [&] { data.GameData()->GetZoneData(1)->Troops().SetV1(12345); }},
        {"highlight", [&] { view.HighlightZone(3); }},
        {"other labels", [&] { labels = mlID | mlRecruits; }},
        {"drag steps repainted alone",
         [&] {
             // Decluttered, an icon put down may hide or uncover labels
             // anywhere: the window repaints everything then.
             for (int step = 0; step < 3; ++step) {
                 const QRect moved = moveIcon(4, QPoint(-7, 3));
                 paint(tiled, canvas, ADeclutter ? all : moved);
             }
             EXPECT_EQ(canvas, direct());
         }},
        {"drag with the icon floating over the tiles",
         [&] {
             tiled.SetFloatingZone(4);
             for (int step = 0; step < 3; ++step)
                 paint(tiled, canvas, moveIcon(4, QPoint(-9, 4)));
             EXPECT_EQ(canvas, direct(4));
             // Another zone's edit during the drag (its recruits' line
             // grows under the dragged icon) is not taken on trust.
             TRecruits &recruits = data.Scenario()->GetZonesList()[2]->FRecruits;
             for (int rank = 0; rank < 4; ++rank)
                 recruits.SetValues(rank, 123456);
             data.SetProjectChanged();
             paint(tiled, canvas,
                   ADeclutter ? all : tiled.ZoneBounds(view, labels, 3) | tiled.ZoneBounds(view, labels, 4));
             EXPECT_EQ(canvas, direct(4));
             tiled.SetFloatingZone(0);
         }},
        {"zoom level",
         [&] {
             view.SetScale(2);
             view.ResetViewSize();
             canvas.fill(Qt::black);
         }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.What);
        change.Change();
        paint(tiled, canvas, all);
        EXPECT_EQ(canvas, direct());
    }
}

} // namespace

TEST(Render, RealMapWithIconsAndBackgroundObjects)
{
    TProjectFixture f(false);
    LargerMap(f);
    const QImage terrain = Noise(200, 100);
    SavePicture(terrain, f.Data("default/map/map.png"));
    SavePicture(Solid(30, 30, 0xFFFF00FF), f.Data("gfx/icons/map/Unknown-Neutral.png"));
    SavePicture(Solid(6, 4, 0xFFFFFF00), f.Data("gfx/rock.png"));
    f.Put("default/map/BackgroundObjects.ini", "[main]\r\nCount=2\r\n[Element1]\r\nX=10\r\nY=10\r\nFile=gfx\\none.png\r\n"
                                               "[Element2]\r\nX=100\r\nY=80\r\nFile=gfx\\rock.png\r\n");

    const TRun run = Mod(f, {"render", "camp", "s", f.Data("out.png"), "--labels", ""});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QImage out = QImage(f.Data("out.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(out.size(), QSize(200, 100));
    EXPECT_EQ(out.pixel(60, 5), terrain.pixel(60, 5));
    EXPECT_EQ(out.pixel(12, 12), terrain.pixel(12, 12)); // its picture is missing: not drawn
    EXPECT_EQ(out.pixel(101, 81), 0xFFFFFF00u);
    EXPECT_EQ(out.pixel(106, 81), terrain.pixel(106, 81));
    for (const QPoint icon : {QPoint(10, 35), QPoint(39, 64), QPoint(75, 50), QPoint(175, 50)})
        EXPECT_EQ(out.pixel(icon), 0xFFFF00FFu) << icon.x() << "," << icon.y();
    EXPECT_EQ(out.pixel(40, 50), terrain.pixel(40, 50));

    // Zoomed out: the scaled map with the icons at their scaled places.
    const TRun zoomed = Mod(f, {"render", "camp", "s", f.Data("out4.png"), "--zoom", "4", "--labels", ""});
    ASSERT_EQ(zoomed.Code, 0) << qPrintable(zoomed.Err);
    const QImage out4(f.Data("out4.png"));
    EXPECT_EQ(out4.size(), QSize(117, 59));
    EXPECT_EQ(out4.pixel(15, 29), 0xFFFF00FFu); // (25, 50) * 0.586
    EXPECT_EQ(out4.pixel(44, 29), 0xFFFF00FFu); // (75, 50) * 0.586 = 44
}

TEST(Render, ToneMapAndTheCurrentZoneWithItsLinks)
{
    TProjectFixture f(false);
    LargerMap(f);
    SavePicture(Noise(150, 100), f.Data("default/map/map.png")); // does not fit: the tone map is shown

    ASSERT_EQ(Mod(f, {"render", "camp", "s", f.Data("tone.png"), "--labels", ""}).Code, 0);
    const QImage tone(f.Data("tone.png"));
    ASSERT_EQ(tone.size(), QSize(200, 100));
    EXPECT_EQ(tone.pixel(5, 5), tone.pixel(45, 95)); // one flat colour per zone
    EXPECT_NE(tone.pixel(5, 5), tone.pixel(55, 5));

    const TRun run = Mod(f, {"render", "camp", "s", f.Data("zone.png"), "--labels", "", "--zone", "1"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QImage zone(f.Data("zone.png"));
    EXPECT_EQ(zone.pixel(49, 5), 0xFF00FF00u); // zone 1's own edge, lime
    EXPECT_EQ(zone.pixel(50, 5), 0xFF00FFFFu); // zone 2's edge: zone 1 links to it, aqua
    EXPECT_EQ(qAlpha(zone.pixel(100, 5)), 255);
    EXPECT_NE(zone.pixel(100, 5), tone.pixel(100, 5)); // zone 2's outer ring, over zone 3
    EXPECT_EQ(zone.pixel(101, 5), tone.pixel(101, 5)); // zone 3 is no link of zone 1
    EXPECT_NE(zone.pixel(20, 5), tone.pixel(20, 5));   // the light fill
    EXPECT_EQ(zone.pixel(149, 5), tone.pixel(149, 5));
}

TEST(Render, PictureWithoutZonesAndNoMapAtAll)
{
    TProjectFixture f(false);
    QFile::remove(f.Data("default/map/map.bt"));
    const QImage terrain = Noise(64, 48);
    SavePicture(terrain, f.Data("default/map/map.png"));
    ASSERT_EQ(Mod(f, {"render", "camp", "s", f.Data("out.png")}).Code, 0);
    EXPECT_EQ(QImage(f.Data("out.png")).convertToFormat(QImage::Format_RGB32), terrain);

    QFile::remove(f.Data("default/map/map.png"));
    const TRun none = Mod(f, {"render", "camp", "s", f.Data("none.png")});
    EXPECT_EQ(none.Code, 2);
    EXPECT_TRUE(none.Err.contains("no map to render")) << qPrintable(none.Err);
    EXPECT_FALSE(QFileInfo::exists(f.Data("none.png")));
}

TEST(Render, BadOptionsAreRefused)
{
    TProjectFixture f(false);
    const struct {
        QStringList Options;
        const char *Message;
    } cases[] = {
        {{"--zoom", "5"}, "--zoom takes a zoom level from 0 to 4, not \"5\""},
        {{"--zoom", "one"}, "--zoom takes a zoom level from 0 to 4"},
        {{"--labels", "id,colour"}, "Unknown label \"colour\""},
        {{"--zone", "0"}, "--zone takes a zone number from 1 to 4"},
        {{"--zone", "5"}, "--zone takes a zone number from 1 to 4"},
    };
    for (const auto &c : cases) {
        const TRun run = Mod(f, QStringList {"render", "camp", "s", f.Data("out.png")} + c.Options);
        EXPECT_EQ(run.Code, 64) << qPrintable(c.Options.join(' '));
        EXPECT_TRUE(run.Err.contains(c.Message)) << qPrintable(run.Err);
    }
    EXPECT_FALSE(QFileInfo::exists(f.Data("out.png")));
    EXPECT_EQ(Mod(f, {"render", "camp", "s"}).Code, 64);
}

TEST(Render, ZoneLabelsAndTheirPlaces)
{
    TProjectFixture f(false);
    LargerMap(f, 20);
    SavePicture(Solid(200, 100, 0xFFFFFFFF), f.Data("default/map/map.png"));
    SavePicture(Solid(30, 30, 0), f.Data("gfx/icons/map/Unknown-Neutral.png")); // see-through
    f.Start();
    TMainData data;
    OpenProject(data, "camp", "s");
    TZoneInfo *zone = data.Scenario()->GetZonesList()[0];
    zone->FArtifacts = TArtifactTypes::FromMask(5);
    zone->FRecruits.SetV2(4);
    data.GameData()->GetZoneData(1)->FActiveMutantsPercent = 15;

    const TMapLabels all = TMapPainter::ParseLabels("id,name,location,control,units,terrain,artifacts,recruits,"
                                                    "mutants,activity,block");
    const QStringList lines = TMapPainter::ZoneLabels(data, 1, all);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], zone->Title());
    EXPECT_TRUE(lines[2].endsWith(" (North)")) << qPrintable(lines[2]);
    EXPECT_TRUE(lines[3].endsWith(" (Stalkers)")) << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "U: [3 - 0 - 0 - 0]");
    EXPECT_TRUE(lines[5].endsWith(" (Plain)")) << qPrintable(lines[5]);
    EXPECT_EQ(lines[6], "Rec: 0 - 4 - 0 - 0");
    EXPECT_EQ(lines[7], "CH RARE");
    EXPECT_EQ(lines[8], "M: [0 - 0 - 0 - 0]");
    EXPECT_EQ(lines[9], "MA: 15 %");
    EXPECT_EQ(lines[10], "MA2Block: 0");
    EXPECT_EQ(TMapPainter::ZoneLabels(data, 2, mlArtifacts), QStringList {""});
    EXPECT_EQ(TMapPainter::Defaults(), TMapPainter::ParseLabels(" ID, name,control,units,terrain "));

    // Lines 20 pixels apart from the zone's position; an empty line keeps
    // its place. Each line lies on a dark band starting 2 pixels left of it.
    TMapPictures pictures(data);
    pictures.MapLoaded();
    ASSERT_TRUE(pictures.MapReady());
    EXPECT_FALSE(pictures.WrongSizes());
    TMapView view(pictures);
    view.ResetViewSize();
    QImage canvas(200, 100, QImage::Format_RGB32);
    QPainter painter(&canvas);
    TMapPainter().Paint(painter, view, mlID | mlArtifacts | mlMutants);
    painter.end();
    const int x = 75 - 1, y = 20; // zone 2, without artifacts
    EXPECT_LT(qRed(canvas.pixel(x, y + 2)), 128);       // "2"
    EXPECT_EQ(canvas.pixel(x, y + 22), 0xFFFFFFFFu);     // the empty artifacts line
    EXPECT_LT(qRed(canvas.pixel(x, y + 42)), 128);      // "M: [...]"
    EXPECT_EQ(canvas.pixel(x, y + 62), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.pixel(x, y - 3), 0xFFFFFFFFu);
}

TEST(Render, LabelsKeptBetweenPaintsFollowTheirZones)
{
    TProjectFixture f(false);
    LargerMap(f, 20);
    SavePicture(Solid(200, 100, 0xFFFFFFFF), f.Data("default/map/map.png"));
    f.Start();
    TShownMap shown;
    TMainData &data = shown.Data;
    TMapView &view = shown.View;
    // Zone 1's lines (x from 23, y from 20) kept clear of the others' lines.
    for (int z = 2; z <= 4; ++z)
        data.Scenario()->GetZonesList()[z - 1]->FPosition.setY(95);
    // A painter that keeps its labels from paint to paint draws what a new one draws.
    TMapPainter kept;
    const auto paint = [&](const TMapPainter &APainter, TMapLabels ALabels) {
        QImage canvas(200, 100, QImage::Format_RGB32);
        QPainter painter(&canvas);
        APainter.Paint(painter, view, ALabels);
        return canvas;
    };
    const TMapLabels labels = mlName | mlUnits | mlControl;
    const QImage before = paint(kept, labels);
    const QRect bounds = kept.ZoneBounds(view, labels, 1);

    const struct {
        const char *What;
        std::function<void()> Change;
    } changes[] = {
        {"title", [&] { data.Scenario()->GetZonesList()[0]->SetTitle(QString(60, 'W')); }},
        {"garrison", [&] { data.GameData()->GetZoneData(1)->Troops().SetV1(12345); }},
        {"owner",
         [&] {
             TGameData &game = *data.GameData();
             TZoneData &state = *game.GetZoneData(1);
             for (int i = 0; i < game.FractionsCount(); ++i)
                 if (game.GetFractionData(i) != state.Owner()) {
                     state.SetOwner(game.GetFractionData(i), game);
                     break;
                 }
         }},
    };
    QImage last = before;
    for (const auto &change : changes) {
        SCOPED_TRACE(change.What);
        change.Change();
        const QImage now = paint(kept, labels);
        EXPECT_EQ(now, paint(TMapPainter(), labels));
        EXPECT_NE(now, last);
        last = now;
    }
    EXPECT_GT(kept.ZoneBounds(view, labels, 1).width(), bounds.width());
    // Other labels chosen: laid out anew.
    EXPECT_EQ(paint(kept, mlID | mlRecruits), paint(TMapPainter(), mlID | mlRecruits));
}

TEST(Render, KeptTilesShowWhatADirectPaintShows)
{
    for (const bool declutter : {false, true})
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(ratio);
            SCOPED_TRACE(declutter);
            CheckKeptTiles(ratio, declutter);
        }
}

// --declutter: no two label lines drawn overlap; the --zone zone's labels
// come first; every icon is drawn; the command line draws what the
// window's painter draws.
TEST(Render, DeclutteredLabelsDoNotOverlap)
{
    TProjectFixture f(false);
    LargerMap(f, 20);
    SavePicture(Solid(200, 100, 0xFFFFFFFF), f.Data("default/map/map.png"));
    SavePicture(Solid(30, 30, 0xFFFF00FF), f.Data("gfx/icons/map/Unknown-Neutral.png"));
    // Zones 1 to 3 crowded at the left, zone 4 alone at the right.
    QString icons = "[Icons]\r\n";
    const QPoint places[4] = {{20, 20}, {35, 30}, {50, 40}, {160, 20}};
    for (int z = 1; z <= 4; ++z)
        icons += QString("Zona%1-X=%2\r\nZona%1-Y=%3\r\n").arg(z).arg(places[z - 1].x()).arg(places[z - 1].y());
    f.Put("default/map/Territories_Icon_Coordinates.ini", icons);
    f.Start();
    TShownMap shown;
    TMapView &view = shown.View;
    const TMapLabels labels = mlID | mlUnits;
    const QString out = f.Data("declutter.png");
    const TRun run = Mod(f, {"render", "camp", "s", out, "--labels", "id,units", "--declutter", "--zone", "2"});
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    ASSERT_EQ(Mod(f, {"render", "camp", "s", f.Data("all.png"), "--labels", "id,units", "--zone", "2"}).Code, 0);

    view.HighlightZone(2);
    TMapPainter painter;
    const QVector<QRect> all = painter.LabelRects(view, labels);
    painter.SetDeclutter(true);
    const QVector<QRect> drawn = painter.LabelRects(view, labels);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_LT(drawn.size(), all.size());
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].intersects(drawn[j])) << i << " " << j;
    // Zone 2's lines (left edge 33) all drawn, zone 1's (18) hidden behind
    // them, zone 4's (158) beside nothing.
    const auto linesAt = [&](int ALeft) {
        return std::count_if(drawn.begin(), drawn.end(), [&](const QRect &ARect) { return ARect.left() == ALeft; });
    };
    const int lines = int(TMapPainter::ZoneLabels(shown.Data, 2, labels).size());
    EXPECT_EQ(linesAt(33), std::count_if(all.begin(), all.end(), [](const QRect &ARect) { return ARect.left() == 33; }));
    EXPECT_GT(linesAt(33), 0);
    EXPECT_LE(linesAt(33), lines);
    EXPECT_EQ(linesAt(18), 0);
    EXPECT_GT(linesAt(158), 0);

    QImage canvas(200, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        painter.Paint(p, view, labels);
    }
    const QImage rendered = QImage(out).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rendered, canvas);
    EXPECT_NE(rendered, QImage(f.Data("all.png")).convertToFormat(QImage::Format_RGB32));
    for (const QPoint &place : places) // every icon, also zone 1's whose labels are hidden
        EXPECT_EQ(rendered.pixel(place - QPoint(14, 14)), 0xFFFF00FFu) << place.x();
}

TEST(Render, BackgroundObjectsBeingChosenAndMoved)
{
    TProjectFixture f(false);
    LargerMap(f, 90);
    SavePicture(Solid(200, 100, 0xFFFFFFFF), f.Data("default/map/map.png"));
    SavePicture(Solid(10, 8, 0xFFFF0000), f.Data("gfx/rock.png"));
    f.Start();
    TShownMap shown;
    TMapPictures &pictures = shown.Pictures;
    TMapView &view = shown.View;

    EXPECT_THROW(pictures.CreateBackgroundObject(QPoint(5, 5), "gfx\\none.png"), EFileNotFoundException);
    EXPECT_TRUE(pictures.BackgroundObjects().empty());
    TBackgroundObjectEditor &rock = pictures.CreateBackgroundObject(QPoint(40, 20), "gfx\\rock.png");
    EXPECT_EQ(rock.ID, "1");
    EXPECT_EQ(rock.GetTitle(), "X: 40; Y: 20; rock.png");
    EXPECT_EQ(pictures.Image().Picture()->pixel(45, 25), 0xFFFF0000u); // stamped into the real map
    EXPECT_EQ(pictures.Image().Picture(), pictures.RealMap());

    const auto paint = [&](int ASelected) {
        QImage canvas(view.ScaleWidth(), view.ScaleHeight(), QImage::Format_RGB32);
        QPainter painter(&canvas);
        TMapPainter().Paint(painter, view, {}, ASelected);
        return canvas;
    };
    // The chosen object's frame in the pen's aqua.
    QImage chosen = paint(0);
    EXPECT_EQ(chosen.pixel(40, 20), 0xFF00FFFFu);
    EXPECT_EQ(chosen.pixel(49, 27), 0xFF00FFFFu);
    EXPECT_EQ(chosen.pixel(45, 24), 0xFFFF0000u);
    EXPECT_EQ(paint(-1).pixel(40, 20), 0xFFFF0000u);

    // Being moved: taken out of the picture and drawn on its own, scaled.
    pictures.Image().DeleteUniqueObject(rock.ID);
    rock.Rectangle.moveTo(100, 40);
    pictures.SetActiveBackgroundObject(&rock);
    view.SetScale(4);
    view.ResetViewSize();
    const QImage moved = paint(-1);
    EXPECT_EQ(moved.pixel(25, 13), 0xFFFFFFFFu); // where it was, at 0.586
    EXPECT_EQ(moved.pixel(61, 26), 0xFFFF0000u); // (100, 40) * 0.586 = (59, 23), frame round it
    EXPECT_EQ(moved.pixel(59, 23), 0xFF00FFFFu);
    EXPECT_EQ(rock.Scaled.size(), QSize(6, 5));
}

// --borders: one line one pixel wide between neighbours, at every zoom level.
TEST(Render, ZoneBorders)
{
    TProjectFixture f(false);
    LargerMap(f);
    SavePicture(Solid(200, 100, 0xFFFFFFFF), f.Data("default/map/map.png"));
    for (int zoom : {0, 2, 4}) {
        SCOPED_TRACE(zoom);
        const QString plain = f.Data(QString("plain%1.png").arg(zoom));
        const QString lined = f.Data(QString("lined%1.png").arg(zoom));
        const QString level = QString::number(zoom);
        ASSERT_EQ(Mod(f, {"render", "camp", "s", plain, "--labels", "", "--zoom", level}).Code, 0);
        const TRun run = Mod(f, {"render", "camp", "s", lined, "--labels", "", "--zoom", level, "--borders"});
        ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
        const QImage without(plain), with(lined);
        ASSERT_EQ(without.size(), with.size());
        // Along a row away from the icons, the changed pixels are the lines
        // between the four columns and nothing else.
        const int y = with.height() / 5;
        QList<int> changed;
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                changed.append(x);
        ASSERT_EQ(changed.size(), 3) << zoom;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(changed[k], (k + 1) * 50 * std::pow(7.0 / 8.0, zoom), 1.0);
        EXPECT_LT(qGray(with.pixel(changed[0], y)), 128); // a dark line on the white picture
    }
}
