// The territory settings panel docked in the map window: what it shows of
// the current zone, how each control writes, and what a save keeps.
#include "../scenario/ProjectFixture.h"

#include "editor/EditHistory.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneSelection.h"
#include "support/MainThread.h"
#include "WindowTestUtils.h"
#include "windows/Accessibility.h"
#include "windows/PicturePreview.h"
#include "windows/TfTerritorySettings.h"
#include "windows/TMapEditorForm.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// A territory bitmap of two zones side by side.
QByteArray TwoZoneMap()
{
    QImage tone(40, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            tone.setPixel(x, y, x < 20 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return BitmapFile(tone);
}

// Builds one map window over the project "camp"/"s" with the territory panel shown through its
// action. Each test starts with zone 1 current and the project unchanged.
class TerritorySettingsTest : public ::testing::Test
{
protected:
    TerritorySettingsTest()
        : Fixture(false)
    {
        // Written before Start, so the location list gets a second entry next to the scenario's
        // own. The ShownBy test expects two entries, the last ending " (south)".
        Fixture.Put("default/map/Locations/South.ini", "[main]\r\n");
        Fixture.Start();
        Data = std::make_unique<TMainData>();
        Form = std::make_unique<TMapEditorForm>(*Data);
        // TerritorySettings() returns a reference into the form. The pointer kept here does not
        // own the panel and is usable only while Form lives.
        Panel = (&Form->TerritorySettings());
        Form->show();
        OpenProject(*Data, "camp", "s");
        // Lets the queued updates from the open run, so the panel already shows zone 1 when the
        // action is checked.
        Settle();
        // Checking the action shows the dock; closing the dock unchecks it again.
        ActionNamed(*Form, "aZoneInfo")->setChecked(true);
        Settle();
    }
    // The window was constructed over *Data. Both are released here, window first, before the
    // dialog script and the project fixture are destroyed.
    ~TerritorySettingsTest() override
    {
        Form.reset();
        Data.reset();
    }

    // Zone numbers in these tests start at 1 and the scenario list at 0, so Zone(1) is element 0.
    TZoneInfo &Zone(int AZone) const { return *Data->Scenario()->GetZonesList()[AZone - 1]; }
    TZoneData &State(int AZone) const { return *Data->GameData()->GetZoneData(AZone); }
    void Select(int AZone)
    {
        // SelectZone takes the list index, so Select(3) passes 2.
        Data->SelectZone(AZone - 1);
        Settle();
    }
    // Moves the keyboard focus as a user does (the focus-out writes what waits for it).
    void Focus(QWidget *AWidget)
    {
        // Focus only reaches a widget in the active window. The window is activated first, and
        // Settle lets the focus-out of the previous control write what it holds.
        QWidget *window = AWidget->window();
        QApplication::setActiveWindow(window);
        AWidget->setFocus(Qt::OtherFocusReason);
        Settle();
    }
    QStringList Items(const QComboBox *ACombo) const
    {
        QStringList items;
        for (int i = 0; i < ACombo->count(); ++i)
            items.append(ACombo->itemText(i));
        return items;
    }
    // The box order matches the mask bits: cheap 1, expensive 2, rare 4. For example mask 5 reads
    // "x-x" and mask 2 reads "-x-".
    std::array<QCheckBox *, 3> Boxes() const { return {Named<QCheckBox>(*Panel, "checkCheap"), Named<QCheckBox>(*Panel, "checkExpensive"), Named<QCheckBox>(*Panel, "checkRare")}; }
    // Checked and enabled states of the three artifact boxes.
    QString BoxStates() const
    {
        // Each box gives "x" or "-" for its check, then "d" only when disabled. Three
        // checked-or-not disabled boxes showing mask 5 read "xd-dxd".
        QString states;
        for (QCheckBox *box : Boxes())
            states += QString(box->isChecked() ? "x" : "-") + (box->isEnabled() ? "" : "d");
        return states;
    }

    // Declared first, so the project files exist before Data and Form are made and are removed
    // after them.
    TProjectFixture Fixture;
    // Tests queue answers here for the dialogs the panel opens (Pictures) and read back the calls
    // it made (TextsOf).
    TDialogScript Dialogs;
    std::unique_ptr<TMainData> Data;
    std::unique_ptr<TMapEditorForm> Form;
    TfTerritorySettings *Panel = nullptr;
};

} // namespace

TEST_F(TerritorySettingsTest, ShownByItsActionWithItsGroupsLimitsAndNames)
{
    TfTerritorySettings &p = *Panel;
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(Form->dockWidgetArea(&p), Qt::RightDockWidgetArea);
    EXPECT_EQ(p.windowTitle(), "Territory settings");
    // Closing the dock unchecks its action, and each trigger toggles visibility. The action is
    // checked again at the end so the rest of the test runs with the panel shown.
    p.close();
    EXPECT_FALSE(ActionNamed(*Form, "aZoneInfo")->isChecked());
    ActionNamed(*Form, "aZoneInfo")->trigger();
    EXPECT_TRUE(p.isVisible());
    ActionNamed(*Form, "aZoneInfo")->trigger();
    EXPECT_FALSE(p.isVisible());
    ActionNamed(*Form, "aZoneInfo")->setChecked(true);

    // The group title carries the number of the current zone.
    EXPECT_EQ(Named<QGroupBox>(p, "grpZone")->title(), "Территория 1");
    Select(3);
    EXPECT_EQ(Named<QGroupBox>(p, "grpZone")->title(), "Территория 3");
    EXPECT_EQ(Named<QGroupBox>(p, "grpUnits")->title(), "Units");
    EXPECT_EQ(Named<QGroupBox>(p, "grpMutans")->title(), "Mutants");
    EXPECT_EQ(Named<QGroupBox>(p, "grpRecruits")->title(), "Recruits");
    EXPECT_EQ(Named<QGroupBox>(p, "grpSpawnsArtifacts")->title(), "Spawned Artifacts");

    struct TLimit {
        QSpinBox *Spin;
        int Maximum;
    };
    // Every count box runs from 0 to 99999. The activity box is a percentage, 0 to 100.
    for (const TLimit &l :
         {TLimit {Named<QSpinBox>(p, "eUnitsNovice"), 99999}, {Named<QSpinBox>(p, "eUnitsSkilled"), 99999}, {Named<QSpinBox>(p, "eUnitsVeteran"), 99999}, {Named<QSpinBox>(p, "eUnitsMaster"), 99999},
          {Named<QSpinBox>(p, "eMutantsNovice"), 99999}, {Named<QSpinBox>(p, "eMutantsSkilled"), 99999}, {Named<QSpinBox>(p, "eMutantsVeteran"), 99999}, {Named<QSpinBox>(p, "eMutantsMaster"), 99999},
          {Named<QSpinBox>(p, "eNovice"), 99999}, {Named<QSpinBox>(p, "eSkilled"), 99999}, {Named<QSpinBox>(p, "eVeteran"), 99999}, {Named<QSpinBox>(p, "eMaster"), 99999},
          {Named<QSpinBox>(p, "eUnitsToBlockMutants"), 99999}, {Named<QSpinBox>(p, "eMutantActivity"), 100}}) {
        SCOPED_TRACE(l.Spin->objectName().toStdString());
        EXPECT_EQ(l.Spin->minimum(), 0);
        EXPECT_EQ(l.Spin->maximum(), l.Maximum);
    }
    // Page step 5 and single step 1 are what make PageUp then Right give 6 in the activity test.
    const QSlider &track = *Named<QSlider>(p, "trackMutantActivity");
    EXPECT_EQ(QList<int>({track.minimum(), track.maximum(), track.pageStep(), track.tickInterval()}),
              QList<int>({0, 100, 5, 10}));
    EXPECT_EQ(track.tickPosition(), QSlider::TicksBelow);
    EXPECT_EQ(track.toolTip(), "Starting activity of the mutants in the zone");
    EXPECT_EQ(Named<QSpinBox>(p, "eMutantActivity")->toolTip(), track.toolTip());
    EXPECT_EQ(Named<QSpinBox>(p, "eUnitsToBlockMutants")->toolTip(),
              "Number of units the faction needs to block mutant activity in the zone");
    EXPECT_EQ(Named<QComboBox>(p, "eLocation")->maxVisibleItems(), 20);
    EXPECT_EQ(Named<QComboBox>(p, "eTerrainType")->maxVisibleItems(), 20);
    EXPECT_EQ(Named<QComboBox>(p, "cbOwner")->maxVisibleItems(), 10);
    EXPECT_EQ(Named<TPicturePreview>(p, "imageMain")->height(), 128);
    EXPECT_GE(Named<TPicturePreview>(p, "imageMain")->width(), 256);
    EXPECT_EQ(BoxStates(), "---");

    // Lists: the title (or name), then the identificator in brackets.
    EXPECT_EQ(Items(Named<QComboBox>(p, "cbOwner")).size(), Data->Scenario()->GetFractionsList().size());
    // One entry per faction, in the scenario's order, each as name then identificator in brackets.
    for (int i = 0; i < Named<QComboBox>(p, "cbOwner")->count(); ++i) {
        const TFractionInfo *f = Data->Scenario()->GetFractionsList()[i];
        EXPECT_EQ(Named<QComboBox>(p, "cbOwner")->itemText(i), f->Name() + " (" + f->Identificator() + ")");
    }
    // Zone 3 is current here, and its owner is Bandits.
    EXPECT_EQ(Named<QComboBox>(p, "cbOwner")->currentData().toString(), "Bandits");
    // A long name is cut in the narrow box: its hint shows it whole.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), Named<QComboBox>(p, "cbOwner")->mapToGlobal(QPoint(5, 5)));
    // The help event is sent straight to the combo, so QToolTip::text() holds whatever the combo
    // chose to show.
    QApplication::sendEvent(Named<QComboBox>(p, "cbOwner"), &help);
    EXPECT_EQ(QToolTip::text(), Named<QComboBox>(p, "cbOwner")->currentText());
    // Names found by listing the scenario's folders are the file manager's (lower case).
    EXPECT_EQ(Items(Named<QComboBox>(p, "eLocation")).size(), 2);
    EXPECT_TRUE(Items(Named<QComboBox>(p, "eLocation")).last().endsWith(" (south)"));
    EXPECT_TRUE(Named<QComboBox>(p, "eTerrainType")->currentText().endsWith(" (Plain)"));
    // UnnamedControls lists controls lacking an accessible name; an empty list means all of them
    // have one.
    EXPECT_EQ(UnnamedControls(&p), QStringList());
    EXPECT_EQ(Named<QSpinBox>(p, "eUnitsNovice")->accessibleName(), "Units Novice");
    EXPECT_EQ(Named<QLineEdit>(p, "eName")->accessibleName(), "Name");
}

TEST_F(TerritorySettingsTest, ArtifactBoxesShowTheZoneAndNeverWriteOnAZoneChange)
{
    // Zone 1 gets cheap and rare (1|4), zone 2 gets expensive only.
    Zone(1).FArtifacts = TArtifactTypes::FromMask(5);
    Zone(2).FArtifacts = TArtifactTypes::FromMask(2);
    Select(2);
    EXPECT_EQ(BoxStates(), "-x-");
    Select(1);
    EXPECT_EQ(BoxStates(), "x-x");
    Select(2);
    // Showing a zone sets the boxes without writing back. The masks stay as set and the project is
    // not marked changed, although the boxes changed state three times.
    EXPECT_EQ(Zone(1).FArtifacts.Mask(), 5);
    EXPECT_EQ(Zone(2).FArtifacts.Mask(), 2);
    EXPECT_FALSE(Data->IsProjectChanged());

    // A user click does write: zone 2's mask 2 gains rare, 2|4 = 6. Zone 1 keeps 5 after it is
    // shown again.
    QTest::mouseClick(Named<QCheckBox>(*Panel, "checkRare"), Qt::LeftButton);
    EXPECT_EQ(Zone(2).FArtifacts.Mask(), 6);
    EXPECT_TRUE(Data->IsProjectChanged());
    Select(1);
    EXPECT_EQ(Zone(1).FArtifacts.Mask(), 5);

    // Without a zone: disabled, showing what they showed.
    Data->SetAllActive(false);
    Settle();
    EXPECT_EQ(BoxStates(), "xd-dxd");
    QTest::mouseClick(Named<QCheckBox>(*Panel, "checkCheap"), Qt::LeftButton);
    EXPECT_EQ(BoxStates(), "xd-dxd");
    Data->SetAllActive(true);
    Settle();
    // Enabling again shows zone 1's mask 5, which the ignored click left untouched.
    EXPECT_EQ(BoxStates(), "x-x");
    EXPECT_EQ(Zone(1).FArtifacts.Mask(), 5);
}

TEST_F(TerritorySettingsTest, NameWritesEachKeystrokeAndThePictureWhenLeftOrChosen)
{
    Select(2);
    Focus(Named<QLineEdit>(*Panel, "eName"));
    Named<QLineEdit>(*Panel, "eName")->selectAll();
    // The title is written on every keystroke: after each key the zone title equals the text typed
    // so far.
    for (const QString typed : {"F", "Fo", "For", "Ford"}) {
        QTest::keyClick(Named<QLineEdit>(*Panel, "eName"), typed.back().toLatin1());
        EXPECT_EQ(Named<QLineEdit>(*Panel, "eName")->text(), typed);
        EXPECT_EQ(Zone(2).Title(), typed);
    }
    EXPECT_TRUE(Data->IsProjectChanged());

    Focus(Named<QLineEdit>(*Panel, "eImageMain"));
    Named<QLineEdit>(*Panel, "eImageMain")->selectAll();
    QTest::keyClicks(Named<QLineEdit>(*Panel, "eImageMain"), "pics\\ford.png");
    // The picture edit holds its text until focus leaves it. Until then the zone keeps "z2.png".
    EXPECT_EQ(Zone(2).FImage, "z2.png");
    Focus(Named<QLineEdit>(*Panel, "eName"));
    EXPECT_EQ(Zone(2).FImage, "pics\\ford.png");

    // Return also leaves the edit; a click on the map does before it picks a zone.
    Focus(Named<QLineEdit>(*Panel, "eImageMain"));
    // Backspace alone writes nothing; Return writes the shortened "pics\\ford.pn".
    QTest::keyClick(Named<QLineEdit>(*Panel, "eImageMain"), Qt::Key_Backspace);
    EXPECT_EQ(Zone(2).FImage, "pics\\ford.png");
    QTest::keyClick(Named<QLineEdit>(*Panel, "eImageMain"), Qt::Key_Return);
    EXPECT_EQ(Zone(2).FImage, "pics\\ford.pn");
    QTest::keyClicks(Named<QLineEdit>(*Panel, "eImageMain"), "g");
    // The typed "g" lands in zone 2: the click on the map takes the focus, and the focus-out
    // writes before the click can pick another zone.
    QTest::mouseClick(Named(*Form, "MapBox"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Settle();
    EXPECT_EQ(Zone(2).FImage, "pics\\ford.png");

    // The chooser's answer is written at once; a cancel changes nothing.
    Select(3);
    // Two scripted chooser answers: a path, then nullopt standing for a cancel.
    Dialogs.Pictures.push_back(QString("pics\\tree.png"));
    Dialogs.Pictures.push_back(std::nullopt);
    QTest::mouseClick(Named<QToolButton>(*Panel, "btnImageMain"), Qt::LeftButton);
    EXPECT_EQ(Zone(3).FImage, "pics\\tree.png");
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eImageMain")->text(), "pics\\tree.png");
    QTest::mouseClick(Named<QToolButton>(*Panel, "btnImageMain"), Qt::LeftButton);
    EXPECT_EQ(Zone(3).FImage, "pics\\tree.png");
    // The chooser is opened with the zone's current picture each time. The second call shows
    // "pics\\tree.png", so the first answer was written before it.
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkChoosePicture), QStringList({": z3.png", ": pics\\tree.png"}));
}

TEST_F(TerritorySettingsTest, ActivitySliderAndSpinBoxChangeOneValueAndBothShowIt)
{
    Select(4);
    QSlider &track = *Named<QSlider>(*Panel, "trackMutantActivity");
    QSpinBox &spin = *Named<QSpinBox>(*Panel, "eMutantActivity");
    Focus(&track);
    // PageUp moves by the page step 5 and Right by 1, so the value goes 0 to 5 to 6.
    QTest::keyClick(&track, Qt::Key_PageUp);
    QTest::keyClick(&track, Qt::Key_Right);
    EXPECT_EQ(State(4).FActiveMutantsPercent, 6);
    EXPECT_EQ(spin.value(), 6);
    EXPECT_TRUE(Data->IsProjectChanged());

    Focus(&spin);
    spin.selectAll();
    // Typing into the spin box writes at once and moves the slider too.
    QTest::keyClicks(&spin, "42");
    EXPECT_EQ(State(4).FActiveMutantsPercent, 42);
    EXPECT_EQ(track.value(), 42);
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(State(4).FActiveMutantsPercent, 43);
    EXPECT_EQ(track.value(), 43);
    // Only zone 4, the current one, changed; the others keep 0.
    for (int zone : {1, 2, 3})
        EXPECT_EQ(State(zone).FActiveMutantsPercent, 0);
}

TEST_F(TerritorySettingsTest, AWheelNotchScrollsSixPixelsAndFocusedControlsKeepTheWheel)
{
    // Floated at 311×300, the scroll box is shorter than its contents, giving a range over 60 to
    // scroll in.
    Panel->setFloating(true);
    Panel->resize(311, 300);
    Settle();
    QScrollBar &bar = *Named<QScrollArea>(*Panel, "ScrollBox")->verticalScrollBar();
    ASSERT_GT(bar.maximum(), 60);
    bar.setValue(40);
    auto wheel = [](QWidget *ATarget, int ADelta) {
        QWheelEvent event(QPointF(5, 5), ATarget->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ATarget, &event);
    };
    struct TCase {
        QWidget *Target;
        int Delta;
        int Position;
    };
    QSpinBox &spin = *Named<QSpinBox>(*Panel, "eUnitsNovice");
    const int count = spin.value();
    // Each case starts from the previous position. One notch (120) scrolls 6 pixels: 40→46→40, two
    // notches →52, and a quarter notch 30 moves one pixel to 51. The unfocused spin box and combo
    // pass the wheel on to the scroll box, 51→45→51, and keep their values.
    for (const TCase &c : {TCase {Named<QScrollArea>(*Panel, "ScrollBox")->viewport(), -120, 46}, TCase {Named<QScrollArea>(*Panel, "ScrollBox")->viewport(), 120, 40},
                           TCase {Named<QScrollArea>(*Panel, "ScrollBox")->viewport(), -240, 52}, TCase {Named<QScrollArea>(*Panel, "ScrollBox")->viewport(), 30, 51},
                           TCase {&spin, 120, 45}, TCase {Named<QComboBox>(*Panel, "cbOwner"), -120, 51}}) {
        wheel(c.Target, c.Delta);
        EXPECT_EQ(bar.value(), c.Position) << c.Delta;
    }
    EXPECT_EQ(spin.value(), count);
    // The combo, unfocused, did not change zone 1's owner.
    EXPECT_EQ(Named<QComboBox>(*Panel, "cbOwner")->currentData().toString(), "Stalkers");

    // Once focused, the spin box takes the notch itself: its value rises by one and the scroll
    // position stays 51.
    Focus(&spin);
    wheel(&spin, 120);
    EXPECT_EQ(bar.value(), 51);
    EXPECT_EQ(spin.value(), count + 1);
}

TEST_F(TerritorySettingsTest, EditsAreSavedAndTheCommandLineReadsThemBack)
{
    TfTerritorySettings &p = *Panel;
    TFractionData *stalkers = Data->GameData()->FractionByIdentificator("Stalkers");
    TFractionData *bandits = Data->GameData()->FractionByIdentificator("Bandits");
    Select(2);
    // The owner change moves the zone's state out of the old owner's zone list and onto the end of
    // the new owner's.
    Named<QComboBox>(p, "cbOwner")->setCurrentIndex(Named<QComboBox>(p, "cbOwner")->findData("Bandits"));
    EXPECT_EQ(State(2).Owner(), bandits);
    EXPECT_FALSE(stalkers->Zones().contains(&State(2)));
    EXPECT_EQ(bandits->Zones().last(), &State(2));
    EXPECT_TRUE(Data->IsProjectChanged());
    Named<QComboBox>(p, "eLocation")->setCurrentIndex(Named<QComboBox>(p, "eLocation")->findData("south"));
    Named<QComboBox>(p, "eTerrainType")->setCurrentIndex(Named<QComboBox>(p, "eTerrainType")->findData("hills"));
    int value = 1;
    // The twelve boxes get 10, 20, … 120 in order: troops 10–40, mutants 50–80, recruits 90–120,
    // as the JSON check below expects.
    for (QSpinBox *spin : {Named<QSpinBox>(p, "eUnitsNovice"), Named<QSpinBox>(p, "eUnitsSkilled"), Named<QSpinBox>(p, "eUnitsVeteran"), Named<QSpinBox>(p, "eUnitsMaster"), Named<QSpinBox>(p, "eMutantsNovice"),
                           Named<QSpinBox>(p, "eMutantsSkilled"), Named<QSpinBox>(p, "eMutantsVeteran"), Named<QSpinBox>(p, "eMutantsMaster"), Named<QSpinBox>(p, "eNovice"), Named<QSpinBox>(p, "eSkilled"), Named<QSpinBox>(p, "eVeteran"),
                           Named<QSpinBox>(p, "eMaster")})
        spin->setValue(10 * value++);
    Named<QSpinBox>(p, "eMutantActivity")->setValue(35);
    Named<QSpinBox>(p, "eUnitsToBlockMutants")->setValue(140);
    // Zone 2's mask was 0, so checking expensive gives 2.
    QTest::mouseClick(Named<QCheckBox>(p, "checkExpensive"), Qt::LeftButton);
    Data->Save();

    // Runs the program with the fixture's data and documents roots to list the saved zones of
    // "camp"/"s" as JSON, which reads back what Save wrote.
    const QStringList arguments = {"/data", Fixture.Data(), "/documents", Fixture.Docs(), "zones", "camp", "s",
                                   "--json"};
    const TRun run = RunProgram(QStringLiteral(VELMORA_MOD), arguments);
    ASSERT_EQ(run.Code, 0) << qPrintable(run.Err);
    const QJsonArray zones = QJsonDocument::fromJson(run.Out.toUtf8()).array();
    ASSERT_EQ(zones.size(), 4);
    // The array is in zone order, so element 1 is zone 2.
    const QJsonObject z2 = zones[1].toObject();
    EXPECT_EQ(z2["owner"].toString(), "Bandits");
    EXPECT_EQ(z2["location"].toString(), "south");
    EXPECT_EQ(z2["terrainType"].toString(), "hills");
    EXPECT_EQ(z2["artifacts"].toInt(), 2);
    EXPECT_EQ(z2["troops"].toArray(), QJsonArray({10, 20, 30, 40}));
    EXPECT_EQ(z2["mutants"].toArray(), QJsonArray({50, 60, 70, 80}));
    EXPECT_EQ(z2["recruits"].toArray(), QJsonArray({90, 100, 110, 120}));
    EXPECT_EQ(z2["mutantsActive"].toInt(), 35);
    EXPECT_EQ(z2["unitsToBlock"].toInt(), 140);
    // Zone 1 keeps its owner and its counts.
    EXPECT_EQ(zones[0].toObject()["owner"].toString(), "Stalkers");
    // Zone 1's counts come from the fixture's scenario and are untouched by edits to zone 2.
    EXPECT_EQ(zones[0].toObject()["troops"].toArray(), QJsonArray({3, 0, 0, 0}));
}

TEST_F(TerritorySettingsTest, FollowsTheCurrentZoneAndShowsNothingStale)
{
    Zone(3).SetTitle("Third");
    // Picking row 2 in the zone list makes zone 3 current, like selecting it.
    SetCurrentRow(Form->ZoneList(), 2);
    Settle();
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eName")->text(), "Third");
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория 3");
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eImageMain")->text(), "z3.png");
    EXPECT_EQ(Named<QSpinBox>(*Panel, "eUnitsNovice")->value(), 3);
    Select(1);
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория 1");
    EXPECT_EQ(Named<QComboBox>(*Panel, "cbOwner")->currentData().toString(), "Stalkers");

    // A new load: nothing of the zone shown stays while it runs, the
    // reloaded zone shows what its files hold.
    Zone(1).SetTitle("Not saved");
    // These edits are never saved, so the reload must not show them.
    Zone(1).FArtifacts = TArtifactTypes::FromMask(7);
    Settle();
    // While a load runs, the title has no number, every listed control is disabled, the name is
    // empty and the owner list has no entries.
    BeginOpenProject(*Data);
    Settle();
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория ");
    for (QWidget *control : std::initializer_list<QWidget *> {Named<QLineEdit>(*Panel, "eName"), Named<QLineEdit>(*Panel, "eImageMain"), Named<QComboBox>(*Panel, "eLocation"),
                                                              Named<QComboBox>(*Panel, "cbOwner"), Named<QSpinBox>(*Panel, "eUnitsNovice"),
                                                              Named<QSlider>(*Panel, "trackMutantActivity"), Named<QCheckBox>(*Panel, "checkRare")})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eName")->text(), "");
    EXPECT_EQ(Named<QComboBox>(*Panel, "cbOwner")->count(), 0);
    // After the load ends, the panel shows zone 1 as its files hold it: the old title is gone and
    // the mask reads 0.
    RunOpenProject(*Data, "camp", "s", nullptr);
    EndOpenProject(*Data);
    Settle();
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория 1");
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eName")->text(), Zone(1).Title());
    EXPECT_NE(Named<QLineEdit>(*Panel, "eName")->text(), "Not saved");
    EXPECT_EQ(BoxStates(), "---");

    // A shared map of two zones while zone 4 is current: zone 1 is shown.
    Select(4);
    const QString shared = Fixture.Docs("Velmora/maps/Two/");
    // A bitmap of two zones goes into a shared map folder, with settings naming the png format.
    WriteFile(shared + "map.bt", TwoZoneMap());
    WriteFile(shared + "Settings.ini", "[main]\r\nMapFormat=png\r\n");
    ASSERT_TRUE(TZoneEdits::ChooseSharedMap(*Data, "Two"));
    Settle();
    // With zone 4 current when the two-zone map is chosen, the panel moves to zone 1 and stays
    // enabled.
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория 1");
    EXPECT_EQ(Named<QLineEdit>(*Panel, "eName")->text(), Zone(1).Title());
    EXPECT_TRUE(Named<QLineEdit>(*Panel, "eName")->isEnabled());
}

// Zones 1 to 3 selected: each control shows what they share, or a mixed
// state where they differ (an empty count, a list with no entry, a partly
// checked box); one zone selected again, the current zone's values come back.
TEST_F(TerritorySettingsTest, SeveralZonesShowTheirCommonValuesOrAMixedState)
{
    // Cheap (1) is in zone 1 only, expensive (2) in none, rare (4) in all three. Zone 2 alone gets
    // 5 mutants in the count the skilled box shows.
    Zone(1).FArtifacts = TArtifactTypes::FromMask(1 | 4);
    Zone(2).FArtifacts = TArtifactTypes::FromMask(4);
    Zone(3).FArtifacts = TArtifactTypes::FromMask(4);
    State(2).Mutants().SetV2(5);
    Select(1);
    // Zone 1 is current and the selection covers zones 1 to 3.
    Form->Selection().SetZones({1, 2, 3});
    Settle();
    struct TCase {
        const char *Control;
        bool Mixed;
        QString Shown; // the text of a count or list, the state of a box
    };
    const TCase cases[] = {
        {"cbOwner", true, ""},           // Stalkers, Stalkers, Bandits
        {"eLocation", false, "North"},   // all North
        {"eUnitsNovice", false, "3"},    // each has 3
        {"eMutantsSkilled", true, ""},   // 0, 5, 0
        {"eMutantsNovice", false, "0"},
        {"checkCheap", true, "partly"},  // in zone 1 only
        {"checkExpensive", false, "no"}, // in none
        {"checkRare", false, "yes"},     // in all
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Control);
        QWidget *control = Named(*Panel, c.Control);
        QString shown;
        if (auto *combo = qobject_cast<QComboBox *>(control))
            shown = combo->currentText();
        else if (auto *spin = qobject_cast<QSpinBox *>(control))
            shown = spin->text();
        else if (auto *box = qobject_cast<QCheckBox *>(control))
            shown = QStringList {"no", "partly", "yes"}[int(box->checkState())];
        // A contains test, because list texts also carry the identificator, e.g. "North" inside
        // the location's text.
        EXPECT_TRUE(shown.contains(c.Shown)) << shown.toStdString();
        // Only counts and lists carry the "mixed" property; a box shows a mix through its partly
        // checked state.
        if (qobject_cast<QCheckBox *>(control) == nullptr) {
            EXPECT_EQ(control->property("mixed").toBool(), c.Mixed);
        }
        // A mixed count or list shows empty text, not any one zone's value.
        if (c.Mixed && c.Shown.isEmpty()) {
            EXPECT_EQ(shown, "");
        }
    }
    EXPECT_TRUE(Named<QGroupBox>(*Panel, "grpZone")->title().contains("3"));

    // Back to one zone: the mixed flag clears and zone 1's own values return.
    Form->Selection().SelectOnly(1);
    Settle();
    EXPECT_EQ(Named<QComboBox>(*Panel, "cbOwner")->currentData().toString(), "Stalkers");
    EXPECT_EQ(Named<QSpinBox>(*Panel, "eMutantsSkilled")->text(), "0");
    EXPECT_FALSE(Named(*Panel, "eMutantsSkilled")->property("mixed").toBool());
    EXPECT_EQ(Named<QCheckBox>(*Panel, "checkCheap")->checkState(), Qt::Checked);
    EXPECT_EQ(Named<QGroupBox>(*Panel, "grpZone")->title(), "Территория 1");
}

