// The fields of every record class the editor binds, by name, with their
// types and the values each can take.
#include "editor/FieldTables.h"

#include "editor/EditorTexts.h"
#include "gamedata/ScenarioInfo.h"
#include "scenario/GameData.h"

#include <QPoint>

#include <limits>
#include <utility>

namespace {

// The upper bound for integer fields that refuse only negative values. The Position check also
// cites it in its refusal text, although it tests no upper limit.
constexpr int MaxInt = std::numeric_limits<int>::max();
// The largest statistic an item's editor offers.
constexpr int MaxStatistic = 99999;

// Wraps each zone number in a QVariant, keeping the order, so the OutgoingZones getter can hand
// back one QVariantList. An empty vector gives an empty list.
QVariantList ToVariantList(const QVector<int> &AValues)
{
    QVariantList list;
    for (int value : AValues)
        list.append(value);
    return list;
}

// The inverse of ToVariantList, used by both the setter and the check of OutgoingZones. Each
// element is read with toInt(), so an element that does not convert reads as 0 and is checked as
// zone 0.
QVector<int> ToIntVector(const QVariant &AValue)
{
    QVector<int> values;
    for (const QVariant &item : AValue.toList())
        values.append(item.toInt());
    return values;
}

// A check that an integer field lies within [AMinimum, AMaximum].
template <class T>
std::function<QString(const T &, const QVariant &)> InRange(const QString &AName, int AMinimum, int AMaximum)
{
    // The bounds and name are captured by value because the lambda is stored in a static table
    // that outlives this call. An empty string means accepted. For example, Artifacts = 300
    // against 0..255 gives FieldOutOfRange("Artifacts", 0, 255). A value that is not a number
    // reads as 0 and is judged as 0.
    return [AName, AMinimum, AMaximum](const T &, const QVariant &AValue) {
        const int value = AValue.toInt();
        return value < AMinimum || value > AMaximum ? EditorTexts::FieldOutOfRange(AName, AMinimum, AMaximum)
                                                    : QString();
    };
}

// An integer member of T within a range.
template <class T>
void AddInt(TBindFieldTable &ATable, const QString &AName, qint32 T::*AMember, int AMinimum, int AMaximum)
{
    // The member pointer lets one helper serve every plain qint32 member: the getter wraps
    // r.*AMember, the setter stores toInt(), and the check is InRange over the same bounds.
    ATable.Add<T>(
        AName, QMetaType::Int, [AMember](const T &r) { return QVariant(r.*AMember); },
        [AMember](T &r, const QVariant &v) { r.*AMember = v.toInt(); }, InRange<T>(AName, AMinimum, AMaximum));
}

} // namespace

