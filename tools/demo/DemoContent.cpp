// The demo's content: the tables of goods, ideologies, factions, leaders,
// buildings, AI profiles, traders and zones, and how they are filled in.
// DemoData.cpp writes them out.
#include "DemoGenerator.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Demo {

// ---------------------------------------------------------------- goods

struct TBaseGoods {
    // Id is the key that factions, receipts and buildings use to name these goods. It is also used
    // in the picture path.
    const char *Id;
    const char *Type;
    const char *Category;
    // DefineGoods reads Third and Fourth only for the Weapon and Armor categories; every other row
    // in the table leaves them at 0.
    int Cost, Level, PVP, PVM, Third, Fourth; // Range/Consum or AntiRad/Mass
    // Shape and Hue only choose the icon drawn by GoodsIcon for this goods.
    TGoodsShape Shape;
    int Hue;
    const char *Ru, *En, *DescRu, *DescEn;
};

// The table's order matters. SortOrder counts up per category in this order, and in the large demo
// the variants cycle through the Ammunition and Other rows in this same order.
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
    // Counters are kept per category and shared with the variant loop below. Pistol therefore gets
    // Weapon order 1 and SawnOff 2, and the variants keep counting after the last base item of
    // their category.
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
        // Weapon rows map the two extra columns to Range and Consum, and Armor rows map them to
        // AntiRad and Mass. For example, SniperRifle gets Range 3 and Consum 2.
        if (goods.Category == QLatin1String("Weapon")) {
            goods.Range = base.Third;
            goods.Consum = base.Fourth;
        } else if (goods.Category == QLatin1String("Armor")) {
            goods.AntiRad = base.Third;
            goods.Mass = base.Fourth;
        }
        // The path uses backslashes and the Id, so Pistol gets "gfx\goods\Pistol.png". The
        // variants below copy it unchanged and so share their model's picture.
        goods.Img = QStringLiteral("gfx\\goods\\%1.png").arg(goods.Id);
        goods.Ru = S(base.Ru);
        goods.En = S(base.En);
        goods.DescRu = S(base.DescRu);
        goods.DescEn = S(base.DescEn);
        const TGoodsShape shape = base.Shape;
        const int hue = base.Hue;
        // The lambda copies the shape and hue, so it holds no reference into the loop's table row.
        Picture(goods.Img, [shape, hue] { return GoodsIcon(shape, hue); });
        FGoods.append(goods);
    }
    // The small demo keeps only the 34 base goods; the large one continues up to 1500.
    if (!FLarge)
        return;
    // Variants of the equipment: numbered models with their own prices and
    // statistics, sharing their model's picture.
    QList<TGoodsDef> models;
    // The models are the 23 rows of type Ammunition or Other: 8 weapons, 7 armours and 8
    // consumables or equipment. System and Resource goods get no variants.
    for (const TGoodsDef &goods : std::as_const(FGoods))
        if (goods.Type == QLatin1String("Ammunition") || goods.Type == QLatin1String("Other"))
            models.append(goods);
    // i walks round-robin through the models until FGoods holds 1500 entries. That is 1466
    // variants on top of 34 base goods, so the model number ends at 1465 / 23 + 1 = 64.
    for (int i = 0; FGoods.size() < 1500; ++i) {
        TGoodsDef goods = models[i % models.size()];
        const int number = i / int(models.size()) + 1;
        // The model number is zero-padded to three digits, so the first Pistol variant becomes
        // "PistolMk001".
        goods.Id = QStringLiteral("%1Mk%2").arg(goods.Id).arg(number, 3, 10, QLatin1Char('0'));
        goods.SortOrder = ++sortOrder[goods.Category];
        // Integer arithmetic. For Pistol at 150: model 1 costs 150 + 15 + 1 = 166, model 10 costs
        // 150 + 150 + 10 = 310, and model 17 wraps the multiplier back to 0, giving 150 + 0 + 17 =
        // 167.
        goods.Cost = goods.Cost + goods.Cost * (number % 17) / 10 + number;
        // Only Ammunition goods, which are all weapons or armour, change statistics. Other
        // variants differ from their model only in cost, id, order and name.
        if (goods.Type == QLatin1String("Ammunition")) {
            // PVP cycles through +0..+3 with the model number and PVM steps up once every four
            // models. For model 6 that is +2 PVP and +1 PVM.
            goods.PVP += number % 4;
            goods.PVM += (number / 4) % 4;
            // Weapons add 0 or 1 to Consum. The else branch covers armour, which adds 0 to 2 to
            // AntiRad.
            if (goods.Category == QLatin1String("Weapon"))
                goods.Consum += number % 2;
            else
                goods.AntiRad += number % 3;
        }
        // Only the names are numbered; the descriptions and picture stay the model's.
        goods.Ru = QStringLiteral("%1, модель %2").arg(goods.Ru).arg(number);
        goods.En = QStringLiteral("%1, model %2").arg(goods.En).arg(number);
        FGoods.append(goods);
    }
}

