#include "WindowTestUtils.h"

#include "support/Exceptions.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

TEST(GuardedApplication, ExceptionInAHandlerIsShownAndTheWindowStays)
{
    TDialogScript dialogs;
    QWidget window;
    auto *button = new QPushButton("Go", &window);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1)
            throw EInOutError("cannot write main.ini");
        throw std::runtime_error("plain error");
    });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError).size(), 1);
    const auto first = dialogs.CallsOf(TScriptedDialogs::dkError)[0];
    EXPECT_EQ(first.Text, "cannot write main.ini");
    // Stack lines go to the details only: upper-case hexadecimal addresses
    // with the functions they lie in, the handler that raised first.
    EXPECT_FALSE(first.Details.isEmpty());
    EXPECT_FALSE(first.Text.contains('\n'));
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]+ ").match(first.Details.split('\n').first()).hasMatch());
    // Near the top: a checked build may put a frame of its own above it.
    EXPECT_TRUE(first.Details.split('\n').mid(0, 4).join('\n').contains("TestBody")) << qPrintable(first.Details);
    EXPECT_TRUE(window.isVisible());

    // The window goes on handling events.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError).size(), 2);
    EXPECT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError)[1].Text, "plain error");
    EXPECT_TRUE(dialogs.CallsOf(TScriptedDialogs::dkError)[1].Details.isEmpty());

    // A queued closure that raises is handled the same way.
    QMetaObject::invokeMethod(qApp, [] { throw EInOutError("queued"); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError).size(), 3);
    EXPECT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError)[2].Text, "queued");
}

TEST(GuardedApplication, TheSameFaultMetWhileItsMessageIsUpDoesNotStackMessages)
{
    TDialogScript dialogs;
    int raised = 0;
    auto raise = [&] {
        ++raised;
        throw EInOutError("paint failed");
    };
    // The message box runs events of its own; the faulty handler raises again there.
    dialogs.OnCall = [&](const TScriptedDialogs::TCall &) {
        QMetaObject::invokeMethod(qApp, raise, Qt::QueuedConnection);
        QCoreApplication::processEvents();
    };
    QMetaObject::invokeMethod(qApp, raise, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(dialogs.CallsOf(TScriptedDialogs::dkError).size(), 1);
    dialogs.OnCall = nullptr;
}
