/*
 * Gives scripts run in a QJSEngine a view of the editor's scenario: TScriptScenario lists zones
 * and items, TScriptZone and TScriptItem look their records up again on every access, and
 * TScriptRecruits covers one zone's four levels of units, mutants or recruits. Reads come straight
 * from TMainData; writes are checked first and then pushed as editor commands through
 * TScriptContext::Push, so they take the same path as the panels' edits. Errors are raised in the
 * script through Fail. Zone and item wrappers are cached in the context by id, and Touch, called
 * by the zone and item lookups, lets the window process events during a long run.
 */
#include "script/ScriptObjects.h"

#include "editor/EditHistory.h"
#include "editor/ItemCommands.h"
#include "editor/ItemEdits.h"
#include "editor/MainData.h"
#include "editor/ZoneCommands.h"
#include "editor/ZoneEdits.h"
#include "support/Global.h"

#include <QJSEngine>
#include <QJSValueIterator>

#include <cmath>
#include <exception>
#include <limits>

namespace {

// How often a run that calls the API lets the window process its events.
constexpr qint64 BusyInterval = 50;

// Indexed by TArtifactType from atLow to atHigh; both artifacts and setArtifacts use it, so
// reading and writing share the same names.
const char *const ArtifactNames[] = {"low", "medium", "high"};

QJSValue ToJs(QJSEngine &AEngine, const QVariant &AValue)
{
    return AEngine.toScriptValue(AValue);
}

// Chooses the binding source whose "V1".."V4" fields a TSetZoneFieldCommand edits: units and
// mutants come from the zone's state, recruits from its static info.
TBindSourceAdapter &SourceOf(TMainData &AData, TScriptRecruits::TKind AKind)
{
    switch (AKind) {
    case TScriptRecruits::rkUnits:
        return AData.pbsZoneDataTroops;
    case TScriptRecruits::rkMutants:
        return AData.pbsZoneDataMutants;
    case TScriptRecruits::rkRecruits:
        break;
    }
    return AData.pbsZoneInfoRecruits;
}

// The zone's records, or an error thrown when the zone is gone (a map
// replaced meanwhile).
TZoneInfo *ZoneInfoOf(TScriptContext &AContext, int AZone)
{
    TZoneInfo *zone = TZoneEdits::Zone(AContext.Data, AZone);
    if (zone == nullptr)
        AContext.Fail(QStringLiteral("zone %1 no longer exists").arg(AZone));
    // After Fail the script error is already pending, so callers only need to return on null.
    return zone;
}

// Recruits live in the static zone info, units and mutants in the zone's game state; null when
// either lookup fails, which the readers turn into undefined.
const TRecruits *RecruitsOf(const TMainData &AData, int AZone, TScriptRecruits::TKind AKind)
{
    if (AKind == TScriptRecruits::rkRecruits) {
        const TZoneInfo *zone = TZoneEdits::Zone(AData, AZone);
        return zone ? &zone->FRecruits : nullptr;
    }
    const TZoneData *zone = TZoneEdits::State(AData, AZone);
    if (zone == nullptr)
        return nullptr;
    return AKind == TScriptRecruits::rkUnits ? &zone->Troops() : &zone->Mutants();
}

} // namespace

// ---------------------------------------------------------------- context

bool TScriptContext::Fail(const QString &AMessage, bool ATypeError)
{
    // Wrong-type arguments become a TypeError, everything else a plain Error; returning false lets
    // bool checks end with return Fail(...).
    if (ATypeError)
        Engine.throwError(QJSValue::TypeError, AMessage);
    else
        Engine.throwError(AMessage);
    return false;
}

bool TScriptContext::Push(TEditCommand *ACommand)
{
    QString refusal;
    try {
        // History().Push answers with a refusal text, empty on success; an exception from the
        // command is turned into that text so it reaches the script as an error.
        refusal = Data.History().Push(ACommand);
    } catch (const std::exception &e) {
        refusal = ExceptionMessage(e);
    }
    // True when the command was accepted, otherwise false after raising the refusal in the script.
    return refusal.isEmpty() || Fail(refusal);
}