// ---------------------------------------------------------------- ideologies

void TDemoGenerator::DefineIdeologies()
{
    struct TBase {
        const char *Id, *Ru, *En;
        int Hue;
        // Five flags per ideology, copied as they stand into the definition's QList<bool>.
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
    // The small demo takes only the first four rows: Anarchy, Order, Knowledge and Profit. The six
    // base factions use only those four, and DefineLeaders drops leaders of any ideology left out
    // here.
    const int count = FLarge ? 8 : 4;
    for (int i = 0; i < count; ++i) {
        const TBase &base = bases[i];
        FIdeologies.append(
            {S(base.Id), S(base.Ru), S(base.En), base.Hue, QList<bool>(std::begin(base.Rules), std::end(base.Rules))});
    }
}

// ---------------------------------------------------------------- factions

void TDemoGenerator::DefineFactions()
{
    // The index is recorded before the append, so it equals the faction's position in FFactions.
    auto add = [&](TFactionDef AFaction) {
        FFactionIndex.insert(AFaction.Id, int(FFactions.size()));
        FFactions.append(std::move(AFaction));
    };
    // The same four spy rank names go to every faction, in both languages.
    const char *spies[4][2] = {
        {"Наводчик", "Spotter"}, {"Разведчик", "Scout"}, {"Лазутчик", "Infiltrator"}, {"Призрак", "Ghost"}};
    // The lambda builds a faction without adding it. Each of the four-entry lists must hold at
    // least four items, because indices 0 to 3 are read.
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
    // Only the bandits get Parts set.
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
    // The order of these calls fixes each faction's index and position in FFactions. DefineZones
    // seeds its first four growers in that order.
    add(stalkers);
    add(bandits);
    add(military);
    add(scientists);
    add(mutants);
    add(zombies);
    // The small demo ends with these six factions.
    if (!FLarge)
        return;
    // 17 words, each used once as a squad and once as a clan, add 34 factions for 40 in all.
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
            // The faction is built with empty texts and standard lists. Its id, names, hue,
            // ideology, AI and player flag are then set below from its word and position.
            TFactionDef f = faction("", "", "", "", "", 0, "", "", false,
                                    {S("Новобранец"), S("Боец"), S("Ветеран"), S("Командир")}, weapons, armor);
            // Squads come first, then clans, so the first added is "SquadStorm" with the English
            // name "Squad Storm", and later "ClanStorm" follows.
            f.Id = (kind ? QStringLiteral("Clan") : QStringLiteral("Squad")) + S(word[1]);
            f.Ru = (kind ? S("Клан «%1»") : S("Отряд «%1»")).arg(S(word[0]));
            f.En = (kind ? S("Clan %1") : S("Squad %1")).arg(S(word[1]));
            f.DescRu = S("Одна из мелких группировок Зоны.");
            f.DescEn = S("One of the Zone's small factions.");
            // Hue, ideology and AI are all derived from the index about to be taken. The first
            // squad, at index 6, gets hue 6*47 = 282, ideology 6 % 8, which is Militarism, and
            // profile 6 % 3, which is Balanced.
            f.Hue = (int(FFactions.size()) * 47) % 360;
            f.Ideology = FIdeologies[FFactions.size() % FIdeologies.size()].Id;
            f.AI = profiles[FFactions.size() % profiles.size()];
            // Indices 6 to 9 are still below 10, so the first four squads, Storm, Dawn, Falcon and
            // Cedar, are players; every later one is not.
            f.Player = FFactions.size() < 10;
            add(f);
        }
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
    // Two leaders per ideology, in the order of the ideology table.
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
    // A leader whose ideology was not defined is skipped. The small demo keeps the first eight
    // rows, and the large one keeps all sixteen.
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
        // Hue and Variant come from the position among the kept leaders. The first eight therefore
        // get the same values in both demo sizes.
        leader.Hue = int(FLeaders.size()) * 37;
        leader.Variant = int(FLeaders.size());
        FLeaders.append(leader);
    }

    struct TAdvisorBase {
        const char *Suffix, *Ru, *En, *Key;
        int Value;
    };
    // The default pair of advisors for any faction that has no entry in the named table. In
    // practice these are the large demo's squads and clans.
    static const TAdvisorBase roles[] = {
        {"Quartermaster", "Интендант", "Quartermaster", "BootyCash", 150},
        {"Scout", "Следопыт", "Tracker", "BonusForSpy", 15},
    };
    // Keyed by faction Id. Mutants and Zombies get one advisor each, and the other base factions
    // get two.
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
        // value() falls back to the two generic roles when the faction is not named.
        const QList<TAdvisorBase> list = named.value(f.Id, {roles[0], roles[1]});
        for (const TAdvisorBase &role : list) {
            TLeaderDef advisor;
            // Ids and names join the role and the faction. Stalkers' guide becomes
            // "StalkersGuide", with the English name "Guide (Stalkers)".
            advisor.Id = f.Id + S(role.Suffix);
            advisor.Ru = S("%1 (%2)").arg(S(role.Ru), f.Ru);
            advisor.En = S("%1 (%2)").arg(S(role.En), f.En);
            advisor.Ideology = f.Ideology;
            advisor.IdeologyBonus = 5;
            advisor.Bonuses = {{S(role.Key), role.Value}};
            advisor.Fraction = f.Id;
            advisor.Hue = f.Hue;
            // Variant counts across all advisors of all factions, not per faction.
            advisor.Variant = int(FAdvisors.size());
            f.Advisors.append(advisor.Id);
            FAdvisors.append(advisor);
        }
        // The faction's leader is the first kept leader of the same ideology, in table order.
        // Anarchy factions get Ataman and Profit gets Fixer. When none matches, Leader is left
        // unset.
        for (const TLeaderDef &leader : std::as_const(FLeaders))
            if (leader.Ideology == f.Ideology) {
                f.Leader = leader.Id;
                break;
            }
    }
}

