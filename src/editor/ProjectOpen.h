#pragma once

#include <QString>

class IProgress;
class TMainData;

// The one way a scenario is opened: by the catalogue, by the editor's direct
// open and by the command line. The middle step may run on a pool thread
// while the main thread shows the progress window.

// Main thread: adapters off, the load-error list cleared.
void BeginOpenProject(TMainData &AData);
// Any thread: loads the scenario; raises on failure (the project is then closed).
void RunOpenProject(TMainData &AData, const QString &ACampaign, const QString &AScenario, IProgress *AProgress);
// Main thread, also after a failure: adapters on when a project is open;
// where no event loop runs, the work queued to the main thread (the
// load-error lines) is done now.
void EndOpenProject(TMainData &AData);
// The three steps at once, on the main thread (command line, tests).
void OpenProject(TMainData &AData, const QString &ACampaign, const QString &AScenario,
                 IProgress *AProgress = nullptr);
