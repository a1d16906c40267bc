/*
 * A dockable panel that edits the current zone of TMainData: each control is tied by a field link
 * to one field of the zone's data sources, and every write goes into the edit history as a
 * command, emitting zoneEdited when accepted. Once SetSelection hands it a TZoneSelection holding
 * several zones, writes go to every selected zone through WriteAll or TZonesEdits::SetOwner, and
 * ShowSelection overlays the controls with the value all zones share or a blank "mixed" state.
 * Source events call ShowZone for the current zone's caption, artifact boxes and picture, and
 * queue one ShowSelection after a burst of changes. The panel's visibility follows the checkable
 * FZoneInfo action in both directions.
 */
#include "windows/TfTerritorySettings.h"

#include "editor/EditHistory.h"
#include "editor/ZoneCommands.h"
#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/ZoneEdits.h"
#include "editor/ZoneSelection.h"
#include "support/Exceptions.h"
#include "support/MainThread.h"
#include "windows/Accessibility.h"
#include "windows/FieldLinks.h"
#include "windows/PicturePreview.h"
#include "windows/UserDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWheelEvent>

QString TfTerritorySettings::Caption()
{
    return tr("Territory settings");
}

namespace {

// Upper bound of every count box.
constexpr int MaxCount = 99999;
// The wheel's delta (120 a notch) over this is the pixels scrolled.
constexpr int WheelDivisor = 20;

// Group caption prefix; ShowZone appends the zone's ID to it.
QString ZoneCaption()
{
    return TfTerritorySettings::tr("Территория ");
}

// A count that can show no number: the zones selected differ in it.
class TCountSpin : public QSpinBox
{
public:
    // The minimum doubles as the state, -1 while mixed and 0 otherwise, so a repeated call changes
    // nothing. The suffix is set aside while mixed so the empty box shows only the hint; the
    // activity box's " %" comes back once the zones agree.
    void SetMixed(bool AMixed, const QString &AHint)
    {
        if (AMixed == (minimum() < 0))
            return;
        if (AMixed) {
            FSuffix = suffix();
            setSuffix(QString());
        } else {
            setSuffix(FSuffix);
        }
        setMinimum(AMixed ? -1 : 0);
        lineEdit()->setPlaceholderText(AMixed ? AHint : QString());
    }

protected:
    // Negative values, reachable only while mixed, show as empty text.
    QString textFromValue(int AValue) const override { return AValue < 0 ? QString() : QSpinBox::textFromValue(AValue); }

private:
    QString FSuffix;
};

QSpinBox *NewSpin(const char *AName, int AMaximum)
{
    // Handed out as a QSpinBox but still a TCountSpin, which ShowSelection recognises again.
    auto *spin = new TCountSpin;
    spin->setObjectName(QLatin1String(AName));
    spin->setRange(0, AMaximum);
    // The wheel scrolls the panel unless the box has the focus.
    spin->setFocusPolicy(Qt::StrongFocus);
    return spin;
}

// A list narrower than its longest entries (the open list shows them
// whole): the closed box names its whole entry in its hint.
class TNarrowList : public QComboBox
{
public:
    bool event(QEvent *AEvent) override
    {
        // The hint is the current entry's full text; with no entry the usual tool tip handling
        // applies.
        if (AEvent->type() == QEvent::ToolTip && !currentText().isEmpty()) {
            QToolTip::showText(static_cast<QHelpEvent *>(AEvent)->globalPos(), currentText(), this);
            return true;
        }
        return QComboBox::event(AEvent);
    }
};

QComboBox *NewList(const char *AName, int ARows)
{
    auto *combo = new TNarrowList;
    combo->setObjectName(QLatin1String(AName));
    combo->setMaxVisibleItems(ARows);
    combo->setFocusPolicy(Qt::StrongFocus);
    // Long titles must not widen the panel.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ten characters are kept as the width whatever the entries are.
    combo->setMinimumContentsLength(10);
    return combo;
}

QLabel *NewLabel(const QString &AText, QWidget *ABuddy)
{
    auto *label = new QLabel(AText);
    label->setBuddy(ABuddy);
    return label;
}

// Four counts of a group, one per rank, each named after its group as well
// (three groups have the same four labels).
void AddRanks(QFormLayout *ALayout, const QString &AGroup, std::initializer_list<QSpinBox *> ASpins)
{
    // Four names, so each call passes four spins in rank order; the names are marked for
    // translation here and translated in this class's context when used.
    static const char *const Ranks[] = {
        QT_TRANSLATE_NOOP("TfTerritorySettings", "Novice"), QT_TRANSLATE_NOOP("TfTerritorySettings", "Skilled"),
        QT_TRANSLATE_NOOP("TfTerritorySettings", "Veteran"), QT_TRANSLATE_NOOP("TfTerritorySettings", "Master")};
    int rank = 0;
    for (QSpinBox *spin : ASpins) {
        const QString text = TfTerritorySettings::tr(Ranks[rank++]);
        // e.g. "Units Novice", so the three groups' same-labelled boxes are told apart by screen
        // readers.
        spin->setAccessibleName(AGroup + QLatin1Char(' ') + text);
        ALayout->addRow(NewLabel(text, spin), spin);
    }
}

QFormLayout *NewForm(QGroupBox *AGroup)
{
    auto *form = new QFormLayout(AGroup);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return form;
}

QGroupBox *NewGroup(const char *AName, const QString &ATitle)
{
    auto *group = new QGroupBox(ATitle);
    group->setObjectName(QLatin1String(AName));
    // A maximum height keeps each group at its natural height; the column's closing stretch takes
    // the spare space.
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return group;
}

} // namespace

