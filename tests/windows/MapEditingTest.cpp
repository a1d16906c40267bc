// Editing the map with the mouse in the main window: selecting, dragging
// icons, links by Ctrl-click, link generation and the shared-map choice.
#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneSelection.h"
#include "support/MainThread.h"
#include "WindowTestUtils.h"
#include "windows/TfMapSelection.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

namespace {

// A territory bitmap of AColumns areas side by side, each 100 x 200 pixels.
QByteArray Columns(int AColumns)
{
    QImage tone(AColumns * 100, 200, QImage::Format_RGB32);
    for (int x = 0; x < tone.width(); ++x)
        for (int y = 0; y < tone.height(); ++y)
            tone.setPixel(x, y, qRgb(40 * (x / 100 + 1), 0, 0));
    return BitmapFile(tone);
}

// The project fixture's four zones on a map large enough for 30-pixel
// icons: zone k covers x from 100 (k - 1) and has its icon at (100 k - 50, 100).
class TMapEditingTest : public ::testing::Test
{
protected:
    TMapEditingTest()
        : Fixture(false)
    {
        WriteFile(Fixture.Data("default/map/map.bt"), Columns(4));
        QString icons = "[Icons]\r\n";
        for (int z = 1; z <= 4; ++z)
            icons += QString("Zona%1-X=%2\r\nZona%1-Y=100\r\n").arg(z).arg(z * 100 - 50);
        WriteFile(Fixture.Data("default/map/Territories_Icon_Coordinates.ini"), icons.toUtf8());
        Fixture.Start();
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
        Form->show();
        OpenProject(*Data, "camp", "s");
        Settle();
    }
    ~TMapEditingTest() override
    {
        Form.reset();
        Data.reset();
    }

    TZoneInfo &Zone(int AZone) const { return *Data->Scenario()->GetZonesList()[AZone - 1]; }
    int Current() const { return Data->ZoneInfo() ? Data->ZoneInfo()->ID() : 0; }
    // A map point on the map box at the current zoom.
    QPoint BoxPoint(const QPoint &AMapPoint) const
    {
        const TEditGB &view = Form->MapView();
        return QPoint(view.ConvertToCurrentScale(AMapPoint.x()), view.ConvertToCurrentScale(AMapPoint.y()));
    }
    void Click(const QPoint &APoint, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Box(), Qt::LeftButton, AModifiers, APoint);
        Settle();
    }
    // QTest's move does not carry the held button: the event is sent as the
    // system would.
    void MoveHeld(const QPoint &APoint, Qt::MouseButton AButton = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, APoint, Box()->mapToGlobal(APoint), Qt::NoButton, AButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Box(), &move);
    }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TMapEditorForm> Form;
    // The map's paint box, where the mouse goes.
    QWidget *Box() const { return Named(*Form, "MapBox"); }
};

} // namespace

TEST_F(TMapEditingTest, ClickOnAnIconOnlySelectsItsZone)
{
    ASSERT_EQ(Box()->size(), QSize(400, 200));
    ASSERT_FALSE(Data->IsProjectChanged());
    const QUndoStack &history = Data->History().Stack();
    // Inside zone 3's icon square, near its corner; the square reaches into zone 2's area.
    Click(QPoint(250 - 15, 100 + 14));
    EXPECT_EQ(Current(), 3);
    EXPECT_EQ(CurrentRow(Form->ZoneList()), 2);
    EXPECT_EQ(Zone(3).FPosition, QPoint(250, 100));
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_FALSE(ActionNamed(*Form, "aSave")->isEnabled());
    EXPECT_EQ(history.count(), 0);

    // Dragged away and back before the release: nothing moved either.
    QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    MoveHeld(QPoint(270, 110));
    MoveHeld(QPoint(250, 100));
    QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 100));
    Settle();
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_EQ(history.count(), 0);

    // A plain click on an area away from the icons selects the area's zone,
    // without marking anything.
    Data->Save();
    Click(QPoint(360, 20));
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(CurrentRow(Form->ZoneList()), 3);
    EXPECT_FALSE(Data->IsProjectChanged());

    // And the list selects on the map.
    SetCurrentRow(Form->ZoneList(), 1);
    Settle();
    EXPECT_EQ(Current(), 2);
}

