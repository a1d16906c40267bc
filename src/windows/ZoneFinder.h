#pragma once

#include <QObject>

class QCompleter;
class QLineEdit;
class QMenu;
class QStringListModel;
class QToolBar;
class TMapEditorForm;

// Finding a zone by its number or a part of its title: the field at the end
// of the tool bar with its matches, and Edit > "Find zone..." (Ctrl+F). A
// part of the map window.
class TZoneFinder : public QObject
{
    Q_OBJECT
public:
    // The field goes at the end of ATools, the action at the end of AEdit.
    TZoneFinder(TMapEditorForm &AForm, QToolBar &ATools, QMenu &AEdit);

    // Selects the first zone matching AText and scrolls it to the middle of
    // the view; false when nothing matches.
    bool FindZone(const QString &AText);
    // The field holds AText and offers its matches.
    void OfferMatches(const QString &AText);

private:
    // Scrolls the map so that zone AZone's icon is in the middle of the view.
    void CentreOnZone(int AZone);
    void ShowMatches(const QString &AText);

    TMapEditorForm &FForm;
    QLineEdit *eFindZone;
    QStringListModel *FMatches;
    QCompleter *FCompleter;
};