TfTerritorySettings::TfTerritorySettings(TMainData &AData, QAction *AZoneInfo, QWidget *AParent)
    : QDockWidget(Caption(), AParent)
    , FData(AData)
    , FZoneInfo(AZoneInfo)
{
    setObjectName(QStringLiteral("TfTerritorySettings"));
    setAccessibleName(Caption());
    // Controls must exist before the links bind to them; ShowZone runs after both so the caption,
    // boxes and picture match the zone current at creation.
    CreateControls();
    CreateBindings();
    // Checking the action shows the panel and brings it to the front; unchecking hides it.
    if (FZoneInfo)
        connect(FZoneInfo, &QAction::toggled, this, [this](bool AChecked) {
            setVisible(AChecked);
            if (AChecked)
                raise();
        });
    ShowZone();
    // Tests and automation find the controls by these names.
    SetObjectNames({
        {ScrollBox, "ScrollBox"},
        {grpZone, "grpZone"},
        {grpUnits, "grpUnits"},
        {grpMutans, "grpMutans"},
        {grpRecruits, "grpRecruits"},
        {grpSpawnsArtifacts, "grpSpawnsArtifacts"},
        {eName, "eName"},
        {eLocation, "eLocation"},
        {imageMain, "imageMain"},
        {eImageMain, "eImageMain"},
        {btnImageMain, "btnImageMain"},
        {eTerrainType, "eTerrainType"},
        {cbOwner, "cbOwner"},
        {eUnitsNovice, "eUnitsNovice"},
        {eUnitsSkilled, "eUnitsSkilled"},
        {eUnitsVeteran, "eUnitsVeteran"},
        {eUnitsMaster, "eUnitsMaster"},
        {eMutantsNovice, "eMutantsNovice"},
        {eMutantsSkilled, "eMutantsSkilled"},
        {eMutantsVeteran, "eMutantsVeteran"},
        {eMutantsMaster, "eMutantsMaster"},
        {trackMutantActivity, "trackMutantActivity"},
        {eMutantActivity, "eMutantActivity"},
        {eUnitsToBlockMutants, "eUnitsToBlockMutants"},
        {eNovice, "eNovice"},
        {eSkilled, "eSkilled"},
        {eVeteran, "eVeteran"},
        {eMaster, "eMaster"},
        {checkCheap, "checkCheap"},
        {checkExpensive, "checkExpensive"},
        {checkRare, "checkRare"},
    });
}

TfTerritorySettings::~TfTerritorySettings() = default;

QSize TfTerritorySettings::sizeHint() const
{
    // A fixed preferred size, whatever the content's own hint.
    return QSize(311, 671);
}