// ---------------------------------------------------------------- buildings, upgrades, receipts

void TDemoGenerator::DefineBuildings()
{
    // SortOrder and Hue are taken from FBuildings.size() when the building is made. Each one is
    // appended before the next is built, so Workshop gets order 1 and hue 0, and Barracks gets
    // order 2 and hue 33.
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
    // b is reused, but each new building is assigned whole from the lambda, so fields such as Type
    // or From set for one building do not carry over to the next.
    TBuildingDef b = building("Workshop", "Мастерская", "Workshop", "Здесь дорабатывают оружие и броню.",
                              "Weapons and armour are improved here.", 2000, 2);
    b.Type = QStringLiteral("Workshop");
    FBuildings.append(b);
    b = building("Barracks", "Казарма", "Barracks", "Место для новобранцев.", "Room for new recruits.", 1500, 1);
    b.Bonuses = {{QStringLiteral("LimitRecruit-Novice"), 10}, {QStringLiteral("Recruit-Novice"), 2}};
    FBuildings.append(b);
    b = building("Farm", "Ферма", "Farm", "Кормит гарнизон, если есть чем сеять.", "Feeds the garrison, given seed.",
                 1200, 1);
    // Production buildings turn FromCount of the From goods into ToCount of the To goods, all
    // named by goods Id. The Farm turns 1 Supplies into 3 Food.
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
    // ArtifactLab requires the Workshop building by Id, so the Workshop must remain defined.
    b.NeedBuilding = QStringLiteral("Workshop");
    FBuildings.append(b);
    b = building("Watchtower", "Вышка", "Watchtower", "Видно далеко, стрелять удобно.",
                 "A long view and a good firing position.", 800, 1);
    b.Bonuses = {{QStringLiteral("BonusForSpy"), 10}, {QStringLiteral("BonusRangeForDefenders"), 1}};
    FBuildings.append(b);
    b = building("Bunker", "Бункер", "Bunker", "Бетон выдерживает и пули, и когти.",
                 "Concrete stops bullets and claws alike.", 3000, 2);
    // The Bunker adds a third cost of 3 MediumParts on top of money and command points.
    b.CostCustom = 3;
    b.CustomResource = QStringLiteral("MediumParts");
    b.Bonuses = {{QStringLiteral("BonusDamagePVPForDefenders"), 2}, {QStringLiteral("BonusDamagePVMForDefenders"), 2}};
    b.CanBeDestroyed = false;
    FBuildings.append(b);
    b = building("Radar", "Радар", "Radar", "Засекает чужих разведчиков.", "Spots enemy scouts.", 3500, 2);
    // Radar refers to the upgrade Id "Scouting1", which DefineUpgrades produces from the Scouting
    // line's first step.
    b.NeedUpgrade = QStringLiteral("Scouting1");
    b.Bonuses = {{QStringLiteral("BonusForEnemySpy"), 15}, {QStringLiteral("BonusSearchArts"), 5}};
    FBuildings.append(b);
    b = building("Bar", "Бар", "Bar", "Здесь узнают новости и нанимают людей.",
                 "Where news is heard and people are hired.", 1500, 1);
    b.Bonuses = {{QStringLiteral("BonusForCostCPAdvisor"), -1}, {QStringLiteral("Comands"), 1}};
    FBuildings.append(b);
}

