/*
 * Tests the scenario catalogue window: the list of scenarios from the data and user roots,
 * creating a scenario by a typed name, opening one in the background with the load-errors window,
 * modal use, a load that throws on the worker, and the document buttons. SetUp writes demo data
 * and two copies of its scenario, one with an owner line removed so it gives one load error, then
 * starts the fixture and finds the window's list and buttons by object name. Dialogs answers the
 * prompts in queued order, and TearDown requires that no unscripted dialog was raised. TUrlCatcher
 * takes over the desktop's file and https handling, so button clicks are recorded rather than
 * launched.
 */
#include "WindowTestUtils.h"

#include "../scenario/ScenarioFixture.h"

#include "DemoData.h"

#include "editor/MainData.h"
#include "support/Global.h"
#include "windows/Accessibility.h"
#include "windows/TfErrorsList.h"
#include "windows/TfMarquee.h"
#include "windows/TfTools.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Receives what the catalogue asks the desktop to open (nothing is launched).
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    TUrlCatcher()
    {
        // The slot is named as a string, so Open must stay a slot of this Q_OBJECT class; the .moc
        // include at the end of the file provides it.
        QDesktopServices::setUrlHandler("file", this, "Open");
        QDesktopServices::setUrlHandler("https", this, "Open");
    }
    ~TUrlCatcher() override
    {
        // Removed on destruction so no handler is left pointing at a destroyed object.
        QDesktopServices::unsetUrlHandler("file");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> Urls;

public Q_SLOTS:
    void Open(const QUrl &AUrl) { Urls.append(AUrl); }
};

// Copies a folder with everything below it.
void CopyFolder(const QString &AFrom, const QString &ATo)
{
    // Files only, so an empty folder under AFrom is not recreated.
    QDirIterator it(AFrom, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The part of the path below AFrom, separator included, is appended to ATo. For example
        // "/d/s/map/map.bt" copied from "/d/s" goes to ATo + "/map/map.bt".
        WriteFile(ATo + path.mid(AFrom.size()), ReadFile(path));
    }
}

// The demo scenario (it loads without one load-error line), a copy of it
// with one problem, and a copy under another root.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const TDemoDataSummary demo = GenerateDemoData(F.Dir.path(), false);
        // The catalogue lists entries as campaign, backslash, lower-case scenario name.
        Demo = demo.Campaign + "\\" + demo.Scenario.toLower();
        const QString source = F.Data("campanings/" + demo.Campaign + "/" + demo.Scenario);
        CopyFolder(source, F.Data("campanings/main/broken"));
        CopyFolder(source, F.Data("campanings/addons/extra"));
        // One zone without its owner: one load-error line.
        QString main = QString::fromUtf8(ReadFile(F.Data("campanings/main/broken/main.ini")));
        // Removes from the first "Owner=" through its newline. With "Owner=" at 100 and '\n' at
        // 108, that is 108 + 1 − 100 = 9 characters.
        const qsizetype owner = main.indexOf("Owner=");
        main.remove(owner, main.indexOf('\n', owner) + 1 - owner);
        F.Put("campanings/main/broken/main.ini", main);
        // Started only after all the files are written.
        F.Start();
        Tools = std::make_unique<TfTools>(Data, nullptr);
        // Found by object name, these are null if the window's names change, and the tests would
        // then fail on them.
        List = Tools->findChild<QListWidget *>("listProjects");
        Open = Tools->findChild<QPushButton *>("bOpenSceario");
        Create = Tools->findChild<QPushButton *>("bCreateNewScenario");
    }

    // Every dialog the window opened must have had a queued answer.
    void TearDown() override { EXPECT_TRUE(Dialogs.Unexpected().isEmpty()); }

    QString UserCampaigns(const QString &APath = QString()) const
    {
        // An empty APath gives the user campaigns folder itself.
        return F.Docs("Velmora/campanings/" + APath);
    }

    QStringList Entries() const
    {
        QStringList result;
        for (int i = 0; i < List->count(); ++i)
            result.append(List->item(i)->text());
        return result;
    }

    void ClickEntry(const QString &AEntry, bool ADouble = false)
    {
        const QList<QListWidgetItem *> found = List->findItems(AEntry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << AEntry.toStdString();
        const QPoint at = List->visualItemRect(found.first()).center();
        if (ADouble) {
            // The single click selects the item before the double click.
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, at);
        }
    }

    void ShowCatalogue()
    {
        Tools->show();
        // Waits until the window is on screen, so focus and clicks reach it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Tools.get()));
    }

    TScenarioFixture F;
    QString Demo;
    TDialogScript Dialogs;
    TMainData Data;
    std::unique_ptr<TfTools> Tools;
    QListWidget *List = nullptr;
    QPushButton *Open = nullptr;
    QPushButton *Create = nullptr;
};

} // namespace

