#include "editor/EditorTexts.h"

#include "support/SupportTexts.h"

#include <QCoreApplication>

namespace EditorTexts {

QString UnknownField(const QString &AField)
{
    return QStringLiteral("There is no field \"%1\"").arg(AField);
}

QString NoCurrentRecord()
{
    return QStringLiteral("Nothing is selected");
}

QString FieldIsReadOnly(const QString &AField)
{
    return QStringLiteral("%1 cannot be changed").arg(AField);
}

QString FieldWrongType(const QString &AField, const QString &AValue)
{
    return QStringLiteral("%1 cannot take \"%2\"").arg(AField, AValue);
}

QString FieldOutOfRange(const QString &AField, qint64 AMinimum, qint64 AMaximum)
{
    return QStringLiteral("%1 must lie between %2 and %3").arg(AField).arg(AMinimum).arg(AMaximum);
}

QString UnknownLocation(const QString &AName)
{
    return QStringLiteral("The scenario has no location \"%1\"").arg(AName);
}

QString UnknownTerrainType(const QString &AName)
{
    return QStringLiteral("The scenario has no terrain type \"%1\"").arg(AName);
}

QString UnknownZone(int AZone)
{
    return QStringLiteral("The map has no zone %1").arg(AZone);
}

QString OpeningScenario(const QString &ACampaign, const QString &AScenario)
{
    return QStringLiteral("Loading %1\\%2...").arg(ACampaign, AScenario);
}

QString OpenCancelled()
{
    return QStringLiteral("Opening the scenario was cancelled");
}

QString ZoneLinkOutOfMap(int AZone, int ATarget, int AZones)
{
    return QStringLiteral("Zone %1 links to zone %2, which is not on the map (zones 1 to %3)")
        .arg(AZone)
        .arg(ATarget)
        .arg(AZones);
}

QString ZoneLinkToItself(int AZone)
{
    return QStringLiteral("Zone %1 links to itself").arg(AZone);
}

QString ZoneIconOutsideArea(int AZone, const QPoint &APosition)
{
    return QStringLiteral("The icon of zone %1 at %2, %3 lies outside the zone's area")
        .arg(AZone)
        .arg(APosition.x())
        .arg(APosition.y());
}

QString ZoneWithoutPixel(int AZone)
{
    return QStringLiteral("Zone %1 has no pixel on the map: it cannot be seen or clicked").arg(AZone);
}

QString ZoneTitleDuplicate(int AZone, int AFirst, const QString &ATitle)
{
    return QStringLiteral("Zone %1 has the title \"%2\" of zone %3").arg(AZone).arg(ATitle).arg(AFirst);
}

QString ZonePictureMissing(int AZone, const QString &APicture)
{
    return QStringLiteral("The picture %1 of zone %2 is in no layer of the scenario").arg(APicture).arg(AZone);
}

QString ItemPictureMissing(const QString &AIdentificator, const QString &APicture)
{
    return QStringLiteral("The picture %1 of item %2 is in no layer of the scenario").arg(APicture, AIdentificator);
}

QString ProblemSeverityColumn()
{
    return QStringLiteral("Severity");
}

QString ProblemCodeColumn()
{
    return QStringLiteral("Code");
}

QString ProblemMessageColumn()
{
    return QStringLiteral("Message");
}

QString ProblemFileColumn()
{
    return QStringLiteral("File");
}

QString ProblemLineColumn()
{
    return QStringLiteral("Line");
}

QString ProblemSeverityText(bool AWarning)
{
    return AWarning ? QStringLiteral("Warning") : QStringLiteral("Error");
}

QString ItemCannotBeRestored()
{
    return QStringLiteral("The item belongs to a project that is no longer open");
}

QString NewItemPrompt()
{
    return QStringLiteral("ID for new item");
}

QString ForbiddenCharacters()
{
    return QStringLiteral("Запрещены символы: \\/:*?\"<>|");
}

QString ItemIdInUse(const QString &AIdentificator)
{
    return QStringLiteral("Предмет с таким ID уже есть: ") + AIdentificator;
}

QString NoProjectLoaded()
{
    return QStringLiteral("No project is loaded");
}

QString ToneMapEmpty()
{
    return QStringLiteral("The tone map is empty");
}

QString ToneMapTitle()
{
    return QStringLiteral("Тоновая карта");
}

QString TerrainMapTitle()
{
    return QStringLiteral("Карта местности");
}

QString PictureFilter()
{
    return QStringLiteral("Images (*.gif *.jpg *.jpeg *.png *.bmp);;All files (*.*)");
}

QString BitmapFilter()
{
    return QStringLiteral("bmp (*.bmp)");
}

QString LoadingColorMap()
{
    return QStringLiteral("Loading color map...");
}

QString CalculatingAreas()
{
    return QStringLiteral("Calculating areas...");
}

QString LoadingTerrainMap()
{
    return QStringLiteral("Loading terrain map...");
}

QString GeneratingToneMap()
{
    return QStringLiteral("Generating the tone map...");
}

QString SavingToneMap()
{
    return QStringLiteral("Saving the tone map...");
}

QString ToneMapSizeQuestion()
{
    return QStringLiteral("Карта территории не совпадает с тоновой картой размерами, всёравно заменить?") + QChar(13) +
           QStringLiteral("(придётся загрузить соответствующую реальную карту)");
}

QString TerrainSizeQuestion()
{
    return QStringLiteral("Карта территории не совпадает с тоновой картой размерами, всёравно заменить?") + QChar(13) +
           QStringLiteral("(придётся загрузить соответствующую тоновую карту)");
}

QString PictureFileNotFound(const QString &AFileName)
{
    return SupportTexts::FileNotFound(AFileName);
}

QString PictureUnreadable(const QString &AFileName, const QString &AReason)
{
    return QStringLiteral("%1: %2").arg(AFileName, AReason);
}

QString TerrainPictureUnreadable(const QString &AReason)
{
    return QStringLiteral("The map's terrain picture cannot be shown: %1").arg(AReason);
}

QString UnknownLabel(const QString &ALabel, const QString &AKnown)
{
    return QStringLiteral("Unknown label \"%1\"; labels are %2").arg(ALabel, AKnown);
}

QString LabelCounts(int AV1, int AV2, int AV3, int AV4)
{
    return QStringLiteral("%1 - %2 - %3 - %4").arg(AV1).arg(AV2).arg(AV3).arg(AV4);
}

QString LabelTitleAndIdentificator(const QString &ATitle, const QString &AIdentificator)
{
    return QStringLiteral("%1 (%2)").arg(ATitle, AIdentificator);
}

QString LabelUnits(const QString &ACounts)
{
    return QStringLiteral("U: [%1]").arg(ACounts);
}

QString LabelRecruits(const QString &ACounts)
{
    return QStringLiteral("Rec: ") + ACounts;
}

QString LabelArtifactLow()
{
    return QStringLiteral("CH ");
}

QString LabelArtifactMedium()
{
    return QStringLiteral("EXP ");
}

QString LabelArtifactHigh()
{
    return QStringLiteral("RARE");
}

QString LabelMutants(const QString &ACounts)
{
    return QStringLiteral("M: [%1]").arg(ACounts);
}

QString LabelMutantsActivity(int APercent)
{
    return QStringLiteral("MA: %1 %").arg(APercent);
}

QString LabelUnitsToBlock(int ACount)
{
    return QStringLiteral("MA2Block: %1").arg(ACount);
}

QString BackgroundObjectTitle(int ALeft, int ATop, const QString &AName)
{
    return QStringLiteral("X: %1; Y: %2; %3").arg(ALeft).arg(ATop).arg(AName);
}

QString UndoMoveZone(int AZone)
{
    return QStringLiteral("перемещение зоны %1").arg(AZone);
}

QString UndoToggleLink(int AZone, int AArea)
{
    return QStringLiteral("переход %1 - %2").arg(AZone).arg(AArea);
}

QString UndoToggleTwoWayLink(int AZone, int AArea)
{
    return QStringLiteral("переход %1 <-> %2").arg(AZone).arg(AArea);
}

QString UndoGenerateLinks()
{
    return QStringLiteral("создание переходов");
}

QString UndoZoneField(int AZone, const QString &AField)
{
    return QStringLiteral("%1 зоны %2").arg(AField).arg(AZone);
}

QString UndoOwner(int AZone)
{
    return QStringLiteral("владелец зоны %1").arg(AZone);
}

QString UndoAddBackgroundObject()
{
    return QStringLiteral("добавление объекта фона");
}

QString UndoDeleteBackgroundObject()
{
    return QStringLiteral("удаление объекта фона");
}

QString UndoMoveBackgroundObject()
{
    return QStringLiteral("перемещение объекта фона");
}

QString UndoBackgroundObjectPicture()
{
    return QStringLiteral("картинка объекта фона");
}

QString UndoSharedMap()
{
    return QStringLiteral("выбор карты");
}

QString UndoToneMap()
{
    return QStringLiteral("загрузка карты тонов");
}

QString UndoTerrainPicture()
{
    return QStringLiteral("загрузка карты местности");
}

QString UndoAddItem(const QString &AIdentificator)
{
    return QStringLiteral("добавление предмета %1").arg(AIdentificator);
}

QString UndoDuplicateItem(const QString &AIdentificator)
{
    return QStringLiteral("копия предмета %1").arg(AIdentificator);
}

QString UndoDeleteItem(const QString &AIdentificator)
{
    return QStringLiteral("удаление предмета %1").arg(AIdentificator);
}

QString UndoItemField(const QString &AIdentificator, const QString &AField)
{
    return QStringLiteral("%1 предмета %2").arg(AField, AIdentificator);
}

QString UndoItemTrade(const QString &AIdentificator)
{
    return QStringLiteral("торговля предметом %1").arg(AIdentificator);
}

QString UndoItemsField(const QString &AField, int ACount)
{
    return QCoreApplication::translate("EditorTexts", "%1 %n предметов", nullptr, ACount).arg(AField);
}

QString UndoDeleteItems(int ACount)
{
    return QCoreApplication::translate("EditorTexts", "удаление %n предметов", nullptr, ACount);
}

QString UndoItemsTrade(int ACount)
{
    return QCoreApplication::translate("EditorTexts", "торговля %n предметами", nullptr, ACount);
}

} // namespace EditorTexts
