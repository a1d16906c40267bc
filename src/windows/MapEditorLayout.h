#pragma once

#include "editor/MapPainter.h"

#include <QObject>

#include <utility>
#include <vector>

class QAction;
class QSplitter;
class TMainDataNotifier;
class TMapEditorForm;

// The map window's layout kept between runs: its place and docks, the
// splitter, the labels shown, the zoom level (applied to the first map
// shown), the zone settings panel, and the item editor's place. A part of
// the map window; it saves when the window closes.
class TMapEditorLayout : public QObject
{
    Q_OBJECT
public:
    TMapEditorLayout(TMapEditorForm &AForm, QSplitter &ASplitter, QAction &AZoneInfo,
                     std::vector<std::pair<QAction *, TMapLabel>> ALabels);

    void Save() const;

private:
    void Restore();
    void MapLoaded();

    TMapEditorForm &FForm;
    QSplitter &FSplitter;
    QAction &FZoneInfo;
    std::vector<std::pair<QAction *, TMapLabel>> FLabels;
    TMainDataNotifier *FNotifier;
    int FZoomToRestore = -1; // the remembered level, applied to the first map shown
};