void TScriptContext::Touch()
{
    // OnBusy may be unset; the timer restarts only after a call, so the window is served at most
    // once per BusyInterval.
    if (OnBusy && SinceBusy.elapsed() >= BusyInterval) {
        OnBusy();
        SinceBusy.restart();
    }
}

bool TScriptContext::Integer(const QJSValue &AValue, const QString &AName, int &AResult)
{
    // Accepts only JS numbers that are finite, whole and no larger in size than INT_MAX: 3 passes,
    // 3.5 fails the floor test, "3" fails isNumber, 1e10 fails the range test.
    const double value = AValue.toNumber();
    if (!AValue.isNumber() || !std::isfinite(value) || std::floor(value) != value ||
        std::fabs(value) > std::numeric_limits<int>::max())
        return Fail(QStringLiteral("%1 must be a whole number, not %2").arg(AName, AValue.toString()), true);
    AResult = int(value);
    return true;
}

bool TScriptContext::String(const QJSValue &AValue, const QString &AName, QString &AResult)
{
    // No conversion is tried, so a number passed where text is wanted is refused.
    if (!AValue.isString())
        return Fail(QStringLiteral("%1 must be a string, not %2").arg(AName, AValue.toString()), true);
    AResult = AValue.toString();
    return true;
}

QJSValue TScriptContext::Zone(int AZone)
{
    // operator[] inserts an undefined value on first use, which is then filled, so each zone id
    // keeps one wrapper for the context's life.
    QJSValue &zone = Zones[AZone];
    if (zone.isUndefined())
        zone = Engine.newQObject(new TScriptZone(*this, AZone));
    return zone;
}

QJSValue TScriptContext::Item(const QString &AIdentificator)
{
    // Keys are lower-cased, so ids differing only in case share a wrapper, which keeps the
    // spelling of the first request.
    QJSValue &item = Items[AIdentificator.toLower()];
    if (item.isUndefined())
        item = Engine.newQObject(new TScriptItem(*this, AIdentificator));
    return item;
}

// ---------------------------------------------------------------- recruits

const char *const TScriptRecruits::LevelNames[4] = {"novice", "skilled", "veteran", "master"};

TScriptRecruits::TScriptRecruits(TScriptContext &AContext, int AZone, TKind AKind)
    : FContext(AContext), FZone(AZone), FKind(AKind)
{
}

// Reads the current count at each call, so the value follows undo and panel edits; undefined when
// the zone is gone.
QJSValue TScriptRecruits::Get(int ALevel) const
{
    FContext.Touch();
    const TRecruits *recruits = RecruitsOf(FContext.Data, FZone, FKind);
    return recruits ? QJSValue(recruits->GetValues(ALevel)) : QJSValue();
}

void TScriptRecruits::Set(int ALevel, const QJSValue &AValue)
{
    FContext.Touch();
    int value = 0;
    // Zone existence is checked before the value, so a vanished zone is reported first.
    if (!ZoneInfoOf(FContext, FZone) || !FContext.Integer(AValue, QLatin1String(LevelNames[ALevel]), value))
        return;
    if (value < 0) {
        FContext.Fail(QStringLiteral("%1 must not be negative (%2)").arg(QLatin1String(LevelNames[ALevel])).arg(value));
        return;
    }
    Push(ALevel, value);
}

// Level 0 writes field "V1", level 3 writes "V4".
bool TScriptRecruits::Push(int ALevel, int AValue)
{
    TMainData &data = FContext.Data;
    return FContext.Push(
        new TSetZoneFieldCommand(data, SourceOf(data, FKind), QStringLiteral("V%1").arg(ALevel + 1), AValue, FZone));
}

