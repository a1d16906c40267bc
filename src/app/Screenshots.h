#pragma once

#include "app/EditorArguments.h"

#include <memory>

class IUserDialogs;
class TMainData;
class TMapEditorForm;
class TfErrorsList;
class TfTools;

// Opens the scenario of the command line as the editor does and writes a
// PNG of every window (and of the main window's menus) into the folder of
// "--screenshots". Returns the exit code.
int WriteScreenshots(const TEditorArguments &AArguments, TMainData &AData, TMapEditorForm &AMapEditor,
                     TfTools &ATools, TfErrorsList &AErrorsList);

// Answers for a run nobody watches: questions declined, messages on stderr.
std::unique_ptr<IUserDialogs> MakeUnattendedDialogs();
