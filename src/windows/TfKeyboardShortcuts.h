#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QMainWindow;
class QTableWidget;

// One line of the shortcuts table: the keys (or the mouse with keys) and
// what they do, named as the menu names it.
struct TShortcutRow {
    QString Keys;
    QString Does;
    bool operator==(const TShortcutRow &) const = default;
};

// The rows of AWindow's actions that have shortcuts, read from the actions
// themselves so that the table cannot fall behind them: those of its menus
// in menu order ("View > Zone borders"), then those that are in no menu
// (their tool tip). APrefix goes before every "Does".
QVector<TShortcutRow> ShortcutRowsOf(const QMainWindow &AWindow, const QString &APrefix = QString());

// Help > "Keyboard shortcuts": every shortcut of the map window, what the
// mouse does on the map, and the item editor's shortcuts, in one table.
class TfKeyboardShortcuts : public QDialog
{
    Q_OBJECT

public:
    explicit TfKeyboardShortcuts(QMainWindow &AMapEditor);

    // The table as it stands: the map window's actions read now.
    QVector<TShortcutRow> Rows() const;
    // The same as a Markdown table, as the README shows it.
    static QString Markdown(const QVector<TShortcutRow> &ARows);
    // Fills the table from the actions again.
    void Refresh();

    // The map's mouse gestures, which no action carries.
    static QVector<TShortcutRow> MouseRows();
    // The item editor's shortcuts: that window is made on first use, so its
    // actions are not always there to read (a test holds these to them).
    static QVector<TShortcutRow> ItemEditorRows();
    static QString ItemEditorPrefix();

private:
    QTableWidget *grdShortcuts;

    QMainWindow &FMapEditor;
};