void TScriptRecruits::Assign(TScriptContext &AContext, int AZone, TKind AKind, const QJSValue &AValue)
{
    if (!AValue.isObject()) {
        AContext.Fail(QStringLiteral("expected an object with novice, skilled, veteran, master"), true);
        return;
    }
    // First pass: any property name outside the four levels fails before anything is read.
    QJSValueIterator it(AValue);
    while (it.hasNext()) {
        it.next();
        bool known = false;
        for (const char *level : LevelNames)
            known = known || it.name() == QLatin1String(level);
        if (!known) {
            AContext.Fail(QStringLiteral("unknown level \"%1\" (novice, skilled, veteran, master)").arg(it.name()));
            return;
        }
    }
    // Every member checked before the first is set: a bad one changes nothing.
    int values[4] = {-1, -1, -1, -1};
    for (int level = 0; level < 4; ++level) {
        const QString name = QLatin1String(LevelNames[level]);
        const QJSValue value = AValue.property(name);
        if (value.isUndefined())
            continue;
        if (!AContext.Integer(value, name, values[level]))
            return;
        if (values[level] < 0) {
            AContext.Fail(QStringLiteral("%1 must not be negative (%2)").arg(name).arg(values[level]));
            return;
        }
    }
    TScriptRecruits target(AContext, AZone, AKind);
    // One command per present level; a refused push ends the loop, and levels pushed before it
    // stay applied.
    for (int level = 0; level < 4; ++level)
        if (values[level] >= 0 && !target.Push(level, values[level]))
            return;
}

// Empty text when the zone is gone.
QString TScriptRecruits::toString() const
{
    const TRecruits *recruits = RecruitsOf(FContext.Data, FZone, FKind);
    if (recruits == nullptr)
        return QString();
    return QStringLiteral("{novice: %1, skilled: %2, veteran: %3, master: %4}")
        .arg(recruits->V1())
        .arg(recruits->V2())
        .arg(recruits->V3())
        .arg(recruits->V4());
}

// ---------------------------------------------------------------- zone

TScriptZone::TScriptZone(TScriptContext &AContext, int AZone) : FContext(AContext), FZone(AZone)
{
}

// Every reader that goes through here also calls Touch; null when the zone no longer exists.
TZoneInfo *TScriptZone::Info() const
{
    FContext.Touch();
    return TZoneEdits::Zone(FContext.Data, FZone);
}

TZoneData *TScriptZone::State() const
{
    // No Touch here, which is why the state readers call Info first.
    return TZoneEdits::State(FContext.Data, FZone);
}

QJSValue TScriptZone::title() const
{
    const TZoneInfo *zone = Info();
    return zone ? QJSValue(zone->Title()) : QJSValue();
}

QJSValue TScriptZone::owner() const
{
    // Called for its Touch only; an unowned zone or a missing state both read as an empty string,
    // never undefined.
    Info();
    const TZoneData *zone = State();
    return zone && zone->Owner() ? QJSValue(zone->Owner()->Identificator()) : QJSValue(QString());
}

QJSValue TScriptZone::location() const
{
    const TZoneInfo *zone = Info();
    return zone ? QJSValue(zone->FLocation ? zone->FLocation->Identificator() : QString()) : QJSValue();
}

QJSValue TScriptZone::terrain() const
{
    const TZoneInfo *zone = Info();
    return zone ? QJSValue(zone->FTerrainType ? zone->FTerrainType->Identificator() : QString()) : QJSValue();
}

QJSValue TScriptZone::picture() const
{
    const TZoneInfo *zone = Info();
    return zone ? QJSValue(zone->FImage) : QJSValue();
}

QJSValue TScriptZone::activity() const
{
    Info();
    const TZoneData *zone = State();
    return zone ? QJSValue(zone->FActiveMutantsPercent) : QJSValue();
}

QJSValue TScriptZone::unitsToBlock() const
{
    Info();
    const TZoneData *zone = State();
    return zone ? QJSValue(zone->FNeedUnitsForBlockUpActiveMutants) : QJSValue();
}

// Lists the names of the kinds present, in low, medium, high order.
QJSValue TScriptZone::artifacts() const
{
    const TZoneInfo *zone = Info();
    if (zone == nullptr)
        return QJSValue();
    QStringList kinds;
    for (int kind = atLow; kind <= atHigh; ++kind)
        if (zone->FArtifacts.Contains(TArtifactType(kind)))
            kinds.append(QLatin1String(ArtifactNames[kind]));
    return FContext.Engine.toScriptValue(kinds);
}

QJSValue TScriptZone::icon() const
{
    const TZoneInfo *zone = Info();
    if (zone == nullptr)
        return QJSValue();
    QJSValue point = FContext.Engine.newObject();
    point.setProperty(QStringLiteral("x"), zone->FPosition.x());
    point.setProperty(QStringLiteral("y"), zone->FPosition.y());
    return point;
}

