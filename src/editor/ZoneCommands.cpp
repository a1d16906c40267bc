/*
 * Undoable commands for zone edits: moving an icon, toggling links, regenerating every link,
 * setting a field through a zone bind source and setting the owner, plus TZonesEdits, which
 * bundles one command per zone into a single step. Each command names its zone by number and looks
 * up the record through TZoneEdits on every run. The first Redo performs the edit through
 * TZoneEdits and records the values before and after; later Redo and Undo write those recorded
 * values back and announce them with NotifyRecordChanged. A command marked KeepCurrent edits its
 * zone in place; any other makes its zone current first.
 */
#include "editor/ZoneCommands.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "editor/ZoneEdits.h"

#include <algorithm>

namespace {

const QString PositionField = QStringLiteral("Position");
const QString LinksField = QStringLiteral("OutgoingZones");

// Zone numbers start at 1, so 0 means no current zone. The constructor then keeps 0, and
// TZoneEdits::Zone finds nothing for it, so such a command changes nothing.
int CurrentZone(const TMainData &AData)
{
    return AData.ZoneInfo() ? AData.ZoneInfo()->ID() : 0;
}

} // namespace

// ---------------------------------------------------------------- zone

TZoneCommand::TZoneCommand(TMainData &AData, int AZone) : TEditCommand(AData), FZone(AZone ? AZone : CurrentZone(AData))
{
}

void TZoneCommand::Focus()
{
    // A command of a several-zone edit leaves the selection as it is.
    if (!FKeepCurrent)
        MakeCurrent();
}

bool TZoneCommand::MakeCurrent() const
{
    TMainData &data = Data();
    if (TZoneEdits::Zone(data, FZone) == nullptr)
        return false;
    if (CurrentZone(data) != FZone)
        data.SelectZone(FZone - 1);
    return true;
}

// ---------------------------------------------------------------- icon

TMoveIconCommand::TMoveIconCommand(TMainData &AData, int AZone, const QPoint &ATo, std::optional<QPoint> AFrom)
    : TZoneCommand(AData, AZone), FTo(ATo), FFrom(AFrom)
{
    setText(EditorTexts::UndoMoveZone(Zone()));
}

bool TMoveIconCommand::Changes() const
{
    const TZoneInfo *zone = TZoneEdits::Zone(Data(), Zone());
    // With no start given, the present position stands in for it, so a move to where the icon
    // already is makes no step. After a drag, the start given is compared instead.
    return zone != nullptr && FFrom.value_or(zone->FPosition) != FTo;
}

void TMoveIconCommand::Redo()
{
    // Recorded only on the first run, before the move. If the zone is missing, FFrom stays empty
    // and Undo falls back to FTo.
    if (!FFrom)
        if (const TZoneInfo *zone = TZoneEdits::Zone(Data(), Zone()))
            FFrom = zone->FPosition;
    Move(FTo);
}

void TMoveIconCommand::Undo()
{
    Move(FFrom.value_or(FTo));
}

void TMoveIconCommand::Move(const QPoint &APosition)
{
    TMainData &data = Data();
    TZoneEdits::MoveIcon(data, Zone(), APosition);
    data.pbsZoneInfo.NotifyRecordChanged(TZoneEdits::Zone(data, Zone()), PositionField);
}

// ---------------------------------------------------------------- links

TToggleLinkCommand::TToggleLinkCommand(TMainData &AData, int AArea, bool ATwoWay, int AZone)
    : TZoneCommand(AData, AZone), FArea(AArea), FTwoWay(ATwoWay)
{
    setText(ATwoWay ? EditorTexts::UndoToggleTwoWayLink(Zone(), AArea) : EditorTexts::UndoToggleLink(Zone(), AArea));
}

