#pragma once

#include <QString>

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
