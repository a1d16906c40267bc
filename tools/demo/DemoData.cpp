#include "DemoData.h"

#include "DemoMap.h"
#include "DemoPictures.h"
#include "DemoFiles.h"
#include "DemoRandom.h"
#include "DemoTexts.h"

#include "config/IniResource.h"
#include "support/Exceptions.h"
#include "vfs/DiskPathResolver.h"
#include "vfs/FileManager.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>

namespace {

using namespace DemoPictures;

const QStringList RecruitNames{QStringLiteral("Novice"), QStringLiteral("Skilled"), QStringLiteral("Veteran"),
                               QStringLiteral("Master")};

QString S(const char *AText)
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

// ---------------------------------------------------------------- goods

struct TBaseGoods {
    const char *Id;
    const char *Type;
    const char *Category;
    int Cost, Level, PVP, PVM, Third, Fourth; // Range/Consum or AntiRad/Mass
    TGoodsShape Shape;
    int Hue;
    const char *Ru, *En, *DescRu, *DescEn;
};

const TBaseGoods BaseGoods[] = {
    {"Money", "System", "System", 1, 0, 0, 0, 0, 0, gsCoin, 45, "Деньги", "Money",
     "Ходовая валюта Зоны: ею платят торговцам и наёмникам.",
     "The currency of the Zone: traders and hirelings take it."},
    {"Comands", "System", "System", 0, 0, 0, 0, 0, 0, gsStar, 200, "Очки командования", "Command points",
     "Воля командира: тратятся на приказы, найм советников и смену базы.",
     "A commander's authority: spent on orders, advisors and moving the base."},
    {"Supplies", "Resource", "Supplies", 40, 0, 0, 0, 0, 0, gsBox, 30, "Припасы", "Supplies",
     "Патроны, топливо и всё, без чего отряд не протянет и недели.",
     "Ammunition, fuel and whatever else keeps a squad going."},
    {"Medic", "Resource", "Supplies", 90, 0, 0, 0, 0, 0, gsCross, 0, "Медикаменты", "Medkits",
     "Аптечки, бинты и сыворотки против радиации.", "First-aid kits, bandages and anti-radiation serum."},
    {"Food", "Resource", "Supplies", 25, 0, 0, 0, 0, 0, gsCan, 20, "Провизия", "Food",
     "Консервы, сухари и чистая вода.", "Tinned food, hardtack and clean water."},
    {"LowArts", "Resource", "Artifacts", 300, 0, 0, 0, 0, 0, gsArtifact, 100, "Слабые артефакты", "Weak artifacts",
     "Камни и наросты, что находят у края аномалий.", "Stones and growths found at the edge of anomalies."},
    {"MediumArts", "Resource", "Artifacts", 1200, 0, 0, 0, 0, 0, gsArtifact, 190, "Средние артефакты",
     "Medium artifacts", "Светящиеся образования из глубины аномальных полей.",
     "Glowing formations from deep inside anomalous fields."},
    {"HightArts", "Resource", "Artifacts", 5000, 0, 0, 0, 0, 0, gsArtifact, 290, "Редкие артефакты", "Rare artifacts",
     "За такие находки учёные платят целое состояние.", "Scientists pay a fortune for finds like these."},
    {"LowParts", "Resource", "Parts", 60, 0, 0, 0, 0, 0, gsGear, 25, "Простые детали", "Basic parts",
     "Пружины, болты и всё, что можно снять со старой техники.",
     "Springs, bolts and whatever can be taken off old machines."},
    {"MediumParts", "Resource", "Parts", 250, 0, 0, 0, 0, 0, gsGear, 210, "Оружейные детали", "Gun parts",
     "Стволы, затворы и прицелы для доработки оружия.", "Barrels, bolts and sights for improving weapons."},
    {"HightParts", "Resource", "Parts", 900, 0, 0, 0, 0, 0, gsGear, 260, "Высокотехнологичные детали",
     "High-tech parts", "Электроника и сервоприводы из закрытых лабораторий.",
     "Electronics and servos from sealed laboratories."},

    {"Pistol", "Ammunition", "Weapon", 150, 1, 3, 2, 1, 1, gsGun, 0, "Пистолет", "Pistol",
     "Старый надёжный пистолет. Лучше, чем ничего.", "An old, reliable pistol. Better than nothing."},
    {"SawnOff", "Ammunition", "Weapon", 200, 1, 4, 5, 1, 2, gsGun, 20, "Обрез", "Sawn-off shotgun",
     "Укороченная двустволка для ближнего боя.", "A shortened double barrel for close quarters."},
    {"HuntingShotgun", "Ammunition", "Weapon", 450, 2, 5, 7, 1, 2, gsGun, 30, "Охотничье ружьё", "Hunting shotgun",
     "Хорошо останавливает мутантов на бегу.", "Stops a charging mutant nicely."},
    {"AssaultRifle", "Ammunition", "Weapon", 900, 2, 8, 6, 2, 3, gsGun, 90, "Автомат", "Assault rifle",
     "Основное оружие любого отряда.", "The backbone of every squad."},
    {"ImprovedRifle", "Ammunition", "Weapon", 1500, 3, 10, 8, 2, 3, gsGun, 120, "Доработанный автомат",
     "Tuned assault rifle", "Автомат с новым стволом и прицелом, собранный в мастерской.",
     "A rifle with a new barrel and sight, put together in a workshop."},
    {"SniperRifle", "Ammunition", "Weapon", 2200, 3, 12, 9, 3, 2, gsGun, 160, "Снайперская винтовка", "Sniper rifle",
     "Бьёт далеко и точно, но патроны к ней редки.", "Long reach and precision, but the rounds are scarce."},
    {"MachineGun", "Ammunition", "Weapon", 3500, 4, 14, 12, 2, 5, gsGun, 200, "Пулемёт", "Machine gun",
     "Держит позицию против целой стаи.", "Holds a position against a whole pack."},
    {"GaussRifle", "Ammunition", "Weapon", 6000, 4, 18, 16, 3, 4, gsGun, 280, "Гаусс-винтовка", "Gauss rifle",
     "Опытный образец, питается от артефактов.", "A prototype powered by artifacts."},
    {"LeatherJacket", "Ammunition", "Armor", 120, 1, 1, 1, 0, 3, gsSuit, 25, "Кожаная куртка", "Leather jacket",
     "Защищает разве что от ветра.", "Keeps out the wind, and little else."},
    {"BanditCoat", "Ammunition", "Armor", 250, 1, 2, 1, 1, 4, gsSuit, 0, "Бандитский плащ", "Bandit coat",
     "Плащ с нашитыми пластинами.", "A long coat with plates sewn in."},
    {"StalkerSuit", "Ammunition", "Armor", 800, 2, 3, 3, 3, 6, gsSuit, 100, "Комбинезон сталкера", "Stalker suit",
     "Прорезиненная ткань и лёгкая броня.", "Rubberised cloth and light armour."},
    {"ReinforcedSuit", "Ammunition", "Armor", 1400, 3, 5, 4, 3, 8, gsSuit, 130, "Усиленный комбинезон",
     "Reinforced suit", "Комбинезон с дополнительными пластинами.", "A suit with extra plates."},
    {"MilitaryArmor", "Ammunition", "Armor", 1800, 3, 6, 4, 2, 10, gsSuit, 80, "Армейский бронежилет",
     "Army body armour", "Тяжёлая броня для штурмовых групп.", "Heavy armour for assault teams."},
    {"ScienceSuit", "Ammunition", "Armor", 2500, 3, 3, 5, 8, 7, gsSuit, 50, "Научный костюм", "Research suit",
     "Замкнутый цикл дыхания и защита от радиации.", "A closed breathing circuit and radiation shielding."},
    {"Exoskeleton", "Ammunition", "Armor", 7000, 4, 9, 9, 5, 18, gsSuit, 220, "Экзоскелет", "Exoskeleton",
     "Силовая броня: медленно, но почти неуязвимо.", "Powered armour: slow, but nearly invulnerable."},

    {"Bandage", "Other", "Consumables", 30, 0, 0, 0, 0, 0, gsCross, 350, "Бинт", "Bandage", "Останавливает кровь.",
     "Stops the bleeding."},
    {"AntiradPills", "Other", "Consumables", 60, 0, 0, 0, 0, 0, gsCan, 60, "Антирад", "Anti-rad pills",
     "Выводит радиацию из организма.", "Flushes radiation from the body."},
    {"CannedMeat", "Other", "Consumables", 25, 0, 0, 0, 0, 0, gsCan, 15, "Тушёнка", "Canned meat",
     "Армейские запасы с истёкшим сроком годности.", "Army stock, long past its date."},
    {"EnergyDrink", "Other", "Consumables", 20, 0, 0, 0, 0, 0, gsCan, 120, "Энергетик", "Energy drink",
     "Не даёт уснуть на посту.", "Keeps a sentry awake."},
    {"Detector", "Other", "Equipment", 500, 0, 0, 0, 0, 0, gsTool, 150, "Детектор аномалий", "Anomaly detector",
     "Пищит рядом с аномалиями и артефактами.", "Beeps near anomalies and artifacts."},
    {"GasMask", "Other", "Equipment", 200, 0, 0, 0, 0, 0, gsSuit, 180, "Противогаз", "Gas mask",
     "Спасает от ядовитых испарений болот.", "Saves you from the swamp's poisonous fumes."},
    {"Binoculars", "Other", "Equipment", 150, 0, 0, 0, 0, 0, gsTool, 240, "Бинокль", "Binoculars",
     "Видно врага раньше, чем он тебя.", "See the enemy before he sees you."},
    {"Flashlight", "Other", "Equipment", 40, 0, 0, 0, 0, 0, gsTool, 55, "Фонарик", "Flashlight",
     "Для подвалов и тоннелей.", "For cellars and tunnels."},
};

void TDemoGenerator::DefineGoods()
{
    QHash<QString, int> sortOrder;
    for (const TBaseGoods &base : BaseGoods) {
        TGoodsDef goods;
        goods.Id = S(base.Id);
        goods.Type = S(base.Type);
        goods.Category = S(base.Category);
        goods.SortOrder = ++sortOrder[goods.Category];
        goods.Cost = base.Cost;
        goods.Level = base.Level;
        goods.PVP = base.PVP;
        goods.PVM = base.PVM;
        if (goods.Category == QLatin1String("Weapon")) {
            goods.Range = base.Third;
            goods.Consum = base.Fourth;
        } else if (goods.Category == QLatin1String("Armor")) {
            goods.AntiRad = base.Third;
            goods.Mass = base.Fourth;
        }
        goods.Img = QStringLiteral("gfx\\goods\\%1.png").arg(goods.Id);
        goods.Ru = S(base.Ru);
        goods.En = S(base.En);
        goods.DescRu = S(base.DescRu);
        goods.DescEn = S(base.DescEn);
        const TGoodsShape shape = base.Shape;
        const int hue = base.Hue;
        Picture(goods.Img, [shape, hue] { return GoodsIcon(shape, hue); });
        FGoods.append(goods);
    }
    if (!FLarge)
        return;
    // Variants of the equipment: numbered models with their own prices and
    // statistics, sharing their model's picture.
    QList<TGoodsDef> models;
    for (const TGoodsDef &goods : std::as_const(FGoods))
        if (goods.Type == QLatin1String("Ammunition") || goods.Type == QLatin1String("Other"))
            models.append(goods);
    for (int i = 0; FGoods.size() < 1500; ++i) {
        TGoodsDef goods = models[i % models.size()];
        const int number = i / int(models.size()) + 1;
        goods.Id = QStringLiteral("%1Mk%2").arg(goods.Id).arg(number, 3, 10, QLatin1Char('0'));
        goods.SortOrder = ++sortOrder[goods.Category];
        goods.Cost = goods.Cost + goods.Cost * (number % 17) / 10 + number;
        if (goods.Type == QLatin1String("Ammunition")) {
            goods.PVP += number % 4;
            goods.PVM += (number / 4) % 4;
            if (goods.Category == QLatin1String("Weapon"))
                goods.Consum += number % 2;
            else
                goods.AntiRad += number % 3;
        }
        goods.Ru = QStringLiteral("%1, модель %2").arg(goods.Ru).arg(number);
        goods.En = QStringLiteral("%1, model %2").arg(goods.En).arg(number);
        FGoods.append(goods);
    }
}

void TDemoGenerator::WriteGoods()
{
    for (const TGoodsDef &goods : std::as_const(FGoods)) {
        TIniOut ini(Default(QStringLiteral("Goods\\%1.ini").arg(goods.Id)));
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("Img"), goods.Img)
            .Str(QStringLiteral("Category"), goods.Category)
            .Int(QStringLiteral("SortOrder"), goods.SortOrder)
            .Str(QStringLiteral("Type"), goods.Type)
            .Int(QStringLiteral("Cost"), goods.Cost);
        if (goods.Type == QLatin1String("Ammunition")) {
            ini.Int(QStringLiteral("Level"), goods.Level)
                .Int(QStringLiteral("PVP"), goods.PVP)
                .Int(QStringLiteral("PVM"), goods.PVM);
            if (goods.Category == QLatin1String("Weapon"))
                ini.Int(QStringLiteral("Range"), goods.Range).Int(QStringLiteral("Consum"), goods.Consum);
            else
                ini.Int(QStringLiteral("AntiRad"), goods.AntiRad).Int(QStringLiteral("Mass"), goods.Mass);
        }
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Goods.%1].Name").arg(goods.Id), goods.Ru, goods.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Goods.%1].Desc").arg(goods.Id), goods.DescRu, goods.DescEn);
    }
}

// ---------------------------------------------------------------- ideologies

void TDemoGenerator::DefineIdeologies()
{
    struct TBase {
        const char *Id, *Ru, *En;
        int Hue;
        bool Rules[5];
    };
    static const TBase bases[] = {
        {"Anarchy", "Анархия", "Anarchy", 10, {true, true, false, true, true}},
        {"Order", "Порядок", "Order", 220, {true, false, true, true, false}},
        {"Knowledge", "Знание", "Knowledge", 170, {true, true, true, false, true}},
        {"Profit", "Нажива", "Profit", 50, {false, true, true, true, true}},
        {"Faith", "Вера", "Faith", 280, {true, true, true, false, false}},
        {"Survival", "Выживание", "Survival", 100, {true, false, true, false, true}},
        {"Militarism", "Милитаризм", "Militarism", 0, {false, false, true, true, true}},
        {"Isolation", "Изоляция", "Isolation", 320, {true, true, false, false, true}},
    };
    const int count = FLarge ? 8 : 4;
    for (int i = 0; i < count; ++i) {
        const TBase &base = bases[i];
        FIdeologies.append(
            {S(base.Id), S(base.Ru), S(base.En), base.Hue, QList<bool>(std::begin(base.Rules), std::end(base.Rules))});
    }
}