TEST_F(TMapEditingTest, DragMovesTheIconByTheConvertedDistance)
{
    struct TCase {
        bool ZoomedOut;
        QPoint Expected; // zone 2's icon after a move of (35, -14) box pixels
        const char *Line;
    };
    for (const TCase &c : {TCase {false, QPoint(185, 86), " 2: 185 - 86"},
                           TCase {true, QPoint(210, 76), " 2: 210 - 76"}}) {
        SCOPED_TRACE(c.ZoomedOut);
        Zone(2).FPosition = QPoint(150, 100);
        if (c.ZoomedOut)
            ActionNamed(*Form, "aScaleMinus")->trigger();
        const QPoint start = BoxPoint(QPoint(150, 100)) + QPoint(3, 2);
        QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, start);
        EXPECT_EQ(Current(), 2);
        MoveHeld(start + QPoint(20, -5));
        MoveHeld(start + QPoint(35, -14));
        EXPECT_EQ(Zone(2).FPosition, c.Expected);
        QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, start + QPoint(35, -14));
        Settle();
        EXPECT_EQ(Zone(2).FPosition, c.Expected);
        EXPECT_EQ(Line(Form->ZoneList(), 1), c.Line);
        EXPECT_TRUE(Data->IsProjectChanged());
        // Moving without the button moves nothing.
        MoveHeld(start, Qt::NoButton);
        EXPECT_EQ(Zone(2).FPosition, c.Expected);
    }
}

TEST_F(TMapEditingTest, DragStepsRepaintAllTheyMove)
{
    // What the window's own repaints of each step's update left on screen
    // is what a whole paint shows.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    ASSERT_EQ(ShownOnScreen(Box()), PaintedWhole(Box()));
    const QPoint start = BoxPoint(QPoint(150, 100));
    QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, start);
    // Slanting steps, a straight one, and back over the icon's old place.
    for (const QPoint &by : {QPoint(9, 5), QPoint(23, 14), QPoint(40, 14), QPoint(31, -6), QPoint(-4, 2)}) {
        MoveHeld(start + by);
        EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box())) << by.x() << "," << by.y();
    }
    QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, start + QPoint(-4, 2));
    EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box()));
}

TEST_F(TMapEditingTest, CtrlClickTogglesTheAreaInTheCurrentZonesLinks)
{
    Click(QPoint(20, 20)); // zone 1, linked to 2 by the fixture
    ASSERT_EQ(Current(), 1);
    ASSERT_EQ(Zone(1).FOutgoingZones, QVector<int>({2}));
    struct TCase {
        QPoint At;
        QVector<int> Links;
    };
    const TCase cases[] = {
        {QPoint(250, 20), {2, 3}}, // another zone's area: added
        {QPoint(250, 190), {2}},   // again: removed
        {QPoint(20, 190), {2, 1}}, // the zone's own area counts as well
        {QPoint(30, 20), {2}},
        {QPoint(150, 20), {}}, // the first link removed
        // On an icon with Ctrl held the press does nothing: the release toggles.
        {QPoint(350, 100), {4}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.At.x());
        Data->Save();
        Click(c.At, Qt::ControlModifier);
        EXPECT_EQ(Current(), 1);
        EXPECT_EQ(AsVector(Zone(1).FOutgoingZones), AsVector(c.Links));
        EXPECT_TRUE(Data->IsProjectChanged());
    }
    EXPECT_EQ(Zone(4).FPosition, QPoint(350, 100));
}

TEST_F(TMapEditingTest, CtrlShiftClickTogglesBothDirectionsAsOneStep)
{
    Click(QPoint(20, 20)); // zone 1; the fixture's links run 1 -> 2 -> 3 -> 4 -> 1
    ASSERT_EQ(Current(), 1);
    const QUndoStack &history = Data->History().Stack();
    struct TCase {
        QPoint At;
        QVector<int> Own, Other; // zone 1's links, and the clicked zone's
    };
    const TCase cases[] = {
        {QPoint(150, 20), {2}, {3, 1}},  // one way there: the way back is added
        {QPoint(150, 190), {}, {3}},     // both ways there: both removed
        {QPoint(250, 20), {3}, {4, 1}},  // none: both made
        {QPoint(20, 190), {3, 1}, {3, 1}}, // its own area: as a Ctrl+click
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.At.x());
        const int steps = history.index();
        Click(c.At, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Current(), 1);
        const int other = Form->Pictures().Image().GetAreaAt(c.At);
        EXPECT_EQ(AsVector(Zone(1).FOutgoingZones), AsVector(c.Own));
        EXPECT_EQ(AsVector(Zone(other).FOutgoingZones), AsVector(c.Other));
        EXPECT_EQ(history.index(), steps + 1);
    }
    // One undo takes back both directions of the last two-way toggle.
    Data->History().Stack().undo();
    Data->History().Stack().undo();
    EXPECT_TRUE(Zone(1).FOutgoingZones.isEmpty());
    EXPECT_EQ(Zone(3).FOutgoingZones, QVector<int>({4}));
    EXPECT_TRUE(history.undoText().endsWith("1 <-> 2")) << history.undoText().toStdString();
}