void TfTerritorySettings::CreateControls()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pnlContent"));
    auto *column = new QVBoxLayout(content);

    grpZone = NewGroup("grpZone", ZoneCaption());
    QFormLayout *zone = NewForm(grpZone);
    eName = new QLineEdit;
    eName->setObjectName(QStringLiteral("eName"));
    zone->addRow(NewLabel(tr("Name"), eName), eName);
    // Twenty entries visible when the list is open; the owner list below shows ten.
    eLocation = NewList("eLocation", 20);
    zone->addRow(NewLabel(tr("Location"), eLocation), eLocation);
    imageMain = new TPicturePreview;
    imageMain->setObjectName(QStringLiteral("imageMain"));
    imageMain->setAccessibleName(tr("Zone picture"));
    imageMain->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A fixed height: pictures of any size are fitted into 128 pixels, keeping the panel's layout
    // steady.
    imageMain->setFixedHeight(128);
    imageMain->setMinimumWidth(256);
    imageMain->setAlignment(Qt::AlignCenter);
    zone->addRow(imageMain);
    eImageMain = new QLineEdit;
    eImageMain->setObjectName(QStringLiteral("eImageMain"));
    eImageMain->setAccessibleName(tr("Picture"));
    btnImageMain = new QToolButton;
    btnImageMain->setObjectName(QStringLiteral("btnImageMain"));
    btnImageMain->setText(QStringLiteral("..."));
    btnImageMain->setAccessibleName(tr("Choose picture"));
    btnImageMain->setToolTip(tr("Choose the zone's picture"));
    auto *picture = new QHBoxLayout;
    picture->setSpacing(2);
    picture->addWidget(eImageMain, 1);
    picture->addWidget(btnImageMain);
    zone->addRow(picture);
    eTerrainType = NewList("eTerrainType", 20);
    zone->addRow(NewLabel(tr("Terrain Type"), eTerrainType), eTerrainType);

    grpUnits = NewGroup("grpUnits", tr("Units"));
    QFormLayout *units = NewForm(grpUnits);
    cbOwner = NewList("cbOwner", 10);
    units->addRow(NewLabel(tr("Controlled by"), cbOwner), cbOwner);
    eUnitsNovice = NewSpin("eUnitsNovice", MaxCount);
    eUnitsSkilled = NewSpin("eUnitsSkilled", MaxCount);
    eUnitsVeteran = NewSpin("eUnitsVeteran", MaxCount);
    eUnitsMaster = NewSpin("eUnitsMaster", MaxCount);
    AddRanks(units, tr("Units"), {eUnitsNovice, eUnitsSkilled, eUnitsVeteran, eUnitsMaster});

    grpMutans = NewGroup("grpMutans", tr("Mutants"));
    QFormLayout *mutants = NewForm(grpMutans);
    eMutantsNovice = NewSpin("eMutantsNovice", MaxCount);
    eMutantsSkilled = NewSpin("eMutantsSkilled", MaxCount);
    eMutantsVeteran = NewSpin("eMutantsVeteran", MaxCount);
    eMutantsMaster = NewSpin("eMutantsMaster", MaxCount);
    AddRanks(mutants, tr("Mutants"), {eMutantsNovice, eMutantsSkilled, eMutantsVeteran, eMutantsMaster});
    trackMutantActivity = new QSlider(Qt::Horizontal);
    trackMutantActivity->setObjectName(QStringLiteral("trackMutantActivity"));
    trackMutantActivity->setRange(0, 100);
    trackMutantActivity->setPageStep(5);
    trackMutantActivity->setTickInterval(10);
    trackMutantActivity->setTickPosition(QSlider::TicksBelow);
    const QString activityHint = tr("Starting activity of the mutants in the zone");
    trackMutantActivity->setToolTip(activityHint);
    trackMutantActivity->setAccessibleDescription(activityHint);
    trackMutantActivity->setFocusPolicy(Qt::StrongFocus);
    // Bound to the same field as the slider, so either control edits it and both show it.
    eMutantActivity = NewSpin("eMutantActivity", 100);
    eMutantActivity->setToolTip(trackMutantActivity->toolTip());
    eMutantActivity->setAccessibleDescription(activityHint);
    eMutantActivity->setAccessibleName(tr("Activity, percent"));
    eMutantActivity->setSuffix(QStringLiteral(" %"));
    // The slider gets the group's whole width: a hundred positions with their ticks.
    mutants->addRow(NewLabel(tr("Activity"), trackMutantActivity), eMutantActivity);
    mutants->addRow(trackMutantActivity);
    // The slider's position shown below it while it is dragged.
    connect(trackMutantActivity, &QSlider::sliderMoved, this, [this](int AValue) {
        // A style option built like the slider's own, but at AValue, yields the handle's rectangle
        // at that position; the tip appears under the handle's centre at the slider's bottom edge.
        QStyleOptionSlider option;
        option.initFrom(trackMutantActivity);
        option.orientation = trackMutantActivity->orientation();
        option.minimum = trackMutantActivity->minimum();
        option.maximum = trackMutantActivity->maximum();
        option.sliderPosition = AValue;
        option.sliderValue = AValue;
        option.tickPosition = trackMutantActivity->tickPosition();
        const QRect handle = trackMutantActivity->style()->subControlRect(QStyle::CC_Slider, &option,
                                                                          QStyle::SC_SliderHandle, trackMutantActivity);
        QToolTip::showText(trackMutantActivity->mapToGlobal(QPoint(handle.center().x(), trackMutantActivity->height())),
                           QString::number(AValue), trackMutantActivity);
    });
    eUnitsToBlockMutants = NewSpin("eUnitsToBlockMutants", MaxCount);
    const QString unitsToBlockHint = tr("Number of units the faction needs to block mutant activity in the zone");
    eUnitsToBlockMutants->setToolTip(unitsToBlockHint);
    eUnitsToBlockMutants->setAccessibleDescription(unitsToBlockHint);
    mutants->addRow(NewLabel(tr("Units to stop mutants"), eUnitsToBlockMutants), eUnitsToBlockMutants);

    grpRecruits = NewGroup("grpRecruits", tr("Recruits"));
    QFormLayout *recruits = NewForm(grpRecruits);
    eNovice = NewSpin("eNovice", MaxCount);
    eSkilled = NewSpin("eSkilled", MaxCount);
    eVeteran = NewSpin("eVeteran", MaxCount);
    eMaster = NewSpin("eMaster", MaxCount);
    AddRanks(recruits, tr("Recruits"), {eNovice, eSkilled, eVeteran, eMaster});

    grpSpawnsArtifacts = NewGroup("grpSpawnsArtifacts", tr("Spawned Artifacts"));
    auto *artifacts = new QHBoxLayout(grpSpawnsArtifacts);
    checkCheap = new QCheckBox(tr("Cheap"));
    checkCheap->setObjectName(QStringLiteral("checkCheap"));
    checkExpensive = new QCheckBox(tr("Expensive"));
    checkExpensive->setObjectName(QStringLiteral("checkExpensive"));
    checkRare = new QCheckBox(tr("Rare"));
    checkRare->setObjectName(QStringLiteral("checkRare"));
    // bit takes 1, 2 and 4 for Cheap, Expensive and Rare, the bits of a zone's artifact mask; each
    // lambda keeps its own copy.
    int bit = 1;
    for (QCheckBox *box : {checkCheap, checkExpensive, checkRare}) {
        // Disabled until ShowZone finds a current zone.
        box->setEnabled(false);
        artifacts->addWidget(box);
        // Not toggled: a partly checked box (zones that differ) clicked is checked still.
        connect(box, &QCheckBox::stateChanged, this, [this, bit] { checkArtifactClick(bit); });
        bit *= 2;
    }
    artifacts->addStretch(1);

    for (QGroupBox *group : {grpZone, grpUnits, grpMutans, grpRecruits, grpSpawnsArtifacts})
        column->addWidget(group);
    column->addStretch(1);

    ScrollBox = new QScrollArea;
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setAccessibleName(tr("Zone settings"));
    ScrollBox->setWidgetResizable(true);
    // No horizontal scrolling: with widgetResizable the content follows the panel's width and only
    // scrolls vertically.
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->verticalScrollBar()->setTracking(true);
    ScrollBox->setWidget(content);
    setWidget(ScrollBox);

    // Reading order is tab order.
    QWidget *order[] = {eName,          eLocation,       eImageMain,          btnImageMain,    eTerrainType,
                        cbOwner,        eUnitsNovice,    eUnitsSkilled,       eUnitsVeteran,   eUnitsMaster,
                        eMutantsNovice, eMutantsSkilled, eMutantsVeteran,     eMutantsMaster,  trackMutantActivity,
                        eMutantActivity, eUnitsToBlockMutants, eNovice,       eSkilled,        eVeteran,
                        eMaster,        checkCheap,      checkExpensive,      checkRare};
    // Chains each control to the next one in the array.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The wheel scrolls the panel wherever it turns, except over a control
    // that has the focus (which steps its value).
    ScrollBox->viewport()->installEventFilter(this);
    // Only StrongFocus controls are filtered, that is the boxes from NewSpin and NewList and the
    // slider; line edits are left out.
    for (QWidget *control : order)
        if (control->focusPolicy() == Qt::StrongFocus && !qobject_cast<QLineEdit *>(control))
            control->installEventFilter(this);
    NameControls(this);

    // The preview follows each keystroke, before the OnLeave link writes anything.
    connect(eImageMain, &QLineEdit::textChanged, this, &TfTerritorySettings::ShowPicture);
    connect(btnImageMain, &QToolButton::clicked, this, &TfTerritorySettings::eImageMainRightButtonClick);
}

