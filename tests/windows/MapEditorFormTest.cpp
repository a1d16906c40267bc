// The main window: its actions' states before and after a load, saving with
// Ctrl+S, the question on closing and a save that cannot write.
#include "../scenario/ProjectFixture.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "WindowTestUtils.h"
#include "DemoData.h"
#include "windows/Accessibility.h"
#include "windows/TfErrorsList.h"
#include "windows/TfTools.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

class TMapEditorFormTest : public ::testing::Test
{
protected:
    TMapEditorFormTest()
    {
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
    }
    // Form is reset before Data so the form is destroyed while the data it was built from still
    // exists; the explicit resets keep that order even if the member declarations are reordered.
    ~TMapEditorFormTest() override
    {
        Form.reset();
        Data.reset();
    }

    // A terrain picture of the territory bitmap's size (40 x 20): no size
    // question on saving.
    void FittingTerrainPicture(const QSize &ASize = QSize(40, 20))
    {
        // Only the size matters for the save's size question, so one plain fill colour is enough.
        QImage picture(ASize, QImage::Format_RGB32);
        picture.fill(qRgb(90, 120, 60));
        // A failed ASSERT inside this void helper only returns from the helper, so the calling
        // test goes on running.
        ASSERT_TRUE(picture.save(Fixture.Data("default/map/map.png")));
    }

    void Load()
    {
        // Every test checks the form only after Settle, once the open's follow-up work on the form
        // has had a chance to run.
        OpenProject(*Data, "camp", "s");
        Settle();
    }

    // A change the save must write: zone 2's icon moves.
    void MoveZone2()
    {
        // Index 1 is the second zone, the one Zone2Saved looks for as Zona2 in the saved file;
        // SetProjectChanged is what enables aSave, as the Ctrl+S test shows.
        Data->Scenario()->GetZonesList()[1]->FPosition = QPoint(17, 13);
        Data->SetProjectChanged();
        Settle();
    }

    // These are the texts the dialog script has recorded so far, in order; ClearCalls empties them
    // between cases.
    QStringList Asked() const { return Dialogs.TextsOf(TScriptedDialogs::dkAsk); }
    QStringList Errors() const { return Dialogs.TextsOf(TScriptedDialogs::dkError); }

    QString Scenario(const QString &APath) const { return Fixture.Data("campanings/camp/s/" + APath); }
    // Zone 2's icon as the scenario's folder holds it after a save.
    bool Zone2Saved() const
    {
        // Only X=17 is checked, the value MoveZone2 sets; the first save in the size-question test
        // writes 19, so this stays false until a later save writes 17.
        return ReadFile(Scenario("map/territories_icon_coordinates.ini")).contains("Zona2-X=17");
    }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TMapEditorForm> Form;
};

} // namespace