// While a zone is current, the map shows its links as lines from its icon,
// an arrow head where the other zone does not link back.
TEST_F(TMapEditingTest, LinkLinesFromTheCurrentZoneAndTheirSwitch)
{
    QSettings().clear();
    QAction *linkLines = ActionNamed(*Form, "aLinkLines");
    linkLines->setChecked(true);
    Click(QPoint(20, 20)); // zone 1, linked one way to zone 2 (icons at x 50 and 150)
    const QRgb aqua = qRgb(0, 255, 255);
    const auto grab = [&] { return Box()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    // Between the icons, on the line (inside zone 1's area, away from the
    // outlines); in the arrow head beside the line.
    const QPoint line(80, 100), head(126, 97);
    QImage map = grab();
    EXPECT_EQ(map.pixel(line), aqua);
    EXPECT_EQ(map.pixel(head), aqua);
    // Two-way: no arrow head.
    Click(QPoint(150, 20), Qt::ControlModifier | Qt::ShiftModifier);
    map = grab();
    EXPECT_EQ(map.pixel(line), aqua);
    EXPECT_NE(map.pixel(head), aqua);
    // Zone 3 links to 4 only: no line towards zone 1's or 2's icons.
    Click(QPoint(250, 20));
    EXPECT_NE(grab().pixel(line), aqua);
    EXPECT_EQ(grab().pixel(280, 100), aqua);

    linkLines->trigger();
    EXPECT_NE(grab().pixel(280, 100), aqua);
    // Kept between runs.
    Dialogs.Answers.enqueue(TAnswer::No); // the links changed: asked on closing
    ASSERT_TRUE(Form->close());
    Form = std::make_unique<TMapEditorForm>(*Data);
    EXPECT_FALSE(ActionNamed(*Form, "aLinkLines")->isChecked());
    EXPECT_FALSE(Form->Painter().LinkLines());
    QSettings().clear();
}

TEST_F(TMapEditingTest, DeclutteredLabelsDoNotOverlapAndFollowADrag)
{
    QSettings().clear();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // Three icons close together, their label blocks overlapping.
    for (int z = 1; z <= 3; ++z)
        Zone(z).FPosition = QPoint(30 + 25 * z, 40 + 12 * z);
    Click(QPoint(250, 190)); // zone 3 current
    ASSERT_EQ(Current(), 3);
    const TMapPainter &painter = Form->Painter();
    const QVector<QRect> all = painter.LabelRects(Form->MapView(), Form->Labels());

    QAction *declutter = ActionNamed(*Form, "aDeclutterLabels");
    EXPECT_FALSE(declutter->isChecked());
    declutter->trigger();
    ASSERT_TRUE(painter.Declutter());
    const QVector<QRect> drawn = painter.LabelRects(Form->MapView(), Form->Labels());
    EXPECT_LT(drawn.size(), all.size());
    for (int i = 0; i < drawn.size(); ++i)
        for (int j = i + 1; j < drawn.size(); ++j)
            EXPECT_FALSE(drawn[i].intersects(drawn[j])) << i << " " << j;
    // The current zone's lines come first and are all drawn.
    const QStringList lines = TMapPainter::ZoneLabels(*Data, 3, Form->Labels());
    int own = 0;
    for (const QRect &rect : drawn)
        own += rect.left() == Zone(3).FPosition.x() - 2 && (rect.top() - Zone(3).FPosition.y()) % 20 == 0;
    EXPECT_EQ(own, lines.size() - lines.count(QString()));
    EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box()));

    // Dragged over the others and put down: the screen shows what a whole paint shows.
    const QPoint start = Zone(3).FPosition;
    QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, start);
    for (const QPoint &by : {QPoint(-20, -10), QPoint(-45, -20), QPoint(60, 30)}) {
        MoveHeld(start + by);
        EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box())) << by.x() << "," << by.y();
    }
    QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, start + QPoint(60, 30));
    EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box()));

    Dialogs.Answers.enqueue(TAnswer::No); // the icon moved: asked on closing
    ASSERT_TRUE(Form->close());
    Form = std::make_unique<TMapEditorForm>(*Data);
    EXPECT_TRUE(ActionNamed(*Form, "aDeclutterLabels")->isChecked());
    EXPECT_TRUE(Form->Painter().Declutter());
    QSettings().clear();
}

