#pragma once

#include <functional>

// The main thread is Qt's GUI thread (the thread of the application object).
bool IsMainThread();

// Queues AProc to the main thread; runs it at once when called there (or when
// there is no application object, as in tools that never start an event loop).
void RunOnMainThread(std::function<void()> AProc);

// Runs AProc on the main thread and waits for it.
void RunOnMainThreadSync(std::function<void()> AProc);

// Runs every closure queued to the main thread so far; call on the main thread.
void ProcessMainThreadQueue();

// Qt warns on stderr when the environment names no runtime folder
// (XDG_RUNTIME_DIR); sets a private one up then. Call before the
// application object is made.
void EnsureRuntimeFolder();
