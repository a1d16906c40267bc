// Background objects on the map window's objects page: adding at the
// visible corner, picking and dragging on the map, another picture by
// double click, deleting, and the list kept in step with the map's elements.
#include "../scenario/ProjectFixture.h"

#include "../editor/HistoryCheck.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneEdits.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "support/MainThread.h"
#include "WindowTestUtils.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfMapSelection.h"

#include <gtest/gtest.h>

#include <QAction>
#include <functional>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

// A territory bitmap of four areas side by side on AWidth x AHeight pixels.
QByteArray Bitmap(int AWidth, int AHeight)
{
    QImage tone(AWidth, AHeight, QImage::Format_RGB32);
    for (int x = 0; x < AWidth; ++x)
        for (int y = 0; y < AHeight; ++y)
            tone.setPixel(x, y, qRgb(40 * (4 * x / AWidth + 1), 0, 0));
    return BitmapFile(tone);
}

void Picture(const QString &APath, QSize ASize, QColor AColour)
{
    QDir().mkpath(QFileInfo(APath).path());
    QImage image(ASize, QImage::Format_RGB32);
    image.fill(AColour);
    ASSERT_TRUE(image.save(APath, "PNG"));
}

const QColor Terrain(90, 120, 60);

// The project fixture's zones on an 800 x 600 map with a terrain picture
// of one colour, in a window smaller than the map; pictures tree (4 x 3,
// blue), rock (2 x 2, white) and three that cannot be loaded.
class TBackgroundObjectsTest : public ::testing::Test
{
protected:
    TBackgroundObjectsTest()
        : Fixture(false)
    {
        WriteFile(Fixture.Data("default/map/map.bt"), Bitmap(800, 600));
        Picture(Fixture.Data("default/map/map.png"), QSize(800, 600), Terrain);
        Picture(Fixture.Data("default/gfx/tree.png"), QSize(4, 3), Qt::blue);
        Picture(Fixture.Data("default/gfx/rock.png"), QSize(2, 2), Qt::white);
        Fixture.Put("default/gfx/bad.png", "not a picture");
        Fixture.Put("default/gfx/empty.agr", "\r\n");
        Fixture.Start();
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
        Form->resize(600, 400);
        Form->show();
        OpenProject(*Data, "camp", "s");
        Settle();
        ActionNamed(*Form, "aBackground")->setEnabled(true);
        ActionNamed(*Form, "aBackground")->setChecked(true);
    }
    ~TBackgroundObjectsTest() override
    {
        Form.reset();
        Data.reset();
    }