TEST_F(TMapEditingTest, GeneratedLinksAfterTheConfirmation)
{
    Zone(1).FOutgoingZones = {3, 4};
    Dialogs.Answers.enqueue(TAnswer::No);
    ActionNamed(*Form, "aGenerateNeighbour")->trigger();
    EXPECT_EQ(Zone(1).FOutgoingZones, QVector<int>({3, 4}));
    EXPECT_FALSE(Data->IsProjectChanged());

    Dialogs.Answers.enqueue(TAnswer::Yes);
    ActionNamed(*Form, "aGenerateNeighbour")->trigger();
    Settle();
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk),
              QStringList(2, "Map Editor: Сгенерировать новые переходы между территориями?"));
    EXPECT_EQ(Zone(1).FOutgoingZones, QVector<int>({2}));
    QVector<int> middle = Zone(3).FOutgoingZones;
    std::sort(middle.begin(), middle.end());
    EXPECT_EQ(middle, QVector<int>({2, 4}));
    EXPECT_TRUE(Data->IsProjectChanged());
}

TEST_F(TMapEditingTest, GrabbedMapShowsTheIconAtItsPositionLessHalfItsSize)
{
    for (QAction *action : Form->findChildren<QAction *>())
        if (action->isCheckable() && action != ActionNamed(*Form, "aZoneInfo"))
            action->setChecked(false); // no labels over the icons
    const QImage icon = Form->Painter().LogoIcon().convertToFormat(QImage::Format_ARGB32);
    const QImage map = Box()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage bare = Form->Pictures().Image().Picture()->convertToFormat(QImage::Format_ARGB32);
    int opaque = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            if (qAlpha(icon.pixel(x, y)) == 255) {
                ++opaque;
                ASSERT_EQ(map.pixel(350 - 15 + x, 100 - 15 + y), icon.pixel(x, y)) << x << "," << y;
            }
    EXPECT_GT(opaque, 0);
    // Outside every icon square the map shows through (zone 4 is not current).
    EXPECT_EQ(map.pixel(350 - 16, 100 - 16), bare.pixel(350 - 16, 100 - 16));
    EXPECT_EQ(map.pixel(350 + 15, 100), bare.pixel(350 + 15, 100));
}