TEST_F(CatalogueTest, ListsEveryRootInOrderEachScenarioOnceAndOpensOnlyWithASelection)
{
    QDir().mkpath(UserCampaigns("B"));
    QDir().mkpath(UserCampaigns("a"));
    QDir().mkpath(F.Data("campanings/mods/a")); // the same scenario in a lower layer
    ShowCatalogue();
    // User folders are listed in lower case and in order after the data roots. "mods\\a", which
    // also exists in the data root, appears once. No entry is selected at first, so Open is
    // disabled.
    EXPECT_EQ(Entries(), QStringList({"main\\broken", Demo, "addons\\extra", "mods\\a", "mods\\b"}));
    EXPECT_TRUE(List->selectedItems().isEmpty());
    EXPECT_FALSE(Open->isEnabled());
    EXPECT_TRUE(List->hasFocus());
    ClickEntry("mods\\a");
    EXPECT_TRUE(Open->isEnabled());
    // Enter on a focused button presses that button, not the default one.
    Create->setFocus();
    // nullopt stands for a cancelled prompt.
    Dialogs.Texts.enqueue(std::nullopt);
    // Return on the focused Create asks for a name once and opens nothing.
    QTest::keyClick(Create, Qt::Key_Return);
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkAskText).size(), 1);
    EXPECT_FALSE(Data.IsProjectLoaded());
    EXPECT_TRUE(UnnamedControls(Tools.get()).isEmpty()) << UnnamedControls(Tools.get()).join(", ").toStdString();
}

