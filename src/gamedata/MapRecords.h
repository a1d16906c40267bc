#pragma once

#include "gamedata/BonusesList.h"
#include "gamedata/GameConst.h"

#include <QPoint>
#include <QString>
#include <QVector>

class TGameStream;
class TIniResource;
class TScenarioInfo;

// A terrain type: building places and the bonuses the terrain grants.
class TTypeLand
{
public:
    // Reads block "main" of AReader (null: a terrain type with all values 0).
    TTypeLand(TGameStream *AReader, const QString &AIdentificator);

    const QString &Identificator() const { return FIdentificator; }
    QString Title() const;
    int CountBuildings() const { return FCountBuildings; }
    void SetCountBuildings(int AValue) { FCountBuildings = AValue; }
    const TBonusesList &FullBonuses() const { return FBonuses; }
    TBonusesList &FullBonuses() { return FBonuses; }
    // Writes block "main" as the editor saves it.
    void Save(TIniResource &AWriter) const;

    int Index = 0;

private:
    TBonusesList FBonuses;
    int FCountBuildings = 0;
    QString FIdentificator;
};

class TLocationInfo
{
public:
    TLocationInfo(TGameStream *AReader, const QString &AIdentificator);

    const QString &Identificator() const { return FIdentificator; }
    QString Title() const;
    void Save(TIniResource &AWriter) const;

    int Index = 0;

private:
    QString FIdentificator;
};

// The static record of one zone: location, picture, terrain, artifacts,
// recruits on offer, icon position and links to other zones.
class TZoneInfo
{
public:
    explicit TZoneInfo(int AIndex) : FID(AIndex) {}

    void Load(TScenarioInfo &AScenario, TGameStream &ALinks, TGameStream &ATerr, TGameStream &ATerrInfo,
              TGameStream &AIconCoord);

    int ID() const { return FID; }
    QString Title() const;
    void SetTitle(const QString &AValue);
    QString GetArtifactsText() const;

    TLocationInfo *FLocation = nullptr;
    QString FImage;
    TTypeLand *FTerrainType = nullptr;
    TArtifactTypes FArtifacts;
    TRecruits FRecruits;
    QPoint FPosition;
    QVector<int> FOutgoingZones;

private:
    int FID;
};

// Key of the localized name of an artifact set (by its bit mask).
QString ArtifactsTextKey(TArtifactTypes AArtifacts);