template <>
const TBindFieldTable &FieldTableOf<TZoneInfo>()
{
    // Built once, on the first call, by an immediately invoked lambda, then shared by every
    // caller. Fields appear in the table in the order of these Add calls. ID and Recruits are
    // given only a getter.
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TZoneInfo>("ID", QMetaType::Int, [](const TZoneInfo &z) { return QVariant(z.ID()); });
        t.Add<TZoneInfo>(
            "Title", QMetaType::QString, [](const TZoneInfo &z) { return QVariant(z.Title()); },
            [](TZoneInfo &z, const QVariant &v) { z.SetTitle(v.toString()); });
        t.Add<TZoneInfo>(
            "Image", QMetaType::QString, [](const TZoneInfo &z) { return QVariant(z.FImage); },
            [](TZoneInfo &z, const QVariant &v) { z.FImage = v.toString(); });
        // Locations and terrain types are chosen among the scenario's own:
        // a name it does not have is refused, never created.
        t.Add<TZoneInfo>(
            "Location", QMetaType::QString,
            [](const TZoneInfo &z) { return QVariant(z.FLocation ? z.FLocation->Identificator() : QString()); },
            [](TZoneInfo &z, const QVariant &v) { z.FLocation = CurrentScenario()->FindLocation(v.toString()); },
            [](const TZoneInfo &, const QVariant &v) {
                // The check looks the name up exactly as the setter does. Any name it passes is
                // therefore one the setter will find. Without an open scenario every name is
                // refused, which matters because the setter calls CurrentScenario() without
                // testing it.
                const TScenarioInfo *scenario = CurrentScenario();
                return scenario && scenario->FindLocation(v.toString()) ? QString()
                                                                        : EditorTexts::UnknownLocation(v.toString());
            });
        t.Add<TZoneInfo>(
            "TerrainType", QMetaType::QString,
            [](const TZoneInfo &z) { return QVariant(z.FTerrainType ? z.FTerrainType->Identificator() : QString()); },
            [](TZoneInfo &z, const QVariant &v) { z.FTerrainType = CurrentScenario()->FindTypeLand(v.toString()); },
            [](const TZoneInfo &, const QVariant &v) {
                // Same rule as Location, through FindTypeLand: the check must accept a name before
                // the setter resolves it against CurrentScenario().
                const TScenarioInfo *scenario = CurrentScenario();
                return scenario && scenario->FindTypeLand(v.toString())
                           ? QString()
                           : EditorTexts::UnknownTerrainType(v.toString());
            });
        // Artifacts travel as a bit mask built by Mask() and read back by FromMask(). The 0..255
        // range admits any combination of the low eight bits; for example 5 sets bits 0 and 2.
        t.Add<TZoneInfo>(
            "Artifacts", QMetaType::Int, [](const TZoneInfo &z) { return QVariant(z.FArtifacts.Mask()); },
            [](TZoneInfo &z, const QVariant &v) { z.FArtifacts = TArtifactTypes::FromMask(v.toInt()); },
            InRange<TZoneInfo>("Artifacts", 0, 255));
        // Recruits are exposed read-only here as a four-element list V1..V4. The single values are
        // edited through the TRecruits table below.
        t.Add<TZoneInfo>("Recruits", QMetaType::QVariantList, [](const TZoneInfo &z) {
            return QVariant(QVariantList {z.FRecruits.V1(), z.FRecruits.V2(), z.FRecruits.V3(), z.FRecruits.V4()});
        });
        t.Add<TZoneInfo>(
            "Position", QMetaType::QPoint, [](const TZoneInfo &z) { return QVariant(z.FPosition); },
            [](TZoneInfo &z, const QVariant &v) { z.FPosition = v.toPoint(); },
            [](const TZoneInfo &, const QVariant &v) {
                // Only negative coordinates are refused. For example (-1, 5) is refused, while (0,
                // 0) and very large coordinates pass.
                const QPoint p = v.toPoint();
                return p.x() < 0 || p.y() < 0 ? EditorTexts::FieldOutOfRange("Position", 0, MaxInt) : QString();
            });
        t.Add<TZoneInfo>(
            "OutgoingZones", QMetaType::QVariantList,
            [](const TZoneInfo &z) { return QVariant(ToVariantList(z.FOutgoingZones)); },
            [](TZoneInfo &z, const QVariant &v) { z.FOutgoingZones = ToIntVector(v); },
            [](const TZoneInfo &, const QVariant &v) {
                // Each listed zone must exist in the current scenario, and the first unknown one
                // is reported. An empty list passes even with no scenario open, because the loop
                // never runs. Duplicates and a zone listing itself are not refused here.
                const TScenarioInfo *scenario = CurrentScenario();
                for (int zone : ToIntVector(v))
                    if (scenario == nullptr || scenario->GetZoneInfo(zone) == nullptr)
                        return EditorTexts::UnknownZone(zone);
                return QString();
            });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TGoodsInfo>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        // The identificator is read-only through the table: it has a getter and no setter.
        t.Add<TGoodsInfo>("Identificator", QMetaType::QString,
                          [](const TGoodsInfo &g) { return QVariant(g.FIdentificator); });
        t.Add<TGoodsInfo>(
            "ImageSource", QMetaType::QString, [](const TGoodsInfo &g) { return QVariant(g.FImageSource); },
            [](TGoodsInfo &g, const QVariant &v) { g.FImageSource = v.toString(); });
        t.Add<TGoodsInfo>(
            "Title", QMetaType::QString, [](const TGoodsInfo &g) { return QVariant(g.Title()); },
            [](TGoodsInfo &g, const QVariant &v) { g.SetTitle(v.toString()); });
        t.Add<TGoodsInfo>(
            "Description", QMetaType::QString, [](const TGoodsInfo &g) { return QVariant(g.Description()); },
            [](TGoodsInfo &g, const QVariant &v) { g.SetDescription(v.toString()); });
        // Group and category also file the item in the scenario's indexes.
        t.Add<TGoodsInfo>(
            "Category", QMetaType::QString, [](const TGoodsInfo &g) { return QVariant(g.FCategory); },
            [](TGoodsInfo &g, const QVariant &v) {
                // Without an open scenario only the item's own member is written, so no index is
                // updated.
                if (TScenarioInfo *scenario = CurrentScenario())
                    scenario->SetGoodsCategory(&g, v.toString());
                else
                    g.FCategory = v.toString();
            });
        t.Add<TGoodsInfo>(
            "Group", QMetaType::Int, [](const TGoodsInfo &g) { return QVariant(int(g.FGroup)); },
            [](TGoodsInfo &g, const QVariant &v) {
                // Any value inside gtUnknown..gtOther is cast straight to TGoodsGroup. The range
                // therefore relies on the enum's values being contiguous between those two.
                if (TScenarioInfo *scenario = CurrentScenario())
                    scenario->SetGoodsGroup(&g, TGoodsGroup(v.toInt()));
                else
                    g.FGroup = TGoodsGroup(v.toInt());
            },
            InRange<TGoodsInfo>("Group", gtUnknown, gtOther));
        // Cost may be any non-negative int.
        AddInt(t, "Cost", &TGoodsInfo::FCost, 0, MaxInt);
        // SortOrder spans the whole int range, so its check can never refuse.
        AddInt(t, "SortOrder", &TGoodsInfo::FSortOrder, std::numeric_limits<int>::min(), MaxInt);
        // Level goes from 0 to TypeRecruitCount inclusive. TypeRecruitCount is also the number of
        // V fields in the TRecruits table.
        AddInt(t, "Level", &TGoodsInfo::FLevel, 0, TypeRecruitCount);
        // PVP and PVM live in the nested FPVX member. A member pointer of TGoodsInfo cannot reach
        // them, so they are written out by hand instead of through AddInt.
        t.Add<TGoodsInfo>(
            "PVP", QMetaType::Int, [](const TGoodsInfo &g) { return QVariant(g.FPVX.PVP); },
            [](TGoodsInfo &g, const QVariant &v) { g.FPVX.PVP = v.toInt(); },
            InRange<TGoodsInfo>("PVP", 0, MaxStatistic));
        t.Add<TGoodsInfo>(
            "PVM", QMetaType::Int, [](const TGoodsInfo &g) { return QVariant(g.FPVX.PVM); },
            [](TGoodsInfo &g, const QVariant &v) { g.FPVX.PVM = v.toInt(); },
            InRange<TGoodsInfo>("PVM", 0, MaxStatistic));
        AddInt(t, "Range", &TGoodsInfo::FRange, 0, MaxStatistic);
        AddInt(t, "Consum", &TGoodsInfo::FConsum, 0, MaxStatistic);
        AddInt(t, "AntiRad", &TGoodsInfo::FAntiRad, 0, MaxStatistic);
        AddInt(t, "Mass", &TGoodsInfo::FMass, 0, MaxStatistic);
        // FullDescription is computed by the item and has only a getter.
        t.Add<TGoodsInfo>("FullDescription", QMetaType::QString,
                          [](const TGoodsInfo &g) { return QVariant(g.FullDescription()); });
        // The item list's column captions are the editor's own; the rest
        // follow the labels of the item editor's fields. Caption() translates them.
        const std::pair<const char *, const char *> titles[] = {
            {"Identificator", QT_TRANSLATE_NOOP("TBindFieldTable", "ID")},
            {"ImageSource", QT_TRANSLATE_NOOP("TBindFieldTable", "Picture")},
            {"Title", QT_TRANSLATE_NOOP("TBindFieldTable", "Название")},
            {"Description", QT_TRANSLATE_NOOP("TBindFieldTable", "Description")},
            {"Category", QT_TRANSLATE_NOOP("TBindFieldTable", "Категория")},
            {"Group", QT_TRANSLATE_NOOP("TBindFieldTable", "Group")},
            {"Cost", QT_TRANSLATE_NOOP("TBindFieldTable", "Стоимость")},
            {"SortOrder", QT_TRANSLATE_NOOP("TBindFieldTable", "Sort order")},
            {"Level", QT_TRANSLATE_NOOP("TBindFieldTable", "Ранг")},
            {"PVP", QT_TRANSLATE_NOOP("TBindFieldTable", "PvP")},
            {"PVM", QT_TRANSLATE_NOOP("TBindFieldTable", "PvM")},
            {"Range", QT_TRANSLATE_NOOP("TBindFieldTable", "Range")},
            {"Consum", QT_TRANSLATE_NOOP("TBindFieldTable", "Consumed Ammo")},
            {"AntiRad", QT_TRANSLATE_NOOP("TBindFieldTable", "Rad Protection")},
            {"Mass", QT_TRANSLATE_NOOP("TBindFieldTable", "Weight")},
            {"FullDescription", QT_TRANSLATE_NOOP("TBindFieldTable", "Full description")},
        };
        // Field names are ASCII, so QLatin1String is enough for them. Titles include Cyrillic
        // literals and are decoded with fromUtf8. Every name here must match one added above.
        for (const auto &[name, title] : titles)
            t.SetTitle(QLatin1String(name), QString::fromUtf8(title));
        return t;
    }();
    return table;
}

