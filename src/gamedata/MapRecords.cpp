/*
 * Reads and writes map-level records: land types and locations, titled from the map's localized
 * texts, and zones. A zone's Load gathers its location, image, land type, artifacts, recruits,
 * outgoing links and icon position from four separate streams. Artifact masks are turned into the
 * key of their localized text.
 */
#include "gamedata/MapRecords.h"

#include "gamedata/ScenarioInfo.h"
#include "gamedata/Texts.h"
#include "config/IniResource.h"

TTypeLand::TTypeLand(TGameStream *AReader, const QString &AIdentificator)
    : FIdentificator(AIdentificator)
{
    if (AReader == nullptr)
        return;
    AReader->BeginBlock(QStringLiteral("main"));
    // A missing CountBuildings gives 0, which Save also passes as its default.
    FCountBuildings = AReader->ReadInt(QStringLiteral("CountBuildings"), 0);
    FBonuses.Load(*AReader);
    AReader->EndBlock();
}

QString TTypeLand::Title() const
{
    return GetMapLocalizedText(QStringLiteral("[TypeLands.%1].Name").arg(FIdentificator));
}

void TTypeLand::Save(TIniResource &AWriter) const
{
    AWriter.BeginBlock(QStringLiteral("main"));
    AWriter.WriteValueDef(QStringLiteral("CountBuildings"), qint64(FCountBuildings), qint64(0));
    // Name is written from the localized title, though the reader reads no Name key.
    AWriter.WriteValue(QStringLiteral("Name"), Title());
    FBonuses.Save(AWriter);
    AWriter.EndBlock();
}

// The reader is not used: a location holds only its identificator, and Save writes just its title.
TLocationInfo::TLocationInfo(TGameStream *, const QString &AIdentificator)
    : FIdentificator(AIdentificator)
{
}

QString TLocationInfo::Title() const
{
    return GetMapLocalizedText(QStringLiteral("[Locations.%1].Name").arg(FIdentificator));
}

void TLocationInfo::Save(TIniResource &AWriter) const
{
    AWriter.WriteValue(QStringLiteral("main"), QStringLiteral("Name"), Title());
}

void TZoneInfo::Load(TScenarioInfo &AScenario, TGameStream &ALinks, TGameStream &ATerr, TGameStream &ATerrInfo,
                     TGameStream &AIconCoord)
{
    // Thousands of zones: names are put together without QString::arg.
    const QString number = QString::number(FID);
    const QString zona = QStringLiteral("Zona") + number;
    FLocation = AScenario.GetLocation(ATerrInfo.ReadStr(QStringLiteral("Location"), zona));
    FImage = ATerrInfo.ReadStr(QStringLiteral("Image"), zona);
    FTerrainType = AScenario.GetTypeLand(ATerr.ReadStr(QStringLiteral("Zona-TypeLand"), zona));
    FArtifacts = TArtifactTypes::FromMask(ATerr.ReadInt(QStringLiteral("TypeArts"), zona));
    ATerr.BeginBlock(QStringLiteral("Zona-Recruits"));
    // The key buffer is reused: for zone 12 it is cut back to "Zona12-" and given each level's
    // name, from Zona12-Novice to Zona12-Master.
    QString recruitKey = zona + QLatin1Char('-');
    const qsizetype recruitPrefix = recruitKey.size();
    for (int i = 0; i < TypeRecruitCount; ++i) {
        recruitKey.truncate(recruitPrefix);
        recruitKey.append(QLatin1String(TypeRecruitNames[size_t(i)]));
        FRecruits.SetValues(i, ATerr.ReadInt(recruitKey, 0));
    }
    ATerr.EndBlock();

    ALinks.BeginBlock(QStringLiteral("Zona-") + number);
    // The callback tells ReadValueCount whether a numbered value exists; a count of 3 then reads
    // keys "1" to "3" into FOutgoingZones[0..2].
    const int count = ALinks.ReadValueCount(QStringLiteral("Count"),
                                            [&](int AEntry) { return ALinks.HasValue(QString::number(AEntry)); });
    // Resizes to count zeros, so links from an earlier load are dropped.
    FOutgoingZones.fill(0, count);
    for (int i = 0; i < FOutgoingZones.size(); ++i)
        FOutgoingZones[i] = ALinks.ReadInt(QString::number(i + 1));
    ALinks.EndBlock();

    AIconCoord.BeginBlock(QStringLiteral("Icons"));
    FPosition.setX(AIconCoord.ReadInt(zona + QStringLiteral("-X")));
    FPosition.setY(AIconCoord.ReadInt(zona + QStringLiteral("-Y")));
    AIconCoord.EndBlock();
}

QString TZoneInfo::Title() const
{
    return GetMapLocalizedText(QStringLiteral("[Territories.Name].Zona%1").arg(FID));
}

void TZoneInfo::SetTitle(const QString &AValue)
{
    SetLocalizedText(QStringLiteral("[Territories.Name].Zona%1").arg(FID), AValue);
}

QString ArtifactsTextKey(TArtifactTypes AArtifacts)
{
    // Masks 0..6 in the order of their keys FT_1..FT_7; anything else is FT_8.
    static const int keyOfMask[8] = {1, 2, 3, 5, 4, 7, 6, 8};
    const int mask = AArtifacts.Mask();
    // A mask outside 0..7 also gives FT_8; atLow with atMedium, mask 3, gives FT_5.
    return QStringLiteral("[Form_ZonaMenu].FT_%1").arg(mask >= 0 && mask < 8 ? keyOfMask[mask] : 8);
}

QString TZoneInfo::GetArtifactsText() const
{
    return GetLocalizedText(ArtifactsTextKey(FArtifacts));
}
