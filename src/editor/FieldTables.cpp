// The fields of every record class the editor binds, by name.
#include "editor/FieldTables.h"

#include "gamedata/ScenarioInfo.h"
#include "scenario/GameData.h"

#include <QPoint>

namespace {

QVariantList ToVariantList(const QVector<int> &AValues)
{
    QVariantList list;
    for (int value : AValues)
        list.append(value);
    return list;
}

QVector<int> ToIntVector(const QVariant &AValue)
{
    QVector<int> values;
    for (const QVariant &item : AValue.toList())
        values.append(item.toInt());
    return values;
}

} // namespace

template <>
const TBindFieldTable &FieldTableOf<TZoneInfo>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TZoneInfo>("ID", [](const TZoneInfo &z) { return QVariant(z.ID()); });
        t.Add<TZoneInfo>(
            "Title", [](const TZoneInfo &z) { return QVariant(z.Title()); },
            [](TZoneInfo &z, const QVariant &v) { z.SetTitle(v.toString()); });
        t.Add<TZoneInfo>(
            "Image", [](const TZoneInfo &z) { return QVariant(z.FImage); },
            [](TZoneInfo &z, const QVariant &v) { z.FImage = v.toString(); });
        t.Add<TZoneInfo>(
            "Location", [](const TZoneInfo &z) { return QVariant(z.FLocation ? z.FLocation->Identificator() : QString()); },
            [](TZoneInfo &z, const QVariant &v) {
                if (TScenarioInfo *scenario = CurrentScenario())
                    z.FLocation = scenario->GetLocation(v.toString());
            });
        t.Add<TZoneInfo>(
            "TerrainType",
            [](const TZoneInfo &z) { return QVariant(z.FTerrainType ? z.FTerrainType->Identificator() : QString()); },
            [](TZoneInfo &z, const QVariant &v) {
                if (TScenarioInfo *scenario = CurrentScenario())
                    z.FTerrainType = scenario->GetTypeLand(v.toString());
            });
        t.Add<TZoneInfo>(
            "Artifacts", [](const TZoneInfo &z) { return QVariant(z.FArtifacts.Mask()); },
            [](TZoneInfo &z, const QVariant &v) { z.FArtifacts = TArtifactTypes::FromMask(v.toInt()); });
        t.Add<TZoneInfo>("Recruits", [](const TZoneInfo &z) {
            return QVariant(QVariantList {z.FRecruits.V1(), z.FRecruits.V2(), z.FRecruits.V3(), z.FRecruits.V4()});
        });
        t.Add<TZoneInfo>(
            "Position", [](const TZoneInfo &z) { return QVariant(z.FPosition); },
            [](TZoneInfo &z, const QVariant &v) { z.FPosition = v.toPoint(); });
        t.Add<TZoneInfo>(
            "OutgoingZones", [](const TZoneInfo &z) { return QVariant(ToVariantList(z.FOutgoingZones)); },
            [](TZoneInfo &z, const QVariant &v) { z.FOutgoingZones = ToIntVector(v); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TGoodsInfo>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        auto intField = [&t](const char *AName, qint32 TGoodsInfo::*AMember) {
            t.Add<TGoodsInfo>(
                QString::fromLatin1(AName), [AMember](const TGoodsInfo &g) { return QVariant(g.*AMember); },
                [AMember](TGoodsInfo &g, const QVariant &v) { g.*AMember = v.toInt(); });
        };
        t.Add<TGoodsInfo>("Identificator", [](const TGoodsInfo &g) { return QVariant(g.FIdentificator); });
        t.Add<TGoodsInfo>(
            "ImageSource", [](const TGoodsInfo &g) { return QVariant(g.FImageSource); },
            [](TGoodsInfo &g, const QVariant &v) { g.FImageSource = v.toString(); });
        t.Add<TGoodsInfo>(
            "Title", [](const TGoodsInfo &g) { return QVariant(g.Title()); },
            [](TGoodsInfo &g, const QVariant &v) { g.SetTitle(v.toString()); });
        t.Add<TGoodsInfo>(
            "Description", [](const TGoodsInfo &g) { return QVariant(g.Description()); },
            [](TGoodsInfo &g, const QVariant &v) { g.SetDescription(v.toString()); });
        t.Add<TGoodsInfo>(
            "Category", [](const TGoodsInfo &g) { return QVariant(g.FCategory); },
            [](TGoodsInfo &g, const QVariant &v) { g.FCategory = v.toString(); });
        t.Add<TGoodsInfo>(
            "Group", [](const TGoodsInfo &g) { return QVariant(int(g.FGroup)); },
            [](TGoodsInfo &g, const QVariant &v) { g.FGroup = TGoodsGroup(qBound(0, v.toInt(), int(gtOther))); });
        intField("Cost", &TGoodsInfo::FCost);
        intField("SortOrder", &TGoodsInfo::FSortOrder);
        intField("Level", &TGoodsInfo::FLevel);
        t.Add<TGoodsInfo>(
            "PVP", [](const TGoodsInfo &g) { return QVariant(g.FPVX.PVP); },
            [](TGoodsInfo &g, const QVariant &v) { g.FPVX.PVP = v.toInt(); });
        t.Add<TGoodsInfo>(
            "PVM", [](const TGoodsInfo &g) { return QVariant(g.FPVX.PVM); },
            [](TGoodsInfo &g, const QVariant &v) { g.FPVX.PVM = v.toInt(); });
        intField("Range", &TGoodsInfo::FRange);
        intField("Consum", &TGoodsInfo::FConsum);
        intField("AntiRad", &TGoodsInfo::FAntiRad);
        intField("Mass", &TGoodsInfo::FMass);
        t.Add<TGoodsInfo>("FullDescription", [](const TGoodsInfo &g) { return QVariant(g.FullDescription()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TFractionInfo>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TFractionInfo>("Name", [](const TFractionInfo &f) { return QVariant(f.Name()); });
        t.Add<TFractionInfo>("Identificator", [](const TFractionInfo &f) { return QVariant(f.Identificator()); });
        t.Add<TFractionInfo>("ID", [](const TFractionInfo &f) { return QVariant(f.ID()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TLocationInfo>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TLocationInfo>("Title", [](const TLocationInfo &l) { return QVariant(l.Title()); });
        t.Add<TLocationInfo>("Identificator", [](const TLocationInfo &l) { return QVariant(l.Identificator()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TTypeLand>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TTypeLand>("Title", [](const TTypeLand &l) { return QVariant(l.Title()); });
        t.Add<TTypeLand>("Identificator", [](const TTypeLand &l) { return QVariant(l.Identificator()); });
        t.Add<TTypeLand>(
            "CountBuildings", [](const TTypeLand &l) { return QVariant(l.CountBuildings()); },
            [](TTypeLand &l, const QVariant &v) { l.SetCountBuildings(v.toInt()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TZoneData>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        t.Add<TZoneData>("ZoneIndex", [](const TZoneData &z) { return QVariant(z.ZoneIndex()); });
        t.Add<TZoneData>("Owner", [](const TZoneData &z) {
            return QVariant(z.Owner() ? z.Owner()->Identificator() : QString());
        });
        t.Add<TZoneData>(
            "ActiveMutantsPercent", [](const TZoneData &z) { return QVariant(z.FActiveMutantsPercent); },
            [](TZoneData &z, const QVariant &v) { z.FActiveMutantsPercent = v.toInt(); });
        t.Add<TZoneData>(
            "NeedUnitsForBlockUpActiveMutants",
            [](const TZoneData &z) { return QVariant(z.FNeedUnitsForBlockUpActiveMutants); },
            [](TZoneData &z, const QVariant &v) { z.FNeedUnitsForBlockUpActiveMutants = v.toInt(); });
        t.Add<TZoneData>(
            "LastArtifactSearch", [](const TZoneData &z) { return QVariant(z.FLastArtifactSearch); },
            [](TZoneData &z, const QVariant &v) { z.FLastArtifactSearch = v.toInt(); });
        t.Add<TZoneData>("BuildsCount", [](const TZoneData &z) { return QVariant(z.BuildsCount()); });
        return t;
    }();
    return table;
}

template <>
const TBindFieldTable &FieldTableOf<TRecruits>()
{
    static const TBindFieldTable table = [] {
        TBindFieldTable t;
        for (int i = 0; i < 4; ++i)
            t.Add<TRecruits>(
                QStringLiteral("V%1").arg(i + 1), [i](const TRecruits &r) { return QVariant(r.GetValues(i)); },
                [i](TRecruits &r, const QVariant &v) { r.SetValues(i, v.toInt()); });
        return t;
    }();
    return table;
}
