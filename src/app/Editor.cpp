#include "app/Editor.h"

#include "app/Screenshots.h"
#include "editor/MainData.h"
#include "editor/ZoneEdits.h"
#include "shell/StartUp.h"
#include "windows/Autosave.h"
#include "windows/EditorLanguage.h"
#include "windows/EditorWindows.h"
#include "windows/UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A test drives a running editor through its environment:
// VELMORA_TEST_EDIT_ZONE="ZONE,X,Y" moves that zone's icon once the
// scenario of the command line is open (the autosave test's edit).
void ApplyTestEdit(TMainData &AData)
{
    const QStringList parts = qEnvironmentVariable("VELMORA_TEST_EDIT_ZONE").split(QLatin1Char(','));
    if (parts.size() != 3 || !AData.IsProjectLoaded() || AData.Scenario() == nullptr)
        return;
    const int zone = parts[0].toInt();
    if (zone < 1 || zone > AData.Scenario()->GetZonesList().size())
        return;
    TZoneEdits::MoveIcon(AData, zone, QPoint(parts[1].toInt(), parts[2].toInt()));
    AData.SetProjectChanged();
}

} // namespace

int RunEditor(const TEditorArguments &AArguments)
{
    // A run that only takes pictures must never wait on a message box.
    std::unique_ptr<IUserDialogs> unattended;
    if (!AArguments.ScreenshotFolder.isEmpty()) {
        unattended = MakeUnattendedDialogs();
        SetUserDialogs(unattended.get());
    }
    struct TRestoreDialogs {
        ~TRestoreDialogs() { SetUserDialogs(nullptr); }
    } restoreDialogs;
    // Every text from here on is in the chosen language.
    TEditorTranslators translators;
    const QString choice = AArguments.Language.isEmpty() ? EditorLanguage::Saved() : AArguments.Language;
    translators.Install(EditorLanguage::Resolve(choice, QLocale::system().name()),
                        EditorLanguage::TranslationFolders(QApplication::applicationDirPath()));
    // Without the game's data the catalogue would just be empty: say where
    // the editor looked.
    const QString dataRoot = StartUpPaths(AArguments.StartUp, QApplication::applicationDirPath()).DataRoot;
    if (!QFileInfo(dataRoot).isDir())
        UserDialogs().Warn(nullptr, QApplication::applicationDisplayName(),
                           QCoreApplication::translate("Editor",
                                                       "The game's data folder %1 does not exist. Start the editor "
                                                       "with /data DIR to name the folder that holds the game's data.")
                               .arg(QDir::toNativeSeparators(dataRoot)));
    try {
        StartUp(AArguments.StartUp, QApplication::applicationDirPath());
    } catch (...) {
        ShowException(nullptr, QApplication::applicationDisplayName(), std::current_exception());
        ShutDown();
        return 2;
    }
    // Pictures for reviews show the editor as it first starts, and leave
    // the user's remembered layout and recent scenarios alone.
    QTemporaryDir pictureSettings;
    if (!AArguments.ScreenshotFolder.isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, pictureSettings.path());
    int code = 0;
    {
        // Created in start-up order: the data module, the main window, then
        // the windows it shows.
        TMainData data;
        TEditorWindows windows(data);
        TMapEditorForm &mapEditor = windows.MapEditor;
        TfTools &tools = windows.Tools;

        TAutosave &autosave = mapEditor.Autosave();
        if (!AArguments.ScreenshotFolder.isEmpty()) {
            autosave.SetIntervalSeconds(0);
            code = WriteScreenshots(AArguments, data, mapEditor, tools, windows.ErrorsList);
        } else {
            bool ok = false;
            if (const int seconds = qEnvironmentVariableIntValue("VELMORA_AUTOSAVE_SECONDS", &ok); ok)
                autosave.SetIntervalSeconds(seconds);
            mapEditor.show();
            // The restored scenario is the one edited: the command line's waits.
            const bool restored = mapEditor.OfferRecovery();
            if (!AArguments.Campaign.isEmpty() && !restored)
                QTimer::singleShot(0, &tools, [&] {
                    tools.OpenScenario(AArguments.Campaign, AArguments.Scenario);
                    ApplyTestEdit(data);
                });
            code = QApplication::exec();
        }
    }
    ShutDown();
    return code;
}
