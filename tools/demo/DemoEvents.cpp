// The demo's rules, tutorial, events and difficulty levels: mostly texts,
// written as they are defined.
#include "DemoGenerator.h"

#include <algorithm>
#include <cmath>

namespace Demo {

// ---------------------------------------------------------------- rules, tutorial, events

void TDemoGenerator::WriteRules()
{
    // Each row holds one branch's name in Russian, then English; row branch-1 gives both the text
    // and, through hues, the badge colour.
    static const char *const branches[5][2] = {{"Разведка", "Reconnaissance"},
                                               {"Торговля", "Trade"},
                                               {"Оборона", "Defence"},
                                               {"Натиск", "Assault"},
                                               {"Поиск", "Search"}};
    static const char *const levels[4] = {"I", "II", "III", "IV"};
    // Badge hue for each branch, in the same order as branches; read as hues[branch - 1].
    static const int hues[5] = {120, 50, 210, 0, 280};
    // Each row holds the ini key for one picture state, the suffix for its file name, and a
    // two-character flag: the first character marks the active state, the second the selected
    // state.
    static const char *const states[4][3] = {{"Img-NonAvailable", "NonAvailable", "00"},
                                             {"Img-Available", "Available", "10"},
                                             {"Img-NonAvailable-Selected", "NonAvailableSelected", "01"},
                                             {"Img-Available-Selected", "AvailableSelected", "11"}};
    // Every rule block goes into one rules.ini, which Close at the end of the method finishes.
    TIniOut ini(Default(QStringLiteral("rules.ini")));
    for (int level = 1; level <= 4; ++level)
        for (int branch = 1; branch <= 5; ++branch) {
            // Rule numbers run 1 to 20 in level-major order; for example level 2 and branch 3 give
            // (2-1)*5+3 = Rule-8.
            const QString id = QStringLiteral("Rule-%1").arg((level - 1) * 5 + branch);
            ini.Block(id);
            // Each rule gets four images, one per state row, and four keys in its block.
            for (const auto &state : states) {
                // For Rule-8 in the selected available state this gives
                // gfx\rules\Rule-8-AvailableSelected.png.
                const QString img = QStringLiteral("gfx\\rules\\%1-%2.png").arg(id, S(state[1]));
                const int hue = hues[branch - 1];
                // For the flag "01" active is false and selected is true, which matches
                // Img-NonAvailable-Selected.
                const bool active = state[2][0] == '1';
                const bool selected = state[2][1] == '1';
                // The lambda copies hue, level and the two flags by value, so it does not depend
                // on loop variables that later iterations change.
                Picture(img, [hue, level, active, selected] { return Badge(hue, level, active, selected); });
                ini.Str(S(state[0]), img);
            }
            // The game text key uses the block id; for Rule-8 the name is "Торговля II" and "Trade
            // II".
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Rules.%1].Name").arg(id),
                       QStringLiteral("%1 %2").arg(S(branches[branch - 1][0]), S(levels[level - 1])),
                       QStringLiteral("%1 %2").arg(S(branches[branch - 1][1]), S(levels[level - 1])));
        }
    ini.Close();
}

// Writes tutorial.ini, with a main block and three page blocks, and registers each page's text in
// both languages.
void TDemoGenerator::WriteTutorial()
{
    // One row per tutorial page, Russian first and English second; page k reads row k-1.
    static const char *const pages[][2] = {
        {"Это карта Зоны. Каждая область — отдельная территория, за которую спорят группировки.",
         "This is the map of the Zone. Every area is a territory the factions fight over."},
        {"Захваченные территории дают припасы и новобранцев. Стройте в них мастерские и вышки.",
         "Held territories yield supplies and recruits. Build workshops and towers in them."},
        {"Артефакты ищут в аномальных зонах. Продайте их учёным или сплавьте в лаборатории.",
         "Artifacts are found in anomalous zones. Sell them to the scientists or fuse them in a lab."},
    };
    TIniOut ini(Default(QStringLiteral("tutorial.ini")));
    // CountPages must stay equal to the loop bound below and to the number of rows in pages.
    ini.Block(QStringLiteral("main"))
        .Int(QStringLiteral("CountPages"), 3)
        .Str(QStringLiteral("Face"), QStringLiteral("gfx\\faces\\Tutor.png"));
    for (int k = 1; k <= 3; ++k) {
        const QString img = QStringLiteral("gfx\\tutorial\\Page%1.jpg").arg(k);
        // Page k gets a 320x200 scene of kind TSceneKind(k) with seed 100+k, so the three pages
        // use seeds 101 to 103.
        Picture(img, [k] { return Scene(320, 200, TSceneKind(k), quint32(100 + k)); });
        ini.Block(QStringLiteral("Page-%1").arg(k)).Str(QStringLiteral("Img"), img);
        // This Face key follows the Img key in the Page-3 block, so only page 3 shows a different
        // face from the main block; its text is the one about scientists.
        if (k == 3)
            ini.Str(QStringLiteral("Face"), QStringLiteral("gfx\\faces\\advisors\\ScientistsAnalyst.png"));
        // The text key names the page block, for example [Tutorial.Page-2].Text.
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[Tutorial.Page-%1].Text").arg(k), S(pages[k - 1][0]),
                   S(pages[k - 1][1]));
    }
    ini.Close();
    // The portrait named in the main block's Face key is generated here, after all the pages.
    Picture(QStringLiteral("gfx\\faces\\Tutor.png"), [] { return Portrait(90, 3); });
}