TEST_F(TMapEditingTest, LabelsLieTwentyPixelsApartAndAnEmptyLineKeepsItsPlace)
{
    const QList<QAction *> labels = {ActionNamed(*Form, "aMapID"),          ActionNamed(*Form, "aMapName"),           ActionNamed(*Form, "aMapLocation"),
                                     ActionNamed(*Form, "aMapControl"),     ActionNamed(*Form, "aMapUnits"),          ActionNamed(*Form, "aMapTerrainType"),
                                     ActionNamed(*Form, "aMapArtifacts"),   ActionNamed(*Form, "aMapRecruits"),       ActionNamed(*Form, "aMapMutants"),
                                     ActionNamed(*Form, "aMapMutantsActivity"), ActionNamed(*Form, "aMapUnitsToBlock")};
    const auto grab = [&](const QList<QAction *> &AChecked) {
        for (QAction *action : labels)
            action->setChecked(AChecked.contains(action));
        return Box()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage bare = grab({});
    // Zone 3 has no artifact kinds: its artifacts line is empty.
    const QImage shown = grab({ActionNamed(*Form, "aMapID"), ActionNamed(*Form, "aMapName"), ActionNamed(*Form, "aMapArtifacts"), ActionNamed(*Form, "aMapMutants")});
    // Each line lies on a dark band reaching 2 pixels left of the zone's
    // position; below the icon the bands of the name, the artifacts and the
    // mutants would begin 20, 40 and 60 pixels below it.
    const int x = 250 - 1;
    const struct {
        int Y;
        bool Band;
    } rows[] = {{100 + 22, true}, {100 + 42, false}, {100 + 62, true}, {100 + 82, false}, {100 - 17, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Y);
        EXPECT_EQ(shown.pixel(x, row.Y) != bare.pixel(x, row.Y), row.Band);
        if (row.Band) {
            EXPECT_LT(qRed(shown.pixel(x, row.Y)), qRed(bare.pixel(x, row.Y)));
        }
    }
}

TEST_F(TMapEditingTest, RightButtonPansTheMapAndEditsNothing)
{
    Form->resize(420, 260);
    Settle();
    QScrollBar *h = Named<QScrollArea>(*Form, "ScrollboxMap")->horizontalScrollBar();
    QScrollBar *v = Named<QScrollArea>(*Form, "ScrollboxMap")->verticalScrollBar();
    ASSERT_GT(h->maximum(), 40);
    ASSERT_GT(v->maximum(), 10);
    const int current = Current();
    // Pressed on zone 3's icon: panning neither picks nor moves it.
    const QPoint start(250, 100);
    QTest::mousePress(Box(), Qt::RightButton, Qt::NoModifier, start);
    MoveHeld(start - QPoint(40, 10), Qt::RightButton);
    EXPECT_EQ(h->value(), 40);
    EXPECT_EQ(v->value(), 10);
    MoveHeld(start - QPoint(30, 5), Qt::RightButton); // from the press point, not the last move
    EXPECT_EQ(h->value(), 70);
    EXPECT_EQ(v->value(), 15);
    QTest::mouseRelease(Box(), Qt::RightButton, Qt::NoModifier, start - QPoint(30, 5));
    Settle();
    MoveHeld(start - QPoint(60, 20), Qt::NoButton);
    EXPECT_EQ(h->value(), 70);
    EXPECT_EQ(Zone(3).FPosition, QPoint(250, 100));
    EXPECT_EQ(Current(), current);
    EXPECT_FALSE(Data->IsProjectChanged());
}

// The mouse on the map, press - move - release, in the zone mode and while
// the objects page is shown (this map has no objects to pick): the edit
// each gesture makes, or that it makes none.
TEST_F(TMapEditingTest, MouseGesturesByModeAndModifiers)
{
    Form->resize(420, 260); // the map scrolls, for the right button
    Settle();
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct TCase {
        const char *Name;
        bool Objects;
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Modifiers;
        QPoint Press, Release; // a held move to the release point between them
        int Steps, Current;
        QPoint Icon3; // zone 3's icon afterwards
        QVector<int> Links1, Links2;
        QPoint Scrolled;
    };
    const QPoint icon3(250, 100);
    const TCase cases[] = {
        {"click on an icon", false, Qt::LeftButton, {}, icon3, icon3, 0, 3, icon3, {2}, {3}, {}},
        {"drag an icon", false, Qt::LeftButton, {}, icon3, {275, 130}, 1, 3, {275, 130}, {2}, {3}, {}},
        {"drag from an area", false, Qt::LeftButton, {}, {360, 20}, {380, 30}, 0, 4, icon3, {2}, {3}, {}},
        {"Ctrl+drag an icon", false, Qt::LeftButton, ctrl, icon3, {275, 130}, 1, 1, icon3, {2, 3}, {3}, {}},
        {"Ctrl+click", false, Qt::LeftButton, ctrl, {150, 20}, {150, 20}, 1, 1, icon3, {}, {3}, {}},
        {"Ctrl+Shift+click", false, Qt::LeftButton, ctrlShift, {150, 20}, {150, 20}, 1, 1, icon3, {2}, {3, 1}, {}},
        {"right drag", false, Qt::RightButton, {}, icon3, {230, 90}, 0, 1, icon3, {2}, {3}, {20, 10}},
        {"objects: drag an icon", true, Qt::LeftButton, {}, icon3, {275, 130}, 0, 1, icon3, {2}, {3}, {}},
        {"objects: Ctrl+click", true, Qt::LeftButton, ctrl, {150, 20}, {150, 20}, 0, 1, icon3, {2}, {3}, {}},
        {"objects: right drag", true, Qt::RightButton, {}, icon3, {230, 90}, 0, 1, icon3, {2}, {3}, {20, 10}},
    };
    QUndoStack &history = Data->History().Stack();
    QScrollArea *area = Named<QScrollArea>(*Form, "ScrollboxMap");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        history.setIndex(0);
        Click(QPoint(20, 20)); // zone 1 current
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        ActionNamed(*Form, "aBackground")->setChecked(c.Objects);
        QTest::mousePress(Box(), c.Button, c.Modifiers, c.Press);
        MoveHeld(c.Release, c.Button);
        // The map is held while it pans.
        EXPECT_EQ(Box()->cursor().shape(), c.Button == Qt::RightButton ? Qt::ClosedHandCursor : Qt::ArrowCursor);
        QTest::mouseRelease(Box(), c.Button, c.Modifiers, c.Release);
        Settle();
        EXPECT_EQ(Box()->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(history.index(), c.Steps);
        EXPECT_EQ(Data->IsProjectChanged(), c.Steps > 0);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(Zone(3).FPosition, c.Icon3);
        EXPECT_EQ(AsVector(Zone(1).FOutgoingZones), AsVector(c.Links1));
        EXPECT_EQ(AsVector(Zone(2).FOutgoingZones), AsVector(c.Links2));
        EXPECT_EQ(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), c.Scrolled);
    }
    ActionNamed(*Form, "aBackground")->setChecked(false);
}