    TMapInfo &Map() const { return Data->Scenario()->Map(); }
    const TMapPictures &Pictures() const { return Form->Pictures(); }
    QStringList Lines() const
    {
        QStringList lines;
        for (int i = 0; i < Rows(Form->ObjectList()); ++i)
            lines.append(Line(Form->ObjectList(), i));
        return lines;
    }
    QStringList Ids() const
    {
        QStringList ids;
        for (const auto &entry : Pictures().BackgroundObjects())
            ids.append(entry->ID);
        return ids;
    }
    QStringList Elements() const
    {
        QStringList elements;
        for (int i = 0; i < Map().BackgroundObjectsCount(); ++i) {
            const TBackgroundMapElement e = Map().GetBackgroundObject(i);
            elements.append(QString("%1,%2 %3").arg(e.Position.x()).arg(e.Position.y()).arg(e.FileName));
        }
        return elements;
    }
    // The three lists describe the same objects in the same order.
    void ExpectInStep() const
    {
        const auto &entries = Pictures().BackgroundObjects();
        ASSERT_EQ(int(entries.size()), Map().BackgroundObjectsCount());
        ASSERT_EQ(int(entries.size()), Rows(Form->ObjectList()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const TBackgroundMapElement e = Map().GetBackgroundObject(int(i));
            EXPECT_EQ(entries[i]->Rectangle.topLeft(), e.Position);
            EXPECT_TRUE(e.FileName.endsWith(entries[i]->Name));
            EXPECT_EQ(Line(Form->ObjectList(), int(i)), entries[i]->GetTitle());
        }
    }
    void Scroll(int AX, int AY)
    {
        Named<QScrollArea>(*Form, "ScrollboxMap")->horizontalScrollBar()->setValue(AX);
        Named<QScrollArea>(*Form, "ScrollboxMap")->verticalScrollBar()->setValue(AY);
    }
    void Add(const QString &APicture)
    {
        Dialogs.Pictures.enqueue(APicture);
        ActionNamed(*Form, "aAddObj")->trigger();
        Settle();
    }
    void DoubleClick(int ARow, const std::optional<QString> &AChoice)
    {
        SetCurrentRow(Form->ObjectList(), ARow);
        Dialogs.Pictures.enqueue(AChoice);
        const QModelIndex item = Form->ObjectList()->model()->index(ARow, 0);
        const QPoint at = Form->ObjectList()->visualRect(item).center();
        QTest::mouseClick(Form->ObjectList()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Form->ObjectList()->viewport(), Qt::LeftButton, {}, at);
        Settle();
    }
    // The map box's press, held move and release as the system sends them.
    void Drag(const QPoint &AFrom, const QPoint &ATo)
    {
        QTest::mousePress(Box(), Qt::LeftButton, {}, AFrom);
        if (ATo != AFrom) {
            QMouseEvent move(QEvent::MouseMove, ATo, Box()->mapToGlobal(ATo), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(Box(), &move);
        }
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, ATo);
        Settle();
    }
    // The map window's shared-map choice, answered in its dialog.
    void ChooseMap(const QString &AName)
    {
        QTimer::singleShot(0, Form.get(), [&] {
            auto *dialog = Form->findChild<TfMapSelection *>();
            ASSERT_NE(dialog, nullptr);
            const auto found = Named<QListWidget>(*dialog, "lstKnownMaps")->findItems(AName, Qt::MatchFixedString);
            ASSERT_EQ(found.size(), 1);
            Named<QListWidget>(*dialog, "lstKnownMaps")->setCurrentItem(found[0]);
            Named<QPushButton>(*dialog, "btnSelect")->click();
        });
        ActionNamed(*Form, "aSetGlobalMap")->trigger();
        Settle();
    }
    QColor Shown(int AX, int AY) const { return QColor(Pictures().Image().Picture()->pixel(AX, AY)); }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TMapEditorForm> Form;
    // The map's paint box, where the mouse goes.
    QWidget *Box() const { return Named(*Form, "MapBox"); }
};

} // namespace

TEST_F(TBackgroundObjectsTest, PageFollowsTheAction)
{
    EXPECT_EQ(Named<QStackedWidget>(*Form, "pgc1")->currentWidget(), Named(*Form, "tsBackgroundObjs"));
    EXPECT_TRUE(ActionNamed(*Form, "aAddObj")->isEnabled());
    EXPECT_FALSE(ActionNamed(*Form, "aDelObj")->isEnabled());
    ActionNamed(*Form, "aBackground")->setChecked(false);
    EXPECT_EQ(Named<QStackedWidget>(*Form, "pgc1")->currentWidget(), Named(*Form, "tsZones"));
}

// A new object goes to the visible top-left corner, and is not yet a change.
TEST_F(TBackgroundObjectsTest, AddAtTheVisibleTopLeft)
{
    Scroll(40, 25);
    Add("gfx\\tree.png");
    EXPECT_EQ(Lines(), QStringList({"X: 40; Y: 25; tree.png"}));
    EXPECT_EQ(Elements(), QStringList({"40,25 gfx\\tree.png"}));
    EXPECT_EQ(Ids(), QStringList({"1"}));
    EXPECT_EQ(Shown(40, 25), QColor(Qt::blue));
    EXPECT_EQ(Shown(44, 25), Terrain);
    // An added object is a change to save: closing now asks.
    EXPECT_TRUE(Data->IsProjectChanged());
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
    ASSERT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkChoosePicture).size(), 1);

    // Cancelling the chooser adds nothing.
    Dialogs.Pictures.enqueue(std::nullopt);
    ActionNamed(*Form, "aAddObj")->trigger();
    EXPECT_EQ(Lines().size(), 1);
    ExpectInStep();
}

