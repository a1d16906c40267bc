#pragma once

#include <QString>

class TGameStream;

// An AI profile: how the computer player drives a faction. The profile's
// settings are read from its section of "AI.ini".
class TFractionAIInfo
{
public:
    TFractionAIInfo(const QString &AName, TGameStream *AReader);
    virtual ~TFractionAIInfo() = default;

    const QString &Name() const { return FAIName; }

    QString FAIName;
};