void TfTerritorySettings::CreateBindings()
{
    // Each list entry's label combines title and identificator; the identificator is the value
    // stored in the zone's field.
    const TComboItemText titleAndId = [](const QString &AText, const QString &AValue) {
        return EditorTexts::LabelTitleAndIdentificator(AText, AValue);
    };
    BindComboItems(eLocation, FData.pbsLocation, QStringLiteral("Title"), QStringLiteral("Identificator"), titleAndId);
    BindComboItems(eTerrainType, FData.pbsTypeLand, QStringLiteral("Title"), QStringLiteral("Identificator"),
                   titleAndId);
    BindComboItems(cbOwner, FData.pbsFractionInfo, QStringLiteral("Name"), QStringLiteral("Identificator"),
                   titleAndId);

    Bind(BindLineEdit(eName, FData.pbsZoneInfo, QStringLiteral("Title")));
    Bind(BindComboBox(eLocation, FData.pbsZoneInfo, QStringLiteral("Location")));
    // Written on leaving the field rather than per keystroke; kept so the picture chooser can
    // force the write.
    FImageLink = BindLineEdit(eImageMain, FData.pbsZoneInfo, QStringLiteral("Image"), TEditWrite::OnLeave);
    Bind(FImageLink);
    Bind(BindComboBox(eTerrainType, FData.pbsZoneInfo, QStringLiteral("TerrainType")));
    // The owner link keeps its own writer and so joins FLinks directly, since Bind would replace
    // that writer with Write.
    TFieldLink *owner = BindComboBox(cbOwner, FData.pbsZoneData, QStringLiteral("Owner"));
    owner->SetWriter([this](const QVariant &AValue) { return WriteOwner(AValue); });
    FLinks.push_back(owner);

    // V1 to V4 hold the four ranks in each of the three sources, in the order of the spins.
    const QString ranks[] = {QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"), QStringLiteral("V4")};
    const struct {
        TBindSourceAdapter &Source;
        QSpinBox *Spins[4];
    } counts[] = {
        {FData.pbsZoneDataTroops, {eUnitsNovice, eUnitsSkilled, eUnitsVeteran, eUnitsMaster}},
        {FData.pbsZoneDataMutants, {eMutantsNovice, eMutantsSkilled, eMutantsVeteran, eMutantsMaster}},
        {FData.pbsZoneInfoRecruits, {eNovice, eSkilled, eVeteran, eMaster}},
    };
    for (const auto &group : counts)
        for (int i = 0; i < 4; ++i)
            Bind(BindSpinBox(group.Spins[i], group.Source, ranks[i]));
    Bind(BindSlider(trackMutantActivity, FData.pbsZoneData, QStringLiteral("ActiveMutantsPercent")));
    Bind(BindSpinBox(eMutantActivity, FData.pbsZoneData, QStringLiteral("ActiveMutantsPercent")));
    Bind(BindSpinBox(eUnitsToBlockMutants, FData.pbsZoneData, QStringLiteral("NeedUnitsForBlockUpActiveMutants")));

    // After the links: they show the new zone's values first.
    auto show = [this] {
        // Source events may come from another thread; ShowZone then runs queued on this object's
        // thread.
        if (IsMainThread())
            ShowZone();
        else
            QMetaObject::invokeMethod(this, [this] { ShowZone(); }, Qt::QueuedConnection);
    };
    TBindSourceAdapter &zones = FData.pbsZoneInfo;
    FSubscriptions += zones.AfterScroll.Subscribe(show);
    FSubscriptions += zones.AfterOpen.Subscribe(show);
    FSubscriptions += zones.AfterClose.Subscribe(show);
    FSubscriptions += zones.AfterPost.Subscribe(show);
    // Another zone's change (a script's, a bulk edit's) is not what the panel shows.
    FSubscriptions += zones.RecordChanged.Subscribe([show, &zones](int ARow, const QString &) {
        // Only a change to the current row touches what ShowZone shows.
        if (ARow == zones.ItemIndex())
            show();
    });
    // The links show the current zone's values; several zones' come back after.
    for (TBindSourceAdapter *source : std::initializer_list<TBindSourceAdapter *> {
             &FData.pbsZoneInfo, &FData.pbsZoneData, &FData.pbsZoneInfoRecruits, &FData.pbsZoneDataMutants,
             &FData.pbsZoneDataTroops}) {
        // Off the main thread these events are dropped; on it they only queue one ShowSelection.
        const auto later = [this] {
            if (IsMainThread())
                ShowSelectionLater();
        };
        FSubscriptions += source->AfterScroll.Subscribe(later);
        FSubscriptions += source->RecordChanged.Subscribe([later](int, const QString &) { later(); });
    }
}

void TfTerritorySettings::Bind(TFieldLink *ALink)
{
    // Each bound link writes through Write with its own source and field.
    FLinks.push_back(ALink);
    ALink->SetWriter([this, ALink](const QVariant &AValue) { return Write(ALink->Source(), ALink->Field(), AValue); });
}

QString TfTerritorySettings::Write(TBindSourceAdapter &ASource, const QString &AField, const QVariant &AValue)
{
    // With several zones the same value goes to each of them.
    if (Several())
        return WriteAll(ASource, AField, [AValue](int) { return AValue; });
    // Push returns a refusal text; an empty one means the command was applied and zoneEdited is
    // emitted with the current zone's ID. The refusal is handed back to the link.
    const QString refusal = FData.History().Push(new TSetZoneFieldCommand(FData, ASource, AField, AValue));
    if (refusal.isEmpty())
        if (const TZoneInfo *zone = FData.ZoneInfo())
            Q_EMIT zoneEdited(zone->ID());
    return refusal;
}

QString TfTerritorySettings::WriteOwner(const QVariant &AValue)
{
    if (Several()) {
        const QVector<int> zones = FSelection->Zones();
        // One history step for all zones, described e.g. as "владелец: 3 зон" for three.
        // ShowSelection follows whether or not it was refused, so the controls show stored values.
        const QString refusal = TZonesEdits::SetOwner(
            FData, zones, AValue.toString(), tr("%1: %n зон", nullptr, int(zones.size())).arg(tr("владелец")));
        ShowSelection();
        if (refusal.isEmpty())
            Q_EMIT zoneEdited(FSelection->Current());
        return refusal;
    }
    // One zone: a single owner command, with the same refusal and signal handling as Write.
    const QString refusal = FData.History().Push(new TSetOwnerCommand(FData, AValue.toString()));
    if (refusal.isEmpty())
        if (const TZoneInfo *zone = FData.ZoneInfo())
            Q_EMIT zoneEdited(zone->ID());
    return refusal;
}

void TfTerritorySettings::ShowZone()
{
    const TZoneInfo *zone = FData.ZoneInfo();
    // e.g. "Территория 12"; with no zone only the prefix remains.
    grpZone->setTitle(ZoneCaption() + (zone ? QString::number(zone->ID()) : QString()));
    grpZone->setAccessibleName(grpZone->title());
    if (zone) {
        // Showing a zone's artifacts is no edit of them.
        const int mask = zone->FArtifacts.Mask();
        FSettingArtifacts = true;
        // e.g. a mask of 5 checks Cheap and Rare.
        checkCheap->setChecked(mask & 1);
        checkExpensive->setChecked(mask & 2);
        checkRare->setChecked(mask & 4);
        FSettingArtifacts = false;
    }
    // Without a zone the boxes keep what they showed, disabled.
    for (QCheckBox *box : {checkCheap, checkExpensive, checkRare})
        box->setEnabled(zone != nullptr);
    // The picture the zone has, unless the user is typing another one.
    if (!eImageMain->isModified())
        ShowPicture(zone ? zone->FImage : QString());
}

void TfTerritorySettings::checkArtifactClick(int ABit)
{
    // Ignored while the panel itself sets the boxes, and when no zone is current.
    if (FSettingArtifacts || FData.ZoneInfo() == nullptr)
        return;
    if (Several()) {
        const QCheckBox *box = ABit == 1 ? checkCheap : ABit == 2 ? checkExpensive : checkRare;
        // A partly checked box counts as set. Each zone keeps its other bits: turning Expensive on
        // makes a zone's mask 5 into 7, turning Cheap off makes 5 into 4.
        const bool on = box->checkState() != Qt::Unchecked;
        WriteAll(FData.pbsZoneInfo, QStringLiteral("Artifacts"), [this, ABit, on](int AZone) {
            const int mask = TZoneEdits::Zone(FData, AZone)->FArtifacts.Mask();
            return on ? mask | ABit : mask & ~ABit;
        });
        return;
    }
    // One zone: the three boxes give the whole mask, e.g. Cheap and Rare give 5.
    const int mask = (checkCheap->isChecked() ? 1 : 0) + (checkExpensive->isChecked() ? 2 : 0) +
                     (checkRare->isChecked() ? 4 : 0);
    Write(FData.pbsZoneInfo, QStringLiteral("Artifacts"), mask);
}

void TfTerritorySettings::ShowPicture(const QString &AName)
{
    imageMain->ShowName(AName);
}

void TfTerritorySettings::eImageMainRightButtonClick()
{
    // No zone, no chooser.
    if (FData.ZoneInfo() == nullptr)
        return;
    const std::optional<QString> chosen = UserDialogs().ChoosePicture(this, eImageMain->text());
    if (!chosen)
        return;
    eImageMain->setText(*chosen);
    // The link writes only on leaving the field, so the chosen name is written at once; clearing
    // the modified flag lets ShowZone show the zone's picture again.
    FImageLink->WriteNow();
    eImageMain->setModified(false);
}

void TfTerritorySettings::WheelScroll(int ADelta)
{
    QScrollBar *bar = ScrollBox->verticalScrollBar();
    // A positive delta scrolls up: one notch of 120 moves the panel 6 pixels.
    bar->setValue(bar->value() - ADelta / WheelDivisor);
}

bool TfTerritorySettings::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::Wheel) {
        auto *widget = qobject_cast<QWidget *>(AWatched);
        // A focused control keeps the wheel to step its value; the viewport never counts as such.
        // Anywhere else the panel scrolls and the event is consumed.
        if (widget && widget != ScrollBox->viewport() && widget->hasFocus())
            return false;
        WheelScroll(static_cast<QWheelEvent *>(AEvent)->angleDelta().y());
        return true;
    }
    return QDockWidget::eventFilter(AWatched, AEvent);
}