// Pictures that cannot be loaded are told and change nothing: not when
// added, not as another picture.
TEST_F(TBackgroundObjectsTest, FailingPicturesChangeNothing)
{
    Add("gfx\\tree.png");
    Data->Save(); // what follows starts unchanged
    const QStringList failing = {"gfx\\bad.png", "gfx\\missing.png", "gfx\\empty.agr"};
    for (const QString &picture : failing) {
        Add(picture);
        DoubleClick(0, picture);
    }
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkError).size(), 2 * failing.size());
    EXPECT_EQ(Lines(), QStringList({"X: 0; Y: 0; tree.png"}));
    EXPECT_EQ(Elements(), QStringList({"0,0 gfx\\tree.png"}));
    EXPECT_EQ(Ids(), QStringList({"1"}));
    EXPECT_EQ(Pictures().BackgroundObjects()[0]->Image.size(), QSize(4, 3));
    EXPECT_EQ(Pictures().BackgroundObjects()[0]->Rectangle.size(), QSize(4, 3));
    EXPECT_EQ(Shown(3, 2), QColor(Qt::blue));
    EXPECT_FALSE(Data->IsProjectChanged());
    // A failed add does not use up an identifier either.
    Add("gfx\\rock.png");
    EXPECT_EQ(Ids(), QStringList({"1", "2"}));
}

// The same picture again is no change; another one keeps the position and
// the identifier, takes the new size and is a change.
TEST_F(TBackgroundObjectsTest, AnotherPictureByDoubleClick)
{
    Scroll(10, 20);
    Add("gfx\\tree.png");
    Data->Save(); // what follows starts unchanged
    DoubleClick(0, QString("gfx\\tree.png"));
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkChoosePicture).last().Text, "gfx\\tree.png");
    EXPECT_FALSE(Data->IsProjectChanged());
    DoubleClick(0, std::nullopt);
    EXPECT_FALSE(Data->IsProjectChanged());

    DoubleClick(0, QString("gfx\\rock.png"));
    EXPECT_EQ(Lines(), QStringList({"X: 10; Y: 20; rock.png"}));
    EXPECT_EQ(Elements(), QStringList({"10,20 gfx\\rock.png"}));
    EXPECT_EQ(Ids(), QStringList({"1"}));
    EXPECT_EQ(Pictures().BackgroundObjects()[0]->Rectangle, QRect(10, 20, 2, 2));
    EXPECT_EQ(Shown(11, 21), QColor(Qt::white));
    EXPECT_EQ(Shown(13, 22), Terrain) << "the old picture's pixels are put back";
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
    ExpectInStep();
}

