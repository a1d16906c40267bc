#include "app/Editor.h"

#include "app/Screenshots.h"
#include "editor/MainData.h"
#include "shell/StartUp.h"
#include "support/Exceptions.h"
#include "windows/TMapEditorForm.h"
#include "windows/TfErrorsList.h"
#include "windows/TfTools.h"
#include "windows/UserDialogs.h"

#include <QApplication>
#include <QTimer>

namespace {

int ShowStartUpError(const QString &AMessage, const QString &ADetails)
{
    UserDialogs().ShowError(nullptr, QApplication::applicationDisplayName(), AMessage, ADetails);
    return 2;
}

} // namespace

int RunEditor(const TEditorArguments &AArguments)
{
    try {
        StartUp(AArguments.StartUp, QApplication::applicationDirPath());
    } catch (const EBaseException &E) {
        return ShowStartUpError(E.Message(), E.ToString().mid(E.Message().size()).trimmed());
    } catch (const std::exception &E) {
        return ShowStartUpError(ExceptionMessage(E), QString());
    }
    int code = 0;
    {
        // Created in start-up order: the data module, the main window, then
        // the windows it shows.
        TMainData data;
        TMapEditorForm mapEditor(data);
        // The load-error window comes before the catalogue, which reports into it.
        TfErrorsList errorsList(&mapEditor);
        TfTools tools(data, &mapEditor, &errorsList);
        mapEditor.SetCatalogue(&tools);
        mapEditor.SetErrorsList(&errorsList);

        if (!AArguments.ScreenshotFolder.isEmpty()) {
            code = WriteScreenshots(AArguments, data, mapEditor, tools, errorsList);
        } else {
            mapEditor.show();
            if (!AArguments.Campaign.isEmpty())
                QTimer::singleShot(0, &tools, [&] { tools.OpenScenario(AArguments.Campaign, AArguments.Scenario); });
            code = QApplication::exec();
        }
    }
    ShutDown();
    return code;
}