// The enumerator's value is used as the index into names, so the order of this list must match the
// order of TSceneKind.
QString TDemoGenerator::SceneImage(TSceneKind AKind) const
{
    static const char *const names[] = {"Village", "Factory", "Forest", "Swamp", "Hills",   "Lab", "Camp",
                                        "Ruins",   "Bridge",  "Depot",  "Event", "Victory", "Lose"};
    return QStringLiteral("gfx\\events\\%1.jpg").arg(S(names[AKind]));
}

// For each special event this writes its own ini file, requests its scene picture and adds three
// game texts: a name, the text for the yes outcome and the text for the no outcome.
void TDemoGenerator::WriteSpecialEvents()
{
    struct TSpecial {
        // Resource names a goods image; the two status alarms leave it empty so that they get no
        // resource image.
        const char *Id, *Ru, *En, *YesRu, *YesEn, *NoRu, *NoEn, *Resource;
        TSceneKind Scene;
    };
    // Several events share a scene kind, so the same image path is passed to Picture more than
    // once, for example skLab for BrainPsy and for BrainPsyStatus.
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
    // Each event gets its own file, SpecialEvents\<Id>.ini, with a single main block.
    for (const TSpecial &event : specials) {
        const QString id = S(event.Id);
        const QString img = SceneImage(event.Scene);
        const TSceneKind kind = event.Scene;
        // All scenes of special events use seed 7, so events with the same kind describe the same
        // picture.
        Picture(img, [kind] { return Scene(320, 200, kind, 7); });
        TIniOut ini(Default(QStringLiteral("SpecialEvents\\%1.ini").arg(id)));
        ini.Block(QStringLiteral("main")).Str(QStringLiteral("Img"), img).Bool(QStringLiteral("AddToGameLog"), true);
        // Burst names two factions that the event does not touch; the count of 2 must match the
        // number of FractionN keys written.
        if (id == QLatin1String("Burst"))
            ini.Int(QStringLiteral("NotWorkFractionCount"), 2)
                .Str(QStringLiteral("Fraction1"), QStringLiteral("Mutants"))
                .Str(QStringLiteral("Fraction2"), QStringLiteral("Zombies"));
        // This tests the first character, so an empty Resource string skips TargetResourceImg; a
        // non-empty one gives gfx\goods\<Resource>.png.
        if (*event.Resource)
            ini.Str(QStringLiteral("TargetResourceImg"), QStringLiteral("gfx\\goods\\%1.png").arg(S(event.Resource)));
        // BrainPsy and BrainMixer hand the affected zone to a new owner and set a DeathChance, 30
        // for the psy device and 20 for the mixer.
        if (id == QLatin1String("BrainPsy"))
            ini.Str(QStringLiteral("NewFractionOwner"), QStringLiteral("Zombies"))
                .Int(QStringLiteral("DeathChance"), 30);
        if (id == QLatin1String("BrainMixer"))
            ini.Str(QStringLiteral("NewFractionOwner"), QStringLiteral("Mutants"))
                .Int(QStringLiteral("DeathChance"), 20);
        // These Burst keys come after TargetResourceImg, so the Burst block holds the faction
        // list, then the resource image, then the burst settings.
        if (id == QLatin1String("Burst"))
            ini.Bool(QStringLiteral("KillUnits"), true)
                .Bool(QStringLiteral("MedicCanSave"), true)
                .Int(QStringLiteral("BurstEverySteps"), 12)
                .Int(QStringLiteral("MedicForSaveCount"), 2)
                .Bool(QStringLiteral("ActiveMuntantUp"), true)
                .Int(QStringLiteral("BurstActiveMutantUpCount"), 20);
        ini.Close();
        // Every special event registers the same three text keys under [SpecialEvents.<Id>].
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Name").arg(id), S(event.Ru), S(event.En));
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Desc-Yes").arg(id), S(event.YesRu),
                   S(event.YesEn));
        FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[SpecialEvents.%1].Desc-No").arg(id), S(event.NoRu),
                   S(event.NoEn));
    }
}