// A press picks the first object under it; releasing marks the project
// changed, moved or not; a drag moves by the mouse's way in map pixels at
// the zoom shown.
TEST_F(TBackgroundObjectsTest, PickAndDrag)
{
    Add("gfx\\tree.png");
    Add("gfx\\rock.png"); // over the tree's corner
    ASSERT_EQ(Lines(), QStringList({"X: 0; Y: 0; tree.png", "X: 0; Y: 0; rock.png"}));
    Data->Save(); // what follows starts unchanged

    Drag(QPoint(300, 300), QPoint(310, 310)); // nothing there
    EXPECT_FALSE(Data->IsProjectChanged());

    Drag(QPoint(1, 1), QPoint(1, 1));
    EXPECT_EQ(CurrentRow(Form->ObjectList()), 0);
    EXPECT_TRUE(ActionNamed(*Form, "aDelObj")->isEnabled());
    EXPECT_EQ(Elements(), QStringList({"0,0 gfx\\tree.png", "0,0 gfx\\rock.png"}));
    EXPECT_TRUE(Data->IsProjectChanged());

    Data->Save();
    QTest::mousePress(Box(), Qt::LeftButton, {}, QPoint(2, 1));
    EXPECT_EQ(Pictures().ActiveBackgroundObject(), Pictures().BackgroundObjects()[0].get());
    EXPECT_EQ(Pictures().Image().UniqueObject("1"), nullptr) << "drawn on its own while it moves";
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, QPoint(2, 1));
    Drag(QPoint(2, 1), QPoint(12, 6));
    EXPECT_EQ(Lines(), QStringList({"X: 10; Y: 5; tree.png", "X: 0; Y: 0; rock.png"}));
    EXPECT_EQ(Elements(), QStringList({"10,5 gfx\\tree.png", "0,0 gfx\\rock.png"}));
    EXPECT_EQ(Pictures().ActiveBackgroundObject(), nullptr);
    EXPECT_EQ(Shown(10, 5), QColor(Qt::blue));
    EXPECT_EQ(Shown(3, 2), Terrain);
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());

    // Zoomed out, the mouse's 24 pixels are 41 map pixels.
    ActionNamed(*Form, "aScaleMinus")->trigger();
    Settle();
    Scroll(0, 0);
    const TMapView &view = Form->MapView();
    const QPoint at(view.ConvertToCurrentScale(10) + 1, view.ConvertToCurrentScale(5) + 1);
    Drag(at, at + QPoint(24, 0));
    EXPECT_EQ(Lines().value(0), "X: 51; Y: 5; tree.png");
    ExpectInStep();

    // Without the page, a press on an object is not a pick.
    ActionNamed(*Form, "aBackground")->setChecked(false);
    ActionNamed(*Form, "aScalePlus")->trigger();
    Settle();
    Scroll(0, 0);
    Drag(QPoint(1, 1), QPoint(30, 30));
    EXPECT_EQ(Elements().value(1), "0,0 gfx\\rock.png");
}

