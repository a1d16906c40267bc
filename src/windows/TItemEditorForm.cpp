/*
 * The item editor window: a filtered list of the scenario's items on the left; on the right the
 * current item's fields, its factions and ideologies, and its traders. Controls are bound to the
 * adapter pbsProductInfo through TFieldLink, and each write goes through WriteField into the
 * project's edit history, one command for one item or a group through PushForItems for several.
 * Adapter and notifier events only call ScheduleChecks, which folds them into one queued pass of
 * GoodsOpenClose and GoodsScroll on the window's thread. FShowingCurrent marks the window's own
 * moves of the list's current row, which ListCurrentChanged then keeps out of the adapter.
 */
#include "windows/TItemEditorForm.h"

#include "editor/BindSourceModel.h"
#include "editor/FieldTables.h"
#include "editor/EditHistory.h"
#include "editor/EditorTexts.h"
#include "editor/ItemCommands.h"
#include "editor/ItemEdits.h"
#include "editor/MainData.h"
#include "editor/MainDataNotifier.h"
#include "editor/TradeModels.h"
#include "support/Exceptions.h"
#include "windows/Accessibility.h"
#include "windows/BandedScrollBars.h"
#include "windows/FastTextDelegate.h"
#include "windows/HistoryActions.h"
#include "windows/KeptLineEditPanel.h"
#include "windows/FieldLinks.h"
#include "windows/MixedValues.h"
#include "windows/PicturePreview.h"
#include "windows/UserDialogs.h"
#include "windows/WindowPlacement.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QHideEvent>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QToolButton>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

// Marked for translation only; tr() translates them where the question is asked.
const char *const NewItemCaption = QT_TRANSLATE_NOOP("TItemEditorForm", "New Item");
const char *const NewItemPrompt = QT_TRANSLATE_NOOP("TItemEditorForm", "ID for new item");

// The statistics an item's editor offers go up to this.
constexpr int MaxStatistic = 99999;

// The range starts at 0, so none of these edits takes a negative number; TSpin lets the price use
// TMixedSpinBox.
template <class TSpin = QSpinBox>
TSpin *NumberEdit(const QString &AName, int AMaximum)
{
    auto *spin = new TSpin();
    spin->setObjectName(AName);
    spin->setRange(0, AMaximum);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

// A label whose buddy is AControl: the control's accessible name is its text.
void AddRow(QFormLayout *ALayout, const QString &AText, QWidget *AControl, const QString &AHint = QString())
{
    auto *label = new QLabel(AText);
    label->setBuddy(AControl);
    // The hint goes on both the label and the control, so hovering either shows it.
    if (!AHint.isEmpty()) {
        label->setToolTip(AHint);
        AControl->setToolTip(AHint);
    }
    ALayout->addRow(label, AControl);
}

// The group as wide as its list's widest line (AWidth) needs.
void FitToLines(QGroupBox *AGroup, QAbstractScrollArea *AList, int AWidth)
{
    // With AWidth 150, a frame of 1, a scroll bar hint of 16 and margins of 9 on each side: 150 +
    // 2 + 16 + 18 + 18 = 204.
    const QMargins group = AGroup->contentsMargins(), layout = AGroup->layout()->contentsMargins();
    AGroup->setMinimumWidth(AWidth + 2 * AList->frameWidth() + AList->verticalScrollBar()->sizeHint().width()
                            + group.left() + group.right() + layout.left() + layout.right());
}

QFormLayout *FormLayout(QWidget *AParent)
{
    auto *layout = new QFormLayout(AParent);
    // Fields stretch to the form's width; labels stay at the left.
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return layout;
}

} // namespace