QJSValue TScriptZone::links() const
{
    const TZoneInfo *zone = Info();
    if (zone == nullptr)
        return QJSValue();
    // Holds the outgoing zones' ids as numbers, not zone wrappers.
    QJSValue links = FContext.Engine.newArray(uint(zone->FOutgoingZones.size()));
    for (qsizetype i = 0; i < zone->FOutgoingZones.size(); ++i)
        links.setProperty(quint32(i), zone->FOutgoingZones[i]);
    return links;
}

QJSValue TScriptZone::Recruits(TScriptRecruits::TKind AKind) const
{
    if (Info() == nullptr)
        return QJSValue();
    // One wrapper per kind, made on first use and parented to this zone wrapper so it lives as
    // long as it; each call wraps that same object again.
    TScriptRecruits *&recruits = FRecruits[AKind];
    if (recruits == nullptr) {
        recruits = new TScriptRecruits(FContext, FZone, AKind);
        recruits->setParent(const_cast<TScriptZone *>(this));
    }
    return FContext.Engine.newQObject(recruits);
}

void TScriptZone::SetString(const QString &AName, const QString &AField, const QJSValue &AValue)
{
    QString value;
    // Info returns null without raising, so a vanished zone ends this setter with no script error.
    if (Info() == nullptr || !FContext.String(AValue, AName, value))
        return;
    TMainData &data = FContext.Data;
    FContext.Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, AField, value, FZone));
}

void TScriptZone::SetStateInt(const QString &AName, const QString &AField, const QJSValue &AValue)
{
    int value = 0;
    if (!ZoneInfoOf(FContext, FZone) || !FContext.Integer(AValue, AName, value))
        return;
    TMainData &data = FContext.Data;
    FContext.Push(new TSetZoneFieldCommand(data, data.pbsZoneData, AField, value, FZone));
}

void TScriptZone::setOwner(const QJSValue &AValue)
{
    QString name;
    if (!ZoneInfoOf(FContext, FZone) || !FContext.String(AValue, QStringLiteral("owner"), name))
        return;
    TMainData &data = FContext.Data;
    // The panel's choice only offers factions; a name none has is a mistake.
    if (data.GameData() == nullptr || data.GameData()->FractionByIdentificator(name) == nullptr) {
        FContext.Fail(QStringLiteral("unknown faction \"%1\"").arg(name));
        return;
    }
    FContext.Push(new TSetOwnerCommand(data, name, FZone));
}

void TScriptZone::setLocation(const QJSValue &AValue)
{
    SetString(QStringLiteral("location"), QStringLiteral("Location"), AValue);
}

void TScriptZone::setTerrain(const QJSValue &AValue)
{
    SetString(QStringLiteral("terrain"), QStringLiteral("TerrainType"), AValue);
}

void TScriptZone::setUnits(const QJSValue &AValue)
{
    if (ZoneInfoOf(FContext, FZone))
        TScriptRecruits::Assign(FContext, FZone, TScriptRecruits::rkUnits, AValue);
}

void TScriptZone::setMutants(const QJSValue &AValue)
{
    if (ZoneInfoOf(FContext, FZone))
        TScriptRecruits::Assign(FContext, FZone, TScriptRecruits::rkMutants, AValue);
}

void TScriptZone::setRecruits(const QJSValue &AValue)
{
    if (ZoneInfoOf(FContext, FZone))
        TScriptRecruits::Assign(FContext, FZone, TScriptRecruits::rkRecruits, AValue);
}

void TScriptZone::setActivity(const QJSValue &AValue)
{
    SetStateInt(QStringLiteral("activity"), QStringLiteral("ActiveMutantsPercent"), AValue);
}

void TScriptZone::setUnitsToBlock(const QJSValue &AValue)
{
    SetStateInt(QStringLiteral("unitsToBlock"), QStringLiteral("NeedUnitsForBlockUpActiveMutants"), AValue);
}

