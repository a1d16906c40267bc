#pragma once

#include "TestUtils.h"
#include "support/MainThread.h"
#include "windows/Accessibility.h"
#include "windows/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QScreen>
#include <QWidget>

// The child of AParent named AName (its object name), as automation finds
// it; a missing one fails the test.
template <class T = QWidget>
T *Named(const QObject &AParent, const char *AName)
{
    T *child = AParent.findChild<T *>(QString::fromLatin1(AName));
    EXPECT_NE(child, nullptr) << "no " << AName;
    return child;
}

inline QAction *ActionNamed(const QObject &AParent, const char *AName)
{
    return Named<QAction>(AParent, AName);
}

// Runs what is queued for the main thread and the events it posts, a few
// rounds deep (a step's repaint queues its own follow-ups).
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        ProcessMainThreadQueue();
        QCoreApplication::processEvents();
    }
}

// A list view's rows as its model gives them, and its current row (-1: none).
inline int Rows(const QAbstractItemView *AView)
{
    return AView->model()->rowCount();
}
inline QString Line(const QAbstractItemView *AView, int ARow)
{
    return AView->model()->index(ARow, 0).data().toString();
}
inline int CurrentRow(const QAbstractItemView *AView)
{
    const QModelIndex current = AView->currentIndex();
    return current.isValid() ? current.row() : -1;
}
inline void SetCurrentRow(QAbstractItemView *AView, int ARow)
{
    AView->setCurrentIndex(AView->model()->index(ARow, 0));
}

// Scripted answers for one test; a question nobody scripted fails the test.
class TDialogScript : public TScriptedDialogs
{
public:
    TDialogScript()
    {
        OnUnexpected = [](const QString &AWhat) { ADD_FAILURE() << "unscripted " << AWhat.toStdString(); };
    }
};

// Counts how often a window of class T is shown, application-wide.
template <class T>
class TShowCounter : public QObject
{
public:
    TShowCounter() { qApp->installEventFilter(this); }
    ~TShowCounter() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *AObject, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Show && qobject_cast<T *>(AObject))
            ++Count;
        return false;
    }
};

// The part of AWidget its window shows, after the pending repaints: read
// back from the screen, so what the widget's own partial repaints left there.
inline QImage ShownOnScreen(QWidget *AWidget)
{
    QApplication::processEvents();
    QWidget *window = AWidget->window();
    const QRect visible = AWidget->visibleRegion().boundingRect();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    return screen.copy(visible.translated(AWidget->mapTo(window, QPoint()))).convertToFormat(QImage::Format_RGB32);
}

// The same part painted whole, as a repaint of all of it would show it.
inline QImage PaintedWhole(QWidget *AWidget)
{
    return AWidget->grab(AWidget->visibleRegion().boundingRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a screen reader announces for AWidget: its name through Qt's
// accessibility interface.
inline QString SpokenName(QWidget *AWidget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(AWidget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The window's title bar shows ACaption, and a screen reader says the same.
#define EXPECT_CAPTION(AWindow, ACaption)                                                                             \
    do {                                                                                                               \
        EXPECT_EQ(ShownCaption(&(AWindow)), QString(ACaption));                                                        \
        EXPECT_EQ(SpokenName(&(AWindow)), QString(ACaption));                                                          \
    } while (false)