TItemEditorForm::TItemEditorForm(TMainData &AData, QWidget *AParent)
    : QMainWindow(AParent, Qt::Window)
    , FData(AData)
    , FNotifier(new TMainDataNotifier(AData, this))
{
    setObjectName(QStringLiteral("ItemEditorForm"));
    setWindowTitle(tr("Item Editor"));
    setAccessibleName(windowTitle());
    // CreateBindings needs the controls CreateControls makes, and NameControls runs once all of
    // them exist.
    CreateActions();
    CreateControls();
    CreateBindings();
    NameControls(this);
    // The default size, centred, is what a first run shows; RestoreLayout then replaces it when a
    // geometry was saved.
    resize(1082, 741);
    // Centred on the main window, and within the screen when that is
    // smaller than this window.
    if (AParent)
        move(AParent->window()->geometry().center() - rect().center());
    // Kept on screen for the default place; RestoreLayout checks again for a saved one.
    KeepOnScreen(this);
    RestoreLayout();

    connect(FNotifier, &TMainDataNotifier::projectLoaded, this, &TItemEditorForm::ProjectLoaded);
    // A project opened or closed only schedules the checks; nothing is updated here.
    connect(FNotifier, &TMainDataNotifier::isProjectLoadedChanged, this, &TItemEditorForm::ScheduleChecks);
    // The adapter's hooks come on whatever thread changed it; the window
    // answers on its own, once per turn of the event loop.
    auto schedule = [this] { ScheduleChecks(); };
    TBindSourceAdapter &items = FData.pbsProductInfo;
    // Scrolls, opens and closes of the item adapter each ask for one pass.
    FSubscriptions += items.AfterScroll.Subscribe(schedule);
    FSubscriptions += items.AfterOpen.Subscribe(schedule);
    FSubscriptions += items.AfterClose.Subscribe(schedule);
    FSubscriptions += items.RecordChanged.Subscribe([this](int, const QString &AField) {
        // Fields shown by their own links need nothing here, but for the
        // mixed values of several items and the fields closed meanwhile.
        static const QStringList fields {QStringLiteral("Group"), QStringLiteral("Category")};
        // Group and Category decide which panels UpdatePanels shows, so a change to them needs a
        // pass even for one item.
        if (FShowingSeveral || fields.contains(AField, Qt::CaseInsensitive))
            ScheduleChecks();
    });
    FSubscriptions += items.AfterPost.Subscribe([this] {
        // Only while several items are shown, as for the field changes above.
        if (FShowingSeveral)
            ScheduleChecks();
    });
    // An undo clears a filter that hides the item it touched: the edit shows that.
    FSubscriptions += FData.OnItemsFilterChanged.Subscribe([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Compared upper-cased, so a field text that differs only in case is left as
                // typed; setText runs edtFilterChange, which passes the data's own filter back to
                // it.
                if (edtFilter->text().toUpper() != FData.ItemsFilter())
                    edtFilter->setText(FData.ItemsFilter());
            },
            Qt::AutoConnection);
    });
    // Both branches come to one queued pass of the checks; none runs before the constructor
    // returns.
    if (FData.IsProjectLoaded())
        ProjectLoaded();
    else
        ScheduleChecks();
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {aAddItem, "aAddItem"},
        {actionDeleteItem, "actionDeleteItem"},
        {actionDuplicate, "actionDuplicate"},
        {aUndo, "aUndo"},
        {aRedo, "aRedo"},
        {aChoosePicture, "aChoosePicture"},
        {edtFilter, "edtFilter"},
        {splitter, "splitter"},
        {scrollItem, "scrollItem"},
        {grpItem, "grpItem"},
        {grpProps, "grpProps"},
        {grpFractions, "grpFractions"},
        {grpTraders, "grpTraders"},
        {cbGroup, "cbGroup"},
        {selectCategory, "selectCategory"},
        {eName, "eName"},
        {eImageMain, "eImageMain"},
        {mDesc, "mDesc"},
        {imageMain, "imageMain"},
        {ePrice, "ePrice"},
        {ePVP, "ePVP"},
        {ePVM, "ePVM"},
        {eRadProtection, "eRadProtection"},
        {eWeight, "eWeight"},
        {eRange, "eRange"},
        {eAmmo, "eAmmo"},
        {trackLevel, "trackLevel"},
        {panelArmor, "panelArmor"},
        {panelWeapon, "panelWeapon"},
    });
}

TItemEditorForm::~TItemEditorForm() = default;

namespace {
const QString GeometryKey = QStringLiteral("ItemEditor/Geometry");
const QString SplitterKey = QStringLiteral("ItemEditor/Splitter");
} // namespace

void TItemEditorForm::SaveLayout() const
{
    QSettings settings;
    settings.setValue(GeometryKey, saveGeometry());
    settings.setValue(SplitterKey, splitter->saveState());
}

void TItemEditorForm::RestoreLayout()
{
    const QSettings settings;
    // Checked first, so a first run keeps the centred default size.
    if (settings.contains(GeometryKey))
        restoreGeometry(settings.value(GeometryKey).toByteArray());
    // Also a place remembered on a screen that has gone.
    KeepOnScreen(this);
    if (settings.contains(SplitterKey))
        splitter->restoreState(settings.value(SplitterKey).toByteArray());
}

void TItemEditorForm::hideEvent(QHideEvent *AEvent)
{
    // Closed by the user: its place is kept now, the rest of the run may not ask.
    if (!AEvent->spontaneous())
        SaveLayout();
    QMainWindow::hideEvent(AEvent);
}

void TItemEditorForm::CreateActions()
{
    aAddItem = new QAction(tr("Add"), this);
    aAddItem->setObjectName(QStringLiteral("aAddItem"));
    aAddItem->setStatusTip(tr("Adds a new item"));
    connect(aAddItem, &QAction::triggered, this, &TItemEditorForm::AddItem);

    actionDeleteItem = new QAction(tr("Delete"), this);
    actionDeleteItem->setObjectName(QStringLiteral("actionDeleteItem"));
    // The theme's icon where there is one, else the style's trash icon.
    actionDeleteItem->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete"),
                                               style()->standardIcon(QStyle::SP_TrashIcon)));
    // Del in a text field edits the text: the fields take the key before
    // the shortcut sees it (Qt's shortcut override), so the item is only
    // deleted from the list, the tree or the other controls.
    actionDeleteItem->setShortcut(QKeySequence::Delete);
    actionDeleteItem->setToolTip(tr("Delete"));
    actionDeleteItem->setStatusTip(tr("Erases the selection"));
    connect(actionDeleteItem, &QAction::triggered, this, &TItemEditorForm::DeleteItem);

    actionDuplicate = new QAction(tr("Duplicate"), this);
    actionDuplicate->setObjectName(QStringLiteral("actionDuplicate"));
    // Ctrl+D works while this window is active, as the action is also added to the window itself.
    actionDuplicate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    actionDuplicate->setStatusTip(tr("Adds a copy of the current item"));
    connect(actionDuplicate, &QAction::triggered, this, &TItemEditorForm::DuplicateItem);

    // The project's one edit history, as in the map window: this window
    // has its own shortcuts, so Ctrl+Z works while it is the active one.
    QUndoStack &stack = FData.History().Stack();
    // Undo and redo of the history shared with the map window; StepMade follows every move of its
    // index.
    const THistoryActions history = CreateHistoryActions(this, stack);
    aUndo = history.Undo;
    aRedo = history.Redo;
    connect(&stack, &QUndoStack::indexChanged, this, &TItemEditorForm::StepMade);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addActions({aUndo, aRedo});
    QMenu *menu = menuBar()->addMenu(tr("&Item"));
    menu->setObjectName(QStringLiteral("mnuItem"));
    menu->addAction(aAddItem);
    menu->addAction(actionDuplicate);
    menu->addAction(actionDeleteItem);
    // "&Edit" gets the accessible name "Edit".
    for (QMenu *m : {edit, menu})
        m->setAccessibleName(m->title().remove(QLatin1Char('&')));
    addActions({actionDeleteItem, actionDuplicate, aUndo, aRedo});
}