void TDemoGenerator::WriteIdeologies()
{
    for (const TIdeologyDef &ideology : std::as_const(FIdeologies)) {
        const QString img = QStringLiteral("gfx\\ideologies\\%1.png").arg(ideology.Id);
        const int hue = ideology.Hue;
        const int symbol = int(&ideology - FIdeologies.constData());
        Picture(img, [hue, symbol] { return FactionLogo(hue, symbol); });
        TIniOut ini(Default(QStringLiteral("Ideologies\\%1.ini").arg(ideology.Id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Img"), img);
        for (int branch = 0; branch < 5; ++branch)
            ini.Bool(QStringLiteral("CanUseRule-Rule-%1").arg(branch + 1), ideology.Rules[branch]);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Ideologies.%1].Name").arg(ideology.Id), ideology.Ru,
                   ideology.En);
    }
}

// ---------------------------------------------------------------- factions

void TDemoGenerator::DefineFactions()
{
    auto add = [&](TFactionDef AFaction) {
        FFactionIndex.insert(AFaction.Id, int(FFactions.size()));
        FFactions.append(std::move(AFaction));
    };
    const char *spies[4][2] = {
        {"Наводчик", "Spotter"}, {"Разведчик", "Scout"}, {"Лазутчик", "Infiltrator"}, {"Призрак", "Ghost"}};
    auto faction = [&](const char *AId, const char *ARu, const char *AEn, const char *ADescRu, const char *ADescEn,
                       int AHue, const char *AIdeology, const char *AAI, bool APlayer, QStringList AUnits,
                       QStringList AWeapons, QStringList AArmor) {
        TFactionDef f;
        f.Id = S(AId);
        f.Ru = S(ARu);
        f.En = S(AEn);
        f.DescRu = S(ADescRu);
        f.DescEn = S(ADescEn);
        f.Hue = AHue;
        f.Symbol = int(FFactions.size());
        f.Ideology = S(AIdeology);
        f.AI = S(AAI);
        f.Player = APlayer;
        for (int i = 0; i < 4; ++i) {
            f.SpyRu[i] = S(spies[i][0]);
            f.SpyEn[i] = S(spies[i][1]);
            f.UnitRu[i] = AUnits[i];
            f.Weapon[i] = AWeapons[i];
            f.Armor[i] = AArmor[i];
        }
        return f;
    };
    TFactionDef stalkers =
        faction("Stalkers", "Сталкеры", "Stalkers", "Вольные искатели артефактов. Никому не служат и никому не верят.",
                "Free artifact hunters. They serve no one and trust no one.", 100, "Anarchy", "Balanced", true,
                {S("Отмычка"), S("Бывалый сталкер"), S("Сталкер-ветеран"), S("Мастер-проводник")},
                {"Pistol", "HuntingShotgun", "AssaultRifle", "SniperRifle"},
                {"LeatherJacket", "StalkerSuit", "StalkerSuit", "ReinforcedSuit"});
    TFactionDef bandits = faction(
        "Bandits", "Бандиты", "Bandits", "Мародёры и грабители. Живут поборами с тех, кто слабее.",
        "Looters and robbers who live off anyone weaker.", 0, "Profit", "Aggressive", true,
        {S("Шестёрка"), S("Громила"), S("Бригадир"), S("Пахан")}, {"SawnOff", "Pistol", "AssaultRifle", "MachineGun"},
        {"LeatherJacket", "BanditCoat", "BanditCoat", "MilitaryArmor"});
    bandits.Parts = true;
    TFactionDef military = faction("Military", "Военные", "Military",
                                   "Гарнизон оцепления. Приказ — не пускать никого ни внутрь, ни наружу.",
                                   "The cordon garrison. Orders: nobody gets in, nobody gets out.", 220, "Order",
                                   "Aggressive", true, {S("Рядовой"), S("Ефрейтор"), S("Сержант"), S("Спецназовец")},
                                   {"AssaultRifle", "AssaultRifle", "MachineGun", "ImprovedRifle"},
                                   {"MilitaryArmor", "MilitaryArmor", "MilitaryArmor", "Exoskeleton"});
    TFactionDef scientists =
        faction("Scientists", "Учёные", "Scientists",
                "Исследователи аномалий. Платят за артефакты и охраняют свои лаборатории.",
                "Anomaly researchers. They pay for artifacts and guard their laboratories.", 170, "Knowledge",
                "Merchant", true, {S("Лаборант"), S("Охранник"), S("Полевой исследователь"), S("Куратор")},
                {"Pistol", "HuntingShotgun", "SniperRifle", "GaussRifle"},
                {"ScienceSuit", "StalkerSuit", "ScienceSuit", "Exoskeleton"});
    TFactionDef mutants =
        faction("Mutants", "Мутанты", "Mutants", "Твари Зоны: стаи, что занимают всё, откуда ушли люди.",
                "The creatures of the Zone: packs that take whatever people leave.", 30, "Anarchy", "Beast", false,
                {S("Слепой пёс"), S("Кабан"), S("Кровосос"), S("Контролёр")},
                {"SawnOff", "SawnOff", "HuntingShotgun", "HuntingShotgun"},
                {"LeatherJacket", "LeatherJacket", "LeatherJacket", "LeatherJacket"});
    TFactionDef zombies = faction(
        "Zombies", "Зомбированные", "Zombified", "Люди, чей разум выжгла пси-установка. Идут туда, куда она прикажет.",
        "People whose minds the psy device burnt out. They go where it sends them.", 280, "Order", "Puppet", false,
        {S("Зомби"), S("Зомби-стрелок"), S("Одержимый"), S("Голос")},
        {"Pistol", "AssaultRifle", "AssaultRifle", "MachineGun"},
        {"LeatherJacket", "StalkerSuit", "MilitaryArmor", "MilitaryArmor"});
    add(stalkers);
    add(bandits);
    add(military);
    add(scientists);
    add(mutants);
    add(zombies);
    if (!FLarge)
        return;
    static const char *const words[][2] = {
        {"Гроза", "Storm"},     {"Рассвет", "Dawn"},   {"Сокол", "Falcon"}, {"Кедр", "Cedar"},   {"Вектор", "Vector"},
        {"Пламя", "Flame"},     {"Восток", "East"},    {"Щит", "Shield"},   {"Янтарь", "Amber"}, {"Туман", "Fog"},
        {"Полынь", "Wormwood"}, {"Гранит", "Granite"}, {"Тайга", "Taiga"},  {"Зенит", "Zenith"}, {"Берег", "Shore"},
        {"Ветер", "Wind"},      {"Рубеж", "Frontier"},
    };
    const QStringList weapons{QStringLiteral("Pistol"), QStringLiteral("AssaultRifle"), QStringLiteral("SniperRifle"),
                              QStringLiteral("MachineGun")};
    const QStringList armor{QStringLiteral("LeatherJacket"), QStringLiteral("StalkerSuit"),
                            QStringLiteral("ReinforcedSuit"), QStringLiteral("MilitaryArmor")};
    const QStringList profiles{QStringLiteral("Balanced"), QStringLiteral("Aggressive"), QStringLiteral("Merchant")};
    for (int kind = 0; kind < 2; ++kind)
        for (const auto &word : words) {
            TFactionDef f = faction("", "", "", "", "", 0, "", "", false,
                                    {S("Новобранец"), S("Боец"), S("Ветеран"), S("Командир")}, weapons, armor);
            f.Id = (kind ? QStringLiteral("Clan") : QStringLiteral("Squad")) + S(word[1]);
            f.Ru = (kind ? S("Клан «%1»") : S("Отряд «%1»")).arg(S(word[0]));
            f.En = (kind ? S("Clan %1") : S("Squad %1")).arg(S(word[1]));
            f.DescRu = S("Одна из мелких группировок Зоны.");
            f.DescEn = S("One of the Zone's small factions.");
            f.Hue = (int(FFactions.size()) * 47) % 360;
            f.Ideology = FIdeologies[FFactions.size() % FIdeologies.size()].Id;
            f.AI = profiles[FFactions.size() % profiles.size()];
            f.Player = FFactions.size() < 10;
            add(f);
        }
}

void TDemoGenerator::WriteFactions()
{
    for (const TFactionDef &f : std::as_const(FFactions)) {
        const QString folder = QStringLiteral("gfx\\groups\\%1\\").arg(f.Id);
        const int hue = f.Hue;
        const int symbol = f.Symbol;
        Picture(folder + QStringLiteral("Logo.png"), [hue, symbol] { return FactionLogo(hue, symbol); });
        Picture(folder + QStringLiteral("IconMap.png"), [hue, symbol] { return MapIcon(hue, symbol); });
        Picture(folder + QStringLiteral("IconMapAlt.png"), [hue, symbol] { return MapIcon(hue + 30, symbol + 1); });
        for (int level = 1; level <= 4; ++level)
            Picture(QStringLiteral("gfx\\units\\%1\\%2.png").arg(f.Id, RecruitNames[level - 1]),
                    [hue, level] { return Unit(hue, level); });

        TIniOut ini(Default(QStringLiteral("Groups\\%1.ini").arg(f.Id)));
        ini.Block(QStringLiteral(":Main"));
        if (f.Id == QLatin1String("Mutants")) {
            // Beasts do not build or search in anyone's lands.
            for (const char *position : {"Enemy", "Neutral", "Semi", "Main"}) {
                ini.Str(QStringLiteral("RulesBranchWithDisabledBuildingFor%1Enclave").arg(S(position)),
                        QStringLiteral("1,2,3,4,5"));
                ini.Str(QStringLiteral("RulesBranchWithDisabledManualSearchFor%1Enclave").arg(S(position)),
                        QStringLiteral("1,2,3,4,5"));
            }
        } else {
            ini.Str(QStringLiteral("RulesBranchWithDisabledBuildingForEnemyEnclave"), QStringLiteral("1,2,3,4,5"));
            ini.Str(QStringLiteral("RulesBranchWithDisabledRecrutingForEnemyEnclave"), QStringLiteral("1,2,3"));
            ini.Str(QStringLiteral("RulesBranchWithDisabledAutoSearchForNeutralEnclave"), QStringLiteral("2,4"));
        }
        ini.Bool(QStringLiteral("RatingShow"), f.Player)
            .Str(QStringLiteral("TypeBooty"), f.Parts ? QStringLiteral("Parts") : QStringLiteral("Cash"))
            .Bool(QStringLiteral("CanGiveDiplomacyMoney"), f.Player)
            .Bool(QStringLiteral("CanOrderDiplomacyMoney"), f.Player)
            .Bool(QStringLiteral("ImmunityForMutantsRampage"),
                  f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies"))
            .Str(QStringLiteral("UnitWayFace"), QStringLiteral("gfx\\units\\%1").arg(f.Id))
            .Int(QStringLiteral("BaseUpCR"), f.Player ? 3 : 1)
            .Int(QStringLiteral("BaseLimit-Comands"), f.Player ? 12 : 6);
        const int limits[4] = {40, 25, 12, 5};
        for (int level = 0; level < 4; ++level)
            ini.Int(QStringLiteral("BaseLimit-%1").arg(RecruitNames[level]), limits[level] * (f.Player ? 1 : 2));
        if (f.Id == QLatin1String("Mutants"))
            ini.List(QStringLiteral("LockedResources"),
                     {QStringLiteral("Supplies"), QStringLiteral("Medic"), QStringLiteral("Food")});
        for (int k = 1; k <= 4; ++k)
            ini.Str(QStringLiteral("Spy%1-Face").arg(k), QStringLiteral("gfx\\faces\\Spy%1.png").arg(k));
        // The default look, voice-free; trade rules and the AI profile.
        ini.Str(QStringLiteral("Trader"), QStringLiteral("gfx\\faces\\Trader.png"))
            .Str(QStringLiteral("Logo-Standart"), folder + QStringLiteral("Logo.png"))
            .Str(QStringLiteral("IconMap"), folder + QStringLiteral("IconMap.png"));
        for (const char *reason : {"Standart", "Step", "EventFlag"}) {
            ini.Str(QStringLiteral("Img-End-%1-Victory").arg(S(reason)), QStringLiteral("gfx\\screens\\Victory.jpg"));
            ini.Str(QStringLiteral("Img-End-%1-Lose").arg(S(reason)), QStringLiteral("gfx\\screens\\Lose.jpg"));
        }
        ini.Bool(QStringLiteral("CanTradeIfWar"), f.Id == QLatin1String("Bandits"))
            .Bool(QStringLiteral("CanTradeIfNeutral"), f.Player)
            .Bool(QStringLiteral("CanTradeIfAlliance"), f.Player)
            .Bool(QStringLiteral("CanTradeWithOther"), f.Player)
            .Str(QStringLiteral("AI"), f.AI);
        // The faction under another ideology looks and plays a little different.
        if (f.Player) {
            const TIdeologyDef &other = FIdeologies[(FFactionIndex.value(f.Id) + 1) % FIdeologies.size()];
            ini.Block(other.Id == f.Ideology ? FIdeologies.first().Id : other.Id)
                .Str(QStringLiteral("IconMap"), folder + QStringLiteral("IconMapAlt.png"))
                .Bool(QStringLiteral("CanTradeIfWar"), true)
                .Str(QStringLiteral("AI"),
                     f.AI == QLatin1String("Merchant") ? QStringLiteral("Balanced") : QStringLiteral("Merchant"));
        }
        ini.Close();

        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Name").arg(f.Id), f.Ru, f.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Description").arg(f.Id), f.DescRu, f.DescEn);
        for (int k = 0; k < 4; ++k)
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Groups.%1.:main].Spy%2-Name").arg(f.Id).arg(k + 1),
                       f.SpyRu[k], f.SpyEn[k]);
    }
    for (int k = 1; k <= 4; ++k)
        Picture(QStringLiteral("gfx\\faces\\Spy%1.png").arg(k), [k] { return Portrait(250, k + 4); });
    Picture(QStringLiteral("gfx\\faces\\Trader.png"), [] { return Portrait(40, 2); });
    Picture(QStringLiteral("gfx\\screens\\Victory.jpg"), [] { return Scene(640, 400, skVictory, 3); });
    Picture(QStringLiteral("gfx\\screens\\Lose.jpg"), [] { return Scene(640, 400, skLose, 4); });
    Picture(QStringLiteral("gfx\\icons\\map\\Unknown-Neutral.png"), [] { return ZoneMarker(); });
}

// ---------------------------------------------------------------- leaders and advisors