TEST_F(TMapEditingTest, MapSelectionListsTheSharedMapsAndEnablesAChange)
{
    const QString maps = Fixture.Docs("Velmora/maps/");
    ASSERT_TRUE(QDir().mkpath(maps + "Shared"));
    ASSERT_TRUE(QDir().mkpath(maps + "Alpha"));
    TfMapSelection dialog;
    struct TCase {
        const char *Map;
        int Selected;
    };
    for (const TCase &c : {TCase {"", -1}, TCase {"shared", 2}, TCase {"SHARED", 2}, TCase {"gone", -1}}) {
        SCOPED_TRACE(c.Map);
        dialog.Prepare(c.Map);
        QStringList names;
        for (int i = 0; i < Named<QListWidget>(dialog, "lstKnownMaps")->count(); ++i)
            names.append(Named<QListWidget>(dialog, "lstKnownMaps")->item(i)->text());
        // The file manager's names are lower case.
        EXPECT_EQ(names, QStringList({"<local>", "alpha", "shared"}));
        EXPECT_EQ(Named<QListWidget>(dialog, "lstKnownMaps")->currentRow(), c.Selected);
        // Shown, the list takes the focus and makes an entry current
        // without selecting it: still nothing to choose.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        Named<QListWidget>(dialog, "lstKnownMaps")->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(Named<QPushButton>(dialog, "btnSelect")->isEnabled());
        EXPECT_EQ(dialog.MapName(), c.Selected < 0 ? "" : "shared");
        Named<QListWidget>(dialog, "lstKnownMaps")->setCurrentRow(0);
        EXPECT_TRUE(Named<QPushButton>(dialog, "btnSelect")->isEnabled());
        Named<QListWidget>(dialog, "lstKnownMaps")->setCurrentRow(2);
        EXPECT_EQ(Named<QPushButton>(dialog, "btnSelect")->isEnabled(), c.Selected != 2);
        dialog.hide();
    }
}

TEST_F(TMapEditingTest, SharedMapChosenAndLocalChosenBack)
{
    // A shared map of two zones in the user's maps folder.
    for (const QString &shared : {Fixture.Docs("Velmora/maps/Shared/")}) {
        ASSERT_TRUE(QDir().mkpath(shared));
        WriteFile(shared + "map.bt", Columns(2));
        WriteFile(shared + "Settings.ini", "[main]\r\nMapFormat=png\r\n");
    }
    auto choose = [&](const QString &AName) {
        bool shown = false;
        QTimer::singleShot(0, Form.get(), [&] {
            auto *dialog = Form->findChild<TfMapSelection *>();
            if (dialog == nullptr)
                return;
            shown = dialog->isModal() && dialog->isVisible();
            const auto found = Named<QListWidget>(*dialog, "lstKnownMaps")->findItems(AName, Qt::MatchFixedString);
            if (!found.isEmpty())
                Named<QListWidget>(*dialog, "lstKnownMaps")->setCurrentItem(found[0]);
            if (Named<QPushButton>(*dialog, "btnSelect")->isEnabled())
                Named<QPushButton>(*dialog, "btnSelect")->click();
            else
                dialog->reject();
        });
        ActionNamed(*Form, "aSetGlobalMap")->trigger();
        Settle();
        EXPECT_TRUE(shown);
    };
    choose("Shared");
    EXPECT_CAPTION(*Form, "Map Editor - camp\\s [Shared Map]*"); // changed, not saved
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(*Data), "shared");
    EXPECT_TRUE(Data->IsProjectChanged());
    EXPECT_EQ(Rows(Form->ZoneList()), 2); // the shared map has two zones

    choose("<local>");
    EXPECT_CAPTION(*Form, "Map Editor - camp\\s*");
    EXPECT_EQ(TZoneEdits::CurrentSharedMap(*Data), "");
    EXPECT_EQ(Rows(Form->ZoneList()), 4);
    EXPECT_EQ(Box()->size(), QSize(400, 200));
}

