// The map window's everyday conventions: Quit through the close question,
// zooming from the keyboard, and the table of shortcuts in Help and the README.
#include "../scenario/ScenarioFixture.h"

#include "DemoData.h"
#include "WindowTestUtils.h"
#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/MainThread.h"
#include "windows/Accessibility.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfKeyboardShortcuts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableWidget>
#include <QTest>

// Rows printed by their text when a comparison fails.
void PrintTo(const TShortcutRow &ARow, std::ostream *AOut)
{
    *AOut << ARow.Keys.toStdString() << " | " << ARow.Does.toStdString();
}

namespace {

// The demo scenario open in a shown, active map window, settings empty.
class TMapKeysTest : public ::testing::Test
{
protected:
    // Settings are cleared before the demo data and the form exist, so the form starts from none
    // of a previous test's stored state. The form is shown and made the active window before the
    // project opens, and the wait is checked because keyboard shortcuts reach only an active
    // window.
    TMapKeysTest()
    {
        QSettings().clear();
        Demo = GenerateDemoData(Fixture.Dir.path(), false);
        Fixture.Start();
        Form = std::make_unique<TMapEditorForm>(Data);
        Form->resize(900, 600);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        OpenProject(Data, Demo.Campaign, Demo.Scenario);
        Settle();
    }
    // The form is destroyed before the settings are cleared, so anything it writes while closing
    // is wiped too and the next test again starts empty.
    ~TMapKeysTest() override
    {
        Form.reset();
        QSettings().clear();
    }

    // The modifier defaults to Ctrl, so Key(Qt::Key_Q) sends Ctrl+Q. Settle runs after each click
    // so the checks that follow see what the shortcut did.
    void Key(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::ControlModifier)
    {
        QTest::keyClick(Form.get(), AKey, AModifiers);
        Settle();
    }
    // The map point (map pixels) in the middle of the view.
    QPointF MiddlePoint() const
    {
        // The scroll value plus half the viewport gives the middle in scaled pixels, and dividing
        // by the coefficient turns it into map pixels: with the bar at 300, a viewport 800 wide
        // and a coefficient of 2, x is (300 + 400) / 2 = 350.
        const QSize half = Named<QScrollArea>(*Form, "ScrollboxMap")->viewport()->size() / 2;
        const double scale = double(Form->MapView().ScaleCoefficient());
        return QPointF((Named<QScrollArea>(*Form, "ScrollboxMap")->horizontalScrollBar()->value() + half.width()) / scale,
                       (Named<QScrollArea>(*Form, "ScrollboxMap")->verticalScrollBar()->value() + half.height()) / scale);
    }

    TScenarioFixture Fixture;
    TDemoDataSummary Demo;
    TDialogScript Dialogs;
    TMainData Data;
    std::unique_ptr<TMapEditorForm> Form;
};

} // namespace

// Quit has Ctrl+Q and is the File menu's last item. On a changed project, Cancel keeps the window
// open and the project changed, while No closes the window; the second question shows that the
// action asks each time, not only the key.
TEST_F(TMapKeysTest, QuitAsksAsClosingTheWindowDoes)
{
    EXPECT_EQ(ActionNamed(*Form, "aQuit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(Form->MenuTitled("File")->actions().last(), ActionNamed(*Form, "aQuit"));
    // Moving a zone and marking the project changed is what makes quitting ask at all.
    Data.Scenario()->GetZonesList()[0]->FPosition += QPoint(3, 0);
    Data.SetProjectChanged();

    // Answers are queued before the key is sent, because the question is asked during the key
    // handling.
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    Key(Qt::Key_Q);
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk), QStringList {"Map Editor: Save changes before quiting?"});
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Data.IsProjectChanged());

    Dialogs.Answers.enqueue(TAnswer::No);
    ActionNamed(*Form, "aQuit")->trigger();
    Settle();
    EXPECT_EQ(Dialogs.TextsOf(TScriptedDialogs::dkAsk).size(), 2);
    EXPECT_FALSE(Form->isVisible());
}

