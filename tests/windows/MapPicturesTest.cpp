// The map window's pictures: tone map and terrain picture chosen by the
// modder, the switch between them, the tone map saved as BMP, what a loaded
// scenario shows, and what the save writes of them.
#include "../scenario/ProjectFixture.h"

#include "../editor/HistoryCheck.h"
#include "editor/EditHistory.h"
#include "editor/ZoneCommands.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "map/BitMapFileData.h"
#include "map/BitMapFileDataHelper.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "vfs/DiskPathResolver.h"
#include "WindowTestUtils.h"
#include "editor/Recovery.h"
#include "editor/ZoneListModel.h"
#include "windows/Autosave.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QListWidget>
#include <QMap>
#include <QSettings>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThreadPool>

#include <atomic>

namespace {

// A tone map of AColumns flat columns across ASize.
QImage Columns(const QSize &ASize, int AColumns)
{
    QImage picture(ASize, QImage::Format_RGB32);
    for (int x = 0; x < ASize.width(); ++x)
        for (int y = 0; y < ASize.height(); ++y)
            picture.setPixel(x, y, qRgb(60 * (x * AColumns / ASize.width() + 1), 30, 200));
    return picture;
}

// A picture in one colour. A test passes its own colour, or sets one pixel, to tell the picture it
// chose from any other picture of the same size.
QImage Plain(const QSize &ASize, QColor AColour = QColor(90, 120, 60))
{
    QImage picture(ASize, QImage::Format_RGB32);
    picture.fill(AColour);
    return picture;
}

// Pictures of MapSize agree with the fixture's territory bitmap, so no question is asked about
// them.
const QSize MapSize(40, 20); // the fixture's territory bitmap
// Any size other than MapSize; choosing a picture of this size raises a size question.
const QSize OtherSize(60, 30);

// What a picture operation may change, to see that a failed one changed nothing.
struct TPicturesState {
    // The three image pointers are compared by address, so an equal state means the very same
    // image objects are still in place, not just images with equal pixels.
    const QImage *ToneMap;
    const QImage *RealMap;
    const QImage *Shown;
    bool WrongSizes, BitmapEdited, Changed, Borders, BordersChecked;
    QString TerrainFile;
    int Areas, Zones;
    QSize Box;

    // The defaulted comparison checks every field in turn, so one changed flag, count, file name
    // or box size makes two states unequal.
    bool operator==(const TPicturesState &) const = default;
};

class TMapPicturesTest : public ::testing::Test
{
protected:
    // The fixture is not started here. Each test calls Start itself, so it can first write files
    // into the fixture's data.
    TMapPicturesTest()
        : Fixture(false)
    {
    }
    ~TMapPicturesTest() override
    {
        // The form is built on a reference to *Data, so it has to be destroyed before the data it
        // uses.
        Form.reset();
        Data.reset();
    }

    void Start()
    {
        Fixture.Start();
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
    }
    void Load(const QString &AScenario = "s")
    {
        // Clears the recorded dialog calls, so Asked, Errors and the open-file checks that follow
        // see only what happens after this load.
        Dialogs.ClearCalls();
        OpenProject(*Data, "camp", AScenario);
        Settle();
    }
    // Writes the terrain picture into the default layer's map folder, where a scenario without its
    // own picture takes it from.
    void TerrainInData(const QImage &APicture) { ASSERT_TRUE(APicture.save(Fixture.Data("default/map/map.png"))); }
    // A picture file the modder picks from disk.
    QString Disk(const QString &AName, const QImage &APicture)
    {
        // The file is put under "pictures/" beside the project data, so the window has to take it
        // from disk rather than from the project.
        const QString path = Fixture.Dir.filePath("pictures/" + AName);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(APicture.save(path));
        return path;
    }
    void Choose(QAction *AAction, const QString &AFile)
    {
        // The file name is queued before the trigger because the action's open-file dialog takes
        // its answer from the queue.
        Dialogs.FileNames.enqueue(AFile);
        AAction->trigger();
        Settle();
    }

