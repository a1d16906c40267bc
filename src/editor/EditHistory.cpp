#include "editor/EditHistory.h"

#include "editor/EditorTexts.h"
#include "editor/MainData.h"
#include "editor/MapOperations.h"
#include "editor/ZoneEdits.h"
#include "editor/ZonesSnapshot.h"
#include "gamedata/MapInfo.h"
#include "gamedata/ScenarioInfo.h"
#include "scenario/GameData.h"

#include <QThread>

#include <memory>

namespace {

// Makes zone AZone (from 1) the current one unless it is; false when the
// project has no such zone.
bool MakeZoneCurrent(TMainData &AData, int AZone)
{
    if (TZoneEdits::Zone(AData, AZone) == nullptr)
        return false;
    if (AData.ZoneInfo() == nullptr || AData.ZoneInfo()->ID() != AZone)
        AData.SelectZone(AZone - 1);
    return true;
}

} // namespace

// ---------------------------------------------------------------- commands

TEditCommand::TEditCommand(TMainData &AData, const QString &AText, TApply AUndo, TApply ARedo, int AZone,
                           int AMergeId, quint64 AMergeTarget)
    : QUndoCommand(AText), FData(AData), FUndo(std::move(AUndo)), FRedo(std::move(ARedo)), FZone(AZone),
      FMergeId(AMergeId), FMergeTarget(AMergeTarget)
{
}

void TEditCommand::undo()
{
    Apply(FUndo);
}

void TEditCommand::redo()
{
    if (FDone) { // the edit ran before it was pushed
        FDone = false;
        return;
    }
    Apply(FRedo);
}

void TEditCommand::Apply(const TApply &AApply)
{
    {
        TEditHistory::TRecording running(FData.History());
        AApply();
    }
    // The windows follow the current zone: make it the one touched.
    if (FZone > 0)
        MakeZoneCurrent(FData, FZone);
    if (FFocus)
        FFocus();
}

bool TEditCommand::mergeWith(const QUndoCommand *AOther)
{
    const auto *other = static_cast<const TEditCommand *>(AOther);
    if (other->FMergeTarget != FMergeTarget)
        return false;
    FRedo = other->FRedo; // this command's undo still goes back to before the first
    return true;
}

// ---------------------------------------------------------------- history

TEditHistory::TEditHistory(TMainData &AData) : FData(AData)
{
    // Back at the saved state (or away from it): the save action follows.
    QObject::connect(&FStack, &QUndoStack::cleanChanged, &FStack, [this] { FData.NotifyProjectChanged(); });
}

TEditHistory::~TEditHistory() = default;

void TEditHistory::Push(TEditCommand *ACommand)
{
    // The window that made the edit shows it already: a push is no step
    // to follow (see Running).
    TRecording recording(*this);
    FStack.push(ACommand);
}

void TEditHistory::OnStackThread(std::function<void()> AProc)
{
    // Loads and saves may run on a pool thread; the stack and the views
    // over it live on the thread that made it. Queued to the stack itself,
    // the call is dropped if the stack goes first.
    if (QThread::currentThread() == FStack.thread())
        AProc();
    else
        QMetaObject::invokeMethod(&FStack, std::move(AProc), Qt::QueuedConnection);
}

void TEditHistory::ProjectLoaded()
{
    OnStackThread([this] { FStack.clear(); });
}

void TEditHistory::ProjectSaved()
{
    OnStackThread([this] { FStack.setClean(); });
}

void TEditHistory::IconMoved(int AZone, const QPoint &AFrom)
{
    const TZoneInfo *zone = TZoneEdits::Zone(FData, AZone);
    if (zone == nullptr || zone->FPosition == AFrom)
        return;
    const QPoint to = zone->FPosition;
    TMainData &data = FData;
    Push(new TEditCommand(
        data, EditorTexts::UndoMoveZone(AZone), [&data, AZone, AFrom] { TZoneEdits::MoveIcon(data, AZone, AFrom); },
        [&data, AZone, to] { TZoneEdits::MoveIcon(data, AZone, to); }, AZone));
}

