#pragma once

// The demo generator's records and its class, shared by the content tables
// (DemoContent.cpp), the events (DemoEvents.cpp) and the writing code
// (DemoData.cpp).

#include "DemoData.h"
#include "DemoMap.h"
#include "DemoPictures.h"
#include "DemoFiles.h"
#include "DemoRandom.h"
#include "DemoTexts.h"

#include "config/IniResource.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace Demo {

using namespace DemoPictures;

inline const QStringList RecruitNames{QStringLiteral("Novice"), QStringLiteral("Skilled"), QStringLiteral("Veteran"),
                               QStringLiteral("Master")};

inline QString S(const char *AText)
{
    return QString::fromUtf8(AText);
}

// One INI file of the data root, written through the project's INI resource.
class TIniOut
{
public:
    // The file is made before the resource first looks for it, so the
    // folder is listed once per file.
    explicit TIniOut(const QString &AFileName) : FIni((KeepSpelling(AFileName), AFileName)) {}
    TIniOut(const TIniOut &) = delete;
    TIniOut &operator=(const TIniOut &) = delete;

    TIniOut &Block(const QString &AName)
    {
        if (FInBlock)
            FIni.EndBlock();
        FIni.BeginBlock(AName);
        FInBlock = true;
        return *this;
    }
    TIniOut &Str(const QString &AKey, const QString &AValue)
    {
        FIni.WriteValue(AKey, AValue);
        return *this;
    }
    TIniOut &Int(const QString &AKey, qint64 AValue)
    {
        FIni.WriteValue(AKey, AValue);
        return *this;
    }
    TIniOut &Bool(const QString &AKey, bool AValue)
    {
        FIni.WriteValue(AKey, AValue);
        return *this;
    }
    // Reals go in as written, so the file shows "1.25" and not a float's
    // binary expansion.
    TIniOut &Real(const QString &AKey, const char *AValue)
    {
        FIni.WriteValue(AKey, QString::fromLatin1(AValue));
        return *this;
    }
    TIniOut &List(const QString &AKey, const QStringList &AValues)
    {
        FIni.WriteValue(AKey, AValues.join(QLatin1Char(',')));
        return *this;
    }
    // The document goes out in the bytes UpdateFile would write, but through
    // the manager's write stream: UpdateFile's synced replace costs a disk
    // flush per file, seconds for the thousands of files of the big fixture,
    // and a new data root has no old file to keep safe.
    void Close()
    {
        if (FInBlock)
            FIni.EndBlock();
        FInBlock = false;
        TCachedMemIniFile &ini = FIni.Ini();
        ini.SetEncoding(teUtf8);
        SaveBytes(FIni.FileName(), ini.SaveToBytes());
        ini.SetChanged(false);
    }

private:
    TIniResource FIni;
    bool FInBlock = false;
};

// ---------------------------------------------------------------- records

struct TGoodsDef {
    QString Id;
    QString Type;     // "System", "Resource", "Ammunition", "Other"
    QString Category; // "Weapon" and "Armor" matter for ammunition
    int SortOrder = 0;
    int Cost = 0;
    int Level = 0, PVP = 0, PVM = 0, Range = 0, Consum = 0, AntiRad = 0, Mass = 0;
    QString Img;
    QString Ru, En, DescRu, DescEn;
};

struct TIdeologyDef {
    QString Id, Ru, En;
    int Hue;
    QList<bool> Rules; // branches 1 to 5
};

struct TFactionDef {
    QString Id, Ru, En, DescRu, DescEn;
    int Hue = 0;
    int Symbol = 0;
    QString Ideology;
    QString AI;
    bool Player = false;
    bool Parts = false;
    QString SpyRu[4], SpyEn[4];
    QString UnitRu[4];
    QString Weapon[4], Armor[4];
    QStringList Advisors;
    QString Leader;
};

struct TBonus {
    QString Key;
    int Value;
};

struct TLeaderDef {
    QString Id, Ru, En, Ideology;
    int IdeologyBonus = 0;
    QList<TBonus> Bonuses;
    QString Fraction; // advisors only
    int Hue = 0;
    int Variant = 0;
};