    TMapPictures &Pictures() const { return Form->Pictures(); }
    const TMapFiles &Files() const { return Data->MapFiles(); }
    int Zones() const { return int(Data->Scenario()->GetZonesList().size()); }
    bool ToneMapShown() const { return Pictures().ShowsToneMap(); }
    // Takes a snapshot of everything a picture operation may change. It is compared before and
    // after a declined or failed operation, and around undo and redo.
    TPicturesState State() const
    {
        const TMapPictures &p = Pictures();
        return {p.ToneMap().get(),
                p.RealMap().get(),
                p.Image().Picture().get(),
                p.WrongSizes(),
                Files().BitmapEdited(),
                Data->IsProjectChanged(),
                ActionNamed(*Form, "aBorders")->isEnabled(),
                ActionNamed(*Form, "aBorders")->isChecked(),
                Files().TerrainFile(),
                p.Image().AreasCount(),
                Zones(),
                Box()->size()};
    }
    // The texts of the questions asked since the last ClearCalls. Load clears the calls, so these
    // are only the questions raised after the last load.
    QStringList Asked() const { return Dialogs.TextsOf(TScriptedDialogs::dkAsk); }
    QStringList Errors() const { return Dialogs.TextsOf(TScriptedDialogs::dkError); }
    // A path inside scenario "s" of campaign "camp", the scenario that Load opens by default.
    QString Scenario(const QString &APath) const { return Fixture.Data("campanings/camp/s/" + APath); }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TMapEditorForm> Form;
    // The map's paint box, where the mouse goes.
    QWidget *Box() const { return Named(*Form, "MapBox"); }
};

// The question expected when a tone map of another size is chosen while a terrain picture is
// loaded.
const QString ToneMapQuestion = "Map Editor: Карта территории не совпадает с тоновой картой размерами, всёравно "
                                "заменить?\r(придётся загрузить соответствующую реальную карту)";
// The question expected when a terrain picture of another size is chosen; only its last
// parenthesis differs from ToneMapQuestion.
const QString TerrainQuestion = "Map Editor: Карта территории не совпадает с тоновой картой размерами, всёравно "
                                "заменить?\r(придётся загрузить соответствующую тоновую карту)";

} // namespace

TEST_F(TMapPicturesTest, WhatALoadedScenarioShows)
{
    enum TShown { None, Tone, Real };
    struct TCase {
        const char *Name;
        bool Areas;
        QSize Terrain; // empty: no terrain picture; (1, 1): a damaged file
        TShown Shown;
        bool Borders;
        QSize Box;
    };
    const TCase cases[] = {
        {"areas, no terrain", true, QSize(), Tone, false, MapSize},
        {"terrain that fits", true, MapSize, Real, true, MapSize},
        {"terrain of another size", true, OtherSize, Tone, false, MapSize},
        {"damaged terrain", true, QSize(1, 1), Tone, false, MapSize},
        {"no areas, no terrain", false, QSize(), None, false, QSize(0, 0)},
        // Nothing to switch to: a map without areas has no tone map.
        {"no areas, terrain", false, OtherSize, Real, false, OtherSize},
    };
    // The fixture's own map.bt, kept to be written back for the cases that have areas.
    const QByteArray areas = ReadFile(Fixture.Data("default/map/map.bt"));
    // A bitmap file with an all-black map, saved to memory. A case without areas writes it over
    // map.bt.
    TBitMapFileData empty;
    QImage black(MapSize, QImage::Format_RGB32);
    black.fill(Qt::black);
    TBitMapFileDataHelper::SetMap(empty, black);
    QBuffer noAreas;
    noAreas.open(QIODevice::WriteOnly);
    empty.SaveToStream(noAreas, true);
    // Started once. Each case then rewrites the map files and reloads in the same window, so a
    // picture left from an earlier load would show up in the checks.
    Start();
    int load = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // map.bt is rewritten and map.png removed in every case, so nothing from the previous case
        // is loaded.
        WriteFile(Fixture.Data("default/map/map.bt"), c.Areas ? areas : noAreas.data());
        QFile::remove(Fixture.Data("default/map/map.png"));
        // Each load's own picture is shown, not one read for another load.
        const QColor colour(40 * ++load, 120, 60);
        // The (1, 1) marker writes a file that is not a picture where the terrain picture goes.
        if (c.Terrain == QSize(1, 1))
            WriteFile(Fixture.Data("default/map/map.png"), "not a picture");
        else if (c.Terrain.isValid())
            TerrainInData(Plain(c.Terrain, colour));
        // Cleared before each load, because the count of the damaged-picture message at the end of
        // the case must hold this load's message only.
        TLoadErrorList::Instance().Clear();
        Load();
        EXPECT_EQ(Form->MapShown(), c.Shown != None);
        EXPECT_EQ(ToneMapShown(), c.Shown == Tone);
        if (c.Shown == Real) {
            // With the real map on show, the shown picture is the real map object itself, not a
            // copy.
            EXPECT_EQ(Pictures().Image().Picture(), Pictures().RealMap());
            EXPECT_EQ(Pictures().RealMap()->pixel(0, 0), colour.rgb());
        }
        EXPECT_EQ(ActionNamed(*Form, "aBorders")->isEnabled(), c.Borders);
        // aBorders is checked exactly when the tone map is on show, whether or not it can be
        // switched.
        EXPECT_EQ(ActionNamed(*Form, "aBorders")->isChecked(), c.Shown == Tone);
        // Background objects are picked on the real map only.
        EXPECT_EQ(ActionNamed(*Form, "aBackground")->isEnabled(), c.Shown == Real);
        EXPECT_EQ(Box()->size(), c.Box);
        EXPECT_EQ(Rows(Form->ZoneList()), c.Areas ? 4 : 0);
        // Only a real map on show means the sizes agree. Every other case, including a map with
        // nothing shown, counts as wrong sizes.
        EXPECT_EQ(Pictures().WrongSizes(), c.Shown != Real);
        EXPECT_EQ(CountLines("The map's terrain picture cannot be shown: "), c.Terrain == QSize(1, 1) ? 1 : 0);
    }
}