TEST_F(CatalogueTest, CreateRefusesTakenAndForbiddenNamesAndAsksAgain)
{
    WriteFile(UserCampaigns("Taken/settings.ini"), "[Main]\r\n");
    ShowCatalogue();
    const QString exists = "Сценарий с таким названием уже существует!";
    const QString forbidden = "Имя содержит зарещённые символы '\\|/:*?\"<>'";
    const struct {
        QString Name;
        QString Message;
    } refusals[] = {
        {"Taken", exists}, {"taken", exists},  {"a\\b", forbidden}, {"a|b", forbidden}, {"a/b", forbidden},
        {"a:b", forbidden}, {"a*b", forbidden}, {"a?b", forbidden},  {"a\"b", forbidden}, {"a<b", forbidden},
        {"a>b", forbidden}, {"a\tb", forbidden},
    };
    for (const auto &refusal : refusals)
        Dialogs.Texts.enqueue(refusal.Name);
    // Each refusal brings one warning and the prompt again; the empty answer ends the loop without
    // creating anything, so prompts number refusals + 1.
    Dialogs.Texts.enqueue(QString()); // an empty answer ends it
    QTest::mouseClick(Create, Qt::LeftButton);

    const QList<TScriptedDialogs::TCall> warnings = Dialogs.CallsOf(TScriptedDialogs::dkWarn);
    ASSERT_EQ(warnings.size(), int(std::size(refusals)));
    for (int i = 0; i < warnings.size(); ++i)
        EXPECT_EQ(warnings[i].Text, refusals[i].Message) << refusals[i].Name.toStdString();
    const QList<TScriptedDialogs::TCall> prompts = Dialogs.CallsOf(TScriptedDialogs::dkAskText);
    ASSERT_EQ(prompts.size(), int(std::size(refusals)) + 1);
    EXPECT_EQ(prompts[0].Title, "Editor");
    EXPECT_EQ(prompts[0].Text, "Enter new scenario name:");
    // Only the folder made before the test exists.
    EXPECT_EQ(QDir(UserCampaigns()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Taken"}));
    EXPECT_TRUE(Tools->isVisible());
    EXPECT_FALSE(Data.IsProjectLoaded());

    // Cancelling the prompt changes nothing either.
    Dialogs.Texts.enqueue(std::nullopt);
    QTest::mouseClick(Create, Qt::LeftButton);
    EXPECT_EQ(QDir(UserCampaigns()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Taken"}));
    EXPECT_TRUE(Tools->isVisible());
}

TEST_F(CatalogueTest, FolderThatCannotBeMadeIsReportedAndTheCatalogueStays)
{
    // A file in place of the folder makes its creation fail.
    WriteFile(UserCampaigns("Blocked"), "a file where the folder would go");
    ShowCatalogue();
    Dialogs.Texts.enqueue("Blocked");
    QTest::mouseClick(Create, Qt::LeftButton);
    const QList<TScriptedDialogs::TCall> errors = Dialogs.CallsOf(TScriptedDialogs::dkError);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Text.contains("Blocked")) << errors[0].Text.toStdString();
    EXPECT_TRUE(Tools->isVisible());
    EXPECT_FALSE(Data.IsProjectLoaded());
}

TEST_F(CatalogueTest, CreateMakesTheFolderWithItsCaseOpensItAndCloses)
{
    ShowCatalogue();
    QSignalSpy opened(Tools.get(), &TfTools::projectOpened);
    Dialogs.Texts.enqueue("My Scenario");
    QTest::mouseClick(Create, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(UserCampaigns("My Scenario")).isDir());
    // The new folder keeps the typed case on disk and is empty. The list shows it in lower case,
    // the project is open and the dialog accepted.
    EXPECT_TRUE(QDir(UserCampaigns("My Scenario")).isEmpty());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0][0].toBool());
    EXPECT_TRUE(Data.IsProjectLoaded());
    EXPECT_FALSE(Tools->isVisible());
    EXPECT_EQ(Tools->result(), QDialog::Accepted);
    EXPECT_TRUE(Entries().contains("mods\\my scenario"));
}

TEST_F(CatalogueTest, OpenRunsInTheBackgroundAndShowsTheErrorsWindowOnlyWithLines)
{
    TShowCounter<TfMarquee> marquees;
    // A line left in the shared error list from earlier; LineCount 0 below shows it is cleared
    // before the load.
    TLoadErrorList::Instance().Append(TProblem(ProblemCode::BadValue, "left from before"));
    ShowCatalogue();
    QSignalSpy opened(Tools.get(), &TfTools::projectOpened);
    bool marqueeOpenAtCompletion = true;
    // Records whether the progress window was still the modal one when the open reported
    // completion.
    QObject::connect(Tools.get(), &TfTools::projectOpened, [&] {
        marqueeOpenAtCompletion = qobject_cast<TfMarquee *>(QApplication::activeModalWidget()) != nullptr;
    });

    ClickEntry(Demo);
    QTest::mouseClick(Open, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0][0].toBool());
    // The progress window was already gone when projectOpened fired, and it was shown at most
    // once.
    EXPECT_FALSE(marqueeOpenAtCompletion);
    EXPECT_LE(marquees.Count, 1);
    EXPECT_TRUE(Data.IsProjectLoaded());
    EXPECT_TRUE(Data.pbsZoneInfo.Active()); // adapters on again
    EXPECT_EQ(Tools->ErrorsList()->LineCount(), 0) << Tools->ErrorsList()->Lines().join("\n").toStdString();
    EXPECT_FALSE(Tools->ErrorsList()->isVisible());
    EXPECT_FALSE(Tools->isVisible());
    EXPECT_EQ(Tools->result(), QDialog::Accepted);

    // Double-click opens like the button; this scenario reports a problem.
    ShowCatalogue();
    // Double-click opens like the button. The copy without its owner line gives one error line
    // naming "Owner", and the errors window is shown while the catalogue hides.
    ClickEntry("main\\broken", true);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1][0].toBool());
    ASSERT_EQ(Tools->ErrorsList()->LineCount(), 1);
    EXPECT_TRUE(Tools->ErrorsList()->Lines()[0].contains("Owner")) << Tools->ErrorsList()->Lines()[0].toStdString();
    EXPECT_TRUE(Tools->ErrorsList()->isVisible());
    EXPECT_FALSE(Tools->isVisible());
}