void TScriptZone::setArtifacts(const QJSValue &AValue)
{
    TZoneInfo *zone = ZoneInfoOf(FContext, FZone);
    if (zone == nullptr)
        return;
    if (!AValue.isArray()) {
        FContext.Fail(QStringLiteral("artifacts must be an array of \"low\", \"medium\", \"high\""), true);
        return;
    }
    // Bits the file had beyond the three kinds stay as they were.
    TArtifactTypes kinds = TArtifactTypes::FromMask(zone->FArtifacts.Mask() & ~7);
    const int count = AValue.property(QStringLiteral("length")).toInt();
    for (int i = 0; i < count; ++i) {
        // Elements are turned into text, so a number element fails as an unknown kind; names match
        // case-insensitively, and a repeated name just sets the same kind again.
        const QString name = AValue.property(quint32(i)).toString();
        int kind = -1;
        for (int k = atLow; k <= atHigh; ++k)
            if (name.compare(QLatin1String(ArtifactNames[k]), Qt::CaseInsensitive) == 0)
                kind = k;
        if (kind < 0) {
            FContext.Fail(QStringLiteral("unknown artifact kind \"%1\" (low, medium, high)").arg(name));
            return;
        }
        kinds.Include(TArtifactType(kind));
    }
    TMainData &data = FContext.Data;
    FContext.Push(new TSetZoneFieldCommand(data, data.pbsZoneInfo, QStringLiteral("Artifacts"), kinds.Mask(), FZone));
}

void TScriptZone::setIcon(const QJSValue &AValue)
{
    if (ZoneInfoOf(FContext, FZone) == nullptr)
        return;
    if (!AValue.isObject()) {
        FContext.Fail(QStringLiteral("icon must be an object {x, y}"), true);
        return;
    }
    int x = 0, y = 0;
    if (!FContext.Integer(AValue.property(QStringLiteral("x")), QStringLiteral("icon.x"), x) ||
        !FContext.Integer(AValue.property(QStringLiteral("y")), QStringLiteral("icon.y"), y))
        return;
    const TScenarioInfo *scenario = FContext.Data.Scenario();
    // Bounds are 0 <= x < Width and 0 <= y < Height: on a 100 x 80 map (99, 79) passes and (100,
    // 0) fails.
    if (x < 0 || y < 0 || x >= scenario->Map().Width() || y >= scenario->Map().Height()) {
        FContext.Fail(QStringLiteral("icon (%1, %2) is outside the map (%3 x %4)")
                          .arg(x)
                          .arg(y)
                          .arg(scenario->Map().Width())
                          .arg(scenario->Map().Height()));
        return;
    }
    FContext.Push(new TMoveIconCommand(FContext.Data, FZone, QPoint(x, y)));
}

void TScriptZone::setLinks(const QJSValue &AValue)
{
    TZoneInfo *zone = ZoneInfoOf(FContext, FZone);
    if (zone == nullptr)
        return;
    if (!AValue.isArray()) {
        FContext.Fail(QStringLiteral("links must be an array of zone ids"), true);
        return;
    }
    QVector<int> wanted;
    const int count = AValue.property(QStringLiteral("length")).toInt();
    // The whole array is checked before any toggle, so a bad entry changes no link.
    for (int i = 0; i < count; ++i) {
        int link = 0;
        if (!FContext.Integer(AValue.property(quint32(i)), QStringLiteral("a link"), link))
            return;
        if (TZoneEdits::Zone(FContext.Data, link) == nullptr) {
            FContext.Fail(QStringLiteral("unknown zone %1 in the links of zone %2").arg(link).arg(FZone));
            return;
        }
        // A second toggle of one zone would take it out again.
        if (wanted.contains(link)) {
            FContext.Fail(QStringLiteral("zone %1 is twice in the links of zone %2").arg(link).arg(FZone));
            return;
        }
        wanted.append(link);
    }
    const QVector<int> links = zone->FOutgoingZones;
    // Same links in the same order push nothing.
    if (links == wanted)
        return;
    // As that many Ctrl-clicks: the old links toggled out (the first
    // occurrence each time), then the new ones toggled in, in order. Links
    // kept at the front stay (a link added at the end is one toggle).
    qsizetype kept = 0;
    // A front link counts as kept only if it is the first occurrence of its zone, since a toggle
    // removes the first occurrence and could take out a kept one. Old [3, 5, 7], new [3, 5, 9]:
    // kept is 2, so 7 is toggled out and 9 in.
    while (kept < links.size() && kept < wanted.size() && links[kept] == wanted[kept] &&
           links.indexOf(links[kept]) == kept)
        ++kept;
    // Each loop stops at the first refused toggle; toggles pushed before it stay.
    for (qsizetype i = links.size() - 1; i >= kept; --i)
        if (!FContext.Push(new TToggleLinkCommand(FContext.Data, links[i], false, FZone)))
            return;
    for (qsizetype i = kept; i < wanted.size(); ++i)
        if (!FContext.Push(new TToggleLinkCommand(FContext.Data, wanted[i], false, FZone)))
            return;
}

