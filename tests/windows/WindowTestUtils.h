#pragma once

#include "TestUtils.h"
#include "windows/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>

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