void TItemEditorForm::CreateControls()
{
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    // Neither side can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);
    setCentralWidget(splitter);

    // Left: the filter above the list.
    auto *left = new QWidget(splitter);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 0, 4);
    edtFilter = new QLineEdit(left);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(tr("Filter by ID or name"));
    edtFilter->setAccessibleName(tr("Filter"));
    edtFilter->setClearButtonEnabled(true);
    // The clear button is a tool button that exists only after setClearButtonEnabled, so this loop
    // must follow that call.
    for (QToolButton *button : edtFilter->findChildren<QToolButton *>())
        button->setAccessibleName(tr("Clear filter"));
    edtFilter->setToolTip(tr("Shows the items whose ID or name contains this text"));
    connect(edtFilter, &QLineEdit::textChanged, this, &TItemEditorForm::edtFilterChange);
    KeepLineEditPanel(edtFilter);
    leftLayout->addWidget(edtFilter);

    // The list's model reads the adapter directly, with the columns GoodsListFields names.
    FItemsModel = new TBindSourceModel(FData.pbsProductInfo, GoodsListFields(), this);
    lvItems = new QTreeView(left);
    lvItems->setObjectName(QStringLiteral("lvItems"));
    lvItems->setAccessibleName(tr("Items"));
    lvItems->setRootIsDecorated(false);
    lvItems->setItemsExpandable(false);
    lvItems->setUniformRowHeights(true);
    lvItems->setAllColumnsShowFocus(true);
    lvItems->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected; two or more switch the fields to several-item mode in
    // ShowSelection.
    lvItems->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Listed straight from the adapter until the user sorts by a column: a
    // filter key would otherwise pay for the sorting proxy's mapping too
    // (its reset, and every cell's data and flags passed through it).
    lvItems->setModel(FItemsModel);
    // Thousands of rows: a filter key repaints the visible ones without
    // laying out their texts again.
    lvItems->setItemDelegate(new TFastTextDelegate(lvItems));
    TFastTextDelegate::UsePlainRowPanels(lvItems);
    PaintScrollBarsInBands(lvItems);
    // Listed in the catalogue's order until the user sorts by a column.
    lvItems->header()->setSortIndicator(-1, Qt::AscendingOrder);
    lvItems->setSortingEnabled(true);
    // A filter key moves hundreds of scattered rows: unsorted, the list
    // takes them as one reset (the view lays its rows out anew in one pass);
    // sorted, as runs, so the proxy places only the rows that came.
    const auto sorted = [this](int ASortColumn) {
        // No sort column (-1) caps the runs at 3; any column lifts the cap to the largest int.
        FItemsModel->SetMaxRowRuns(ASortColumn < 0 ? 3 : std::numeric_limits<int>::max());
        // The proxy is made on the first sort and never removed, so a later return to no sort
        // keeps it.
        if (ASortColumn >= 0 && FSortedItems == nullptr)
            UseSortingProxy();
    };
    connect(lvItems->header(), &QHeaderView::sortIndicatorChanged, this, sorted);
    // Run once now with section -1, so the list starts with the cap of 3 and no proxy.
    sorted(lvItems->header()->sortIndicatorSection());
    // The last column takes the width left over.
    lvItems->header()->setStretchLastSection(true);
    lvItems->header()->setAccessibleName(tr("Item columns"));
    // All five columns fit the list as the window first shows it.
    const int widths[] = {90, 110, 80, 65, 40};
    for (int c = 0; c < int(std::size(widths)); ++c)
        lvItems->header()->resizeSection(c, widths[c]);
    // These connections are to the current selection model; UseSortingProxy makes them again for
    // the one its setModel brings.
    connect(lvItems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TItemEditorForm::ListCurrentChanged);
    connect(lvItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TItemEditorForm::ScheduleChecks);
    leftLayout->addWidget(lvItems);

    // Right: the item's fields, the factions and ideologies, the traders.
    auto *right = new QWidget(splitter);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(0, 4, 4, 4);

    scrollItem = new QScrollArea(right);
    scrollItem->setObjectName(QStringLiteral("scrollItem"));
    scrollItem->setAccessibleName(tr("Item"));
    // The fields scroll when the window is lower than they are tall.
    scrollItem->setWidgetResizable(true);
    scrollItem->setFrameShape(QFrame::NoFrame);
    auto *fields = new QWidget();
    auto *fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 4, 0);

    grpItem = new QGroupBox(fields);
    grpItem->setObjectName(QStringLiteral("grpItem"));
    QFormLayout *itemLayout = FormLayout(grpItem);
    cbGroup = new QComboBox();
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    // Bound by index, so the stored Group value is the position in this list, which UpdatePanels
    // compares with gtAmmunition.
    cbGroup->addItems({tr("NONE"), tr("System"), tr("Resource"), tr("Ammunition"), tr("Other")});
    AddRow(itemLayout, tr("Group"), cbGroup);
    eName = new QLineEdit();
    eName->setObjectName(QStringLiteral("eName"));
    AddRow(itemLayout, tr("Name"), eName);
    mDesc = new QPlainTextEdit();
    mDesc->setObjectName(QStringLiteral("mDesc"));
    // Tab leaves the description instead of typing a tab.
    mDesc->setTabChangesFocus(true);
    mDesc->setFixedHeight(90);
    AddRow(itemLayout, tr("Description"), mDesc);
    selectCategory = new QComboBox();
    selectCategory->setObjectName(QStringLiteral("selectCategory"));
    // Any text can be typed, but typing never adds it to the list; the field is bound by text.
    selectCategory->setEditable(true);
    selectCategory->setInsertPolicy(QComboBox::NoInsert);
    selectCategory->addItems({QStringLiteral("Weapon"), QStringLiteral("Armor"), QStringLiteral("Supplies"),
                              QStringLiteral("Medic"), QStringLiteral("Arts"), QStringLiteral("Parts"),
                              QStringLiteral("AmmoComponents"), QStringLiteral("BuildingMaterials")});
    AddRow(itemLayout, tr("Category"), selectCategory);
    imageMain = new TPicturePreview();
    imageMain->setObjectName(QStringLiteral("imageMain"));
    imageMain->setAccessibleName(tr("Item picture"));
    imageMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    imageMain->setMinimumWidth(256);
    imageMain->setFixedHeight(128);
    imageMain->setFrameShape(QFrame::StyledPanel);
    itemLayout->addRow(imageMain);
    eImageMain = new QLineEdit();
    eImageMain->setObjectName(QStringLiteral("eImageMain"));
    eImageMain->setToolTip(tr("The picture's file in the scenario's folders"));
    // The edit's right button chooses the picture among the scenario's files.
    aChoosePicture = eImageMain->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    aChoosePicture->setObjectName(QStringLiteral("aChoosePicture"));
    aChoosePicture->setText(tr("Choose picture"));
    aChoosePicture->setToolTip(tr("Choose the item's picture"));
    connect(aChoosePicture, &QAction::triggered, this, &TItemEditorForm::eImageMainRightButtonClick);
    // The button the action makes gets the action's text as its accessible name.
    for (QToolButton *button : eImageMain->findChildren<QToolButton *>())
        button->setAccessibleName(aChoosePicture->text());
    // textEdited comes from typing only, so the preview follows each key while the field itself is
    // written when left.
    connect(eImageMain, &QLineEdit::textEdited, this, &TItemEditorForm::ShowPicture);
    AddRow(itemLayout, tr("Picture"), eImageMain);
    // The price runs to the largest int, the statistics only to MaxStatistic.
    ePrice = NumberEdit<TMixedSpinBox>(QStringLiteral("ePrice"), std::numeric_limits<int>::max());
    AddRow(itemLayout, tr("Price"), ePrice);
    fieldsLayout->addWidget(grpItem);

    grpProps = new QGroupBox(tr("Properties"), fields);
    grpProps->setObjectName(QStringLiteral("grpProps"));
    auto *propsLayout = new QVBoxLayout(grpProps);
    auto *common = new QWidget(grpProps);
    QFormLayout *commonLayout = FormLayout(common);
    commonLayout->setContentsMargins(0, 0, 0, 0);
    trackLevel = new QSlider(Qt::Horizontal);
    trackLevel->setObjectName(QStringLiteral("trackLevel"));
    // The minimum, 1, doubles as the mixed place when several items are shown, and WriteField then
    // writes nothing.
    trackLevel->setRange(1, 4);
    trackLevel->setSingleStep(1);
    trackLevel->setPageStep(1);
    trackLevel->setTickPosition(QSlider::TicksBelow);
    trackLevel->setTickInterval(1);
    AddRow(commonLayout, tr("Min Level"), trackLevel, tr("Minimal level of unit the item is available to"));
    ePVP = NumberEdit(QStringLiteral("ePVP"), MaxStatistic);
    AddRow(commonLayout, tr("PvP"), ePVP);
    ePVM = NumberEdit(QStringLiteral("ePVM"), MaxStatistic);
    AddRow(commonLayout, tr("PvM"), ePVM);
    propsLayout->addWidget(common);
    panelArmor = new QWidget(grpProps);
    panelArmor->setObjectName(QStringLiteral("panelArmor"));
    QFormLayout *armorLayout = FormLayout(panelArmor);
    armorLayout->setContentsMargins(0, 0, 0, 0);
    eRadProtection = NumberEdit(QStringLiteral("eRadProtection"), MaxStatistic);
    AddRow(armorLayout, tr("Rad Protection"), eRadProtection);
    eWeight = NumberEdit(QStringLiteral("eWeight"), MaxStatistic);
    AddRow(armorLayout, tr("Weight"), eWeight, tr("Weight in kg., penalty for movement"));
    propsLayout->addWidget(panelArmor);
    panelWeapon = new QWidget(grpProps);
    panelWeapon->setObjectName(QStringLiteral("panelWeapon"));
    QFormLayout *weaponLayout = FormLayout(panelWeapon);
    weaponLayout->setContentsMargins(0, 0, 0, 0);
    eRange = NumberEdit(QStringLiteral("eRange"), MaxStatistic);
    AddRow(weaponLayout, tr("Range"), eRange);
    eAmmo = NumberEdit(QStringLiteral("eAmmo"), MaxStatistic);
    AddRow(weaponLayout, tr("Consumed Ammo"), eAmmo);
    propsLayout->addWidget(panelWeapon);
    // The three parts' labels in one column, as if they were one form.
    QList<QWidget *> labels;
    // Every label of the three parts gets the widest one's width as its minimum: labels of 60 and
    // 95 pixels both become at least 95.
    int labelWidth = 0;
    for (QFormLayout *layout : {commonLayout, armorLayout, weaponLayout})
        for (int row = 0; row < layout->rowCount(); ++row)
            if (QLayoutItem *label = layout->itemAt(row, QFormLayout::LabelRole)) {
                labels.append(label->widget());
                labelWidth = std::max(labelWidth, label->widget()->sizeHint().width());
            }
    for (QWidget *label : labels)
        label->setMinimumWidth(labelWidth);
    fieldsLayout->addWidget(grpProps);
    // The stretch keeps the groups at the top of the scroll area.
    fieldsLayout->addStretch(1);
    scrollItem->setWidget(fields);
    scrollItem->setMinimumWidth(300);
    rightLayout->addWidget(scrollItem, 3);

    // "&&" shows one ampersand in the title.
    grpFractions = new QGroupBox(tr("Factions && Ideologies"), right);
    grpFractions->setObjectName(QStringLiteral("grpFractions"));
    auto *fractionsLayout = new QVBoxLayout(grpFractions);
    FFractionTrade = new TFractionTradeModel(FData, this);
    treeFractions = new QTreeView(grpFractions);
    treeFractions->setObjectName(QStringLiteral("treeFractions"));
    treeFractions->setAccessibleName(tr("Factions and ideologies"));
    treeFractions->setHeaderHidden(true);
    treeFractions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    treeFractions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeFractions->setUniformRowHeights(true);
    treeFractions->header()->setAccessibleName(tr("Factions and ideologies columns"));
    treeFractions->setModel(FFractionTrade);
    fractionsLayout->addWidget(treeFractions);
    // Fields, factions and traders share the right side's width 3 : 2 : 2.
    rightLayout->addWidget(grpFractions, 2);

    grpTraders = new QGroupBox(tr("Traders"), right);
    grpTraders->setObjectName(QStringLiteral("grpTraders"));
    auto *tradersLayout = new QVBoxLayout(grpTraders);
    FTraderTrade = new TTraderTradeModel(FData, this);
    listTraders = new QListView(grpTraders);
    listTraders->setObjectName(QStringLiteral("listTraders"));
    listTraders->setAccessibleName(tr("Traders"));
    listTraders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listTraders->setUniformItemSizes(true);
    listTraders->setModel(FTraderTrade);
    // A check the models could not write is shown; they keep the flags as they are.
    connect(FFractionTrade, &TFractionTradeModel::editFailed, this, &TItemEditorForm::TradeEditFailed);
    connect(FTraderTrade, &TTraderTradeModel::editFailed, this, &TItemEditorForm::TradeEditFailed);
    // Each reset, as when another scenario is loaded, refits the lists; the call below fits the
    // first contents.
    connect(FFractionTrade, &QAbstractItemModel::modelReset, this, &TItemEditorForm::FitTradeLists);
    connect(FTraderTrade, &QAbstractItemModel::modelReset, this, &TItemEditorForm::FitTradeLists);
    FitTradeLists();
    tradersLayout->addWidget(listTraders);
    rightLayout->addWidget(grpTraders, 2);

    splitter->addWidget(left);
    splitter->addWidget(right);
    // Extra width goes 2 : 3 to the list and the details.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // 420 + 662 = 1082, the width the constructor gives the window.
    splitter->setSizes({420, 662});

    statusBar()->setObjectName(QStringLiteral("sbItems"));

    // Tab order: the list, the fields top to bottom, the trade tables.
    const QList<QWidget *> order {edtFilter, lvItems,    cbGroup, eName, mDesc,          selectCategory,
                                  eImageMain, ePrice,    trackLevel, ePVP, ePVM,         eRadProtection,
                                  eWeight,    eRange,    eAmmo,   treeFractions, listTraders};
    // Chained in pairs: each control's Tab goes to the next one in the list.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TItemEditorForm::CreateBindings()
{
    TBindSourceAdapter &items = FData.pbsProductInfo;
    // The four fields several items can be set to at once; WriteField and ShowSelection treat only
    // these as shared, and the array below takes them by index.
    FSharedLinks = {
        BindComboBox(cbGroup, items, QStringLiteral("Group"), TComboValue::Index),
        BindComboBox(selectCategory, items, QStringLiteral("Category"), TComboValue::Text),
        BindSpinBox(ePrice, items, QStringLiteral("Cost")),
        BindSlider(trackLevel, items, QStringLiteral("Level")),
    };
    // Holds every link, the shared ones included, so each gets the history writer.
    TFieldLink *links[] = {
        FSharedLinks[0],
        BindLineEdit(eName, items, QStringLiteral("Title")),
        BindPlainTextEdit(mDesc, items, QStringLiteral("Description")),
        FSharedLinks[1],
        BindLineEdit(eImageMain, items, QStringLiteral("ImageSource"), TEditWrite::OnLeave),
        FSharedLinks[2],
        FSharedLinks[3],
        BindSpinBox(ePVP, items, QStringLiteral("PVP")),
        BindSpinBox(ePVM, items, QStringLiteral("PVM")),
        BindSpinBox(eRadProtection, items, QStringLiteral("AntiRad")),
        BindSpinBox(eWeight, items, QStringLiteral("Mass")),
        BindSpinBox(eRange, items, QStringLiteral("Range")),
        BindSpinBox(eAmmo, items, QStringLiteral("Consum")),
    };
    // Every field edit is a step of the edit history.
    for (TFieldLink *link : links)
        link->SetWriter([this, field = link->Field()](const QVariant &AValue) { return WriteField(field, AValue); });
    // A category typed for several items is written when it is left (each
    // key would be a step of its own); one of the list is written at once.
    FSharedLinks[1]->SetWriter([this](const QVariant &AValue) {
        // Typing a text not in the list for several items writes nothing yet; a listed category,
        // matched ignoring case, is written at once.
        if (FShowingSeveral && selectCategory->lineEdit()->hasFocus() &&
            selectCategory->findText(AValue.toString(), Qt::MatchFixedString) < 0)
            return QString();
        return WriteField(QStringLiteral("Category"), AValue);
    });
    connect(selectCategory->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // The typed category for several items is written here, as one step.
        if (FShowingSeveral && !selectCategory->currentText().isEmpty())
            WriteField(QStringLiteral("Category"), selectCategory->currentText());
    });
}

