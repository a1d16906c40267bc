#pragma once

#include <QObject>
#include <QPointer>

class QMenuBar;
class TfKeyboardShortcuts;
class TMapEditorForm;

// Help > "Keyboard shortcuts": the table of every shortcut and of what the
// mouse does on the map. A part of the map window.
class TShortcutsHelp : public QObject
{
    Q_OBJECT
public:
    // The Help menu goes at the end of AMenuBar.
    TShortcutsHelp(TMapEditorForm &AForm, QMenuBar &AMenuBar);

    // Shows the table (not modally), made on first use.
    TfKeyboardShortcuts *Show();

private:
    TMapEditorForm &FForm;
    QPointer<TfKeyboardShortcuts> FShortcuts;
};
