// Windows on screen: the rectangle rule, the main window's first size, the
// item editor over a small main window, a place remembered on a screen that
// has gone; and windows' accessible names following their captions.
#include "../scenario/ProjectFixture.h"

#include "WindowTestUtils.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/MainThread.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfTerritorySettings.h"
#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QScrollArea>
#include <QSettings>

namespace {

QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Each case is traced against an 800x600 area at the origin. A frame past the bottom right, at
// 700,500 and 300x200, is pulled back to 500,400 so that its far edges meet 800 and 600. A
// 1082x741 frame is shrunk to the whole area. A frame at 5000,3000 is brought back the same way as
// one past the bottom right.
TEST(WindowPlacement, FitIntoMovesAndShrinksIntoTheArea)
{
    const QRect area(0, 0, 800, 600);
    const struct {
        const char *Name;
        QRect Frame, Fitted;
    } cases[] = {
        {"inside", {10, 20, 300, 200}, {10, 20, 300, 200}},
        {"above and left of it", {-50, -80, 300, 200}, {0, 0, 300, 200}},
        {"beyond the bottom right", {700, 500, 300, 200}, {500, 400, 300, 200}},
        {"larger", {-10, 30, 1082, 741}, {0, 0, 800, 600}},
        {"on a screen that has gone", {5000, 3000, 300, 200}, {500, 400, 300, 200}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FitInto(c.Frame, area), c.Fitted) << c.Name;
    // The area need not start at the origin: a 50x50 frame above and left of an area at 200,300
    // keeps its size and lands on that area's top-left corner.
    EXPECT_EQ(FitInto(QRect(100, 100, 50, 50), QRect(200, 300, 400, 400)), QRect(200, 300, 50, 50));
}

TEST(WindowPlacement, MainWindowFirstOpensLargeAndCentredWithRoomForTheMap)
{
    TProjectFixture f;
    TDialogScript dialogs;
    // Clearing the settings means no remembered geometry is read, so the form takes its
    // first-start size.
    QSettings().clear();
    TMainData data;
    TMapEditorForm form(data);
    const QRect area = Available();
    // The first size is 80% of the available area, at least 1280x800 and never more than the area.
    // For a 1920x1040 area, 0.8 gives 1536x832; that is already above 1280x800 and inside the
    // area, so it stays.
    const QSize expected = (area.size() * 0.8).expandedTo(QSize(1280, 800)).boundedTo(area.size());
    EXPECT_EQ(form.size(), expected);
    EXPECT_TRUE(area.contains(form.frameGeometry())) << form.frameGeometry().x() << "," << form.frameGeometry().y();
    // A tolerance of one pixel allows for odd differences between the widths being halved.
    EXPECT_LE(std::abs(form.geometry().center().x() - area.center().x()), 1);

    // With the territory panel docked, the map keeps half of the width.
    form.show();
    OpenProject(data, "camp", "s");
    Settle();
    // Triggering aZoneInfo shows the territory panel docked beside the map. The width check below
    // is only meaningful while that panel is visible.
    ActionNamed(form, "aZoneInfo")->trigger();
    Settle();
    ASSERT_TRUE((&form.TerritorySettings())->isVisible());
    // The map's scroll area must keep at least half of the form's width, whatever width the docked
    // panel takes.
    EXPECT_GE(Named<QScrollArea>(form, "ScrollboxMap")->width() * 2, form.width()) << Named<QScrollArea>(form, "ScrollboxMap")->width() << " of " << form.width();
    form.close();
    QSettings().clear();
}

TEST(WindowPlacement, ItemEditorAndRememberedPlacesStayOnScreen)
{
    TProjectFixture f;
    TDialogScript dialogs;
    // Settings are cleared at both ends of the test, so the second form below can only read what
    // the first one stored while this test ran.
    QSettings().clear();
    {
        TMainData data;
        TMapEditorForm form(data);
        // A main window smaller than the item editor, at the screen's top left.
        form.resize(500, 300);
        form.move(Available().topLeft());
        form.show();
        OpenProject(data, "camp", "s");
        Settle();
        ActionNamed(form, "aItemsEditor")->trigger();
        Settle();
        TItemEditorForm *items = form.ItemEditor();
        ASSERT_TRUE(items->isVisible());
        EXPECT_TRUE(Available().contains(items->frameGeometry()))
            << items->frameGeometry().x() << "," << items->frameGeometry().y();

        // Places remembered on a screen to the right that has gone since.
        items->move(4000, 3000);
        form.move(5000, 3500);
        // Any question the close raises that is not scripted fails through TDialogScript. The form
        // is expected to close without one.
        EXPECT_TRUE(form.close());
    }
    TMainData data;
    TMapEditorForm form(data);
    // The second form is expected back at its 500x300 size, but inside the available area rather
    // than at 5000,3500.
    EXPECT_TRUE(Available().contains(form.frameGeometry()));
    EXPECT_EQ(form.size(), QSize(500, 300));
    form.show();
    OpenProject(data, "camp", "s");
    Settle();
    ActionNamed(form, "aItemsEditor")->trigger();
    Settle();
    EXPECT_TRUE(Available().contains(form.ItemEditor()->frameGeometry()));
    form.close();
    QSettings().clear();
}

// The "[*]" marker in a Qt window title is hidden until the window is marked modified, and then it
// shows as "*". The caption and the spoken name must both follow that.
TEST(WindowNames, AccessibleNameFollowsTheCaptionAndItsModifiedMark)
{
    QDialog dialog;
    dialog.setWindowTitle("Выбор карты...");
    EXPECT_CAPTION(dialog, "Выбор карты...");
    dialog.setWindowTitle("Scenario[*]");
    EXPECT_CAPTION(dialog, "Scenario");
    dialog.setWindowModified(true);
    EXPECT_CAPTION(dialog, "Scenario*");
}
