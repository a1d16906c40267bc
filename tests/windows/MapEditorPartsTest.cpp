// The map window's comforts: save as, recent scenarios, the layout kept
// between runs, Ctrl + wheel zoom, finding a zone.
#include "../scenario/ProjectFixture.h"

#include "DemoData.h"
#include "WindowTestUtils.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneSearch.h"
#include "scenario/CampaignController.h"
#include "shell/RecentScenarios.h"
#include "support/MainThread.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfTools.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTest>

namespace {

// The demo scenario open in a shown map window, settings empty.
class TDemoWindow
{
public:
    // This fixture does what the keys fixture does but is a plain class for TEST cases, and it
    // does not make the window active or wait for that.
    TDemoWindow()
    {
        QSettings().clear();
        Demo = GenerateDemoData(Fixture.Dir.path(), false);
        Fixture.Start();
        Form = std::make_unique<TMapEditorForm>(Data);
        Form->resize(900, 600);
        Form->show();
        OpenProject(Data, Demo.Campaign, Demo.Scenario);
        Settle();
    }
    // The settings are not cleared here, so a second window created later in the same test reads
    // what the first one stored; the layout test depends on this.
    ~TDemoWindow() { Form.reset(); }

    QScrollBar *H() const { return Named<QScrollArea>(*Form, "ScrollboxMap")->horizontalScrollBar(); }
    QScrollBar *V() const { return Named<QScrollArea>(*Form, "ScrollboxMap")->verticalScrollBar(); }
    double Coefficient() const { return double(Form->MapView().ScaleCoefficient()); }
    // The map point (map pixels) under a point of the viewport.
    QPointF MapPointAt(const QPoint &AViewportPoint) const
    {
        // The arithmetic is the same as for the middle of the view, but it works for any viewport
        // point, such as the cursor.
        return QPointF((H()->value() + AViewportPoint.x()) / Coefficient(),
                       (V()->value() + AViewportPoint.y()) / Coefficient());
    }
    void Wheel(const QPoint &AViewportPoint, int ADelta, Qt::KeyboardModifiers AModifiers)
    {
        QWidget *viewport = Named<QScrollArea>(*Form, "ScrollboxMap")->viewport();
        // Only the vertical angle delta is set, and 120 is one wheel notch. sendEvent delivers the
        // event at once, so no Settle is needed before reading the result.
        QWheelEvent event(AViewportPoint, viewport->mapToGlobal(AViewportPoint), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, AModifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }

    TScenarioFixture Fixture;
    TDemoDataSummary Demo;
    TDialogScript Dialogs;
    TMainData Data;
    std::unique_ptr<TMapEditorForm> Form;
};

} // namespace

TEST(MapEditorWheel, CtrlWheelZoomsAboutTheCursorThroughEveryLevel)
{
    TDemoWindow w;
    // At the starting level the map box has exactly the demo map's width and height.
    ASSERT_EQ(Named(*w.Form, "MapBox")->size(), QSize(w.Demo.Width, w.Demo.Height));
    w.H()->setValue(500);
    w.V()->setValue(400);
    const QPoint cursor(300, 200);
    // Out to the smallest level, one further notch changes nothing, then back in.
    const int steps[] = {-120, -120, -120, -120, -120, 120, 120, 120, 120, 120};
    const int levels[] = {1, 2, 3, 4, 4, 3, 2, 1, 0, 0};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        // The map point under the cursor must move by at most 1 map pixel at each step, including
        // the steps that change nothing.
        const QPointF before = w.MapPointAt(cursor);
        w.Wheel(cursor, steps[i], Qt::ControlModifier);
        EXPECT_EQ(w.Form->MapView().Scale(), levels[i]);
        const QPointF after = w.MapPointAt(cursor);
        EXPECT_NEAR(after.x(), before.x(), 1.0);
        EXPECT_NEAR(after.y(), before.y(), 1.0);
        // Zoom in is disabled only at level 0, and zoom out is disabled only at level 4.
        EXPECT_EQ(ActionNamed(*w.Form, "aScalePlus")->isEnabled(), levels[i] != 0);
        EXPECT_EQ(ActionNamed(*w.Form, "aScaleMinus")->isEnabled(), levels[i] != 4);
    }
    // Half notches add up to one step.
    w.Wheel(cursor, -60, Qt::ControlModifier);
    EXPECT_EQ(w.Form->MapView().Scale(), 0);
    w.Wheel(cursor, -60, Qt::ControlModifier);
    EXPECT_EQ(w.Form->MapView().Scale(), 1);