TEST_F(TMapPicturesTest, BordersGenerateTheToneMapOnceAndSwitchBackAndForth)
{
    // A terrain picture that fits, so the load shows the real map and leaves the tone map to be
    // made later.
    TerrainInData(Plain(MapSize));
    Start();
    Load();
    ASSERT_FALSE(ToneMapShown());
    // No tone map exists until aBorders asks for one.
    ASSERT_EQ(Pictures().ToneMap(), nullptr);
    ASSERT_TRUE(ActionNamed(*Form, "aBackground")->isEnabled());
    // Background mode is turned on so the test can check that switching to the tone map turns it
    // off.
    ActionNamed(*Form, "aBackground")->trigger();
    ASSERT_TRUE(ActionNamed(*Form, "aBackground")->isChecked());

    ActionNamed(*Form, "aBorders")->trigger();
    Settle();
    ASSERT_NE(Pictures().ToneMap(), nullptr);
    // The address is kept, so the later switch back can show that the tone map was not generated a
    // second time.
    const QImage *toneMap = Pictures().ToneMap().get();
    EXPECT_TRUE(ToneMapShown());
    EXPECT_EQ(Pictures().ToneMap()->size(), MapSize);
    // Zone 1 in the first colour of the palette.
    EXPECT_EQ(Pictures().ToneMap()->pixel(5, 10), qRgb(255, 0, 0));
    EXPECT_FALSE(ActionNamed(*Form, "aBackground")->isChecked());
    EXPECT_FALSE(ActionNamed(*Form, "aBackground")->isEnabled());
    // Showing the tone map also brings up the zones page.
    EXPECT_EQ(Named<QStackedWidget>(*Form, "pgc1")->currentWidget(), Named(*Form, "tsZones"));
    // Generating or showing the tone map does not count as a change to the project.
    EXPECT_FALSE(Data->IsProjectChanged());

    ActionNamed(*Form, "aBorders")->trigger();
    Settle();
    EXPECT_FALSE(ToneMapShown());
    EXPECT_EQ(Pictures().Image().Picture(), Pictures().RealMap());
    EXPECT_TRUE(ActionNamed(*Form, "aBackground")->isEnabled());

    ActionNamed(*Form, "aBorders")->trigger();
    Settle();
    EXPECT_TRUE(ToneMapShown());
    // The same object as before: the tone map is made only once, and later switches reuse it.
    EXPECT_EQ(Pictures().ToneMap().get(), toneMap);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(TMapPicturesTest, ToneMapOfEachSizeWithAndWithoutARealMap)
{
    struct TCase {
        const char *Name;
        bool Terrain;
        QSize Size;
        bool Asked;
        TAnswer Answer;
        bool Replaced;
        bool WrongSizes;
        bool ToneShown;
    };
    // A question is asked only when a terrain picture is loaded and the tone map's size differs
    // from it.
    const TCase cases[] = {
        // Without a terrain picture the sizes stay as wrong as they were.
        {"same size, no terrain", false, MapSize, false, TAnswer::No, true, true, true},
        {"other size, no terrain", false, OtherSize, false, TAnswer::No, true, true, true},
        {"same size as the terrain", true, MapSize, false, TAnswer::No, true, false, false},
        {"other size declined", true, OtherSize, true, TAnswer::No, false, false, false},
        {"other size accepted", true, OtherSize, true, TAnswer::Yes, true, true, true},
    };
    Start();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from the default map, with or without the fitting terrain picture.
        QFile::remove(Fixture.Data("default/map/map.png"));
        if (c.Terrain)
            TerrainInData(Plain(MapSize));
        Load();
        // Taken before the choice, so a declined question can be shown to have left everything as
        // it was.
        const TPicturesState before = State();
        if (c.Asked)
            Dialogs.Answers.enqueue(c.Answer);
        // Three columns, so the rebuilt map has 3 areas and 3 zones.
        Choose(ActionNamed(*Form, "aCustomToneMap"), Disk("tone.png", Columns(c.Size, 3)));
        const QList<TScriptedDialogs::TCall> opened = Dialogs.CallsOf(TScriptedDialogs::dkOpenFile);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].Title, "Тоновая карта");
        EXPECT_EQ(Asked(), c.Asked ? QStringList {ToneMapQuestion} : QStringList());
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
        if (!c.Replaced) {
            EXPECT_TRUE(State() == before);
            continue;
        }
        EXPECT_EQ(Zones(), 3);
        ASSERT_EQ(Rows(Form->ZoneList()), 3);
        const TMapInfo &map = Data->Scenario()->Map();
        // Zone k, at index k − 1 in the list, is placed at the centre of area k of the rebuilt
        // map.
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Data->Scenario()->GetZonesList()[k - 1]->FPosition, map.GetAreaCenter(k));
        EXPECT_EQ(Line(Form->ZoneList(), 0), TZoneListModel::ZoneLine(*Data->Scenario()->GetZonesList()[0]));
        EXPECT_EQ(Pictures().WrongSizes(), c.WrongSizes);
        EXPECT_EQ(ToneMapShown(), c.ToneShown);
        // aBorders can switch pictures only while the tone map and the terrain picture agree in
        // size.
        EXPECT_EQ(ActionNamed(*Form, "aBorders")->isEnabled(), !c.WrongSizes);
        EXPECT_EQ(ActionNamed(*Form, "aBorders")->isChecked(), c.ToneShown);
        EXPECT_EQ(Pictures().ToneMap()->size(), c.Size);
        // The box follows the picture on show: the tone map when it is shown, otherwise the
        // MapSize real map.
        EXPECT_EQ(Box()->size(), c.ToneShown ? c.Size : MapSize);
        EXPECT_TRUE(Files().BitmapEdited());
        EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
        EXPECT_TRUE(Form->MapShown());
        EXPECT_TRUE(Form->statusBar()->currentMessage().isEmpty());
    }
}