// An edit with zones 1 to 3 selected sets the field in each of them as one
// step; its undo puts every zone back. Zone 4 stays current, not selected.
TEST_F(TerritorySettingsTest, AnEditOfSeveralZonesIsOneStepForAll)
{
    Zone(2).FArtifacts = TArtifactTypes::FromMask(2);
    State(2).Mutants().SetV2(5);
    // Zone 4 is current but not selected; edits must go to the selected zones 1 to 3 only.
    Select(4);
    Form->Selection().SetZones({1, 2, 3});
    Settle();
    const auto owners = [&] {
        return QStringList {State(1).Owner()->Identificator(), State(2).Owner()->Identificator(),
                            State(3).Owner()->Identificator(), State(4).Owner()->Identificator()};
    };
    // Ctrl+A selects the box's text so the typed text replaces it.
    const auto typed = [&](const char *ASpin, const QString &AText) {
        QSpinBox *spin = Named<QSpinBox>(*Panel, ASpin);
        Focus(spin);
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, AText);
    };
    struct TCase {
        const char *Name;
        std::function<void()> Edit;
        std::function<QStringList()> Values; // zones 1 to 4
        QStringList Before, After;
        QString Step;
    };
    const auto mutants = [&] {
        QStringList counts;
        for (int zone = 1; zone <= 4; ++zone)
            counts.append(QString::number(State(zone).Mutants().V2()));
        return counts;
    };
    const auto masks = [&] {
        QStringList counts;
        for (int zone = 1; zone <= 4; ++zone)
            counts.append(QString::number(Zone(zone).FArtifacts.Mask()));
        return counts;
    };
    // Owners go from Stalkers, Stalkers, Bandits to Bandits in all three. The mixed count 0, 5, 0
    // becomes 4 in all three. Clicking the box sets expensive (2) in each of zones 1 to 3. Zone 4
    // keeps its value every time.
    const TCase cases[] = {
        {"owner",
         [&] {
             QComboBox *combo = Named<QComboBox>(*Panel, "cbOwner");
             combo->setCurrentIndex(combo->findData("Bandits"));
         },
         owners, {"Stalkers", "Stalkers", "Bandits", "Bandits"}, {"Bandits", "Bandits", "Bandits", "Bandits"},
         "владелец: 3 зон"},
        {"mixed count typed", [&] { typed("eMutantsSkilled", "4"); }, mutants, {"0", "5", "0", "0"},
         {"4", "4", "4", "0"}, "V2: 3 зон"},
        {"partly checked box clicked",
         [&] { QTest::mouseClick(Named<QCheckBox>(*Panel, "checkExpensive"), Qt::LeftButton); }, masks,
         {"0", "2", "0", "0"}, {"2", "2", "2", "0"}, "Artifacts: 3 зон"},
    };
    QUndoStack &history = Data->History().Stack();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Values(), c.Before);
        c.Edit();
        Settle();
        EXPECT_EQ(c.Values(), c.After);
        // One history entry per edit, however many zones it set, with a step text naming the field
        // and the zone count.
        ASSERT_EQ(history.count(), 1);
        EXPECT_EQ(history.text(0), c.Step);
        EXPECT_EQ(Data->ZoneInfo()->ID(), 4);
        // One undo restores every zone and keeps the selection.
        history.undo();
        Settle();
        EXPECT_EQ(c.Values(), c.Before);
        EXPECT_EQ(Form->Selection().Zones(), QVector<int>({1, 2, 3}));
        // Cleared so the next case again finds exactly one entry.
        history.clear();
    }
}