TEST_F(TMapEditorFormTest, ActionsBeforeAndAfterLoad)
{
    TMapEditorForm &f = *Form;
    // Each row holds one action's caption, shortcut, checkability and initial check state, and
    // whether it is enabled before and after a load.
    struct TCase {
        QAction *Action;
        const char *Caption;
        QKeySequence Shortcut;
        bool Checkable;
        bool Checked;
        bool EnabledBefore;
        bool EnabledAfter;
    };
    // This empty sequence is used for actions that have no shortcut.
    const QKeySequence none;
    // For example, ctrl(Qt::Key_1) gives Ctrl+1; the display toggles run from Ctrl+1 to Ctrl+9 and
    // then Ctrl+0.
    const auto ctrl = [](int AKey) { return QKeySequence(Qt::CTRL | AKey); };
    // Before a load, only aOpen, the eleven display toggles, aErrorsList and aScaleMinus are
    // enabled; after it, aSave, aScalePlus, aBorders, aBackground, aDelObj and actionSwapZones are
    // still disabled.
    const TCase cases[] = {
        {ActionNamed(f, "aOpen"), "Загрузить/Создать сценарий", ctrl(Qt::Key_O), false, false, true, true},
        {ActionNamed(f, "aSave"), "Сохранить сценарий", ctrl(Qt::Key_S), false, false, false, false},
        {ActionNamed(f, "aShowFolder"), "Показать папку сценария", none, false, false, false, true},
        {ActionNamed(f, "aSaveBitmap"), "Сохранить тоновую карту", none, false, false, false, true},
        {ActionNamed(f, "aCustomToneMap"), "Загрузить тоновую карту", none, false, false, false, true},
        {ActionNamed(f, "aCustomTerritoryMap"), "Загрузить карту местности", none, false, false, false, true},
        {ActionNamed(f, "aGenerateNeighbour"), "Создать переходы", none, false, false, false, true},
        {ActionNamed(f, "aSetGlobalMap"), "Выбрать общую карту...", none, false, false, false, true},
        {ActionNamed(f, "aMapID"), "ID", ctrl(Qt::Key_1), true, true, true, true},
        {ActionNamed(f, "aMapName"), "Name", ctrl(Qt::Key_2), true, true, true, true},
        {ActionNamed(f, "aMapLocation"), "Location", ctrl(Qt::Key_3), true, false, true, true},
        {ActionNamed(f, "aMapControl"), "Control", ctrl(Qt::Key_4), true, true, true, true},
        {ActionNamed(f, "aMapUnits"), "Units", ctrl(Qt::Key_5), true, true, true, true},
        {ActionNamed(f, "aMapTerrainType"), "Terrain type", ctrl(Qt::Key_6), true, true, true, true},
        {ActionNamed(f, "aMapArtifacts"), "Artifacts", ctrl(Qt::Key_7), true, false, true, true},
        {ActionNamed(f, "aMapRecruits"), "Recruits", ctrl(Qt::Key_8), true, false, true, true},
        {ActionNamed(f, "aMapMutants"), "Mutants", ctrl(Qt::Key_9), true, false, true, true},
        {ActionNamed(f, "aMapMutantsActivity"), "Mutants activity", ctrl(Qt::Key_0), true, false, true, true},
        {ActionNamed(f, "aMapUnitsToBlock"), "Units to block", none, true, false, true, true},
        {ActionNamed(f, "aZoneInfo"), "Настройки зоны", none, true, false, false, true},
        {ActionNamed(f, "aErrorsList"), "Список ошибок", none, false, false, true, true},
        {ActionNamed(f, "aItemsEditor"), "Редактор предметов", none, false, false, false, true},
        {ActionNamed(f, "aBorders"), "V", none, true, false, false, false},
        {ActionNamed(f, "aBackground"), "^", none, true, false, false, false},
        {ActionNamed(f, "aScalePlus"), "+", none, false, false, false, false},
        {ActionNamed(f, "aScaleMinus"), "-", none, false, false, true, true},
        {ActionNamed(f, "aAddObj"), "Добавить объект", none, false, false, false, true},
        {ActionNamed(f, "aDelObj"), "Удалить объект", none, false, false, false, false},
        {ActionNamed(f, "actionSwapZones"), "Swap", none, false, false, false, false},
    };
    // Before any load the caption has no scenario part and the zone list is disabled.
    EXPECT_CAPTION(f, "Map Editor");
    EXPECT_FALSE(f.ZoneList()->isEnabled());
    for (const TCase &c : cases) {
        // SCOPED_TRACE adds the caption to any failure, so the failing row can be told apart.
        SCOPED_TRACE(c.Caption);
        // The captions are UTF-8 literals, which is why they are converted with fromUtf8.
        EXPECT_EQ(c.Action->text(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(c.Action->shortcut(), c.Shortcut);
        EXPECT_EQ(c.Action->isCheckable(), c.Checkable);
        EXPECT_EQ(c.Action->isChecked(), c.Checked);
        EXPECT_EQ(c.Action->isEnabled(), c.EnabledBefore);
    }
    EXPECT_EQ(ActionNamed(f, "aBackground")->toolTip(), "Выбор фоновых объектов");

    // After the load only the enabled state is checked again; captions, shortcuts and check states
    // are not re-read.
    Load();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(c.Action->isEnabled(), c.EnabledAfter);
    }
    EXPECT_TRUE(f.ZoneList()->isEnabled());
    // The caption gains the campaign and scenario names, joined by a backslash.
    EXPECT_CAPTION(f, "Map Editor - camp\\s");
    // The fixture scenario has four zones; each row reads the zone number, then two numbers joined
    // by " - ".
    ASSERT_EQ(Rows(f.ZoneList()), 4);
    EXPECT_EQ(Line(f.ZoneList(), 0), " 1: 5 - 10");
    EXPECT_EQ(Line(f.ZoneList(), 3), " 4: 35 - 10");
    // No locale folder in the scenario: the active localisation's name.
    ASSERT_EQ(Named<QMenu>(f, "mmLocale")->actions().size(), 1);
    EXPECT_EQ(Named<QMenu>(f, "mmLocale")->actions()[0]->text(), "ruru");
    // At the initial scale the map box is exactly the 40 x 20 map.
    EXPECT_EQ(Named(f, "MapBox")->size(), QSize(40, 20));

    // Switching the adapters off (as a new open does) disables the bound ones again.
    Data->SetAllActive(false);
    Settle();
    // aItemsEditor was enabled by the load, so its going dark shows it follows the adapters'
    // active state.
    EXPECT_FALSE(ActionNamed(f, "aItemsEditor")->isEnabled());
    EXPECT_FALSE(f.ZoneList()->isEnabled());
}

TEST_F(TMapEditorFormTest, AFailedOpenLeavesNothingOfTheFormerProjectOnShow)
{
    // The broken scenario gets a map file the open cannot read, so opening it throws.
    WriteFile(Fixture.Data("campanings/camp/broken/map/map.bt"), QByteArray("GBM\0\3\0\0\0\2\0\0\0\2\3", 14));
    Load();
    ASSERT_EQ(Rows(Form->ZoneList()), 4);
    EXPECT_THROW(OpenProject(*Data, "camp", "broken"), EBaseException);
    Settle();
    // After the failed open the form is back to its unloaded state, not showing the previous
    // scenario.
    EXPECT_CAPTION(*Form, "Map Editor");
    EXPECT_EQ(Rows(Form->ZoneList()), 0);
    EXPECT_FALSE(Form->MapShown());
    EXPECT_FALSE(ActionNamed(*Form, "aShowFolder")->isEnabled());
    EXPECT_FALSE(ActionNamed(*Form, "aSave")->isEnabled());
}

TEST_F(TMapEditorFormTest, CaptionNamesASharedMapAndLocaleMenuListsTheScenarioLocales)
{
    // The Map=Shared line is appended with a CRLF ending and makes the caption end with [Shared
    // Map].
    WriteFile(Scenario("settings.ini"), ReadFile(Scenario("settings.ini")) + "Map=Shared\r\n");
    QDir().mkpath(Scenario("locale/enUs"));
    QDir().mkpath(Scenario("locale/ruRu"));
    Load();
    EXPECT_CAPTION(*Form, "Map Editor - camp\\s [Shared Map]");
    QStringList items;
    for (QAction *action : Named<QMenu>(*Form, "mmLocale")->actions())
        items.append(action->text());
    // Locale folder names appear in the menu lowercased, so enUs becomes enus.
    EXPECT_EQ(items, QStringList({"enus", "ruru"}));
}

TEST_F(TMapEditorFormTest, ScenarioFolderShownIsTheScenariosOwnFolder)
{
    // Before any load the folder path is an empty string.
    EXPECT_EQ(Form->ScenarioFolderPath(), QString());
    Load();
    // Both sides go through cleanPath because Scenario("") ends with a slash and the form's path
    // may not.
    EXPECT_EQ(QDir::cleanPath(Form->ScenarioFolderPath()), QDir::cleanPath(Scenario("")));
    // The user's campaign lives in the documents folder, written in its own letter case.
    QDir().mkpath(Fixture.Docs("Velmora/campanings/My Scenario"));
    // The MODS campaign resolves to the campaign in the documents folder, as the expectation below
    // checks.
    OpenProject(*Data, "MODS", "My Scenario");
    Settle();
    EXPECT_EQ(QDir::cleanPath(Form->ScenarioFolderPath()),
              QDir::cleanPath(Fixture.Docs("Velmora/campanings/My Scenario")));
}

TEST_F(TMapEditorFormTest, EveryControlHasAnAccessibleName)
{
    Form->show();
    Load();
    // UnnamedControls lists controls without an accessible name, so an empty list means every
    // control has one.
    EXPECT_EQ(UnnamedControls(Form.get()), QStringList());
    EXPECT_EQ(Named(*Form, "MapBox")->accessibleName(), "Map");
    EXPECT_EQ(Form->ZoneList()->accessibleName(), "Zones");
    // menuSwapIndexes is not reached from the menu bar, so it is seeded by name; submenus are
    // appended while the loop runs, which walks every nesting level.
    QList<QMenu *> menus = {Form->findChild<QMenu *>("menuSwapIndexes")};
    for (QAction *action : Form->menuBar()->actions())
        menus.append(action->menu());
    // An index loop is used because it re-reads size() after each append, where a range-for over a
    // growing QList would lose its iterators.
    for (int i = 0; i < menus.size(); ++i) {
        ASSERT_NE(menus[i], nullptr);
        // Streaming the title names the menu that lacks an accessible name.
        EXPECT_FALSE(menus[i]->accessibleName().isEmpty()) << menus[i]->title().toStdString();
        for (QAction *action : menus[i]->actions())
            if (action->menu())
                menus.append(action->menu());
    }
    EXPECT_EQ(menus.size(), 12); // with File > Recent scenarios, View > Language, Select, Scripts and Help
}

TEST_F(TMapEditorFormTest, CtrlSEnabledByAChangeAndDisabledAfterTheSave)
{
    FittingTerrainPicture();
    Form->show();
    // A shortcut with the default window context fires only in the active window, so the form must
    // be active before the key click.
    QApplication::setActiveWindow(Form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Load();
    // A fresh load starts unchanged, so Save is disabled until MoveZone2.
    EXPECT_FALSE(ActionNamed(*Form, "aSave")->isEnabled());
    MoveZone2();
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());

    // The save is reached through the keyboard shortcut rather than through trigger().
    QTest::keyClick(Form.get(), Qt::Key_S, Qt::ControlModifier);
    Settle();
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_FALSE(ActionNamed(*Form, "aSave")->isEnabled());
    EXPECT_TRUE(Zone2Saved());
    // The joined error texts are printed if any error dialog appeared.
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join("\n").toStdString();
}

TEST_F(TMapEditorFormTest, SizeQuestionBeforeSavingAMapWithoutFittingPicture)
{
    // No terrain picture at all: there are no sizes to disagree.
    Load();
    // Moving the zone to X=19 rather than 17 keeps Zone2Saved false for the later parts of this
    // test.
    Data->Scenario()->GetZonesList()[1]->FPosition = QPoint(19, 13);
    Data->SetProjectChanged();
    ActionNamed(*Form, "aSave")->trigger();
    Settle();
    // With no picture file there is nothing to compare sizes with, so nothing is asked and the
    // save writes.
    EXPECT_EQ(Asked(), QStringList());
    EXPECT_TRUE(ReadFile(Scenario("map/territories_icon_coordinates.ini")).contains("Zona2-X=19"));

    // A 30 x 20 picture against the 40 x 20 map triggers the size question on save.
    FittingTerrainPicture(QSize(30, 20));
    Load();
    MoveZone2();
    const QString question = "Map Editor: Размеры тоновой и реальной карты не совпадают!\rВсёравно сохранить?";
    // The answer is queued before the trigger; No abandons the save and leaves the project
    // changed.
    Dialogs.Answers.enqueue(TAnswer::No);
    ActionNamed(*Form, "aSave")->trigger();
    Settle();
    EXPECT_EQ(Asked(), QStringList {question});
    EXPECT_TRUE(Data->IsProjectChanged());
    EXPECT_FALSE(Zone2Saved());

    // Yes saves anyway; Asked keeps accumulating, so it now holds the question twice.
    Dialogs.Answers.enqueue(TAnswer::Yes);
    ActionNamed(*Form, "aSave")->trigger();
    Settle();
    EXPECT_EQ(Asked(), QStringList({question, question}));
    EXPECT_FALSE(Data->IsProjectChanged());
    EXPECT_TRUE(Zone2Saved());
}

TEST_F(TMapEditorFormTest, CloseQueryAnswers)
{
    struct TCase {
        TAnswer Answer;
        bool Closed;
        bool Saved;
    };
    // Cancel keeps the window open and unsaved, No closes without saving, and Yes saves and then
    // closes.
    for (const TCase &c : {TCase {TAnswer::Cancel, false, false}, TCase {TAnswer::No, true, false},
                           TCase {TAnswer::Yes, true, true}}) {
        SCOPED_TRACE(int(c.Answer));
        Form->show();
        Load();
        MoveZone2();
        // Clearing here leaves only this case's question in Asked.
        Dialogs.ClearCalls();
        Dialogs.Answers.enqueue(c.Answer);
        // close() returns whether the window actually closed.
        EXPECT_EQ(Form->close(), c.Closed);
        Settle();
        EXPECT_EQ(Asked(), QStringList {"Map Editor: Save changes before quiting?"});
        EXPECT_EQ(Form->isVisible(), !c.Closed);
        EXPECT_EQ(Data->IsProjectChanged(), !c.Saved);
        EXPECT_EQ(Zone2Saved(), c.Saved);
        // The coordinates file is removed so the next case's Zone2Saved reflects only that case's
        // save.
        QFile::remove(Scenario("map/territories_icon_coordinates.ini"));
    }

    // Without changes nothing is asked.
    Load();
    Form->show();
    Dialogs.ClearCalls();
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(Asked().isEmpty());
}

// Opening a scenario from the catalogue or the recent list replaces the
// open one: its changes are asked about first, as on closing.
TEST_F(TMapEditorFormTest, OpeningAnotherScenarioAsksAboutTheChanges)
{
    // The tools window serves as the form's catalogue; the errors list is passed to it.
    TfErrorsList errorsList(Form.get());
    TfTools tools(*Data, Form.get(), &errorsList);
    Form->SetCatalogue(&tools);
    struct TCase {
        TAnswer Answer;
        bool Opened;
        bool Saved;
    };
    for (const TCase &c : {TCase {TAnswer::Cancel, false, false}, TCase {TAnswer::No, true, false},
                           TCase {TAnswer::Yes, true, true}}) {
        SCOPED_TRACE(int(c.Answer));
        Load();
        MoveZone2();
        Dialogs.ClearCalls();
        Dialogs.Answers.enqueue(c.Answer);
        // Reopening the same scenario still asks, because the open one has changes.
        tools.OpenScenario("camp", "s");
        Settle();
        EXPECT_EQ(Asked(), QStringList {"Map Editor: Save changes to the open scenario first?"});
        // After No or Yes the new load starts unchanged; after Cancel the old changes remain.
        EXPECT_EQ(Data->IsProjectChanged(), !c.Opened) << "a new load starts unchanged";
        EXPECT_EQ(Zone2Saved(), c.Saved);
        QFile::remove(Scenario("map/territories_icon_coordinates.ini"));
    }
}

TEST_F(TMapEditorFormTest, FailedSaveSaysWhyAndKeepsTheProjectChanged)
{
    // A file where the save needs the scenario's map folder (root ignores
    // permissions, so a read-only folder would not stop the write).
    WriteFile(Scenario("map"), "not a folder");
    FittingTerrainPicture();
    Load();
    // main.ini is captured beforehand to show the failed save rewrote nothing.
    const QByteArray mainBefore = ReadFile(Scenario("main.ini"));
    MoveZone2();
    ActionNamed(*Form, "aSave")->trigger();
    Settle();
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith("Map Editor: The scenario was not saved: ")) << Errors()[0].toStdString();
    EXPECT_TRUE(Data->IsProjectChanged());
    EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
    // The file standing in for the folder is left exactly as it was.
    EXPECT_EQ(ReadFile(Scenario("map")), "not a folder");
    EXPECT_EQ(ReadFile(Scenario("main.ini")), mainBefore);

    // Closing after the failed save: the save on closing fails too, so the
    // window stays open with its changes.
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Form->show();
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Errors().size(), 2);
    EXPECT_TRUE(Data->IsProjectChanged());
}

