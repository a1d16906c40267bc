/*
 * Lets the user pick a scenario's map from a list holding the local entry and the known shared
 * maps. Prepare fills the list, makes the entry matching the current map current and selected, and
 * keeps its row in FDefault. SelectMap then runs the dialog modally, and MapName reads the choice
 * from the list afterwards. "Выбрать" is enabled only while a selected entry other than FDefault's
 * is current, so the button and the double click accept only a different map.
 */
#include "windows/TfMapSelection.h"

#include "editor/ZoneEdits.h"
#include "windows/Accessibility.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfMapSelection::TfMapSelection(QWidget *AParent)
    : QDialog(AParent)
{
    setWindowTitle(tr("Выбор карты..."));
    setAccessibleName(windowTitle());
    resize(217, 396);
    lstKnownMaps = new QListWidget;
    lstKnownMaps->setObjectName(QStringLiteral("lstKnownMaps"));
    lstKnownMaps->setAccessibleName(tr("Maps"));
    btnSelect = new QPushButton(tr("Выбрать"));
    btnSelect->setAccessibleName(btnSelect->text());
    btnSelect->setEnabled(false);
    btnSelect->setDefault(true);
    btnCancel = new QPushButton(tr("Отмена"));
    btnCancel->setAccessibleName(btnCancel->text());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnSelect);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstKnownMaps);
    layout->addLayout(buttons);
    connect(btnSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Keyboard selection counts as a click too. The list also makes its first
    // entry current when it first gets the focus, without selecting it: only
    // a selected entry enables "Выбрать".
    connect(lstKnownMaps, &QListWidget::currentRowChanged, this, &TfMapSelection::lstKnownMapsClick);
    // Both signals run the same check, because the current row and the selection can change apart
    // from each other.
    connect(lstKnownMaps, &QListWidget::itemSelectionChanged, this, &TfMapSelection::lstKnownMapsClick);
    // A double click accepts only where the button would, so never on the entry of the map already
    // in use.
    connect(lstKnownMaps, &QListWidget::itemDoubleClicked, this, [this] {
        if (btnSelect->isEnabled())
            accept();
    });
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {lstKnownMaps, "lstKnownMaps"},
        {btnSelect, "btnSelect"},
        {btnCancel, "btnCancel"},
    });
}

void TfMapSelection::Prepare(const QString &AMap)
{
    lstKnownMaps->clear();
    lstKnownMaps->addItem(TZoneEdits::LocalMap);
    lstKnownMaps->addItems(TZoneEdits::KnownSharedMaps());
    // Slashes become backslashes, so "maps/a" and "maps\a" find the same entry; letter case is
    // also ignored by the comparison below.
    QString wanted = AMap.toLower();
    wanted.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Stays -1 when no entry matches, which leaves the list with no current row and lets any entry
    // be chosen.
    FDefault = -1;
    for (int i = 0; i < lstKnownMaps->count(); ++i)
        if (lstKnownMaps->item(i)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            FDefault = i;
            break;
        }
    {
        // Signals are blocked so marking the current map triggers no check midway; the single call
        // after it sets the button once, disabled, since the current row equals FDefault.
        const QSignalBlocker blocker(lstKnownMaps);
        lstKnownMaps->setCurrentRow(FDefault);
    }
    lstKnownMapsClick();
}

bool TfMapSelection::SelectMap(const QString &AMap)
{
    Prepare(AMap);
    return exec() == QDialog::Accepted;
}

QString TfMapSelection::MapName() const
{
    const QListWidgetItem *item = lstKnownMaps->currentItem();
    // A current entry that is not selected, as after the list first gets the focus, counts as no
    // choice.
    return item && item->isSelected() ? item->text() : QString();
}

void TfMapSelection::lstKnownMapsClick()
{
    const int row = lstKnownMaps->currentRow();
    const QListWidgetItem *item = lstKnownMaps->currentItem();
    // row >= 0 guarantees that item is not null before isSelected is read.
    btnSelect->setEnabled(row >= 0 && item->isSelected() && row != FDefault);
}
