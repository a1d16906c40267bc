#pragma once

#include "support/ObserversList.h"

#include <QMainWindow>
#include <QStringList>

#include <exception>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QScrollArea;
class QSlider;
class QSortFilterProxyModel;
class QSpinBox;
class QSplitter;
class QTreeView;
class TBindSourceModel;
class TFieldLink;
class TMixedSpinBox;
class TFractionTradeModel;
class TMainData;
class TMainDataNotifier;
class TPicturePreview;
class TTraderTradeModel;

// The item editor: the scenario's catalogue of goods with a filter, the
// fields of the current item, and which faction under which ideology and
// which trader may trade it. Every edit goes to the data module at once.
// Several rows selected: the group, category, price, level and trade are
// shown for all of them (mixed where they differ) and an edit of one is one
// step for all; the other fields are closed meanwhile.
class TItemEditorForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TItemEditorForm(TMainData &AData, QWidget *AParent = nullptr);
    ~TItemEditorForm() override;

    TMainData &Data() const { return FData; }
    // Asks for the identificator of a new item until it is one a file may
    // have and no item has; nullopt when the user cancels or gives none.
    std::optional<QString> AskIdentificator(const QString &ADefault);
    // The list's row showing the current item, -1 when none.
    int CurrentListRow() const;
    // The identificators of the items selected in the list, in the
    // catalogue's order.
    QStringList SelectedItems() const;
    // Faction node i with its ideology nodes, and trader i, as the item's
    // trade shows them (check boxes over the models of src/editor).
    QTreeView *Tree() const { return treeFractions; }
    QListView *Traders() const { return listTraders; }
    // The window's place and the split between the list and the item, kept
    // between runs (the map window keeps whether it was shown).
    void SaveLayout() const;
    void RestoreLayout();

    // The list of the goods.
    QTreeView *lvItems;

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    QAction *aAddItem, *actionDeleteItem, *actionDuplicate;
    // Undo and redo of the project's edit history (the map window's too).
    QAction *aUndo, *aRedo;
    // The right button of eImageMain.
    QAction *aChoosePicture;

    QLineEdit *edtFilter;
    QSplitter *splitter;
    QScrollArea *scrollItem;
    QGroupBox *grpItem, *grpProps, *grpFractions, *grpTraders;
    QComboBox *cbGroup, *selectCategory;
    QLineEdit *eName, *eImageMain;
    QPlainTextEdit *mDesc;
    TPicturePreview *imageMain;
    TMixedSpinBox *ePrice;
    QSpinBox *ePVP, *ePVM, *eRadProtection, *eWeight, *eRange, *eAmmo;
    QSlider *trackLevel;
    QWidget *panelArmor, *panelWeapon;

    void CreateActions();
    void CreateControls();
    void CreateBindings();

    void edtFilterChange(const QString &AText);
    void ProjectLoaded();
    void GoodsScroll();
    void GoodsOpenClose();
    // The list's current row follows the data module's current item.
    void ShowCurrentInList();
    // The list sorted by a column: the view takes the sorting proxy.
    void UseSortingProxy();
    void ListCurrentChanged();
    // The fields and trade lists show every item selected.
    void ShowSelection();
    // A field edit: of the current item, or of every item selected.
    QString WriteField(const QString &AField, const QVariant &AValue);
    // The item that is current after the selected ones are deleted.
    QString NeighbourOfSelection() const;
    // Selects the rows of AItems (those listed), the current row kept.
    void SelectItems(const QStringList &AItems);
    // A step of the history undone or redone: the items it changed are selected.
    void StepMade(int AIndex);
    void RecordChanged(const QString &AField);
    // The item's panels are shown once per turn of the event loop, however
    // often the current item changed meanwhile.
    void ScheduleChecks();
    void UpdatePanels();
    void ShowPicture(const QString &AName);
    void eImageMainRightButtonClick();
    void TradeEditFailed(std::exception_ptr AError);
    void FitTradeLists();
    void AddItem();
    void DuplicateItem();
    void DeleteItem();
    // Texts written when left are written before an action works on the items.
    void FinishTyping();

    TMainData &FData;
    TMainDataNotifier *FNotifier;
    TBindSourceModel *FItemsModel;
    QSortFilterProxyModel *FSortedItems = nullptr; // once the user sorts
    QTreeView *treeFractions = nullptr;
    QListView *listTraders = nullptr;
    TFractionTradeModel *FFractionTrade = nullptr;
    TTraderTradeModel *FTraderTrade = nullptr;
    // The links of the fields edited for every item selected.
    QList<TFieldLink *> FSharedLinks;
    TSubscriptions FSubscriptions;
    bool FShowingCurrent = false;
    bool FShowingSeveral = false;
    int FStackIndex = 0;
    bool FChecksScheduled = false;
};
