#pragma once

#include "windows/MapTool.h"

#include <QPoint>

class QScrollArea;

// The right button held on the map scrolls it, whatever the other tool is.
class TPanTool : public TMapTool
{
public:
    explicit TPanTool(QScrollArea &AScrollArea);

    bool MousePressed(const QMouseEvent &AEvent) override;
    bool MouseMoved(const QMouseEvent &AEvent) override;
    bool MouseReleased(const QMouseEvent &AEvent) override;
    Qt::CursorShape Cursor() const override;

private:
    QScrollArea &FScrollArea;
    // Where the button went down (paint-box pixels); the box moves under
    // the mouse as it scrolls, so the point stays the reference.
    QPoint FStart;
    bool FPanning = false;
};