void TDemoGenerator::DefineLeaders()
{
    struct TBase {
        const char *Id, *Ru, *En, *Ideology;
        int Bonus;
        const char *Key;
        int Value;
    };
    static const TBase leaders[] = {
        {"Ataman", "Атаман", "Ataman", "Anarchy", 10, "BonusDamagePVPForAtackers", 1},
        {"Hermit", "Отшельник", "Hermit", "Anarchy", 5, "BonusSearchArts", 10},
        {"Colonel", "Полковник", "Colonel", "Order", 10, "BonusRangeForDefenders", 1},
        {"Major", "Майор", "Major", "Order", 5, "Comands", 1},
        {"Professor", "Профессор", "Professor", "Knowledge", 10, "BonusSearchArts", 15},
        {"Archivist", "Архивариус", "Archivist", "Knowledge", 5, "BonusForSpy", 10},
        {"Fixer", "Делец", "Fixer", "Profit", 10, "BootyCash", 200},
        {"Smuggler", "Контрабандист", "Smuggler", "Profit", 5, "BootyParts", 2},
        {"Preacher", "Проповедник", "Preacher", "Faith", 10, "BonusForCostCPAdvisor", -1},
        {"Pilgrim", "Паломник", "Pilgrim", "Faith", 5, "BonusPercentLostResources", -5},
        {"Forager", "Добытчик", "Forager", "Survival", 10, "BootyParts", 1},
        {"Medic", "Фельдшер", "Field medic", "Survival", 5, "BonusPercentLostResources", -10},
        {"Warlord", "Полевой командир", "Warlord", "Militarism", 10, "BonusDamagePVMForAtackers", 2},
        {"Drillmaster", "Инструктор", "Drill master", "Militarism", 5, "LimitComands", 2},
        {"Warden", "Смотритель", "Warden", "Isolation", 10, "BonusForEnemySpy", 15},
        {"Gatekeeper", "Привратник", "Gatekeeper", "Isolation", 5, "BonusForCostCPMainBase", -1},
    };
    for (const TBase &base : leaders) {
        bool known = false;
        for (const TIdeologyDef &ideology : std::as_const(FIdeologies))
            known = known || ideology.Id == S(base.Ideology);
        if (!known)
            continue;
        TLeaderDef leader;
        leader.Id = S(base.Id);
        leader.Ru = S(base.Ru);
        leader.En = S(base.En);
        leader.Ideology = S(base.Ideology);
        leader.IdeologyBonus = base.Bonus;
        leader.Bonuses = {{S(base.Key), base.Value}};
        leader.Hue = int(FLeaders.size()) * 37;
        leader.Variant = int(FLeaders.size());
        FLeaders.append(leader);
    }

    struct TAdvisorBase {
        const char *Suffix, *Ru, *En, *Key;
        int Value;
    };
    static const TAdvisorBase roles[] = {
        {"Quartermaster", "Интендант", "Quartermaster", "BootyCash", 150},
        {"Scout", "Следопыт", "Tracker", "BonusForSpy", 15},
    };
    static const QHash<QString, QList<TAdvisorBase>> named{
        {QStringLiteral("Stalkers"),
         {{"Guide", "Проводник", "Guide", "BonusSearchArts", 10},
          {"Healer", "Лекарь", "Healer", "BonusPercentLostResources", -10}}},
        {QStringLiteral("Bandits"),
         {{"Fence", "Скупщик", "Fence", "BootyCash", 300},
          {"Enforcer", "Вышибала", "Enforcer", "BonusDamagePVPForAtackers", 1}}},
        {QStringLiteral("Military"),
         {{"Sergeant", "Старшина", "Sergeant major", "Recruit-Novice", 2},
          {"Signaller", "Связист", "Signaller", "Comands", 1}}},
        {QStringLiteral("Scientists"),
         {{"Analyst", "Аналитик", "Analyst", "BonusSearchArts", 20},
          {"Engineer", "Инженер", "Engineer", "BootyParts", 2}}},
        {QStringLiteral("Mutants"),
         {{"Controller", "Контролёр стаи", "Pack controller", "BonusDamagePVMForDefenders", 2}}},
        {QStringLiteral("Zombies"), {{"Voice", "Голос", "The Voice", "BonusForEnemySpy", 20}}},
    };
    for (TFactionDef &f : FFactions) {
        const QList<TAdvisorBase> list = named.value(f.Id, {roles[0], roles[1]});
        for (const TAdvisorBase &role : list) {
            TLeaderDef advisor;
            advisor.Id = f.Id + S(role.Suffix);
            advisor.Ru = S("%1 (%2)").arg(S(role.Ru), f.Ru);
            advisor.En = S("%1 (%2)").arg(S(role.En), f.En);
            advisor.Ideology = f.Ideology;
            advisor.IdeologyBonus = 5;
            advisor.Bonuses = {{S(role.Key), role.Value}};
            advisor.Fraction = f.Id;
            advisor.Hue = f.Hue;
            advisor.Variant = int(FAdvisors.size());
            f.Advisors.append(advisor.Id);
            FAdvisors.append(advisor);
        }
        for (const TLeaderDef &leader : std::as_const(FLeaders))
            if (leader.Ideology == f.Ideology) {
                f.Leader = leader.Id;
                break;
            }
    }
}

void TDemoGenerator::WriteLeaders()
{
    auto writeCommon = [&](TIniOut &AIni, const TLeaderDef &ALeader, const QString &AImg) {
        for (const TBonus &bonus : ALeader.Bonuses)
            AIni.Int(bonus.Key, bonus.Value);
        AIni.Str(QStringLiteral("Img"), AImg)
            .Int(QStringLiteral("IdeologyBonus"), ALeader.IdeologyBonus)
            .Str(QStringLiteral("Ideology"), ALeader.Ideology);
    };
    for (const TLeaderDef &leader : std::as_const(FLeaders)) {
        const QString img = QStringLiteral("gfx\\faces\\leaders\\%1.png").arg(leader.Id);
        const int hue = leader.Hue;
        const int variant = leader.Variant;
        Picture(img, [hue, variant] { return Portrait(hue, variant); });
        TIniOut ini(Default(QStringLiteral("Leaders\\%1.ini").arg(leader.Id)));
        ini.Block(QStringLiteral("main"));
        writeCommon(ini, leader, img);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Leaders.%1].Name").arg(leader.Id), leader.Ru, leader.En);
    }
    TIniOut ini(Default(QStringLiteral("Advisors.ini")));
    for (const TLeaderDef &advisor : std::as_const(FAdvisors)) {
        const QString img = QStringLiteral("gfx\\faces\\advisors\\%1.png").arg(advisor.Id);
        const int hue = advisor.Hue;
        const int variant = advisor.Variant;
        Picture(img, [hue, variant] { return Portrait(hue, variant); });
        ini.Block(advisor.Id);
        writeCommon(ini, advisor, img);
        ini.Str(QStringLiteral("Fraction"), advisor.Fraction);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Advisors.%1].Name").arg(advisor.Id), advisor.Ru, advisor.En);
    }
    ini.Close();
}

// ---------------------------------------------------------------- buildings, upgrades, receipts

void TDemoGenerator::DefineBuildings()
{
    auto building = [&](const char *AId, const char *ARu, const char *AEn, const char *ADescRu, const char *ADescEn,
                        int ACost, int ACommands) {
        TBuildingDef b;
        b.Id = S(AId);
        b.Ru = S(ARu);
        b.En = S(AEn);
        b.DescRu = S(ADescRu);
        b.DescEn = S(ADescEn);
        b.CostMoney = ACost;
        b.CostCommands = ACommands;
        b.SortOrder = int(FBuildings.size()) + 1;
        b.Hue = int(FBuildings.size()) * 33;
        return b;
    };
    TBuildingDef b = building("Workshop", "Мастерская", "Workshop", "Здесь дорабатывают оружие и броню.",
                              "Weapons and armour are improved here.", 2000, 2);
    b.Type = QStringLiteral("Workshop");
    FBuildings.append(b);
    b = building("Barracks", "Казарма", "Barracks", "Место для новобранцев.", "Room for new recruits.", 1500, 1);
    b.Bonuses = {{QStringLiteral("LimitRecruit-Novice"), 10}, {QStringLiteral("Recruit-Novice"), 2}};
    FBuildings.append(b);
    b = building("Farm", "Ферма", "Farm", "Кормит гарнизон, если есть чем сеять.", "Feeds the garrison, given seed.",
                 1200, 1);
    b.Type = QStringLiteral("Production");
    b.From = QStringLiteral("Supplies");
    b.FromCount = 1;
    b.To = QStringLiteral("Food");
    b.ToCount = 3;
    FBuildings.append(b);
    b = building("FieldHospital", "Полевой госпиталь", "Field hospital", "Делает из припасов лекарства.",
                 "Turns supplies into medicine.", 1800, 1);
    b.Type = QStringLiteral("Production");
    b.From = QStringLiteral("Supplies");
    b.FromCount = 2;
    b.To = QStringLiteral("Medic");
    b.ToCount = 2;
    b.Bonuses = {{QStringLiteral("BonusPercentLostResources"), -5}};
    FBuildings.append(b);
    b = building("SalvageYard", "Разборочный цех", "Salvage yard", "Разбирает хлам на детали.",
                 "Strips scrap for parts.", 1000, 1);
    b.Type = QStringLiteral("Production");
    b.From = QStringLiteral("Supplies");
    b.FromCount = 0;
    b.To = QStringLiteral("LowParts");
    b.ToCount = 2;
    FBuildings.append(b);
    b = building("ArtifactLab", "Лаборатория артефактов", "Artifact lab", "Сплавляет слабые артефакты в более сильные.",
                 "Fuses weak artifacts into stronger ones.", 4000, 3);
    b.Type = QStringLiteral("Production");
    b.From = QStringLiteral("LowArts");
    b.FromCount = 3;
    b.To = QStringLiteral("MediumArts");
    b.ToCount = 1;
    b.NeedBuilding = QStringLiteral("Workshop");
    FBuildings.append(b);
    b = building("Watchtower", "Вышка", "Watchtower", "Видно далеко, стрелять удобно.",
                 "A long view and a good firing position.", 800, 1);
    b.Bonuses = {{QStringLiteral("BonusForSpy"), 10}, {QStringLiteral("BonusRangeForDefenders"), 1}};
    FBuildings.append(b);
    b = building("Bunker", "Бункер", "Bunker", "Бетон выдерживает и пули, и когти.",
                 "Concrete stops bullets and claws alike.", 3000, 2);
    b.CostCustom = 3;
    b.CustomResource = QStringLiteral("MediumParts");
    b.Bonuses = {{QStringLiteral("BonusDamagePVPForDefenders"), 2}, {QStringLiteral("BonusDamagePVMForDefenders"), 2}};
    b.CanBeDestroyed = false;
    FBuildings.append(b);
    b = building("Radar", "Радар", "Radar", "Засекает чужих разведчиков.", "Spots enemy scouts.", 3500, 2);
    b.NeedUpgrade = QStringLiteral("Scouting1");
    b.Bonuses = {{QStringLiteral("BonusForEnemySpy"), 15}, {QStringLiteral("BonusSearchArts"), 5}};
    FBuildings.append(b);
    b = building("Bar", "Бар", "Bar", "Здесь узнают новости и нанимают людей.",
                 "Where news is heard and people are hired.", 1500, 1);
    b.Bonuses = {{QStringLiteral("BonusForCostCPAdvisor"), -1}, {QStringLiteral("Comands"), 1}};
    FBuildings.append(b);
}

void TDemoGenerator::WriteBuildings()
{
    for (const TBuildingDef &b : std::as_const(FBuildings)) {
        const QString logo = QStringLiteral("gfx\\buildings\\%1.png").arg(b.Id);
        const QString inactive = QStringLiteral("gfx\\buildings\\%1-NonActive.png").arg(b.Id);
        const int hue = b.Hue;
        const int variant = b.SortOrder;
        Picture(logo, [hue, variant] { return BuildingLogo(hue, variant, true); });
        Picture(inactive, [hue, variant] { return BuildingLogo(hue, variant, false); });
        TIniOut ini(Default(QStringLiteral("Buildings\\%1.ini").arg(b.Id)));
        ini.Block(QStringLiteral("main"));
        for (const TBonus &bonus : b.Bonuses)
            ini.Int(bonus.Key, bonus.Value);
        ini.Bool(QStringLiteral("CanBeDestroyed"), b.CanBeDestroyed).Str(QStringLiteral("Logo-NonActive"), inactive);
        if (!b.NeedBuilding.isEmpty())
            ini.Str(QStringLiteral("Need-Building"), b.NeedBuilding);
        if (!b.NeedUpgrade.isEmpty())
            ini.Str(QStringLiteral("Need-UpgradeIndex"), b.NeedUpgrade);
        ini.Int(QStringLiteral("Cost-Money"), b.CostMoney)
            .Int(QStringLiteral("Cost-Comands"), b.CostCommands)
            .Int(QStringLiteral("Cost-Custom"), b.CostCustom)
            .Str(QStringLiteral("Custom-Resource"), b.CustomResource)
            .Int(QStringLiteral("SortOrder"), b.SortOrder);
        if (!b.Type.isEmpty())
            ini.Str(QStringLiteral("Type"), b.Type);
        if (b.Type == QLatin1String("Production"))
            ini.Int(QStringLiteral("ProductionCountFrom"), b.FromCount)
                .Str(QStringLiteral("ProductionNameFrom"), b.From)
                .Int(QStringLiteral("ProductionCountTo"), b.ToCount)
                .Str(QStringLiteral("ProductionNameTo"), b.To);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Buildings.%1].Name").arg(b.Id), b.Ru, b.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Buildings.%1].Desc").arg(b.Id), b.DescRu, b.DescEn);
    }
}

void TDemoGenerator::DefineUpgrades()
{
    static const char *const numerals[] = {"I", "II", "III"};
    struct TLine {
        const char *Id, *Group, *Ru, *En, *DescRu, *DescEn;
        int Steps, Hue;
    };
    static const TLine lines[] = {
        {"WeaponDrill", "Weapon", "Стрелковая подготовка", "Marksmanship", "Бойцы стреляют точнее.",
         "Troops shoot straighter.", 3, 0},
        {"ArmorDrill", "Armor", "Полевая выучка", "Field drill", "Бойцы лучше пользуются укрытиями.",
         "Troops make better use of cover.", 3, 210},
        {"Scouting", "Scouting", "Разведка", "Scouting", "Разведчики возвращаются чаще.", "More scouts come back.", 2,
         120},
    };
    int sortOrder = 0;
    for (const TLine &line : lines)
        for (int step = 1; step <= line.Steps; ++step) {
            TUpgradeDef u;
            u.Id = QStringLiteral("%1%2").arg(S(line.Id)).arg(step);
            u.Group = S(line.Group);
            u.Ru = QStringLiteral("%1 %2").arg(S(line.Ru), S(numerals[step - 1]));
            u.En = QStringLiteral("%1 %2").arg(S(line.En), S(numerals[step - 1]));
            u.DescRu = S(line.DescRu);
            u.DescEn = S(line.DescEn);
            u.Need = step > 1 ? QStringLiteral("%1%2").arg(S(line.Id)).arg(step - 1) : QString();
            u.CostMoney = 1000 * step * step;
            u.CostCommands = step;
            u.Bonus = 5 * step;
            u.SortOrder = ++sortOrder;
            u.Hue = line.Hue;
            FUpgrades.append(u);
        }
}

