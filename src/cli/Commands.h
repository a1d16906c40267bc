#pragma once

#include <QStringList>

// Runs one velmora-mod command line (AArguments[0] is the program) and
// returns the exit code: 0 success, 1 "check" found load errors, 2 failure,
// 64 bad usage.
int RunCommandLine(const QStringList &AArguments);