// Writes each random event to its own ini; for the large fixture the whole table is written three
// times with different ids and counts.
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
    // With FLarge there are 3 copies of the table, so 21 event files; otherwise there are 7.
    const int copies = FLarge ? 3 : 1;
    for (int copy = 0; copy < copies; ++copy)
        for (const TRandom &event : events) {
            // Copy 0 keeps the bare id, and later copies add their number: SupplyDrop,
            // SupplyDrop2, SupplyDrop3.
            const QString id = copy ? QStringLiteral("%1%2").arg(S(event.Id)).arg(copy + 1) : S(event.Id);
            const QString type = S(event.Type);
            const QString img = SceneImage(event.Scene);
            const TSceneKind kind = event.Scene;
            Picture(img, [kind] { return Scene(320, 200, kind, 7); });
            TIniOut ini(Default(QStringLiteral("RandomEvents\\%1.ini").arg(id)));
            ini.Block(QStringLiteral("main")).Str(QStringLiteral("Type"), type);
            // Only types that take a quantity get CountMin and CountMax; RemoveUnits and Destroy
            // turn this off below.
            bool counted = true;
            if (type == QLatin1String("AddResources"))
                ini.Str(QStringLiteral("NameResources"),
                        copy == 2 ? QStringLiteral("Medic") : QStringLiteral("Supplies"));
            else if (type == QLatin1String("RemoveResources"))
                ini.Str(QStringLiteral("NameResources"), QStringLiteral("Food"));
            else if (type == QLatin1String("RemoveUnits")) {
                counted = false;
                // The loop writes CountUnit1=2, CountUnit2=1, CountUnit3=0 and CountUnit4=0.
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
            // These keys are written for every type, after the type-specific ones.
            ini.Str(QStringLiteral("Img"), img)
                .Bool(QStringLiteral("ShowForOwner"), true)
                .Str(QStringLiteral("TargetResourceImg"), QStringLiteral("gfx\\goods\\Supplies.png"))
                .List(QStringLiteral("NotWorkFractions"), {QStringLiteral("Mutants")})
                .Bool(QStringLiteral("AddToGameLog"), true);
            if (counted)
                ini.Int(QStringLiteral("CountMin"), 1 + copy).Int(QStringLiteral("CountMax"), 4 + 2 * copy);
            ini.Close();
            // The text keys use the id with its suffix, so each copy gets its own name and outcome
            // texts.
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Name").arg(id), S(event.Ru), S(event.En));
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Desc-Yes").arg(id), S(event.YesRu),
                       S(event.YesEn));
            FTexts.Add(TDemoTexts::ttGame, QStringLiteral("[RandomEvents.%1].Desc-No").arg(id), S(event.NoRu),
                       S(event.NoEn));
        }
}

