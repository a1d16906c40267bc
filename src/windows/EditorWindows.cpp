/*
 * Builds the three windows in member order, then hands the main window the catalogue and the error
 * list.
 */
#include "windows/EditorWindows.h"

TEditorWindows::TEditorWindows(TMainData &AData)
    : MapEditor(AData)
    , ErrorsList(&MapEditor)
    , Tools(AData, &MapEditor, &ErrorsList)
{
    MapEditor.SetCatalogue(&Tools);
    MapEditor.SetErrorsList(&ErrorsList);
}