    // Without Ctrl: the wheel scrolls up and down, with Shift left and right.
    const int h = w.H()->value(), v = w.V()->value();
    w.Wheel(cursor, -120, Qt::NoModifier);
    EXPECT_GT(w.V()->value(), v);
    EXPECT_EQ(w.H()->value(), h);
    w.Wheel(cursor, -120, Qt::ShiftModifier);
    EXPECT_GT(w.H()->value(), h);
    EXPECT_EQ(w.Form->MapView().Scale(), 1);
}

// Zone IDs start at 1, so zone 12 is list index 11 and the result for ID n is checked against
// index n - 1.
TEST(MapEditorFind, ByNumberOrPartOfTheTitle)
{
    TDemoWindow w;
    const TScenarioInfo &scenario = *w.Data.Scenario();
    const int zones = int(scenario.GetZonesList().size());
    ASSERT_GE(zones, 12);
    const QString title = scenario.GetZonesList()[11]->Title();
    ASSERT_GE(title.size(), 4);
    // Three inner letters of the title, in upper case, test the case-insensitive part match.
    const QString part = title.mid(1, 3).toUpper();

    // The search itself.
    EXPECT_EQ(TZoneSearch::Find(scenario, "12").value(0), 12);
    EXPECT_EQ(TZoneSearch::Find(scenario, " 12 ").value(0), 12);
    EXPECT_EQ(TZoneSearch::Find(scenario, TZoneSearch::MatchLine(scenario, 12)), QVector<int>({12}));
    EXPECT_TRUE(TZoneSearch::Find(scenario, part).contains(12));
    for (int zone : TZoneSearch::Find(scenario, part))
        EXPECT_TRUE(scenario.GetZonesList()[zone - 1]->Title().contains(part, Qt::CaseInsensitive)) << zone;
    // Blank text finds nothing. A number past the last zone may still match titles that contain
    // those digits, so it is only required not to come first as a zone ID.
    EXPECT_TRUE(TZoneSearch::Find(scenario, "  ").isEmpty());
    EXPECT_TRUE(TZoneSearch::Find(scenario, "no such zone title").isEmpty());
    EXPECT_TRUE(TZoneSearch::Find(scenario, QString::number(zones + 1)).isEmpty() ||
                TZoneSearch::Find(scenario, QString::number(zones + 1)).first() != zones + 1);

    // Through the window: Ctrl+F, the text, Enter.
    for (const QString &text : {QString("12"), TZoneSearch::MatchLine(scenario, 12)}) {
        SCOPED_TRACE(text.toStdString());
        // Each pass first selects zone 0 and scrolls to the top left, so the selection and the
        // scroll have to come from the search.
        w.Data.SelectZone(0);
        w.H()->setValue(0);
        w.V()->setValue(0);
        QTest::keyClick(w.Form.get(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit *field = Named<QLineEdit>(*w.Form, "eFindZone");
        EXPECT_TRUE(field->hasFocus());
        field->clear();
        if (text.front().isDigit() && text.size() <= 2)
            QTest::keyClicks(field, text);
        else
            field->setText(text); // as a chosen match fills it (key clicks take no letters beyond ASCII)
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
        // Enter selects zone 12 in the data and row 11 in the zone list.
        ASSERT_NE(w.Data.ZoneInfo(), nullptr);
        EXPECT_EQ(w.Data.ZoneInfo()->ID(), 12);
        EXPECT_EQ(CurrentRow(w.Form->ZoneList()), 11);
        // Its icon in the middle of the view, unless the map's edge is in the way.
        const QPoint icon = TMapPainter::OutputPoint(w.Form->MapView(), scenario.GetZonesList()[11]->FPosition);
        const QSize half = Named<QScrollArea>(*w.Form, "ScrollboxMap")->viewport()->size() / 2;
        EXPECT_NEAR(w.H()->value(), std::clamp(icon.x() - half.width(), 0, w.H()->maximum()), 1);
        EXPECT_NEAR(w.V()->value(), std::clamp(icon.y() - half.height(), 0, w.V()->maximum()), 1);
    }
    // A failed search returns false and leaves the selection on zone 12.
    EXPECT_FALSE(w.Form->FindZone("no such zone title"));
    EXPECT_EQ(w.Data.ZoneInfo()->ID(), 12);
}

TEST(MapEditorRecent, NewestFirstTenAtMostMissingOnesGreyed)
{
    // The newest entry comes first, and re-adding an entry moves it to the front. The third case
    // shows that the match ignores case and keeps the new spelling. An eleventh entry drops the
    // oldest.
    const struct {
        QStringList Before;
        QString Added;
        QStringList After;
    } cases[] = {
        {{}, "main\\a", {"main\\a"}},
        {{"main\\a", "main\\b"}, "main\\b", {"main\\b", "main\\a"}},
        {{"main\\a", "mods\\My"}, "mods\\my", {"mods\\my", "main\\a"}},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "11", {"11", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TRecentScenarios::Added(c.Before, c.Added), c.After) << c.Added.toStdString();

    // The fixture's scenario s already has a folder, and folder t is created here so that both can
    // be opened. Opening s, t, s leaves s first and no duplicate.
    TProjectFixture f(false);
    QDir().mkpath(f.Data("campanings/camp/t"));
    f.Start();
    QSettings().clear();
    TDialogScript dialogs;
    TMainData data;
    TMapEditorForm form(data);
    TfTools tools(data, &form);
    form.SetCatalogue(&tools);
    for (const char *scenario : {"s", "t", "s"}) {
        OpenProject(data, "camp", scenario);
        Settle();
    }
    EXPECT_EQ(TRecentScenarios::List(), QStringList({"camp\\s", "camp\\t"}));
    QMenu *recent = Named<QMenu>(form, "mmRecent");
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[1]->isEnabled());
    // The folder of t is removed after its menu entry was built, so that entry is still enabled at
    // this point.
    QDir(f.Data("campanings/camp/t")).removeRecursively();
    // An entry gone since the menu was built is not opened when triggered.
    recent->actions()[1]->trigger();
    Settle();
    EXPECT_EQ(CampaignController().ScenarioName(), "s");
    EXPECT_FALSE(recent->actions()[1]->isEnabled());
    // Opening the File menu greys what has gone since.
    QMenu *file = form.menuBar()->actions().value(0)->menu();
    ASSERT_EQ(file->title().remove('&'), "File");
    // Emitting aboutToShow directly does what showing the File menu does: the list is checked
    // again and entries whose folders are gone are greyed.
    QMetaObject::invokeMethod(file, "aboutToShow");
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith("camp\\s"));
    EXPECT_TRUE(recent->actions()[0]->isEnabled());
    EXPECT_FALSE(recent->actions()[1]->isEnabled()); // its folder is gone
}

TEST(MapEditorLayout, KeptBetweenRuns)
{
    QList<int> splitter;
    {
        // The first window lives in its own block, so it is destroyed and its layout stored before
        // the second window is created.
        TDemoWindow w;
        ActionNamed(*w.Form, "aMapName")->setChecked(false);
        ActionNamed(*w.Form, "aMapMutants")->setChecked(true);
        ActionNamed(*w.Form, "aZoneBorders")->setChecked(true);
        // Level 2 is stored with the layout and comes back only once a project is open.
        w.Form->ZoomAt(2, QPoint(10, 10));
        Named<QSplitter>(*w.Form, "splitterMap")->setSizes({600, 300});
        w.Form->resize(820, 540);
        Settle();
        splitter = Named<QSplitter>(*w.Form, "splitterMap")->sizes();
        // Nothing changed, so close succeeds without a question and needs no queued answer.
        EXPECT_TRUE(w.Form->close()); // nothing changed: no question
    }
    TScenarioFixture f;
    const TDemoDataSummary demo = GenerateDemoData(f.Dir.path(), false);
    f.Start();
    TDialogScript dialogs;
    TMainData data;
    TMapEditorForm form(data);
    form.show();
    Settle();
    EXPECT_FALSE(ActionNamed(form, "aMapName")->isChecked());
    EXPECT_TRUE(ActionNamed(form, "aMapMutants")->isChecked());
    // aMapID was left untouched in the first window and is still expected to be checked.
    EXPECT_TRUE(ActionNamed(form, "aMapID")->isChecked());
    EXPECT_TRUE(ActionNamed(form, "aZoneBorders")->isChecked());
    EXPECT_EQ(form.size(), QSize(820, 540));
    EXPECT_EQ(Named<QSplitter>(form, "splitterMap")->sizes(), splitter);
    OpenProject(data, demo.Campaign, demo.Scenario);
    Settle();
    EXPECT_EQ(form.MapView().Scale(), 2);
    // Level 2 lies between the ends, so both zoom actions are enabled.
    EXPECT_TRUE(ActionNamed(form, "aScalePlus")->isEnabled());
    EXPECT_TRUE(ActionNamed(form, "aScaleMinus")->isEnabled());
}

TEST(MapEditorSaveAs, AsksANameWithTheCatalogueChecksAndEditsTheCopy)
{
    TProjectFixture f(false);
    QImage picture(40, 20, QImage::Format_RGB32); // fits the map: no question about sizes
    picture.fill(qRgb(90, 120, 60));
    ASSERT_TRUE(picture.save(f.Data("default/map/map.png")));
    f.Start();
    QSettings().clear();
    TDialogScript dialogs;
    TMainData data;
    TMapEditorForm form(data);
    form.show();
    OpenProject(data, "camp", "s");
    Settle();
    // The original scenario's file is read so it can be compared byte for byte after the copy is
    // saved.
    const QByteArray original = ReadFile(f.Data("campanings/camp/s/main.ini"));
    data.Scenario()->GetZonesList()[1]->FPosition = QPoint(17, 13);
    data.SetProjectChanged();
    Settle();

    // Both names are queued: the one containing '|' is refused with a warning, and "Copy" is then
    // accepted without a further key press.
    dialogs.Texts.enqueue(QString("bad|name"));
    dialogs.Texts.enqueue(QString("Copy"));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_EQ(dialogs.TextsOf(TScriptedDialogs::dkWarn),
              QStringList({"Editor: Имя содержит зарещённые символы '\\|/:*?\"<>'"}));
    EXPECT_TRUE(dialogs.TextsOf(TScriptedDialogs::dkError).isEmpty());
    // The window now edits mods\Copy. Save is disabled, the copy heads the recent list, the
    // original file is unchanged, and the copy holds the moved second zone's X of 17.
    EXPECT_CAPTION(form, "Map Editor - mods\\Copy");
    EXPECT_FALSE(ActionNamed(form, "aSave")->isEnabled());
    EXPECT_EQ(TRecentScenarios::List().value(0), "mods\\Copy");
    EXPECT_EQ(ReadFile(f.Data("campanings/camp/s/main.ini")), original);
    EXPECT_TRUE(ReadFile(f.Docs("Velmora/campanings/Copy/map/territories_icon_coordinates.ini")).contains("Zona2-X=17"));

    // The name of a scenario that exists is refused; cancelling stops.
    dialogs.Texts.enqueue(QString("Copy"));
    // The second "Copy" is refused because the scenario now exists, and the empty optional answers
    // the next prompt as a cancel, ending the loop.
    dialogs.Texts.enqueue(std::nullopt);
    ActionNamed(form, "aSaveAs")->trigger();
    EXPECT_EQ(dialogs.TextsOf(TScriptedDialogs::dkWarn).value(1), "Editor: Сценарий с таким названием уже существует!");
}
