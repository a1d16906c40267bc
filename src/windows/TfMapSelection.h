#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// Chooses the map a scenario uses: its own ("<local>") or one of the shared
// maps (folders and ".zip" archives under "maps").
class TfMapSelection : public QDialog
{
    Q_OBJECT
public:
    explicit TfMapSelection(QWidget *AParent = nullptr);

    // Fills the list and selects AMap (letter case and "/" or "\" ignored)
    // without showing the dialog.
    void Prepare(const QString &AMap);
    // Prepare, then shows the dialog modally: true when closed with "Выбрать".
    bool SelectMap(const QString &AMap);
    // The selected entry's text, "" when none is selected.
    QString MapName() const;

private:
    QListWidget *lstKnownMaps;
    QPushButton *btnSelect;
    QPushButton *btnCancel;

    void lstKnownMapsClick();

    // The list position of the map current when the dialog opened, -1: not listed.
    int FDefault = -1;
};