TEST_F(CatalogueTest, ShownModallyItRefreshesAndAnOpenEndsTheModalWait)
{
    QDir().mkpath(UserCampaigns("Later"));
    QSignalSpy opened(Tools.get(), &TfTools::projectOpened);
    QStringList listed;
    // Driven from inside the modal loop; the guard ends it should the open not.
    QTimer::singleShot(0, [&] {
        listed = Entries();
        ClickEntry(Demo);
        QTest::keyClick(List, Qt::Key_Return);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, Tools.get(), &QDialog::reject);
    guard.start(20000);
    EXPECT_EQ(Tools->ShowModal(), QDialog::Accepted);
    EXPECT_TRUE(listed.contains("mods\\later"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(Data.IsProjectLoaded());
}

TEST_F(CatalogueTest, ExceptionOnTheWorkerEndsWithTheCompletionAndIsShown)
{
    // These bytes replace the copy's map file so that its load throws on the worker.
    WriteFile(F.Data("campanings/main/broken/map/map.bt"), QByteArray("GBM\0\3\0\0\0\2\0\0\0\2\3", 14));
    ShowCatalogue();
    QSignalSpy opened(Tools.get(), &TfTools::projectOpened);
    ClickEntry("main\\broken");
    QTest::mouseClick(Open, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    // Completion still fires, with false. One error dialog names the scenario and the message, the
    // progress window is gone, and the catalogue is the modal widget again with no project loaded.
    EXPECT_FALSE(opened[0][0].toBool());
    const QList<TScriptedDialogs::TCall> errors = Dialogs.CallsOf(TScriptedDialogs::dkError);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].Text.contains("main\\broken")) << errors[0].Text.toStdString();
    EXPECT_TRUE(errors[0].Text.contains("Не поддерживаемая версия карты!")) << errors[0].Text.toStdString();
    EXPECT_EQ(Tools->findChild<TfMarquee *>(), nullptr);
    EXPECT_EQ(qobject_cast<TfTools *>(QApplication::activeModalWidget()), Tools.get());
    EXPECT_FALSE(Data.IsProjectLoaded());
    // The catalogue stays for another choice.
    EXPECT_TRUE(Tools->isVisible());
}

TEST_F(CatalogueTest, DocumentButtonsOpenThroughTheDesktopOrSayWhatIsMissing)
{
    TUrlCatcher catcher;
    ShowCatalogue();
    auto click = [&](const char *AName) { QTest::mouseClick(Tools->findChild<QPushButton *>(AName), Qt::LeftButton); };
    // Both documents are absent, so each click gives a warning naming its file and no URL is
    // opened.
    click("bFAQ");
    click("btnHelp");
    const QStringList warnings = Dialogs.TextsOf(TScriptedDialogs::dkWarn);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].contains("FAQ по созданию модов к игре.rtf")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("does not exist"));
    EXPECT_TRUE(warnings[1].contains("ModdingHelp.html"));
    EXPECT_TRUE(catcher.Urls.isEmpty());

    // Once the files exist, the clicks open local file URLs for both documents and the chat
    // invitation URL, in click order, with no new warnings.
    WriteFile(TfTools::FaqDocument(), "{\\rtf1}");
    WriteFile(TfTools::HelpDocument(), "<html></html>");
    click("bFAQ");
    click("btnHelp");
    click("bDiscord");
    ASSERT_EQ(catcher.Urls.size(), 3);
    EXPECT_EQ(catcher.Urls[0], QUrl::fromLocalFile(F.Data("FAQ по созданию модов к игре.rtf")));
    EXPECT_EQ(catcher.Urls[1], QUrl::fromLocalFile(F.Dir.filePath("ModdingHelp.html")));
    EXPECT_EQ(catcher.Urls[2], QUrl(TfTools::ChatInvitation()));
    EXPECT_EQ(Dialogs.CallsOf(TScriptedDialogs::dkWarn).size(), 2);
}

#include "ToolsTest.moc"
