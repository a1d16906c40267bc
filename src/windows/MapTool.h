#pragma once

#include <Qt>

class QKeyEvent;
class QMouseEvent;

// What the mouse and keys do on the map box in one mode of the map window.
// The box offers each event to its tools in turn; a tool returns true when
// it took the event, and the later tools do not see it.
class TMapTool
{
public:
    virtual ~TMapTool() = default;

    // Positions are paint-box pixels at the current zoom.
    virtual bool MousePressed(const QMouseEvent &AEvent) = 0;
    virtual bool MouseMoved(const QMouseEvent &AEvent) = 0;
    virtual bool MouseReleased(const QMouseEvent &AEvent) = 0;
    virtual bool KeyPressed(const QKeyEvent &) { return false; }
    // The mouse pointer over the map while this tool has it.
    virtual Qt::CursorShape Cursor() const { return Qt::ArrowCursor; }
};