bool TEditHistory::ToggleLink(int AArea)
{
    TZoneInfo *zone = FData.ZoneInfo();
    if (zone == nullptr)
        return false;
    const QVector<int> before = zone->FOutgoingZones;
    {
        TRecording running(*this);
        if (!TZoneEdits::ToggleLink(FData, AArea))
            return false;
    }
    const QVector<int> after = zone->FOutgoingZones;
    const int id = zone->ID();
    TMainData &data = FData;
    const auto set = [&data, id](const QVector<int> &ALinks) {
        if (TZoneInfo *target = TZoneEdits::Zone(data, id))
            target->FOutgoingZones = ALinks;
    };
    Push(new TEditCommand(
        data, EditorTexts::UndoToggleLink(id, AArea), [set, before] { set(before); }, [set, after] { set(after); },
        id));
    return true;
}

bool TEditHistory::ToggleTwoWayLink(int AArea)
{
    const TZoneInfo *zone = FData.ZoneInfo();
    const TZoneInfo *other = TZoneEdits::Zone(FData, AArea);
    if (zone == nullptr || other == nullptr)
        return false;
    const int id = zone->ID();
    const QVector<int> before[2] = {zone->FOutgoingZones, other->FOutgoingZones};
    {
        TRecording running(*this);
        if (!TZoneEdits::ToggleTwoWayLink(FData, AArea))
            return false;
    }
    const QVector<int> after[2] = {zone->FOutgoingZones, other->FOutgoingZones};
    TMainData &data = FData;
    const auto set = [&data, id, AArea](const QVector<int> &AOwn, const QVector<int> &AOther) {
        if (TZoneInfo *target = TZoneEdits::Zone(data, id))
            target->FOutgoingZones = AOwn;
        if (TZoneInfo *target = TZoneEdits::Zone(data, AArea))
            target->FOutgoingZones = AOther;
    };
    Push(new TEditCommand(
        data, EditorTexts::UndoToggleTwoWayLink(id, AArea),
        [set, b0 = before[0], b1 = before[1]] { set(b0, b1); }, [set, a0 = after[0], a1 = after[1]] { set(a0, a1); },
        id));
    return true;
}

void TEditHistory::GenerateLinks()
{
    const QVector<QVector<int>> before = AllLinks();
    {
        TRecording running(*this);
        TMapOperations::GenerateLinks(FData);
    }
    const QVector<QVector<int>> after = AllLinks();
    Push(new TEditCommand(FData, EditorTexts::UndoGenerateLinks(), [this, before] { SetAllLinks(before); },
                          [this, after] { SetAllLinks(after); }));
}

QString TEditHistory::SetZoneField(TBindSourceAdapter &ASource, const QString &AField, const QVariant &AValue)
{
    const TZoneInfo *zone = FData.ZoneInfo();
    if (zone == nullptr)
        return TZoneEdits::SetZoneField(FData, ASource, AField, AValue);
    const int id = zone->ID();
    const QVariant before = ASource.GetField(AField);
    QString refusal;
    {
        TRecording recording(*this);
        refusal = TZoneEdits::SetZoneField(FData, ASource, AField, AValue);
    }
    const QVariant after = ASource.GetField(AField);
    if (!refusal.isEmpty() || before == after)
        return refusal;
    TMainData &data = FData;
    TBindSourceAdapter *source = &ASource;
    // The sources show the current zone: the zone touched becomes current
    // before its field is put back.
    const auto set = [&data, source, id, AField](const QVariant &AValue) {
        if (!MakeZoneCurrent(data, id))
            return;
        TZoneEdits::SetZoneField(data, *source, AField, AValue);
    };
    const quint64 target = (quint64(quintptr(source)) << 20) ^ (quint64(qHash(AField)) << 12) ^ quint64(id);
    const TBindFieldTable::TField *field = ASource.Fields().Find(AField);
    Push(new TEditCommand(
        data, EditorTexts::UndoZoneField(id, field ? field->Caption() : AField), [set, before] { set(before); },
        [set, after] { set(after); }, id, TEditCommand::miZoneField, target));
    return refusal;
}