TEST_F(TMapPicturesTest, TerrainPictureOfEachSize)
{
    struct TCase {
        const char *Name;
        bool Terrain; // the scenario has one that fits
        QSize Size;
        bool Asked;
        TAnswer Answer;
        bool Taken;
        int Areas;
        bool WrongSizes;
        bool ToneShown;
    };
    // A picture of another size, once accepted, leaves no areas and no tone map. A picture that
    // fits keeps the 4 areas of the fixture's map.
    const TCase cases[] = {
        // The generated tone map stays on show; aBorders now switches to the picture.
        {"fits, no terrain before", false, MapSize, false, TAnswer::No, true, 4, false, true},
        {"fits, replacing one", true, MapSize, false, TAnswer::No, true, 4, false, false},
        {"other size declined", true, OtherSize, true, TAnswer::No, false, 4, false, false},
        {"other size accepted", true, OtherSize, true, TAnswer::Yes, true, 0, true, false},
    };
    Start();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(Fixture.Data("default/map/map.png"));
        if (c.Terrain)
            TerrainInData(Plain(MapSize));
        Load();
        const TPicturesState before = State();
        if (c.Asked)
            Dialogs.Answers.enqueue(c.Answer);
        // Pixel (1, 1) marks the chosen picture, so it can be told from the fixture's Plain
        // terrain of the same size.
        QImage picture = Plain(c.Size);
        picture.setPixel(1, 1, qRgb(1, 2, 3));
        // The file name has an upper-case extension; TerrainFile has to give back exactly this
        // path.
        const QString file = Disk("Terrain.PNG", picture);
        Choose(ActionNamed(*Form, "aCustomTerritoryMap"), file);
        // value(0) gives an empty call when no dialog was opened, so the check fails on the title
        // instead of reading past the end of the list.
        EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkOpenFile).value(0).Title, "Карта местности");
        EXPECT_EQ(Asked(), c.Asked ? QStringList {TerrainQuestion} : QStringList());
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
        if (!c.Taken) {
            EXPECT_TRUE(State() == before);
            continue;
        }
        EXPECT_EQ(Files().TerrainFile(), file);
        ASSERT_NE(Pictures().RealMap(), nullptr);
        EXPECT_EQ(Pictures().RealMap()->size(), c.Size);
        EXPECT_EQ(Pictures().Image().AreasCount(), c.Areas);
        EXPECT_EQ(Rows(Form->ZoneList()), c.Areas);
        EXPECT_EQ(Pictures().WrongSizes(), c.WrongSizes);
        EXPECT_EQ(ToneMapShown(), c.ToneShown);
        EXPECT_EQ(ActionNamed(*Form, "aBorders")->isEnabled(), !c.WrongSizes);
        EXPECT_EQ(Box()->size(), c.Size);
        EXPECT_TRUE(ActionNamed(*Form, "aSave")->isEnabled());
        EXPECT_TRUE(Form->MapShown());
        if (c.WrongSizes) {
            // After a picture of another size is accepted, the tone map is dropped along with the
            // areas.
            EXPECT_EQ(Pictures().ToneMap(), nullptr);
        }
        if (!c.ToneShown) {
            EXPECT_EQ(Pictures().Image().Picture()->pixel(1, 1), qRgb(1, 2, 3));
        }
    }
}