bool TToggleLinkCommand::Changes() const
{
    if (TZoneEdits::Zone(Data(), Zone()) == nullptr)
        return false;
    // A one-way toggle needs only a nonzero area, as ToggleLink refuses 0. A two-way toggle needs
    // the other zone to exist, as ToggleTwoWayLink refuses otherwise.
    return FTwoWay ? TZoneEdits::Zone(Data(), FArea) != nullptr : FArea != 0;
}

void TToggleLinkCommand::Redo()
{
    TMainData &data = Data();
    // After the first run, the recorded lists are written back, so a redo gives exactly the first
    // run's result.
    if (Done()) {
        SetLinks(FAfter[0], FAfter[1]);
        return;
    }
    // The edit works on the current zone.
    MakeCurrent();
    // Slot 0 takes the zone's links. Slot 1 takes the other zone's links, and only for a two-way
    // toggle.
    const auto links = [&](QVector<int> *ALinks) {
        ALinks[0] = TZoneEdits::Zone(data, Zone())->FOutgoingZones;
        if (const TZoneInfo *other = FTwoWay ? TZoneEdits::Zone(data, FArea) : nullptr)
            ALinks[1] = other->FOutgoingZones;
    };
    links(FBefore);
    if (FTwoWay)
        TZoneEdits::ToggleTwoWayLink(data, FArea);
    else
        TZoneEdits::ToggleLink(data, FArea);
    // The TZoneEdits toggles announce nothing; writing the lists back through SetLinks sends the
    // notifications.
    links(FAfter);
    SetLinks(FAfter[0], FAfter[1]); // announced
}

void TToggleLinkCommand::Undo()
{
    SetLinks(FBefore[0], FBefore[1]);
}

void TToggleLinkCommand::SetLinks(const QVector<int> &AOwn, const QVector<int> &AOther)
{
    TMainData &data = Data();
    if (TZoneInfo *zone = TZoneEdits::Zone(data, Zone())) {
        zone->FOutgoingZones = AOwn;
        data.pbsZoneInfo.NotifyRecordChanged(zone, LinksField);
    }
    // For a one-way toggle, or a two-way toggle of a zone with itself, only the zone's own list is
    // written.
    if (!FTwoWay || FArea == Zone())
        return;
    if (TZoneInfo *other = TZoneEdits::Zone(data, FArea)) {
        other->FOutgoingZones = AOther;
        data.pbsZoneInfo.NotifyRecordChanged(other, LinksField);
    }
}

namespace {

// One list per zone, in the scenario's zone order, so SetAll and Announce can pair lists with
// zones by position.
QVector<QVector<int>> AllLinks(const TMainData &AData)
{
    QVector<QVector<int>> links;
    if (const TScenarioInfo *scenario = AData.Scenario())
        for (const TZoneInfo *zone : scenario->GetZonesList())
            links.append(zone->FOutgoingZones);
    return links;
}

} // namespace

TGenerateLinksCommand::TGenerateLinksCommand(TMainData &AData) : TEditCommand(AData, EditorTexts::UndoGenerateLinks())
{
}

bool TGenerateLinksCommand::Changes() const
{
    // Any open scenario makes this a step, even if generating would change no list.
    return Data().Scenario() != nullptr;
}

void TGenerateLinksCommand::Redo()
{
    if (Done()) {
        SetAll(FAfter);
        return;
    }
    // Snapshots before and after the first generation let Announce name only the zones whose lists
    // changed.
    FBefore = AllLinks(Data());
    TMapOperations::GenerateLinks(Data());
    FAfter = AllLinks(Data());
    Announce();
}

void TGenerateLinksCommand::Undo()
{
    SetAll(FBefore);
}

void TGenerateLinksCommand::SetAll(const QVector<QVector<int>> &ALinks)
{
    if (const TScenarioInfo *scenario = Data().Scenario()) {
        const QVector<TZoneInfo *> &zones = scenario->GetZonesList();
        // Stops at the shorter of the zone list and the snapshot, so zones beyond the snapshot
        // keep their lists.
        for (qsizetype i = 0; i < zones.size() && i < ALinks.size(); ++i)
            zones[i]->FOutgoingZones = ALinks[i];
    }
    Announce();
}

