/*
 * Collects the demo's texts in Russian and English for each text table and writes every table out
 * as one message file per locale. Add stores an entry, AddCommonTexts fills the game table with
 * the messages and labels it needs, and Save composes each file through TTextDictionary. The order
 * of Locales matters: Save gives Russian to the first locale and English to the rest.
 */
#include "DemoTexts.h"

#include "DemoFiles.h"

#include "config/TextTables.h"

const QStringList &TDemoTexts::Locales()
{
    // The order is read by Save: index 0 receives the Russian strings.
    static const QStringList locales{QStringLiteral("ruRu"), QStringLiteral("enUS")};
    return locales;
}

void TDemoTexts::Add(TTable ATable, const QString &AKey, const QString &ARussian, const QString &AEnglish)
{
    // The entry is filed under the lowercase form of AKey but keeps the key as written, and Save
    // writes that written form.
    FTables[ATable].insert(AKey.toLower(), TEntry{AKey, ARussian, AEnglish});
}

void TDemoTexts::AddCommonTexts()
{
    // Every load-error message the loader can report, with the placeholders
    // of the arguments it passes, in their order.
    struct TMessage {
        int Number;
        const char *Russian;
        const char *English;
    };
    // Each number becomes the key [Other].Exception_N, and the placeholders have to stay in the
    // same order in both languages.
    static const TMessage messages[] = {
        {5, "Случайное событие %s: тип «%s» не может быть случайным",
         "Random event %s: the type \"%s\" cannot be random"},
        {32, "Неизвестный тип события: «%s»", "Unknown event type: \"%s\""},
        {34, "Неизвестный советник: %s", "Unknown advisor: %s"},
        {35, "Неизвестное здание: %s", "Unknown building: %s"},
        {36, "Неизвестная идеология: %s", "Unknown ideology: %s"},
        {37, "Неизвестный лидер: %s", "Unknown leader: %s"},
        {38, "Неизвестное улучшение: %s", "Unknown upgrade: %s"},
        {39, "Здание %s производит неизвестный ресурс %s", "Building %s produces an unknown resource %s"},
        {40, "Здание %s потребляет неизвестный ресурс %s", "Building %s consumes an unknown resource %s"},
        {43, "Профиль ИИ [%s]: модификатор мотивации %s должен быть больше нуля",
         "AI profile [%s]: the motivation modifier %s must be greater than zero"},
        {45, "Неизвестный блок ИИ: %s", "Unknown AI block: %s"},
        {52, "Сумма процентов идеологий группировки %s равна %d, а должна быть 100",
         "The ideology percentages of faction %s add up to %d instead of 100"},
        {53, "Событие %s: отрицательное значение параметра %s", "Event %s: the value of %s is negative"},
        {54, "Событие %s: не указана зона (Zona)", "Event %s: no zone given (Zona)"},
        {55, "Событие %s: проверка без флага результата (EventFlagResult)",
         "Event %s: a check without a result flag (EventFlagResult)"},
        {56, "Неизвестный ресурс: %s", "Unknown resource: %s"},
        {57, "Событие %s описано повторно", "Event %s is defined twice"},
        {58, "Советник %s описан повторно", "Advisor %s is defined twice"},
        {59, "Группировка %s: советник %s принадлежит другой группировке",
         "Faction %s: advisor %s belongs to another faction"},
        {60, "Группировка %s: неизвестный советник %s", "Faction %s: unknown advisor %s"},
        {61, "Профиль ИИ %s управляет миксером, но зона миксера не задана (BrainMixerBasedZona)",
         "AI profile %s controls the mixer, but the mixer's zone is not set (BrainMixerBasedZona)"},
        {62, "Профиль ИИ %s управляет пси-установкой, но её зона не задана (BrainPsyBasedZona)",
         "AI profile %s controls the psy device, but its zone is not set (BrainPsyBasedZona)"},
        {66, "Неизвестное здание в профиле ИИ: %s", "Unknown building in an AI profile: %s"},
        {73, "Группировка %s: нет профиля ИИ для идеологии %s", "Faction %s: no AI profile for the ideology %s"},
        {74, "Недопустимое имя события (запятая в имени): %s", "Invalid event name (it contains a comma): %s"},
        {75, "Профиль ИИ %s: неизвестное улучшение %s", "AI profile %s: unknown upgrade %s"},
        {76, "Не задана иконка карты %s в файле %s", "The map icon %s is missing in %s"},
        {77, "В файле %s не описана ни одна идеология группировки", "%s describes no ideology of the faction"},
        {78, "Не задана иконка карты %s в файле %s", "The map icon %s is missing in %s"},
        {79, "Неизвестный профиль ИИ: %s", "Unknown AI profile: %s"},
    };
    // All of these go into the game-wide table, not into the scenario or map tables.
    for (const TMessage &message : messages)
        Add(ttGame, QStringLiteral("[Other].Exception_%1").arg(message.Number), QString::fromUtf8(message.Russian),
            QString::fromUtf8(message.English));

    Add(ttGame, QStringLiteral("[Common_Strings].WeaponDescriptionShort"),
        QStringLiteral("Урон по людям: %d, по мутантам: %d, дальность: %d, расход патронов: %d"),
        QStringLiteral("Damage to people: %d, to mutants: %d, range: %d, ammo use: %d"));
    Add(ttGame, QStringLiteral("[Common_Strings].UniformDescriptionShort"),
        QStringLiteral("Защита от людей: %d, от мутантов: %d, от радиации: %d, вес: %d"),
        QStringLiteral("Protection from people: %d, from mutants: %d, from radiation: %d, weight: %d"));

    // Eight artifact labels, indexed from 0 here but saved as FT_1 to FT_8.
    static const char *const artifacts[8][2] = {
        {"Артефактов нет", "No artifacts"},
        {"Слабые артефакты", "Weak artifacts"},
        {"Средние артефакты", "Medium artifacts"},
        {"Редкие артефакты", "Rare artifacts"},
        {"Слабые и средние артефакты", "Weak and medium artifacts"},
        {"Средние и редкие артефакты", "Medium and rare artifacts"},
        {"Слабые и редкие артефакты", "Weak and rare artifacts"},
        {"Артефакты всех видов", "Artifacts of every kind"},
    };
    for (int i = 0; i < 8; ++i)
        Add(ttGame, QStringLiteral("[Form_ZonaMenu].FT_%1").arg(i + 1), QString::fromUtf8(artifacts[i][0]),
            QString::fromUtf8(artifacts[i][1]));
}

