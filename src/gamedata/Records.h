#pragma once

#include <QString>

#include <functional>

class TFractionInfo;

// Record bases: a record named by its file or section, and one known by its
// position in the scenario's arrays.
class TUniqueNamedObject
{
public:
    virtual ~TUniqueNamedObject() = default;
    virtual QString Identificator() const = 0;
};

class TIndexedObject
{
public:
    virtual ~TIndexedObject() = default;
    virtual int ObjectIndex() const = 0;
};

// Hands out the faction of a name while a scenario loads, creating it on
// first mention (records that name factions get this).
using TLoadFraction = std::function<TFractionInfo *(const QString &AName)>;