const QStringList &GoodsListFields()
{
    // Built once and returned by reference. The order here is the column order, and each name must
    // exist in FieldTableOf<TGoodsInfo>().
    static const QStringList fields {QStringLiteral("Identificator"), QStringLiteral("Title"),
                                     QStringLiteral("Category"), QStringLiteral("Cost"), QStringLiteral("Level")};
    return fields;
}

QVector<const TBindFieldTable::TField *> GoodsListingFields()
{
    QVector<const TBindFieldTable::TField *> fields;
    // Keeps table order and drops only ImageSource, so a field added to the table appears in the
    // listing automatically.
    for (const TBindFieldTable::TField &field : FieldTableOf<TGoodsInfo>().Items())
        if (field.Name != QLatin1String("ImageSource"))
            fields.append(&field);
    return fields;
}

QString JsonKeyOf(const QString &AFieldName)
{
    // Worked cases: "SortOrder" has 1 leading capital and gives "sortOrder". "PVP" has 3 capitals,
    // the whole word, so none is kept and it gives "pvp". "XMLFile" has 4 capitals; 3 are lowered,
    // giving "xmlFile". "ID" gives "id", and "V1" gives "v1". An empty name or one starting in
    // lower case comes back unchanged.
    QString key = AFieldName;
    qsizetype capitals = 0;
    while (capitals < key.size() && key[capitals].isUpper())
        ++capitals;
    // "XMLFile": the last capital begins the next word.
    if (capitals > 1 && capitals < key.size())
        --capitals;
    for (qsizetype i = 0; i < capitals; ++i)
        key[i] = key[i].toLower();
    return key;
}