TEST_F(TMapEditingTest, UndoPutsADraggedIconBackOnTheMapAndInTheList)
{
    Click(QPoint(150, 20)); // zone 2 current, nothing changed
    ASSERT_EQ(Current(), 2);
    const QImage before = Box()->grab().toImage();
    const QString line = Line(Form->ZoneList(), 1);
    ASSERT_FALSE(ActionNamed(*Form, "aUndo")->isEnabled());

    const QPoint start = BoxPoint(QPoint(150, 100));
    QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, start);
    MoveHeld(start + QPoint(40, 30));
    QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 30));
    Settle();
    const QImage moved = Box()->grab().toImage();
    ASSERT_NE(moved, before);
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
    EXPECT_TRUE(ActionNamed(*Form, "aUndo")->text().endsWith(" 2")) << ActionNamed(*Form, "aUndo")->text().toStdString();

    Form->activateWindow();
    QTest::keyClick(Form.get(), Qt::Key_Z, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Zone(2).FPosition, QPoint(150, 100));
    EXPECT_EQ(Line(Form->ZoneList(), 1), line);
    EXPECT_EQ(Box()->grab().toImage(), before);
    EXPECT_FALSE(ActionNamed(*Form, "aSave")->isEnabled()); // back at the state loaded

    QTest::keyClick(Form.get(), Qt::Key_Y, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(Zone(2).FPosition, QPoint(190, 130));
    EXPECT_EQ(Box()->grab().toImage(), moved);
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
}

namespace {

// The zones the window has selected, as the selection and the list hold them.
QVector<int> Selected(const TMapEditorForm &AForm)
{
    return AForm.Selection().Zones();
}
QVector<int> ListSelected(const TMapEditorForm &AForm)
{
    QVector<int> zones;
    for (const QModelIndex &index : AForm.ZoneList()->selectionModel()->selectedRows())
        zones.append(index.row() + 1);
    std::sort(zones.begin(), zones.end());
    return zones;
}

} // namespace

// From zone 1 selected alone, each way of selecting zones: the zones selected
// (the list shows the same), the current zone and the count in the status bar.
TEST_F(TMapEditingTest, SeveralZonesSelectedByListMapAndMenu)
{
    QListView *list = Form->ZoneList();
    const auto row = [&](int AZone, Qt::KeyboardModifiers AModifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, AModifiers,
                          list->visualRect(list->model()->index(AZone - 1, 0)).center());
        Settle();
    };
    const auto band = [&](const QPoint &AFrom, const QPoint &ATo) {
        QTest::mousePress(Box(), Qt::LeftButton, Qt::ShiftModifier, AFrom);
        MoveHeld(AFrom + QPoint(10, 10));
        MoveHeld(ATo);
        QTest::mouseRelease(Box(), Qt::LeftButton, Qt::ShiftModifier, ATo);
        Settle();
    };
    const auto trigger = [&](const char *AAction) {
        ActionNamed(*Form, AAction)->trigger();
        Settle();
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const QPoint icon2(150, 100), icon3(250, 100);
    struct TCase {
        const char *Name;
        std::function<void()> Steps;
        QVector<int> Zones;
        int Current;
    };
    const TCase cases[] = {
        {"list Ctrl+click adds", [&] { row(3, ctrl); }, {1, 3}, 3},
        {"list Ctrl+click takes out", [&] { row(3, ctrl), row(1, ctrl); }, {3}, 1},
        {"list Shift+click", [&] { row(2), row(4, shift); }, {2, 3, 4}, 4},
        {"list click after them", [&] { row(4, ctrl), row(2); }, {2}, 2},
        {"map Shift+click on an icon and an area", [&] { Click(icon3, shift), Click({360, 20}, shift); },
         {1, 3, 4}, 4},
        {"map Shift+click twice", [&] { Click(icon3, shift), Click(icon3, shift); }, {1}, 3},
        {"band adds the icons inside", [&] { band({120, 20}, {290, 180}); }, {1, 2, 3}, 1},
        {"band over no icon", [&] { band({120, 20}, {180, 60}); }, {1}, 1},
        {"click on a selected icon", [&] { Click(icon3, shift), Click(icon2, shift), Click(icon3); }, {3}, 3},
        {"Ctrl+Shift+click still links", [&] { Click({150, 20}, ctrl | shift); }, {1}, 1},
        {"select all", [&] { trigger("aSelectAll"); }, {1, 2, 3, 4}, 1},
        {"Ctrl+A", [&] { QTest::keyClick(Form.get(), Qt::Key_A, ctrl), Settle(); }, {1, 2, 3, 4}, 1},
        {"Esc", [&] { trigger("aSelectAll"), QTest::keyClick(Form.get(), Qt::Key_Escape), Settle(); }, {1}, 1},
        {"same owner", [&] { Click(icon3), trigger("aSelectSameOwner"); }, {3, 4}, 3},
        {"same location", [&] { trigger("aSelectSameLocation"); }, {1, 2, 3, 4}, 1},
        {"same terrain type",
         [&] {
             TZoneEdits::SetZoneField(*Data, Data->pbsZoneInfo, 2, "TerrainType", "hills");
             trigger("aSelectSameTerrain");
         },
         {1, 3, 4}, 1},
    };
    QLabel *count = Named<QLabel>(*Form, "lblSelection");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Data->History().Stack().setIndex(0);
        Click(QPoint(20, 20)); // zone 1 alone
        ASSERT_EQ(Selected(*Form), QVector<int>({1}));
        Form->activateWindow();
        c.Steps();
        EXPECT_EQ(Selected(*Form), c.Zones);
        EXPECT_EQ(ListSelected(*Form), c.Zones);
        EXPECT_EQ(Current(), c.Current);
        EXPECT_EQ(CurrentRow(list), c.Current - 1);
        EXPECT_EQ(count->text(), c.Zones.size() > 1 ? QString("Выбрано зон: %1").arg(c.Zones.size()) : QString());
        TZoneEdits::SetZoneField(*Data, Data->pbsZoneInfo, 2, "TerrainType", "Plain");
    }
}

