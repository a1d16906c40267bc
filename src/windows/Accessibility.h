#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

class QObject;
class QWidget;

// Gives every control below ARoot that has no accessible name one taken from
// what a sighted user reads: a button's or check box's text, a group's
// title, the text of the label that is its buddy. Controls without any such
// text keep an empty name (set one by hand: "Map", "Zones").
void NameControls(QWidget *ARoot);

// Gives each object the name automation clients (and the tests) find it
// by, unless it has one already.
void SetObjectNames(std::initializer_list<std::pair<QObject *, const char *>> AObjects);

// Object names (or class names) of the controls below ARoot, ARoot included,
// that a screen reader would announce without a name. Containers and labels
// are not counted.
QStringList UnnamedControls(QWidget *ARoot);

// The caption a window shows: its title with the "[*]" placeholder replaced
// by "*" while the window is modified, removed otherwise.
QString ShownCaption(const QWidget *AWindow);

// A window's accessible name becomes its shown caption, so a screen reader
// announces the open scenario as the title bar shows it. The application
// object calls it whenever a window's caption or modified mark changes.
void NameAfterCaption(QWidget *AWindow);