QString TItemEditorForm::WriteField(const QString &AField, const QVariant &AValue)
{
    const QStringList items = SelectedItems();
    const bool shared = std::any_of(FSharedLinks.cbegin(), FSharedLinks.cend(), [&](const TFieldLink *ALink) {
        return ALink->Field().compare(AField, Qt::CaseInsensitive) == 0;
    });
    // One item, or a field that is not shared: a single command.
    if (items.size() < 2 || !shared)
        return FData.History().Push(new TSetItemFieldCommand(FData, AField, AValue));
    // The slider's place below its range stands for levels that differ.
    if (AField.compare(QLatin1String("Level"), Qt::CaseInsensitive) == 0 && ShowsMixed(trackLevel) &&
        trackLevel->value() == trackLevel->minimum())
        return QString();
    // The field's caption names the undo step, with the raw field name when the table lacks it.
    const TBindFieldTable::TField *field = FData.pbsProductInfo.Fields().Find(AField);
    // One command per selected item, made by the factory, pushed under one undo text.
    return PushForItems(FData, items,
                        EditorTexts::UndoItemsField(field ? field->Caption() : AField, int(items.size())),
                        [&] { return new TSetItemFieldCommand(FData, AField, AValue); });
}

std::optional<QString> TItemEditorForm::AskIdentificator(const QString &ADefault)
{
    QString text = ADefault;
    // Asked again after each refusal, with the refused name filled in.
    for (;;) {
        const std::optional<QString> answer = UserDialogs().AskText(this, tr(NewItemCaption), tr(NewItemPrompt), text);
        if (!answer)
            return std::nullopt;
        // Spaces around a name would end up around a file name.
        const QString name = answer->trimmed();
        // An empty or blank answer counts as Cancel.
        if (name.isEmpty())
            return std::nullopt;
        // An empty text from the check means the name is accepted.
        const QString problem = FData.CheckNewProductName(name);
        if (problem.isEmpty())
            return name;
        UserDialogs().Warn(this, tr(NewItemCaption), problem);
        text = name;
    }
}

