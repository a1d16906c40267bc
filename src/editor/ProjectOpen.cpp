#include "editor/ProjectOpen.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "support/Exceptions.h"
#include "support/Global.h"
#include "support/MainThread.h"
#include "support/Progress.h"

#include <QThread>

#include <malloc.h>

void BeginOpenProject(TMainData &AData)
{
    AData.SetAllActive(false);
    TLoadErrorList::Instance().Clear();
}

void RunOpenProject(TMainData &AData, const QString &ACampaign, const QString &AScenario, IProgress *AProgress)
{
    if (AProgress) {
        if (AProgress->IsCancelRequested())
            throw EAbort(EditorTexts::OpenCancelled());
        AProgress->SetStatus(EditorTexts::OpeningScenario(ACampaign, AScenario));
    }
    AData.LoadProject(ACampaign, AScenario);
}

void EndOpenProject(TMainData &AData)
{
    // What the load used for a while (file contents, parse tables) stays
    // resident in the heaps of the threads that read it, where the windows
    // showing the project cannot use it again: it goes back to the system.
    malloc_trim(0);
    // Lines reported by the load are queued to the main thread; without an
    // event loop nobody else would deliver them.
    if (QThread::currentThread()->loopLevel() == 0)
        ProcessMainThreadQueue();
    if (AData.Scenario() != nullptr)
        AData.SetAllActive(true);
}

void OpenProject(TMainData &AData, const QString &ACampaign, const QString &AScenario, IProgress *AProgress)
{
    BeginOpenProject(AData);
    try {
        RunOpenProject(AData, ACampaign, AScenario, AProgress);
    } catch (...) {
        EndOpenProject(AData);
        throw;
    }
    EndOpenProject(AData);
}