template <>
const TBindFieldTable &FieldTableOf<TFractionInfo>()
{
    // Fractions are only read through the table: every field has only a getter.
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TFractionInfo>("Name", QMetaType::QString, [](const TFractionInfo &f) { return QVariant(f.Name()); });
        t.Add<TFractionInfo>("Identificator", QMetaType::QString,
                             [](const TFractionInfo &f) { return QVariant(f.Identificator()); });
        t.Add<TFractionInfo>("ID", QMetaType::Int, [](const TFractionInfo &f) { return QVariant(f.ID()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TLocationInfo>()
{
    // Locations are only read through the table: title and identificator have getters only.
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TLocationInfo>("Title", QMetaType::QString, [](const TLocationInfo &l) { return QVariant(l.Title()); });
        t.Add<TLocationInfo>("Identificator", QMetaType::QString,
                             [](const TLocationInfo &l) { return QVariant(l.Identificator()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TTypeLand>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TTypeLand>("Title", QMetaType::QString, [](const TTypeLand &l) { return QVariant(l.Title()); });
        t.Add<TTypeLand>("Identificator", QMetaType::QString,
                         [](const TTypeLand &l) { return QVariant(l.Identificator()); });
        // CountBuildings is the one editable terrain-type field; negatives are refused.
        t.Add<TTypeLand>(
            "CountBuildings", QMetaType::Int, [](const TTypeLand &l) { return QVariant(l.CountBuildings()); },
            [](TTypeLand &l, const QVariant &v) { l.SetCountBuildings(v.toInt()); },
            InRange<TTypeLand>("CountBuildings", 0, MaxInt));
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TZoneData>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TZoneData>("ZoneIndex", QMetaType::Int, [](const TZoneData &z) { return QVariant(z.ZoneIndex()); });
        // An empty string stands for a zone without an owner.
        t.Add<TZoneData>("Owner", QMetaType::QString, [](const TZoneData &z) {
            return QVariant(z.Owner() ? z.Owner()->Identificator() : QString());
        });
        // The active-mutants share is a percentage, so 0..100.
        AddInt(t, "ActiveMutantsPercent", &TZoneData::FActiveMutantsPercent, 0, 100);
        AddInt(t, "NeedUnitsForBlockUpActiveMutants", &TZoneData::FNeedUnitsForBlockUpActiveMutants, 0, MaxInt);
        AddInt(t, "LastArtifactSearch", &TZoneData::FLastArtifactSearch, 0, MaxInt);
        t.Add<TZoneData>("BuildsCount", QMetaType::Int, [](const TZoneData &z) { return QVariant(z.BuildsCount()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TRecruits>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        // One field per recruit slot, named V1 to VTypeRecruitCount. Each lambda captures i by
        // value so that it reads and writes its own slot; for example i = 0 yields "V1" over
        // GetValues(0) and SetValues(0, ...).
        for (int i = 0; i < TypeRecruitCount; ++i) {
            const QString name = QStringLiteral("V%1").arg(i + 1);
            t.Add<TRecruits>(
                name, QMetaType::Int, [i](const TRecruits &r) { return QVariant(r.GetValues(i)); },
                [i](TRecruits &r, const QVariant &v) { r.SetValues(i, v.toInt()); }, InRange<TRecruits>(name, 0, MaxInt));
        }
        return t;
    }();
    return table;
}