struct TBuildingDef {
    QString Id, Ru, En, DescRu, DescEn;
    QString Type; // "", "Workshop", "Production"
    int SortOrder = 0, CostMoney = 0, CostCommands = 0, CostCustom = 0;
    QString CustomResource = QStringLiteral("False");
    QString NeedBuilding, NeedUpgrade;
    bool CanBeDestroyed = true;
    QString From, To;
    int FromCount = 0, ToCount = 0;
    QList<TBonus> Bonuses;
    int Hue = 0;
};

struct TUpgradeDef {
    QString Id, Ru, En, DescRu, DescEn, Group, Need;
    int CostMoney, CostCommands, Bonus, SortOrder, Hue;
};

struct TReceiptDef {
    QString Id, Result, Base, Material;
    int MaterialCount;
    QStringList Buildings;
};

struct TAIDef {
    QString Name;
    QString Priority; // of every unit-buying prefix
    const char *Motivation;
    bool Aggressive;
    bool Trades;
    bool Psy, Mixer;
    QStringList Blocks;
    QStringList Upgrades;
};

struct TZoneDef {
    QString Owner;
    QString Location;
    QString TypeLand;
    int Arts = 0;
    int Recruits[4] = {0, 0, 0, 0};
    int Mutants[4] = {0, 0, 0, 0};
    int Units[4] = {0, 0, 0, 0};
    int MutantsActive = 0;
    QStringList Buildings;
    QString Ru, En;
};

struct TLocationDef {
    QString Id, Ru, En;
    TSceneKind Scene;
};

// ---------------------------------------------------------------- generator

class TDemoGenerator
{
public:
    explicit TDemoGenerator(bool ALarge) : FLarge(ALarge), FRandom(ALarge ? 20240611 : 20240610) {}

    TDemoDataSummary Run(const QString &ADataRoot);

private:
    void DefineGoods();
    void DefineIdeologies();
    void DefineFactions();
    void DefineLeaders();
    void DefineBuildings();
    void DefineUpgrades();
    void DefineReceipts();
    void DefineAI();
    void DefineTraders();
    void DefineZones();

    void WriteGoods();
    void WriteIdeologies();
    void WriteFactions();
    void WriteLeaders();
    void WriteBuildings();
    void WriteUpgrades();
    void WriteReceipts();
    void WriteAI();
    void WriteTraders();
    void WriteRules();
    void WriteTutorial();
    void WriteSpecialEvents();
    void WriteRandomEvents();
    void WriteStoryEvents();
    void WriteDifficulty();
    void WriteMap();
    void WriteSettings();
    void WriteMain();
    void WritePictures();

    QString Default(const QString &AName) const { return QStringLiteral("default\\") + AName; }
    QString InMap(const QString &AName) const { return FMapFolder + QLatin1Char('\\') + AName; }
    QString InScenario(const QString &AName) const { return FScenarioFolder + QLatin1Char('\\') + AName; }
    int NearestZone(double AX, double AY, const QSet<int> &AExcept) const;
    QList<int> ZonesOf(const QString &AFaction) const;
    QString SceneImage(TSceneKind AKind) const;

    bool FLarge;
    TDemoRandom FRandom;
    TDemoTexts FTexts;
    TDemoMap FMap;
    QString FCampaign, FScenario, FMapName, FScenarioFolder, FMapFolder;

    QList<TGoodsDef> FGoods;
    QList<TIdeologyDef> FIdeologies;
    QList<TFactionDef> FFactions;
    QHash<QString, int> FFactionIndex;
    QList<TLeaderDef> FLeaders;
    QList<TLeaderDef> FAdvisors;
    QList<TBuildingDef> FBuildings;
    QList<TUpgradeDef> FUpgrades;
    QList<TReceiptDef> FReceipts;
    QList<TAIDef> FAI;
    QStringList FTraders;
    QList<TLocationDef> FLocations;
    QList<TZoneDef> FZones; // entry k - 1 is zone k
    QHash<QString, int> FMainZone;
    int FPsyZone = 0, FMixerZone = 0;
    QList<QPair<QPoint, QString>> FObjects;

    // Every picture the records name, drawn once when the files are written.
    void Picture(const QString &APath, std::function<QImage()> APainter)
    {
        if (!FPainters.contains(APath.toLower())) {
            FPainters.insert(APath.toLower(), std::move(APainter));
            FPictureOrder.append(APath);
        }
    }
    QHash<QString, std::function<QImage()>> FPainters;
    QStringList FPictureOrder;
};

} // namespace Demo
