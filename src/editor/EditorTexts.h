#pragma once

#include <QPoint>
#include <QString>

// Every text the data module shows or raises, in one place: the system's
// own texts exactly as the editor has always shown them, and the wording of
// this tool's own refusals and errors.
namespace EditorTexts {

// Refusals of field edits (shown by the windows beside the control).
QString UnknownField(const QString &AField);
QString NoCurrentRecord();
QString FieldIsReadOnly(const QString &AField);
QString FieldWrongType(const QString &AField, const QString &AValue);
QString FieldOutOfRange(const QString &AField, qint64 AMinimum, qint64 AMaximum);
QString UnknownLocation(const QString &AName);
QString UnknownTerrainType(const QString &AName);
QString UnknownZone(int AZone);

// Opening a scenario.
QString OpeningScenario(const QString &ACampaign, const QString &AScenario);
QString OpenCancelled();

// The checks of the open scenario (reports of the load-error list).
QString ZoneLinkOutOfMap(int AZone, int ATarget, int AZones);
QString ZoneLinkToItself(int AZone);
QString ZoneIconOutsideArea(int AZone, const QPoint &APosition);
QString ZoneWithoutPixel(int AZone);
QString ZoneTitleDuplicate(int AZone, int AFirst, const QString &ATitle);
QString ZonePictureMissing(int AZone, const QString &APicture);
QString ItemPictureMissing(const QString &AIdentificator, const QString &APicture);
// The problems view's columns.
QString ProblemSeverityColumn();
QString ProblemCodeColumn();
QString ProblemMessageColumn();
QString ProblemFileColumn();
QString ProblemLineColumn();
QString ProblemSeverityText(bool AWarning); // "Error", "Warning"

// Putting back an item whose project was closed or reloaded since.
QString ItemCannotBeRestored();

// The identifier of a new item (the system's own prompt and messages).
QString NewItemPrompt();            // "ID for new item"
QString ForbiddenCharacters();      // "Запрещены символы: \/:*?"<>|"
QString ItemIdInUse(const QString &AIdentificator);

// Map operations.
QString NoProjectLoaded();
QString ToneMapEmpty();
QString UnknownLabel(const QString &ALabel, const QString &AKnown);

// The map's pictures: the tone map and the terrain picture chosen by the user.
QString ToneMapTitle();                 // "Тоновая карта"
QString TerrainMapTitle();              // "Карта местности"
QString PictureFilter();                // the picture dialogs' filter: gif, jpg, jpeg, png, bmp; all files
QString BitmapFilter();                 // bmp only
QString LoadingColorMap();              // "Loading color map..."
QString CalculatingAreas();             // "Calculating areas..."
QString LoadingTerrainMap();
QString GeneratingToneMap();
QString SavingToneMap();
QString ToneMapSizeQuestion();          // ends "(придётся загрузить соответствующую реальную карту)"
QString TerrainSizeQuestion();          // ends "(придётся загрузить соответствующую тоновую карту)"
QString PictureFileNotFound(const QString &AFileName);
QString PictureUnreadable(const QString &AFileName, const QString &AReason);
QString TerrainPictureUnreadable(const QString &AReason);

// The map's zone labels and background objects, as the editor draws and lists them.
QString LabelCounts(int AV1, int AV2, int AV3, int AV4); // "1 - 2 - 3 - 4"
QString LabelTitleAndIdentificator(const QString &ATitle, const QString &AIdentificator);
QString LabelUnits(const QString &ACounts);
QString LabelRecruits(const QString &ACounts);
QString LabelArtifactLow();
QString LabelArtifactMedium();
QString LabelArtifactHigh();
QString LabelMutants(const QString &ACounts);
QString LabelMutantsActivity(int APercent);
QString LabelUnitsToBlock(int ACount);
QString BackgroundObjectTitle(int ALeft, int ATop, const QString &AName);

// Names of the edits in the undo history (the menu shows "Отменить " + name).
QString UndoMoveZone(int AZone);
QString UndoToggleLink(int AZone, int AArea);
QString UndoToggleTwoWayLink(int AZone, int AArea);
QString UndoGenerateLinks();
QString UndoZoneField(int AZone, const QString &AField);
QString UndoOwner(int AZone);
QString UndoAddBackgroundObject();
QString UndoDeleteBackgroundObject();
QString UndoMoveBackgroundObject();
QString UndoBackgroundObjectPicture();
QString UndoSharedMap();
QString UndoToneMap();
QString UndoTerrainPicture();

// Names of the item editor's edits in the undo history.
QString UndoAddItem(const QString &AIdentificator);
QString UndoDuplicateItem(const QString &AIdentificator);
QString UndoDeleteItem(const QString &AIdentificator);
QString UndoItemField(const QString &AIdentificator, const QString &AField);
QString UndoItemTrade(const QString &AIdentificator);

// Undo texts of an edit made to several items at once (the count in the
// plural form of the language shown).
QString UndoItemsField(const QString &AField, int ACount);
QString UndoDeleteItems(int ACount);
QString UndoItemsTrade(int ACount);

} // namespace EditorTexts