int TItemEditorForm::CurrentListRow() const
{
    const QModelIndex current = lvItems->selectionModel()->currentIndex();
    // -1 with no current row; the row is the view's, not mapped to the adapter.
    return current.isValid() ? current.row() : -1;
}

QStringList TItemEditorForm::SelectedItems() const
{
    QList<int> rows;
    for (const QModelIndex &index : lvItems->selectionModel()->selectedRows())
        rows.append(FSortedItems ? FSortedItems->mapToSource(index).row() : index.row());
    // Adapter rows, sorted, so the identifiers come in catalogue order whatever the view's sort.
    std::sort(rows.begin(), rows.end());
    QStringList items;
    for (int row : std::as_const(rows))
        if (const auto *item = static_cast<const TGoodsInfo *>(FData.pbsProductInfo.ItemAt(row)))
            items.append(item->FIdentificator);
    return items;
}

QString TItemEditorForm::NeighbourOfSelection() const
{
    // The first row left below the first one selected, else the nearest above it.
    const QAbstractItemModel *model = lvItems->model();
    const QItemSelectionModel *selection = lvItems->selectionModel();
    // With nothing selected, first is the row count: the first loop runs zero times and the second
    // returns the last row, or an empty text with no rows.
    int first = model->rowCount();
    for (const QModelIndex &index : selection->selectedRows())
        first = std::min(first, index.row());
    // Rows of the view, so below and above follow its order; the value is column 0's text, which
    // DeleteItem passes to FocusItem.
    for (int row = first + 1; row < model->rowCount(); ++row)
        if (!selection->isRowSelected(row))
            return model->index(row, 0).data().toString();
    for (int row = first - 1; row >= 0; --row)
        if (!selection->isRowSelected(row))
            return model->index(row, 0).data().toString();
    return QString();
}