TEST_F(TMapPicturesTest, TerrainOfAnotherSizeLeavesAMapWithoutAreasThatReloadsAsSaved)
{
    TerrainInData(Plain(MapSize));
    // A 4×3 red rock, placed by BackgroundObjects.ini at X=50, Y=20. That spot is outside the
    // 40×20 map but inside the 60×30 picture chosen later.
    QImage rock(4, 3, QImage::Format_RGB32);
    rock.fill(qRgb(200, 0, 0));
    QDir().mkpath(Fixture.Data("gfx"));
    ASSERT_TRUE(rock.save(Fixture.Data("gfx/rock.png")));
    Fixture.Put("default/map/BackgroundObjects.ini",
                "[main]\r\nCount=1\r\n[Element1]\r\nX=50\r\nY=20\r\nFile=gfx\\rock.png\r\n");
    Start();
    Load();
    // The tone map is replaced first, so the bitmap is already edited when the terrain of another
    // size empties it.
    Choose(ActionNamed(*Form, "aCustomToneMap"), Disk("tone.png", Columns(MapSize, 2)));
    ASSERT_TRUE(Files().BitmapEdited());
    Dialogs.Answers.enqueue(TAnswer::Yes);
    const QString terrain = Disk("big.png", Plain(OtherSize));
    Choose(ActionNamed(*Form, "aCustomTerritoryMap"), terrain);
    ASSERT_EQ(Pictures().Image().AreasCount(), 0);
    // The empty bitmap is written: the map.bt of the layer below must not
    // come back at the next load.
    EXPECT_TRUE(Files().BitmapEdited());
    // The background object stays, in the list and in the new picture.
    ASSERT_EQ(Pictures().BackgroundObjects().size(), 1u);
    // (51, 21) lies inside the rock's 4×3 box starting at (50, 20), so the object is drawn on the
    // new picture.
    EXPECT_EQ(Pictures().Image().Picture()->pixel(51, 21), qRgb(200, 0, 0));

    Dialogs.ClearCalls();
    Dialogs.Answers.enqueue(TAnswer::Yes); // the sizes differ: saved all the same
    ActionNamed(*Form, "aSave")->trigger();
    Settle();
    EXPECT_EQ(Asked().size(), 1);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    EXPECT_FALSE(Data->IsProjectChanged());
    // map.bt is written even though it now holds no areas.
    EXPECT_TRUE(QFileInfo::exists(Scenario("map/map.bt")));
    // The save copies the chosen file byte for byte into the scenario's map.png.
    EXPECT_EQ(ReadFile(Scenario("map/map.png")), ReadFile(terrain));
    // Once saved, the picture counts as the scenario's own, so no outside terrain file is pending.
    EXPECT_TRUE(Files().TerrainFile().isEmpty());
    EXPECT_FALSE(Files().BitmapEdited());

    // Reloaded as saved: the new picture, no areas, no zones.
    Load();
    // The reload reads the saved empty bitmap, not the default layer's map.bt, so it has no areas.
    EXPECT_EQ(Pictures().Image().AreasCount(), 0);
    EXPECT_EQ(Rows(Form->ZoneList()), 0);
    EXPECT_EQ(Box()->size(), OtherSize);
    EXPECT_FALSE(ToneMapShown());
    ASSERT_EQ(Data->Scenario()->Map().BackgroundObjectsCount(), 1);
    EXPECT_EQ(Data->Scenario()->Map().GetBackgroundObject(0).FileName, "gfx\\rock.png");
}