QString TScriptZone::toString() const
{
    return QStringLiteral("[zone %1]").arg(FZone);
}

// ---------------------------------------------------------------- item

TScriptItem::TScriptItem(TScriptContext &AContext, const QString &AIdentificator)
    : FContext(AContext), FIdentificator(AIdentificator)
{
}

QString TScriptItem::id() const
{
    const TGoodsInfo *item = Item();
    // Prefers the scenario's own spelling and falls back to the id this wrapper was made with.
    return item ? item->FIdentificator : FIdentificator;
}

TGoodsInfo *TScriptItem::Item() const
{
    // Looked up afresh by id each time, so a deleted item gives null instead of a dangling
    // pointer.
    FContext.Touch();
    const TScenarioInfo *scenario = FContext.Data.Scenario();
    return scenario ? scenario->FindGoods(FIdentificator) : nullptr;
}

// The item commands act on the focused product, so this focuses the item unless it already is; the
// result tells whether something is focused afterwards.
bool TScriptItem::Focus()
{
    if (Item() == nullptr)
        return FContext.Fail(QStringLiteral("item \"%1\" no longer exists").arg(FIdentificator));
    TMainData &data = FContext.Data;
    if (data.ProductInfo() == nullptr || data.ProductInfo()->FIdentificator != FIdentificator)
        TItemEdits::FocusItem(data, FIdentificator);
    return data.ProductInfo() != nullptr;
}

QJSValue TScriptItem::Get(const QString &AField) const
{
    const TGoodsInfo *item = Item();
    if (item == nullptr)
        return QJSValue();
    const TBindFieldTable::TField *field = FieldTableOf<TGoodsInfo>().Field(AField);
    // The field name is one the callers pass, so Field is expected to find it.
    return ToJs(FContext.Engine, field->Get(item));
}

void TScriptItem::Set(const QString &AName, const QString &AField, const QJSValue &AValue)
{
    const TBindFieldTable::TField *field = FieldTableOf<TGoodsInfo>().Field(AField);
    QVariant value;
    // The field's meta type decides the check: Int fields need a whole number, all others a
    // string; checking comes before Focus, so a bad value leaves the selection alone.
    if (field->Type == QMetaType::Int) {
        int number = 0;
        if (!FContext.Integer(AValue, AName, number))
            return;
        value = number;
    } else {
        QString text;
        if (!FContext.String(AValue, AName, text))
            return;
        value = text;
    }
    if (Focus())
        FContext.Push(new TSetItemFieldCommand(FContext.Data, AField, value));
}

// Matches ignore case, and the loops don't stop early, so the last match wins; with AAnyIdeology
// an undefined or null ideology is allowed and the index stays -1.
bool TScriptItem::TradeIndexes(const QJSValue &AFraction, const QJSValue &AIdeology, int &AFractionIndex,
                               int &AIdeologyIndex, bool AAnyIdeology)
{
    const TScenarioInfo *scenario = FContext.Data.Scenario();
    QString fraction, ideology;
    if (!FContext.String(AFraction, QStringLiteral("faction"), fraction))
        return false;
    AFractionIndex = -1;
    const QVector<TFractionInfo *> &fractions = scenario->GetFractionsList();
    for (qsizetype i = 0; i < fractions.size(); ++i)
        if (fractions[i]->Identificator().compare(fraction, Qt::CaseInsensitive) == 0)
            AFractionIndex = int(i);
    if (AFractionIndex < 0)
        return FContext.Fail(QStringLiteral("unknown faction \"%1\"").arg(fraction));
    AIdeologyIndex = -1;
    if (AAnyIdeology && (AIdeology.isUndefined() || AIdeology.isNull()))
        return true;
    if (!FContext.String(AIdeology, QStringLiteral("ideology"), ideology))
        return false;
    const QVector<TIdeologyInfo *> &ideologies = scenario->Ideologies();
    for (qsizetype i = 0; i < ideologies.size(); ++i)
        if (ideologies[i]->Identificator().compare(ideology, Qt::CaseInsensitive) == 0)
            AIdeologyIndex = int(i);
    if (AIdeologyIndex < 0)
        return FContext.Fail(QStringLiteral("unknown ideology \"%1\"").arg(ideology));
    return true;
}