void TItemEditorForm::StepMade(int AIndex)
{
    const QUndoStack &stack = FData.History().Stack();
    // An undo from 5 to 4 names command 4, the one undone; a redo from 4 to 5 and a push from 5 to
    // 6 name 4 and 5, the ones done.
    const QStringList items = TItemCommand::ItemsOf(stack.command(AIndex < FStackIndex ? AIndex : AIndex - 1));
    // Kept to tell an undo from a redo or push at the next change.
    FStackIndex = AIndex;
    // Queued: the list first follows the item the step left current.
    if (items.size() > 1)
        QMetaObject::invokeMethod(this, [this, items] { SelectItems(items); }, Qt::QueuedConnection);
}

void TItemEditorForm::SelectItems(const QStringList &AItems)
{
    const TScenarioInfo *scenario = FData.Scenario();
    QItemSelection selection;
    for (const QString &identificator : AItems) {
        const TGoodsInfo *item = scenario ? scenario->FindGoods(identificator) : nullptr;
        const int row = item ? FData.pbsProductInfo.RowOf(item) : -1;
        // Items gone from the scenario, or whose row lies beyond the list's rows, are skipped.
        if (row < 0 || row >= FItemsModel->rowCount())
            continue;
        // Adapter rows go through the proxy when the list is sorted.
        const QModelIndex index = FSortedItems ? FSortedItems->mapFromSource(FItemsModel->index(row, 0))
                                               : FItemsModel->index(row, 0);
        selection.select(index, index);
    }
    // With none left, the list's selection stays as it was.
    if (!selection.isEmpty())
        lvItems->selectionModel()->select(selection,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TItemEditorForm::ShowSelection()
{
    const QStringList items = SelectedItems();
    const bool several = items.size() > 1;
    // The one row left of several is the item the fields show.
    if (items.size() == 1 && FData.ProductInfo() && FData.ProductInfo()->FIdentificator != items.first())
        TItemEdits::FocusItem(FData, items.first());
    // The trade tables take every selected item, one or many.
    FFractionTrade->SetItems(items);
    FTraderTrade->SetItems(items);
    // The fields of one item at a time are closed, and shown anew by their
    // links once one item is selected again.
    for (QWidget *control : std::initializer_list<QWidget *> {eName, mDesc, eImageMain, ePVP, ePVM, eRadProtection,
                                                               eWeight, eRange, eAmmo}) {
        if (several)
            control->setEnabled(false);
        else if (FShowingSeveral)
            for (TFieldLink *link : control->findChildren<TFieldLink *>(Qt::FindDirectChildrenOnly))
                link->Refresh();
    }
    aChoosePicture->setEnabled(!several);
    // Set after the loop above, which needs the previous value to know whether to refresh.
    FShowingSeveral = several;

    QVector<const TGoodsInfo *> goods;
    // Filled only for several: with one item, or none, nothing counts as mixed.
    if (several && FData.Scenario())
        for (const QString &identificator : items)
            if (const TGoodsInfo *item = FData.Scenario()->FindGoods(identificator))
                goods.append(item);
    // Each shared control shows, for several items, whether their values differ.
    for (TFieldLink *link : std::as_const(FSharedLinks)) {
        const TBindFieldTable::TField *field = FData.pbsProductInfo.Fields().Find(link->Field());
        bool mixed = false;
        for (const TGoodsInfo *item : std::as_const(goods))
            mixed = mixed || (field && field->Get(item) != field->Get(goods.first()));
        auto *control = static_cast<QWidget *>(link->parent());
        // Read before the change: a control that stops being mixed is refreshed to show the shared
        // value.
        const bool wasMixed = ShowsMixed(control);
        if (control == ePrice) {
            ePrice->SetMixed(mixed);
            // Typed digits for several items are one step when the number is done.
            ePrice->setKeyboardTracking(!several);
        } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
            ShowMixed(combo, mixed);
        } else if (auto *slider = qobject_cast<QSlider *>(control)) {
            ShowMixed(slider, mixed);
        }
        if (wasMixed && !mixed)
            link->Refresh();
    }
}

void TItemEditorForm::edtFilterChange(const QString &AText)
{
    // Rows leave and come under the view's current one: the list's own
    // moves of its current row are not the user's choice.
    FShowingCurrent = true;
    // Clears FShowingCurrent on leaving, also when SetItemsFilter throws.
    struct TDone {
        bool &Flag;
        ~TDone() { Flag = false; }
    } done {FShowingCurrent};
    // The data keeps the filter; the current row is then brought back into view.
    FData.SetItemsFilter(AText);
    ShowCurrentInList();
}

void TItemEditorForm::ProjectLoaded()
{
    ScheduleChecks();
}

void TItemEditorForm::FitTradeLists()
{
    // Another scenario's factions, ideologies and traders: every name readable in full.
    treeFractions->expandAll();
    // An empty model leaves the group's width as it is.
    if (FFractionTrade->rowCount() > 0) {
        // Column 0 is fitted after expanding, so its width counts the child rows' lines too.
        treeFractions->resizeColumnToContents(0);
        FitToLines(grpFractions, treeFractions, treeFractions->columnWidth(0));
    }
    if (FTraderTrade->rowCount() > 0)
        FitToLines(grpTraders, listTraders, static_cast<QAbstractItemView *>(listTraders)->sizeHintForColumn(0));
}

void TItemEditorForm::ScheduleChecks()
{
    // From another thread the call is posted to the window's, so FChecksScheduled is only ever
    // touched on the window's thread.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { ScheduleChecks(); }, Qt::QueuedConnection);
        return;
    }
    // However many events come in one turn, one pass runs.
    if (FChecksScheduled)
        return;
    FChecksScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so an event raised during the pass schedules another.
            FChecksScheduled = false;
            GoodsOpenClose();
            GoodsScroll();
        },
        Qt::QueuedConnection);
}