TEST_F(TMapEditorFormTest, RepaintingAPartDrawsThatPartAsAWholePaintDoes)
{
    FittingTerrainPicture();
    Load();
    // Four more layers are switched on so the compared paint covers more drawing.
    for (QAction *action : {ActionNamed(*Form, "aMapLocation"), ActionNamed(*Form, "aMapArtifacts"), ActionNamed(*Form, "aMapRecruits"), ActionNamed(*Form, "aMapMutants")})
        action->setChecked(true);
    const QSize size = Named(*Form, "MapBox")->size();
    ASSERT_EQ(size, QSize(40, 20));
    auto paint = [&](const QRect &AExposed) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QPainter painter(&picture);
        Form->Painter().Paint(painter, Form->MapView(), Form->Labels(), -1, AExposed);
        return picture;
    };
    // An empty QRect serves as the whole-map paint to compare against.
    const QImage whole = paint(QRect());
    for (const QRect &part : {QRect(0, 0, 10, 10), QRect(25, 5, 15, 3), QRect(12, 14, 20, 6)}) {
        SCOPED_TRACE(part.x());
        // Only the exposed part is compared, since pixels outside it may be left black by a
        // partial paint.
        EXPECT_EQ(paint(part).copy(part), whole.copy(part));
    }
}

TEST_F(TMapEditorFormTest, OpenAndErrorsListActionsShowTheirWindows)
{
    TfErrorsList errorsList(Form.get());
    TfTools tools(*Data, Form.get(), &errorsList);
    Form->SetCatalogue(&tools);
    Form->SetErrorsList(&errorsList);
    Form->show();

    bool catalogueShown = false;
    // The catalogue opens modally, so trigger() blocks in its event loop; the zero-delay timer
    // runs inside that loop, records what is shown and rejects, letting trigger() return.
    QTimer::singleShot(0, &tools, [&] {
        catalogueShown = tools.isVisible() && tools.isModal();
        tools.reject();
    });
    ActionNamed(*Form, "aOpen")->trigger();
    EXPECT_TRUE(catalogueShown);

    // The errors list stays hidden until its action is triggered.
    EXPECT_FALSE(errorsList.isVisible());
    ActionNamed(*Form, "aErrorsList")->trigger();
    EXPECT_TRUE(errorsList.isVisible());
}