// Writes all story events as blocks of one scenario file, Events_Story.ini, and registers their
// texts as scenario texts.
void TDemoGenerator::WriteStoryEvents()
{
    // These lists give the zone numbers held by each faction; value(0, 1) below falls back to zone
    // 1 when a list is empty.
    const QList<int> stalkers = ZonesOf(QStringLiteral("Stalkers"));
    const QList<int> military = ZonesOf(QStringLiteral("Military"));
    const QList<int> scientists = ZonesOf(QStringLiteral("Scientists"));
    const QList<int> mutants = ZonesOf(QStringLiteral("Mutants"));
    TIniOut ini(InScenario(QStringLiteral("Events_Story.ini")));
    // Adds the name text and the texts for the owner and for everyone else under
    // [StoryEvents.<name>].
    auto text = [&](const QString &AName, const char *ARu, const char *AEn, const char *AOwnerRu, const char *AOwnerEn,
                    const char *AOtherRu, const char *AOtherEn) {
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Name").arg(AName), S(ARu), S(AEn));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Desc-Owner").arg(AName), S(AOwnerRu),
                   S(AOwnerEn));
        FTexts.Add(TDemoTexts::ttScenario, QStringLiteral("[StoryEvents.%1].Desc-NonOwner").arg(AName), S(AOtherRu),
                   S(AOtherEn));
    };
    // Appends the shared keys to whichever block was opened last, so it must be called after
    // ini.Block for the event.
    auto common = [&](const QString &AImage) {
        ini.Str(QStringLiteral("Img"), AImage)
            .Bool(QStringLiteral("ShowForOwner"), true)
            .Bool(QStringLiteral("ShowForNonOwner"), true)
            .Bool(QStringLiteral("AddToGameLog"), true);
    };
    // The three scene images that the story events use are requested once, before any block refers
    // to them.
    Picture(SceneImage(skEvent), [] { return Scene(320, 200, skEvent, 7); });
    Picture(SceneImage(skCamp), [] { return Scene(320, 200, skCamp, 7); });
    Picture(SceneImage(skLab), [] { return Scene(320, 200, skLab, 7); });

    // Intro has no Zona key; it is an Info event at step 1.
    ini.Block(QStringLiteral("Intro")).Str(QStringLiteral("Type"), QStringLiteral("Info"));
    common(SceneImage(skEvent));
    ini.Int(QStringLiteral("Step"), 1);
    text(QStringLiteral("Intro"), "Окраины Зоны", "The Outskirts",
         "Четыре группировки делят окраины. Кто удержит больше земли, тот и будет хозяином.",
         "Four factions split the outskirts between them. Whoever holds the most land will rule.",
         "Четыре группировки делят окраины.", "Four factions split the outskirts between them.");

    ini.Block(QStringLiteral("Reinforcements")).Str(QStringLiteral("Type"), QStringLiteral("AddUnits"));
    // The reinforcements decrease by unit slot: CountUnit1 to CountUnit4 are 4, 3, 2 and 1.
    for (int k = 1; k <= 4; ++k)
        ini.Int(QStringLiteral("CountUnit%1").arg(k), 5 - k);
    common(SceneImage(skCamp));
    ini.Int(QStringLiteral("Step"), 5).Int(QStringLiteral("Zona"), military.value(0, 1));
    text(QStringLiteral("Reinforcements"), "Подкрепление", "Reinforcements", "К нам прибыла свежая рота.",
         "A fresh company has arrived.", "К военным прибыло подкрепление.", "The military have been reinforced.");

    ini.Block(QStringLiteral("MutantWave")).Str(QStringLiteral("Type"), QStringLiteral("AddMutants"));
    // Integer division gives 12, 6, 4 and 3 mutants for slots 1 to 4.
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

    // ScienceCheck has no Step; it sets the flag ScienceReady, which ScienceReward below requires.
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
    // The flag name must match the EventFlagResult string of ScienceCheck exactly, or the reward
    // never fires.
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
    // The raid targets the second stalker zone, falls back to the first, and uses zone 1 when
    // there is none.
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
            // The names are zero-padded to two digits: Supplies01 to Supplies30.
            const QString name = QStringLiteral("Supplies%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            // The zones are spread by a stride of 97 and stay within 1..FZones.size(); with 200
            // zones, i=3 gives 1+291%200 = 92. FZones must not be empty.
            const int zone = 1 + (i * 97) % FZones.size();
            ini.Block(name).Str(QStringLiteral("Type"), QStringLiteral("AddResources"));
            // Even i adds Supplies and odd i adds Food.
            ini.Str(QStringLiteral("NameResources"), i % 2 ? QStringLiteral("Food") : QStringLiteral("Supplies"));
            common(SceneImage(skCamp));
            // These events fire on steps 2 to 31, and the amount cycles through 2 to 6.
            ini.Int(QStringLiteral("Step"), 2 + i)
                .Int(QStringLiteral("Zona"), zone)
                .Int(QStringLiteral("CountResources"), 2 + i % 5);
            text(name, "Припасы", "Supplies", "В зону доставили припасы.", "Supplies were delivered to the zone.",
                 "Кому-то доставили припасы.", "Someone got a supply delivery.");
        }
    ini.Close();
}

// Writes one block for each difficulty level and side, scaling 15 starting amounts by a
// percentage.
void TDemoGenerator::WriteDifficulty()
{
    // Parallel to base: resources[i] receives base[i] scaled, so the two arrays must keep the same
    // order and length.
    static const char *const resources[] = {"AddMoney",    "AddComands",     "AddSupplies",   "AddMedic",
                                            "AddFood",     "AddLowArts",     "AddMediumArts", "AddHightArts",
                                            "AddLowParts", "AddMediumParts", "AddHightParts", "AddNovice",
                                            "AddSkilled",  "AddVeteran",     "AddMaster"};
    static const int base[] = {3000, 5, 20, 10, 30, 2, 0, 0, 5, 2, 0, 10, 4, 1, 0};
    TIniOut ini(Default(QStringLiteral("Difficulty.ini")));
    for (int level = 0; level < 4; ++level)
        for (const char *side : {"AI", "Player"}) {
            // The block name is the level's entry in RecruitNames followed by -AI or -Player.
            ini.Block(QStringLiteral("%1-%2").arg(RecruitNames[level], S(side)));
            // The player gets less as the difficulty grows, the AI more.
            const bool player = S(side) == QLatin1String("Player");
            // The player gets 100, 80, 60 and 40 percent for levels 0 to 3, and the AI gets 60,
            // 90, 120 and 150.
            const int percent = player ? 100 - 20 * level : 60 + 30 * level;
            // Integer division truncates, so at 60 percent AddVeteran's base of 1 becomes 0, while
            // AddMoney at 40 percent becomes 1200.
            for (int i = 0; i < 15; ++i)
                ini.Int(S(resources[i]), base[i] * percent / 100);
        }
    ini.Close();
}

} // namespace Demo
