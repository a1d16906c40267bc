#pragma once

#include "windows/TMapEditorForm.h"
#include "windows/TfErrorsList.h"
#include "windows/TfTools.h"

class TMainData;

// The editor's windows as it starts them, in start-up order: the main
// window, the load-error list (before the catalogue, which reports into
// it) and the catalogue, made known to each other.
struct TEditorWindows {
    explicit TEditorWindows(TMainData &AData);
    TEditorWindows(const TEditorWindows &) = delete;
    TEditorWindows &operator=(const TEditorWindows &) = delete;

    TMapEditorForm MapEditor;
    TfErrorsList ErrorsList;
    TfTools Tools;
};
