#pragma once

#include <QImage>
#include <QStyle>
#include <QWidget>

#include <functional>

class QPainter;

// A new style of the kind AWidget is drawn with (under any proxies), for a
// proxy of its own to own; null when the kind cannot be made.
QStyle *CreateBaseStyleFor(const QWidget *AWidget);

// A proxy style of class T over a new base of AOwner's kind, owned by
// AOwner (which sets it on itself or its parts); null when no base can be
// made, and the widgets keep the style they have.
template <class T>
T *CreateProxyStyleFor(QWidget *AOwner)
{
    QStyle *base = CreateBaseStyleFor(AOwner);
    if (base == nullptr)
        return nullptr;
    auto *style = new T(base);
    style->setParent(AOwner);
    return style;
}

// Device pixels per pixel of APainter when a picture drawn through it lands
// pixel for pixel as the painter would draw it itself: a whole ratio, no
// transformation beyond a move, full opacity, plain blending. 0 otherwise.
int WholePixelRatio(const QPainter &APainter);

// A transparent picture of ASize pixels at ARatio device pixels each, drawn
// by ADraw with the state (hints, pen, brush, font, direction) of ALike, the
// painter it will be copied through: what a proxy keeps or draws in parts.
QImage PaintedPicture(const QPainter &ALike, const QSize &ASize, int ARatio,
                      const std::function<void(QPainter &)> &ADraw);
