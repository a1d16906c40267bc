/*
 * Keeps top-level windows within the usable area of a screen. FitInto does the rectangle
 * arithmetic, AvailableAreaFor picks the screen, KeepOnScreen applies the result to a widget, and
 * KeepOnScreenAsShown decides which widgets get it. PlaceAtDefault sets a first size and position.
 * UseDesktopSizedOffscreenScreen rewrites the platform environment variable, which only matters
 * before Qt reads it.
 */
#include "windows/WindowPlacement.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>

QRect FitInto(QRect AFrame, const QRect &AArea)
{
    // An empty area gives no bounds to fit into, so the frame is returned unchanged.
    if (AArea.isEmpty())
        return AFrame;
    AFrame.setWidth(std::min(AFrame.width(), AArea.width()));
    AFrame.setHeight(std::min(AFrame.height(), AArea.height()));
    // right() is left() + width() - 1, hence the + 1. For a 1920-wide area at 0 and a 1000-wide
    // frame, the left edge is clamped to 0..920. The shrink above keeps the upper bound no lower
    // than the lower bound.
    AFrame.moveLeft(std::clamp(AFrame.left(), AArea.left(), AArea.right() - AFrame.width() + 1));
    AFrame.moveTop(std::clamp(AFrame.top(), AArea.top(), AArea.bottom() - AFrame.height() + 1));
    return AFrame;
}

QRect AvailableAreaFor(const QWidget *AWindow)
{
    const QRect frame = AWindow->frameGeometry();
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        // qint64 keeps the product from overflowing int. A screen that does not touch the frame
        // gives an empty intersection and area 0, so it never wins.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    // Falls back to the parent window's screen, then to the primary screen; with no screen at all
    // an empty rect comes back.
    if (best == nullptr && AWindow->parentWidget())
        best = AWindow->parentWidget()->window()->screen();
    if (best == nullptr)
        best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect();
}

void KeepOnScreen(QWidget *AWindow)
{
    if (AWindow == nullptr || AWindow->isMaximized() || AWindow->isFullScreen())
        return;
    const QRect area = AvailableAreaFor(AWindow);
    const QRect frame = AWindow->frameGeometry();
    const QRect fitted = FitInto(frame, area);
    if (fitted == frame)
        return;
    // The frame's border and title bar stay what they are.
    const QSize decoration = frame.size() - AWindow->size();
    // The widget is resized only when it had to shrink. resize takes the size without the frame,
    // so the decoration is subtracted, while move takes the frame's top-left.
    if (fitted.size() != frame.size())
        AWindow->resize(fitted.size() - decoration);
    AWindow->move(fitted.topLeft());
}

void PlaceAtDefault(QWidget *AWindow)
{
    QScreen *screen = AWindow->screen() ? AWindow->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    QSize size = area.size() * 0.8;
    // On a 1920 x 1040 area, 80% is 1536 x 832, already above the minimum. On 1366 x 728 it is
    // raised to 1280 x 800, then cut to 1280 x 728 by the area.
    size = size.expandedTo(QSize(1280, 800)).boundedTo(area.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(area.center());
    AWindow->resize(frame.size());
    AWindow->move(frame.topLeft());
}

void KeepOnScreenAsShown(QWidget *AWidget)
{
    const Qt::WindowType type = AWidget->windowType();
    // Menus, tool tips and the like place themselves.
    if (AWidget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet))
        KeepOnScreen(AWidget);
}

void UseDesktopSizedOffscreenScreen()
{
    // Only the bare offscreen value is changed; any other platform string, including an offscreen
    // one with options, is left alone.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return;
    // Read by the platform plugin as the application starts; gone at exit.
    static QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    // When the file cannot be written, the plugin keeps its own default screen.
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") <= 0)
        return;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
}
