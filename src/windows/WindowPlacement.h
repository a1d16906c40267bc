#pragma once

#include <QRect>

class QWidget;

// Where the editor's windows go on the desktop. Without a window manager's
// placement (and on some desktops even with one) a window is shown exactly
// where Qt puts it: centred over a smaller parent, or at a remembered spot
// on a screen that has since gone. Every window is kept within the area of
// the screen it opens on, so its title bar and first rows can be reached.

// AFrame moved (and, when larger, shrunk) to lie within AArea.
QRect FitInto(QRect AFrame, const QRect &AArea);

// The available area of the screen AWindow lies on most, or of its parent's
// screen, or of the primary screen when it lies on none.
QRect AvailableAreaFor(const QWidget *AWindow);

// Moves AWindow (a top-level window) so that its frame lies within the
// available area of its screen, shrinking it when it is larger.
void KeepOnScreen(QWidget *AWindow);

// The main window's size and place when none is remembered: about 80% of
// the screen's available area (at least 1280 x 800 where the screen is that
// large), centred.
void PlaceAtDefault(QWidget *AWindow);

// KeepOnScreen for a window, dialog or floating tool window being shown;
// nothing for menus and tool tips, which place themselves. The application
// object calls it as every widget is shown.
void KeepOnScreenAsShown(QWidget *AWidget);

// Before the application object exists: when Qt's offscreen platform is
// asked for (the screenshots, the tests), its screen is a common desktop of
// 1920 x 1080 pixels rather than the plugin's 800 x 600, since the windows
// size and place themselves for the screen they open on.
void UseDesktopSizedOffscreenScreen();