// Each step of a drag repaints what the object covered and covers, at the
// picture's size and zoomed out, moving down, right, up and left.
TEST_F(TBackgroundObjectsTest, DragStepsRepaintAllTheyMove)
{
    Add("gfx\\tree.png");
    Drag(QPoint(1, 1), QPoint(201, 151)); // away from the zones' icons
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    for (const bool zoomedOut : {false, true}) {
        SCOPED_TRACE(zoomedOut);
        if (zoomedOut) {
            ActionNamed(*Form, "aScaleMinus")->trigger();
            Settle();
            Scroll(0, 0);
        }
        const TMapView &view = Form->MapView();
        const QRect frame = Pictures().BackgroundObjects()[0]->Rectangle;
        const QPoint at(view.ConvertToCurrentScale(frame.left()) + 1, view.ConvertToCurrentScale(frame.top()) + 1);
        QTest::mousePress(Box(), Qt::LeftButton, {}, at);
        const QPoint steps[] = {QPoint(5, 3), QPoint(13, 11), QPoint(20, 11), QPoint(9, 2), QPoint(3, -3), QPoint(6, 5)};
        for (const QPoint &by : steps) {
            QMouseEvent move(QEvent::MouseMove, at + by, Box()->mapToGlobal(at + by), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(Box(), &move);
            EXPECT_EQ(ShownOnScreen(Box()), PaintedWhole(Box())) << by.x() << "," << by.y();
        }
        QTest::mouseRelease(Box(), Qt::LeftButton, {}, at + QPoint(6, 5));
        Settle();
    }
}

// Deleting the second of three moves the third to its place in every list;
// identifiers are not given again.
TEST_F(TBackgroundObjectsTest, DeleteTheSecondOfThree)
{
    for (const QPoint &at : {QPoint(0, 0), QPoint(20, 0), QPoint(40, 0)}) {
        Scroll(at.x(), at.y());
        Add("gfx\\tree.png");
    }
    SetCurrentRow(Form->ObjectList(), 1);
    EXPECT_TRUE(ActionNamed(*Form, "aDelObj")->isEnabled());
    ActionNamed(*Form, "aDelObj")->trigger();
    Settle();
    EXPECT_EQ(Lines(), QStringList({"X: 0; Y: 0; tree.png", "X: 40; Y: 0; tree.png"}));
    EXPECT_EQ(Ids(), QStringList({"1", "3"}));
    EXPECT_EQ(Pictures().Image().UniqueObject("2"), nullptr);
    EXPECT_EQ(Shown(20, 0), Terrain);
    EXPECT_FALSE(ActionNamed(*Form, "aDelObj")->isEnabled());
    EXPECT_TRUE(Data->IsProjectChanged());
    Add("gfx\\rock.png");
    EXPECT_EQ(Ids(), QStringList({"1", "3", "4"}));
    ExpectInStep();
}

// The list follows the map's elements after a load and after a shared map
// replaced the scenario's own, whose objects are then saved with it.
TEST_F(TBackgroundObjectsTest, ListRefilledWhenTheMapChanges)
{
    const QString shared = Fixture.Docs("Velmora/maps/Shared/");
    ASSERT_TRUE(QDir().mkpath(shared));
    WriteFile(shared + "map.bt", Bitmap(400, 200));
    WriteFile(shared + "Settings.ini", "[main]\r\nMapFormat=png\r\n");
    // A terrain picture that fits: objects are picked on the real map only.
    Picture(shared + "map.png", QSize(400, 200), Terrain);
    WriteFile(shared + "BackgroundObjects.ini",
              "[main]\r\nCount=2\r\n[Element1]\r\nX=7\r\nY=8\r\nFile=gfx\\rock.png\r\n"
              "[Element2]\r\nX=1\r\nY=2\r\nFile=gfx\\tree.png\r\n");
    Add("gfx\\tree.png");
    ChooseMap("Shared");
    EXPECT_EQ(Lines(), QStringList({"X: 7; Y: 8; rock.png", "X: 1; Y: 2; tree.png"}));
    EXPECT_EQ(Ids(), QStringList({"1", "2"}));
    ExpectInStep();
    // Undone and done again: each map comes back with its objects.
    Data->History().Stack().undo();
    Settle();
    EXPECT_EQ(Lines(), QStringList({"X: 0; Y: 0; tree.png"}));
    ExpectInStep();
    Data->History().Stack().redo();
    Settle();
    EXPECT_EQ(Lines(), QStringList({"X: 7; Y: 8; rock.png", "X: 1; Y: 2; tree.png"}));
    ExpectInStep();
    // Picking selects the line of the object.
    Drag(QPoint(2, 3), QPoint(2, 3));
    EXPECT_EQ(CurrentRow(Form->ObjectList()), 1);

    // The scenario's own map again: it has no objects.
    ChooseMap(TZoneEdits::LocalMap);
    EXPECT_EQ(Lines(), QStringList());
    ExpectInStep();
}

// Every edit of the objects page undoes and redoes exactly: the saved files,
// the three lists and the stamped picture follow each step.
TEST_F(TBackgroundObjectsTest, EachEditUndoesAndRedoes)
{
    struct TCase {
        const char *Name;
        std::function<void()> Edit;
    };
    const TCase cases[] = {
        {"added", [this] { Add("gfx\\rock.png"); }},
        {"deleted",
         [this] {
             SetCurrentRow(Form->ObjectList(), 1);
             ActionNamed(*Form, "aDelObj")->trigger();
             Settle();
         }},
        {"another picture", [this] { DoubleClick(0, "gfx\\rock.png"); }},
        {"dragged", [this] { Drag(QPoint(21, 1), QPoint(31, 11)); }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Data->History().Stack().clear();
        while (Rows(Form->ObjectList()) > 0) {
            SetCurrentRow(Form->ObjectList(), 0);
            ActionNamed(*Form, "aDelObj")->trigger();
        }
        for (const QPoint &at : {QPoint(0, 0), QPoint(20, 0), QPoint(40, 0)}) {
            Scroll(at.x(), at.y());
            Add("gfx\\tree.png");
        }
        Scroll(0, 0);
        Data->Save();
        Data->History().Stack().clear();
        const QStringList before = Elements();
        c.Edit();
        const QStringList after = Elements();
        ASSERT_NE(after, before);
        ExpectUndoAndRedoExact(*Data, Fixture);
        Settle();
        EXPECT_EQ(Elements(), before);
        ExpectInStep();
        EXPECT_EQ(Shown(20, 0), QColor(Qt::blue));
        Data->History().Stack().redo();
        Settle();
        EXPECT_EQ(Elements(), after);
        ExpectInStep();
    }
}
