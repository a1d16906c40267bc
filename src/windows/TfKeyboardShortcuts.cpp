/*
 * Lists what the keys and the mouse do, in a dialog with a two-column table. Rows come first from
 * the map editor's menus, walked recursively so each entry reads like "File > Save". Then come the
 * window's other actions that have shortcuts, then fixed rows for the mouse and for the item
 * editor. A shared set of seen actions keeps each action to one row, with menus taking precedence.
 * Markdown turns the same rows into a table text.
 */
#include "windows/TfKeyboardShortcuts.h"

#include "windows/Accessibility.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// PortableText gives the same spelling on every platform. Several shortcuts are joined by commas,
// as in "Ctrl+Shift+Z, Ctrl+Y".
QString KeysOf(const QAction &AAction)
{
    QStringList keys;
    for (const QKeySequence &sequence : AAction.shortcuts())
        keys.append(sequence.toString(QKeySequence::PortableText));
    return keys.join(QStringLiteral(", "));
}

// Removes every ampersand, turning mnemonic captions such as "&Open" into "Open".
QString Caption(const QString &AText)
{
    QString text = AText;
    return text.remove(QLatin1Char('&'));
}

// Submenus recurse with their title added to the path and are never rows themselves. Only actions
// with at least one shortcut that no earlier menu has listed become rows.
void MenuRows(const QMenu &AMenu, const QString &APath, QSet<const QAction *> &ASeen, QVector<TShortcutRow> &ARows)
{
    for (const QAction *action : AMenu.actions()) {
        if (const QMenu *sub = action->menu()) {
            MenuRows(*sub, APath + Caption(sub->title()) + QStringLiteral(" > "), ASeen, ARows);
            continue;
        }
        if (action->isSeparator() || action->shortcuts().isEmpty() || ASeen.contains(action))
            continue;
        ASeen.insert(action);
        // The icon text: the caption without "..." and, where the text
        // changes with the state (undo, redo), the one fixed part of it.
        ARows.append({KeysOf(*action), APath + Caption(action->iconText())});
    }
}

} // namespace

QString TfKeyboardShortcuts::ItemEditorPrefix()
{
    return tr("Item editor: ");
}

// Menu bar actions are walked first, so an action found in a menu gets its menu path. The second
// pass catches shortcut-bearing actions that are in no menu, such as tool bar ones.
QVector<TShortcutRow> ShortcutRowsOf(const QMainWindow &AWindow, const QString &APrefix)
{
    QVector<TShortcutRow> rows;
    QSet<const QAction *> seen;
    for (const QAction *action : AWindow.menuBar()->actions())
        if (const QMenu *menu = action->menu())
            MenuRows(*menu, APrefix + Caption(menu->title()) + QStringLiteral(" > "), seen, rows);
    for (const QAction *action : AWindow.findChildren<QAction *>()) {
        if (action->shortcuts().isEmpty() || seen.contains(action))
            continue;
        seen.insert(action);
        // Prefers the tooltip, which for one-symbol captions says more than the text.
        const QString what = action->toolTip().isEmpty() ? action->text() : action->toolTip();
        rows.append({KeysOf(*action), APrefix + Caption(what)});
    }
    return rows;
}

QVector<TShortcutRow> TfKeyboardShortcuts::MouseRows()
{
    return {
        {tr("Click on the map"), tr("Select the zone under the icon or the area")},
        {tr("Drag an icon"), tr("Move the zone's icon (a click that does not move it only selects)")},
        {tr("Ctrl+click on the map"), tr("Add or remove the link from the current zone to that zone")},
        {tr("Ctrl+Shift+click on the map"),
         tr("Link the current zone and that zone both ways, or unlink them when they are")},
        {tr("Shift+click on the map"), tr("Add the zone to the selected ones, or take it out")},
        {tr("Shift+drag on the map"), tr("Add the zones whose icons the band covers")},
        {tr("Drag a selected icon, arrow keys"),
         tr("Move every selected icon (an arrow: one map pixel, with Shift ten)")},
        {tr("Right-drag on the map"), tr("Scroll the map")},
        {tr("Ctrl+wheel"), tr("Zoom about the cursor")},
        {tr("Shift+wheel"), tr("Scroll sideways")},
    };
}

QVector<TShortcutRow> TfKeyboardShortcuts::ItemEditorRows()
{
    return {
        {QStringLiteral("Ctrl+Z"), ItemEditorPrefix() + tr("Edit > Отменить")},
        {QStringLiteral("Ctrl+Shift+Z, Ctrl+Y"), ItemEditorPrefix() + tr("Edit > Повторить")},
        {QStringLiteral("Ctrl+D"), ItemEditorPrefix() + tr("Item > Duplicate")},
        {QStringLiteral("Del"), ItemEditorPrefix() + tr("Item > Delete")},
    };
}

// The dialog is a child of the map editor and keeps a reference to it, so Refresh can read its
// actions again later.
TfKeyboardShortcuts::TfKeyboardShortcuts(QMainWindow &AMapEditor)
    : QDialog(&AMapEditor)
    , FMapEditor(AMapEditor)
{
    setObjectName(QStringLiteral("fKeyboardShortcuts"));
    setWindowTitle(tr("Keyboard shortcuts"));
    setAccessibleName(windowTitle());
    resize(640, 520);

    grdShortcuts = new QTableWidget(0, 2, this);
    grdShortcuts->setObjectName(QStringLiteral("grdShortcuts"));
    grdShortcuts->setAccessibleName(tr("Shortcuts"));
    grdShortcuts->setHorizontalHeaderLabels({tr("Keys"), tr("Does")});
    grdShortcuts->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdShortcuts->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdShortcuts->verticalHeader()->hide();
    // Rows are a little taller than one text line, which fits the single-line cells.
    grdShortcuts->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    grdShortcuts->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grdShortcuts->horizontalHeader()->setStretchLastSection(true);
    grdShortcuts->horizontalHeader()->setAccessibleName(tr("Columns"));
    grdShortcuts->verticalHeader()->setAccessibleName(tr("Rows"));
    for (QAbstractButton *corner : grdShortcuts->findChildren<QAbstractButton *>())
        corner->setAccessibleName(tr("Select all"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setAccessibleName(close->text().remove(QLatin1Char('&')));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdShortcuts);
    layout->addWidget(buttons);
    // The table is filled once at construction; changed shortcuts show only after another Refresh.
    Refresh();
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {grdShortcuts, "grdShortcuts"},
    });
}

QVector<TShortcutRow> TfKeyboardShortcuts::Rows() const
{
    // The window's own rows come first, with no prefix, then the mouse rows, then the item editor
    // rows.
    return ShortcutRowsOf(FMapEditor) + MouseRows() + ItemEditorRows();
}

void TfKeyboardShortcuts::Refresh()
{
    const QVector<TShortcutRow> rows = Rows();
    // The row count is set to the new total before filling, so old rows beyond it are dropped and
    // the rest are replaced.
    grdShortcuts->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        grdShortcuts->setItem(i, 0, new QTableWidgetItem(rows[i].Keys));
        grdShortcuts->setItem(i, 1, new QTableWidgetItem(rows[i].Does));
    }
}

QString TfKeyboardShortcuts::Markdown(const QVector<TShortcutRow> &ARows)
{
    // Opens with the header and the divider; each row adds one line, such as "| Ctrl+O | File >
    // Open |".
    QString text = QStringLiteral("| Keys | Does |\n|---|---|\n");
    for (const TShortcutRow &row : ARows)
        text += QStringLiteral("| %1 | %2 |\n").arg(row.Keys, row.Does);
    return text;
}