int TScriptItem::TraderIndex(const QJSValue &ATrader)
{
    QString trader;
    if (!FContext.String(ATrader, QStringLiteral("trader"), trader))
        return -1;
    const QStringList &traders = FContext.Data.Traders();
    // First case-insensitive match wins; -1 comes back after the error is raised.
    for (qsizetype i = 0; i < traders.size(); ++i)
        if (traders[i].compare(trader, Qt::CaseInsensitive) == 0)
            return int(i);
    FContext.Fail(QStringLiteral("unknown trader \"%1\"").arg(trader));
    return -1;
}

QJSValue TScriptItem::trade(const QJSValue &AFraction, const QJSValue &AIdeology)
{
    const TGoodsInfo *item = Item();
    int fraction = 0, ideology = 0;
    // Reading requires both faction and ideology, so AAnyIdeology is false here.
    if (item == nullptr || !TradeIndexes(AFraction, AIdeology, fraction, ideology, false))
        return QJSValue();
    return FContext.Data.FractionProducts()[fraction][ideology][item->FIndex];
}

void TScriptItem::setTrade(const QJSValue &AFraction, const QJSValue &AIdeology, const QJSValue &AValue)
{
    int fraction = 0, ideology = 0;
    // The flag is checked before the names so no lookup runs on a bad call.
    if (!AValue.isBool()) {
        FContext.Fail(QStringLiteral("setTrade needs true or false"), true);
        return;
    }
    if (TradeIndexes(AFraction, AIdeology, fraction, ideology, true) && Focus())
        FContext.Push(new TSetFractionTradeCommand(FContext.Data, fraction, ideology, AValue.toBool()));
}

QJSValue TScriptItem::soldBy(const QJSValue &ATrader)
{
    const TGoodsInfo *item = Item();
    if (item == nullptr)
        return QJSValue();
    const int trader = TraderIndex(ATrader);
    // Indexed by the item's FIndex, not its position in a list.
    return trader < 0 ? QJSValue() : QJSValue(FContext.Data.TraderProducts()[trader][item->FIndex]);
}

void TScriptItem::setSoldBy(const QJSValue &ATrader, const QJSValue &AValue)
{
    if (!AValue.isBool()) {
        FContext.Fail(QStringLiteral("setSoldBy needs true or false"), true);
        return;
    }
    const int trader = TraderIndex(ATrader);
    // The command names no item, so Focus must select this one first.
    if (trader >= 0 && Focus())
        FContext.Push(new TSetTraderTradeCommand(FContext.Data, trader, AValue.toBool()));
}

QString TScriptItem::toString() const
{
    return QStringLiteral("[item %1]").arg(FIdentificator);
}

// ---------------------------------------------------------------- scenario

TScriptScenario::TScriptScenario(TScriptContext &AContext, const QString &ACampaign, const QString &AName)
    : FContext(AContext), FCampaign(ACampaign), FName(AName)
{
}

QJSValue TScriptScenario::zones()
{
    FContext.Touch();
    const QVector<TZoneInfo *> &zones = FContext.Data.Scenario()->GetZonesList();
    QJSValue list = FContext.Engine.newArray(uint(zones.size()));
    for (qsizetype i = 0; i < zones.size(); ++i)
        list.setProperty(quint32(i), FContext.Zone(zones[i]->ID()));
    return list;
}

