/*
 * Builds the strings the editor's windows show: field and lookup errors, checks on the zone map,
 * problem-list captions, map labels, progress texts and undo-step names. Most functions look up a
 * fixed source text through QCoreApplication::translate under the one context. They then fill its
 * numbered markers from their arguments. A few formats, such as file filters, label layouts and
 * coordinates, bypass the translator and read the same in every language. Some source texts are
 * Russian, the rest English. A translator matches the exact source text, so editing a literal
 * drops its translation.
 */
#include "editor/EditorTexts.h"

#include "support/SupportTexts.h"

#include <QCoreApplication>

// The texts the editor's windows show go through its translator (context
// "EditorTexts"); velmora-mod installs none, so its output keeps these sources.
namespace EditorTexts {

// The translated text is looked up first and the name filled in afterwards. A translation can
// therefore move %1 anywhere without changing the call.
QString UnknownField(const QString &AField)
{
    return QCoreApplication::translate("EditorTexts", "There is no field \"%1\"").arg(AField);
}

QString NoCurrentRecord()
{
    return QCoreApplication::translate("EditorTexts", "Nothing is selected");
}

QString FieldIsReadOnly(const QString &AField)
{
    return QCoreApplication::translate("EditorTexts", "%1 cannot be changed").arg(AField);
}

// The two-argument arg fills %1 and %2 in one pass, so a value that itself contains a marker is
// not replaced again.
QString FieldWrongType(const QString &AField, const QString &AValue)
{
    return QCoreApplication::translate("EditorTexts", "%1 cannot take \"%2\"").arg(AField, AValue);
}

// Three chained arg calls each fill the lowest marker left. For example, ("Price", 0, 100) gives
// "Price must lie between 0 and 100".
QString FieldOutOfRange(const QString &AField, qint64 AMinimum, qint64 AMaximum)
{
    return QCoreApplication::translate("EditorTexts", "%1 must lie between %2 and %3")
        .arg(AField)
        .arg(AMinimum)
        .arg(AMaximum);
}

QString UnknownLocation(const QString &AName)
{
    return QCoreApplication::translate("EditorTexts", "The scenario has no location \"%1\"").arg(AName);
}

QString UnknownTerrainType(const QString &AName)
{
    return QCoreApplication::translate("EditorTexts", "The scenario has no terrain type \"%1\"").arg(AName);
}

// The zone number is formatted in decimal, with no padding.
QString UnknownZone(int AZone)
{
    return QCoreApplication::translate("EditorTexts", "The map has no zone %1").arg(AZone);
}

QString OpeningScenario(const QString &ACampaign, const QString &AScenario)
{
    // The doubled backslash in the literal is one backslash. For example, ("Main", "First") gives
    // "Loading Main\First...".
    return QCoreApplication::translate("EditorTexts", "Loading %1\\%2...").arg(ACampaign, AScenario);
}

QString OpenCancelled()
{
    return QCoreApplication::translate("EditorTexts", "Opening the scenario was cancelled");
}

QString ZoneLinkOutOfMap(int AZone, int ATarget, int AZones)
{
    // The order of the arg calls matches the markers: for example, (3, 9, 8) reads "Zone 3 links
    // to zone 9, which is not on the map (zones 1 to 8)".
    return QCoreApplication::translate("EditorTexts",
                                       "Zone %1 links to zone %2, which is not on the map (zones 1 to %3)")
        .arg(AZone)
        .arg(ATarget)
        .arg(AZones);
}

QString ZoneLinkToItself(int AZone)
{
    return QCoreApplication::translate("EditorTexts", "Zone %1 links to itself").arg(AZone);
}

QString ZoneIconOutsideArea(int AZone, const QPoint &APosition)
{
    // The point is split into its x and y, which fill %2 and %3 after the zone.
    return QCoreApplication::translate("EditorTexts", "The icon of zone %1 at %2, %3 lies outside the zone's area")
        .arg(AZone)
        .arg(APosition.x())
        .arg(APosition.y());
}

QString ZoneWithoutPixel(int AZone)
{
    return QCoreApplication::translate("EditorTexts", "Zone %1 has no pixel on the map: it cannot be seen or clicked")
        .arg(AZone);
}

QString ZoneTitleDuplicate(int AZone, int AFirst, const QString &ATitle)
{
    // The title fills %2 and the first zone fills %3, so the arguments are passed out of order.
    // For example, (4, 2, "Fort") gives "Zone 4 has the title "Fort" of zone 2".
    return QCoreApplication::translate("EditorTexts", "Zone %1 has the title \"%2\" of zone %3")
        .arg(AZone)
        .arg(ATitle)
        .arg(AFirst);
}

QString ZonePictureMissing(int AZone, const QString &APicture)
{
    // The picture name comes first here, matching its place before the zone in the sentence.
    return QCoreApplication::translate("EditorTexts", "The picture %1 of zone %2 is in no layer of the scenario")
        .arg(APicture)
        .arg(AZone);
}

QString ItemPictureMissing(const QString &AIdentificator, const QString &APicture)
{
    // The picture fills %1 and the item identifier fills %2, the reverse of the parameter order.
    return QCoreApplication::translate("EditorTexts", "The picture %1 of item %2 is in no layer of the scenario")
        .arg(APicture, AIdentificator);
}

// The five Problem*Column functions caption the columns of the problem list, in the order
// severity, code, message, file, line.
QString ProblemSeverityColumn()
{
    return QCoreApplication::translate("EditorTexts", "Severity");
}

QString ProblemCodeColumn()
{
    return QCoreApplication::translate("EditorTexts", "Code");
}

QString ProblemMessageColumn()
{
    return QCoreApplication::translate("EditorTexts", "Message");
}

QString ProblemFileColumn()
{
    return QCoreApplication::translate("EditorTexts", "File");
}

QString ProblemLineColumn()
{
    return QCoreApplication::translate("EditorTexts", "Line");
}

QString ProblemSeverityText(bool AWarning)
{
    // True gives the warning text and false the error text. Each is a separate source text, so
    // each is translated on its own.
    return AWarning ? QCoreApplication::translate("EditorTexts", "Warning")
                    : QCoreApplication::translate("EditorTexts", "Error");
}

QString ItemCannotBeRestored()
{
    return QCoreApplication::translate("EditorTexts", "The item belongs to a project that is no longer open");
}

QString NewItemPrompt()
{
    return QCoreApplication::translate("EditorTexts", "ID for new item");
}

QString ForbiddenCharacters()
{
    return QCoreApplication::translate("EditorTexts", "Запрещены символы: \\/:*?\"<>|");
}

QString ItemIdInUse(const QString &AIdentificator)
{
    // The identifier is appended outside the translation, so a translation cannot move it from the
    // end.
    return QCoreApplication::translate("EditorTexts", "Предмет с таким ID уже есть: ") + AIdentificator;
}

QString NoProjectLoaded()
{
    return QCoreApplication::translate("EditorTexts", "No project is loaded");
}

QString ToneMapEmpty()
{
    return QCoreApplication::translate("EditorTexts", "The tone map is empty");
}

QString ToneMapTitle()
{
    return QCoreApplication::translate("EditorTexts", "Тоновая карта");
}

QString TerrainMapTitle()
{
    return QCoreApplication::translate("EditorTexts", "Карта местности");
}

QString PictureFilter()
{
    // A Qt file dialog filter: ";;" separates the entries, and each entry's patterns are in
    // parentheses.
    return QCoreApplication::translate("EditorTexts", "Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*.*)");
}

QString BitmapFilter()
{
    // Not translated: the filter reads the same in every language.
    return QStringLiteral("bmp (*.bmp)");
}

QString LoadingColorMap()
{
    return QCoreApplication::translate("EditorTexts", "Loading color map...");
}

QString CalculatingAreas()
{
    return QCoreApplication::translate("EditorTexts", "Calculating areas...");
}

QString LoadingTerrainMap()
{
    return QCoreApplication::translate("EditorTexts", "Loading terrain map...");
}

QString GeneratingToneMap()
{
    return QCoreApplication::translate("EditorTexts", "Generating the tone map...");
}

QString SavingToneMap()
{
    return QCoreApplication::translate("EditorTexts", "Saving the tone map...");
}

QString ToneMapSizeQuestion()
{
    // Two translated parts are joined by a carriage return (QChar 13). The first source text is
    // identical in both size questions, so one translation serves both.
    return QCoreApplication::translate("EditorTexts",
                                       "Карта территории не совпадает с тоновой картой размерами, всёравно заменить?")
           + QChar(13)
           + QCoreApplication::translate("EditorTexts", "(придётся загрузить соответствующую реальную карту)");
}

QString TerrainSizeQuestion()
{
    // Differs from ToneMapSizeQuestion only in the second part.
    return QCoreApplication::translate("EditorTexts",
                                       "Карта территории не совпадает с тоновой картой размерами, всёравно заменить?")
           + QChar(13)
           + QCoreApplication::translate("EditorTexts", "(придётся загрузить соответствующую тоновую карту)");
}

QString PictureFileNotFound(const QString &AFileName)
{
    // Uses the shared support text, so picture files read like other missing files.
    return SupportTexts::FileNotFound(AFileName);
}

QString PictureUnreadable(const QString &AFileName, const QString &AReason)
{
    // The reason follows the file name untranslated, exactly as given.
    return QStringLiteral("%1: %2").arg(AFileName, AReason);
}

QString TerrainPictureUnreadable(const QString &AReason)
{
    return QCoreApplication::translate("EditorTexts", "The map's terrain picture cannot be shown: %1").arg(AReason);
}

QString UnknownLabel(const QString &ALabel, const QString &AKnown)
{
    // AKnown is inserted as given, so the caller formats the list of known labels.
    return QCoreApplication::translate("EditorTexts", "Unknown label \"%1\"; labels are %2").arg(ALabel, AKnown);
}

QString LabelCounts(int AV1, int AV2, int AV3, int AV4)
{
    // Not translated: for example, (1, 2, 3, 4) gives "1 - 2 - 3 - 4".
    return QStringLiteral("%1 - %2 - %3 - %4").arg(AV1).arg(AV2).arg(AV3).arg(AV4);
}

QString LabelTitleAndIdentificator(const QString &ATitle, const QString &AIdentificator)
{
    // The identifier goes in parentheses after the title, for example "Fort (f1)".
    return QStringLiteral("%1 (%2)").arg(ATitle, AIdentificator);
}

QString LabelUnits(const QString &ACounts)
{
    return QCoreApplication::translate("EditorTexts", "U: [%1]").arg(ACounts);
}

QString LabelRecruits(const QString &ACounts)
{
    // The counts are appended after the translated prefix rather than filled into a marker.
    return QCoreApplication::translate("EditorTexts", "Rec: ") + ACounts;
}

QString LabelArtifactLow()
{
    // The low and medium texts end in a space and the high one does not.
    return QCoreApplication::translate("EditorTexts", "CH ");
}

QString LabelArtifactMedium()
{
    return QCoreApplication::translate("EditorTexts", "EXP ");
}

QString LabelArtifactHigh()
{
    return QCoreApplication::translate("EditorTexts", "RARE");
}

QString LabelMutants(const QString &ACounts)
{
    return QCoreApplication::translate("EditorTexts", "M: [%1]").arg(ACounts);
}

QString LabelMutantsActivity(int APercent)
{
    // arg replaces only %1. The lone "%" that follows has no digits and stays, so 40 gives "MA: 40
    // %".
    return QCoreApplication::translate("EditorTexts", "MA: %1 %").arg(APercent);
}

QString LabelUnitsToBlock(int ACount)
{
    return QCoreApplication::translate("EditorTexts", "MA2Block: %1").arg(ACount);
}

QString BackgroundObjectTitle(int ALeft, int ATop, const QString &AName)
{
    // Not translated: for example, (10, 20, "tree") gives "X: 10; Y: 20; tree".
    return QStringLiteral("X: %1; Y: %2; %3").arg(ALeft).arg(ATop).arg(AName);
}

// The Undo* functions name steps on the edit history's stack, which undo and redo actions show.
QString UndoMoveZone(int AZone)
{
    return QCoreApplication::translate("EditorTexts", "перемещение зоны %1").arg(AZone);
}

QString UndoToggleLink(int AZone, int AArea)
{
    return QCoreApplication::translate("EditorTexts", "переход %1 - %2").arg(AZone).arg(AArea);
}

QString UndoToggleTwoWayLink(int AZone, int AArea)
{
    // The two-way link differs from UndoToggleLink only in its source text, so each is translated
    // separately.
    return QCoreApplication::translate("EditorTexts", "переход %1 <-> %2").arg(AZone).arg(AArea);
}

QString UndoGenerateLinks()
{
    return QCoreApplication::translate("EditorTexts", "создание переходов");
}

QString UndoZoneField(int AZone, const QString &AField)
{
    // The field name fills %1 ahead of the zone number.
    return QCoreApplication::translate("EditorTexts", "%1 зоны %2").arg(AField).arg(AZone);
}

QString UndoOwner(int AZone)
{
    return QCoreApplication::translate("EditorTexts", "владелец зоны %1").arg(AZone);
}

QString UndoAddBackgroundObject()
{
    return QCoreApplication::translate("EditorTexts", "добавление объекта фона");
}

QString UndoDeleteBackgroundObject()
{
    return QCoreApplication::translate("EditorTexts", "удаление объекта фона");
}

QString UndoMoveBackgroundObject()
{
    return QCoreApplication::translate("EditorTexts", "перемещение объекта фона");
}

QString UndoBackgroundObjectPicture()
{
    return QCoreApplication::translate("EditorTexts", "картинка объекта фона");
}

QString UndoSharedMap()
{
    return QCoreApplication::translate("EditorTexts", "выбор карты");
}

QString UndoToneMap()
{
    return QCoreApplication::translate("EditorTexts", "загрузка карты тонов");
}

QString UndoTerrainPicture()
{
    return QCoreApplication::translate("EditorTexts", "загрузка карты местности");
}

QString UndoAddItem(const QString &AIdentificator)
{
    return QCoreApplication::translate("EditorTexts", "добавление предмета %1").arg(AIdentificator);
}

QString UndoDuplicateItem(const QString &AIdentificator)
{
    return QCoreApplication::translate("EditorTexts", "копия предмета %1").arg(AIdentificator);
}

QString UndoDeleteItem(const QString &AIdentificator)
{
    return QCoreApplication::translate("EditorTexts", "удаление предмета %1").arg(AIdentificator);
}

QString UndoItemField(const QString &AIdentificator, const QString &AField)
{
    // The field fills %1 and the identifier fills %2, in one pass.
    return QCoreApplication::translate("EditorTexts", "%1 предмета %2").arg(AField, AIdentificator);
}

QString UndoItemTrade(const QString &AIdentificator)
{
    return QCoreApplication::translate("EditorTexts", "торговля предметом %1").arg(AIdentificator);
}

QString UndoItemsField(const QString &AField, int ACount)
{
    // Passing ACount as n replaces %n with the count, and lets a translation choose the plural
    // form for it. arg then fills %1 with the field, so (Price, 3) puts 3 at %n and Price at %1.
    return QCoreApplication::translate("EditorTexts", "%1 %n предметов", nullptr, ACount).arg(AField);
}

QString UndoDeleteItems(int ACount)
{
    // This has no %1; only the count goes in, through %n.
    return QCoreApplication::translate("EditorTexts", "удаление %n предметов", nullptr, ACount);
}

QString UndoItemsTrade(int ACount)
{
    // As in UndoItemsField, the count picks the plural form in a translation.
    return QCoreApplication::translate("EditorTexts", "торговля %n предметами", nullptr, ACount);
}

} // namespace EditorTexts