void TItemEditorForm::GoodsOpenClose()
{
    // A closed adapter disables the group, category and trade controls.
    const bool active = FData.pbsProductInfo.Active();
    for (QWidget *control : std::initializer_list<QWidget *> {cbGroup, selectCategory, treeFractions, listTraders})
        control->setEnabled(active);
    // Adding needs a loaded project with a scenario, whatever the adapter's state.
    aAddItem->setEnabled(FData.IsProjectLoaded() && FData.Scenario() != nullptr);
}

void TItemEditorForm::GoodsScroll()
{
    const bool current = FData.ProductInfo() != nullptr;
    // The group's title is the current item's identifier, empty with none.
    grpItem->setTitle(current ? FData.pbsProductInfo.GetField(QStringLiteral("Identificator")).toString()
                              : QString());
    actionDeleteItem->setEnabled(current);
    actionDuplicate->setEnabled(current);
    // The list follows the adapter before ShowSelection reads the selected rows from it.
    ShowCurrentInList();
    ShowPicture(current ? FData.pbsProductInfo.GetField(QStringLiteral("ImageSource")).toString() : QString());
    UpdatePanels();
    ShowSelection();
}

void TItemEditorForm::ShowPicture(const QString &AName)
{
    imageMain->ShowName(AName);
}

void TItemEditorForm::eImageMainRightButtonClick()
{
    // Only for one current item; with several the action is disabled too, in ShowSelection.
    if (FData.ProductInfo() == nullptr || FShowingSeveral)
        return;
    const std::optional<QString> chosen = UserDialogs().ChoosePicture(this, eImageMain->text());
    if (!chosen)
        return;
    eImageMain->setText(*chosen);
    // setText raises no textEdited: Left writes the name now as leaving the field would, and the
    // preview is updated by hand.
    for (TFieldLink *link : eImageMain->findChildren<TFieldLink *>(Qt::FindDirectChildrenOnly))
        link->Left();
    ShowPicture(*chosen);
}