void TDemoTexts::Save(const QString &AScenarioFolder, const QString &AMapFolder) const
{
    // Walks the table values from ttGame to ttMap. The switch maps ttGame to the global locale
    // folder, ttScenario to the scenario folder, and any other value to the map folder's
    // MapMessages.csv.
    for (int table = ttGame; table <= ttMap; ++table)
        for (int locale = 0; locale < Locales().size(); ++locale) {
            QString fileName;
            switch (table) {
            case ttGame:
                // The paths are built with backslash separators.
                fileName = QStringLiteral("locale\\%1\\Messages.csv").arg(Locales()[locale]);
                break;
            case ttScenario:
                fileName = QStringLiteral("%1\\locale\\%2\\Messages.csv").arg(AScenarioFolder, Locales()[locale]);
                break;
            default:
                fileName = QStringLiteral("%1\\locale\\%2\\MapMessages.csv").arg(AMapFolder, Locales()[locale]);
                break;
            }
            // Composed by the project's text table, written as the INI files
            // are (see TIniOut).
            TTextDictionary dictionary(fileName);
            // Clearing first means the file holds only this table's entries in the chosen
            // language.
            dictionary.Clear();
            for (const TEntry &entry : FTables[table])
                dictionary.AddOrSetValue(entry.Key, locale == 0 ? entry.Russian : entry.English);
            SaveBytes(fileName, dictionary.SaveToBytes());
        }
}