void TDemoGenerator::DefineUpgrades()
{
    // Step numbers 1 to 3 pick these numerals, so a line can have at most three steps.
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
            // Ids are the line's Id plus the step number, for example "WeaponDrill2". Each step
            // after the first needs the previous step's Id, as set below.
            u.Id = QStringLiteral("%1%2").arg(S(line.Id)).arg(step);
            u.Group = S(line.Group);
            u.Ru = QStringLiteral("%1 %2").arg(S(line.Ru), S(numerals[step - 1]));
            u.En = QStringLiteral("%1 %2").arg(S(line.En), S(numerals[step - 1]));
            u.DescRu = S(line.DescRu);
            u.DescEn = S(line.DescEn);
            u.Need = step > 1 ? QStringLiteral("%1%2").arg(S(line.Id)).arg(step - 1) : QString();
            // Cost grows with the square of the step: 1000, 4000 and 9000. Command cost equals the
            // step, and the bonus is 5, 10 and 15.
            u.CostMoney = 1000 * step * step;
            u.CostCommands = step;
            u.Bonus = 5 * step;
            // The sort order runs on across all lines, from 1 to 8, since the lines have 3 + 3 + 2
            // steps.
            u.SortOrder = ++sortOrder;
            u.Hue = line.Hue;
            FUpgrades.append(u);
        }
}