// Minus raises the level number and Plus or Equal lowers it, within 0 to 4. The map point in the
// middle of the view must stay within 2 map pixels after every step.
TEST_F(TMapKeysTest, ZoomKeysStepThroughTheLevelsAboutTheMiddle)
{
    Named<QScrollArea>(*Form, "ScrollboxMap")->horizontalScrollBar()->setValue(300);
    Named<QScrollArea>(*Form, "ScrollboxMap")->verticalScrollBar()->setValue(200);
    const QPointF middle = MiddlePoint();
    // Each entry is a key and the level expected after it; the second Plus at 0 and the second
    // Minus at 4 show that the ends hold.
    const struct {
        Qt::Key Key;
        int Level;
    } steps[] = {
        {Qt::Key_Minus, 1}, {Qt::Key_Minus, 2}, {Qt::Key_Equal, 1}, {Qt::Key_Plus, 0}, {Qt::Key_Plus, 0},
        {Qt::Key_Minus, 1}, {Qt::Key_Minus, 2}, {Qt::Key_Minus, 3}, {Qt::Key_Minus, 4}, {Qt::Key_Minus, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Level);
        Key(step.Key);
        EXPECT_EQ(Form->MapView().Scale(), step.Level);
        EXPECT_NEAR(MiddlePoint().x(), middle.x(), 2.0);
        EXPECT_NEAR(MiddlePoint().y(), middle.y(), 2.0);
    }
    // Ctrl+0 stays the label toggle.
    const bool activity = ActionNamed(*Form, "aMapMutantsActivity")->isChecked();
    // Ctrl+0 is not a zoom key: it flips the mutants activity label, and the level stays at 4.
    Key(Qt::Key_0);
    EXPECT_NE(ActionNamed(*Form, "aMapMutantsActivity")->isChecked(), activity);
    EXPECT_EQ(Form->MapView().Scale(), 4);

    // No key of the window is taken twice.
    QMap<QString, QString> owners;
    // Each shortcut's portable text is mapped to the first action that owns it, and a second owner
    // fails with both action texts in the message.
    for (const QAction *action : Form->findChildren<QAction *>())
        for (const QKeySequence &keys : action->shortcuts()) {
            const QString name = keys.toString(QKeySequence::PortableText);
            EXPECT_FALSE(owners.contains(name)) << qPrintable(name + ": " + owners.value(name) + ", " + action->text());
            owners.insert(name, action->text());
        }
}

// Help > "Keyboard shortcuts" reads the window's actions; the README shows
// the same table.
TEST_F(TMapKeysTest, ShortcutsTableFollowsTheActionsAndTheReadmeShowsIt)
{
    // The shortcuts window is found as a child of the form. It must be shown and not modal, and
    // all its controls must have names.
    ActionNamed(*Form, "aShortcuts")->trigger();
    auto *table = Form->findChild<TfKeyboardShortcuts *>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(table->isModal());
    EXPECT_EQ(UnnamedControls(table), QStringList());

    // Each grid row must match Rows() in the same order, keys in column 0 and description in
    // column 1.
    const QVector<TShortcutRow> rows = table->Rows();
    ASSERT_EQ(Named<QTableWidget>(*table, "grdShortcuts")->rowCount(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Named<QTableWidget>(*table, "grdShortcuts")->item(i, 0)->text(), rows[i].Keys);
        EXPECT_EQ(Named<QTableWidget>(*table, "grdShortcuts")->item(i, 1)->text(), rows[i].Does);
    }
    // The sample rows keep the menu titles exactly as the window shows them. The zoom-in row shows
    // that an action with two shortcuts gives one row with both key sequences, joined by ", ".
    for (const TShortcutRow &row : {TShortcutRow {"Ctrl+Q", "File > Выход"},
                                    TShortcutRow {"Ctrl+0", "View > Подписи на карте > Mutants activity"},
                                    TShortcutRow {"Ctrl++, Ctrl+=", "View > Zoom in"},
                                    TShortcutRow {"Ctrl+Z", "Edit > Отменить"}})
        EXPECT_TRUE(rows.contains(row)) << qPrintable(row.Keys);
    // Every action with a shortcut is in it.
    int withKeys = 0;
    // Counting the actions that have at least one shortcut checks that ShortcutRowsOf gives
    // exactly one row per such action.
    for (const QAction *action : Form->findChildren<QAction *>())
        withKeys += !action->shortcuts().isEmpty();
    EXPECT_EQ(ShortcutRowsOf(*Form).size(), withKeys);

    // The item editor's rows are those its actions give.
    TItemEditorForm items(Data);
    // The item editor's fixed rows must equal the rows built from a live item editor's actions
    // under its prefix.
    EXPECT_EQ(ShortcutRowsOf(items, TfKeyboardShortcuts::ItemEditorPrefix()), TfKeyboardShortcuts::ItemEditorRows());

    // The README path comes from the VELMORA_README macro, and the Markdown built from the current
    // rows must appear in it verbatim.
    QFile readme(QStringLiteral(VELMORA_README));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString markdown = TfKeyboardShortcuts::Markdown(rows);
    EXPECT_TRUE(QString::fromUtf8(readme.readAll()).contains(markdown))
        << "README.md should hold this table:\n" << qPrintable(markdown);
}