void TDemoGenerator::WriteUpgrades()
{
    for (const TUpgradeDef &u : std::as_const(FUpgrades)) {
        const QString logo = QStringLiteral("gfx\\upgrades\\%1.png").arg(u.Id);
        const int hue = u.Hue;
        const int level = u.Id.right(1).toInt();
        Picture(logo, [hue, level] { return Badge(hue, level, false, false); });
        TIniOut ini(Default(QStringLiteral("Upgrades\\%1.ini").arg(u.Id)));
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("Type"), u.Group)
            .Str(QStringLiteral("Logo-NonActive"), logo);
        if (!u.Need.isEmpty())
            ini.Str(QStringLiteral("Need"), u.Need);
        ini.Int(QStringLiteral("Cost_Money"), u.CostMoney)
            .Int(QStringLiteral("Cost_Comands"), u.CostCommands)
            .Int(QStringLiteral("Bonus"), u.Bonus)
            .Int(QStringLiteral("SortOrder"), u.SortOrder);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Upgrades.%1].Name").arg(u.Id), u.Ru, u.En);
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Upgrades.%1].Desc").arg(u.Id), u.DescRu, u.DescEn);
    }
}

void TDemoGenerator::DefineReceipts()
{
    FReceipts = {
        {QStringLiteral("TuneRifle"),
         QStringLiteral("ImprovedRifle"),
         QStringLiteral("AssaultRifle"),
         QStringLiteral("MediumParts"),
         2,
         {QStringLiteral("Workshop")}},
        {QStringLiteral("ReinforceSuit"),
         QStringLiteral("ReinforcedSuit"),
         QStringLiteral("StalkerSuit"),
         QStringLiteral("MediumParts"),
         3,
         {QStringLiteral("Workshop")}},
        {QStringLiteral("RepairShotgun"),
         QStringLiteral("HuntingShotgun"),
         QStringLiteral("SawnOff"),
         QStringLiteral("LowParts"),
         2,
         {QStringLiteral("Workshop")}},
        {QStringLiteral("BuildExoskeleton"),
         QStringLiteral("Exoskeleton"),
         QStringLiteral("MilitaryArmor"),
         QStringLiteral("HightParts"),
         4,
         {QStringLiteral("Workshop"), QStringLiteral("ArtifactLab")}},
    };
    if (!FLarge)
        return;
    // Each numbered model can be made from its base model.
    for (const TGoodsDef &goods : std::as_const(FGoods)) {
        if (FReceipts.size() >= 40)
            break;
        const qsizetype mark = goods.Id.indexOf(QStringLiteral("Mk"));
        if (mark < 0 || goods.Type != QLatin1String("Ammunition"))
            continue;
        FReceipts.append({QStringLiteral("Make") + goods.Id,
                          goods.Id,
                          goods.Id.left(mark),
                          QStringLiteral("MediumParts"),
                          1,
                          {QStringLiteral("Workshop")}});
    }
}

void TDemoGenerator::WriteReceipts()
{
    for (const TReceiptDef &r : std::as_const(FReceipts)) {
        TIniOut ini(Default(QStringLiteral("Receipts\\%1.ini").arg(r.Id)));
        ini.Block(QStringLiteral("main"))
            .Int(QStringLiteral("Result-Quantity"), 1)
            .Str(QStringLiteral("Result-Resource"), r.Result)
            .Int(QStringLiteral("Upgrade0-Quantity"), 1)
            .Str(QStringLiteral("Upgrade0-Resource"), r.Base)
            .Int(QStringLiteral("Upgrade1-Quantity"), r.MaterialCount)
            .Str(QStringLiteral("Upgrade1-Resource"), r.Material)
            .List(QStringLiteral("RequiredBuildings"), r.Buildings);
        ini.Close();
    }
}

// ---------------------------------------------------------------- AI

void TDemoGenerator::DefineAI()
{
    const QStringList all{
        QStringLiteral("Economic"),     QStringLiteral("KillMutants"),   QStringLiteral("Diplomacy"),
        QStringLiteral("BuyGarrison"),  QStringLiteral("BuyBaseGuard"),  QStringLiteral("BuyBorderGuardForEnemy"),
        QStringLiteral("BuyAtackArmy"), QStringLiteral("Atack"),         QStringLiteral("Building"),
        QStringLiteral("BuyUpgrades"),  QStringLiteral("RelocationArmy")};
    FAI = {
        {QStringLiteral("None"), QStringLiteral("1"), "1", false, false, false, false, {}, {}},
        {QStringLiteral("Balanced"),
         QStringLiteral("2,1,3"),
         "1",
         false,
         true,
         false,
         false,
         all,
         {QStringLiteral("WeaponDrill1"), QStringLiteral("ArmorDrill1"), QStringLiteral("Scouting1")}},
        {QStringLiteral("Aggressive"),
         QStringLiteral("3,2,4,1"),
         "1.5",
         true,
         false,
         false,
         false,
         {QStringLiteral("BuyAtackArmy"), QStringLiteral("Atack"), QStringLiteral("KillMutants"),
          QStringLiteral("BuyGarrison"), QStringLiteral("BuyBorderGuardForEnemy"), QStringLiteral("Economic"),
          QStringLiteral("Diplomacy"), QStringLiteral("Building"), QStringLiteral("Cheat")},
         {QStringLiteral("WeaponDrill1"), QStringLiteral("WeaponDrill2"), QStringLiteral("WeaponDrill3")}},
        {QStringLiteral("Merchant"),
         QStringLiteral("1,2"),
         "0.75",
         false,
         true,
         false,
         false,
         {QStringLiteral("Economic"), QStringLiteral("DiplomacyMoney"), QStringLiteral("Diplomacy"),
          QStringLiteral("BuyGarrison"), QStringLiteral("BuyBorderGuardForNeutral"),
          QStringLiteral("BuyBorderGuardForAllies"), QStringLiteral("Building"), QStringLiteral("BuyUpgrades")},
         {QStringLiteral("Scouting1"), QStringLiteral("Scouting2"), QStringLiteral("ArmorDrill1")}},
        {QStringLiteral("Beast"),
         QStringLiteral("4,3,2,1"),
         "2",
         true,
         false,
         false,
         true,
         {QStringLiteral("BuyGarrison"), QStringLiteral("Atack"), QStringLiteral("BrainControl")},
         {}},
        {QStringLiteral("Puppet"),
         QStringLiteral("1,2"),
         "1.25",
         true,
         false,
         true,
         false,
         {QStringLiteral("BrainControl"), QStringLiteral("BuyGarrison"), QStringLiteral("BuyAtackArmy"),
          QStringLiteral("Atack")},
         {}},
    };
}

void TDemoGenerator::WriteAI()
{
    static const char *const prefixes[] = {"BuyUnitForGarrison",
                                           "BuyUnitForGuardBorderWithEnemy",
                                           "BuyUnitForGuardBorderWithNeutral",
                                           "BuyUnitForGuardBorderWithAllies",
                                           "BuyBaseGuardBehind",
                                           "BuyBaseGuardFrontEnemy",
                                           "BuyBaseGuardFrontNeutral",
                                           "BuyBaseGuardFrontAllies",
                                           "BuyUnitForAtack"};
    TIniOut ini(Default(QStringLiteral("AI.ini")));
    for (const TAIDef &ai : std::as_const(FAI)) {
        ini.Block(ai.Name);
        for (const char *prefix : prefixes)
            ini.Real(S(prefix) + QStringLiteral("MotivationModificator"), ai.Motivation)
                .Str(S(prefix) + QStringLiteral("-Priority"), ai.Priority);
        ini.List(QStringLiteral("Building-MainBaseBuildings"),
                 {QStringLiteral("Workshop"), QStringLiteral("Barracks"), QStringLiteral("Bunker")})
            .List(QStringLiteral("Building-BorderBuildings"), {QStringLiteral("Watchtower"), QStringLiteral("Bunker")})
            .List(QStringLiteral("Building-WithoutBorderBuildings"),
                  {QStringLiteral("Farm"), QStringLiteral("FieldHospital")})
            .Int(QStringLiteral("Building-MaxBuildingCount"), ai.Name == QLatin1String("None") ? 1 : 3);
        if (ai.Aggressive)
            ini.Int(QStringLiteral("Cheat-CountResources"), 2)
                .Str(QStringLiteral("Cheat-Resource1"), QStringLiteral("Money"))
                .Int(QStringLiteral("Cheat-ResourceCount1"), 500)
                .Str(QStringLiteral("Cheat-Resource2"), QStringLiteral("Supplies"))
                .Int(QStringLiteral("Cheat-ResourceCount2"), 5)
                .Int(QStringLiteral("Cheat-CanEveryStepUseCheat"), 4);
        ini.Int(QStringLiteral("Diplomacy-CanEveryStep"), ai.Aggressive ? 2 : 4)
            .Bool(QStringLiteral("Diplomacy-CanDeaclareMoreOneWar"), ai.Aggressive)
            .Bool(QStringLiteral("Diplomacy-DeclareWarIfNoBorder"), false)
            .Bool(QStringLiteral("Diplomacy-BreakAllianceIfNoBorder"), true)
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForWar"), ai.Aggressive ? "1.5" : "0.5")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForWar"), ai.Aggressive ? "0.5" : "0.25")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForNeutral"), "1")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForNeutral"), "1")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForAlliance"), ai.Trades ? "1.5" : "0.75")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForAlliance"), "0.5")
            .Real(QStringLiteral("Diplomacy-ModificatorWithBorderForBrokenAlliance"), "0.25")
            .Real(QStringLiteral("Diplomacy-ModificatorWithoutBorderForBrokenAlliance"), "0.5")
            .Bool(QStringLiteral("DiplomacyMoney-CanOrder"), ai.Trades)
            .Int(QStringLiteral("DiplomacyMoney-BalanceForOrder"), 2000)
            .Int(QStringLiteral("DiplomacyMoney-PercentForOrder"), 10)
            .Bool(QStringLiteral("DiplomacyMoney-CanGive"), ai.Trades)
            .Int(QStringLiteral("DiplomacyMoney-BalanceForGive"), 10000)
            .Bool(QStringLiteral("Economic-CanSearchArts"), true)
            .Bool(QStringLiteral("Economic-SellGoodsIfThisNotUseUnits"), true)
            .Bool(QStringLiteral("Economic-CanBuyResources"), ai.Trades)
            .Bool(QStringLiteral("Economic-BuyGoodsIfThisUseUnits"), true);
        if (ai.Trades)
            ini.Int(QStringLiteral("Economic-CountTagetSellResources"), 2)
                .Str(QStringLiteral("Economic-TargetSellResource-1"), QStringLiteral("LowArts"))
                .Str(QStringLiteral("Economic-TargetSellResource-2"), QStringLiteral("MediumArts"))
                .Int(QStringLiteral("Economic-CountTargetBuyResources"), 2)
                .Str(QStringLiteral("Economic-TargetBuyResource-1"), QStringLiteral("Food"))
                .Real(QStringLiteral("Economic-TargetBuyResource-1-CountModificator"), "1.5")
                .Str(QStringLiteral("Economic-TargetBuyResource-2"), QStringLiteral("Medic"))
                .Real(QStringLiteral("Economic-TargetBuyResource-2-CountModificator"), "0.5");
        ini.Bool(QStringLiteral("Atack-AtackAnyWay"), ai.Aggressive)
            .Bool(QStringLiteral("Atack-UseConquest"), ai.Name != QLatin1String("None"))
            .Bool(QStringLiteral("Advisor-CanChange"), false)
            .Bool(QStringLiteral("BrainControl-Psy-CanChange"), ai.Psy)
            .Bool(QStringLiteral("BrainControl-Psy-TargetStatus"), ai.Psy)
            .Bool(QStringLiteral("BrainControl-Mixer-CanChange"), ai.Mixer)
            .Bool(QStringLiteral("BrainControl-Mixer-TargetStatus"), ai.Mixer)
            .Int(QStringLiteral("KillMutants-LimitActive"), ai.Aggressive ? 20 : 40)
            .Bool(QStringLiteral("KillMutants-AtackAnyWay"), ai.Aggressive)
            .Int(QStringLiteral("MainBase-DeepLimit"), 2)
            .Bool(QStringLiteral("Upgrades-LockPass"), false)
            .Int(QStringLiteral("Upgrades-Index-Count"), ai.Upgrades.size());
        for (int i = 0; i < ai.Upgrades.size(); ++i)
            ini.Str(QStringLiteral("Upgrades-Index-%1").arg(i + 1), ai.Upgrades[i]);
        ini.Int(QStringLiteral("CountBlocks"), ai.Blocks.size());
        for (int i = 0; i < ai.Blocks.size(); ++i)
            ini.Str(QStringLiteral("Block%1").arg(i + 1), ai.Blocks[i]);
    }
    ini.Close();
}

// ---------------------------------------------------------------- trade

void TDemoGenerator::DefineTraders()
{
    FTraders = {QStringLiteral("BarTrader"), QStringLiteral("BunkerTrader"), QStringLiteral("ScienceStore"),
                QStringLiteral("BlackMarket")};
    for (int i = 1; FLarge && FTraders.size() < 20; ++i)
        FTraders.append(QStringLiteral("Caravan%1").arg(i, 2, 10, QLatin1Char('0')));
}

void TDemoGenerator::WriteTraders()
{
    {
        // The player's own group and the others trade too; the editor does
        // not list these two.
        TIniOut ini(Default(QStringLiteral("Traders.ini")));
        ini.Block(QStringLiteral("YourGroup")).Int(QStringLiteral("SortOrder"), 0);
        ini.Block(QStringLiteral("OtherGroup")).Int(QStringLiteral("SortOrder"), 0);
        for (int i = 0; i < FTraders.size(); ++i)
            ini.Block(FTraders[i]).Int(QStringLiteral("SortOrder"), 1 + (i * 7) % FTraders.size());
        ini.Close();
    }
    // Who sells what: every faction under its own ideology sells what suits
    // it, and every goods has at least one trader.
    TIniOut ini(Default(QStringLiteral("TraderGoods.ini")));
    const double factionChance = FLarge ? 0.04 : 0.3;
    for (const TGoodsDef &goods : std::as_const(FGoods)) {
        if (goods.Type == QLatin1String("System"))
            continue;
        ini.Block(goods.Id);
        for (const TFactionDef &f : std::as_const(FFactions)) {
            if (f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies"))
                continue;
            bool sells = FRandom.Chance(factionChance);
            for (int level = 0; level < 4; ++level)
                sells = sells || f.Weapon[level] == goods.Id || f.Armor[level] == goods.Id;
            if (sells)
                ini.Bool(f.Id + QLatin1Char('-') + f.Ideology, true);
        }
        const int first = FRandom.Int(0, int(FTraders.size()) - 1);
        ini.Bool(FTraders[first], true);
        if (FRandom.Chance(0.4))
            ini.Bool(FTraders[(first + 1) % FTraders.size()], true);
    }
    ini.Close();
}

// ---------------------------------------------------------------- rules, tutorial, events

void TDemoGenerator::WriteRules()
{
    static const char *const branches[5][2] = {{"Разведка", "Reconnaissance"},
                                               {"Торговля", "Trade"},
                                               {"Оборона", "Defence"},
                                               {"Натиск", "Assault"},
                                               {"Поиск", "Search"}};
    static const char *const levels[4] = {"I", "II", "III", "IV"};
    static const int hues[5] = {120, 50, 210, 0, 280};
    static const char *const states[4][3] = {{"Img-NonAvailable", "NonAvailable", "00"},
                                             {"Img-Available", "Available", "10"},
                                             {"Img-NonAvailable-Selected", "NonAvailableSelected", "01"},
                                             {"Img-Available-Selected", "AvailableSelected", "11"}};
    TIniOut ini(Default(QStringLiteral("rules.ini")));
    for (int level = 1; level <= 4; ++level)
        for (int branch = 1; branch <= 5; ++branch) {
            const QString id = QStringLiteral("Rule-%1").arg((level - 1) * 5 + branch);
            ini.Block(id);
            for (const auto &state : states) {
                const QString img = QStringLiteral("gfx\\rules\\%1-%2.png").arg(id, S(state[1]));
                const int hue = hues[branch - 1];
                const bool active = state[2][0] == '1';
                const bool selected = state[2][1] == '1';
                Picture(img, [hue, level, active, selected] { return Badge(hue, level, active, selected); });
                ini.Str(S(state[0]), img);
            }
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Rules.%1].Name").arg(id),
                       QStringLiteral("%1 %2").arg(S(branches[branch - 1][0]), S(levels[level - 1])),
                       QStringLiteral("%1 %2").arg(S(branches[branch - 1][1]), S(levels[level - 1])));
        }
    ini.Close();
}

