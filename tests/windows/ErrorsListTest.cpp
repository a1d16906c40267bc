// The problems view: following the load-error list, sorting, filtering,
// copying, going to a problem's cause and checking the open scenario again.
#include "../scenario/ProjectFixture.h"
#include "WindowTestUtils.h"

#include "editor/MainData.h"
#include "editor/ProjectOpen.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "windows/Accessibility.h"
#include "windows/TItemEditorForm.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfErrorsList.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QTreeView>
#include <QUrl>

namespace {

// Builds a TProblem whose place holds file, section, key and line; the defaults leave every part
// unset, as for a problem reported without a place.
TProblem Problem(const QString &ACode, const QString &AMessage, const QString &AFile = QString(),
                 const QString &ASection = QString(), const QString &AKey = QString(), int ALine = 0)
{
    return TProblem(ACode, AMessage, TProblemPlace(AFile, ASection, AKey, ALine));
}

// The rows as the view shows them: code and message.
QStringList Shown(const TfErrorsList &AWindow)
{
    QStringList rows;
    // Reads the view's model rather than TLoadErrorList, so the rows come in the order and with
    // the filter that the view currently applies.
    const QAbstractItemModel *model = Named<QTableView>(AWindow, "lstProblems")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(model->index(row, 1).data().toString() + ' ' + model->index(row, 2).data().toString());
    return rows;
}

// Receives what the window asks the desktop to open (nothing is launched).
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Registering the handler sends every QDesktopServices::openUrl call for a file URL to the
    // Open slot instead of the desktop; the destructor removes it, so later calls never reach a
    // destroyed object.
    TUrlCatcher() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> Urls;

public Q_SLOTS:
    void Open(const QUrl &AUrl) { Urls.append(AUrl); }
};

} // namespace

TEST(ErrorsList, FollowsTheListInReportOrderAndShowsOnlyWithLines)
{
    TLoadErrorList::Instance().Clear();
    TLoadErrorList::Instance().Append(Problem("bad-value", "before the window"));
    TfErrorsList window;
    // The window picks up lines that were appended before it was built.
    EXPECT_EQ(window.Lines(), QStringList({"before the window"}));
    EXPECT_EQ(window.windowTitle(), "Список ошибок загрузки");

    TLoadErrorList::Instance().Clear();
    // Clearing the shared list empties the window too, and ShowIfLines then keeps the window
    // hidden.
    EXPECT_EQ(window.LineCount(), 0);
    window.ShowIfLines();
    EXPECT_FALSE(window.isVisible());

    // Two reports from a worker arrive in order; one from the main thread at once.
    QThreadPool::globalInstance()->start([] {
        TGlobal::ShowErrorMessageAsync(Problem("bad-value", "first"));
        TGlobal::ShowErrorMessageAsync(Problem("bad-value", "second"));
    });
    // Reports from the pool thread arrive later on the main thread, so the test waits until both
    // are there before it adds its own.
    ASSERT_TRUE(WaitOnMainThread([&] { return window.LineCount() == 2; }));
    TGlobal::ShowErrorMessageAsync(Problem("bad-value", "on the main thread\nwith a break"));
    // The main-thread report is present with no waiting, and its line break is shown as a space.
    EXPECT_EQ(window.Lines(), QStringList({"first", "second", "on the main thread with a break"}));
    window.ShowIfLines();
    EXPECT_TRUE(window.isVisible());
    // Every control in the window must pass UnnamedControls; the failure message lists any that do
    // not.
    EXPECT_TRUE(UnnamedControls(&window).isEmpty()) << qPrintable(UnnamedControls(&window).join(", "));
    TLoadErrorList::Instance().Clear();
}

