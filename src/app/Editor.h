#pragma once

#include "app/EditorArguments.h"

// The editor after the application object exists: start-up, the windows,
// the message loop, and the direct open of a scenario named on the command
// line. Returns the exit code.
int RunEditor(const TEditorArguments &AArguments);