void TDemoGenerator::WriteTutorial()
{
    static const char *const pages[][2] = {
        {"Это карта Зоны. Каждая область — отдельная территория, за которую спорят группировки.",
         "This is the map of the Zone. Every area is a territory the factions fight over."},
        {"Захваченные территории дают припасы и новобранцев. Стройте в них мастерские и вышки.",
         "Held territories yield supplies and recruits. Build workshops and towers in them."},
        {"Артефакты ищут в аномальных зонах. Продайте их учёным или сплавьте в лаборатории.",
         "Artifacts are found in anomalous zones. Sell them to the scientists or fuse them in a lab."},
    };
    TIniOut ini(Default(QStringLiteral("tutorial.ini")));
    ini.Block(QStringLiteral("main"))
        .Int(QStringLiteral("CountPages"), 3)
        .Str(QStringLiteral("Face"), QStringLiteral("gfx\\faces\\Tutor.png"));
    for (int k = 1; k <= 3; ++k) {
        const QString img = QStringLiteral("gfx\\tutorial\\Page%1.jpg").arg(k);
        Picture(img, [k] { return Scene(320, 200, TSceneKind(k), quint32(100 + k)); });
        ini.Block(QStringLiteral("Page-%1").arg(k)).Str(QStringLiteral("Img"), img);
        if (k == 3)
            ini.Str(QStringLiteral("Face"), QStringLiteral("gfx\\faces\\advisors\\ScientistsAnalyst.png"));
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Tutorial.Page-%1].Text").arg(k), S(pages[k - 1][0]),
                   S(pages[k - 1][1]));
    }
    ini.Close();
    Picture(QStringLiteral("gfx\\faces\\Tutor.png"), [] { return Portrait(90, 3); });
}

QString TDemoGenerator::SceneImage(TSceneKind AKind) const
{
    static const char *const names[] = {"Village", "Factory", "Forest", "Swamp", "Hills",   "Lab", "Camp",
                                        "Ruins",   "Bridge",  "Depot",  "Event", "Victory", "Lose"};
    return QStringLiteral("gfx\\events\\%1.jpg").arg(S(names[AKind]));
}

void TDemoGenerator::WriteSpecialEvents()
{
    struct TSpecial {
        const char *Id, *Ru, *En, *YesRu, *YesEn, *NoRu, *NoEn, *Resource;
        TSceneKind Scene;
    };
    static const TSpecial specials[] = {
        {"MoneySend", "Денежный перевод", "Money transfer", "Деньги доставлены.", "The money has arrived.",
         "Курьер не дошёл.", "The courier never arrived.", "Money", skCamp},
        {"Burst", "Выброс", "Burst", "Выброс накрыл Зону. Укрытия спасли не всех.",
         "A burst swept the Zone. Not everyone found cover.", "Выброс прошёл стороной.", "The burst passed us by.",
         "Medic", skEvent},
        {"NoFood", "Голод", "Famine", "Провизия кончилась, бойцы уходят.", "The food ran out and troops are leaving.",
         "Провизии пока хватает.", "There is still enough food.", "Food", skVillage},
        {"BrainPsy", "Пси-удар", "Psy strike", "Пси-установка выжгла разум гарнизона.",
         "The psy device burnt out the garrison's minds.", "Пси-удар не достиг цели.", "The psy strike missed.",
         "HightArts", skLab},
        {"BrainMixer", "Миксер", "The mixer", "Миксер согнал мутантов на наши земли.",
         "The mixer drove mutants onto our land.", "Миксер молчит.", "The mixer is silent.", "MediumArts", skFactory},
        {"BrainPsyStatus", "Тревога: пси-установка", "Alarm: psy device", "Пси-установка включена!",
         "The psy device is on!", "Пси-установка выключена.", "The psy device is off.", "", skLab},
        {"BrainMixerStatus", "Тревога: миксер", "Alarm: mixer", "Миксер включён!", "The mixer is on!",
         "Миксер выключен.", "The mixer is off.", "", skFactory},
        {"IdeologyUnitsLeave", "Дезертиры", "Deserters", "Несогласные с новой идеологией ушли.",
         "Those who disagreed with the new ideology have left.", "Все остались верны.", "Everyone stayed loyal.",
         "Comands", skCamp},
        {"MaxAutoSearchArts", "Большая находка", "Big find", "Поисковики вернулись с полными контейнерами.",
         "The searchers came back with full containers.", "Поиски ничего не дали.", "The search found nothing.",
         "HightArts", skSwamp},
        {"PartAutoSearchArts", "Находка", "A find", "Поисковики кое-что нашли.", "The searchers found something.",
         "Поисковики вернулись ни с чем.", "The searchers came back empty-handed.", "LowArts", skForest},
    };
    for (const TSpecial &event : specials) {
        const QString id = S(event.Id);
        const QString img = SceneImage(event.Scene);
        const TSceneKind kind = event.Scene;
        Picture(img, [kind] { return Scene(320, 200, kind, 7); });
        TIniOut ini(Default(QStringLiteral("SpecialEvents\\%1.ini").arg(id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Img"), img).Bool(QStringLiteral("AddToGameLog"), true);
        if (id == QLatin1String("Burst"))
            ini.Int(QStringLiteral("NotWorkFractionCount"), 2)
                .Str(QStringLiteral("Fraction1"), QStringLiteral("Mutants"))
                .Str(QStringLiteral("Fraction2"), QStringLiteral("Zombies"));
        if (*event.Resource)
            ini.Str(QStringLiteral("TargetResourceImg"), QStringLiteral("gfx\\goods\\%1.png").arg(S(event.Resource)));
        if (id == QLatin1String("BrainPsy"))
            ini.Str(QStringLiteral("NewFractionOwner"), QStringLiteral("Zombies"))
                .Int(QStringLiteral("DeathChance"), 30);
        if (id == QLatin1String("BrainMixer"))
            ini.Str(QStringLiteral("NewFractionOwner"), QStringLiteral("Mutants"))
                .Int(QStringLiteral("DeathChance"), 20);
        if (id == QLatin1String("Burst"))
            ini.Bool(QStringLiteral("KillUnits"), true)
                .Bool(QStringLiteral("MedicCanSave"), true)
                .Int(QStringLiteral("BurstEverySteps"), 12)
                .Int(QStringLiteral("MedicForSaveCount"), 2)
                .Bool(QStringLiteral("ActiveMuntantUp"), true)
                .Int(QStringLiteral("BurstActiveMutantUpCount"), 20);
        ini.Close();
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Name").arg(id), S(event.Ru), S(event.En));
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Desc-Yes").arg(id), S(event.YesRu),
                   S(event.YesEn));
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Desc-No").arg(id), S(event.NoRu),
                   S(event.NoEn));
    }
}

void TDemoGenerator::WriteRandomEvents()
{
    struct TRandom {
        const char *Id, *Type, *Ru, *En, *YesRu, *YesEn, *NoRu, *NoEn;
        TSceneKind Scene;
    };
    static const TRandom events[] = {
        {"SupplyDrop", "AddResources", "Груз с вертолёта", "Helicopter drop", "Нашли сброшенный груз.",
         "We found a dropped cargo.", "Груз достался другим.", "Someone else got the cargo.", skCamp},
        {"RadStorm", "RemoveResources", "Радиоактивная буря", "Radioactive storm", "Буря испортила провизию.",
         "The storm spoilt the food.", "Буря прошла мимо складов.", "The storm missed the stores.", skEvent},
        {"MutantMigration", "AddMutantsActive", "Миграция мутантов", "Mutant migration", "Стаи стали злее.",
         "The packs grew fiercer.", "Стаи ушли на север.", "The packs moved north.", skForest},
        {"Ambush", "RemoveUnits", "Засада", "Ambush", "Патруль попал в засаду.", "A patrol walked into an ambush.",
         "Засаду вовремя заметили.", "The ambush was spotted in time.", skRuins},
        {"LuckyFind", "AddArmor", "Тайник", "Stash", "В тайнике нашлась броня.", "The stash held body armour.",
         "Тайник оказался пуст.", "The stash was empty.", skDepot},
        {"Propaganda", "ChangeIdeologyPercent", "Агитация", "Propaganda", "Листовки сделали своё дело.",
         "The leaflets did their work.", "Агитаторов прогнали.", "The agitators were chased off.", skVillage},
        {"Sabotage", "Destroy", "Диверсия", "Sabotage", "Вышку взорвали ночью.", "The tower was blown up at night.",
         "Диверсантов поймали.", "The saboteurs were caught.", skFactory},
    };
    const int copies = FLarge ? 3 : 1;
    for (int copy = 0; copy < copies; ++copy)
        for (const TRandom &event : events) {
            const QString id = copy ? QStringLiteral("%1%2").arg(S(event.Id)).arg(copy + 1) : S(event.Id);
            const QString type = S(event.Type);
            const QString img = SceneImage(event.Scene);
            const TSceneKind kind = event.Scene;
            Picture(img, [kind] { return Scene(320, 200, kind, 7); });
            TIniOut ini(Default(QStringLiteral("RandomEvents\\%1.ini").arg(id)));
            ini.Block(QStringLiteral("main")).Str(QStringLiteral("Type"), type);
            bool counted = true;
            if (type == QLatin1String("AddResources"))
                ini.Str(QStringLiteral("NameResources"),
                        copy == 2 ? QStringLiteral("Medic") : QStringLiteral("Supplies"));
            else if (type == QLatin1String("RemoveResources"))
                ini.Str(QStringLiteral("NameResources"), QStringLiteral("Food"));
            else if (type == QLatin1String("RemoveUnits")) {
                counted = false;
                for (int k = 1; k <= 4; ++k)
                    ini.Int(QStringLiteral("CountUnit%1").arg(k), k < 3 ? 3 - k : 0);
            } else if (type == QLatin1String("AddArmor"))
                ini.Int(QStringLiteral("FromUnitType"), 2);
            else if (type == QLatin1String("ChangeIdeologyPercent"))
                ini.Str(QStringLiteral("IdeologyName"), FIdeologies[copy % FIdeologies.size()].Id);
            else if (type == QLatin1String("Destroy")) {
                counted = false;
                ini.Str(QStringLiteral("BuildingName"), QStringLiteral("Watchtower"));
            }
            ini.Str(QStringLiteral("Img"), img)
                .Bool(QStringLiteral("ShowForOwner"), true)
                .Str(QStringLiteral("TargetResourceImg"), QStringLiteral("gfx\\goods\\Supplies.png"))
                .List(QStringLiteral("NotWorkFractions"), {QStringLiteral("Mutants")})
                .Bool(QStringLiteral("AddToGameLog"), true);
            if (counted)
                ini.Int(QStringLiteral("CountMin"), 1 + copy).Int(QStringLiteral("CountMax"), 4 + 2 * copy);
            ini.Close();
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Name").arg(id), S(event.Ru), S(event.En));
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Desc-Yes").arg(id), S(event.YesRu),
                       S(event.YesEn));
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Desc-No").arg(id), S(event.NoRu),
                       S(event.NoEn));
        }
}

