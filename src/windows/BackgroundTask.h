#pragma once

#include "support/Progress.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;

// Runs ATask on QThreadPool::globalInstance() with the counter-of-two
// hand-shake: the modal progress window (TfMarquee, text AText, centred on
// AParent) is shown only while the task still runs when the main thread gets
// there, and closed by the task's end. AOnDone then runs exactly once on the
// main thread, after every closure the task queued to it, with the exception
// the task raised (or nullptr). Returns after AOnDone; its exceptions go to the caller.
void RunInBackground(QWidget *AParent, const QString &AText, std::function<void(IProgress &)> ATask,
                     std::function<void(std::exception_ptr)> AOnDone);

// Test seam: runs on the main thread between starting the task and the main
// thread's decrement of the counter (a test waits there for the task to end).
void SetAfterTaskStartHook(std::function<void()> AHook);