TEST(ErrorsList, SortsFiltersAndCopiesTheSelectedRows)
{
    TLoadErrorList::Instance().Clear();
    TfErrorsList window;
    TLoadErrorList::Instance().Append(Problem("E39", "smelter|gold", ":active:\\buildings\\smelter.ini", "main",
                                              "ProductionNameTo", 12));
    TLoadErrorList::Instance().Append(Problem("E52", "percent", ":active:\\main.ini", "Group-Ideology-Percent", "", 3));
    TLoadErrorList::Instance().Append(Problem("ini-missing-key", "missing Owner", ":active:\\main.ini", "Zona1",
                                              "Owner", 100));
    window.ShowList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList reported = {"E39 smelter|gold", "E52 percent", "ini-missing-key missing Owner"};
    EXPECT_EQ(Shown(window), reported);

    // By line, as numbers (3 before 12 before 100); by severity, errors first.
    Named<QTableView>(window, "lstProblems")->sortByColumn(4, Qt::AscendingOrder);
    // Compared as text, the line numbers 3, 12 and 100 would sort as 100, 12, 3; the expected
    // order shows that they are compared as numbers.
    EXPECT_EQ(Shown(window), QStringList({"E52 percent", "E39 smelter|gold", "ini-missing-key missing Owner"}));
    // Descending severity puts the only warning, E52, first.
    Named<QTableView>(window, "lstProblems")->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(Shown(window).first(), "E52 percent");

    // Text in the code, the message or the file, any letter case; and severity.
    QTest::keyClicks(Named<QLineEdit>(window, "eFilter"), "MAIN.ini");
    // MAIN.ini matches the file of the two main.ini problems despite the letter case.
    EXPECT_EQ(Shown(window).size(), 2);
    Named<QLineEdit>(window, "eFilter")->setText("owner");
    // The text owner is found only in the third problem.
    EXPECT_EQ(Shown(window), QStringList({"ini-missing-key missing Owner"}));
    Named<QLineEdit>(window, "eFilter")->clear();
    Named<QComboBox>(window, "cbSeverity")->setCurrentIndex(Named<QComboBox>(window, "cbSeverity")->findText("Warnings"));
    // Only E52 is a warning; the other two count as errors.
    EXPECT_EQ(Shown(window), QStringList({"E52 percent"}));
    Named<QComboBox>(window, "cbSeverity")->setCurrentIndex(Named<QComboBox>(window, "cbSeverity")->findText("Errors"));
    EXPECT_EQ(Shown(window).size(), 2);
    Named<QComboBox>(window, "cbSeverity")->setCurrentIndex(0);
    // Column -1 removes the sorting and brings back report order.
    Named<QTableView>(window, "lstProblems")->sortByColumn(-1, Qt::AscendingOrder);
    EXPECT_EQ(Shown(window), reported);

    // Ctrl+C and the context menu's Copy: the selected rows, in the order shown.
    Named<QTableView>(window, "lstProblems")->setFocus();
    Named<QTableView>(window, "lstProblems")->selectRow(0);
    // Shift+Down extends the selection from row 0 to row 1.
    QTest::keyClick(Named<QTableView>(window, "lstProblems"), Qt::Key_Down, Qt::ShiftModifier);
    QApplication::clipboard()->clear();
    QTest::keyClick(Named<QTableView>(window, "lstProblems"), Qt::Key_C, Qt::ControlModifier);
    // Each copied row reads file:line: severity: message [code], and the rows are joined by a
    // newline.
    EXPECT_EQ(QApplication::clipboard()->text(), ":active:\\buildings\\smelter.ini:12: error: smelter|gold [E39]\n"
                                                 ":active:\\main.ini:3: warning: percent [E52]");
    // The view's single action is the context menu's Copy; triggering it copies only the newly
    // selected row 2.
    ASSERT_EQ(Named<QTableView>(window, "lstProblems")->actions().size(), 1);
    Named<QTableView>(window, "lstProblems")->clearSelection();
    Named<QTableView>(window, "lstProblems")->selectRow(2);
    Named<QTableView>(window, "lstProblems")->actions().first()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), ":active:\\main.ini:100: error: missing Owner [ini-missing-key]");

    // Escape pressed in the table closes the whole window.
    QTest::keyClick(Named<QTableView>(window, "lstProblems"), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    TLoadErrorList::Instance().Clear();
}

// Builds a map editor on its own TMainData with the errors list attached, opens camp/s and clears
// the problems of the open, so each test starts from a shown, empty list. Fixture, Dialogs and
// Data are constructed in declaration order before the constructor body runs.
class TErrorsListOnProject : public ::testing::Test
{
protected:
    TErrorsListOnProject()
    {
        Form = std::make_unique<TMapEditorForm>(Data);
        Errors = std::make_unique<TfErrorsList>(Form.get());
        Form->SetErrorsList(Errors.get());
        OpenProject(Data, "camp", "s");
        // Settle lets the opening finish before the list is cleared.
        Settle();
        TLoadErrorList::Instance().Clear();
        Errors->ShowList();
    }
    ~TErrorsListOnProject() override
    {
        // Errors is reset before Form, the object it was constructed with.
        Errors.reset();
        Form.reset();
        TLoadErrorList::Instance().Clear();
    }

    // Double click on the row showing AMessage.
    void GoTo(const QString &AMessage, bool AByEnter = false)
    {
        const QAbstractItemModel *model = Named<QTableView>(*Errors, "lstProblems")->model();
        // Looks for the message in column 2 and makes the first match current, so Return acts on
        // that row; a message with no row is a non-fatal failure.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 2).data().toString() == AMessage) {
                const QModelIndex index = model->index(row, 2);
                Named<QTableView>(*Errors, "lstProblems")->setCurrentIndex(index);
                if (AByEnter) {
                    QTest::keyClick(Named<QTableView>(*Errors, "lstProblems"), Qt::Key_Return);
                } else {
                    const QPoint at = Named<QTableView>(*Errors, "lstProblems")->visualRect(index).center();
                    // A click and then a double click at the centre of the cell, as a user would
                    // make them.
                    QTest::mouseClick(Named<QTableView>(*Errors, "lstProblems")->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(Named<QTableView>(*Errors, "lstProblems")->viewport(), Qt::LeftButton, {}, at);
                }
                // Settle lets the jump finish before the caller checks where it landed.
                Settle();
                return;
            }
        ADD_FAILURE() << "no row " << qPrintable(AMessage);
    }

