#pragma once

#include "support/ObserversList.h"

#include <QDockWidget>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QScrollArea;
class QSlider;
class QSpinBox;
class QToolButton;
class TBindSourceAdapter;
class TFieldLink;
class TMainData;
class TPicturePreview;
class TZoneSelection;

// The tool window that shows and edits every setting of the current zone:
// name, location, picture, terrain type, owner, garrison, mutants and their
// activity, the units that block them, recruits and spawned artifacts. It
// follows the data module's current zone; each change is written to the
// zone at once through the zone operations of the data module. Shown while
// the map editor's aZoneInfo is checked; closing it unchecks the action.
class TfTerritorySettings : public QDockWidget
{
    Q_OBJECT

public:
    TfTerritorySettings(TMainData &AData, QAction *AZoneInfo, QWidget *AParent = nullptr);
    ~TfTerritorySettings() override;

    QSize sizeHint() const override;
    // Scrolls as a wheel turn of ADelta does (120 a notch): a notch moves
    // the panel by 6 pixels, up for a turn away from the user.
    void WheelScroll(int ADelta);
    // The map window's selection: while it holds several zones each field
    // shows their common value or a mixed state, and an edit sets the field
    // in all of them as one step.
    void SetSelection(TZoneSelection *ASelection);

    static QString Caption();

Q_SIGNALS:
    // A setting of zone AZone (from 1) was changed here: what the map shows
    // of the zone may have changed with it.
    void zoneEdited(int AZone);

protected:
    void closeEvent(QCloseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    QScrollArea *ScrollBox;
    QGroupBox *grpZone, *grpUnits, *grpMutans, *grpRecruits, *grpSpawnsArtifacts;
    QLineEdit *eName;
    QComboBox *eLocation;
    TPicturePreview *imageMain;
    QLineEdit *eImageMain;
    QToolButton *btnImageMain;
    QComboBox *eTerrainType;
    QComboBox *cbOwner;
    QSpinBox *eUnitsNovice, *eUnitsSkilled, *eUnitsVeteran, *eUnitsMaster;
    QSpinBox *eMutantsNovice, *eMutantsSkilled, *eMutantsVeteran, *eMutantsMaster;
    QSlider *trackMutantActivity;
    QSpinBox *eMutantActivity, *eUnitsToBlockMutants;
    QSpinBox *eNovice, *eSkilled, *eVeteran, *eMaster;
    QCheckBox *checkCheap, *checkExpensive, *checkRare;

    void CreateControls();
    void CreateBindings();
    // Writes through the zone operations; tells the map when it was taken.
    QString Write(TBindSourceAdapter &ASource, const QString &AField, const QVariant &AValue);
    QString WriteOwner(const QVariant &AValue);
    void Bind(TFieldLink *ALink);
    // The caption, the picture and the artifact boxes of the current zone.
    void ShowZone();
    // ABit: the box's bit in the mask, set or cleared in each selected zone.
    void checkArtifactClick(int ABit);
    void ShowPicture(const QString &AName);
    void eImageMainRightButtonClick();
    bool Several() const;
    // The edit of every selected zone; AValue: what zone k gets.
    QString WriteAll(TBindSourceAdapter &ASource, const QString &AField,
                     const std::function<QVariant(int AZone)> &AValue);
    // The fields as the selected zones have them (common or mixed), or
    // back to the current zone's once one is selected.
    void ShowSelection();
    void ShowSelectionLater();

    TMainData &FData;
    QAction *FZoneInfo;
    TFieldLink *FImageLink = nullptr;
    bool FSettingArtifacts = false;
    QPointer<TZoneSelection> FSelection;
    std::vector<TFieldLink *> FLinks;
    bool FMixedShown = false;
    bool FShowPending = false;
    TSubscriptions FSubscriptions;
};
