#pragma once

#include "support/ObserversList.h"

#include <QObject>
#include <QString>

#include <functional>

class TEditCommand;
class TMapEditorForm;

// The map window's pictures: loading a tone map or a terrain picture, the
// switch between the two, saving the generated tone map as BMP, and the
// window's part when a map was loaded. The work is done by TMapPictures;
// the long parts run on the thread pool while the progress window shows.
class TMapPicturesActions : public QObject
{
    Q_OBJECT
public:
    explicit TMapPicturesActions(TMapEditorForm &AForm);
    ~TMapPicturesActions() override;

    // aBorders and aBackground as the shown picture allows.
    void UpdateActions();

    void LoadToneMap();
    void LoadTerrainMap();
    // aBorders executed: checked shows the tone map (generated the first time).
    void BordersExecuted(bool AChecked);
    void SaveBitmap();
    // The window follows a new picture (a load, or a step of the history
    // over one): actions, sizes, zone list, highlight.
    void PictureChanged();

private:
    // On the thread that announced the map.
    void MapLoaded();
    // Runs ATask on the pool while the progress window shows. False when it
    // failed: the error was shown.
    bool RunTask(const QString &AText, const std::function<void()> &ATask);
    // Pushes a step on the history; false when it raised: the error was shown.
    bool Push(TEditCommand *ACommand);

    TMapEditorForm &FForm;
    TSubscription FMapLoaded;
};