void TItemEditorForm::UseSortingProxy()
{
    // The view sorts the proxy by its header's column as it takes it; the
    // header keeps its sections' sizes and the current item stays current.
    FShowingCurrent = true;
    // Made only now: until then it would follow every filter key unseen.
    FSortedItems = new QSortFilterProxyModel(this);
    // With case ignored, "axe" sorts before "Bow".
    FSortedItems->setSourceModel(FItemsModel);
    FSortedItems->setSortCaseSensitivity(Qt::CaseInsensitive);
    // setModel gives the view a new selection model, hence the connections made again.
    lvItems->setModel(FSortedItems);
    connect(lvItems->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TItemEditorForm::ListCurrentChanged);
    connect(lvItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TItemEditorForm::ScheduleChecks);
    // Ends with FShowingCurrent false again.
    ShowCurrentInList();
}

void TItemEditorForm::ShowCurrentInList()
{
    FShowingCurrent = true;
    const TBindSourceAdapter &items = FData.pbsProductInfo;
    // An item index past the model's rows gives no index, and the selection is cleared below.
    const QModelIndex source = items.Current() && items.ItemIndex() < FItemsModel->rowCount()
                                   ? FItemsModel->index(items.ItemIndex(), 0)
                                   : QModelIndex();
    // Mapped into the proxy when the list is sorted.
    const QModelIndex index = FSortedItems ? FSortedItems->mapFromSource(source) : source;
    QItemSelectionModel *selection = lvItems->selectionModel();
    if (index.isValid()) {
        // Rows selected with the current one stay so; with none, it is selected.
        if (selection->currentIndex() != index || !selection->hasSelection())
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Scrolled to even when already current, so the row is in view after a filter key.
        lvItems->scrollTo(index);
    } else {
        // No current item: nothing is selected in the list.
        selection->clear();
    }
    FShowingCurrent = false;
}

void TItemEditorForm::ListCurrentChanged()
{
    // The window's own moves (ShowCurrentInList, a filter key, the proxy's arrival) stay out of
    // the adapter.
    if (FShowingCurrent)
        return;
    const QModelIndex current = lvItems->selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    const int row = FSortedItems ? FSortedItems->mapToSource(current).row() : current.row();
    // Set only when it differs.
    if (row != FData.pbsProductInfo.ItemIndex())
        FData.pbsProductInfo.SetItemIndex(row);
}

void TItemEditorForm::UpdatePanels()
{
    const TBindSourceAdapter &items = FData.pbsProductInfo;
    // Properties show for the ammunition group only; inside them the weapon and armor parts show
    // by category, ignoring case.
    const bool ammunition = items.Current() && items.GetField(QStringLiteral("Group")).toInt() == gtAmmunition;
    const QString category = items.Current() ? items.GetField(QStringLiteral("Category")).toString() : QString();
    grpProps->setVisible(ammunition);
    panelWeapon->setVisible(category.compare(QLatin1String("Weapon"), Qt::CaseInsensitive) == 0);
    panelArmor->setVisible(category.compare(QLatin1String("Armor"), Qt::CaseInsensitive) == 0);
}

void TItemEditorForm::TradeEditFailed(std::exception_ptr AError)
{
    // The exception raised while writing a check, shown under the window's title.
    ShowException(this, windowTitle(), AError);
}

void TItemEditorForm::FinishTyping()
{
    // A value written on leave, such as the picture name, reaches the item before the add,
    // duplicate or delete command runs.
    if (QWidget *focus = focusWidget())
        for (TFieldLink *link : focus->findChildren<TFieldLink *>(Qt::FindDirectChildrenOnly))
            link->Left();
}

void TItemEditorForm::AddItem()
{
    FinishTyping();
    const std::optional<QString> name = AskIdentificator(QString());
    if (!name)
        return;
    try {
        FData.History().Push(new TAddItemCommand(FData, *name));
    } catch (...) {
        // A refused add is shown and the focus stays where it was.
        ShowException(this, windowTitle(), std::current_exception());
        return;
    }
    // The new item's name is selected, to be typed over.
    eName->setFocus();
    eName->selectAll();
}

void TItemEditorForm::DuplicateItem()
{
    FinishTyping();
    // Nothing to copy without a current item.
    if (FData.ProductInfo() == nullptr)
        return;
    const QString source = FData.pbsProductInfo.GetField(QStringLiteral("Identificator")).toString();
    // Suggests the source's ID with "_" added: "Knife" gives "Knife_".
    const std::optional<QString> name = AskIdentificator(source + QLatin1Char('_'));
    if (!name)
        return;
    try {
        FData.History().Push(new TDuplicateItemCommand(FData, *name));
    } catch (...) {
        ShowException(this, windowTitle(), std::current_exception());
        return;
    }
    eName->setFocus();
    eName->selectAll();
}

void TItemEditorForm::DeleteItem()
{
    FinishTyping();
    const QStringList items = SelectedItems();
    try {
        // None or one selected: one delete command, without a question.
        if (items.size() < 2) {
            FData.History().Push(new TDeleteItemCommand(FData));
            return;
        }
        const int count = int(items.size());
        // %n picks the plural form for count.
        if (UserDialogs().Ask(this, windowTitle(), tr("Delete the %n selected items?", nullptr, count), false) !=
            TAnswer::Yes)
            return;
        // Taken before the delete, while the rows are still selected.
        const QString neighbour = NeighbourOfSelection();
        const QString refusal = PushForItems(FData, items, EditorTexts::UndoDeleteItems(count),
                                             [this] { return new TDeleteItemCommand(FData); });
        // A refusal is shown; otherwise the nearest unselected row found before the delete becomes
        // current.
        if (!refusal.isEmpty())
            UserDialogs().Warn(this, windowTitle(), refusal);
        else if (!neighbour.isEmpty())
            TItemEdits::FocusItem(FData, neighbour);
    } catch (...) {
        // Any exception of the deletes is shown under the window's title.
        ShowException(this, windowTitle(), std::current_exception());
    }
}
