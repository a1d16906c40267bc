#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class TEditCommand;
class TMapEditorForm;

// The map window's pictures: loading a tone map or a terrain picture, the
// switch between the two and saving the generated tone map as BMP. The
// work is done by TMapPictures; the long parts run on the thread pool while
// the progress window shows.
class TMapPicturesActions : public QObject
{
    Q_OBJECT
public:
    // The window's actions this part answers and enables.
    struct TActions {
        QAction *ToneMap, *TerrainMap, *Borders, *SaveBitmap, *Background;
    };
    TMapPicturesActions(TMapEditorForm &AForm, const TActions &AActions);
    ~TMapPicturesActions() override;

    // aBorders and aBackground as the shown picture allows.
    void UpdateActions();

    void LoadToneMap();
    void LoadTerrainMap();
    // aBorders executed: checked shows the tone map (generated the first time).
    void BordersExecuted(bool AChecked);
    void SaveBitmap();
    // A map is being loaded: nothing of the pictures can be switched.
    void MapUnloaded();

private:
    // Runs ATask on the pool while the progress window shows. False when it
    // failed: the error was shown.
    bool RunTask(const QString &AText, const std::function<void()> &ATask);
    // Pushes a step on the history; false when it raised: the error was shown.
    bool Push(TEditCommand *ACommand);

    TMapEditorForm &FForm;
    TActions FActions;
};
