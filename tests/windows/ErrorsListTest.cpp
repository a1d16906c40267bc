#include "WindowTestUtils.h"

#include "support/Global.h"
#include "windows/Accessibility.h"
#include "windows/TfErrorsList.h"

#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QThreadPool>

TEST(ErrorsList, FollowsTheListInReportOrderAndShowsOnlyWithLines)
{
    TLoadErrorList::Instance().Clear();
    TLoadErrorList::Instance().Append("before the window");
    TfErrorsList window;
    EXPECT_EQ(window.Lines(), QStringList({"before the window"}));
    EXPECT_EQ(window.windowTitle(), "Список ошибок загрузки");

    TLoadErrorList::Instance().Clear();
    EXPECT_EQ(window.LineCount(), 0);
    window.ShowIfLines();
    EXPECT_FALSE(window.isVisible());

    // Two reports from a worker arrive in order; one from the main thread at once.
    QThreadPool::globalInstance()->start([] {
        TGlobal::ShowErrorMessageAsync("first");
        TGlobal::ShowErrorMessageAsync("second");
    });
    ASSERT_TRUE(WaitOnMainThread([&] { return window.LineCount() == 2; }));
    TGlobal::ShowErrorMessageAsync("on the main thread\nwith a break");
    EXPECT_EQ(window.Lines(), QStringList({"first", "second", "on the main thread with a break"}));
    window.ShowIfLines();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(UnnamedControls(&window).isEmpty());
    TLoadErrorList::Instance().Clear();
}

TEST(ErrorsList, LinesCanBeSelectedAndCopied)
{
    TLoadErrorList::Instance().Clear();
    TfErrorsList window;
    TLoadErrorList::Instance().Append("E39 smelter|gold");
    TLoadErrorList::Instance().Append("E40 mill|grain");
    window.ShowList();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *memo = window.findChild<QPlainTextEdit *>("mmoList");
    ASSERT_NE(memo, nullptr);
    memo->setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "E39 smelter|gold\nE40 mill|grain");
    // The context menu offers the same.
    std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
    bool canCopy = false;
    for (QAction *action : menu->actions())
        canCopy = canCopy || (action->text().remove('&').startsWith("Copy") && action->isEnabled());
    EXPECT_TRUE(canCopy);
    // Still read-only.
    QTest::keyClicks(memo, "x");
    EXPECT_EQ(window.Lines(), QStringList({"E39 smelter|gold", "E40 mill|grain"}));
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    TLoadErrorList::Instance().Clear();
}