void TDemoGenerator::WriteStoryEvents()
{
    const QList<int> stalkers = ZonesOf(QStringLiteral("Stalkers"));
    const QList<int> military = ZonesOf(QStringLiteral("Military"));
    const QList<int> scientists = ZonesOf(QStringLiteral("Scientists"));
    const QList<int> mutants = ZonesOf(QStringLiteral("Mutants"));
    TIniOut ini(InScenario(QStringLiteral("Events_Story.ini")));
    auto text = [&](const QString &AName, const char *ARu, const char *AEn, const char *AOwnerRu, const char *AOwnerEn,
                    const char *AOtherRu, const char *AOtherEn) {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Name").arg(AName), S(ARu), S(AEn));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Desc-Owner").arg(AName), S(AOwnerRu),
                   S(AOwnerEn));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Desc-NonOwner").arg(AName), S(AOtherRu),
                   S(AOtherEn));
    };
    auto common = [&](const QString &AImage) {
        ini.Str(QStringLiteral("Img"), AImage)
            .Bool(QStringLiteral("ShowForOwner"), true)
            .Bool(QStringLiteral("ShowForNonOwner"), true)
            .Bool(QStringLiteral("AddToGameLog"), true);
    };
    Picture(SceneImage(skEvent), [] { return Scene(320, 200, skEvent, 7); });
    Picture(SceneImage(skCamp), [] { return Scene(320, 200, skCamp, 7); });
    Picture(SceneImage(skLab), [] { return Scene(320, 200, skLab, 7); });

    ini.Block(QStringLiteral("Intro")).Str(QStringLiteral("Type"), QStringLiteral("Info"));
    common(SceneImage(skEvent));
    ini.Int(QStringLiteral("Step"), 1);
    text(QStringLiteral("Intro"), "Окраины Зоны", "The Outskirts",
         "Четыре группировки делят окраины. Кто удержит больше земли, тот и будет хозяином.",
         "Four factions split the outskirts between them. Whoever holds the most land will rule.",
         "Четыре группировки делят окраины.", "Four factions split the outskirts between them.");

    ini.Block(QStringLiteral("Reinforcements")).Str(QStringLiteral("Type"), QStringLiteral("AddUnits"));
    for (int k = 1; k <= 4; ++k)
        ini.Int(QStringLiteral("CountUnit%1").arg(k), 5 - k);
    common(SceneImage(skCamp));
    ini.Int(QStringLiteral("Step"), 5).Int(QStringLiteral("Zona"), military.value(0, 1));
    text(QStringLiteral("Reinforcements"), "Подкрепление", "Reinforcements", "К нам прибыла свежая рота.",
         "A fresh company has arrived.", "К военным прибыло подкрепление.", "The military have been reinforced.");

    ini.Block(QStringLiteral("MutantWave")).Str(QStringLiteral("Type"), QStringLiteral("AddMutants"));
    for (int k = 1; k <= 4; ++k)
        ini.Int(QStringLiteral("CountMutants%1").arg(k), 12 / k);
    common(SceneImage(skEvent));
    ini.Int(QStringLiteral("Step"), 8)
        .Bool(QStringLiteral("Repeatable"), true)
        .Int(QStringLiteral("Zona"), mutants.value(0, 1));
    text(QStringLiteral("MutantWave"), "Гон", "The rut", "Стаи собираются у наших границ.",
         "Packs gather at our borders.", "Где-то рядом собираются стаи.", "Packs are gathering somewhere near.");

    ini.Block(QStringLiteral("ArtifactFind")).Str(QStringLiteral("Type"), QStringLiteral("AddResources"));
    ini.Str(QStringLiteral("NameResources"), QStringLiteral("MediumArts"));
    common(SceneImage(skEvent));
    ini.Int(QStringLiteral("Step"), 3)
        .Int(QStringLiteral("Zona"), stalkers.value(0, 1))
        .Int(QStringLiteral("CountResources"), 3);
    text(QStringLiteral("ArtifactFind"), "Богатая аномалия", "A rich anomaly", "Наши нашли поле, полное артефактов.",
         "Our people found a field full of artifacts.", "Сталкеры нашли богатую аномалию.",
         "The stalkers found a rich anomaly.");

    ini.Block(QStringLiteral("ScienceCheck"))
        .Str(QStringLiteral("Type"), QStringLiteral("CheckGreaterOrEqualResources"));
    ini.Str(QStringLiteral("NameResources"), QStringLiteral("HightArts"));
    common(SceneImage(skLab));
    ini.Str(QStringLiteral("EventFlagResult"), QStringLiteral("ScienceReady"))
        .Int(QStringLiteral("Zona"), scientists.value(0, 1))
        .Int(QStringLiteral("CountResources"), 2);
    text(QStringLiteral("ScienceCheck"), "Материал собран", "Samples collected", "Редких образцов хватает для опытов.",
         "There are enough rare samples for the experiments.", "Учёные собрали образцы.",
         "The scientists have their samples.");

    ini.Block(QStringLiteral("ScienceReward")).Str(QStringLiteral("Type"), QStringLiteral("ChangeStatusUpgrade"));
    ini.Str(QStringLiteral("TargetUpgradeIndex"), QStringLiteral("Scouting1"));
    common(SceneImage(skLab));
    ini.List(QStringLiteral("EventFlag"), {QStringLiteral("ScienceReady")})
        .Bool(QStringLiteral("EventFlagStatusNeed"), true)
        .Int(QStringLiteral("Zona"), scientists.value(0, 1));
    text(QStringLiteral("ScienceReward"), "Новая методика", "A new method", "Опыты дали новую методику разведки.",
         "The experiments produced a new scouting method.", "Учёные чему-то научились.",
         "The scientists have learnt something.");

    ini.Block(QStringLiteral("BanditRaid")).Str(QStringLiteral("Type"), QStringLiteral("Invasion"));
    ini.Str(QStringLiteral("InvasionOwner"), QStringLiteral("Bandits"));
    for (int k = 1; k <= 4; ++k)
        ini.Int(QStringLiteral("InvasionUnit%1").arg(k), k == 4 ? 0 : 8 / k);
    common(SceneImage(skEvent));
    ini.Int(QStringLiteral("Step"), 10).Int(QStringLiteral("Zona"), stalkers.value(1, stalkers.value(0, 1)));
    text(QStringLiteral("BanditRaid"), "Налёт", "Raid", "Бандиты пришли за нашим добром.",
         "The bandits came for our goods.", "Бандиты устроили налёт.", "The bandits made a raid.");

    ini.Block(QStringLiteral("PsyAwakening")).Str(QStringLiteral("Type"), QStringLiteral("ChangeStatusBrainPsy"));
    ini.Bool(QStringLiteral("Status"), true);
    common(SceneImage(skLab));
    ini.Int(QStringLiteral("Step"), 15).Int(QStringLiteral("Zona"), FPsyZone);
    text(QStringLiteral("PsyAwakening"), "Пробуждение", "Awakening", "Пси-установка снова работает.",
         "The psy device is running again.", "С севера тянет головной болью.", "A headache creeps in from the north.");

    ini.Block(QStringLiteral("NewCommander")).Str(QStringLiteral("Type"), QStringLiteral("ChangeLeader"));
    ini.Str(QStringLiteral("NewLeader"), QStringLiteral("Major"));
    common(SceneImage(skCamp));
    ini.Int(QStringLiteral("Step"), 12).Int(QStringLiteral("Zona"), military.value(0, 1));
    text(QStringLiteral("NewCommander"), "Смена командования", "Change of command", "Прибыл новый командир.",
         "A new commander has arrived.", "У военных новый командир.", "The military have a new commander.");

    // The big map gets a supply event for many zones.
    if (FLarge)
        for (int i = 0; i < 30; ++i) {
            const QString name = QStringLiteral("Supplies%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            const int zone = 1 + (i * 97) % FZones.size();
            ini.Block(name).Str(QStringLiteral("Type"), QStringLiteral("AddResources"));
            ini.Str(QStringLiteral("NameResources"), i % 2 ? QStringLiteral("Food") : QStringLiteral("Supplies"));
            common(SceneImage(skCamp));
            ini.Int(QStringLiteral("Step"), 2 + i)
                .Int(QStringLiteral("Zona"), zone)
                .Int(QStringLiteral("CountResources"), 2 + i % 5);
            text(name, "Припасы", "Supplies", "В зону доставили припасы.", "Supplies were delivered to the zone.",
                 "Кому-то доставили припасы.", "Someone got a supply delivery.");
        }
    ini.Close();
}

void TDemoGenerator::WriteDifficulty()
{
    static const char *const resources[] = {"AddMoney",    "AddComands",     "AddSupplies",   "AddMedic",
                                            "AddFood",     "AddLowArts",     "AddMediumArts", "AddHightArts",
                                            "AddLowParts", "AddMediumParts", "AddHightParts", "AddNovice",
                                            "AddSkilled",  "AddVeteran",     "AddMaster"};
    static const int base[] = {3000, 5, 20, 10, 30, 2, 0, 0, 5, 2, 0, 10, 4, 1, 0};
    TIniOut ini(Default(QStringLiteral("Difficulty.ini")));
    for (int level = 0; level < 4; ++level)
        for (const char *side : {"AI", "Player"}) {
            ini.Block(QStringLiteral("%1-%2").arg(RecruitNames[level], S(side)));
            // The player gets less as the difficulty grows, the AI more.
            const bool player = S(side) == QLatin1String("Player");
            const int percent = player ? 100 - 20 * level : 60 + 30 * level;
            for (int i = 0; i < 15; ++i)
                ini.Int(S(resources[i]), base[i] * percent / 100);
        }
    ini.Close();
}

// ---------------------------------------------------------------- map and zones

const char *const ZoneNames[][2] = {
    {"Старая ферма", "Old Farm"},
    {"Ржавый мост", "Rusty Bridge"},
    {"Насосная станция", "Pumping Station"},
    {"Торфяники", "Peat Bogs"},
    {"Вышка связи", "Radio Mast"},
    {"Депо", "Railway Depot"},
    {"Заречье", "Riverside"},
    {"Сухой лог", "Dry Gully"},
    {"Гнилое болото", "Rotten Marsh"},
    {"Лесопилка", "Sawmill"},
    {"Хутор", "Homestead"},
    {"Элеватор", "Grain Elevator"},
    {"Карьер", "Quarry"},
    {"Кирпичный завод", "Brickworks"},
    {"Пионерлагерь", "Summer Camp"},
    {"Свалка техники", "Vehicle Dump"},
    {"Тихая роща", "Quiet Grove"},
    {"Ложбина", "The Hollow"},
    {"Бункер", "The Bunker"},
    {"Водокачка", "Water Tower"},
    {"Мёртвый лес", "Dead Wood"},
    {"Блокпост", "Checkpoint"},
    {"Котельная", "Boiler House"},
    {"Овраг", "The Ravine"},
    {"Старица", "Oxbow Lake"},
    {"Метеостанция", "Weather Station"},
    {"Автобаза", "Motor Depot"},
    {"Погост", "Churchyard"},
    {"Сосновый бор", "Pine Wood"},
    {"Птицефабрика", "Poultry Farm"},
    {"Дамба", "The Dam"},
    {"Пустошь", "Wasteland"},
    {"Склады", "Warehouses"},
    {"Высотка", "High-Rise"},
    {"Полигон", "Test Range"},
    {"Радиолокатор", "Radar Station"},
    {"Затон", "Backwater"},
    {"Шахта", "Mine Shaft"},
    {"Подстанция", "Substation"},
    {"Лагерь учёных", "Research Camp"},
};

int TDemoGenerator::NearestZone(double AX, double AY, const QSet<int> &AExcept) const
{
    int best = 0;
    double bestDistance = 1e300;
    for (int zone = 1; zone <= FMap.ZonesCount(); ++zone) {
        if (AExcept.contains(zone))
            continue;
        const QPoint centre = FMap.Centres[zone - 1];
        const double dx = centre.x() - AX;
        const double dy = centre.y() - AY;
        if (dx * dx + dy * dy < bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = zone;
        }
    }
    return best;
}

QList<int> TDemoGenerator::ZonesOf(const QString &AFaction) const
{
    QList<int> zones;
    if (FMainZone.contains(AFaction))
        zones.append(FMainZone.value(AFaction));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        if (FZones[zone - 1].Owner == AFaction && !zones.contains(zone))
            zones.append(zone);
    return zones;
}

void TDemoGenerator::DefineZones()
{
    FLocations = {
        {QStringLiteral("Village"), S("Деревня"), S("Village"), skVillage},
        {QStringLiteral("Farmstead"), S("Хутор"), S("Farmstead"), skVillage},
        {QStringLiteral("Factory"), S("Завод"), S("Factory"), skFactory},
        {QStringLiteral("Depot"), S("Склад"), S("Depot"), skDepot},
        {QStringLiteral("Laboratory"), S("Лаборатория"), S("Laboratory"), skLab},
        {QStringLiteral("Camp"), S("Лагерь"), S("Camp"), skCamp},
        {QStringLiteral("Ruins"), S("Развалины"), S("Ruins"), skRuins},
        {QStringLiteral("Bridge"), S("Мост"), S("Bridge"), skBridge},
        {QStringLiteral("Bog"), S("Топь"), S("Bog"), skSwamp},
        {QStringLiteral("Woods"), S("Лес"), S("Woods"), skForest},
        {QStringLiteral("Quarry"), S("Каменоломня"), S("Quarry"), skHills},
    };
    // Locations that fit each ground, by index into FLocations.
    const QList<QList<int>> fitting{{0, 1, 3, 5, 2}, {9, 5, 6, 1}, {8, 7, 6, 1}, {10, 2, 4, 6}};
    static const char *const typeLands[] = {"Plain", "Forest", "Swamp", "Hills"};

    const int count = FMap.ZonesCount();
    FZones = QList<TZoneDef>(count);
    const int named = int(std::size(ZoneNames));
    for (int zone = 1; zone <= count; ++zone) {
        TZoneDef &z = FZones[zone - 1];
        const TDemoGround ground = FMap.Ground[zone - 1];
        z.TypeLand = S(typeLands[ground]);
        const TLocationDef &location = FLocations[FRandom.Pick(fitting[ground])];
        z.Location = location.Id;
        if (!FLarge && zone <= named) {
            z.Ru = S(ZoneNames[zone - 1][0]);
            z.En = S(ZoneNames[zone - 1][1]);
        } else {
            z.Ru = QStringLiteral("%1 %2").arg(location.Ru).arg(zone);
            z.En = QStringLiteral("%1 %2").arg(location.En).arg(zone);
        }
        const int arts = FRandom.Int(0, 9);
        z.Arts = arts < 3 ? 0 : arts < 6 ? 1 : arts < 8 ? 3 : arts < 9 ? 2 : 7;
        if (FRandom.Chance(0.4))
            for (int level = 0; level < 4; ++level)
                z.Recruits[level] = std::max(0, FRandom.Int(0, 6) - 2 * level);
    }

    // The psy device stands in the middle, the mixer far from everyone.
    QSet<int> taken;
    const QSize size(FMap.Bitmap.Width(), FMap.Bitmap.Height());
    FPsyZone = NearestZone(size.width() * 0.5, size.height() * 0.45, taken);
    taken.insert(FPsyZone);

    // Every faction but the two of the devices starts from a seed zone,
    // spread over the map, and grows over the links.
    QStringList growers;
    for (const TFactionDef &f : std::as_const(FFactions))
        if (f.Id != QLatin1String("Mutants") && f.Id != QLatin1String("Zombies"))
            growers.append(f.Id);
    const QList<QPointF> corners{{0.15, 0.2}, {0.85, 0.8}, {0.15, 0.8}, {0.85, 0.2}};
    for (int i = 0; i < growers.size(); ++i) {
        int seed;
        if (i < corners.size()) {
            seed = NearestZone(size.width() * corners[i].x(), size.height() * corners[i].y(), taken);
        } else {
            // The zone farthest from every seed so far.
            seed = 0;
            double bestDistance = -1;
            for (int zone = 1; zone <= count; ++zone) {
                if (taken.contains(zone))
                    continue;
                double nearest = 1e300;
                for (int other : std::as_const(taken)) {
                    const QPoint a = FMap.Centres[zone - 1];
                    const QPoint b = FMap.Centres[other - 1];
                    nearest = std::min(nearest, double((a.x() - b.x()) * qint64(a.x() - b.x())
                                                       + (a.y() - b.y()) * qint64(a.y() - b.y())));
                }
                if (nearest > bestDistance) {
                    bestDistance = nearest;
                    seed = zone;
                }
            }
        }
        if (seed == 0)
            break;
        taken.insert(seed);
        FMainZone.insert(growers[i], seed);
        FZones[seed - 1].Owner = growers[i];
    }
    FZones[FPsyZone - 1].Owner = QStringLiteral("Zombies");
    FMainZone.insert(QStringLiteral("Zombies"), FPsyZone);
    for (int neighbour : FMap.Links[FPsyZone - 1].mid(0, 2))
        if (FZones[neighbour - 1].Owner.isEmpty())
            FZones[neighbour - 1].Owner = QStringLiteral("Zombies");

    const int quota = std::max(1, int(count * 0.6) / std::max<int>(1, int(growers.size())));
    QHash<QString, std::deque<int>> fronts;
    QHash<QString, int> owned;
    for (const QString &id : std::as_const(growers))
        if (FMainZone.contains(id)) {
            fronts[id].push_back(FMainZone.value(id));
            owned[id] = 1;
        }
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &id : std::as_const(growers)) {
            std::deque<int> &front = fronts[id];
            while (owned[id] < quota && !front.empty()) {
                const int from = front.front();
                int claimed = 0;
                for (int next : FMap.Links[from - 1])
                    if (FZones[next - 1].Owner.isEmpty()) {
                        claimed = next;
                        break;
                    }
                if (claimed == 0) {
                    front.pop_front();
                    continue;
                }
                FZones[claimed - 1].Owner = id;
                front.push_back(claimed);
                ++owned[id];
                grew = true;
                break;
            }
        }
    }

    // The mixer sits in the wild zone farthest from the psy device.
    FMixerZone = 0;
    qint64 farthest = -1;
    for (int zone = 1; zone <= count; ++zone) {
        if (!FZones[zone - 1].Owner.isEmpty())
            continue;
        const QPoint a = FMap.Centres[zone - 1];
        const QPoint b = FMap.Centres[FPsyZone - 1];
        const qint64 distance = qint64(a.x() - b.x()) * (a.x() - b.x()) + qint64(a.y() - b.y()) * (a.y() - b.y());
        if (distance > farthest) {
            farthest = distance;
            FMixerZone = zone;
        }
    }
    if (FMixerZone == 0)
        FMixerZone = count;
    FMainZone.insert(QStringLiteral("Mutants"), FMixerZone);

    for (int zone = 1; zone <= count; ++zone) {
        TZoneDef &z = FZones[zone - 1];
        if (z.Owner.isEmpty())
            z.Owner = QStringLiteral("Mutants");
        if (z.Owner == QLatin1String("Mutants") || z.Owner == QLatin1String("Zombies")) {
            for (int level = 0; level < 4; ++level)
                z.Mutants[level] = std::max(0, FRandom.Int(0, 12) - 3 * level);
            z.MutantsActive = FRandom.Int(1, 8) * 5;
        } else {
            for (int level = 0; level < 4; ++level)
                z.Units[level] = std::max(0, FRandom.Int(0, 8) - 2 * level);
            if (FRandom.Chance(0.3))
                z.Mutants[0] = FRandom.Int(1, 4);
            if (FRandom.Chance(0.25))
                z.Buildings.append(FRandom.Chance(0.5) ? QStringLiteral("Watchtower") : QStringLiteral("Farm"));
        }
    }
    for (auto it = FMainZone.cbegin(); it != FMainZone.cend(); ++it) {
        TZoneDef &z = FZones[it.value() - 1];
        if (it.key() == QLatin1String("Mutants") || it.key() == QLatin1String("Zombies"))
            continue;
        z.Buildings = QStringList{QStringLiteral("Workshop"), QStringLiteral("Barracks"), QStringLiteral("Bar")};
        for (int level = 0; level < 4; ++level)
            z.Units[level] = 12 - 3 * level;
        z.Mutants[0] = 0;
    }
}