void TGenerateLinksCommand::Announce()
{
    TMainData &data = Data();
    if (const TScenarioInfo *scenario = data.Scenario()) {
        const QVector<TZoneInfo *> &zones = scenario->GetZonesList();
        for (qsizetype i = 0; i < zones.size(); ++i)
            if (FBefore.value(i) != FAfter.value(i))
                data.pbsZoneInfo.NotifyRecordChanged(zones[i], LinksField);
    }
}

// ---------------------------------------------------------------- fields

TSetZoneFieldCommand::TSetZoneFieldCommand(TMainData &AData, TBindSourceAdapter &ASource, const QString &AField,
                                           const QVariant &AValue, int AZone)
    : TZoneCommand(AData, AZone), FSource(ASource), FField(AField), FAfter(AValue)
{
    const TBindFieldTable::TField *field = ASource.Fields().Find(AField);
    // The field's caption names the step; an unknown field falls back to the name given.
    setText(EditorTexts::UndoZoneField(Zone(), field ? field->Caption() : AField));
}

QString TSetZoneFieldCommand::Check()
{
    const TBindFieldTable::TField *field = FSource.Fields().Find(FField);
    if (field == nullptr)
        return EditorTexts::UnknownField(FField);
    // The sources show the current zone; a zone kept where it is is read directly.
    const void *record = nullptr;
    if (KeepsCurrent())
        record = TZoneEdits::Record(Data(), FSource, Zone());
    else if (MakeCurrent())
        record = FSource.Current();
    if (record == nullptr)
        return EditorTexts::NoCurrentRecord();
    if (!FSource.CanModify())
        return EditorTexts::FieldIsReadOnly(field->Name);
    // The field table's own spelling replaces the name given.
    FField = field->Name;
    QVariant value = FAfter;
    const QString refusal = TBindFieldTable::Refusal(*field, record, value);
    if (refusal.isEmpty())
        FAfter = value; // as the field keeps it, so an equal value is seen
    return refusal;
}

bool TSetZoneFieldCommand::Changes() const
{
    // FAfter has been normalised by Check, so typing the value the field already holds makes no
    // step.
    return Value() != FAfter;
}

QVariant TSetZoneFieldCommand::Value() const
{
    // A command that does not keep the current zone reads through the source, which shows the
    // current zone once MakeCurrent has run.
    if (!KeepsCurrent())
        return FSource.GetField(FField);
    const TBindFieldTable::TField *field = FSource.Fields().Find(FField);
    const void *record = TZoneEdits::Record(Data(), FSource, Zone());
    return field && record ? field->Get(record) : QVariant();
}

bool TSetZoneFieldCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TSetZoneFieldCommand *>(AOther);
    // Another source, zone or field starts a new step. Field names that differ only in case count
    // as one field.
    if (&other->FSource != &FSource || other->Zone() != Zone() ||
        other->FField.compare(FField, Qt::CaseInsensitive) != 0)
        return false;
    FAfter = other->FAfter; // the undo still goes back to before the first
    return true;
}

void TSetZoneFieldCommand::Redo()
{
    // A zone that cannot be made current makes the redo do nothing.
    if (!KeepsCurrent() && !MakeCurrent())
        return;
    if (Done()) {
        Set(FAfter);
        return;
    }
    // On the first run, the old value is recorded and, for a title edit, the zone's own title text
    // before the change.
    FBefore = Value();
    if (const std::optional<QString> key = TitleKey())
        FOwnTitleBefore = OwnItemText(*key);
    Set(FAfter);
    // Read again after the set, so later redos write exactly what the source stored.
    FAfter = Value();
}

void TSetZoneFieldCommand::Undo()
{
    if (!KeepsCurrent() && !MakeCurrent())
        return;
    Set(FBefore);
    // The title shown before may have been the map's or the default text:
    // the zone gets back its own text, or none, rather than a copy of that.
    if (const std::optional<QString> key = TitleKey())
        SetOwnItemText(*key, FOwnTitleBefore);
}

