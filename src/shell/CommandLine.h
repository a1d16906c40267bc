#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The program's switches: each parameter is compared, in order and without
// regard to case, with the switch name; the first match counts and its value
// is the parameter that follows (empty when it is the last one).
void SetCommandLine(const QStringList &AArguments);
const QStringList &CommandLine();
std::optional<QString> FindSwitch(const QString &ASwitch);
std::optional<QString> FindSwitch(const QStringList &AArguments, const QString &ASwitch);