void TDemoGenerator::WriteMap()
{
    // Terrain types and locations with their texts.
    struct TTypeLand {
        const char *Id, *Ru, *En;
        int Buildings;
        QList<TBonus> Bonuses;
    };
    const TTypeLand typeLands[] = {
        {"Plain", "Равнина", "Plain", 4, {{QStringLiteral("Recruit-Novice"), 1}}},
        {"Forest",
         "Лес",
         "Forest",
         3,
         {{QStringLiteral("BonusForSpy"), 10}, {QStringLiteral("BonusRangeForDefenders"), 1}}},
        {"Swamp",
         "Болото",
         "Swamp",
         2,
         {{QStringLiteral("BonusSearchArts"), 15}, {QStringLiteral("BonusDamagePVMForAtackers"), -1}}},
        {"Hills",
         "Холмы",
         "Hills",
         3,
         {{QStringLiteral("BonusDamagePVPForDefenders"), 2}, {QStringLiteral("BonusRangeForAtackers"), -1}}},
    };
    for (const TTypeLand &land : typeLands) {
        TIniOut ini(InMap(QStringLiteral("TypeLands\\%1.ini").arg(S(land.Id))));
        ini.Block(QStringLiteral("main"))
            .Int(QStringLiteral("CountBuildings"), land.Buildings)
            .Str(QStringLiteral("Name"), S(land.Ru));
        for (const TBonus &bonus : land.Bonuses)
            ini.Int(bonus.Key, bonus.Value);
        ini.Close();
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[TypeLands.%1].Name").arg(S(land.Id)), S(land.Ru), S(land.En));
    }
    for (const TLocationDef &location : std::as_const(FLocations)) {
        TIniOut ini(InMap(QStringLiteral("Locations\\%1.ini").arg(location.Id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Name"), location.Ru);
        ini.Close();
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[Locations.%1].Name").arg(location.Id), location.Ru, location.En);
        const QString img = QStringLiteral("gfx\\zones\\%1.jpg").arg(location.Id);
        const TSceneKind kind = location.Scene;
        // qHash is seeded per process; the pictures must not be.
        quint32 seed = 5;
        for (QChar c : location.Id)
            seed = DemoNoise::Hash(c.unicode(), 0, seed);
        Picture(img, [kind, seed] { return Scene(320, 200, kind, seed); });
    }

    {
        TIniOut ini(InMap(QStringLiteral("Settings.ini")));
        ini.Block(QStringLiteral("main"))
            .Str(QStringLiteral("MapFormat"), QStringLiteral("jpg"))
            .Str(QStringLiteral("DefaultLocale"), QStringLiteral("ruRu"));
        ini.Close();
    }

    TIniOut info(InMap(QStringLiteral("TerritoriesInfo.ini")));
    TIniOut territories(InMap(QStringLiteral("Territories.ini")));
    TIniOut links(InMap(QStringLiteral("Links.ini")));
    TIniOut icons(InMap(QStringLiteral("Territories_Icon_Coordinates.ini")));
    info.Block(QStringLiteral("Location"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Location);
    info.Block(QStringLiteral("Image"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone),
                 QStringLiteral("gfx\\zones\\%1.jpg").arg(FZones[zone - 1].Location));
    info.Block(QStringLiteral("Name"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        info.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Ru);
    info.Close();
    territories.Block(QStringLiteral("Zona-TypeLand"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        territories.Str(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].TypeLand);
    territories.Block(QStringLiteral("TypeArts"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        territories.Int(QStringLiteral("Zona%1").arg(zone), FZones[zone - 1].Arts);
    territories.Block(QStringLiteral("Zona-Recruits"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        for (int level = 0; level < 4; ++level)
            if (FZones[zone - 1].Recruits[level] != 0)
                territories.Int(QStringLiteral("Zona%1-%2").arg(zone).arg(RecruitNames[level]),
                                FZones[zone - 1].Recruits[level]);
    territories.Close();
    for (int zone = 1; zone <= FZones.size(); ++zone) {
        const QList<qint32> &outgoing = FMap.Links[zone - 1];
        links.Block(QStringLiteral("Zona-%1").arg(zone)).Int(QStringLiteral("Count"), outgoing.size());
        for (int i = 0; i < outgoing.size(); ++i)
            links.Int(QString::number(i + 1), outgoing[i]);
    }
    links.Close();
    icons.Block(QStringLiteral("Icons"));
    for (int zone = 1; zone <= FZones.size(); ++zone)
        icons.Int(QStringLiteral("Zona%1-X").arg(zone), FMap.Centres[zone - 1].x())
            .Int(QStringLiteral("Zona%1-Y").arg(zone), FMap.Centres[zone - 1].y());
    icons.Close();
    for (int zone = 1; zone <= FZones.size(); ++zone)
        FTexts.Add(TDemoTexts::ttMap, QStringLiteral("[Territories.Name].Zona%1").arg(zone), FZones[zone - 1].Ru,
                   FZones[zone - 1].En);

    // A few things drawn over the map, on dry land away from the icons.
    static const char *const objects[] = {"Tower", "Wreck", "Anomaly", "Crater"};
    for (int kind = 0; kind < 4; ++kind)
        Picture(QStringLiteral("gfx\\map\\%1.png").arg(S(objects[kind])),
                [kind] { return MapObject(TObjectKind(kind)); });
    const int wanted = FLarge ? 40 : 6;
    const int width = FMap.Bitmap.Width();
    const int height = FMap.Bitmap.Height();
    const int clearance = std::min(60, int(std::sqrt(double(width) * height / FZones.size()) * 0.3));
    for (int attempt = 0; FObjects.size() < wanted && attempt < wanted * 50; ++attempt) {
        const int x = FRandom.Int(40, width - 110);
        const int y = FRandom.Int(40, height - 110);
        if (FMap.GroundAt[qsizetype(y + 30) * width + x + 30] == dgSwamp)
            continue;
        bool clear = true;
        for (const QPoint &centre : std::as_const(FMap.Centres))
            clear = clear && (std::abs(centre.x() - x - 30) > clearance || std::abs(centre.y() - y - 30) > clearance);
        if (!clear)
            continue;
        FObjects.append({QPoint(x, y), QStringLiteral("gfx\\map\\%1.png").arg(S(objects[FObjects.size() % 4]))});
    }
    TIniOut background(InMap(QStringLiteral("BackgroundObjects.ini")));
    background.Block(QStringLiteral("main")).Int(QStringLiteral("Count"), FObjects.size());
    for (int i = 0; i < FObjects.size(); ++i)
        background.Block(QStringLiteral("Element%1").arg(i + 1))
            .Int(QStringLiteral("X"), FObjects[i].first.x())
            .Int(QStringLiteral("Y"), FObjects[i].first.y())
            .Str(QStringLiteral("File"), FObjects[i].second);
    background.Close();

    // The territory bitmap as the editor saves it, the terrain picture in the
    // map's format and the tone map the zones were cut from.
    QByteArray bitmap;
    {
        QBuffer buffer(&bitmap);
        buffer.open(QIODevice::ReadWrite);
        FMap.Bitmap.SaveToStream(buffer, true);
    }
    SaveBytes(InMap(QStringLiteral("map.bt")), bitmap);
    SaveImage(InMap(QStringLiteral("map.jpg")), std::move(FMap.Terrain), "JPG", 88);
    SaveImage(InMap(QStringLiteral("ToneMap.png")), std::move(FMap.ToneMap), "PNG", 80);
}

// ---------------------------------------------------------------- scenario files

void TDemoGenerator::WriteSettings()
{
    QStringList players;
    for (const TFactionDef &f : std::as_const(FFactions))
        if (f.Player)
            players.append(f.Id);
    QStringList affectedPsy{QString::number(FPsyZone)};
    for (int zone : FMap.Links[FPsyZone - 1])
        affectedPsy.append(QString::number(zone));
    QStringList affectedMixer{QString::number(FMixerZone)};
    for (int zone : FMap.Links[FMixerZone - 1])
        affectedMixer.append(QString::number(zone));

    TIniOut ini(InScenario(QStringLiteral("settings.ini")));
    ini.Block(QStringLiteral("Main"))
        .Bool(QStringLiteral("Achievements"), false)
        .Int(QStringLiteral("AchievementsCount"), 0)
        .List(QStringLiteral("GroupsForPlayer"), players)
        .Bool(QStringLiteral("EventsRandomCanChange"), true)
        .Bool(QStringLiteral("EventsStoryCanChange"), true)
        .Bool(QStringLiteral("BurstCanChange"), true)
        .Int(QStringLiteral("MoveAndAtackArmyThroughAllyCanChange"), 1)
        .Int(QStringLiteral("RearmRule"), 1)
        .Int(QStringLiteral("BasedCostNewAdvisor"), 1500)
        .Int(QStringLiteral("BasedCostChangeMainZone"), 3000)
        .Int(QStringLiteral("BasedPercentLostResources"), 20)
        .Int(QStringLiteral("BasedCostForLeaveZone"), 1)
        .Int(QStringLiteral("SpyCostCRModificator"), 1)
        .Str(QStringLiteral("OwnerFractionOfAbandonedZone"), QStringLiteral("Mutants"))
        .Bool(QStringLiteral("EndRoundChangeResources"), true)
        .Bool(QStringLiteral("ActiveMutantsEveryRound"), true);
    const int scale[4] = {1, 2, 4, 8};
    for (int level = 0; level < 4; ++level)
        ini.Int(QStringLiteral("ActiveMutantScaleForMutantUnit%1").arg(level + 1), scale[level]);
    ini.Int(QStringLiteral("ActiveMutantAddEveryPercent"), 10)
        .Int(QStringLiteral("UnitCostModificator"), 100)
        .Int(QStringLiteral("BasedChanceForSearchArts"), 30)
        .Int(QStringLiteral("BasedChanceOfDethForSearchArts"), 5)
        .Int(QStringLiteral("BasedCostArmyMove"), 1)
        .Int(QStringLiteral("BasedCostAtackType1"), 1)
        .Int(QStringLiteral("BasedCostAtackType2"), 2)
        .Int(QStringLiteral("BasedCostKillMutants"), 1)
        .Int(QStringLiteral("SpyBasedChanceCountForReconnaissance"), 50)
        .Int(QStringLiteral("SpyBasedCostMoneyForReconnaissance"), 300)
        .Int(QStringLiteral("BasedCashBooty"), 500)
        .Int(QStringLiteral("BasedCostNewRule"), 2)
        .Bool(QStringLiteral("BrainPsy"), true)
        .Bool(QStringLiteral("BrainMixer"), true)
        .Int(QStringLiteral("BrainControlChangeBasedCost"), 5)
        .Int(QStringLiteral("BrainPsyBasedZona"), FPsyZone)
        .Int(QStringLiteral("BrainMixerBasedZona"), FMixerZone)
        .Int(QStringLiteral("DiplomacyActionCost"), 1)
        .Int(QStringLiteral("MaxAutoArtsNameRule"), 20)
        .Int(QStringLiteral("PartAutoArtsNameRule"), 15)
        .Int(QStringLiteral("BasedCostDestroyBuildComands"), 1)
        .Int(QStringLiteral("BasedCostForUpgradeAmmo-Comands"), 1)
        .Real(QStringLiteral("BasedCostForUpgradeAmmo-Money"), "0.25")
        .Int(QStringLiteral("BasedImprovementProductivityWorkshop"), 20)
        .Bool(QStringLiteral("BrainPsy-PlayerCanChangeStatus"), true)
        .Bool(QStringLiteral("BrainMixer-PlayerCanChangeStatus"), false)
        .Bool(QStringLiteral("End-Standart-Victory"), true)
        .Bool(QStringLiteral("End-Standart-Lose"), true)
        .Bool(QStringLiteral("End-Step-Victory"), false)
        .Bool(QStringLiteral("End-Step-Lose"), true)
        .Bool(QStringLiteral("End-EventFlag-Victory"), false)
        .Bool(QStringLiteral("End-EventFlag-Lose"), false)
        .Int(QStringLiteral("EndStep"), 60)
        .List(QStringLiteral("DisabledRandomEvents"), {QStringLiteral("Sabotage")})
        .Int(QStringLiteral("AmbientSoundTimer"), 30)
        .Bool(QStringLiteral("EventsRandomDefault"), true)
        .Bool(QStringLiteral("EventsStoryDefault"), true)
        .Int(QStringLiteral("MoveAndAtackArmyThroughAllyDefault"), 1)
        .Bool(QStringLiteral("BurstDefault"), true)
        .List(QStringLiteral("DisabledZonesForMainBase"), {QString::number(FPsyZone), QString::number(FMixerZone)})
        .List(QStringLiteral("BrainMixerAffectedZones"), affectedMixer)
        .List(QStringLiteral("BrainPsyAffectedZones"), affectedPsy)
        .List(QStringLiteral("ExcludedBuildings"), {})
        .List(QStringLiteral("ExcludedUpgrades"), {})
        .Str(QStringLiteral("Map"), FMapName)
        .Str(QStringLiteral("MoveMoneyNumEvent"), QStringLiteral("MoneySend"))
        .Str(QStringLiteral("BurstNumEvent"), QStringLiteral("Burst"))
        .Str(QStringLiteral("NoFoodNumEvent"), QStringLiteral("NoFood"))
        .Str(QStringLiteral("BrainPsyWorkNumEvent"), QStringLiteral("BrainPsy"))
        .Str(QStringLiteral("BrainMixerWorkNumEvent"), QStringLiteral("BrainMixer"))
        .Str(QStringLiteral("BrainPsyAlarmNumEvent"), QStringLiteral("BrainPsyStatus"))
        .Str(QStringLiteral("BrainMixerAlarmNumEvent"), QStringLiteral("BrainMixerStatus"))
        .Str(QStringLiteral("IdeologyLeaveUnitsNumEvent"), QStringLiteral("IdeologyUnitsLeave"))
        .Str(QStringLiteral("AutoSearchMaxArtsNumEvent"), QStringLiteral("MaxAutoSearchArts"))
        .Str(QStringLiteral("AutoSearchPartArtsNumEvent"), QStringLiteral("PartAutoSearchArts"))
        .List(QStringLiteral("NoBaseNeeded"), {QStringLiteral("Mutants"), QStringLiteral("Zombies")})
        .Str(QStringLiteral("SuppliesName"), QStringLiteral("Supplies"))
        .Str(QStringLiteral("MedicName"), QStringLiteral("Medic"))
        .Str(QStringLiteral("FoodName"), QStringLiteral("Food"))
        .Bool(QStringLiteral("FogOfWar"), true)
        .Bool(QStringLiteral("IsTutorial"), false)
        .Str(QStringLiteral("DefaultLocale"), QStringLiteral("ruRu"))
        .Str(QStringLiteral("ScenarioLogo-Standart"), QStringLiteral("Logo.png"))
        .Str(QStringLiteral("ScenarioLogo-Active"), QStringLiteral("LogoActive.png"))
        .Int(QStringLiteral("MoneyRequestLimit"), 50000);
    ini.Close();
    SaveImage(InScenario(QStringLiteral("Logo.png")), ScenarioLogo(false), "PNG");
    SaveImage(InScenario(QStringLiteral("LogoActive.png")), ScenarioLogo(true), "PNG");

    if (FLarge) {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioName"), S("Большая Зона"), S("The Great Zone"));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioDescription"),
                   S("Сорок группировок на трёх тысячах территорий."),
                   S("Forty factions on three thousand territories."));
    } else {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioName"), S("Окраины"), S("The Outskirts"));
        FTexts.Add(
            TDemoTexts::ttScenario, QStringLiteral("ScenarioDescription"),
            S("Сталкеры, бандиты, военные и учёные делят окраины Зоны. В болотах хозяйничают мутанты, а в центре "
              "просыпается пси-установка."),
            S("Stalkers, bandits, soldiers and scientists fight over the outskirts of the Zone. Mutants rule the "
              "swamps, and the psy device in the middle is waking up."));
    }
    FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioVictoryDescription"),
               S("Удержите свою базу и захватите больше территорий, чем любая другая группировка."),
               S("Hold your base and take more territory than any other faction."));
    FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("ScenarioLoseDescription"),
               S("Вы проиграете, потеряв базу или не успев до 60-го хода."),
               S("You lose if your base falls or time runs out at turn 60."));
}

void TDemoGenerator::WriteMain()
{
    TIniOut ini(InScenario(QStringLiteral("main.ini")));
    ini.Block(QStringLiteral("Advisors"));
    for (const TLeaderDef &advisor : std::as_const(FAdvisors))
        ini.Bool(advisor.Id, true);
    ini.Block(QStringLiteral("PsyControl"))
        .Bool(QStringLiteral("BrainPsy"), false)
        .Bool(QStringLiteral("BrainMixer"), true);

    // Everyone is at war with the beasts; the rest by a fixed table.
    ini.Block(QStringLiteral("Diplomacy"));
    for (int i = 0; i < FFactions.size(); ++i)
        for (int j = i + 1; j < FFactions.size(); ++j) {
            const QString a = FFactions[i].Id;
            const QString b = FFactions[j].Id;
            const bool wild = a == QLatin1String("Mutants") || a == QLatin1String("Zombies")
                              || b == QLatin1String("Mutants") || b == QLatin1String("Zombies");
            int status = 1;
            if (a == QLatin1String("Mutants") && b == QLatin1String("Zombies"))
                status = 1;
            else if (wild)
                status = -1;
            else if ((i + j) % 5 == 0)
                status = 0;
            else if ((i + j) % 7 == 1)
                status = 2;
            if (status != 1 || !FLarge)
                ini.Int(a + QLatin1Char('-') + b, status);
        }

    for (const TFactionDef &f : std::as_const(FFactions)) {
        const QString prefix = f.Id + QLatin1Char('-');
        for (int level = 1; level <= 4; ++level) {
            const QString unit = QStringLiteral("%1%2").arg(f.Id, RecruitNames[level - 1]);
            ini.Block(QStringLiteral("Group-UnitIndex")).Str(prefix + QString::number(level), unit);
            ini.Block(QStringLiteral("Units-About"))
                .Str(unit + QStringLiteral("-Name"), f.UnitRu[level - 1])
                .Str(unit + QStringLiteral("-Img"),
                     QStringLiteral("gfx\\units\\%1\\%2.png").arg(f.Id, RecruitNames[level - 1]))
                .Str(unit + QStringLiteral("-Weapon"), f.Weapon[level - 1])
                .Str(unit + QStringLiteral("-Armor"), f.Armor[level - 1]);
        }
        const bool wild = f.Id == QLatin1String("Mutants") || f.Id == QLatin1String("Zombies");
        ini.Block(QStringLiteral("Group-Resources"));
        if (!wild) {
            ini.Int(prefix + QStringLiteral("Money"), f.Player ? 5000 : 2000)
                .Int(prefix + QStringLiteral("Comands"), 10)
                .Int(prefix + QStringLiteral("Supplies"), 20)
                .Int(prefix + QStringLiteral("Medic"), 8)
                .Int(prefix + QStringLiteral("Food"), 30)
                .Int(prefix + QStringLiteral("LowParts"), 4)
                .Int(prefix + f.Weapon[1], 4)
                .Int(prefix + f.Armor[1], 2);
            if (f.Id == QLatin1String("Scientists"))
                ini.Int(prefix + QStringLiteral("LowArts"), 3).Int(prefix + QStringLiteral("MediumArts"), 1);
        }
        ini.Block(QStringLiteral("Group-Upgrades")).Str(f.Id, f.Player ? QStringLiteral("WeaponDrill1") : QString());
        ini.Block(QStringLiteral("Group-Ideology")).Str(f.Id, f.Ideology);
        ini.Block(QStringLiteral("Group-Ideology-Percent"));
        // The own ideology holds most, the next one the rest: 100 in all.
        const int own = wild ? 100 : 70 + 5 * (FFactionIndex.value(f.Id) % 4);
        const int ownIndex = int(std::find_if(FIdeologies.cbegin(), FIdeologies.cend(),
                                              [&](const TIdeologyDef &AIdeology) { return AIdeology.Id == f.Ideology; })
                                 - FIdeologies.cbegin());
        const TIdeologyDef &next = FIdeologies[(ownIndex + 1) % FIdeologies.size()];
        for (const TIdeologyDef &ideology : std::as_const(FIdeologies))
            ini.Int(prefix + ideology.Id, ideology.Id == f.Ideology ? own : ideology.Id == next.Id ? 100 - own : 0);
        ini.Block(QStringLiteral("Group-Advisor")).Str(f.Id, f.Advisors.value(0));
        ini.Block(QStringLiteral("Group-Leaders")).Str(f.Id, f.Leader);
        ini.Block(QStringLiteral("Group-Rules"));
        for (int k = 1; k <= 4; ++k)
            ini.Int(QStringLiteral("%1-Rule%2").arg(f.Id).arg(k), f.Player && k == 1 ? 1 : 0);
        ini.Block(QStringLiteral("ProcessedItemCount")).Int(f.Id, 0);
    }

    for (int zone = 1; zone <= FZones.size(); ++zone) {
        const TZoneDef &z = FZones[zone - 1];
        ini.Block(QStringLiteral("Zona%1").arg(zone));
        for (int level = 0; level < 4; ++level) {
            if (z.Mutants[level] != 0)
                ini.Int(QStringLiteral("Mutant%1").arg(level + 1), z.Mutants[level]);
            if (z.Units[level] != 0)
                ini.Int(QStringLiteral("Unit%1").arg(level + 1), z.Units[level]);
        }
        if (z.MutantsActive != 0)
            ini.Int(QStringLiteral("MutantsActive"), z.MutantsActive);
        ini.Str(QStringLiteral("Owner"), z.Owner);
        if (!z.Buildings.isEmpty()) {
            ini.Int(QStringLiteral("Buildings-Count"), z.Buildings.size());
            for (int j = 0; j < z.Buildings.size(); ++j)
                ini.Str(QStringLiteral("Build%1").arg(j + 1),
                        z.Buildings[j]
                            .toLower()); // as the editor writes them: identificators come from lower-cased listings
        }
    }

    ini.Block(QStringLiteral("MainZoneFraction"));
    for (const TFactionDef &f : std::as_const(FFactions))
        ini.Int(f.Id, FMainZone.value(f.Id, 0));
    ini.Block(QStringLiteral("Scenario"))
        .Bool(QStringLiteral("IconInThisStep"), false)
        .Str(QStringLiteral("EventFlags"), QString())
        .Int(QStringLiteral("Step"), 1);
    ini.Close();
}

void TDemoGenerator::WritePictures()
{
    for (const QString &path : std::as_const(FPictureOrder)) {
        const QImage image = FPainters.value(path.toLower())();
        const bool jpeg = path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
        SaveImage(path, image, jpeg ? "JPG" : "PNG", jpeg ? 85 : -1);
    }
}

TDemoDataSummary TDemoGenerator::Run(const QString &ADataRoot)
{
    TDemoMapParams params;
    if (FLarge) {
        FCampaign = QStringLiteral("main");
        FScenario = QStringLiteral("GreatZone");
        FMapName = QStringLiteral("GreatZone");
        params.Width = 4096;
        params.Height = 4096;
        params.Columns = 60;
        params.Rows = 50;
        params.Seed = 41;
    } else {
        FCampaign = QStringLiteral("main");
        FScenario = QStringLiteral("Outskirts");
        FMapName = QStringLiteral("Outskirts");
        params.Width = 1600;
        params.Height = 1200;
        params.Columns = 8;
        params.Rows = 5;
        params.Seed = 7;
    }
    FScenarioFolder = QStringLiteral("campanings\\%1\\%2").arg(FCampaign, FScenario);
    FMapFolder = QStringLiteral("maps\\") + FMapName;

    // The folders the start-up plan connects, even those that stay empty.
    for (const char *folder :
         {"default", "gfx", "sfx", "music", "locale/ruRu/gfx", "locale/ruRu/sfx", "locale/enUS/gfx", "locale/enUS/sfx"})
        if (FileManager()->Resolver().ForceDirectories(FileManager()->RealRootDirectory(), S(folder)).isEmpty())
            throw EInOutError(QStringLiteral("Cannot create %1/%2").arg(ADataRoot, S(folder)));

    FMap.Build(params);
    if (FMap.ZonesCount() == 0)
        throw EGameDataException(QStringLiteral("The generated map has no zones"));

    FTexts.AddCommonTexts();
    DefineGoods();
    DefineIdeologies();
    DefineFactions();
    DefineLeaders();
    DefineBuildings();
    DefineUpgrades();
    DefineReceipts();
    DefineAI();
    DefineTraders();
    DefineZones();

    WriteGoods();
    WriteIdeologies();
    WriteFactions();
    WriteLeaders();
    WriteBuildings();
    WriteUpgrades();
    WriteReceipts();
    WriteAI();
    WriteTraders();
    WriteRules();
    WriteTutorial();
    WriteSpecialEvents();
    WriteRandomEvents();
    WriteDifficulty();
    WriteMap();
    WriteStoryEvents();
    WriteSettings();
    WriteMain();
    WritePictures();
    FTexts.Save(FScenarioFolder, FMapFolder);

    TDemoDataSummary summary;
    summary.Campaign = FCampaign;
    summary.Scenario = FScenario;
    summary.Map = FMapName;
    summary.Zones = FMap.ZonesCount();
    summary.Goods = int(FGoods.size());
    summary.Factions = int(FFactions.size());
    summary.Ideologies = int(FIdeologies.size());
    summary.Traders = int(FTraders.size());
    summary.Width = params.Width;
    summary.Height = params.Height;
    return summary;
}

} // namespace

TDemoDataSummary GenerateDemoData(const QString &AOutDir, bool ALarge)
{
    const QString out = QDir(AOutDir).absolutePath();
    const QString dataRoot = out + QStringLiteral("/data");
    const QString documents = out + QStringLiteral("/docs");

    // Start from nothing, so a run gives the same files whatever was there;
    // but never wipe a folder this program did not write.
    QDir data(dataRoot);
    if (data.exists() && !data.isEmpty()) {
        if (!QFileInfo(dataRoot + QStringLiteral("/default")).isDir())
            throw EInOutError(QStringLiteral("%1 exists and is not a demo data root; not replacing it").arg(dataRoot));
        if (!data.removeRecursively())
            throw EInOutError(QStringLiteral("Cannot remove the old demo data in %1").arg(dataRoot));
        // The resolver is process-wide and remembers the folders just removed.
        TDiskPathResolver::Instance().Clear();
    }
    if (!QDir().mkpath(dataRoot))
        throw EInOutError(QStringLiteral("Cannot create %1").arg(dataRoot));
    for (const char *folder : {"Velmora/maps", "Velmora/campanings", "Velmora/mods"})
        if (!QDir().mkpath(documents + QLatin1Char('/') + QString::fromLatin1(folder)))
            throw EInOutError(QStringLiteral("Cannot create %1/%2").arg(documents, QString::fromLatin1(folder)));

    TFileManagerScope manager(dataRoot);
    TDemoGenerator generator(ALarge);
    TDemoDataSummary summary = generator.Run(dataRoot);
    summary.DataRoot = dataRoot;
    summary.DocumentsFolder = documents;
    return summary;
}
