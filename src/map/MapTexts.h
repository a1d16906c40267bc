#pragma once

#include <QString>

// Texts of the territory map and its view: the system's own messages exactly
// as shown, and the wording of this tool's own errors. The detailed account
// of a damaged bitmap (offsets, sizes) stays beside the reader that finds it.
namespace MapTexts {

QString WrongFormat();   // "Не верный формат карты!"
QString WrongVersion();  // "Не поддерживаемая версия карты!"
QString Corrupted();     // "bt file corrupted"
QString NotAllAreas();   // "Необработаны все зоны"
QString SizesDiffer();   // "Размеры изображения и битовой карты не совпадают!"
QString AnimationDamaged(const QString &AAnimation); // "Файл анимации повреждён. " + name
QString AnimationWithoutFrames();                    // "Анимация не имеет кадров"
QString HighlightOutside();                          // "Error Message"

QString StreamReadError(const QString &AWhat, quint64 AOffset, quint64 AEnd);
QString StreamWriteError();
QString StreamCannotBeCut();
QString NoFileManager();
QString NoBitmapToSave();
QString PictureUnreadable(const QString &AReason);
QString PictureTooLarge(qint64 AWidth, qint64 AHeight);
QString PictureTooLargeForBmp();
QString TooManyPatches();
QString PixelsCannotBeCoded(int ABytesPerPixel);
QString NoMemoryForHighlight(int AWidth, int AHeight);

} // namespace MapTexts