std::optional<QString> TSetZoneFieldCommand::TitleKey() const
{
    if (&FSource != &Data().pbsZoneInfo || FField.compare(QLatin1String("Title"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // For zone 7 the key is "[Territories.Name].Zona7". Any other source or field has no title
    // key.
    return QStringLiteral("[Territories.Name].Zona%1").arg(Zone());
}

void TSetZoneFieldCommand::Set(const QVariant &AValue)
{
    // Posted at once: the source tells the zone's field changed.
    if (KeepsCurrent())
        TZoneEdits::SetZoneField(Data(), FSource, Zone(), FField, AValue);
    else
        TZoneEdits::SetZoneField(Data(), FSource, FField, AValue);
}

// ---------------------------------------------------------------- owner

TSetOwnerCommand::TSetOwnerCommand(TMainData &AData, const QString &AFraction, int AZone)
    : TZoneCommand(AData, AZone), FAfter(AFraction)
{
    setText(EditorTexts::UndoOwner(Zone()));
}

TZoneData *TSetOwnerCommand::State() const
{
    if (KeepsCurrent())
        return TZoneEdits::State(Data(), Zone());
    // Without KeepCurrent, the zone is selected first and the data module's current zone state is
    // used.
    return MakeCurrent() ? Data().ZoneData() : nullptr;
}

QString TSetOwnerCommand::Check()
{
    if (State() == nullptr || Data().GameData() == nullptr)
        return EditorTexts::NoCurrentRecord();
    return QString();
}

bool TSetOwnerCommand::Changes() const
{
    const TGameData *game = Data().GameData();
    const TZoneData *zone = KeepsCurrent() ? TZoneEdits::State(Data(), Zone()) : Data().ZoneData();
    if (game == nullptr || zone == nullptr)
        return false;
    // A name no faction has gives the zone to the mutants.
    TFractionData *owner = game->FractionByIdentificator(FAfter);
    if (owner == nullptr)
        owner = game->FractionByIdentificator(QStringLiteral("Mutants"));
    // Owners are compared as fraction objects, so naming the present owner, or an unknown name for
    // a zone the mutants hold, makes no step.
    return owner != zone->Owner();
}

void TSetOwnerCommand::Redo()
{
    if (Done()) {
        // Place -1: a redo appends the zone to the new owner's list, as the first run did.
        Set(FAfter, -1);
        return;
    }
    TZoneData *zone = State();
    if (zone == nullptr)
        return;
    TFractionData *before = zone->Owner();
    FBefore = before ? before->Identificator() : QString();
    // With no former owner the place is -1, so undo does not reorder any list.
    FPlace = before ? before->Zones().indexOf(zone) : -1;
    TZoneEdits::SetOwner(Data(), Zone(), FAfter);
    // Holds the identificator actually set, which may differ from the name given, for instance
    // when that name is unknown.
    FAfter = zone->Owner() ? zone->Owner()->Identificator() : QString();
}

void TSetOwnerCommand::Undo()
{
    Set(FBefore, FPlace);
}

void TSetOwnerCommand::Set(const QString &AOwner, qsizetype APlace)
{
    TZoneData *zone = State();
    if (zone == nullptr)
        return;
    TZoneEdits::SetOwner(Data(), Zone(), AOwner);
    // A new owner takes the zone at the end of its list, as the edit did;
    // the old one gets it back where it was.
    if (APlace < 0 || zone->Owner() == nullptr)
        return;
    QVector<TZoneData *> &zones = zone->Owner()->Zones();
    const qsizetype at = zones.indexOf(zone);
    // Example: the zone was at index 2 in its old owner's list of 5. Undo appends it at index 4,
    // and move(4, 2) puts it back. If the list is now too short, the zone stays at the end.
    if (at >= 0 && APlace < zones.size())
        zones.move(at, APlace);
}

// ---------------------------------------------------------------- several zones

QString TZonesEdits::Push(TMainData &AData, const QString &AText, std::vector<std::unique_ptr<TZoneCommand>> ACommands)
{
    // KeepCurrent has to come before Check, because Check reads the zone's record directly only
    // for kept commands. The first refusal returns before anything is pushed.
    for (const auto &command : ACommands) {
        command->KeepCurrent();
        const QString refusal = command->Check();
        if (!refusal.isEmpty())
            return refusal;
    }
    TEditHistory &history = AData.History();
    // The pushes made while the macro exists form one step named AText.
    TEditHistory::TMacro macro(history, AText);
    for (auto &command : ACommands) {
        const QString refusal = history.Push(command.release());
        if (!refusal.isEmpty())
            return refusal; // checked above: not for a value
    }
    return QString();
}

QString TZonesEdits::SetField(TMainData &AData, TBindSourceAdapter &ASource, const QVector<int> &AZones,
                              const QString &AField, const std::function<QVariant(int AZone)> &AValue,
                              const QString &AText)
{
    std::vector<std::unique_ptr<TZoneCommand>> commands;
    commands.reserve(size_t(AZones.size()));
    for (const int zone : AZones)
        commands.push_back(std::make_unique<TSetZoneFieldCommand>(AData, ASource, AField, AValue(zone), zone));
    return Push(AData, AText, std::move(commands));
}

QString TZonesEdits::SetOwner(TMainData &AData, const QVector<int> &AZones, const QString &AFraction,
                              const QString &AText)
{
    std::vector<std::unique_ptr<TZoneCommand>> commands;
    commands.reserve(size_t(AZones.size()));
    for (const int zone : AZones)
        commands.push_back(std::make_unique<TSetOwnerCommand>(AData, AFraction, zone));
    return Push(AData, AText, std::move(commands));
}

QRect TZonesEdits::IconsBox(const TMainData &AData, const QVector<int> &AZones)
{
    QRect box;
    for (const int zone : AZones)
        if (const TZoneInfo *info = TZoneEdits::Zone(AData, zone))
            box |= QRect(info->FPosition, QSize(1, 1));
    return box;
}

QPoint TZonesEdits::ClampedMove(const TMainData &AData, const QRect &AIcons, const QPoint &ADelta)
{
    const TScenarioInfo *scenario = AData.Scenario();
    if (scenario == nullptr || AIcons.isEmpty())
        return QPoint();
    const QRect map(0, 0, scenario->Map().Width(), scenario->Map().Height());
    // Icons off the map already are not pushed back, only kept from going further.
    const auto clamp = [](int ADelta, int ALow, int AHigh) {
        // Each bound is widened to include 0. On a 100-wide map (right 99), a box from 10 to 95
        // may move by -10 to 4, so 20 becomes 4. A box whose right is at 105 gets the range -10 to
        // 0: it cannot move further right and is not pulled back.
        return std::clamp(ADelta, std::min(ALow, 0), std::max(AHigh, 0));
    };
    return QPoint(clamp(ADelta.x(), map.left() - AIcons.left(), map.right() - AIcons.right()),
                  clamp(ADelta.y(), map.top() - AIcons.top(), map.bottom() - AIcons.bottom()));
}

QString TZonesEdits::MoveIcons(TMainData &AData, const QVector<int> &AZones, const QPoint &ADelta, const QString &AText)
{
    // One delta for every icon keeps their arrangement.
    const QPoint delta = ClampedMove(AData, IconsBox(AData, AZones), ADelta);
    std::vector<std::unique_ptr<TZoneCommand>> commands;
    commands.reserve(size_t(AZones.size()));
    for (const int zone : AZones)
        if (const TZoneInfo *info = TZoneEdits::Zone(AData, zone))
            commands.push_back(std::make_unique<TMoveIconCommand>(AData, zone, info->FPosition + delta));
    return Push(AData, AText, std::move(commands));
}