QJSValue TScriptScenario::items()
{
    FContext.Touch();
    const QVector<TGoodsInfo *> &goods = FContext.Data.Scenario()->Goods();
    QJSValue list = FContext.Engine.newArray(uint(goods.size()));
    for (qsizetype i = 0; i < goods.size(); ++i)
        list.setProperty(quint32(i), FContext.Item(goods[i]->FIdentificator));
    return list;
}

QStringList TScriptScenario::factions() const
{
    QStringList names;
    for (const TFractionInfo *fraction : FContext.Data.Scenario()->GetFractionsList())
        names.append(fraction->Identificator());
    return names;
}

// Comes from the shared load error list, not from this scenario wrapper.
QStringList TScriptScenario::problems() const
{
    return TLoadErrorList::Instance().Lines();
}

QJSValue TScriptScenario::zone(const QJSValue &AId)
{
    FContext.Touch();
    const TZoneInfo *zone = AId.isNumber() ? TZoneEdits::Zone(FContext.Data, AId.toInt()) : nullptr;
    // The number must equal the found zone's ID exactly: 2.5 is truncated to zone 2 by toInt, then
    // 2.5 != 2 rejects it.
    if (zone == nullptr || AId.toNumber() != double(zone->ID()))
        return QJSValue();
    return FContext.Zone(zone->ID());
}

QJSValue TScriptScenario::item(const QJSValue &AId)
{
    FContext.Touch();
    // Only strings are looked up; any other type gives undefined without an error.
    const TGoodsInfo *item = AId.isString() ? FContext.Data.Scenario()->FindGoods(AId.toString()) : nullptr;
    if (item == nullptr)
        return QJSValue();
    return FContext.Item(item->FIdentificator);
}

void TScriptScenario::generateLinks()
{
    FContext.Touch();
    FContext.Push(new TGenerateLinksCommand(FContext.Data));
}

QJSValue TScriptScenario::addItem(const QJSValue &AId)
{
    FContext.Touch();
    QString id;
    if (!FContext.String(AId, QStringLiteral("the item's id"), id))
        return QJSValue();
    // Refused names raise inside the command: checked first for a clear message.
    const QString refusal = FContext.Data.CheckNewProductName(id);
    if (!refusal.isEmpty()) {
        FContext.Fail(refusal);
        return QJSValue();
    }
    if (!FContext.Push(new TAddItemCommand(FContext.Data, id)))
        return QJSValue();
    // Looks the new item up again, so the wrapper carries the scenario's spelling.
    return item(AId);
}

void TScriptScenario::deleteItem(const QJSValue &AId)
{
    FContext.Touch();
    QString id;
    if (!FContext.String(AId, QStringLiteral("the item's id"), id))
        return;
    TMainData &data = FContext.Data;
    const TGoodsInfo *item = data.Scenario()->FindGoods(id);
    if (item == nullptr) {
        FContext.Fail(QStringLiteral("unknown item \"%1\"").arg(id));
        return;
    }
    // The delete command acts on the focused product, so the item is focused first.
    TItemEdits::FocusItem(data, item->FIdentificator);
    FContext.Push(new TDeleteItemCommand(data));
}

// ---------------------------------------------------------------- velmora

TScriptVelmora::TScriptVelmora(TScriptContext &AContext, const QVariantMap &AArgs) : FContext(AContext), FArgs(AArgs)
{
}

void TScriptVelmora::registerAction(const QJSValue &ATitle, const QJSValue &AShortcut, const QJSValue &AFunction)
{
    QString title, shortcut;
    if (!FContext.String(ATitle, QStringLiteral("the action's title"), title))
        return;
    // The shortcut is optional: undefined or null leaves it empty, anything else must be a string.
    if (!AShortcut.isUndefined() && !AShortcut.isNull() &&
        !FContext.String(AShortcut, QStringLiteral("the action's shortcut"), shortcut))
        return;
    if (!AFunction.isCallable()) {
        FContext.Fail(QStringLiteral("registerAction needs a function"), true);
        return;
    }
    // Everything is checked before storing, so a failed call adds nothing; the index given to
    // OnRegistered is the function's position in Actions.
    Actions.append(AFunction);
    if (OnRegistered)
        OnRegistered(int(Actions.size() - 1), title, shortcut);
}