// A change of the map, an autosave, a crash and a restore: the next save
// writes exactly what a save without the crash writes, map.bt and the
// terrain picture included.
TEST_F(TMapPicturesTest, RecoveryAfterAMapChangeRestoresWhatASaveWrites)
{
    TerrainInData(Plain(MapSize));
    Start();
    // Settings are cleared so that the autosave and recovery start from nothing left by an earlier
    // run.
    QSettings().clear();
    const QString tone = Disk("tone.png", Columns(MapSize, 3));
    const QString big = Disk("big.png", Plain(OtherSize));
    // Copies every file of scenario "s" into a fresh sibling scenario AName, after removing any
    // earlier copy.
    auto copyScenario = [&](const QString &AName) {
        QDir(Fixture.Data("campanings/camp/" + AName)).removeRecursively();
        QDirIterator files(Scenario(""), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            WriteFile(Fixture.Data("campanings/camp/" + AName + "/" + QDir(Scenario("")).relativeFilePath(file)),
                      ReadFile(file));
        }
        // Made behind the editor's back.
        TDiskPathResolver::Instance().Clear();
    };
    // The files below a folder, by their names there in lower case.
    auto tree = [&](const QString &AFolder) {
        QMap<QString, QByteArray> files;
        // An argument with a '/' is a full folder path; any other argument is a scenario name in
        // campaign "camp".
        const QString folder = AFolder.contains('/') ? AFolder : Fixture.Data("campanings/camp/" + AFolder);
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Keys are relative paths in lower case, so the saved and recovered trees can be
            // compared whatever case each side uses.
            files.insert(QDir(folder).relativeFilePath(path).toLower(), ReadFile(path));
        }
        return files;
    };
    struct TCase {
        const char *Name;
        bool Terrain;
        bool Asked;
    };
    // A tone map of the same size asks no question. A terrain of another size asks one and drops
    // the areas.
    for (const TCase &c : {TCase {"tone map", false, false}, TCase {"terrain of another size", true, true}}) {
        SCOPED_TRACE(c.Name);
        auto change = [&] {
            if (c.Asked)
                Dialogs.Answers.enqueue(TAnswer::Yes);
            Choose(c.Terrain ? ActionNamed(*Form, "aCustomTerritoryMap") : ActionNamed(*Form, "aCustomToneMap"), c.Terrain ? big : tone);
            // ASSERT inside the lambda returns only from the lambda; the test goes on.
            ASSERT_TRUE(Data->IsProjectChanged());
        };
        auto save = [&] {
            // A save asks a question only while the pictures' sizes disagree, so Yes is queued
            // only then.
            if (Pictures().SizesDisagree())
                Dialogs.Answers.enqueue(TAnswer::Yes);
            ActionNamed(*Form, "aSave")->trigger();
            Settle();
            EXPECT_FALSE(Data->IsProjectChanged());
        };
        // Two identical copies: "saved" is changed and saved normally, "crashed" is changed,
        // autosaved and restored.
        copyScenario("saved");
        copyScenario("crashed");
        Load("saved");
        change();
        save();
        const QMap<QString, QByteArray> saved = tree("saved");

        Load("crashed");
        change();
        // Autosaves at once and waits for the commit, so the recovery exists before the form is
        // thrown away.
        ASSERT_TRUE(Form->Autosave().SaveNow());
        Form->Autosave().WaitForCommit();
        const std::optional<TRecoveryInfo> kept = TRecovery::Find();
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->Bitmap);
        // The recovery names the terrain picture with a backslash path, and gives an empty name
        // when no terrain was chosen.
        EXPECT_EQ(kept->Terrain, c.Terrain ? "map\\map.png" : "");
        // What the recovery holds is what the save wrote, map files included.
        const QMap<QString, QByteArray> recovered = tree(TRecovery::Folder() + "/files");
        // The recovery holds a map.bt in both cases, and a map.png only when a terrain picture was
        // chosen.
        EXPECT_TRUE(recovered.contains("map/map.bt"));
        EXPECT_EQ(recovered.contains("map/map.png"), c.Terrain);
        // Each recovered file must equal the file the normal save wrote under the same lower-case
        // name.
        for (auto it = recovered.cbegin(); it != recovered.cend(); ++it)
            EXPECT_EQ(it.value().toStdString(), saved.value(it.key()).toStdString()) << it.key().toStdString();

        // The crash: no close, no question, the recovery stays.
        Form.reset();
        Data.reset();
        // A new data object and a new form stand for the program started again after the crash.
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
        // Yes to the offer, so OfferRecovery restores the autosaved state.
        Dialogs.Answers.enqueue(TAnswer::Yes);
        ASSERT_TRUE(Form->OfferRecovery());
        Settle();
        EXPECT_EQ(Box()->size(), c.Terrain ? OtherSize : MapSize);
        // The tone map gives 3 zones. A terrain of another size leaves none listed.
        EXPECT_EQ(Rows(Form->ZoneList()), c.Terrain ? 0 : 3);
        save();
        // A map rebuilt from a tone map reloads as it was saved, so the
        // restored scenario saves the same files. (A picture of another
        // size leaves zones without areas, which a reload drops.)
        if (!c.Terrain) {
            const QMap<QString, QByteArray> crashed = tree("crashed");
            EXPECT_EQ(crashed.keys(), saved.keys());
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                EXPECT_EQ(crashed.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
        EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    }
}

TEST_F(TMapPicturesTest, ToneMapSavedAsBmpAtFullSizeWhileZoomedOut)
{
    Start();
    Load();
    // One step out gives a scale of 4. The saved file must still be full size.
    ActionNamed(*Form, "aScaleMinus")->trigger();
    ASSERT_EQ(Form->MapView().Scale(), 4);
    // The name has no extension; the save adds ".bmp", as the read below expects.
    const QString file = Fixture.Dir.filePath("out/tone");
    QDir().mkpath(QFileInfo(file).path());
    Dialogs.FileNames.enqueue(file);
    ActionNamed(*Form, "aSaveBitmap")->trigger();
    Settle();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    const QList<TScriptedDialogs::TCall> saved = Dialogs.CallsOf(TScriptedDialogs::dkSaveFile);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].Title, "Сохранить тоновую карту");
    // "BM" opens every BMP file, so the file was written as BMP and not as another format.
    EXPECT_EQ(ReadFile(file + ".bmp").left(2), "BM");
    const QImage written(file + ".bmp");
    EXPECT_EQ(written.size(), MapSize);
    // (5, 10) is in zone 1, which has the palette's first colour, as in the generated tone map.
    EXPECT_EQ(written.pixel(5, 10), qRgb(255, 0, 0));
    // Saving the picture leaves the zoom as it was, and zooming back in is still possible.
    EXPECT_EQ(Form->MapView().Scale(), 4);
    EXPECT_TRUE(ActionNamed(*Form, "aScalePlus")->isEnabled());
    EXPECT_FALSE(Data->IsProjectChanged());
}