void TfTerritorySettings::closeEvent(QCloseEvent *AEvent)
{
    QDockWidget::closeEvent(AEvent);
    // Only an accepted close unchecks the action, whose toggled handler then hides the panel as
    // well.
    if (AEvent->isAccepted() && FZoneInfo)
        FZoneInfo->setChecked(false);
}

void TfTerritorySettings::SetSelection(TZoneSelection *ASelection)
{
    FSelection = ASelection;
    // Any change of the selected zones refreshes the mixed view.
    connect(ASelection, &TZoneSelection::changed, this, &TfTerritorySettings::ShowSelection);
    // Undo and redo of a step over zones that are not current.
    connect(&FData.History().Stack(), &QUndoStack::indexChanged, this, &TfTerritorySettings::ShowSelectionLater);
    ShowSelection();
}

bool TfTerritorySettings::Several() const
{
    // Multi-zone mode needs a selection, more than one zone in it and a loaded project; otherwise
    // writes and display fall back to the current zone.
    return FSelection && FSelection->Several() && FData.IsProjectLoaded();
}

QString TfTerritorySettings::WriteAll(TBindSourceAdapter &ASource, const QString &AField,
                                      const std::function<QVariant(int AZone)> &AValue)
{
    const QVector<int> zones = FSelection->Zones();
    // The step's text names the field by its caption, or by AField itself when the table has no
    // such field.
    const TBindFieldTable::TField *field = ASource.Fields().Find(AField);
    const QString text = tr("%1: %n зон", nullptr, int(zones.size())).arg(field ? field->Caption() : AField);
    const QString refusal = TZonesEdits::SetField(FData, ASource, zones, AField, AValue, text);
    // A refused value is shown no longer either.
    ShowSelection();
    if (refusal.isEmpty())
        Q_EMIT zoneEdited(FSelection->Current());
    return refusal;
}