QString TEditHistory::SetOwner(const QString &AFraction)
{
    TZoneData *zone = FData.ZoneData();
    if (zone == nullptr || FData.ZoneInfo() == nullptr)
        return TZoneEdits::SetOwner(FData, AFraction);
    const int id = FData.ZoneInfo()->ID();
    TFractionData *before = zone->Owner();
    const qsizetype place = before ? before->Zones().indexOf(zone) : -1;
    QString refusal;
    {
        TRecording recording(*this);
        refusal = TZoneEdits::SetOwner(FData, AFraction);
    }
    TFractionData *after = zone->Owner();
    if (!refusal.isEmpty() || after == before)
        return refusal;
    TMainData &data = FData;
    const QString oldOwner = before ? before->Identificator() : QString();
    const QString newOwner = after ? after->Identificator() : QString();
    const auto set = [&data, id](const QString &AOwner, qsizetype APlace) {
        if (!MakeZoneCurrent(data, id))
            return;
        TZoneEdits::SetOwner(data, AOwner);
        // A new owner takes the zone at the end of its list, as the edit
        // did; the old one gets it back where it was.
        TZoneData *target = data.ZoneData();
        if (APlace < 0 || target == nullptr || target->Owner() == nullptr)
            return;
        QVector<TZoneData *> &zones = target->Owner()->Zones();
        const qsizetype at = zones.indexOf(target);
        if (at >= 0 && APlace < zones.size())
            zones.move(at, APlace);
    };
    Push(new TEditCommand(
        data, EditorTexts::UndoOwner(id), [set, oldOwner, place] { set(oldOwner, place); },
        [set, newOwner] { set(newOwner, -1); }, id));
    return refusal;
}

bool TEditHistory::ChooseSharedMap(const QString &AChoice)
{
    // What the map and its zones were: a map chosen again is read from its
    // files, which do not hold the edits not saved yet.
    struct TState {
        QString Map;
        TZonesSnapshot Zones;
        QVector<TBackgroundMapElement> Objects;
    };
    const auto state = [this] {
        auto kept = std::make_shared<TState>(TState {TZoneEdits::CurrentSharedMap(FData), TZonesSnapshot(FData), {}});
        const TMapInfo &map = FData.Scenario()->Map();
        for (int i = 0; i < map.BackgroundObjectsCount(); ++i)
            kept->Objects.append(map.GetBackgroundObject(i));
        return kept;
    };
    if (FData.Scenario() == nullptr)
        return false;
    const std::shared_ptr<TState> before = state();
    {
        TRecording recording(*this);
        if (!TZoneEdits::ChooseSharedMap(FData, AChoice))
            return false;
    }
    const std::shared_ptr<TState> after = state();
    TMainData &data = FData;
    const auto choose = [&data](const std::shared_ptr<TState> &AState) {
        TZoneEdits::ChooseSharedMap(data, AState->Map.isEmpty() ? TZoneEdits::LocalMap : AState->Map,
                                    &AState->Objects);
        AState->Zones.Restore(data);
    };
    Push(new TEditCommand(
        data, EditorTexts::UndoSharedMap(), [choose, before] { choose(before); }, [choose, after] { choose(after); }));
    return true;
}

QVector<QVector<int>> TEditHistory::AllLinks() const
{
    QVector<QVector<int>> links;
    if (const TScenarioInfo *scenario = FData.Scenario())
        for (const TZoneInfo *zone : scenario->GetZonesList())
            links.append(zone->FOutgoingZones);
    return links;
}

void TEditHistory::SetAllLinks(const QVector<QVector<int>> &ALinks)
{
    const TScenarioInfo *scenario = FData.Scenario();
    if (scenario == nullptr)
        return;
    const QVector<TZoneInfo *> &zones = scenario->GetZonesList();
    for (qsizetype i = 0; i < zones.size() && i < ALinks.size(); ++i)
        zones[i]->FOutgoingZones = ALinks[i];
}