    TProjectFixture Fixture;
    TDialogScript Dialogs;
    TMainData Data;
    std::unique_ptr<TMapEditorForm> Form;
    std::unique_ptr<TfErrorsList> Errors;
};

TEST_F(TErrorsListOnProject, GoesToTheZoneTheItemOrTheFile)
{
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Errors.get()));
    TLoadErrorList &list = TLoadErrorList::Instance();
    list.Append(Problem("ini-count-too-large", "links of 3", ":active:\\map\\Links.ini", "Zona-3", "Count"));
    list.Append(Problem("bad-value", "bread's cost", ":active:\\goods\\bread.ini", "main", "Cost"));
    list.Append(Problem("E52", "percent", ":active:\\main.ini", "Group-Ideology-Percent"));
    list.Append(Problem("zone-link-out-of-map", "zone 9", ":active:\\map\\Links.ini", "Zona-9"));

    GoTo("links of 3");
    ASSERT_NE(Data.ZoneInfo(), nullptr);
    // Section Zona-3 leads to zone 3, which is row 2 of the zone list, with its info action
    // checked.
    EXPECT_EQ(Data.ZoneInfo()->ID(), 3);
    EXPECT_EQ(CurrentRow(Form->ZoneList()), 2);
    EXPECT_TRUE(ActionNamed(*Form, "aZoneInfo")->isChecked());

    // The item, also when the item editor's filter hides it.
    Data.SetItemsFilter("ak");
    GoTo("bread's cost", true);
    TItemEditorForm *items = Form->ItemEditor();
    EXPECT_TRUE(items->isVisible());
    ASSERT_NE(Data.ProductInfo(), nullptr);
    EXPECT_EQ(Data.ProductInfo()->FIdentificator, "bread");
    // A row of 0 or more means the item is listed despite the filter.
    EXPECT_GE(items->CurrentListRow(), 0);

    // Anything else, and a zone the map does not have: the file in its layer.
    TUrlCatcher urls;
    const QString mainIni = Fixture.Data("campanings/camp/s/main.ini");
    Errors->raise();
    GoTo("percent");
    // A problem with no zone or item shows its file, as a native path inside the scenario folder.
    EXPECT_EQ(Named<QLabel>(*Errors, "lblPath")->text(), QDir::toNativeSeparators(mainIni));
    ASSERT_TRUE(Named<QPushButton>(*Errors, "btnOpenFolder")->isEnabled());
    QTest::mouseClick(Named<QPushButton>(*Errors, "btnOpenFolder"), Qt::LeftButton);
    // The folder button asks for the folder of the file, which the catcher records instead of
    // opening.
    EXPECT_EQ(urls.Urls, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(mainIni).absolutePath())}));
    // Going to a file leaves the current zone unchanged.
    EXPECT_EQ(Data.ZoneInfo()->ID(), 3);
    GoTo("zone 9");
    // Zone 9 is not on the map, so the zone stays 3 and the path shows Links.ini.
    EXPECT_EQ(Data.ZoneInfo()->ID(), 3);
    EXPECT_TRUE(Named<QLabel>(*Errors, "lblPath")->text().endsWith("Links.ini")) << qPrintable(Named<QLabel>(*Errors, "lblPath")->text());
}

// The checks run after an open and again on F5, on the scenario as it is
// in memory: a fix shows at once, the load's problems stay.
TEST_F(TErrorsListOnProject, ChecksTheOpenScenarioAgainWithoutReadingIt)
{
    TLoadErrorList::Instance().Append(Problem("E52", "from the load"));
    Errors->ShowIfLines();
    // The lines after the checks of the open, with the load problem first.
    const QStringList first = Errors->Lines();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.first(), "from the load");
    EXPECT_FALSE(first.contains("Zone 2 links to itself"));
    ASSERT_TRUE(Named<QPushButton>(*Errors, "btnCheckAgain")->isEnabled());

    // Index 1 of the zone list is the zone the check calls Zone 2, so a link to 2 makes it link to
    // itself; its links are saved to restore them later.
    TZoneInfo *zone2 = Data.Scenario()->GetZonesList()[1];
    const QVector<int> links = zone2->FOutgoingZones;
    zone2->FOutgoingZones.append(2);
    Errors->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Errors.get()));
    // F5 in the table runs the checks again and adds one line, the self-link.
    QTest::keyClick(Named<QTableView>(*Errors, "lstProblems"), Qt::Key_F5);
    EXPECT_EQ(Errors->Lines().size(), first.size() + 1);
    EXPECT_TRUE(Errors->Lines().contains("Zone 2 links to itself"));

    zone2->FOutgoingZones = links;
    QTest::mouseClick(Named<QPushButton>(*Errors, "btnCheckAgain"), Qt::LeftButton);
    // After the links are restored and the button is pressed, the lines equal the first ones: the
    // load problem stays and the self-link is gone.
    EXPECT_EQ(Errors->Lines(), first);
}

#include "ErrorsListTest.moc"
