#include "support/Global.h"

#include "TestUtils.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <thread>

namespace {

TProblem Line(const QString &AMessage)
{
    return TProblem(ProblemCode::BadValue, AMessage);
}

} // namespace

TEST(LoadErrorList, MainThreadReportIsVisibleAtOnceWithItsCodeAndPlace)
{
    TLoadErrorList::Instance().Clear();
    const TProblemPlace place(":active:\\map\\Links.ini", "Zona-3", "Count", 12);
    TGlobal::ShowErrorMessageAsync(TProblem(ProblemCode::IniCountTooLarge, "first", place));
    EXPECT_EQ(TLoadErrorList::Instance().Lines(), QStringList({"first"}));
    const TProblem problem = TLoadErrorList::Instance().Problems().value(0);
    EXPECT_EQ(problem.Code, "ini-count-too-large");
    EXPECT_EQ(problem.Severity, psWarning); // the code's
    EXPECT_EQ(problem.Place, place);
    TLoadErrorList::Instance().Clear();
    EXPECT_EQ(TLoadErrorList::Instance().Count(), 0);
}

TEST(LoadErrorList, ReportsKeepTheirOrderAcrossThreads)
{
    TLoadErrorList &list = TLoadErrorList::Instance();
    list.Clear();
    // Two workers take turns, handing a token back and forth, so the report
    // order is known; lines must appear in exactly that order.
    QSemaphore turnA(1), turnB(0);
    std::thread a([&] {
        for (int i = 0; i < 50; ++i) {
            turnA.acquire();
            TGlobal::ShowErrorMessageAsync(Line(QString("a%1").arg(i)));
            turnB.release();
        }
    });
    bool completed = false;
    std::thread b([&] {
        for (int i = 0; i < 50; ++i) {
            turnB.acquire();
            TGlobal::ShowErrorMessageAsync(Line(QString("b%1").arg(i)));
            turnA.release();
        }
        RunOnMainThread([&] { completed = true; }); // a completion step queued after the last report
    });
    // Plain threads: waiting on a pool task may run it here, on the main thread.
    a.join();
    b.join();
    ASSERT_TRUE(WaitOnMainThread([&] { return completed; }));
    QStringList expected;
    for (int i = 0; i < 50; ++i)
        expected << QString("a%1").arg(i) << QString("b%1").arg(i);
    EXPECT_EQ(list.Lines(), expected);
    list.Clear();
}