void TfTerritorySettings::ShowSelectionLater()
{
    // A step announces each zone it changes: the fields are looked at once, after it.
    if (FShowPending || !(Several() || FMixedShown))
        return;
    FShowPending = true;
    QMetaObject::invokeMethod(this, [this] { ShowSelection(); }, Qt::QueuedConnection);
}

void TfTerritorySettings::ShowSelection()
{
    // Cleared first so that events during this pass can queue the next one.
    FShowPending = false;
    const bool several = Several();
    // One zone and no mixed view on screen: nothing to show or undo.
    if (!several && !FMixedShown)
        return;
    const QString hint = tr("mixed");
    // Without several zones the list is empty: nothing is mixed, and each link refreshes to the
    // current zone, undoing the mixed view.
    const QVector<int> zones = several ? FSelection->Zones() : QVector<int>();
    for (TFieldLink *link : FLinks) {
        auto *widget = qobject_cast<QWidget *>(link->parent());
        // Blocked so that setting the widget does not reach the link's writer.
        const QSignalBlocker block(widget);
        // The value all zones share; invalid when they differ.
        QVariant common;
        bool mixed = false;
        // common takes the first zone's value and the first differing one marks the field mixed;
        // zones without a record in the link's source are passed over.
        if (const TBindFieldTable::TField *field = link->Source().Fields().Find(link->Field())) {
            for (const int zone : zones)
                if (const void *record = TZoneEdits::Record(FData, link->Source(), zone)) {
                    const QVariant value = field->Get(record);
                    if (!common.isValid())
                        common = value;
                    else if (value != common) {
                        mixed = true;
                        break;
                    }
                }
        }
        widget->setProperty("mixed", mixed);
        // dynamic_cast, as TCountSpin has no Q_OBJECT of its own; a spin that is no longer mixed
        // leaves that mode and gets its suffix back.
        if (auto *spin = dynamic_cast<TCountSpin *>(widget)) {
            spin->SetMixed(mixed, hint);
            if (mixed)
                spin->setValue(-1);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            edit->setPlaceholderText(mixed ? hint : QString());
            if (mixed)
                edit->clear();
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            if (mixed)
                combo->setCurrentIndex(-1);
        } else if (auto *slider = qobject_cast<QSlider *>(widget)) {
            if (mixed)
                slider->setValue(slider->minimum());
        }
        // A shared value, or the current zone's again, as the link shows it.
        if (!mixed) {
            // A shared value differing from the current zone's is put into the widget directly;
            // otherwise the link shows the current zone's value.
            if (several && common.isValid() && common != link->Source().GetField(link->Field())) {
                if (auto *spin = qobject_cast<QSpinBox *>(widget))
                    spin->setValue(common.toInt());
                else if (auto *edit = qobject_cast<QLineEdit *>(widget))
                    edit->setText(common.toString());
                else if (auto *combo = qobject_cast<QComboBox *>(widget))
                    combo->setCurrentIndex(combo->findData(common));
                else if (auto *slider = qobject_cast<QSlider *>(widget))
                    slider->setValue(common.toInt());
            } else {
                link->Refresh();
            }
        }
    }
    // Each artifact box: set in all, in none, or in some (partly checked).
    FSettingArtifacts = true;
    // Bits 1, 2 and 4 in box order. E.g. three zones, two of them with Cheap: set is 2, so Cheap
    // becomes partly checked.
    int box = 0;
    for (QCheckBox *check : {checkCheap, checkExpensive, checkRare}) {
        const int bit = 1 << box++;
        int set = 0;
        for (const int zone : zones)
            set += (TZoneEdits::Zone(FData, zone)->FArtifacts.Mask() & bit) ? 1 : 0;
        const bool partly = set > 0 && set < zones.size();
        check->setTristate(partly);
        // With one zone only tristate is cleared here; ShowZone then sets the state.
        if (several)
            check->setCheckState(partly ? Qt::PartiallyChecked : set > 0 ? Qt::Checked : Qt::Unchecked);
    }
    FSettingArtifacts = false;
    // e.g. "Выбрано зон: 3" replaces the zone caption.
    if (several)
        grpZone->setTitle(tr("Выбрано зон: %n", nullptr, int(zones.size())));
    // Remembered, so a later pass with one zone clears the mixed view.
    FMixedShown = several;
    if (!several)
        ShowZone(); // the current zone's caption and boxes
    else
        ShowPicture(eImageMain->text());
}