// Several zones selected are framed on the map; one alone is not.
TEST_F(TMapEditingTest, SelectedIconsAreFramedWhileSeveralAre)
{
    const auto framed = [&](int AZone) {
        // The frame's left side, two pixels off the icon.
        return Box()->grab().toImage().pixelColor(AZone * 100 - 50 - 17, 100) == TMapPainter::SelectionColor;
    };
    Click(QPoint(250, 100));
    EXPECT_FALSE(framed(3));
    Click(QPoint(50, 100), Qt::ShiftModifier);
    EXPECT_TRUE(framed(1));
    EXPECT_TRUE(framed(3));
    EXPECT_FALSE(framed(2));
    EXPECT_FALSE(framed(4));
}

// A drag of one of the selected icons and the arrow keys move them all by
// the same distance, as far as the map lets them, each move one step.
TEST_F(TMapEditingTest, SelectedIconsMoveTogether)
{
    const auto positions = [&] {
        return QVector<QPoint> {Zone(1).FPosition, Zone(2).FPosition, Zone(3).FPosition, Zone(4).FPosition};
    };
    const auto drag = [&](const QPoint &AFrom, const QPoint &ATo) {
        QTest::mousePress(Box(), Qt::LeftButton, Qt::NoModifier, AFrom);
        MoveHeld(AFrom + (ATo - AFrom) / 2);
        MoveHeld(ATo);
        QTest::mouseRelease(Box(), Qt::LeftButton, Qt::NoModifier, ATo);
        Settle();
    };
    const auto key = [&](Qt::Key AKey, Qt::KeyboardModifiers AModifiers = {}) {
        QTest::keyClick(Box(), AKey, AModifiers);
        Settle();
    };
    struct TCase {
        const char *Name;
        QPoint Icon3; // where zone 3's icon is first
        std::function<void()> Move;
        QPoint By; // zones 2 and 3
    };
    const QPoint low(250, 195); // 4 pixels above the map's bottom
    const TCase cases[] = {
        {"drag", {250, 100}, [&] { drag({250, 100}, {270, 130}); }, {20, 30}},
        {"drag held at the map's edge", low, [&] { drag({150, 100}, {160, 130}); }, {10, 4}},
        {"right", {250, 100}, [&] { key(Qt::Key_Right); }, {1, 0}},
        {"Shift+up", {250, 100}, [&] { key(Qt::Key_Up, Qt::ShiftModifier); }, {0, -10}},
        {"Shift+down held at the map's edge", low, [&] { key(Qt::Key_Down, Qt::ShiftModifier); }, {0, 4}},
    };
    QUndoStack &history = Data->History().Stack();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        history.setIndex(0);
        Zone(3).FPosition = c.Icon3;
        Click(QPoint(150, 100));
        Click(QPoint(250, 100), Qt::ShiftModifier);
        const QVector<QPoint> before = positions();
        c.Move();
        EXPECT_EQ(positions(), QVector<QPoint>({before[0], before[1] + c.By, before[2] + c.By, before[3]}));
        EXPECT_EQ(history.count(), 1);
        EXPECT_EQ(Selected(*Form), QVector<int>({2, 3}));
        history.undo();
        EXPECT_EQ(positions(), before);
    }
}
