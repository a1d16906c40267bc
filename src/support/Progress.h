#pragma once

#include "support/Exceptions.h"

#include <QString>

// What long work tells the person waiting for it, and how they stop it. The
// command line writes the status to stderr, the editor shows it in its
// progress window.
class IProgress
{
public:
    virtual ~IProgress() = default;
    // Called from any thread.
    virtual void SetStatus(const QString &AText) = 0;
    // Work that stops on request raises EAbort.
    virtual bool IsCancelRequested() const { return false; }
};