TEST_F(TMapPicturesTest, APictureThatCannotBeUsedChangesNothing)
{
    TerrainInData(Plain(MapSize));
    Start();
    const QString damaged = Fixture.Dir.filePath("pictures/damaged.png");
    // Begins like a PNG but is not a valid picture. The missing file is never created.
    WriteFile(damaged, "\x89PNG not really");
    const QString missing = Fixture.Dir.filePath("pictures/missing.png");
    struct TCase {
        QAction *Action;
        QString File;
    };
    const TCase cases[] = {{ActionNamed(*Form, "aCustomToneMap"), damaged},
                           {ActionNamed(*Form, "aCustomToneMap"), missing},
                           {ActionNamed(*Form, "aCustomTerritoryMap"), damaged},
                           {ActionNamed(*Form, "aCustomTerritoryMap"), missing}};
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Action->text() + " " + c.File).toStdString());
        Load();
        // A state with every picture there: the tone map generated beside the real map.
        ActionNamed(*Form, "aBorders")->trigger();
        Settle();
        ASSERT_NE(Pictures().ToneMap(), nullptr);
        const TPicturesState before = State();
        Choose(c.Action, c.File);
        // Exactly one error per attempt, naming the file that could not be used.
        ASSERT_EQ(Errors().size(), 1);
        EXPECT_TRUE(Errors()[0].contains(c.File)) << Errors()[0].toStdString();
        EXPECT_TRUE(State() == before);
        EXPECT_TRUE(Form->MapShown());
        // No question is asked: the picture fails before its size is known.
        EXPECT_TRUE(Asked().isEmpty());
        EXPECT_TRUE(Form->statusBar()->currentMessage().isEmpty());
    }
}

// The window and the command line rebuild a map from the same tone map: what
// the window saved reads back in the window and reads as the command line's.
TEST_F(TMapPicturesTest, ToneMapLoadedAndSavedReadsBackAsTheCommandLineBuildsIt)
{
    Start();
    // A copy of the scenario for the command line.
    QDirIterator files(Scenario(""), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        WriteFile(Fixture.Data("campanings/camp/t/" + QDir(Scenario("")).relativeFilePath(file)), ReadFile(file));
    }
    // 50×30 with 5 columns: a size unlike the fixture's map, and 5 areas.
    const QString tone = Disk("tone.png", Columns(QSize(50, 30), 5));
    Load();
    Choose(ActionNamed(*Form, "aCustomToneMap"), tone);
    ActionNamed(*Form, "aSave")->trigger(); // no terrain picture: no sizes to disagree, no question
    Settle();
    ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    ASSERT_FALSE(Data->IsProjectChanged());
    EXPECT_FALSE(Files().BitmapEdited());

    // Passed ahead of every command's own arguments, pairing "/data" and "/documents" with the
    // fixture's folders.
    const QStringList folders = {"/data", Fixture.Data(), "/documents", Fixture.Docs()};
    auto mod = [&](const QStringList &AArguments) {
        // Runs the program at VELMORA_MOD. A non-zero exit fails the check and shows the arguments
        // and the error output.
        const TRun run = RunProgram(QStringLiteral(VELMORA_MOD), folders + AArguments);
        EXPECT_EQ(run.Code, 0) << qPrintable(AArguments.join(' ') + "\n" + run.Err);
        return run.Out;
    };
    // Rebuilds the copy "t" from the same tone map through the command line, to compare with the
    // window's save of "s".
    mod({"build-map", "camp", "t", tone});
    const QString saved = mod({"bt-info", Scenario("map/map.bt"), "--json"});
    EXPECT_TRUE(saved.contains("\"areas\": 5")) << qPrintable(saved);
    // The window's map.bt reads the same as the command line's, as shown by bt-info's JSON output.
    EXPECT_EQ(saved, mod({"bt-info", Fixture.Data("campanings/camp/t/map/map.bt"), "--json"}));
    const QString zones = mod({"zones", "camp", "s", "--json"});
    EXPECT_EQ(zones, mod({"zones", "camp", "t", "--json"}));

    Load();
    EXPECT_EQ(Pictures().Image().AreasCount(), 5);
    EXPECT_EQ(Box()->size(), QSize(50, 30));
    ASSERT_EQ(Rows(Form->ZoneList()), 5);
    const QJsonArray listed = QJsonDocument::fromJson(zones.toUtf8()).array();
    ASSERT_EQ(listed.size(), 5);
    for (int k = 1; k <= 5; ++k) {
        const QPoint position = Data->Scenario()->GetZonesList()[k - 1]->FPosition;
        // Zone k sits at the centre of area k, and the command line's JSON position for the same
        // zone agrees.
        EXPECT_EQ(position, Data->Scenario()->Map().GetAreaCenter(k));
        const QJsonArray written = listed[k - 1].toObject()["position"].toArray();
        EXPECT_EQ(QPoint(written[0].toInt(), written[1].toInt()), position);
    }
}