TEST(MapEditorFormZoom, OutAndInKeepsTheMapPointAtTheCentre)
{
    TScenarioFixture f;
    const TDemoDataSummary demo = GenerateDemoData(f.Dir.path(), false);
    f.Start();
    TDialogScript dialogs;
    TMainData data;
    TMapEditorForm form(data);
    // A window smaller than the map at every zoom level: it scrolls.
    form.resize(982, 629);
    form.show();
    OpenProject(data, demo.Campaign, demo.Scenario);
    Settle();
    // At the initial scale the map box is the demo map's full size in pixels.
    ASSERT_EQ(Named(form, "MapBox")->size(), QSize(demo.Width, demo.Height));
    QScrollBar *h = Named<QScrollArea>(form, "ScrollboxMap")->horizontalScrollBar();
    QScrollBar *v = Named<QScrollArea>(form, "ScrollboxMap")->verticalScrollBar();
    h->setValue(400);
    v->setValue(300);
    const QSize half = Named<QScrollArea>(form, "ScrollboxMap")->viewport()->size() / 2;
    // The centre is taken in map-box coordinates: scroll value plus half the viewport.
    const QPoint centre(h->value() + half.width(), v->value() + half.height());

    // One Minus step reaches the smallest zoom, so Minus disables itself and Plus becomes enabled.
    ActionNamed(form, "aScaleMinus")->trigger();
    EXPECT_FALSE(ActionNamed(form, "aScaleMinus")->isEnabled());
    EXPECT_TRUE(ActionNamed(form, "aScalePlus")->isEnabled());
    // (7/8)^4 of the map, the same map point in the middle.
    const double factor = 2401.0 / 4096.0;
    EXPECT_NEAR(Named(form, "MapBox")->width(), demo.Width * factor, 1);
    // A tolerance of 2 pixels absorbs rounding of scroll values and widget sizes.
    EXPECT_NEAR(h->value() + half.width(), centre.x() * factor, 2);
    EXPECT_NEAR(v->value() + half.height(), centre.y() * factor, 2);

    // Plus returns to full scale, where it disables itself, and the centre comes back to within 2
    // pixels.
    ActionNamed(form, "aScalePlus")->trigger();
    EXPECT_TRUE(ActionNamed(form, "aScaleMinus")->isEnabled());
    EXPECT_FALSE(ActionNamed(form, "aScalePlus")->isEnabled());
    EXPECT_NEAR(h->value() + half.width(), centre.x(), 2);
    EXPECT_NEAR(v->value() + half.height(), centre.y(), 2);
}