void TDemoGenerator::DefineReceipts()
{
    // Every entry names goods and buildings by Id, and those Ids must exist in the tables above.
    // For example, TuneRifle pairs ImprovedRifle with AssaultRifle, 2 MediumParts and the
    // Workshop.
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
        // The list is capped at 40 receipts: the 4 fixed ones plus 36 variant receipts.
        if (FReceipts.size() >= 40)
            break;
        // Only variant Ids contain "Mk", and the text before it is the model's Id, so
        // "PistolMk001" turns back into "Pistol". The 4-digit...
        const qsizetype mark = goods.Id.indexOf(QStringLiteral("Mk"));
        // Only Ammunition variants qualify, meaning weapons and armour. Because the variants were
        // added round-robin, the 36 taken are the first models of each Ammunition kind in table
        // order.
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

// ---------------------------------------------------------------- AI

void TDemoGenerator::DefineAI()
{
    // The full list of activities, used as the Balanced profile's list.
    const QStringList all{
        QStringLiteral("Economic"),     QStringLiteral("KillMutants"),   QStringLiteral("Diplomacy"),
        QStringLiteral("BuyGarrison"),  QStringLiteral("BuyBaseGuard"),  QStringLiteral("BuyBorderGuardForEnemy"),
        QStringLiteral("BuyAtackArmy"), QStringLiteral("Atack"),         QStringLiteral("Building"),
        QStringLiteral("BuyUpgrades"),  QStringLiteral("RelocationArmy")};
    // The profile names match the AI values given to factions in DefineFactions, plus "None". The
    // upgrade lists refer to Ids made in DefineUpgrades.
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

// ---------------------------------------------------------------- trade

void TDemoGenerator::DefineTraders()
{
    FTraders = {QStringLiteral("BarTrader"), QStringLiteral("BunkerTrader"), QStringLiteral("ScienceStore"),
                QStringLiteral("BlackMarket")};
    // The large demo adds numbered caravans, "Caravan01" to "Caravan16", to reach 20 traders.
    for (int i = 1; FLarge && FTraders.size() < 20; ++i)
        FTraders.append(QStringLiteral("Caravan%1").arg(i, 2, 10, QLatin1Char('0')));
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

// Zones are numbered from 1, and their centres are stored at zone - 1. The nearest zone is found
// by squared distance, and because the comparison is strict, a tie keeps the lower number. The
// result is 0 when every zone is excluded or the map has none.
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

// The faction's main zone comes first, then every other zone it owns in ascending order. Each zone
// appears only once.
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
    // Entries are referred to by index in the fitting list below, so reordering them changes which
    // location each ground gets.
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
    // Ground values index both this array and the fitting list, so both keep the order Plain,
    // Forest, Swamp, Hills.
    static const char *const typeLands[] = {"Plain", "Forest", "Swamp", "Hills"};

    const int count = FMap.ZonesCount();
    // One definition per map zone, at index zone - 1.
    FZones = QList<TZoneDef>(count);
    const int named = int(std::size(ZoneNames));
    for (int zone = 1; zone <= count; ++zone) {
        TZoneDef &z = FZones[zone - 1];
        const TDemoGround ground = FMap.Ground[zone - 1];
        z.TypeLand = S(typeLands[ground]);
        const TLocationDef &location = FLocations[FRandom.Pick(fitting[ground])];
        z.Location = location.Id;
        // Only the small demo uses the 40 hand-written names, and only for zones 1 to 40. Any
        // other zone is named after its location and number, for example "Village 57".
        if (!FLarge && zone <= named) {
            z.Ru = S(ZoneNames[zone - 1][0]);
            z.En = S(ZoneNames[zone - 1][1]);
        } else {
            z.Ru = QStringLiteral("%1 %2").arg(location.Ru).arg(zone);
            z.En = QStringLiteral("%1 %2").arg(location.En).arg(zone);
        }
        const int arts = FRandom.Int(0, 9);
        // The artifact count is picked from the draw. Below 3 gives 0, from 3 to 5 gives 1, 6 and
        // 7 give 3, 8 gives 2, and anything higher gives 7.
        z.Arts = arts < 3 ? 0 : arts < 6 ? 1 : arts < 8 ? 3 : arts < 9 ? 2 : 7;
        // Four zones in ten get recruits. Each higher level draws the same range minus 2 per
        // level, clamped at 0.
        if (FRandom.Chance(0.4))
            for (int level = 0; level < 4; ++level)
                z.Recruits[level] = std::max(0, FRandom.Int(0, 6) - 2 * level);
    }

    // The psy device stands in the middle, the mixer far from everyone.
    QSet<int> taken;
    const QSize size(FMap.Bitmap.Width(), FMap.Bitmap.Height());
    // The psy device is placed in the zone nearest to a point just above the map's centre. Marking
    // it taken keeps every seed off that zone.
    FPsyZone = NearestZone(size.width() * 0.5, size.height() * 0.45, taken);
    taken.insert(FPsyZone);

    // Every faction but the two of the devices starts from a seed zone,
    // spread over the map, and grows over the links.
    QStringList growers;
    // The growers are every faction except Mutants and Zombies, in FFactions order. That makes 4
    // in the small demo and 38 in the large one.
    for (const TFactionDef &f : std::as_const(FFactions))
        if (f.Id != QLatin1String("Mutants") && f.Id != QLatin1String("Zombies"))
            growers.append(f.Id);
    // The first four growers start near fixed points, given as fractions of the width and height.
    // Stalkers start near 15%/20%, Bandits near the opposite point, and so on.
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
        // With no free zone left there is no seed. This grower and all later ones get no main zone
        // and no front, so they never grow.
        if (seed == 0)
            break;
        taken.insert(seed);
        FMainZone.insert(growers[i], seed);
        FZones[seed - 1].Owner = growers[i];
    }
    // Zombies hold the psy zone as their main zone, plus up to its first two linked neighbours
    // that are still free.
    FZones[FPsyZone - 1].Owner = QStringLiteral("Zombies");
    FMainZone.insert(QStringLiteral("Zombies"), FPsyZone);
    for (int neighbour : FMap.Links[FPsyZone - 1].mid(0, 2))
        if (FZones[neighbour - 1].Owner.isEmpty())
            FZones[neighbour - 1].Owner = QStringLiteral("Zombies");

    // The growers share 60% of the zones, with at least one each. With 40 zones and 4 growers,
    // int(24) / 4 gives each a quota of 6, counting its seed.
    const int quota = std::max(1, int(count * 0.6) / std::max<int>(1, int(growers.size())));
    // Each grower's front is a queue of its zones that may still have free neighbours. Claimed
    // zones join the back, so growth spreads out breadth-first from the seed.
    QHash<QString, std::deque<int>> fronts;
    QHash<QString, int> owned;
    for (const QString &id : std::as_const(growers))
        if (FMainZone.contains(id)) {
            fronts[id].push_back(FMainZone.value(id));
            owned[id] = 1;
        }
    // Each grower claims at most one zone per round, so factions grow in turn rather than one
    // filling its quota first. The loop stops after a round in which nobody claims anything.
    for (bool grew = true; grew;) {
        grew = false;
        for (const QString &id : std::as_const(growers)) {
            std::deque<int> &front = fronts[id];
            // The zone at the head of the front is dropped only once it has no free neighbour
            // left. The break after a claim hands the turn to the next grower.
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
        // Every zone still unowned after growing goes to the Mutants.
        if (z.Owner.isEmpty())
            z.Owner = QStringLiteral("Mutants");
        if (z.Owner == QLatin1String("Mutants") || z.Owner == QLatin1String("Zombies")) {
            // Mutant counts drop by 3 per level, clamped at 0. Activity is five times a draw
            // between 1 and 8.
            for (int level = 0; level < 4; ++level)
                z.Mutants[level] = std::max(0, FRandom.Int(0, 12) - 3 * level);
            z.MutantsActive = FRandom.Int(1, 8) * 5;
        } else {
            // Faction zones get garrison units that drop by 2 per level. Three in ten also get a
            // few level-0 mutants, and one in four gets a Watchtower or a Farm.
            for (int level = 0; level < 4; ++level)
                z.Units[level] = std::max(0, FRandom.Int(0, 8) - 2 * level);
            if (FRandom.Chance(0.3))
                z.Mutants[0] = FRandom.Int(1, 4);
            if (FRandom.Chance(0.25))
                z.Buildings.append(FRandom.Chance(0.5) ? QStringLiteral("Watchtower") : QStringLiteral("Farm"));
        }
    }
    // Every grower's main base is then overwritten. It gets three buildings, replacing any drawn
    // above, units of 12, 9, 6 and 3 by level, and no level-0 mutants. The zones of the two
    // devices are skipped.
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

} // namespace Demo