// The catalogue opens a scenario on a pool thread: the pictures are made
// there while the main thread goes on with its events, and the window shows
// them afterwards.
TEST_F(TMapPicturesTest, AMapLoadedOnAPoolThreadIsShownByTheWindow)
{
    TerrainInData(Plain(MapSize));
    Start();
    // Set on the pool thread and read on the main thread, so it is atomic.
    std::atomic<bool> done = false;
    // BeginOpenProject runs on the main thread, RunOpenProject on the pool thread, and
    // EndOpenProject on the main thread once the run is done.
    BeginOpenProject(*Data);
    QThreadPool::globalInstance()->start([&] {
        RunOpenProject(*Data, "camp", "s", nullptr);
        done = true;
    });
    // Waits up to 20000 ms while the main thread keeps handling events.
    ASSERT_TRUE(WaitOnMainThread([&] { return done.load(); }, 20000));
    EndOpenProject(*Data);
    Settle();
    EXPECT_TRUE(Form->MapShown());
    EXPECT_FALSE(ToneMapShown());
    EXPECT_TRUE(ActionNamed(*Form, "aBorders")->isEnabled());
    EXPECT_TRUE(ActionNamed(*Form, "aBackground")->isEnabled());
    EXPECT_EQ(Box()->size(), MapSize);
    EXPECT_EQ(Rows(Form->ZoneList()), 4);
}

// Steps on the undo stack name zones of the map they were made on: a map
// rebuilt from a tone map, or given up for a terrain of another size, takes
// them with it. A terrain that fits keeps them.
TEST_F(TMapPicturesTest, ReplacingTheMapUndoesAndRedoes)
{
    struct TCase {
        const char *Name;
        const char *Action;
        QImage Picture;
    };
    const TCase cases[] = {
        {"tone map", "aCustomToneMap", Columns(MapSize, 3)},
        {"tone map of another size", "aCustomToneMap", Columns(OtherSize, 5)},
        {"terrain that fits", "aCustomTerritoryMap", Plain(MapSize, Qt::darkRed)},
        {"terrain of another size", "aCustomTerritoryMap", Plain(OtherSize)},
    };
    Start();
    // The scenario has its own map, as one a modder made has.
    WriteFile(Scenario("map/map.bt"), ReadFile(Fixture.Data("default/map/map.bt")));
    ASSERT_TRUE(Plain(MapSize).save(Scenario("map/map.png")));
    const auto save = [this] {
        // Answers are cleared before and after, so a Yes not used by one save cannot answer a
        // later question.
        Dialogs.Answers.clear();
        Dialogs.Answers.enqueue(TAnswer::Yes); // asked when the sizes differ
        ActionNamed(*Form, "aSave")->trigger();
        Settle();
        Dialogs.Answers.clear();
        ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Load();
        const QPoint icon = Data->Scenario()->GetZonesList()[1]->FPosition;
        // Moves zone 2's icon and saves, so the scenario has a zone change of its own before the
        // map is replaced.
        Data->History().Push(new TMoveIconCommand(*Data, 2, icon, QPoint(1, 1)));
        save();
        // Cleared so the stack holds only the picture step, as the count of 1 below checks.
        Data->History().Stack().clear();
        const TPicturesState before = State();
        // Only a picture of another size asks a question.
        if (c.Picture.size() != MapSize)
            Dialogs.Answers.enqueue(TAnswer::Yes);
        Choose(ActionNamed(*Form, c.Action), Disk("picture.png", c.Picture));
        ASSERT_EQ(Data->History().Stack().count(), 1);
        const TPicturesState after = State();
        const int listed = Rows(Form->ZoneList());
        // The replacement must change something; otherwise undo and redo would prove nothing.
        ASSERT_FALSE(after == before);
        ExpectUndoAndRedoExact(*Data, Fixture, save);
        Settle();
        EXPECT_TRUE(State() == before);
        // Undo brings back the 4 zones of the original map.
        EXPECT_EQ(Rows(Form->ZoneList()), 4);
        Data->History().Stack().redo();
        Settle();
        TPicturesState redone = State();
        // Changed and TerrainFile are taken from the state after the change, since the saves in
        // between reset them.
        redone.Changed = after.Changed;
        redone.TerrainFile = after.TerrainFile; // copied by the saves since
        EXPECT_TRUE(redone == after);
        EXPECT_EQ(Rows(Form->ZoneList()), listed);
    }
}
